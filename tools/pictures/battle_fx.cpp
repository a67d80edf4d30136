/// @file
/// Painting of the battle scene's effects.
#include "tools/pictures/battle_fx.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/hexgeom.h"

namespace wgpic::fx {

namespace {

/// The 4 × 4 ordered-dither matrix, 0-15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Returns a threshold from 1/32 to 31/32, never 0 or 1, repeating every four pixels both ways.
// Pixel (1, 0) has matrix entry 8 and gives 8.5 / 16 = 0.53.
float Dither(int x, int y)
{
    return (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
}

} // namespace

// Sums octaves that each halve both the feature size and the weight, then divides by the total
// weight so the range does not grow with the octave count. Three octaves weigh 1, 0.5 and 0.25,
// divided by 1.75. At least one octave is needed, or the division is 0 by 0.
float Fbm(float x, float y, float scale, int octaves, uint32_t seed)
{
    // Value noise of period 256 features: far larger than any cell, so it never shows.
    constexpr int kPeriod = 256;
    float sum = 0, weight = 0, w = 1, s = scale;
    for (int i = 0; i < octaves; ++i) {
        // The coordinates are scaled so that one feature is 1/256 of the period, and each octave
        // has its own seed so that the layers do not line up.
        sum += PeriodicNoise(x / s / kPeriod, y / s / kPeriod, kPeriod, seed + 31u * i) * w;
        weight += w;
        w *= 0.5f;
        s *= 0.5f;
    }
    return sum / weight;
}

// Finds the first stop at or above the heat and blends from the stop before it. Heat 0.45 lies
// between 0.36 and 0.55, so t = 0.09 / 0.19 = 0.47, about midway between the two oranges.
Rgba FireColour(float heat)
{
    struct Stop {
        float at;
        Colour colour;
    };
    static constexpr Stop kRamp[] = {{0.00f, 0x2A2220}, {0.18f, 0x6A1408}, {0.36f, 0xC83A0A},
                                     {0.55f, 0xF77E16}, {0.74f, 0xFFC23C}, {0.88f, 0xFFEC9A},
                                     {1.00f, 0xFFFFF4}};
    heat = Clamp01(heat);
    for (size_t i = 1; i < std::size(kRamp); ++i) {
        if (heat <= kRamp[i].at) {
            const float t = (heat - kRamp[i - 1].at) / (kRamp[i].at - kRamp[i - 1].at);
            return Mix(Hex(kRamp[i - 1].colour), Hex(kRamp[i].colour), t);
        }
    }
    return Hex(kRamp[std::size(kRamp) - 1].colour);
}

Layer::Layer(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height)
{
}

// Takes a colour that is not premultiplied and stores it premultiplied. Half opacity over a pixel
// already half covered gives 0.5 + 0.5 × 0.5 = 0.75 coverage. Pixels outside are ignored, so
// painters may run past the edge.
void Layer::Over(int x, int y, const Rgba& c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Rgba& p = m_pixels[static_cast<size_t>(y) * m_width + x];
    const float a = Clamp01(c.a);
    p.r = c.r * a + p.r * (1 - a);
    p.g = c.g * a + p.g * (1 - a);
    p.b = c.b * a + p.b * (1 - a);
    p.a = a + p.a * (1 - a);
}

// Leaves what is already there in place and ignores the colour's own alpha. Channels may climb
// above 1 and are only clamped in Resolve. Light added with no cover shows only where something
// else covers the pixel.
void Layer::Add(int x, int y, const Rgba& c, float amount, float cover)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || amount <= 0) {
        return;
    }
    Rgba& p = m_pixels[static_cast<size_t>(y) * m_width + x];
    p.r += c.r * amount;
    p.g += c.g * amount;
    p.b += c.b * amount;
    p.a = std::min(1.0f, p.a + cover);
}

float Layer::Alpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    return m_pixels[static_cast<size_t>(y) * m_width + x].a;
}

// The stored colours are already premultiplied, so they go through OverPremultiplied; Over would
// multiply them by their alpha a second time and darken soft edges. Pixels with light but no
// coverage are not carried over.
void Layer::DrawOver(Layer& target, int x, int y) const
{
    for (int j = 0; j < m_height; ++j) {
        for (int i = 0; i < m_width; ++i) {
            const Rgba& p = m_pixels[static_cast<size_t>(j) * m_width + i];
            if (p.a > 0) {
                target.OverPremultiplied(x + i, y + j, p);
            }
        }
    }
}

