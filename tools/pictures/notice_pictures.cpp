/// @file
/// The notices' pictures. The faces are the dark steel panels of the other dialogs, with sunken
/// fields where the dialogs write their figures and labels beside them; the game-end scenes are
/// painted landscapes (a captured capital at dusk, a field of wrecks, a sunrise victory, a white
/// flag, a seized headquarters at night) with a dark band for the two lines of text; the map
/// notice's objects are aerial reconnaissance photographs of the buildings as the map draws them.
#include "tools/pictures/notice_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "data/master_ids.h"
#include "tools/pictures/building_art.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/sheets.h"
#include "tools/pictures/terrain_art.h"

namespace wgpic {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kGold = Hex(0xE8C060);
const Rgba kDimGold = Hex(0x8A6A30);

// ---- Noise and small shapes ---------------------------------------------------------------

/// Smooth value noise on the integer grid, 0-1.
float ValueNoise(float x, float y, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float u = Smooth(0, 1, x - fx), v = Smooth(0, 1, y - fy);
    auto at = [&](int i, int j) {
        return Random01(static_cast<uint32_t>(i + 4096), static_cast<uint32_t>(j + 4096), seed);
    };
    const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * u;
    const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * u;
    return a + (b - a) * v;
}

/// Several octaves of ValueNoise, 0-1.
float Fbm(float x, float y, int octaves, uint32_t seed)
{
    float sum = 0, weight = 0, w = 1, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x * f, y * f, seed + 31u * i) * w;
        weight += w;
        w *= 0.5f;
        f *= 2.03f;
    }
    return sum / weight;
}

Image Resolved(const Canvas& c, Colour key = Image::kNoKey)
{
    Image image(c.Width(), c.Height(), key == Image::kNoKey ? 0 : key);
    c.Resolve(image, 0, 0, {}, key);
    return image;
}

/// Lays @p source over @p target at (@p x, @p y), leaving out its magenta.
void PasteKeyed(Image& target, const Image& source, int x, int y)
{
    target.Blit(source, 0, 0, source.Width(), source.Height(), x, y, kMagenta);
}

/// A sky from @p top to @p horizon over the rectangle, with soft cloud banks.
void Sky(Canvas& c, float x, float y, float w, float h, const Rgba& top, const Rgba& horizon,
         const Rgba& cloud, float cloudiness, uint32_t seed)
{
    c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
        const float t = Clamp01((py - y) / h);
        Rgba base = Mix(top, horizon, t * t * (3 - 2 * t));
        // Clouds stretched sideways, thicker toward the horizon.
        const float n = Fbm(px / 90.0f, py / 28.0f, 5, seed);
        const float k = Smooth(1 - cloudiness, 1 - cloudiness + 0.25f, n) * (0.35f + 0.65f * t);
        base = Mix(base, cloud, k * 0.85f);
        out = base;
        return true;
    });
}

/// A glowing disc with a halo.
void Sun(Canvas& c, float cx, float cy, float r, const Rgba& core, const Rgba& halo)
{
    const float reach = r * 6;
    c.Paint(cx - reach, cy - reach, cx + reach, cy + reach, [&](float px, float py, Rgba& out) {
        const float d = std::hypot(px - cx, py - cy);
        if (d < r) {
            out = core;
            return true;
        }
        const float a = std::exp(-(d - r) / (r * 1.4f)) * 0.75f;
        if (a < 0.01f) {
            return false;
        }
        out = WithAlpha(halo, a);
        return true;
    });
}

/// Rays of light fanning out from (@p cx, @p cy).
void Rays(Canvas& c, float cx, float cy, float x0, float y0, float x1, float y1, const Rgba& colour,
          int count, uint32_t seed)
{
    c.Paint(x0, y0, x1, y1, [&](float px, float py, Rgba& out) {
        const float angle = std::atan2(py - cy, px - cx);
        const float s = 0.5f + 0.5f * std::sin(angle * count + Random01(seed) * 6);
        const float fade = std::exp(-std::hypot(px - cx, py - cy) / 260.0f);
        const float a = Smooth(0.55f, 0.9f, s) * 0.22f * fade;
        if (a < 0.01f) {
            return false;
        }
        out = WithAlpha(colour, a);
        return true;
    });
}

/// A ridge of hills from @p x0 to @p x1 whose crest lies around @p base, filled down to
/// @p bottom, lit from above.
void Ridge(Canvas& c, float x0, float x1, float base, float amplitude, float scale,
           const Rgba& colour, float bottom, uint32_t seed)
{
    c.Paint(x0, base - amplitude * 1.2f, x1, bottom, [&](float px, float py, Rgba& out) {
        const float crest = base - amplitude * Fbm(px / scale, 0.5f, 4, seed);
        if (py < crest) {
            return false;
        }
        const float depth = Clamp01((py - crest) / 40.0f);
        out = Mix(Scale(colour, 1.18f), colour, depth);
        out.a = 1;
        return true;
    });
}

/// A column of smoke rising from (@p x, @p y), leaning with the wind.
void Smoke(Canvas& c, float x, float y, float height, float width, const Rgba& colour, float lean,
           uint32_t seed)
{
    for (int i = 0; i < 26; ++i) {
        const float t = i / 25.0f;
        const float r = width * (0.35f + 1.1f * t) * (0.8f + 0.4f * Random01(seed, i));
        const float cx = x + lean * height * t * t + (Random01(seed, i, 7) - 0.5f) * width * 0.6f;
        const float cy = y - height * t;
        c.Paint(cx - r, cy - r, cx + r, cy + r, [&](float px, float py, Rgba& out) {
            const float d = std::hypot(px - cx, py - cy) / r;
            if (d > 1) {
                return false;
            }
            const float shade = 0.8f + 0.3f * Fbm(px / 14.0f, py / 14.0f, 3, seed + i);
            out = WithAlpha(Scale(colour, shade), (1 - d * d) * (0.55f - 0.35f * t));
            return true;
        });
    }
}

