#include "platform/sdl/Chrome.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Application.h"
#include "platform/DXDraw.h"
#include "platform/Embedded.h"
#include "platform/Form.h"

extern const EmbeddedResource kEmbeddedFonts[];
extern const std::size_t kEmbeddedFontsCount;

namespace {

ImVec2 Add(const ImVec2& a, float x, float y) {
    return ImVec2(a.x + x, a.y + y);
}

// A designed font height is the character's em in pixels; a DejaVu line (ascent plus descent)
// is 1.164 em. The condensed cut keeps the designed texts within their designed widths.
int PixelSize(int height) {
    return int(std::lround(std::abs(height) * 1.164));
}
int FontKey(int size, bool bold) {
    return size * 2 + (bold ? 1 : 0);
}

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
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    const int sizes[] = {13, 15, 19, 22, 27}; // the heights -11, -13, -16, -19 and -23
    for (int bold = 0; bold < 2; ++bold) {
        const auto ttf = FindEmbedded(kEmbeddedFonts, kEmbeddedFontsCount,
                                      bold ? "DejaVuSansCondensed-Bold" : "DejaVuSansCondensed");
        for (int size : sizes) {
            if (ttf.empty()) break;
            fonts_[FontKey(size, bold)] = io.Fonts->AddFontFromMemoryTTF(
                const_cast<std::uint8_t*>(ttf.data()), int(ttf.size()), float(size), &config);
        }
    }
    if (!fonts_.empty()) io.FontDefault = fonts_[FontKey(13, false)];
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 130");
}

