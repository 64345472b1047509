// The presentation benchmark's hold on the real backend: a frame presented as the game presents
// it, but finished instead of swapped; the drawable's size and a wait for GL, for the bare frame
// drawn beside it; and what a surface upload took in each layout when the backend chose.
#pragma once

class SdlPlatform;
class SdlWindow;
class TDXDraw;

class PresentProbe {
public:
    explicit PresentProbe(SdlPlatform& platform);

    // Presents `draw` as the backend does; the swap is left out when `swap` is false, and GL is
    // then waited for.
    void DrawFrame(TDXDraw& draw, bool swap);
    void DrawableSize(int& width, int& height) const;
    void FinishDrawing() const;
    // Microseconds, 0 before the first upload.
    void UploadTimes(double& bgraBytes, double& rgbaBytes) const;

private:
    SdlWindow& window_;
};
