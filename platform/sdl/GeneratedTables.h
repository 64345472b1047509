// The tables the build embeds in the real backend (vantorel-embed, from cmake/Resources.cmake and
// cmake/Desktop.cmake): the interface fonts and the window icon, each found by name with
// FindEmbedded.
#pragma once

#include <cstddef>

#include "platform/core/Embedded.h"

// DejaVuSansCondensed and DejaVuSansCondensed-Bold.
extern const EmbeddedResource kEmbeddedFonts[];
extern const std::size_t kEmbeddedFontsCount;
// WindowIcon: the application icon's 128 px rendering, a PNG.
extern const EmbeddedResource kEmbeddedWindowIcon[];
extern const std::size_t kEmbeddedWindowIconCount;
