// The shots: what leaves a firing unit, by its weapon's effect kind, as a function of the frames
// since it fired. Coordinates are the defender's (shots fly toward x = 0); (x, y) is the unit's
// top-left and the weapon's muzzle lies at the side's muzzle offsets scaled by the unit's row.
#include <algorithm>
#include <cmath>

#include "battle/battle_effects_draw.h"

namespace battle_fx {

namespace {

using namespace battle_sheets;

/// The x of the muzzle in the gun sheet's flash rows (0-3) and in the big blast cells.
constexpr int kFlashMuzzleX = 44;
constexpr int kBlastMuzzleX = 52;

struct Point {
    int x, y;
};

/// Frames from the launch to the splash of a torpedo or an anti-submarine rocket.
constexpr int kWaterEntryFrame = 12;

bool HasWaterEntry(int effectKind)
{
    switch (effectKind) {
    case 72: case 73: case 74: case 75: case 78: case 79: case 80:
        return true;
    default:
        return false;
    }
}

Point MuzzleOf(const SideDraw& d, int x, int y, int row)
{
    const int s = kBattleRowScale[row];
    return {x + (s * d.me.muzzleX + 50) / 100, y + (s * d.me.muzzleY + 50) / 100};
}

/// The fade of every trail: full for 16 frames, then gone by frame 34.
int TrailFade(int a)
{
    return a < 16 ? 16 : std::max(0, (15 - a) * 2 / 3 + 12);
}

/// A shell trail of @p length from (@p x, @p y), row @p trailRow of the trail strips.
void GunTrail(const SideDraw& d, int trailRow, int length, int x, int y, int fade)
{
    length = std::min(length, kGunTrail.w);
    if (length <= 0 || fade <= 0) {
        return;
    }
    const KVWCCell cell{kGunTrail.w - length, kGunTrail.CellY(trailRow), length, kGunTrail.h};
    d.Cell(d.Part(PART_GUN_TRAIL), cell, x, y, fade);
}

/// The accelerating shell of the tank guns and cannons: its trail, then its cell, from gun-sheet
/// row @p firstRow (two rows flickering).
void AcceleratingShell(const SideDraw& d, int a, int x, int y, int row, double factor, int firstRow,
                       int trailRow, bool fixedTrail)
{
    const ShotPath p = StraightShot(a, x, y, row, d.me.muzzleX, d.me.muzzleY, d.wide, d.me.fightKind == 5,
                                    factor);
    if (p.trail > 0 && p.fade > 0) {
        const int tx = fixedTrail ? std::min(p.t, p.limit) + 42 : p.trailX;
        const int ty = fixedTrail ? p.m - 1 : p.trailY;
        GunTrail(d, trailRow, p.trail, tx, ty, p.fade);
    }
    d.BlockCell(d.OwnEffect(), kGun, row, firstRow + a % 2, p.t, p.m);
}

/// Gun-sheet flash rows 0-3 at the muzzle, stage @p stage.
void GunFlash(const SideDraw& d, const Point& muzzle, int row, int stage)
{
    d.BlockCell(d.OwnEffect(), kGun, row, stage, muzzle.x - kFlashMuzzleX, muzzle.y);
}

/// The small muzzle flash of the effect parts: 8 stages, one every @p frames.
void SmallFlash(const SideDraw& d, int a, const Point& muzzle, int frames)
{
    const int stage = a / frames;
    if (stage < kMuzzle.columns) {
        d.BlockCell(d.Part(PART_MUZZLE), kMuzzle, stage, 0, muzzle.x - kMuzzle.w + 6, muzzle.y - kMuzzle.h / 2 + 4);
    }
}

/// A puff of smoke left behind at (@p x, @p y), @p age frames old.
void Puff(const SideDraw& d, int age, int x, int y, int mode = 12)
{
    const int stage = age / 3;
    if (age >= 0 && stage < kPuff.columns) {
        d.BlockCell(d.Part(PART_PUFF), kPuff, stage, 0, x - kPuff.w / 2, y - kPuff.h / 2, mode);
    }
}

/// Something flying at a constant speed from @p from by (@p vx, @p vy) tenths of a pixel per
/// frame (leftward and upward positive).
Point Flight(const Point& from, int a, int vx, int vy)
{
    return {from.x - a * vx / 10, from.y - a * vy / 10};
}

// ---- the families ----------------------------------------------------------------------------

void ShotA(const SideDraw& d, int a, int x, int y, int row)
{
    AcceleratingShell(d, a, x, y, row, 1.3, 4, 0, false);
}

void ShotB(const SideDraw& d, int a, int x, int y, int row)
{
    if (a < 8) {
        const Point m = MuzzleOf(d, x, y, row);
        d.BlockCell(d.OwnEffect(), kGun, row, (3 * a + 12) / 8, m.x - kFlashMuzzleX, m.y + 5 * a / 8);
        return;
    }
    AcceleratingShell(d, a - 8, x, y + 5, row, 1.3, 4, 0, false);
}

void ShotC(const SideDraw& d, int a, int x, int y, int row)
{
    AcceleratingShell(d, a, x, y, row, 1.0, 4, 0, false);
    if (a < 15) {
        const Point m = MuzzleOf(d, x, y, row);
        d.BlockCell(d.OwnEffect(), kBlast, row, (3 * a + 24) / 16 - 1, m.x - kBlastMuzzleX, m.y + 8 - kBlast.h / 2);
    }
}

void ShotD(const SideDraw& d, int a, int x, int y, int row)
{
    AcceleratingShell(d, a, x, y, row, 1.0, 2, 1, true);
}

/// Constant-speed shells: @p speed tenths of a pixel per frame, with a flash at the muzzle.
void ConstantShell(const SideDraw& d, int a, int x, int y, int row, int speed, int trailRow, bool smallFlash)
{
    const Point m = MuzzleOf(d, x, y, row);
    const int travelled = a * speed / 10;
    GunTrail(d, trailRow, std::min(travelled, 400), m.x - travelled + 20, m.y + 1, TrailFade(a));
    d.BlockCell(d.OwnEffect(), kGun, row, 4 + a % 2, m.x - travelled, m.y);
    if (smallFlash) {
        SmallFlash(d, a, m, 3);
    } else if (a < 8) {
        GunFlash(d, m, row, a / 2);
    }
}

void ShotE(const SideDraw& d, int a, int x, int y, int row)
{
    ConstantShell(d, a, x, y, row, d.wide ? 380 : 260, 0, true);
}

void ShotF(const SideDraw& d, int a, int x, int y, int row)
{
    if (a < 20) {
        return;
    }
    const Point m = MuzzleOf(d, x, y, row);
    const int t = a - 20;
    const int fall = static_cast<int>(0.3 * t * t);
    d.BlockCell(d.OwnEffect(), kBomb, std::min(t / 10, 2), t % 2, m.x + t - kBomb.w / 2, m.y + fall);
}

/// Torpedoes and skimmers leaving at @p speed tenths of a pixel per frame, low at the waterline.
void Runner(const SideDraw& d, int a, int x, int y, int row, int speed, int drop)
{
    const Point m = MuzzleOf(d, x, y, row);
    const int travelled = a * speed / 10;
    const int sink = std::min(a * 2, drop);
    GunTrail(d, 2, std::min(travelled, 400), m.x - travelled + 30, m.y + sink + 2, TrailFade(a));
    d.BlockCell(d.OwnEffect(), kSkimmer, row, a % 2, m.x - travelled, m.y + sink);
}

/// Indirect fire: a flash at the muzzle and a puff of smoke (artillery, mortars), @p count
/// flashes @p gap frames apart.
void Salvo(const SideDraw& d, int a, int x, int y, int row, int count, int gap)
{
    const Point m = MuzzleOf(d, x, y, row);
    for (int k = 0; k < count; ++k) {
        const int t = a - gap * k;
        if (t < 0) {
            continue;
        }
        const Point at{m.x - 6 * k, m.y - 3 * k};
        Puff(d, t - 4, at.x - 10 - t / 2, at.y - t / 3);
        if (t < 8) {
            GunFlash(d, at, row, t / 2);
        }
        SmallFlash(d, t, at, 2);
    }
}

void ShotJ(const SideDraw& d, int a, int x, int y, int row)
{
    const Point m = MuzzleOf(d, x, y, row);
    if (d.me.effectKind == 21) {
        // A bright line racing out, then fading.
        const int length = std::min(a * 364 / 10, 900);
        const int fade = TrailFade(a * 2);
        if (fade > 0) {
            d.Fill(m.x - length, m.y + 6, length, 2, BattleRgb(255, 250, 210));
            d.Fill(m.x - length, m.y + 5, length, 1, BattleRgb(255, 170, 80));
            d.Fill(m.x - length, m.y + 8, length, 1, BattleRgb(255, 170, 80));
        }
        if (a < 8) {
            GunFlash(d, m, row, a / 2);
        }
        return;
    }
    ConstantShell(d, a, x, y - a, row, 364, 1, false);
}

void ShotK(const SideDraw& d, int a, int x, int y, int row)
{
    // A mortar bomb climbing steeply out of the tube.
    const Point m = MuzzleOf(d, x, y, row);
    if (a < 10) {
        d.BlockCell(d.OwnEffect(), kGun, row, 4 + a % 2, m.x - 4 * a, m.y - 18 * a);
    }
    Puff(d, a, m.x + 4, m.y - 6);
    SmallFlash(d, a, m, 2);
}

void ShotO(const SideDraw& d, int a, int x, int y, int row)
{
    const Point m = MuzzleOf(d, x, y, row);
    for (int k = 0; k < 3; ++k) {
        const int t = a - 5 * k;
        if (t >= 0) {
            d.BlockCell(d.OwnEffect(), kDrop, 0, (t / 4) % kDrop.rows, m.x - 8 * t - kDrop.w / 2 + 14 * k,
                        m.y + t * t / 4);
        }
    }
}

/// A missile launched along (f, g) with its stepped smoke trail: strip @p strip of the missile
/// trails, steps of (@p h, @p l), starting at the muzzle moved by (@p ox, @p oy).
struct Launch {
    int f, g, strip, h, l, ox, oy;
};

void MissileLaunch(const SideDraw& d, int a, int x, int y, int row, const Launch& launch)
{
    const Point m = MuzzleOf(d, x, y, row);
    const int dx = static_cast<int>(launch.f * 1.3 * a);
    const int dy = static_cast<int>(launch.g * 1.3 * a);
    // The trail fades from frame 16 to 27.
    const int fade = a < 16 ? 16 : std::max(0, 16 - (a - 16) * 16 / 11);
    const Block& strip = kMissileTrail[launch.strip];
    const KVWCBattleSprite* trail = d.Part(PART_MISSILE_TRAIL);
    const int steps = std::min(dx / launch.h, strip.w / launch.h);
    for (int k = 0; k < steps && fade > 0; ++k) {
        const KVWCCell cell{strip.w - launch.h * (k + 1), strip.y, launch.h, strip.h};
        d.Cell(trail, cell, m.x + launch.ox - launch.h * (k + 1), m.y + launch.oy - launch.l * k, fade);
    }
    // The missile starts on its rail, its nose (10 pixels into the cell) at the muzzle.
    d.BlockCell(d.OwnEffect(), kMissile, std::min(row, 1), a % 2, m.x - 10 - dx, m.y - 10 - dy);
}

void ShotQ(const SideDraw& d, int a, int x, int y, int row)
{
    // Vertical launch: the missile climbs out of its canister on a column of smoke.
    const Point m = MuzzleOf(d, x, y, row);
    const int rise = 26 * a;
    const int fade = a < 16 ? 16 : std::max(0, 16 - (a - 16) * 16 / 11);
    const int length = std::min(rise, kRisingTrail.h);
    if (length > 0 && fade > 0) {
        const KVWCCell cell{0, kRisingTrail.h - length, kRisingTrail.w, length};
        d.Cell(d.Part(PART_RISING_TRAIL), cell, m.x - kRisingTrail.w / 2, m.y + 10 - length, fade);
    }
    Puff(d, a, m.x, m.y + 6, 14);
    d.BlockCell(d.OwnEffect(), kMissile, std::min(row, 1), a % 2, m.x - 40, m.y - 60 - rise);
}

/// Diagonal shots: cells of @p block flying (@p vx, @p vy) tenths of a pixel per frame.
void Diagonal(const SideDraw& d, int a, int x, int y, int row, int vx, int vy, const Block& block,
              int column, bool puffs, bool launchFlash)
{
    const Point m = MuzzleOf(d, x, y, row);
    if (puffs) {
        for (int k = 1; k * 3 <= a && k <= 10; ++k) {
            const Point p = Flight(m, a - 3 * k, vx, vy);
            Puff(d, 3 * k, p.x + 10, p.y + 4);
        }
    }
    if (launchFlash) {
        const int stage = a / 2;
        if (stage < kLaunchFlash.columns) {
            d.BlockCell(d.OwnEffect(), kLaunchFlash, stage, 0, m.x - kLaunchFlash.w + 10, m.y - kLaunchFlash.h / 2);
        }
    }
    const Point p = Flight(m, a, vx, vy);
    int cellRow = a % 2;
    if (&block == &kGun) {
        cellRow = std::min(a / 3, 4);
    }
    d.BlockCell(d.OwnEffect(), block, column, cellRow, p.x - block.w / 2, p.y - block.h / 2);
}

void Rockets(const SideDraw& d, int a, int x, int y, int row, int count, int vy)
{
    for (int k = 0; k < count; ++k) {
        const int t = a - 4 * k;
        if (t >= 0) {
            Diagonal(d, t, x + 4 * k, y + 3 * k, row, 180, vy, kBomb, 3, true, false);
        }
    }
}

/// An arc: up and over toward the left (anti-submarine rockets).
void Arc(const SideDraw& d, int a, int x, int y, int row, int speed, int lift)
{
    const Point m = MuzzleOf(d, x, y, row);
    const int px = m.x - a * speed / 10;
    const int py = m.y - a * lift / 10 + a * a / 3;
    Puff(d, a - 2, m.x + 6, m.y);
    d.BlockCell(d.OwnEffect(), kBomb, 3, a % 2, px - kBomb.w / 2, py - kBomb.h / 2);
}

void ShotZ9(const SideDraw& d, int a, int x, int y, int row)
{
    // A sweep of flame fanning out of the weapon.
    const Point m = MuzzleOf(d, x, y, row);
    for (int k = 0; k < 6; ++k) {
        const int t = a - 2 * k;
        if (t >= 0 && t < 24) {
            d.BlockCell(d.OwnEffect(), kGun, row, (t / 3) % 4, m.x - 60 - 14 * t, m.y - 10 + 9 * k - 20, 12);
        }
    }
}

void Route(const SideDraw& d, int a, int x, int y, int row)
{
    switch (d.me.effectKind) {
    case 1:
    case 2:
        ShotA(d, a, x, y, row);
        break;
    case 3:
        ShotB(d, a, x, y, row);
        break;
    case 6:
    case 8:
        ShotC(d, a, x, y, row);
        break;
    case 7:
        ShotD(d, a, x, y, row);
        break;
    case 9:
        ShotE(d, a, x, y, row);
        break;
    case 11:
    case 12:
        ShotF(d, a, x, y, row);
        break;
    case 13:
        Runner(d, a, x, y, row, 104, 12);
        break;
    case 16:
    case 18:
    case 24:
        Salvo(d, a, x, y, row, 1, 0);
        break;
    case 17:
    case 25:
        Salvo(d, a, x, y, row, 3, 6);
        break;
    case 19:
    case 21:
        ShotJ(d, a, x, y, row);
        break;
    case 22:
    case 27:
    case 61:
    case 63:
        ShotK(d, a, x, y, row);
        break;
    case 23:
        Salvo(d, a, x, y, row, 2, 10);
        break;
    case 26:
        Salvo(d, a, x, y, row, 4, 5);
        break;
    case 31:
        ConstantShell(d, a, x, y, row, 260, 2, false);
        break;
    case 32:
        ShotO(d, a, x, y, row);
        break;
    case 36:
        MissileLaunch(d, a, x, y, row, {15, 10, 0, 20, 14, 42, -5});
        break;
    case 40:
        MissileLaunch(d, a, x, y, row, {16, 8, 1, 20, 10, 46, -10});
        break;
    case 38:
    case 42:
        MissileLaunch(d, a, x, y, row, {18, 6, 2, 24, 8, 52, 0});
        break;
    case 44:
        MissileLaunch(d, a, x, y, row, {18, 18, 3, 14, 14, 72, -13});
        break;
    case 37:
    case 39:
    case 41:
    case 43:
    case 45:
        ShotQ(d, a, x, y, row);
        break;
    case 51:
        Diagonal(d, a, x, y, row, 208, 70, kGun, row, false, false);
        break;
    case 52:
        Diagonal(d, a, x, y, row, 221, 130, kDrop, 0, true, false);
        break;
    case 53:
    case 58:
        // The second form climbs first, then turns onto its course.
        if (a < 8) {
            Diagonal(d, a, x, y, row, 20, 160, kMissile, std::min(row, 1), true, false);
        } else {
            Diagonal(d, a - 8, x - 2, y - 128, row, 221, 117, kMissile, std::min(row, 1), true, false);
        }
        break;
    case 56:
    case 54:
        Diagonal(d, a, x, y, row, 221, 117, kMissile, std::min(row, 1), true, false);
        break;
    case 57:
    case 59:
        Diagonal(d, a, x, y, row, 221, 117, kMissile, std::min(row, 1), true, true);
        break;
    case 62:
    case 66:
    case 68:
    case 70:
        Rockets(d, a, x, y, row, 3, 30);
        break;
    case 67:
    case 69:
    case 71:
        Rockets(d, a, x, y, row, 2, 60);
        break;
    case 72:
        Runner(d, a, x, y, row, 104, 30);
        break;
    case 73:
    case 76:
    case 77:
        Runner(d, a, x, y, row, 130, 8);
        break;
    case 74:
    case 78:
    case 79:
        Arc(d, a, x, y, row, 160, 90);
        break;
    case 75:
        Runner(d, a, x, y, row, 90, 40);
        break;
    case 80:
        Arc(d, a, x, y, row, 120, 140);
        break;
    case 82:
        ShotZ9(d, a, x, y, row);
        break;
    default:
        break;
    }
}

} // namespace

ShotPath StraightShot(int a, int x, int y, int row, int muzzleX, int muzzleY, bool wide, bool fightKind5,
                      double factor)
{
    const int s = kBattleRowScale[row];
    const double e = wide ? factor * 1.5 : factor;
    const double v = e * 1.3 * a;
    int o = static_cast<int>(v * v);
    ShotPath p{};
    p.t = x + (s * muzzleX + 50) / 100 - o;
    p.m = y + (s * muzzleY + 50) / 100;
    if (fightKind5) {
        p.limit = p.t;
    } else {
        p.limit = x - 442;
        o *= 2;
    }
    p.trail = std::min(o, 800);
    p.fade = a < 16 ? 16 : std::max(0, (15 - a) * 2 / 3 + 12);
    p.trailX = std::min(p.t, p.limit) + (42 * s + 50) / 100;
    p.trailY = p.m + (50 - s) / 100;
    return p;
}

void DispatchShot(const SideDraw& shooter, int a, int x, int y, int row, int unit)
{
    if (a < 0) {
        return;
    }
    Route(shooter, a, x, y, row);
    const int soundFrom = shooter.me.effectKind == kEffectNoLeadIn ? 15 : 0;
    if (a >= soundFrom && (shooter.me.spriteFlags[unit] & 1) == 0) {
        shooter.me.spriteFlags[unit] |= 1;
        shooter.PlaySound(1);
    }
    // Torpedoes and anti-submarine rockets have a second sound where they enter the water.
    if (a >= kWaterEntryFrame && HasWaterEntry(shooter.me.effectKind) && (shooter.me.spriteFlags[unit] & 2) == 0) {
        shooter.me.spriteFlags[unit] |= 2;
        shooter.PlaySound(2);
    }
}

} // namespace battle_fx
