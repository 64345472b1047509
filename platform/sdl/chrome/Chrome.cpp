#include "platform/sdl/chrome/Chrome.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <utility>

#include "platform/sdl/chrome/HelpWindow.h"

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
    return composer_.Compose(*ImGui::GetDrawData(), frame_, textures_, width, height, density);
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
