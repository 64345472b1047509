// The program's start-up, shared by the game's entry and the replay driver.
#pragma once

// Creates the application and its three windows in order and runs the message loop on the
// backend already chosen with SetPlatform. Returns the process status.
int RunProgram();
