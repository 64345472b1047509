// The program's start-up, shared by the game's entry and the replay driver.
#pragma once

#include <functional>

class TApplication;

// The game's help file, looked up beside or above the program (platform/help/HelpFile.h).
inline constexpr const char* kHelpFileName = "GARVIK.HLP";

// Gives the application its title and help file, creates its three windows in order (the main
// window, which owns a new game, the About box and the end-of-mission dialog) and wires the
// dialogs to the game. Every run starts from these new objects: nothing is left from a run before.
void StartUp(TApplication& app);

// Creates the application and its three windows in order and runs the message loop on the
// backend already chosen with SetPlatform. `atEnd`, when given, runs once the loop has ended,
// while the windows and the game still stand as the loop left them. Returns the process status.
int RunProgram(const std::function<void()>& atEnd = {});
