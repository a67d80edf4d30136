/// @file
/// The battle scene's backgrounds, painted procedurally: a sky with clouds, far ranges that fade
/// into the haze, a ground plane in perspective whose texture loses its detail with distance, and
/// the things that make a terrain read at a glance (trees, rocks, buildings, water) scattered
/// from far to near. Units stand in formation over the ground from about y 90 (the back row) to
/// the bottom, with their names over the top and bottom bands, so the horizon lies high and calm
/// and the foreground stays open. Every picture is dithered into 5-5-5 so that its gradients do
/// not band.
#include "tools/pictures/battle_backgrounds_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "battle/battle_backgrounds.h"

namespace wgpic {

namespace {

// ---------------------------------------------------------------------------------------------
// Colours and the painting surface

struct C3 {
    // Channels run nominally from 0 to 1, but nothing clamps them while painting: shading such as
    // leaf × 1.2 may push one past 1. The clamp comes in Art::Finish, so intermediate values may
    // be multiplied and mixed freely before that.
    float r = 0, g = 0, b = 0;
};
inline C3 operator+(C3 a, C3 b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
// Scales a colour's brightness. The factor comes second, so a shading term is written as colour *
// (0.55f + 0.6f * l); there is no overload with the float first.
inline C3 operator*(C3 a, float k)
{
    return {a.r * k, a.g * k, a.b * k};
}
// Channel by channel, for tinting: a factor of {1, 1, 1} leaves the colour alone, and Desert uses
// slightly more blue than red and green to cool its dunes.
inline C3 operator*(C3 a, C3 b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
// The weight is not clamped: 0 gives a, 1 gives b, and anything outside runs past the two colours.
// Callers whose weight can leave 0-1 wrap it in Sat first.
inline C3 Lerp(C3 a, C3 b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Reads 0xRRGGBB. H(0x3C6CB8) gives red 60 / 255 = 0.235, green 108 / 255 = 0.424 and blue 184 /
// 255 = 0.722. Bits above the lowest 24 are ignored.
inline C3 H(uint32_t hex)
{
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f};
}
inline float Sat(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}
// A smooth ramp, flat at both ends, from 0 at e0 to 1 at e1. The edges may be given in falling
// order, which many callers use for "1 below, 0 above": Step(0.06f, 0.0f, x) is 1 at x = 0, 0.5 at
// 0.03 and 0 from 0.06 on. The two edges must differ, or the division is by zero.
inline float Step(float e0, float e1, float x)
{
    // Dividing by the signed span is what makes reversed edges work: with e0 = 10 and e1 = 6, x =
    // 7 gives (7 - 10) / (6 - 10) = 0.75.
    const float t = Sat((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// The surface that the painters below draw on, in float colours and back to front: there is no
// depth, so whatever is painted later covers what lies under it. Finish then turns it into the
// indexed levels of the output. Until then rows count from the top of the taller, lifted picture,
// not from the top of the finished one.
class Art {
public:
    // The height includes the lift: a picture that ends 300 rows tall with a lift of 36 is built
    // with 336. The pixels start out black, so a painter must cover the whole surface itself,
    // usually with PaintSky.
    Art(int width, int height, int lift = 0)
        : m_w(width), m_h(height), m_lift(lift), m_px(static_cast<size_t>(width) * height)
    {
    }

    int W() const { return m_w; }
    int Ht() const { return m_h; }
    // No bounds check: the caller must keep x in 0 to W() - 1 and y in 0 to Ht() - 1. Anything
    // that may hang over an edge goes through Put instead.
    C3& At(int x, int y) { return m_px[static_cast<size_t>(y) * m_w + x]; }
    const C3& At(int x, int y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }
    void Put(int x, int y, C3 c, float a = 1)
    {
        // Pixels outside the surface are dropped silently, so trees, smoke and wires may run over
        // the edges without clipping of their own. A coverage of 0 or less paints nothing, so
        // callers may pass a computed alpha without testing it.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h || a <= 0) {
            return;
        }
        C3& p = At(x, y);
        // Full coverage replaces the pixel outright. Below 1 it mixes with what is there, so
        // painting the same half-covered pixel twice makes it stronger: 0.5 twice covers 0.75.
        p = a >= 1 ? c : Lerp(p, c, a);
    }

    /// Paints @p colour(x, y) over the pixels of the box as far as @p inside(x, y) covers them
    /// (4 × 4 samples a pixel), times @p alpha.
    template <class Inside, class Colour>
    void Shape(float x0, float y0, float x1, float y1, Inside inside, Colour colour, float alpha = 1)
    {
        // The box only bounds the search; the shape itself is what inside accepts. It is widened
        // to whole pixels and its last column and row are included, so a box from x 130 to 134
        // visits the five columns 130 to 134. A shape whose inside always says true therefore
        // fills that widened box.
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int ix1 = std::min(m_w - 1, static_cast<int>(std::ceil(x1)));
        const int iy1 = std::min(m_h - 1, static_cast<int>(std::ceil(y1)));
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                int n = 0;
                for (int j = 0; j < 4; ++j) {
                    for (int i = 0; i < 4; ++i) {
                        // The samples lie at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction,
                        // so inside is asked about fractional positions and has to give a sensible
                        // answer between pixels.
                        n += inside(x + (i + 0.5f) / 4, y + (j + 0.5f) / 4) ? 1 : 0;
                    }
                }
                if (n > 0) {
                    // The colour is taken once, at the pixel's centre, and only where some sample
                    // hit; the edge is softened by coverage alone. With 8 of 16 samples inside and
                    // an alpha of 0.7 the pixel is painted at 0.35.
                    Put(x, y, colour(x + 0.5f, y + 0.5f), alpha * n / 16.0f);
                }
            }
        }
    }

    /// The picture in 5-5-5 levels, error-diffused so that gradients do not band, without the
    /// rows it was lifted by.
    Image Finish() const
    {
        // Works on a copy of the colours and leaves the surface as it was. The error of each
        // pixel's rounding is handed to neighbours not yet visited, in the Floyd-Steinberg
        // pattern, so an area keeps its average shade though single pixels have only 32 levels a
        // channel.
        Image image(m_w, m_h - m_lift);
        // One spare cell at each end, which is why pixel x is kept at index x + 1. The error
        // pushed past the first or last pixel lands there and is dropped, so the inner loop needs
        // no edge tests.
        std::vector<C3> row(m_w + 2), next(m_w + 2);
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                // At this point next holds only the error left by the row above. Adding the row's
                // own colours, scaled to 0-31, makes it the row to quantise; after the swap, next
                // has to be cleared or old values would leak into the following row.
                next[x + 1] = next[x + 1] + At(x, y) * 31.0f;
            }
            std::swap(row, next);
            std::fill(next.begin(), next.end(), C3{});
            // Even rows run left to right and odd rows right to left. With a single direction the
            // error would always drift the same way and show as slanting streaks.
            const bool forward = (y % 2) == 0;
            for (int k = 0; k < m_w; ++k) {
                const int x = forward ? k : m_w - 1 - k;
                const int d = forward ? 1 : -1;
                const C3 v = row[x + 1];
                // Rounded after clamping, so q is a valid level from 0 to 31 even for colours that
                // the shading pushed over 1 or under 0.
                const float q[3] = {std::round(std::min(31.0f, std::max(0.0f, v.r))),
                                    std::round(std::min(31.0f, std::max(0.0f, v.g))),
                                    std::round(std::min(31.0f, std::max(0.0f, v.b)))};
                // Measured against the unclamped value, so the excess of an overbright pixel also
                // goes to its neighbours: a channel at 33 is written as 31 and passes on 2.
                const C3 e{v.r - q[0], v.g - q[1], v.b - q[2]};
                // The four shares, 7, 3, 5 and 1 sixteenths, add up to 1, so no brightness is lost
                // inside the picture. They are mirrored through d on rows that run backwards; the
                // 7/16 must go to the pixel visited next in this row.
                row[x + 1 + d] = row[x + 1 + d] + e * (7 / 16.0f);
                next[x + 1 - d] = next[x + 1 - d] + e * (3 / 16.0f);
                next[x + 1] = next[x + 1] + e * (5 / 16.0f);
                next[x + 1 + d] = next[x + 1 + d] + e * (1 / 16.0f);
                int r = static_cast<int>(q[0]), g = static_cast<int>(q[1]), b = static_cast<int>(q[2]);
                // Full red and blue without green is the one combination that is avoided. One step
                // of green is hardly visible, and the change comes after the error was worked out,
                // so it is not spread to the neighbours.
                if (r == 31 && g == 0 && b == 31) {
                    g = 1; // never the sprites' key colour
                }
                // The lifted rows are still dithered, so their error flows into the first visible
                // row, but their y is negative here: with a lift of 36, row 36 becomes row 0. This
                // counts on Set leaving out rows above the image. Each 5-bit level is widened by
                // repeating its top bits, so 31 becomes 255 and 16 becomes 132.
                image.Set(x, y - m_lift, static_cast<Colour>((r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 |
                                                    (b << 3 | b >> 2)));
            }
        }
        return image;
    }

private:
    int m_w;
    int m_h;
    // Rows at the top that exist only while painting. Every coordinate handed to At, Put and Shape
    // counts them in.
    int m_lift;
    std::vector<C3> m_px;
};

// ---------------------------------------------------------------------------------------------
// Noise

inline uint32_t Hash(int x, int y, uint32_t seed)
{
    // Everything is done in unsigned arithmetic, where overflow wraps by definition, and negative
    // coordinates convert the same way everywhere. The same x, y and seed therefore give the same
    // number on each run, which keeps the pictures reproducible.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
inline float Hash01(int x, int y, uint32_t seed)
{
    // Takes 24 bits because a float holds that many exactly: the largest value is 16777215 /
    // 16777216, so the result is always below 1 and may be scaled to an index.
    return (Hash(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}

/// Smooth value noise 0-1; with @p period > 0 it repeats every @p period units in x.
inline float Noise(float x, float y, uint32_t seed, int period = 0)
{
    // Floor, not a cast, because a cast rounds toward zero and would fold the cells on either side
    // of 0 together. World x is negative left of the view's centre, so that seam would show in the
    // ground.
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    // This weight has zero slope and zero curvature at 0 and 1, so neighbouring cells join without
    // a visible crease. That matters because Relief and the ridges light the noise by its
    // differences.
    const float u = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    const float v = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    // The right-hand neighbour is taken before wrapping. With a period of 8, cell 7 then pairs
    // with 8, which wraps to 0, and so the right end meets the left one. Adding the period between
    // the two remainders handles negative cells: -1 becomes 7.
    int x1 = x0 + 1;
    if (period > 0) {
        x0 = ((x0 % period) + period) % period;
        x1 = ((x1 % period) + period) % period;
    }
    const float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
    const float c = Hash01(x0, y0 + 1, seed), d = Hash01(x1, y0 + 1, seed);
    // Bilinear mixing of the four corner values, multiplied out. At u = v = 0 it is a, at u = v =
    // 1 it is d, so the result stays within the range of the corners.
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

/// Fractal noise about 0-1 of @p octaves; octaves finer than @p foot (the size of a pixel in
/// noise units) fade out, so distant ground softens instead of flickering.
inline float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0, float foot = 0,
                 float gain = 0.5f)
{
    // Each octave has twice the frequency of the last and gain times its weight, and the sum is
    // divided by the total weight, so the result stays in 0-1 whatever the number of octaves. For
    // a picture that joins at its ends, x must span exactly period units across it.
    float sum = 0, amp = 0.5f, norm = 0, f = 1;
    for (int k = 0; k < octaves; ++k) {
        // An octave is whole while f × foot is at most 0.25 and gone at 0.75. With a foot of 0.2
        // the first octave is kept whole, the second weighs 0.7 and the third, at 1.5 - 1.6, is
        // out. As f only grows, the loop can stop there.
        const float fade = foot > 0 ? Sat(1.5f - f * foot * 2) : 1;
        if (fade <= 0) {
            break;
        }
        // The lattice period has to double with the frequency, or the finer octaves would not meet
        // at the ends. Each octave also gets its own seed, so that the layers do not line up at
        // the origin.
        sum += amp * fade * Noise(x * f, y * f, seed + 17 * k, period > 0 ? period * static_cast<int>(f) : 0);
        norm += amp * fade;
        // Unfaded octaves average 0.5: keep the mean as detail goes.
        sum += amp * (1 - fade) * 0.5f;
        norm += amp * (1 - fade);
        amp *= gain;
        f *= 2;
    }
    // The total weight is 0 when even the first octave is finer than a pixel. The mean 0.5 is
    // returned then, so very distant ground takes the middle shade instead of dividing by zero.
    return norm > 0 ? sum / norm : 0.5f;
}

/// The nearest two of a jittered lattice of points: the distance to the nearest (@p f1), to the
/// second (@p f2) and the nearest one's number; f2 - f1 is small along the cells' borders.
struct CellHit {
    // Distances in lattice units, not in pixels. The id is the point's full hash, so callers draw
    // per-cell choices from its bits: (id & 7) < 2 picks about a quarter of the cells, and the
    // same cell always gets the same answer.
    float f1, f2;
    uint32_t id;
};
inline CellHit Cells(float x, float y, uint32_t seed)
{
    // One point lies in each lattice cell, its place taken from the hash: the low 16 bits for x,
    // the high 16 for y. The cell of (x, y) and its eight neighbours are searched. Callers stretch
    // x and y differently to get cells that look right in perspective.
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    CellHit hit{1e9f, 1e9f, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const uint32_t h = Hash(cx + i, cy + j, seed);
            const float px = cx + i + (h & 0xFFFF) / 65536.0f, py = cy + j + (h >> 16) / 65536.0f;
            const float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            if (d < hit.f1) {
                // The old nearest must move to second place before it is overwritten. Without
                // this, f2 would miss points that were nearest for a while, and the borders drawn
                // from f2 - f1 would break up.
                hit.f2 = hit.f1;
                hit.f1 = d;
                hit.id = h;
            } else if (d < hit.f2) {
                hit.f2 = d;
            }
        }
    }
    return hit;
}

/// A small deterministic random stream.
class Rng {
public:
    // A xorshift state of 0 would stay 0 for ever, so 1 is added after the multiplication; a seed
    // of 0 then starts at 1. The multiplication spreads neighbouring seeds apart, since callers
    // often use seed + 1, seed + 2 and so on.
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    float Next()
    {
        // Each draw moves the state on, so what a painter draws depends on how many draws came
        // before. Adding or removing one call changes everything the same stream places
        // afterwards.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // 24 bits again, so the result is from 0 to just below 1.
        return (m_state & 0xFFFFFF) / 16777216.0f;
    }
    // Takes exactly one draw even when a and b are equal. The result runs from a toward b, and a
    // may be the larger.
    float In(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t m_state;
};

// ---------------------------------------------------------------------------------------------
// Sky

struct SkyLook {
    // The two ends of the vertical gradient. The horizon colour is also what distant clouds fade
    // into, and several sea and river painters pass it on as the colour that the water mirrors.
    C3 top = H(0x3C6CB8);
    C3 horizon = H(0xC8DCEC);
    float clouds = 0.45f;     ///< how much of the sky is cloud, 0-1
    float cloudScale = 1;     ///< size of the cloud shapes
    C3 cloudLit = H(0xFFFFFF);
    C3 cloudShade = H(0x9AA8BE);
    float sunX = 0.25f;       ///< glow position, as a part of the width
    float sunGlow = 0.25f;
    C3 sunColour = H(0xFFF2D0);
    uint32_t seed = 1;
    // Counted in cells of 240 × cloudScale pixels, so it has to match the width: HighSky halves
    // the scale and therefore counts in 120s, LowSky keeps the full size and counts in 240s. 0
    // means that the ends need not meet.
    int period = 0;           ///< cloud cells across the picture when it must join at its ends
};

/// Paints the sky from the top down to @p horizon (and below it, for what the ground leaves).
void PaintSky(Art& a, const SkyLook& s, float horizon)
{
    // Writes every pixel of the surface and ignores what was there, so it has to come before
    // anything else. Per pixel it lays down the gradient, then the sun's glow, then the clouds.
    const float cell = 240 * s.cloudScale;
    for (int y = 0; y < a.Ht(); ++y) {
        // 0 at the top, 1 at the horizon and below it. The guard keeps a horizon at row 0 from
        // dividing by zero.
        const float t = Sat(y / std::max(1.0f, horizon));
        // The power holds the upper colour longer: halfway down, at t = 0.5, the mix is only 0.33
        // toward the horizon's colour.
        const C3 base = Lerp(s.top, s.horizon, std::pow(t, 1.6f));
        // Clouds flatten toward the horizon as they go farther.
        const float squash = 1 + 2.5f * t * t;
        for (int x = 0; x < a.W(); ++x) {
            C3 c = base;
            // The glow is centred at sunX of the width and a little over half way down to the
            // horizon. It falls off with the squared distance, so it has no edge, and sunGlow is
            // its strength in the middle.
            const float dx = (x / static_cast<float>(a.W()) - s.sunX) * 1.7f;
            const float dy = (y / std::max(1.0f, horizon) - 0.55f);
            const float glow = std::exp(-(dx * dx + dy * dy) * 5) * s.sunGlow;
            c = Lerp(c, s.sunColour, glow);
            if (s.clouds > 0) {
                const float u = x / cell * (s.period > 0 ? 1 : 1), v = y * squash / (cell * 0.32f);
                const float n = Fbm(u, v, s.seed, 6, s.period);
                // More cloud means a lower threshold: at clouds = 0.45 the noise must pass 1 -
                // 0.279 - 0.18 = 0.541 to show at all, and it is fully cloud 0.16 higher. That
                // ramp makes the soft edges.
                const float th = 1 - s.clouds * 0.62f - 0.18f;
                // Clouds thin to half their strength at the horizon, where they should sink into
                // the haze.
                const float cover = Step(th, th + 0.16f, n) * (1 - 0.5f * t);
                if (cover > 0) {
                    // Lit from above: the density a little higher up tells the shade.
                    const float above = Fbm(u, v - 0.08f, s.seed, 6, s.period);
                    // A spot denser than the one above it is the upper side of a heap and turns
                    // light; under a denser one it turns dark. The last term darkens the thick
                    // middle, where n lies far above the threshold.
                    const float lit = Sat(0.55f + (n - above) * 5.5f - (n - th) * 0.6f);
                    C3 cc = Lerp(s.cloudShade, s.cloudLit, lit);
                    cc = Lerp(cc, s.horizon, t * 0.55f);
                    c = Lerp(c, cc, cover);
                }
            }
            // Assigned directly and not through Put, since x and y are always in range here and
            // the sky is opaque.
            a.At(x, y) = c;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Far ranges: a silhouette per column, shaded and faded into the haze

struct RidgeLook {
    // Rows count from the top of the painting surface. The crest never rises above base - height,
    // because RidgeHeight is kept within 0 and 1.
    float base = 80;          ///< y of the range's foot
    float height = 40;        ///< how far the peaks rise above it
    float scale = 160;        ///< width of a typical peak
    int octaves = 6;
    float sharp = 0.5f;       ///< 0 rounded hills, 1 sharp ridged peaks
    C3 lit = H(0x8A9AB0);
    C3 shade = H(0x4E5C74);
    float haze = 0.4f;        ///< 0-1: mixed toward the haze colour
    C3 hazeColour = H(0xC8DCEC);
    float snow = -1;          ///< snow down to this part of the peak height (0-1), -1 none
    C3 snowColour = H(0xF2F6FA);
    float strata = 0.35f;     ///< gullies and rock texture
    uint32_t seed = 7;
    // In units of scale, as the outline's noise runs one cell per scale pixels: a range that must
    // join at its ends needs scale × period to equal the picture's width. LowSky does this with
    // 240.
    int period = 0;
};

// Gives the outline at column x from 0, the foot, to 1, the full height. Two shapes are mixed by
// sharp: plain noise for rounded hills and folded noise for pointed crests.
float RidgeHeight(const RidgeLook& r, float x)
{
    // The noise is read along a single line, whose place depends on the seed, so ranges with
    // different seeds have unrelated outlines.
    const float n = Fbm(x / r.scale, r.seed * 0.37f, r.seed, r.octaves, r.period);
    // Folding the noise about 0.5 turns each crossing of the middle into a crease at the full
    // value 1, which reads as a peak. Squaring it below makes the flanks steeper and the valleys
    // wider.
    const float ridged = 1 - std::fabs(2 * Fbm(x / r.scale, 3.7f, r.seed + 5, r.octaves, r.period) - 1);
    // Averaged octaves seldom come near 0 or 1, so the middle part is stretched: 0.28 becomes 0,
    // 0.5 stays 0.5 and 0.72 becomes 1. Without this the hills would use only a part of their
    // height.
    const float soft = Sat((n - 0.28f) / 0.44f);
    return Sat((1 - r.sharp) * soft + r.sharp * (0.65f * ridged * ridged + 0.35f * soft));
}

/// The relief of a range's face: spurs and gullies running down from the crest.
float RidgeFace(const RidgeLook& r, float x, float y)
{
    // The texture runs four times as fast across as the outline, so its period must be four times
    // as large to meet at the same column.
    const int period = r.period > 0 ? r.period * 4 : 0;
    const float u = x / (r.scale * 0.25f), v = y / (r.scale * 0.16f);
    const float n = Fbm(u, v, r.seed + 11, 5, period);
    // The folded noise leaves narrow crests between broad hollows, and a finer layer roughens
    // them. The result lies between 0.2 and 1.3; PaintRidge takes 0.6 as the middle when it lights
    // the face and moves the snow line.
    return 1 - std::fabs(2 * n - 1) * 0.8f + 0.3f * Fbm(u * 2.3f, v * 2.3f, r.seed + 13, 3, period * 2);
}

/// Paints the range down to @p bottom.
void PaintRidge(Art& a, const RidgeLook& r, float bottom)
{
    // Works column by column: the outline gives the top row, and the fill runs from there down to
    // bottom. The fill is opaque apart from the crest row, so a farther range has to be painted
    // before a nearer one.
    for (int x = 0; x < a.W(); ++x) {
        const float h = RidgeHeight(r, static_cast<float>(x));
        const float top = r.base - r.height * h;
        // The outline's slope in rows per column, measured over the four columns around x: a rise
        // of 0.1 in RidgeHeight with a height of 40 is 4 rows over 4 columns, a slope of 1.
        const float slope = (RidgeHeight(r, x + 2.0f) - RidgeHeight(r, x - 2.0f)) * r.height / 4;
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        // The range is clipped at bottom, not at its own foot, so a caller may let it reach below
        // its base to close the seam with the ground painted afterwards.
        for (int y = y0; y < std::min<float>(a.Ht(), bottom); ++y) {
            // Only the crest's row is partly covered: a top at 40.3 covers row 40 by 0.7. This
            // smooths the outline without sampling each pixel several times.
            const float cover = y == y0 ? 1 - (top - std::floor(top)) : 1;
            // From 0 at the crest to 1 at the foot, used to darken the lower slopes. The minimum
            // of 4 rows keeps a column with almost no height from dividing by zero.
            const float depth = Sat((y - top) / std::max(4.0f, r.base - top));
            // Light from the upper left: the face's relief, and near the crest its outline.
            const float relief = (RidgeFace(r, x - 1.5f, y) - RidgeFace(r, x + 1.5f, y)) * 2.2f;
            const float crest = std::exp(-(y - top) / 6) * -slope * 0.5f;
            const float face = RidgeFace(r, static_cast<float>(x), static_cast<float>(y));
            float light = 0.52f + (relief + crest) * r.strata * 2.2f + (face - 0.6f) * 0.25f - depth * 0.18f;
            C3 c = Lerp(r.shade, r.lit, Sat(light));
            if (r.snow >= 0) {
                // With snow = 0.55 on a range of base 84 and height 62 the line lies at 84 - 62 ×
                // 0.45 = 56, while the highest peaks reach 22. The relief shifts it up and down,
                // so that snow runs down some gullies and leaves ribs bare.
                const float line = r.base - r.height * (1 - r.snow) + (face - 0.6f) * r.height * 0.6f;
                if (y < line + 2) {
                    const C3 snow = Lerp(r.snowColour * 0.72f, r.snowColour, Sat(light + 0.2f));
                    // The edges are in falling order: full snow from two rows above the line, none
                    // from two rows below. Where the face is dark, the snow takes a blue shade
                    // instead of plain grey.
                    c = Lerp(c, Lerp(snow, H(0x9CB0CC), Sat(0.45f - light) * 0.8f), Step(line + 2, line - 2, y));
                }
            }
            // The last rows above the foot get up to 0.25 more haze, so that a range rises out of
            // mist and does not end in a hard line on the plain.
            const float mist = Step(r.base - 12, r.base + 2, y) * 0.25f;
            c = Lerp(c, r.hazeColour, Sat(r.haze + mist));
            a.Put(x, y, c, cover);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The ground in perspective

/// The camera: the horizon row and the focal length (pixels).
struct View {
    // The eye stands one world unit above flat ground, so distances are counted in eye heights.
    // With the horizon at 88 and a focal length of 260, row 348 is 1 unit away and row 140 is 5. Z
    // never looks nearer to the horizon than 0.35 rows, which caps the distance at about 743.
    // Scale is 1 at row 300 and goes on growing: row 336 gives 248 / 212 = 1.17.
    float horizon = 88;
    float focal = 260;
    float cx = 480;
    /// World distance of row @p y (below the horizon).
    float Z(float y) const { return focal / std::max(0.35f, y - horizon); }
    /// Screen row of world distance @p z.
    float Row(float z) const { return horizon + focal / z; }
    /// Scale of something at row @p y against the bottom of the picture.
    float Scale(float y) const { return std::max(0.0f, (y - horizon) / (300 - horizon)); }
};

struct GroundPoint {
    // x is 0 at the view's centre column and negative to its left. Textures that should shrink
    // with distance read x and z; marks that should stay level or of even thickness read px and py
    // instead.
    float x, z;   ///< world position: across, and distance
    float foot;   ///< size of a pixel there, in world units
    int px, py;   ///< the screen pixel
};

/// Fills the ground below the horizon with @p texture(point), faded into @p haze over @p fog.
template <class Texture>
void PaintGround(Art& a, const View& v, C3 haze, float fog, Texture texture, float fromY = -1)
{
    // fromY lowers the first painted row without moving the horizon, so the perspective stays the
    // same. Painters that put up buildings first pass a row near their feet: the ground then
    // covers what hangs below it and leaves everything above alone.
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(v.horizon, fromY))));
    for (int y = y0; y < a.Ht(); ++y) {
        // When the horizon lies between two rows, the first row is mixed with what is behind it: a
        // horizon at 92.25 covers row 92 by 0.75. A whole number gives full cover.
        const float cover = y == static_cast<int>(std::floor(v.horizon)) ? 1 - (v.horizon - std::floor(v.horizon)) : 1;
        const float z = v.Z(y + 0.5f);
        // A pixel spans z / focal across and z² / focal in depth, since rows crowd together far
        // away. The larger one counts: at z = 5 and a focal length of 260 that is 0.096, not
        // 0.019. The textures pass it to Fbm, multiplied by their own frequency, to drop detail
        // that a pixel cannot show.
        const float foot = std::max(z / v.focal, z * z / v.focal);
        // The haze never takes more than 0.55 of the ground, so even the farthest strip keeps some
        // of its own colour. With a fog of 60, z = 60 gives 0.55 × 0.63 = 0.35.
        const float fade = 0.55f * (1 - std::exp(-z / fog));
        for (int x = 0; x < a.W(); ++x) {
            // The pixel's centre is projected back on to the ground: 100 columns right of the
            // view's centre at z = 2.6 and a focal length of 260 is 1 unit to the right.
            GroundPoint p{(x + 0.5f - v.cx) * z / v.focal, z, foot, x, y};
            C3 c = texture(p);
            a.Put(x, y, Lerp(c, haze, fade), cover);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Things on the ground

/// Positions from far to near: @p count things between rows @p y0 and @p y1, more of them far
/// off as perspective packs them there.
template <class Draw>
void Scatter(Art& a, const View& v, int count, float y0, float y1, uint32_t seed, Draw draw,
             float x0 = -40, float x1 = -1)
{
    // The default is negative because the width is known only here. The 40 pixels beyond each side
    // let trees and rocks be cut by the edge, so the border does not look planted.
    if (x1 < 0) {
        x1 = a.W() + 40.0f;
    }
    Rng rng(seed);
    struct Item {
        float x, y, r;
    };
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        const float t = rng.Next();
        // Squaring t crowds the things toward y0: half of them fall in the first quarter of the
        // rows. The spare random number is drawn here, so what a thing looks like does not depend
        // on the order of drawing.
        items.push_back({rng.In(x0, x1), y0 + (y1 - y0) * t * t, rng.Next()});
    }
    // From far to near, so a nearer thing covers a farther one. The draw function gets the column,
    // the row of the feet, the scale at that row and a random number from 0 to 1.
    std::sort(items.begin(), items.end(), [](const Item& l, const Item& r) { return l.y < r.y; });
    for (const Item& it : items) {
        draw(it.x, it.y, v.Scale(it.y), it.r);
    }
}

/// A round-crowned tree standing at (@p x, @p base), @p size pixels high.
void Broadleaf(Art& a, float x, float base, float size, C3 leaf, uint32_t seed, C3 haze = {}, float fade = 0)
{
    // Anything under a pixel and a half would be a lone dark dot; the texture below is left to
    // stand for it.
    if (size < 1.5f) {
        return;
    }
    Rng rng(seed);
    const C3 trunk = Lerp(H(0x4A3A2A), haze, fade);
    // Half the trunk's width, with a minimum so that a small tree still has one. The trunk ends
    // inside the crown, which is painted after it and hides the top.
    const float tw = std::max(0.6f, size * 0.07f);
    a.Shape(x - tw, base - size * 0.45f, x + tw, base,
            [&](float px, float py) { return std::fabs(px - x) < tw && py < base; },
            [&](float, float) { return trunk; });
    struct Blob {
        float x, y, r;
    };
    // The crown is a union of seven discs: one in the middle and six around it at uneven angles.
    // With centres at most 0.2 and radii at most 0.3 of the size, no disc reaches farther sideways
    // than 0.5, inside the 0.55 of the box below.
    std::array<Blob, 7> blobs;
    for (size_t i = 0; i < blobs.size(); ++i) {
        const float ang = i * 0.9f + rng.In(0, 0.6f);
        const float rad = i == 0 ? 0 : size * 0.2f;
        blobs[i] = {x + std::cos(ang) * rad, base - size * 0.62f + std::sin(ang) * rad * 0.8f,
                    size * rng.In(0.2f, 0.3f)};
    }
    const float r0 = size * 0.55f;
    a.Shape(x - r0, base - size * 1.05f, x + r0, base - size * 0.15f,
            [&](float px, float py) {
                for (const Blob& b : blobs) {
                    const float dx = px - b.x, dy = py - b.y;
                    if (dx * dx + dy * dy < b.r * b.r) {
                        return true;
                    }
                }
                return false;
            },
            [&](float px, float py) {
                // Each point is shaded by the disc it lies deepest in, treated as a ball: the
                // offset from its centre stands for the way the surface faces. This gives every
                // clump its own light and dark side.
                float best = -1e9f, nx = 0, ny = 0;
                for (const Blob& b : blobs) {
                    const float dx = (px - b.x) / b.r, dy = (py - b.y) / b.r;
                    const float d = 1 - (dx * dx + dy * dy);
                    if (d > best) {
                        best = d, nx = dx, ny = dy;
                    }
                }
                // The light comes from the upper left: the middle of a disc gets 0.55, and a point
                // up and to the left at (-0.7, -0.7) reaches 1.25, cut to 1.
                const float l = Sat(0.55f - 0.45f * nx - 0.55f * ny);
                const float speck = Noise(px * 0.9f, py * 0.9f, seed);
                C3 c = leaf * (0.45f + 0.75f * l) * (0.85f + 0.3f * speck);
                return Lerp(c, haze, fade);
            });
}

/// A palm at (@p x, @p base), @p size pixels high: a leaning ringed trunk and drooping fronds.
void Palm(Art& a, float x, float base, float size, C3 leaf, uint32_t seed, C3 haze = {}, float fade = 0)
{
    if (size < 3) {
        return;
    }
    Rng rng(seed);
    // The lean can go either way, up to a quarter of the height. As it grows with t², the trunk
    // leaves the ground upright and bends more toward the top.
    const float lean = rng.In(-0.25f, 0.25f) * size;
    const float tw = std::max(0.7f, size * 0.035f);
    auto trunkX = [&](float t) { return x + lean * t * t; };
    // One step per pixel of height, so the trunk has no gaps between rows.
    const int steps = static_cast<int>(size);
    for (int k = 0; k <= steps; ++k) {
        const float t = k / static_cast<float>(steps);
        const float cx = trunkX(t), cy = base - size * t;
        const float ring = std::fmod(size * t, std::max(2.0f, size * 0.06f)) < 1 ? 0.75f : 1.0f;
        // Half-pixel steps, because the column is found by cutting off the fraction; whole steps
        // could miss one. Painting a column twice does no harm, as the colour is opaque.
        for (float dx = -tw; dx <= tw; dx += 0.5f) {
            const float l = Sat(0.7f - dx / tw * 0.4f);
            a.Put(static_cast<int>(cx + dx), static_cast<int>(cy), Lerp(H(0x6A5A44) * (0.6f + 0.5f * l) * ring, haze, fade));
        }
    }
    const float topX = trunkX(1), topY = base - size;
    const int fronds = 8;
    for (int f = 0; f < fronds; ++f) {
        const float ang = -3.1416f + (f + rng.In(0, 0.6f)) * 6.2832f / fronds;
        const float len = size * rng.In(0.38f, 0.5f);
        // The fronds spread around a full circle seen from the side: the vertical part is
        // flattened to 0.45 and then raised by 0.35, so that most start upward.
        const float dirX = std::cos(ang), dirY = std::sin(ang) * 0.45f - 0.35f;
        for (int k = 1; k <= 14; ++k) {
            const float t = k / 14.0f;
            // The droop grows with t². The steepest frond, with dirY at -0.8, still ends 0.1 of
            // its length below the crown, because the droop at the tip is 0.9.
            const float px = topX + dirX * len * t, py = topY + dirY * len * t + len * 0.9f * t * t;
            const float r = std::max(0.6f, size * 0.05f * (1 - t * 0.7f));
            const C3 c = Lerp(leaf * (0.7f + 0.5f * (1 - t) + 0.2f * (dirY < 0 ? 1 : 0)), haze, fade);
            a.Shape(px - r * 1.8f, py - r, px + r * 1.8f, py + r,
                    [&](float qx, float qy) {
                        const float ex = (qx - px) / (r * 1.8f), ey = (qy - py) / r;
                        return ex * ex + ey * ey < 1;
                    },
                    [&](float, float qy) { return c * (qy < py ? 1.1f : 0.85f); });
        }
    }
}

/// A fir at (@p x, @p base), @p size pixels high; @p snow dusts its tiers.
void Conifer(Art& a, float x, float base, float size, C3 needle, uint32_t seed, C3 haze = {},
             float fade = 0, float snow = 0)
{
    if (size < 1.5f) {
        return;
    }
    // Half the width at the foot. The outline narrows straight to the tip, with a step at each
    // tier.
    const float w = size * 0.27f;
    const int tiers = 4;
    a.Shape(x - w, base - size, x + w, base,
            [&](float px, float py) {
                const float rel = (base - py) / size;
                // The lowest 8 percent of the height is bare trunk. The colour function tests the
                // same limit, so the two must be changed together.
                if (rel < 0.08f) {
                    return std::fabs(px - x) < std::max(0.5f, size * 0.04f);
                }
                // Runs from 0 at a tier's lower edge to 1 at its top. A tier narrows to 0.65 of
                // its width before the next one starts: for a fir 100 high the half width falls to
                // 11.8 just under a relative height of 0.33 and jumps to 18.1 above it.
                const float t = std::fmod((rel - 0.08f) * tiers, 1.0f);
                const float half = w * (1 - rel) * (0.65f + 0.35f * (1 - t));
                return std::fabs(px - x) < half && rel < 1;
            },
            [&](float px, float py) {
                const float rel = (base - py) / size;
                const float side = (px - x) / std::max(1.0f, w * (1 - rel));
                float l = Sat(0.62f - 0.4f * side);
                const float speck = Noise(px * 1.3f, py * 1.3f, seed);
                C3 c = rel < 0.08f ? H(0x3A2C20) : needle * (0.5f + 0.7f * l) * (0.85f + 0.3f * speck);
                if (snow > 0 && rel >= 0.08f) {
                    const float t = std::fmod((rel - 0.08f) * tiers, 1.0f);
                    // The snow lies on the upper part of each tier, and the noise breaks it into
                    // patches. The amount given is the strength of the mix, so 0.3 is a dusting
                    // and 0.9 nearly white.
                    if (t > 0.55f && speck > 0.35f) {
                        c = Lerp(c, H(0xF0F4FA) * (0.8f + 0.2f * l), snow);
                    }
                }
                return Lerp(c, haze, fade);
            });
}

/// A rock or boulder, lit from the upper left.
void Rock(Art& a, float x, float base, float size, C3 stone, uint32_t seed, C3 haze = {}, float fade = 0)
{
    if (size < 1) {
        return;
    }
    const float rx = size, ry = size * 0.62f;
    // The centre sits only 0.8 of the half height above the ground, and the outline is cut at the
    // base, so the stone looks sunk into the soil and not set down on it.
    const float cy = base - ry * 0.8f;
    // Its shadow on the ground first.
    a.Shape(x - rx * 1.4f, base - ry * 0.3f, x + rx * 1.6f, base + ry * 0.35f,
            [&](float px, float py) {
                // The shadow is a flat ellipse moved a little to the right, away from the light.
                // Its colour is what already lies there, darkened to 0.6, so the ground has to be
                // painted before the rocks. It fades with the haze as the stone does.
                const float dx = (px - x - rx * 0.2f) / (rx * 1.4f), dy = (py - base) / (ry * 0.3f);
                return dx * dx + dy * dy < 1;
            },
            [&](float px, float py) { return a.At(std::min(a.W() - 1, static_cast<int>(px)), std::min(a.Ht() - 1, static_cast<int>(py))) * 0.6f; },
            0.7f * (1 - fade));
    a.Shape(x - rx * 1.2f, cy - ry * 1.3f, x + rx * 1.2f, base + 1,
            [&](float px, float py) {
                const float ang = std::atan2(py - cy, px - x);
                // The outline is pushed in and out by up to a quarter of the radius, depending on
                // the direction from the centre, so each seed gives another shape.
                const float rr = 1 + 0.25f * (Noise(ang * 1.6f + 10, 0.5f, seed) - 0.5f) * 2;
                const float dx = (px - x) / (rx * rr), dy = (py - cy) / (ry * rr);
                return dx * dx + dy * dy < 1 && py < base + 0.5f;
            },
            [&](float px, float py) {
                const float dx = (px - x) / rx, dy = (py - cy) / ry;
                const float l = Sat(0.6f - 0.5f * dx - 0.6f * dy);
                const float grain = Fbm(px * 0.35f, py * 0.35f, seed, 3);
                C3 c = stone * (0.45f + 0.8f * l) * (0.8f + 0.4f * grain);
                return Lerp(c, haze, fade);
            });
}

/// Blades of grass or reeds rising from (@p x, @p base).
void Tuft(Art& a, float x, float base, float size, C3 colour, uint32_t seed, float lean = 0)
{
    Rng rng(seed);
    // Larger tufts have more blades: a size of 10 gives 3 + 4 = 7. A tuft of any size has at least
    // three.
    const int blades = 3 + static_cast<int>(size * 0.4f);
    for (int i = 0; i < blades; ++i) {
        const float bx = x + rng.In(-size * 0.4f, size * 0.4f);
        const float h = size * rng.In(0.5f, 1.0f);
        const float tip = bx + (rng.In(-0.35f, 0.35f) + lean) * h;
        const C3 c = colour * rng.In(0.7f, 1.25f);
        // One dot per pixel of height and never fewer than two steps, which also keeps the
        // division below from being by zero.
        const int n = std::max(2, static_cast<int>(h));
        for (int k = 0; k <= n; ++k) {
            const float t = k / static_cast<float>(n);
            // The sideways move grows with t², so a blade leaves the ground upright and bends at
            // its tip. The negative lean of one blade and the common lean add up.
            const float px = bx + (tip - bx) * t * t, py = base - h * t;
            a.Put(static_cast<int>(px), static_cast<int>(py), c * (0.8f + 0.3f * t), 0.9f - 0.3f * t);
        }
    }
}

/// A soft column of smoke or steam rising from (@p x, @p base).
void Plume(Art& a, float x, float base, float height, float width, C3 colour, float density,
           uint32_t seed, float drift = 0.4f)
{
    // Only rows inside the picture are visited, but the column's position and width follow from
    // the distance to the base, so a plume cut off by the top keeps its shape.
    for (int y = std::max(0, static_cast<int>(base - height)); y < std::min<float>(a.Ht(), base); ++y) {
        const float t = (base - y) / height;
        const float cx = x + drift * (base - y) + std::sin(t * 5 + seed) * width * 0.3f;
        // From 0.35 of the width at the source to 1.55 at the top: the smoke spreads as it rises.
        const float w = width * (0.35f + 1.2f * t);
        for (int px = static_cast<int>(cx - w * 1.5f); px <= static_cast<int>(cx + w * 1.5f); ++px) {
            const float n = Fbm(px / 11.0f, y / 11.0f + seed, seed, 4);
            const float d = std::fabs(px - cx) / w;
            // Four things multiply: the fade toward the sides, the noise that tears holes, the
            // density, and the fade along the height. The last starts at 0.2 at the source, is
            // full a little higher and falls back to 0.2 at the top, so neither end shows a hard
            // edge.
            const float alpha = Sat((1.1f - d) * 1.6f) * Step(0.25f, 0.6f, n + 0.25f - d * 0.2f) *
                                density * Sat(1.2f - t) * Sat(t * 6 + 0.2f);
            const float l = Sat(0.55f + (px - cx) / w * -0.25f + (n - 0.5f));
            a.Put(px, y, colour * (0.7f + 0.45f * l), alpha);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Buildings

struct BuildingLook {
    // Farmland fills this by position, in the order wall, roof, glass, side, roof kind, window
    // sizes. A new field belongs at the end, or those lists shift silently. The window sizes and
    // gaps are in pixels.
    C3 wall = H(0xB8B0A0);
    C3 roof = H(0x6A5E54);
    C3 glass = H(0x34465C);
    float side = 0.35f;        ///< width of the shaded side face against the front
    int roofKind = 0;          ///< 0 flat, 1 gabled, 2 shed
    float windowW = 3, windowH = 4, windowGapX = 3, windowGapY = 4;
    bool windows = true;
};

/// A block with its front lit and its right side in shade, at (@p x, @p base), @p w × @p h.
void Building(Art& a, float x, float base, float w, float h, const BuildingLook& b, uint32_t seed,
              C3 haze = {}, float fade = 0)
{
    // The side's width is bounded by the height, so that a long low shed does not get a huge end
    // wall: 200 wide and 40 high gives 5 + 4.8 = 9.8 and not 70.
    const float sw = std::min(w * b.side, 5 + h * 0.12f);
    // The gable's height is extra and stands above h: a house 40 wide and 30 high gets 14 more
    // rows.
    const float roofH = b.roofKind == 1 ? std::min(w * 0.35f, h * 0.6f) : 0;
    const float lift = sw * 0.35f; // the side recedes upward a little
    Rng rng(seed);
    // Each building's own brightness, the first draw of its stream, so houses with the same look
    // differ a little.
    const float tone = rng.In(0.88f, 1.1f);
    auto tint = [&](C3 c) { return Lerp(c, haze, fade); };
    // Side face.
    a.Shape(x + w, base - h - lift - roofH, x + w + sw, base,
            [&](float px, float py) {
                // 0 at the front edge, 1 at the far edge. The top and the foot both rise along it,
                // the foot only a fifth as much, which gives the oblique view.
                const float t = (px - x - w) / sw;
                return px >= x + w && px < x + w + sw && py > base - h - lift * t && py < base - lift * t * 0.2f;
            },
            [&](float px, float py) {
                C3 c = b.wall * (0.55f * tone);
                if (b.windows && h > 10) {
                    const float t = (px - x - w) / sw;
                    const float ly = py - (base - h - lift * t);
                    // The position within one storey, counted from the sloping top edge, so that
                    // the windows follow the side's slant. The windows are narrowed to 0.6 because
                    // the face is seen at an angle.
                    const float wy = std::fmod(ly, b.windowH + b.windowGapY);
                    const float wx = std::fmod((px - x - w), (b.windowW + b.windowGapX) * 0.6f);
                    if (ly > 3 && wy > b.windowGapY && wx > b.windowGapX * 0.6f && base - py > 4) {
                        c = b.glass * 0.6f;
                    }
                }
                return tint(c);
            });
    // Front face with windows.
    a.Shape(x, base - h, x + w, base, [&](float px, float py) { return px >= x && px < x + w && py >= base - h && py < base; },
            [&](float px, float py) {
                const float grain = Noise(px * 0.5f, py * 0.5f, seed);
                C3 c = b.wall * (tone * (0.9f + 0.12f * grain) * (1 - 0.12f * (py - (base - h)) / h));
                if (b.windows && h > 8) {
                    const float lx = px - x, ly = py - (base - h);
                    const float cw = b.windowW + b.windowGapX, ch = b.windowH + b.windowGapY;
                    const float wx = std::fmod(lx, cw), wy = std::fmod(ly, ch);
                    const int col = static_cast<int>(lx / cw), rowi = static_cast<int>(ly / ch);
                    // Each grid cell starts with its gap and ends with its window. The extra tests
                    // keep a margin at the edges, so that a window cut off by the wall's end or
                    // standing on the ground is left out.
                    if (lx > b.windowGapX && w - lx > b.windowGapX * 0.5f && ly > b.windowGapY &&
                        base - py > b.windowGapY && wx > b.windowGapX && wy > b.windowGapY) {
                        // The column and storey numbers give each window its own brightness, so
                        // some panes mirror more of the sky than others. The upper part of a pane
                        // is lighter.
                        const float sheen = Hash01(col, rowi, seed) * 0.5f + (1 - (wy - b.windowGapY) / b.windowH) * 0.3f;
                        c = Lerp(b.glass, H(0xB8CCE0), sheen * 0.5f);
                    }
                }
                return tint(c);
            });
    // Roof.
    if (b.roofKind == 1) {
        // The gable is a triangle over the front with its peak at the middle, and a slanting piece
        // closes the side. It is painted last and overlaps the wall by a row, which hides the
        // seam.
        a.Shape(x - 1, base - h - roofH, x + w + sw + 1, base - h + 1,
                [&](float px, float py) {
                    const float mid = x + w * 0.5f;
                    const float rise = roofH * (1 - std::fabs(px - mid) / (w * 0.5f + 1));
                    const float sideRise = px > x + w ? roofH * (1 - (px - x - w) / (sw + 1)) * 0 : 0;
                    return (px <= x + w + 1 && py > base - h - rise && py <= base - h + 1) ||
                           (px > x + w && px < x + w + sw && py > base - h - lift - sideRise - (roofH * 0.5f) * (1 - (px - x - w) / sw) && py <= base - h);
                },
                [&](float px, float py) {
                    const float mid = x + w * 0.5f;
                    const float l = px < mid ? 0.95f : 0.7f;
                    const float tiles = std::fmod(py, 2.5f) < 0.8f ? 0.85f : 1;
                    return tint(b.roof * (l * tiles * tone));
                });
    } else {
        // Roof kinds other than 1 get this thin slab. It follows the front's level top and then
        // climbs with the side face, so lift has to be the same as in the wall.
        a.Shape(x - 0.5f, base - h - lift - 1.5f, x + w + sw, base - h + 0.5f,
                [&](float px, float py) {
                    const float t = Sat((px - x - w) / sw);
                    return px >= x - 0.5f && px < x + w + sw && py >= base - h - 1.5f - lift * t && py < base - h + 0.5f - (px > x + w ? lift * t - 0.5f : 0);
                },
                [&](float, float) { return tint(b.roof * tone); });
    }
}

// ---------------------------------------------------------------------------------------------
// Ground textures

/// Light and shade of the ground's small relief (bumps, clods, hollows), lit from the far left.
float Relief(const GroundPoint& p, float scale, uint32_t seed)
{
    // The step shrinks as the scale grows, so it is always 0.05 in the noise's own units and the
    // contrast does not depend on the scale.
    const float e = 0.05f / scale;
    auto height = [&](float x, float z) {
        return Fbm(x * scale, z * scale * 1.4f, seed, 4, 0, p.foot * scale * 1.4f);
    };
    // The height difference between two nearby points across the slope stands for light and shade.
    // The result lies between -0.5 and 0.5, and 0 is level ground. Far away both heights settle to
    // the mean and the relief vanishes by itself.
    return Sat((height(p.x - e, p.z + e) - height(p.x + e, p.z - e)) * 1.6f + 0.5f) - 0.5f;
}

/// The shadows of passing clouds: broad, soft, giving the plain its depth.
float CloudShadow(const GroundPoint& p, uint32_t seed)
{
    // Gives a factor from 0.8 in full shade to 1. The pattern is very coarse, so it needs no
    // fading by pixel size.
    return 1 - 0.2f * Step(0.5f, 0.62f, Fbm(p.x * 0.025f, p.z * 0.045f, seed + 77, 4));
}

/// Upright strokes of the near ground, as a brush lays grass: nothing farther off, where the
/// perspective would smear them.
float NearStrokes(const GroundPoint& p, uint32_t seed)
{
    // Gone once a pixel spans 0.064 units. With the default view that happens at z = 4.1, about
    // row 152, so the strokes show only below that.
    const float near = Sat(0.9f - p.foot * 14);
    if (near <= 0) {
        return 0;
    }
    // Read in screen pixels, about 2 wide and 9 tall, so that the strokes stand upright in the
    // picture and do not lie along the ground.
    return (Fbm(p.px * 0.5f, p.py * 0.11f, seed + 61, 3) - 0.5f) * near;
}

/// Meadow: patches of greens and dry grass, with a fine stipple near by.
C3 GrassTexture(const GroundPoint& p, C3 green, C3 dry, uint32_t seed)
{
    // Three sizes of detail: patches of dry grass, clumps and blades. Each passes the pixel's size
    // times roughly its own frequency, so the finest goes first with distance and the patches
    // last.
    const float patch = Fbm(p.x * 0.18f, p.z * 0.3f, seed, 5, 0, p.foot * 0.25f);
    const float fine = Fbm(p.x * 3.0f, p.z * 4.0f, seed + 3, 4, 0, p.foot * 3.5f);
    const float blades = Fbm(p.x * 14.0f, p.z * 6.0f, seed + 4, 2, 0, p.foot * 14);
    C3 c = Lerp(green, dry, Step(0.45f, 0.7f, patch));
    // The terms around 0.5 brighten as often as they darken, so the texture hardly moves the mean
    // colour given by the caller.
    c = c * (0.8f + 0.36f * fine + 0.16f * (blades - 0.5f) + 0.45f * NearStrokes(p, seed)) *
        (1 + Relief(p, 0.9f, seed + 40));
    return c * CloudShadow(p, seed);
}

/// Earth, sand or snow: a base with ripples and grain.
C3 SoilTexture(const GroundPoint& p, C3 light, C3 dark, uint32_t seed, float grain = 1)
{
    const float patch = Fbm(p.x * 0.12f, p.z * 0.2f, seed, 5, 0, p.foot * 0.16f);
    const float fine = Fbm(p.x * 2.5f, p.z * 3.5f, seed + 9, 4, 0, p.foot * 3);
    const float pebbles = Fbm(p.x * 12.0f, p.z * 14.0f, seed + 10, 2, 0, p.foot * 14);
    // Stretches the noise so that pure dark and pure light both occur: 0.115 and below is all
    // dark, 0.885 and above all light.
    C3 c = Lerp(dark, light, Sat(patch * 1.3f - 0.15f));
    // The grain scales the contrast of the small detail, not its size: 0.6 gives smooth snow and
    // 1.6 rough lava soil.
    c = c * (1 + (fine - 0.5f) * 0.35f * grain + (pebbles - 0.5f) * 0.25f * grain + 0.2f * grain * NearStrokes(p, seed));
    c = c * (1 + Relief(p, 1.3f, seed + 41) * (0.5f + 0.5f * grain));
    return c * CloudShadow(p, seed);
}

// Declared ahead because WaterTexture needs it here, while its body stands with the sea painters.
C3 WaveTexture(const GroundPoint& p, C3 deep, C3 skyLow, C3 skyHigh, float phase, float rough, uint32_t seed);

/// Calm inland water: small waves reflecting a sky of @p sky at the horizon.
C3 WaterTexture(const GroundPoint& p, C3 deep, C3 sky, uint32_t seed, float rough = 1, float phase = 0)
{
    // The waves are cut to 0.55 of the given roughness. WaveTexture breaks foam only above 1, so
    // with a rough of 1 or less this water stays free of whitecaps.
    return WaveTexture(p, deep, sky, Lerp(sky, H(0x4A78B4), 0.6f), phase, 0.55f * rough, seed);
}

// ---------------------------------------------------------------------------------------------
// The common landscape: sky, far ranges, ground, things

struct Land {
    // The haze has to serve two uses: PaintGround mixes it into the distance and Range copies it
    // into each ridge. Set it before pushing ranges, since they keep the colour of that moment.
    SkyLook sky;
    View view;
    C3 haze = H(0xC4D4E2);
    float fog = 60;
    std::vector<RidgeLook> ranges; ///< far to near; each is painted down to the horizon
};

void PaintBackdrop(Art& a, const Land& land)
{
    // The sky fills the surface, then the ranges follow in their stored order. Each reaches one
    // row past the horizon, and the ground painted later covers that row, so no strip of sky shows
    // between them.
    PaintSky(a, land.sky, land.view.horizon);
    for (const RidgeLook& r : land.ranges) {
        PaintRidge(a, r, land.view.horizon + 1);
    }
}

/// A ridge look faded @p haze toward the land's haze.
RidgeLook Range(const Land& land, float base, float height, float scale, C3 lit, C3 shade, float haze,
                uint32_t seed, float sharp = 0.5f)
{
    // Fields not set here, such as the octaves, strata, snow and period, keep their defaults;
    // painters change them on the returned copy before using it.
    RidgeLook r;
    r.base = base;
    r.height = height;
    r.scale = scale;
    r.lit = lit;
    r.shade = shade;
    r.haze = haze;
    r.hazeColour = land.haze;
    r.seed = seed;
    r.sharp = sharp;
    return r;
}

/// A dark band of woods on the horizon.
RidgeLook TreeLine(const Land& land, float base, float height, C3 green, float haze, uint32_t seed)
{
    // A peak width of only 9 pixels turns the same outline noise into a row of crowns, and a low
    // sharpness keeps them round.
    RidgeLook r = Range(land, base, height, 9, green * 1.15f, green * 0.55f, haze, seed, 0.2f);
    r.octaves = 4;
    r.strata = 0.6f;
    return r;
}

Land DayLand(uint32_t seed, float horizon = 88)
{
    // The usual starting point: default colours and clouds, with the seed and the horizon filled
    // in. The painters then change what their terrain needs.
    Land land;
    land.sky.seed = seed;
    land.view.horizon = horizon;
    return land;
}

float Haze(const View& v, float y, float fog)
{
    // The share of haze at row y, near 1 at the horizon. At row 140, with z = 5 and a fog of 60,
    // it is 0.08. Unlike the fade in PaintGround it has no upper limit below 1, so callers scale
    // or cap it to keep distant trees visible.
    return 1 - std::exp(-v.Z(y) / fog);
}

// ---------------------------------------------------------------------------------------------
// Natural ground

constexpr int kWide = kBattleBackgroundWideWidth;
// The height of the finished pictures. Ground pictures are painted kLift rows taller, while the
// sea, the sky strips and the underwater scene use this height as it is.
constexpr int kTall = kBattleBackgroundHeight;
/// Ground pictures are painted this much taller and their top cut off: the units' back row
/// stands at y 67-97 of the picture, so the horizon must lie high, and the landscapes are laid
/// out on a 336-row picture whose horizon falls near row 88.
constexpr int kLift = 36;

Art GroundArt(int width = kWide)
{
    // Rows in the ground painters count from the lifted top: the horizon at row 88 comes out at
    // row 52, and the front ends at row 336 and not at 300.
    return Art(width, kTall + kLift, kLift);
}

/// Trees of a wood: a band of them just below the horizon thinning toward the front, the
/// middle of the picture kept clear for the units.
void Woods(Art& a, const Land& land, int count, float y1, C3 leaf, uint32_t seed, float conifers,
           float size = 46, float snow = 0)
{
    Scatter(a, land.view, count, land.view.horizon + 1, y1, seed, [&](float x, float y, float s, float r) {
        // Capped so that trees at the very horizon stay darker than the haze behind them.
        const float fade = std::min(0.45f, Haze(land.view, y, land.fog) * 0.8f);
        // A tree at the horizon has 0.12 of the size before the random factor, about 5.5 pixels
        // for 46. At row 118, where the scale is 0.14, it has 0.33, about 15 pixels.
        const float h = size * (0.12f + s * 1.5f) * (0.75f + 0.5f * r);
        const C3 c = leaf * (0.85f + 0.3f * r);
        // The one random number decides height, shade and kind. As it is even over 0-1, conifers
        // is the share of firs: 0 gives none and 1 only firs.
        if (r < conifers) {
            Conifer(a, x, y, h * 1.2f, c, static_cast<uint32_t>(x * 13 + y), land.haze, fade, snow);
        } else {
            Broadleaf(a, x, y, h, c, static_cast<uint32_t>(x * 7 + y), land.haze, fade);
        }
    });
}

void Rocks(Art& a, const Land& land, int count, float y0, float y1, C3 stone, uint32_t seed, float size = 14)
{
    Scatter(a, land.view, count, y0, y1, seed, [&](float x, float y, float s, float r) {
        // The drawing seed comes from the position, so each stone has its own outline and yet is
        // the same on every run. Stones that come out under one pixel are dropped by Rock.
        Rock(a, x, y, size * (0.15f + s * 1.2f) * (0.5f + r), stone * (0.85f + 0.3f * r),
             static_cast<uint32_t>(x * 3 + y), land.haze, Haze(land.view, y, land.fog) * 0.8f);
    });
}

void Tufts(Art& a, const Land& land, int count, float y0, C3 colour, uint32_t seed, float size = 9, float lean = 0)
{
    // The lowest feet lie a few rows below the picture, so blades rise into it and the front edge
    // is not bare.
    Scatter(a, land.view, count, y0, a.Ht() + 4.0f, seed, [&](float x, float y, float s, float r) {
        // With the horizon at 88 this drops everything above row 152. As Scatter crowds things
        // toward the far end, the cut is large: for y0 = 120, about 38 percent of the count is
        // never drawn.
        if (s < 0.3f) {
            return; // far off a tuft is only a speck: the texture carries it
        }
        Tuft(a, x, y, size * (0.3f + s) * (0.6f + 0.6f * r), Lerp(colour, land.haze, Haze(land.view, y, land.fog)),
             static_cast<uint32_t>(x * 5 + y), lean);
    });
}

Image Meadow(uint32_t seed, C3 green, C3 dry, float trees, float tufts)
{
    // The order is shared by most ground painters: sky and ranges, then the ground over their
    // feet, then the things on it from far to near, and Finish last.
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.ranges.push_back(Range(land, 86, 16, 260, H(0x8EA4BC), H(0x6A7E98), 0.55f, seed + 1, 0.1f));
    land.ranges.push_back(TreeLine(land, 89, 5, H(0x3E5A34), 0.45f, seed + 2));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return GrassTexture(p, green, dry, seed); });
    // The factors scale a base number: 0.6 gives 36 trees, and for the tufts 0.6 gives 540 and 2.2
    // gives 1980.
    Woods(a, land, static_cast<int>(60 * trees), 118, H(0x3C5A2A), seed + 3, 0.2f, 40);
    Tufts(a, land, static_cast<int>(900 * tufts), 120, green * 0.8f, seed + 4);
    return a.Finish();
}

/// The edge of a wood across the back of the picture: its dim inside seen between the trunks,
/// then three layers of crowns (firs as often as @p conifers says), the far ones hazed.
void WoodWall(Art& a, const Land& land, const std::array<C3, 4>& greens, float conifers, uint32_t seed)
{
    // A stream of its own, apart from the seeds of the scattered trees, so changing the wall does
    // not move them.
    Rng rng(seed + 1);
    // The dim interior is laid first, so that gaps between the crowns show dark wood and not sky.
    // It fades in over rows 56 to 66, which leaves no straight upper edge.
    for (int y = 56; y < 100; ++y) {
        for (int x = 0; x < a.W(); ++x) {
            const float n = Fbm(x / 9.0f, y / 14.0f, seed + 3, 4);
            const C3 c = Lerp(H(0x1A2A16), H(0x3A5A2E), n * Sat((100 - y) / 44.0f + 0.2f));
            a.Put(x, y, Lerp(c, land.haze, 0.2f), Step(56, 66, static_cast<float>(y)));
        }
    }
    // From back to front the feet move down through rows 86, 94 and 102, the size grows through
    // 62, 76 and 90, and the haze falls through 0.45, 0.28 and 0.11. Reversing the order would
    // paint hazy trees over clear ones.
    for (int layer = 0; layer < 3; ++layer) {
        const float base = 86 + 8 * layer, size = 62 + 14 * layer;
        const float fade = 0.45f - 0.17f * layer;
        for (float x = -30; x < a.W() + 30; x += rng.In(14, 26) + 6 * layer) {
            // One of the four greens, varied a little in brightness. The draw is below 1, so the
            // index is at most 3.
            const C3 leaf = greens[static_cast<size_t>(rng.Next() * 4) % 4] * rng.In(0.85f, 1.15f);
            // The layer is part of the seed, so trees at the same column in different layers do
            // not share a shape.
            const uint32_t tree = static_cast<uint32_t>(x) + 97 * layer;
            if (rng.Next() < conifers) {
                Conifer(a, x, base + rng.In(-3, 3), size * rng.In(0.9f, 1.4f), leaf * 0.9f, tree, land.haze, fade);
            } else {
                Broadleaf(a, x, base + rng.In(-3, 3), size * rng.In(0.7f, 1.15f), leaf, tree, land.haze, fade);
            }
        }
    }
}

Image Forest(uint32_t seed, C3 leaf, float conifers)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    // The ground comes before the wall here, so that the trees stand on it and cover the horizon
    // line.
    PaintSky(a, land.sky, land.view.horizon);
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return SoilTexture(p, H(0x4E6A30), H(0x5A4A30), seed, 1.4f); });
    const std::array<C3, 4> greens = {leaf, leaf * 0.8f, H(0x4A6A2A), H(0x2E4A2A)};
    WoodWall(a, land, greens, conifers, seed);
    // A few trees stand out into the clearing at its sides, behind the formation.
    Woods(a, land, 30, 118, leaf, seed + 8, conifers, 90);
    Tufts(a, land, 500, 110, H(0x5E7A34), seed + 4, 9);
    return a.Finish();
}

/// The jungle: a wall of tall, crowded crowns in many greens, palms in front of it, creepers
/// hanging and the damp haze between; the floor a dark tangle of ferns.
Image Jungle(uint32_t seed)
{
    // Built like the forest, but with nearer fog, no firs and three more layers in front of the
    // wall: creepers, palms and undergrowth. They must follow WoodWall, which would otherwise
    // cover them.
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.top = H(0x5A86B8);
    land.sky.horizon = H(0xD4E0DC);
    land.haze = H(0xA8BCB0);
    land.sky.clouds = 0.6f;
    land.fog = 35;
    PaintSky(a, land.sky, land.view.horizon);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        return SoilTexture(p, H(0x3E5A26), H(0x26301A), seed, 1.5f);
    });
    const std::array<C3, 4> greens = {H(0x2E5A22), H(0x3A6A26), H(0x24482A), H(0x4A7030)};
    Rng rng(seed);
    // A share of 0 means that the test against the random number never passes, so every crown is
    // round.
    WoodWall(a, land, greens, 0, seed);
    // Creepers hanging from the canopy's lower edge.
    for (float x = 0; x < a.W(); x += rng.In(6, 18)) {
        // The top lies within the crowns' rows, so the creepers seem to come out of the leaves.
        // Their sway along the length starts differently for each, as x is part of the angle.
        const float top = rng.In(60, 80), len = rng.In(10, 34);
        for (int k = 0; k < len; ++k) {
            a.Put(static_cast<int>(x + std::sin(k * 0.3f + x) * 1.2f), static_cast<int>(top + k), H(0x2A4A1E), 0.8f);
        }
    }
    // Palms and the undergrowth in front of the wall.
    for (float x = rng.In(0, 60); x < a.W(); x += rng.In(70, 140)) {
        Palm(a, x, rng.In(100, 108), rng.In(60, 86), H(0x4A7A2E), static_cast<uint32_t>(x) + seed, land.haze, 0.08f);
    }
    // A dense strip of tufts over rows 98 to 112 hides the feet of the wall. They are drawn
    // straight through Tuft, because Tufts skips anything this far off.
    Scatter(a, land.view, 160, 98, 112, seed + 5, [&](float x, float y, float s, float r) {
        Tuft(a, x, y, 10 + 14 * s + 6 * r, H(0x3E6A26), static_cast<uint32_t>(x * 3 + y), 0.2f * (r - 0.5f));
    });
    Tufts(a, land, 500, 110, H(0x3E6A24), seed + 4, 12);
    return a.Finish();
}

Image Mountains(uint32_t seed, bool snowy, C3 ground)
{
    Art a = GroundArt();
    // The horizon is lower than usual, which leaves more height for the peaks. Three ranges
    // follow, each nearer one lower, less hazy and less sharp.
    Land land = DayLand(seed, 96);
    land.sky.clouds = 0.35f;
    RidgeLook far = Range(land, 84, 62, 170, H(0xA8B4C8), H(0x5A6A84), 0.45f, seed + 1, 0.9f);
    // The snow reaches farther down in the snowy version: 0.55 of the height against 0.25. The
    // middle range gets only a cap of 0.1 there and none otherwise.
    far.snow = snowy ? 0.55f : 0.25f;
    land.ranges.push_back(far);
    RidgeLook mid = Range(land, 92, 44, 130, snowy ? H(0xB0BAC8) : H(0x8A8478), snowy ? H(0x5E6878) : H(0x4E4A44), 0.2f, seed + 2, 0.8f);
    mid.snow = snowy ? 0.1f : -1;
    land.ranges.push_back(mid);
    land.ranges.push_back(Range(land, 97, 18, 90, snowy ? H(0xD8DEE8) : H(0x70785A), snowy ? H(0x8894A4) : H(0x454A36), 0.05f, seed + 3, 0.4f));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // The snowy version ignores the ground colour handed in and uses white soil with little
        // grain.
        if (snowy) {
            return SoilTexture(p, H(0xF4F6FA), H(0xBCC8D8), seed, 0.6f);
        }
        return GrassTexture(p, ground, H(0x8A8060), seed);
    });
    Rocks(a, land, 26, 100, 336, snowy ? H(0x6E7680) : H(0x8A8478), seed + 4, 16);
    if (!snowy) {
        Tufts(a, land, 500, 120, ground * 0.8f, seed + 5);
    } else {
        // A share of 1 makes every tree a fir, and the last argument covers them heavily with
        // snow.
        Woods(a, land, 18, 130, H(0x2E4A3A), seed + 6, 1, 50, 0.8f);
    }
    return a.Finish();
}

Image Hills(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 84);
    PaintSky(a, land.sky, land.view.horizon);
    // The ground goes first and the ridges on top of it, the reverse of the other landscapes,
    // because the hills stand in the plain below the horizon at row 84.
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return GrassTexture(p, H(0x6E9A3E), H(0xA8A45A), seed); });
    // Range behind range, each nearer one greener and sharper, their feet in the plain.
    PaintRidge(a, Range(land, 82, 26, 220, H(0x9AAEC0), H(0x72869C), 0.5f, seed + 1, 0.1f), 85);
    // Each range is painted down to one row past its foot, with nearer feet lower: 92, then 104.
    // Below that the meadow shows again, so the hills seem to rise out of it.
    PaintRidge(a, Range(land, 92, 40, 190, H(0x98B064), H(0x4E6A34), 0.25f, seed + 2, 0), 93);
    PaintRidge(a, Range(land, 104, 34, 150, H(0x94B458), H(0x4A6A2C), 0.05f, seed + 3, 0), 105);
    Woods(a, land, 40, 125, H(0x3E5E2C), seed + 4, 0.3f, 40);
    Tufts(a, land, 500, 120, H(0x5A7E30), seed + 5);
    return a.Finish();
}

Image Barren(uint32_t seed, C3 light, C3 dark, C3 rockColour, int rocks, bool mesas, bool dry)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.top = H(0x4C7CC0);
    land.sky.horizon = H(0xE0DCCC);
    land.haze = H(0xD8D0BC);
    land.sky.clouds = 0.2f;
    if (mesas) {
        RidgeLook m = Range(land, 86, 30, 90, H(0xC09070), H(0x80584A), 0.45f, seed + 1, 0.1f);
        // Two octaves leave broad, simple blocks without small peaks.
        m.octaves = 2;
        land.ranges.push_back(m);
    } else {
        land.ranges.push_back(Range(land, 86, 14, 220, H(0xB0A290), H(0x84766A), 0.5f, seed + 1, 0.3f));
    }
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = SoilTexture(p, light, dark, seed, 1.3f);
        if (dry) {
            // Cracked earth: the cells' edges of a noise darken.
            const float n = Fbm(p.x * 1.3f, p.z * 1.8f, seed + 2, 3, 0, p.foot * 1.5f);
            // Both ramps peak at n = 0.5 and are 0 beyond 0.47 and 0.53, so a thin line follows
            // the noise's middle level. It darkens the earth by at most a quarter.
            c = c * (1 - 0.25f * Step(0.47f, 0.5f, n) * Step(0.53f, 0.5f, n));
        }
        return c;
    });
    Rocks(a, land, rocks, 92, 336, rockColour, seed + 3);
    if (dry) {
        Tufts(a, land, 180, 110, H(0x8A7A4A), seed + 4, 10);
    }
    return a.Finish();
}

