// The command line: the game answers --version and --help the way a packager and a player expect,
// without opening a window, and --record FILE writes the session down as it is played.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

struct ProgramFacts {
    std::string Version;  // "1.0"
    std::string HelpFile; // where the help file was found; empty when it was not
};

// Prints the answer to --version or --help (whichever comes first) to `out` and returns the exit
// status: 0, or 1 with a line on `err` when the answer could not be written. Returns nothing when
// the game should start. Every other argument is ignored.
std::optional<int> AnswerCommandLine(std::span<const char* const> args, const ProgramFacts& facts,
                                     std::ostream& out, std::ostream& err);

// The file `--record FILE` (or `--record=FILE`) names; empty when the player asked for none.
// Returns status 2 with one line on `err` when --record comes without a file name; nothing when
// the game should start.
std::optional<int> RecordingFile(std::span<const char* const> args, std::string& file,
                                 std::ostream& err);
