#include "platform/core/Types.h"

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color;
    switch (color & 0xFF) {
    case 8:
        return RGB(0, 0, 0); // window text
    case 15:
        return RGB(212, 208, 200); // button face
    case 16:
        return RGB(128, 128, 128); // button shadow
    case 20:
        return RGB(255, 255, 255); // button highlight
    case 24:
        return RGB(255, 255, 225); // tooltip background
    default:
        return RGB(192, 192, 192);
    }
}