/// A warm glow of fire.
void FireGlow(Canvas& c, float cx, float cy, float r, const Rgba& colour)
{
    c.Paint(cx - r, cy - r, cx + r, cy + r, [&](float px, float py, Rgba& out) {
        const float d = std::hypot(px - cx, (py - cy) * 1.6f) / r;
        if (d > 1) {
            return false;
        }
        out = WithAlpha(colour, (1 - d) * (1 - d) * 0.9f);
        return true;
    });
}

/// Flames licking up from (@p x, @p y).
void Flames(Canvas& c, float x, float y, float size, uint32_t seed)
{
    for (int i = 0; i < 7; ++i) {
        const float fx = x + (Random01(seed, i) - 0.5f) * size * 1.4f;
        const float h = size * (0.7f + 0.6f * Random01(seed, i, 3));
        const float w = size * 0.32f;
        c.Polygon({{fx - w, y},
                   {fx - w * 0.3f, y - h * 0.6f},
                   {fx + w * 0.1f, y - h},
                   {fx + w * 0.5f, y - h * 0.45f},
                   {fx + w, y}},
                  Hex(i % 2 ? 0xF06A18 : 0xF8A030, 0.9f));
        c.Polygon({{fx - w * 0.5f, y}, {fx, y - h * 0.55f}, {fx + w * 0.5f, y}},
                  Hex(0xFFE080, 0.9f));
    }
}

/// A city skyline standing on @p base between @p x0 and @p x1; lit windows when @p lit.
void Skyline(Canvas& c, float x0, float x1, float base, float tallest, const Rgba& colour,
             float lit, uint32_t seed)
{
    float x = x0;
    for (int i = 0; x < x1; ++i) {
        const float w = 14 + 26 * Random01(seed, i);
        const float h = tallest * (0.3f + 0.7f * Random01(seed, i, 1));
        const Rgba body = Scale(colour, 0.85f + 0.3f * Random01(seed, i, 2));
        c.Rect(x, base - h, w, h, body);
        if (Random01(seed, i, 3) < 0.3f) {
            // A spire or an antenna.
            c.Rect(x + w * 0.45f, base - h - 14, 2, 14, body);
        }
        if (lit > 0) {
            for (float wy = base - h + 5; wy < base - 4; wy += 7) {
                for (float wx = x + 3; wx < x + w - 4; wx += 6) {
                    if (Random01(seed + 9, static_cast<uint32_t>(wx * 7),
                                 static_cast<uint32_t>(wy)) < lit) {
                        c.Rect(wx, wy, 2.5f, 3, Hex(0xF0C870, 0.85f));
                    }
                }
            }
        }
        x += w + 1 + 4 * Random01(seed, i, 4);
    }
}

/// A flag of @p cloth on a pole standing at (@p x, @p foot), waving to the right.
void Flag(Canvas& c, float x, float foot, float pole, float w, float h, const Rgba& cloth,
          uint32_t seed)
{
    c.Line(x, foot, x, foot - pole, 3, Hex(0x2A2A2E));
    c.Circle(x, foot - pole - 2, 3, Hex(0xC8B070));
    const float top = foot - pole + 2;
    const float phase = Random01(seed) * 6;
    c.Paint(x, top - h * 0.3f, x + w * 1.05f, top + h * 1.3f, [&](float px, float py, Rgba& out) {
        const float u = (px - x) / w;
        if (u < 0 || u > 1) {
            return false;
        }
        const float wave = std::sin(u * 5.0f + phase) * h * 0.12f * u;
        const float v = (py - top - wave) / h;
        if (v < 0 || v > 1) {
            return false;
        }
        // Folds: the cloth darkens where the wave turns away.
        const float fold = 0.78f + 0.3f * std::cos(u * 5.0f + phase);
        out = Scale(cloth, fold);
        out.a = 1;
        return true;
    });
}

/// A tank: hull on its tracks, turret and gun at @p gunAngle (radians, 0 = right).
void Tank(Canvas& c, float x, float y, float s, const Rgba& colour, float tilt, float gunAngle)
{
    auto at = [&](float px, float py) {
        const float ca = std::cos(tilt), sa = std::sin(tilt);
        return Point{x + (px * ca - py * sa) * s, y + (px * sa + py * ca) * s};
    };
    const Rgba dark = Scale(colour, 0.6f);
    c.Polygon({at(-26, 0), at(26, 0), at(30, -6), at(-30, -6)}, dark);                     // tracks
    c.Polygon({at(-30, -6), at(30, -6), at(24, -14), at(-28, -14)}, colour);               // hull
    c.Polygon({at(-12, -14), at(10, -14), at(8, -22), at(-10, -22)}, Scale(colour, 1.1f)); // turret
    const Point gun = at(8, -18);
    c.Line(gun.x, gun.y, gun.x + std::cos(gunAngle + tilt) * 30 * s,
           gun.y + std::sin(gunAngle + tilt) * 30 * s, 2.6f * s, dark);
    for (int i = 0; i < 6; ++i) {
        const Point wheel = at(-22 + 9 * i, -3);
        c.Circle(wheel.x, wheel.y, 2.4f * s, Scale(colour, 0.45f));
    }
}

/// A standing soldier with a rifle; @p raise lifts the arms (0-1).
void Soldier(Canvas& c, float x, float foot, float s, const Rgba& colour, float raise)
{
    c.Line(x - 3 * s, foot, x - 1 * s, foot - 14 * s, 3.2f * s, colour); // legs
    c.Line(x + 3 * s, foot, x + 1 * s, foot - 14 * s, 3.2f * s, colour);
    c.RoundRect(x - 4 * s, foot - 27 * s, 8 * s, 14 * s, 2 * s, colour); // body
    c.Circle(x, foot - 31 * s, 3.6f * s, colour);                        // head
    c.Ellipse(x, foot - 33.5f * s, 5 * s, 2.4f * s, colour);             // helmet
    const float armY = foot - 24 * s;
    const float reach = 11 * s;
    c.Line(x - 3 * s, armY, x - 3 * s - reach * 0.4f,
           armY - reach * raise + reach * 0.5f * (1 - raise), 2.4f * s, colour);
    c.Line(x + 3 * s, armY, x + 3 * s + reach * 0.4f,
           armY - reach * raise + reach * 0.5f * (1 - raise), 2.4f * s, colour);
}

