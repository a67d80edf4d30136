/// @file
/// Terrain drawing styles.
#include "tools/pictures/terrain_art.h"

#include <algorithm>
#include <functional>
#include <map>

#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

constexpr float kGrow = 0.35f; ///< hexes are drawn a little large, so neighbours never leave gaps

// Runs shade on the points inside the slightly enlarged hex and takes the colour it returns;
// elsewhere the callback returns false and sets no colour. So shade needs no hex test of its own,
// whereas code that calls PaintAll directly, such as Mountains or DrawRiver, has to make that test
// itself.
template <class F> void HexPaint(Canvas& canvas, float d, F shade)
{
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        out = shade(x, y);
        return true;
    });
}

float Noise(float x, float y, float d, int base, int octaves, uint32_t seed)
{
    return HexNoise(x, y, d, base, octaves, seed);
}
/// Fine grain of about two pixels, whatever the hex size.
float Grain(float x, float y, float d, uint32_t seed)
{
    // The cell count grows with the hex, so the grain keeps its size in pixels: d = 48 gives 21
    // cells of about 2.3 pixels. Very small hexes stay at 4 cells; d = 8 would otherwise give 3.
    const int n = std::max(4, static_cast<int>(d / 2.2f));
    return HexNoise(x, y, d, n, 1, seed);
}

// Multiplies a colour by a light factor that is first held between low and high, so deep shade
// never goes black and highlights never burn out. With the defaults, a channel of 0.9 under light
// 1.6 becomes 0.9 × 1.25 = 1.125 and is then cut to 1. Alpha passes through unchanged.
Rgba Lit(const Rgba& c, float light, float low = 0.45f, float high = 1.25f)
{
    const float k = std::clamp(light, low, high);
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}

// ---------------------------------------------------------------------------------------------
// Open ground.

struct GroundColours {
    Colour a, b, c; ///< two field colours and a highlight
    float grain;    ///< strength of the fine grain
    float relief;   ///< height of the gentle undulation, in hexes
};

Rgba OpenGround(float x, float y, float d, const GroundColours& g, uint32_t seed)
{
    // The base is a blend of the two field colours by broad noise. The later layers take their
    // noise from seed + 3, seed + 7 and seed + 11, so the highlight, grain and undulation do not
    // simply follow the pattern of the fields. The result depends on nothing but the arguments,
    // and no hex test is made here.
    Rgba c = Mix(Hex(g.a), Hex(g.b), Noise(x, y, d, 2, 4, seed));
    // Highlights appear where the second noise passes 0.55 and are strongest from 0.85 upwards,
    // yet even there the highlight colour takes no more than 55 % of the mix, so the fields still
    // show through.
    c = Mix(c, Hex(g.c), Smooth(0.55f, 0.85f, Noise(x, y, d, 5, 2, seed + 3)) * 0.55f);
    // The factor is centred on 1, so grain does not change the average brightness: a strength of
    // 0.14 gives 0.93 where Grain is 0 and 1.07 where it is 1.
    c = Scale(c, 1 - g.grain / 2 + g.grain * Grain(x, y, d, seed + 7));
    // A relief of 0 skips the shading altogether. Otherwise the height is in pixels and
    // proportional to d, which keeps the slopes alike at each hex size: relief 0.05 on a 48-pixel
    // hex gives undulations of up to 2.4 pixels.
    if (g.relief > 0) {
        auto height = [&](float u, float v) {
            return Noise(u, v, d, 2, 3, seed + 11) * d * g.relief;
        };
        c = Lit(c, Relief(x, y, height));
    }
    return c;
}

void Ground(Canvas& canvas, float d, const GroundColours& g, uint32_t seed)
{
    HexPaint(canvas, d, [&](float x, float y) { return OpenGround(x, y, d, g, seed); });
}

// The values follow the order of the struct: two field colours, highlight, grain, relief.
const GroundColours kPlain = {0x9CB25C, 0x82A048, 0xB9C47A, 0.14f, 0.05f};
const GroundColours kGrass = {0x6E9E3C, 0x578A30, 0x8DB24E, 0.18f, 0.05f};
const GroundColours kMeadow = {0x6FA044, 0x5C9040, 0x88B45A, 0.16f, 0.04f};
const GroundColours kWaste = {0xA59567, 0x8C8258, 0xBBA97A, 0.20f, 0.06f};
// Relief is 0 because Dunes and Desert light this ground with height functions of their own; an
// undulation here would shade it twice.
const GroundColours kDesert = {0xE2C98C, 0xD6B878, 0xEED9A2, 0.10f, 0.0f};
const GroundColours kSnow = {0xEEF2F8, 0xDCE4F0, 0xFAFCFF, 0.06f, 0.08f};
const GroundColours kTundra = {0x8E9A7A, 0x7A8A6A, 0xA8AE90, 0.16f, 0.05f};
const GroundColours kMarsh = {0x6E7E4A, 0x5C6E40, 0x86905A, 0.16f, 0.0f};
const GroundColours kCleared = {0xA88C66, 0x96785A, 0xBCA27C, 0.14f, 0.02f};
const GroundColours kDirt = {0x9A9A6A, 0x868A5A, 0xB0AC7C, 0.14f, 0.02f};
const GroundColours kLavaRock = {0x3A3230, 0x2A2424, 0x4A403C, 0.25f, 0.08f};

/// Short grass tufts scattered over the hex.
void Tufts(Canvas& canvas, float d, int count, Colour dark, Colour light, uint32_t seed)
{
    // Blade size in pixels: 3 for a 48-pixel hex, and never below 1.4, so that tufts stay visible
    // on small hexes.
    const float h = std::max(1.4f, d / 16);
    for (const Point& p : ScatterPeriodic(d, count, 0.06f, h * 2, seed)) {
        const float lean =
            (Random01(seed, static_cast<uint32_t>(p.x * 64), static_cast<uint32_t>(p.y * 64)) -
             0.5f) *
            h;
        canvas.Paint(p.x - h, p.y - h * 1.6f, p.x + h, p.y + h * 0.4f,
                     [&](float x, float y, Rgba& out) {
                         if (!InHex(x, y, d, kGrow)) {
                             return false;
                         }
                         // Runs from 0 at the root to 1 at the tip, since y grows downwards. It
                         // drives the lean, the narrowing to 40 % of the root width and the change
                         // from dark to light.
                         const float t = Clamp01((p.y - y) / (h * 1.5f));
                         const float cx = p.x + lean * t;
                         const float w = std::max(0.35f, h * 0.22f) * (1 - t * 0.6f);
                         if (std::fabs(x - cx) > w || y > p.y || y < p.y - h * 1.5f) {
                             return false;
                         }
                         out = Mix(Hex(dark), Hex(light), t);
                         return true;
                     });
    }
}

// ---------------------------------------------------------------------------------------------
// Trees.

struct TreeStyle {
    Colour lit, dark, ground;
    float radius;  ///< crown radius in hexes
    float spacing; ///< distance between trees in hexes
    int count;     ///< trees per hex
    bool conifer;  ///< pointed crowns
    float lumps;   ///< unevenness of the crown outline
};