void Layer::OverPremultiplied(int x, int y, const Rgba& c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Rgba& p = m_pixels[static_cast<size_t>(y) * m_width + x];
    const float k = 1 - Clamp01(c.a);
    p.r = c.r + p.r * k;
    p.g = c.g + p.g * k;
    p.b = c.b + p.b * k;
    p.a = std::min(1.0f, c.a + p.a * k);
}

// Rounds outward to whole pixels with exclusive right and bottom edges: 2.3 to 5.1 becomes pixels
// 2-5. A rectangle wholly outside the layer gives an empty range, so the loop in Shade does not
// run.
void Layer::Clip(float x0, float y0, float x1, float y1, int& ix0, int& iy0, int& ix1,
                 int& iy1) const
{
    ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    ix1 = std::min(m_width, static_cast<int>(std::ceil(x1)));
    iy1 = std::min(m_height, static_cast<int>(std::ceil(y1)));
}

void Layer::Resolve(Image& image, int ox, int oy, int x0, int y0, int w, int h) const
{
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // Both dithers use the position in the image rather than in the layer, so the pattern
            // runs on unbroken from one cell of a sheet to the next.
            const int dx = ox + x - x0, dy = oy + y - y0;
            if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
                image.Set(dx, dy, kMagenta);
                continue;
            }
            const Rgba& p = m_pixels[static_cast<size_t>(y) * m_width + x];
            // Coverage is stippled between 0.3 and 0.7, so that soft rims thin out instead of
            // ending in a hard outline; the other matrix phase dithers the colour.
            if (p.a <= 0.3f + 0.4f * Dither(dx + 2, dy + 1)) {
                image.Set(dx, dy, kMagenta);
                continue;
            }
            const float d = Dither(dx, dy);
            auto level = [&](float premultiplied) {
                // Undoes the premultiplication. The threshold above is at least 0.3125, so p.a
                // cannot be zero here; light piled up beyond full brightness is clamped.
                const float v = Clamp01(premultiplied / p.a);
                // Adding the dither before truncating makes neighbouring pixels share out the
                // fraction: 0.5 × 31 = 15.5 becomes 15 in half of them and 16 in the other half.
                return std::min(31, static_cast<int>(v * 31 + d));
            };
            const int r = level(p.r), b = level(p.b);
            int g = level(p.g);
            // This is the key's own 5-5-5 value, so a painted pixel that lands on it gets one step
            // of green to stay visible.
            if (r == 31 && g == 0 && b == 31) {
                g = 1;
            }
            // Repeats the top bits in the low ones, so 31 becomes 255 and 16 becomes 132. The
            // upper five bits are unchanged, so cutting back to 5 bits gives the same level.
            auto wide = [](int v) { return static_cast<Colour>(v << 3 | v >> 2); };
            image.Set(dx, dy, wide(r) << 16 | wide(g) << 8 | wide(b));
        }
    }
}

// Adds light pixel by pixel and relies on Add to drop what falls outside the layer. Both radii
// must be above zero, as they are divisors.
void Glow(Layer& layer, float cx, float cy, float rx, float ry, const Rgba& colour, float amount)
{
    const int x0 = static_cast<int>(std::floor(cx - 2 * rx)), x1 = static_cast<int>(std::ceil(cx + 2 * rx));
    const int y0 = static_cast<int>(std::floor(cy - 2 * ry)), y1 = static_cast<int>(std::ceil(cy + 2 * ry));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            const float d2 = u * u + v * v;
            if (d2 >= 4) {
                continue;
            }
            // exp(-3 d²) cut off smoothly at twice the radius.
            const float k = std::exp(-3 * d2) * (1 - d2 / 4);
            // Coverage starts at a strength of 0.2 and is full at 0.45; a strength of 0.3 gives
            // 0.4. The fainter rim only brightens pixels that are covered already, so a glow does
            // not end in a dark fringe.
            layer.Add(x, y, colour, amount * k, Clamp01((amount * k - 0.2f) * 4));
        }
    }
}

