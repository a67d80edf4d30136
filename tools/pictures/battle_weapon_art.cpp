/// @file
/// The weapon-effect sheets. Every weapon gets a look of its own (the size and colour of its
/// flash, what its round is, the body of its missile or bomb), and each block of the common
/// layout is painted from that look.
#include "tools/pictures/battle_weapon_art.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_sheets.h"
#include "tools/pictures/battle_fx.h"
#include "tools/pictures/battle_parts.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

using namespace fx;
namespace bs = battle_sheets;

/// What a gun sends downrange.
enum class Round {
    Dart,   ///< a white-hot sub-calibre dart with a short glow
    Shell,  ///< a glowing shell with an orange tail
    Tracer, ///< a thin coloured tracer line
    Rocket, ///< a small rocket with its flame and smoke
    Beam,   ///< a long bright streak
    Flame,  ///< a gout of burning fuel
    Lob,    ///< a dark mortar bomb with a faint glow
};

/// What a missile, bomb or torpedo looks like.
enum class Body {
    Missile, ///< a finned missile
    Cruise,  ///< a missile with small wings
    Bomb,    ///< a finned bomb
    Canister,///< a cluster canister
    Torpedo, ///< a torpedo running under the surface
    Skimmer, ///< a sea-skimming missile
};

struct Look {
    float flash = 16;               ///< muzzle flash reach at full size, pixels
    Rgba hot = Hex(0xFFF4C8);       ///< the flash's core
    Round round = Round::Shell;
    Rgba glow = Hex(0xFFA040);      ///< the round's light
    float length = 30;              ///< the round's glow, pixels at full size
    float thick = 1;                ///< the round's thickness
    Body body = Body::Missile;
    Rgba paint = Hex(0xB8BCB8);     ///< the body's paint
    float size = 1;                 ///< the body's size
    Rgba exhaust = Hex(0xFFC860);   ///< a motor's flame
};

