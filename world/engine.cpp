// The end of a mission: every outcome, lost or won, stops play; a failure also costs the score.
#include "world/Game.h"

void TGame::EndMission(std::int8_t outcome) {
    State.GunFiring = 0;
    View.MissionEnded(outcome, State.Stage, State.Score);
    if (outcome >= 10) return;
    View.SoundPlayed("Eksplozja");
    State.Score = 0;
}
