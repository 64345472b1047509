// The work a help call does before the help window can show: reading and parsing the game's help
// file and finding the topic (the file is read on every call, never kept).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/HelpFile.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"

namespace {

void BM_ParseHelpFile(benchmark::State& state) {
    std::ifstream in(VANTOREL_HELP_SOURCE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseHelp(s));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(s.size()));
}
BENCHMARK(BM_ParseHelpFile);

void BM_HelpCallOpensItsTopic(benchmark::State& state) {
    HelpViewer viewer;
    viewer.UseFile(VANTOREL_HELP_SOURCE);
    for (auto _ : state) {
        if (!viewer.Command("GARVIK.HLP", HELP_CONTEXT, 2)) state.SkipWithError("no topic");
        viewer.Close();
    }
}
BENCHMARK(BM_HelpCallOpensItsTopic);

} // namespace