Look LookOf(int file)
{
    Look l;
    switch (file) {
    case 1: l.flash = 24, l.hot = Hex(0xFFFFF0), l.round = Round::Dart, l.glow = Hex(0xFFE0A0), l.length = 36; break;
    case 2: l.flash = 32, l.round = Round::Shell, l.glow = Hex(0xFF9030), l.length = 28, l.thick = 1.3f; break;
    case 3: l.flash = 14, l.round = Round::Tracer, l.glow = Hex(0xFFD040), l.length = 40; break;
    case 4: l.flash = 10, l.round = Round::Tracer, l.glow = Hex(0xFF4828), l.length = 46, l.thick = 0.8f; break;
    case 5: l.body = Body::Bomb, l.paint = Hex(0x4A5634); break;
    case 6: l.body = Body::Canister, l.paint = Hex(0x8C8E88); break;
    case 7: l.flash = 30, l.round = Round::Shell, l.glow = Hex(0xFF8028), l.length = 24, l.thick = 1.5f; break;
    case 8: l.body = Body::Missile, l.paint = Hex(0x6A7052), l.size = 0.8f; break;
    case 9: l.body = Body::Missile, l.paint = Hex(0xECECE4), l.size = 0.95f, l.exhaust = Hex(0xFFF0B0); break;
    case 10: l.body = Body::Missile, l.paint = Hex(0xA4A8A4), l.size = 1.05f; break;
    case 11: l.body = Body::Missile, l.paint = Hex(0xD4D6D0), l.size = 0.9f; break;
    case 12: l.flash = 9, l.round = Round::Tracer, l.glow = Hex(0xFFE470), l.length = 30, l.thick = 0.7f; break;
    case 13: l.flash = 12, l.round = Round::Rocket, l.paint = Hex(0x6C6E66); break;
    case 14: l.flash = 12, l.round = Round::Rocket, l.paint = Hex(0x5A5C56); break;
    case 15: l.flash = 30, l.round = Round::Shell, l.glow = Hex(0xFFA848), l.length = 30, l.thick = 1.4f,
             l.body = Body::Torpedo, l.paint = Hex(0x3A4046); break;
    case 16: l.flash = 14, l.round = Round::Shell, l.body = Body::Torpedo, l.paint = Hex(0x2C3036); break;
    case 17: l.flash = 14, l.round = Round::Rocket, l.body = Body::Skimmer, l.paint = Hex(0xC8CCC8); break;
    case 18: l.flash = 12, l.round = Round::Rocket, l.paint = Hex(0x767870); break;
    case 19: l.flash = 12, l.round = Round::Rocket, l.paint = Hex(0x585E50); break;
    case 20: l.flash = 16, l.round = Round::Rocket, l.paint = Hex(0x8A8C84), l.size = 1.25f; break;
    case 21: l.flash = 12, l.round = Round::Shell, l.body = Body::Torpedo, l.paint = Hex(0x24282E), l.size = 1.2f; break;
    case 22: l.flash = 26, l.round = Round::Shell, l.glow = Hex(0xFF9838), l.length = 22; break;
    case 23: l.flash = 8, l.hot = Hex(0xF0FFFF), l.round = Round::Beam, l.glow = Hex(0xA0F0FF), l.length = 60; break;
    case 24: l.flash = 12, l.round = Round::Lob, l.glow = Hex(0xFF7028), l.length = 10; break;
    case 25: l.flash = 34, l.round = Round::Shell, l.glow = Hex(0xFF8C30), l.length = 26, l.thick = 1.5f; break;
    case 26: l.flash = 12, l.round = Round::Tracer, l.glow = Hex(0xFF9030), l.length = 36; break;
    case 27: l.flash = 10, l.round = Round::Tracer, l.glow = Hex(0xFFD060), l.length = 28, l.body = Body::Bomb,
             l.paint = Hex(0x505A3C); break;
    case 28: l.flash = 18, l.round = Round::Rocket, l.paint = Hex(0x7A7C72), l.size = 1.1f; break;
    case 29: l.flash = 20, l.round = Round::Rocket, l.paint = Hex(0xA0A49C), l.size = 1.3f; break;
    case 30: l.body = Body::Cruise, l.paint = Hex(0x9CA2A8), l.size = 1.1f; break;
    case 31: l.body = Body::Missile, l.paint = Hex(0xE4E2DA), l.size = 1.3f, l.exhaust = Hex(0xFFF4C0); break;
    case 32: l.body = Body::Bomb, l.paint = Hex(0x6E7462), l.size = 1.1f; break;
    case 33: l.body = Body::Missile, l.paint = Hex(0xDCDCD4), l.size = 1.25f; break;
    case 35: l.flash = 14, l.round = Round::Rocket, l.paint = Hex(0x50565C); break;
    case 36: l.flash = 20, l.hot = Hex(0xFFE080), l.round = Round::Flame, l.glow = Hex(0xFF7018), l.length = 56; break;
    case 37: l.flash = 12, l.round = Round::Rocket, l.paint = Hex(0x9A9C94); break;
    case 38: l.flash = 12, l.round = Round::Shell, l.body = Body::Torpedo, l.paint = Hex(0x202428), l.size = 1.1f; break;
    default: break;
    }
    return l;
}

/// A point of a cell drawn at @p s of full size, left-aligned and centred on @p mid.
struct Scaled {
    float s, mid;
    float ox = 0; ///< full-size pixels the drawing is moved right by
    float X(float x) const { return (x + ox) * s; }
    float Y(float y) const { return mid + (y - mid) * s; }
};

/// The nose of a rocket or missile body lying along (@p ux, @p uy) from @p nose, @p length long
/// and @p radius thick, with fins at the tail.
void Rocket(Layer& cell, Point nose, float ux, float uy, float length, float radius, const Rgba& paint,
            bool fins)
{
    const Point tail{nose.x + ux * length, nose.y + uy * length};
    const Point shoulder{nose.x + ux * radius * 2.5f, nose.y + uy * radius * 2.5f};
    const float nx = -uy, ny = ux;
    Capsule(cell, shoulder, tail, radius, Mix(paint, Hex(0xFFFFFF), 0.35f), Scale(paint, 0.45f));
    Polygon(cell,
            {nose, {shoulder.x + nx * radius, shoulder.y + ny * radius},
             {shoulder.x - nx * radius, shoulder.y - ny * radius}},
            Scale(paint, 0.8f));
    if (fins) {
        const float f = radius * 2.2f;
        const Point root{tail.x - ux * f, tail.y - uy * f};
        for (int side = -1; side <= 1; side += 2) {
            Polygon(cell,
                    {root, {tail.x + nx * side * f, tail.y + ny * side * f}, {tail.x + ux * 0.5f, tail.y + uy * 0.5f}},
                    Scale(paint, 0.6f));
        }
    }
}

