/*
 * Draws the help viewer's current topic as an ImGui modal popup and turns the player's clicks and
 * keys into messages posted to the application, so the viewer itself changes only after the frame.
 * Begin opens the popup on each frame while the viewer is open and draws the toolbar and text; End
 * closes the popup scope and must follow a true Begin. FlowParagraph lays out words by hand on the
 * window's draw list and puts an invisible button under each link word. Keys only record a pending
 * scroll, which Scroll applies the next time the text child is drawn.
 */
#include "platform/sdl/HelpWindow.h"

#include <imgui.h>

#include <algorithm>

#include "platform/Application.h"
#include "platform/HelpViewer.h"
#include "platform/VirtualKeys.h"

namespace {

// The "###" prefix makes ImGui take the ID from this part alone, so the topic title prepended in
// Begin can change without making a new popup.
constexpr const char* kPopupId = "###vantorel-help";
const ImU32 kLinkColour = IM_COL32(0, 0, 204, 255);
const ImU32 kTextColour = IM_COL32(0, 0, 0, 255);

// Lays out one paragraph's spans word by word between `left` and `right`, wrapping at blanks;
// links are buttons that post a Follow. Returns the height taken.
float FlowParagraph(TApplication& app, HelpViewer& viewer, const HelpParagraph& p, float left,
                    float right) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Two extra pixels between lines; link buttons use the same height so they cover the whole
    // line.
    const float lineH = ImGui::GetTextLineHeight() + 2;
    const float space = ImGui::CalcTextSize(" ").x;
    const float top = ImGui::GetCursorScreenPos().y;
    float x = left, y = top;
    // Counts words across all spans of the paragraph and serves as each link button's ID, so two
    // links with the same label do not collide.
    int word = 0;
    for (const HelpSpan& span : p.Spans) {
        bool word_in_link = false;
        const char* s = span.Text.data();
        const char* end = s + span.Text.size();
        bool gap = false;
        while (s < end) {
            if (*s == ' ') {
                gap = true;
                ++s;
                continue;
            }
            const char* e = std::find(s, end, ' ');
            const float w = ImGui::CalcTextSize(s, e).x;
            // A blank before the word adds one space, except at the start of a line, so wrapped
            // lines start flush at `left`.
            float at = x + (gap && x > left ? space : 0);
            // Wraps only when the line already holds something, so a word wider than the column is
            // placed alone and overflows. Example: left 0, right 100, x 80, space 4, w 30 gives at
            // 84 and 114 > 100, so the word moves to x 0 on the next line.
            if (at + w > right && x > left) {
                x = at = left;
                y += lineH;
            }
            if (!span.Link.empty()) {
                ImGui::SetCursorScreenPos(ImVec2(at, y));
                ImGui::PushID(word);
                if (ImGui::InvisibleButton("##link", ImVec2(std::max(w, 1.f), lineH))) {
                    // The link name is captured by value; the viewer is captured by reference and
                    // must still exist when the message runs.
                    const std::string id = span.Link;
                    app.PostMessage([&viewer, id] { viewer.Follow(id); });
                }
                if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
                ImGui::PopID();
                dl->AddText(ImVec2(at, y), kLinkColour, s, e);
                // One unbroken underline under the words of a link on the same line.
                const float from = gap && at > left && word_in_link ? x : at;
                dl->AddLine(ImVec2(from, y + ImGui::GetFontSize()),
                            ImVec2(at + w, y + ImGui::GetFontSize()), kLinkColour);
                word_in_link = true;
            } else {
                dl->AddText(ImVec2(at, y), kTextColour, s, e);
            }
            x = at + w;
            gap = false;
            s = e;
            ++word;
        }
        // A blank at a span's end still parts it from the next one.
        if (!span.Text.empty() && span.Text.back() == ' ') x += space;
    }
    // Moves the cursor below the last line and reserves its height, so ImGui's layout and scroll
    // range account for the hand-drawn text.
    ImGui::SetCursorScreenPos(ImVec2(left, y));
    ImGui::Dummy(ImVec2(1, lineH));
    return y + lineH - top;
}

} // namespace

