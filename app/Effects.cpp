// PlayEffect: the game's one way to start a sound.
#include "app/GarvikUnit.h"

// FIXME: the wave list arrives with the sound device; until then effects are silent.
void TForm1::PlayEffect(const std::string& /*name*/, bool /*wait*/) {}
