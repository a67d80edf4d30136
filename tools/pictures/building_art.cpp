/// @file
/// Buildings, bridges and the pillbox. Pictures are laid out in a 48-unit hex and scaled.
#include "tools/pictures/building_art.h"

#include <algorithm>
#include <functional>
#include <map>

#include "data/master_ids.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/terrain_art.h"

namespace wgpic {

namespace {

// The weights sum to 1, so a grey keeps its own value; alpha plays no part. Box also uses the
// result to carry a roof's brightness over into the owner's colour.
float Luma(const Rgba& c)
{
    return 0.30f * c.r + 0.55f * c.g + 0.15f * c.b;
}

/// One building picture being drawn: design coordinates are 0-48 across the hex.
struct Scene {
    // The struct is filled by position as canvas, d, s, ink, ruin, so reordering these fields
    // would silently change what both callers pass. The canvas is borrowed and must outlive the
    // Scene.
    Canvas& canvas;
    float d;
    // Pixels per layout unit. DrawBuilding passes d / 48; DrawBridgeDeck works directly in pixels
    // and passes 1, since it takes only colours from the Scene.
    float s;
    Ink ink;
    bool ruin;
    float zoom = 1.22f; ///< pictures are drawn a little larger than their 48-unit layout

    // The zoom is taken about the centre, 24, which therefore stays put. Layout values from about
    // 4.3 to 43.7 land within 0-48; anything further out goes past that square and relies on the
    // Inside test to be cut at the hex.
    float X(float x) const { return (24 + (x - 24) * zoom) * s; }
    float Y(float y) const { return (24 + (y - 24) * zoom) * s; }
    // Inverse of X, and of Y as well because both axes share the centre 24 and the same zoom. If X
    // and Y ever differ, this needs splitting in two.
    float U(float px) const { return (px / s - 24) / zoom + 24; }

    /// A natural colour in this ink.
    Rgba N(Rgba c) const
    {
        // Ruin is applied before the ink, so the darkening also reaches the grey that the Camp ink
        // makes.
        if (ruin) {
            c = Mix(Scale(c, 0.55f), Grey(0.32f), 0.35f);
        }
        // Camp turns natural colours grey so that only K's parts carry colour, while Owned keeps
        // both. Mask paints natural parts black against the white from K, keeping alpha so that
        // soft shapes stay soft.
        switch (ink) {
        case Ink::Plain:
        case Ink::Owned:
            return c;
        case Ink::Camp:
            return Grey(Luma(c), c.a);
        case Ink::Mask:
            return Rgb(0, 0, 0, c.a);
        }
        return c;
    }
    /// The owner's colour at value @p v.
    Rgba K(float v, float a = 1) const
    {
        // The value drops before the ink is chosen, so a ruin dims in the slate grey as well as in
        // an owner's colour. The mask ignores the value and stays fully white.
        if (ruin) {
            v *= 0.7f;
        }
        switch (ink) {
        case Ink::Plain:
            // Values 0 to 1 are squeezed into greys 0.28 to 0.64; v = 0.5 gives 0.46.
            return Grey(0.28f + v * 0.36f, a); // a slate grey where an owner's colour goes
        case Ink::Camp:
        case Ink::Owned:
            return CampColour(std::min(1.0f, v * 1.05f), 0.82f, a);
        case Ink::Mask:
            return Rgb(1, 1, 1, a);
        }
        return {};
    }
    /// Ruined shapes lose parts of themselves.
    bool Eroded(float x, float y) const
    {
        if (!ruin) {
            return false;
        }
        // Takes pixels, not layout units. Dividing by s gives cells about 1.1 units wide at every
        // picture size, so a ruin has the same holes large or small. The seed is fixed and the
        // cell ignores the shape, so stacked shapes lose the same cells and a hole goes through
        // wall and roof together.
        return Random01(static_cast<uint32_t>(x * 0.9f / s), static_cast<uint32_t>(y * 0.9f / s),
                        4242) > 0.72f;
    }
    bool Inside(float x, float y) const { return InHex(x, y, d, 0.3f); }

