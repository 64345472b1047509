// ALSA's error handler, replaced through the library SDL itself loads, so that building needs no
// ALSA headers and a machine without ALSA is unaffected.
#include "platform/sdl/devices/AlsaQuiet.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void AlsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    if (IsMissingCardComplaint(text)) return;
    std::fprintf(stderr, "ALSA lib %s:%d:(%s) %s", file, line, function, text);
    if (err) std::fprintf(stderr, ": %s", std::strerror(err < 0 ? -err : err));
    std::fputc('\n', stderr);
}

} // namespace

bool IsMissingCardComplaint(std::string_view message) {
    // What ALSA says, line by line, when a device names a card that does not exist.
    for (std::string_view sign :
         {"cannot find card", "Cannot get card index", "returned error: No such",
          "Evaluate error: No such", "error evaluating", "Unknown PCM"})
        if (message.find(sign) != std::string_view::npos) return true;
    return false;
}

void QuietAlsaMissingCard() {
    // Kept loaded for good: ALSA calls the handler for as long as the game runs.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&AlsaMessage);
}
