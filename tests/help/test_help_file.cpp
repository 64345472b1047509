// The help file: the format's paragraphs, links and escapes, every way a file can be refused,
// the file the game ships, and where the file is looked for beside the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/help/HelpCommands.h"
#include "platform/help/HelpFile.h"
#include "platform/help/HelpViewer.h"

namespace {

namespace fs = std::filesystem;

// Flattens a paragraph's spans into one string, plain text as written and a link as <target:text>,
// so a single comparison checks both the words and where each link leads.
std::string Spans(const HelpParagraph& p) {
    std::string out;
    for (const HelpSpan& s : p.Spans)
        out += s.Link.empty() ? s.Text : "<" + s.Link + ":" + s.Text + ">";
    return out;
}

// Covers a byte order mark, CRLF endings and a %# comment line, none of which may reach the
// result. The lines of a paragraph join with one blank: the tab that starts "and" is lost, but the
// double blank inside the line stays. A blank line ends a paragraph, "- " starts an item and an
// indented line continues it. A bare [[id]] takes the target topic's title as its text,
// [[id|text]] takes the given text, and a backslash escapes %, [[ and itself.
TEST(HelpFormat, ParagraphsItemsHeadingsAndLinks) {
    const HelpDocument doc = ParseHelp("\xEF\xBB\xBF%help 1\r\n"
                                       "%title Test Help\r\n"
                                       "%# a comment\n"
                                       "%topic first 7\n"
                                       "%title First page\n"
                                       "One line\n"
                                       "\tand  the next.\n"
                                       "\n"
                                       "%heading Keys [[second]]\n"
                                       "- an item\n"
                                       "  going on\n"
                                       "- see [[second|the other page]] now\n"
                                       "\\%not a directive, \\[[not a link]] \\\\\n"
                                       "%topic second\n"
                                       "%title Second\n");
    EXPECT_EQ(doc.Title, "Test Help");
    EXPECT_EQ(doc.Contents, "first"); // no %contents: the first topic
    ASSERT_EQ(doc.Topics.size(), 2u);
    const HelpTopic& t = doc.Topics[0];
    EXPECT_EQ(t.Id, "first");
    EXPECT_EQ(t.Context, 7);
    EXPECT_EQ(t.Title, "First page");
    using K = HelpParagraph::Kind;
    const std::vector<std::pair<K, std::string>> expected = {
        {K::Text, "One line and  the next."},
        {K::Heading, "Keys <second:Second>"},
        {K::Item, "an item going on"},
        {K::Item, "see <second:the other page> now %not a directive, [[not a link]] \\"},
    };
    ASSERT_EQ(t.Paragraphs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.Paragraphs[i].Type, expected[i].first) << i;
        EXPECT_EQ(Spans(t.Paragraphs[i]), expected[i].second) << i;
    }
    // Both lookups return the topic's index in Topics, or -1 when nothing matches. A topic with
    // only a %title has no paragraphs.
    EXPECT_EQ(doc.FindContext(7), 0);
    EXPECT_EQ(doc.FindContext(1), -1);
    EXPECT_EQ(doc.FindId("second"), 1);
    EXPECT_TRUE(doc.Topics[1].Paragraphs.empty());
}