void Streak(Layer& layer, float x1, float y1, float x2, float y2, float width, const Rgba& colour,
            float amount)
{
    const float reach = width * 1.5f + 1;
    const int ix0 = static_cast<int>(std::floor(std::min(x1, x2) - reach));
    const int ix1 = static_cast<int>(std::ceil(std::max(x1, x2) + reach));
    const int iy0 = static_cast<int>(std::floor(std::min(y1, y2) - reach));
    const int iy1 = static_cast<int>(std::ceil(std::max(y1, y2) + reach));
    // Keeps a very thin line at least a pixel across, so it does not fade out between pixel
    // centres. With width 1.1 half is 0.55, and the core falls from full at distance 0.05 to
    // nothing at 1.05.
    const float half = std::max(0.5f, width / 2);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float distance = SegmentDistance(x + 0.5f, y + 0.5f, {x1, y1}, {x2, y2});
            const float d = distance / half;
            if (d >= 3) {
                continue;
            }
            // A solid core of the width, however thin, inside a glow.
            const float k = std::max(Clamp01(half + 0.5f - distance), std::exp(-d * d * 0.9f) * (1 - d / 3));
            layer.Add(x, y, colour, amount * k, Clamp01((amount * k - 0.2f) * 4));
        }
    }
}

void Ellipse(Layer& layer, float cx, float cy, float rx, float ry, const Rgba& colour)
{
    layer.Shade(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, [&](float x, float y) {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        // An approximate distance to the rim in pixels, exact for a circle. The half-pixel offset
        // below gives half opacity on the rim itself; on a long ellipse the fade is wider at the
        // far ends.
        const float d = (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
        return WithAlpha(colour, colour.a * Clamp01(0.5f - d));
    });
}

// Wraps the fixed colour in a function, which selects the template overload that does the
// sampling.
void Polygon(Layer& layer, const std::vector<Point>& points, const Rgba& colour)
{
    Polygon(layer, points, [&colour](float, float) { return colour; });
}

void Capsule(Layer& layer, Point a, Point b, float radius, const Rgba& light, const Rgba& dark)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The lower bound avoids dividing by zero when both ends coincide. The normal is then zero,
    // and the disc gets one even tone with k = 0.55.
    const float length2 = std::max(1e-4f, dx * dx + dy * dy);
    const float length = std::sqrt(length2);
    const float nx = -dy / length, ny = dx / length;
    layer.Shade(std::min(a.x, b.x) - radius - 1, std::min(a.y, b.y) - radius - 1,
                std::max(a.x, b.x) + radius + 1, std::max(a.y, b.y) + radius + 1,
                [&](float x, float y) {
                    const float d = SegmentDistance(x, y, a, b);
                    const float cover = Clamp01(radius + 0.5f - d);
                    if (cover <= 0) {
                        return Rgba{};
                    }
                    // Across the body: light on the side facing up, a highlight line, dark below.
                    const float t = ((x - a.x) * nx + (y - a.y) * ny) / radius;
                    // Makes positive mean the upper side whichever way the segment runs, as y
                    // grows downward. The light factor peaks near up = 0.7 at about 0.74 and drops
                    // to 0.07 at the lower rim. An exactly vertical segment has no upper side, so
                    // the order of its ends decides which side is lit.
                    const float up = ny > 0 ? -t : t;
                    const float k = Clamp01(0.55f + 0.45f * up) * (1 - 0.3f * up * up);
                    Rgba c = Mix(dark, light, k);
                    c.a = cover;
                    return c;
                });
}

