#include "platform/sdl/chrome/ChromePainter.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/sdl/chrome/ChromeDraw.h"
#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/sdl/chrome/FontSet.h"
#include "platform/sdl/chrome/HelpWindow.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Form.h"

namespace {

// Clicks on a window and its controls, and the keyboard they give it, come through the toolkit's
// hit test on the forms' bounds (TPlayerInput): ImGui only draws.
constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                    ImGuiWindowFlags_NoSavedSettings |
                                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoNav;

ImVec2 Add(const ImVec2& a, float x, float y) {
    return ImVec2(a.x + x, a.y + y);
}

void ClassicStyle() {
    ImGui::StyleColorsLight();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowRounding = s.FrameRounding = s.PopupRounding = s.GrabRounding = 0;
    s.ScrollbarRounding = s.TabRounding = s.ChildRounding = 0;
    s.WindowBorderSize = s.PopupBorderSize = 1;
    s.FrameBorderSize = 1;
    s.WindowMinSize = ImVec2(1, 1); // the menu bar is 19 rows tall, and not one more
    s.FramePadding = ImVec2(6, 3);
    s.WindowPadding = ImVec2(4, 3); // menus and message boxes; forms lay out from their corner
    s.ItemSpacing = ImVec2(8, 4);
    s.WindowTitleAlign = ImVec2(0, 0.5f);
    ImVec4* c = s.Colors;
    auto rgb = [](int r, int g, int b) { return ImVec4(r / 255.f, g / 255.f, b / 255.f, 1); };
    const ImVec4 face = rgb(212, 208, 200);
    c[ImGuiCol_Text] = rgb(0, 0, 0);
    c[ImGuiCol_TextDisabled] = rgb(128, 128, 128);
    c[ImGuiCol_WindowBg] = c[ImGuiCol_PopupBg] = c[ImGuiCol_MenuBarBg] = face;
    c[ImGuiCol_Border] = rgb(64, 64, 64);
    c[ImGuiCol_Button] = face;
    c[ImGuiCol_ButtonHovered] = rgb(224, 222, 216);
    c[ImGuiCol_ButtonActive] = rgb(190, 186, 178);
    c[ImGuiCol_TitleBg] = c[ImGuiCol_TitleBgCollapsed] = rgb(180, 180, 180);
    c[ImGuiCol_TitleBgActive] = rgb(166, 196, 232);
    c[ImGuiCol_Header] = rgb(166, 196, 232);
    c[ImGuiCol_HeaderHovered] = rgb(166, 196, 232);
    c[ImGuiCol_HeaderActive] = rgb(140, 176, 222);
    // The help window leaves the game behind it as it is, however help was asked for.
    c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0);
}

// The help window's faces: its text, its bold, and its title.
HelpWindow::Fonts HelpFonts(const ChromeFonts& fonts) {
    return HelpWindow::Fonts{fonts.BySize(15, false), fonts.BySize(15, true),
                             fonts.BySize(19, true)};
}

} // namespace

ChromePainter::ChromePainter(SDL_Window* window, SurfaceTextures& textures, FontSet& fonts)
    : window_(window), fonts_(fonts), controls_(textures, fonts) {
    ClassicStyle();
    FontsChanged();
}

ChromePainter::~ChromePainter() = default;

void ChromePainter::FontsChanged() {
    if (help_) help_->SetFonts(HelpFonts(fonts_.Faces()));
    // Enlarged, anti-aliased edges would blur over several screen pixels.
    ImGui::GetStyle().AntiAliasedLines = ImGui::GetStyle().AntiAliasedFill = fonts_.Density() <= 1;
}

// The backend measured the window in SDL's units: the frame is laid out in logical pixels and
// drawn at `density` screen pixels each, and the mouse is found in logical pixels too.
void ChromePainter::ScaleFrame(float density) {
    ImGuiIO& io = ImGui::GetIO();
    TrackPointer();
    if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) return; // minimised
    const float s = float(scale_);
    io.DisplaySize = ImVec2(io.DisplaySize.x / s, io.DisplaySize.y / s);
    io.DisplayFramebufferScale = ImVec2(density, density);
    if (io.MousePos.x > -FLT_MAX / 2 && io.MousePos.y > -FLT_MAX / 2)
        io.MousePos = ImVec2(io.MousePos.x / s, io.MousePos.y / s);
}

