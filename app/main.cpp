// The game's entry: answers --version and --help, otherwise opens the window and runs the
// program on SDL. Any other argument is ignored.
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/HelpFile.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv) {
    const ProgramFacts facts{VANTOREL_VERSION, FindHelpFile()};
    if (const auto status = AnswerCommandLine({argv, std::size_t(argc)}, facts, std::cout))
        return *status;
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(error)) {
        // Without a window nothing can be shown: say so plainly and end.
        platform.ShowErrorBox("Vantorel", error);
        return 1;
    }
    SetPlatform(&platform);
    return RunProgram();
}
