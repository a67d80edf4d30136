/// @file
/// Speed of the battle scene's frames: every frame of fights of every weapon of the sample data,
/// against a tank and against a battleship and the other way round (so that every fight kind of
/// the data is drawn, in the wide window too), drawn as the drawing thread draws it (both sides'
/// routines, names and icons into the scene's own back buffers). Prints by fight kind the worst
/// and the median time of a frame against the 33 ms between two frames; the goal is a worst frame
/// under 5 ms.
///
/// Run from the program folder (it reads the sample master data and the scene's pictures):
///     cd build/bin && ../wine-run ./battle_frame_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_draw_thread.h"
#include "battle/battle_layout.h"
#include "battle/battle_scene.h"
#include "battle/battle_scene_state.h"
#include "battle/battle_side.h"
#include "battle/battle_sprites.h"
#include "campaign/screen_bitmaps.h"
#include "data/data_path.h"
#include "data/fight_data.h"
#include "data/weapon.h"
#include "tests/bench/bench_game.h"

namespace {

constexpr double kFrameTime = 1000.0 / 30.0;
constexpr double kGoal = 5.0;
constexpr int kTank = 301;
constexpr int kBattleship = 401;

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

/// A side of weapon @p weaponId in camp @p camp firing its first slot with an effect.
KVWCBattleSide SideOf(const KVWCGame& game, int camp, int weaponId)
{
    KVWCBattleSide side{};
    const KVWCWeapon* weapon = game.GetWeapon(weaponId);
    side.camp = camp;
    side.weaponId = weaponId;
    side.terrain = 1;
    side.slot = -1;
    side.troopName = "第1戦闘団";
    side.weaponName = weapon != nullptr ? weapon->name : "";
    side.domain = weapon != nullptr ? weapon->GetDomain() : 3;
    const int units = weapon != nullptr ? std::clamp<int>(weapon->members, 1, 10) : 3;
    side.unitsBefore = units;
    side.unitsAfter = std::max(0, units - 2);
    side.hits = 2;
    side.critical = 1;
    if (const KVWCFightData* data = game.fightData.Get(weaponId)) {
        for (int slot = 0; slot < 5; ++slot) {
            if (data->groups[slot].effectKind != 0) {
                side.slot = slot;
                break;
            }
        }
    }
    return side;
}

struct FightTimes {
    std::string what;
    int kinds[2];
    bool wide;
    std::vector<double> frames;  ///< ms per frame, both sides: the fastest of the rounds
    double slowest = 0;          ///< ms of the slowest frame of any round, the machine's pauses in
};

/// Draws every frame of the fight of @p sides @p rounds times. A frame's time is the fastest of
/// its rounds: what the drawing costs, without the moments the busy machine gave to others.
FightTimes TimeFight(const KVWCBattleSide sides[2], KVWCBattleSprites& sprites,
                     KVWCBattleBackBuffer buffers[3], const KVWCBattleCanvas& icons, int rounds)
{
    FightTimes result;
    KVWCBattleSideData data[2];
    FindBattleSideData(sides, data);
    for (int round = 0; round < rounds; ++round) {
        std::srand(11 + round);
        KVWCBattleScript script;
        BuildBattleScript(sides, data, [] { return std::rand(); }, script);
        const int wide = ChooseWideWindow(script);
        const bool wideFlags[2] = {wide == 0, wide == 1};
        KVWCBattleBufferPainter painter;
        painter.context.script = &script;
        painter.context.sprites = &sprites;
        painter.icons = icons;
        for (int s = 0; s < 2; ++s) {
            const KVWCBattleBackBuffer& buffer = buffers[wideFlags[s] ? 2 : s];
            painter.context.canvas[s] = buffer.Canvas();
            painter.context.wide[s] = wideFlags[s];
            painter.dc[s] = buffer.GetDC();
        }
        sprites.Empty();
        sprites.LoadFight(script, wideFlags, false, [] { return std::rand(); },
                          painter.context.pictures);
        KVWCBattleClockState clock;
        clock.frame = 0;
        clock.lastDrawn = -1;
        clock.start = -1; // the first step starts the clock at 0
        if (round == 0) {
            result.kinds[0] = script.sides[0].fightKind;
            result.kinds[1] = script.sides[1].fightKind;
            result.wide = wide >= 0;
            result.frames.assign(static_cast<size_t>(script.totalFrames), 1e9);
        }
        for (int f = 0; f < script.totalFrames && f < static_cast<int>(result.frames.size()); ++f) {
            const int64_t at = (static_cast<int64_t>(f) * 1000 + 29) / 30;
            const double start = Now();
            StepBattleClock(clock, script, at, painter);
            const double took = Now() - start;
            result.frames[f] = std::min(result.frames[f], took);
            result.slowest = std::max(result.slowest, took);
        }
    }
    return result;
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!wgbench::StartGame("battle_frame_bench")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    game.fightData.Load(0, game);
    HFONT font = CreateBattleSceneFont();
    KVWCBattleBackBuffer buffers[3];
    for (int i = 0; i < 3; ++i) {
        if (!buffers[i].Create(i == 2 ? kBattleWideWidth : kBattleWindowWidth, font)) {
            std::printf("no back buffers\n");
            return 1;
        }
    }
    std::vector<uint16_t> iconPixels;
    int iconWidth = 0;
    int iconHeight = 0;
    KVWCBattleCanvas icons;
    if (ReadBattleIcons(AcquireScreenBitmap(SCREEN_BITMAP_CATEGORY), iconPixels, iconWidth,
                        iconHeight)) {
        icons = KVWCBattleCanvas::TopDown(iconPixels.data(), iconWidth, iconHeight);
    }
    std::string units;
    std::string battle;
    BuildDataPath(units, "", DATA_PATH_UNIT);
    BuildDataPath(battle, "", DATA_PATH_RF);
    KVWCBattleSprites sprites(units, battle);

    std::vector<FightTimes> fights;
    for (const KVWCFightData& record : game.fightData.GetRecords()) {
        const int id = record.weaponId;
        if (game.GetWeapon(id) == nullptr) {
            continue;
        }
        for (int other : {kTank, kBattleship}) {
            for (int attacking = 0; attacking < 2; ++attacking) {
                const KVWCBattleSide sides[2] = {
                    SideOf(game, 0, attacking == 0 ? id : other),
                    SideOf(game, 1, attacking == 0 ? other : id)};
                FightTimes times = TimeFight(sides, sprites, buffers, icons, rounds);
                times.what = std::to_string(sides[0].weaponId) + " -> " +
                             std::to_string(sides[1].weaponId);
                fights.push_back(std::move(times));
            }
        }
    }

    // By fight kind (of either side): every frame the kind took part in.
    std::map<int, std::vector<double>> byKind;
    std::vector<double> all;
    std::vector<double> wideFrames;
    for (const FightTimes& fight : fights) {
        for (int s = 0; s < 2; ++s) {
            byKind[fight.kinds[s]].insert(byKind[fight.kinds[s]].end(), fight.frames.begin(),
                                          fight.frames.end());
        }
        all.insert(all.end(), fight.frames.begin(), fight.frames.end());
        if (fight.wide) {
            wideFrames.insert(wideFrames.end(), fight.frames.begin(), fight.frames.end());
        }
    }
    std::printf("battle scene frames: %zu fights, %zu frames, each the fastest of %d rounds\n",
                fights.size(), all.size(), rounds);
    std::printf("%-10s %8s %10s %10s\n", "fight kind", "frames", "worst ms", "median ms");
    for (const auto& [kind, times] : byKind) {
        std::printf("%-10d %8zu %10.2f %10.2f\n", kind, times.size(),
                    *std::max_element(times.begin(), times.end()), Median(times));
    }
    if (!wideFrames.empty()) {
        std::printf("%-10s %8zu %10.2f %10.2f\n", "wide", wideFrames.size(),
                    *std::max_element(wideFrames.begin(), wideFrames.end()), Median(wideFrames));
    }
    const double worst = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    double slowestSeen = 0;
    for (const FightTimes& fight : fights) {
        slowestSeen = std::max(slowestSeen, fight.slowest);
    }
    std::printf("slowest frame of any round (with the machine's pauses): %.2f ms\n", slowestSeen);
    std::printf("all frames: worst %.2f ms, median %.2f ms; a frame every %.1f ms, goal under %.0f "
                "ms: %s\n",
                worst, Median(all), kFrameTime, kGoal, worst < kGoal ? "met" : "NOT met");
    // The slowest fights, to name what is slow.
    std::sort(fights.begin(), fights.end(), [](const FightTimes& a, const FightTimes& b) {
        return *std::max_element(a.frames.begin(), a.frames.end()) >
               *std::max_element(b.frames.begin(), b.frames.end());
    });
    std::printf("slowest fights (attacker -> defender weapon, fight kinds, worst frame):\n");
    for (size_t i = 0; i < fights.size() && i < 8; ++i) {
        const FightTimes& f = fights[i];
        const auto slowest = std::max_element(f.frames.begin(), f.frames.end());
        std::printf("  %-12s kinds %2d/%2d%s  %.2f ms at frame %d\n", f.what.c_str(), f.kinds[0],
                    f.kinds[1], f.wide ? " wide" : "     ", *slowest,
                    static_cast<int>(slowest - f.frames.begin()));
    }
    sprites.Empty();
    for (KVWCBattleBackBuffer& buffer : buffers) {
        buffer.Destroy();
    }
    DeleteObject(font);
    ReleaseScreenBitmap(SCREEN_BITMAP_CATEGORY);
    return 0;
}