// Draws the shadows of the whole wood first and the crowns in a second loop. In a single loop, the
// shadow of a later tree would fall on top of crowns already painted. With clipToHex false the
// crowns and shadows may reach beyond the hex.
void Trees(Canvas& canvas, float d, const TreeStyle& style, uint32_t seed, bool clipToHex = true)
{
    // Base crown radius in pixels: for kForest on a 48-pixel hex 0.105 × 48 = 5.04. The floor of
    // 1.6 takes over below about 15 pixels per hex, where single crowns would otherwise vanish.
    const float r0 = std::max(1.6f, style.radius * d);
    std::vector<Point> trees = ScatterPeriodic(d, style.count, style.spacing, r0 * 2.2f, seed);
    // North to south, so that a southern crown is painted later and overlaps the one behind it.
    std::sort(trees.begin(), trees.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
    auto inside = [&](float x, float y) { return !clipToHex || InHex(x, y, d, kGrow); };
    for (const Point& t : trees) {
        // The 500 is added before the conversion to unsigned because trees may stand slightly
        // outside the hex, with negative coordinates, and converting a negative float to unsigned
        // is undefined.
        const float r = r0 * (0.85f + 0.3f * Random01(seed, static_cast<uint32_t>(t.x * 97 + 500),
                                                      static_cast<uint32_t>(t.y * 89 + 500)));
        canvas.Paint(t.x - r, t.y - r, t.x + r * 1.8f, t.y + r * 1.9f,
                     [&](float x, float y, Rgba& out) {
                         if (!inside(x, y)) {
                             return false;
                         }
                         // The shadow is an ellipse pushed right and down from the trunk, away
                         // from the light that the crowns get from the upper left. It reaches 1.4
                         // r to the right and below, which the painted box covers.
                         const float u = (x - t.x - r * 0.35f) / (r * 1.05f),
                                     v = (y - t.y - r * 0.45f) / (r * 0.95f);
                         if (u * u + v * v > 1) {
                             return false;
                         }
                         out = Rgb(0.05f, 0.09f, 0.03f, 0.42f);
                         return true;
                     });
    }
    for (const Point& t : trees) {
        // One hash per tree, made from its position, supplies the crown's variations from separate
        // bytes: the lowest for size, the next for the phase of the outline, the third for tone.
        // The same tree therefore looks the same at each drawing with the same seed and hex size.
        const uint32_t id = Hash(static_cast<uint32_t>(t.x * 97 + 1000),
                                 static_cast<uint32_t>(t.y * 89 + 1000), seed);
        // Size varies from 0.85 to 1.15 times the base radius. The phase below runs from 0 to
        // 6.375, a little over a full turn, so outlines are rotated freely, and the tone from 0.88
        // to 1.12.
        const float r = r0 * (0.85f + 0.3f * ((id & 255) / 255.0f));
        const float phase = ((id >> 8) & 255) / 40.0f;
        const float tone = 0.88f + 0.24f * ((id >> 16) & 255) / 255.0f;
        canvas.Paint(t.x - r * 1.2f, t.y - r * 1.3f, t.x + r * 1.2f, t.y + r * 1.2f,
                     [&](float x, float y, Rgba& out) {
                         if (!inside(x, y)) {
                             return false;
                         }
                         float nx = (x - t.x) / r, ny = (y - t.y) / r;
                         if (style.conifer) {
                             // A cone seen from above and a little from the south: a rounded star.
                             const float angle = std::atan2(ny, nx);
                             // The outline swings between 0.64 and 1.0 of the radius seven times
                             // round, which makes the points of the star. Dividing the distance by
                             // it gives q = 1 exactly on the outline.
                             const float edge = 0.82f + 0.18f * std::cos(angle * 7 + phase);
                             const float q = std::sqrt(nx * nx + ny * ny) / edge;
                             if (q > 1) {
                                 return false;
                             }
                             const float light =
                                 Clamp01(0.55f - 0.45f * nx - 0.55f * ny + 0.35f * (1 - q));
                             out = Scale(Mix(Hex(style.dark), Hex(style.lit), light), tone);
                             return true;
                         }
                         const float angle = std::atan2(ny, nx);
                         // Two waves of five and nine lobes make an uneven outline. With lumps at
                         // 0.22 the edge departs from the circle by at most 0.11 + 0.055 = 0.165
                         // of the radius. The whole-number lobe counts let the outline close where
                         // the angle jumps from π to -π.
                         const float edge = 1 + style.lumps * std::sin(angle * 5 + phase) * 0.5f +
                                            style.lumps * std::sin(angle * 9 + phase * 2) * 0.25f;
                         nx /= edge;
                         ny /= edge;
                         const float q2 = nx * nx + ny * ny;
                         if (q2 > 1) {
                             return false;
                         }
                         // Treats the crown as half a ball: nz is the upward part of its surface
                         // normal. The root is never taken of a negative number, because points
                         // with q2 above 1 have already returned. The light below is the product
                         // of this normal with a direction from the upper left and above.
                         const float nz = std::sqrt(1 - q2);
                         float light = Clamp01(-0.45f * nx - 0.55f * ny + 0.70f * nz);
                         // Leaf texture: small clumps.
                         const float leaf = Random01(static_cast<uint32_t>(x * 3),
                                                     static_cast<uint32_t>(y * 3), id);
                         light = Clamp01(light * (0.85f + 0.3f * leaf));
                         out = Scale(Mix(Hex(style.dark), Hex(style.lit), light), tone);
                         return true;
                     });
    }
}

const TreeStyle kForest = {0x6E9A3A, 0x1E3A14, 0x2F4A1E, 0.105f, 0.16f, 34, false, 0.22f};
const TreeStyle kJungle = {0x4E9A48, 0x0E2E18, 0x1A3A1E, 0.085f, 0.12f, 52, false, 0.35f};

// ---------------------------------------------------------------------------------------------
// Relief: hills and mountains.

float Gauss(float x, float y, float cx, float cy, float r)
{
    // Falls from 1 at the centre to about 0.37 at distance r and 0.02 at 2 r. It is not
    // normalised, so the result can serve directly as an opacity.
    const float dx = (x - cx) / r, dy = (y - cy) / r;
    return std::exp(-(dx * dx + dy * dy));
}

/// A peak: position and radius in hexes, height in hexes.
struct Peak {
    float x, y, r, h;
};

// Lengths are in hexes rather than pixels, so one look serves each hex size; PeaksHeight
// multiplies by d at the end. Mountains reads peaks[0] for the volcano, so that look must keep at
// least one peak.
struct MountainLook {
    std::vector<Peak> peaks;
    Colour lit, shade, foot, snow, snowShade;
    float snowLine; ///< share of the highest peak's height above which snow lies (above 1: none)
    float ridges;   ///< how deeply the faces are cut by gullies
};

/// Peaks scattered with the hex lattice's period (positions in hexes), so that the peaks of
/// neighbouring mountain hexes run on into one another and a range reads as one massif: @p count
/// per hex, radius @p r0 .. @p r0 + @p dr and height @p h0 .. @p h0 + @p dh hexes, the larger
/// peaks the higher.
std::vector<Peak> PeriodicPeaks(int count, float spacing, float r0, float dr, float h0, float dh,
                                uint32_t seed)
{
    // The scatter is done once on a notional hex of 100 units and divided back afterwards, so the
    // layout of the peaks does not depend on the size of the hex being drawn.
    const float unit = 100;
    std::vector<Peak> out;
    for (const Point& p : ScatterPeriodic(unit, count, spacing, unit * (r0 + dr), seed)) {
        // Turns the position into whole numbers for the random function. Adding 4096 keeps them
        // positive for coordinates down to -256, well beyond the reach of the largest peak; a
        // negative float must not be converted to unsigned.
        const uint32_t u = static_cast<uint32_t>(p.x * 16 + 4096),
                       v = static_cast<uint32_t>(p.y * 16 + 4096);
        // One random value sets both radius and height. For kMountains a value of 0.5 gives radius
        // 0.22 + 0.05 = 0.27 and height 0.2 + 0.08 = 0.28.
        const float size = Random01(seed + 1, u, v);
        out.push_back({p.x / unit, p.y / unit, r0 + dr * size, h0 + dh * size});
    }
    return out;
}

// The four looks are built together on the first call, whichever style is asked for, and live
// until the program ends, so the returned reference stays valid. A style that is not one of the
// three names compared below gets the ordinary mountains.
const MountainLook& LookOfMountain(const std::string& style)
{
    static const MountainLook kMountains = {PeriodicPeaks(6, 0.3f, 0.22f, 0.1f, 0.2f, 0.16f, 631),
                                            0xC4B294,
                                            0x5C4C3E,
                                            0x8E8A5A,
                                            0xF6F8FC,
                                            0x9AA8C0,
                                            0.86f,
                                            0.35f};
    static const MountainLook kHigh = {PeriodicPeaks(5, 0.32f, 0.26f, 0.12f, 0.3f, 0.3f, 641),
                                       0xA8A098,
                                       0x3E3A3E,
                                       0x7A7658,
                                       0xFAFCFF,
                                       0x8494B8,
                                       0.62f,
                                       0.6f};
    // Inside this function the name hides the ground colours also called kSnow; Mountains, which
    // does not see this one, uses those for the ground between snowy peaks.
    static const MountainLook kSnow = {
        PeriodicPeaks(5, 0.32f, 0.26f, 0.1f, 0.26f, 0.2f, 651),
        0xF6F8FC,
        0x6E7C9C,
        0xDDE4EE,
        0xFAFCFF,
        0x7C8CB0,
        0.0f,
        0.35f};
    // A single peak near the middle of the hex, not a periodic scatter, so each volcano hex has
    // its own cone. The snow line of 9 lies far above any height share that can occur, so no snow
    // forms.
    static const MountainLook kVolcano = {{{0.50f, 0.48f, 0.46f, 0.75f}},
                                          0x8C7C6C,
                                          0x3A302C,
                                          0x6E6452,
                                          0x3A302C,
                                          0x3A302C,
                                          9.0f,
                                          0.25f};
    if (style == "高山") {
        return kHigh;
    }
    if (style == "雪山") {
        return kSnow;
    }
    if (style == "火山") {
        return kVolcano;
    }
    return kMountains;
}

/// Height (in pixels) of the peaks at (@p x, @p y): cones cut by gullies, so that their faces
/// catch the light like rock.
float PeaksHeight(float x, float y, float d, const MountainLook& look, bool crater)
{
    float h = 0;
    // The highest cone at a point wins; heights are not added as in Hills. Overlapping peaks thus
    // meet in a sharp valley and keep their own summits.
    for (const Peak& p : look.peaks) {
        // Distance from the summit as a share of the peak's radius, 0 at the top and 1 at the
        // foot. Stretching dy by 1.15 makes the footprint shorter from north to south than it is
        // wide.
        const float dx = x / d - p.x, dy = (y / d - p.y) * 1.15f;
        const float r = std::sqrt(dx * dx + dy * dy) / p.r;
        if (r >= 1) {
            continue;
        }
        // Gullies: the slope is folded along spokes from the summit.
        const float angle = std::atan2(dy, dx);
        // Gives seven gullies round the summit. The half in 3.5 does no harm: from -π to π the
        // sine's argument moves on by 7π, and the absolute value repeats every π, so there is no
        // seam. The term with p.x turns the pattern differently for each peak.
        const float spokes = std::fabs(std::sin(angle * 3.5f + p.x * 20));
        // The cut deepens with distance from the summit. Halfway down, with ridges at 0.6, the
        // floor of a gully has 0.5 × (1 - 0.15) = 0.425 of the peak's height, against 0.5 on the
        // crest beside it.
        float cone = (1 - r) * (1 - look.ridges * 0.5f * (1 - spokes) * r);
        // Inside 22 % of the radius the cone is turned into a bowl: 0.78 of the height at the rim,
        // dropping to 0.78 - 0.308 = 0.472 in the middle.
        if (crater && r < 0.22f) {
            cone = (1 - 0.22f) - (0.22f - r) * 1.4f;
        }
        h = std::max(h, p.h * cone);
    }
    const float n = HexNoise(x, y, d, 5, 2, 911);
    // The roughness multiplies the height by 0.92 to 1.08 instead of being added, so ground
    // outside the peaks stays at exactly 0 and Mountains can tell it from rock.
    return h * (0.92f + 0.16f * n) * d;
}

Rgba RockColour(float x, float y, float d, float h, float top, float light,
                const MountainLook& look)
{
    // Height as a share of the highest peak; the guard avoids a division by zero when there are no
    // peaks. The roughness in PeaksHeight can lift it slightly above 1.
    const float t = top > 0 ? h / top : 0;
    const float face = Smooth(0.55f, 1.25f, light);
    Rgba c = Mix(Hex(look.shade), Hex(look.lit), face);
    // Lower slopes carry scrub; the very foot is the ground around.
    c = Mix(Mix(Hex(look.foot), c, 0.55f), c, Smooth(0.1f, 0.4f, t));
    const float grain = Grain(x, y, d, 917);
    // The grain shifts the snow line up or down by as much as 0.06, which frays its edge. With the
    // line at 0.62 and middling grain, snow begins at 0.56 and is complete at 0.66. A line of 0
    // covers anything above a tenth of the top height completely.
    const float snow =
        Smooth(look.snowLine - 0.06f, look.snowLine + 0.04f, t + (grain - 0.5f) * 0.12f);
    const Rgba snowColour = Mix(Hex(look.snowShade), Hex(look.snow), Smooth(0.45f, 1.0f, light));
    c = Mix(c, snowColour, snow);
    return Scale(c, 0.93f + 0.12f * grain);
}

void Mountains(Canvas& canvas, float d, const std::string& style)
{
    const MountainLook& look = LookOfMountain(style);
    const bool crater = style == "火山";
    // Nominal height of the highest peak in pixels, without gullies or roughness. RockColour
    // measures its snow line against it, so it must be in the same unit as the height passed
    // there.
    float top = 0;
    for (const Peak& p : look.peaks) {
        top = std::max(top, p.h * d);
    }
    // The same function supplies the height used for colouring and the slopes that Relief lights,
    // so snow, rock and shading agree with one another.
    auto height = [&](float x, float y) { return PeaksHeight(x, y, d, look, crater); };
    // The ground between the peaks: darker scrub than open waste, so that neighbouring mountain
    // hexes read as one massif rather than tiles with light rims.
    static const GroundColours kScrub = {0x857C5C, 0x726A4E, 0x968C6A, 0.22f, 0.06f};
    const GroundColours& ground = style == "雪山" ? kSnow : kScrub;
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float h = height(x, y);
        const float light = Relief(x, y, height, 0.55f);
        const Rgba rock = RockColour(x, y, d, h, top, light, look);
        const Rgba foot = Lit(OpenGround(x, y, d, ground, 915), light, 0.7f, 1.2f);
        // Ground passes into rock over the first 0.06 d of height, 2.9 pixels on a 48-pixel hex.
        // This hides the line where a cone meets the ground; both sides take the same light.
        out = Mix(foot, rock, Smooth(0.0f, 0.06f * d, h));
        return true;
    });
    if (crater) {
        const Peak& p = look.peaks[0];
        // The lava pool is sized by 0.2 of the peak's radius, so it lies inside the bowl that
        // PeaksHeight cuts at 0.22. Change one and the other has to follow. The pool, its glow,
        // the streams and the ash are painted in this order, each over the one before.
        const float cx = p.x * d, cy = p.y * d, r = p.r * d * 0.2f;
        canvas.Ellipse(cx, cy, r * 0.85f, r * 0.7f, Hex(0xD8501A));
        canvas.Ellipse(cx, cy + r * 0.05f, r * 0.5f, r * 0.4f, Hex(0xFFC04A));
        canvas.Glow(cx - r * 3, cy - r * 3, cx + r * 3, cy + r * 3,
                    [&](float x, float y, Rgba& out) {
                        const float q = Gauss(x, y, cx, cy, r * 1.8f);
                        out = Rgb(1.0f, 0.45f, 0.1f, q);
                        return q > 0.02f;
                    });
        for (int k = 0; k < 2; ++k) {
            // The two streams leave at 1.75 and 2.5 radians. As y grows downwards, the first runs
            // almost due south and the second to the south-west, down the side turned to the
            // viewer. They start at distance r from the crater's centre.
            const float a = 1.75f + 0.75f * k;
            std::vector<Point> run;
            for (int i = 0; i <= 6; ++i) {
                const float t = i / 6.0f;
                run.push_back(
                    {cx + std::cos(a) * (r + t * d * 0.26f) + std::sin(t * 7 + k) * d * 0.015f,
                     cy + std::sin(a) * (r + t * d * 0.24f)});
            }
            canvas.Path(run, std::max(0.8f, d * 0.03f), Hex(0xE0561C));
        }
        // A plume of ash.
        for (int i = 0; i < 3; ++i) {
            // Three puffs that drift up and to the right, growing from 0.035 d to 0.065 d while
            // their opacity falls from 0.6 to 0.36.
            canvas.Circle(cx + i * d * 0.04f, cy - r - i * d * 0.06f, d * (0.035f + 0.015f * i),
                          Rgb(0.35f, 0.33f, 0.32f, 0.6f - 0.12f * i));
        }
    }
}

