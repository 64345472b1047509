// Keeps ALSA from filling standard error while SDL looks for a sound card that is not there.
#pragma once

#include <string_view>

// Whether an ALSA message is one of those it prints while finding no sound card (the game then
// plays silently, which is no error to the player).
bool IsMissingCardComplaint(std::string_view message);

// Routes ALSA's messages through a filter that drops the missing-card complaints and prints every
// other message as ALSA would. Does nothing where ALSA is not installed.
void QuietAlsaMissingCard();
