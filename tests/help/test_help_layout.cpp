// The help text's layout: wrapping at blanks, runs of one span per line, every link piece
// leading to its topic, the room between paragraphs, and finding the lines in sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/help/HelpFile.h"
#include "platform/help/HelpLayout.h"

namespace {

// Every character one unit wide; lines of text 10 tall, of the bold face 12.
class Monospace : public HelpMeasure {
public:
    float Width(HelpFace, std::string_view s) const override { return float(s.size()); }
    float Height(HelpFace face) const override { return face == HelpFace::Bold ? 12.f : 10.f; }
};

HelpTopic Topic(const std::string& body) {
    return ParseHelp("%help 1\n%title T\n%topic t\n%title T\n" + body + "\n%topic x\n%title X\n" +
                     "%topic y\n%title Y\n")
        .Topics.at(0);
}

// The lines as text: runs parted by '|', a link run as <target:text>, at its x.
std::vector<std::string> Shown(const HelpLayout& layout) {
    std::vector<std::string> out;
    for (const HelpLine& line : layout.Lines()) {
        std::string s = line.Bullet ? "* " : "";
        for (std::uint32_t r = line.First; r < line.First + line.Count; ++r) {
            const HelpRun& run = layout.Runs()[r];
            if (r > line.First) s += "|";
            s += std::to_string(int(run.X)) + ":";
            s += run.Link < 0 ? std::string(run.View())
                              : "<" + std::string(layout.Link(run.Link)) + ":" +
                                    std::string(run.View()) + ">";
            EXPECT_EQ(run.Width, float(run.Size)) << s; // a run is measured as drawn
        }
        out.push_back(s);
    }
    return out;
}

TEST(HelpLayout, WrapsAtBlanksKeepingEachLinkPieceItsOwn) {
    struct Case {
        const char* Body;
        float Width;
        std::vector<std::string> Lines;
    } cases[] = {
        {"aaa bbb ccc", 7, {"0:aaa bbb", "0:ccc"}},
        {"aaa bbb ccc", 6, {"0:aaa", "0:bbb", "0:ccc"}},
        {"aaa  bbb", 20, {"0:aaa  bbb"}}, // blanks as written
        {"toolongword b", 4, {"0:toolongword", "0:b"}},
        // A link leads on from the text before and after it without a blank of its own.
        {"see [[x|the x]], then", 40, {"0:see|4:<x:the x>|9:, then"}},
        // One link wrapped over two lines: two pieces, one link.
        {"ab [[x|cd ef gh]] ij", 8, {"0:ab|3:<x:cd ef>", "0:<x:gh>|3:ij"}},
        // Links in different paragraphs and items each lead to their own topic.
        {"- [[x]] one\n- [[y]] two\n\n[[x|p]] [[y|q]]",
         40,
         {"* 18:<x:X>|20:one", "* 18:<y:Y>|20:two", "0:<x:p>|2:<y:q>"}},
        {"%heading Head line\ntext", 40, {"0:Head line", "0:text"}},
    };
    for (const Case& c : cases) {
        HelpLayout layout;
        const HelpTopic topic = Topic(c.Body);
        layout.Lay(topic, c.Width, Monospace());
        EXPECT_EQ(Shown(layout), c.Lines) << c.Body;
    }
}

TEST(HelpLayout, RoomBetweenParagraphs) {
    // line heights: text 10 + 2, heading 12 + 2.
    const HelpTopic topic =
        Topic("lead:\n- one\n- two\n\nafter\n\nnext\n%heading H\n- under\n\nend");
    HelpLayout layout;
    layout.Lay(topic, 100, Monospace());
    std::vector<float> ys;
    for (const HelpLine& line : layout.Lines())
        ys.push_back(line.Y);
    // A list hangs under its lead-in as close as its items; paragraphs part by 9; a heading
    // has 17 above and 4 below.
    const std::vector<float> expected = {0, 16, 32, 53, 74, 103, 121, 142};
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(layout.Height(), 154);
    EXPECT_EQ(layout.Lines()[5].Height, 12);
    EXPECT_EQ(layout.Runs()[layout.Lines()[5].First].Face, HelpFace::Bold);
}

TEST(HelpLayout, FindsTheLinesInSightOfAHugeTopic) {
    std::string body;
    for (int i = 0; i < 100000; ++i)
        body += "- item " + std::to_string(i) + "\n";
    const HelpTopic topic = Topic(body);
    HelpLayout layout;
    layout.Lay(topic, 200, Monospace());
    ASSERT_EQ(layout.Lines().size(), 100000u);
    // Items are 16 apart (12 for the line, 4 between them).
    struct Case {
        float Top, Bottom;
        std::size_t First, Last;
    } cases[] = {
        {0, 1, 0, 1},
        {0, 16, 0, 1},
        {0, 16.5f, 0, 2},
        {11.5f, 40, 0, 3},
        {12, 40, 1, 3}, // the first line's gap below it is not in sight
        {16 * 50000, 16 * 50000 + 600, 50000, 50038},
        {16 * 99999, 1e9f, 99999, 100000},
        {1e9f, 2e9f, 100000, 100000},
    };
    for (const Case& c : cases) {
        const auto [first, last] = layout.Visible(c.Top, c.Bottom);
        EXPECT_EQ(first, c.First) << c.Top;
        EXPECT_EQ(last, c.Last) << c.Top;
    }
    // Laid out again, at another width, in the room it already has.
    const HelpLine* lines = layout.Lines().data();
    const HelpRun* runs = layout.Runs().data();
    layout.Lay(topic, 300, Monospace());
    EXPECT_EQ(layout.Lines().data(), lines);
    EXPECT_EQ(layout.Runs().data(), runs);
    EXPECT_EQ(layout.Lines().size(), 100000u);
}

} // namespace
