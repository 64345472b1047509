// The program's start-up, shared by the game's entry and the replay driver.
#pragma once

class TApplication;

// Gives the application its title and help file and creates its three windows in order: the main
// window, the About box and the end-of-mission dialog.
void StartUp(TApplication& app);

// Creates the application and its three windows in order and runs the message loop on the
// backend already chosen with SetPlatform. Returns the process status.
int RunProgram();
