// The game's entry: answers --version and --help, otherwise opens the window and runs the
// program on SDL. Any other argument is ignored.
#include <SDL.h>

#include <iostream>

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
        // Without a window nothing can be shown: say so plainly and end. A message box needs a
        // display, so there is one only when the display opened and drawing on it failed.
        std::cerr << "Vantorel: " << error << '\n';
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantorel", error.c_str(), nullptr);
        return 1;
    }
    SetPlatform(&platform);
    return RunProgram();
}
