// A help topic laid out once for one column width: its lines, each a few runs of words in one
// face, with the links they belong to, so that a view draws only the lines in sight. Measuring
// is the view's: the layout asks a HelpMeasure for widths and heights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/help/HelpFile.h"

enum class HelpFace : std::uint8_t { Text, Bold };

class HelpMeasure {
public:
    virtual ~HelpMeasure() = default;
    virtual float Width(HelpFace face, std::string_view text) const = 0;
    // The height of a line of text in `face`, without the room between lines.
    virtual float Height(HelpFace face) const = 0;
};

// Words of one span that sit side by side on one line, drawn as one piece of text.
struct HelpRun {
    const char* Text = nullptr; // into the topic's own text
    std::uint32_t Size = 0;
    float X = 0; // from the column's left edge
    float Width = 0;
    std::int32_t Link = -1; // index into HelpLayout::Links(), or -1
    HelpFace Face = HelpFace::Text;
    std::string_view View() const { return {Text, Size}; }
};

struct HelpLine {
    float Y = 0; // from the topic's top
    float Height = 0;
    std::uint32_t First = 0; // its runs: Runs()[First, First + Count)
    std::uint32_t Count = 0;
    bool Bullet = false; // the first line of a list item
};

class HelpLayout {
public:
    // Room around and between paragraphs, in the units the measure gives.
    static constexpr float kLineGap = 2;      // below each line
    static constexpr float kParagraphGap = 9; // before a paragraph
    static constexpr float kItemGap = 4;      // before a list item, and under a heading
    static constexpr float kHeadingGap = 17;  // before a heading
    static constexpr float kItemIndent = 18;  // an item's text; its bullet sits in the room left
    static constexpr float kBulletX = 7;

    // Lays `topic` out for a column `width` wide. The runs point into the topic's text, which
    // must stay as it is while they are used. The space taken by an earlier layout is reused:
    // laying the same topic out again allocates nothing.
    void Lay(const HelpTopic& topic, float width, const HelpMeasure& measure);
    void Clear();

    float Height() const { return height_; }
    const std::vector<HelpLine>& Lines() const { return lines_; }
    const std::vector<HelpRun>& Runs() const { return runs_; }
    // The topic each link leads to, in the order the links come in the topic.
    std::string_view Link(std::int32_t link) const { return *links_[std::size_t(link)]; }
    std::size_t LinkCount() const { return links_.size(); }
    // The lines that show, wholly or in part, between `top` and `bottom` (from the topic's
    // top): Lines()[first, last).
    std::pair<std::size_t, std::size_t> Visible(float top, float bottom) const;

private:
    void LayParagraph(const HelpParagraph& p, float left, float right, float& y,
                      const HelpMeasure& measure);

    std::vector<HelpLine> lines_;
    std::vector<HelpRun> runs_;
    std::vector<const std::string*> links_;
    float height_ = 0;
};
