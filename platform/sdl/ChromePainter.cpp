#include "platform/sdl/Chrome.h"

#define GL_GLEXT_PROTOTYPES 1 // libGL exports the GL 3 entry points this file calls
#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/toolkit/Application.h"
#include "platform/dx/DXDraw.h"
#include "platform/core/Embedded.h"
#include "platform/toolkit/Form.h"
#include "platform/sdl/ChromeRenderer.h"
#include "platform/sdl/HelpWindow.h"

namespace {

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

Chrome::Chrome(SDL_Window* window, void* glContext, BuiltFonts fonts)
    : atlas_(std::move(fonts.Atlas)), fonts_(std::move(fonts.Faces)), window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is written to disk
    io.LogFilename = nullptr;
    ClassicStyle();
    UseFonts(1);
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    renderer_ = std::make_unique<ChromeRenderer>(*atlas_);
}

// The fonts are rasterised at the size they take on the screen, so that enlarged text is as
// sharp as text at its own size; the layout still measures them in logical pixels.
void Chrome::LoadFonts(float density) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fonts_.Load(*io.Fonts, density);
    io.Fonts->Build(); // now, so that texts can be measured before the first frame
    UseFonts(density);
    renderer_->RemakeFontTexture(*io.Fonts);
}

// The faces just built, for `density` screen pixels per logical pixel.
void Chrome::UseFonts(float density) {
    ImGuiIO& io = ImGui::GetIO();
    io.FontDefault = fonts_.BySize(13, false);
    io.FontGlobalScale = 1 / density; // drawn and measured at their logical sizes
    font_density_ = density;
    // The help window keeps its faces: give it the new ones.
    if (help_) help_->SetFonts(HelpFonts(fonts_));
    // Enlarged, anti-aliased edges would blur over several screen pixels.
    ImGui::GetStyle().AntiAliasedLines = ImGui::GetStyle().AntiAliasedFill = density <= 1;
}

