// Whether a window manager will maximise the main window, read from the X server's EWMH
// properties as a manager would set them. Runs in a virtual X server of its own (xvfb-run), where
// this test plays the window manager.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/sdl/window/WindowManager.h"

namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        root = DefaultRootWindow(x);
    }
    void TearDown() override {
        if (x) {
            XDeleteProperty(x, root, Intern("_NET_SUPPORTING_WM_CHECK"));
            XDeleteProperty(x, root, Intern("_NET_SUPPORTED"));
            XCloseDisplay(x);
        }
    }
    Atom Intern(const char* name) { return XInternAtom(x, name, False); }
    void SetWindow(Window on, Window value) {
        XChangeProperty(x, on, Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }
    // A manager's check window that names itself (or, when `alive` is false, one that does not,
    // as after the manager that made it has gone), and the states it lists as supported.
    void PlayManager(bool alive, const std::vector<const char*>& supported) {
        const Window check = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
        SetWindow(root, check);
        if (alive) SetWindow(check, check);
        std::vector<Atom> atoms;
        for (const char* name : supported)
            atoms.push_back(Intern(name));
        XChangeProperty(x, root, Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
        XSync(x, False);
    }

    Display* x = nullptr;
    Window root = 0;
};

TEST_F(WindowManagerTest, NoManagerMeansTheWindowSizesItself) {
    EXPECT_FALSE(X11ManagerMaximises(x));
}

TEST_F(WindowManagerTest, ALiveManagerThatListsBothMaximisedStatesMaximises) {
    struct Case {
        const char* what;
        bool alive;
        std::vector<const char*> supported;
        bool maximises;
    } cases[] = {
        {"both states",
         true,
         {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
         true},
        {"only the vertical state", true, {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"}, false},
        {"no states", true, {}, false},
        {"a check window left by a manager that has gone",
         false,
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
         false},
    };
    for (const Case& c : cases) {
        PlayManager(c.alive, c.supported);
        EXPECT_EQ(X11ManagerMaximises(x), c.maximises) << c.what;
    }
}

} // namespace
