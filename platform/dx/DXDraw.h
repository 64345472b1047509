// TDXDraw: a drawing component. It owns a drawing surface of its control's size, becomes usable
// when its window is first shown, re-makes the surface whenever its bounds change, and presents
// the surface with Flip().
#pragma once

#include <functional>
#include <vector>

#include "platform/dx/Surface.h"
#include "platform/toolkit/Components.h"

class TDXDraw;

enum class TDXDrawNotifyType { Initialize, Finalize, Restore, Destroying };

// Listeners (image lists, sprite engines) hear when the surface begins, ends or is restored.
class IDXDrawListener {
public:
    virtual ~IDXDrawListener() = default;
    virtual void DXDrawNotify(TDXDraw& sender, TDXDrawNotifyType type) = 0;
};

enum TDXDrawOption : unsigned {
    doFullScreen = 1u << 0,
    doNoWindowChange = 1u << 1,
    doAllowReboot = 1u << 2,
    doWaitVBlank = 1u << 3,
    doAllowPalette256 = 1u << 4,
    doSystemMemory = 1u << 5,
    doStretch = 1u << 6,
    doCenter = 1u << 7,
    doFlip = 1u << 8,
    do3D = 1u << 9,
    doDirectX7Mode = 1u << 10,
    doRetainedMode = 1u << 11,
    doHardware = 1u << 12,
    doSelectDriver = 1u << 13,
    doZBuffer = 1u << 14,
};

class TDXDraw : public TControl {
public:
    TDXDraw(std::string name, TControl* parent) : TControl(std::move(name), parent) {}
    ~TDXDraw() override;

    // Initialised by its window's first showing; otherwise only by an explicit Initialize.
    bool AutoInitialize = true;
    bool AutoSize = true;
    unsigned Options = 0;
    int SurfaceWidth = 0, SurfaceHeight = 0;
    TNotifyEvent OnInitialize, OnFinalize;

    TDirectDrawSurface Surface;

    bool Initialized() const { return initialized_; }
    // Only doWaitVBlank, doStretch and doCenter act in a window; the backends pace every
    // presentation by the vertical blank where the display can, so only the other two are read.
    bool Stretches() const { return Options & doStretch; }

    void AddListener(IDXDrawListener* listener);
    void RemoveListener(IDXDrawListener* listener);

    // Creates the surface at the control's size (cleared to black), tells the listeners and fires
    // OnInitialize. Throws when the backend cannot present; the component then stays unusable.
    void Initialize();
    void Finalize();
    // True only when initialised, not busy, the surface exists and nothing is lost (a lost surface
    // is restored and cleared first).
    bool ReadyToDraw();
    // Presents the drawing surface: waits for the vertical blank and copies it to the control.
    void Flip();
    // Where the surface lands within the control when presented (stretched, or centred).
    TRect PresentRect() const;

protected:
    void BoundsChanged() override;

private:
    void Notify(TDXDrawNotifyType type);
    bool RestoreLost();

    std::vector<IDXDrawListener*> listeners_;
    bool initialized_ = false;
    bool busy_ = false;
};