/// The dark band under the two lines of text of a game-end scene, edged in gold.
void TextBand(Canvas& c, float w, float top, float bottom)
{
    c.Paint(0, top - 30, w, bottom, [&](float, float py, Rgba& out) {
        const float a = py < top ? Smooth(top - 30, top, py) * 0.55f : 0.62f;
        out = Rgb(0.02f, 0.02f, 0.04f, a);
        return true;
    });
    c.Rect(16, top + 2, w - 32, 1, WithAlpha(kGold, 0.8f));
    c.Rect(16, bottom - 6, w - 32, 1, WithAlpha(kGold, 0.8f));
    for (float x : {16.0f, w - 20}) {
        c.Polygon({{x, top + 2.5f}, {x + 2, top + 0.5f}, {x + 4, top + 2.5f}, {x + 2, top + 4.5f}},
                  kGold);
    }
}

/// A thin gold frame just inside the picture's edge.
void GoldFrame(Canvas& c, float w, float h)
{
    c.Paint(0, 0, w, h, [&](float px, float py, Rgba& out) {
        const float e = std::min(std::min(px, w - px), std::min(py, h - py));
        if (e > 6) {
            return false;
        }
        out = e < 1.5f ? Hex(0x0A0A0C) : e < 3 ? kDimGold : e < 4 ? kGold : Rgb(0, 0, 0, 0.35f);
        return true;
    });
}

// ---- Game-end scenes, 456 × 400 -------------------------------------------------------------

constexpr int kEndWidth = 456;
constexpr int kEndHeight = 400;

/// The capital falls: a city at dusk with smoke over it and the conqueror's flag on its tower.
Image CapitalLost()
{
    Canvas c(kEndWidth, kEndHeight, 3);
    Sky(c, 0, 0, kEndWidth, 300, Hex(0x1C1430), Hex(0xE0703A), Hex(0x5A3038), 0.45f, 101);
    Sun(c, 300, 250, 20, Hex(0xFFD090), Hex(0xF08040));
    Ridge(c, 0, kEndWidth, 262, 30, 120, Hex(0x3A2630), 400, 102);
    Skyline(c, -4, kEndWidth + 4, 300, 110, Hex(0x1E1620), 0.16f, 103);
    // The tower in the middle carries the new owner's flag.
    c.Rect(206, 150, 44, 150, Hex(0x181218));
    c.Polygon({{200, 150}, {256, 150}, {228, 118}}, Hex(0x181218));
    Flag(c, 228, 118, 56, 46, 28, Hex(0xC42020), 104);
    FireGlow(c, 120, 300, 90, Hex(0xF06020));
    FireGlow(c, 360, 300, 70, Hex(0xF06020));
    Smoke(c, 120, 270, 230, 26, Hex(0x2A2226), 0.5f, 105);
    Smoke(c, 370, 285, 200, 20, Hex(0x2A2226), 0.7f, 106);
    Flames(c, 112, 300, 22, 107);
    Flames(c, 362, 300, 18, 108);
    c.Rect(0, 300, kEndWidth, 100, Hex(0x120C10));
    TextBand(c, kEndWidth, 318, 394);
    GoldFrame(c, kEndWidth, kEndHeight);
    return Resolved(c);
}

/// Every troop is lost: a grey field of burning wrecks under a heavy sky.
Image TroopsLost()
{
    Canvas c(kEndWidth, kEndHeight, 3);
    Sky(c, 0, 0, kEndWidth, 290, Hex(0x2A2E34), Hex(0x8A8478), Hex(0x3E4046), 0.7f, 201);
    Ridge(c, 0, kEndWidth, 236, 26, 90, Hex(0x4A4A48), 400, 202);
    Ridge(c, 0, kEndWidth, 262, 18, 60, Hex(0x3A3A36), 400, 203);
    c.Paint(0, 270, kEndWidth, 400, [&](float px, float py, Rgba& out) {
        const float n = Fbm(px / 30.0f, py / 10.0f, 4, 204);
        out = Mix(Hex(0x3C3628), Hex(0x1E1A14), Clamp01((py - 270) / 100 + n * 0.3f));
        return true;
    });
    // Craters: a lit far rim, a dark bowl.
    for (int i = 0; i < 7; ++i) {
        const float cx = 30 + 66 * i + 24 * Random01(205, i), cy = 284 + 26 * Random01(206, i);
        const float rx = 14 + 10 * Random01(207, i), ry = 3.5f + 2 * Random01(208, i);
        c.Ellipse(cx, cy - 1.2f, rx + 3, ry + 1.6f, Hex(0x6A5E48, 0.8f));
        c.Ellipse(cx, cy, rx, ry, Hex(0x100E0A));
    }
    Smoke(c, 90, 282, 240, 24, Hex(0x1E1E20), 0.8f, 209);
    Smoke(c, 300, 296, 260, 28, Hex(0x1E1E20), 0.6f, 210);
    Tank(c, 96, 296, 2.0f, Hex(0x4A4A40), 0.12f, -0.5f);
    Tank(c, 300, 312, 2.5f, Hex(0x44443A), -0.16f, 0.35f);
    Tank(c, 404, 280, 1.2f, Hex(0x50504A), 0.3f, -0.9f);
    FireGlow(c, 300, 292, 70, Hex(0xF07020));
    Flames(c, 296, 282, 24, 211);
    Flames(c, 90, 274, 16, 212);
    TextBand(c, kEndWidth, 318, 394);
    GoldFrame(c, kEndWidth, kEndHeight);
    return Resolved(c);
}

