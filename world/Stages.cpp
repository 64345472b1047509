// Stage set-up, new game, the stage commands and the stage progression of the end dialog.
#include "hud/DialogEnd.h"

// FIXME: the stage progression comes with the stage set-up; for now OK only closes the dialog.
void TOKRightDlg::BitBtn2Click() { Hide(); }
