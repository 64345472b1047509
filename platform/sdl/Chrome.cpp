/*
 * Runs Dear ImGui over SDL and OpenGL to draw the application's forms. The constructor sets up the
 * context, style and fonts. On each frame, Render uploads every drawing component's surface to a
 * texture, builds the frame through BuildFrame, clears to the button face colour and renders the
 * draw data. TakeInput builds a frame without rendering it, so ImGui still takes in the mouse.
 * Textures for surfaces and pictures live in textures_, keyed by the object's address, and are
 * deleted with the Chrome.
 */
#include "platform/sdl/Chrome.h"

#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Application.h"
#include "platform/DXDraw.h"
#include "platform/Form.h"

namespace {

ImVec2 Add(const ImVec2& a, float x, float y) {
    return ImVec2(a.x + x, a.y + y);
}

// A flat, square-cornered light theme. Windows, popups and the menu bar share one grey face
// colour, while title bars and selections use light blue.
void ClassicStyle() {
    ImGui::StyleColorsLight();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowRounding = s.FrameRounding = s.PopupRounding = s.GrabRounding = 0;
    s.ScrollbarRounding = s.TabRounding = s.ChildRounding = 0;
    s.WindowBorderSize = s.PopupBorderSize = 1;
    s.FrameBorderSize = 1;
    s.FramePadding = ImVec2(6, 3);
    s.WindowPadding = ImVec2(4, 3); // menus and message boxes; forms lay out from their corner
    s.ItemSpacing = ImVec2(8, 4);
    s.WindowTitleAlign = ImVec2(0, 0.5f);
    ImVec4* c = s.Colors;
    // Takes channels from 0 to 255 and gives an opaque colour.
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
    c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0.15f);
}

} // namespace

Chrome::Chrome(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is written to disk
    io.LogFilename = nullptr;
    ClassicStyle();
    fonts_.Load(*io.Fonts);
    io.Fonts->Build(); // now, so that texts can be measured before the first frame
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 130");
}