/// A motor's flame behind @p tail along (@p ux, @p uy), @p length long; @p state flickers it.
void Exhaust(Layer& cell, Point tail, float ux, float uy, float length, float width, const Rgba& flame, int state)
{
    const float l = length * (state == 0 ? 1.0f : 0.78f);
    Streak(cell, tail.x, tail.y, tail.x + ux * l, tail.y + uy * l, width, flame, 1.1f);
    Streak(cell, tail.x, tail.y, tail.x + ux * l * 0.45f, tail.y + uy * l * 0.45f, width * 0.55f, Hex(0xFFFFF4), 1.3f);
    Glow(cell, tail.x + ux * width, tail.y + uy * width, width * 1.8f, width * 1.8f, flame, 0.6f);
}

// ---------------------------------------------------------------------------------------------
// Gun cells: flash rows 0-3, rounds rows 4-5.

void PaintRound(Layer& cell, const Look& look, const Scaled& at, int state, uint32_t seed)
{
    const float y = at.Y(7.5f);
    const float s = at.s;
    const float flicker = state == 0 ? 1.0f : 0.82f;
    switch (look.round) {
    case Round::Dart:
        Streak(cell, at.X(3), y, at.X(look.length * flicker), y, 2.4f * s, look.glow, 0.8f);
        Streak(cell, at.X(1), y, at.X(14), y, 1.2f * s, Hex(0xFFFFFF), 1.4f);
        break;
    case Round::Shell:
        Streak(cell, at.X(4), y, at.X(look.length * flicker), y, 3.0f * s * look.thick, look.glow, 0.9f);
        Ellipse(cell, at.X(5), y, 4.2f * s * look.thick, 2.1f * s * look.thick, Hex(0xFFF2C0));
        Glow(cell, at.X(5), y, 5 * s, 4 * s, look.glow, 0.7f);
        break;
    case Round::Tracer:
        Streak(cell, at.X(1), y, at.X(look.length * flicker), y, 1.6f * s * look.thick, look.glow, 1.0f);
        Streak(cell, at.X(1), y, at.X(9), y, 1.0f * s * look.thick, Hex(0xFFFFF0), 1.2f);
        // A second round further back in the burst.
        Streak(cell, at.X(36 + 6 * state), y + (state == 0 ? -2 : 2) * s, at.X(58), y + (state == 0 ? -2 : 2) * s,
               1.2f * s * look.thick, look.glow, 0.7f);
        break;
    case Round::Rocket: {
        const float len = 14 * look.size;
        // Smoke behind, then the flame, then the body.
        const float wave = state == 0 ? 0.6f : -0.6f;
        Streak(cell, at.X(len + 6), y, at.X(len + 26), y + wave * s, 1.6f * s, Hex(0xB8B4AE), 0.8f);
        Streak(cell, at.X(len + 26), y + wave * s, at.X(60), y - wave * s, 2.4f * s, Hex(0x9C9894), 0.55f);
        Exhaust(cell, {at.X(len), y}, 1, 0, 10 * s, 2.2f * s, Hex(0xFFB040), state);
        Rocket(cell, {at.X(1), y}, 1, 0, len * s, 1.6f * s * look.size, look.paint, true);
        break;
    }
    case Round::Beam:
        Streak(cell, at.X(0), y, at.X(60), y, 3.2f * s * flicker, look.glow, 0.8f);
        Streak(cell, at.X(0), y, at.X(60), y, 1.0f * s, Hex(0xFFFFFF), 1.3f);
        break;
    case Round::Flame: {
        CloudStyle fire;
        fire.heat = 0.95f;
        fire.heatFalloff = 0.8f;
        fire.ragged = 0.7f;
        fire.grain = 3 * s;
        fire.squash = 0.35f;
        for (int i = 0; i < 3; ++i) {
            Cloud(cell, at.X(8 + 16 * i + 4 * state), y, (9 - 1.5f * i) * s, fire, seed + 7 * i + state);
        }
        break;
    }
    case Round::Lob:
        Glow(cell, at.X(5), y, 6 * s, 4 * s, look.glow, 0.5f);
        Ellipse(cell, at.X(5), y, 4 * s, 2.2f * s, Hex(0x2A2C28));
        Streak(cell, at.X(9), y, at.X(9 + look.length * flicker), y, 1.2f * s, Hex(0xB0A898), 0.5f);
        break;
    }
}

