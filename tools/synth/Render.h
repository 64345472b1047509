// Renders a parsed recipe into samples in -1..1 and encodes them as PCM bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Recipe.h"

// The mixed, peak-normalised and faded signal, one double per sample.
std::vector<double> Render(const Recipe& recipe);

// PCM bytes: 16-bit signed little-endian, or 8-bit unsigned with 128 as silence.
std::vector<std::uint8_t> EncodePcm(const std::vector<double>& signal, int bits);
