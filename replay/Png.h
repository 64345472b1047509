// Writes a surface's pixels (0x00RRGGBB) as a PNG file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

bool WritePng(const std::string& file, int width, int height,
              std::span<const std::uint32_t> pixels);