Image Desert(uint32_t seed, bool dunes)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.top = H(0x4A82C8);
    land.sky.horizon = H(0xF0E6D0);
    land.haze = H(0xEADCC0);
    land.sky.clouds = 0.08f;
    land.sky.sunGlow = 0.45f;
    // The same range serves both deserts: low and rounded on the flat one, twice as high and
    // sharp-crested behind the dunes.
    RidgeLook far = Range(land, 87, dunes ? 22 : 10, 150, H(0xE8C890), H(0xB08858), 0.5f, seed + 1, dunes ? 1 : 0.2f);
    far.strata = 0.1f;
    land.ranges.push_back(far);
    if (dunes) {
        RidgeLook d = Range(land, 96, 26, 120, H(0xF0CC8C), H(0xA87A48), 0.15f, seed + 2, 1);
        d.strata = 0.05f;
        land.ranges.push_back(d);
    }
    if (!dunes) {
        // Flat-topped buttes standing out of the plain.
        RidgeLook m = Range(land, 90, 34, 110, H(0xD09868), H(0x8A5A40), 0.3f, seed + 6, 0.05f);
        m.octaves = 2;
        m.strata = 0.5f;
        land.ranges.push_back(m);
    }
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // Wind ripples across the view, bent by noise. ripFade lets them go as a pixel nears 0.2
        // units, where the waves would be too fine and would flicker into patterns.
        const float ripple = std::sin(p.z * 9 + p.x * 1.3f + 6 * Fbm(p.x * 0.3f, p.z * 0.5f, seed, 3)) * 0.5f + 0.5f;
        const float ripFade = Sat(1.2f - p.foot * 6);
        float dune = 0.5f;
        if (dunes) {
            dune = std::sin(p.x * 0.35f + p.z * 0.8f + 4 * Fbm(p.x * 0.1f, p.z * 0.2f, seed + 4, 4)) * 0.5f + 0.5f;
        }
        C3 c = SoilTexture(p, H(0xE0C28C), H(0xB48C5A), seed, 0.7f);
        c = c * (0.9f + 0.14f * ripple * ripFade);
        if (dunes) {
            // Each dune climbs gently in the light to its crest and drops in a shaded slip face.
            const float phase = p.x * 1.7f + p.z * 3.3f + 6 * Fbm(p.x * 0.3f, p.z * 0.6f, seed + 4, 4);
            // The place within one dune from 0 to 1; floor keeps it right for negative phases. The
            // light climbs from 0.92 to 1.14 over the first 0.78 and then drops to 0.68 for the
            // slip face.
            const float f = phase / 6.2832f - std::floor(phase / 6.2832f);
            const float sharp = Sat(1.3f - p.foot * 4);
            const float light = f < 0.78f ? 0.92f + 0.22f * f / 0.78f : 0.68f + 0.1f * (f - 0.78f) / 0.22f;
            // Only 0.3 of that shading is applied, less farther off, and the blue channel gets a
            // little more light than the others.
            c = c * Lerp(C3{1, 1, 1}, C3{light, light, light * 1.04f}, sharp * 0.3f);
        } else {
            c = c * (0.8f + 0.32f * dune);
        }

        return c;
    });
    if (dunes) {
        // Row after row of dunes, sharp-crested, nearer ones larger.
        const float bases[] = {118, 158, 230};
        for (int k = 0; k < 3; ++k) {
            // From far to near the height goes through 20, 42 and 64, the width through 220, 300
            // and 380, and the haze through 0.12, 0.07 and 0.02. They are painted after the
            // ground, and the sand shows again below each foot.
            RidgeLook d = Range(land, bases[k], 20 + 22 * k, 220 + 80 * k, H(0xECCC94), H(0x9C7046), 0.12f - 0.05f * k, seed + 11 + k, 1);
            d.strata = 0.12f;
            PaintRidge(a, d, bases[k] + 1);
        }
    } else {
        Rocks(a, land, 24, 95, 336, H(0xA88868), seed + 3, 11);
        Tufts(a, land, 140, 110, H(0x8A7A4A), seed + 5, 9);
    }
    return a.Finish();
}

