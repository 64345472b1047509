// How many screen pixels a pixel of the game takes. The game lives in logical pixels (the desktop
// it sees, its window, the play area, the panel); on a large screen the window is shown at a whole
// multiple of that, the way desktops enlarge programs, but crisp.
#pragma once

#include <string>

// The largest whole factor that leaves the game a logical usable area of at least 1024 x 600, or
// 1 on a smaller desktop. `setting` is the program's scale variable (nullptr when unset): a whole
// number from 1 to 8 overrides the choice, lowered where the logical area would drop below 200 x
// 600, the least the window needs; anything else is ignored.
int ChooseScale(int usableWidth, int usableHeight, const char* setting);

// Why `setting` cannot be used as a scale factor ("it is not a whole number", ...), or nothing when
// it is unset or a whole number from 1 to 8.
std::string ScaleSettingProblem(const char* setting);
// The line that tells the player the setting was ignored and why, or nothing when it was not:
// "<program>: <variable>=... ignored (...)".
std::string IgnoredScaleNotice(const std::string& program, const std::string& variable,
                               const char* setting);
