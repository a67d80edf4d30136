// How long the computer thinks: every camp of the sample maps and of the eight-camp map played by
// the computer for N turns (5 by default) with the pauses of the computer turns switched off. For
// each map it prints the thinking time of a camp's action phase (from the opening of its think
// window to its closing), median and worst, beside the pauses the turn would have made (the
// half second at the start, the second at the end, 50 ms per finished troop and SleepTime after
// every SleepInterval actions), and their ratio. Thinking should stay under a tenth of the pauses.
//
//   cd build/bin && ../wine-run ./think_bench.exe [turns]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "rules/requests.h"
#include "tests/bench/bench_game.h"
#include "tests/support/self_play.h"

namespace {

struct CampTurn {
    double thinkMs;
    double pacedMs;
};

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Bench(const char* map, int turns)
{
    KVWCGame& game = *g_game;
    wgtest::SelfPlayGame play;
    if (!play.SetUp(map, turns, 7)) {
        std::printf("%-16s does not set up\n", map);
        return;
    }
    std::vector<CampTurn> camps;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER start{};
    int64_t askedAtStart = 0;
    wgtest::FakeWindows windows;
    windows.onPost = [&](const wgtest::FakeWindows::Request& request) {
        if (request.map) {
            return;
        }
        if (request.message == WMU_OPEN_THINK_WINDOW) {
            QueryPerformanceCounter(&start);
            askedAtStart = ThinkPacing().askedMs;
        } else if (request.message == WMU_CLOSE_THINK_WINDOW && start.QuadPart != 0) {
            LARGE_INTEGER now;
            QueryPerformanceCounter(&now);
            camps.push_back(CampTurn{
                (now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart,
                static_cast<double>(ThinkPacing().askedMs - askedAtStart)});
            start.QuadPart = 0;
        }
    };
    windows.onRefresh = [&](KVWCRefresh what) {
        if (what == REFRESH_PHASE_STATE) {
            windows.ForgetNotes();
        }
    };
    windows.Install();
    game.StartGame();
    wgtest::WaitUntil([&] { return game.IsGameThreadFinished(); }, 3600 * 1000);
    game.ClearGame();

    std::vector<double> think;
    std::vector<double> paced;
    std::vector<double> ratio;
    for (const CampTurn& c : camps) {
        think.push_back(c.thinkMs);
        paced.push_back(c.pacedMs);
        ratio.push_back(c.pacedMs > 0 ? c.thinkMs / c.pacedMs : 0);
    }
    const auto worst = std::max_element(ratio.begin(), ratio.end());
    const size_t w = worst != ratio.end() ? static_cast<size_t>(worst - ratio.begin()) : 0;
    std::printf("%-16s %10zu %8.1f %8.1f %8.0f %8.3f   %8.1f %8.0f %8.3f\n", map, camps.size(),
                Median(think), camps.empty() ? 0.0 : *std::max_element(think.begin(), think.end()),
                Median(paced), Median(ratio), camps.empty() ? 0.0 : think[w],
                camps.empty() ? 0.0 : paced[w], camps.empty() ? 0.0 : ratio[w]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int turns = argc > 1 ? std::atoi(argv[1]) : 5;
    if (!wgbench::StartGame("think_bench")) {
        return 1;
    }
    std::printf("thinking per camp turn, ms (pauses off), against the pauses the turn asks for\n");
    std::printf("%-16s %10s %8s %8s %8s %8s   %8s %8s %8s\n", "map", "camp turns", "median", "worst",
                "paced", "ratio", "worst: ms", "paced", "ratio");
    for (const char* map : {"training.n7m", "fourseas.n7m", "eightcamps.n7m"}) {
        Bench(map, turns);
    }
    wgbench::EndGame();
    return 0;
}