Image Marsh(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.clouds = 0.6f;
    land.sky.horizon = H(0xD0DAE0);
    land.haze = H(0xC8D2D4);
    land.fog = 40;
    land.ranges.push_back(TreeLine(land, 88, 10, H(0x4A5E3A), 0.5f, seed + 1));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // One noise decides between pool and grass, stretched along x so that the pools lie flat.
        const float pool = Fbm(p.x * 0.14f, p.z * 0.3f, seed + 2, 5, 0, p.foot * 0.2f);
        C3 grass = GrassTexture(p, H(0x5E7A3A), H(0x8A8A4E), seed);
        C3 water = WaterTexture(p, H(0x3A4A3E), H(0xB8C8D0), seed + 3, 0.5f);
        // 0 is grass and 1 water, with a narrow shore between. The mud below is strongest at t =
        // 0.5 and gone at both ends, so it follows each pool's edge.
        const float t = Step(0.52f, 0.56f, pool);
        C3 c = Lerp(grass, water, t);
        // Mud at the pools' rims.
        c = Lerp(c, H(0x4A4230), (1 - std::fabs(t - 0.5f) * 2) * 0.6f);
        return c;
    });
    Scatter(a, land.view, 14, 90, 120, seed + 4, [&](float x, float y, float s, float) {
        // Dead trees: bare trunks with a branch or two.
        const float h = 70 * (0.2f + s);
        const C3 c = Lerp(H(0x3E3A30), land.haze, Haze(land.view, y, land.fog) * 0.7f);
        for (int k = 0; k < static_cast<int>(h); ++k) {
            a.Put(static_cast<int>(x), static_cast<int>(y - k), c);
            // The few rows between 0.6 and 0.65 of the height each send out a rising line to the
            // right, which together form one branch. On a short trunk the band may hold no whole
            // row, and the tree stays bare.
            if (k > h * 0.6f && k < h * 0.65f) {
                for (int j = 0; j < h * 0.2f; ++j) {
                    a.Put(static_cast<int>(x + j), static_cast<int>(y - k - j * 0.7f), c, 0.8f);
                }
            }
        }
    });
    Tufts(a, land, 900, 100, H(0x6A7A3A), seed + 5, 16, 0.1f);
    return a.Finish();
}