    /// Paints the design-space rectangle where @p shape says, colour from it.
    template <class F>
    void Shape(float x0, float y0, float x1, float y1, F shape, bool erode = true)
    {
        // Paint hands over pixel positions; the hex and erosion tests use those, and only then are
        // they turned into layout units for the shape. The callback returns false to leave a pixel
        // alone and must set the colour before returning true. It need not reject points outside
        // its own rectangle.
        canvas.Paint(X(x0), Y(y0), X(x1), Y(y1), [&](float px, float py, Rgba& out) {
            if (!Inside(px, py) || (erode && Eroded(px, py))) {
                return false;
            }
            return shape(U(px), U(py), out);
        });
    }
    void Rect(float x, float y, float w, float h, const Rgba& c, bool erode = true)
    {
        Shape(
            x, y, x + w, y + h,
            [&](float, float, Rgba& out) {
                out = c;
                return true;
            },
            erode);
    }
    void Ellipse(float cx, float cy, float rx, float ry, const Rgba& c, bool erode = true)
    {
        Shape(
            cx - rx, cy - ry, cx + rx, cy + ry,
            [&](float x, float y, Rgba& out) {
                const float u = (x - cx) / rx, v = (y - cy) / ry;
                out = c;
                return u * u + v * v <= 1;
            },
            erode);
    }
    // The points come by value because they are converted to pixels in place; the caller's list
    // stays in layout units and can be used again, as Fortress does. Unlike Shape, this makes no
    // hex test and no erosion, so keep the corners inside the hex.
    void Poly(std::vector<Point> points, const Rgba& c)
    {
        for (Point& p : points) {
            p.x = X(p.x);
            p.y = Y(p.y);
        }
        if (ruin) {
            for (Point& p : points) {
                p.y += 0.4f * s;
            }
        }
        canvas.Polygon(points, c);
    }
    void Line(float x1, float y1, float x2, float y2, float w, const Rgba& c)
    {
        // The floor of 0.7 pixels keeps thin strokes visible in small pictures: a 0.6 line at d =
        // 24 would otherwise be 0.6 * 0.5 * 1.22, about 0.37 pixels. Lines are neither eroded nor
        // tested against the hex here.
        canvas.Line(X(x1), Y(y1), X(x2), Y(y2), std::max(0.7f, w * s * zoom), c);
    }
    // The light comes from the upper left, so the shadow slides right and down in proportion to
    // the height z. It has to be drawn before the body that covers most of it. For z = 10 the
    // right edge reaches 9 units past the body, or 2.7 in a ruin.
    void Shadow(float x, float y, float w, float h, float z)
    {
        const float k = ruin ? 0.3f : 1.0f;
        Shape(
            x + z * 0.5f * k, y + z * 0.2f * k, x + w + z * 0.9f * k, y + h + z * 0.85f * k,
            [&](float, float, Rgba& out) {
                out = N(Rgb(0.03f, 0.04f, 0.02f, 0.38f));
                return true;
            },
            false);
    }
    /// Window lights of a wall, shown by night.
    void Lights(float x, float y, float w, float h, float density, uint32_t seed)
    {
        // Lights belong to the natural picture alone: the camp and mask inks get none, and a ruin
        // is dark. A density of 0 switches them off for one block.
        if (ink != Ink::Plain || ruin || density <= 0) {
            return;
        }
        canvas.Glow(X(x), Y(y), X(x + w), Y(y + h), [&](float px, float py, Rgba& out) {
            // One window cell is 2 by 2 layout units. A cell is lit when its fixed random number
            // is below the density, so the same seed and place give the same lit windows on every
            // run.
            const int wx = static_cast<int>(U(px) / 2.0f), wy = static_cast<int>(U(py) / 2.0f);
            const float r = Random01(static_cast<uint32_t>(wx), static_cast<uint32_t>(wy), seed);
            out = Rgb(1.0f, 0.82f, 0.45f, r < density ? 0.9f : 0.0f);
            return r < density;
        });
    }
    /// A block: shadow, south wall with windows, roof.
    void Box(float x, float y, float w, float h, float z, Rgba roof, Rgba wall,
             bool campRoof = false, float windows = 0.4f, uint32_t seed = 1)
    {
        // A collapsed block keeps a quarter of its height. Everything below uses the reduced z,
        // and Shadow shortens its offset again for ruins.
        if (ruin) {
            z *= 0.25f;
        }
        Shadow(x, y, w, h, z);
        // The wall is drawn south of the footprint, so a block takes up h + 0.55 * z downward. One
        // at y = 9 with h = 8 and z = 10 has its wall from 17 to 22.5; leave room for that when
        // placing neighbours.
        const float wallHeight = z * 0.55f;
        // Dividing by the zoom cancels it, so the dark outline is 0.55 * s pixels wide. It is a
        // larger rectangle painted first and then mostly covered by wall and roof.
        const float rim = 0.55f / zoom;
        Rect(x - rim, y - rim, w + 2 * rim, h + wallHeight + 2 * rim, N(Grey(0.16f)));
        Rect(x, y + h, w, wallHeight, N(wall));
        if (!ruin && z > 3 && ink == Ink::Plain) {
            // Windows by day: a darker grid on the wall.
            Shape(x, y + h, x + w, y + h + wallHeight, [&](float px, float py, Rgba& out) {
                // The pattern repeats every 2 units from the wall's corner: 0.9 of frame, then 1.1
                // of window. The colour skips N because this branch runs just for an intact
                // building in plain ink, where N changes nothing.
                const float fx = std::fmod(px - x, 2.0f), fy = std::fmod(py - y - h, 2.0f);
                if (fx < 0.9f || fy < 0.9f) {
                    return false;
                }
                out = Scale(wall, 0.55f);
                return true;
            });
        }
        Lights(x, y + h, w, wallHeight, windows, seed);
        // The roof's brightness sets the value of the owner's colour, so neighbouring owned roofs
        // still differ: 0x9A9890 has a luma near 0.59 and gives about 0.99, while 0x6E7A84 gives
        // about 0.84.
        const Rgba top = campRoof ? K(Luma(roof) * 1.25f + 0.25f) : N(roof);
        Rect(x, y, w, h, top);
        // A light edge on the north and west of the roof.
        Rect(x, y, w, std::max(0.5f, 0.6f / s * 0.5f + 0.4f),
             campRoof ? K(0.98f) : N(Mix(roof, Grey(1), 0.35f)));
        if (ruin) {
            Rubble(x + w / 2, y + h / 2, std::max(w, h) * 0.6f, seed);
        }
    }
    /// A pitched roof house: two roof halves.
    void House(float x, float y, float w, float h, Rgba roof, bool campRoof, uint32_t seed)
    {
        // A house has a fixed low height, and its wall is half of it: 1.2 units, or 0.3 in a ruin.
        // The northern roof half is the lit one and the southern half the dark one.
        const float z = ruin ? 0.6f : 2.4f;
        Shadow(x, y, w, h, z);
        const float rim = 0.55f / zoom;
        Rect(x - rim, y - rim, w + 2 * rim, h + z * 0.5f + 2 * rim, N(Grey(0.16f)));
        Rect(x, y + h, w, z * 0.5f, N(Hex(0xD8D0C0)));
        const Rgba lit = campRoof ? K(0.9f) : N(Mix(roof, Grey(1), 0.12f));
        const Rgba dark = campRoof ? K(0.62f) : N(Scale(roof, 0.72f));
        Rect(x, y, w, h / 2, lit);
        Rect(x, y + h / 2, w, h / 2, dark);
        Lights(x, y + h, w, z * 0.5f, 0.5f, seed);
        if (ruin) {
            Rubble(x + w / 2, y + h / 2, std::max(w, h) * 0.55f, seed);
        }
    }
    void Rubble(float cx, float cy, float r, uint32_t seed)
    {
        // The last argument of Random01 separates the draws for angle, distance, size and shade.
        // With the seed fixed, a heap looks the same in every picture. Stones are not eroded,
        // since they lie in the holes that erosion makes.
        for (int i = 0; i < 7; ++i) {
            const float a = Random01(seed, i, 1) * 6.283f, q = Random01(seed, i, 2) * r;
            const float size = 0.8f + Random01(seed, i, 3) * 1.6f;
            Ellipse(cx + std::cos(a) * q, cy + std::sin(a) * q * 0.7f, size, size * 0.7f,
                    N(Mix(Hex(0x9A928A), Hex(0x5A544E), Random01(seed, i, 4))), false);
        }
    }
    void Flag(float x, float y, float h = 9)
    {
        if (ruin) {
            h *= 0.5f;
        }
        // The pole stands on (x, y) and rises h units. Pole and cloth escape erosion so that the
        // owner stays readable on a ruin, where the pole is halved and the cloth is cut to 4 of
        // its 7 units.
        Line(x, y, x, y - h, 0.8f, N(Grey(0.2f)));
        Shape(
            x, y - h, x + 7, y - h + 4.6f,
            [&](float px, float py, Rgba& out) {
                const float wave = std::sin((px - x) * 0.9f) * 0.6f;
                if (py < y - h + wave || py > y - h + 4.2f + wave || (ruin && px > x + 4)) {
                    return false;
                }
                out = K(py < y - h + 2.1f + wave ? 1.0f : 0.82f);
                return true;
            },
            false);
    }
    void Tank(float cx, float cy, float r, Rgba colour)
    {
        if (ruin) {
            Ellipse(cx, cy + r * 0.2f, r, r * 0.75f, N(Hex(0x2E2A26)));
            return;
        }
        // Painted from back to front: shadow, straight side, rounded foot, lid, then the gleam on
        // the lid. The lid must come after the side to hide its flat upper edge.
        Ellipse(cx + r * 0.3f, cy + r * 0.4f, r, r * 0.8f, Rgb(0, 0, 0, 0.35f));
        Rect(cx - r, cy, 2 * r, r * 0.6f, N(Scale(colour, 0.75f)));
        Ellipse(cx, cy + r * 0.6f, r, r * 0.45f, N(Scale(colour, 0.75f)));
        Ellipse(cx, cy, r, r * 0.55f, N(colour));
        Ellipse(cx - r * 0.25f, cy - r * 0.12f, r * 0.45f, r * 0.22f,
                N(Mix(colour, Grey(1), 0.4f)));
    }
    /// A ball lit from the upper left: @p colour(light 0-1) paints it.
    template <class F> void Sphere(float cx, float cy, float r, float rim, bool erode, F colour)
    {
        Shape(
            cx - r, cy - r, cx + r, cy + r,
            [&](float x, float y, Rgba& out) {
                const float u = (x - cx) / r, v = (y - cy) / r;
                const float q = u * u + v * v;
                if (q > 1) {
                    return false;
                }
                // The term with the root bulges toward the viewer and the u and v terms tilt the
                // light. At the centre the result is 0.85 for whatever rim is given. With rim
                // 0.35, the point u = -0.5, v = -0.6 is clamped to 1, and its opposite at the
                // lower right gets about 0.05.
                out = colour(Clamp01(rim - 0.5f * u - 0.6f * v + (0.85f - rim) * std::sqrt(1 - q)));
                return true;
            },
            erode);
    }
    void Dome(float cx, float cy, float r, Rgba colour, bool camp)
    {
        Shadow(cx - r, cy - r * 0.8f, 2 * r, 1.6f * r, r * 0.8f);
        Sphere(cx, cy, r, 0.35f, true, [&](float light) {
            return camp ? K(0.45f + 0.55f * light) : N(Scale(colour, 0.5f + 0.7f * light));
        });
    }
    void Tree(float cx, float cy, float r)
    {
        if (ruin) {
            Line(cx, cy, cx + r * 0.6f, cy - r, 0.6f, N(Grey(0.15f)));
            return;
        }
        Ellipse(cx + r * 0.35f, cy + r * 0.4f, r, r * 0.85f, Rgb(0, 0, 0, 0.35f), false);
        Sphere(cx, cy, r, 0.4f, false,
               [&](float light) { return N(Mix(Hex(0x1E4018), Hex(0x6E9E3C), light)); });
    }
    // Puffs climb to the right, growing and thinning from alpha 0.55 to 0.25. This checks the ink
    // but not the ruin flag, so callers skip it for ruins themselves.
    void Smoke(float x, float y)
    {
        if (ink != Ink::Plain) {
            return;
        }
        for (int i = 0; i < 4; ++i) {
            Ellipse(x + i * 1.6f, y - i * 2.6f, 1.6f + i * 0.7f, 1.3f + i * 0.5f,
                    Rgba{0.85f, 0.85f, 0.85f, 0.55f - i * 0.1f}, false);
        }
    }
    // Works on ruins too, because DrawBuilding sets them alight with it. The colours bypass N,
    // which would dim the flames in a ruin, and the shapes are not eroded.
    void Fire(float x, float y, float r)
    {
        if (ink != Ink::Plain) {
            return;
        }
        Ellipse(x, y, r, r * 0.8f, Hex(0xE8561C), false);
        Ellipse(x, y + r * 0.15f, r * 0.55f, r * 0.45f, Hex(0xFFC24C), false);
        canvas.Glow(X(x - r * 3), Y(y - r * 3), X(x + r * 3), Y(y + r * 3),
                    [&](float px, float py, Rgba& out) {
                        const float dx = U(px) - x, dy = U(py) - y;
                        // Brightness falls off with distance: about 0.72 at r from the centre and
                        // 0.05 at 3r, where the painted square ends. The 0.02 cut trims its
                        // corners, so the glow has no visible square outline.
                        const float q = std::exp(-(dx * dx + dy * dy) / (r * r * 3));
                        out = Rgb(1, 0.5f, 0.15f, q);
                        return q > 0.02f;
                    });
        for (int i = 0; i < 3; ++i) {
            Ellipse(x + 1 + i * 1.4f, y - r - 1.5f - i * 2.4f, 1.5f + i * 0.6f, 1.2f + i * 0.5f,
                    Rgba{0.18f, 0.17f, 0.16f, 0.65f - i * 0.12f}, false);
        }
    }
    // The test function gets layout units, while the noise is taken in pixels. Going straight to
    // Paint instead of Shape keeps water free of erosion, so a ruined port or dam has no holes in
    // its water.
    void Water(float x0, float y0, float x1, float y1, std::function<bool(float, float)> inside)
    {
        canvas.Paint(X(x0), Y(y0), X(x1), Y(y1), [&](float px, float py, Rgba& out) {
            if (!Inside(px, py) || !inside(U(px), U(py))) {
                return false;
            }
            const float n = HexNoise(px, py, d, 3, 2, 7711);
            out = N(Mix(Hex(0x255A88), Hex(0x3E78A4), n));
            return true;
        });
    }
    void Asphalt(float x1, float y1, float x2, float y2, float w)
    {
        Line(x1, y1, x2, y2, w + 1.0f, N(Hex(0x5E5A50)));
        Line(x1, y1, x2, y2, w, N(Hex(0x7C7A74)));
    }
};

// ---------------------------------------------------------------------------------------------
// The buildings. Each draws into the 48-unit hex; the south (down) is toward the viewer.

void Capital(Scene& g)
{
    // A walled palace with a camp-coloured dome and flag, a plaza and the town around it.
    const Rgba wall = Hex(0xE0D8C8);
    // Later calls paint over earlier ones, so the order below runs from the outskirts inward:
    // plaza, main block, the wings overlapping its sides, then the dome on its roof.
    g.House(6, 16, 8, 6, Hex(0xA84A38), true, 11);
    g.House(34, 16, 8, 6, Hex(0xA84A38), true, 12);
    g.House(5, 28, 9, 6, Hex(0x8E5E46), false, 13);
    g.House(35, 29, 8, 6, Hex(0x8E5E46), false, 14);
    g.Rect(14, 34, 20, 5, g.N(Hex(0xBCB6A8)));
    g.Box(15, 18, 18, 13, 6, Hex(0xD8D0C0), wall, false, 0.6f, 15);
    g.Box(12, 22, 5, 9, 4, Hex(0xD0C8B8), wall, true, 0.5f, 16);
    g.Box(31, 22, 5, 9, 4, Hex(0xD0C8B8), wall, true, 0.5f, 17);
    g.Dome(24, 20, 6.2f, Hex(0x4A9A6E), true);
    g.Flag(24, 12, 8);
    g.Tree(10, 38, 2.4f);
    g.Tree(38, 38, 2.4f);
}

// Size 0 is the large city, 1 the middle one, and other values give the small town of houses,
// which returns before the block loop.
void City(Scene& g, int size)
{
    // Towers in the middle, lower blocks around them, roads between.
    static const Colour kRoofs[6] = {0x9A9890, 0xA8483A, 0x7E8A94, 0xB8B0A0, 0x8C5E48, 0x6E7A84};
    g.Asphalt(4, 24, 44, 24, 2.2f);
    g.Asphalt(24, 6, 24, 42, 2.2f);
    struct B {
        float x, y, w, h, z;
    };
    // Blocks are painted in list order. In the large city the two central towers come last because
    // their long walls reach over the street and the blocks behind; the one at y = 17 with z = 18
    // extends down to 31.9.
    std::vector<B> blocks;
    if (size == 0) {
        blocks = {{7, 12, 7, 6, 4},  {15, 9, 7, 8, 10},  {27, 8, 7, 9, 14},  {35, 13, 6, 7, 6},
                  {5, 27, 8, 7, 5},  {15, 26, 7, 9, 16}, {27, 27, 8, 8, 12}, {37, 27, 6, 7, 5},
                  {11, 37, 8, 4, 3}, {28, 37, 9, 4, 3},  {17, 17, 5, 5, 18}, {29, 17, 4, 5, 9}};
    } else if (size == 1) {
        blocks = {{8, 13, 7, 6, 4}, {16, 10, 6, 8, 8}, {27, 9, 8, 8, 10}, {35, 14, 6, 6, 4},
                  {7, 28, 7, 6, 4}, {16, 27, 6, 8, 9}, {27, 28, 8, 7, 7}, {36, 28, 5, 6, 4}};
    } else {
        g.House(8, 13, 7, 5, Hex(0xA8483A), true, 31);
        g.House(28, 10, 8, 5, Hex(0x8C5E48), false, 32);
        g.House(9, 28, 8, 5, Hex(0x8C5E48), true, 33);
        g.House(29, 28, 7, 5, Hex(0xA8483A), true, 34);
        g.House(15, 16, 6, 4, Hex(0xB86A4A), false, 35);
        g.House(33, 17, 6, 4, Hex(0xA8483A), true, 36);
        g.Tree(18, 36, 2.2f);
        g.Tree(34, 38, 2.0f);
        g.Tree(13, 20, 1.8f);
        return;
    }
    int i = 0;
    for (const B& b : blocks) {
        // Two blocks out of three wear the owner's colour, 8 of the 12 in the large city. Since
        // the roof table has six entries, the natural roofs are entries 1 and 4, and the other
        // four are used for their brightness alone.
        const bool camp = (i % 3) != 1;
        g.Box(b.x, b.y, b.w, b.h, b.z, Hex(kRoofs[i % 6]), Hex(0xC8C4BC), camp, 0.5f, 40 + i);
        ++i;
    }
    if (size == 0) {
        g.Flag(22, 14, 6);
    }
}

void Airport(Scene& g, bool heliport)
{
    if (heliport) {
        g.Ellipse(24, 25, 12, 10, g.N(Hex(0x8A8A84)));
        g.Ellipse(24, 25, 10.5f, 8.7f, g.N(Hex(0x6E6E6A)));
        g.Line(19, 20, 19, 30, 1.6f, g.N(Grey(0.95f)));
        g.Line(29, 20, 29, 30, 1.6f, g.N(Grey(0.95f)));
        g.Line(19, 25, 29, 25, 1.6f, g.N(Grey(0.95f)));
        g.Box(33, 10, 9, 7, 4, Hex(0xB8B4A8), Hex(0xD0CCC0), true, 0.4f, 51);
        g.Box(7, 31, 7, 6, 3, Hex(0xB8B4A8), Hex(0xD0CCC0), false, 0.4f, 52);
        g.Flag(38, 9, 6);
        return;
    }
    // A runway across the hex with its markings, a taxiway, the terminal and the tower.
    const float x1 = 4, y1 = 31, x2 = 44, y2 = 19;
    g.Line(x1, y1, x2, y2, 7.5f, g.N(Hex(0x5A5A58)));
    g.Line(x1, y1, x2, y2, 6.4f, g.N(Hex(0x707070)));
    for (int k = 1; k < 9; ++k) {
        const float t = k / 9.0f;
        const float x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
        // The runway climbs 12 units over 40, a slope of 0.3, and 0.36 is 0.3 * 1.2, which keeps
        // the dashes parallel to it. Change this offset if the runway's ends move. Dashes sit at
        // ninths, leaving both ends bare.
        g.Line(x - 1.2f, y + 0.36f, x + 1.2f, y - 0.36f, 0.7f, g.N(Grey(0.95f)));
    }
    g.Line(12, 31, 12, 38, 2.0f, g.N(Hex(0x6A6A68)));
    g.Box(14, 35, 18, 5, 4, Hex(0xC8C4B8), Hex(0xE0DCD0), true, 0.6f, 61);
    g.Box(30, 8, 7, 6, 3, Hex(0xA8A49A), Hex(0xC8C4B8), true, 0.4f, 62);
    g.Box(38, 31, 3, 3, 9, Hex(0x8A96A0), Hex(0xC8C4B8), false, 0.7f, 63);
    g.Flag(34, 35, 6);
}

void Factory(Scene& g, bool arms)
{
    if (arms) {
        // Curved hangars and armour in a yard.
        for (int k = 0; k < 2; ++k) {
            const float x = 7 + k * 17;
            g.Shadow(x, 12, 14, 12, 5);
            g.Shape(x, 12, x + 14, 26, [&](float px, float py, Rgba& out) {
                const float u = (px - x) / 14;
                // The curve of the roof comes from shading across its width alone, which is why py
                // is unused. It is brightest 30% in from the left, where K gets 0.9, and falls to
                // about 0.54 at the right edge.
                const float light = 0.55f + 0.45f * std::cos((u - 0.3f) * 3.14159f);
                out = g.K(0.4f + 0.5f * light);
                (void)py;
                return true;
            });
            g.Rect(x, 26, 14, 3, g.N(Hex(0x7A766E)));
        }
        g.Rect(9, 31, 30, 8, g.N(Hex(0x8A8674)));
        for (int k = 0; k < 3; ++k) {
            g.Rect(12 + k * 9, 33, 6, 3.5f, g.N(Hex(0x5A6440)));
            g.Line(15 + k * 9, 34.5f, 19 + k * 9, 33.5f, 0.8f, g.N(Hex(0x3A4028)));
        }
        g.Flag(40, 14, 7);
        return;
    }
    // Sawtooth sheds, a chimney with smoke.
    for (int k = 0; k < 4; ++k) {
        const float x = 8 + k * 6.5f;
        g.Box(x, 15, 6, 14, 4, Hex(0xA0A4A8), Hex(0xB8B4AC), k % 2 == 0, 0.3f, 70 + k);
        // The dark strip covers the left third of each shed roof, which makes the row read as
        // sawteeth. It has to follow Box, which would paint over it.
        g.Rect(x, 15, 2, 14, g.N(Hex(0x6E747A)));
    }
    g.Box(8, 32, 14, 6, 3, Hex(0x9A8A78), Hex(0xC0B8A8), false, 0.4f, 75);
    g.Box(36, 14, 3.5f, 3.5f, 14, Hex(0x8A4A3A), Hex(0xA05A44), false, 0.0f, 76);
    if (!g.ruin) {
        g.Smoke(39, 10);
    }
    g.Tank(32, 34, 3.5f, Hex(0xB8BCC0));
    g.Flag(27, 31, 6);
}

void Port(Scene& g, bool naval)
{
    // Water in the south, quays, cranes and ships.
    g.Water(0, 26, 48, 48, [](float, float y) { return y > 27; });
    g.Rect(4, 24, 40, 4, g.N(Hex(0xA8A49A)));
    g.Rect(20, 27, 5, 12, g.N(Hex(0xA8A49A)));
    g.Box(6, 12, 10, 8, 4, Hex(0xA04A38), Hex(0xC8BCA8), true, 0.4f, 81);
    g.Box(18, 10, 9, 9, 5, Hex(0x8A8E94), Hex(0xC8BCA8), !naval, 0.4f, 82);
    g.Box(30, 13, 11, 7, 4, Hex(0xA04A38), Hex(0xC8BCA8), true, 0.4f, 83);
    // Cranes.
    for (int k = 0; k < 2; ++k) {
        const float x = 10 + k * 20;
        g.Line(x, 26, x, 16, 1.0f, g.N(Hex(0xD0A040)));
        g.Line(x - 2, 17, x + 7, 17, 1.0f, g.N(Hex(0xD0A040)));
    }
    // Ships alongside: grey warships in a naval port, a freighter in a port.
    auto ship = [&](float x, float y, float length, Rgba hull, Rgba deck) {
        if (g.ruin) {
            g.Ellipse(x + length / 2, y + 1.5f, length / 2, 1.6f, g.N(Hex(0x2A2A2A)));
            return;
        }
        g.Shape(x, y, x + length, y + 4, [&](float px, float py, Rgba& out) {
            const float t = (px - x) / length;
            // The sixth power gives a long straight hull with blunt ends: half the width is 2
            // amidships and about 1.37 at 95% of the length. The max keeps the root's argument
            // from going below zero through rounding. Near the tips the half width is under 0.8,
            // so only hull colour is left there.
            const float half = 2 * std::sqrt(std::max(0.0f, 1 - std::pow(2 * t - 1, 6.0f)));
            if (std::fabs(py - (y + 2)) > half) {
                return false;
            }
            out = g.N(std::fabs(py - (y + 2)) > half - 0.8f ? hull : deck);
            return true;
        });
        g.Rect(x + length * 0.55f, y + 1.0f, length * 0.18f, 2, g.N(Grey(0.85f)));
    };
    if (naval) {
        ship(26, 31, 16, Hex(0x5A6068), Hex(0x8A9098));
        ship(6, 35, 12, Hex(0x5A6068), Hex(0x8A9098));
        g.Flag(36, 23, 7);
    } else {
        ship(27, 31, 14, Hex(0x3A3A3A), Hex(0xA84A38));
        g.Flag(42, 23, 6);
    }
}

void ArmyBase(Scene& g)
{
    // A fenced yard with barracks, a parade square and vehicles.
    g.Rect(7, 9, 34, 31, g.N(Hex(0x9A9670)));
    auto fence = [&](float x1, float y1, float x2, float y2) {
        g.Line(x1, y1, x2, y2, 0.6f, g.N(Grey(0.25f)));
    };
    fence(7, 9, 41, 9);
    fence(7, 40, 41, 40);
    fence(7, 9, 7, 40);
    fence(41, 9, 41, 40);
    for (int k = 0; k < 3; ++k) {
        g.Box(10, 12 + k * 7, 12, 4, 3, Hex(0x6E7A52), Hex(0xA8A088), k != 1, 0.4f, 90 + k);
    }
    g.Rect(26, 14, 12, 10, g.N(Hex(0xB0AC9C)));
    for (int k = 0; k < 3; ++k) {
        // Vehicles use N, so ownership at this base shows in the flag and in the first and third
        // barracks.
        g.Rect(27 + k * 4, 29, 3, 5, g.N(Hex(0x4E5A36)));
    }
    g.Flag(32, 16, 8);
}

void OilField(Scene& g)
{
    g.Tank(13, 14, 4, Hex(0xC8C8C0));
    g.Tank(23, 12, 4, Hex(0xC8C8C0));
    // Pump jacks.
    for (int k = 0; k < 3; ++k) {
        const float x = 12 + k * 11, y = 30 + (k % 2) * 5;
        g.Line(x, y, x + 3, y - 4, 1.0f, g.N(Hex(0x3A3A3A)));
        g.Line(x - 3, y - 4, x + 5, y - 4, 1.2f, g.N(Hex(0x2A2A2A)));
        g.Ellipse(x - 3.5f, y - 3.6f, 1.2f, 1.6f, g.N(Hex(0x2A2A2A)));
    }
    g.Box(32, 11, 8, 6, 3, Hex(0xB8B4A8), Hex(0xD0CCC0), true, 0.4f, 101);
    // The flare is part of a working field. A ruin gets its fires from DrawBuilding instead.
    if (!g.ruin) {
        g.Line(40, 24, 40, 14, 1.0f, g.N(Hex(0x6A6A6A)));
        g.Fire(40.5f, 13, 1.3f);
    }
    g.Flag(36, 10, 6);
}

void PowerPlant(Scene& g)
{
    // Reactor domes and a cooling tower with steam.
    g.Dome(16, 22, 6, Hex(0xD8D8D4), false);
    g.Dome(29, 20, 5, Hex(0xD8D8D4), false);
    g.Box(12, 30, 22, 6, 4, Hex(0xA8AAAC), Hex(0xC8C8C4), true, 0.5f, 111);
    g.Shadow(34, 9, 9, 10, 6);
    g.Shape(33, 8, 44, 24, [&](float x, float y, Rgba& out) {
        const float c = 38.5f;
        // The outline is a parabola about y = 16: half the width is 4.2 at the waist and 5.4 at y
        // = 8 and y = 24. The painted box allows 5.5 on each side, so widen it together with the
        // curve.
        const float w = 4.2f + std::pow((y - 16) / 8, 2.0f) * 1.2f;
        if (std::fabs(x - c) > w) {
            return false;
        }
        const float light = 0.55f - 0.45f * (x - c) / w;
        out = g.N(Scale(Hex(0xC8C4BC), 0.7f + 0.4f * light));
        return true;
    });
    g.Ellipse(38.5f, 10, 5.2f, 1.6f, g.N(Hex(0x7A7672)));
    if (!g.ruin) {
        g.Smoke(38, 6);
    }
    g.Flag(10, 20, 6);
}

void MissileSite(Scene& g)
{
    g.Rect(8, 12, 32, 26, g.N(Hex(0x9C9A8C)));
    for (int k = 0; k < 4; ++k) {
        // The remainder picks the column and the whole division picks the row, putting pads at x
        // 14 and 32 and y 18 and 31.
        const float x = 14 + (k % 2) * 18, y = 18 + (k / 2) * 13;
        g.Ellipse(x, y, 4, 3.3f, g.N(Hex(0x6E6E6A)));
        g.Ellipse(x, y, 2.8f, 2.2f, g.K(0.7f));
        g.Line(x - 2, y, x + 2, y, 0.6f, g.N(Grey(0.3f)));
    }
    // A launcher with a missile raised.
    g.Rect(21, 23, 6, 3, g.N(Hex(0x4E5A36)));
    g.Line(24, 24, 27, 13, 1.6f, g.N(Grey(0.92f)));
    g.Flag(38, 12, 6);
}

void RadarSite(Scene& g)
{
    g.Box(10, 26, 14, 8, 4, Hex(0xB0B0AA), Hex(0xCCCCC4), true, 0.5f, 121);
    g.Dome(34, 30, 5, Hex(0xF0F0EC), false);
    // The dish on a mast.
    g.Line(22, 22, 22, 14, 1.2f, g.N(Grey(0.35f)));
    g.Shape(12, 6, 32, 18, [&](float x, float y, Rgba& out) {
        // The dish is shaded from its middle outward and darker to the right: the factor is 1.05
        // at the centre, 0.9 at the left rim and 0.5 at the right.
        const float u = (x - 22) / 9, v = (y - 11) / 4.5f;
        const float q = u * u + v * v;
        if (q > 1) {
            return false;
        }
        out = g.N(Scale(Hex(0xE0E0DC), 0.7f + 0.35f * (1 - q) - 0.2f * u));
        return true;
    });
    g.Line(22, 11, 25, 8, 0.7f, g.N(Grey(0.3f)));
    g.Flag(38, 20, 6);
}

void Dam(Scene& g)
{
    // A curved concrete wall holding a reservoir in the north.
    g.Water(0, 0, 48, 30,
            [](float x, float y) { return y < 22 + 4 * std::cos((x - 24) / 24 * 1.6f); });
    g.Shape(2, 16, 46, 32, [&](float x, float y, Rgba& out) {
        // This must stay the same curve as the reservoir's edge above, or a gap opens between
        // water and wall. It runs from 26 in the middle to about 22.4 at x = 2. The wall starts
        // one unit north of it and so covers the shoreline.
        const float line = 22 + 4 * std::cos((x - 24) / 24 * 1.6f);
        if (y < line - 1 || y > line + 4) {
            return false;
        }
        out = g.N(y < line + 1 ? Hex(0xD8D4CC) : Hex(0xA8A49C));
        return true;
    });
    g.Shape(18, 26, 30, 40, [&](float x, float y, Rgba& out) {
        // The spillway widens from 3 units either side at the wall to 5.8 at its foot, inside the
        // 6 that the painted box allows.
        if (std::fabs(x - 24) > 3 + (y - 26) * 0.2f) {
            return false;
        }
        out = g.N(Mix(Hex(0xDCEEFA), Hex(0x6E9CC0), (y - 26) / 14));
        return true;
    });
    g.Box(34, 32, 8, 5, 3, Hex(0xA8A8A0), Hex(0xC8C8C0), true, 0.5f, 131);
    g.Flag(40, 31, 5);
}

void Tunnel(Scene& g)
{
    // A ridge with a road running into its portal.
    g.Shape(0, 0, 48, 30, [&](float x, float y, Rgba& out) {
        const float top = 8 + 3 * std::sin(x / 6.0f);
        if (y < top || y > 28 - 2 * std::cos(x / 9.0f)) {
            return false;
        }
        const float light = 0.8f + 0.3f * std::sin(x / 4.0f) - (y - top) / 40;
        out = g.N(Scale(Hex(0x8A7A62), light));
        return true;
    });
    // Ridge, road, portal is a required order: the road cuts into the ridge, and the portal then
    // hides the road's upper end.
    g.Asphalt(24, 44, 24, 24, 4);
    g.Shape(18, 16, 30, 28, [&](float x, float y, Rgba& out) {
        const float u = (x - 24) / 5.5f, v = (y - 25) / 7;
        if (u * u + v * v > 1 || y > 25.5f) {
            return false;
        }
        // The outer ring of the arch takes the owner's colour and the rest is the dark opening.
        // Cutting at y = 25.5 gives the arch a flat foot.
        out = u * u + v * v > 0.55f ? g.K(0.8f) : g.N(Grey(0.08f));
        return true;
    });
    g.Flag(34, 22, 6);
}

void Fortress(Scene& g)
{
    // A star fort: bastioned walls round a keep.
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        const float a = i * 3.14159f / 5 - 3.14159f / 2;
        // Alternating radii make five bastions and five notches, starting from the north point at
        // (24, 11.4). Heights are flattened to 0.8.
        const float r = (i % 2 == 0) ? 17.0f : 11.0f;
        star.push_back({24 + std::cos(a) * r, 25 + std::sin(a) * r * 0.8f});
    }
    std::vector<Point> shadow = star;
    for (Point& p : shadow) {
        p.x += 1.5f;
        p.y += 1.8f;
    }
    g.Poly(shadow, Rgb(0, 0, 0, 0.35f));
    g.Poly(star, g.N(Hex(0x8E8674)));
    std::vector<Point> inner;
    for (const Point& p : star) {
        // Shrinking toward (24, 25), the same centre the star was built on, keeps the wall in
        // proportion on every side.
        inner.push_back({24 + (p.x - 24) * 0.8f, 25 + (p.y - 25) * 0.8f});
    }
    g.Poly(inner, g.N(Hex(0x9C9A7A)));
    g.Box(19, 19, 10, 8, 5, Hex(0x8E8A80), Hex(0xAAA494), true, 0.4f, 141);
    g.Flag(24, 18, 7);
}

// Draws nothing, but its entry in the table makes DrawBuilding accept the bridge style. The water
// comes from the ground step, and the deck is painted separately by DrawBridgeDeck.
void BridgeBase(Scene& g)
{
    (void)g;
}

using BuildingFunction = std::function<void(Scene&)>;

const std::map<std::string, BuildingFunction>& Buildings()
{
    // Built on the first call and shared afterwards. The keys are compared byte for byte with the
    // style passed in, and the ground table and the bridge tests in DrawBuilding repeat them, so a
    // renamed style must change in all of these places.
    static const std::map<std::string, BuildingFunction> kBuildings = {
        {"首都", Capital},
        {"大都市", [](Scene& g) { City(g, 0); }},
        {"中都市", [](Scene& g) { City(g, 1); }},
        {"小都市", [](Scene& g) { City(g, 2); }},
        {"空港", [](Scene& g) { Airport(g, false); }},
        {"ヘリポート", [](Scene& g) { Airport(g, true); }},
        {"工場", [](Scene& g) { Factory(g, false); }},
        {"兵器工場", [](Scene& g) { Factory(g, true); }},
        {"港", [](Scene& g) { Port(g, false); }},
        {"軍港", [](Scene& g) { Port(g, true); }},
        {"陸軍基地", ArmyBase},
        {"油田", OilField},
        {"原発", PowerPlant},
        {"ミサイル基地", MissileSite},
        {"レーダー基地", RadarSite},
        {"ダム", Dam},
        {"トンネル", Tunnel},
        {"要塞", Fortress},
        {"橋", BridgeBase},
    };
    return kBuildings;
}

// One bit per hex side, with exactly two bits set in each entry. BridgeSides depends on that to
// fill both of its results.
const uint8_t kBridgeMasks[kBridgeShapeCount] = {18, 36, 9, 34, 17, 40, 20, 10, 5};

} // namespace

