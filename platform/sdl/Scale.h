// How many screen pixels a pixel of the game takes. The game lives in logical pixels (the desktop
// it sees, its window, the play area, the panel); on a large screen the window is shown at a whole
// multiple of that, the way desktops enlarge programs, but crisp.
#pragma once

// The largest whole factor that leaves the game a logical usable area of at least 1024 x 600, or
// 1 on a smaller desktop. `setting` is VANTOREL_SCALE (nullptr when unset): a whole number from 1
// to 8 overrides the choice, lowered where the logical area would drop below 200 x 600, the least
// the window needs; anything else is ignored.
int ChooseScale(int usableWidth, int usableHeight, const char* setting);