Image Snowfield(uint32_t seed, bool tundra)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.top = tundra ? H(0x6A84A4) : H(0x5A88C4);
    land.sky.horizon = H(0xE4EAF0);
    land.haze = H(0xDCE4EC);
    land.sky.clouds = tundra ? 0.75f : 0.3f;
    land.sky.cloudShade = H(0xA4AEBC);
    RidgeLook hills = Range(land, 87, 16, 230, H(0xE8EEF4), H(0xA8B4C4), 0.4f, seed + 1, 0.2f);
    hills.snow = tundra ? 0.5f : 0;
    land.ranges.push_back(hills);
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        if (tundra) {
            // In the tundra snow lies only where this noise passes about 0.6; elsewhere lichen and
            // soil show.
            const float patch = Fbm(p.x * 0.6f, p.z * 1.0f, seed + 3, 5, 0, p.foot * 0.9f);
            const C3 lichen = SoilTexture(p, H(0x9A9468), H(0x6A6A48), seed, 1.4f);
            return Lerp(lichen, H(0xE4E8EE), Step(0.58f, 0.64f, patch));
        }
        const float drift = Fbm(p.x * 0.15f, p.z * 0.5f, seed + 3, 5, 0, p.foot * 0.3f);
        const float relief = Relief(p, 0.7f, seed + 8) * 2.2f;
        // Fine ridges made by the wind, faded out by a pixel size of 0.12 units because they are
        // much narrower than the drifts.
        const float wind = std::sin(p.z * 16 + p.x * 2 + 6 * Fbm(p.x * 0.4f, p.z * 0.8f, seed + 9, 3)) * Sat(1.2f - p.foot * 10);
        C3 snow = Lerp(H(0x9CB0CC), H(0xF4F7FB), Sat(0.3f + (drift - 0.5f) * 0.5f + relief * 1.6f + wind * 0.06f));
        snow = snow * CloudShadow(p, seed);
        // About one pixel in 200 glitters, and only nearer than 6 units. It is chosen by screen
        // pixel, so a glint is always a single dot.
        const float sparkle = Hash01(p.px, p.py, seed) > 0.995f && p.z < 6 ? 0.5f : 0;
        return Lerp(snow, H(0xFFFFFF), sparkle);
    });
    Woods(a, land, tundra ? 10 : 30, 120, H(0x2E4A3A), seed + 4, 1, 44, tundra ? 0.3f : 0.9f);
    if (!tundra) {
        // Stones and dry stalks poke through the snow.
        Rocks(a, land, 22, 96, 336, H(0x6A6E74), seed + 7, 7);
        Tufts(a, land, 160, 110, H(0x8A7A5A), seed + 8, 8);
    }
    if (tundra) {
        Tufts(a, land, 400, 115, H(0x8A7A4A), seed + 5, 7);
        Rocks(a, land, 30, 95, 336, H(0x7A7A74), seed + 6, 9);
    }
    return a.Finish();
}

Image Glacier(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 92);
    land.sky.top = H(0x3A6AB8);
    land.haze = H(0xD8E4F0);
    RidgeLook peaks = Range(land, 84, 62, 150, H(0x8A94A4), H(0x3E4656), 0.3f, seed + 1, 0.9f);
    peaks.snow = 0.45f;
    land.ranges.push_back(peaks);
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // Serves twice: it tints the ice, and further down it keeps the crevasses to the lighter
        // parts, so they break off and do not cross the whole field.
        const float n = Fbm(p.x * 0.25f, p.z * 0.4f, seed + 2, 5, 0, p.foot * 0.3f);
        C3 ice = Lerp(H(0x9CC0DC), H(0xEAF4FC), n);
        // Crevasses run across the flow.
        const float crack = std::fabs(std::sin(p.z * 1.7f + 3 * Fbm(p.x * 0.2f, p.z * 0.1f, seed + 5, 3)));
        // The sine is near 0 along thin lines, and the reversed ramp turns those into dark cuts,
        // full at 0 and gone at 0.06. The second factor drops them at a distance.
        ice = Lerp(ice, H(0x3A6A9A), Step(0.06f, 0.0f, crack) * Sat(1.3f - p.foot * 10) * Step(0.45f, 0.6f, n));
        return ice;
    });
    Rocks(a, land, 16, 100, 336, H(0x6A7484), seed + 3, 10);
    return a.Finish();
}

Image Farmland(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.ranges.push_back(Range(land, 85, 14, 260, H(0x92A6BE), H(0x70849C), 0.55f, seed + 1, 0.1f));
    land.ranges.push_back(TreeLine(land, 89, 6, H(0x3E5A30), 0.4f, seed + 2));
    PaintBackdrop(a, land);
    const std::array<C3, 5> crops = {H(0xC8B25A), H(0x7CA044), H(0x9A7A4E), H(0xA8BC54), H(0xD4C074)};
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // Fields in strips that run away from the eye, rows of crops inside them.
        const float fx = p.x * 0.3f + Fbm(p.z * 0.05f, 1, seed, 2) * 2;
        // A number for each field, from its strip across and its block of 5 units in depth: fx =
        // 2.4 and z = 12 give 2 + 7 × 2 = 16. Two fields may share a number; it only picks the
        // crop through the hash.
        const int field = static_cast<int>(std::floor(fx)) + 7 * static_cast<int>(std::floor(p.z / 5));
        const C3 crop = crops[Hash(field, 3, seed) % crops.size()];
        const float rows = std::sin(p.x * 9) * 0.5f + 0.5f;
        const float rowFade = Sat(1 - p.foot * 9);
        C3 c = crop * (0.9f + 0.16f * rows * rowFade) * (0.9f + 0.2f * Fbm(p.x, p.z, seed + 1, 3, 0, p.foot));
        // The distance to the nearest border of the field. Both parts are turned back into world
        // units, by 0.3 across and 5 in depth, so the hedges are equally wide either way.
        const float edge = std::min(std::fabs(fx - std::round(fx)) / 0.3f, std::fabs(p.z / 5 - std::round(p.z / 5)) * 5);
        // At least 1.5 pixels wide, since a thinner hedge would break into dots far away.
        if (edge < std::max(0.03f, p.foot * 1.5f)) {
            c = H(0x5A6A34);
        }
        return c;
    });
    Building(a, 640, 96, 22, 12, BuildingLook{H(0xE0D4C0), H(0x9A4A34), H(0x3A3A40), 0.5f, 1, 2, 2, 3, 3}, seed,
             land.haze, 0.35f);
    Building(a, 672, 97, 14, 16, BuildingLook{H(0xA85A3A), H(0x6A4A3A), H(0x3A3A40), 0.4f, 1, 0, 0, 0, 0, false}, seed + 1,
             land.haze, 0.35f);
    Woods(a, land, 12, 104, H(0x3E5A2A), seed + 3, 0.2f, 40);
    return a.Finish();
}

Image Volcano(uint32_t seed, bool lava)
{
    // The flag moves the fire: without it the streams run down the cone, with it the cone is lower
    // and farther right, and the ground itself glows in its cracks.
    Art a = GroundArt();
    Land land = DayLand(seed, 92);
    land.sky.top = lava ? H(0x5A4A5A) : H(0x5A78A8);
    land.sky.horizon = lava ? H(0xC89070) : H(0xD8C8B8);
    land.haze = lava ? H(0xA07868) : H(0xB8A8A0);
    land.sky.clouds = 0.7f;
    land.sky.cloudLit = lava ? H(0xA89088) : H(0xD8D0CC);
    land.sky.cloudShade = lava ? H(0x4A3A3A) : H(0x6A6468);
    land.fog = 45;
    PaintSky(a, land.sky, land.view.horizon);
    // The cone, smoking.
    const float peakX = lava ? 720 : 330;
    // Used only for its colours and the relief of RidgeFace; the outline is worked out below, so
    // its height of 0 has no effect.
    RidgeLook cone = Range(land, 90, 0, 120, H(0x7A6A62), H(0x2A2424), 0.3f, seed + 1, 0.3f);
    const float height = lava ? 40 : 52, width = lava ? 230.0f : 170.0f;
    const float rim = 90 - height * 0.9f;
    for (int x = 0; x < a.W(); ++x) {
        const float d = std::fabs(x - peakX) / width;
        // Two exponential flanks meet at the peak, and the limit at the rim cuts off the tip as a
        // crater. For the height of 52 the cut is flat where the curve is above 0.9, about 7
        // columns either side of the middle.
        const float top = std::max(rim, 90 - height * std::exp(-d * 2.4f)) + 3 * Fbm(x / 24.0f, 0, seed, 3);
        const float slope = (x < peakX ? -1.0f : 1.0f) * 2.4f * std::exp(-d * 2.4f);
        for (int y = std::max(0, static_cast<int>(top)); y < 93; ++y) {
            const float relief = (RidgeFace(cone, x - 1.5f, y * 0.6f) - RidgeFace(cone, x + 1.5f, y * 0.6f)) * 2.2f;
            C3 c = Lerp(cone.shade, cone.lit, Sat(0.5f - slope * 0.35f + relief * 0.7f - (y - top) * 0.004f));
            if (!lava) {
                // Lava streams run down from the crater's lip.
                for (int k = 0; k < 4; ++k) {
                    const float drop = (y - rim) / 60.0f;
                    // The four streams leave the lip 14 columns apart, at -21, -7, 7 and 21 from
                    // the middle. They spread as they go down, and the noise makes them wander.
                    const float sx = peakX + (k - 1.5f) * 14 + (k - 1.5f) * 46 * drop + 8 * (Fbm(y / 14.0f, k * 3.0f, seed + 9, 3) - 0.5f);
                    const float w = 2.2f * Sat(1.2f - drop * 0.6f);
                    // 1 in the middle of a stream and 0 at its side, weaker lower down. It sets
                    // both how much lava is mixed in and how yellow it is.
                    const float g = Sat(1 - std::fabs(x - sx) / w) * Sat(1.5f - drop * 0.9f);
                    c = Lerp(c, Lerp(H(0xC8300A), H(0xFFB040), g), g);
                }
            }
            a.Put(x, y, Lerp(c, land.haze, 0.18f), y == static_cast<int>(top) ? 1 - (top - std::floor(top)) : 1);
        }
    }
    // After the cone and before the ground, starting two rows under the rim so that the smoke
    // comes out of the crater.
    Plume(a, peakX, rim + 2, 60, 28, lava ? H(0x5A5050) : H(0x8A8480), 0.9f, seed + 3, 0.7f);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = SoilTexture(p, H(0x5A5250), H(0x262222), seed, 1.6f);
        if (lava) {
            const float n = Fbm(p.x * 0.5f, p.z * 0.8f, seed + 4, 5, 0, p.foot * 0.6f);
            // Positive only where the noise is within about 0.07 of its middle value, which draws
            // thin winding cracks; their core turns from red to yellow.
            const float crack = 1 - std::fabs(n - 0.5f) * 14;
            const C3 glow = Lerp(H(0xB02A08), H(0xFFC040), Sat(crack - 0.3f));
            c = Lerp(c, glow, Sat(crack) * Sat(1.4f - p.foot * 3));
        }
        return c;
    });
    Rocks(a, land, 40, 96, 336, H(0x3A3434), seed + 5, 12);
    if (lava) {
        Plume(a, 180, 140, 90, 24, H(0x4A4242), 0.5f, seed + 6);
        Plume(a, 620, 120, 70, 18, H(0x4A4242), 0.45f, seed + 7);
    }
    return a.Finish();
}

Image Cliff(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 100);
    land.sky.clouds = 0.4f;
    PaintSky(a, land.sky, land.view.horizon);
    // A wall of layered rock across the back, its face catching the light.
    for (int x = 0; x < a.W(); ++x) {
        // The brink's row: slow waves plus noise, around rows 42 to 68. As it changes little
        // between neighbouring columns, the wall needs no softened edge.
        const float top = 48 + 14 * Fbm(x / 80.0f, 0, seed, 5) + 6 * std::sin(x / 140.0f);
        for (int y = static_cast<int>(top); y < 104; ++y) {
            // Layers a little under 14 rows thick, bent by noise so that they do not lie dead
            // level.
            const float bands = std::sin((y + 8 * Fbm(x / 40.0f, y / 40.0f, seed + 1, 3)) * 0.45f) * 0.5f + 0.5f;
            const float crack = Fbm(x / 6.0f, y / 30.0f, seed + 2, 4);
            C3 c = Lerp(H(0x6A5A4A), H(0xB8A486), Sat(0.3f + bands * 0.4f + (crack - 0.5f) * 1.2f));
            // The wall darkens by up to 0.3 toward its foot, which the ground then covers from row
            // 102 on.
            c = c * (1 - 0.3f * Step(top + 4, 104, y));
            if (y < top + 3) {
                c = Lerp(c, H(0x5A7A3A), 0.7f); // grass on the brink
            }
            a.Put(x, y, Lerp(c, land.haze, 0.12f));
        }
    }
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return SoilTexture(p, H(0xA08E74), H(0x5E5244), seed, 1.5f); }, 102);
    Rocks(a, land, 60, 104, 336, H(0x8A7A66), seed + 3, 18);
    return a.Finish();
}

