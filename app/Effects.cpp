// PlayEffect: the game's one way to start a sound.
#include "app/GarvikUnit.h"

// Only while "Sound ON" is checked, and then the name is looked up; with sound off not even that.
void TForm1::PlayEffect(const std::string& name, bool wait) {
    if (MenuOptionSoundOn.Checked()) DXWaveList1.Items.FindWave(name).PlayWave(wait);
}
