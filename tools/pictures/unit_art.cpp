/// @file
/// Troop icons: plates and silhouettes. Silhouettes are laid out in a 32-unit box, facing right
/// (ground troops and ships, seen from the side) or nose up (aircraft, seen from above).
#include "tools/pictures/unit_art.h"

#include <algorithm>
#include <functional>
#include <map>

#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

/// One part of a silhouette.
struct Part {
    // PaintPart reads the other fields by this kind: width counts only for lines, and an ellipse
    // needs exactly two points.
    enum Kind { kPolygon, kLine, kEllipse } kind;
    std::vector<Point> points; ///< polygon corners; line ends (and more for a path); centre, radii
    float width;               ///< lines
    float shade;               ///< grey 0-1
    bool detail;               ///< drawn inside the outline, not part of it
};

using Glyph = std::vector<Part>;

// Collects parts through chained calls. The order of the calls is the order of painting, so a
// later part covers an earlier one. P, L and E add parts of the silhouette, which get the dark
// outline; DL, DE and DP add details, which get none and may be left out of small icons.
struct Builder {
    Glyph parts;
    Builder& P(std::vector<Point> points, float shade = 0.95f)
    {
        parts.push_back({Part::kPolygon, std::move(points), 0, shade, false});
        return *this;
    }
    Builder& L(float x1, float y1, float x2, float y2, float w, float shade = 0.95f)
    {
        parts.push_back({Part::kLine, {{x1, y1}, {x2, y2}}, w, shade, false});
        return *this;
    }
    Builder& E(float cx, float cy, float rx, float ry, float shade = 0.95f)
    {
        // The second point holds the two radii, not a position, and PaintPart scales it without
        // moving it.
        parts.push_back({Part::kEllipse, {{cx, cy}, {rx, ry}}, 0, shade, false});
        return *this;
    }
    /// Detail parts: dark marks inside the silhouette.
    Builder& DL(float x1, float y1, float x2, float y2, float w, float shade = 0.35f)
    {
        parts.push_back({Part::kLine, {{x1, y1}, {x2, y2}}, w, shade, true});
        return *this;
    }
    Builder& DE(float cx, float cy, float rx, float ry, float shade = 0.35f)
    {
        parts.push_back({Part::kEllipse, {{cx, cy}, {rx, ry}}, 0, shade, true});
        return *this;
    }
    Builder& DP(std::vector<Point> points, float shade = 0.35f)
    {
        parts.push_back({Part::kPolygon, std::move(points), 0, shade, true});
        return *this;
    }
};

// ---------------------------------------------------------------------------------------------
// Aircraft, nose up.

