// The work a help call does before the help window can show: reading and parsing the game's help
// file and finding the topic (parsed again only when the file changed); and the help window's
// work on a huge topic: laying it out for a width, and finding the lines in sight each frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/help/HelpFile.h"
#include "platform/help/HelpLayout.h"
#include "platform/help/HelpViewer.h"
#include "platform/toolkit/Platform.h"
#include "tests/support/CountingNew.h"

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

// A valid file as large as the reader accepts, made of as many short topics as fit, each with a
// context and a link to another topic: the most ids and contexts a file can make the parser look
// up.
std::string LargestFile() {
    std::string text = "%help 1\n%title Large\n";
    for (int i = 1;; ++i) {
        const std::string topic = "%topic t" + std::to_string(i) + " " + std::to_string(i) +
                                  "\n%title T" + std::to_string(i) + "\n[[t" +
                                  std::to_string(i % 7 + 1) + "]]\n";
        if (text.size() + topic.size() > kMaxHelpFileSize) break;
        text += topic;
    }
    return text;
}

void BM_ParseLargestFile(benchmark::State& state) {
    const std::string s = LargestFile();
    std::size_t topics = 0;
    for (auto _ : state)
        topics = ParseHelp(s).Topics.size();
    state.counters["topics"] = double(topics);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(s.size()));
}
BENCHMARK(BM_ParseLargestFile)->Unit(benchmark::kMillisecond);

// F1 on that file, as the game asks for help again and again with the file unchanged: what the
// player waits for before the window shows.
void BM_HelpCallOnLargestFile(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench_help_" + std::to_string(getpid())))
            .string();
    {
        std::ofstream out(path, std::ios::binary);
        out << LargestFile();
    }
    HelpViewer viewer;
    viewer.UseFile(path);
    for (auto _ : state) {
        if (!viewer.Command("LARGE.HLP", HELP_CONTEXT, 20000)) state.SkipWithError("no topic");
        viewer.Close();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_HelpCallOnLargestFile)->Unit(benchmark::kMillisecond);

// Widths near the window's face: 7 units a character, lines 15 tall.
class Proportional : public HelpMeasure {
public:
    float Width(HelpFace face, std::string_view s) const override {
        return float(s.size()) * (face == HelpFace::Bold ? 7.5f : 7.f);
    }
    float Height(HelpFace) const override { return 15; }
};

// A topic of `items` list items of a few words, one a link, as a file would give it.
HelpTopic HugeTopic(int items) {
    std::string text = "%help 1\n%title T\n%topic big\n%title Big\n";
    for (int i = 0; i < items; ++i)
        text += "- item " + std::to_string(i) + " of the list, see [[big|the top]]\n";
    return ParseHelp(text).Topics.at(0);
}

// Laying the topic out again, as when the window is resized: in the room of the last layout.
void BM_LayOutHugeTopic(benchmark::State& state) {
    const HelpTopic topic = HugeTopic(int(state.range(0)));
    HelpLayout layout;
    layout.Lay(topic, 560, Proportional());
    const long before = g_allocations.load();
    float width = 560;
    for (auto _ : state) {
        width = width == 560 ? 561 : 560;
        layout.Lay(topic, width, Proportional());
        benchmark::DoNotOptimize(layout.Height());
    }
    state.counters["allocs_per_layout"] =
        double(g_allocations.load() - before) / double(state.iterations());
    state.counters["lines"] = double(layout.Lines().size());
}
BENCHMARK(BM_LayOutHugeTopic)->Arg(6000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a frame asks of a laid-out topic: the lines in sight, and their runs, as it scrolls.
void BM_LinesInSightOfHugeTopic(benchmark::State& state) {
    const HelpTopic topic = HugeTopic(100000);
    HelpLayout layout;
    layout.Lay(topic, 560, Proportional());
    const long before = g_allocations.load();
    float top = 0;
    std::size_t runs = 0;
    for (auto _ : state) {
        top = top > layout.Height() ? 0 : top + 37;
        const auto [first, last] = layout.Visible(top, top + 600);
        for (std::size_t i = first; i < last; ++i)
            runs += layout.Lines()[i].Count;
        benchmark::DoNotOptimize(runs);
    }
    state.counters["allocs_per_frame"] =
        double(g_allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_LinesInSightOfHugeTopic);

} // namespace