// Scatters 12 to 16 puffs from the seed, then shades each pixel from the puffs that reach it:
// first the shape and its normal, then noise on the rim, then light, and fire last. The cost is
// pixels times puffs plus several noise calls.
void Cloud(Layer& layer, float cx, float cy, float r, const CloudStyle& style, uint32_t seed)
{
    struct Puff {
        float x, y, r;
    };
    std::vector<Puff> puffs;
    const int count = 12 + static_cast<int>(Hash(seed, 1) % 5);
    // One large puff always sits in the centre, so the random ones cannot leave a hole there.
    puffs.push_back({cx, cy, r * 0.58f});
    for (int i = 1; i < count; ++i) {
        const float angle = Random01(seed, i, 2) * 6.2831853f;
        // Centres lie 0.2 to 0.65 r out and puffs measure at most 0.42 r, so the furthest reach is
        // 1.07 r, inside the 1.2 r rectangle shaded below. The square root keeps the puffs from
        // crowding toward the middle.
        const float reach = r * (0.2f + 0.45f * std::sqrt(Random01(seed, i, 3)));
        const float pr = r * (0.22f + 0.2f * Random01(seed, i, 4));
        puffs.push_back({cx + std::cos(angle) * reach, cy + std::sin(angle) * reach * 0.9f * style.squash, pr});
    }
    const float grain = style.grain > 0 ? style.grain : r * 0.35f;
    // A direction of about unit length toward the light: left, up and out of the picture.
    const float lx = -0.48f, ly = -0.62f, lz = 0.62f;
    layer.Shade(cx - r * 1.2f, cy - r * 1.2f * style.squash, cx + r * 1.2f, cy + r * 1.2f * style.squash, [&](float x, float y) {
        // The densest puff at this point gives the surface that the light falls on.
        float best = 0, nx = 0, ny = 0, weight = 0;
        for (const Puff& p : puffs) {
            const float u = (x - p.x) / p.r, v = (y - p.y) / (p.r * style.squash);
            const float d2 = u * u + v * v;
            if (d2 < 1) {
                // The surface normal is a blend of the puffs' own, weighted toward the densest,
                // so that no seam shows where one puff takes over from another.
                const float k = 1 - d2;
                // Cubing makes the nearest puff dominate: densities of 0.9 and 0.5 weigh 0.73 and
                // 0.125.
                const float wk = k * k * k;
                best = std::max(best, k);
                nx += u * wk, ny += v * wk, weight += wk;
            }
        }
        if (weight > 0) {
            nx /= weight, ny /= weight;
        }
        const float n = Fbm(x, y, grain, 3, seed);
        // Noise above 0.45 eats the cloud away and noise below it fills it out, six times as
        // strongly at the rim (factor 1.2) as at the centre (0.2). With ragged 0.55, a density of
        // 0.3 and noise of 0.85 leave 0.3 - 0.55 × 0.4 × 0.9 = 0.10.
        const float body = best - style.ragged * (n - 0.45f) * (1.2f - best);
        if (body <= 0.02f) {
            return Rgba{};
        }
        // Billows: fine noise read as a bumped surface, lit from the same side.
        const float fine = Fbm(x, y, grain * 0.6f, 2, seed + 5);
        const float bump = (fine - Fbm(x + 1.5f, y + 1.5f, grain * 0.6f, 2, seed + 5)) * 3.0f;
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        const float lit = Clamp01(0.3f + 0.75f * (nx * lx + ny * ly + nz * lz) + (n - 0.5f) * 0.6f + bump);
        Rgba c = Mix(style.shadow, style.smoke, lit);
        if (style.heat > 0) {
            const float dx = (x - cx) / r, dy = (y - cy) / (r * style.squash);
            const float core = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            const float heat = style.heat * std::pow(core, style.heatFalloff) * (0.3f + 0.7f * n + 0.7f * fine) +
                               0.12f * best * style.heat;
            // Below a heat of 0.1 only smoke shows and above 0.32 only fire, so the flames thin
            // out into smoke instead of ending at a line.
            const float fire = Smooth(0.1f, 0.32f, heat);
            // The billows' light shows in the fire too: hotter where they face the light.
            c = Mix(c, FireColour(heat * (0.8f + 0.35f * lit)), fire);
        }
        // Opacity is already full at a body of 0.2, which keeps the soft rim narrow; density then
        // scales the whole cloud.
        c.a = Clamp01(body * 5.0f) * style.density;
        return c;
    });
}

// Every draw depends only on the seed, the spark's index and a fixed number, so calls with the
// same seed and a rising life show the same sparks further along their paths.
void Sparks(Layer& layer, float cx, float cy, float reach, int count, float life, uint32_t seed)
{
    for (int i = 0; i < count; ++i) {
        const float angle = Random01(seed, i, 11) * 6.2831853f;
        const float speed = 0.35f + 0.65f * Random01(seed, i, 12);
        const float d = reach * speed * life;
        // Thrown up more than down: the ground stops what flies low.
        const float ux = std::cos(angle), uy = std::sin(angle) * (std::sin(angle) > 0 ? 0.45f : 1.0f);
        // The drop grows with the square of life while the flight grows linearly, which bends the
        // path. With reach 100, speed 1 and life 0.5 a spark has flown 50 and dropped 7.5.
        const float fall = reach * 0.3f * life * life * speed;
        const float x = cx + ux * d, y = cy + uy * d + fall;
        const float tail = 3 + 7 * speed * (1 - life * 0.6f);
        // About three sparks in ten turn into dark fragments once life passes 0.6. The draw does
        // not depend on life, so they are the same ones at each later stage.
        if (Random01(seed, i, 13) < 0.3f && life > 0.6f) {
            // A dark fragment of whatever was hit.
            const float s = 1.2f + 1.6f * Random01(seed, i, 14);
            Polygon(layer,
                    {{x - s, y - s * 0.6f}, {x + s * 0.8f, y - s}, {x + s, y + s * 0.7f}, {x - s * 0.5f, y + s}},
                    Hex(0x1C1814));
            continue;
        }
        const float heat = Clamp01(1.05f - life * 0.8f - 0.3f * Random01(seed, i, 15));
        Streak(layer, x, y, x - ux * tail, y - uy * tail, 1.1f, FireColour(0.55f + 0.45f * heat), 1.0f);
    }
}

