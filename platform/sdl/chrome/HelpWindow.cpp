#include "platform/sdl/chrome/HelpWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/core/VirtualKeys.h"
#include "platform/help/HelpViewer.h"
#include "platform/toolkit/Application.h"

namespace {

constexpr const char* kPopupId = "###help-window";
const ImU32 kLinkColour = IM_COL32(0, 0, 204, 255);
const ImU32 kTextColour = IM_COL32(0, 0, 0, 255);
constexpr float kTextPadX = 10, kTextPadY = 8;
constexpr float kMinHeight = 200;

// The size a face is drawn and measured at, in logical pixels.
float FaceSize(const ImFont* font) {
    return font->FontSize * font->Scale * ImGui::GetIO().FontGlobalScale;
}

// Measures the help text with the faces the window draws it in.
class FaceMeasure final : public HelpMeasure {
public:
    FaceMeasure(ImFont* text, ImFont* bold) : text_(text), bold_(bold) {}
    float Width(HelpFace face, std::string_view s) const override {
        const ImFont* f = Font(face);
        return f->CalcTextSizeA(FaceSize(f), FLT_MAX, 0, s.data(), s.data() + s.size()).x;
    }
    float Height(HelpFace face) const override { return FaceSize(Font(face)); }

private:
    const ImFont* Font(HelpFace face) const { return face == HelpFace::Bold ? bold_ : text_; }
    ImFont* text_;
    ImFont* bold_;
};

} // namespace

bool HelpWindow::Begin(TApplication& app) {
    settling_ = false;
    if (!viewer_.IsOpen()) {
        // Closed by a message: take the popup down too, or it would keep the keyboard.
        if (popup_open_ && ImGui::IsPopupOpen(kPopupId) && ImGui::BeginPopupModal(kPopupId)) {
            ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        popup_open_ = false;
        return false;
    }
    if (shown_version_ != viewer_.Version()) {
        shown_version_ = viewer_.Version();
        label_ = viewer_.Document().Title + kPopupId;
        fit_ = restore_ = true;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float tallest = std::max(vp->Size.y * 0.7f, kMinHeight);
    if (!ImGui::IsPopupOpen(kPopupId)) ImGui::OpenPopup(kPopupId);
    ImGui::SetNextWindowSize(ImVec2(std::min(620.f, vp->Size.x - 40), tallest),
                             ImGuiCond_Appearing);
    // Its top is where the tallest window would have it centred, whatever the first topic's
    // height: Back, Contents and the close box are always in the same places.
    ImGui::SetNextWindowPos(ImVec2(vp->Size.x * 0.5f, (vp->Size.y - tallest) * 0.5f),
                            ImGuiCond_Appearing, ImVec2(0.5f, 0));
    // The window is as tall as its topic, up to most of the screen, and keeps its top where it
    // is; the first, hidden frame of a new window measures what it takes beyond its text.
    if (fit_ && measured_) {
        LayOut(window_width_ - extra_width_);
        const float height = std::ceil(extra_height_ + layout_.Height());
        ImGui::SetNextWindowSize(ImVec2(window_width_, std::clamp(height, kMinHeight, tallest)));
        fit_ = false;
    }
    ImGui::SetNextWindowSizeConstraints(ImVec2(260, kMinHeight), vp->Size);
    bool open = true;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 6));
    const bool shown =
        ImGui::BeginPopupModal(label_.c_str(), &open,
                               ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollbar);
    ImGui::PopStyleVar();
    popup_open_ = shown;
    if (!open) app.PostMessage([this, &app] { Close(app); });
    if (!shown) return false;
    if (ImGui::IsWindowAppearing()) settling_ = true;
    window_width_ = ImGui::GetWindowWidth();
    DrawToolbar(app);
    DrawText(app);
    return true;
}

void HelpWindow::End() {
    ImGui::EndPopup();
}

