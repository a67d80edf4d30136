/// @file
/// Not a test: frames of one fight drawn by the battle scene's effect routines with the program's
/// own pictures, laid out on one sheet, for looking at the effect art without the windows and
/// their clock. Run from the program folder:
///     battle_frames.exe <attacker weapon> <defender weapon> <sheet.bmp> [domain terrain [step]]
/// Both sides stand on @p domain (height layer, default 3, the ground) and @p terrain (default 1);
/// every @p step-th frame (default 6) of the fight is drawn, four across: in each pair of rows the
/// attacker's window above the defender's, so that pair r, column c is frame (4 r + c) × step.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/battle_scene_state.h"
#include "battle/battle_sprites.h"
#include "data/data_path.h"
#include "tests/support/look_program.h"
#include "tools/pictures/bmp.h"

namespace {

/// The 8-bit colour of a 5-5-5 pixel.
wgpic::Colour Widen(uint16_t p)
{
    auto c = [](int v) { return static_cast<wgpic::Colour>(v << 3 | v >> 2); };
    return c(p >> 10 & 31) << 16 | c(p >> 5 & 31) << 8 | c(p & 31);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (__argc < 4) {
        std::fprintf(stderr, "usage: battle_frames <attacker weapon> <defender weapon> <sheet.bmp> [domain terrain [step]]\n");
        return 2;
    }
    if (!wgtest::StartLookProgram(instance, show, "battle_frames")) {
        return 1;
    }
    KVWCGame& game = *g_game;
    game.fightData.Load(0, game);
    const int domain = __argc > 5 ? std::atoi(__argv[4]) : 3;
    const int terrain = __argc > 5 ? std::atoi(__argv[5]) : 1;
    const int step = __argc > 6 ? std::max(1, std::atoi(__argv[6])) : 6;

    KVWCBattleSide records[2]{};
    KVWCBattleSideData data[2];
    for (int s = 0; s < 2; ++s) {
        KVWCBattleSide& r = records[s];
        r.camp = s + 1;
        r.weaponId = std::atoi(__argv[1 + s]);
        r.domain = domain;
        r.terrain = terrain;
        r.slot = 0;
        r.unitsBefore = 5;
        r.unitsAfter = s == 0 ? 4 : 2;
        r.hits = s == 0 ? 3 : 1;
        data[s].fightData = game.fightData.Get(r.weaponId);
        if (const KVWCWeapon* weapon = game.GetWeapon(r.weaponId)) {
            data[s].weaponKind = weapon->kind;
        }
    }
    KVWCBattleScript script;
    BuildBattleScript(records, data, [] { return rand(); }, script);
    const int wideSide = ChooseWideWindow(script);
    const bool wide[2] = {wideSide == 0, wideSide == 1};

    std::string units, battle;
    BuildDataPath(units, "", DATA_PATH_UNIT);
    BuildDataPath(battle, "", DATA_PATH_RF);
    KVWCBattleSprites sprites(units, battle);
    KVWCBattleDrawContext context;
    sprites.LoadFight(script, wide, false, [] { return rand(); }, context.pictures);
    context.script = &script;
    context.sprites = &sprites;
    std::vector<uint16_t> bits[2];
    for (int s = 0; s < 2; ++s) {
        const int w = wide[s] ? 960 : 500;
        bits[s].assign(static_cast<size_t>(w) * 300, 0);
        context.canvas[s] = KVWCBattleCanvas::BottomUp(bits[s].data(), w, 300);
        context.wide[s] = wide[s];
    }

    // Every frame is drawn in order (the routines keep state from frame to frame); every
    // step-th is copied onto the sheet.
    constexpr int kAcross = 4;
    const int shown = (script.totalFrames + step - 1) / step;
    const int rows = (shown + kAcross - 1) / kAcross;
    const int sideWidth[2] = {context.canvas[0].width, context.canvas[1].width};
    wgpic::Image out(kAcross * (std::max(sideWidth[0], sideWidth[1]) + 4), 2 * rows * 304, 0x202020);
    for (int f = 0; f < script.totalFrames; ++f) {
        const int phase = f / kBattlePhaseFrames;
        for (int s = 0; s < 2; ++s) {
            if (script.sides[s].script[phase] == PHASE_EMPTY) {
                DrawBattleEmptySide(context, s);
            } else {
                DrawBattleSideFrame(context, f, s, phase);
                const int other = 1 - s;
                if (script.sides[other].effectKind == 83 && script.sides[s].script[phase] == PHASE_BE_HIT) {
                    DrawBattleImpactOverlay(context, f - phase * kBattlePhaseFrames, s);
                }
            }
        }
        if (f % step != 0) {
            continue;
        }
        const int index = f / step;
        const int column = index % kAcross, row = index / kAcross;
        for (int s = 0; s < 2; ++s) {
            const KVWCBattleCanvas& c = context.canvas[s];
            const int ox = column * (std::max(sideWidth[0], sideWidth[1]) + 4);
            const int oy = (2 * row + s) * 304;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    out.Set(ox + x, oy + y, Widen(c.Row(y)[x]));
                }
            }
        }
    }
    const std::string bytes = wgpic::Encode(out);
    std::ofstream file(__argv[3], std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::fprintf(stderr, "battle_frames: %d frames, fight kinds %d and %d, effect kinds %d and %d, wide side %d\n",
                 script.totalFrames, script.sides[0].fightKind, script.sides[1].fightKind,
                 script.sides[0].effectKind, script.sides[1].effectKind, wideSide);
    return file ? 0 : 1;
}