// Builds the column from clouds stacked from the base to the top, then adds droplets, and paints
// the foam last so that it hides the column's foot. Everything follows from rise and fall, which
// are both derived from t.
void WaterColumn(Layer& layer, float cx, float baseY, float width, float height, float t,
                 float muddy, uint32_t seed)
{
    const Rgba lit = Mix(Hex(0xF4FAFF), Hex(0xC8B8A0), muddy);
    const Rgba shade = Mix(Hex(0x6C8CA8), Hex(0x5C4C3C), muddy);
    // The column rises fast and slows (t 0-0.45), hangs, and falls back as spreading spray.
    const float rise = Smooth(0.0f, 0.45f, t);
    const float fall = Smooth(0.45f, 1.0f, t);
    // The top reaches full height at t = 0.45 and sinks to 55 per cent of it at t = 1; the rest of
    // the collapse is shown by wider, thinner puffs.
    const float top = baseY - height * rise * (1 - 0.45f * fall);
    const int puffs = 8;
    for (int i = 0; i < puffs; ++i) {
        const float k = (i + 0.5f) / puffs;
        const float y = baseY + (top - baseY) * k;
        // The head opens into a crown; falling water spreads it wider still.
        const float spread = 1 + fall * (0.5f + 1.2f * k);
        const float r = width * (0.36f + 0.22f * k * k) * (0.85f + 0.3f * rise) * spread;
        const float jitter = (Random01(seed, i, 21) - 0.5f) * width * 0.2f;
        // The heat is left at its default of 0, so Cloud skips its fire and the water takes only
        // the two colours set here.
        CloudStyle style;
        style.smoke = lit;
        style.shadow = shade;
        style.density = (1 - 0.7f * fall * (0.3f + 0.7f * k)) * (0.8f + 0.2f * rise);
        style.ragged = 0.6f;
        style.grain = std::max(3.0f, r * 0.7f);
        Cloud(layer, cx + jitter, y, r, style, seed * 13 + i);
    }
    // Droplets thrown out of the column's head.
    for (int i = 0; i < 40; ++i) {
        // Half a turn, subtracted from y below, throws the droplets upward only; the term with
        // fall squared then brings them down, the fastest ones furthest.
        const float a = Random01(seed, i, 22) * 3.14159f;
        const float s = 0.4f + 0.6f * Random01(seed, i, 23);
        const float d = width * (0.3f + 1.2f * s) * (0.2f + 0.8f * rise);
        const float x = cx + std::cos(a) * d;
        const float y = top + height * 0.15f - std::sin(a) * d * 0.6f + height * 0.7f * fall * fall * s;
        // Droplets that have dropped more than two pixels below the base have gone back into the
        // water and are not drawn.
        if (y > baseY + 2) {
            continue;
        }
        const float rr = 0.9f + 1.4f * Random01(seed, i, 24);
        Ellipse(layer, x, y, rr, rr * 1.3f, WithAlpha(Mix(shade, lit, 0.8f), 1 - 0.6f * fall));
    }
    // Foam where the column meets the water.
    CloudStyle foam;
    foam.smoke = lit;
    foam.shadow = shade;
    foam.density = 0.9f * (1 - 0.5f * fall);
    foam.ragged = 0.9f;
    // Three patches, one in the middle and one to each side; the outer ones drift from 0.35 to
    // 0.85 of the width as the water falls.
    for (int i = -1; i <= 1; ++i) {
        Cloud(layer, cx + i * width * (0.35f + 0.5f * fall), baseY - 2, width * (0.2f + 0.15f * fall), foam,
              seed * 7 + 40 + i);
    }
}

} // namespace wgpic::fx
