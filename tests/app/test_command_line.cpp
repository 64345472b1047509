// The command line: --version and --help answer without a window, everything else is ignored.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/CommandLine.h"

namespace {

// The version and help-file path that AnswerCommandLine reports: the version appears as "Vantorel
// 1.0" in the expected outputs, and the path appears verbatim in the help text checked further
// down.
const ProgramFacts kFacts{"1.0", "/opt/games/share/vantorel/GARVIK.HLP"};

// Status is the value AnswerCommandLine returns. std::nullopt means the command line asked for no
// answer, so the program goes on to start.
struct Case {
    std::vector<const char*> Args;
    std::optional<int> Status;
    const char* Begins; // what the output begins with; "" for no output at all
};

// Only the exact lowercase words "--version" and "--help" produce an answer. Near spellings, short
// forms and bare words are passed over. When both words appear, the first one wins: "--help
// --version" prints the usage and "--version --help" prints the version.
TEST(CommandLine, AnswersVersionAndHelpAndIgnoresTheRest) {
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"vantorel"}, std::nullopt, ""},
        {{"vantorel", "stage3", "-f", "--fullscreen"}, std::nullopt, ""},
        {{"vantorel", "--Version", "-v", "-h", "help"}, std::nullopt, ""},
        {{"vantorel", "--version"}, 0, "Vantorel 1.0\n"},
        {{"vantorel", "--nosound", "--version"}, 0, "Vantorel 1.0\n"},
        {{"vantorel", "--help"}, 0, "Usage: vantorel"},
        {{"vantorel", "--help", "--version"}, 0, "Usage: vantorel"},
        {{"vantorel", "--version", "--help"}, 0, "Vantorel 1.0\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const auto status = AnswerCommandLine(c.Args, kFacts, out, err);
        const std::string first = c.Begins;
        // The trace names the last argument. Both the empty list and a lone "vantorel" are
        // labelled "(none)".
        SCOPED_TRACE(c.Args.size() > 1 ? c.Args.back() : "(none)");
        EXPECT_EQ(status, c.Status);
        // Only the start of the output is compared, so the rest of the help text can change
        // without touching the table. An empty Begins demands no output at all.
        if (first.empty())
            EXPECT_EQ(out.str(), "");
        else
            EXPECT_EQ(out.str().substr(0, first.size()), first);
        // Neither an answer nor an ignored argument may write anything to the error stream.
        EXPECT_EQ(err.str(), "");
    }
}

// An answer that cannot be written (a full disk, a closed output, a reader gone) fails with one
// line on standard error.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
    // overflow always reports eof, so the first write that needs buffer room fails and sets the
    // stream's error state, as a full disk or a closed pipe would.
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    };
    for (const char* option : {"--version", "--help"}) {
        Full full;
        std::ostream out(&full);
        std::ostringstream err;
        const char* args[] = {"vantorel", option};
        EXPECT_EQ(AnswerCommandLine(args, kFacts, out, err), 1) << option;
        EXPECT_EQ(err.str(), std::string("vantorel: cannot write the answer to ") + option +
                                 " to standard output\n");
    }
}

TEST(CommandLine, HelpNamesControlsHelpFileAndEnvironment) {
    std::ostringstream out;
    const char* args[] = {"vantorel", "--help"};
    // The same stream is passed as both output and error, so each needle is found wherever
    // AnswerCommandLine writes it.
    AnswerCommandLine(args, kFacts, out, out);
    const std::string text = out.str();
    for (const char* needle :
         {"climb / dive", "fire the gun", "drop a bomb", "F1", "quit",
          "Help file: /opt/games/share/vantorel/GARVIK.HLP\n", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
          "SDL_GAMECONTROLLERCONFIG", "DISPLAY", "Exit status"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

TEST(CommandLine, HelpSaysWhenTheHelpFileIsMissing) {
    std::ostringstream out;
    const char* args[] = {"vantorel", "--help"};
    // An empty help-file path makes the help text say the file was not found instead of naming a
    // path.
    AnswerCommandLine(args, ProgramFacts{"1.0", ""}, out, out);
    EXPECT_NE(out.str().find("Help file: not found"), std::string::npos);
}

} // namespace

// The word after "--record", or after "--record=", is the file even when it looks like an option.
// With nothing there, RecordingFile returns 2 and writes one line. On success the "stale" value is
// replaced, and it becomes empty when no --record appears.
TEST(CommandLine, RecordNamesTheFileTheSessionIsWrittenTo) {
    const struct {
        std::vector<const char*> Args;
        std::optional<int> Status;
        const char* File;
    } cases[] = {
        {{"vantorel"}, std::nullopt, ""},
        {{"vantorel", "--record", "play.replay"}, std::nullopt, "play.replay"},
        {{"vantorel", "--record=play.replay", "--fullscreen"}, std::nullopt, "play.replay"},
        {{"vantorel", "--record", "--help"}, std::nullopt, "--help"}, // a file of that name
        {{"vantorel", "--record"}, 2, ""},
        {{"vantorel", "--record="}, 2, ""},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        std::string file = "stale";
        SCOPED_TRACE(c.Args.back());
        EXPECT_EQ(RecordingFile(c.Args, file, err), c.Status);
        // Status is engaged only for the two cases where "--record" has no file name.
        if (c.Status) {
            EXPECT_EQ(err.str(), "vantorel: --record needs the name of the file to write the "
                                 "session to\n");
        } else {
            EXPECT_EQ(file, c.File);
            EXPECT_EQ(err.str(), "");
        }
    }
}
