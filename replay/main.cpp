// vantorel-replay SCRIPT: runs the game on the headless backend, driven by a script ("-" reads
// standard input), and prints what the script asks for as JSON lines.
#include <fstream>
#include <iostream>

#include "platform/headless/HeadlessPlatform.h"
#include "replay/Script.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantorel-replay SCRIPT   (- reads standard input)\n";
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
    HeadlessPlatform platform;
    SetPlatform(&platform);
    ReplayScript script(platform, *in, std::cout);
    return script.Run(std::cerr);
}
