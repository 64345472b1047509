// The usage text, the version line and the file a session is recorded to.
#include "app/CommandLine.h"

#include <string_view>

namespace {

// Writes the usage text to `out` without checking the stream; AnswerCommandLine flushes it and
// judges the result afterwards.
void PrintUsage(const ProgramFacts& facts, std::ostream& out) {
    out << "Usage: vantorel [--help | --version | --record FILE]\n"
           "\n"
           "A side-scrolling arcade game: fly the jet over three stages, shoot down the enemy\n"
           "rockets, bomb the raiders and ships, and refuel at your home base. Any argument\n"
           "other than these is ignored.\n"
           "\n"
           "  --record FILE   play as usual and write the session to FILE as a replay script\n"
           "                  (vantorel-replay FILE plays it again), for a bug report\n"
           "\n"
           "Controls (keys are read by their position on the keyboard, labelled as on US QWERTY):\n"
           "  K, Up, keypad 8 / J, Down, keypad 2      climb / dive        stick up / down\n"
           "  H, Left, keypad 4 / L, Right, keypad 6   fly left / right    stick left / right\n"
           "  Z, Space                                 fire the gun        button 1, pad A\n"
           "  X, Enter                                 drop a bomb         button 2, pad B\n"
           "  Pause / Space                            pause / resume\n"
           "  F1                                       help on what the pointer is over\n"
           "  Esc                                      quit\n"
           "\n";
    // An empty HelpFile means the help file was not found, so the line names the file and where it
    // is looked for instead of giving a path.
    if (facts.HelpFile.empty())
        out << "Help file: not found (GARVIK.HLP in share/vantorel beside or above the program's "
               "folder)\n";
    else
        out << "Help file: " << facts.HelpFile << '\n';
    out << "\n"
           "Environment:\n"
           "  DISPLAY, WAYLAND_DISPLAY  the display the window opens on; without one the game\n"
           "                            says so and ends with status 1\n"
           "  SDL_VIDEODRIVER           the video driver to use (x11, wayland, ...); only when\n"
           "                            asked for here does the game run unseen (offscreen, or\n"
           "                            dummy, which runs on offscreen), and only where OpenGL\n"
           "                            draws without a display; else it says so and ends with\n"
           "                            status 1\n"
           "  SDL_AUDIODRIVER           the sound driver (pipewire, pulseaudio, alsa, ...);\n"
           "                            dummy plays silently\n"
           "  SDL_GAMECONTROLLERCONFIG  mappings for game pads SDL does not know, in SDL's\n"
           "                            game-controller mapping format\n"
           "  VANTOREL_SCALE            N (1 to 8): show every pixel of the game as N x N\n"
           "                            screen pixels; by default the largest that leaves\n"
           "                            at least 1024 x 600 of them\n"
           "\n"
           "Exit status: 0 when the game is closed, 1 when it cannot start or an answer here\n"
           "cannot be written.\n";
}

} // namespace

std::optional<int> AnswerCommandLine(std::span<const char* const> args, const ProgramFacts& facts,
                                     std::ostream& out, std::ostream& err) {
    // args[0] is the program's name and is skipped; the guard keeps subspan(1) off an empty span,
    // where it would be out of range.
    for (std::string_view arg : args.subspan(args.empty() ? 0 : 1)) {
        // The first --version or --help found decides and returns at once, so `vantorel --help
        // --version` prints only the usage; every other argument, --record FILE included, is
        // passed over.
        if (arg == "--version")
            out << "Vantorel " << facts.Version << '\n';
        else if (arg == "--help")
            PrintUsage(facts, out);
        else
            continue;
        // An answer that did not reach its reader (a full disk, a closed output, a pipe whose
        // reader has gone) is a failure, the way a packager's script expects.
        if (out.flush()) return 0;
        // `arg` names the option that asked, as in "cannot write the answer to --help".
        err << "vantorel: cannot write the answer to " << arg << " to standard output\n";
        return 1;
    }
    return std::nullopt;
}

// A later --record replaces the name an earlier one gave, so `--record a --record=b` leaves "b".
std::optional<int> RecordingFile(std::span<const char* const> args, std::string& file,
                                 std::ostream& err) {
    // Cleared first, so with no --record the caller sees an empty name, its sign that nothing is
    // recorded.
    file.clear();
    const auto rest = args.subspan(args.empty() ? 0 : 1);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string_view arg = rest[i];
        if (arg.starts_with("--record=")) {
            // 9 is the length of "--record=", so `--record=s.txt` yields "s.txt" and a bare
            // `--record=` yields an empty name.
            file = arg.substr(9);
        } else if (arg == "--record") {
            // The next argument is taken as the name whatever it looks like, and ++i keeps the
            // loop from reading it again as an option.
            if (i + 1 < rest.size()) file = rest[++i];
        } else {
            continue;
        }
        // Checked after each --record, so an empty name stops the scan with status 2 before any
        // later argument is read.
        if (file.empty()) {
            err << "vantorel: --record needs the name of the file to write the session to\n";
            return 2;
        }
    }
    return std::nullopt;
}