Glyph Fighter()
{
    // The chain works on a temporary Builder. Its parts are copied into the return value before
    // the temporary dies at the end of the statement, so no reference to it escapes.
    return Builder()
        .P({{16, 4},
            {17.7f, 9},
            {18, 14},
            {27.5f, 21},
            {27.5f, 23.6f},
            {18, 20.8f},
            {17.6f, 24},
            {21.5f, 27},
            {21.5f, 28.6f},
            {16, 27.6f},
            {10.5f, 28.6f},
            {10.5f, 27},
            {14.4f, 24},
            {14, 20.8f},
            {4.5f, 23.6f},
            {4.5f, 21},
            {14, 14},
            {14.3f, 9}})
        .DE(16, 10.5f, 0.9f, 2.0f)
        .parts;
}
Glyph Interceptor()
{
    return Builder()
        .P({{16, 3.5f},
            {17.6f, 9},
            {27.5f, 25.5f},
            {18, 24.5f},
            {16, 28},
            {14, 24.5f},
            {4.5f, 25.5f},
            {14.4f, 9}})
        .DE(16, 10.5f, 0.9f, 2.0f)
        .DL(16, 15, 16, 24, 0.8f, 0.7f)
        .parts;
}
Glyph Attacker()
{
    return Builder()
        .P({{16, 4.5f},
            {17.5f, 8},
            {17.6f, 13},
            {28.5f, 15},
            {28.5f, 18.2f},
            {17.6f, 18.6f},
            {17, 24},
            {21.5f, 26},
            {21.5f, 28},
            {16, 27},
            {10.5f, 28},
            {10.5f, 26},
            {15, 24},
            {14.4f, 18.6f},
            {3.5f, 18.2f},
            {3.5f, 15},
            {14.4f, 13},
            {14.5f, 8}})
        .DE(16, 9.5f, 0.9f, 1.8f)
        .DE(12, 20, 1.1f, 1.6f, 0.5f)
        .DE(20, 20, 1.1f, 1.6f, 0.5f)
        .parts;
}
Glyph Bomber()
{
    return Builder()
        .P({{16, 3},
            {17.6f, 7},
            {18, 12},
            {29.5f, 21.5f},
            {29.5f, 24},
            {18, 19.5f},
            {17.6f, 25},
            {22, 28.5f},
            {16, 27.6f},
            {10, 28.5f},
            {14.4f, 25},
            {14, 19.5f},
            {2.5f, 24},
            {2.5f, 21.5f},
            {14, 12},
            {14.4f, 7}})
        .DE(22, 18.5f, 1, 1.6f, 0.45f)
        .DE(10, 18.5f, 1, 1.6f, 0.45f)
        .DE(16, 7.5f, 0.9f, 1.6f)
        .parts;
}
Glyph Airliner(bool fourEngines)
{
    Builder b;
    // The wing roots reach past the centre line, to x 15 on one side and 17 on the other, so they
    // overlap the fuselage and leave no gap.
    b.L(16, 5.5f, 16, 26.5f, 3.6f)
        .P({{15, 12.5f}, {29, 17}, {29, 19.2f}, {15, 16.8f}})
        .P({{17, 12.5f}, {3, 17}, {3, 19.2f}, {17, 16.8f}})
        .P({{15, 23.5f},
            {21.5f, 26.6f},
            {21.5f, 28.2f},
            {10.5f, 28.2f},
            {10.5f, 26.6f},
            {17, 23.5f}})
        .DE(21.5f, 16.8f, 1.0f, 1.5f, 0.45f)
        .DE(10.5f, 16.8f, 1.0f, 1.5f, 0.45f);
    // Engines are details, so where details are dropped the two- and four-engined aircraft look
    // the same.
    if (fourEngines) {
        b.DE(25.5f, 18, 0.9f, 1.3f, 0.45f).DE(6.5f, 18, 0.9f, 1.3f, 0.45f);
    }
    return b.parts;
}
Glyph Awacs()
{
    Glyph g = Airliner(false);
    Builder b;
    b.parts = g;
    // The disc is part of the silhouette and comes last, so it covers the fuselage beneath it. All
    // outlines are painted before any fill, so no dark rim shows where the two overlap; only the
    // shade, 0.8 against 0.95, sets the disc apart there.
    b.E(16, 17.5f, 5.2f, 5.2f, 0.8f).DL(11.5f, 17.5f, 20.5f, 17.5f, 1.0f, 0.4f);
    return b.parts;
}
Glyph Recon()
{
    return Builder()
        .P({{16, 3.5f},
            {17, 9},
            {17.2f, 14},
            {29.5f, 16.8f},
            {29.5f, 18.6f},
            {17.2f, 18.6f},
            {16.8f, 24},
            {20.5f, 27.5f},
            {16, 26.8f},
            {11.5f, 27.5f},
            {15.2f, 24},
            {14.8f, 18.6f},
            {2.5f, 18.6f},
            {2.5f, 16.8f},
            {14.8f, 14},
            {15, 9}})
        .DE(16, 9, 0.8f, 1.8f)
        .parts;
}
Glyph Drone()
{
    return Builder().P({{16, 7}, {26, 24}, {16, 20.5f}, {6, 24}}).DE(16, 13, 0.8f, 1.5f).parts;
}
Glyph Vtol()
{
    Glyph g = Fighter();
    Builder b;
    b.parts = g;
    // The three marks are details added to the fighter's shape. In an icon small enough to lose
    // its details this glyph is identical to Fighter.
    b.DE(16, 15.5f, 1.9f, 1.9f, 0.4f)
        .DE(11, 20.5f, 1.0f, 1.0f, 0.4f)
        .DE(21, 20.5f, 1.0f, 1.0f, 0.4f);
    return b.parts;
}
// body is the half-length of the fuselage ellipse. Exactly 2 rotors gives the tandem layout; any
// other number gives a single rotor with a tail boom.
Glyph Helicopter(int rotors, float body)
{
    Builder b;
    if (rotors == 2) {
        b.E(16, 16, 3.0f, body, 0.95f);
        // Each rotor is a cross of two blades around its hub at y. The blades belong to the
        // silhouette and survive at small sizes, while the hub is a detail.
        for (float y : {8.5f, 22.0f}) {
            b.L(8.5f, y - 4.5f, 23.5f, y + 4.5f, 1.3f, 0.85f)
                .L(8.5f, y + 4.5f, 23.5f, y - 4.5f, 1.3f, 0.85f);
            b.DE(16, y, 1.1f, 1.1f, 0.3f);
        }
        return b.parts;
    }
    // The tail boom starts at y 17, so body must be at least 3.5 for the fuselage, centred at
    // 13.5, to reach it. The smaller helicopter's 3.6 ends at 17.1.
    b.E(16, 13.5f, 3.2f, body, 0.95f)
        .L(16, 17, 16, 28, 1.7f)
        .L(12.5f, 27.5f, 19.5f, 27.5f, 1.3f)
        .L(5, 7, 27, 20, 1.3f, 0.85f)
        .L(5, 20, 27, 7, 1.3f, 0.85f)
        .DE(16, 13.5f, 1.1f, 1.1f, 0.3f)
        .DE(16, 10.5f, 1.4f, 1.2f, 0.45f);
    return b.parts;
}

// ---------------------------------------------------------------------------------------------
// Ground troops, facing right.

void Tracks(Builder& b, float x1, float x2, float y)
{
    b.L(x1, y, x2, y, 5.0f, 0.6f);
    // The step is a quarter of the span between the first and last wheel, which gives five wheels:
    // x1 7 and x2 25 put them at 8, 12, 16, 20 and 24. The span from 6 to 25 steps by 4.25. Both
    // steps are exact in a float, so rounding does not lose the last wheel. x2 - x1 has to exceed
    // 2 for the step to be positive.
    for (float x = x1 + 1; x <= x2 - 1; x += (x2 - x1 - 2) / 4) {
        b.DE(x, y, 1.2f, 1.2f, 0.3f);
    }
}
// The tyre belongs to the silhouette and the hub is a detail, lighter than the tyre. A radius of
// 2.5 gives a hub of 1.0. Call it after the body is added, so that the wheels stand in front.
void Wheels(Builder& b, std::vector<float> xs, float y, float r)
{
    for (float x : xs) {
        b.E(x, y, r, r, 0.5f);
        b.DE(x, y, r * 0.4f, r * 0.4f, 0.85f);
    }
}
// Draws the cab at the right, the flat bed and the wheels, and leaves the space above the bed
// free. Callers add their load afterwards, so it is painted over the truck.
void Truck(Builder& b)
{
    b.P({{21, 12.5f}, {26, 12.5f}, {28, 16}, {28, 19.5f}, {21, 19.5f}})
        .L(4, 19.5f, 28, 19.5f, 2.2f, 0.8f)
        .DP({{22.5f, 13.5f}, {25.5f, 13.5f}, {26.8f, 16}, {22.5f, 16}}, 0.4f);
    Wheels(b, {7, 12, 24}, 21.5f, 2.2f);
}