void BridgeSides(int shape, int& a, int& b)
{
    // The shape must not be negative; values past the end wrap round, so 9 gives shape 0.
    const int mask = kBridgeMasks[shape % kBridgeShapeCount];
    a = b = -1;
    for (int s = 0; s < 6; ++s) {
        if (mask & (1 << s)) {
            (a < 0 ? a : b) = s;
        }
    }
}

bool DrawBuilding(Canvas& canvas, float d, const std::string& style, Ink ink, bool destroyed,
                  bool ground)
{
    const auto& buildings = Buildings();
    const auto found = buildings.find(style);
    // An unknown style is turned down before anything is painted, leaving the canvas as it was.
    if (found == buildings.end()) {
        return false;
    }
    if (ground) {
        if (style == "橋") {
            DrawBridgeWater(canvas, d, destroyed);
        } else {
            static const std::map<std::string, BuildingGround> kGrounds = {
                {"首都", BuildingGround::Town},
                {"大都市", BuildingGround::Town},
                {"中都市", BuildingGround::Town},
                {"小都市", BuildingGround::Town},
                {"工場", BuildingGround::Concrete},
                {"兵器工場", BuildingGround::Concrete},
                {"港", BuildingGround::Concrete},
                {"軍港", BuildingGround::Concrete},
                {"陸軍基地", BuildingGround::Concrete},
                {"原発", BuildingGround::Concrete},
                {"ミサイル基地", BuildingGround::Concrete},
                {"要塞", BuildingGround::Concrete},
            };
            const auto g = kGrounds.find(style);
            DrawBuildingGround(canvas, d, destroyed,
                               g != kGrounds.end() ? g->second : BuildingGround::Field);
        }
        if (ink != Ink::Plain) {
            // The other inks see the ground as grey or black.
            Canvas under(canvas.Width(), canvas.Height(), canvas.Samples());
            // This replaces the whole canvas, including whatever the caller had drawn on it, with
            // a fresh one of the same size and sampling. Ask for the ground only when this picture
            // is the first layer.
            canvas = under;
            canvas.PaintAll([&](float x, float y, Rgba& out) {
                if (!InHex(x, y, d, 0.35f)) {
                    return false;
                }
                out = ink == Ink::Mask ? Grey(0) : Grey(0.55f);
                return true;
            });
        }
    }
    Scene scene{canvas, d, d / 48, ink, destroyed};
    if (ground && style != "橋") {
        // The owner's band round the hex: who holds a building shows at every size.
        const float width = std::max(1.2f, d * 0.055f);
        canvas.PaintAll([&](float x, float y, Rgba& out) {
            if (!InHex(x, y, d, 0.35f)) {
                return false;
            }
            const float e = HexEdgeDistance(x, y, d);
            if (e > width) {
                return false;
            }
            out = e < width * 0.45f ? scene.K(0.55f) : scene.K(0.92f);
            return true;
        });
    }
    found->second(scene);
    // Fires go on last so that they burn on top of the wreck. Fire itself drops out for inks other
    // than plain.
    if (destroyed && style != "橋") {
        scene.Fire(20, 26, 2.6f);
        scene.Fire(31, 20, 1.8f);
    }
    return true;
}

