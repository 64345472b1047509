// Puts the drawing components' surfaces on the window without GL: enlarged by the CPU, a whole
// number of times across and down, into SDL's surface of the window (shared memory with the X
// server), of which only the rows that changed since the last frame sent are sent. What GL would
// show there, pixel for pixel: the same texels, each as the same block of screen pixels.
#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/chrome/FrameComposer.h"

struct SDL_Window;

class SurfacePresenter {
public:
    static constexpr std::size_t kSlots = 4; // surfaces in one frame

    explicit SurfacePresenter(SDL_Window* window);

    // Whether the window has a surface of width x height pixels, 0x00RRGGBB each, to present
    // with (made the first time and after each change of the window's size).
    bool Ready(int width, int height);
    // Enlarges the rows of the frame's `slot`th surface (width x height, 0x00RRGGBB, top row
    // first) that changed since the last frame into the part `at` of the window (whole texels
    // only), to be sent with the others.
    void Draw(std::size_t slot, const std::uint32_t* pixels, int width, int height,
              const PlacedSurface& at);
    // Sends the rows drawn since the last call.
    void Send();
    // The window no longer shows what was last sent from here (GL drew over it): the next frame
    // draws every row.
    void Forget();

private:
    // What one slot last sent.
    struct Sent {
        std::vector<std::uint32_t> Pixels;
        int Width = 0, Height = 0;
        PlacedSurface At;
        bool Valid = false;
    };
    struct Bands {
        static constexpr int kMax = 16;
        std::array<SDL_Rect, kMax> Rects{};
        int Count = 0;
    };
    // Rows to send: a row next to the last band of the same columns joins it; past the last band
    // that can be held, the last one grows over the rows between (within one surface they hold
    // what the window shows already).
    void AddBand(int x, int y, int w, int h);

    SDL_Window* window_;
    std::array<Sent, kSlots> sent_;
    Bands bands_;
};