Glyph Tank(bool light)
{
    Builder b;
    const float s = light ? 0.9f : 1.0f;
    // The tracks come before the hull, whose lower edge at y 19.5 then covers their top, which
    // begins at 18.5.
    Tracks(b, 7, 25, 21);
    b.P({{5.5f, 19.5f}, {8, 15.5f}, {25, 15.5f}, {27.5f, 19.5f}})
        .P({{11, 15.6f}, {12.5f, 11.5f * s + 1.5f * (1 - s) * 10}, {20, 11.5f}, {22, 15.6f}})
        .L(20, 13.2f, light ? 27 : 30, 12.4f, 1.5f)
        .DL(13, 13, 19, 13, 0.7f, 0.6f);
    return b.parts;
}
Glyph Ifv()
{
    Builder b;
    Tracks(b, 6, 25, 21);
    b.P({{4.5f, 19.5f}, {5.5f, 12.5f}, {19, 12.5f}, {26, 15.5f}, {27.5f, 19.5f}})
        .P({{11, 12.6f}, {12, 9.5f}, {17, 9.5f}, {18, 12.6f}})
        .L(17, 10.8f, 25, 10, 1.1f)
        .DL(7, 15, 11, 15, 0.9f, 0.45f);
    return b.parts;
}
Glyph Apc()
{
    Builder b;
    b.P({{3.5f, 19.5f}, {5, 12.5f}, {21, 12.5f}, {27.5f, 16}, {27.5f, 19.5f}})
        .DL(7, 15, 17, 15, 0.9f, 0.45f);
    Wheels(b, {8, 14, 20, 25}, 20.5f, 2.3f);
    return b.parts;
}
Glyph ReconCar(bool hover)
{
    Builder b;
    // The hover version shares nothing with the wheeled one: a darker band takes the place of the
    // wheels, and the function returns before any are added.
    if (hover) {
        b.P({{5, 21}, {27, 21}, {26, 17}, {6, 17}}, 0.55f)
            .P({{7, 17}, {8.5f, 12.5f}, {21, 12.5f}, {24, 17}})
            .E(10, 10.5f, 2.4f, 2.4f, 0.8f)
            .DE(10, 10.5f, 0.8f, 0.8f, 0.35f);
        return b.parts;
    }
    b.P({{5, 19.5f}, {7, 14}, {18, 14}, {22, 12.5f}, {27, 16}, {27, 19.5f}})
        .L(12, 14, 10, 6, 0.8f, 0.9f)
        .DP({{19, 14.2f}, {22, 13.2f}, {24.5f, 15.5f}, {19, 15.5f}}, 0.4f);
    Wheels(b, {9, 23}, 20.5f, 2.5f);
    return b.parts;
}
Glyph TankDestroyer()
{
    Builder b;
    Tracks(b, 7, 25, 21);
    b.P({{5.5f, 19.5f}, {7, 15.5f}, {27, 16.2f}, {27.5f, 19.5f}})
        .P({{8.5f, 15.6f}, {10.5f, 12}, {18, 12}, {21, 15.6f}})
        .L(17, 13.5f, 30.5f, 13.5f, 1.4f);
    return b.parts;
}
Glyph SelfPropelled()
{
    Builder b;
    Tracks(b, 6, 25, 21);
    b.P({{4.5f, 19.5f}, {6, 15.5f}, {25, 15.5f}, {27.5f, 19.5f}})
        .P({{8.5f, 15.6f}, {9.5f, 10}, {20.5f, 10}, {22, 15.6f}})
        .L(19.5f, 11.5f, 29.5f, 5.5f, 1.7f);
    return b.parts;
}
Glyph TowedGun(bool antiAir)
{
    Builder b;
    if (antiAir) {
        // The two barrels are the same line shifted by 2 across and 0.5 down. The ellipse added
        // after them hides their lower ends.
        b.P({{8, 21}, {10, 16}, {20, 16}, {23, 21}})
            .L(14, 16, 24, 6, 1.0f)
            .L(16, 16.5f, 26, 6.5f, 1.0f)
            .E(15, 15.5f, 3.2f, 2.2f);
        Wheels(b, {10, 20}, 21.5f, 2.0f);
        return b.parts;
    }
    b.L(13, 19.5f, 4, 23, 1.4f)
        .L(11, 17, 28, 8.5f, 1.8f)
        .P({{10, 20}, {12, 13.5f}, {16, 13.5f}, {17, 19}});
    // The single wheel comes last and so covers the foot of the gun.
    Wheels(b, {13.5f}, 21, 3.2f);
    return b.parts;
}
// kind selects the load and is tied to the names in Glyphs, so renumbering a case means changing
// the table too. A kind without a case leaves a bare truck.
Glyph RocketTruck(int kind)
{
    Builder b;
    Truck(b);
    switch (kind) {
    case 0: // a launcher box with tubes
        b.P({{4, 16.5f}, {18.5f, 9.5f}, {20.5f, 13}, {6, 19.5f}});
        for (int i = 0; i < 3; ++i) {
            // Each tube lies 1 unit above the one before and 0.4 to the right: the first starts at
            // (6, 17.2), the third at (6.8, 15.2). They are details, so a small icon shows the
            // plain box.
            b.DL(6 + i * 0.4f, 17.2f - i * 1.0f, 18.5f + i * 0.4f, 11 - i * 1.0f, 0.4f, 0.45f);
        }
        break;
    case 1: // one long missile
        b.L(4.5f, 18, 22, 8.5f, 2.8f)
            .P({{21, 7.2f}, {25.5f, 6.2f}, {23, 10}})
            .DL(6, 17, 9, 15.4f, 1.4f, 0.45f);
        break;
    case 2: // canisters
        // The second canister is the first moved up by 3.5. The gap left between them is about 0.3
        // units, thinner than the outline, which fills it and keeps them apart as two shapes.
        b.P({{4, 16}, {17, 10}, {18.5f, 12.5f}, {5.5f, 18.5f}})
            .P({{4, 12.5f}, {17, 6.5f}, {18.5f, 9}, {5.5f, 15}});
        break;
    case 3: // a ballistic missile on its erector
        b.L(3, 17.5f, 25, 11.5f, 3.2f)
            .P({{24.5f, 10}, {30, 10.8f}, {25, 13.2f}})
            .DL(5, 17, 8, 16.2f, 1.6f, 0.45f);
        break;
    case 4: // surface-to-air missiles, steep
        for (int i = 0; i < 3; ++i) {
            b.L(6 + i * 4, 18, 12 + i * 4, 7, 1.5f);
        }
        break;
    case 5: // a radar dish
        b.L(11, 18, 11, 11, 1.0f).E(11, 9, 6, 3.2f, 0.9f).DL(6.5f, 9, 15.5f, 9, 0.7f, 0.45f);
        break;
    case 6: // cargo
        b.P({{3.5f, 11}, {20.2f, 11}, {20.2f, 19}, {3.5f, 19}}, 0.9f)
            .DL(8, 13, 8, 17, 1.6f, 0.45f)
            .DL(6, 15, 10, 15, 1.6f, 0.45f);
        break;
    }
    return b.parts;
}
Glyph SelfPropelledAntiAir(bool missiles)
{
    Builder b;
    Tracks(b, 6, 25, 21);
    b.P({{4.5f, 19.5f}, {6, 15.5f}, {25, 15.5f}, {27.5f, 19.5f}})
        .P({{10, 15.6f}, {11, 11}, {20, 11}, {21, 15.6f}});
    // Both versions share tracks, hull and turret. The weapons are silhouette parts, so the two
    // stay distinct even without details.
    if (missiles) {
        b.L(12, 12, 18, 4.5f, 1.4f).L(15.5f, 12.5f, 21.5f, 5, 1.4f);
    } else {
        b.L(17, 11.5f, 25.5f, 4, 0.9f).L(18.5f, 12.5f, 27, 5, 0.9f).E(12, 9.5f, 2.6f, 1.5f, 0.8f);
    }
    return b.parts;
}