TEST(HelpFormat, RefusesABrokenFileNamingTheLine) {
    const std::string head = "%help 1\n%title T\n";
    struct Case {
        std::string Text;
        int Line;
        const char* Says;
    } cases[] = {
        {"", 1, "does not begin with"},
        {"%help 2\n", 1, "does not begin with"},
        {"%help 1\n%topic a\n%title A\n", 3, "no %title"}, // found after the last line
        {"%help 1\n%title T\n", 2, "no topics"},
        {head + "Some text\n", 3, "before the first %topic"},
        {head + "%heading H\n", 3, "before the first %topic"},
        {head + "%topic a\n%frobnicate\n", 4, "unknown line \"%frobnicate\""},
        {head + "%topic A\n", 3, "a topic id is"},
        {head + "%topic a/b\n", 3, "a topic id is"},
        {head + "%topic a\n%title A\n%topic a\n", 5, "defined twice"},
        {head + "%topic a 0\n", 3, "context number"},
        {head + "%topic a -1\n", 3, "context number"},
        {head + "%topic a +1\n", 3, "context number"},
        {head + "%topic a 1x\n", 3, "context number"},
        {head + "%topic a 99999999999\n", 3, "context number"},
        {head + "%topic a 1\n%title A\n%topic b 1\n", 5, "context 1 is given to two"},
        {head + "%topic a\n", 3, "topic \"a\" has no %title"},
        {head + "%topic a\n%title A\n%title B\n", 5, "two %title"},
        {head + "%title Again\n", 3, "two %title"},
        {head + "%topic a\n%title\n", 4, "%title needs a text"},
        {head + "%topic a\n%title A\nsee [[b]]\n", 5, "a link to \"b\", which is no topic"},
        {head + "%topic a\n%title A\nsee [[a\n", 5, "without its \"]]\""},
        {head + "%topic a\n%title A\nsee [[a|]]\n", 5, "needs a text"},
        {head + "%topic a\n%title A\nsee [[]]\n", 5, "needs a topic id"},
        {head + "%topic a\n%title A\nends \\\n", 5, "backslash at the end"},
        {head + "%topic a\n%title A\nbell \a\n", 5, "control character"},
        {head + "%topic a\n%title A\nbad \xC3\n", 5, "not UTF-8"},
        {head + "%topic a\n%title A\nbad \xC0\xAF\n", 5, "not UTF-8"},         // overlong
        {head + "%topic a\n%title A\nbad \xED\xA0\x80\n", 5, "not UTF-8"},     // surrogate
        {head + "%topic a\n%title A\nbad \xF4\x90\x80\x80\n", 5, "not UTF-8"}, // too high
        {"%help 1\n%title T\n%contents c\n%topic a\n%title A\n", 3, "\"c\" does not exist"},
        {head + "%topic a\n%title A\n%contents a\n", 5, "before the first %topic"},
    };
    // The test fails if a case is accepted. Otherwise the thrown HelpFormatError must report the
    // expected Line() and carry the fragment in what().
    for (const Case& c : cases) {
        try {
            ParseHelp(c.Text);
            ADD_FAILURE() << "accepted:\n" << c.Text;
        } catch (const HelpFormatError& e) {
            EXPECT_EQ(e.Line(), c.Line) << c.Text;
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what() << "\n"
                                                                             << c.Text;
        }
    }
}

// The title holds two-, three- and four-byte UTF-8 sequences, and none of them may be refused.
// CRLF must leave no carriage return in the title or the text.
TEST(HelpFormat, AcceptsWellFormedUtf8AndCrLf) {
    const HelpDocument doc =
        ParseHelp("%help 1\r\n%title T\r\n%topic a\r\n%title Ünïcode ✈ 𝄞\r\nText\r\n");
    EXPECT_EQ(doc.Topics[0].Title, "Ünïcode ✈ 𝄞");
    EXPECT_EQ(Spans(doc.Topics[0].Paragraphs.at(0)), "Text");
}

// The file the game ships: it parses, its topics carry the contexts the game asks for, and
// every topic can be reached from the contents.
TEST(HelpFormat, TheGamesHelpFileHoldsEveryContextItIsOpenedAt) {
    // Reads the file from the path in VANTOREL_HELP_SOURCE. Contexts 1, 2, 3 and 6 must each lead
    // to a topic that has some text.
    const HelpDocument doc = LoadHelpFile(VANTOREL_HELP_SOURCE);
    for (int context : {1, 2, 3, 6}) {
        const int i = doc.FindContext(context);
        ASSERT_GE(i, 0) << "no topic for context " << context;
        EXPECT_FALSE(doc.Topics[std::size_t(i)].Paragraphs.empty()) << context;
    }
    // A depth-first walk that starts at the contents topic. insert(...).second is true only the
    // first time an id is met, so each topic is queued once and links that form cycles still end
    // the walk. FindId on a queued link is never -1, because the parser refuses links to unknown
    // topics.
    std::set<std::string> reached = {doc.Contents};
    std::vector<std::string> todo = {doc.Contents};
    while (!todo.empty()) {
        const HelpTopic& t = doc.Topics[std::size_t(doc.FindId(todo.back()))];
        todo.pop_back();
        for (const HelpParagraph& p : t.Paragraphs)
            for (const HelpSpan& s : p.Spans)
                if (!s.Link.empty() && reached.insert(s.Link).second) todo.push_back(s.Link);
    }
    for (const HelpTopic& t : doc.Topics)
        EXPECT_TRUE(reached.count(t.Id)) << t.Id << " cannot be reached from the contents";
}

