// Not a test: draws the frames of one fight with the game's own pictures, headless, into BMP
// files, for a look at the effect routines at full size.
//
//   battle_frames OUT W0 L0 T0 W1 L1 T1 [U0 A0 H0 U1 A1 H1] [STEP] [WIDE] [K0 E0 K1 E1]
//
// Side s fights with weapon Ws on layer Ls and terrain Ts; Us units before, As after, Hs hits
// (default 5 5 3 5 3 2); every STEP-th frame is written (default 5) as OUT/sS_fFFF.bmp; WIDE is
// the side with the wide window (-1 none, default the game's choice); Ks and Es force a side's
// fight kind and effect kind (-1 keeps the weapon's). It prints the slowest and the median frame.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/battle_side.h"
#include "data/fight_data.h"
#include "tests/battle/battle_picture_files.h"

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::vector<KVWCFightData> ReadFightData(const std::string& path)
{
    std::vector<KVWCFightData> records;
    const std::string bytes = wgtest::ReadFileBytes(path);
    bool current = false;
    uint32_t count = 0;
    if (!ParseFightDataLayout(bytes, current, count) || !current) {
        return records;
    }
    records.resize(count);
    std::memcpy(records.data(), bytes.data() + kFightDataMagicSize, count * sizeof(KVWCFightData));
    return records;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 8) {
        std::fprintf(stderr, "usage: battle_frames OUT W0 L0 T0 W1 L1 T1 [U0 A0 H0 U1 A1 H1] [STEP] [WIDE] [K0 E0 K1 E1]\n");
        return 2;
    }
    const std::string out = argv[1];
    auto arg = [&](int i, int fallback) { return i < argc ? std::atoi(argv[i]) : fallback; };
    const std::string folder = ProgramFolder();
    const std::vector<KVWCFightData> table = ReadFightData(folder + "qvrf\\unitdata.dat");

    KVWCBattleSide records[2]{};
    KVWCFightData data[2]{};
    const int defaults[6] = {5, 5, 3, 5, 3, 2};
    for (int s = 0; s < 2; ++s) {
        const int weapon = arg(2 + 3 * s, 0);
        for (const KVWCFightData& d : table) {
            if (d.weaponId == weapon) {
                data[s] = d;
            }
        }
        if (data[s].pictureNumber == 0) {
            data[s].pictureNumber = weapon;
        }
        KVWCBattleSide& r = records[s];
        r.camp = s + 1;
        r.weaponId = weapon;
        r.domain = arg(3 + 3 * s, 3);
        r.terrain = arg(4 + 3 * s, 1);
        r.slot = 0;
        r.unitsBefore = arg(8 + 3 * s, defaults[3 * s]);
        r.unitsAfter = arg(9 + 3 * s, defaults[3 * s + 1]);
        r.hits = arg(10 + 3 * s, defaults[3 * s + 2]);
        r.weaponName = "weapon";
        r.troopName = "troop";
        r.kindName = "kind";
    }
    const int step = std::max(1, arg(14, 5));
    // Fight kind and effect kind of each side can be forced, for the kinds no weapon has.
    for (int s = 0; s < 2; ++s) {
        const int kind = arg(16 + 2 * s, -1);
        const int effect = arg(17 + 2 * s, -1);
        if (kind >= 0) {
            data[s].kind = static_cast<uint8_t>(kind);
        }
        if (effect >= 0) {
            data[s].groups[0].effectKind = static_cast<int16_t>(effect);
        }
    }

    const KVWCBattleSideData sideData[2] = {{&data[0], -1}, {&data[1], -1}};
    KVWCBattleScript script;
    std::srand(7);
    BuildBattleScript(records, sideData, [] { return std::rand(); }, script);
    const int wideSide = arg(15, ChooseWideWindow(script));
    bool wide[2] = {wideSide == 0, wideSide == 1};

    KVWCBattleSprites sprites(folder + "qvunit\\", folder + "qvrf\\");
    KVWCBattleDrawContext context;
    sprites.LoadFight(script, wide, false, [] { return std::rand(); }, context.pictures);
    context.script = &script;
    context.sprites = &sprites;
    std::vector<uint16_t> bits[2];
    for (int s = 0; s < 2; ++s) {
        const int w = wide[s] ? 960 : 500;
        bits[s].assign(static_cast<size_t>(w) * 300, 0);
        context.canvas[s] = KVWCBattleCanvas::BottomUp(bits[s].data(), w, 300);
        context.wide[s] = wide[s];
    }
    context.playSound = [](int side, int part) { std::printf("sound: side %d part %d\n", side, part); };

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int f = 0; f < script.totalFrames; ++f) {
        LARGE_INTEGER t0, t1;
        QueryPerformanceCounter(&t0);
        const int phase = f / kBattlePhaseFrames;
        for (int s = 0; s < 2; ++s) {
            if (script.sides[s].script[phase] == PHASE_EMPTY) {
                DrawBattleEmptySide(context, s);
                continue;
            }
            DrawBattleSideFrame(context, f, s, phase);
            if (script.sides[1 - s].effectKind == 83 && script.sides[s].script[phase] == PHASE_BE_HIT) {
                DrawBattleImpactOverlay(context, f - phase * kBattlePhaseFrames, s);
            }
        }
        QueryPerformanceCounter(&t1);
        times.push_back(1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) / frequency.QuadPart);
        if (f % step != 0) {
            continue;
        }
        for (int s = 0; s < 2; ++s) {
            const KVWCBattleCanvas& c = context.canvas[s];
            std::vector<uint16_t> top(static_cast<size_t>(c.width) * c.height);
            for (int y = 0; y < c.height; ++y) {
                std::copy(c.Row(y), c.Row(y) + c.width, top.begin() + static_cast<ptrdiff_t>(y) * c.width);
            }
            char name[64];
            std::snprintf(name, sizeof name, "s%d_f%03d.bmp", s, f);
            battle_test::WriteFiveBmp(out + "\\" + name, c.width, c.height, top);
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("fight kinds %d/%d, effects %d/%d, %d frames, sprites %d; both sides: median %.2f ms, worst %.2f ms\n",
                script.sides[0].fightKind, script.sides[1].fightKind, script.sides[0].effectKind,
                script.sides[1].effectKind, script.totalFrames, sprites.Count(), times[times.size() / 2],
                times.back());
    return 0;
}
