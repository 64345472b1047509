// F1: help for the part of a window the pointer is over, by the controls' HelpContext, as desktop
// programs give it.
#pragma once

#include "platform/core/Types.h"

class TApplication;
class TControl;

// The HelpContext of the innermost visible control under `client` (a point in `root`'s client
// area) that has one, else the nearest one up to `root` itself; 0 if none has any.
int HelpContextAt(const TControl& root, TPoint client);

// F1: opens the application's help file at the HelpContext of the modal window in front, else at
// that of the part of the window under the pointer (`client`, in the main window's client area):
// a modeless window shown there, else the main window. Does nothing when that context is 0.
void HelpKey(TApplication& app, TPoint client);
