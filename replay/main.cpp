// vantorel-replay [--window] SCRIPT: runs the game driven by a script ("-" reads standard input),
// on the headless backend or through the real window, and prints what the script asks for as
// JSON lines.
#include <fstream>
#include <iostream>

#include "platform/headless/HeadlessPlatform.h"
#include "replay/Script.h"
#include "replay/WindowReplay.h"

int main(int argc, char** argv) {
    // --window SCRIPT: the same script through the real window.
    const bool timedemo = argc == 3 && std::string(argv[1]) == "--timedemo";
    const bool window = timedemo || (argc == 3 && std::string(argv[1]) == "--window");
    if (window) --argc, ++argv;
    if (argc != 2) {
        std::cerr
            << "usage: vantorel-replay [--window | --timedemo] SCRIPT   (- reads standard input)\n";
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (std::string(argv[1]) != "-") {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "vantorel-replay: cannot read '" << argv[1] << "'\n";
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
