#include "platform/TApplication.h"

#include "platform/TFrameWindow.h"
#include "platform/WindowStyles.h"
#include "platform/system/RuntimeDirectory.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

TApplication* current = nullptr;
int* commandArgc = nullptr;
char** commandArgv = nullptr;

// Every text of the program is Japanese; the toolkit's own texts (the
// colour dialog, an edit field's menu) follow, where its translations are
// installed.
void LoadToolkitTranslations() {
    // Gone with the application it was loaded for.
    static QPointer<QTranslator> translator;
    if (translator) return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

int defaultArgc = 1;
char defaultName[] = "kvo";
char* defaultArgv[] = {defaultName, nullptr};

} // namespace

void TApplication::SetCommandLine(int& argc, char** argv) {
    commandArgc = &argc;
    commandArgv = argv;
}

TApplication* TApplication::Current() {
    return current;
}

TApplication::TApplication(const char* name, TModule* module)
    : nCmdShow(SW_SHOWNORMAL), name_(name != nullptr ? name : ""), module_(module) {
    if (QApplication::instance() == nullptr) {
        // Our own dialogs everywhere, so behaviour and tests are the same on
        // every desktop.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        EnsureRuntimeDirectory();
        ownApp_ = commandArgc != nullptr ? std::make_unique<QApplication>(*commandArgc, commandArgv)
                                         : std::make_unique<QApplication>(defaultArgc, defaultArgv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    LoadToolkitTranslations();
    current = this;
}

TApplication::~TApplication() {
    delete mainWindow_;
    mainWindow_ = nullptr;
    ctl3d_ = false;
    if (current == this) current = nullptr;
}

void TApplication::InitMainWindow() {}

void TApplication::SetMainWindow(TFrameWindow* window) {
    mainWindow_ = window;
}

int TApplication::Run() {
    InitMainWindow();
    if (mainWindow_ == nullptr) return 1;
    mainWindow_->Attr.Style &= ~WS_VISIBLE;
    if (!mainWindow_->Create()) return 1;
    mainWindow_->Show(nCmdShow);
    if (!mainWindow_->IsWindow()) return 0;
    return QApplication::exec();
}