// The backend measured the window in SDL's units: the frame is laid out in logical pixels and
// drawn at `density` screen pixels each, and the mouse is found in logical pixels too.
void Chrome::ScaleFrame(float density) {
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
void Chrome::TrackPointer() {
    ImGuiIO& io = ImGui::GetIO();
    int x = 0, y = 0;
    const Uint32 held = SDL_GetMouseState(&x, &y);
    if (SDL_GetMouseFocus() == window_)
        io.MousePos = ImVec2(float(x), float(y));
    else if (!held)
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

void Chrome::AttachHelp(HelpViewer& viewer) {
    help_ = std::make_unique<HelpWindow>(viewer, HelpFonts(fonts_));
}

Chrome::~Chrome() {
    for (auto& [key, tex] : textures_) {
        if (tex.Framebuffer) glDeleteFramebuffers(1, &tex.Framebuffer);
        glDeleteTextures(1, &tex.Id);
    }
    renderer_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

ImFont* Chrome::FontFor(const TFont& font) {
    ImFont* f = fonts_.For(font);
    return f ? f : ImGui::GetFont();
}

bool Chrome::MouseSettling() const {
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    const ImGuiIO& io = ImGui::GetIO();
    for (int i = 0; i < 3; ++i)
        if (io.MouseDown[i] != ((held & SDL_BUTTON(i + 1)) != 0)) return true;
    return false;
}

void Chrome::MeasureText(const TFont& font, const std::string& text, float wrapWidth, float& width,
                         float& height) {
    ImFont* f = FontFor(font);
    const ImVec2 size = f->CalcTextSizeA(ChromeFonts::LogicalSize(*f), 1e9f, wrapWidth, text.c_str());
    width = size.x, height = size.y;
}

unsigned Chrome::PictureTexture(const TPicture& picture, bool transparent, std::uint32_t key) {
    if (picture.Empty()) return 0;
    Texture& t = textures_[&picture];
    if (t.Id && t.Version == picture.Version() + (transparent ? 1u << 31 : 0)) return t.Id;
    if (!t.Id) glGenTextures(1, &t.Id);
    staging_.resize(picture.Pixels().size());
    for (std::size_t i = 0; i < staging_.size(); ++i) {
        const std::uint32_t p = picture.Pixels()[i];
        const bool clear = transparent && p == key;
        // RGBA bytes in memory order.
        staging_[i] =
            ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | (clear ? 0u : 0xFF000000u);
    }
    glBindTexture(GL_TEXTURE_2D, t.Id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.Width(), picture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, staging_.data());
    ++picture_uploads_;
    t.Width = picture.Width(), t.Height = picture.Height();
    t.Version = picture.Version() + (transparent ? 1u << 31 : 0);
    return t.Id;
}

void Chrome::MarkStale(const TDXDraw& draw) {
    if (std::find(stale_.begin(), stale_.end(), &draw) == stale_.end()) stale_.push_back(&draw);
}

bool Chrome::Render(TApplication& app, int width, int height) {
    // Surfaces go up once after each flip or re-make, before the frame is built.
    for (const TDXDraw* draw : stale_)
        if (draw->Initialized()) Upload(*draw);
    stale_.clear();
    fill_count_ = drawn_count_ = opaque_count_ = show_count_ = 0;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Screen pixels per logical pixel: our scale times the display's own density.
    const float density =
        float(scale_) * (windowWidth > 0 ? float(width) / float(windowWidth) : 1.f);
    if (density != font_density_) LoadFonts(density);
    BuildFrame(app);
    ImGui::Render();
    const ImDrawData& data = *ImGui::GetDrawData();
    // A frame that would look like the one on the screen is not drawn again; one that differs
    // from it in a few windows is drawn only where those were and are, when the back buffer
    // still holds the frame on the screen.
    const std::uint64_t rest = RestLook(width, height);
    const std::uint64_t look = TakeLooks(data) ^ rest;
    if (look == shown_look_ && !redraw_) return false;
    Rect changed{};
    const bool whole = redraw_ || !keep_back_ || !back_kept_ || rest != shown_rest_look_ ||
                       !ChangedArea(changed);
    shown_look_ = look;
    shown_rest_look_ = rest;
    shown_lists_ = lists_;
    shown_list_count_ = list_count_;
    redraw_ = false;
    frame_limit_ = whole ? PixelBox{0, 0, width, height} : ToPixels(changed, density, width, height);
    glViewport(0, 0, width, height);
    // The main window draws no background of its own: the clear lays it, or the largest fill.
    // Both are laid out in logical pixels, `density` screen pixels each.
    ClearFrame(ChooseClear(float(width) / density, float(height) / density), height, density);
    renderer_->Render(data, frame_limit_.X0, frame_limit_.Y0, frame_limit_.X1, frame_limit_.Y1);
    back_kept_ = keep_back_;
    return true;
}

void Chrome::TakeInput(TApplication& app) {
    BuildFrame(app);
    ImGui::EndFrame();
}

void Chrome::BuildFrame(TApplication& app) {
    ImGui_ImplSDL2_NewFrame();
    ScaleFrame(font_density_); // as the fonts were last made for: Render keeps them up to date
    ImGui::NewFrame();
    frame_time_ = SDL_GetTicks();
    hovered_ = nullptr;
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
        if (i == modal) ModalBlocker();
        if (order[i]->Visible) DrawForm(app, *order[i], order[i] == app.MainForm);
    }
    if (app.MainForm && app.MainForm->Visible) DrawPulledMenu(app, *app.MainForm);
    DrawOverlays(app);
    DrawHint();
}

// A dialog is centred on the window when it appears, and stays where it is while the window
// keeps its size. When the window changes size, the dialogs, the message boxes and the help
// window are centred on it again: one centred on a larger window would be left off the visible
// window, or cut by its edge. One larger than the window shows its top left corner.
void Chrome::CentreDialogs(const ImVec2& view) {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows) {
        if (!w->WasActive ||
            (w->Flags & (ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_ChildWindow)))
            continue;
        const ImVec2 size(std::min(w->SizeFull.x, view.x), std::min(w->SizeFull.y, view.y));
        ImGui::SetWindowPos(
            w, ImVec2(std::floor((view.x - size.x) * 0.5f), std::floor((view.y - size.y) * 0.5f)));
    }
}

void Chrome::DrawOverlays(TApplication& app) {
    another_frame_ = false;
    // The help window is a modal popup of ImGui's: it blocks every window under it, and comes
    // in front of the windows brought forward this frame.
    if (help_ && help_->Draw(app, [] { ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow()); }))
        another_frame_ = help_->Settling();
}

void Chrome::ModalBlocker() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::Begin("##modalblocker", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();
}

void Chrome::DrawForm(TApplication& app, TForm& form, bool isMain) {
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoNav;
    // Clicks on a window and its controls, and the keyboard they give it, come through the
    // toolkit's hit test on the forms' bounds (TPlayerInput): ImGui only draws.
    if (isMain) {
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(ImVec2(0, float(menu_height_)));
        ImGui::SetNextWindowSize(ImVec2(vp->Size.x, vp->Size.y - menu_height_));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        // The main window's name is fixed, so that a frame of play builds no string for it.
        ImGui::Begin("##main", nullptr,
                     fixed | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground);
        in_main_window_ = true;
        DrawChildren(app, form, ImGui::GetWindowPos());
        in_main_window_ = false;
        ImGui::End();
        ImGui::PopStyleVar(2);
        if (form.Menu) {
            DrawMenuBar(app, form);
            // The bar's background covers it wholly.
            NoteOpaque(Rect{0, 0, ImGui::GetMainViewport()->Size.x, float(menu_height_)});
        }
        return;
    }
    // Dialogs are windows of their own, centred on the screen when they appear.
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
    if (ImGui::Begin(id.c_str(), nullptr, fixed)) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        const ImVec2 origin = Add(ImGui::GetWindowPos(), 0, title);
        form.ClientOrigin = {int(std::lround(origin.x)), int(std::lround(origin.y))};
        if (form.OnClick) {
            ImGui::SetCursorScreenPos(origin);
            ImGui::InvisibleButton("##background",
                                   ImVec2(float(form.Width()), float(form.Height())));
            ImGui::SetItemAllowOverlap();
        }
        DrawChildren(app, form, origin);
    }
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
}