// With rangeSide negative, paints a complete hill hex. With a side from 0 to 5 it paints just a
// ridge from the centre to that side and leaves the rest of the canvas as it is, which is how
// DrawTransition uses it.
void Hills(Canvas& canvas, float d, int rangeSide = -1)
{
    // Rounded rises scattered with the hex lattice's period, so that neighbouring hill hexes
    // join into one stretch of rolling country; their heights add where they overlap.
    struct Rise {
        Point at;
        float r, h;
    };
    // Filled once, on the first call, in hex units, so the same rises serve later calls at any hex
    // size.
    static const std::vector<Rise> kRises = [] {
        std::vector<Rise> all;
        const float unit = 100;
        for (const Point& p : ScatterPeriodic(unit, 5, 0.34f, unit * 0.3f, 611)) {
            const uint32_t u = static_cast<uint32_t>(p.x * 16 + 4096),
                           v = static_cast<uint32_t>(p.y * 16 + 4096);
            const float size = Random01(612, u, v);
            all.push_back({{p.x / unit, p.y / unit}, 0.18f + 0.10f * size, 0.13f + 0.09f * size});
        }
        return all;
    }();
    auto rises = [&](float x, float y) {
        float h = 0;
        for (const Rise& r : kRises) {
            const float dx = (x / d - r.at.x) / r.r, dy = (y / d - r.at.y) / (r.r * 0.72f);
            const float q = dx * dx + dy * dy;
            if (q < 1) {
                // The cube makes both height and slope fade to zero at the rim of a rise, so the
                // shading shows no crease there. In the middle of a rise k is 1 and the height 1.4
                // times r.h.
                const float k = 1 - q;
                h += r.h * k * k * k * 1.4f;
            }
        }
        return h * d * (0.9f + 0.2f * Noise(x, y, d, 4, 2, 619));
    };
    auto height = [&](float x, float y) {
        float h = rises(x, y);
        if (rangeSide >= 0) {
            const Point c = {d / 2, d / 2};
            // Distance from the line between the centre and the middle of the side, as a share of
            // the ridge's half-width. On a 48-pixel hex the ridge is 7.7 pixels wide to each side
            // and 5.8 high. Taking the larger height lets it merge into rises that are already
            // higher.
            const float across = SegmentDistance(x, y, c, SideMiddle(rangeSide, d)) / (d * 0.16f);
            if (across < 1) {
                const float k = 1 - across * across;
                h = std::max(h, 0.12f * d * k * k);
            }
        }
        return h;
    };
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float h = height(x, y);
        // Skips points where the ridge does not stand clear of the rises, so a transition leaves
        // the ground already drawn there. The small margin, 0.19 pixels at d = 48, avoids specks
        // where the two heights are nearly equal.
        if (rangeSide >= 0 && h <= rises(x, y) + d * 0.004f) {
            return false;
        }
        const float light = Relief(x, y, height, 1.0f);
        const float up = Clamp01(h / (0.18f * d));
        Rgba c = OpenGround(x, y, d, kGrass, 607);
        // Higher ground is drier and yellower; the hollows hold darker, lusher grass.
        c = Mix(c, Hex(0xA9B65E), Smooth(0.0f, 1.0f, up) * 0.5f);
        c = Lit(c, light, 0.55f, 1.3f);
        // Bright grass on slopes facing the light. Multiplying by up keeps the effect off the low
        // ground.
        if (light > 1.05f) {
            c = Mix(c, Hex(0xE4E49A), Clamp01((light - 1.05f) * 1.2f) * up * 0.5f);
        }
        out = c;
        return true;
    });
    // Left out for transitions, which would otherwise plant the shrubs a second time, and for
    // hexes under 24 pixels, where they would be mere blots.
    if (rangeSide < 0 && d >= 24) {
        // Shrubs in the hollows.
        const float r0 = std::max(1.2f, d * 0.035f);
        for (const Point& p : ScatterPeriodic(d, 7, 0.1f, r0 * 2, 613)) {
            // Uses rises rather than height, as there is no ridge in this case. Shrubs stand where
            // the ground is below 0.03 d, that is 1.4 pixels at d = 48.
            if (rises(p.x, p.y) > 0.03f * d || !InHex(p.x, p.y, d, 0.9f)) {
                continue;
            }
            canvas.Circle(p.x + r0 * 0.4f, p.y + r0 * 0.5f, r0, Rgb(0.08f, 0.14f, 0.04f, 0.35f));
            canvas.Circle(p.x, p.y, r0, Hex(0x2E5A1E));
            canvas.Circle(p.x - r0 * 0.3f, p.y - r0 * 0.35f, r0 * 0.5f, Hex(0x5E8E34));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Water.

Rgba WaterAt(float x, float y, float d, Colour deep, Colour shallow, float waves, uint32_t seed)
{
    // Colour of water at one point, without a hex test. The shallow colour makes up at most 70 %
    // of the base, and a waves value of 0 removes both crests and troughs, as the still pools in
    // Marsh need.
    const float n = Noise(x, y, d, 2, 3, seed);
    Rgba c = Mix(Hex(deep), Hex(shallow), n * 0.7f);
    // Wave crests: short lines along the contours of a second noise.
    const float f = Noise(x, y, d, 3, 2, seed + 31);
    // Cuts the noise into nine bands and measures the place within a band: 0.5 at its borders, 0
    // in its middle. A noise of 1/3 gives 3.0, so iso is 0.5 and a crest may form; a noise of 0.5
    // gives 4.5, so iso is 0 and the point lies in a trough.
    const float iso = std::fabs(std::fmod(f * 9.0f, 1.0f) - 0.5f);
    const float breakUp = Noise(x, y, d, 6, 1, seed + 47);
    // Sparse and soft, so that the pattern's repeat from hex to hex does not stand out over open
    // water.
    const float crest = Smooth(0.40f, 0.48f, iso) * Smooth(0.55f, 0.78f, breakUp) * waves;
    c = Mix(c, Hex(0xE8F4FF), crest * 0.4f);
    const float trough = Smooth(0.36f, 0.44f, 0.5f - iso) * waves * 0.25f;
    c = Scale(c, 1 - trough * 0.4f);
    c = Scale(c, 0.96f + 0.08f * Grain(x, y, d, seed + 3));
    return c;
}

void Water(Canvas& canvas, float d, Colour deep, Colour shallow, float waves, uint32_t seed)
{
    HexPaint(canvas, d,
             [&](float x, float y) { return WaterAt(x, y, d, deep, shallow, waves, seed); });
}

void Shallows(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = WaterAt(x, y, d, 0x2E8C96, 0x58B4B0, 0.6f, 280);
        const float sand = Smooth(0.5f, 0.75f, Noise(x, y, d, 3, 3, 281));
        return Mix(c, Hex(0x9CCCB0), sand * 0.45f);
    });
}