void PaintGunCell(Layer& cell, const Look& look, int column, int row, uint32_t seed)
{
    static constexpr float kScale[4] = {1.0f, 0.85f, 0.7f, 0.55f};
    const Scaled at{kScale[column], 7.5f};
    if (row >= 4) {
        PaintRound(cell, look, at, row - 4, seed + static_cast<uint32_t>(row));
        return;
    }
    // The flash at the muzzle, firing left; from row 1 the round leaves it, further each row.
    // The effect routines place these cells by the muzzle, which is at the same x in every
    // column.
    constexpr float kMuzzle = 44;
    if (row >= 1) {
        Scaled ahead = at;
        ahead.ox = (kMuzzle - 12.0f * row * at.s) / at.s - 1;
        PaintRound(cell, look, ahead, row % 2, seed + 40 + static_cast<uint32_t>(row));
    }
    static constexpr int kStage[4] = {0, 1, 2, 4};
    PaintMuzzleFlash(cell, kMuzzle, at.Y(7.5f), look.flash * at.s, kStage[row], 8, look.hot, seed);
}

// ---------------------------------------------------------------------------------------------
// Torpedoes and skimming missiles, missiles, bombs.

void PaintSkimmerCell(Layer& cell, const Look& look, int column, int state, uint32_t seed)
{
    static constexpr float kScale[4] = {1.0f, 0.85f, 0.7f, 0.55f};
    const float s = kScale[column];
    const float y = 7.5f;
    if (look.body == Body::Skimmer) {
        // Low over the waves: flame and a thin smoke trail behind the body.
        for (int i = 0; i < 3; ++i) {
            CloudStyle smoke;
            smoke.smoke = Hex(0xD8D6D0);
            smoke.shadow = Hex(0x7A7874);
            smoke.density = 0.8f - 0.2f * i;
            smoke.grain = 2;
            Cloud(cell, (22 + 7 * i + 2 * state) * s, y + (i - 1) * 0.6f * s, (2 + 0.6f * i) * s, smoke,
                  seed + i + 5 * state);
        }
        Exhaust(cell, {17 * s, y}, 1, 0, 7 * s, 1.8f * s, look.exhaust, state);
        Rocket(cell, {1, y}, 1, 0, 16 * s, 1.5f * s, look.paint, true);
        return;
    }
    // A torpedo: the dark body just under the surface, its wake boiling white behind it.
    for (int i = 0; i < 7; ++i) {
        const float x = (16 + 3.4f * i) * s;
        const float r = (1.3f + 0.35f * i) * s * (state == 0 ? 1.0f : 0.85f);
        Ellipse(cell, x + (Random01(seed, i, state) - 0.5f) * 2, y - 2.5f * s + (Random01(seed, i, 7 + state) - 0.5f) * 2,
                r, r * 0.7f, WithAlpha(Hex(0xF0F6FA), 1 - 0.09f * i));
    }
    Ellipse(cell, 9 * s, y + 0.5f * s, 9 * s * look.size, 2.2f * s * look.size, WithAlpha(Hex(0x3C5A70), 0.8f));
    Capsule(cell, {3 * s, y + 0.5f * s}, {15 * s * look.size, y + 0.5f * s}, 1.6f * s * look.size,
            Mix(look.paint, Hex(0xFFFFFF), 0.25f), Scale(look.paint, 0.5f));
}

