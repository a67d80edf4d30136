// The drivers: one per family of fight kinds, each placing the side's units (a formation of up
// to ten, or a single body), drawing them back to front with their shots, the fire arriving on
// them, their explosions and their destruction.
#include <algorithm>
#include <cmath>

#include "battle/battle_clock.h"
#include "battle/battle_effects_draw.h"

namespace battle_fx {

namespace {

using namespace battle_sheets;

struct Point {
    int x, y;
};

/// A formation's tables: the place of each unit in a 500-pixel buffer, its start and end in a
/// wide one, and its distance row.
struct Formation {
    Point place[kBattleUnits];
    Point wideStart[kBattleUnits];
    Point wideEnd[kBattleUnits];
    int row[kBattleUnits];
};

// Fight kinds 0, 4, 6.
constexpr Formation kFormationA{
    {{20, 162}, {252, 146}, {92, 144}, {122, 129}, {348, 128}, {378, 113}, {52, 62}, {116, 48}, {284, 46}, {348, 32}},
    {{1316, 162}, {1084, 146}, {1268, 144}, {1238, 129}, {1036, 128}, {1000, 113}, {1352, 62}, {1288, 48}, {1056, 46}, {992, 32}},
    {{-160, 162}, {-400, 146}, {-130, 144}, {-160, 129}, {-360, 128}, {-390, 113}, {-88, 62}, {-160, 48}, {-380, 46}, {-440, 32}},
    {0, 0, 1, 1, 2, 2, 3, 3, 3, 3}};

// Fight kind 3: a looser line, wider apart, fewer rows deep.
constexpr Formation kFormationB{
    {{30, 168}, {270, 160}, {150, 140}, {380, 132}, {60, 110}, {240, 104}, {400, 92}, {130, 64}, {300, 58}, {200, 38}},
    {{1300, 168}, {1060, 160}, {1200, 140}, {980, 132}, {1320, 110}, {1120, 104}, {960, 92}, {1250, 64}, {1060, 58}, {1160, 38}},
    {{-170, 168}, {-410, 160}, {-250, 140}, {-480, 132}, {-140, 110}, {-330, 104}, {-500, 92}, {-220, 64}, {-400, 58}, {-300, 38}},
    {0, 0, 1, 1, 2, 2, 2, 3, 3, 3}};

// Fight kind 5: a loose skirmish line close to the ground.
constexpr Formation kFormationKind5{
    {{24, 186}, {150, 180}, {280, 184}, {86, 150}, {210, 146}, {340, 150}, {40, 116}, {170, 110}, {300, 114}, {400, 92}},
    {{1290, 186}, {1160, 180}, {1030, 184}, {1220, 150}, {1100, 146}, {980, 150}, {1280, 116}, {1140, 110}, {1010, 114}, {930, 92}},
    {{-150, 186}, {-280, 180}, {-410, 184}, {-220, 150}, {-340, 146}, {-460, 150}, {-160, 116}, {-300, 110}, {-430, 114}, {-500, 92}},
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}};

// Second formation, four table sets (fight kinds 10, 12, 13; 11; 14, 15; 16).
constexpr Formation kSecondFormations[4] = {
    {{{40, 150}, {260, 140}, {150, 110}, {360, 102}, {70, 76}, {250, 70}, {400, 56}, {150, 44}, {320, 34}, {220, 24}},
     {{1280, 150}, {1060, 140}, {1170, 110}, {960, 102}, {1250, 76}, {1070, 70}, {920, 56}, {1170, 44}, {1000, 34}, {1100, 24}},
     {{-180, 150}, {-400, 140}, {-290, 110}, {-500, 102}, {-210, 76}, {-390, 70}, {-540, 56}, {-290, 44}, {-460, 34}, {-360, 24}},
     {0, 0, 1, 1, 2, 2, 2, 3, 3, 3}},
    {{{60, 160}, {300, 152}, {180, 124}, {50, 92}, {300, 90}, {170, 64}, {390, 60}, {80, 40}, {260, 34}, {400, 26}},
     {{1260, 160}, {1020, 152}, {1140, 124}, {1270, 92}, {1020, 90}, {1150, 64}, {930, 60}, {1240, 40}, {1060, 34}, {920, 26}},
     {{-160, 160}, {-400, 152}, {-280, 124}, {-150, 92}, {-400, 90}, {-270, 64}, {-490, 60}, {-180, 40}, {-360, 34}, {-500, 26}},
     {0, 0, 1, 2, 2, 2, 2, 3, 3, 3}},
    {{{20, 140}, {200, 136}, {370, 130}, {100, 96}, {280, 92}, {30, 60}, {190, 58}, {350, 54}, {110, 32}, {270, 28}},
     {{1300, 140}, {1120, 136}, {950, 130}, {1220, 96}, {1040, 92}, {1290, 60}, {1130, 58}, {970, 54}, {1210, 32}, {1050, 28}},
     {{-140, 140}, {-320, 136}, {-490, 130}, {-220, 96}, {-400, 92}, {-150, 60}, {-310, 58}, {-470, 54}, {-230, 32}, {-390, 28}},
     {0, 0, 0, 1, 1, 2, 2, 2, 3, 3}},
    {{{80, 150}, {320, 150}, {200, 120}, {90, 90}, {330, 90}, {210, 66}, {100, 44}, {340, 44}, {220, 28}, {400, 20}},
     {{1240, 150}, {1000, 150}, {1120, 120}, {1230, 90}, {990, 90}, {1110, 66}, {1220, 44}, {980, 44}, {1100, 28}, {920, 20}},
     {{-100, 150}, {-340, 150}, {-220, 120}, {-110, 90}, {-350, 90}, {-230, 66}, {-120, 44}, {-360, 44}, {-240, 28}, {-420, 20}},
     {0, 0, 1, 1, 1, 2, 2, 2, 3, 3}},
};

/// Explosion offsets from a unit's place by distance row.
constexpr Point kBlastOffsetA[4] = {{28, -32}, {18, -42}, {-2, -50}, {0, -40}};
constexpr Point kBlastOffsetKind5[4] = {{28, -15}, {18, -24}, {20, -6}, {12, -19}};
constexpr Point kBlastOffsetSecond[4] = {{-6, -40}, {-14, -50}, {0, -30}, {-10, -40}};

/// How a formation driver looks: its tables, its explosion and how its units move.
struct FormationLook {
    const Formation* tables;
    const Point* blastOffset;
    int nearPart;
    Block nearBlast; ///< rows 0-2 (0-1 for the second formation)
    int farPart;
    Block farBlast;
    int farFromRow;  ///< the first row drawn with the far explosion
    bool bob;        ///< the gentle bob of kinds 0-6
    bool infantry;   ///< kind 5: its own bob and a four-frame walk
    bool driveIn;    ///< the second formation's lead-in and recoil
};

/// A unit's place; in a wide buffer it crosses from its start to its end in 150 frames, and
/// stays at its start while @p f is below 0.
void Place(const Formation& t, int unit, bool wide, int f, int& x, int& y)
{
    if (!wide) {
        x = t.place[unit].x;
        y = t.place[unit].y;
        return;
    }
    const int g = std::max(f, 0) % 150;
    x = t.wideStart[unit].x + (t.wideEnd[unit].x - t.wideStart[unit].x) * g / 150;
    y = t.wideStart[unit].y + (t.wideEnd[unit].y - t.wideStart[unit].y) * g / 150;
}

bool IsLeadIn(const SideDraw& d)
{
    return d.me.script[0] == PHASE_LEAD_IN;
}

int UnitFrame(const SideDraw& d, int unit, bool infantry)
{
    const int r = d.me.random[0][unit];
    return infantry ? (d.frame + r) % 4 : (d.frame / 2 + r);
}

/// A destroyed unit moves out of its place from 8 frames after the hit.
Point BlownAway(const SideDraw& d, int hitFrame)
{
    const int t = std::max(0, d.frame - hitFrame - 8);
    return {8 * t, 4 * t};
}

/// Draws a unit of a formation or a single body, whole or fading out after its last hit; false
/// once it is gone.
bool DrawBody(const SideDraw& d, int unit, int row, int unitFrame, int x, int y, bool blowAway,
              int cutBottom)
{
    const int present = d.me.presence[unit];
    const int hit = d.me.hitFrame[unit];
    int mode = 16;
    if (present <= 0) {
        if (hit < 0 || d.frame - hit >= 15) {
            return false;
        }
        mode = hit + 16 - d.frame;
        if (blowAway) {
            const Point away = BlownAway(d, hit);
            x += away.x;
            y += away.y;
        }
    }
    const KVWCBattleSprite* unitSprite = d.Unit();
    if (unitSprite == nullptr) {
        return true;
    }
    KVWCCell cell = unitSprite->UnitCell(row, unitFrame);
    cell.h = std::max(0, cell.h - cutBottom);
    const int at = d.Mirror() ? d.canvas.width - x - cell.w : x;
    DrawBlended(d.canvas, at, y, unitSprite->View(), cell, mode, false);
    return true;
}

/// The explosion after the last hit on a unit, and the smoke of a unit that survived it.
void DrawAfterHit(const SideDraw& d, int unit, int row, int x, int y, const FormationLook& look)
{
    const int hit = d.me.hitFrame[unit];
    if (hit < 0 || d.frame < hit) {
        return;
    }
    // The row offsets place the explosion's foot on a unit picture of 196 × 96 at full size;
    // a picture of another size moves it by the difference, centred and bottom-aligned.
    int w, h;
    UnitSize(d, row, w, h);
    const int scale = kBattleRowScale[row];
    const Point offset{look.blastOffset[row].x + (w - 196 * scale / 100) / 2,
                       look.blastOffset[row].y + h - 96 * scale / 100};
    Point away{0, 0};
    if (d.me.presence[unit] <= 0) {
        away = BlownAway(d, hit);
    }
    const bool far = row >= look.farFromRow;
    const Block& blast = far ? look.farBlast : look.nearBlast;
    const int bx = x + offset.x + away.x;
    const int by = y + offset.y + away.y;
    const bool exploding = DrawSequence(d, d.Part(far ? look.farPart : look.nearPart), blast, hit, 3, bx, by);
    if (!exploding && d.me.presence[unit] > 0) {
        // A unit that took the hit and lives on smokes for a while.
        const Block& smoke = far ? kSmokeSmall : kSmokeLarge;
        DrawSequence(d, d.Part(PART_SMOKE), smoke, hit + 24, 3, bx + (blast.w - smoke.w) / 2,
                     by + blast.h - smoke.h, 11);
    }
}

void FormationDriver(const SideDraw& d, const FormationLook& look)
{
    DrawBackground(d, true, false);
    if (d.side == 0 && d.me.effectKind == kEffectNoLeadIn && d.frame > 74) {
        return;
    }
    const int entry = d.Entry();
    const bool fire = entry == PHASE_FIRE && d.me.effectKind != 0;
    const bool beHit = d.IsBeingHit();
    const int f = IsLeadIn(d) && !look.driveIn ? d.frame - kBattlePhaseFrames : d.frame;
    const bool cut = look.driveIn && (d.pictures.backgroundNumber == 28 || d.pictures.backgroundNumber == 29);
    for (int i = kBattleUnits - 1; i >= 0; --i) {
        const Formation& t = *look.tables;
        int x, y;
        Place(t, i, d.wide, f, x, y);
        if (look.driveIn) {
            if (IsLeadIn(d) && d.frame < kBattlePhaseFrames) {
                x += (37500 - 500 * d.frame) / 75;
            }
            if (d.side == 0 && d.me.effectKind == kEffectNoLeadIn && d.frame >= 18) {
                x += d.frame > 75 ? -100 : (1800 - 100 * d.frame) / 57;
            }
        }
        const int row = t.row[i];
        const int r1 = d.me.random[0][i];
        const int r2 = d.me.random[1][i];
        int h = 0;
        if (look.infantry) {
            h = InfantryBob(d.frame, r1, r2, d.me.presence[i]);
        } else if (look.bob) {
            h = FormationBob(d.frame, r1, r2, d.me.presence[i]);
        }
        const int scale = kBattleRowScale[row];
        DrawBody(d, i, row, UnitFrame(d, i, look.infantry), x, y + h, true, cut ? 20 * scale / 100 : 0);
        if (fire && d.me.target[i] >= 0 && d.me.presence[i] > 0) {
            DispatchShot(d, d.Local() - d.me.random[2][i] % 30, x, y + h, row, i);
        }
        if (beHit) {
            int w, uh;
            UnitSize(d, row, w, uh);
            ImpactsOn(d, i, Aim{x + w / 2, y + h + uh / 2}, row);
        }
        DrawAfterHit(d, i, row, x, y + h, look);
    }
}

// ---------------------------------------------------------------------------------------------
// Single bodies

/// The fire that has landed on a single body: each landing shows its burst around the body.
template <class Burst> void ForEachLanding(const SideDraw& d, Burst burst)
{
    for (int j = 0; j < kBattleUnits; ++j) {
        if (d.me.work[j] > 0) {
            burst(j, d.me.work[j] - 1, d.other.random[0][j]);
        }
    }
}

/// The drift of a ship or a submarine across its window.
int DriftX(const SideDraw& d)
{
    const int a = d.frame;
    if (d.context.script->totalFrames <= 150) {
        return 140 - (140 * a + 10500) / 300;
    }
    return 140 - 140 * a / 300;
}

/// Shots of a single body: its firing units all leave from the body.
void BodyShots(const SideDraw& d, int x, int y, int spreadX, int spreadY)
{
    if (d.Entry() != PHASE_FIRE || d.me.effectKind == 0 || d.me.presence[0] <= 0) {
        return;
    }
    for (int i = 0; i < kBattleUnits; ++i) {
        if (d.me.target[i] < 0) {
            continue;
        }
        const int sx = x + (spreadX != 0 ? (i % 2 == 0 ? -spreadX : spreadX) : 0);
        const int sy = y + (spreadY != 0 ? d.me.random[1][i] % spreadY : 0);
        DispatchShot(d, d.Local() - d.me.random[2][i] % 30, sx, sy, 0, i);
    }
}

bool IsTorpedoKind(int effectKind)
{
    return effectKind == 13 || effectKind == 72 || effectKind == 73 || effectKind == 76 || effectKind == 77;
}

void SingleOnWater(const SideDraw& d)
{
    const int entry = d.Entry();
    DrawBackground(d, true, entry == PHASE_FIRE || d.IsBeingHit());
    const int kind = d.me.fightKind;
    const int x = kind == 22 ? 80 : DriftX(d);
    const int y = kind == 23 ? 110 : 100;
    DrawBody(d, 0, 0, d.frame / 4, x, y, false, 0);
    BodyShots(d, x, y, 0, 0);
    if (d.IsBeingHit()) {
        ImpactsOn(d, 0, Aim{x + 12, 206, 200, 0}, 0);
    }
    const bool column = IsTorpedoKind(d.other.effectKind) && kind != 22;
    ForEachLanding(d, [&](int, int start, int r) {
        if (column) {
            DrawWaterColumn(d, start, x + 2 * r + 68 - kWaterColumn.w / 2, 154 - kWaterColumn.h / 2);
        } else {
            DrawSequence(d, d.Part(PART_SHIP_BLAST), kShipBlast, start, 3, x + 2 * r - 60, 160 - kShipBlast.h / 2);
        }
    });
}

void SingleVariant(const SideDraw& d)
{
    const int entry = d.Entry();
    const bool animate = entry == PHASE_FIRE || d.IsBeingHit();
    if (d.pictures.alternateBackground >= 0) {
        DrawBackgroundPicture(d, d.pictures.alternateBackground, d.pictures.alternateBackgroundNumber, true, animate);
    } else {
        DrawBackground(d, true, animate);
    }
    const int x = DriftX(d);
    const int y = 80;
    DrawBody(d, 0, 0, d.frame / 4, x, y, false, 0);
    BodyShots(d, x, y, 0, 0);
    int w, h;
    UnitSize(d, 0, w, h);
    if (d.IsBeingHit()) {
        ImpactsOn(d, 0, Aim{x + w / 4, y + h / 2 - 15, w / 2, 30}, 0);
    }
    const int e = d.other.effectKind;
    const bool strip = e == 72 || e == 73 || e == 75;
    int landed = 0;
    ForEachLanding(d, [&](int, int start, int r) {
        if (strip) {
            // The torpedoes' columns rise one beside the other along the hull.
            DrawWaterColumn(d, start, x + 20 + 56 * landed, 220 - kWaterColumn.h);
        }
        DrawFlashes(d, start, x + w / 2 + (r % 40) - 20, y + h / 2, d.me.presence[0] <= 0);
        ++landed;
    });
}

void SingleFixed(const SideDraw& d)
{
    DrawBackground(d, false, false);
    const int x = 80;
    const int y = 62;
    DrawBody(d, 0, 0, d.frame / 4, x, y, false, 0);
    BodyShots(d, x, y, 0, 0);
    if (d.IsBeingHit()) {
        ImpactsOn(d, 0, Aim{x + 60, 150, 160, 20}, 0);
    }
    ForEachLanding(d, [&](int, int start, int r) {
        DrawSequence(d, d.Part(PART_SHIP_BLAST), kShipBlast, start, 3, 2 * r + 20, 134);
    });
}

void SingleGeneral(const SideDraw& d)
{
    const int entry = d.Entry();
    DrawBackground(d, true, false);
    const int a = d.frame;
    int x = d.wide ? 1000 - a * 88 / 10 : 100;
    if (d.me.effectKind == 83) {
        // The strike leaves its side: it crosses the window in its fire phase and is gone after.
        if (entry != PHASE_FIRE) {
            return;
        }
        x = 500 - 820 * d.Local() / kBattlePhaseFrames;
    }
    const int bob = FormationBob(a, d.me.random[0][0], d.me.random[1][0], d.me.presence[0]);
    int y = 75 + bob;
    int bx = x;
    int by = y;
    if (d.me.presence[0] <= 0 && d.me.hitFrame[0] >= 0) {
        const int t = a - d.me.hitFrame[0];
        bx += 6 * t;
        by += t;
    }
    // Rotors turn a frame of their picture every frame; wheels and propellers every other one.
    const KVWCBattleSprite* unit = d.Unit();
    const int unitFrame = unit != nullptr && unit->letter == 'h' ? d.frame : d.frame / 2;
    DrawBody(d, 0, 0, unitFrame, bx, by, false, 0);
    const int e = d.me.effectKind;
    const bool fromBody = e == 16 || e == 17 || e == 82;
    // The shots leave from the weapon's muzzle, spread a little; the fire arriving is spread
    // over the middle of the body.
    BodyShots(d, x, y, fromBody ? 0 : 5, fromBody ? 0 : 10);
    int w, h;
    UnitSize(d, 0, w, h);
    if (d.IsBeingHit()) {
        ImpactsOn(d, 0, Aim{x + w / 2 - 10, y + h / 2 - 10, 20, 20}, 0);
    }
    ForEachLanding(d, [&](int j, int start, int r) {
        const Block& blast = kGroundBlastSmall;
        const int ex = bx + w / 2 - blast.w / 2 - 20 + (r % 40);
        const int ey = by + h / 2 - blast.h / 2 - 15 + (d.other.random[1][j] % 30);
        DrawSequence(d, d.Part(PART_GROUND_BLAST), blast, start, 3, ex, ey);
    });
}

/// Running units: they cross the window from the right, each on its own lane and in its own
/// time, and smoke where they fall.
void RunningUnits(const SideDraw& d, bool standing)
{
    DrawBackground(d, false, false);
    const int entry = d.Entry();
    for (int i = kBattleUnits - 1; i >= 0; --i) {
        const int row = std::min(3, (kBattleUnits - 1 - i) / 3);
        const int r1 = d.me.random[0][i];
        const int r2 = d.me.random[1][i];
        const int laneY = 200 - 36 * row + r2 % 12;
        // A runner enters at the right edge and leaves at the left, 24 pixels a frame.
        const int period = (d.Width() + 140) / 24 + 1;
        auto placeAt = [&](int frame) {
            return standing ? 40 + (i * 47 + r1) % 400 : d.Width() + 20 - 24 * ((frame + r1) % period);
        };
        const int x = placeAt(d.frame);
        const int hit = d.me.hitFrame[i];
        if (d.me.presence[i] <= 0 && hit >= 0) {
            // Where a runner fell it burns out in smoke.
            const int fallX = placeAt(hit);
            DrawSequence(d, d.Part(PART_GROUND_BLAST), kGroundBlastSmall, hit, 3, fallX - 20, laneY - 80);
            DrawSequence(d, d.Part(PART_SMOKE), kSmokeSmall, hit + 12, 3, fallX, laneY - 40, 12);
            continue;
        }
        DrawBody(d, i, row, d.frame + r1, x, laneY, false, 0);
        if (entry == PHASE_FIRE && d.me.target[i] >= 0 && d.me.effectKind != 0 && d.me.presence[i] > 0) {
            DispatchShot(d, d.Local() - d.me.random[2][i] % 30, x, laneY, row, i);
        }
        if (d.IsBeingHit()) {
            int w, h;
            UnitSize(d, row, w, h);
            ImpactsOn(d, i, Aim{x + w / 2, laneY + h / 2}, row);
        }
    }
}

} // namespace