/// Floes or bergs of white ice over water.
void Ice(Canvas& canvas, float d, float amount, uint32_t seed)
{
    // The value of amount is a threshold on the noise, not a share of ice: raising it leaves fewer
    // and smaller floes.
    HexPaint(canvas, d, [&](float x, float y) {
        const Rgba water = WaterAt(x, y, d, 0x2A5A88, 0x4A7CA4, 0.3f, seed);
        const float n = Noise(x, y, d, 4, 3, seed + 1);
        const float e = 0.03f;
        const float ice = Smooth(amount, amount + e, n);
        // Open water returns early, which saves the relief and ice colours where they would have
        // no effect.
        if (ice <= 0) {
            return water;
        }
        // Has to use the same noise and seed as the ice mask above, so that the shaded rim follows
        // the edge of each floe. Beyond 0.06 over the threshold the height is constant and the
        // floe is flat on top.
        auto height = [&](float u, float v) {
            return Smooth(amount, amount + 0.06f, Noise(u, v, d, 4, 3, seed + 1)) * d * 0.05f;
        };
        Rgba c = Mix(Hex(0xC8DCEC), Hex(0xF6FAFF), Noise(x, y, d, 8, 1, seed + 2));
        c = Lit(c, Relief(x, y, height), 0.6f, 1.15f);
        return Mix(water, c, ice);
    });
}

// ---------------------------------------------------------------------------------------------
// Fields, towns and the rest.

void Farmland(Canvas& canvas, float d)
{
    // Fields are the cells of a warped grid of the lattice period, so that they repeat.
    static const Colour kCrops[6] = {0xD8C060, 0x8AB048, 0xA8884E, 0xC4CC5C, 0x74A040, 0xB89A5C};
    HexPaint(canvas, d, [&](float x, float y) {
        float a, b;
        LatticeOf(x, y, d, a, b);
        // Bends the grid lines by up to 0.06 of a lattice step each way, so that field borders are
        // not ruler-straight. The two seeds differ so that both directions bend independently.
        const float wa = a + (Noise(x, y, d, 2, 2, 901) - 0.5f) * 0.12f;
        const float wb = b + (Noise(x, y, d, 2, 2, 902) - 0.5f) * 0.12f;
        const int n = 3;
        // Three columns per lattice step, with rows half as dense. Shifting each column by 0.37 of
        // a field per column number keeps the cross hedges from lining up.
        const float fa = wa * n, fb = wb * n * 0.5f + std::floor(wa * n) * 0.37f;
        const int ia = static_cast<int>(std::floor(fa)), ib = static_cast<int>(std::floor(fb));
        // The double remainder brings negative indices into range, since % keeps the sign in C++:
        // column -1 becomes (-1 + 3) % 3 = 2. Crop and furrow direction both come from this hash,
        // so a field has one of each throughout.
        const uint32_t field = Hash(static_cast<uint32_t>(((ia % n) + n) % n),
                                    static_cast<uint32_t>(((ib % 2) + 2) % 2), 905);
        const Rgba crop = Hex(kCrops[field % 6]);
        // Furrows along each field's own direction.
        const float dir = (field >> 3 & 1) ? fa : fb;
        // Five furrows per field unit from 32 pixels upwards and half as many on smaller hexes,
        // where finer lines would blur together.
        const float furrow = 0.5f + 0.5f * std::sin(dir * 3.14159f * (d >= 32 ? 10 : 5));
        Rgba c = Scale(crop, 0.92f + 0.1f * furrow);
        // Hedges between fields.
        const float ea = std::fabs(fa - std::round(fa)), eb = std::fabs(fb - std::round(fb));
        // Converts both distances from field units to pixels before comparing them: a column is d
        // / 3 wide and a row twice that. The hedge thus has the same thickness in both directions,
        // at least 0.45 pixels to each side of the border.
        const float hedge = std::min(ea * d / n, eb * d / n * 2);
        if (hedge < std::max(0.45f, d * 0.018f)) {
            c = Hex(0x4C6E2C);
        }
        return Scale(c, 0.95f + 0.08f * Grain(x, y, d, 907));
    });
}