// Thousands of topics: each id and context leads to its own topic, wherever it stands, and a
// repeat is refused on its line however far from the first.
TEST(HelpFormat, LooksUpEveryTopicOfALargeFile) {
    // Topic i has id "ti", context 3*i and a single line linking to t(5001-i), whose text is that
    // topic's title. For example, t1 has context 3 and links to t5000, so its line reads "T5000".
    constexpr int kTopics = 5000;
    std::string text = "%help 1\n%title Large\n";
    for (int i = 1; i <= kTopics; ++i)
        text += "%topic t" + std::to_string(i) + " " + std::to_string(i * 3) + "\n%title T" +
                std::to_string(i) + "\n[[t" + std::to_string(kTopics + 1 - i) + "]]\n";
    const HelpDocument doc = ParseHelp(text);
    ASSERT_EQ(doc.Topics.size(), std::size_t(kTopics));
    // Checks the first, second, middle and last topics. The contexts that must miss are zero, a
    // negative number, numbers that are not multiples of 3, and one past the last, 15003.
    for (const int i : {1, 2, 2500, 4999, 5000}) {
        EXPECT_EQ(doc.FindId("t" + std::to_string(i)), i - 1);
        EXPECT_EQ(doc.FindContext(i * 3), i - 1);
        EXPECT_EQ(doc.Topics[std::size_t(i - 1)].Paragraphs[0].Spans[0].Text,
                  "T" + std::to_string(kTopics + 1 - i));
    }
    for (const int missing : {0, -3, 1, 4, kTopics * 3 + 3})
        EXPECT_EQ(doc.FindContext(missing), -1) << missing;
    EXPECT_EQ(doc.FindId("t0"), -1);
    EXPECT_EQ(doc.FindId("t5001"), -1);
    const struct {
        std::string Tail;
        const char* Says;
    } repeats[] = {
        {"%topic t17\n%title Again\n", "topic \"t17\" is defined twice"},
        {"%topic again 51\n%title Again\n", "context 51 is given to two topics"},
    };
    const int line = 2 + 3 * kTopics + 1;
    for (const auto& r : repeats) {
        try {
            ParseHelp(text + r.Tail);
            ADD_FAILURE() << r.Tail;
        } catch (const HelpFormatError& e) {
            EXPECT_EQ(e.Line(), line);
            EXPECT_NE(std::string(e.what()).find(r.Says), std::string::npos) << e.what();
        }
    }
}

// Each test gets its own directory in the temp folder, named after the test. It is cleared before
// the test and removed after it, and holds a "bin" folder that stands for the executable's folder.
class HelpFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vantorel-help-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    // Creates any missing parent folders and writes the bytes in binary mode, so no newline is
    // translated. Returns the full path.
    fs::path Write(const fs::path& rel, const std::string& text) {
        const fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path root;
};

// An empty Text means the file is never written, so the path does not exist. The damaged message
// must wrap the parser's error with its line number. The large file is one byte over
// kMaxHelpFileSize. Every message must name both the path and the problem.
TEST_F(HelpFiles, LoadingNamesTheFileAndTheProblem) {
    struct Case {
        const char* Name;
        std::string Text; // empty: the file is not there
        const char* Says;
    } cases[] = {
        {"missing.hlp", "", "does not exist"},
        {"damaged.hlp", "%help 1\n%title T\n%topic a\n", "is damaged: line 3: topic \"a\""},
        {"large.hlp", std::string(kMaxHelpFileSize + 1, 'x'), "is too large"},
    };
    for (const Case& c : cases) {
        const fs::path p = c.Text.empty() ? root / c.Name : Write(c.Name, c.Text);
        try {
            LoadHelpFile(p);
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(p.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.Says), std::string::npos) << what;
        }
    }
    EXPECT_THROW(LoadHelpFile(root), std::runtime_error); // a directory is no help file
    const fs::path good = Write("good.hlp", "%help 1\n%title T\n%topic a\n%title A\n");
    EXPECT_EQ(LoadHelpFile(good).Topics.at(0).Title, "A");
}

