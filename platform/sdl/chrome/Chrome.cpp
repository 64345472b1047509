#include "platform/sdl/chrome/Chrome.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <utility>

#include "platform/sdl/chrome/HelpWindow.h"
#include "platform/sdl/chrome/SurfaceOnTop.h"

Chrome::Context::Context(SDL_Window* window, void* glContext, FontSet& fonts) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(&fonts.Atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is written to disk
    io.LogFilename = nullptr;
    fonts.Use(1);
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
}

Chrome::Context::~Context() {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

Chrome::Chrome(SDL_Window* window, void* glContext, BuiltFonts fonts)
    : window_(window), fonts_(std::move(fonts)), context_(window, glContext, fonts_),
      composer_(fonts_.Atlas()), painter_(window, textures_, fonts_) {}

Chrome::~Chrome() = default;

bool Chrome::Render(TApplication& app, int width, int height) {
    // Surfaces go up once after each flip or re-make, before the frame is built.
    textures_.UploadStale();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Screen pixels per logical pixel: our scale times the display's own density.
    const float density =
        float(painter_.Scale()) * (windowWidth > 0 ? float(width) / float(windowWidth) : 1.f);
    if (density != fonts_.Density()) {
        fonts_.Rasterise(density);
        painter_.FontsChanged();
        composer_.RemakeFontTexture(fonts_.Atlas());
    }
    painter_.Build(app, frame_);
    ImGui::Render();
    const ImDrawData& data = *ImGui::GetDrawData();
    // The surfaces, each shown whole texels to the screen pixel and under nothing else, can go
    // by the other way; where one cannot, GL draws them all.
    lone_surface_ = surfaces_elsewhere_ && frame_.ShowCount > 0;
    for (std::size_t i = 0; lone_surface_ && i < frame_.ShowCount; ++i) {
        lone_at_[i] = PlaceSurface(frame_.Shows[i], data.DisplayPos.x, data.DisplayPos.y,
                                   data.FramebufferScale.x);
        lone_surface_ =
            frame_.Shows[i].Pixels && lone_at_[i].Whole && SurfaceOnTop(data, frame_.Shows[i]);
    }
    composer_.SurfacesElsewhere(
        lone_surface_, LargestShown(lone_at_.data(), lone_surface_ ? frame_.ShowCount : 0));
    return composer_.Compose(data, frame_, textures_, width, height, density);
}

std::size_t Chrome::LoneSurfaces(const ChromeFrame::SurfaceShow*& shows,
                                 const PlacedSurface*& at) const {
    if (!lone_surface_) return 0;
    shows = frame_.Shows.data();
    at = lone_at_.data();
    return frame_.ShowCount;
}

void Chrome::TakeInput(TApplication& app) {
    painter_.Build(app, frame_);
    ImGui::EndFrame();
}

void Chrome::AttachHelp(HelpViewer& viewer, std::function<void(TApplication&)> onClosed) {
    painter_.AttachHelp(viewer);
    painter_.Help()->OnClosed = std::move(onClosed);
}

bool Chrome::HelpKeyDown(TApplication& app, std::uint16_t vk, bool alt) {
    HelpWindow* help = painter_.Help();
    return help != nullptr && help->KeyDown(app, vk, alt);
}
