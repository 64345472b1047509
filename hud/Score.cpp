// The score display: the counter's digits drawn as LEDs.
#include "hud/Score.h"

void ShowScore(TDXDraw& display, TDXImageList& leds, const std::int8_t (&digits)[5]) {
    display.Surface.Fill(0);
    TPictureCollectionItem& strip = leds.Items.ImageAt(0);
    for (int i = 0; i < 5; ++i)
        strip.DrawPattern(display.Surface, 14 * i + 2, 1, digits[4 - i]);
    display.Flip();
}
