/*
 * Looks up an embedded resource by exact, case-sensitive name; the first match wins, and no match
 * gives an empty span.
 */
#include "platform/core/Embedded.h"

std::span<const std::uint8_t> FindEmbedded(const EmbeddedResource* table, std::size_t count,
                                           std::string_view name) {
    for (std::size_t i = 0; i < count; ++i)
        if (name == table[i].Name) return {table[i].Data, table[i].Size};
    return {};
}
