// The score counter: five decimal digits with carries.
#include "world/Game.h"

void TGame::AddScore(bool reset, std::uint8_t points) {
    std::int8_t* d = State.ScoreDigits; // units first
    if (reset) {
        for (int i = 0; i < 5; ++i)
            d[i] = 0;
    } else {
        // Other amounts change no digit; the rest of the call still runs.
        if (points == 1)
            ++d[0];
        else if (points == 10)
            ++d[1];
        else if (points == 100)
            ++d[2];
        if (d[0] == 10) d[0] = 0, ++d[1];
        if (d[1] == 10) {
            d[1] = 0, ++d[2];
            // The hundreds carry only inside a carry from the tens, and so on up.
            if (d[2] == 10) {
                d[2] = 0, ++d[3];
                if (d[3] == 10) {
                    d[3] = 0, ++d[4];
                    if (d[4] == 10) d[4] = 0;
                    EndMission(ScoreMilestone); // shows the score from before this call
                }
            }
        }
    }
    View.ScoreChanged(State.ScoreDigits);
    State.Score = d[0] + 10 * d[1] + 100 * d[2] + 1000 * d[3] + 10000 * d[4];
    if (State.Score >= State.TargetScore) EndMission(StageCleared);
    View.ScoreSettled();
}
