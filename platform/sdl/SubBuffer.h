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
    // Copies the rectangle (framebuffer pixels, from the bottom left) to the window.
    void Present(int x, int y, int width, int height) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    CopySubBuffer copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};