/// A missile diving along the cell's diagonal toward the top-left corner, or, for a bomb, a
/// bomb falling nose down.
void PaintMissileCell(Layer& cell, const Look& look, int column, int state, uint32_t seed)
{
    const float k = column == 0 ? 1.0f : 0.62f;
    const float size = look.size * k;
    if (look.body == Body::Bomb) {
        const float cx = 40 + (state == 0 ? -1.0f : 1.0f), len = 40 * size, r = 6 * size;
        const float tilt = state == 0 ? 0.06f : -0.06f;
        const float ux = std::sin(tilt), uy = std::cos(tilt);
        const Point nose{cx - ux * len / 2, 40 + uy * len / 2};
        // Nose down: the body runs up from the nose to the tail fins.
        Rocket(cell, nose, -ux, -uy, len, r, look.paint, true);
        // Guidance strakes and the seeker's glint.
        Ellipse(cell, nose.x - ux * 3, nose.y - uy * 3, 1.4f * size, 1.4f * size, Hex(0xE8F0FF));
        (void)seed;
        return;
    }
    const float d = 0.70710678f;
    const float len = (look.body == Body::Cruise ? 60 : 56) * size, r = 4.0f * size;
    const Point nose{8 * k + 3, 8 * k + 3};
    const Point tail{nose.x + d * len, nose.y + d * len};
    // The motor's plume: fresh smoke in the corner behind a long flame.
    CloudStyle smoke;
    smoke.smoke = Hex(0xE8E6E0);
    smoke.shadow = Hex(0x8C8A86);
    smoke.density = 0.9f;
    smoke.grain = 3 * size;
    Cloud(cell, std::min(74.0f, tail.x + d * 16 * size), std::min(74.0f, tail.y + d * 16 * size), 5.5f * size,
          smoke, seed + static_cast<uint32_t>(state));
    Exhaust(cell, tail, d, d, 20 * size, 4.4f * size, look.exhaust, state);
    if (look.body == Body::Cruise) {
        // Pop-out wings half way along.
        const Point mid{nose.x + d * len * 0.5f, nose.y + d * len * 0.5f};
        Polygon(cell, {{mid.x - 2 * size, mid.y - 2 * size}, {mid.x + 14 * size, mid.y - 10 * size},
                       {mid.x + 16 * size, mid.y - 6 * size}, {mid.x + 4 * size, mid.y + 4 * size}},
                Scale(look.paint, 0.7f));
    }
    Rocket(cell, nose, d, d, len, r, look.paint, true);
    // The warhead band and the seeker.
    Capsule(cell, {nose.x + d * len * 0.22f, nose.y + d * len * 0.22f}, {nose.x + d * len * 0.27f, nose.y + d * len * 0.27f},
            r * 1.02f, Hex(0xE8C040), Hex(0x806018));
    Ellipse(cell, nose.x + 1.5f, nose.y + 1.5f, 1.2f * size, 1.2f * size, Hex(0x203040));
}

/// A bomb tipping from level (column 0) to nose down (column 2), or a rocket in flight (column 3).
void PaintBombCell(Layer& cell, const Look& look, int column, int state, uint32_t seed)
{
    const float cx = 30, cy = 22;
    if (column == 3) {
        const float len = 26 * look.size;
        const float wave = state == 0 ? 1.0f : -1.0f;
        Streak(cell, 6 + len + 8, cy, 6 + len + 24, cy + wave, 2.4f, Hex(0xC0BCB6), 0.8f);
        Streak(cell, 6 + len + 24, cy + wave, 60, cy - wave, 3.6f, Hex(0xA29E98), 0.55f);
        Exhaust(cell, {6 + len, cy}, 1, 0, 12, 3, look.exhaust, state);
        Rocket(cell, {6, cy}, 1, 0, len, 2.6f * look.size, look.body == Body::Bomb || look.body == Body::Canister
                                                             ? Hex(0x8A8C86) : look.paint, true);
        return;
    }
    const float angle = 0.75f * column + (state == 0 ? 0.0f : 0.06f);
    const float ux = std::cos(angle), uy = std::sin(angle);
    // The nose leads left and turns down as the bomb falls.
    const float nx = -ux, ny = uy;
    const float len = 34 * look.size;
    const Point nose{cx + nx * len / 2, cy + ny * len / 2};
    if (look.body == Body::Canister) {
        const Point tail{cx - nx * len / 2, cy - ny * len / 2};
        Capsule(cell, nose, tail, 5.5f, Mix(look.paint, Hex(0xFFFFFF), 0.3f), Scale(look.paint, 0.45f));
        // Yellow bands round the canister.
        for (float f : {0.3f, 0.7f}) {
            const Point p{nose.x + (tail.x - nose.x) * f, nose.y + (tail.y - nose.y) * f};
            Capsule(cell, {p.x - ny * 5, p.y + nx * 5}, {p.x + ny * 5, p.y - nx * 5}, 1.0f, Hex(0xD8C048),
                    Hex(0x806820));
        }
        return;
    }
    Rocket(cell, nose, -nx, -ny, len, 4.2f * look.size, look.paint, true);
    // A yellow nose band: a live bomb.
    const Point band{nose.x - nx * 7, nose.y - ny * 7};
    Capsule(cell, {band.x - nx, band.y - ny}, {band.x + nx, band.y + ny}, 4.3f * look.size, Hex(0xE0C040), Hex(0x786020));
    (void)seed;
}

