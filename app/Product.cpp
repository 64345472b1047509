/*
 * Builds the game's TProduct from fixed name strings, the VANTOREL_SCALE and VANTOREL_PRESENT
 * variable names, and the WindowIcon resource found among the embedded resources.
 */
#include "app/Product.h"

#include "platform/core/Embedded.h"

// WindowIcon: the application icon's 128 px rendering, a PNG (cmake/Desktop.cmake).
extern const EmbeddedResource kEmbeddedWindowIcon[];
extern const std::size_t kEmbeddedWindowIconCount;

TProduct GameProduct() {
    return {"Vantorel",
            "vantorel",
            "vantorel",
            "VANTOREL_SCALE",
            "vantorel",
            FindEmbedded(kEmbeddedWindowIcon, kEmbeddedWindowIconCount, "WindowIcon"),
            "VANTOREL_PRESENT"};
}
