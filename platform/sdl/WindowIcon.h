// The icon a task switcher shows for the window.
#pragma once

class TPicture;
struct SDL_Window;

// A task switcher shows the window's icon far larger than the form's 32 px icon: the window gets
// the application icon's 128 px rendering when the program carries one, else `formIcon`.
void SetWindowIcon(SDL_Window* window, const TPicture& formIcon);