/// Victory: soldiers raise the flag on a hilltop against the rising sun.
Image Victory()
{
    Canvas c(kEndWidth, kEndHeight, 3);
    Sky(c, 0, 0, kEndWidth, 300, Hex(0x284A80), Hex(0xF8C070), Hex(0xF0D8B0), 0.35f, 301);
    Sun(c, 228, 230, 34, Hex(0xFFF4D0), Hex(0xF8C060));
    Rays(c, 228, 230, 0, 0, kEndWidth, 300, Hex(0xFFF0C0), 14, 302);
    Ridge(c, 0, kEndWidth, 280, 22, 140, Hex(0x5A4A50), 400, 303);
    // The hill in front.
    c.Paint(0, 200, kEndWidth, 400, [&](float px, float py, Rgba& out) {
        const float crest =
            230 + 0.0016f * (px - 250) * (px - 250) + 6 * Fbm(px / 30.0f, 0, 3, 304);
        if (py < crest) {
            return false;
        }
        out = Mix(Hex(0x2A2420), Hex(0x140F0C), Clamp01((py - crest) / 90));
        return true;
    });
    Flag(c, 250, 232, 96, 72, 44, Hex(0xE8B830), 305);
    Soldier(c, 236, 236, 1.5f, Hex(0x16100C), 0.95f);
    Soldier(c, 264, 238, 1.4f, Hex(0x16100C), 0.7f);
    Soldier(c, 204, 248, 1.3f, Hex(0x16100C), 1.0f);
    Soldier(c, 300, 250, 1.25f, Hex(0x16100C), 0.9f);
    TextBand(c, kEndWidth, 318, 394);
    GoldFrame(c, kEndWidth, kEndHeight);
    return Resolved(c);
}

/// Surrender: a white flag over an abandoned line of sandbags in a cold dawn.
Image Surrender()
{
    Canvas c(kEndWidth, kEndHeight, 3);
    Sky(c, 0, 0, kEndWidth, 300, Hex(0x3A4A60), Hex(0xB8B8B0), Hex(0x8A909A), 0.55f, 401);
    Ridge(c, 0, kEndWidth, 250, 36, 110, Hex(0x5E646A), 400, 402);
    Ridge(c, 0, kEndWidth, 272, 20, 70, Hex(0x4A5054), 400, 403);
    c.Paint(0, 280, kEndWidth, 400, [&](float px, float py, Rgba& out) {
        const float n = Fbm(px / 40.0f, py / 12.0f, 4, 404);
        out = Mix(Hex(0x6A6A60), Hex(0x30302C), Clamp01((py - 280) / 110 + n * 0.25f));
        return true;
    });
    // Sandbags in two rows.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 15; ++i) {
            const float x = 40 + i * 26 + (row ? 13 : 0), y = 300 - row * 11;
            c.RoundRect(x, y, 26, 12, 5, Hex(row ? 0x8A7E60 : 0x786C50));
            c.Rect(x + 3, y + 2, 20, 1.5f, Hex(0xA09478, 0.7f));
        }
    }
    Flag(c, 230, 290, 150, 64, 40, Hex(0xF4F4EE), 405);
    // An abandoned helmet and rifle.
    c.Ellipse(130, 318, 12, 6, Hex(0x3A3E30));
    c.Line(300, 322, 360, 312, 3, Hex(0x2A2620));
    Smoke(c, 380, 268, 120, 14, Hex(0x9A9CA0), 0.4f, 406);
    TextBand(c, kEndWidth, 318, 394);
    GoldFrame(c, kEndWidth, kEndHeight);
    return Resolved(c);
}

/// The headquarters is taken, or the goals are lost: a command bunker at night under
/// searchlights, the enemy's flag over it.
Image HeadquartersLost()
{
    Canvas c(kEndWidth, kEndHeight, 3);
    Sky(c, 0, 0, kEndWidth, 300, Hex(0x06080E), Hex(0x1C2434), Hex(0x202838), 0.4f, 501);
    for (int i = 0; i < 70; ++i) {
        c.Circle(456 * Random01(502, i), 200 * Random01(503, i), 0.5f + 0.7f * Random01(504, i),
                 Hex(0xE0E8F8, 0.4f + 0.5f * Random01(505, i)));
    }
    // Searchlight beams.
    for (int i = 0; i < 3; ++i) {
        const float fx = 80 + 150 * i, angle = -1.2f + 0.55f * i + 0.2f * Random01(506, i);
        const float tx = fx + std::cos(angle) * 420, ty = 290 + std::sin(angle) * 420;
        c.Polygon({{fx - 3, 290}, {fx + 3, 290}, {tx + 34, ty}, {tx - 34, ty}},
                  Hex(0xC8D8F0, 0.12f));
    }
    Ridge(c, 0, kEndWidth, 270, 24, 100, Hex(0x10141C), 400, 507);
    // The bunker: a low concrete block with slits, antennas and a mast with the flag.
    c.Polygon({{110, 300}, {346, 300}, {322, 236}, {134, 236}}, Hex(0x2A3038));
    c.Rect(134, 228, 188, 10, Hex(0x343C46));
    for (int i = 0; i < 5; ++i) {
        c.Rect(150 + 36 * i, 256, 22, 5, Hex(0xE8C060, 0.8f));
    }
    c.Line(160, 228, 160, 186, 2, Hex(0x2A3038));
    c.Line(150, 196, 170, 196, 1.5f, Hex(0x2A3038));
    c.Line(300, 228, 300, 200, 2, Hex(0x2A3038));
    c.Circle(300, 198, 6, Hex(0x2A3038));
    Flag(c, 228, 228, 80, 54, 32, Hex(0xB01818), 508);
    FireGlow(c, 228, 300, 120, Hex(0xC04018));
    Smoke(c, 330, 236, 180, 18, Hex(0x1A1C22), 0.6f, 509);
    c.Rect(0, 300, kEndWidth, 100, Hex(0x0A0C10));
    TextBand(c, kEndWidth, 318, 394);
    GoldFrame(c, kEndWidth, kEndHeight);
    return Resolved(c);
}

// ---- Dialog faces -------------------------------------------------------------------------

/// The steel panel of a dialog face with its rim, into @p image at (@p x, @p y).
Canvas FacePanel(int width, int height, const Rgba& top, const Rgba& bottom, uint32_t seed)
{
    Canvas c(width, height, 2);
    Backdrop(c, 0, 0, static_cast<float>(width), static_cast<float>(height), top, bottom, seed);
    Rim(c, 0, 0, static_cast<float>(width), static_cast<float>(height));
    return c;
}

