// The program's start-up, shared by the game's entry and the replay driver.
#pragma once

#include <functional>

class TApplication;

// The game's help file, looked up beside or above the program (platform/help/HelpFile.h).
inline constexpr const char* kHelpFileName = "GARVIK.HLP";

// Puts every variable of the program back as a new run finds it: the game record and the random
// seed, the About box's emblem, the nine roster pointers and the three windows' pointers. A test
// or benchmark that starts the program again after an earlier run would otherwise inherit them.
void ResetProgramState();

// Resets the program's state, then gives the application its title and help file and creates its
// three windows in order: the main window, the About box and the end-of-mission dialog.
void StartUp(TApplication& app);

// Creates the application and its three windows in order and runs the message loop on the
// backend already chosen with SetPlatform. `atEnd`, when given, runs once the loop has ended,
// while the windows and the game still stand as the loop left them. Returns the process status.
int RunProgram(const std::function<void()>& atEnd = {});
