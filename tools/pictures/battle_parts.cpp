/// @file
/// The battle scene's effect cells.
#include "tools/pictures/battle_parts.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/hexgeom.h"

namespace wgpic::fx {

namespace {

/// 0 at the first cell, 1 at the last.
float Stage(int k, int n)
{
    // The guard keeps a one-cell effect from dividing by zero: it stays at stage 0. With n = 8,
    // cell 2 gives 2/7, about 0.29, and cell 7 gives exactly 1; k is expected to lie in 0 to n -
    // 1.
    return n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
}

} // namespace

// The order of drawing is the depth order: smoke, then the dust at the base, then the fireball,
// then its glare and sparks. Each cloud takes its own offset from the seed so that no two share a
// pattern. The cell number is not mixed into the seed, so cells painted with one seed share their
// noise and read as one blast.
void PaintExplosion(Layer& cell, int k, int n, Blast blast, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    // Sea and Heavy may outgrow the cell's height because they are flattened below, but no kind
    // outgrows its width. In a cell 100 wide and 80 high, Ground gives 80, Sea gives 100 and Small
    // gives 64.
    const float size = std::min(w, h * (blast == Blast::Sea || blast == Blast::Heavy ? 1.4f : 1.0f)) *
                       (blast == Blast::Small ? 0.8f : 1.0f);
    // The fireball blooms fast, then rises while it cools into smoke.
    const float bloom = Smooth(0.0f, 0.3f, t);
    // Cooling starts at 0.1, before the bloom ends at 0.3, so the ball is still growing when it
    // begins to redden.
    const float cool = Smooth(0.1f, 0.95f, t);
    // y runs downward, so the smaller fraction puts an air burst near the middle, while the others
    // sit low to leave headroom for the climb. In a cell 100 high, a ground fireball's centre goes
    // from 68 up to 48.
    const float base = blast == Blast::Air ? h * 0.52f : h * 0.68f;
    const float cx = w * 0.5f;
    const float cy = base - h * 0.2f * cool;
    const float flatten = blast == Blast::Sea || blast == Blast::Heavy ? 0.72f : 1.0f;
    // The radius starts at 0.20 of the size and ends near 0.45: for a size of 100, from 20 to 0.40
    // * 100 * 1.12 = 44.8.
    const float r = size * 0.40f * (0.5f + 0.5f * bloom) * (1 + 0.12f * cool);

    // Smoke climbing behind the fire from the third cell on.
    if (t > 0.15f) {
        CloudStyle smoke;
        smoke.smoke = Hex(0x4E4844);
        smoke.shadow = Hex(0x181514);
        // The ramp starts at the same 0.15 that opens this branch, so the smoke fades in from
        // nothing instead of popping up. It thins again to 0.45 of full density by the last cell.
        smoke.density = Smooth(0.15f, 0.4f, t) * (1 - 0.55f * Smooth(0.75f, 1.0f, t));
        smoke.heat = 0.5f * (1 - cool);
        const float sr = r * (0.72f + 0.35f * cool);
        // The column stays inside the cell: its head never rises past the top.
        const float sy = std::max(sr * 1.05f, cy - r * (0.45f + 0.5f * cool));
        Cloud(cell, cx - r * 0.15f, sy, sr, smoke, seed + 7);
        // Blasts on land get a second, smaller plume to the right of the main one, which leans
        // left, so the column looks uneven. Its head is held down by the same kind of limit, 0.85
        // sr for a radius of 0.8 sr.
        if (blast != Blast::Air && blast != Blast::Sea) {
            Cloud(cell, cx + r * 0.3f, std::max(sr * 0.85f, cy - r * (0.2f + 0.7f * cool)), sr * 0.8f, smoke,
                  seed + 8);
        }
    }
    // Earth, spray or rubble thrown up at the base.
    if (blast != Blast::Air && t > 0.05f) {
        CloudStyle dust;
        // Vehicle blasts are also drawn under aircraft and helicopters: their skirt is smoke and
        // grit that reads in the air as well as on the ground; the infantry's is earth.
        dust.smoke = blast == Blast::Sea ? Hex(0xE6EEF4) : blast == Blast::Small ? Hex(0x8C7658) : Hex(0x6C6662);
        dust.shadow = blast == Blast::Sea ? Hex(0x6A8298) : blast == Blast::Small ? Hex(0x3A2E22) : Hex(0x262322);
        dust.density = (1 - 0.6f * Smooth(0.5f, 1.0f, t));
        const float more = blast == Blast::Small ? 1.35f : 1.0f;
        dust.ragged = 0.8f;
        const float spread = 0.55f + 0.7f * Smooth(0.05f, 0.7f, t);
        const float dr = r * (0.35f + 0.25f * t) * more;
        // The step of 2 visits only -1 and 1: one cloud on each side, with the middle left to the
        // fireball.
        for (int i = -1; i <= 1; i += 2) {
            // std::clamp needs its lower bound to be no greater than its upper one, which here
            // means dr at most w / 2.2. That holds because size never exceeds w: the largest dr,
            // for Small at the last cell, is about 0.29 w. Raising the radius factors must keep
            // within this.
            const float dx = std::clamp(cx + i * r * spread, dr * 1.1f, w - dr * 1.1f);
            Cloud(cell, dx, std::min(base + r * 0.25f, h - dr * 1.1f), dr, dust, seed + 20 + i);
        }
    }
    // The fireball: white at first, yellow and orange as it grows, red and black as it dies.
    CloudStyle fire;
    // All the fire's settings follow the one cooling value: heat drops from 0.98 to 0.08 while the
    // falloff steepens and the edge grows more ragged, so the ball burns out as a whole.
    fire.heat = 0.98f - 0.9f * cool;
    fire.heatFalloff = 0.6f + 1.4f * cool;
    fire.smoke = Hex(0x5A4A42);
    fire.shadow = Hex(0x1E1816);
    fire.density = 1 - 0.65f * Smooth(0.7f, 1.0f, t);
    fire.ragged = 0.45f + 0.4f * cool;
    fire.squash = flatten;
    Cloud(cell, cx, cy, r, fire, seed);
    // The first cells glare: a white core and a halo round the young fireball.
    if (t < 0.45f) {
        // The glare reaches zero at 0.45, where the branch closes, so there is no jump between the
        // last glaring cell and the next. Change both bounds together.
        const float glare = 1 - Smooth(0.0f, 0.45f, t);
        Glow(cell, cx, cy, r * 0.9f, r * 0.9f * flatten, Hex(0xFFD890), 0.9f * glare);
        Glow(cell, cx, cy, r * 0.4f, r * 0.4f, Hex(0xFFFFF0), 1.4f * glare);
    }
    // The bounds leave out the first cell, where nothing has flown yet, and the last, where the
    // sparks are spent. Their progress is rescaled to finish at 0.85.
    if (t > 0.05f && t < 0.85f) {
        Sparks(cell, cx, cy, size * 0.55f, blast == Blast::Heavy ? 26 : 18, Smooth(0.0f, 0.85f, t), seed + 3);
    }
}

// Four overlapping puffs make the column, each placed from its fraction f, 0 at the wreck and 1 at
// the head. At stage 0 the reach is zero, so they all sit at the foot; they spread apart as the
// reach grows.
void PaintSmoke(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float size = std::min(w, h);
    CloudStyle smoke;
    smoke.smoke = Mix(Hex(0x3C3632), Hex(0x6E6A66), t);
    smoke.shadow = Mix(Hex(0x121010), Hex(0x2E2C2A), t);
    smoke.heatFalloff = 2.0f;
    // The column: puffs stacked from the wreck upward, taller, wider and thinner as it rises.
    const float reach = (h - size * 0.5f) * Smooth(0.0f, 0.7f, t);
    // Counting down paints the head first and the foot last, so the glowing bottom puff lies in
    // front of the ones above it.
    for (int i = 3; i >= 0; --i) {
        const float f = i / 3.0f;
        const float r = size * (0.17f + 0.1f * f + 0.08f * t);
        // The first bound keeps the head inside the cell. At the last stage of a 100 by 100 cell
        // the top puff has r = 35 and would sit at 100 - 38.5 - 50 = 11.5, so it is held at 36.75
        // instead.
        const float y = std::max(r * 1.05f, h - r * 1.1f - reach * f);
        // The drift grows with both height and time, so the foot stays on the wreck while the head
        // leans left by up to a tenth of the width.
        const float drift = w * 0.1f * f * t;
        smoke.density = (1 - 0.45f * f) * (1 - 0.5f * Smooth(0.6f, 1.0f, t));
        // Only the foot puff carries fire, and it has gone out by stage 0.6. The style object is
        // reused between puffs, so the others must reset the heat to 0.
        smoke.heat = i == 0 ? 0.6f * (1 - Smooth(0.0f, 0.6f, t)) : 0;
        Cloud(cell, w * 0.5f - drift, y, r, smoke, seed + 17 * i);
    }
}

// The puff is painted before the light, so while the two overlap, from stage 0.2 to 0.75, the
// fading star shines over the smoke. The random draws depend on the seed, the index and a channel
// number but not on the cell, so each spike and bubble keeps its character from cell to cell.
void PaintFlash(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float size = std::min(w, h);
    // The burst leaves churned grey-white water or light smoke where the light was (these flashes
    // mostly burst under the sea), with bubbles streaming up from it.
    if (t > 0.2f) {
        CloudStyle puff;
        puff.smoke = Hex(0xB4C0C6);
        puff.shadow = Hex(0x42525C);
        puff.heat = 0.8f * (1 - Smooth(0.2f, 0.7f, t));
        puff.density = 1 - 0.5f * Smooth(0.6f, 1.0f, t);
        Cloud(cell, cx, cy - size * 0.05f * t, size * (0.18f + 0.16f * t), puff, seed);
    }
    const float light = 1 - Smooth(0.0f, 0.75f, t);
    if (light > 0) {
        // The star: spikes of light of uneven length round a white core.
        const int spikes = 7;
        for (int i = 0; i < spikes; ++i) {
            // Each spike has a slot of a seventh of a turn, about 51 degrees, and shifts by at
            // most 0.6 of it. Neighbours therefore stay at least 20 degrees apart and never merge.
            const float a = (i + Random01(seed, i, 1) * 0.6f) * 6.2831853f / spikes;
            const float len = size * (0.22f + 0.25f * Random01(seed, i, 2)) * (0.7f + 0.6f * t);
            Streak(cell, cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len * 0.8f, 2.2f * light + 0.6f,
                   Hex(0xFFE6A0), 1.2f * light);
        }
        Glow(cell, cx, cy, size * 0.28f, size * 0.24f, Hex(0xFF9A30), 0.9f * light);
        Glow(cell, cx, cy, size * 0.12f, size * 0.11f, Hex(0xFFFFF0), 1.6f * light);
    }
    if (t > 0.1f && t < 0.9f) {
        Sparks(cell, cx, cy, size * 0.45f, 12, t, seed + 9);
    }
    if (t > 0.3f) {
        for (int i = 0; i < 10; ++i) {
            // The rise counts from 0.3, where the branch opens, so the bubbles start at the burst.
            // With a size of 100 they have climbed 35 to 70 by the last cell.
            const float rise = (t - 0.3f) * size * (0.5f + 0.5f * Random01(seed, i, 81));
            const float x = cx + (Random01(seed, i, 82) - 0.5f) * size * 0.5f;
            const float y = cy - size * 0.1f - rise;
            const float r = 1.2f + 2.2f * Random01(seed, i, 83);
            // A bubble is a pale disc with a small bright spot up and to the left, as if lit from
            // there; the spot must be drawn second.
            Ellipse(cell, x, y, r, r, Hex(0xC8E4F0));
            Ellipse(cell, x - r * 0.3f, y - r * 0.3f, r * 0.35f, r * 0.35f, Hex(0xF8FCFF));
        }
    }
}

void PaintWaterBurst(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float baseY = h - 10;
    // The flash lasts only the first three tenths and falls in a straight line to zero there. It
    // is painted first, so the water rises in front of it.
    if (t < 0.3f) {
        const float light = 1 - t / 0.3f;
        Glow(cell, w * 0.5f, baseY - 6, w * 0.3f, 10, Hex(0xFFB050), light);
    }
    // Progress starts at 0.12 rather than 0, so the first cell already shows some water, and it
    // still ends at exactly 1.
    WaterColumn(cell, w * 0.5f, baseY, w * 0.3f, h * 0.72f, 0.12f + 0.88f * t, 0, seed);
}

void PaintSplash(Layer& cell, int k, int n, Splash kind, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float cx = w * 0.5f, baseY = h - 8;
    switch (kind) {
    case Splash::Sea:
        // This is the same column as the torpedo burst's but less than half as wide, 0.14 of the
        // width against 0.3, and without a flash.
        WaterColumn(cell, cx, baseY, w * 0.14f, h * 0.72f, 0.08f + 0.92f * t, 0, seed);
        break;
    case Splash::Ground: {
        // Earth thrown up in a fan, with clods flying out of it and dust left hanging.
        CloudStyle dust;
        dust.smoke = Hex(0x9A8462);
        dust.shadow = Hex(0x40321F);
        dust.ragged = 0.8f;
        const float rise = Smooth(0.0f, 0.5f, t);
        dust.density = 1 - 0.7f * Smooth(0.45f, 1.0f, t);
        // Three clouds form the fan: the middle one is larger and climbs the full height, the
        // outer two climb 0.55 of it and slide apart with time.
        for (int i = -1; i <= 1; ++i) {
            const float r = h * (0.16f + 0.14f * rise) * (i == 0 ? 1.2f : 0.9f);
            const float y = std::max(r, baseY - r * 0.6f - h * 0.35f * rise * (i == 0 ? 1.0f : 0.55f));
            Cloud(cell, cx + i * w * (0.1f + 0.12f * t), y, r, dust, seed + i * 5);
        }
        for (int i = 0; i < 16; ++i) {
            // The angle runs from 18 to 162 degrees, so the sine is positive and each clod leaves
            // upward once it is subtracted from y.
            const float a = 3.14159f * (0.1f + 0.8f * Random01(seed, i, 31));
            const float s = 0.5f + 0.5f * Random01(seed, i, 32);
            const float d = w * 0.45f * s * Smooth(0.0f, 0.8f, t);
            const float x = cx + std::cos(a) * d;
            // The last term is the fall, growing with the square of the stage. In a 100 by 100
            // cell a clod sent straight up with s = 1 ends at 92 - 6 - 40.5 + 90 = 135.5, well
            // below the base at 92.
            const float y = baseY - 6 - std::sin(a) * d * 0.9f + h * 0.9f * t * t * s;
            // Clods that have dropped back to the base line are left out, so none show beneath the
            // ground.
            if (y < baseY && t < 0.95f) {
                Ellipse(cell, x, y, 1.6f, 1.3f, Hex(0x2C2216));
            }
        }
        break;
    }
    case Splash::Underwater: {
        // A cloud of bubbles that rises and opens out.
        for (int i = 0; i < 34; ++i) {
            const float s = Random01(seed, i, 41);
            // Each bubble has its own pace, from 0.4 to 1 of the full rise, which stretches the
            // cloud out as it climbs.
            const float rise = Smooth(0.0f, 1.0f, t) * (0.4f + 0.6f * s);
            const float x = cx + (Random01(seed, i, 42) - 0.5f) * w * (0.25f + 0.5f * t);
            const float y = baseY - 4 - (h - 14) * rise - Random01(seed, i, 43) * 8;
            const float r = 1.8f + 4.2f * Random01(seed, i, 44) * (0.5f + 0.5f * t);
            // A bubble that would touch the top edge is skipped whole, since a cut disc would show
            // the cell's border.
            if (y - r < 0) {
                continue;
            }
            const float fade = 1 - 0.5f * Smooth(0.6f, 1.0f, t);
            // Three discs make a bubble: a pale rim, a darker inside that leaves the rim showing,
            // and a highlight. They have to be drawn in this order.
            Ellipse(cell, x, y, r, r, WithAlpha(Hex(0xA8D4EC), fade));
            Ellipse(cell, x, y, r * 0.65f, r * 0.65f, WithAlpha(Hex(0x3C78A0), fade));
            Ellipse(cell, x - r * 0.35f, y - r * 0.35f, r * 0.3f, r * 0.3f, WithAlpha(Hex(0xF4FCFF), fade));
        }
        break;
    }
    }
}

} // namespace wgpic::fx