/// A faint map of coasts and grid lines over a panel: the game's world behind a notice.
void MapWash(Canvas& c, float x0, float y0, float x1, float y1, float strength, uint32_t seed)
{
    c.Paint(x0, y0, x1, y1, [&](float px, float py, Rgba& out) {
        const float n = Fbm(px / 70.0f, py / 70.0f, 5, seed);
        const float coast = std::fabs(n - 0.52f);
        if (coast < 0.012f) {
            out = Hex(0x8CB4D8, 0.35f * strength);
            return true;
        }
        if (n > 0.52f) {
            out = Hex(0x3C5A46, 0.25f * strength);
            return true;
        }
        return false;
    });
}

void Put(Image& target, const Canvas& c, int x, int y)
{
    c.Resolve(target, x, y, {}, Image::kNoKey);
}

/// "event.bmp" (0, 0)-(768, 256): the picture frame on the left, the title band and the text pane
/// on the right (dialog x d + 19 is x 308 of the file, whatever d).
void EventFace(Image& strip)
{
    Canvas c = FacePanel(768, 256, Hex(0x24324A), Hex(0x10161F), 6101);
    MapWash(c, 300, 0, 768, 256, 0.7f, 6102);
    // The picture frame of events with a picture.
    Recess(c, 6, 6, 277, 244, Hex(0x05080C));
    c.Rect(8, 8, 273, 240, Hex(0x0C1420));
    for (float gy = 8; gy < 248; gy += 16) {
        c.Rect(8, gy, 273, 1, Hex(0x1A2838, 0.6f));
    }
    Heading(c, 8, 281, 120, 14, "作戦写真", Hex(0x3A5068));
    // The title band.
    c.Rect(296, 10, 464, 30, Hex(0x0A0E14));
    c.Rect(297, 11, 462, 28, Hex(0x2C4462));
    c.Rect(297, 38, 462, 1, WithAlpha(kGold, 0.7f));
    c.Polygon({{300, 16}, {306, 25}, {300, 34}}, kGold);
    // The message pane: five lines 30 pixels apart, faint rules under each.
    Recess(c, 302, 48, 460, 158, Hex(0x0C121A));
    for (int k = 0; k < 5; ++k) {
        c.Rect(306, 76 + 30.0f * k, 452, 1, Hex(0x22344A, 0.8f));
    }
    c.Rect(300, 242, 462, 1, Hex(0x3A4C66));
    Put(strip, c, 0, 0);
}

/// "country.bmp" (0, 480)-(320, 620): a world map behind the camps the person joins (the country
/// page of the change-field mode fills the top of the strip).
void CountryFace(Image& strip)
{
    Canvas c = FacePanel(320, 140, Hex(0x283C5A), Hex(0x121A28), 6201);
    MapWash(c, 3, 3, 317, 137, 1.3f, 6202);
    // A compass rose on the right, under the button's height.
    const float cx = 268, cy = 46;
    c.Circle(cx, cy, 30, Hex(0x8CA0BC, 0.18f));
    c.Circle(cx, cy, 27, Hex(0x121A28, 0.5f));
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4, r = i % 2 ? 14.0f : 26.0f;
        c.Polygon({{cx + std::cos(a) * r, cy + std::sin(a) * r},
                   {cx + std::cos(a + 0.3f) * 5, cy + std::sin(a + 0.3f) * 5},
                   {cx + std::cos(a - 0.3f) * 5, cy + std::sin(a - 0.3f) * 5}},
                  WithAlpha(i == 6 ? kGold : Hex(0xB8C8DC), 0.5f));
    }
    for (int k = 0; k < 3; ++k) {
        c.Rect(14, 38 + 38.0f * k, 200, 1, WithAlpha(kGold, 0.35f));
    }
    Put(strip, c, 0, 480);
}

/// "income.bmp" (0, 0)-(264, 168): the income, the funds and the market level, with a rising
/// chart under them.
void IncomeFace(Image& strip)
{
    Canvas c = FacePanel(264, 168, Hex(0x2A3A4E), Hex(0x121922), 6301);
    struct Row {
        float y, right;
        const char* label;
        const char* unit;
    };
    const Row rows[3] = {
        {12, 216, "今期の収入", ""}, {36, 192, "軍資金", ""}, {60, 228, "相場", ""}};
    for (const Row& row : rows) {
        PaintText(c, 12, row.y, 12, row.label, kHeading);
        Recess(c, row.right - 104, row.y - 3, 110, 18, Hex(0x0A1016));
    }
    // A small chart of rising funds.
    Recess(c, 12, 84, 240, 36, Hex(0x081018));
    std::vector<Point> line;
    for (int i = 0; i <= 24; ++i) {
        const float x = 16 + i * 9.6f;
        const float y = 114 - i * 0.9f - 8 * Fbm(i * 0.7f, 0.5f, 3, 6302);
        line.push_back({x, y});
        c.Rect(x - 2, y, 4, 118 - y, Hex(0x2A6A48, 0.55f));
    }
    c.Path(line, 1.6f, Hex(0x70E0A0));
    PaintText(c, 18, 134, 12, "収入報告", kCaption);
    c.Rect(12, 150, 120, 1, WithAlpha(kGold, 0.6f));
    Put(strip, c, 0, 0);
}

/// The fields a troop report shares: the icon box, name and weapon fields.
void TroopHeader(Canvas& c, float iconY, float nameY, float weaponY)
{
    Recess(c, 10, iconY - 2, 36, 36, Hex(0x000000));
    PaintText(c, 52, nameY, 12, "部隊", kHeading);
    Recess(c, 82, nameY - 2, 196, 16);
    PaintText(c, 52, weaponY, 12, "兵器", kHeading);
    Recess(c, 82, weaponY - 2, 196, 16);
}

/// The cost line: the cost and the funds left after it.
void CostLine(Canvas& c, float y)
{
    PaintText(c, 10, y, 12, "費用", kHeading);
    Recess(c, 38, y - 2, 42, 16);
    PaintText(c, 132, y, 12, "残り資金", kHeading);
    Recess(c, 182, y - 2, 60, 16);
}