/// The big muzzle blast of a heavy gun: fire, fire and smoke, smoke, thin smoke.
void PaintBlastCell(Layer& cell, const Look& look, int column, int row, uint32_t seed)
{
    static constexpr float kScale[4] = {1.0f, 0.85f, 0.7f, 0.55f};
    static constexpr int kStage[4] = {1, 2, 4, 6};
    const float s = kScale[column];
    // The routines put the muzzle 8 pixels in from the right edge, at middle height.
    constexpr float kMuzzle = 52;
    const float my = cell.Height() / 2.0f;
    if (row >= 1) {
        // The gases roll on ahead of the muzzle as a cloud that the fire leaves behind.
        CloudStyle smoke;
        smoke.smoke = Hex(0xA09A92);
        smoke.shadow = Hex(0x403C38);
        smoke.heat = row == 1 ? 0.85f : 0.0f;
        smoke.heatFalloff = 1.2f;
        smoke.density = row == 3 ? 0.7f : 1.0f;
        smoke.grain = 5 * s;
        const float r = (10 + 4 * row) * s;
        Cloud(cell, std::max(r, kMuzzle - (10 + 7 * row) * s), my - 2 * s * row, r, smoke, seed + 3 + row);
    }
    PaintMuzzleFlash(cell, kMuzzle, my, 50 * s, kStage[row], 8, look.hot, seed);
    if (row == 0) {
        // The blast itself: a white core and an orange halo wider than the barrel is long.
        Glow(cell, kMuzzle - 12 * s, my, 20 * s, 15 * s, Hex(0xFF9A30), 1.0f);
        Glow(cell, kMuzzle - 8 * s, my, 9 * s, 7 * s, Hex(0xFFFFF0), 1.6f);
    }
}

/// A stick of bombs falling toward the target, nose toward the bottom left.
void PaintDropCell(Layer& cell, const Look& look, int row, uint32_t seed)
{
    const Rgba paint = look.body == Body::Bomb ? look.paint : Hex(0x5A5C56);
    for (int i = 0; i < 3; ++i) {
        const float wobble = std::sin(row * 1.57f + i * 2.1f) * 0.12f;
        const float angle = 0.62f + wobble; // below the horizontal, falling left
        const float ux = -std::cos(angle), uy = std::sin(angle);
        const Point nose{12 + 22.0f * i, 14 + 5.0f * i + (i == 1 ? -4.0f : 0.0f)};
        if (look.round == Round::Rocket) {
            // Rockets fired down from above burn all the way in.
            Exhaust(cell, {nose.x - ux * 18, nose.y - uy * 18}, -ux, -uy, 9, 2.2f, Hex(0xFFB040), (row + i) % 2);
        }
        Rocket(cell, nose, -ux, -uy, 18, 2.8f, paint, true);
    }
    (void)seed;
}

// ---------------------------------------------------------------------------------------------
// Bursts, flashes and the rest.

/// A line of ground bursts walking across the cell: stage @p k of 6.
void PaintRippleCell(Layer& cell, int k, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    constexpr int kBursts = 5;
    for (int i = kBursts - 1; i >= 0; --i) {
        const int local = k - (i % 3);
        if (local < 0) {
            continue;
        }
        Layer burst(40, 44);
        PaintExplosion(burst, std::min(7, local * 2), 8, Blast::Small, seed + static_cast<uint32_t>(i));
        const int x = static_cast<int>(4 + i * (w - 48) / (kBursts - 1));
        burst.DrawOver(cell, x, static_cast<int>(h) - 44);
    }
}

/// The flash of a missile leaving its launcher, whose mouth the routines put 10 pixels in from
/// the right edge, at middle height: stage @p k of 8.
void PaintLaunchFlashCell(Layer& cell, int k, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float mouth = w - 10;
    const float t = k / 7.0f;
    CloudStyle smoke;
    smoke.smoke = Hex(0xE4E0DA);
    smoke.shadow = Hex(0x7C7874);
    smoke.heat = 0.7f * (1 - Smooth(0.0f, 0.5f, t));
    smoke.density = 1 - 0.6f * Smooth(0.5f, 1.0f, t);
    // The blast billows back out of the mouth and spreads round it.
    for (int i = 0; i < 3; ++i) {
        const float r = h * (0.16f + 0.14f * Smooth(0.0f, 0.8f, t)) * (1 - 0.15f * i);
        Cloud(cell, std::clamp(mouth - w * 0.2f * t * i, r, w - r), h / 2 + (i - 1) * h * 0.22f * t, r, smoke,
              seed + 11 * i);
    }
    PaintMuzzleFlash(cell, mouth, h / 2, w * 0.8f, k, 8, Hex(0xFFFFF0), seed + 3);
}

