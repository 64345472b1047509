// The game's entry: answers --version and --help, otherwise opens the window and runs the
// program on SDL. Any other argument is ignored.
#include <csignal>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/help/HelpFile.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    // A reader that goes away (`vantorel --help | head -1`) makes a write fail, which the
    // writer answers, rather than ending the program on the spot.
    std::signal(SIGPIPE, SIG_IGN);
    const ProgramFacts facts{VANTOREL_VERSION, FindHelpFile(kHelpFileName)};
    if (const auto status =
            AnswerCommandLine({argv, std::size_t(argc)}, facts, std::cout, std::cerr))
        return *status;
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(error)) {
        // Said in one line on standard error, and in a message box only where a display that
        // shows one is open: then end.
        platform.ShowErrorBox("Vantorel", error);
        return 1;
    }
    SetPlatform(&platform);
    return RunProgram();
}
