// vantorel-replay [--window | --timedemo] SCRIPT: runs the game driven by a script ("-" reads
// standard input), on the headless backend or through the real window, and prints what the script
// asks for as JSON lines.
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "replay/Script.h"
#include "replay/WindowReplay.h"

namespace {

// A folder opens like a file for reading, and then reads as if it were empty.
bool IsFolder(const std::string& name) {
    struct stat st {};
    const int status = name == "-" ? fstat(0, &st) : stat(name.c_str(), &st);
    return status == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int main(int argc, char** argv) {
    // A reader that goes away (`vantorel-replay s | head -1`) makes the next dump's write fail,
    // which ends the run as an error of that line rather than killing the driver unannounced.
    std::signal(SIGPIPE, SIG_IGN);
    // --window SCRIPT: the same script through the real window.
    const bool timedemo = argc == 3 && std::string(argv[1]) == "--timedemo";
    const bool window = timedemo || (argc == 3 && std::string(argv[1]) == "--window");
    if (window) --argc, ++argv;
    if (argc != 2) {
        std::cerr
            << "usage: vantorel-replay [--window | --timedemo] SCRIPT   (- reads standard input)\n";
        return 2;
    }
    const std::string name = argv[1];
    if (IsFolder(name)) {
        std::cerr << "vantorel-replay: cannot read '" << name << "': it is a folder\n";
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (name != "-") {
        file.open(name);
        if (!file) {
            std::cerr << "vantorel-replay: cannot read '" << name << "'\n";
            return 2;
        }
        in = &file;
    }
    if (window) return RunInWindow(*in, std::cout, std::cerr, timedemo);
    HeadlessPlatform platform;
    SetPlatform(&platform);
    ReplayScript script(platform, *in, std::cout);
    return script.Run(std::cerr);
}
