// libFuzzer target for ReadWave: any input either reads or throws EInvalidData, and a wave that
// reads must describe samples lying inside the input.
#include "platform/formats/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const WaveData wave = ReadWave({data, size});
        const std::uint8_t* first = wave.Samples.data();
        if (!wave.Samples.empty() && (first < data || first + wave.Samples.size() > data + size))
            std::abort();
        if (wave.BlockAlign == 0 || wave.Samples.size() % wave.BlockAlign != 0) std::abort();
        // Touch every sample byte so the address sanitiser sees any stray view.
        volatile unsigned sum = 0;
        for (const std::uint8_t b : wave.Samples)
            sum = sum + b;
    } catch (const EInvalidData&) {
    }
    return 0;
}