void HelpWindow::DrawToolbar(TApplication& app) {
    ImGui::BeginDisabled(!viewer_.CanGoBack());
    if (ImGui::Button("Back", ImVec2(75, 0))) app.PostMessage([this] { viewer_.Back(); });
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Contents", ImVec2(75, 0)))
        app.PostMessage([this] { viewer_.ShowContents(); });
    const HelpTopic* topic = viewer_.Topic();
    if (!topic) return;
    if (fonts_.Title) ImGui::PushFont(fonts_.Title);
    ImGui::TextUnformatted(topic->Title.c_str());
    if (fonts_.Title) ImGui::PopFont();
}

void HelpWindow::LayOut(float width) {
    const HelpTopic* topic = viewer_.Topic();
    if (!topic) return;
    const float scale = ImGui::GetIO().FontGlobalScale;
    if (laid_ && laid_version_ == shown_version_ && laid_width_ == width && laid_scale_ == scale)
        return;
    ImFont* text = fonts_.Text ? fonts_.Text : ImGui::GetFont();
    layout_.Lay(*topic, width, FaceMeasure(text, fonts_.Bold ? fonts_.Bold : text));
    laid_ = true;
    laid_version_ = shown_version_;
    laid_width_ = width;
    laid_scale_ = scale;
}

void HelpWindow::DrawText(TApplication& app) {
    if (!viewer_.Topic()) return;
    const ImVec4 track(236 / 255.f, 234 / 255.f, 230 / 255.f, 1);
    const ImVec4 thumb(128 / 255.f, 128 / 255.f, 128 / 255.f, 1);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(255, 255, 255, 255));
    // A dark thumb on a grey track: the light style's pale one is lost against the white page.
    ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, track);
    ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, thumb);
    ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabHovered, IM_COL32(96, 96, 96, 255));
    ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabActive, IM_COL32(64, 64, 64, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kTextPadX, kTextPadY));
    // The column's width is known from the frame before; the scrollbar's room is always kept,
    // so that a topic is laid out the same whether it scrolls or not.
    if (column_ > 0) LayOut(column_);
    ImGui::SetNextWindowContentSize(ImVec2(0, layout_.Height()));
    if (text_window_) {
        if (restore_) ImGui::SetScrollY(text_window_, viewer_.Scroll());
        Scroll();
    }
    restore_ = false;
    // A topic that fits the text's window whole has nothing to scroll: no scrollbar shows, and
    // its room stays empty. The window's height is a whole number of pixels, as ImGui makes it.
    const bool fits =
        layout_.Height() + 2 * kTextPadY <= std::floor(ImGui::GetContentRegionAvail().y);
    ImGui::BeginChild("##text", ImVec2(0, 0), true,
                      fits ? ImGuiWindowFlags_NoScrollbar
                           : ImGuiWindowFlags_AlwaysVerticalScrollbar);
    text_window_ = ImGui::GetCurrentWindow();
    const float column =
        ImGui::GetContentRegionAvail().x - (fits ? ImGui::GetStyle().ScrollbarSize : 0);
    if (column != column_) {
        column_ = column;
        LayOut(column);
        settling_ = true; // its content size was the old layout's
    }
    viewer_.KeepScroll(ImGui::GetScrollY());
    DrawLines(app);
    const float inner = text_window_->InnerRect.GetHeight() - 2 * kTextPadY;
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(5);
    extra_width_ = window_width_ - column_;
    extra_height_ = ImGui::GetWindowHeight() - inner;
    measured_ = inner > 0;
}

