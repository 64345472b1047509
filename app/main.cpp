// The game's entry: takes no arguments, opens the window and runs the program on SDL.
#include <SDL.h>

#include <iostream>

#include "app/Program.h"
#include "platform/sdl/SdlPlatform.h"

int main(int, char**) {
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(error)) {
        // Without a window nothing can be shown: say so plainly and end.
        std::cerr << "Vantorel: " << error << '\n';
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantorel", error.c_str(), nullptr);
        return 1;
    }
    SetPlatform(&platform);
    return RunProgram();
}
