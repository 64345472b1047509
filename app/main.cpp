// The game's entry: takes no arguments, opens the window and runs the program on SDL.
#include <string>

#include "app/Program.h"
#include "platform/sdl/SdlPlatform.h"

int main(int, char**) {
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
