// Opening SDL's video where the player can see the game, and the display's work area.
#pragma once

#include <string>

struct SDL_Rect;
struct SDL_Window;

// Names the window's class for task switchers and chooses the video driver before SDL starts;
// false, saying in one line why, when there is no display to show the game on.
bool ChooseDisplay(const std::string& windowClass, std::string& error);
// Starts SDL's video and events on the chosen driver; false with a plain message when it does
// not open, or opens only a driver that shows nothing and the player did not ask for it.
bool StartVideo(std::string& error);
// The first display's work area (without task bars), in SDL's window units; 1024 x 768 at the
// origin where SDL cannot tell.
SDL_Rect UsableBounds();
// An error in SDL's own message box over `parent` (which may be null), where a display that shows
// one is open; elsewhere it shows nothing.
void ShowPlainErrorBox(const std::string& title, const std::string& message, SDL_Window* parent);
