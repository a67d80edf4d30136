/// @file
/// Speed of the scanners' result list and their selection-sort finisher, beside plain code in
/// the same run: collecting 58,000 results against a std::vector, and sorting 10,000 results
/// with many equal scores against the literal selection sort (whose order the finisher keeps
/// exactly; the two orders are compared).
///
/// Run from the program folder:
///     cd build/bin && ../wine-run ./scanner_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "tests/bench/bench_game.h"

namespace {

/// A scanner whose results the bench adds and sorts.
class BenchScanner : public KVWCHexRingScanner {
public:
    using KVWCHexRingScanner::SortByScoreAscending;
    void Add(int number, int score) { AddResult(number & 0xFF, number >> 8, score, number); }
};

double Median(int rounds, const std::function<void()>& operation)
{
    const std::vector<double> times = wgbench::TimeRounds(rounds, operation);
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (!wgbench::StartGame("scanner_bench")) {
        return 1;
    }
    constexpr int kCollected = 58000;
    const double collect = Median(rounds, [] {
        BenchScanner scanner;
        for (int i = 0; i < kCollected; ++i) {
            scanner.Add(i, i);
        }
    });
    const double plainCollect = Median(rounds, [] {
        std::vector<KVWCScanResult> results;
        for (int i = 0; i < kCollected; ++i) {
            results.push_back(KVWCScanResult{i, i, i});
        }
    });
    std::printf("collect %d results      project %9.3f ms   std::vector %9.3f ms   ratio %5.2f\n",
                kCollected, collect, plainCollect, collect / plainCollect);

    constexpr int kSorted = 10000;
    std::vector<int> scores(kSorted);
    std::srand(3);
    for (int& score : scores) {
        score = std::rand() % 300; // many equal scores
    }
    std::vector<int> order;
    const double sort = Median(rounds, [&] {
        BenchScanner scanner;
        for (int i = 0; i < kSorted; ++i) {
            scanner.Add(i, scores[i]);
        }
        scanner.SortByScoreAscending();
        order.clear();
        for (int i = 0; i < kSorted; ++i) {
            order.push_back(scanner.GetResults()[i].extra);
        }
    });
    std::vector<int> literal;
    const double plainSort = Median(rounds, [&] {
        std::vector<std::pair<uint32_t, int>> items;
        for (int i = 0; i < kSorted; ++i) {
            items.push_back({static_cast<uint32_t>(scores[i]), i});
        }
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            size_t best = i;
            for (size_t j = i + 1; j < items.size(); ++j) {
                best = items[j].first <= items[best].first ? j : best;
            }
            std::swap(items[i], items[best]);
        }
        literal.clear();
        for (const auto& item : items) {
            literal.push_back(item.second);
        }
    });
    std::printf("sort %d results         project %9.3f ms   literal     %9.3f ms   ratio %5.2f%s\n",
                kSorted, sort, plainSort, sort / plainSort,
                order == literal ? "   (same order)" : "   ORDERS DIFFER");
    wgbench::EndGame();
    return 0;
}
