/*
 * Shows a CPU picture in a GL window with the least work. BareFrame owns one texture, and each
 * Draw resets state, clears, uploads the whole picture and draws it as one fixed-pipeline quad.
 * RunBareWindow and RunBareTimedemo open the same window through OpenBareWindow, then change one
 * row per frame with Stripe, draw and swap. The timedemo also times the gaps between swaps and
 * reports their median and 99th percentile through Percentile. Each run keeps its BareFrame in an
 * inner block, so the texture is deleted while the context still exists.
 */
#include "platform/sdl/bench/BareFrame.h"

#define GL_GLEXT_PROTOTYPES 1 // libGL exports the GL 3 entry points this file calls
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

BareFrame::BareFrame(int width, int height) : width_(width), height_(height) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // B, G, R, 0 in memory, taken as RGBA bytes: the swizzle puts the colours right.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    // Only red and blue trade places; green stays, and alpha is forced to 1 so the zero fourth
    // byte does not turn into transparency.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    // This only allocates storage; the contents arrive with each Draw.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

BareFrame::~BareFrame() {
    glDeleteTextures(1, &texture_);
}

void BareFrame::Draw(const std::uint32_t* pixels, int fbWidth, int fbHeight, int x, int y,
                     int scale) {
    // Whatever another renderer left bound in this context is put back to the fixed pipeline.
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, fbWidth, fbHeight);
    glClearColor(212 / 255.f, 208 / 255.f, 200 / 255.f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The whole picture goes up every frame; with 4-byte pixels, alignment 4 and a row length of
    // 0, rows are read tightly packed at width_.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Sets a top-left origin with y pointing down, in framebuffer pixels, so (x, y) places the
    // picture's top left directly.
    glOrtho(0, fbWidth, fbHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    // REPLACE takes each texel's colour as it is, ignoring the current vertex colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    // A 320 x 200 picture at scale 2 covers 640 x 400 framebuffer pixels starting at (x, y).
    const int w = width_ * scale, h = height_ * scale;
    glTexCoord2f(0, 0), glVertex2i(x, y);
    glTexCoord2f(1, 0), glVertex2i(x + w, y);
    glTexCoord2f(1, 1), glVertex2i(x + w, y + h);
    glTexCoord2f(0, 1), glVertex2i(x, y + h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

namespace {

// A window of the desktop's usable size with a current GL context, or nothing (said on stderr).
SDL_Window* OpenBareWindow(SDL_GLContext& gl) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "bare window: " << SDL_GetError() << '\n';
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Rect usable{0, 0, 1024, 768};
    // The 1024 x 768 rect is passed in as the fallback; the query's result is not checked.
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_Window* window =
        SDL_CreateWindow("Bare window", usable.x, usable.y, usable.w, usable.h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    // gl is null when either the window or the context failed, so one branch reports both.
    gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        std::cerr << "bare window: " << SDL_GetError() << '\n';
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    // A swap interval of 1 makes each swap wait for the display's refresh, which paces the
    // timedemo.
    SDL_GL_SetSwapInterval(1);
    return window;
}

// A moving stripe: the picture changes every frame, as a game's would.
void Stripe(std::vector<std::uint32_t>& pixels, int width, int height, int n) {
    // With height 200, n = 205 writes row 5; an odd n fills it with 0xFFFFFF, an even n with 0.
    const int row = n % height;
    std::fill_n(pixels.begin() + std::ptrdiff_t(row) * width, width, 0xFFFFFF * (n & 1));
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Sorts in place and takes the nearest rank: with 100 values and p 0.99, the index is 98.01 +
    // 0.5, truncated to 98.
    return values[std::size_t(p * double(values.size() - 1) + 0.5)];
}

} // namespace

int RunBareTimedemo(int width, int height, int scale, int frames) {
    SDL_GLContext gl = nullptr;
    SDL_Window* window = OpenBareWindow(gl);
    if (!window) return 1;
    std::vector<double> frame_ms;
    // Reserves at least one slot, so that a frames value of 0 or less still reserves a valid size.
    frame_ms.reserve(std::size_t(std::max(frames, 1)));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    {
        BareFrame frame(width, height);
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0x336699);
        Clock::time_point last = start;
        for (int n = 0; n < frames; ++n) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            Stripe(pixels, width, height, n);
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window, &w, &h);
            // Under the 19-row menu bar, enlarged with it, as the game's play area lies.
            frame.Draw(pixels.data(), w, h, 0, 19 * scale, scale);
            SDL_GL_SwapWindow(window);
            const Clock::time_point now = Clock::now();
            // The first frame has no earlier swap, so `frames` frames give frames - 1 gaps.
            if (n > 0)
                frame_ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double p50 = Percentile(frame_ms, 0.5), p99 = Percentile(frame_ms, 0.99);
    std::cout << "{\"frames\": " << frames << ", \"seconds\": " << seconds
              << ", \"fps\": " << (seconds > 0 ? frames / seconds : 0)
              << ", \"frame_ms_p50\": " << p50 << ", \"frame_ms_p99\": " << p99 << "}\n";
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int RunBareWindow(int width, int height) {
    SDL_GLContext gl = nullptr;
    SDL_Window* window = OpenBareWindow(gl);
    if (!window) return 1;
    {
        BareFrame frame(width, height);
        std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0x336699);
        std::uint32_t due = SDL_GetTicks();
        for (int n = 0;; ++n) {
            SDL_Event e;
            bool quit = false;
            while (SDL_PollEvent(&e))
                quit |= e.type == SDL_QUIT;
            if (quit) break;
            Stripe(pixels, width, height, n);
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window, &w, &h);
            frame.Draw(pixels.data(), w, h, 0, 19);
            SDL_GL_SwapWindow(window);
            due += 10;
            // The signed difference survives the tick counter's wrap: due 5 and ticks 2 give a 3
            // ms wait. When late, the schedule restarts from now, so there is no burst of catch-up
            // frames.
            const std::int32_t wait = std::int32_t(due - SDL_GetTicks());
            if (wait > 0)
                SDL_Delay(Uint32(wait));
            else
                due = SDL_GetTicks(); // late: start counting again from now
        }
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
