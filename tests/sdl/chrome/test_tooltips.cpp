// Tooltips in the real window, read back from the X server's screen: a hint shows once the
// pointer rests on its control, and a hint that falls due in the very frame in which the help
// window (a modal popup of the chrome) first shows neither shows nor stops the program. Runs in a
// virtual X server of its own (xvfb-run).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/SdlWindowFixture.h"

// After the toolkit's headers: Xlib's macros (KeyPress among them) would rename their members.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The main window with one button in its lower left corner, out of the help window's way.
class HintForm : public TForm {
public:
    HintForm() : TForm("Form1") {
        WindowState = TWindowState::wsMaximized;
        Button.Caption = "Help";
        Button.Hint = "tell me more";
        Button.ShowHint = true;
        Button.SetBounds(20, 380, 80, 25);
    }
    TBitBtn Button{"Button", this};
};

class TooltipTest : public SdlWindowFixture<HintForm> {
protected:
    void SetUp() override {
        SdlWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        Run(300);
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        SdlWindowFixture::TearDown();
    }
    // Runs the message loop for `ms` milliseconds.
    void Run(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end)
            app.HandleMessage();
    }
    bool IsTipColour(int px, int py) {
        XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        XColor c;
        c.pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        XQueryColor(x, DefaultColormap(x, DefaultScreen(x)), &c);
        const TColor tip = ColorToRGB(clInfoBk);
        return (c.red >> 8) == GetRValue(tip) && (c.green >> 8) == GetGValue(tip) &&
               (c.blue >> 8) == GetBValue(tip);
    }
    // Inside the tooltip of a pointer resting at (px, py): it hangs below the arrow.
    bool TipShownFor(int px, int py) { return IsTipColour(px + 3, py + 23); }

    Display* x = nullptr;
    // The button's middle on the screen: the main window's client area starts under the menu
    // bar's rows.
    const int px = 60, py = TForm::kMenuHeight + 392;
    // The pointer moved there: the window stands at the screen's corner, and the point is given
    // from its outer bounds' corner, half the designed frame and the caption beyond it.
    void PointAtButton() {
        sdl.SetCursorPos(px + TForm::kFrameWidth / 2,
                         py + TForm::kCaptionHeight - TForm::kFrameWidth / 2);
    }
};

TEST_F(TooltipTest, AHintShowsOnceThePointerRestsOnItsControl) {
    PointAtButton();
    Run(200);
    EXPECT_FALSE(TipShownFor(px, py)) << "shown before the delay";
    Run(800);
    EXPECT_TRUE(TipShownFor(px, py));
}

// The chrome once aborted on ImGui's check that a window appearing over an open modal popup has a
// modal to go behind: the tooltip appeared in the help window's first frame, before ImGui counted
// that popup as shown.
TEST_F(TooltipTest, AHintFallingDueAsTheHelpWindowOpensNeitherShowsNorStopsTheProgram) {
    PointAtButton();
    Run(200);
    // No frame is drawn while the hint falls due; the next one is the help window's first.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    sdl.HelpCommand("GARVIK.HLP", HELP_CONTEXT, 1);
    // The help window opened (it takes the activation) rather than a box saying it cannot.
    EXPECT_FALSE(app.Active());
    EXPECT_FALSE(sdl.InMenuLoop());
    Run(600);
    EXPECT_FALSE(TipShownFor(px, py)) << "a control under the help window shows its hint";
}

} // namespace
