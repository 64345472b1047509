// Files carried inside the executable as byte arrays (made at build time by the build's embedding
// tool), found by name in the table that holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct EmbeddedResource {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

// The bytes stored under `name` in `table`; empty when there is no such resource.
std::span<const std::uint8_t> FindEmbedded(const EmbeddedResource* table, std::size_t count,
                                           std::string_view name);