/// "filltroop.bmp" (0, 0)-(288, 264).
void FillFace(Image& strip)
{
    Canvas c = FacePanel(288, 264, Hex(0x2A3A4E), Hex(0x121922), 6401);
    TroopHeader(c, 14, 12, 32);
    // The members now and after the fill, two rows of five each.
    for (int part = 0; part < 2; ++part) {
        const float top = part == 0 ? 50.0f : 114.0f;
        PaintText(c, 8, top + 22, 11, part == 0 ? "現在" : "補充後", kHeading);
        Recess(c, 80, top, 200, 52, Hex(0x0A1016));
        for (int i = 0; i < 10; ++i) {
            c.RoundRect(83 + 40.0f * (i % 5), top + 3 + 24.0f * (i / 5), 36, 22, 3, Hex(0x18242F));
        }
    }
    c.Polygon({{180, 104}, {188, 104}, {184, 110}}, kGold);
    CostLine(c, 168);
    c.Rect(8, 186, 272, 1, Hex(0x3A4C66));
    c.Rect(8, 223, 272, 1, Hex(0x3A4C66));
    Put(strip, c, 0, 0);
}

/// "supplytroop.bmp" (0, 0)-(288, 160).
void SupplyFace(Image& strip)
{
    Canvas c = FacePanel(288, 160, Hex(0x2A3A4E), Hex(0x121922), 6501);
    TroopHeader(c, 20, 16, 40);
    CostLine(c, 64);
    c.Rect(8, 82, 272, 1, Hex(0x3A4C66));
    c.Rect(8, 119, 272, 1, Hex(0x3A4C66));
    Put(strip, c, 0, 0);
}

// ---- Event popup, 284 × 56 ------------------------------------------------------------------

Image EventPopup()
{
    Canvas c(284, 56, 3);
    Backdrop(c, 0, 0, 284, 56, Hex(0x2C3C54), Hex(0x121A26), 6601);
    // A radar sweep fading in at the right.
    c.Paint(200, 0, 284, 56, [&](float px, float py, Rgba& out) {
        const float d = std::hypot(px - 262, py - 28);
        const float ring = std::fmod(d, 9.0f);
        if (d > 34 || ring > 0.8f) {
            return false;
        }
        out = Hex(0x5ACF8A, 0.18f * (1 - d / 34));
        return true;
    });
    Rim(c, 0, 0, 284, 56);
    c.Rect(3, 3, 4, 50, kGold);
    // A soft well under the troop's icon, without edges that would cross a camp notice's text.
    c.Paint(8, 8, 48, 48, [](float px, float py, Rgba& out) {
        const float d = std::max(std::fabs(px - 28), std::fabs(py - 28));
        out = Rgb(0, 0, 0, 0.45f * (1 - Smooth(14, 20, d)));
        return true;
    });
    c.Rect(48, 28, 224, 1, Hex(0x3A4C66, 0.5f));
    return Resolved(c);
}

// ---- Merge dialog, 438 × 127 ----------------------------------------------------------------

constexpr int kMergeWidth = 438 + 6 * 20;

Image MergeFace()
{
    Canvas c(438, 127, 3);
    Backdrop(c, 0, 0, 438, 127, Hex(0x2A3A4E), Hex(0x121922), 6701);
    Rim(c, 0, 0, 438, 127);
    Recess(c, 6, 6, 36, 36, Hex(0x000000));
    Recess(c, 396, 6, 36, 36, Hex(0x000000));
    // The status band: per troop experience, fuel and fatigue.
    Recess(c, 70, 6, 322, 35, Hex(0x0A1016));
    for (float x : {72.0f, 286.0f}) {
        c.RoundRect(x + 1, 14, 20, 12, 2, Hex(0x1C2A38));
        for (int i = 0; i < 10; ++i) {
            c.Rect(x + 25 + 8.0f * i, 16, 5, 9, Hex(0x1C2A38));
        }
        PaintText(c, x + 24, 29, 10, "燃料", kHeading);
        PaintText(c, x + 81, 29, 10, "疲労", kHeading);
    }
    c.Rect(230, 9, 1, 29, Hex(0x3A4C66));
    // The arrows between the two troops.
    c.Polygon({{212, 22}, {222, 14}, {222, 30}}, WithAlpha(kGold, 0.7f));
    c.Polygon({{250, 22}, {240, 14}, {240, 30}}, WithAlpha(kGold, 0.7f));
    // Names, weapons and the members of each side.
    for (float x : {6.0f, 236.0f}) {
        Recess(c, x, 41, 196, 29, Hex(0x0E141C));
    }
    Recess(c, 6, 70, 162, 20, Hex(0x0A1016));
    Recess(c, 270, 70, 162, 20, Hex(0x0A1016));
    c.Rect(6, 93, 426, 1, Hex(0x3A4C66));
    PaintText(c, 10, 102, 12, "合流・分散", kCaption);
    Image image(kMergeWidth, 127, kMagenta);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    // The experience-rank badges 20 × 12 right of the face: rank 0 a plain plate, 1-3 chevrons,
    // 4 a star, 5 a star on gold.
    for (int rank = 0; rank < 6; ++rank) {
        Canvas badge(20, 12, 4);
        const Rgba plate = rank == 5 ? Hex(0xC89A30) : Hex(0x2A3A52);
        badge.RoundRect(0, 0, 20, 12, 2.5f, Hex(0x0A0E14));
        badge.RoundRect(0.8f, 0.8f, 18.4f, 10.4f, 2, plate);
        const Rgba ink = rank == 5 ? Hex(0x3A2A08) : Hex(0xF0D070);
        if (rank >= 1 && rank <= 3) {
            for (int k = 0; k < rank; ++k) {
                const float x = 10 - 3.0f * (rank - 1) + 6.0f * k;
                badge.Path({{x - 2.5f, 3}, {x + 0.5f, 6}, {x - 2.5f, 9}}, 1.6f, ink);
            }
        } else if (rank >= 4) {
            std::vector<Point> star;
            for (int k = 0; k < 10; ++k) {
                const float a = -kPi / 2 + k * kPi / 5, r = k % 2 ? 1.8f : 4.6f;
                star.push_back({10 + std::cos(a) * r, 6.4f + std::sin(a) * r});
            }
            badge.Polygon(star, ink);
        } else {
            badge.Rect(6, 5.5f, 8, 1.2f, Hex(0x8CA0BC));
        }
        badge.Resolve(image, 438 + 20 * rank, 0, {}, kMagenta);
    }
    return image;
}

