// Presents part of the window's back buffer without a swap, where the GL driver can copy a
// rectangle of it to the window (GLX_MESA_copy_sub_buffer): the back buffer then keeps every
// frame, and a frame that changed little redraws and sends only that little.
#pragma once

struct SDL_Window;

class SubBufferPresenter {
public:
    // Needs the window's GL context current.
    explicit SubBufferPresenter(SDL_Window* window);
    bool Available() const { return copy_ != nullptr; }
    // Copies the rectangle (framebuffer pixels, from the bottom left) to the window. The driver
    // measures the rectangle in its back buffer as it last sized it, which it does only when it
    // is made current again or after a swap: a copy must never follow a change of the window's
    // size before one of those.
    void Present(int x, int y, int width, int height) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    CopySubBuffer copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

// A software GL driver puts each frame on the window with an X image request (plain or through
// shared memory). One that no longer fits the window, because the window changed size under it,
// fails with an X error, and Xlib's default answer to an error is to end the program. Installed
// once on the window's display connection (a Display*): errors of those requests are noted for
// TakePresentError, and every other error goes on to the handler that was there before.
void GuardPresentErrors(void* display);
// The same for the window's own connection, where it is on X.
void GuardPresentErrors(SDL_Window* window);
// Whether a frame failed to reach the window since the last call: the next one is drawn whole.
bool TakePresentError();
