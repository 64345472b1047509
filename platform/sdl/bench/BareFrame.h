// The yardstick for presenting: the least a GL window does to show one picture a frame (clear,
// upload the picture, draw it as one opaque quad). The game's present is measured against it by
// bench/present.cpp, and bench/window_cost.sh runs a window that draws only this.
#pragma once

#include <cstdint>

class BareFrame {
public:
    // Needs a current GL context. The picture is width x height pixels of B, G, R, 0 bytes.
    BareFrame(int width, int height);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    // Draws one frame into a framebuffer of fbWidth x fbHeight with the picture's top left at
    // (x, y), each of its pixels `scale` x `scale` framebuffer pixels, leaving the swap or finish
    // to the caller.
    void Draw(const std::uint32_t* pixels, int fbWidth, int fbHeight, int x, int y, int scale = 1);

private:
    unsigned texture_ = 0;
    int width_, height_;
};

// A bare window of the desktop's usable size that draws a changing width x height picture with
// BareFrame every 10 ms until it is closed. Returns the process's exit status.
int RunBareWindow(int width, int height);

// The yardstick beside a timedemo: a bare window of the desktop's usable size that draws `frames`
// frames of a changing width x height picture, enlarged `scale` times as the game enlarges its
// play area, as fast as the display shows them; then prints one JSON line like the timedemo's:
// frames, seconds, fps, and the median and 99th percentile of the time between two swaps.
int RunBareTimedemo(int width, int height, int scale, int frames);