/// Water across the middle ground: a river the units ford, or the broad deep one.
Image RiverCrossing(uint32_t seed, bool deep, bool frozen)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    if (frozen) {
        land.sky.top = H(0x5A86C0);
        land.haze = H(0xDCE4EC);
    }
    land.ranges.push_back(Range(land, 85, 15, 240, H(0x90A4BC), H(0x6C809A), 0.55f, seed + 1, 0.1f));
    land.ranges.push_back(TreeLine(land, 89, 8, frozen ? H(0x3A4A44) : H(0x3E5A30), 0.4f, seed + 2));
    PaintBackdrop(a, land);
    // In screen rows, so that the water is level and the same part of the scene is wet across the
    // whole width. The deep river takes up most of the ground where the units stand.
    const float nearBank = deep ? 250 : 200, farBank = deep ? 94 : 118;
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // Moves the banks up and down by at most 2.5 rows along x, so they are not ruled lines.
        const float wob = 5 * (Fbm(p.x * 0.05f, 1, seed + 7, 3) - 0.5f);
        const float y = p.py + wob;
        const float bank = frozen ? 0 : 4;
        if (y > farBank && y < nearBank) {
            if (frozen) {
                const float n = Fbm(p.x * 0.3f, p.z * 0.6f, seed + 3, 5, 0, p.foot * 0.3f);
                C3 ice = Lerp(H(0x7EA6C6), H(0xD4E6F2), n) * (1 + Relief(p, 1.5f, seed + 6));
                const CellHit cell = Cells(p.x * 0.8f, p.z * 1.4f, seed + 4);
                // The distance from a cell's border measured in pixels, so that a crack has much
                // the same thickness near and far. The lower limit keeps the division safe for a
                // tiny foot.
                const float crack = (cell.f2 - cell.f1) / std::max(0.001f, p.foot * 1.4f);
                ice = Lerp(ice, H(0x3E6282), Step(1.6f, 0.6f, crack) * Sat(1.3f - p.foot * 4));
                const float snow = Fbm(p.x * 0.2f, p.z * 0.5f, seed + 5, 4, 0, p.foot * 0.3f);
                return Lerp(ice, H(0xF4F8FC), Step(0.58f, 0.64f, snow));
            }
            C3 w = WaterTexture(p, deep ? H(0x2A4A5E) : H(0x3E6272), land.sky.horizon, seed + 3, 1);
            if (y < farBank + bank || y > nearBank - bank * 2) {
                w = Lerp(w, H(0xD8E4E8), 0.5f); // the ripple line at the banks
            }
            return w;
        }
        if (frozen) {
            return SoilTexture(p, H(0xF6F8FC), H(0xBCCADC), seed, 0.6f);
        }
        C3 g = GrassTexture(p, H(0x6A9440), H(0x9A9A58), seed);
        if (std::fabs(y - farBank) < 4 || std::fabs(y - nearBank) < 8) {
            g = Lerp(g, H(0x8A7A5A), 0.6f); // muddy bank
        }
        return g;
    });
    // The trees stop at the far bank, so none stands in the water. The tufts start ten rows behind
    // the near one.
    Woods(a, land, 20, farBank, frozen ? H(0x2E4A3A) : H(0x3C5A2A), seed + 6, frozen ? 1.0f : 0.3f, 40, frozen ? 0.8f : 0);
    Tufts(a, land, frozen ? 0 : 400, nearBank + 10, H(0x5A7A30), seed + 8, 10);
    return a.Finish();
}

Image LakeShore(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 100);
    land.ranges.push_back(Range(land, 97, 26, 200, H(0x7A94AC), H(0x4E6A80), 0.45f, seed + 1, 0.3f));
    land.ranges.push_back(TreeLine(land, 100, 6, H(0x3A5434), 0.3f, seed + 2));
    PaintBackdrop(a, land);
    // Water from row 101 to the bottom, so the far shore with its tree line at row 100 is the only
    // land.
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return WaterTexture(p, H(0x284E66), H(0xB4CCDC), seed + 3, 0.6f); }, 101);
    return a.Finish();
}

/// Ground units on the open water (hovercraft): waves right to the bottom, so that the scene's
/// shortened pictures sink into them.
Image SeaLevel(uint32_t seed, bool rough)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 96);
    land.sky.clouds = rough ? 0.75f : 0.4f;
    if (rough) {
        land.sky.top = H(0x4A6A90);
        land.sky.cloudShade = H(0x707C8C);
        land.haze = H(0xB4C0CC);
    }
    PaintSky(a, land.sky, land.view.horizon);
    // Calls WaveTexture itself because WaterTexture would weaken the waves. The rough version
    // passes 1.3, and anything above 1 brings whitecaps.
    PaintGround(a, land.view, land.haze, 90, [&](const GroundPoint& p) {
        return WaveTexture(p, rough ? H(0x1A3A52) : H(0x1E4A6E), land.sky.horizon, land.sky.top, 0,
                           rough ? 1.3f : 1, seed + 3);
    });
    return a.Finish();
}

Image Beach(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 90);
    land.sky.clouds = 0.35f;
    PaintSky(a, land.sky, land.view.horizon);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // The waterline in screen rows, between 143 and 157, varying along x.
        const float shore = 150 + 14 * (Fbm(p.x * 0.04f, 2, seed, 4) - 0.5f);
        C3 sea = WaterTexture(p, H(0x2A6A8A), H(0xB8D4E4), seed + 1, 1);
        C3 sand = SoilTexture(p, H(0xEAD8B0), H(0xC8AE80), seed + 2, 0.6f);
        if (p.py < shore) {
            // 0 thirty rows out and 1 at the shore. It tints the shallow water and also keeps the
            // surf near the beach.
            const float shallow = Step(shore - 30, shore, p.py);
            sea = Lerp(sea, H(0x5AB0B4), shallow * 0.6f);
            // Lines of foam about 12.6 rows apart, counted from the waterline so that they follow
            // its curve; the noise shifts them so that they break off.
            const float surf = std::sin((shore - p.py) * 0.5f + Fbm(p.x * 0.2f, 0, seed + 3, 3) * 8);
            return Lerp(sea, H(0xF4F8F8), Step(0.85f, 0.98f, surf) * shallow);
        }
        // The edges are in falling order: wet and dark at the waterline, dry 20 rows up the beach.
        const float wet = Step(shore + 20, shore, p.py);
        return Lerp(sand, H(0x9A8A6A), wet * 0.5f);
    });
    Rocks(a, land, 8, 160, 336, H(0x8A8070), seed + 4, 10);
    return a.Finish();
}

Image DriftIce(uint32_t seed, float phase = 0, int width = kWide)
{
    Art a = GroundArt(width);
    Land land = DayLand(seed, 96);
    land.sky.top = H(0x5A84BC);
    land.haze = H(0xDCE4EC);
    // World x = 0 has to be moved to the middle of the given width, as the view's default centre
    // is a fixed column.
    land.view.cx = width / 2.0f;
    PaintSky(a, land.sky, land.view.horizon);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        const C3 water = WaterTexture(p, H(0x1A3A52), H(0xA8C0D4), seed + 3, 0.8f, phase);
        const CellHit cell = Cells(p.x * 0.9f, p.z * 1.6f, seed + 2);
        // The gap between floes in pixels, found from the two nearest cell points: small along a
        // border, large inside a floe.
        const float gap = (cell.f2 - cell.f1) / std::max(0.001f, p.foot * 1.6f);
        // About a quarter of the cells carry no ice and leave open water between the floes.
        const bool open = (cell.id & 7) < 2;
        const float floe = open ? 0 : Step(0.08f * 0 + 1.2f, 2.5f, gap) * Sat(1.2f - p.foot * 3) + (p.foot * 3 > 1.2f ? 0.7f : 0);
        const float shade = 0.85f + 0.15f * ((cell.id >> 8) & 255) / 255.0f;
        // Darker around the cell's point and lighter toward its rim, and each floe has its own
        // brightness from other bits of the id.
        const C3 ice = Lerp(H(0xBCD0E2), H(0xF6FAFF), Sat(cell.f1 * 1.2f)) * shade;
        C3 c = Lerp(water, ice, Sat(floe));
        return c;
    });
    return a.Finish();
}

// ---------------------------------------------------------------------------------------------
// Built-up ground

/// Asphalt or concrete with tar seams, worn lighter in patches.
C3 PavedTexture(const GroundPoint& p, C3 base, uint32_t seed, float slabs = 0)
{
    C3 c = base * (0.88f + 0.22f * Fbm(p.x * 0.3f, p.z * 0.5f, seed, 5, 0, p.foot * 0.4f));
    c = c * (0.92f + 0.16f * Fbm(p.x * 4, p.z * 5, seed + 1, 3, 0, p.foot * 5));
    if (slabs > 0) {
        // The argument is scaled to world units here: 0.8 gives slabs 0.32 wide. With 0 the
        // surface has no joints.
        slabs *= 0.4f;
        // The distance to the nearest joint in world units, once across and once in depth.
        const float gx = std::fabs(p.x / slabs - std::round(p.x / slabs)) * slabs;
        const float gz = std::fabs(p.z / slabs - std::round(p.z / slabs)) * slabs;
        // The joints are drawn only where a slab is more than about 7 pixels long; farther off
        // they would merge into a grey flicker. The minimum width keeps them visible close by.
        if (std::min(gx, gz * 0.5f) < std::max(0.012f, p.foot * 0.4f) && p.foot < slabs * 0.15f) {
            c = c * 0.93f;
        }
    }
    return c;
}

/// A street in front of the buildings standing on row @p base: the pavement, the kerb at row
/// @p kerb, and the carriageway with its centre line.
C3 StreetTexture(const GroundPoint& p, float base, float kerb, uint32_t seed)
{
    // Divided by screen rows: with base 100 and kerb 112, rows up to 111 are pavement, with the
    // first two in the buildings' shadow, row 112 is the kerb's light edge and rows 113 and 114
    // its dark face.
    if (p.py < kerb) {
        return PavedTexture(p, H(0xB0ACA4), seed, 0.8f) * (p.py < base + 2 ? 0.75f : 1.0f);
    }
    if (p.py < kerb + 3) {
        return H(0x8A8680) * (p.py < kerb + 1 ? 1.2f : 0.8f);
    }
    C3 c = PavedTexture(p, H(0x4E5054), seed + 2);
    // Tyres polish two darker lanes.
    c = c * (1 - 0.08f * Step(0.3f, 0.0f, std::fabs(std::fmod(p.z + 10, 0.9f) - 0.45f)));
    const float line = 205;
    // The line lies on a fixed screen row, but its dashes are measured in world x. They repeat
    // every 1.3 units, with 0.7 painted, and run symmetrically from the centre.
    if (std::fabs(p.py - line) < 1.6f && std::fmod(std::fabs(p.x) + 100, 1.3f) < 0.7f) {
        c = H(0xE8E4D4);
    }
    // A zebra crossing.
    if (p.x > 1.2f && p.x < 2.4f && std::fmod(p.z, 0.3f) < 0.15f) {
        // The bounds are in world units, so the crossing narrows with distance. Being tested after
        // the kerb, it covers only the carriageway.
        c = Lerp(c, H(0xE4E2DA), 0.9f);
    }
    return c;
}

BuildingLook Look(C3 wall, C3 roof, int roofKind, float ww, float wh, float gx, float gy)
{
    // Sets the walls, roof and windows; the glass colour, the side's width and the window switch
    // keep their defaults.
    BuildingLook b;
    b.wall = wall;
    b.roof = roof;
    b.roofKind = roofKind;
    b.windowW = ww, b.windowH = wh, b.windowGapX = gx, b.windowGapY = gy;
    return b;
}

/// A row of buildings standing on @p base, from left to right across the picture.
void Skyline(Art& a, const Land& land, float base, float minH, float maxH, float minW, float maxW,
             const std::vector<BuildingLook>& looks, uint32_t seed, float fade, float gap = 4)
{
    // The list of looks must not be empty, as the choice divides by its size. It starts left of
    // the picture and goes on past the right edge, so that buildings are cut by both borders.
    Rng rng(seed);
    for (float x = -20; x < a.W() + 20;) {
        const float w = rng.In(minW, maxW);
        // About one building in seven is half as tall again, which breaks the even roof line.
        const float h = rng.In(minH, maxH) * (rng.Next() < 0.15f ? 1.5f : 1);
        const BuildingLook& b = looks[static_cast<size_t>(rng.Next() * looks.size()) % looks.size()];
        Building(a, x, base + rng.In(-1, 1), w, h, b, static_cast<uint32_t>(x) + seed, land.haze, fade);
        // The step leaves room for the side face as well: a building 40 wide with a side of 0.35
        // moves on by 54 plus a random gap.
        x += w * (1 + b.side) + rng.In(0, gap);
    }
}

/// Buildings along a street: @p size 1 a town of houses, 2 a small city, 3 a city, 4 a large one.
Image City(uint32_t seed, int size)
{
    // The ground is painted before the buildings here. The rows then go up from the farthest to
    // the nearest, each less hazy, with the last one standing at the edge of the pavement.
    Art a = GroundArt();
    Land land = DayLand(seed, 90);
    land.sky.clouds = 0.35f;
    land.haze = H(0xC8D0D8);
    if (size <= 2) {
        land.ranges.push_back(Range(land, 88, 16, 240, H(0x8CA4B8), H(0x6A8098), 0.5f, seed + 7, 0.1f));
    }
    PaintBackdrop(a, land);
    const std::vector<BuildingLook> towers = {
        Look(H(0x9AA8B8), H(0x5A6470), 0, 3, 4, 2, 2), Look(H(0xC8C4BC), H(0x6A6A6A), 0, 2, 3, 2, 3),
        Look(H(0x5A7088), H(0x3A4450), 0, 4, 3, 1, 2), Look(H(0xB89A84), H(0x5A4A40), 0, 3, 3, 3, 3)};
    const std::vector<BuildingLook> blocks = {
        Look(H(0xD8CCB8), H(0x7A7068), 0, 5, 6, 5, 5), Look(H(0xB8B4AC), H(0x6A6A6A), 0, 4, 6, 4, 5),
        Look(H(0xC09478), H(0x6A5A4A), 0, 5, 7, 5, 5), Look(H(0x8A9AAA), H(0x4A5460), 0, 6, 5, 2, 3)};
    const std::vector<BuildingLook> houses = {
        Look(H(0xE8E0D0), H(0x9A4A3A), 1, 5, 6, 7, 6), Look(H(0xD8C8A8), H(0x4A5A6A), 1, 5, 6, 7, 6),
        Look(H(0xC8B8A8), H(0x6A4A3A), 1, 4, 6, 6, 6), Look(H(0xE0D8C8), H(0x3A4A5A), 1, 5, 5, 6, 7)};
    const float front = 100;
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return StreetTexture(p, front, 112, seed); });
    // Sizes other than 2, 3 and 4 take the default, the town.
    switch (size) {
    case 4:
        // From 0.55 over 0.3 to 0.06, the haze alone separates the three rows, whose feet are only
        // ten rows apart.
        Skyline(a, land, 90, 60, 130, 20, 40, towers, seed + 1, 0.55f, 2);
        Skyline(a, land, 100, 40, 90, 26, 46, towers, seed + 2, 0.3f, 3);
        Skyline(a, land, front, 60, 105, 44, 80, blocks, seed + 3, 0.06f, 2);
        break;
    case 3:
        Skyline(a, land, 92, 26, 60, 18, 34, towers, seed + 1, 0.45f, 3);
        Skyline(a, land, front, 34, 64, 40, 70, blocks, seed + 3, 0.06f, 3);
        break;
    case 2:
        // A small city: a few blocks behind a street of shops and houses.
        Skyline(a, land, 94, 18, 40, 24, 40, blocks, seed + 1, 0.35f, 30);
        // Houses and blocks are listed alternately, so each is picked about half the time.
        Skyline(a, land, front, 22, 40, 36, 60, {houses[0], blocks[0], houses[2], blocks[2]}, seed + 3, 0.04f, 10);
        break;
    default:
        Skyline(a, land, 97, 10, 16, 18, 30, houses, seed + 1, 0.3f, 8);
        Woods(a, land, 18, 100, H(0x3E5A2A), seed + 6, 0.2f, 40);
        // The trees between this row and the one behind were painted first, so the front houses
        // stand before them.
        Skyline(a, land, front, 20, 30, 34, 54, houses, seed + 3, 0.04f, 16);
        // Garden trees before the houses.
        for (float x = 60; x < a.W(); x += 130) {
            Broadleaf(a, x + 30 * Hash01(static_cast<int>(x), 1, seed), front + 2, 38, H(0x3E6A2E), static_cast<uint32_t>(x) + seed);
        }
        break;
    }
    // Street lamps along the kerb.
    for (float x = 30; x < a.W(); x += 150) {
        const float h = 44, base = 114;
        // Each post is two columns wide, a dark and a lighter one, so it reads as round. The arm
        // and the lamp hang over the street on its right.
        for (int k = 0; k < h; ++k) {
            a.Put(static_cast<int>(x), static_cast<int>(base - k), H(0x3A3E44));
            a.Put(static_cast<int>(x) + 1, static_cast<int>(base - k), H(0x5A6068));
        }
        for (int k = 0; k < 9; ++k) {
            a.Put(static_cast<int>(x) + k, static_cast<int>(base - h), H(0x3A3E44));
        }
        a.Put(static_cast<int>(x) + 8, static_cast<int>(base - h + 1), H(0xE8E4C8));
    }
    return a.Finish();
}

Image Capital(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 94);
    land.haze = H(0xCCD4DC);
    PaintSky(a, land.sky, land.view.horizon);
    const std::vector<BuildingLook> towers = {Look(H(0xA8B4C0), H(0x5A6470), 0, 3, 4, 2, 2),
                                              Look(H(0xD0CCC4), H(0x6A6A6A), 0, 2, 3, 2, 3)};
    Skyline(a, land, 90, 30, 70, 18, 32, towers, seed + 1, 0.5f, 2);
    // The domed hall of the government at the centre.
    const float cx = 250, base = 100;
    // Shared by the hall and the drum under the dome. The three stand on one another through base:
    // the hall is 26 high, the drum stands on that, and the dome is centred another 12 up.
    const BuildingLook stone = Look(H(0xECE6D8), H(0x9A9488), 0, 3, 6, 4, 4);
    Building(a, cx - 130, base, 260, 26, stone, seed + 2, land.haze, 0.08f);
    Building(a, cx - 36, base - 26, 72, 12, stone, seed + 3, land.haze, 0.08f);
    a.Shape(cx - 26, base - 62, cx + 26, base - 37,
            [&](float px, float py) {
                // The upper half of a circle of radius 24; the cut at base - 38 sets it on the
                // drum.
                const float dx = (px - cx) / 24, dy = (py - (base - 38)) / 24;
                return dx * dx + dy * dy < 1 && py < base - 38;
            },
            [&](float px, float py) {
                const float l = Sat(0.7f - (px - cx) / 32 - (py - (base - 56)) / 70);
                // The sine crosses zero every 12.6 columns, which gives thin dark ribs at even
                // spacing.
                const float ribs = std::fabs(std::sin((px - cx) / 4)) < 0.2f ? 0.85f : 1;
                return Lerp(H(0x6A8A84), H(0xC8E0D8), l) * ribs;
            });
    for (int k = 0; k < 8; ++k) {
        a.Put(static_cast<int>(cx), static_cast<int>(base - 62 - k), H(0x6A6A6A));
    }
    // Columns of the portico.
    for (float x = cx - 120; x < cx + 126; x += 12) {
        // The inside test is always true, so the box alone gives the shape: each column of the
        // portico is five pixels wide, light on its left and darker on its right.
        a.Shape(x, base - 22, x + 4, base, [&](float, float) { return true; },
                [&](float px, float) { return H(0xF4F0E8) * (px - x < 2 ? 1.0f : 0.8f); });
    }
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return PavedTexture(p, H(0xC8C0B0), seed + 4, 0.9f); }, 96);
    // Rows of trees at the sides of the avenue.
    for (float x = 20; x < a.W(); x += 70) {
        // No trees within 160 columns of the hall's middle, so that its whole front stays in view.
        if (std::fabs(x - cx) < 160) {
            continue;
        }
        Broadleaf(a, x, 104, 34, H(0x3E6A2E), static_cast<uint32_t>(x), land.haze, 0.15f);
    }
    return a.Finish();
}

/// Flat ground of concrete or asphalt with the buildings of a facility behind.
Land FacilityLand(uint32_t seed, float horizon = 92)
{
    Land land = DayLand(seed, horizon);
    // The range's foot follows the horizon, so a caller may choose another horizon without leaving
    // a gap.
    land.ranges.push_back(Range(land, horizon - 4, 14, 260, H(0x98A8BC), H(0x72849C), 0.6f, seed + 1, 0.1f));
    return land;
}

void Chimney(Art& a, float x, float base, float h, float w, uint32_t seed, bool smoke)
{
    // The box is the width at the foot; the inside test narrows the stack to three quarters of it
    // at the top.
    a.Shape(x - w / 2, base - h, x + w / 2, base,
            [&](float px, float py) { return std::fabs(px - x) < w / 2 * (1 - 0.25f * (base - py) / h); },
            [&](float px, float py) {
                // Rings three rows thick, one in each fifth of the height, but only in the upper
                // 30 percent.
                const float band = std::fmod(base - py, h / 5) < 3 && (base - py) > h * 0.7f ? 1.0f : 0;
                const C3 c = band > 0 ? H(0xC84A3A) : H(0xB8B0A8);
                return c * (0.6f + 0.5f * Sat(0.6f - (px - x) / w));
            });
    if (smoke) {
        // Starts at the mouth and is painted after the stack, so the smoke covers its rim.
        Plume(a, x, base - h, 70, w * 1.3f, H(0xB4B0AC), 0.7f, seed, 0.8f);
    }
}

void Tank(Art& a, float x, float base, float w, float h, C3 colour)
{
    a.Shape(x, base - h - w * 0.12f, x + w, base,
            [&](float px, float py) {
                // From -1 at the left edge to 1 at the right. It bends the top into a flat arch
                // and also shades the wall as a cylinder, darker to the right.
                const float dx = (px - x - w / 2) / (w / 2);
                return std::fabs(dx) < 1 && py > base - h - w * 0.12f * std::sqrt(std::max(0.0f, 1 - dx * dx));
            },
            [&](float px, float) {
                const float dx = (px - x - w / 2) / (w / 2);
                return colour * (0.55f + 0.55f * Sat(0.7f - dx * 0.8f));
            });
}

void Crane(Art& a, float x, float base, float h, float jib, C3 colour)
{
    // Draws a line in steps of one pixel along its longer direction, so it has no gaps. The width
    // always grows to the right, with the first column lighter than the rest.
    auto line = [&](float x0, float y0, float x1, float y1, float w) {
        const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int k = 0; k <= n; ++k) {
            const float t = k / static_cast<float>(n);
            for (int j = 0; j < w; ++j) {
                a.Put(static_cast<int>(x0 + (x1 - x0) * t + j), static_cast<int>(y0 + (y1 - y0) * t), colour * (j == 0 ? 1.1f : 0.8f));
            }
        }
    };
    // The mast, a stay beside it, the jib with a shorter arm behind, the two cables from the top
    // of the mast, and the hoist rope at 0.8 of the jib.
    line(x, base, x, base - h, 3);
    line(x + 8, base, x + 2, base - h, 1);
    line(x - jib * 0.3f, base - h, x + jib, base - h, 2);
    line(x, base - h - 12, x + jib * 0.7f, base - h, 1);
    line(x, base - h - 12, x - jib * 0.3f, base - h, 1);
    line(x + jib * 0.8f, base - h, x + jib * 0.8f, base - h * 0.5f, 1);
}