/// A flat box seen from above and a little from the south: roof, south wall and shadow.
void Box(Canvas& canvas, float d, float x, float y, float w, float h, float z, const Rgba& roof,
         const Rgba& wall)
{
    // Painted from the bottom up: shadow, wall, roof. The height z sets how far the shadow reaches
    // to the right and down and how much of the south wall shows. The wall starts 0.01 above the
    // roof's lower edge so that no gap opens between them.
    canvas.Polygon({{x + z * 0.6f, y + z * 0.2f},
                    {x + w + z * 0.9f, y + z * 0.2f},
                    {x + w + z * 0.9f, y + h + z * 0.8f},
                    {x + z * 0.6f, y + h + z * 0.8f}},
                   Rgb(0.05f, 0.06f, 0.04f, 0.35f));
    canvas.Rect(x, y + h - 0.01f, w, z * 0.55f, wall);
    canvas.Rect(x, y, w, h, roof);
    (void)d;
}

void Urban(Canvas& canvas, float d)
{
    Ground(canvas, d, kDirt, 1301);
    // Sizes below are given in pixels of a 48-pixel hex and multiplied by s. Ruins, Pillbox and
    // the iceberg style work the same way.
    const float s = d / 48;
    // Streets, then blocks of houses with red and grey roofs.
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = Hex(0x8C8A84);
        return Scale(c, 0.95f + 0.08f * Grain(x, y, d, 1302));
    });
    static const Colour kRoofs[5] = {0xA8483A, 0x8C5A44, 0x9A9690, 0xB86A4A, 0x6E7478};
    for (const Point& p : ScatterPeriodic(d, 16, 0.16f, 6 * s, 1303)) {
        const uint32_t id =
            Hash(static_cast<uint32_t>(p.x * 10), static_cast<uint32_t>(p.y * 10), 1304);
        // Different bits of the hash vary the house: the lowest two its width, 4.5 to 7.5, the
        // next two its depth, 3.5 to 6.5, and bit 5 whether its glow is strong or weak. The roof
        // colour comes from the remainder by 5.
        const float w = (4.5f + (id & 3)) * s, h = (3.5f + (id >> 2 & 3)) * s;
        if (!InHex(p.x, p.y, d, -1)) {
            continue;
        }
        Box(canvas, d, p.x - w / 2, p.y - h / 2, w, h, 2.2f * s, Hex(kRoofs[id % 5]),
            Hex(0xC8C0B0));
        canvas.Glow(p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2,
                    [&](float, float, Rgba& out) {
                        out = Rgb(1, 0.8f, 0.4f, (id >> 5 & 1) ? 0.35f : 0.1f);
                        return true;
                    });
    }
    // Only the centres of the houses were tested, so walls and shadows may overhang the border.
    // The clip cuts them off and must come after the last house.
    canvas.Clip([&](float x, float y) { return InHex(x, y, d, kGrow) ? 1.0f : 0.0f; });
}

void Scatter(Canvas& canvas, float d, int count, float radius, Colour lit, Colour dark,
             uint32_t seed)
{
    const float r0 = std::max(0.8f, radius * d);
    for (const Point& p : ScatterPeriodic(d, count, radius * 2.2f, r0 * 2, seed)) {
        // Stones vary between 0.7 and 1.3 times the base radius, according to their position and
        // the seed.
        const float r = r0 * (0.7f + 0.6f * Random01(static_cast<uint32_t>(p.x * 13),
                                                     static_cast<uint32_t>(p.y * 13), seed));
        canvas.Paint(
            p.x - r, p.y - r, p.x + r * 1.6f, p.y + r * 1.6f, [&](float x, float y, Rgba& out) {
                if (!InHex(x, y, d, kGrow)) {
                    return false;
                }
                const float u = (x - p.x) / r, v = (y - p.y) / (r * 0.8f);
                // Stone and shadow are decided in one pass. The stone is tested first, so its
                // shadow, the same ellipse moved by 0.4 r, shows just where it sticks out to the
                // lower right.
                const float q = u * u + v * v;
                const float su = (x - p.x - r * 0.4f) / r, sv = (y - p.y - r * 0.4f) / (r * 0.8f);
                if (q <= 1) {
                    const float light = Clamp01(0.55f - 0.5f * u - 0.5f * v);
                    out = Mix(Hex(dark), Hex(lit), light);
                    return true;
                }
                if (su * su + sv * sv <= 1) {
                    out = Rgb(0, 0, 0, 0.3f);
                    return true;
                }
                return false;
            });
    }
}

void Marsh(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, kMarsh, 1101);
        const float pool = Noise(x, y, d, 3, 3, 1102);
        // The test uses the lower edge of the blend that follows, so pools begin without a jump
        // and the water colour is not worked out for dry ground.
        if (pool > 0.58f) {
            const Rgba water = WaterAt(x, y, d, 0x3E6466, 0x5A8480, 0.0f, 1103);
            c = Mix(c, water, Smooth(0.58f, 0.62f, pool));
        }
        return c;
    });
    Tufts(canvas, d, 26, 0x3A4A24, 0x8A9A50, 1104);
}

void Dunes(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        auto height = [&](float u, float v) {
            float a, b;
            LatticeOf(u, v, d, a, b);
            const float w = (Noise(u, v, d, 2, 2, 2201) - 0.5f) * 0.6f;
            const float phase = (a * 3 + b * 2 + w) * 3.14159f;
            const float s = std::sin(phase);
            // Hollows get 35 % of the depth of the crests: on a 48-pixel hex the sand rises 2.4
            // pixels but sinks only 0.84. This makes ridges stand out from broad, shallow troughs.
            return (s > 0 ? s : s * 0.35f) * d * 0.05f;
        };
        Rgba c = OpenGround(x, y, d, kDesert, 2202);
        return Lit(c, Relief(x, y, height, 1.2f), 0.55f, 1.25f);
    });
}

void Desert(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        auto height = [&](float u, float v) {
            float a, b;
            LatticeOf(u, v, d, a, b);
            const float w = Noise(u, v, d, 3, 2, 1001) * 1.4f;
            // Ripples of under half a pixel at d = 48, far lower than those in Dunes; they show
            // through the lighting alone.
            return std::sin((a * 7 + b * 5 + w) * 3.14159f) * d * 0.008f;
        };
        Rgba c = OpenGround(x, y, d, kDesert, 1002);
        return Lit(c, Relief(x, y, height, 1.0f), 0.7f, 1.15f);
    });
    Scatter(canvas, d, 4, 0.02f, 0xB8A070, 0x8A7450, 1003);
}

void Glacier(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        auto height = [&](float u, float v) { return Noise(u, v, d, 2, 3, 1201) * d * 0.08f; };
        Rgba c = Mix(Hex(0xD4E4F2), Hex(0xF2F8FF), Noise(x, y, d, 3, 2, 1202));
        // Cracks follow the line where the noise passes 0.5, which gives long winding curves. The
        // tolerance widens slightly with d, to about 0.028 at 48 pixels. The crack colour is lit
        // like the ice, so it still follows the relief.
        const float crack = std::fabs(Noise(x, y, d, 3, 2, 1203) - 0.5f);
        if (crack < 0.018f + d * 0.0002f) {
            c = Hex(0x7C9CC0);
        }
        return Lit(c, Relief(x, y, height), 0.75f, 1.1f);
    });
}

void Snowfield(Canvas& canvas, float d, bool meadow)
{
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, kSnow, 1701);
        // The meadow form, which RiverBank uses for its frozen variant, lets pale grass through
        // the snow and leaves out the stones.
        if (meadow) {
            const float grass = Smooth(0.62f, 0.7f, Noise(x, y, d, 4, 2, 1702));
            c = Mix(c, Hex(0xA8B49A), grass * 0.5f);
        }
        return c;
    });
    if (!meadow) {
        Scatter(canvas, d, 3, 0.018f, 0x9AA0A8, 0x6A7078, 1703);
    }
}

void Tundra(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, kTundra, 2101);
        const float snow = Smooth(0.6f, 0.66f, Noise(x, y, d, 3, 3, 2102));
        return Mix(c, Hex(0xEEF2F6), snow * 0.9f);
    });
    Scatter(canvas, d, 5, 0.02f, 0x9A9A88, 0x5A5A50, 2103);
}

