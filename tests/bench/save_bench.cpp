/// @file
/// Speed of saving and loading the largest game: the 256 × 256 map with every troop array full,
/// fog of war on with layered sight. The load is timed beside a plain read of the save's bytes
/// into memory, in the same run, and the ratio printed; the save, the preview of the file
/// dialogs and the companion history are timed too.
///
/// Run from the program folder (it reads the sample master data there):
///     cd build/bin && ../wine-run ./save_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/history.h"
#include "game/save_preview.h"
#include "tests/bench/bench_game.h"

namespace {

/// The median time of @p operation over @p rounds runs.
double Median(int rounds, const std::function<void()>& operation)
{
    const std::vector<double> times = wgbench::TimeRounds(rounds, operation);
    return times[times.size() / 2];
}

/// The plain way to a file's bytes: its size, one buffer, one read.
size_t ReadBytes(const char* path)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::vector<char> bytes(GetFileSize(file, nullptr));
    DWORD done = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    CloseHandle(file);
    return done;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (!wgbench::StartGame("save_bench")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    wgbench::FillLargestMap(game);
    game.ruleBlock.options[RULE_RECON_LAYERED] = 1;
    game.RebuildSight();
    game.settings.writeHistory = 1;
    for (int i = 0; i < 5000; ++i) {
        game.GetHistory().AddProductionDone(i % 8, i % 1000);
    }
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "save_bench.g7n";
    const std::string history = std::string(temp) + "save_bench.h7n";

    const double save = Median(rounds, [&] { game.SaveGame(path.c_str(), 0, 0); });
    size_t bytes = 0;
    const double read =
        Median(rounds, [&] { bytes = ReadBytes(path.c_str()) + ReadBytes(history.c_str()); });
    int loaded = 0;
    const double load = Median(rounds, [&] { loaded = game.LoadGame(path.c_str(), 0); });
    // The load ends by rebuilding what a save does not hold; the attack coverage of every troop
    // is the largest part of that.
    const double coverage = Median(rounds, [&] { game.UpdateAttackCoverage(); });
    KVWCMapHeader header{};
    KVWCSavePreview preview;
    preview.mapHeader = &header;
    const double look = Median(rounds, [&] { game.ReadSavePreview(path.c_str(), preview, 0); });

    std::printf("map 256 x 256, 9000 troops, fog of war with layered sight, 5000 history "
                "entries; %zu bytes with the history; median of %d rounds\n",
                bytes, rounds);
    std::printf("save (and its history)              %9.3f ms\n", save);
    std::printf("read the bytes of both files        %9.3f ms\n", read);
    std::printf("load (read, check, rebuild)         %9.3f ms   %5.1f times the read%s\n", load,
                load / read, loaded == 1 ? "" : "   LOAD FAILED");
    std::printf("  of which the attack coverage      %9.3f ms   (the rest %4.1f times the read)\n",
                coverage, (load - coverage) / read);
    std::printf("preview with thumbnail              %9.3f ms\n", look);

    DeleteFileA(path.c_str());
    DeleteFileA(history.c_str());
    wgbench::EndGame();
    return 0;
}
