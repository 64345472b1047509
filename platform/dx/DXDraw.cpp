#include "platform/dx/DXDraw.h"

#include <algorithm>

#include "platform/dx/Presenter.h"
#include "platform/toolkit/Platform.h"

TDXDraw::~TDXDraw() {
    Finalize();
    Notify(TDXDrawNotifyType::Destroying);
}

void TDXDraw::AddListener(IDXDrawListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TDXDraw::RemoveListener(IDXDrawListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TDXDraw::Notify(TDXDrawNotifyType type) {
    // A listener may unbind itself while it is told.
    const auto listeners = listeners_;
    for (IDXDrawListener* l : listeners)
        l->DXDrawNotify(*this, type);
}

void TDXDraw::Initialize() {
    if (initialized_) return;
    busy_ = true;
    try {
        if (AutoSize) SurfaceWidth = Width(), SurfaceHeight = Height();
        Presenter().PrepareDraw(*this);
        Surface.SetSize(SurfaceWidth, SurfaceHeight);
        initialized_ = true;
        Notify(TDXDrawNotifyType::Initialize);
    } catch (...) {
        busy_ = false;
        initialized_ = false;
        Surface.Release();
        throw;
    }
    busy_ = false;
    if (OnInitialize) OnInitialize();
}

void TDXDraw::Finalize() {
    if (!initialized_) return;
    Notify(TDXDrawNotifyType::Finalize);
    initialized_ = false;
    if (OnFinalize) OnFinalize();
    Surface.Release();
}

void TDXDraw::BoundsChanged() {
    if (!AutoSize) return;
    SurfaceWidth = Width();
    SurfaceHeight = Height();
    if (!initialized_) return;
    // The surface ends and begins again at the new size; the listeners rebuild what they drew
    // from it. The component's own OnFinalize/OnInitialize are not fired for a re-make.
    busy_ = true;
    Notify(TDXDrawNotifyType::Finalize);
    try {
        Surface.SetSize(SurfaceWidth, SurfaceHeight);
    } catch (...) {
        // The surface could not be made at the new size and is left as it was: the component
        // goes on drawing at the old size, and the listeners take the old surface back.
        SurfaceWidth = Surface.Width();
        SurfaceHeight = Surface.Height();
        Notify(TDXDrawNotifyType::Initialize);
        busy_ = false;
        throw;
    }
    try {
        Presenter().PrepareDraw(*this);
    } catch (...) {
        busy_ = false;
        initialized_ = false;
        Surface.Release();
        throw;
    }
    Notify(TDXDrawNotifyType::Initialize);
    busy_ = false;
}

bool TDXDraw::RestoreLost() {
    if (!Surface.IsLost()) return true;
    Surface.Restore();
    Notify(TDXDrawNotifyType::Restore);
    return !Surface.IsLost();
}

bool TDXDraw::ReadyToDraw() {
    if (!initialized_ || busy_ || !Surface.Exists()) return false;
    return RestoreLost();
}

void TDXDraw::Flip() {
    if (!ReadyToDraw()) return;
    Presenter().Present(*this);
}

TRect TDXDraw::PresentRect() const {
    if (Stretches()) return Bounds(0, 0, Width(), Height());
    const int dx = (Width() - Surface.Width()) / 2;
    const int dy = (Height() - Surface.Height()) / 2;
    return Bounds(dx, dy, Surface.Width(), Surface.Height());
}