// x is the middle of the figure, and y lies between hip and foot rather than on the ground: the
// legs run from y - 3k to y + 3k, and the head reaches up to y - 13k. With y 22 and k 1 the figure
// spans 9 to 25. To stand figures of different scale on one line, match y + 3k.
void Soldier(Builder& b, float x, float y, float k)
{
    b.E(x, y - 11 * k, 2.0f * k, 2.0f * k)
        .L(x, y - 8 * k, x, y - 3 * k, 3.4f * k)
        .L(x, y - 3 * k, x - 2.2f * k, y + 3 * k, 1.9f * k)
        .L(x, y - 3 * k, x + 2.2f * k, y + 3 * k, 1.9f * k)
        .L(x - 3.5f * k, y - 4.5f * k, x + 4.5f * k, y - 10 * k, 1.1f * k);
}
// A kind without a case gives an empty glyph, which draws nothing and raises no error.
Glyph Infantry(int kind)
{
    Builder b;
    switch (kind) {
    case 0:
        // The rear figure is added first and slightly smaller, so that the second one stands in
        // front of it.
        Soldier(b, 20.5f, 21, 0.95f);
        Soldier(b, 11.5f, 22, 1.0f);
        break;
    case 1: // airborne: under a canopy
        b.P({{7, 11}, {9, 6.5f}, {16, 4.5f}, {23, 6.5f}, {25, 11}}, 0.9f)
            .L(8, 11, 15, 16, 0.6f, 0.8f)
            .L(24, 11, 17, 16, 0.6f, 0.8f);
        // At scale 0.78 the head reaches up to about y 14.9, just under the canopy's edge at 11,
        // with the two cords ending beside it at 16.
        Soldier(b, 16, 25, 0.78f);
        break;
    case 2: // mountain troops before a peak
        // The peak is darker than the figure and added first, so the soldier stands out against
        // it. The light cap on its summit is a detail.
        b.P({{3, 23.5f}, {11, 9.5f}, {14.5f, 14.5f}, {17, 12}, {24, 23.5f}}, 0.6f)
            .DP({{9.5f, 12}, {11, 9.5f}, {12.5f, 12}}, 0.95f);
        Soldier(b, 21, 23, 0.9f);
        break;
    case 3: // engineers with a spade
        Soldier(b, 12, 22, 1.0f);
        b.L(18, 23, 26, 8, 1.2f).P({{24, 6}, {28.5f, 7.5f}, {27, 11}, {23.5f, 9.5f}});
        break;
    case 4: // headquarters: flag and tent
        b.L(9, 24, 9, 5.5f, 1.3f)
            .P({{9, 5.5f}, {21, 8.5f}, {9, 11.5f}}, 0.9f)
            .P({{13.5f, 24}, {20.5f, 14}, {28, 24}}, 0.85f)
            .DP({{19, 24}, {20.5f, 19}, {22, 24}}, 0.35f);
        break;
    }
    return b.parts;
}

// ---------------------------------------------------------------------------------------------
// Ships, bow to the right; the waterline at y 20.

