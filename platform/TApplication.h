#pragma once

#include <memory>
#include <string>

class QApplication;
class TFrameWindow;
class TModule;

// The application: runs InitMainWindow, creates and shows the main window
// with the start-up show state, and runs the message loop until the main
// window's window is gone. Deleting it deletes the main window object.
class TApplication {
public:
    explicit TApplication(const char* name = nullptr, TModule* module = nullptr);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Gives the GUI application the program's arguments; call before the
    // first TApplication is constructed (the arguments must outlive it).
    static void SetCommandLine(int& argc, char** argv);
    static TApplication* Current();

    virtual void InitMainWindow();
    void SetMainWindow(TFrameWindow* window);
    TFrameWindow* GetMainWindow() const { return mainWindow_; }
    int Run();

    const std::string& GetName() const { return name_; }
    TModule* GetModule() const { return module_; }

    // The three-dimensional look of dialogs.
    void EnableCtl3d(bool enable = true) { ctl3d_ = enable; }
    bool Ctl3dEnabled() const { return ctl3d_; }

    // The show state the program started with (SW_SHOWNORMAL).
    int nCmdShow;

private:
    std::string name_;
    TModule* module_;
    TFrameWindow* mainWindow_ = nullptr;
    bool ctl3d_ = false;
    std::unique_ptr<QApplication> ownApp_;
};
