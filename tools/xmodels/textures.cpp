// The models' textures.
#include "tools/xmodels/textures.h"

#include <cmath>
#include <cstdint>

namespace xmodels {

namespace {

using wgpic::Colour;
using wgpic::Image;

// Draws the model textures as bitmaps purely by calculation. DrawTextures pairs each file name
// with a painter's image; the painters loop over the pixels, choose a colour and mostly pass it
// through Scale for shading. The irregular patterns come from Hash, smoothed by Noise and layered
// by Fractal, and depend only on coordinates and seeds, so each run draws the same pictures. The
// side length kSize also sets the tiling in Fractal, while Deck and Civil place their markings at
// fixed pixels that do not follow it.
constexpr int kSize = 128;

float Hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps modulo 2^32; the same products in signed int would overflow, which
    // is undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits, so the result lies in 0 to 1 with both ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

/// Smooth noise that tiles every @p period cells.
float Noise(float x, float y, int period, int seed)
{
    // Floor, unlike a plain cast, rounds negative coordinates down too, which keeps fx and fy
    // within 0 to 1.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        // The double modulo also wraps negative cells: with period 3, cell -1 becomes 2 and cell 3
        // becomes 0, so the right edge blends into the left.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // The curve is flat at 0 and 1, which hides creases at cell borders; 0.25 becomes 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

/// Noise of a few octaves over the texture, tiling.
float Fractal(int x, int y, int cells, int seed)
{
    float sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < 3; ++octave) {
        // Periods stay whole numbers, 3, 6 and 12 for 3 cells, so that every octave tiles across
        // the image.
        const int period = cells << octave;
        sum += amplitude *
               Noise(x * period / float(kSize), y * period / float(kSize), period, seed + octave);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Dividing by the weights (1 + 0.5 + 0.25) keeps the sum within 0 to 1, the range the
    // thresholds in Camouflage expect.
    return sum / weight;
}

Colour Mix(Colour a, Colour b, float t)
{
    // Unclamped, a channel could leave 0-255 and spill into its neighbour's bits.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    auto c = [&](int shift) {
        const float va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<Colour>(va + (vb - va) * t) << shift;
    };
    return c(16) | c(8) | c(0);
}

Colour Scale(Colour a, float s)
{
    // Mixing up from black means a factor above 1 is clamped and leaves the colour as it is.
    return Mix(0x000000, a, s);
}

/// A camouflage of up to three patch colours over a base.
Image Camouflage(Colour base, Colour first, Colour second, Colour third, int cells, int seed)
{
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Colour c = base;
            // Later patches cover earlier ones. The seed offsets stay further apart than the three
            // seeds Fractal uses, so the layers do not share a pattern.
            if (Fractal(x, y, cells, seed) > 0.58f) {
                c = first;
            }
            if (Fractal(x, y, cells, seed + 17) > 0.62f) {
                c = second;
            }
            // Passing the base colour as the third switches this layer off, as air_green.bmp does.
            if (third != base && Fractal(x, y, cells * 2, seed + 31) > 0.68f) {
                c = third;
            }
            // Grime and light wear.
            const float grain = 0.9f + 0.2f * Hash(x, y, seed + 5);
            image.Set(x, y, Scale(c, grain));
        }
    }
    return image;
}

/// Painted metal with panel lines every @p spacing pixels and rivet dots.
Image Panels(Colour base, int spacing, float streaks, int seed)
{
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float shade = 0.92f + 0.12f * Fractal(x, y, 4, seed) -
                          streaks * Noise(x / 3.0f, y / 40.0f, 43, seed);
            // With a spacing of 32, seams fall on columns 0, 32, 64 and 96 and on rows 0 and 64.
            if (x % spacing == 0 || y % (spacing * 2) == 0) {
                shade *= 0.72f;
            }
            if (x % spacing == 3 && y % 6 == 0) {
                shade *= 0.8f;
            }
            image.Set(x, y, Scale(base, shade));
        }
    }
    return image;
}

Image Deck()
{
    // The markings go over finished panels, so they replace the seams beneath them.
    Image image = Panels(0x4A5058, 16, 0.05f, 9);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The landing line and the centre dashes.
            if ((x >= 60 && x <= 67 && (y / 8) % 2 == 0) || x == 20 || x == 107) {
                image.Set(x, y, x == 20 || x == 107 ? 0xD8C040 : 0xE8E8E0);
            }
        }
    }
    return image;
}

/// A glow from white (left) through yellow and orange to dark red (right).
Image Flame()
{
    Image image(kSize, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float t = x / float(kSize - 1);
            // Neighbouring ranges share their end colour, so the gradient has no step at 0.3 or
            // 0.7.
            Colour c = t < 0.3f ? Mix(0xFFFFF0, 0xFFE060, t / 0.3f)
                                : (t < 0.7f ? Mix(0xFFE060, 0xFF7020, (t - 0.3f) / 0.4f)
                                            : Mix(0xFF7020, 0x802010, (t - 0.7f) / 0.3f));
            image.Set(x, y, Scale(c, 0.85f + 0.15f * Hash(x, y, 3)));
        }
    }
    return image;
}

/// A missile body: white with a red band and dark seams.
Image MissileSkin()
{
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Colour c = 0xE8E8E4;
            if (y % 32 < 5) {
                c = 0xB02020;
            }
            // Tested after the band, so seams run through the red too.
            if (x % 32 == 0) {
                c = 0x909090;
            }
            image.Set(x, y, Scale(c, 0.94f + 0.06f * Hash(x, y, 4)));
        }
    }
    return image;
}

/// Fabric of the uniforms: small woodland patches.
Image Uniform()
{
    return Camouflage(0x5A6A3A, 0x3A4A28, 0x6A5A3A, 0x2A2A20, 8, 21);
}

Image Civil()
{
    Image image = Panels(0x3060A0, 32, 0.0f, 12);
    for (int y = 48; y < 60; ++y) {
        for (int x = 0; x < kSize; ++x) {
            image.Set(x, y, 0xE8E8E8);
        }
    }
    return image;
}

} // namespace

std::vector<std::pair<std::string, Image>> DrawTextures()
{
    return {
        {"camo_green.bmp", Camouflage(0x5E6B3C, 0x3C4A2A, 0x7A6A44, 0x2A2C24, 3, 1)},
        {"camo_sand.bmp", Camouflage(0xB8A272, 0x9A8458, 0xC8B890, 0x7A6A48, 3, 2)},
        {"navy_grey.bmp", Panels(0x8A9098, 32, 0.08f, 3)},
        {"hull_red.bmp", Panels(0x7A3028, 32, 0.1f, 4)},
        {"deck.bmp", Deck()},
        {"air_grey.bmp", Panels(0x9AA6B4, 24, 0.03f, 5)},
        {"air_green.bmp", Camouflage(0x56603E, 0x3E4A30, 0x8A7E58, 0x56603E, 2, 6)},
        {"sub_black.bmp", Panels(0x2A2E32, 32, 0.05f, 7)},
        {"missile.bmp", MissileSkin()},
        {"flame.bmp", Flame()},
        {"uniform.bmp", Uniform()},
        {"civil.bmp", Civil()},
    };
}

} // namespace xmodels