void Hull(Builder& b, float x1, float x2, float top, float bow)
{
    b.P({{x1, top}, {x2, top - bow}, {x2 - 3, 21.5f}, {x1 + 2, 21.5f}});
}
// The hull comes first in each case and the upper works are painted over it. Where Hull is used,
// the upper works rest on the same y as its top argument, so changing one means moving the other.
// Kinds 5, 6, 7 and 11 bring their own hull shape. The numbers are tied to the names in Glyphs,
// and an unknown kind gives an empty glyph.
Glyph Warship(int kind)
{
    Builder b;
    switch (kind) {
    case 0: // battleship: big turrets fore and aft
        Hull(b, 1.5f, 30.5f, 18, 0.8f);
        // The deck rises toward the bow while the forward turret keeps its base at y 18, so that
        // base sinks into the hull and no gap opens under it.
        b.P({{11.5f, 18}, {12.5f, 12.5f}, {19.5f, 12.5f}, {20.5f, 18}})
            .L(16, 12.6f, 16, 8, 1.5f)
            .P({{21.5f, 18}, {22.5f, 15.5f}, {26, 15.5f}, {27, 18}})
            .L(25, 16.4f, 30.5f, 15.6f, 1.0f)
            .P({{5, 18}, {6, 15.5f}, {9.5f, 15.5f}, {10.5f, 18}})
            .L(6.5f, 16.4f, 1.5f, 15.6f, 1.0f)
            .DL(13.5f, 14.5f, 18.5f, 14.5f, 0.8f, 0.45f);
        break;
    case 1: // cruiser
        Hull(b, 2, 30.5f, 18, 1.0f);
        b.P({{10, 18}, {11, 12}, {18, 12}, {20, 18}})
            .L(14, 12, 14, 6.5f, 1.1f)
            .L(12, 8, 16, 8, 0.8f)
            .P({{22, 18}, {23, 16}, {25.5f, 16}, {26.5f, 18}})
            .L(25, 16.8f, 29.5f, 16.2f, 0.9f)
            .DL(5, 17, 9, 17, 1.2f, 0.45f);
        break;
    case 2: // destroyer
        Hull(b, 3, 30, 18, 1.4f);
        b.P({{11, 18}, {12, 13}, {19, 13}, {20.5f, 18}})
            .L(15, 13, 15, 7.5f, 1.0f)
            .L(13, 9, 17, 9, 0.8f)
            .P({{23, 18}, {23.8f, 16.2f}, {25.8f, 16.2f}, {26.5f, 18}})
            .L(25, 16.8f, 29, 16.2f, 0.8f);
        break;
    case 3: // frigate
        Hull(b, 4, 29, 18.5f, 1.2f);
        b.P({{10, 18.5f}, {11, 13.5f}, {20, 13.5f}, {21, 18.5f}})
            .L(16, 13.5f, 16, 8.5f, 1.0f)
            .DP({{6, 16.5f}, {9, 16.5f}, {9, 18}, {6, 18}}, 0.5f);
        break;
    case 4: // corvette, minesweeper
        Hull(b, 6, 27, 18.5f, 1.2f);
        b.P({{12, 18.5f}, {13, 14}, {19, 14}, {20, 18.5f}}).L(16, 14, 16, 10, 1.0f);
        break;
    case 5: // missile boat
        b.P({{5, 18.5f}, {28, 17}, {25, 21.5f}, {7, 21.5f}})
            .P({{12, 18}, {13, 14.5f}, {18, 14.5f}, {19, 18}})
            .P({{20, 17.5f}, {25, 15.5f}, {25.5f, 16.8f}, {20.5f, 18.4f}}, 0.8f);
        break;
    case 6: // aircraft carrier
        b.P({{0.5f, 16.5f}, {31.5f, 16.5f}, {29, 21.5f}, {4, 21.5f}})
            .P({{19, 16.6f}, {20, 11}, {24.5f, 11}, {24.5f, 16.6f}})
            .L(22, 11, 22, 8, 0.9f)
            .DL(3, 17.5f, 17, 17.5f, 0.6f, 0.5f);
        break;
    case 7: // helicopter carrier
        b.P({{1.5f, 16.5f}, {30.5f, 16.5f}, {28.5f, 21.5f}, {4, 21.5f}})
            .P({{17, 16.6f}, {18, 11.5f}, {24, 11.5f}, {24, 16.6f}})
            .L(6, 13.5f, 13, 15.5f, 0.8f, 0.85f)
            .L(6, 15.5f, 13, 13.5f, 0.8f, 0.85f);
        break;
    case 8: // landing ship: a box aft, a bow ramp
        Hull(b, 2.5f, 30, 18, 0.5f);
        b.P({{3, 18}, {4, 12}, {12, 12}, {12.5f, 18}})
            .L(8, 12, 8, 8, 1.0f)
            .DL(15, 17, 27, 17, 1.0f, 0.5f);
        break;
    case 9: // transport: a freighter with containers
        Hull(b, 2.5f, 30, 18, 0.5f);
        b.P({{3.5f, 18}, {4.5f, 12.5f}, {9, 12.5f}, {9.5f, 18}})
            .P({{11, 18}, {11, 15}, {27, 15}, {27, 18}}, 0.75f)
            .DL(15, 15, 15, 18, 0.6f, 0.4f)
            .DL(19, 15, 19, 18, 0.6f, 0.4f)
            .DL(23, 15, 23, 18, 0.6f, 0.4f);
        break;
    case 10: // supply ship: kingposts
        Hull(b, 2, 30, 18, 0.7f);
        b.P({{4, 18}, {5, 12.5f}, {11, 12.5f}, {12, 18}})
            .L(16, 18, 16, 10, 1.0f)
            .L(22, 18, 22, 10, 1.0f)
            .L(14, 11, 24, 11, 0.8f);
        break;
    case 11: // hovercraft
        b.P({{4, 21.5f}, {28, 21.5f}, {27, 17.5f}, {5, 17.5f}}, 0.55f)
            .P({{6, 17.6f}, {7.5f, 12}, {24, 12}, {26.5f, 17.6f}})
            .E(9, 9.5f, 2.6f, 2.6f, 0.8f)
            .E(15, 9.5f, 2.6f, 2.6f, 0.8f)
            .DE(9, 9.5f, 0.8f, 0.8f)
            .DE(15, 9.5f, 0.8f, 0.8f);
        break;
    }
    return b.parts;
}
Glyph Submarine(int kind)
{
    Builder b;
    // The boat is centred on x 16 and the rest of its shape follows from its length: 22 gives x 5
    // to 27, 26 gives 3 to 29 and 16 gives 8 to 24.
    const float length = kind == 2 ? 16 : kind == 1 ? 26 : 22;
    const float x1 = 16 - length / 2, x2 = 16 + length / 2;
    // The tower's base at y 16.5 is exactly the upper edge of the thinnest hull, 18.5 less half of
    // 4. A thinner hull or a higher base would part the two.
    b.L(x1 + 2, 18.5f, x2 - 1.5f, 18.5f, kind == 2 ? 4.0f : 5.0f)
        .P({{x1 + 2.5f, 16.5f}, {x1, 14}, {x1, 23}, {x1 + 2.5f, 20.5f}})
        .P({{x1 + length * 0.55f, 16.5f},
            {x1 + length * 0.6f, 11.5f},
            {x1 + length * 0.72f, 11.5f},
            {x1 + length * 0.76f, 16.5f}});
    // The raised casing ends at 0.52 of the length, short of the tower, which begins at 0.55. With
    // length 26 that is x 16.5 against 17.3.
    if (kind == 1) {
        b.P({{x1 + 4, 16.6f},
             {x1 + 5, 14.6f},
             {x1 + length * 0.5f, 14.6f},
             {x1 + length * 0.52f, 16.6f}},
            0.85f);
    }
    return b.parts;
}
Glyph Warhead()
{
    return Builder()
        .L(7, 24, 23, 8.5f, 3.0f)
        .P({{21.5f, 7}, {27, 4.5f}, {24.5f, 10.5f}})
        .P({{7, 20}, {4.5f, 19}, {7.5f, 24.5f}, {12, 26}, {10.5f, 23}})
        .DE(5.5f, 26, 1.8f, 1.8f, 0.6f)
        .parts;
}
Glyph Civilians(bool truck)
{
    Builder b;
    if (truck) {
        // The closed box is added after the truck and fills the space above the bed, up to just
        // behind the cab.
        Truck(b);
        b.P({{3.5f, 11.5f}, {20.2f, 11.5f}, {20.2f, 19}, {3.5f, 19}}, 0.85f);
        return b.parts;
    }
    Soldier(b, 10, 22.5f, 0.85f);
    Soldier(b, 22, 22.5f, 0.85f);
    // The small middle figure is drawn by hand rather than by Soldier. Its feet at y 25 line up
    // with the others, whose legs end at 22.5 + 3 * 0.85, about 25.05.
    b.E(16, 14.5f, 1.6f, 1.6f)
        .L(16, 16.5f, 16, 21, 2.8f)
        .L(16, 21, 14.5f, 25, 1.6f)
        .L(16, 21, 17.5f, 25, 1.6f);
    return b.parts;
}

