// Where the pointer goes when the game moves it: a point of the main window, wherever the window
// stands. The work area here starts away from the screen's corner (a panel on the left and one
// at the top), so that a point taken for the desktop's would land elsewhere. Runs in a virtual X
// server of its own (xvfb-run) with no window manager: the window takes the work area itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Platform.h"

// After the toolkit's headers: Xlib's macros would rename their members.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

class MaximisedForm : public TForm {
public:
    MaximisedForm() : TForm("Form1") {
        WindowState = TWindowState::wsMaximized;
        Menu = &MainMenu; // as the game's window has one
    }
    TMainMenu MainMenu;
};

TEST(Pointer, APointOfTheMainWindowLandsInItOnAWorkAreaAwayFromTheCorner) {
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const Window root = DefaultRootWindow(x);
    const long area[4] = {70, 30, 500, 420}; // left, top, width, height
    XChangeProperty(x, root, XInternAtom(x, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
    XSync(x, False);

    SdlPlatform sdl;
    TApplication app;
    SetPlatform(&sdl);
    Application = &app;
    std::string error;
    ASSERT_TRUE(sdl.Open(error)) << error;
    MaximisedForm* form = nullptr;
    app.CreateForm(form);
    form->Show();

    // With no window manager the window takes the work area, 500 x 420 at (70, 30): its outer
    // bounds are 508 x 447 (the designed frame, caption and menu bar round a 500 x 401 client
    // area). The score display parks the pointer 40 and 30 pixels in from their corner: 36 from
    // the window's right edge and 26 from its bottom, as the frame is 4 wide.
    const int outerW = 500 + TForm::kFrameWidth;
    const int outerH = 420 - TForm::kMenuHeight + form->NonClientHeight();
    const int wantX = 70 + 500 - 36, wantY = 30 + 420 - 26;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int px = -1, py = -1;
    do { // moved again until the window has come to its place
        sdl.HandlePendingEvents(app);
        sdl.SetCursorPos(outerW - 40, outerH - 30);
        XSync(x, False);
        Window r = 0, child = 0;
        int wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(x, root, &r, &child, &px, &py, &wx, &wy, &mask);
    } while ((px != wantX || py != wantY) && std::chrono::steady_clock::now() < until);
    EXPECT_EQ(px, wantX);
    EXPECT_EQ(py, wantY);

    Application = nullptr;
    XDeleteProperty(x, root, XInternAtom(x, "_NET_WORKAREA", False));
    XCloseDisplay(x);
}

} // namespace