// ---- Map notice face and pieces, 640 × 364 --------------------------------------------------

/// A gauge bar 160 × 24 in @p colour with a glossy top and notches every tenth.
void GaugeBar(Canvas& c, float x, float y, const Rgba& colour)
{
    c.Paint(x, y, x + 160, y + 24, [&](float px, float py, Rgba& out) {
        const float t = (py - y) / 24;
        Rgba base = Mix(Scale(colour, 1.35f), Scale(colour, 0.7f), t);
        if (t < 0.35f) {
            base = Mix(base, Rgb(1, 1, 1), 0.25f * (1 - t / 0.35f));
        }
        if (std::fmod(px - x, 16.0f) < 1) {
            base = Scale(base, 0.75f);
        }
        out = base;
        out.a = 1;
        return true;
    });
    c.Rect(x, y + 23, 160, 1, Scale(colour, 0.4f));
}

/// A caption stamp 160 × 60: a word in a framed plate with a small emblem.
void CaptionStamp(Canvas& c, float x, float y, const std::string& word, const Rgba& colour,
                  const std::function<void(Canvas&, float, float)>& emblem)
{
    c.Rect(x, y, 160, 60, Hex(0x0A0E14));
    c.Paint(x + 2, y + 2, x + 158, y + 58, [&](float, float py, Rgba& out) {
        out = Mix(Scale(colour, 0.55f), Scale(colour, 0.25f), (py - y) / 60);
        return true;
    });
    c.Rect(x + 5, y + 5, 150, 1, WithAlpha(kGold, 0.8f));
    c.Rect(x + 5, y + 54, 150, 1, WithAlpha(kGold, 0.8f));
    emblem(c, x + 28, y + 30);
    PaintText(c, x + 58, y + 16, 28, word, Hex(0xFFF4DC));
}

Image OccupationFace()
{
    Image image(640, 364, kMagenta);
    Canvas face = FacePanel(480, 256, Hex(0x24324A), Hex(0x10161F), 6801);
    MapWash(face, 290, 0, 480, 256, 0.8f, 6802);
    Recess(face, 6, 6, 284, 244, Hex(0x05080C));
    // The right side: marker and name, position, the two gauges, the status and the caption.
    Recess(face, 300, 14, 168, 30, Hex(0x0C121A));
    PaintText(face, 304, 50, 11, "位置", kHeading);
    Recess(face, 374, 46, 92, 20, Hex(0x0C121A));
    PaintText(face, 304, 66, 10, "占領値", kHeading);
    Recess(face, 302, 76, 164, 28, Hex(0x05080C));
    PaintText(face, 304, 106, 10, "耐久度", kHeading);
    Recess(face, 302, 116, 164, 28, Hex(0x05080C));
    PaintText(face, 304, 156, 12, "駐留", kHeading);
    Recess(face, 390, 150, 76, 24, Hex(0x05080C));
    Recess(face, 302, 182, 164, 64, Hex(0x05080C));
    Put(image, face, 0, 0);

    Canvas pieces(160, 364, 3);
    GaugeBar(pieces, 0, 16, Hex(0xD89A28));
    GaugeBar(pieces, 0, 40, Hex(0x38B060));
    // Status pictures 72 × 20: troops stationed, none.
    for (int k = 0; k < 2; ++k) {
        const float y = 64 + 20.0f * k;
        pieces.RoundRect(0, y, 72, 20, 4, k == 0 ? Hex(0x2A6A40) : Hex(0x3A4250));
        pieces.RoundRect(1, y + 1, 70, 18, 3, k == 0 ? Hex(0x3C8C58) : Hex(0x4C5666));
        Heading(pieces, 0, 72, y + 4, 12, k == 0 ? "部隊駐留" : "駐留なし", Hex(0xF4F4EE));
    }
    const Rgba red = Hex(0xB02A20), grey = Hex(0x6A6E78), green = Hex(0x2A8A4A),
               blue = Hex(0x2A5AAA);
    CaptionStamp(pieces, 0, 124, "占 領", blue, [](Canvas& c, float x, float y) {
        Flag(c, x - 10, y + 16, 32, 22, 14, Hex(0xE8C060), 6803);
    });
    CaptionStamp(pieces, 0, 184, "破 壊", red, [](Canvas& c, float x, float y) {
        FireGlow(c, x, y + 6, 18, Hex(0xF08020));
        Flames(c, x, y + 14, 16, 6804);
    });
    CaptionStamp(pieces, 0, 244, "修 復", green, [&green](Canvas& c, float x, float y) {
        // A spanner.
        c.Line(x - 11, y + 11, x + 7, y - 7, 5, Hex(0xD8DCE0));
        c.Circle(x + 9, y - 9, 7, Hex(0xD8DCE0));
        c.Circle(x + 12, y - 12, 3.5f, Scale(green, 0.4f));
    });
    CaptionStamp(pieces, 0, 304, "強 化", grey, [](Canvas& c, float x, float y) {
        // A shield.
        c.Polygon({{x - 12, y - 13}, {x + 12, y - 13}, {x + 12, y}, {x, y + 14}, {x - 12, y}},
                  Hex(0xD8DCE0));
        c.Polygon({{x - 8, y - 9}, {x + 8, y - 9}, {x + 8, y - 1}, {x, y + 9}, {x - 8, y - 1}},
                  Hex(0x4A6A9A));
    });
    Image piecesImage = Resolved(pieces, kMagenta);
    PasteKeyed(image, piecesImage, 480, 0);

    // Camp markers 12 × 16 at x 468 + 12 m (m = camp + 1; 9 no owner), y 0.
    for (int m = 1; m <= 9; ++m) {
        Canvas marker(12, 16, 4);
        const Rgba colour = Hex(kCampColours[m - 1]);
        marker.Rect(1, 0, 1.5f, 16, Hex(0x202024));
        marker.Polygon({{2.5f, 1}, {11.5f, 3.5f}, {2.5f, 8.5f}}, colour);
        marker.Polygon({{2.5f, 1}, {11.5f, 3.5f}, {2.5f, 3.5f}}, Scale(colour, 1.3f));
        marker.Resolve(image, 468 + 12 * m, 0, {}, kMagenta);
    }
    return image;
}