Image Factory(uint32_t seed, bool arms)
{
    Art a = GroundArt();
    Land land = FacilityLand(seed);
    land.sky.clouds = 0.55f;
    land.haze = H(0xC4C8CC);
    PaintBackdrop(a, land);
    Rng rng(seed);
    // Sheds with saw-tooth roofs.
    for (float x = -10; x < a.W(); x += rng.In(190, 250)) {
        const float w = rng.In(150, 200), h = rng.In(34, 48), base = 100;
        const BuildingLook shed = Look(arms ? H(0x8A927A) : H(0xB4ACA0), H(0x6A6A6A), 0, 6, 3, 4, 8);
        Building(a, x, base, w, h, shed, static_cast<uint32_t>(x), land.haze, 0.2f);
        // Teeth 18 columns wide: each starts 12 rows above the wall and falls to it along its
        // slope, 18 × 0.66 = 11.9. The first three columns are the light upright side.
        for (float t = x; t < x + w - 14; t += 18) {
            a.Shape(t, base - h - 12, t + 18, base - h, [&](float px, float py) { return py > base - h - 12 + (px - t) * 0.66f; },
                    [&](float px, float) { return H(px - t < 3 ? 0x9AA4B0 : 0x5A5E66); });
        }
        if (rng.Next() < 0.7f) {
            // It stands on the shed's roof line and not on the ground.
            Chimney(a, x + w * rng.In(0.2f, 0.8f), base - h, rng.In(40, 64), 10, static_cast<uint32_t>(x) + seed, true);
        }
    }
    if (arms) {
        // A fenced yard.
        for (float x = 0; x < a.W(); x += 22) {
            for (int k = 0; k < 18; ++k) {
                a.Put(static_cast<int>(x), 114 - k, H(0x5A5E62));
            }
        }
        for (int x = 0; x < a.W(); ++x) {
            for (int y = 97; y < 113; y += 3) {
                a.Put(x, y + ((x / 3) % 2), H(0x6A6E72), 0.35f); // chain-link
            }
            a.Put(x, 96, H(0x5A5E62));
        }
    } else {
        Tank(a, 700, 104, 60, 34, H(0xC8C4BC));
        Tank(a, 770, 106, 70, 38, H(0xC0BCB4));
    }
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return PavedTexture(p, arms ? H(0x8A8A80) : H(0x9A968E), seed + 2, 2.2f); }, 101);
    return a.Finish();
}

/// A quay in front, the harbour water behind it and the far shore with cranes and ships.
Image Harbour(uint32_t seed, bool naval)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 92);
    land.sky.clouds = 0.45f;
    PaintSky(a, land.sky, land.view.horizon);
    Skyline(a, land, 90, 10, 26, 20, 40, {Look(H(0xB8B4AC), H(0x6A6A6A), 0, 3, 3, 3, 3)}, seed + 1, 0.5f, 14);
    const float quay = 104;
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        if (p.py < quay) {
            return WaterTexture(p, H(0x25475E), land.sky.horizon, seed + 2, 1);
        }
        C3 c = PavedTexture(p, H(0xA8A498), seed + 3, 1.6f);
        if (p.py < quay + 6) {
            c = H(0x5A5650) * (p.py < quay + 2 ? 1.3f : 1.0f); // the quay's edge
        }
        return c;
    }, 91);
    // Ships moored along the far side of the basin.
    Rng rng(seed);
    for (float x = 20; x < a.W(); x += rng.In(290, 360)) {
        // The waterline lies two rows above the quay's edge, so the hull is seen against the
        // water. Ships are painted after the ground and therefore cover it.
        const float len = rng.In(220, 280), base = quay - 2, hh = 22;
        const C3 hull = naval ? H(0x6E7884) : (rng.Next() < 0.5f ? H(0x2E3E5E) : H(0x7A2A26));
        a.Shape(x, base - hh, x + len, base,
                [&](float px, float py) {
                    // Grows over the last 30 columns. It lifts the keel and pulls in the side
                    // there, so the bow is to the right; the other end is cut off by a steep
                    // slope.
                    const float bow = px > x + len - 30 ? (px - (x + len - 30)) * 0.7f : 0;
                    return py > base - hh + (px < x + 12 ? (x + 12 - px) * 0.9f : 0) && py < base - bow * 0.4f && px < x + len - bow * 0.1f;
                },
                [&](float, float py) {
                    C3 c = hull * (0.75f + 0.4f * (base - py) / hh);
                    if (py > base - 5) {
                        c = naval ? H(0x3A3E44) : H(0x8A2A20) * 0.8f; // below the load line
                    }
                    return c;
                });
        // A warship has its bridge near the middle, a freighter at the stern, which leaves the
        // rest of the deck for containers.
        const float sx = x + len * (naval ? 0.42f : 0.12f);
        const BuildingLook bridge = Look(naval ? H(0x8A949E) : H(0xECE8E0), H(0x6A6A6A), 0, 3, 3, 3, 4);
        Building(a, sx, base - hh, naval ? 54 : 40, naval ? 30 : 36, bridge, seed + static_cast<uint32_t>(x), land.haze, 0.05f);
        if (naval) {
            // Mast with radar, a gun forward.
            for (int k = 0; k < 34; ++k) {
                a.Put(static_cast<int>(sx + 26), static_cast<int>(base - hh - 30 - k), H(0x4A525C));
            }
            a.Shape(sx + 18, base - hh - 60, sx + 36, base - hh - 56, [](float, float) { return true; }, [](float, float) { return H(0x5A626C); });
            const float gx = x + len * 0.8f;
            a.Shape(gx - 10, base - hh - 9, gx + 10, base - hh, [](float, float) { return true; },
                    [&](float px, float) { return H(0x7A848E) * (px < gx ? 1.1f : 0.85f); });
            for (int k = 0; k < 22; ++k) {
                a.Put(static_cast<int>(gx + 8 + k), static_cast<int>(base - hh - 6 - k * 0.15f), H(0x4A525C));
            }
        } else {
            // Containers stacked along the deck.
            for (float cx = sx + 46; cx < x + len - 34; cx += 17) {
                for (int row = 0; row < 2; ++row) {
                    // The place and the layer choose the colour through the hash, so that each box
                    // keeps its colour on every run.
                    const C3 box = std::array<C3, 5>{H(0xB84A2A), H(0x2A6A9A), H(0x4A8A4A), H(0xC8A02A), H(0x8A8A8A)}[Hash(static_cast<int>(cx), row, seed) % 5];
                    a.Shape(cx, base - hh - 10 * (row + 1), cx + 16, base - hh - 10 * row - 0.5f, [](float, float) { return true; },
                            [&](float px, float py) { return box * (std::fmod(px, 2.0f) < 1 ? 0.9f : 1.0f) * (py - (base - hh - 10 * (row + 1)) < 1.5f ? 1.2f : 1.0f); });
                }
            }
        }
    }
    for (float x = 80; x < a.W(); x += 260) {
        // After the ships, since the cranes stand on the quay, nearer to the eye.
        Crane(a, x, quay, 96, 80, naval ? H(0x8A929A) : H(0xD88A2A));
    }
    // Bollards on the quay.
    for (float x = 20; x < a.W(); x += 120) {
        a.Shape(x, quay + 2, x + 8, quay + 12, [](float, float) { return true; },
                [&](float px, float) { return H(0x2E2E30) * (px - x < 3 ? 1.5f : 1.0f); });
    }
    return a.Finish();
}

Image Airfield(uint32_t seed, bool heliport)
{
    Art a = GroundArt();
    Land land = FacilityLand(seed);
    PaintBackdrop(a, land);
    // Terminal, hangars and the tower.
    if (!heliport) {
        Building(a, 80, 94, 220, 14, Look(H(0xD8D8D4), H(0x8A8A8A), 0, 6, 5, 2, 3), seed + 1, land.haze, 0.3f);
        for (float x = 560; x < 900; x += 120) {
            a.Shape(x, 70, x + 100, 96,
                    [&](float px, float py) {
                        // From -1 to 1 across the hangar, which is 100 wide. The square root makes
                        // a rounded roof 26 rows high, and the middle part of the lower rows is
                        // darkened as an open door.
                        const float dx = (px - x - 50) / 50;
                        return py > 96 - 26 * std::sqrt(std::max(0.0f, 1 - dx * dx));
                    },
                    [&](float px, float py) {
                        const float dx = (px - x - 50) / 50;
                        const float ribs = std::fmod(px, 6.0f) < 1 ? 0.9f : 1;
                        return Lerp(H(0x8A9098) * (0.7f + 0.4f * Sat(0.6f - dx)) * ribs, land.haze, 0.25f) * (py > 86 && std::fabs(dx) < 0.6f ? 0.5f : 1);
                    });
        }
        Building(a, 360, 96, 10, 44, Look(H(0xE0DED8), H(0x6A6A6A), 0, 0, 0, 0, 0), seed + 2, land.haze, 0.2f);
        Building(a, 352, 52, 26, 10, Look(H(0x3A5A7A), H(0x4A4A4A), 0, 3, 6, 1, 2), seed + 3, land.haze, 0.2f);
    } else {
        Building(a, 120, 95, 90, 18, Look(H(0xD4D0C8), H(0x7A7A7A), 0, 5, 4, 3, 4), seed + 1, land.haze, 0.3f);
        Building(a, 640, 96, 140, 22, Look(H(0x9AA0A4), H(0x6A6A6A), 0, 0, 0, 0, 0), seed + 2, land.haze, 0.3f);
    }
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 grass = GrassTexture(p, H(0x7A9A4A), H(0xA8A460), seed);
        if (heliport) {
            // The pad: a circle with an H on concrete.
            const float dx = p.x + 2.0f, dz = (p.z - 2.6f) * 1.0f;
            const float r = std::sqrt(dx * dx + dz * dz);
            if (p.py > 105) {
                C3 c = PavedTexture(p, H(0xA8A8A4), seed + 2, 1.5f);
                // A ring in world units, so perspective flattens it by itself.
                if (std::fabs(r - 1.1f) < 0.07f) {
                    c = H(0xE8E0C0);
                }
                // Two uprights at 0.42 either side and a bar between them, all within 0.6 in
                // depth. It is tested after the ring and would win where they met.
                if (std::fabs(dz) < 0.6f && (std::fabs(std::fabs(dx) - 0.42f) < 0.09f || (std::fabs(dx) < 0.42f && std::fabs(dz) < 0.08f))) {
                    c = H(0xF0F0F0);
                }
                return c;
            }
            return grass;
        }
        // The runway across the middle ground with its centre line and edge marks.
        if (p.py > 120 && p.py < 205) {
            C3 c = PavedTexture(p, H(0x56585C), seed + 3);
            const float mid = 160;
            if (std::fabs(p.py - mid) < 1.2f && std::fmod(std::fabs(p.x) + 50, 3.0f) < 1.6f) {
                c = H(0xECECE4);
            }
            if (p.py < 124 || p.py > 201) {
                c = H(0xE4E4DC);
            }
            return c;
        }
        if (p.py > 96 && p.py < 120 && std::fabs(p.x - 0.6f) < 0.0f) {
            return grass;
        }
        return grass;
    }, 96);
    if (!heliport) {
        Tufts(a, land, 300, 210, H(0x6A8A40), seed + 5, 7);
    }
    return a.Finish();
}

// ---------------------------------------------------------------------------------------------
// Military and works

void Sandbags(Art& a, float x0, float x1, float base, float h, uint32_t seed)
{
    // Three layers, the middle one shifted by half a bag as in a wall. Each layer rises by only
    // 0.8 of a bag's height, so the upper bags overlap the lower ones and no ground shows between
    // them.
    for (float row = 0; row < 3; ++row) {
        for (float x = x0 + (static_cast<int>(row) % 2) * h; x < x1; x += h * 2) {
            const float cy = base - h * 0.5f - row * h * 0.8f;
            a.Shape(x, cy - h * 0.5f, x + h * 2, cy + h * 0.5f,
                    [&](float px, float py) {
                        // Each bag is an ellipse twice as wide as it is long in the other
                        // direction, from x to x + 2h, with a light upper left.
                        const float dx = (px - x - h) / h, dy = (py - cy) / (h * 0.5f);
                        return dx * dx + dy * dy < 1;
                    },
                    [&](float px, float py) {
                        const float dx = (px - x - h) / h, dy = (py - cy) / (h * 0.5f);
                        const float l = Sat(0.65f - 0.3f * dx - 0.5f * dy);
                        return H(0xB8A47C) * (0.55f + 0.6f * l) * (0.9f + 0.2f * Noise(px, py, seed));
                    });
        }
    }
}

void Wire(Art& a, float x0, float x1, float base, float h)
{
    // A post every 40 columns, as high as the wire.
    for (float x = x0; x < x1; x += 40) {
        for (int k = 0; k < h; ++k) {
            a.Put(static_cast<int>(x), static_cast<int>(base - k), H(0x4A3E34));
        }
    }
    // Two waves a quarter turn apart, repeating every 8 columns, look like a rolled coil. Half
    // steps touch each column twice, which makes the thin strokes stronger without gaps where they
    // are steep.
    for (float x = x0; x < x1; x += 0.5f) {
        const float t = std::fmod(x, 8.0f) / 8;
        a.Put(static_cast<int>(x), static_cast<int>(base - h * 0.5f + std::sin(t * 6.283f) * h * 0.4f), H(0x5A5A5A), 0.7f);
        a.Put(static_cast<int>(x), static_cast<int>(base - h * 0.5f + std::cos(t * 6.283f) * h * 0.4f), H(0x5A5A5A), 0.5f);
    }
}

Image ArmyBase(uint32_t seed)
{
    Art a = GroundArt();
    Land land = FacilityLand(seed);
    PaintBackdrop(a, land);
    Rng rng(seed);
    for (float x = 0; x < a.W(); x += rng.In(170, 220)) {
        Building(a, x, 98, rng.In(120, 150), 22, Look(H(0x8A9272), H(0x5A6048), 1, 5, 5, 9, 6), static_cast<uint32_t>(x), land.haze, 0.12f);
    }
    // A watchtower.
    for (int k = 0; k < 40; ++k) {
        a.Put(300, 110 - k, H(0x4A4034));
        a.Put(318, 110 - k, H(0x4A4034));
    }
    Building(a, 296, 70, 26, 10, Look(H(0x6A6048), H(0x4A4A3A), 1, 4, 4, 3, 3), seed + 4, land.haze, 0.15f);
    for (float x = 0; x < a.W(); x += 16) {
        for (int k = 0; k < 14; ++k) {
            a.Put(static_cast<int>(x), 114 - k, H(0x6A6A64));
        }
    }
    for (int x = 0; x < a.W(); ++x) {
        for (int k = 0; k < 3; ++k) {
            a.Put(x, 102 + k * 4, H(0x8A8A84), 0.45f);
        }
    }
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // Gravel first, and the worn tracks are mixed in only below row 98.
        C3 c = SoilTexture(p, H(0xA89A7C), H(0x7A6E58), seed + 2, 1.3f);
        if (p.py < 98) {
            return c;
        }
        // Tracks worn into the gravel.
        const float track = std::fabs(std::sin(p.x * 2.2f + Fbm(p.z * 0.2f, 0, seed, 2) * 3));
        // The lines where the sine is near 0 become wheel tracks that run away from the eye,
        // weaker with distance and gone when a pixel spans a sixth of a unit.
        return c * (1 - 0.12f * Step(0.2f, 0.0f, track) * Sat(1 - p.foot * 6));
    }, 97);
    return a.Finish();
}

Image OilField(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 90);
    land.sky.horizon = H(0xE8DCC8);
    land.haze = H(0xD8CCB4);
    land.ranges.push_back(Range(land, 87, 10, 200, H(0xB8A88A), H(0x8A7A64), 0.5f, seed + 1, 0.2f));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return SoilTexture(p, H(0xC8B08A), H(0x8A7454), seed + 2, 1.2f); });
    // Derricks: lattice towers.
    auto derrick = [&](float x, float base, float h, float fade) {
        const C3 c = Lerp(H(0x3A3430), land.haze, fade);
        const float w = h * 0.22f;
        for (int k = 0; k < h; ++k) {
            // Half the width at this height: from 0.22 of the tower's height at the foot, plus
            // one, down to one pixel at the top.
            const float half = w * (1 - k / h) + 1;
            a.Put(static_cast<int>(x - half), static_cast<int>(base - k), c);
            a.Put(static_cast<int>(x + half), static_cast<int>(base - k), c);
            // A cross-bar every six rows, and a diagonal that runs from the left leg to the right
            // one between two bars.
            if (k % 6 == 0) {
                for (float j = -half; j <= half; ++j) {
                    a.Put(static_cast<int>(x + j), static_cast<int>(base - k), c, 0.8f);
                }
            }
            const float diag = std::fmod(k, 6.0f) / 6;
            a.Put(static_cast<int>(x - half + 2 * half * diag), static_cast<int>(base - k), c, 0.6f);
        }
    };
    derrick(120, 100, 56, 0.3f);
    derrick(330, 104, 70, 0.2f);
    derrick(700, 98, 48, 0.4f);
    derrick(880, 102, 60, 0.25f);
    // A pump jack in the middle ground and a flare.
    Tank(a, 420, 100, 36, 18, H(0xB8B4A8));
    Tank(a, 462, 101, 30, 16, H(0xB0ACA0));
    for (int k = 0; k < 44; ++k) {
        a.Put(560, 100 - k, H(0x5A5A5A));
    }
    // A short orange plume just above the pipe's end is the flame; the dark one starting 12 rows
    // higher is its smoke and is painted over its tip.
    Plume(a, 560, 52, 16, 5, H(0xFF9A2A), 1, seed + 5, 0.1f);
    Plume(a, 560, 40, 60, 14, H(0x2E2A28), 0.6f, seed + 6, 0.6f);
    Rocks(a, land, 12, 100, 336, H(0x8A7A64), seed + 3, 9);
    return a.Finish();
}

Image NuclearPlant(uint32_t seed)
{
    Art a = GroundArt();
    Land land = FacilityLand(seed);
    PaintBackdrop(a, land);
    auto coolingTower = [&](float cx, float base, float h, float w) {
        // The box has the width at the foot, the widest part of the tower, so nothing is cut off.
        a.Shape(cx - w, base - h, cx + w, base,
                [&](float px, float py) {
                    const float t = (base - py) / h;
                    // The waist lies at 0.68 of the height with 0.62 of the foot's width. From
                    // there the curve widens to the full width at the ground and to 0.73 at the
                    // mouth. The colour function repeats the formula and has to follow any change.
                    const float half = w * (0.62f + 0.38f * std::pow(std::fabs(t - 0.68f) / 0.68f, 1.6f));
                    return std::fabs(px - cx) < half;
                },
                [&](float px, float py) {
                    const float t = (base - py) / h;
                    const float half = w * (0.62f + 0.38f * std::pow(std::fabs(t - 0.68f) / 0.68f, 1.6f));
                    const float dx = (px - cx) / half;
                    return Lerp(H(0xC8C8C4) * (0.6f + 0.45f * Sat(0.75f - dx * 0.6f)), land.haze, 0.25f);
                });
        // Starts four rows inside the mouth, so that the steam hides the rim.
        Plume(a, cx, base - h + 4, 60, w * 0.8f, H(0xF4F4F4), 0.85f, static_cast<uint32_t>(cx), 0.5f);
    };
    coolingTower(330, 100, 58, 32);
    coolingTower(420, 101, 62, 34);
    coolingTower(800, 98, 54, 30);
    // Reactor domes and the turbine hall.
    const BuildingLook plant = Look(H(0xD8D4CC), H(0x8A8A8A), 0, 0, 0, 0, 0);
    Building(a, 40, 99, 200, 20, plant, seed + 1, land.haze, 0.2f);
    for (float cx : {90.0f, 180.0f}) {
        // A dome is the part of an ellipse above its centre at row 78; the box ends there, and
        // that is what cuts off the lower half. The thin strip painted next closes its foot.
        a.Shape(cx - 28, 52, cx + 28, 78,
                [&](float px, float py) {
                    const float dx = (px - cx) / 28, dy = (py - 78) / 26;
                    return dx * dx + dy * dy < 1;
                },
                [&](float px, float py) {
                    const float l = Sat(0.75f - (px - cx) / 40 - (py - 60) / 60);
                    return Lerp(H(0x8A8A88), H(0xF0F0EC), l);
                });
        a.Shape(cx - 28, 77, cx + 28, 78, [](float, float) { return true; }, [](float, float) { return H(0xC8C4BC); });
    }
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return GrassTexture(p, H(0x7AA04A), H(0xA8A860), seed + 2); }, 97);
    // The fence comes after the ground, as it stands in front of the plant: posts every 14 columns
    // and one rail across.
    for (float x = 0; x < a.W(); x += 14) {
        for (int k = 0; k < 12; ++k) {
            a.Put(static_cast<int>(x), 116 - k, H(0x7A7E82));
        }
    }
    for (int x = 0; x < a.W(); ++x) {
        a.Put(x, 105, H(0x8A8E92), 0.6f);
    }
    return a.Finish();
}

Image MissileBase(uint32_t seed)
{
    Art a = GroundArt();
    Land land = FacilityLand(seed);
    land.sky.clouds = 0.25f;
    PaintBackdrop(a, land);
    // A launch gantry with a missile standing in it.
    const float gx = 330, base = 96;
    // The body is 10 wide; over the top 12 rows it narrows by 0.4 a row on each side, almost to a
    // point.
    a.Shape(gx - 5, base - 92, gx + 5, base,
            [&](float px, float py) { return std::fabs(px - gx) < 5 - (py < base - 80 ? (base - 80 - py) * 0.4f : 0); },
            [&](float px, float) { return Lerp(H(0xF0F0EC), H(0x9A9A98), Sat((px - gx + 5) / 10)); });
    // Two red masts beside the missile, joined by an arm every eight rows that reaches over to it.
    for (int k = 0; k < 100; ++k) {
        a.Put(static_cast<int>(gx + 14), static_cast<int>(base - k), H(0xC83A2A));
        a.Put(static_cast<int>(gx + 20), static_cast<int>(base - k), H(0xC83A2A));
        if (k % 8 == 0) {
            for (int j = 6; j < 20; ++j) {
                a.Put(static_cast<int>(gx + j), static_cast<int>(base - k), H(0xA82A1A));
            }
        }
    }
    Building(a, 560, 96, 120, 12, Look(H(0xB0B4A8), H(0x7A7E74), 0, 0, 0, 0, 0), seed + 1, land.haze, 0.25f);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = GrassTexture(p, H(0x7A9444), H(0xA4A05C), seed + 2);
        // Silo lids set in concrete aprons.
        for (float sx : {-3.5f, 0.0f, 3.5f}) {
            // The three silos lie 3.5 units away and 3.5 apart, so on the screen they stand 260
            // columns from each other, at row 166.
            const float dx = p.x - sx, dz = (p.z - 3.5f);
            const float r = std::sqrt(dx * dx + dz * dz);
            if (r < 1.2f) {
                c = PavedTexture(p, H(0xB4B0A8), seed + 3);
            }
            // Tested after the apron, whose middle it replaces. The thin dark line across the lid
            // is the joint between its halves.
            if (r < 0.6f) {
                c = H(0x6A6E70) * (std::fabs(dx) < 0.04f ? 0.6f : 1.0f);
            }
        }
        return c;
    }, 97);
    return a.Finish();
}