void Rocks(Canvas& canvas, float d)
{
    Ground(canvas, d, kWaste, 2001);
    Scatter(canvas, d, 14, 0.05f, 0xB4ACA0, 0x5E5852, 2002);
}

void Wasteland(Canvas& canvas, float d)
{
    Ground(canvas, d, kWaste, 801);
    Scatter(canvas, d, 10, 0.025f, 0x8A8A50, 0x4A4A2A, 802);
    Scatter(canvas, d, 5, 0.018f, 0xB0A890, 0x6A6050, 803);
}

void Cliffs(Canvas& canvas, float d)
{
    // A plateau in the north breaks off in a rock face across the hex; scree below it.
    auto edgeAt = [&](float x) {
        // The height of the break depends on x alone, so plateau, face and scree can be told apart
        // by comparing y with it. The two waves keep it between 0.33 d and 0.51 d.
        return d * (0.42f + 0.06f * std::sin(x / d * 8.0f) + 0.03f * std::sin(x / d * 21.0f));
    };
    HexPaint(canvas, d, [&](float x, float y) {
        const float edge = edgeAt(x);
        const float face = d * 0.16f;
        if (y < edge) {
            Rgba c = OpenGround(x, y, d, kWaste, 2302);
            // The rim catches the light.
            return Mix(c, Hex(0xD8C8A4), Smooth(edge - d * 0.05f, edge, y) * 0.6f);
        }
        if (y < edge + face) {
            const float t = (y - edge) / face;
            const float stripe =
                0.5f + 0.5f * std::sin(x * 1.7f + HexNoise(x, y, d, 6, 1, 2303) * 5);
            Rgba c = Mix(Hex(0x9A8670), Hex(0x6A5A4C), t * 0.7f + stripe * 0.3f);
            if (std::fmod(x + HexNoise(x, y, d, 4, 1, 2305) * 6, std::max(3.0f, d * 0.09f)) <
                0.7f) {
                c = Scale(c, 0.7f); // cracks down the face
            }
            return c;
        }
        Rgba c = OpenGround(x, y, d, kPlain, 2304);
        // The edges are given in falling order: the scree is thickest at the foot of the face and
        // gone 0.1 d below it.
        const float scree = Smooth(d * 0.1f, 0.0f, y - edge - face);
        return Mix(c, Hex(0x8A8274), scree * 0.7f);
    });
    Scatter(canvas, d, 5, 0.025f, 0xB0A898, 0x6A6050, 2306);
}

void Lava(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, kLavaRock, 2401);
        // Distance of the noise from 0.5, so cracks are winding lines. Within 0.05 the rock turns
        // to red lava, and within 0.02 the red passes into yellow at the core.
        const float crack = std::fabs(Noise(x, y, d, 3, 3, 2402) - 0.5f);
        const float hot = Smooth(0.05f, 0.0f, crack);
        return Mix(c, Mix(Hex(0xC8300C), Hex(0xFFB040), Smooth(0.02f, 0.0f, crack)), hot);
    });
    canvas.Glow(0, 0, d, d, [&](float x, float y, Rgba& out) {
        // Repeats the noise of the painting pass with the same settings and seed, so that the glow
        // sits on the cracks. Its limit of 0.09 against 0.05 lets the light spill over the rock on
        // both sides.
        const float crack = std::fabs(Noise(x, y, d, 3, 3, 2402) - 0.5f);
        out = Rgb(1, 0.4f, 0.1f, Smooth(0.09f, 0.0f, crack) * 0.9f);
        return InHex(x, y, d, kGrow);
    });
}

void Cleared(Canvas& canvas, float d)
{
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, kCleared, 2501);
        float a, b;
        LatticeOf(x, y, d, a, b);
        // A full step in a moves the sine by 4π and one in b by 2π, so the tracks join up between
        // neighbouring hexes. Other factors would need to keep whole multiples of π.
        const float track = std::fabs(std::sin((a + b * 0.5f) * 3.14159f * 4));
        if (track < 0.08f) {
            c = Scale(c, 0.82f);
        }
        return c;
    });
}

void Trenches(Canvas& canvas, float d)
{
    Ground(canvas, d, kWaste, 5101);
    for (int k = 0; k < 2; ++k) {
        std::vector<Point> zig;
        const float y0 = d * (0.38f + 0.26f * k);
        for (int i = 0; i <= 8; ++i) {
            // Nine points from 0.08 d to 0.92 d across, with odd ones 0.07 d below the line and
            // even ones 0.04 d above it. The same course is then drawn twice, the wide light
            // earthwork first and the narrow dark trench over it.
            zig.push_back({d * (0.08f + 0.105f * i), y0 + ((i & 1) ? d * 0.07f : -d * 0.04f)});
        }
        canvas.Path(zig, std::max(1.6f, d * 0.085f), Hex(0x7A6E50));
        canvas.Path(zig, std::max(0.9f, d * 0.05f), Hex(0x3A3020));
    }
    canvas.Clip([&](float x, float y) { return InHex(x, y, d, kGrow) ? 1.0f : 0.0f; });
}

void Ruins(Canvas& canvas, float d)
{
    Ground(canvas, d, kWaste, 5201);
    const float s = d / 48;
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, kWaste, 5201);
        const float burnt = Smooth(0.55f, 0.7f, Noise(x, y, d, 3, 2, 5202));
        return Mix(c, Hex(0x3A3430), burnt * 0.7f);
    });
    for (const Point& p : ScatterPeriodic(d, 9, 0.2f, 6 * s, 5203)) {
        if (!InHex(p.x, p.y, d, -2 * s)) {
            continue;
        }
        const uint32_t id =
            Hash(static_cast<uint32_t>(p.x * 7), static_cast<uint32_t>(p.y * 7), 5204);
        const float w = (5 + (id & 3)) * s, h = (4 + (id >> 2 & 3)) * s;
        // Broken walls: an open frame with a gap.
        const Rgba wall = Hex(0xB8B0A4);
        // The north wall is whole, the west wall covers the upper 70 % and the east wall the lower
        // 70 %, and there is no south wall. Thickness is kept to at least 0.8 pixels.
        canvas.Rect(p.x - w / 2, p.y - h / 2, w, std::max(0.8f, 1.2f * s), wall);
        canvas.Rect(p.x - w / 2, p.y - h / 2, std::max(0.8f, 1.2f * s), h * 0.7f, wall);
        canvas.Rect(p.x + w / 2 - 1.2f * s, p.y - h / 2 + h * 0.3f, std::max(0.8f, 1.2f * s),
                    h * 0.7f, Hex(0x9A9288));
    }
    Scatter(canvas, d, 10, 0.03f, 0xA8A098, 0x6A6258, 5205);
}

void Road(Canvas& canvas, float d)
{
    Ground(canvas, d, kPlain, 901);
    // Bits 0 and 3 are opposite sides, so CourseBetween gives a straight road through the centre.
    DrawRoad(canvas, d, 1 << 0 | 1 << 3, false);
}

void RiverBank(Canvas& canvas, float d, bool frozen)
{
    if (frozen) {
        Snowfield(canvas, d, true);
    } else {
        Ground(canvas, d, kMeadow, 1401);
        Tufts(canvas, d, 14, 0x3E6A2A, 0x9AC060, 1402);
    }
}

void Pillbox(Canvas& canvas, float d)
{
    Ground(canvas, d, kDirt, 5001);
    const float c = d / 2, s = d / 48;
    // Sandbags around a low concrete hexagon with a firing slit.
    canvas.Circle(c + 1.5f * s, c + 2 * s, 12 * s, Rgb(0, 0, 0, 0.3f));
    for (int i = 0; i < 12; ++i) {
        const float a = i * 3.14159f / 6;
        // Twelve bags at steps of 30 degrees on a slightly flattened ring. The hexagon is painted
        // after them and covers their inner ends.
        canvas.Ellipse(c + std::cos(a) * 11 * s, c + std::sin(a) * 10 * s, 3.2f * s, 2.4f * s,
                       Hex(0xB8A878));
    }
    // The corners come for a hexagon in a box of 16 s starting at the origin, so moving them by c
    // - 8 s centres it on the hex.
    auto hex = HexCorners(16 * s);
    for (Point& p : hex) {
        p.x += c - 8 * s;
        p.y += c - 8 * s;
    }
    canvas.Polygon(hex, Hex(0x9A9A94));
    canvas.Rect(c - 5 * s, c + 1 * s, 10 * s, std::max(0.8f, 1.6f * s), Hex(0x1A1A18));
}

} // namespace

// ---------------------------------------------------------------------------------------------