// Maps each glyph name to the function that builds it. Names must match exactly. The numbers in
// the lambdas are the case labels of the functions above.
const std::map<std::string, std::function<Glyph()>>& Glyphs()
{
    // Built once, on the first call, and shared afterwards. It holds functions rather than
    // finished glyphs, so every lookup builds a fresh Glyph that the caller may change.
    static const std::map<std::string, std::function<Glyph()>> kGlyphs = {
        {"戦闘機", Fighter},
        {"要撃機", Interceptor},
        {"攻撃機", Attacker},
        {"爆撃機", Bomber},
        {"大型機", [] { return Airliner(true); }},
        {"双発機", [] { return Airliner(false); }},
        {"早期警戒機", Awacs},
        {"偵察機", Recon},
        {"無人機", Drone},
        {"VTOL", Vtol},
        {"攻撃ヘリ", [] { return Helicopter(1, 4.5f); }},
        {"小型ヘリ", [] { return Helicopter(1, 3.6f); }},
        {"輸送ヘリ", [] { return Helicopter(2, 8.0f); }},
        {"大型ヘリ", [] { return Helicopter(2, 10.0f); }},
        {"戦車", [] { return Tank(false); }},
        {"軽戦車", [] { return Tank(true); }},
        {"歩兵戦闘車", Ifv},
        {"装甲車", Apc},
        {"偵察車", [] { return ReconCar(false); }},
        {"ホバー偵察車", [] { return ReconCar(true); }},
        {"駆逐戦車", TankDestroyer},
        {"自走砲", SelfPropelled},
        {"野砲", [] { return TowedGun(false); }},
        {"対空砲", [] { return TowedGun(true); }},
        {"ロケット車", [] { return RocketTruck(0); }},
        {"ミサイル車", [] { return RocketTruck(1); }},
        {"対艦ミサイル車", [] { return RocketTruck(2); }},
        {"弾道ミサイル車", [] { return RocketTruck(3); }},
        {"対空ミサイル車", [] { return RocketTruck(4); }},
        {"レーダー車", [] { return RocketTruck(5); }},
        {"補給車", [] { return RocketTruck(6); }},
        {"自走対空砲", [] { return SelfPropelledAntiAir(false); }},
        {"自走対空ミサイル", [] { return SelfPropelledAntiAir(true); }},
        {"歩兵", [] { return Infantry(0); }},
        {"空挺", [] { return Infantry(1); }},
        {"山岳兵", [] { return Infantry(2); }},
        {"工兵", [] { return Infantry(3); }},
        {"司令部", [] { return Infantry(4); }},
        {"戦艦", [] { return Warship(0); }},
        {"巡洋艦", [] { return Warship(1); }},
        {"駆逐艦", [] { return Warship(2); }},
        {"フリゲート", [] { return Warship(3); }},
        {"小型艦", [] { return Warship(4); }},
        {"ミサイル艇", [] { return Warship(5); }},
        {"空母", [] { return Warship(6); }},
        {"ヘリ空母", [] { return Warship(7); }},
        {"揚陸艦", [] { return Warship(8); }},
        {"輸送艦", [] { return Warship(9); }},
        {"補給艦", [] { return Warship(10); }},
        {"ホバークラフト", [] { return Warship(11); }},
        {"潜水艦", [] { return Submarine(0); }},
        {"戦略原潜", [] { return Submarine(1); }},
        {"小型潜水艇", [] { return Submarine(2); }},
        {"弾頭", Warhead},
        {"民間人", [] { return Civilians(false); }},
        {"民間車両", [] { return Civilians(true); }},
    };
    return kGlyphs;
}