Image RadarBase(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 92);
    land.ranges.push_back(Range(land, 90, 36, 300, H(0x8AA066), H(0x4E6434), 0.25f, seed + 1, 0));
    PaintBackdrop(a, land);
    for (float cx : {300.0f, 380.0f}) {
        // Each dome is a ball of radius 20 whose lowest three rows are cut off, and a small block
        // is set under it.
        const float base = 72, r = 20;
        a.Shape(cx - r, base - 2 * r, cx + r, base,
                [&](float px, float py) {
                    const float dx = (px - cx) / r, dy = (py - (base - r)) / r;
                    return dx * dx + dy * dy < 1 && py < base - 3;
                },
                [&](float px, float py) {
                    const float l = Sat(0.75f - (px - cx) / (1.5f * r) - (py - base + r) / (1.5f * r));
                    // A line every 6 pixels in both directions stands for the panels' joints.
                    const float panel = (std::fmod(px, 6.0f) < 0.6f || std::fmod(py, 6.0f) < 0.6f) ? 0.9f : 1;
                    return Lerp(H(0x9A9C9C), H(0xFAFAF8), l) * panel;
                });
        a.Shape(cx - 10, base - 4, cx + 10, base + 6, [](float, float) { return true; }, [](float, float) { return H(0xB0ACA4); });
    }
    // A dish on a mast.
    const float dx0 = 140, db = 86;
    for (int k = 0; k < 30; ++k) {
        a.Put(static_cast<int>(dx0), static_cast<int>(db - k), H(0x6A6E72));
    }
    a.Shape(dx0 - 22, db - 52, dx0 + 22, db - 26,
            [&](float px, float py) {
                // An ellipse with its lower part cut by a slanting line, which tips the dish to
                // one side.
                const float ex = (px - dx0) / 22, ey = (py - (db - 39)) / 13;
                return ex * ex + ey * ey < 1 && ey + ex * 0.2f < 0.5f;
            },
            [&](float px, float) { return Lerp(H(0xF0F0EC), H(0x8A8C90), Sat((px - dx0 + 22) / 44)); });
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return GrassTexture(p, H(0x6E9040), H(0xA09C58), seed + 2); }, 93);
    Tufts(a, land, 500, 115, H(0x5A7A34), seed + 3);
    return a.Finish();
}

Image Dam(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 98);
    land.ranges.push_back(Range(land, 70, 40, 160, H(0x7E9068), H(0x4A5A3A), 0.3f, seed + 1, 0.5f));
    PaintBackdrop(a, land);
    // The dam's curved wall fills the valley; water spills from its gates.
    for (int x = 0; x < a.W(); ++x) {
        // The crest is lowest... highest in the picture at column 480, row 58, and sinks by about
        // 4.6 rows at column 0, which makes the wall look curved.
        const float top = 58 + 0.00002f * (x - 480) * (x - 480);
        for (int y = static_cast<int>(top); y < 100; ++y) {
            const float t = (y - top) / (100 - top);
            C3 c = H(0xC8C4B8) * (0.95f - 0.25f * t) * (0.92f + 0.12f * Noise(x * 0.3f, y * 0.3f, seed));
            if (std::fmod(x + 0.0f, 60.0f) < 2) {
                c = c * 0.85f;
            }
            // Counts through 60 columns from column 120; the added 600 keeps the value from going
            // negative at the left. Between columns 120 and 420 this gives five gates of just
            // under 20 columns each.
            const float gate = std::fmod(x - 120.0f + 600, 60.0f);
            if (x > 120 && x < 420 && gate > 20 && gate < 40 && y > top + 6) {
                const float foam = Noise(x * 0.5f, y * 0.15f, seed + 2);
                c = Lerp(H(0xA8C4D4), H(0xFFFFFF), foam);
            }
            if (y < top + 3) {
                c = H(0x8A8680);
            }
            a.Put(x, y, c);
        }
    }
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = PavedTexture(p, H(0xA8A498), seed + 3, 1.8f);
        return c;
    }, 100);
    // The railing is drawn after the ground, so it stands in front of the wall: three rows of rail
    // and a short post every 20 columns.
    for (int x = 0; x < a.W(); ++x) {
        for (int k = 0; k < 3; ++k) {
            a.Put(x, 104 + k, H(0x7A7670));
        }
        if (x % 20 < 3) {
            for (int k = 0; k < 10; ++k) {
                a.Put(x, 104 - k, H(0x8A8680));
            }
        }
    }
    return a.Finish();
}

Image Tunnel(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 100);
    land.sky.clouds = 0.35f;
    // A single high range serves as the mountain. Its foot lies below the horizon, and the ground
    // takes over at row 104.
    RidgeLook mount = Range(land, 104, 80, 220, H(0x7A8A6A), H(0x3E4A34), 0.1f, seed + 1, 0.6f);
    mount.base = 104;
    land.ranges.push_back(mount);
    PaintBackdrop(a, land);
    // The portal: a dark arch in a concrete face.
    const float cx = 260, base = 106, w = 50, h = 48;
    a.Shape(cx - w - 14, base - h - 14, cx + w + 14, base,
            [&](float px, float py) { return std::fabs(px - cx) < w + 14 && py > base - h - 14; },
            [&](float px, float py) { return H(0xB8B4A8) * (0.85f + 0.15f * Noise(px * 0.4f, py * 0.4f, seed)); });
    // Straight sides for the lower 0.45 of the height, and above them half an ellipse that reaches
    // the top at base - h. It is painted over the concrete face, which leaves a frame 14 wide.
    a.Shape(cx - w, base - h, cx + w, base,
            [&](float px, float py) {
                const float dx = (px - cx) / w, dy = (py - (base - h * 0.45f)) / (h * 0.55f);
                return py > base - h * 0.45f || dx * dx + dy * dy < 1;
            },
            [&](float, float py) { return H(0x101214) * (1 + 0.5f * (py - (base - h)) / h); });
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = GrassTexture(p, H(0x6A8A40), H(0x9A9258), seed + 2);
        // The road runs from the front up to the portal.
        const float t = Sat((p.py - land.view.horizon) / (a.Ht() - land.view.horizon));
        // The road's middle is chosen on the screen, from column 260 at the horizon to 190 at the
        // bottom, and turned into world x for this row. The width is then compared in world units,
        // so the road narrows toward the portal.
        const float centre = (cx - 70 * t - land.view.cx) * p.z / land.view.focal;
        const float road = std::fabs(p.x - centre);
        if (road < 1.6f) {
            c = PavedTexture(p, H(0x5A5C60), seed + 3);
            if (road < 0.05f && std::fmod(p.z, 1.0f) < 0.5f) {
                c = H(0xE8E4D4);
            }
        }
        return c;
    }, 104);
    Rocks(a, land, 20, 110, 336, H(0x8A8478), seed + 4, 12);
    return a.Finish();
}

Image Fortress(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 98);
    land.ranges.push_back(Range(land, 90, 14, 240, H(0x94A8BC), H(0x70849A), 0.55f, seed + 1, 0.1f));
    PaintBackdrop(a, land);
    // Curtain walls with bastions, stone coursed in rows.
    for (int x = 0; x < a.W(); ++x) {
        // A bastion 100 columns wide every 320, the first centred on column 80, and 14 rows higher
        // than the wall.
        const float bastion = std::fabs(std::fmod(x + 80.0f, 320.0f) - 160) < 50 ? 14 : 0;
        const float top = 58 - bastion;
        for (int y = static_cast<int>(top); y < 104; ++y) {
            const float course = std::fmod(y + 0.0f, 6.0f) < 1 ? 0.8f : 1;
            // Every second course is shifted by half a stone, so that the joints do not line up.
            const float joint = std::fmod(x + (static_cast<int>(y / 6) % 2) * 6.0f, 12.0f) < 1 ? 0.85f : 1;
            C3 c = H(0xA89C84) * course * joint * (0.85f + 0.25f * Noise(x * 0.2f, y * 0.2f, seed));
            c = c * (1 - 0.25f * (y - top) / (104 - top));
            // In the top five rows every second stretch of 7 columns is left out, and the sky
            // already painted there shows through.
            if (y < top + 5 && std::fmod(x + 0.0f, 14.0f) < 7) {
                continue; // crenels
            }
            if (bastion > 0 && std::fmod(x + 0.0f, 40.0f) < 3 && y > top + 14 && y < top + 22) {
                c = H(0x1A1814);
            }
            a.Put(x, y, Lerp(c, land.haze, 0.12f));
        }
    }
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return SoilTexture(p, H(0x9A8E6A), H(0x6A6044), seed + 2, 1.4f); }, 103);
    Tufts(a, land, 300, 120, H(0x6A7A3A), seed + 3, 7);
    return a.Finish();
}

Image Bridge(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 84);
    land.ranges.push_back(Range(land, 82, 18, 220, H(0x8AA06A), H(0x5A7044), 0.4f, seed + 1, 0.2f));
    PaintBackdrop(a, land);
    // The river far below, seen past the parapet.
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // Above row 100 the river is seen behind the bridge; from there on the deck fills the
        // picture.
        if (p.py < 100) {
            return WaterTexture(p, H(0x2E5266), land.sky.horizon, seed + 2, 0.7f);
        }
        C3 c = PavedTexture(p, H(0x5C5E62), seed + 3);
        if (std::fabs(p.py - 215) < 1.5f && std::fmod(std::fabs(p.x) + 50, 4.0f) < 2.2f) {
            c = H(0xE8E4D4);
        }
        return c;
    }, 85);
    // Steel trusses rise behind the deck.
    const C3 steel = H(0x4A6A8A);
    for (int x = 0; x < a.W(); ++x) {
        const float panel = std::fmod(x + 0.0f, 64.0f);
        for (int y = 34; y < 102; ++y) {
            // The top beam, the bottom beam and an upright at the start of each 64-column panel.
            // The diagonal added below crosses from the top left to the bottom right of the panel
            // over 54 rows.
            bool on = y < 38 || (y > 92 && y < 96) || panel < 4;
            const float t = (y - 38) / 54.0f;
            on = on || std::fabs(panel - t * 64) < 2.0f;
            if (on) {
                a.Put(x, y, steel * (panel < 2 ? 1.2f : 0.9f) * (y < 36 ? 1.2f : 1));
            }
        }
    }
    // The parapet covers the foot of the truss and the seam between river and deck, so it has to
    // come last.
    for (int x = 0; x < a.W(); ++x) {
        for (int y = 96; y < 104; ++y) {
            a.Put(x, y, H(0x8A8C8E) * (y < 98 ? 1.2f : 0.8f));
        }
    }
    return a.Finish();
}

Image Pillbox(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.clouds = 0.6f;
    land.ranges.push_back(Range(land, 86, 16, 240, H(0x8E9EB0), H(0x6A7A90), 0.55f, seed + 1, 0.1f));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return GrassTexture(p, H(0x6E8040), H(0x9A8E5A), seed + 2); });
    auto bunker = [&](float cx, float base, float w, float h) {
        a.Shape(cx - w, base - h, cx + w, base,
                [&](float px, float py) {
                    const float dx = (px - cx) / w;
                    // The roof is a shallow curve, 0.35 of the height lower at both ends than in
                    // the middle.
                    return py > base - h * (1 - 0.35f * dx * dx);
                },
                [&](float px, float py) {
                    const float dx = (px - cx) / w;
                    C3 c = H(0xA8A49A) * (0.6f + 0.45f * Sat(0.7f - dx * 0.6f)) * (0.85f + 0.25f * Fbm(px * 0.2f, py * 0.2f, seed, 3));
                    // The firing slit is a dark band just above half height, ending short of the
                    // sides.
                    if (std::fabs(py - (base - h * 0.55f)) < h * 0.08f && std::fabs(dx) < 0.55f) {
                        c = H(0x14161A);
                    }
                    return c;
                });
    };
    bunker(250, 122, 80, 34);
    bunker(700, 110, 56, 24);
    Wire(a, 0, a.W(), 116, 12);
    Sandbags(a, 380, 520, 110, 7, seed + 3);
    Tufts(a, land, 400, 120, H(0x5E7034), seed + 4);
    return a.Finish();
}

Image Trench(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.sky.top = H(0x6A7C94);
    land.sky.horizon = H(0xC8C4BC);
    land.haze = H(0xBEB8AC);
    land.sky.clouds = 0.7f;
    land.ranges.push_back(Range(land, 86, 10, 260, H(0x9A9A92), H(0x74746C), 0.55f, seed + 1, 0.1f));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = SoilTexture(p, H(0x8A7A5A), H(0x4E4232), seed + 2, 1.5f);
        // Shell craters: dark bowls with lit far rims.
        const CellHit crater = Cells(p.x * 0.45f, p.z * 0.8f, seed + 4);
        // A quarter of the cells hold a crater, and only where a pixel spans less than 0.2 units,
        // about row 124 and below; beyond that they would be specks.
        if ((crater.id & 3) == 0 && p.foot < 0.2f) {
            // 1 at the crater's edge, 0.32 lattice units from its point. Inside it is darkest in
            // the middle, and a lighter ring runs on to 1.35.
            const float r = crater.f1 / 0.32f;
            if (r < 1) {
                c = c * (0.55f + 0.35f * r * r);
            } else if (r < 1.35f) {
                c = c * 1.18f;
            }
        }
        // Zig-zag trench lines: a dark cut with the spoil heaped in front of it.
        for (float tz : {3.2f, 7.5f}) {
            // A triangle wave along x bends the line. At 3.2 units it swings between 3.2 and 3.52,
            // and the swing grows with the distance so that the far trench still looks bent.
            const float zig = tz + 0.3f * tz / 3 * std::fabs(std::fmod(p.x * 0.35f + 100, 2.0f) - 1);
            // The distance from the trench's middle in half widths; negative is nearer to the eye,
            // so the spoil lies on the near side. The width also grows with the distance.
            const float d = (p.z - zig) / (tz * 0.09f);
            if (std::fabs(d) < 1) {
                c = H(0x261E16) * (1.2f + d * 0.5f);
            } else if (d < -1 && d > -1.8f) {
                c = Lerp(c, H(0xA89670), 0.7f);
            }
        }
        return c;
    });
    Sandbags(a, 60, 340, 176, 6, seed + 5);
    Sandbags(a, 560, 860, 176, 6, seed + 6);
    Wire(a, 0, a.W(), 116, 8);
    Scatter(a, land.view, 8, 92, 110, seed + 7, [&](float x, float y, float s, float) {
        for (int k = 0; k < 60 * (0.3f + s); ++k) {
            a.Put(static_cast<int>(x), static_cast<int>(y - k), H(0x3A3228));
        }
    });
    return a.Finish();
}

Image Ruins(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed, 92);
    land.sky.top = H(0x6A7A90);
    land.sky.horizon = H(0xC8BCAC);
    land.haze = H(0xB8ACA0);
    land.sky.clouds = 0.7f;
    PaintSky(a, land.sky, land.view.horizon);
    Rng rng(seed);
    for (float x = -10; x < a.W(); x += rng.In(50, 90)) {
        const float w = rng.In(30, 60), h = rng.In(20, 60), base = rng.In(94, 100);
        // A broken wall: its top is jagged, its windows empty.
        a.Shape(x, base - h, x + w, base,
                [&](float px, float py) {
                    // The broken top lies between 0.4 and 1 of the height. The wall's x is the
                    // second coordinate of the noise, so no two walls share an outline.
                    const float jag = h * (0.4f + 0.6f * Fbm(px / 9.0f, x, seed, 3));
                    return py > base - jag;
                },
                [&](float px, float py) {
                    C3 c = H(0xA0968A) * (0.75f + 0.3f * Noise(px * 0.3f, py * 0.3f, seed));
                    if (std::fmod(px - x, 12.0f) > 6 && std::fmod(base - py, 14.0f) > 7) {
                        c = H(0x2A2624);
                    }
                    return Lerp(c, land.haze, 0.25f);
                });
    }
    Plume(a, 300, 96, 90, 20, H(0x5A5450), 0.7f, seed + 2, 0.6f);
    Plume(a, 760, 98, 70, 16, H(0x6A6460), 0.55f, seed + 3, 0.6f);
    PaintGround(a, land.view, land.haze, land.fog,
                [&](const GroundPoint& p) { return SoilTexture(p, H(0x9A8E80), H(0x5A524A), seed + 4, 1.6f); }, 96);
    // The rubble is painted last and thickest toward the back, where it covers the feet of the
    // walls.
    Rocks(a, land, 90, 98, 336, H(0x9A9084), seed + 5, 12);
    return a.Finish();
}

Image Developed(uint32_t seed)
{
    Art a = GroundArt();
    Land land = FacilityLand(seed, 90);
    PaintBackdrop(a, land);
    Skyline(a, land, 92, 12, 24, 20, 36, {Look(H(0xC8C4BA), H(0x7A7A7A), 0, 2, 2, 3, 3)}, seed + 1, 0.45f, 40);
    Crane(a, 300, 104, 62, 80, H(0xE0A020));
    Crane(a, 760, 100, 56, 66, H(0xE0A020));
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        C3 c = SoilTexture(p, H(0xB49A74), H(0x8A6E4E), seed + 2, 1.1f);
        // Graded terraces and wheel ruts.
        const float rut = std::fabs(std::sin(p.x * 3 + p.z * 0.2f));
        // Ruts run nearly straight away from the eye and fade with distance.
        c = c * (1 - 0.1f * Step(0.15f, 0.0f, rut) * Sat(1 - p.foot * 5));
        // A thin dark edge every six units in depth looks like the step of a terrace.
        if (std::fmod(p.z, 6.0f) < 0.12f) {
            c = c * 0.8f;
        }
        return c;
    });
    Scatter(a, land.view, 10, 100, 160, seed + 3, [&](float x, float y, float s, float) {
        // Heaps of earth.
        Rock(a, x, y, 30 * s + 4, H(0xA08460), static_cast<uint32_t>(x), land.haze, 0.1f);
    });
    return a.Finish();
}

Image Road(uint32_t seed)
{
    Art a = GroundArt();
    Land land = DayLand(seed);
    land.ranges.push_back(Range(land, 86, 16, 250, H(0x90A4BC), H(0x6C809A), 0.55f, seed + 1, 0.1f));
    land.ranges.push_back(TreeLine(land, 89, 6, H(0x3E5A30), 0.4f, seed + 2));
    PaintBackdrop(a, land);
    PaintGround(a, land.view, land.haze, land.fog, [&](const GroundPoint& p) {
        // The road lies level across the picture, between fixed screen rows, and the meadow fills
        // the rest. The white lines are its outermost rows.
        if (p.py > 138 && p.py < 232) {
            C3 c = PavedTexture(p, H(0x505256), seed + 3);
            if (p.py < 141 || p.py > 229) {
                c = H(0xE8E4DC);
            }
            if (std::fabs(p.py - 185) < 1.3f && std::fmod(std::fabs(p.x) + 50, 3.0f) < 1.6f) {
                c = H(0xF0D040);
            }
            return c;
        }
        return GrassTexture(p, H(0x6E9640), H(0xA4A05A), seed);
    });
    // Telegraph poles along the far verge.
    for (float x = 10; x < a.W(); x += 130) {
        // The poles stand 130 columns apart from column 10. The wire drawn below uses the same two
        // numbers and the row of the cross-arms, so they must be changed together.
        for (int k = 0; k < 46; ++k) {
            a.Put(static_cast<int>(x), 134 - k, H(0x5A4634));
        }
        for (int k = -6; k <= 6; ++k) {
            a.Put(static_cast<int>(x) + k, 92, H(0x5A4634));
        }
    }
    for (int x = 0; x < a.W(); ++x) {
        // No sag at a pole and 3 rows halfway: column 75 gives 1365 mod 130 = 65, half a span. The
        // added 1300 is ten whole spans and keeps the remainder from being negative at the left
        // edge.
        const float sag = 3 * std::pow(std::sin(std::fmod(x - 10.0f + 1300, 130.0f) / 130 * 3.14159f), 2.0f);
        a.Put(x, static_cast<int>(92 + sag), H(0x2A2A2A), 0.5f);
    }
    Woods(a, land, 16, 112, H(0x3C5A2A), seed + 4, 0.2f, 40);
    return a.Finish();
}

// ---------------------------------------------------------------------------------------------
// The sea, in frames of its waves

/// Water seen from a low eye, at @p phase (radians) of its waves' travel: a few wave trains
/// give each point a slope; the slope turns the view ray, which picks up the sky (more of it
/// at grazing angles) or looks into the deep. Trains finer than a pixel fade out, so the far sea
/// settles into the horizon's reflection. @p rough scales the waves (and above 1 brings foam).
C3 WaveTexture(const GroundPoint& p, C3 deep, C3 skyLow, C3 skyHigh, float phase, float rough, uint32_t seed)
{
    struct Train {
        // kx and kz are the wave numbers across and in depth, so larger ones mean shorter waves.
        // The offset is a starting angle, and the speed tells how far the train moves for one unit
        // of phase.
        float kx, kz, amp, offset, speed;
    };
    static constexpr Train trains[] = {{0.35f, 1.55f, 0.045f, 0.0f, 1.0f},
                                       {-0.8f, 2.6f, 0.03f, 1.3f, 1.25f},
                                       {1.5f, 4.4f, 0.02f, 2.1f, 1.6f},
                                       {-1.9f, 6.8f, 0.013f, 4.0f, 2.1f},
                                       {2.6f, 9.5f, 0.009f, 0.7f, 2.5f},
                                       {-3.5f, 13.0f, 0.0065f, 2.9f, 2.9f},
                                       {4.1f, 18.0f, 0.0045f, 5.1f, 3.4f},
                                       {-1.1f, 25.0f, 0.003f, 3.3f, 4.0f}};
    float h = 0, dx = 0, dz = 0;
    const float warp = 2.2f * Fbm(p.x * 0.15f, p.z * 0.25f, seed, 3);
    for (const Train& t : trains) {
        const float k = std::sqrt(t.kx * t.kx + t.kz * t.kz);
        // A train goes out as its waves near the size of a pixel. The shortest, with kz 25, is
        // gone at a foot of 0.058, while the longest lasts to 0.91.
        const float fade = Sat(1.3f - k * p.foot * 0.9f);
        if (fade <= 0) {
            continue;
        }
        const float a = t.amp * rough * fade;
        // The noise bends the crests, in proportion to the wave number. Only the phase term
        // changes between frames, so the same sea moves on and does not become another one.
        const float arg = t.kx * p.x + t.kz * p.z + t.offset + warp * (k / 4) + phase * t.speed;
        // The height and both slopes are summed together; the slopes are the exact derivatives of
        // the sine. All heights together reach at most 0.131 × rough.
        h += a * std::sin(arg);
        dx += a * t.kx * std::cos(arg);
        dz += a * t.kz * std::cos(arg);
    }
    // Chop: small wind waves break the long ones' reflections into glints.
    {
        const float e = 0.04f;
        auto chop = [&](float x, float z) { return Fbm(x * 2.2f, z * 4.5f + phase * 0.4f, seed + 9, 4, 0, p.foot * 4.5f); };
        const float c0 = chop(p.x, p.z);
        const float fade = Sat(1.3f - p.foot * 6);
        // The noise has no simple derivative, so its slope is taken between two points 0.04 apart.
        // The factor keeps the chop well below the large waves.
        dx += (chop(p.x + e, p.z) - c0) / e * 0.022f * rough * fade;
        dz += (chop(p.x, p.z + e) - c0) / e * 0.022f * rough * fade;
    }
    // The surface normal (y up) and the ray from the eye, one unit above the water.
    float nx = -dx, ny = 1, nz = -dz;
    const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nl, ny /= nl, nz /= nl;
    // From the eye at height 1 to the point at (x, 0, z). Both vectors are brought to length 1,
    // since the angles below come from their dot product.
    float vx = p.x, vy = -1, vz = p.z;
    const float vl = std::sqrt(vx * vx + vy * vy + vz * vz);
    vx /= vl, vy /= vl, vz /= vl;
    const float dot = vx * nx + vy * ny + vz * nz;
    // Only the height of the reflected ray is needed, because the sky's colour here depends on
    // nothing but the elevation.
    const float ry = vy - 2 * dot * ny; // the reflected ray's rise
    const float cosi = Sat(-dot);
    // The usual approximation for water: 0.03 looking straight down, 1 at a grazing angle. On flat
    // water it gives 0.03 at z = 1 and 0.36 at z = 5, so the near sea shows its depth and the far
    // sea the sky.
    const float fresnel = 0.03f + 0.97f * std::pow(1 - cosi, 5.0f);
    const C3 sky = Lerp(skyLow, skyHigh, Sat(ry * 3.5f));
    // Wave faces turned toward the eye show the lit water inside them.
    const C3 body = deep * (0.8f + 0.6f * Sat(0.5f + dz * 3));
    C3 c = Lerp(body, sky, Sat(fresnel * 1.15f));
    if (rough > 1) {
        // Whitecaps break on the crests, streaked by the wind.
        const float foam = Fbm(p.x * 5.0f, p.z * 11.0f, seed + 5, 4, 0, p.foot * 11);
        // Foam needs both a high crest, from 0.05 to 0.11, and a dense spot in the noise. Like the
        // waves it fades with distance.
        const float cap = Step(0.05f, 0.11f, h) * Step(0.5f, 0.65f, foam);
        c = Lerp(c, H(0xE8F0F2), cap * 0.85f * Sat(1.4f - p.foot * 8));
    }
    return c;
}