// ---- Object pictures: aerial reconnaissance of the buildings ---------------------------------

constexpr int kObjectWidth = 280;
constexpr int kObjectHeight = 240;
constexpr int kEastWestBridge = 2; ///< the bridge shape whose sides are west and east

/// One photograph: the building of @p style drawn as the map draws it, large, among plain
/// fields, with the photo's grain, vignette and the interpreter's marks.
Image ObjectPicture(const std::string& style, uint32_t seed)
{
    Image photo(kObjectWidth, kObjectHeight, 0x404830);
    // The fields around: hexes of plain land on their lattice, so that they join.
    const float d = 96;
    for (int row = -1; row < 5; ++row) {
        for (int col = -1; col < 5; ++col) {
            Canvas tile(static_cast<int>(d), static_cast<int>(d), 2);
            DrawTerrain(tile, d, (row * 7 + col * 3 + seed) % 5 == 0 ? "森林" : "平地");
            const Image cell = Resolved(tile, kMagenta);
            const int x = static_cast<int>(col * d + ((row & 1) ? d / 2 : 0)) - 40;
            const int y = static_cast<int>(row * d * 0.75f) - 30;
            PasteKeyed(photo, cell, x, y);
        }
    }
    const float big = 216;
    Canvas target(static_cast<int>(big), static_cast<int>(big), 2);
    if (!DrawBuilding(target, big, style, Ink::Plain, false, true)) {
        DrawTerrain(target, big, style);
    }
    if (style == "橋") {
        DrawBridgeDeck(target, big, kEastWestBridge, Ink::Plain, false, false);
    }
    PasteKeyed(photo, Resolved(target, kMagenta), (kObjectWidth - static_cast<int>(big)) / 2,
               (kObjectHeight - static_cast<int>(big)) / 2 - 4);

    // The photograph: a little desaturated with a cool cast, grain and a vignette; the bottom
    // darker so that the label's name reads.
    for (int y = 0; y < kObjectHeight; ++y) {
        for (int x = 0; x < kObjectWidth; ++x) {
            const Colour p = photo.Get(x, y);
            const float r = ((p >> 16) & 255) / 255.0f, g = ((p >> 8) & 255) / 255.0f,
                        b = (p & 255) / 255.0f;
            const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
            const float dx = (x - 140) / 150.0f, dy = (y - 116) / 132.0f;
            const float v = Clamp01(dx * dx + dy * dy);
            float k = 1 - 0.6f * v * std::sqrt(v);
            k *= 1 - 0.55f * Smooth(196, 238, static_cast<float>(y));
            k *= 0.96f + 0.08f * Random01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed);
            auto channel = [&](float c, float cast, int shift) {
                const float out = (c * 0.65f + grey * 0.35f) * cast * k;
                return static_cast<Colour>(std::clamp(out, 0.0f, 1.0f) * 255 + 0.5f) << shift;
            };
            photo.Set(x, y, channel(r, 0.93f, 16) | channel(g, 1.0f, 8) | channel(b, 0.95f, 0));
        }
    }
    // The interpreter's marks.
    Canvas marks(kObjectWidth, kObjectHeight, 3);
    const Rgba ink = Hex(0xC8F4C0);
    for (const Point& corner : {Point{14, 14}, Point{266, 14}, Point{14, 204}, Point{266, 204}}) {
        const float sx = corner.x < 140 ? 1.0f : -1.0f, sy = corner.y < 120 ? 1.0f : -1.0f;
        marks.Line(corner.x, corner.y, corner.x + 18 * sx, corner.y, 1.6f, ink);
        marks.Line(corner.x, corner.y, corner.x, corner.y + 18 * sy, 1.6f, ink);
    }
    marks.Line(132, 112, 148, 112, 1.2f, ink);
    marks.Line(140, 104, 140, 120, 1.2f, ink);
    char number[32];
    std::snprintf(number, sizeof number, "RECON-%03u", seed % 1000);
    PaintText(marks, 20, 18, 11, number, ink);
    PaintText(marks, 226, 18, 11, "TOP", ink);
    PasteKeyed(photo, Resolved(marks, kMagenta), 0, 0);
    return photo;
}

Image OccupationSheet(const ArtTables& tables)
{
    Image sheet(7 * kObjectWidth, 3 * kObjectHeight, 0x202820);
    for (int cell = 0; cell < 21; ++cell) {
        const int record = TERRAIN_CAPITAL + cell;
        std::string style;
        for (const TerrainRow& row : tables.terrain) {
            if (row.record == record) {
                style = row.style;
            }
        }
        const Image picture = ObjectPicture(style, 900 + cell);
        sheet.Blit(picture, 0, 0, kObjectWidth, kObjectHeight, (cell % 7) * kObjectWidth,
                   (cell / 7) * kObjectHeight);
    }
    return sheet;
}

} // namespace

void PaintDialogFaces(std::map<std::string, Image>& strips)
{
    EventFace(strips.at("event.bmp"));
    CountryFace(strips.at("country.bmp"));
    IncomeFace(strips.at("income.bmp"));
    FillFace(strips.at("filltroop.bmp"));
    SupplyFace(strips.at("supplytroop.bmp"));
}

std::vector<Picture> NoticePictures(const ArtTables& tables)
{
    std::vector<Picture> pictures;
    pictures.push_back({"qvbmp", "event_s.bmp", EventPopup(), false});
    const std::function<Image()> scenes[5] = {CapitalLost, TroopsLost, Victory, Surrender,
                                              HeadquartersLost};
    for (int i = 0; i < 5; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "end_s0%d.bmp", i + 1);
        pictures.push_back({"qvbmp", name, scenes[i](), false});
    }
    pictures.push_back({"qvbmp", "merge.bmp", MergeFace(), false});
    pictures.push_back({"qvbmp", "occu_bg.bmp", OccupationFace(), false});
    pictures.push_back({"qvbmp", "occupation.bmp", OccupationSheet(tables), false});
    return pictures;
}

} // namespace wgpic