namespace wgpic::fx {

// The whole strip is coloured point by point: the lambda returns a colour whose alpha is the
// trail's cover there, or an empty one outside it. There are no stages here; f along the strip
// plays the part of time.
void PaintTrail(Layer& cell, Trail kind, uint32_t seed)
{
    // From x = 0 (the far end) to the width (the gun or launcher).
    const float length = static_cast<float>(cell.Width());
    const float thick = static_cast<float>(cell.Height());
    const float mid = thick / 2;
    cell.Shade(0, 0, length, thick, [&](float u, float v) {
        const float f = u / length; // 0 far end, 1 at the launcher
        const float n = Fbm(u, v, 9, 3, seed);
        switch (kind) {
        case Trail::Tracer: {
            // A hairline of hot air, the shell's glow still on it only near the gun.
            const float near = f * f * f;
            // The cube keeps the glow close to the gun: halfway along, near is only 0.125 and the
            // half-width 0.675, against 1.9 at the gun and 0.5 at the far end.
            const float half = 0.5f + 1.4f * near;
            const float d = std::abs(v - mid) / half;
            const float core = Clamp01(1.1f - d);
            const float glow = Clamp01(1 - d / 2.2f) * (0.3f + 0.4f * n) * near;
            if (core <= 0 && glow <= 0.05f) {
                return Rgba{};
            }
            Rgba c = Mix(Hex(0xC8804C), Mix(Hex(0xE8D8B8), Hex(0xFFF0C0), near), core);
            c.a = std::max(core * (0.75f + 0.25f * near), glow);
            return c;
        }
        case Trail::Smoke: {
            // The smoke swells away from the round and wavers as it drifts.
            const float sway = (Fbm(u, 0, 60, 2, seed + 3) - 0.5f) * thick * 0.35f * f;
            const float half = thick * (0.1f + 0.3f * f);
            const float d = std::abs(v - mid - sway) / half;
            // The noise moves the edge in and out by up to 0.45 of the half-width, which breaks
            // the outline into billows.
            const float body = 1 - d - (n - 0.5f) * 0.9f;
            if (body <= 0) {
                return Rgba{};
            }
            // Points above the middle line come out lighter and those below it darker, as if lit
            // from above; the noise then mottles the two.
            const float lit = Clamp01(0.55f - (v - mid) / thick + (n - 0.5f) * 0.8f);
            Rgba c = Mix(Hex(0x4C4A48), Hex(0xA8A49E), lit);
            // Cover is full once body passes a third, so only a thin rim is soft, and the 0.85
            // keeps even the thickest smoke slightly see-through.
            c.a = Clamp01(body * 3) * 0.85f;
            return c;
        }
        case Trail::Haze: {
            // The line wanders by at most 1.5 either way and widens from 1 at the far end to 3.5
            // at the launcher.
            const float d = std::abs(v - mid - (n - 0.5f) * 3) / (1 + 2.5f * f);
            const float k = Clamp01(1 - d) * (0.3f + 0.5f * n);
            return WithAlpha(Hex(0xD8E0E4), k);
        }
        }
        return Rgba{};
    });
}

void PaintSmokeColumn(Layer& strip, uint32_t seed)
{
    const float w = static_cast<float>(strip.Width()), h = static_cast<float>(strip.Height());
    // One puff goes to every 7 of height: a strip 70 high has 10, spaced (70 - 12) / 9, about 6.4
    // apart. The strip must be at least 14 high, because the fraction below divides by puffs - 1.
    const int puffs = static_cast<int>(h / 7);
    for (int i = 0; i < puffs; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(puffs - 1); // 0 at the launcher
        const float y = h - 6 - (h - 12) * f;
        // The sway is read from one noise field at the puff's own height, so neighbouring puffs
        // lean together and the column bends smoothly instead of scattering.
        const float sway = (Fbm(0, y, 90, 2, seed + 1) - 0.5f) * w * 0.35f;
        CloudStyle smoke;
        smoke.smoke = Mix(Hex(0xD0CCC6), Hex(0xFAF8F4), f);
        smoke.shadow = Mix(Hex(0x74706C), Hex(0xA8A49E), f);
        smoke.ragged = 0.3f;
        smoke.grain = 11;
        const float r = w * (0.46f - 0.16f * f);
        Cloud(strip, w / 2 + sway * (1 - 0.5f * f), y, r, smoke, seed + 13u * static_cast<uint32_t>(i));
    }
}

void PaintSteppedTrail(Layer& strip, int step, uint32_t seed)
{
    const int w = strip.Width(), h = strip.Height();
    // Whole slices only: a strip 100 wide with a step of 16 gets 6, and the 4 columns left over at
    // the left end stay unpainted. The step must be positive.
    const int slices = w / step;
    for (int k = 0; k < slices; ++k) {
        const float f = slices > 1 ? static_cast<float>(k) / static_cast<float>(slices - 1) : 0.0f;
        // Each puff is painted on a layer exactly one slice in size, so it cannot spill into a
        // neighbour, which would show once the slices are laid apart.
        Layer puff(step, h);
        CloudStyle smoke;
        smoke.smoke = Mix(Hex(0xD8D4CE), Hex(0xFAF8F4), f);
        smoke.shadow = Mix(Hex(0x7A7672), Hex(0xB0ACA6), f);
        smoke.density = 1;
        smoke.ragged = 0.3f;
        const float r = step * (0.72f - 0.14f * f);
        // The puff is stretched upward by at most 1.9, and less if that would bring it within 1 of
        // the slice's edge. With a step of 16 and a height of 40 the first r is 11.52, so the
        // factor is 19 / 11.52, about 1.65.
        smoke.squash = std::min(1.9f, (h * 0.5f - 1) / r);
        smoke.grain = std::max(3.0f, r * 0.8f);
        Cloud(puff, step / 2.0f, h / 2.0f, r, smoke, seed + 7u * static_cast<uint32_t>(k));
        // Slice 0 lands at the right end and later ones step to the left, matching f, which is 0
        // at the launcher.
        puff.DrawOver(strip, w - step * (k + 1), 0);
    }
}

// Firing left means that forward is toward smaller x, so lengths are subtracted from mx. The smoke
// is painted before the test that returns when the light is out; moved after it, the late cells
// would be empty.
void PaintMuzzleFlash(Layer& cell, float mx, float my, float reach, int k, int n, const Rgba& hot,
                      uint32_t seed)
{
    const float t = Stage(k, n);
    // Smoke from the third cell: a grey puff drifting forward and up.
    if (t > 0.25f) {
        CloudStyle smoke;
        smoke.smoke = Hex(0x8C8884);
        smoke.shadow = Hex(0x3A3836);
        smoke.density = 1 - Smooth(0.5f, 1.0f, t) * 0.5f;
        smoke.ragged = 0.7f;
        smoke.grain = std::max(2.0f, reach * 0.25f);
        const float r = reach * (0.2f + 0.25f * t);
        Cloud(cell, mx - reach * (0.3f + 0.3f * t), my - reach * 0.12f * t, r, smoke, seed + 5);
    }
    const float light = 1 - Smooth(0.1f, 0.55f, t);
    if (light <= 0) {
        return;
    }
    const float grow = 0.55f + 0.45f * Smooth(0.0f, 0.2f, t);
    const float len = reach * grow;
    // The flash never runs past the cell's top or bottom: a flat-topped flash would show it.
    const float room = std::min(my, cell.Height() - my) - 0.5f;
    // This narrows the flash only when it would not fit. With 9.5 of room and a length of 30, the
    // flash wants 13.1, so across is about 0.73; with enough room it stays 1.
    const float across = std::min(1.0f, room / (len * 0.42f + 0.5f));
    // The cone of fire forward in tongues, side jets, and the white core at the muzzle.
    cell.Shade(mx - len * 1.1f, my - len * 0.6f, mx + 2, my + len * 0.6f, [&](float x, float y) {
        const float fx = (mx - x) / len; // 0 at the muzzle, 1 at the tip
        if (fx < -0.05f || fx > 1) {
            return Rgba{};
        }
        // Scaling y up and x down stretches the noise along the shot, which splits the fire into
        // long tongues. The floor of 1.5 keeps the grain from vanishing on a tiny flash.
        const float tongue = 0.7f + 0.6f * Fbm(x * 0.5f, y * 2.5f, std::max(1.5f, len * 0.15f), 2, seed + 9);
        // The cone is widest, at 0.4 of the length, about 0.38 of the way out, and from 0.77 on
        // only the 0.08 remains as a thin tip. Just behind the muzzle the sine turns negative, but
        // at the -0.05 limit the width is still about 0.015.
        const float width = (0.08f + 0.32f * std::sin(3.14159f * std::min(1.0f, fx * 1.3f))) * across * tongue;
        // The added 0.5 keeps the divisor above zero and the thin tip wide enough to be seen.
        const float d = std::abs(y - my) / (len * width + 0.5f);
        const float n2 = Fbm(x, y, std::max(1.5f, len * 0.2f), 2, seed);
        const float heat = (1 - d) * (1 - 0.7f * fx) * (0.7f + 0.6f * n2) * light;
        if (heat <= 0.08f) {
            return Rgba{};
        }
        Rgba c = Mix(FireColour(0.5f + 0.5f * heat), hot, Clamp01(heat - 0.3f));
        c.a = Clamp01(heat * 3);
        return c;
    });
    for (int side = -1; side <= 1; side += 2) {
        Streak(cell, mx - len * 0.1f, my, mx - len * 0.25f, my + side * len * 0.35f * across,
               std::max(0.8f, len * 0.06f), FireColour(0.8f), light);
    }
    // The white core is held to about half the room as well, so it too stays clear of the cell's
    // top and bottom.
    Glow(cell, mx - len * 0.15f, my, len * 0.22f, std::min(len * 0.16f, room * 0.5f + 0.5f), Hex(0xFFFFF0),
         1.3f * light);
}

void PaintPuff(Layer& cell, int k, int n, const Rgba& colour, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    CloudStyle puff;
    puff.smoke = colour;
    // The shadow is derived from the given colour, so a caller chooses only one and the shading
    // follows it.
    puff.shadow = Scale(colour, 0.45f);
    puff.density = 1 - 0.5f * Smooth(0.4f, 1.0f, t);
    puff.ragged = 0.5f + 0.4f * t;
    puff.grain = std::max(2.0f, std::min(w, h) * 0.18f);
    // The radius grows from 0.20 to 0.44 of the shorter side, which stays below the half that
    // would reach the edge from the centre.
    const float r = std::min(w, h) * (0.2f + 0.24f * Smooth(0.0f, 0.8f, t));
    Cloud(cell, w / 2, h / 2, r, puff, seed);
}

void PaintHitSparks(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float size = std::min(w, h);
    const float light = 1 - Smooth(0.0f, 0.5f, t);
    if (light > 0) {
        for (int i = 0; i < 5; ++i) {
            // The shift covers a whole slot, unlike the star in PaintFlash, so these five rays may
            // bunch up or leave wide gaps.
            const float a = (i + Random01(seed, i, 1)) * 6.2831853f / 5;
            const float len = size * (0.25f + 0.2f * Random01(seed, i, 2));
            Streak(cell, w / 2, h / 2, w / 2 + std::cos(a) * len, h / 2 + std::sin(a) * len, 1.0f, Hex(0xFFE8A0),
                   light);
        }
        Glow(cell, w / 2, h / 2, size * 0.16f, size * 0.16f, Hex(0xFFFFF0), 1.4f * light);
    }
    // The first cell shows only the star; the sparks join from the second, and a one-cell effect
    // never has them.
    if (t > 0) {
        Sparks(cell, w / 2, h / 2, size * 0.5f, 10, t, seed + 4);
    }
}

void PaintDust(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    CloudStyle dust;
    dust.smoke = Hex(0xB09C78);
    dust.shadow = Hex(0x5C4C36);
    dust.density = 1 - 0.8f * Smooth(0.35f, 1.0f, t);
    dust.ragged = 0.75f;
    // Kicked up at the right (behind a unit running left), rising and drifting as it thins.
    for (int i = 0; i < 3; ++i) {
        const float r = h * (0.22f + 0.2f * t) * (1 - 0.15f * i);
        // Later puffs start further left, and all of them drift right as time passes. The clamp
        // needs r to be at most half the width; as r reaches 0.42 h, the cell must be at least
        // 0.84 times as wide as it is high.
        const float x = std::clamp(w * (0.62f - 0.18f * i) + w * 0.1f * t, r, w - r);
        // The rise is multiplied by i, so the first puff stays on the ground while the others lift
        // away from it.
        const float y = std::max(r, h - r * 0.95f - h * 0.15f * t * i);
        Cloud(cell, x, y, r, dust, seed + 9 * i);
    }
}

void PaintBubbles(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    for (int i = 0; i < 12; ++i) {
        // Each bubble rises at its own pace; the column repeats, so a bubble leaving the top
        // comes back at the bottom.
        const float speed = 0.6f + 0.4f * Random01(seed, i, 51);
        // The remainder keeps y between 3 and h - 3, so h must exceed 6. With h = 66, a start of
        // 33 and a speed of 1, half way gives 66, which wraps to 6 and puts the bubble at 57, near
        // the foot again.
        const float y = h - 3 - std::fmod(Random01(seed, i, 52) * h + t * h * speed, h - 6);
        const float wobble = std::sin(y * 0.3f + i) * 1.5f;
        const float x = w / 2 + (Random01(seed, i, 53) - 0.5f) * w * 0.55f + wobble;
        // Bubbles swell as they climb: the random part of the radius is about halved at the foot
        // and nearly whole at the top.
        const float r = 1.2f + 2.4f * Random01(seed, i, 54) * (1 - 0.5f * y / h);
        Ellipse(cell, x, y, r, r, Hex(0xA8D4EC));
        Ellipse(cell, x, y, r * 0.6f, r * 0.6f, Hex(0x3C78A0));
        Ellipse(cell, x - r * 0.35f, y - r * 0.35f, r * 0.3f, r * 0.3f, Hex(0xF4FCFF));
    }
}

void PaintFlak(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float size = std::min(w, h);
    if (t > 0.1f) {
        CloudStyle puff;
        puff.smoke = Hex(0x4A4644);
        puff.shadow = Hex(0x121110);
        puff.heat = 0.7f * (1 - Smooth(0.1f, 0.45f, t));
        puff.density = 1 - 0.5f * Smooth(0.55f, 1.0f, t);
        puff.grain = size * 0.15f;
        // Unlike the smoke of a blast on the ground, this puff sinks slightly as it spreads, since
        // y grows downward.
        Cloud(cell, w / 2, h / 2 + size * 0.06f * t, size * (0.22f + 0.16f * t), puff, seed);
    }
    const float light = 1 - Smooth(0.0f, 0.35f, t);
    if (light > 0) {
        Glow(cell, w / 2, h / 2, size * 0.3f, size * 0.3f, Hex(0xFF9A40), 0.8f * light);
        Glow(cell, w / 2, h / 2, size * 0.13f, size * 0.13f, Hex(0xFFFFF0), 1.5f * light);
    }
    if (t > 0.05f && t < 0.8f) {
        Sparks(cell, w / 2, h / 2, size * 0.5f, 10, t, seed + 2);
    }
}

void PaintDebris(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float size = std::min(w, h);
    for (int i = 0; i < 9; ++i) {
        // Negative angles point up on the cell, so every piece leaves within a fan from 18 to 162
        // degrees above the horizontal.
        const float a = -3.14159f * (0.1f + 0.8f * Random01(seed, i, 61));
        const float speed = 0.4f + 0.6f * Random01(seed, i, 62);
        const float d = size * 0.45f * speed * (0.15f + 0.85f * t);
        const float x = w / 2 + std::cos(a) * d;
        // The square term pulls the pieces back down. In a 100 by 100 cell the fastest one going
        // straight up is at about 46.6 half way through and has dropped to 65 by the end.
        const float y = h * 0.6f + std::sin(a) * d + size * 0.5f * t * t;
        const float spin = t * 9 * (Random01(seed, i, 63) - 0.5f) + i;
        const float s = 1.5f + 2.5f * Random01(seed, i, 64);
        std::vector<Point> shape;
        for (int j = 0; j < 4; ++j) {
            // The corners sit a quarter turn apart with at most 0.4 of jitter, so they keep their
            // order round the piece and its outline never crosses itself.
            const float b = spin + j * 1.5708f + 0.4f * Random01(seed, i, 65 + j);
            const float rr = s * (0.6f + 0.5f * Random01(seed, i, 70 + j));
            shape.push_back({x + std::cos(b) * rr, y + std::sin(b) * rr});
        }
        Polygon(cell, shape, Mix(Hex(0x1A1612), Hex(0x4A4038), Random01(seed, i, 66)));
        if (i % 3 == 0 && t < 0.8f) {
            // Some of it burns as it flies.
            Glow(cell, x, y, s, s, Hex(0xFF8A30), 0.8f * (1 - t));
        }
    }
}

// The stage is k / n here, not Stage(), because the last cell must stop one step short of the
// first: with 8 cells it is 0.875, and the next step, 1, would be the same picture as 0.
void PaintFlames(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    // The flames' noise scrolls upward; two copies a period apart cross-fade so that the loop
    // closes.
    const float t = static_cast<float>(k) / static_cast<float>(n);
    const float period = h * 1.5f;
    cell.Shade(0, 0, w, h, [&](float x, float y) {
        // Tongues: the noise is stretched upward, three times finer across than along.
        const float a = Fbm(x * 2.2f, y + t * period, 12, 3, seed);
        const float b = Fbm(x * 2.2f, y + (t - 1) * period, 12, 3, seed);
        // At t = 0 only the first copy counts. As t nears 1 the second takes over, its offset
        // nearing the zero shift at which the first began, so the loop closes without a jump.
        const float noise = a * (1 - t) + b * t;
        const float dx = (x - w / 2) / (w * 0.4f);
        const float rise = (h - y) / h; // 0 at the foot, 1 at the top
        // The outline is strongest on the centre line and runs out about 0.8 of the way up; the
        // last term dims the foot a little, giving 0.85 there instead of 1.
        const float shape = (1 - dx * dx) * (1 - rise * 1.25f) - 0.15f * (1 - rise) * (1 - rise);
        const float heat = shape + (noise - 0.5f) * 1.4f;
        if (heat <= 0.08f) {
            return Rgba{};
        }
        Rgba c = FireColour(0.3f + heat * 0.62f);
        // Cover starts from zero at the cutoff tested above, so the flames have no hard rim, and
        // is full at a heat of 0.28. Keep the two 0.08 values equal.
        c.a = Clamp01((heat - 0.08f) * 5);
        return c;
    });
}

void PaintShockRing(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float cx = w / 2, cy = h * 0.6f;
    // The ring grows from 0.12 to 0.48 of the width on each side of the centre, just inside the
    // cell, and is flattened to 0.45 so that it seems to lie on the ground.
    const float rx = w * (0.12f + 0.36f * Smooth(0.0f, 0.9f, t)), ry = rx * 0.45f;
    const float band = 5 + 9 * t;
    cell.Shade(0, 0, w, h, [&](float x, float y) {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        // This is the distance from the ring's line, negative inside it, scaled back to cell units
        // along x: with rx = 40, a point at 1.1 radii gives 4.
        const float d = (std::sqrt(u * u + v * v) - 1) * rx;
        const float n2 = Fbm(x, y, 5, 3, seed);
        // Dust rides up on the ring's outer face; the inside is swept clear.
        const float k2 = Clamp01(1 - std::abs(d + band * 0.3f) / band) * (0.4f + 1.0f * n2) * (1 - 0.6f * t);
        if (k2 <= 0.12f) {
            return Rgba{};
        }
        const float lit = Clamp01(0.4f - v * 0.5f + (n2 - 0.5f));
        Rgba c = Mix(Hex(0x5C4C38), Hex(0xC8B494), lit);
        // The flash's light tints the dust only until stage 0.45, and most strongly where the dust
        // is thickest.
        c = Mix(c, Hex(0xFFF0D0), Clamp01(1 - t * 2.2f) * k2);
        c.a = Clamp01((k2 - 0.12f) * 3);
        return c;
    });
    if (t < 0.4f) {
        Glow(cell, cx, cy, rx * 0.8f, ry * 1.2f, Hex(0xFFF0C0), 1.2f * (1 - t / 0.4f));
    }
}

} // namespace wgpic::fx
