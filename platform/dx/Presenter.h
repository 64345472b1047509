// IDXPresenter: what a backend does for the drawing components, beside what the toolkit asks of
// it (IPlatform): make what presenting a component needs, and present its surface.
#pragma once

class TDXDraw;

class IDXPresenter {
public:
    // Makes whatever the backend needs to present this drawing component; throws Exception when
    // it cannot. Called when the component initialises or its surface is re-made.
    virtual void PrepareDraw(TDXDraw& draw) = 0;
    // Presents a drawing component's surface, paced by the vertical blank where the display can.
    virtual void Present(TDXDraw& draw) = 0;

protected:
    ~IDXPresenter() = default;
};

// The chosen backend (SetPlatform) as the drawing components' presenter; throws Exception when
// that backend presents nothing.
IDXPresenter& Presenter();
