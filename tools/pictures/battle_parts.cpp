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
    return n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
}

} // namespace

void PaintExplosion(Layer& cell, int k, int n, Blast blast, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float size = std::min(w, h * (blast == Blast::Sea || blast == Blast::Heavy ? 1.4f : 1.0f));
    // The fireball blooms fast, then rises while it cools into smoke.
    const float bloom = Smooth(0.0f, 0.3f, t);
    const float cool = Smooth(0.1f, 0.95f, t);
    const float base = blast == Blast::Air ? h * 0.52f : h * 0.68f;
    const float cx = w * 0.5f;
    const float cy = base - h * 0.2f * cool;
    const float flatten = blast == Blast::Sea || blast == Blast::Heavy ? 0.72f : 1.0f;
    const float r = size * 0.40f * (0.5f + 0.5f * bloom) * (1 + 0.12f * cool);

    // Smoke climbing behind the fire from the third cell on.
    if (t > 0.15f) {
        CloudStyle smoke;
        smoke.smoke = Hex(0x4E4844);
        smoke.shadow = Hex(0x181514);
        smoke.density = Smooth(0.15f, 0.4f, t) * (1 - 0.55f * Smooth(0.75f, 1.0f, t));
        smoke.heat = 0.5f * (1 - cool);
        const float sr = r * (0.72f + 0.35f * cool);
        // The column stays inside the cell: its head never rises past the top.
        const float sy = std::max(sr * 1.05f, cy - r * (0.45f + 0.5f * cool));
        Cloud(cell, cx - r * 0.15f, sy, sr, smoke, seed + 7);
        if (blast == Blast::Heavy || blast == Blast::Ground) {
            Cloud(cell, cx + r * 0.3f, std::max(sr * 0.85f, cy - r * (0.2f + 0.7f * cool)), sr * 0.8f, smoke,
                  seed + 8);
        }
    }
    // Earth, spray or rubble thrown up at the base.
    if (blast != Blast::Air && t > 0.05f) {
        CloudStyle dust;
        dust.smoke = blast == Blast::Sea ? Hex(0xE6EEF4) : Hex(0x8C7658);
        dust.shadow = blast == Blast::Sea ? Hex(0x6A8298) : Hex(0x3A2E22);
        dust.density = (1 - 0.6f * Smooth(0.5f, 1.0f, t));
        dust.ragged = 0.8f;
        const float spread = 0.55f + 0.7f * Smooth(0.05f, 0.7f, t);
        const float dr = r * (0.35f + 0.25f * t);
        for (int i = -1; i <= 1; i += 2) {
            const float dx = std::clamp(cx + i * r * spread, dr * 1.1f, w - dr * 1.1f);
            Cloud(cell, dx, std::min(base + r * 0.25f, h - dr * 1.1f), dr, dust, seed + 20 + i);
        }
    }
    // The fireball: white at first, yellow and orange as it grows, red and black as it dies.
    CloudStyle fire;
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
        const float glare = 1 - Smooth(0.0f, 0.45f, t);
        Glow(cell, cx, cy, r * 0.9f, r * 0.9f * flatten, Hex(0xFFD890), 0.9f * glare);
        Glow(cell, cx, cy, r * 0.4f, r * 0.4f, Hex(0xFFFFF0), 1.4f * glare);
    }
    if (t > 0.05f && t < 0.85f) {
        Sparks(cell, cx, cy, size * 0.55f, blast == Blast::Heavy ? 26 : 18, Smooth(0.0f, 0.85f, t), seed + 3);
    }
}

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
    for (int i = 3; i >= 0; --i) {
        const float f = i / 3.0f;
        const float r = size * (0.17f + 0.1f * f + 0.08f * t);
        const float y = std::max(r * 1.05f, h - r * 1.1f - reach * f);
        const float drift = w * 0.1f * f * t;
        smoke.density = (1 - 0.45f * f) * (1 - 0.5f * Smooth(0.6f, 1.0f, t));
        smoke.heat = i == 0 ? 0.6f * (1 - Smooth(0.0f, 0.6f, t)) : 0;
        Cloud(cell, w * 0.5f - drift, y, r, smoke, seed + 17 * i);
    }
}

void PaintFlash(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float size = std::min(w, h);
    // A dark puff of the burst stays where the light was.
    if (t > 0.2f) {
        CloudStyle puff;
        puff.smoke = Hex(0x55504C);
        puff.shadow = Hex(0x1C1A18);
        puff.heat = 0.8f * (1 - Smooth(0.2f, 0.7f, t));
        puff.density = 1 - 0.7f * Smooth(0.6f, 1.0f, t);
        Cloud(cell, cx, cy - size * 0.05f * t, size * (0.18f + 0.16f * t), puff, seed);
    }
    const float light = 1 - Smooth(0.0f, 0.75f, t);
    if (light > 0) {
        // The star: spikes of light of uneven length round a white core.
        const int spikes = 7;
        for (int i = 0; i < spikes; ++i) {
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
}

void PaintWaterBurst(Layer& cell, int k, int n, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float baseY = h - 10;
    if (t < 0.3f) {
        const float light = 1 - t / 0.3f;
        Glow(cell, w * 0.5f, baseY - 6, w * 0.3f, 10, Hex(0xFFB050), light);
    }
    WaterColumn(cell, w * 0.5f, baseY, w * 0.3f, h * 0.72f, 0.12f + 0.88f * t, 0, seed);
}

void PaintSplash(Layer& cell, int k, int n, Splash kind, uint32_t seed)
{
    const float w = static_cast<float>(cell.Width()), h = static_cast<float>(cell.Height());
    const float t = Stage(k, n);
    const float cx = w * 0.5f, baseY = h - 8;
    switch (kind) {
    case Splash::Sea:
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
        for (int i = -1; i <= 1; ++i) {
            const float r = h * (0.16f + 0.14f * rise) * (i == 0 ? 1.2f : 0.9f);
            const float y = std::max(r, baseY - r * 0.6f - h * 0.35f * rise * (i == 0 ? 1.0f : 0.55f));
            Cloud(cell, cx + i * w * (0.1f + 0.12f * t), y, r, dust, seed + i * 5);
        }
        for (int i = 0; i < 16; ++i) {
            const float a = 3.14159f * (0.1f + 0.8f * Random01(seed, i, 31));
            const float s = 0.5f + 0.5f * Random01(seed, i, 32);
            const float d = w * 0.45f * s * Smooth(0.0f, 0.8f, t);
            const float x = cx + std::cos(a) * d;
            const float y = baseY - 6 - std::sin(a) * d * 0.9f + h * 0.9f * t * t * s;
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
            const float rise = Smooth(0.0f, 1.0f, t) * (0.4f + 0.6f * s);
            const float x = cx + (Random01(seed, i, 42) - 0.5f) * w * (0.25f + 0.5f * t);
            const float y = baseY - 4 - (h - 14) * rise - Random01(seed, i, 43) * 8;
            const float r = 1.8f + 4.2f * Random01(seed, i, 44) * (0.5f + 0.5f * t);
            if (y - r < 0) {
                continue;
            }
            const float fade = 1 - 0.5f * Smooth(0.6f, 1.0f, t);
            Ellipse(cell, x, y, r, r, WithAlpha(Hex(0xA8D4EC), fade));
            Ellipse(cell, x, y, r * 0.65f, r * 0.65f, WithAlpha(Hex(0x3C78A0), fade));
            Ellipse(cell, x - r * 0.35f, y - r * 0.35f, r * 0.3f, r * 0.3f, WithAlpha(Hex(0xF4FCFF), fade));
        }
        break;
    }
    }
}

} // namespace wgpic::fx
