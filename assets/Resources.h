// The game's window definitions carried inside the executable: the stored pictures and waves.
#pragma once

#include "platform/core/Embedded.h"

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourcesCount;

// The bytes stored under a resource id ("DXImageList2.Jet", "DXWaveList1.Shot"); empty when none.
inline std::span<const std::uint8_t> FindResource(std::string_view name) {
    return FindEmbedded(kEmbeddedResources, kEmbeddedResourcesCount, name);
}