void DrawBridgeWater(Canvas& canvas, float d, bool destroyed)
{
    DrawWater(canvas, d, 0.3f);
    (void)destroyed;
}

void DrawBridgeDeck(Canvas& canvas, float d, int shape, Ink ink, bool destroyed, bool pontoon)
{
    // Checked here because BridgeSides would wrap a large shape round to a different bridge rather
    // than refuse it.
    if (shape < 0 || shape >= kBridgeShapeCount) {
        return;
    }
    int a = 0, b = 0;
    BridgeSides(shape, a, b);
    const std::vector<Point> course = CourseBetween(d, a, b);
    // The ruin flag stays false even for a destroyed bridge: the remaining deck keeps its normal
    // colours, and damage shows as the missing span.
    Scene g{canvas, d, 1, ink, false};
    const float w = std::max(3.0f, d * 0.17f);
    // Returns the distance to the nearest segment of the course. The along value is the length up
    // to that segment's start, so it advances in whole segments. With fewer than two points the
    // distance stays at 1e9 and nothing is painted.
    auto distance = [&](float x, float y, float& along) {
        float best = 1e9f;
        along = 0;
        float run = 0;
        for (size_t i = 0; i + 1 < course.size(); ++i) {
            const float dd = SegmentDistance(x, y, course[i], course[i + 1]);
            const float len =
                std::hypot(course[i + 1].x - course[i].x, course[i + 1].y - course[i].y);
            if (dd < best) {
                best = dd;
                along = run;
            }
            run += len;
        }
        return best;
    };
    // The shadow on the water, then the deck.
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, 0.35f)) {
            return false;
        }
        float along = 0;
        // Testing a point shifted up and left throws the shadow down and right, by 2.4 and 2.88
        // pixels at d = 48.
        const float dist = distance(x - d * 0.05f, y - d * 0.06f, along);
        if (dist > w / 2) {
            return false;
        }
        out = Rgb(0, 0, 0.05f, 0.4f);
        return true;
    });
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d, 0.35f)) {
            return false;
        }
        float along = 0;
        const float dist = distance(x, y, along);
        if (dist > w / 2) {
            return false;
        }
        if (destroyed) {
            // The middle span has fallen.
            const float total = d * 0.75f;
            // The gap is centred on half of 0.75 * d, taken as the deck's length. At d = 48 that
            // drops the part from about 10.3 to 25.7 pixels along, and the water shows through.
            if (std::fabs(along - total / 2) < d * 0.16f) {
                return false;
            }
        }
        const float rail = std::max(0.9f, d * 0.045f);
        if (pontoon) {
            // Boats under a plank road.
            const float plank = std::fmod(along / std::max(2.0f, d * 0.09f), 1.0f);
            if (dist > w / 2 - rail) {
                out = g.N(Hex(0x4E5A3A));
            } else {
                out = g.N(plank < 0.2f ? Hex(0x6A5034) : Hex(0x9A7A50));
            }
            return true;
        }
        if (dist > w / 2 - rail) {
            out = g.K(0.85f);
            return true;
        }
        Rgba deck = g.N(Mix(Grey(0.56f), Grey(0.43f), dist / (w / 2)));
        // The centre line is 0.8 pixels wide and would crowd a small deck, so it starts at d = 32.
        if (d >= 32 && dist < 0.4f) {
            deck = g.N(Grey(0.85f));
        }
        out = deck;
        return true;
    });
}

} // namespace wgpic
