// The score counter: five decimal digits with carries, shown on the LED display.
#include "app/GarvikUnit.h"
#include "platform/toolkit/Platform.h"
#include "world/GameState.h"
#include "world/engine.h"

void TForm1::AddScore(bool reset, std::uint8_t points) {
    std::int8_t* d = GameState.ScoreDigits; // units first
    DXDraw2.Surface.Fill(0);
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
    TPictureCollectionItem& leds = DXImageList3.Items.ImageAt(0);
    for (int i = 0; i < 5; ++i)
        leds.DrawPattern(DXDraw2.Surface, 14 * i + 2, 1, d[4 - i]);
    DXDraw2.Flip();
    GameState.Score = d[0] + 10 * d[1] + 100 * d[2] + 1000 * d[3] + 10000 * d[4];
    if (GameState.Score >= GameState.TargetScore) EndMission(StageCleared);
    // The pointer is parked near the bottom-right corner, over the status panel.
    Platform().SetCursorPos(OuterWidth() - 40, OuterHeight() - 30);
}
