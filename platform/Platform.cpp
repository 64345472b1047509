/*
 * Holds the single platform given to SetPlatform, which must be called before Platform()
 * dereferences it.
 */
#include "platform/Platform.h"

namespace {
IPlatform* g_platform = nullptr;
}

IPlatform& Platform() {
    return *g_platform;
}
void SetPlatform(IPlatform* platform) {
    g_platform = platform;
}