void DrawBuildingGround(Canvas& canvas, float d, bool destroyed, BuildingGround ground)
{
    static const GroundColours kTown = {0xA09A88, 0x8E8A7A, 0xB0AA98, 0.12f, 0.0f};
    static const GroundColours kConcrete = {0x92948C, 0x82847C, 0xA2A49C, 0.12f, 0.0f};
    // Any value other than Town and Concrete falls back to the open ground colours.
    const GroundColours& colours = ground == BuildingGround::Town       ? kTown
                                   : ground == BuildingGround::Concrete ? kConcrete
                                                                        : kPlain;
    HexPaint(canvas, d, [&](float x, float y) {
        Rgba c = OpenGround(x, y, d, colours, 3101);
        if (ground == BuildingGround::Town) {
            // Garden patches between the houses.
            const float green = Smooth(0.6f, 0.66f, Noise(x, y, d, 4, 2, 3103));
            c = Mix(c, Hex(0x7E9E4E), green * 0.8f);
        }
        // Destruction darkens the whole ground to 70 % and adds scorch marks on top. This runs
        // after the garden patches, so they are burnt too.
        if (destroyed) {
            const float burnt = Smooth(0.35f, 0.6f, Noise(x, y, d, 3, 2, 3102));
            c = Mix(Scale(c, 0.7f), Hex(0x2E2A26), burnt * 0.8f);
        }
        return c;
    });
}

void DrawWater(Canvas& canvas, float d, float depth)
{
    // The depth is not a gradual scale: it is compared with 0.8 and selects one of two looks, each
    // with its own colours, wave strength and seed.
    const Colour deep = depth > 0.8f ? 0x12305C : 0x1E4C7C;
    const Colour shallow = depth > 0.8f ? 0x224A7A : 0x346E9C;
    Water(canvas, d, deep, shallow, depth > 0.8f ? 1.0f : 0.8f, depth > 0.8f ? 3001 : 2901);
}

bool DrawTerrain(Canvas& canvas, float d, const std::string& style)
{
    // Built on the first call and kept. Keys must match the requested style exactly. Functions
    // with further parameters are wrapped in a lambda; Hills needs one too, because a default
    // argument is not part of a function's type. The mountain names appear again inside their
    // entries since Mountains and LookOfMountain compare them.
    static const std::map<std::string, std::function<void(Canvas&, float)>> kStyles = {
        {"平地",
         [](Canvas& c, float d) {
             Ground(c, d, kPlain, 101);
             Tufts(c, d, 8, 0x6A8A3A, 0xB0C070, 102);
         }},
        {"草原",
         [](Canvas& c, float d) {
             Ground(c, d, kGrass, 201);
             Tufts(c, d, 22, 0x3E6A22, 0x9CC060, 202);
         }},
        {"森林",
         [](Canvas& c, float d) {
             Ground(c, d, {0x34521E, 0x2A4418, 0x40602A, 0.1f, 0}, 301);
             Trees(c, d, kForest, 302);
         }},
        {"密林",
         [](Canvas& c, float d) {
             Ground(c, d, {0x1E3A1A, 0x163014, 0x2A4A22, 0.1f, 0}, 401);
             Trees(c, d, kJungle, 402);
         }},
        {"湖", [](Canvas& c, float d) { Water(c, d, 0x2A5E80, 0x4A86A4, 0.45f, 501); }},
        {"丘陵", [](Canvas& c, float d) { Hills(c, d); }},
        {"山地", [](Canvas& c, float d) { Mountains(c, d, "山地"); }},
        {"高山", [](Canvas& c, float d) { Mountains(c, d, "高山"); }},
        {"雪山", [](Canvas& c, float d) { Mountains(c, d, "雪山"); }},
        {"火山", [](Canvas& c, float d) { Mountains(c, d, "火山"); }},
        {"荒地", Wasteland},
        {"道路", Road},
        {"砂漠", Desert},
        {"湿地", Marsh},
        {"氷河", Glacier},
        {"市街地", Urban},
        {"河岸", [](Canvas& c, float d) { RiverBank(c, d, false); }},
        {"雪の河岸", [](Canvas& c, float d) { RiverBank(c, d, true); }},
        {"雪原", [](Canvas& c, float d) { Snowfield(c, d, false); }},
        {"農地", Farmland},
        {"岩場", Rocks},
        {"ツンドラ", Tundra},
        {"砂丘", Dunes},
        {"断崖", Cliffs},
        {"溶岩", Lava},
        {"造成地", Cleared},
        {"流氷", [](Canvas& c, float d) { Ice(c, d, 0.58f, 2701); }},
        {"浅瀬", Shallows},
        {"海", [](Canvas& c, float d) { DrawWater(c, d, 0.5f); }},
        {"外洋", [](Canvas& c, float d) { DrawWater(c, d, 1.0f); }},
        {"トーチカ", Pillbox},
        {"塹壕", Trenches},
        {"廃墟", Ruins},
        {"岩礁",
         [](Canvas& c, float d) {
             DrawWater(c, d, 0.5f);
             Scatter(c, d, 6, 0.05f, 0x8A8278, 0x3A3632, 5401);
         }},
        {"氷山",
         [](Canvas& c, float d) {
             DrawWater(c, d, 1.0f);
             const float s = d / 48, cx = d / 2, cy = d / 2;
             c.Polygon({{cx - 12 * s, cy + 8 * s},
                        {cx - 9 * s, cy - 6 * s},
                        {cx - 2 * s, cy - 13 * s},
                        {cx + 8 * s, cy - 8 * s},
                        {cx + 13 * s, cy + 4 * s},
                        {cx + 6 * s, cy + 10 * s}},
                       Hex(0xA8C8E0));
             // The lit face shares two corners with the body painted before it, so both have the
             // same outline at the upper left.
             c.Polygon({{cx - 9 * s, cy - 6 * s},
                        {cx - 2 * s, cy - 13 * s},
                        {cx + 3 * s, cy - 2 * s},
                        {cx - 6 * s, cy + 4 * s}},
                       Hex(0xF4FAFF));
         }},
    };
    const auto found = kStyles.find(style);
    // An unknown style leaves the canvas untouched and returns false, so the caller can tell that
    // nothing was drawn.
    if (found == kStyles.end()) {
        return false;
    }
    found->second(canvas, d);
    return true;
}

void DrawHexFrame(Canvas& canvas, float d)
{
    // The widths and size steps are repeated in DrawRiver for its framed form; keep the two alike,
    // or the outline will change thickness where a river crosses it.
    const float w = d >= 48 ? 1.1f : d >= 32 ? 1.0f : 0.8f;
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float e = HexEdgeDistance(x, y, d);
        if (e > w) {
            return false;
        }
        out = Rgb(0.08f, 0.1f, 0.06f, 0.45f);
        return true;
    });
}

