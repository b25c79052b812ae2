#include "platform/Help.h"

#include "platform/qt/ModalLoop.h"
#include "platform/qt/WindowImpl.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>

#include <map>
#include <string>

namespace {

struct THelp {
    std::string Title;
    std::string Markdown;
    QPointer<QTextBrowser> Window;
};

std::map<std::string, THelp, std::less<>>& Helps() {
    static std::map<std::string, THelp, std::less<>> helps;
    return helps;
}

constexpr int HelpWidth = 560;
constexpr int HelpHeight = 420;

} // namespace

void RegisterHelp(std::string_view helpFile, std::string_view title, std::string_view markdown) {
    THelp& help = Helps()[std::string(helpFile)];
    help.Title = title;
    help.Markdown = markdown;
}

bool WinHelp(TWindow* owner, const char* helpFile, unsigned command, unsigned long) {
    const auto it = Helps().find(std::string_view(helpFile != nullptr ? helpFile : ""));
    if (it == Helps().end()) return false;
    THelp& help = it->second;
    if (command == HELP_QUIT) {
        if (help.Window) help.Window->close();
        return true;
    }
    if (command != HELP_CONTENTS) return false;
    if (!help.Window) {
        QWidget* ownerWidget = owner != nullptr ? TWindowImpl::WidgetOf(*owner) : nullptr;
        auto* browser = new QTextBrowser(ownerWidget != nullptr ? ownerWidget->window() : nullptr);
        browser->setWindowFlag(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setOpenExternalLinks(false);
        browser->setWindowTitle(QString::fromUtf8(help.Title));
        browser->setMarkdown(QString::fromUtf8(help.Markdown));
        browser->resize(HelpWidth, HelpHeight);
        help.Window = browser;
    }
    help.Window->verticalScrollBar()->setValue(0);
    help.Window->show();
    ActivateWindow(*help.Window);
    return true;
}
