// vantorel-replay --window: the same script language run through the real window.
#pragma once

#include <istream>
#include <ostream>

// Opens the real window and runs the script in it; returns the process status. A timedemo
// prints none of the script's output but one line of how fast the ticks were drawn and shown.
int RunInWindow(std::istream& in, std::ostream& out, std::ostream& err, bool timedemo = false);
