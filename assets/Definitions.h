// The main window's stored settings of its input and sound components: the key table and the
// wave list's three effects.
#pragma once

#include "platform/dx/Input.h"
#include "platform/dx/WaveList.h"

// The main window's stored settings of its input component, the key table included.
void LoadDXInput1(TDXInput& input);

// Fills the main window's wave list with the game's three effects from the embedded waves:
// "Eksplozja", "Shot" and "Stuk", in that order, each played once with no cap on its voices.
void LoadDXWaveList1(TDXWaveList& list);