// The search order is bin/share/<data folder>, then <root>/share/<data folder>, then
// <root>/share/games/<data folder>. Each Write adds a copy with a higher rank than the last, and
// the expected result moves to that copy. With no copy anywhere the result is an empty string.
TEST_F(HelpFiles, FoundBesideTheExecutableBuildTreeFirst) {
    const std::string hlp = "%help 1\n";
    const fs::path bin = root / "bin";
    SetDataFolder("vantorel");
    EXPECT_EQ(FindHelpFileFrom(bin, "GARVIK.HLP"), "");
    Write("share/games/vantorel/GARVIK.HLP", hlp); // a package's copy: /usr/share/games, /usr/games
    EXPECT_EQ(FindHelpFileFrom(bin, "GARVIK.HLP"),
              (root / "share/games/vantorel/GARVIK.HLP").string());
    Write("share/vantorel/GARVIK.HLP", hlp); // an installed copy: <prefix>/share beside bin
    EXPECT_EQ(FindHelpFileFrom(bin, "GARVIK.HLP"), (root / "share/vantorel/GARVIK.HLP").string());
    Write("bin/share/vantorel/GARVIK.HLP", hlp); // the build tree's copy wins
    EXPECT_EQ(FindHelpFileFrom(bin, "GARVIK.HLP"),
              (root / "bin/share/vantorel/GARVIK.HLP").string());
    // Only a plain file name is looked up: nothing can lead the lookup elsewhere.
    Write("bin/share/vantorel/sub/GARVIK.HLP", hlp);
    Write("secret.txt", hlp);
    // The empty name, dot entries, a name with a folder, a relative escape and an absolute path
    // all give an empty string, even though files exist at "sub/GARVIK.HLP" and "secret.txt".
    for (const char* name : {"", ".", "..", "sub/GARVIK.HLP", "../../../secret.txt", "/etc/passwd"})
        EXPECT_EQ(FindHelpFileFrom(bin, name), "") << name;
    // A directory of that name is not a help file.
    fs::create_directories(bin / "share/vantorel/DIR.HLP");
    EXPECT_EQ(FindHelpFileFrom(bin, "DIR.HLP"), "");
}

// Three topics. "index" is the contents and links to both others, "one" has context 1 and links to
// "two", and "two" has context 2.
const char* const kViewerFile = "%help 1\n%title T\n%contents index\n"
                                "%topic index\n%title Index\n[[one]] [[two]]\n"
                                "%topic one 1\n%title One\n[[two]]\n"
                                "%topic two 2\n%title Two\n";

// The id of the topic on show, or "closed" when Topic() is null.
std::string Shown(const HelpViewer& v) {
    return v.Topic() ? v.Topic()->Id : std::string("closed");
}

// UseFile makes the viewer read this file whatever name a command gives, while the given name,
// "V.HLP", is the one that appears in messages. Opening starts with an empty way back. Each later
// move pushes the topic that was left, and a Follow to an unknown id pushes nothing. Traced: two,
// then index (pushes two), then one (pushes index), then two (pushes one), so Back shows one,
// index and two in turn.
TEST_F(HelpFiles, TheViewerOpensFollowsGoesBackAndCloses) {
    HelpViewer v;
    v.UseFile(Write("v.hlp", kViewerFile).string());
    EXPECT_EQ(Shown(v), "closed");
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 2)) << v.Message();
    EXPECT_EQ(Shown(v), "two");
    EXPECT_FALSE(v.CanGoBack());
    ASSERT_TRUE(v.Command("V.HLP", HELP_FINDER, 0));
    EXPECT_EQ(Shown(v), "index"); // a call while open moves on in the same window
    v.Follow("one");
    v.Follow("two");
    v.Follow("nowhere"); // stays
    EXPECT_EQ(Shown(v), "two");
    const std::vector<std::string> back = {"one", "index", "two"};
    for (const std::string& id : back) {
        EXPECT_TRUE(v.Back());
        EXPECT_EQ(Shown(v), id);
    }
    EXPECT_FALSE(v.Back());
    // After ShowContents, Version() must differ from its earlier value, which lets a caller notice
    // that the view changed.
    const auto version = v.Version();
    v.ShowContents();
    EXPECT_EQ(Shown(v), "index");
    EXPECT_NE(v.Version(), version);
    v.Close();
    EXPECT_EQ(Shown(v), "closed");
    // Opened again, it starts a fresh way back.
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    EXPECT_FALSE(v.CanGoBack());
}