// The backend reads the pointer from the desktop's global state, which X keeps up to date only
// from raw device motion: a pointer that was warped or moved by synthetic input left it stale,
// and nothing lit up under the pointer until the next click. The window's own motion events are
// always right; outside the window the pointer is nowhere, unless a held button drags it there.
void ChromePainter::TrackPointer() {
    ImGuiIO& io = ImGui::GetIO();
    int x = 0, y = 0;
    const Uint32 held = SDL_GetMouseState(&x, &y);
    if (SDL_GetMouseFocus() == window_)
        io.MousePos = ImVec2(float(x), float(y));
    else if (!held)
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

void ChromePainter::AttachHelp(HelpViewer& viewer) {
    help_ = std::make_unique<HelpWindow>(viewer, HelpFonts(fonts_.Faces()));
}

bool ChromePainter::MouseSettling() const {
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    const ImGuiIO& io = ImGui::GetIO();
    for (int i = 0; i < 3; ++i)
        if (io.MouseDown[i] != ((held & SDL_BUTTON(i + 1)) != 0)) return true;
    return false;
}

void ChromePainter::Build(TApplication& app, ChromeFrame& frame) {
    ImGui_ImplSDL2_NewFrame();
#ifdef __EMSCRIPTEN__
    // The browser's clock moves in steps of a tenth of a millisecond or so: two frames built
    // within one step (a quick click's, a script's) are that step apart for ImGui, which wants
    // time to pass between frames.
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
#endif
    // As the fonts were last made for: rendering keeps them up to date.
    ScaleFrame(fonts_.Density());
    ImGui::NewFrame();
    frame.Begin(SDL_GetTicks());
    const ImVec2 view = ImGui::GetMainViewport()->Size;
    if (view.x != view_size_.x || view.y != view_size_.y) {
        if (view_size_.x > 0 && view_size_.y > 0) CentreDialogs(view);
        view_size_ = {view.x, view.y};
    }
    // The shown windows from back to front; the front-most modal one has every click behind it
    // taken away by a blocker laid under it.
    const auto& order = app.Windows.Order();
    std::size_t modal = order.size();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (app.Windows.IsModal(*order[i])) modal = i;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == modal) {
            BeginBlocker("##modalblocker");
            ImGui::End();
        }
        if (!order[i]->Visible) continue;
        if (order[i] == app.MainForm)
            DrawMainForm(app, frame, *order[i]);
        else
            DrawDialog(app, frame, *order[i]);
    }
    if (app.MainForm && app.MainForm->Visible) menus_.DrawPulled(app, *app.MainForm);
    DrawHelp(app);
    tooltip_.Draw(frame);
}

// A dialog is centred on the window when it appears, and stays where it is while the window
// keeps its size. When the window changes size, the dialogs, the message boxes and the help
// window are centred on it again: one centred on a larger window would be left off the visible
// window, or cut by its edge. One larger than the window shows its top left corner.
void ChromePainter::CentreDialogs(const ImVec2& view) {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        if (!w->WasActive ||
            (w->Flags & (ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_ChildWindow)))
            continue;
        const ImVec2 size(std::min(w->SizeFull.x, view.x), std::min(w->SizeFull.y, view.y));
        ImGui::SetWindowPos(
            w, ImVec2(std::floor((view.x - size.x) * 0.5f), std::floor((view.y - size.y) * 0.5f)));
    }
}

// The help window, on top of every window.
void ChromePainter::DrawHelp(TApplication& app) {
    another_frame_ = false;
    // The help window is a modal popup of ImGui's: it blocks every window under it, and comes
    // in front of the windows brought forward this frame.
    if (help_ &&
        help_->Draw(app, [] { ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow()); }))
        another_frame_ = help_->Settling();
}

void ChromePainter::DrawMainForm(TApplication& app, ChromeFrame& frame, TForm& form) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float menuHeight = float(menus_.Height());
    ImGui::SetNextWindowPos(ImVec2(0, menuHeight));
    ImGui::SetNextWindowSize(ImVec2(vp->Size.x, vp->Size.y - menuHeight));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // The main window's name is fixed, so that a frame of play builds no string for it.
    ImGui::Begin("##main", nullptr,
                 kFixed | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground);
    // Only its fills lie at the bottom, under no window's background.
    controls_.DrawChildren(ControlPainter::Target{app, frame, true}, form, ImGui::GetWindowPos());
    ImGui::End();
    ImGui::PopStyleVar(2);
    if (form.Menu) {
        menus_.DrawBar(app, form);
        // The bar's background covers it wholly.
        frame.NoteOpaque(
            ChromeFrame::Rect{0, 0, ImGui::GetMainViewport()->Size.x, float(menus_.Height())});
    }
}

// Dialogs are windows of their own, centred on the screen when they appear.
void ChromePainter::DrawDialog(TApplication& app, ChromeFrame& frame, TForm& form) {
    const float title = ImGui::GetFrameHeight();
    const ImVec2 size(float(form.Width()), float(form.Height()) + title);
    ImGui::SetNextWindowSize(size);
    // The toolkit placed its client area when it appeared; a drag moves it there too.
    ImGui::SetNextWindowPos(ImVec2(float(form.ClientOrigin.X), float(form.ClientOrigin.Y) - title),
                            ImGuiCond_Appearing);
    const std::string id = StripAccelerator(form.Caption) + "###" + form.Name;
    // The window with the keyboard has the lit caption, whatever ImGui thinks is focused.
    const bool focused = app.Windows.Focus() == &form;
    ImGui::PushStyleColor(
        ImGuiCol_TitleBgActive,
        ImGui::GetStyleColorVec4(focused ? ImGuiCol_TitleBgActive : ImGuiCol_TitleBg));
    ImGui::PushStyleColor(
        ImGuiCol_TitleBg,
        ImGui::GetStyleColorVec4(focused ? ImGuiCol_TitleBgActive : ImGuiCol_TitleBg));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    if (ImGui::Begin(id.c_str(), nullptr, kFixed)) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        const ImVec2 origin = Add(ImGui::GetWindowPos(), 0, title);
        form.ClientOrigin = {int(std::lround(origin.x)), int(std::lround(origin.y))};
        if (form.OnClick) {
            ImGui::SetCursorScreenPos(origin);
            ImGui::InvisibleButton("##background",
                                   ImVec2(float(form.Width()), float(form.Height())));
            ImGui::SetItemAllowOverlap();
        }
        controls_.DrawChildren(ControlPainter::Target{app, frame, false}, form, origin);
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
}