Chrome::~Chrome() {
    for (auto& [key, tex] : textures_)
        glDeleteTextures(1, &tex.Id);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

ImFont* Chrome::FontFor(const TFont& font) {
    const int size = PixelSize(font.Height);
    auto it = fonts_.find(FontKey(size, font.Bold));
    if (it == fonts_.end()) it = fonts_.find(FontKey(size, false));
    if (it == fonts_.end()) return ImGui::GetFont();
    return it->second;
}

void Chrome::Message(const std::string& title, const std::string& text) {
    messages_.emplace_back(title, text);
}

void Chrome::Upload(const TDXDraw& draw) {
    const TDirectDrawSurface& s = draw.Surface;
    if (!s.Exists()) return;
    Texture& t = textures_[&draw];
    if (!t.Id) glGenTextures(1, &t.Id);
    glBindTexture(GL_TEXTURE_2D, t.Id);
    // The surface's unused top byte is 0: an RGB texture keeps it from reading as transparent.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s.Width());
    if (t.Width != s.Width() || t.Height != s.Height()) {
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
    auto it = textures_.find(&draw);
    return it == textures_.end() ? 0 : it->second.Id;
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
    t.Width = picture.Width(), t.Height = picture.Height();
    t.Version = picture.Version() + (transparent ? 1u << 31 : 0);
    return t.Id;
}

void Chrome::Render(TApplication& app, int width, int height) {
    for (const auto& form : app.Forms()) {
        // Surfaces go up before the frame is built.
        walk_.assign(form->Children.begin(), form->Children.end()); // reuses its capacity
        while (!walk_.empty()) {
            TControl* c = walk_.back();
            walk_.pop_back();
            if (auto* d = dynamic_cast<TDXDraw*>(c); d && d->Initialized()) Upload(*d);
            walk_.insert(walk_.end(), c->Children.begin(), c->Children.end());
        }
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (const auto& form : app.Forms()) {
        if (form->Visible) {
            DrawForm(app, *form, form.get() == app.MainForm);
            continue;
        }
        // A modal window that closed leaves its popup open in ImGui: close it, or it would keep
        // swallowing the keys meant for the main window. (Asked first without building the id,
        // so that frames of play make no strings.)
        if (!form->Dialog ||
            !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
            continue;
        const std::string id = StripAccelerator(form->Caption) + "###" + form->Name;
        if (form->Dialog && ImGui::IsPopupOpen(id.c_str()) && ImGui::BeginPopupModal(id.c_str())) {
            ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
    }
    DrawMessages();
    menu_open_ = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    ImGui::Render();
    glViewport(0, 0, width, height);
    const TColor face = ColorToRGB(clBtnFace);
    glClearColor(GetRValue(face) / 255.f, GetGValue(face) / 255.f, GetBValue(face) / 255.f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Chrome::DrawForm(TApplication& app, TForm& form, bool isMain) {
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar;
    if (isMain) {
        if (form.Menu) DrawMenuBar(app, form);
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(ImVec2(0, float(menu_height_)));
        ImGui::SetNextWindowSize(ImVec2(vp->Size.x, vp->Size.y - menu_height_));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::Begin(("##" + form.Name).c_str(), nullptr,
                     fixed | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoBringToFrontOnFocus);
        DrawChildren(app, form, ImGui::GetWindowPos());
        ImGui::End();
        ImGui::PopStyleVar(2);
        return;
    }
    // Dialogs are windows of their own, centred on the screen when they appear.
    const float title = ImGui::GetFrameHeight();
    const ImVec2 size(float(form.Width()), float(form.Height()) + title);
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowSize(size);
    ImGui::SetNextWindowPos(ImVec2(vp->Size.x * 0.5f, vp->Size.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    const std::string id = StripAccelerator(form.Caption) + "###" + form.Name;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    bool open = false;
    if (form.Modal) {
        if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
        open = ImGui::BeginPopupModal(id.c_str(), nullptr, fixed);
    } else {
        open = ImGui::Begin(id.c_str(), nullptr, fixed);
    }
    if (open) {
        const ImVec2 origin = Add(ImGui::GetWindowPos(), 0, title);
        if (form.OnClick) {
            ImGui::SetCursorScreenPos(origin);
            if (ImGui::InvisibleButton("##background",
                                       ImVec2(float(form.Width()), float(form.Height()))))
                app.PostMessage(form.OnClick);
            ImGui::SetItemAllowOverlap();
        }
        DrawChildren(app, form, origin);
    }
    if (form.Modal) {
        if (open) ImGui::EndPopup();
    } else {
        ImGui::End();
    }
    ImGui::PopStyleVar();
}

void Chrome::DrawMenuBar(TApplication& app, TForm& form) {
    if (!ImGui::BeginMainMenuBar()) return;
    menu_height_ = int(ImGui::GetWindowSize().y);
    auto underline = [](const std::string& caption, ImVec2 textPos) {
        int accel = -1;
        const std::string text = StripAccelerator(caption, &accel);
        UnderlineAccessLetter(ImGui::GetWindowDrawList(), textPos,
                              ImGui::GetColorU32(ImGuiCol_Text), text, accel);
    };
    for (TMenuItem* menu : form.Menu->Items) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const std::string label = StripAccelerator(menu->Caption) + "##" + menu->Name;
        const bool opened = ImGui::BeginMenu(label.c_str(), menu->Enabled);
        underline(menu->Caption, Add(at, ImGui::GetStyle().ItemSpacing.x * 0.5f,
                                     ImGui::GetStyle().FramePadding.y));
        if (!opened) continue;
        for (TMenuItem* item : menu->Items) {
            if (item->IsSeparator()) {
                ImGui::Separator();
                continue;
            }
            const ImVec2 pos = ImGui::GetCursorScreenPos();
            const std::string itemLabel = StripAccelerator(item->Caption) + "##" + item->Name;
            if (ImGui::MenuItem(itemLabel.c_str(), nullptr, item->Checked(), item->Enabled) &&
                item->OnClick)
                app.PostMessage(item->OnClick);
            underline(item->Caption, pos);
        }
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
}

void Chrome::DrawMessages() {
    if (messages_.empty()) return;
    const auto& [title, text] = messages_.front();
    const std::string id = title + "###message";
    if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(vp->Size.x * 0.5f, vp->Size.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16, 14));
    if (ImGui::BeginPopupModal(id.c_str(), nullptr,
                               ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::PushTextWrapPos(420);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
        ImGui::Dummy(ImVec2(0, 6));
        const float w = 75;
        ImGui::SetCursorPosX((ImGui::GetWindowWidth() - w) * 0.5f);
        if (ImGui::Button("OK", ImVec2(w, 23)) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter))) {
            ImGui::CloseCurrentPopup();
            messages_.erase(messages_.begin());
        }
        ImGui::EndPopup();
    }
    ImGui::PopStyleVar();
}
