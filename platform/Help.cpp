#include "platform/Help.h"

#include "platform/qt/FontImpl.h"
#include "platform/qt/LookPainting.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/PushButtonWidget.h"
#include "platform/qt/WindowImpl.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>

namespace {

struct THelp {
    std::string Title;
    std::string Markdown;
    QPointer<QWidget> Window;
};

std::map<std::string, THelp, std::less<>>& Helps() {
    static std::map<std::string, THelp, std::less<>> helps;
    return helps;
}

constexpr int HelpWidth = 560;
constexpr int HelpHeight = 420;
// Narrower than this, the text is better read over the owner.
constexpr int MinHelpWidth = 320;
// Between the owner's frame and the help window's.
constexpr int Gap = 8;

// The text, and below it "閉じる"; Escape closes the window too.
QWidget* MakeHelpWindow(QWidget* owner, const THelp& help) {
    auto* window =
        new QWidget(owner, (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(QString::fromUtf8(help.Title));
    ApplyLook(*window);
    window->setFont(DefaultGuiFont().Impl().Font);

    auto* text = new QTextBrowser(window);
    text->setOpenExternalLinks(false);
    text->setMarkdown(QString::fromUtf8(help.Markdown));
    auto* close = new TPushButtonWidget(QString::fromUtf8("閉じる(&C)"), window);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    layout->addLayout(buttons);
    window->resize(HelpWidth, HelpHeight);
    return window;
}

// Beside the owner's frame, on the side with more room, narrower where
// that keeps it clear of the owner; on a screen too small for that, as far
// to that side as the screen allows.
void PlaceBeside(QWidget& window, const QWidget* owner) {
    if (owner == nullptr) return;
    const QScreen* screen = owner->screen();
    if (screen == nullptr) return;
    const QRect frame = owner->frameGeometry();
    const QRect room = screen->availableGeometry();
    // The window's frame adds to its size.
    const QSize extra = window.frameGeometry().size() - window.size();
    const int rightRoom = room.right() - frame.right() - Gap;
    const int leftRoom = frame.left() - room.left() - Gap;
    const bool right = rightRoom >= leftRoom;
    const int side = std::max(rightRoom, leftRoom) - extra.width();
    int width = HelpWidth;
    if (side < HelpWidth && side >= MinHelpWidth) width = side;
    window.resize(width, window.height());
    const int outer = width + extra.width();
    int x = right ? frame.right() + 1 + Gap : frame.left() - Gap - outer;
    x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - outer));
    const int outerHeight = window.height() + extra.height();
    const int y =
        std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outerHeight));
    window.move(x, y);
}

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
    QWidget* ownerWidget = owner != nullptr ? TWindowImpl::WidgetOf(*owner) : nullptr;
    QWidget* ownerWindow = ownerWidget != nullptr ? ownerWidget->window() : nullptr;
    // A closed help window is only hidden; it goes with its owner.
    if (help.Window && help.Window->parentWidget() != ownerWindow) delete help.Window;
    if (!help.Window) help.Window = MakeHelpWindow(ownerWindow, help);
    if (!help.Window->isVisible()) PlaceBeside(*help.Window, ownerWindow);
    if (auto* text = help.Window->findChild<QTextBrowser*>())
        text->verticalScrollBar()->setValue(0);
    help.Window->show();
    ActivateWindow(*help.Window);
    return true;
}