Chrome::~Chrome() {
    // Each texture made by Upload or PictureTexture is deleted before the ImGui backends and
    // context are shut down.
    for (auto& [key, tex] : textures_)
        glDeleteTextures(1, &tex.Id);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

ImFont* Chrome::FontFor(const TFont& font) {
    ImFont* f = fonts_.For(font);
    // A TFont with no matching loaded font falls back to ImGui's current font, so callers always
    // get a font to measure or draw with.
    return f ? f : ImGui::GetFont();
}

bool Chrome::MouseSettling() const {
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    const ImGuiIO& io = ImGui::GetIO();
    // Compares each of ImGui's first three MouseDown flags with SDL button i + 1 in the mask held
    // now. Any difference returns true.
    for (int i = 0; i < 3; ++i)
        if (io.MouseDown[i] != ((held & SDL_BUTTON(i + 1)) != 0)) return true;
    return false;
}

void Chrome::MeasureText(const TFont& font, const std::string& text, float wrapWidth, float& width,
                         float& height) {
    ImFont* f = FontFor(font);
    // ImGui wraps only when wrapWidth is above 0. The 1e9 maximum width leaves the text otherwise
    // unbounded.
    const ImVec2 size = f->CalcTextSizeA(f->FontSize, 1e9f, wrapWidth, text.c_str());
    width = size.x, height = size.y;
}

void Chrome::Upload(const TDXDraw& draw) {
    const TDirectDrawSurface& s = draw.Surface;
    if (!s.Exists()) return;
    // The texture is made on first use. A size change reallocates it with glTexImage2D, while an
    // unchanged size only replaces the pixels with glTexSubImage2D.
    Texture& t = textures_[&draw];
    if (!t.Id) glGenTextures(1, &t.Id);
    glBindTexture(GL_TEXTURE_2D, t.Id);
    // The surface's unused top byte is 0: an RGB texture keeps it from reading as transparent.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows are read at the surface's width in pixels. The row length is set back to 0 at the end,
    // so later uploads are not affected.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s.Width());
    if (t.Width != s.Width() || t.Height != s.Height()) {
        // Nearest filtering keeps each pixel sharp when the texture is scaled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, s.Width(), s.Height(), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, s.Row(0));
        t.Width = s.Width(), t.Height = s.Height();
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.Width(), s.Height(), GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, s.Row(0));
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

unsigned Chrome::SurfaceTexture(const TDXDraw& draw) {
    // Returns 0 for a component whose surface has not been uploaded yet.
    auto it = textures_.find(&draw);
    return it == textures_.end() ? 0 : it->second.Id;
}

unsigned Chrome::PictureTexture(const TPicture& picture, bool transparent, std::uint32_t key) {
    if (picture.Empty()) return 0;
    Texture& t = textures_[&picture];
    // The cache key packs the transparency flag into the top bit of the picture's version. For
    // version 5, an opaque upload stores 5 and a transparent one stores 5 + 2^31, so switching
    // transparency uploads again even when the pixels are unchanged.
    if (t.Id && t.Version == picture.Version() + (transparent ? 1u << 31 : 0)) return t.Id;
    if (!t.Id) glGenTextures(1, &t.Id);
    // staging_ is kept across calls, so repeated uploads reuse its memory.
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
    // Undoes any row length left set, so the staging buffer is read as tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.Width(), picture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, staging_.data());
    t.Width = picture.Width(), t.Height = picture.Height();
    t.Version = picture.Version() + (transparent ? 1u << 31 : 0);
    return t.Id;
}

void Chrome::Render(TApplication& app, int width, int height) {
    for (const auto& form : app.Forms()) {
        // Surfaces go up before the frame is built.
        walk_.assign(form->Children.begin(), form->Children.end()); // reuses its capacity
        // A depth-first walk with an explicit stack over every descendant of each form, whether
        // visible or not, uploading each initialised drawing component.
        while (!walk_.empty()) {
            TControl* c = walk_.back();
            walk_.pop_back();
            if (auto* d = dynamic_cast<TDXDraw*>(c); d && d->Initialized()) Upload(*d);
            walk_.insert(walk_.end(), c->Children.begin(), c->Children.end());
        }
    }
    // The OpenGL backend's frame starts only after the uploads. BuildFrame starts the SDL and
    // ImGui frames.
    ImGui_ImplOpenGL3_NewFrame();
    BuildFrame(app);
    ImGui::Render();
    glViewport(0, 0, width, height);
    // Areas that no window covers show the button face colour.
    const TColor face = ColorToRGB(clBtnFace);
    glClearColor(GetRValue(face) / 255.f, GetGValue(face) / 255.f, GetBValue(face) / 255.f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Chrome::TakeInput(TApplication& app) {
    BuildFrame(app);
    // EndFrame closes the frame without Render, so nothing is drawn but ImGui still processes
    // clicks and hovers.
    ImGui::EndFrame();
}

void Chrome::BuildFrame(TApplication& app) {
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    hint_ = nullptr;
    // The shown windows from back to front; the front-most modal one has every click behind it
    // taken away by a blocker laid under it.
    const auto& order = app.Windows.Order();
    // modal ends as the index of the last modal window in the order, which is the front-most.
    // order.size() means there is none. For A, B modal, C, D modal, modal is 3 and the blocker
    // goes in just before D, over A to C.
    std::size_t modal = order.size();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (app.Windows.IsModal(*order[i])) modal = i;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == modal) ModalBlocker();
        if (order[i]->Visible) DrawForm(app, *order[i], order[i] == app.MainForm);
    }
    // The pulled-down menu is submitted after every window.
    if (app.MainForm && app.MainForm->Visible) DrawPulledMenu(app, *app.MainForm);
    DrawHint();
}

void Chrome::ModalBlocker() {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    // NoBackground makes the blocker invisible, while it still takes the hover and clicks over the
    // whole viewport.
    ImGui::Begin("##modalblocker", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    // Dialogs submitted after it bring themselves to the front too, so they stay above it, and
    // those submitted before stay beneath.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();
}

void Chrome::DrawForm(TApplication& app, TForm& form, bool isMain) {
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoNav;
    // A click anywhere on a window gives it the keyboard, as the window system does.
    auto activateOnClick = [&app, &form] {
        // The activation is posted rather than done now, so the focus changes outside the frame
        // being built. A window already focused, or one blocked by a modal, is left alone.
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
            ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows |
                                   ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
            app.Windows.Focus() != &form && !app.Windows.Blocked(form))
            app.PostMessage([&app, &form] { app.ActivateForm(form); });
    };
    if (isMain) {
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        // The main window fills the viewport below the menu bar. At 800x600 with a 19-pixel bar,
        // it sits at y 19 and is 800x581.
        ImGui::SetNextWindowPos(ImVec2(0, float(menu_height_)));
        ImGui::SetNextWindowSize(ImVec2(vp->Size.x, vp->Size.y - menu_height_));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        // The main window's name is fixed, so that a frame of play builds no string for it.
        ImGui::Begin("##main", nullptr,
                     fixed | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoBringToFrontOnFocus);
        DrawChildren(app, form, ImGui::GetWindowPos());
        activateOnClick();
        ImGui::End();
        ImGui::PopStyleVar(2);
        if (form.Menu) DrawMenuBar(app, form);
        return;
    }
    // Dialogs are windows of their own, centred on the screen when they appear.
    const float title = ImGui::GetFrameHeight();
    // The form's height is its client area, so the title bar's height is added on top.
    const ImVec2 size(float(form.Width()), float(form.Height()) + title);
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowSize(size);
    // Centred, with its pivot at the window's middle, only when it appears. Later frames keep
    // wherever it stands.
    ImGui::SetNextWindowPos(ImVec2(vp->Size.x * 0.5f, vp->Size.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    // The text after ### is the ImGui id, so the caption can change without ImGui losing the
    // window. The accelerator mark is stripped from the shown caption.
    const std::string id = StripAccelerator(form.Caption) + "###" + form.Name;
    // The window with the keyboard has the lit caption, whatever ImGui thinks is focused.
    const bool focused = app.Windows.Focus() == &form;
    // Both title entries get the same colour, so the caption does not depend on which one ImGui
    // picks.
    ImGui::PushStyleColor(
        ImGuiCol_TitleBgActive,
        ImGui::GetStyleColorVec4(focused ? ImGuiCol_TitleBgActive : ImGuiCol_TitleBg));
    ImGui::PushStyleColor(
        ImGuiCol_TitleBg,
        ImGui::GetStyleColorVec4(focused ? ImGuiCol_TitleBgActive : ImGuiCol_TitleBg));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // End and the pops run whether or not Begin returned true, as ImGui requires.
    if (ImGui::Begin(id.c_str(), nullptr, fixed)) {
        // Every shown dialog is raised on every frame in back-to-front order, so their stacking
        // follows app.Windows.Order() rather than ImGui's focus.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        const ImVec2 origin = Add(ImGui::GetWindowPos(), 0, title);
        if (form.OnClick) {
            ImGui::SetCursorScreenPos(origin);
            // An invisible button over the client area catches clicks on the form's background.
            // Allowing overlap lets the children drawn after it still take their own clicks.
            if (ImGui::InvisibleButton("##background",
                                       ImVec2(float(form.Width()), float(form.Height()))))
                app.PostMessage(form.OnClick);
            ImGui::SetItemAllowOverlap();
        }
        DrawChildren(app, form, origin);
        activateOnClick();
    }
    ImGui::End();
    ImGui::PopStyleVar();
    // These pops match the one style variable and two colours pushed above.
    ImGui::PopStyleColor(2);
}
