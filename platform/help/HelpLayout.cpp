#include "platform/help/HelpLayout.h"

#include <algorithm>

namespace {

// The room above a paragraph of kind `now` that follows one of kind `before`. A list hangs
// under the line that leads into it, as close as its items are to each other.
float GapBefore(HelpParagraph::Kind before, HelpParagraph::Kind now) {
    using Kind = HelpParagraph::Kind;
    if (now == Kind::Heading) return HelpLayout::kHeadingGap;
    if (before == Kind::Heading || now == Kind::Item) return HelpLayout::kItemGap;
    return HelpLayout::kParagraphGap;
}

} // namespace

void HelpLayout::Clear() {
    lines_.clear();
    runs_.clear();
    links_.clear();
    height_ = 0;
}

void HelpLayout::Lay(const HelpTopic& topic, float width, const HelpMeasure& measure) {
    Clear();
    float y = 0;
    for (std::size_t i = 0; i < topic.Paragraphs.size(); ++i) {
        const HelpParagraph& p = topic.Paragraphs[i];
        if (i > 0) y += GapBefore(topic.Paragraphs[i - 1].Type, p.Type);
        const bool item = p.Type == HelpParagraph::Kind::Item;
        LayParagraph(p, item ? kItemIndent : 0, width, y, measure);
    }
    height_ = y;
}

// Word by word between `left` and `right`, wrapping at blanks; a word wider than the column
// stands alone on its line. `y` moves to the paragraph's bottom.
void HelpLayout::LayParagraph(const HelpParagraph& p, float left, float right, float& y,
                              const HelpMeasure& measure) {
    const HelpFace face = p.Type == HelpParagraph::Kind::Heading ? HelpFace::Bold : HelpFace::Text;
    const float height = measure.Height(face);
    const float space = measure.Width(face, " ");
    auto newLine = [&] {
        HelpLine line;
        line.Y = y;
        line.Height = height;
        line.First = std::uint32_t(runs_.size());
        lines_.push_back(line);
    };
    newLine();
    lines_.back().Bullet = p.Type == HelpParagraph::Kind::Item;
    float x = left;
    int blanks = 0; // between the last word and the next, across spans too
    for (const HelpSpan& span : p.Spans) {
        std::int32_t link = -1;
        if (!span.Link.empty()) {
            link = std::int32_t(links_.size());
            links_.push_back(&span.Link);
        }
        std::size_t open = runs_.size(); // the run the next word joins, if on the same line
        const char* s = span.Text.data();
        const char* const end = s + span.Text.size();
        while (s < end) {
            if (*s == ' ') {
                ++blanks, ++s;
                continue;
            }
            const char* e = std::find(s, end, ' ');
            const float w = measure.Width(face, std::string_view(s, std::size_t(e - s)));
            float at = x > left ? x + float(blanks) * space : left;
            if (at + w > right && x > left) {
                y += height + kLineGap;
                newLine();
                at = left;
                open = runs_.size();
            }
            if (open < runs_.size()) {
                HelpRun& run = runs_[open];
                run.Size = std::uint32_t(e - run.Text);
                run.Width = at + w - run.X;
            } else {
                HelpRun run;
                run.Text = s;
                run.Size = std::uint32_t(e - s);
                run.X = at;
                run.Width = w;
                run.Link = link;
                run.Face = face;
                runs_.push_back(run);
                ++lines_.back().Count;
            }
            x = at + w;
            blanks = 0;
            s = e;
        }
    }
    y += height + kLineGap;
}

std::pair<std::size_t, std::size_t> HelpLayout::Visible(float top, float bottom) const {
    const auto first = std::partition_point(lines_.begin(), lines_.end(), [top](const HelpLine& l) {
        return l.Y + l.Height + kLineGap <= top;
    });
    const auto last = std::partition_point(first, lines_.end(),
                                           [bottom](const HelpLine& l) { return l.Y < bottom; });
    return {std::size_t(first - lines_.begin()), std::size_t(last - lines_.begin())};
}
