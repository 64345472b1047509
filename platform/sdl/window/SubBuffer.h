// Presents part of the window's back buffer without a swap, where the GL driver can copy a
// rectangle of it to the window (GLX_MESA_copy_sub_buffer): the back buffer then keeps every
// frame, and a frame that changed little redraws and sends only that little.
#pragma once

struct SDL_Window;
union SDL_Event;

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
// on each display connection (a Display*) the window uses: errors of those requests are noted
// for TakePresentError, and every other error goes on to the handler that was there before.
void GuardPresentErrors(void* display);
// The same for the window's own connection, where it is on X; and the window destroyed from
// outside (`xdotool windowclose`, a dying window manager's kill) is noted, by its destruction or
// by an error about it, rather than ending the program on an X error.
void GuardPresentErrors(SDL_Window* window);
// True once, for the event that follows the window's destruction from outside (or any event
// after an error said it was gone): the game then ends as on its close box.
bool WindowDestroyed(const SDL_Event& e);
// Puts the guard in place before SDL's video starts: SDL hands errors on to the handler it found,
// and gives that one back as it quits, when the last answers about the window are read (on
// connections of its own too).
void GuardXErrors();
// Whether a frame failed to reach the window since the last call: the next one is drawn whole.
bool TakePresentError();
