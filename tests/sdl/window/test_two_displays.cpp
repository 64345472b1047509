// The present guard on two X servers at once, one with no shared-memory extension: each display
// keeps its own extension numbering, so the guard must know each one's shared-memory opcode.
// Starts the two virtual servers itself (Xvfb).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/sdl/window/SubBuffer.h"
#include "tests/support/SharedImage.h"

namespace {

// A virtual X server of the test's own, started with `extra` arguments, that picks a free display
// number and tells it through a pipe.
class VirtualServer {
public:
    explicit VirtualServer(const char* extra) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "64x64x24", extra[0] ? extra : nullptr, extra[0] ? "MIT-SHM" : nullptr,
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        std::size_t got = 0;
        // The server writes its number once it listens; a failed start closes the pipe.
        while (got < sizeof number - 1) {
            const ssize_t n = read(fds[0], number + got, 1);
            if (n <= 0 || number[got] == '\n') break;
            ++got;
        }
        close(fds[0]);
        number[got] = '\0';
        if (got > 0) name_ = ":" + std::string(number);
    }
    ~VirtualServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

int errors_passed_on = 0;
int PassedOn(Display*, XErrorEvent*) {
    ++errors_passed_on;
    return 0;
}

bool HasSharedMemory(Display* x) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(x, "MIT-SHM", &opcode, &event, &error);
}

TEST(PresentErrors, EachDisplayKeepsItsOwnSharedMemoryNumbering) {
    const VirtualServer bare("-extension"), full("");
    ASSERT_FALSE(bare.Name().empty()) << "the server without shared memory never started";
    ASSERT_FALSE(full.Name().empty()) << "the server never started";
    Display* first = XOpenDisplay(bare.Name().c_str());
    Display* second = XOpenDisplay(full.Name().c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(HasSharedMemory(first)) << "the first server was to have no shared memory";
    ASSERT_TRUE(HasSharedMemory(second));

    XSetErrorHandler(PassedOn); // stands for SDL's handler, which ends the program
    GuardPresentErrors(static_cast<void*>(first));
    GuardPresentErrors(static_cast<void*>(second));

    // On the second display, a shared-memory put reaching past its 4 x 4 image.
    const Window window =
        XCreateSimpleWindow(second, DefaultRootWindow(second), 0, 0, 16, 16, 0, 0, 0);
    const GC gc = XCreateGC(second, window, 0, nullptr);
    { // the image goes before the display closes
        const SharedImage image(second, 4, 4);
        ASSERT_TRUE(image.Attached());

        errors_passed_on = 0;
        XShmPutImage(second, window, gc, image.Image(), 0, 2, 0, 0, 4, 400, False);
        XSync(second, False);
        EXPECT_TRUE(TakePresentError()) << "the second display's failed put was not noted";
        EXPECT_EQ(errors_passed_on, 0) << "the second display's failed put ended the program";
    }

    // Any other error on the first display still goes on to the handler before the guard.
    XMapWindow(first, DefaultRootWindow(first) + 1000);
    XSync(first, False);
    EXPECT_FALSE(TakePresentError());
    EXPECT_EQ(errors_passed_on, 1);

    XFreeGC(second, gc);
    XCloseDisplay(second);
    XCloseDisplay(first);
}

} // namespace
