// The X errors a software GL driver raises when a frame no longer fits the window are noted
// rather than ending the game, and every other error still reaches the handler before ours.
// Runs in a virtual X server of its own (xvfb-run).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <functional>

#include "platform/sdl/window/SubBuffer.h"
#include "tests/support/SharedImage.h"

namespace {

int errors_passed_on = 0;
int PassedOn(Display*, XErrorEvent*) {
    ++errors_passed_on;
    return 0;
}

TEST(PresentErrors, ImageRequestsAreNotedAndOthersPassOn) {
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(PassedOn); // stands for SDL's handler, which ends the program
    GuardPresentErrors(static_cast<void*>(x));
    const Window root = DefaultRootWindow(x);
    const Window window = XCreateSimpleWindow(x, root, 0, 0, 64, 64, 0, 0, 0);
    const GC gc = XCreateGC(x, window, 0, nullptr);
    Visual* visual = DefaultVisual(x, DefaultScreen(x));
    const int depth = DefaultDepth(x, DefaultScreen(x));

    { // the images go before the display closes
        // A 4 x 4 image in shared memory, as the driver keeps its back buffer.
        const SharedImage shared(x, 4, 4);
        ASSERT_TRUE(shared.Attached());
        char pixels[4 * 4 * 4] = {};
        XImage* plain = XCreateImage(x, visual, unsigned(depth), ZPixmap, 0, pixels, 4, 4, 32, 0);
        ASSERT_NE(plain, nullptr);

        struct Case {
            const char* what;
            std::function<void()> request;
            bool noted;
            int passedOn;
        } cases[] = {
            {"a shared-memory put reaching past its image (the resize race)",
             [&] { XShmPutImage(x, window, gc, shared.Image(), 0, 2, 0, 0, 4, 400, False); }, true,
             0},
            {"a plain put onto a window that has gone",
             [&] { XPutImage(x, window + 1000, gc, plain, 0, 0, 0, 0, 4, 4); }, true, 0},
            {"a put that fits",
             [&] { XShmPutImage(x, window, gc, shared.Image(), 0, 0, 0, 0, 4, 4, False); }, false,
             0},
            {"mapping a window that does not exist", [&] { XMapWindow(x, window + 1000); }, false,
             1},
        };
        for (const Case& c : cases) {
            errors_passed_on = 0;
            c.request();
            XSync(x, False);
            const bool noted = TakePresentError();
            EXPECT_EQ(noted, c.noted) << c.what;
            EXPECT_EQ(errors_passed_on, c.passedOn) << c.what;
            EXPECT_FALSE(TakePresentError()) << c.what << ": noted once, then taken";
        }

        plain->data = nullptr;
        XDestroyImage(plain);
    }
    XFreeGC(x, gc);
    XCloseDisplay(x);
}

} // namespace
