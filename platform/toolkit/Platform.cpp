#include "platform/toolkit/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace {
IPlatform* g_platform = nullptr;
}

IPlatform& Platform() {
    // Only a harness that forgot SetPlatform gets here; nothing could be shown or carried on.
    if (!g_platform) {
        std::fputs("no platform chosen (SetPlatform was not called)\n", stderr);
        std::abort();
    }
    return *g_platform;
}
void SetPlatform(IPlatform* platform) {
    g_platform = platform;
}