/// A small spout where a round strikes the water: stage @p k of 8.
void PaintSpoutCell(Layer& cell, int k, uint32_t seed)
{
    WaterColumn(cell, cell.Width() / 2.0f, cell.Height() - 2.0f, 5.5f, cell.Height() - 6.0f, 0.08f + k / 7.0f * 0.92f, 0,
                seed);
}

/// A depth charge tumbling as it sinks (stages 0-3) or the sinking object of a strike under the
/// sea, trailing bubbles (stages 4-7).
void PaintChargeCell(Layer& cell, int k, uint32_t seed)
{
    const float cx = cell.Width() / 2.0f, cy = cell.Height() / 2.0f;
    if (k < 4) {
        const float a = k * 0.7854f;
        const float ux = std::cos(a) * 6, uy = std::sin(a) * 6;
        Capsule(cell, {cx - ux, cy - uy}, {cx + ux, cy + uy}, 5.5f, Hex(0x8C9490), Hex(0x2C3230));
        // The yellow band round the drum's middle.
        const float bx = -uy / 6 * 5.2f, by = ux / 6 * 5.2f;
        Capsule(cell, {cx - bx, cy - by}, {cx + bx, cy + by}, 1.1f, Hex(0xD8C048), Hex(0x806820));
        return;
    }
    // A depth bomb, nose down, its fins above and bubbles streaming off it.
    for (int i = 0; i < 5; ++i) {
        const float y = cy - 6 - 3.5f * i - (k - 4) * 1.2f;
        const float x = cx + std::sin(i * 1.9f + k) * 3;
        const float r = 0.8f + 0.4f * (i % 3);
        Ellipse(cell, x, y, r, r, Hex(0xB0DCF0));
    }
    Rocket(cell, {cx, cy + 9}, 0, -1, 16, 3.4f, Hex(0x4A5254), true);
    (void)seed;
}

/// One jet of the strike, seen from the side diving to the lower right, its nose at @p nose.
void Jet(Layer& cell, Point nose, float size, uint32_t seed)
{
    const float a = 0.59f; // the dive: 270 down for every 404 across
    const float ux = std::cos(a), uy = std::sin(a); // forward
    const float nx = uy, ny = -ux;                  // up, relative to the jet
    auto at = [&](float f, float u) {
        return Point{nose.x - ux * f * size + nx * u * size, nose.y - uy * f * size + ny * u * size};
    };
    const Rgba paint = Hex(0x7C8890), dark = Hex(0x3A4248);
    // Afterburner first, then the far wing, body, near wing, tail and canopy.
    Exhaust(cell, at(1.0f, 0), -ux, -uy, 0.4f * size, 0.05f * size, Hex(0xFFB050), static_cast<int>(seed % 2));
    Polygon(cell, {at(0.42f, 0.02f), at(0.78f, 0.3f), at(0.86f, 0.28f), at(0.72f, 0.02f)}, Scale(paint, 0.6f));
    Polygon(cell, {at(0, 0), at(0.16f, 0.07f), at(0.5f, 0.09f), at(1.0f, 0.07f), at(1.0f, -0.06f), at(0.3f, -0.08f),
                   at(0.1f, -0.05f)},
            [&](float x, float y) {
                const float up = ((x - nose.x) * nx + (y - nose.y) * ny) / size;
                return Mix(dark, Mix(paint, Hex(0xDCE4E8), 0.4f), Clamp01(0.5f + up * 8));
            });
    Polygon(cell, {at(0.4f, -0.02f), at(0.8f, -0.34f), at(0.9f, -0.33f), at(0.76f, -0.02f)}, paint);
    Polygon(cell, {at(0.8f, 0.06f), at(0.98f, 0.28f), at(1.04f, 0.27f), at(1.0f, 0.06f)}, Scale(paint, 0.85f));
    Polygon(cell, {at(0.12f, 0.06f), at(0.2f, 0.12f), at(0.32f, 0.1f), at(0.3f, 0.06f)}, Hex(0x28445C));
    Streak(cell, at(0.2f, 0.1f).x, at(0.2f, 0.1f).y, at(0.26f, 0.1f).x, at(0.26f, 0.1f).y, 0.8f, Hex(0xC8E8FF), 0.7f);
}

