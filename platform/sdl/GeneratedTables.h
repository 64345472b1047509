// The tables the build embeds in the real backend (the build's embedding tool, from
// cmake/Resources.cmake): the interface fonts, found by name with FindEmbedded.
#pragma once

#include <cstddef>

#include "platform/core/Embedded.h"

// DejaVuSansCondensed and DejaVuSansCondensed-Bold.
extern const EmbeddedResource kEmbeddedFonts[];
extern const std::size_t kEmbeddedFontsCount;
