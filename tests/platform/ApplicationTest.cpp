/*
 * Checks the life of an application with its main window, and a frame icon made from registered
 * image data. The application test lets Run go through the event loop until a queued step sends
 * CM_EXIT, then checks what is gone and what still lives. Its findings go to variables declared
 * outside the application's scope, so that they can be read after its destructor.
 */
#include "platform/ImageResources.h"
#include "platform/TApplication.h"
#include "platform/TFrameWindow.h"
#include "platform/TWindow.h"

#include "tests/platform/TestWindows.h"

#include <QBuffer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TClientWin : public TWindow {
public:
    explicit TClientWin(bool& deleted) : TWindow(nullptr), deleted_(deleted) {}
    ~TClientWin() override { deleted_ = true; }

private:
    // Must outlive the window, as the destructor writes through it.
    bool& deleted_;
};

class TTestApp : public TApplication {
public:
    explicit TTestApp(bool& clientDeleted)
        : TApplication("Kelvano for Windows"), clientDeleted_(clientDeleted) {}
    void InitMainWindow() override {
        client = new TClientWin(clientDeleted_);
        frame = new TFrameWindow(nullptr, GetName().c_str(), client);
        SetMainWindow(frame);
    }
    TClientWin* client = nullptr;
    TFrameWindow* frame = nullptr;

private:
    bool& clientDeleted_;
};

TEST(ApplicationTest, RunsUntilTheMainWindowIsGoneThenReleasesIt) {
    bool clientDeleted = false;
    bool visible = false;
    bool clientHasFocus = false;
    {
        TTestApp app(clientDeleted);
        EXPECT_EQ(TApplication::Current(), &app);
        EXPECT_EQ(app.nCmdShow, SW_SHOWNORMAL);
        // Run does not return while the main window lives, so the steps that need the live window
        // are queued and fire inside the loop.
        QTimer::singleShot(0, [&] {
            QWidget* client = TWindowImpl::WidgetOf(*app.client);
            WaitFor([&] { return client->hasFocus(); }, 1000);
            visible = TWindowImpl::WidgetOf(*app.frame)->isVisible();
            clientHasFocus = client->hasFocus();
            app.frame->SendMessage(WM_COMMAND, CM_EXIT);
        });
        EXPECT_EQ(app.Run(), 0);
        // After Run the window is gone but the frame object still answers with its title; the
        // client is deleted only with the application.
        EXPECT_FALSE(app.frame->IsWindow());
        EXPECT_EQ(app.frame->Title(), "Kelvano for Windows");
        EXPECT_FALSE(clientDeleted);
    }
    EXPECT_TRUE(visible);
    EXPECT_TRUE(clientHasFocus);
    EXPECT_TRUE(clientDeleted);
    EXPECT_EQ(TApplication::Current(), nullptr);
}

TEST(ApplicationTest, FrameIconFromImageData) {
    // Only a pointer and a length are registered, so static storage keeps the bytes valid after
    // the test.
    static QByteArray png;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    RegisterIconResource(9001, {reinterpret_cast<const unsigned char*>(png.constData()),
                                static_cast<std::size_t>(png.size())});
    TFrameWindow frame(nullptr, "icon", new TWindow(nullptr));
    EXPECT_FALSE(frame.SetIcon(nullptr, 9002));
    // The icon is set before Create, so the frame has to remember it for the widget made later.
    EXPECT_TRUE(frame.SetIcon(nullptr, 9001));
    ASSERT_TRUE(frame.Create());
    EXPECT_FALSE(TWindowImpl::WidgetOf(frame)->windowIcon().isNull());
}

} // namespace