struct SeaLook {
    SkyLook sky;
    float horizon = 104;
    C3 deep = H(0x1A4A70);
    C3 haze = H(0xC8DCEC);
    float rough = 1;
    // Chooses the far shore and also changes the water: SeaFrame tints the shallows for 3 and lays
    // floes for 4. Other values leave the water plain.
    int shore = 0; ///< 0 open water, 1 river banks, 2 harbour, 3 a beach, 4 drift ice
};

Art SeaFrame(const SeaLook& s, float phase, uint32_t seed)
{
    // Painted at the final height without a lift, so rows here are the rows of the finished
    // picture and the horizon lies lower than in the ground pictures.
    Art a(kBattleSeaFrameWidth, kTall);
    View view;
    view.horizon = s.horizon;
    view.cx = kBattleSeaFrameWidth / 2.0f;
    // Neither the sky nor the shore depends on the phase. With the same look and seed they come
    // out alike in each frame, and only the water moves.
    PaintSky(a, s.sky, s.horizon);
    Land land;
    land.haze = s.haze;
    land.view = view;
    switch (s.shore) {
    case 1:
        PaintRidge(a, Range(land, s.horizon - 2, 14, 200, H(0x8CA4BC), H(0x687E98), 0.55f, seed + 1, 0.1f), s.horizon + 1);
        PaintRidge(a, TreeLine(land, s.horizon + 1, 9, H(0x3E5A30), 0.25f, seed + 2), s.horizon + 2);
        break;
    case 2: {
        Skyline(a, land, s.horizon, 8, 26, 16, 36, {Look(H(0xB8B4AC), H(0x6A6A6A), 0, 3, 3, 3, 3)}, seed + 1, 0.45f, 10);
        // Cranes first and the quay after them, so that its dark strip covers their feet.
        for (float x = 30; x < a.W(); x += 140) {
            Crane(a, x, s.horizon, 46, 40, H(0xD88A2A) * 0.9f);
        }
        for (int x = 0; x < a.W(); ++x) {
            for (int k = 0; k < 4; ++k) {
                a.Put(x, static_cast<int>(s.horizon) - k, H(0x7A7670));
            }
        }
        break;
    }
    case 3:
        PaintRidge(a, Range(land, s.horizon - 1, 12, 160, H(0x8AAA70), H(0x5A7A4A), 0.4f, seed + 1, 0.2f), s.horizon + 1);
        for (int x = 0; x < a.W(); ++x) {
            for (int k = 0; k < 3; ++k) {
                a.Put(x, static_cast<int>(s.horizon) - k, H(0xE8D8B0));
            }
        }
        break;
    default:
        break;
    }
    PaintGround(a, view, s.haze, 110, [&](const GroundPoint& p) {
        C3 c = WaveTexture(p, s.deep, s.sky.horizon, s.sky.top, phase, s.rough, seed + 3);
        if (s.shore == 3) {
            // Sand shows through the shallow water.
            const float sand = Fbm(p.x * 0.3f, p.z * 0.5f, seed + 4, 4, 0, p.foot * 0.3f);
            // Strongest near the eye and gone at 33 units: the tint follows distance, not a real
            // shoreline.
            c = Lerp(c, H(0x7AC8C0), Sat(0.55f - p.z / 60) * (0.6f + 0.4f * sand));
        }
        if (s.shore == 4) {
            const CellHit cell = Cells(p.x * 0.7f, p.z * 1.3f, seed + 2);
            const float gap = (cell.f2 - cell.f1) / std::max(0.001f, p.foot * 1.3f);
            // Half of the cells stay open here, twice the share of DriftIce, so that ships have
            // water between the floes.
            const bool open = (cell.id & 7) < 4;
            const float floe = open ? 0 : Sat(Step(1.2f, 2.5f, gap) * Sat(1.2f - p.foot * 3) + (p.foot * 3 > 1.2f ? 0.5f : 0));
            const C3 ice = Lerp(H(0xBCD0E2), H(0xF6FAFF), Sat(cell.f1 * 1.2f)) * (0.85f + 0.15f * ((cell.id >> 8) & 255) / 255.0f);
            c = Lerp(c, ice, floe);
        }
        return c;
    });
    return a;
}

Image SeaFrames(const SeaLook& s, uint32_t seed)
{
    // The frames stand side by side in one picture, each kBattleSeaFrameWidth wide.
    Image out(kBattleSeaFrameWidth * kBattleSeaFrames, kTall);
    const std::array<float, 3> phases = {0.0f, 0.9f, 1.8f};
    // Each frame is painted and dithered on its own from the same look and seed; a different seed
    // would make the clouds and the shore jump.
    std::array<Image, 3> frames = {SeaFrame(s, phases[0], seed).Finish(), SeaFrame(s, phases[1], seed).Finish(),
                                   SeaFrame(s, phases[2], seed).Finish()};
    // Shown 0, 1, 2, 1: the fourth column repeats the second.
    const std::array<int, kBattleSeaFrames> order = {0, 1, 2, 1};
    for (int k = 0; k < kBattleSeaFrames; ++k) {
        out.Blit(frames[order[k]], 0, 0, kBattleSeaFrameWidth, kTall, k * kBattleSeaFrameWidth, 0);
    }
    return out;
}

SeaLook OpenSea(uint32_t seed)
{
    // A starting point with fixed clouds and the default calm; callers set the shore, colours and
    // roughness on their copy.
    SeaLook s;
    s.sky.seed = seed;
    s.sky.clouds = 0.4f;
    return s;
}

/// A ship on the deep river (no wave frames): broad water between near banks.
Image DeepRiverShip(uint32_t seed)
{
    SeaLook s = OpenSea(seed);
    s.shore = 1;
    s.deep = H(0x2A4A52);
    s.rough = 0.6f;
    return SeaFrame(s, 0, seed).Finish();
}

/// Under the sea: light falls in shafts from the rippled surface, the deep darkens below, and
/// the bed of sand and rock lies at the bottom.
Image UnderSea(uint32_t seed)
{
    // This picture has a width of its own. It must agree with the width that the job expects for
    // its form, or the job throws.
    Art a(500, kTall);
    for (int y = 0; y < a.Ht(); ++y) {
        const float t = y / 300.0f;
        // The power makes the light fade quickest near the surface.
        const C3 water = Lerp(H(0x2A7CA8), H(0x06203C), std::pow(t, 0.8f));
        for (int x = 0; x < a.W(); ++x) {
            C3 c = water;
            // The surface seen from below.
            if (y < 22) {
                const float ripple = Fbm(x / 18.0f, y / 4.0f, seed, 4);
                c = Lerp(c, H(0xB8E8F4), Step(0.45f, 0.7f, ripple) * (1 - y / 22.0f));
            }
            // Shafts of light, slanting, fading with depth.
            const float shaft = Fbm((x + y * 0.45f) / 30.0f, 0.5f, seed + 1, 3);
            // The noise is read along a slanted line only, so a shaft keeps its brightness from
            // top to bottom. The last factor ends them at t = 0.71, about row 214.
            c = Lerp(c, H(0x9AD8EC), Step(0.55f, 0.75f, shaft) * 0.35f * Sat(1 - t * 1.4f));
            // Suspended motes.
            if (Hash01(x, y, seed + 2) > 0.9975f) {
                c = Lerp(c, H(0xC8E8F0), 0.5f);
            }
            a.At(x, y) = c;
        }
    }
    // The bed.
    for (int x = 0; x < a.W(); ++x) {
        // The bed's upper edge, between rows 262 and 276, different in each column.
        const float top = 262 + 14 * Fbm(x / 70.0f, 0, seed + 3, 5);
        for (int y = static_cast<int>(top); y < a.Ht(); ++y) {
            const float grain = Fbm(x / 6.0f, y / 3.0f, seed + 4, 4);
            C3 c = Lerp(H(0x3A4A50), H(0x8A8A70), grain) * (1 - 0.3f * (y - top) / 40);
            a.Put(x, y, Lerp(c, H(0x0A2A44), 0.35f));
        }
    }
    Rng rng(seed);
    for (int i = 0; i < 9; ++i) {
        const float x = rng.In(0, 500), base = rng.In(272, 298);
        Rock(a, x, base, rng.In(10, 26), H(0x3A4648), seed + i, H(0x0A2A44), 0.3f);
    }
    // Weed swaying up from the bed.
    for (int i = 0; i < 26; ++i) {
        const float x = rng.In(0, 500), base = rng.In(270, 300), h = rng.In(20, 60);
        for (int k = 0; k < h; ++k) {
            // The sway is 0 at the root and grows to 4 pixels at the tip. The number of the stalk
            // shifts the wave, so that they do not bend in step.
            const float sway = std::sin(k / 9.0f + i) * 4 * k / h;
            a.Put(static_cast<int>(x + sway), static_cast<int>(base - k), Lerp(H(0x2A5A3A), H(0x0A2A44), 0.3f + 0.3f * k / h));
            a.Put(static_cast<int>(x + sway + 1), static_cast<int>(base - k), H(0x1A4A2E), 0.6f);
        }
    }
    return a.Finish();
}

// ---------------------------------------------------------------------------------------------
// The sky: strips whose ends join, for the scroll

/// Above the clouds: the deep blue overhead, a sea of cumulus tops below.
Image HighSky(uint32_t seed)
{
    Art a(kWide, kTall);
    SkyLook sky;
    sky.top = H(0x1E4E9E);
    sky.horizon = H(0xB4D0EC);
    sky.clouds = 0.22f;
    sky.cloudScale = 0.5f;
    // The cloud cells are 240 × 0.5 = 120 wide, so this many fit across. The glow is switched off
    // below because it has one centre and would not match at the two ends.
    sky.period = kWide / 120;
    sky.sunGlow = 0;
    sky.seed = seed;
    PaintSky(a, sky, 260);
    // The cloud sea: rows of heaped tops receding to the horizon, lit from above, their valleys
    // in blue shade. Far rows first, each a little lower and larger than the one behind.
    const int rows = 6;
    for (int row = 0; row < rows; ++row) {
        const float t = row / (rows - 1.0f);
        const float base = 194 + 80 * t, height = 10 + 44 * t, cell = 60 + 100 * t;
        // Cut to a whole number of cells, and the cell is then stretched to fit exactly: a width
        // of 1000 with cells of 76 gives 13 cells of 76.9. With a fraction of a cell left over,
        // the strip's ends would not meet.
        const int period = static_cast<int>(kWide / cell);
        const float c0 = kWide / static_cast<float>(period);
        for (int x = 0; x < a.W(); ++x) {
            const float heap = Fbm(x / c0, row * 7.3f, seed + 1 + row, 5, period);
            const float tops = base - height * Sat((heap - 0.3f) / 0.5f);
            for (int y = std::max(0, static_cast<int>(tops)); y < a.Ht(); ++y) {
                // Three billows to each heap, so the period has to be three times as large as
                // well.
                const float billow = Fbm(x / (c0 / 3), y / 14.0f, seed + 20 + row, 4, period * 3);
                const float edge = tops + (billow - 0.5f) * 10 * (0.5f + t);
                // The rows above the billowed edge are skipped, which roughens the outline of the
                // heaps. The fill goes on to the bottom, and the next, nearer row covers most of
                // it.
                if (y < edge) {
                    continue;
                }
                const float depth = std::min(0.55f, (y - edge) / (24 + 40 * t));
                const float lit = Sat(1.0f - depth + (billow - 0.5f) * 1.3f);
                C3 c = Lerp(H(0x7E96BC), H(0xFFFFFF), lit);
                c = Lerp(c, H(0xC4D6EC), (1 - t) * 0.45f);
                // Softens the edge over about one row, from the distance between the pixel and the
                // billowed outline.
                a.Put(x, y, c, Sat(y - edge + 0.5f));
            }
        }
    }
    return a.Finish();
}

/// Low over the land: a hazy horizon with country far below, clouds passing.
Image LowSky(uint32_t seed)
{
    Art a(kWide, kTall);
    SkyLook sky;
    sky.top = H(0x3A6EBC);
    sky.horizon = H(0xD0E0EC);
    sky.clouds = 0.5f;
    // With the default scale a cell is 240 wide. The hills below use the same width for their
    // peaks and so the same period.
    sky.period = kWide / 240;
    sky.sunGlow = 0;
    sky.seed = seed;
    const float horizon = 190;
    PaintSky(a, sky, horizon);
    Land land;
    land.haze = H(0xC4D4E0);
    RidgeLook hills = Range(land, horizon, 12, 240, H(0x8A9EB4), H(0x6A7E96), 0.6f, seed + 1, 0.2f);
    hills.period = kWide / 240;
    PaintRidge(a, hills, horizon + 1);
    // Fields and woods far below, foreshortened toward the horizon.
    for (int y = static_cast<int>(horizon); y < a.Ht(); ++y) {
        const float t = (y - horizon) / (a.Ht() - horizon);
        // From 6 at the horizon down to 1 at the bottom: far fields are squeezed more, which gives
        // the ground its depth without the perspective of PaintGround, whose world x would not
        // join at the ends.
        const float rows = 1 + 5 * (1 - t);
        for (int x = 0; x < a.W(); ++x) {
            const float u = x / 48.0f, v = y * rows / 16.0f;
            const float patch = Fbm(u, v, seed + 2, 5, kWide / 48);
            // The noise is below 1, so the product gives 0 to 5; the limit in the lookup guards
            // the upper end.
            const int field = static_cast<int>(patch * 6);
            static const C3 colours[] = {H(0x4A6A34), H(0x6A8A44), H(0x8AA052), H(0xA8A462), H(0x5A7A3A), H(0x7A8A4A)};
            C3 c = colours[std::min(5, field)] * (0.9f + 0.2f * Fbm(x / 6.0f, y / 3.0f, seed + 3, 3, kWide / 6));
            c = Lerp(c, land.haze, Sat(0.75f - t * 0.6f));
            a.Put(x, y, c);
        }
    }
    return a.Finish();
}

// ---------------------------------------------------------------------------------------------
// Which picture shows what

Image PaintBackgroundFile(int file)
{
    // Depends on the file number alone, so each picture can be painted by itself and in any order
    // with the same result. File 2 gets 1074. The step of 37 leaves room for the seed + 1, seed +
    // 2 and so on that the painters use.
    const uint32_t seed = 1000 + 37 * file;
    // Files are grouped by terrain, not by number. A new file needs a case here, or it is painted
    // as the plain of the default.
    switch (file) {
    case 0: return Meadow(seed, H(0x7AA04A), H(0xB0AC66), 0.6f, 0.6f);   // plain
    case 3: return Meadow(seed, H(0x8AAA40), H(0xC8B860), 0.25f, 2.2f);  // grassland
    case 1: return Forest(seed, H(0x3E6A2E), 0.55f);                     // forest
    case 2: return Jungle(seed);                                         // jungle
    case 59: return LakeShore(seed);                                     // lake
    case 5: return Hills(seed);                                          // hills
    case 58: return Mountains(seed, false, H(0x7A9448));                 // mountains
    case 4: return Barren(seed, H(0xB49C74), H(0x7A6448), H(0x8A7A66), 40, false, true); // wasteland
    case 6: return Road(seed);                                           // road
    case 39: return Desert(seed, false);                                 // desert
    case 7: return Marsh(seed);                                          // marsh
    case 8: return Glacier(seed);                                        // glacier
    case 9: return City(seed, 1);                                        // town
    case 10: return RiverCrossing(seed, false, false);                   // river
    case 41: return RiverCrossing(seed, true, false);                    // deep river
    case 11: return Volcano(seed, false);                                // volcano
    case 12: return Snowfield(seed, false);                              // snowfield
    case 15: return Mountains(seed, true, H(0xFFFFFF));                  // snowy mountains
    case 13: return Farmland(seed);                                      // farmland
    case 14: return Barren(seed, H(0xA09888), H(0x6A645A), H(0x9A9488), 70, false, false); // rocky ground
    case 16: return Snowfield(seed, true);                               // tundra
    case 17: return Desert(seed, true);                                  // dunes
    case 18: return Cliff(seed);                                         // cliffs
    case 19: return Volcano(seed, true);                                 // lava
    case 40: return Developed(seed);                                     // graded land
    case 20: return RiverCrossing(seed, false, true);                    // frozen river
    case 21: return DriftIce(seed);                                      // drift ice
    case 22: return Beach(seed);                                         // shallows
    case 61: return SeaLevel(seed, false);                               // sea
    case 23: return SeaLevel(seed, true);                                // open ocean
    case 24: return Capital(seed);                                       // capital
    case 25: return City(seed, 4);                                       // large city
    case 26: return City(seed, 3);                                       // city
    case 27: return City(seed, 2);                                       // small city
    case 29: return Airfield(seed, false);                               // airport
    case 30: return Airfield(seed, true);                                // heliport
    case 33: return Factory(seed, false);                                // factory
    case 34: return Factory(seed, true);                                 // arms works
    case 31: return Harbour(seed, false);                                // harbour
    case 32: return Harbour(seed, true);                                 // naval port
    case 35: return ArmyBase(seed);                                      // army base
    case 44: return OilField(seed);                                      // oil field
    case 48: return NuclearPlant(seed);                                  // power plant
    case 47: return MissileBase(seed);                                   // missile base
    case 43: return RadarBase(seed);                                     // radar station
    case 42: return Dam(seed);                                           // dam
    case 45: return Tunnel(seed);                                        // tunnel
    case 46: return Fortress(seed);                                      // fortress
    case 36: return Bridge(seed);                                        // bridges
    case 38: return Pillbox(seed);                                       // pillbox
    case 28: return Trench(seed);                                        // trenches
    case 37: return Ruins(seed);                                         // ruins
    case 57: return Meadow(seed, H(0x86A44C), H(0xB8B070), 0.4f, 1);    // (no terrain yet)
    case 49: {                                                           // ships on a river
        SeaLook s = OpenSea(seed);
        s.shore = 1;
        s.deep = H(0x2E5058);
        s.rough = 0.6f;
        s.horizon = 110;
        return SeaFrames(s, seed);
    }
    case 50: {                                                           // ships in drift ice
        SeaLook s = OpenSea(seed);
        s.shore = 4;
        s.deep = H(0x1A3A52);
        s.sky.top = H(0x5A84BC);
        s.haze = H(0xDCE4EC);
        s.rough = 0.7f;
        return SeaFrames(s, seed);
    }
    case 51: return SeaFrames(OpenSea(seed), seed);                      // the sea
    case 52: {                                                           // rough sea
        SeaLook s = OpenSea(seed);
        s.sky.top = H(0x465E80);
        s.sky.horizon = H(0x8C98A8);
        s.sky.clouds = 0.85f;
        s.sky.cloudLit = H(0xC8CCD4);
        s.sky.cloudShade = H(0x5A6474);
        s.haze = H(0xA8B4C0);
        s.deep = H(0x142E44);
        s.rough = 1.6f;
        return SeaFrames(s, seed);
    }
    case 53: {                                                           // harbour water
        SeaLook s = OpenSea(seed);
        s.shore = 2;
        s.deep = H(0x1E4058);
        s.rough = 0.7f;
        return SeaFrames(s, seed);
    }
    case 62: {                                                           // shallows
        SeaLook s = OpenSea(seed);
        s.shore = 3;
        s.deep = H(0x1E6A88);
        return SeaFrames(s, seed);
    }
    case 60: return DeepRiverShip(seed);
    case 54: return UnderSea(seed);
    case 55: return LowSky(seed);
    case 56: return HighSky(seed);
    default: return Meadow(seed, H(0x7AA04A), H(0xB0AC66), 0.6f, 0.6f);
    }
}

} // namespace

std::vector<PictureJob> BattleBackgroundJobs()
{
    // Makes one job per file that some background number uses, and paints nothing itself.
    std::vector<PictureJob> jobs;
    for (int file = 0; file < kBattleBackgroundFileCount; ++file) {
        int number = 0;
        // Finds the first number that shows this file. Several numbers may share one; the file is
        // still painted once, and its name and width are taken from that first number.
        while (number < kBattleBackgroundCount && kBattleBackgroundFiles[number] != file) {
            ++number;
        }
        // No number refers to this file, so there is neither a name nor a form for it, and it is
        // left out.
        if (number == kBattleBackgroundCount) {
            continue;
        }
        // Both numbers are captured by value, because the job runs after the loop has moved on.
        jobs.push_back([file, number] {
            Image image = PaintBackgroundFile(file);
            const int width = BattleBackgroundWidth(BattleBackgroundForm(number));
            // The painters choose their own widths, and this compares them with the form that the
            // number asks for. A mismatch throws from the running job, with the file's name,
            // before a picture of the wrong size can be handed on.
            if (image.Width() != width || image.Height() != kBattleBackgroundHeight) {
                throw std::runtime_error(BattleBackgroundFileName(number) + ": painted at the wrong size");
            }
            return std::vector<Picture>{{"qvrf", BattleBackgroundFileName(number), std::move(image), false, 16}};
        });
    }
    return jobs;
}

} // namespace wgpic