bool HelpWindow::Begin(TApplication& app) {
    appearing_ = false;
    if (!viewer_.IsOpen()) {
        // Closed by a message: take the popup down too, or it would keep the keyboard.
        if (popup_open_ && ImGui::IsPopupOpen(kPopupId) && ImGui::BeginPopupModal(kPopupId)) {
            ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        popup_open_ = false;
        return false;
    }
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // Reopening on any frame where the popup is missing keeps it up for as long as the viewer is
    // open.
    if (!ImGui::IsPopupOpen(kPopupId)) ImGui::OpenPopup(kPopupId);
    // Size and position apply only when the popup appears; after that the player's own moves and
    // resizes are kept.
    ImGui::SetNextWindowSize(ImVec2(std::min(620.f, vp->Size.x - 40), vp->Size.y * 0.7f),
                             ImGuiCond_Appearing);
    ImGui::SetNextWindowPos(ImVec2(vp->Size.x * 0.5f, vp->Size.y * 0.5f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(260, 200), vp->Size);
    const std::string label = viewer_.Document().Title + kPopupId;
    bool open = true;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 6));
    const bool shown =
        ImGui::BeginPopupModal(label.c_str(), &open,
                               ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollbar);
    ImGui::PopStyleVar();
    popup_open_ = shown;
    // The close box cleared `open`; the close is posted so that the viewer closes, and OnClosed
    // runs, after this frame.
    if (!open) app.PostMessage([this, &app] { Close(app); });
    if (!shown) return false;
    appearing_ = ImGui::IsWindowAppearing();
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

void HelpWindow::DrawText(TApplication& app) {
    const HelpTopic* topic = viewer_.Topic();
    if (!topic) return;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(255, 255, 255, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 8));
    ImGui::BeginChild("##text", ImVec2(0, 0), true);
    // A new version means another page was shown, so the text starts at the top; a key pressed in
    // the same frame then scrolls from there.
    if (shown_version_ != viewer_.Version()) {
        shown_version_ = viewer_.Version();
        ImGui::SetScrollY(0);
    }
    Scroll();
    if (fonts_.Text) ImGui::PushFont(fonts_.Text);
    const float left = ImGui::GetCursorScreenPos().x;
    const float right = left + ImGui::GetContentRegionAvail().x;
    auto previous = HelpParagraph::Kind::Text;
    for (const HelpParagraph& p : topic->Paragraphs) {
        const bool heading = p.Type == HelpParagraph::Kind::Heading;
        // A list ends with the room a paragraph leaves after itself.
        if (previous == HelpParagraph::Kind::Item && p.Type != previous) ImGui::Dummy(ImVec2(1, 5));
        previous = p.Type;
        if (heading) {
            ImGui::Dummy(ImVec2(1, 4));
            if (fonts_.Bold) ImGui::PushFont(fonts_.Bold);
        }
        float indent = 0;
        if (p.Type == HelpParagraph::Kind::Item) {
            indent = 18;
            const ImVec2 at = ImGui::GetCursorScreenPos();
            const float r = ImGui::GetFontSize() * 0.18f;
            ImGui::GetWindowDrawList()->AddCircleFilled(
                ImVec2(at.x + 7, at.y + ImGui::GetTextLineHeight() * 0.55f), r, kTextColour);
        }
        FlowParagraph(app, viewer_, p, left + indent, right);
        if (heading && fonts_.Bold) ImGui::PopFont();
        if (p.Type == HelpParagraph::Kind::Text) ImGui::Dummy(ImVec2(1, 5));
    }
    if (fonts_.Text) ImGui::PopFont();
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

// Scrolling asked for by keys since the last frame, applied inside the text's child window.
void HelpWindow::Scroll() {
    if (scroll_ == ScrollKey::None) return;
    // One step is two text lines; a page is the window height less one step, and never less than
    // one step.
    const float line = ImGui::GetTextLineHeightWithSpacing() * 2;
    const float page = std::max(ImGui::GetWindowHeight() - line, line);
    float y = ImGui::GetScrollY();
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
        y = ImGui::GetScrollMaxY();
        break;
    case ScrollKey::None:
        break;
    }
    // Clamping keeps line and page steps within 0 and the current maximum scroll.
    ImGui::SetScrollY(std::clamp(y, 0.f, ImGui::GetScrollMaxY()));
    // Only one scroll is kept per frame: a later key replaces an earlier one that has not yet been
    // applied.
    scroll_ = ScrollKey::None;
}

// Returns true for every key while the viewer is open, including keys with no action, so none of
// them reach the main window.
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