struct Frame {
    float x, y, k; ///< where the 32-unit box lands and its scale
};

// Paints one part enlarged by grow on every side. grow is in canvas pixels and is added after
// scaling, so the outline's width does not depend on the part's own size.
void PaintPart(Canvas& canvas, const Part& part, const Frame& f, float grow, const Rgba& colour)
{
    // Maps the 32-unit box to the canvas: with a frame at 0, 0 and scale 1.5, the point (16, 4)
    // lands on (24, 6).
    auto at = [&](const Point& p) { return Point{f.x + p.x * f.k, f.y + p.y * f.k}; };
    switch (part.kind) {
    case Part::kLine: {
        std::vector<Point> points;
        for (const Point& p : part.points) {
            points.push_back(at(p));
        }
        // A line widens to both sides, hence twice grow: width 1.3 at scale 1.5 with grow 1.7
        // gives 1.95 + 3.4 = 5.35.
        canvas.Path(points, part.width * f.k + 2 * grow, colour);
        break;
    }
    case Part::kEllipse: {
        const Point c = at(part.points[0]);
        canvas.Ellipse(c.x, c.y, part.points[1].x * f.k + grow, part.points[1].y * f.k + grow,
                       colour);
        break;
    }
    case Part::kPolygon: {
        std::vector<Point> points;
        for (const Point& p : part.points) {
            points.push_back(at(p));
        }
        canvas.Polygon(points, colour);
        // A polygon is not recomputed larger. Its edge is stroked twice grow wide, so half of the
        // stroke lies outside the filled shape; the first corner is repeated so that the stroke
        // covers the closing edge too.
        if (grow > 0) {
            points.push_back(points.front());
            canvas.Path(points, 2 * grow, colour);
        }
        break;
    }
    }
}

void PaintGlyph(Canvas& canvas, const Glyph& glyph, const Frame& f, bool picture, float outline)
{
    // All outlines go down before any fill. Taken part by part, the dark rim of a later part would
    // cut across the ones already filled, and the silhouette would fall into pieces.
    for (const Part& part : glyph) {
        if (!part.detail) {
            PaintPart(canvas, part, f, outline, Grey(0.07f));
        }
    }
    float top = 1e9f, bottom = -1e9f;
    for (const Part& part : glyph) {
        for (const Point& p : part.points) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    for (const Part& part : glyph) {
        // A scale of 0.75 means a 24-pixel box, so plain icons below that size lose their details.
        // Pictures keep them at any size.
        if (part.detail && !picture && f.k < 0.75f) {
            continue; // details vanish at the smallest size
        }
        const Rgba colour = Grey(part.shade);
        // Only silhouette parts in a picture get the gradient; details and plain icons are filled
        // with one flat grey.
        if (picture && !part.detail) {
            // Light from above: the silhouette shades toward its lower edge.
            Canvas layer(canvas.Width(), canvas.Height(), canvas.Samples());
            PaintPart(layer, part, f, 0, Grey(1));
            // The gradient's limits are taken over the whole glyph and not per part, so
            // neighbouring parts at the same height get the same factor.
            const float y0 = f.y + top * f.k, y1 = f.y + bottom * f.k;
            canvas.DrawThrough(layer, [&](float, float y) {
                // The lower limit of 1 on the divisor keeps a very flat glyph from dividing by
                // zero.
                const float t = Clamp01((y - y0) / std::max(1.0f, y1 - y0));
                // The factor falls from 1.06 at y0 to 0.72 at y1. A shade of 0.95 would start at
                // 1.007, which is clamped to 1, and ends at 0.684.
                return Grey(Clamp01(part.shade * (1.06f - 0.34f * t)));
            });
            continue;
        }
        PaintPart(canvas, part, f, 0, colour);
    }
}

} // namespace

Plate PlateOfName(const std::string& name)
{
    if (name == "航空") {
        return Plate::Air;
    }
    if (name == "海上") {
        return Plate::Sea;
    }
    if (name == "海中") {
        return Plate::Under;
    }
    if (name == "ミサイル") {
        return Plate::Missile;
    }
    if (name == "民間") {
        return Plate::Civilian;
    }
    // 地上 has no test of its own: it lands here, and so does any unknown or misspelt name, without
    // an error.
    return Plate::Ground;
}

bool DrawGlyph(Canvas& canvas, float x, float y, float size, const std::string& glyph, bool picture)
{
    const auto& glyphs = Glyphs();
    const auto found = glyphs.find(glyph);
    // An unknown name returns before anything is painted, so the canvas is unchanged.
    if (found == glyphs.end()) {
        return false;
    }
    const float k = size / 32;
    // x and y are the top left corner of the box. The outline follows the scale but stays at least
    // 0.75 pixels wide: size 16 would give 0.55 and gets 0.75, size 64 gives 2.2.
    PaintGlyph(canvas, found->second(), {x, y, k}, picture, std::max(0.75f, 1.1f * k));
    return true;
}