void RunDriver(const SideDraw& d)
{
    static constexpr FormationLook kLookA{&kFormationA,       kBlastOffsetA,     PART_GROUND_BLAST,
                                          kGroundBlastLarge, PART_GROUND_BLAST, kGroundBlastSmall,
                                          3,                 true,              false,
                                          false};
    static constexpr FormationLook kLookB{&kFormationB,       kBlastOffsetA,     PART_GROUND_BLAST,
                                          kGroundBlastLarge, PART_GROUND_BLAST, kGroundBlastSmall,
                                          3,                 true,              false,
                                          false};
    static constexpr FormationLook kLookKind5{&kFormationKind5, kBlastOffsetKind5, PART_SMALL_BLAST,
                                              kSmallBlastLarge, PART_SMALL_BLAST,  kSmallBlastSmall,
                                              3,                false,             true,
                                              false};
    switch (BattleRoutineOf(d.me.fightKind, d.other.effectKind)) {
    case ROUTINE_FORMATION_A:
        FormationDriver(d, kLookA);
        break;
    case ROUTINE_FORMATION_B:
        FormationDriver(d, kLookB);
        break;
    case ROUTINE_FORMATION_KIND5:
        FormationDriver(d, kLookKind5);
        break;
    case ROUTINE_FORMATION2_A:
    case ROUTINE_FORMATION2_B:
    case ROUTINE_FORMATION2_C:
    case ROUTINE_FORMATION2_D: {
        const int set = BattleRoutineOf(d.me.fightKind, d.other.effectKind) - ROUTINE_FORMATION2_A;
        const FormationLook look{&kSecondFormations[set], kBlastOffsetSecond, PART_LARGE_BLAST, kLargeBlast,
                                 PART_MEDIUM_BLAST,       kMediumBlast,       2,                false,
                                 false,                   true};
        FormationDriver(d, look);
        break;
    }
    case ROUTINE_SINGLE_ON_WATER:
        SingleOnWater(d);
        break;
    case ROUTINE_SINGLE_VARIANT:
        SingleVariant(d);
        break;
    case ROUTINE_SINGLE_FIXED:
        SingleFixed(d);
        break;
    case ROUTINE_RUNNING_A:
        RunningUnits(d, false);
        break;
    case ROUTINE_RUNNING_B:
        RunningUnits(d, true);
        break;
    case ROUTINE_SINGLE_GENERAL:
        SingleGeneral(d);
        break;
    case ROUTINE_NONE:
        DrawBackground(d, false, false);
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Formation numbers

int FormationBob(int a, int random1, int random2, int presence)
{
    const int g = (presence <= 0 ? random1 + random2 : a - 2 * random2) % 270;
    if (g < 1 || g > 149) {
        return 0;
    }
    const int q = (g % 150) * 4 / 150;
    const double angle = (g % 150) * 0.041887902;
    double h = 0;
    switch (q) {
    case 0:
        h = 6 * std::sin(angle);
        break;
    case 1:
        h = 6;
        break;
    case 2:
        h = -6 * std::cos(angle);
        break;
    default:
        h = 0;
        break;
    }
    if (random1 % 2 != 0) {
        h = -h;
    }
    return static_cast<int>(h);
}

int InfantryBob(int a, int random1, int random2, int presence)
{
    const int n = (presence <= 0 ? random1 + random2 : a - 2 * random2) % 120;
    if (n < 60 || n > 105) {
        return 0;
    }
    const double h = 3 * std::sin(n * 0.13962634);
    return static_cast<int>(random1 % 2 != 0 ? -h : h);
}

void FormationPlace(int set, int unit, bool wide, int f, int& x, int& y)
{
    Place(set == 0 ? kFormationA : kFormationB, unit, wide, f, x, y);
}

int FormationRow(int set, int unit)
{
    return (set == 0 ? kFormationA : kFormationB).row[unit];
}

} // namespace battle_fx