// The view reports where the reader is (KeepScroll) and shows each new topic from Scroll().
TEST_F(HelpFiles, ANewTopicOpensAtItsTopAndBackReturnsWhereItWasLeft) {
    HelpViewer v;
    v.UseFile(Write("v.hlp", kViewerFile).string());
    enum Action { Context, Contents, Follow, Back };
    struct Step {
        float ReadTo; // where the reader had scrolled before the step
        Action Do;
        const char* Id;  // Follow's topic
        const char* Now; // the topic shown after the step
        float Scroll;    // and where it shows from
    } steps[] = {
        {0, Context, "", "one", 0},     {120, Follow, "two", "two", 0},
        {40, Contents, "", "index", 0}, {7, Follow, "one", "one", 0},
        {55, Follow, "one", "one", 55}, {55, Follow, "nowhere", "one", 55},
        {90, Back, "", "index", 7},     {12, Back, "", "two", 40},
        {3, Back, "", "one", 120},      {64, Back, "", "one", 64},
        {64, Contents, "", "index", 0}, {30, Back, "", "one", 64},
    };
    // KeepScroll records where the shown topic was read to. A new topic shows from 0. Traced: one
    // at 0; Follow two pushes one at 120; Contents pushes two at 40; Follow one pushes index at 7.
    // A Follow to the topic already shown keeps it at 55 and pushes nothing.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("to ") + s.Now + " from " + Shown(v));
        v.KeepScroll(s.ReadTo);
        switch (s.Do) {
        case Context:
            ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
            break;
        case Contents:
            ASSERT_TRUE(v.Command("V.HLP", HELP_FINDER, 0));
            break;
        case Follow:
            v.Follow(s.Id);
            break;
        case Back:
            v.Back();
            break;
        }
        // Going back, the saved positions return: index at 7, two at 40, one at 120. With the way
        // back empty, Back stays on one at the kept 64. Contents then pushes one at 64, and the
        // last Back returns to it.
        EXPECT_EQ(Shown(v), s.Now);
        EXPECT_EQ(v.Scroll(), s.Scroll);
    }
    EXPECT_FALSE(v.CanGoBack());
    v.KeepScroll(80);
    v.Close();
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 2));
    EXPECT_EQ(v.Scroll(), 0); // opened again, at the top
}

// The viewer starts on "two" with "one" behind it. Each refused call must return false, explain
// itself in Message(), and leave the topic, the loaded document and the way back unchanged.
// Follow("two") restores the state for the next case.
TEST_F(HelpFiles, ACallThatCannotBeAnsweredLeavesTheViewerAsItWas) {
    HelpViewer v;
    v.UseFile(Write("v.hlp", kViewerFile).string());
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    v.Follow("two");
    struct Case {
        std::string File; // written over v.hlp; empty: keep it
        int Command, Data;
        const char* Says;
    } cases[] = {
        {"", HELP_CONTEXT, 3, "V.HLP has no topic for context 3"},
        {"", 7, 0, "cannot answer help command 7"},
        {"%help 1\n%title T\n%topic x\n", HELP_FINDER, 0, "is damaged: line 3"},
    };
    for (const Case& c : cases) {
        if (!c.File.empty()) Write("v.hlp", c.File);
        EXPECT_FALSE(v.Command("V.HLP", c.Command, c.Data));
        EXPECT_NE(v.Message().find(c.Says), std::string::npos) << v.Message();
        EXPECT_EQ(Shown(v), "two");
        // Three topics show that the rewritten, broken file did not replace the reading made
        // earlier.
        EXPECT_EQ(v.Document().Topics.size(), 3u);
        EXPECT_TRUE(v.Back());
        v.Follow("two");
    }
    // Mended, the file is read again at the next call.
    Write("v.hlp", kViewerFile);
    EXPECT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    // A call that succeeds clears the earlier message.
    EXPECT_EQ(v.Message(), "");
    // With no override the file is looked for beside this test program, where there is none.
    HelpViewer plain;
    EXPECT_FALSE(plain.Command("NOWHERE.HLP", HELP_FINDER, 0));
    EXPECT_NE(plain.Message().find("NOWHERE.HLP was not found"), std::string::npos);
    EXPECT_FALSE(plain.IsOpen());
}

// The file is parsed once for each change of it: a call with the file as it was answers from
// that reading; a file written anew (or replaced) is read again, also while a topic of it shows.
TEST_F(HelpFiles, TheViewerReadsTheFileAgainOnlyWhenItChanged) {
    // Comparing the address of Document() shows whether a call parsed the file again. After the
    // rewrite, and after another file is renamed over this one, the new title must appear.
    HelpViewer v;
    const fs::path file = Write("v.hlp", "%help 1\n%title V\n%topic a 1\n%title First\n");
    v.UseFile(file.string());
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    const HelpDocument* first = &v.Document();
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    EXPECT_EQ(&v.Document(), first); // the same reading, not another parse of it
    Write("v.hlp", "%help 1\n%title V\n%topic a 1\n%title Second one\n");
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    EXPECT_EQ(v.Topic()->Title, "Second one");
    const fs::path other = Write("w.hlp", "%help 1\n%title V\n%topic b 1\n%title Third\n");
    fs::rename(other, file);
    ASSERT_TRUE(v.Command("V.HLP", HELP_CONTEXT, 1));
    EXPECT_EQ(v.Topic()->Title, "Third");
}

} // namespace