/// The strike: a wedge of jets diving in from the top left, rockets and cannon fire ahead of it.
void PaintStrike(Layer& cell, uint32_t seed)
{
    struct Slot {
        float x, y, size;
    };
    // The leader in front and lowest, its wingmen stepped back and up.
    static constexpr Slot kWedge[] = {{150, 38, 44}, {196, 78, 50}, {300, 46, 58}, {262, 132, 60}, {352, 102, 70}};
    const float ux = std::cos(0.59f), uy = std::sin(0.59f);
    for (int i = 0; i < 5; ++i) {
        const Slot& j = kWedge[i];
        // Rockets streaking ahead, trailing smoke.
        for (int r = 0; r < 2; ++r) {
            const float off = (r == 0 ? -4.0f : 5.0f);
            const float sx = j.x + 6 + off * uy, sy = j.y + 6 - off * ux;
            const float ex = std::min(400.0f, sx + ux * (20 + 14 * Random01(seed, i, r))), ey = sy + uy * (20 + 14 * Random01(seed, i, r));
            Streak(cell, sx, sy, ex, ey, 1.4f, Hex(0xC8C4BC), 0.6f);
            Streak(cell, ex - ux * 3, ey - uy * 3, ex, ey, 1.6f, Hex(0xFFE0A0), 1.2f);
        }
    }
    for (const Slot& j : kWedge) {
        Jet(cell, {j.x, j.y}, j.size, seed++);
    }
    // Cannon fire from the leader.
    Streak(cell, 156, 34, 200, 64, 1.2f, Hex(0xFFD860), 1.0f);
    Streak(cell, 176, 47, 214, 73, 1.0f, Hex(0xFFD860), 0.8f);
}

} // namespace

Image WeaponEffectSheet(const bs::WeaponSheet& sheet)
{
    const bs::SheetSize size = bs::SheetSizeOf(sheet.holds);
    Image image(size.w, size.h, kMagenta);
    const Look look = LookOf(sheet.file);
    const uint32_t seed = 5300 + 131 * static_cast<uint32_t>(sheet.file);
    if (sheet.holds & bs::HOLDS_GUN) {
        PaintBlock(image, bs::kGun, [&](Layer& cell, int c, int r) { PaintGunCell(cell, look, c, r, seed); });
    }
    if (sheet.holds & bs::HOLDS_SKIMMER) {
        PaintBlock(image, bs::kSkimmer, [&](Layer& cell, int c, int r) { PaintSkimmerCell(cell, look, c, r, seed); });
    }
    if (sheet.holds & bs::HOLDS_MISSILE) {
        PaintBlock(image, bs::kMissile, [&](Layer& cell, int c, int r) { PaintMissileCell(cell, look, c, r, seed); });
    }
    if (sheet.holds & bs::HOLDS_BOMB) {
        PaintBlock(image, bs::kBomb, [&](Layer& cell, int c, int r) { PaintBombCell(cell, look, c, r, seed); });
    }
    if (sheet.holds & bs::HOLDS_BLAST) {
        PaintBlock(image, bs::kBlast, [&](Layer& cell, int c, int r) { PaintBlastCell(cell, look, c, r, seed); });
    }
    if (sheet.holds & bs::HOLDS_DROP) {
        PaintBlock(image, bs::kDrop, [&](Layer& cell, int, int r) { PaintDropCell(cell, look, r, seed); });
    }
    if (sheet.holds & bs::HOLDS_RIPPLE) {
        PaintStages(image, bs::kRipple, [&](Layer& cell, int k) { PaintRippleCell(cell, k, seed); });
    }
    if (sheet.holds & bs::HOLDS_LAUNCH_FLASH) {
        PaintStages(image, bs::kLaunchFlash, [&](Layer& cell, int k) { PaintLaunchFlashCell(cell, k, seed); });
    }
    if (sheet.holds & bs::HOLDS_SPOUT) {
        PaintStages(image, bs::kSpout, [&](Layer& cell, int k) { PaintSpoutCell(cell, k, seed); });
    }
    if (sheet.holds & bs::HOLDS_CHARGE) {
        PaintStages(image, bs::kCharge, [&](Layer& cell, int k) { PaintChargeCell(cell, k, seed); });
    }
    if (sheet.holds & bs::HOLDS_STRIKE) {
        PaintBlock(image, bs::kStrike, [&](Layer& cell, int, int) { PaintStrike(cell, seed); });
    }
    return image;
}

} // namespace wgpic
