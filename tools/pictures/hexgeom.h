/// @file
/// Hex cells, side geometry and the noise the ground textures are made of. A hex of size d fills
/// a d × d cell (pointed top at x = d / 2, straight sides from y = d / 4 to 3d / 4); rows are 3d /
/// 4 apart and odd rows half a hex to the right, so the hexes of a map sit on the lattice spanned
/// by (d, 0) and (d / 2, 3d / 4). Ground textures that repeat on that lattice join seamlessly
/// between neighbouring hexes of one terrain.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/pictures/canvas.h"

namespace wgpic {

/// Whether (@p x, @p y) lies in the hex of cell size @p d, grown by @p grow pixels.
inline bool InHex(float x, float y, float d, float grow = 0)
{
    const float ax = std::fabs(x - d / 2), ay = std::fabs(y - d / 2);
    const float h = d / 2 + grow;
    return ax <= h && ay <= h - ax / 2 + grow * 0.12f;
}
/// Distance from (@p x, @p y) to the hex outline, positive inside.
inline float HexEdgeDistance(float x, float y, float d)
{
    const float ax = std::fabs(x - d / 2), ay = std::fabs(y - d / 2);
    return std::fmin(d / 2 - ax, (d / 2 - ax / 2 - ay) * 0.8944272f);
}
/// The middle of side @p side (0 west, 1 south-west, 2 south-east, 3 east, 4 north-east, 5
/// north-west).
inline Point SideMiddle(int side, float d)
{
    static const float kX[6] = {0, 0.25f, 0.75f, 1, 0.75f, 0.25f};
    static const float kY[6] = {0.5f, 0.875f, 0.875f, 0.5f, 0.125f, 0.125f};
    return {kX[side] * d, kY[side] * d};
}
/// The two corners of side @p side, in clockwise order around the hex.
inline void SideCorners(int side, float d, Point& a, Point& b)
{
    // Corners clockwise from the top: T, UR, LR, B, LL, UL.
    static const float kX[6] = {0.5f, 1, 1, 0.5f, 0, 0};
    static const float kY[6] = {0, 0.25f, 0.75f, 1, 0.75f, 0.25f};
    static const int kFirst[6] = {4, 3, 2, 1, 0, 5}; // W: LL-UL ... NW: UL-T
    const int i = kFirst[side], j = (i + 1) % 6;
    a = {kX[i] * d, kY[i] * d};
    b = {kX[j] * d, kY[j] * d};
}
/// The six corners, clockwise from the top.
inline std::vector<Point> HexCorners(float d, float inset = 0)
{
    const float c = d / 2;
    std::vector<Point> out;
    static const float kX[6] = {0.5f, 1, 1, 0.5f, 0, 0};
    static const float kY[6] = {0, 0.25f, 0.75f, 1, 0.75f, 0.25f};
    for (int i = 0; i < 6; ++i) {
        const float x = kX[i] * d, y = kY[i] * d;
        const float k = inset > 0 ? 1 - inset / c : 1;
        out.push_back({c + (x - c) * k, c + (y - c) * k});
    }
    return out;
}
/// Distance from (@p x, @p y) to side @p side's line, positive inside the hex.
inline float SideDistance(int side, float x, float y, float d)
{
    Point a, b;
    SideCorners(side, d, a, b);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Clockwise corners: the inside lies to the right of a→b in screen coordinates.
    return ((x - a.x) * dy - (y - a.y) * dx) / length * -1.0f;
}

// ---------------------------------------------------------------------------------------------
// Noise.

inline uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0)
{
    uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
/// A number 0-1 from the hash.
inline float Random01(uint32_t a, uint32_t b = 0, uint32_t c = 0)
{
    return (Hash(a, b, c) & 0xFFFFFF) / float(0x1000000);
}

/// Lattice coordinates of (@p x, @p y) for hexes of size @p d: one period is one hex.
inline void LatticeOf(float x, float y, float d, float& a, float& b)
{
    b = y / (0.75f * d);
    a = (x - b * d / 2) / d;
}
/// The point of lattice coordinates (@p a, @p b).
inline Point PointOfLattice(float a, float b, float d)
{
    return {a * d + b * d / 2, b * 0.75f * d};
}

/// Value noise of period @p n cells over lattice coordinates with period 1, 0-1.
inline float PeriodicNoise(float a, float b, int n, uint32_t seed)
{
    const float u = a * n, v = b * n;
    const float fu = std::floor(u), fv = std::floor(v);
    const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
    float tu = u - fu, tv = v - fv;
    tu = tu * tu * (3 - 2 * tu);
    tv = tv * tv * (3 - 2 * tv);
    auto at = [&](int i, int j) {
        const uint32_t wi = static_cast<uint32_t>(((i % n) + n) % n);
        const uint32_t wj = static_cast<uint32_t>(((j % n) + n) % n);
        return Random01(wi, wj, seed);
    };
    const float a00 = at(iu, iv), a10 = at(iu + 1, iv), a01 = at(iu, iv + 1),
                a11 = at(iu + 1, iv + 1);
    return (a00 + (a10 - a00) * tu) + ((a01 + (a11 - a01) * tu) - (a00 + (a10 - a00) * tu)) * tv;
}
/// Fractal noise, 0-1, repeating once per hex; @p base is the coarsest period in cells.
inline float HexNoise(float x, float y, float d, int base, int octaves, uint32_t seed)
{
    float a, b;
    LatticeOf(x, y, d, a, b);
    float sum = 0, weight = 0, w = 1;
    int n = base;
    for (int i = 0; i < octaves; ++i) {
        sum += PeriodicNoise(a, b, n, seed + 17u * i) * w;
        weight += w;
        w *= 0.5f;
        n *= 2;
    }
    return sum / weight;
}

/// Points scattered over one lattice period (about @p count of them, kept @p spacing apart in
/// lattice units), repeated so that every copy that can touch a hex of size @p d with a margin of
/// @p reach pixels is listed: a pattern that continues across hexes of the same terrain.
std::vector<Point> ScatterPeriodic(float d, int count, float spacing, float reach, uint32_t seed);

/// Lambert light of a height field at (@p x, @p y): @p height(x, y) in pixels; light from the
/// upper left. 1 on flat ground, brighter on slopes to the light, darker away from it.
template <class Height> float Relief(float x, float y, Height height, float strength = 1)
{
    const float e = 0.5f;
    const float dx = (height(x + e, y) - height(x - e, y)) / (2 * e) * strength;
    const float dy = (height(x, y + e) - height(x, y - e)) / (2 * e) * strength;
    // Normal (-dx, -dy, 1); light toward the upper left and up.
    const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
    const float n = std::sqrt(dx * dx + dy * dy + 1);
    const float lambert = (-dx * lx - dy * ly + lz) / n;
    return lambert / lz;
}

} // namespace wgpic