bool DrawTransition(Canvas& canvas, float d, const std::string& style, int side)
{
    // Mountain peaks repeat with the lattice, so neighbouring mountains join without a ridge.
    if (style == "丘陵") {
        // The side must not be negative here, as Hills would then paint a full hill hex over the
        // existing picture.
        Hills(canvas, d, side);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Courses from the centre to the sides.

std::vector<Point> CourseBetween(float d, int from, int to)
{
    const Point a = SideMiddle(from, d);
    const Point c = {d / 2, d / 2};
    // With no second side the curve ends at the centre. End point and control point then coincide,
    // and the curve becomes a straight line from the side to the centre.
    const Point b = to >= 0 ? SideMiddle(to, d) : c;
    // A quadratic curve through the centre's neighbourhood: straight for opposite sides.
    std::vector<Point> out;
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float u = 1 - t;
        // The centre is the control point, not a point the curve must pass through. At t = 0.5 the
        // position is a/4 + c/2 + b/4: for opposite sides that is the centre itself, while for
        // adjacent sides the bend stays short of it.
        out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x,
                       u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    return out;
}

namespace {

/// The pieces of a course over @p mask: pairs of sides joined by curves, a lone side to the
/// centre.
std::vector<std::vector<Point>> Courses(float d, int mask)
{
    std::vector<int> sides;
    for (int s = 0; s < 6; ++s) {
        if (mask & (1 << s)) {
            sides.push_back(s);
        }
    }
    std::vector<std::vector<Point>> out;
    // Two sides form one smooth curve, so mask 9 gives a single line from side 0 to side 3. From
    // three sides on, each gets its own straight piece and they meet at the centre. An empty mask
    // yields no pieces; the drawing functions return before that.
    if (sides.size() == 1) {
        out.push_back(CourseBetween(d, sides[0], -1));
    } else if (sides.size() == 2) {
        out.push_back(CourseBetween(d, sides[0], sides[1]));
    } else {
        for (int s : sides) {
            out.push_back(CourseBetween(d, s, -1));
        }
    }
    return out;
}

float CourseDistance(float x, float y, const std::vector<std::vector<Point>>& courses)
{
    // Starts far above any real distance, so with no courses the width tests of the callers fail
    // everywhere. Comparing i + 1 with the size, not i with size - 1, keeps an empty course from
    // wrapping round below zero.
    float best = 1e9f;
    for (const auto& course : courses) {
        for (size_t i = 0; i + 1 < course.size(); ++i) {
            best = std::min(best, SegmentDistance(x, y, course[i], course[i + 1]));
        }
    }
    return best;
}

} // namespace

void DrawRiver(Canvas& canvas, float d, int mask, int kind, bool framed)
{
    // Only the lowest six bits stand for sides. Higher bits are ignored, and a mask with none of
    // the six set draws nothing.
    if ((mask & 63) == 0) {
        return;
    }
    const auto courses = Courses(d, mask & 63);
    // Full width of the water. On a 48-pixel hex kind 1 is 7.2 + 1.2 = 8.4 pixels wide and the
    // others 4.8 + 0.8 = 5.6. The fixed part keeps rivers visible on small hexes.
    const float w = d * (kind == 1 ? 0.15f : 0.10f) + (kind == 1 ? 1.2f : 0.8f);
    const float bank = std::max(0.8f, d * 0.035f);
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float dist = CourseDistance(x, y, courses);
        if (dist > w / 2 + bank) {
            return false;
        }
        const float frame = d >= 48 ? 1.1f : d >= 32 ? 1.0f : 0.8f;
        // Carries the hex outline across the river and its banks. It is tested before the bank and
        // water colours, because whichever returns first decides the pixel.
        if (framed && HexEdgeDistance(x, y, d) <= frame) {
            out = Hex(0x202A1E);
            return true;
        }
        if (dist > w / 2) {
            out = kind == 2 ? Hex(0xB8C4CC) : Hex(0x5E6A3A);
            return true;
        }
        // 0 in midstream and 1 at the bank. The division is harmless, as the width always has its
        // fixed part for a positive d.
        const float t = dist / (w / 2);
        if (kind == 2) {
            Rgba ice = Mix(Hex(0xF4F8FC), Hex(0xC8DCEC), t);
            const float crack = std::fabs(Noise(x, y, d, 4, 2, 1501) - 0.5f);
            if (crack < 0.025f) {
                ice = Hex(0x8CA8C4);
            }
            out = ice;
            return true;
        }
        Rgba water =
            kind == 1 ? Mix(Hex(0x1C4870), Hex(0x2E6494), t) : Mix(Hex(0x2C6A9A), Hex(0x4A8CB8), t);
        const float glint = Smooth(0.8f, 0.95f, Noise(x, y, d, 6, 1, 1502)) * (1 - t);
        out = Mix(water, Hex(0xCFE6F4), glint * 0.5f);
        return true;
    });
}

void DrawRoad(Canvas& canvas, float d, int mask, bool stubs)
{
    if ((mask & 63) == 0) {
        return;
    }
    const auto courses = Courses(d, mask & 63);
    // A paved band with dark kerbs and a dusty verge, wide enough to follow across the map at
    // a glance.
    const float w = std::max(2.0f, d * 0.11f);
    // On a 48-pixel hex the paving is 5.3 pixels wide, with a kerb of 1.1 and a verge of 1.4 on
    // each side. The tests below go from the outside inwards, so each one can rely on the wider
    // bands having been dealt with.
    const float edge = std::max(0.6f, d * 0.022f);
    const float verge = std::max(0.5f, d * 0.03f);
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        // With stubs set, the road survives only within 0.16 d of the hex border, so the middle of
        // the hex stays free.
        if (stubs && HexEdgeDistance(x, y, d) > d * 0.16f) {
            return false;
        }
        const float dist = CourseDistance(x, y, courses);
        if (dist > w / 2 + edge + verge) {
            return false;
        }
        if (dist > w / 2 + edge) {
            out = Hex(0xB4A47C);
            return true;
        }
        if (dist > w / 2) {
            out = Hex(0x4E4638);
            return true;
        }
        Rgba c = Mix(Hex(0x8E8A82), Hex(0x6E6C68), dist / (w / 2));
        // Distance is measured to one side, so the line is 0.7 pixels wide. On hexes under 32
        // pixels it is left out.
        if (d >= 32 && dist < 0.35f) {
            c = Hex(0xD8D4B0); // the centre line
        }
        out = c;
        return true;
    });
}

void DrawSupplyLine(Canvas& canvas, float d, int mask, bool faint)
{
    if ((mask & 63) == 0) {
        return;
    }
    const auto courses = Courses(d, mask & 63);
    const float w = std::max(1.2f, d * 0.06f);
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float dist = CourseDistance(x, y, courses);
        // The extra 0.7 pixels on each side become the dark outline that sets the line off from
        // the ground.
        if (dist > w / 2 + 0.7f) {
            return false;
        }
        // Dashes along the line: by distance from the centre.
        const float r = std::hypot(x - d / 2, y - d / 2);
        // On a 48-pixel hex the pattern repeats every 5.76 pixels, of which 62 %, about 3.6
        // pixels, are drawn. Pieces that meet at the centre keep the same rhythm, since each
        // counts from there.
        const float dash = std::fmod(r / std::max(3.0f, d * 0.12f), 1.0f);
        if (dash > 0.62f) {
            return false;
        }
        out = dist > w / 2 ? Rgb(0.1f, 0.12f, 0.05f) : (faint ? Hex(0xC8C890) : Hex(0xF0E040));
        return true;
    });
}

void DrawShore(Canvas& canvas, float d, int side)
{
    // A strip of sand and a line of surf along the side, tapering into the corners.
    const float sand = std::max(1.4f, d * 0.11f);
    const float surf = std::max(0.8f, d * 0.05f);
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float e = SideDistance(side, x, y, d);
        // Neither of the neighbouring sides may be nearer than this one by much.
        if (e > sand + surf + 1) {
            return false;
        }
        // Adding 5 modulo 6 gives the previous side without going negative. Where a neighbouring
        // side is closer, the point is left out, so the strip ends near the corner; the half pixel
        // of tolerance lets strips on adjacent sides overlap slightly instead of leaving a gap.
        for (int s : {(side + 1) % 6, (side + 5) % 6}) {
            if (SideDistance(s, x, y, d) < e - 0.5f) {
                return false;
            }
        }
        const float n = Noise(x, y, d, 6, 2, 3301 + side);
        // The noise varies the beach between 0.8 and 1.2 times its width, and the side number in
        // the seed gives each side its own pattern. The surf starts at the same wavy edge and
        // fades from 0.85 to 0.35 in opacity.
        const float w = sand * (0.8f + 0.4f * n);
        if (e < w) {
            out = Mix(Hex(0xE4D49A), Hex(0xC8B47A), Clamp01(e / w) * 0.6f + n * 0.3f);
            return true;
        }
        if (e < w + surf) {
            out = Rgb(0.92f, 0.96f, 1.0f, 0.85f - (e - w) / surf * 0.5f);
            return true;
        }
        return false;
    });
}

void DrawBorderEdge(Canvas& canvas, float d, int side, int field)
{
    // Stronger fields get broader lines: on a 48-pixel hex 5.8 pixels for field 3, 3.6 for field 2
    // and 2.2 for the others. Field 0 shares the narrowest width but is dotted below.
    const float width = field == 3   ? std::max(2.2f, d * 0.12f)
                        : field == 2 ? std::max(1.6f, d * 0.075f)
                                     : std::max(1.0f, d * 0.045f);
    Point a, b;
    SideCorners(side, d, a, b);
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, kGrow)) {
            return false;
        }
        const float e = SideDistance(side, x, y, d);
        if (e < 0 || e > width) {
            return false;
        }
        // A segment with both ends at a is a single point, so this is the distance from that
        // corner divided by the length of the side: 0 at a and about 1 at b. The floor of 1
        // protects the division for tiny hexes.
        const float along =
            SegmentDistance(x, y, a, a) / std::max(1.0f, SegmentDistance(b.x, b.y, a, a));
        if (field == 0 && std::fmod(along * 6, 1.0f) > 0.5f) {
            return false; // dotted
        }
        if (field == 3) {
            // A barrier: dark posts through a bright band.
            const bool post = std::fmod(along * 5 + 0.25f, 1.0f) < 0.22f;
            out = post ? Grey(0.12f) : CampColour(e < width * 0.5f ? 0.95f : 0.75f, 0.85f);
            return true;
        }
        // Uses one tone for the outer 35 % of the line, next to the side, and another for the
        // rest, so the border keeps a visible edge on its ground.
        out = e < width * 0.35f ? CampColour(0.55f, 0.9f) : CampColour(0.92f, 0.8f);
        return true;
    });
}

} // namespace wgpic
