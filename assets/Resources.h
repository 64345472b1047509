// Pictures, sounds and fonts carried inside the executable, found by resource id.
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

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourcesCount;

// The bytes stored under `name` in `table`; empty when there is no such resource.
std::span<const std::uint8_t> FindEmbedded(const EmbeddedResource* table, std::size_t count,
                                           std::string_view name);

// The game's window definitions: the stored pictures and waves.
inline std::span<const std::uint8_t> FindResource(std::string_view name) {
    return FindEmbedded(kEmbeddedResources, kEmbeddedResourcesCount, name);
}
