// The fire arriving on a side, by the firing weapon's effect kind, as a function of the frames
// since it was fired. It enters from the left edge of the defender's coordinates (the side the
// shooter stands on) and reports the frame it reaches its target; the drivers draw what the hit
// does to the target.
#include <algorithm>

#include "battle/battle_effects_draw.h"

namespace battle_fx {

namespace {

using namespace battle_sheets;

/// The target's point, its distance row and whether this fire lands on it.
struct Target {
    int x, y, row;
    bool land;
};

/// A projectile flying in from the left edge at @p speed hundredths of a pixel per frame, falling
/// @p fall hundredths a frame (0 level, negative rising) on a path that meets the target's point
/// moved down by @p dy: impact A's pattern. It hits once its front passes the target; landing
/// fire is then no longer drawn.
bool Incoming(const SideDraw& d, int a, const Target& t, int speed, int fall, const Block& block, int column,
              int row, int dy)
{
    const int front = a * speed / 100;
    const bool reached = t.land && t.x < front;
    const bool gone = t.land && t.x <= front - block.w;
    if (!gone && t.x <= d.Width()) {
        const int y = t.y + dy - (t.x - front) * fall / speed;
        d.BlockCell(d.IncomingEffect(), block, column, row, front - block.w, y, 16, true);
    }
    return reached;
}

/// Level flight with two cells flickering from @p firstRow.
bool Level(const SideDraw& d, int a, const Target& t, int speed, const Block& block, int column, int firstRow,
           int dy)
{
    return Incoming(d, a, t, speed, 0, block, column, firstRow + a % 2, dy);
}

bool Sloped(const SideDraw& d, int a, const Target& t, int speed, int fall, const Block& block, int column,
            int row)
{
    return Incoming(d, a, t, speed, fall, block, column, row, -block.h / 2);
}

bool Missile(const SideDraw& d, int a, const Target& t, int f, int g, int raise)
{
    const MissilePath p = IncomingMissile(a, f, g, t.x, t.y);
    const bool reached = t.land && t.x < p.front;
    const bool gone = t.land && t.x <= p.cellX;
    if (!gone && t.x <= d.Width()) {
        d.BlockCell(d.IncomingEffect(), kMissile, t.row / 2, a % 2, p.cellX, p.cellY - raise, 16, true);
    }
    return reached;
}

/// Fire seen only by what it does: a hit @p at frames in.
bool Timed(int a, const Target& t, int at)
{
    return t.land && a >= at;
}

bool ImpactC(const SideDraw& d, int a, const Target& t)
{
    // Bombs falling from above onto the target, nose down.
    const int y = -kBomb.h + 13 * a;
    const bool reached = t.land && y + kBomb.h / 2 >= t.y;
    if (!reached || !t.land) {
        d.BlockCell(d.IncomingEffect(), kBomb, 2, a % 2, t.x - kBomb.w / 2 - 20 + a, y);
    }
    return reached;
}

bool ImpactE(const SideDraw& d, int a, const Target& t)
{
    if (t.land) {
        DrawSplash(d, d.frame - a + 10, t.x, t.y + 24);
    }
    return Timed(a, t, 10);
}

bool ImpactG(const SideDraw& d, int a, const Target& t)
{
    const int front = a * 364 / 10;
    const bool reached = t.land && t.x < front;
    const int end = t.land ? std::min(front, t.x) : front;
    if (a < 30) {
        d.Fill(0, t.y - 2, end, 4, BattleRgb(255, 240, 200));
        d.Fill(0, t.y - 3, end, 1, BattleRgb(255, 150, 60));
        d.Fill(0, t.y + 2, end, 1, BattleRgb(255, 150, 60));
    }
    return reached;
}

bool ImpactN(const SideDraw& d, int a, const Target& t)
{
    // The rockets' grey bursts race in, then the line of ground bursts.
    if (a < 12) {
        for (int k = 0; k < 12; ++k) {
            const int x = t.x - 150 + a * 12 + (k * 37) % 90;
            const int y = t.y - 30 + (k * 23) % 50 + a;
            d.Fill(x, y, 3, 3, 0x6318);
        }
    } else if (t.land) {
        DrawSequence(d, d.IncomingEffect(), kRipple, d.frame - a + 12, 3, t.x - kRipple.w / 2, t.y - kRipple.h / 2);
    }
    return Timed(a, t, 12);
}

bool ImpactO(const SideDraw& d, int a, const Target& t)
{
    const int y = -kMissile.h + 26 * a;
    const bool reached = t.land && y + kMissile.h >= t.y;
    if (!reached || !t.land) {
        d.BlockCell(d.IncomingEffect(), kMissile, t.row / 2, a % 2, t.x - kMissile.w / 2, y);
    }
    return reached;
}

bool ImpactQ(const SideDraw& d, int a, const Target& t)
{
    if (d.pictures.backgroundNumber == kBackgroundUnderSea) {
        // A depth charge sinks onto the target and bursts.
        const int y = -kCharge.h + a * 78 / 10;
        const bool reached = t.land && y + kCharge.h / 2 >= t.y;
        if (!reached || !t.land) {
            d.BlockCell(d.IncomingEffect(), kCharge, (a / 4) % 4, 0, t.x - kCharge.w / 2, y);
        } else {
            const int hitAt = (t.y + kCharge.h / 2) * 10 / 78;
            DrawSequence(d, d.Part(PART_FLASH), kFlash, d.frame - a + hitAt, 4, t.x - kFlash.w / 2,
                         t.y - kFlash.h / 2);
        }
        return reached;
    }
    // Thirty tracer rounds fanning out toward the target, their spouts at the waterline.
    for (int k = 0; k < 30; ++k) {
        const int age = a - k / 3;
        if (age < 0) {
            continue;
        }
        const int reach = age * 36;
        const int aimX = t.x + (k - 15) * 7;
        if (reach < aimX) {
            const int y = 240 - (240 - t.y + 20) * reach / std::max(aimX, 1) / 3 + (k % 5) * 3;
            d.Fill(reach, y, 2, 2, BattleRgb(230, 230, 210));
        } else {
            const int stage = (reach - aimX) / 36;
            if (stage < kSpout.columns) {
                d.BlockCell(d.IncomingEffect(), kSpout, stage, 0, aimX - kSpout.w / 2, 240 - kSpout.h);
            }
        }
    }
    return Timed(a, t, 14);
}

bool ImpactR(const SideDraw& d, int a, const Target& t)
{
    if (d.pictures.backgroundNumber != kBackgroundUnderSea) {
        return false;
    }
    const int y = -kCharge.h + a * 52 / 10;
    const bool reached = t.land && y + kCharge.h / 2 >= t.y;
    if (!reached || !t.land) {
        d.BlockCell(d.IncomingEffect(), kCharge, 4 + (a / 6) % 4, 0, t.x - kCharge.w / 2, y);
        for (int k = 0; k < 3; ++k) {
            const int stage = (a / 3 + k * 3) % kBubbles.columns;
            d.BlockCell(d.Part(PART_BUBBLES), kBubbles, stage, 0, t.x - 20 + 14 * k, y - 40 - 10 * k, 12);
        }
    }
    return reached;
}

bool ImpactU(const SideDraw& d, int a, const Target& t)
{
    // The attacker itself flies in (a missile, a drone).
    const KVWCBattleSprite* attacker = d.Sprite(d.otherPictures.unit);
    const int front = a * 24;
    const bool reached = t.land && t.x < front;
    if (attacker == nullptr || reached) {
        return reached;
    }
    const KVWCCell cell = attacker->UnitCell(t.row, a);
    const int x = front - cell.w;
    const int at = d.Mirror() ? d.Width() - x - cell.w : x;
    DrawKeyed(d.canvas, at, t.y - cell.h / 2, attacker->View(), cell);
    return reached;
}

bool ImpactV(const SideDraw& d, int a, const Target& t)
{
    const int front = a * 20;
    const bool reached = t.land && t.x < front;
    for (int k = 0; k < 5; ++k) {
        const int x = front - 60 - 30 * k;
        if (x > -60 && (!t.land || x < t.x + 30)) {
            d.BlockCell(d.IncomingEffect(), kGun, 0, (a / 3 + k) % 4, x, t.y - 20 + 10 * k, 12, true);
        }
    }
    return reached;
}

bool Route(const SideDraw& d, int a, const Target& t)
{
    switch (d.other.effectKind) {
    case 1:
    case 2:
    case 3:
        return Level(d, a, t, 3120, kGun, t.row, 4, 8);
    case 6:
    case 7:
    case 8:
    case 9:
        return Level(d, a, t, 3640, kGun, t.row, 4, 4);
    case 11:
    case 12:
        return ImpactC(d, a, t);
    case 13:
    case 72:
    case 73:
    case 75:
    case 76:
    case 77:
        return Level(d, a, t, 1040, kSkimmer, t.row, 0, 8);
    case 16:
    case 17:
    case 18:
        return ImpactE(d, a, t);
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 61:
    case 63:
        return Timed(a, t, 10);
    case 21:
        return ImpactG(d, a, t);
    case 31:
        return Level(d, a, t, 2600, kGun, t.row, 4, 8);
    case 32:
        return Sloped(d, a, t, 2210, 1300, kDrop, 0, (a / 4) % kDrop.rows);
    case 33:
        return true;
    case 36:
    case 37:
        return Missile(d, a, t, 15, 10, 0);
    case 38:
    case 39:
    case 42:
    case 43:
        return Missile(d, a, t, 18, 6, 0);
    case 40:
    case 41:
        return Missile(d, a, t, 16, 8, 0);
    case 44:
    case 45:
        return Missile(d, a, t, 18, 18, 0);
    case 51:
    case 52:
        return ImpactN(d, a, t);
    case 53:
    case 54:
        return ImpactO(d, a, t);
    case 56:
    case 57:
        return Missile(d, a, t, 20, 10, 0);
    case 58:
    case 59:
        return Missile(d, a, t, 16, 16, 40);
    case 62:
        return ImpactQ(d, a, t);
    case 64:
        return ImpactR(d, a, t);
    case 66:
    case 67:
        return Level(d, a, t, 1300, kBomb, 3, 0, -kBomb.h / 2);
    case 68:
    case 69:
    case 70:
    case 71:
    case 74:
    case 78:
    case 79:
    case 80:
        return Sloped(d, a, t, 1300, 650, kBomb, 3, a % 2);
    case 81:
        return ImpactU(d, a, t);
    case 82:
        return ImpactV(d, a, t);
    case 83:
        return Timed(a, t, 30);
    default:
        return false;
    }
}

} // namespace

MissilePath IncomingMissile(int a, int f, int g, int tx, int ty)
{
    MissilePath p{};
    p.front = a * f * 130 / 100;
    p.cellX = p.front - 80;
    p.cellY = ty - 40 + g * (tx + 80) / f - a * g * 130 / 100;
    return p;
}

bool DispatchImpact(const SideDraw& hit, int a, int tx, int ty, int row, bool land)
{
    if (a < 0) {
        return false;
    }
    return Route(hit, a, Target{tx, ty, row, land});
}

} // namespace battle_fx