// Draws the lines in sight, and a button under each piece of a link in sight.
void HelpWindow::DrawLines(TApplication& app) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImFont* text = fonts_.Text ? fonts_.Text : ImGui::GetFont();
    ImFont* bold = fonts_.Bold ? fonts_.Bold : text;
    const ImVec2 origin = ImGui::GetCursorScreenPos(); // the topic's top left, as scrolled
    const float scroll = ImGui::GetScrollY();
    const auto [first, last] =
        layout_.Visible(scroll - kTextPadY, scroll + ImGui::GetWindowHeight());
    const auto& lines = layout_.Lines();
    const auto& runs = layout_.Runs();
    for (std::size_t i = first; i < last; ++i) {
        const HelpLine& line = lines[i];
        const float y = origin.y + line.Y;
        if (line.Bullet)
            dl->AddCircleFilled(ImVec2(origin.x + HelpLayout::kBulletX, y + line.Height * 0.55f),
                                FaceSize(text) * 0.18f, kTextColour);
        for (std::uint32_t r = line.First; r < line.First + line.Count; ++r) {
            const HelpRun& run = runs[r];
            ImFont* font = run.Face == HelpFace::Bold ? bold : text;
            const float size = FaceSize(font);
            const ImVec2 at(origin.x + run.X, y);
            if (run.Link < 0) {
                dl->AddText(font, size, at, kTextColour, run.Text, run.Text + run.Size);
                continue;
            }
            dl->AddText(font, size, at, kLinkColour, run.Text, run.Text + run.Size);
            // A filled row of whole pixels: a line there would be smeared over two rows.
            const float under = std::floor(y + size);
            dl->AddRectFilled(ImVec2(at.x, under), ImVec2(at.x + run.Width, under + 1),
                              kLinkColour);
            // Each piece of each link is a button of its own.
            ImGui::SetCursorScreenPos(at);
            ImGui::PushID(int(r));
            if (ImGui::InvisibleButton("##link", ImVec2(std::max(run.Width, 1.f),
                                                        line.Height + HelpLayout::kLineGap))) {
                std::string id(layout_.Link(run.Link));
                app.PostMessage([this, id = std::move(id)] { viewer_.Follow(id); });
            }
            if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            ImGui::PopID();
        }
    }
}

// Scrolling asked for by keys since the last frame, applied to the text's child window before
// it begins, so that the frame drawn shows it.
void HelpWindow::Scroll() {
    if (scroll_ == ScrollKey::None) return;
    const float line =
        (FaceSize(fonts_.Text ? fonts_.Text : ImGui::GetFont()) + HelpLayout::kLineGap) * 2;
    const float page = std::max(text_window_->InnerRect.GetHeight() - line, line);
    float y = text_window_->Scroll.y;
    switch (scroll_) {
    case ScrollKey::LineUp:
        y -= line;
        break;
    case ScrollKey::LineDown:
        y += line;
        break;
    case ScrollKey::PageUp:
        y -= page;
        break;
    case ScrollKey::PageDown:
        y += page;
        break;
    case ScrollKey::Home:
        y = 0;
        break;
    case ScrollKey::End:
        y = layout_.Height() + 2 * kTextPadY; // held to the last page by the window
        break;
    case ScrollKey::None:
        break;
    }
    ImGui::SetScrollY(text_window_, std::max(y, 0.f));
    scroll_ = ScrollKey::None;
}

bool HelpWindow::KeyDown(TApplication& app, std::uint16_t vk, bool alt) {
    if (!viewer_.IsOpen()) return false;
    switch (vk) {
    case VK_ESCAPE:
        app.PostMessage([this, &app] { Close(app); });
        break;
    case VK_BACK:
        app.PostMessage([this] { viewer_.Back(); });
        break;
    case VK_LEFT:
        if (alt) app.PostMessage([this] { viewer_.Back(); });
        break;
    case VK_UP:
        scroll_ = ScrollKey::LineUp;
        break;
    case VK_DOWN:
        scroll_ = ScrollKey::LineDown;
        break;
    case VK_PRIOR:
        scroll_ = ScrollKey::PageUp;
        break;
    case VK_NEXT:
        scroll_ = ScrollKey::PageDown;
        break;
    case VK_HOME:
        scroll_ = ScrollKey::Home;
        break;
    case VK_END:
        scroll_ = ScrollKey::End;
        break;
    default:
        break;
    }
    return true;
}

void HelpWindow::Close(TApplication& app) {
    viewer_.Close();
    if (OnClosed) OnClosed(app);
}