// Draws the plate and then the silhouette over it, both sized for a square of d pixels at the
// canvas origin. The plate is painted before the glyph name is looked up, so a false result leaves
// a plate without a silhouette.
bool DrawUnit(Canvas& canvas, float d, const std::string& glyph, Plate plate, const IconLook& look)
{
    const float k = d / 32;
    const float line = std::max(0.9f, 1.05f * k);
    const float v = look.moved ? 0.52f : 0.86f;
    // Gives the plate's colour at height y, darkening from top to bottom. For an unmoved unit the
    // value falls from 0.86 to about 0.76 in an icon, and from about 0.93 to 0.67 in a picture. A
    // moved unit starts from 0.52 instead.
    auto campAt = [&](float y, float top, float bottom) {
        const float t = Clamp01((y - top) / std::max(1.0f, bottom - top));
        // Civilian plates are grey and skip the camp colour. Only the unmoved one has a gradient,
        // 0.82 down to 0.62; the moved one is a flat 0.55.
        if (plate == Plate::Civilian) {
            return Grey(look.moved ? 0.55f : 0.82f - 0.2f * t);
        }
        const float value = (look.picture ? v * (1.08f - 0.3f * t) : v * (1.0f - 0.12f * t));
        return CampColour(Clamp01(value), look.moved ? 0.55f : 0.80f);
    };
    // The plate.
    switch (plate) {
    case Plate::Air: {
        const float cx = d / 2, cy = d / 2, r = 13.2f * k;
        // Shadow, dark rim and coloured disc are painted in this order, each covering most of the
        // one before. The shadow shows only where its shift to the lower right uncovers it.
        canvas.Circle(cx + 0.8f * k, cy + 1.0f * k, r + line, Rgb(0, 0, 0, 0.35f));
        canvas.Circle(cx, cy, r + line, Grey(0.06f));
        canvas.Paint(cx - r, cy - r, cx + r, cy + r, [&](float x, float y, Rgba& out) {
            const float dx = x - cx, dy = y - cy;
            // Returning false leaves the pixel alone, so the corners of the painted square keep
            // the rim and shadow already there.
            if (dx * dx + dy * dy > r * r) {
                return false;
            }
            out = campAt(y, cy - r, cy + r);
            return true;
        });
        break;
    }
    case Plate::Missile: {
        const float cx = d / 2, cy = d / 2, r = 13.5f * k;
        std::vector<Point> diamond = {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
        // Moving the slanted edges outward by line takes the corners out by line times the square
        // root of 2, about 1.4. Adding only line would make this rim thinner than those of the
        // other plates.
        std::vector<Point> outer = {{cx, cy - r - line * 1.4f},
                                    {cx + r + line * 1.4f, cy},
                                    {cx, cy + r + line * 1.4f},
                                    {cx - r - line * 1.4f, cy}};
        canvas.Polygon(outer, Grey(0.06f));
        canvas.Paint(cx - r, cy - r, cx + r, cy + r, [&](float x, float y, Rgba& out) {
            // The sum of the two distances is constant along the edges of a diamond, so this test
            // cuts exactly the shape with corners r from the centre.
            if (std::fabs(x - cx) + std::fabs(y - cy) > r) {
                return false;
            }
            out = campAt(y, cy - r, cy + r);
            return true;
        });
        (void)diamond;
        break;
    }
    default: {
        // Ground and civilian units share the taller, squarer plate, while both sea plates are
        // wider, lower and rounder. At d 32 a ship's plate runs from 1.6 to 30.4 across and 8 to
        // 24.5 down, the other from 3 to 29 and 6.5 to 25.5.
        const bool ship = plate == Plate::Sea || plate == Plate::Under;
        const float x0 = (ship ? 1.6f : 3.0f) * k, x1 = d - x0;
        const float y0 = (ship ? 8.0f : 6.5f) * k, y1 = (ship ? 24.5f : 25.5f) * k;
        const float radius = (ship ? 7.5f : 3.2f) * k;
        canvas.RoundRect(x0 - line + 0.8f * k, y0 - line + 1.0f * k, x1 - x0 + 2 * line,
                         y1 - y0 + 2 * line, radius + line, Rgb(0, 0, 0, 0.35f));
        canvas.RoundRect(x0 - line, y0 - line, x1 - x0 + 2 * line, y1 - y0 + 2 * line,
                         radius + line, Grey(0.06f));
        canvas.Paint(x0, y0, x1, y1, [&](float x, float y, Rgba& out) {
            // Inside the rounded rectangle: the same test as RoundRect.
            const float r = std::min(radius, std::min(x1 - x0, y1 - y0) / 2);
            // qx and qy say how far the point lies beyond the centres of the corner arcs. Along a
            // straight side one of them is 0 and the other at most r, so only points in the
            // corners can fail the test.
            const float qx = std::max(std::max(x0 + r - x, x - (x1 - r)), 0.0f);
            const float qy = std::max(std::max(y0 + r - y, y - (y1 - r)), 0.0f);
            if (qx * qx + qy * qy > r * r) {
                return false;
            }
            Rgba c = campAt(y, y0, y1);
            // The darker part starts at 42 percent of the plate's height, at d 32 about y 14.9. A
            // submarine's hull therefore lies below the surface line and the top of its tower
            // above it. The silhouette itself is not dimmed.
            if (plate == Plate::Under && y > y0 + (y1 - y0) * 0.42f) {
                c = Scale(c, 0.62f); // under water
            }
            out = c;
            return true;
        });
        break;
    }
    }
    const Frame f = {0, 0, k};
    const auto& glyphs = Glyphs();
    const auto found = glyphs.find(glyph);
    if (found == glyphs.end()) {
        return false;
    }
    // A copy of its own, so the dimming below does not carry over to the next unit with the same
    // glyph.
    Glyph g = found->second();
    if (look.moved) {
        for (Part& part : g) {
            // Silhouette and details darken alike, 0.95 to about 0.74 and 0.35 to about 0.27,
            // which keeps their contrast in proportion. The outline keeps its fixed grey.
            part.shade *= 0.78f;
        }
    }
    // The outline is at least 0.8 pixels wide: d 16 would give 0.575 and gets 0.8, d 32 gives
    // 1.15.
    PaintGlyph(canvas, g, f, look.picture, std::max(0.8f, 1.15f * k));
    return true;
}

} // namespace wgpic
