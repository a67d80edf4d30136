/// @file
/// Marks and effects.
#include "tools/pictures/marks_art.h"

#include <algorithm>

#include "data/picture_layout.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

// Decides by whole pixel and not by sample, so that all samples of a pixel agree and the pattern
// stays sharp. Density is the step of the pattern: 1 takes all pixels, 2 every other one, and
// other values one in four.
bool Checker(float x, float y, int density)
{
    // Floor comes before the cast, because a cast alone rounds toward zero: -0.5 has to be pixel
    // -1, not 0, or the pattern would break at the origin.
    const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    switch (density) {
    case 1:
        return true;
    case 2:
        return ((px + py) & 1) == 0;
    // Callers pass 4, but any value other than 1 and 2 ends here. Pixel (2, 6) is set; (3, 6) and
    // (2, 5) are not.
    default:
        return (px & 1) == 0 && (py & 1) == 0;
    }
}

namespace {

/// A see-through tint of the hex: every other pixel (or one in four) in @p colour.
void Tint(Canvas& canvas, float d, const Rgba& colour, int density, float inset = 0.8f)
{
    // Returning false leaves the pixel unpainted, so the ground shows between the tinted ones. The
    // inset keeps the tint off the outline, where a mark may draw its own line.
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d) || HexEdgeDistance(x, y, d) < inset || !Checker(x, y, density)) {
            return false;
        }
        out = colour;
        return true;
    });
}

/// A line just inside the hex outline.
void Outline(Canvas& canvas, float d, const Rgba& colour, float width, float inset = 0.6f,
             bool dashed = false)
{
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        const float e = HexEdgeDistance(x, y, d);
        if (e < inset || e > inset + width) {
            return false;
        }
        // Dashes by angle round the centre. The angle times 9/π runs from -9 to 9, and the added
        // 20 keeps fmod positive. One unit is 20 degrees, so the outline gets nine dashes of 20
        // degrees with gaps of the same length.
        if (dashed && std::fmod(std::atan2(y - d / 2, x - d / 2) * 9 / 3.14159f + 20, 2.0f) < 1) {
            return false;
        }
        out = colour;
        return true;
    });
}

/// A ring with four ticks: an aiming mark.
void Crosshair(Canvas& canvas, float d, const Rgba& colour, bool alert)
{
    // The minimum keeps thin lines visible on small hexes: at size 16 the width would be 0.96 and
    // becomes 1.2, while at size 32 it is 1.92.
    const float c = d / 2, r = d * 0.27f, w = std::max(1.2f, d * 0.06f);
    const float o = std::max(0.6f, d * 0.02f);
    // Draws the whole mark, circle and ticks, in one width and ink, so that it can be called once
    // for the rim and once for the colour.
    auto ring = [&](float width, const Rgba& ink) {
        canvas.Paint(0, 0, d, d, [&](float x, float y, Rgba& out) {
            const float q = std::hypot(x - c, y - c);
            if (std::fabs(q - r) > width / 2) {
                return false;
            }
            out = ink;
            return true;
        });
        // k picks right, left, down and up in turn. The ticks run from 0.55 to 1.45 of the radius
        // and so cross the ring.
        for (int k = 0; k < 4; ++k) {
            const float ax = k == 0   ? 1.0f
                             : k == 1 ? -1.0f
                                      : 0.0f,
                        ay = k == 2   ? 1.0f
                             : k == 3 ? -1.0f
                                      : 0.0f;
            canvas.Line(c + ax * r * 0.55f, c + ay * r * 0.55f, c + ax * r * 1.45f,
                        c + ay * r * 1.45f, width, ink);
        }
    };
    // The dark pass is wider by o on each side and comes first; what the coloured pass leaves
    // uncovered is the rim.
    ring(w + 2 * o, Grey(0.05f));
    ring(w, colour);
    // An exclamation mark inside the ring, a stroke with a dot below it. It fits because the ticks
    // stop at 0.55 of the radius.
    if (alert) {
        canvas.Line(c, c - r * 0.45f, c, c + r * 0.1f, w, colour);
        canvas.Circle(c, c + r * 0.38f, w * 0.55f, colour);
    }
}

// A dark disc lies under the coloured one as a rim of 35% of the radius, but at least 0.6 pixels.
void Dot(Canvas& canvas, float cx, float cy, float r, const Rgba& colour)
{
    canvas.Circle(cx, cy, r + std::max(0.6f, r * 0.35f), Grey(0.05f));
    canvas.Circle(cx, cy, r, colour);
}

// Five overlapping discs make one puff. Each sits 1.3 radians further round, higher and larger
// than the one before, from 0.45 to 0.93 of size. Nothing is random, so equal arguments give the
// same puff.
void Smoke(Canvas& canvas, float d, float cx, float cy, float size, float alpha, float dark)
{
    for (int i = 0; i < 5; ++i) {
        const float a = i * 1.3f;
        const float r = size * (0.45f + 0.12f * i);
        canvas.Circle(cx + std::cos(a) * size * 0.35f,
                      cy + std::sin(a) * size * 0.25f - i * size * 0.12f, r,
                      Rgba{dark, dark, dark * 0.98f, alpha});
    }
    (void)d;
}

void Fireball(Canvas& canvas, float cx, float cy, float r, float heat)
{
    canvas.Paint(cx - r, cy - r, cx + r, cy + r, [&](float x, float y, Rgba& out) {
        // Distance as a share of the radius, so the thresholds and colour steps below hold at any
        // size.
        const float q = std::hypot(x - cx, y - cy) / r;
        // One random value per direction makes the edge ragged. The angle times 6 plus 20 lies
        // between about 1.2 and 38.8; it has to stay positive for the cast to unsigned, which cuts
        // the circle into sectors.
        const float n = Random01(static_cast<uint32_t>(std::atan2(y - cy, x - cx) * 6 + 20), 7, 1);
        if (q > 0.85f + 0.15f * n) {
            return false;
        }
        // Heat stretches the colour scale: at heat 1 the rim reaches 0.8, at heat 0 it reaches
        // 1.2. A hot ball therefore stays pale further out, and a cool one turns red sooner.
        const float t = Clamp01(q * (1.2f - heat * 0.4f));
        // Two steps, pale yellow to orange up to 0.45 and on to red up to 0.9. The second starts
        // where the first ends, so no seam shows.
        Rgba c = Mix(Hex(0xFFF6C8), Hex(0xFFB030), Smooth(0.0f, 0.45f, t));
        c = Mix(c, Hex(0xD83C10), Smooth(0.45f, 0.9f, t));
        out = c;
        return true;
    });
    // A halo round the ball that fades to nothing at 1.6 radii. The box reaches 2 radii, so it
    // doesn't cut the halo off.
    canvas.Glow(cx - r * 2, cy - r * 2, cx + r * 2, cy + r * 2, [&](float x, float y, Rgba& out) {
        const float q = std::hypot(x - cx, y - cy) / (r * 1.6f);
        out = Rgb(1, 0.6f, 0.2f, Clamp01(1 - q));
        return q < 1;
    });
}

} // namespace

// Draws one cell of the mark strip on an empty canvas. The named cells share the switch with the
// plain numbers, so each number can be used once; an unknown cell draws nothing. DrawEffect calls
// this for cells 0, 1 and 3.
void DrawHexMark(Canvas& canvas, float d, int cell)
{
    const float c = d / 2;
    const float w = std::max(1.2f, d * 0.06f);
    switch (cell) {
    case 0: // reachable
        Tint(canvas, d, Hex(0xD8F0FF), 2);
        Outline(canvas, d, Hex(0xF0FAFF), std::max(0.9f, d * 0.03f));
        break;
    case 1: // reachable but threatened
        Tint(canvas, d, Hex(0xFFB060), 2);
        Outline(canvas, d, Hex(0xFF8C30), std::max(0.9f, d * 0.03f));
        break;
    case 2: // enemy target
        Crosshair(canvas, d, Hex(0xFF3A2A), false);
        break;
    case 3: // fast move
        Tint(canvas, d, Hex(0xE8FF90), 4);
        Outline(canvas, d, Hex(0xD0F060), std::max(0.9f, d * 0.03f));
        break;
    case kMarkHexFogCell:
        // Inset 0 takes the fog right up to the outline, so that fogged neighbours join without a
        // bare seam.
        Tint(canvas, d, Grey(0.0f), 2, 0);
        break;
    case kMarkHexFogCell2:
        canvas.PaintAll([&](float x, float y, Rgba& out) {
            if (!InHex(x, y, d)) {
                return false;
            }
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            // Joins two patterns: pixels with both coordinates even, and every fourth diagonal. Of
            // 16 pixels each has 4 and they share 2, so 6 of 16 are dark, against 8 of 16 in the
            // other fog cell.
            if (!Checker(x, y, 4) && (px + py) % 4 != 0) {
                return false;
            }
            out = Grey(0.05f);
            return true;
        });
        break;
    case 6: // blink
        // The yellow band starts at 0.3 + 1.6w, exactly where the white one ends, so the two lie
        // side by side.
        Outline(canvas, d, Grey(1), w * 1.6f, 0.3f);
        Outline(canvas, d, Hex(0xFFE040), w * 0.8f, 0.3f + w * 1.6f);
        break;
    case 7: { // the shown troop: corner brackets
        // Bit 0 of k chooses left or right, bit 1 top or bottom. The arms subtract the same signs
        // and so point back toward the middle of each side.
        for (int k = 0; k < 4; ++k) {
            const float sx = (k & 1) ? 1.0f : -1.0f, sy = (k & 2) ? 1.0f : -1.0f;
            const float x = c + sx * d * 0.36f, y = c + sy * d * 0.3f;
            canvas.Line(x, y, x - sx * d * 0.14f, y, w * 0.9f, Grey(1));
            canvas.Line(x, y, x, y - sy * d * 0.12f, w * 0.9f, Grey(1));
        }
        break;
    }
    case 8: // destroyed
        Smoke(canvas, d, c, c, d * 0.4f, 0.65f, 0.22f);
        break;
    case 9: // route point
        Dot(canvas, c, c, std::max(1.4f, d * 0.08f), Hex(0xFFE040));
        break;
    case 10: { // repair or reinforce target: a green cross in a ring
        canvas.Circle(c, c, d * 0.24f + 1, Grey(0.05f));
        canvas.Circle(c, c, d * 0.24f, Hex(0x40C060));
        canvas.Rect(c - d * 0.05f, c - d * 0.15f, d * 0.1f, d * 0.3f, Grey(1));
        canvas.Rect(c - d * 0.15f, c - d * 0.05f, d * 0.3f, d * 0.1f, Grey(1));
        break;
    }
    case 11: // candidate
        Outline(canvas, d, Hex(0xFFE040), w, 0.6f, true);
        break;
    case 12: // target that breaks a pact or alliance
        Crosshair(canvas, d, Hex(0xFF9A20), true);
        break;
    case 13: // marked target
        Crosshair(canvas, d, Hex(0xC060FF), false);
        break;
    case 14: { // standing-order way point: a pin
        // The pole goes first and ends a little above the centre; the flag is then painted over
        // its upper end.
        canvas.Line(c, c + d * 0.25f, c, c - d * 0.1f, std::max(1.0f, d * 0.04f), Grey(0.1f));
        canvas.Polygon({{c, c - d * 0.3f}, {c + d * 0.22f, c - d * 0.2f}, {c, c - d * 0.08f}},
                       Hex(0x60D0FF));
        break;
    }
    case 15: // standing-order route
        Dot(canvas, c, c, std::max(1.0f, d * 0.05f), Hex(0x80D8FF));
        break;
    case kMarkHexSelectedCell:
        // The dark band is 2w wide and the yellow one 1.2w, shifted in by 0.4w. That leaves 0.4w
        // of dark on either side of the yellow.
        Outline(canvas, d, Grey(0.05f), w * 2.0f, 0.2f);
        Outline(canvas, d, Hex(0xFFE040), w * 1.2f, 0.2f + w * 0.4f);
        break;
    case kMarkHexRouteEndCell:
        // Four discs from large to small, each over the last, give a dot in a ring. In any other
        // order a larger disc would hide the smaller ones.
        canvas.Circle(c, c, d * 0.2f + 1, Grey(0.05f));
        canvas.Circle(c, c, d * 0.2f, Hex(0xFFE040));
        canvas.Circle(c, c, d * 0.12f, Grey(0.05f));
        canvas.Circle(c, c, d * 0.07f, Hex(0xFFE040));
        break;
    default:
        break;
    }
}

// Row 0 holds the effects, row 1 begins with the picture label, and one named cell holds the rim.
// Any other cell stays empty, so the sheet can have more cells than are drawn.
void DrawEffect(Canvas& canvas, float d, int column, int row)
{
    const float c = d / 2;
    if (row == 0) {
        switch (column) {
        case 0:
            // Columns 0, 1 and 6 reuse hex marks 0, 3 and 1, so a change to those marks shows in
            // both sheets.
            DrawHexMark(canvas, d, 0);
            break;
        case 1:
            DrawHexMark(canvas, d, 3);
            break;
        case 2:
            Smoke(canvas, d, c, c, d * 0.35f, 0.7f, 0.75f);
            break;
        case 3:
            Fireball(canvas, c, c + d * 0.05f, d * 0.25f, 0.6f);
            // The smoke comes after the fire and sits higher, so it covers the top of the flames
            // and leaves their base bright.
            Smoke(canvas, d, c + d * 0.05f, c - d * 0.22f, d * 0.22f, 0.7f, 0.2f);
            break;
        case 4:
            canvas.Paint(0, 0, d, d, [&](float x, float y, Rgba& out) {
                const float q = std::hypot(x - c, y - c) / (d * 0.4f);
                if (q > 1 || q < 0.72f) {
                    return false;
                }
                // The ring spans 0.72 to 1 of its radius, and this stretches that span to 0 to 1
                // for the colour: 0.86 gives an even mix.
                out = Mix(Hex(0xFFF0A0), Hex(0xFF7020), (q - 0.72f) / 0.28f);
                return true;
            });
            break;
        case kEffectDestroyedCell: // a destroyed building, burning
            Fireball(canvas, c - d * 0.1f, c + d * 0.08f, d * 0.16f, 0.5f);
            Fireball(canvas, c + d * 0.16f, c - d * 0.02f, d * 0.11f, 0.5f);
            Smoke(canvas, d, c + d * 0.02f, c - d * 0.18f, d * 0.26f, 0.75f, 0.18f);
            break;
        case 6:
            DrawHexMark(canvas, d, 1);
            break;
        case 7: // blocked
            // Both dark strokes come before both red ones. Finishing one diagonal at a time would
            // lay the dark rim of the second across the red of the first.
            canvas.Line(c - d * 0.2f, c - d * 0.2f, c + d * 0.2f, c + d * 0.2f,
                        std::max(2.0f, d * 0.1f), Grey(0.05f));
            canvas.Line(c - d * 0.2f, c + d * 0.2f, c + d * 0.2f, c - d * 0.2f,
                        std::max(2.0f, d * 0.1f), Grey(0.05f));
            canvas.Line(c - d * 0.2f, c - d * 0.2f, c + d * 0.2f, c + d * 0.2f,
                        std::max(1.2f, d * 0.06f), Hex(0xFF3A2A));
            canvas.Line(c - d * 0.2f, c + d * 0.2f, c + d * 0.2f, c - d * 0.2f,
                        std::max(1.2f, d * 0.06f), Hex(0xFF3A2A));
            break;
        case 8: // an enemy's zone of control: a red hatch
            canvas.PaintAll([&](float x, float y, Rgba& out) {
                if (!InHex(x, y, d) || HexEdgeDistance(x, y, d) < 0.8f) {
                    return false;
                }
                const int px = static_cast<int>(x), py = static_cast<int>(y);
                // The sum of the coordinates is constant along a diagonal, so this keeps one
                // diagonal in four.
                if ((px + py) % 4 != 0) {
                    return false;
                }
                out = Hex(0xFF4030);
                return true;
            });
            break;
        default:
            break;
        }
        return;
    }
    if (row == 1 && column == 0) {
        // A label with a picture: a small framed picture in the upper right.
        const float s = std::max(5.0f, d * 0.28f);
        const float x = d * 0.62f, y = d * 0.2f;
        // The frame is a dark rectangle one pixel larger on each side, with the light one laid
        // over it.
        canvas.Rect(x - 1, y - 1, s + 2, s * 0.8f + 2, Grey(0.05f));
        canvas.Rect(x, y, s, s * 0.8f, Hex(0xF4F0E0));
        canvas.Polygon({{x + s * 0.1f, y + s * 0.7f},
                        {x + s * 0.4f, y + s * 0.3f},
                        {x + s * 0.65f, y + s * 0.55f},
                        {x + s * 0.75f, y + s * 0.45f},
                        {x + s * 0.92f, y + s * 0.7f}},
                       Hex(0x4A8A4A));
        canvas.Circle(x + s * 0.72f, y + s * 0.22f, s * 0.1f, Hex(0xF0B030));
        return;
    }
    if (row == kEffectRimRow && column == kEffectRimColumn) {
        canvas.PaintAll([&](float x, float y, Rgba& out) {
            if (!InHex(x, y, d, 0.35f)) {
                return false;
            }
            out = Scale(Hex(0x1E2630), 0.9f + 0.2f * HexNoise(x, y, d, 3, 2, 88));
            return true;
        });
    }
}

void DrawExplosion(Canvas& canvas, float d, int frame, bool big)
{
    const float c = d / 2;
    // Progress from 0 at frame 0 to 1 at frame 7, the last of the eight frames in a strip.
    const float t = frame / 7.0f;
    if (!big) {
        // A hit: a flash, sparks and a puff.
        if (frame < 3) {
            Fireball(canvas, c, c, d * (0.12f + 0.09f * frame), 1.0f - frame * 0.2f);
        }
        // Seven sparks at fixed angles. Their inner end moves outward with t while their length
        // shrinks: at frame 5 they start at 0.3 of the size and are under 0.03 long. Frame 6 has
        // none.
        for (int k = 0; k < 7; ++k) {
            const float a = k * 0.9f + 0.3f;
            const float r0 = d * (0.1f + 0.28f * t), r1 = r0 + d * 0.1f * (1 - t);
            if (frame < 6) {
                canvas.Line(c + std::cos(a) * r0, c + std::sin(a) * r0, c + std::cos(a) * r1,
                            c + std::sin(a) * r1, std::max(0.8f, d * 0.035f), Hex(0xFFE080));
            }
        }
        // Starts in frame 2, while the last flash still shows, so the two overlap. Its alpha falls
        // to 0.25 by frame 7.
        if (frame >= 2) {
            Smoke(canvas, d, c, c - d * 0.05f * t, d * (0.18f + 0.2f * t), 0.75f - 0.5f * t, 0.55f);
        }
        return;
    }
    // A destruction: a growing fireball that turns to a column of smoke.
    if (frame < 5) {
        Fireball(canvas, c, c + d * 0.04f, d * (0.16f + 0.06f * frame), 1.0f - frame * 0.18f);
    }
    // Overlaps the fireball in frames 2 to 4 and then stands alone. It rises, grows and turns
    // paler and thinner as t goes on.
    if (frame >= 2) {
        Smoke(canvas, d, c, c - d * 0.12f * t, d * (0.25f + 0.2f * t), 0.85f - 0.4f * t,
              0.18f + 0.2f * t);
    }
    // Six specks about 60 degrees apart fly outward; the factor 0.8 flattens their circle. The
    // first and last frame are left without them.
    for (int k = 0; k < 6; ++k) {
        const float a = k * 1.05f;
        const float r = d * (0.15f + 0.3f * t);
        if (frame > 0 && frame < 7) {
            canvas.Circle(c + std::cos(a) * r, c + std::sin(a) * r * 0.8f,
                          std::max(0.8f, d * 0.03f), Hex(0x3A2A1A));
        }
    }
}

void DrawBlast(Canvas& canvas, float d, int frame)
{
    const float c = d / 2, t = frame / 7.0f;
    canvas.Paint(0, 0, d, d, [&](float x, float y, Rgba& out) {
        const float q = std::hypot(x - c, y - c) / (d * 0.48f);
        // The wave's radius grows from 0.12 to 0.48 of the size.
        const float ring = d * 0.48f * (0.25f + 0.75f * t);
        // Distance from the middle of the wave in half widths, so 1 is its edge. The absolute
        // value makes the inside and outside alike.
        const float dist = std::fabs(std::hypot(x - c, y - c) - ring) / (d * 0.09f);
        // A point is kept if it lies on the wave or in the core. The core shrinks from 0.55 of the
        // full radius to 0.15 as the wave runs out.
        if (dist > 1 && q > (0.55f - 0.4f * t)) {
            return false;
        }
        Rgba ink = dist <= 1 ? Mix(Hex(0xFFF0B0), Hex(0xFF7030), dist)
                             : Mix(Hex(0xFFFFE0), Hex(0xFF9030), q);
        // Wave and core fade together, from full alpha to 0.7 in the last frame.
        ink.a = 1 - t * 0.3f;
        out = ink;
        return true;
    });
    if (frame >= 3) {
        Smoke(canvas, d, c, c, d * (0.2f + 0.2f * t), 0.6f, 0.3f);
    }
}

void DrawLevelArrow(Canvas& canvas, float d, bool up)
{
    const float c = d / 2;
    const Rgba ink = up ? Hex(0x50E070) : Hex(0xFF5040);
    auto arrow = [&](float grow, const Rgba& colour) {
        // The arrow down is the arrow up mirrored: its tip is at 0.88 instead of 0.12, and smaller
        // y is higher up.
        const float y0 = up ? d * 0.12f : d * 0.88f, y1 = up ? d * 0.52f : d * 0.48f;
        canvas.Polygon({{c, y0 - (up ? grow : -grow)},
                        {c + d * 0.32f + grow, y1},
                        {c + d * 0.13f + grow, y1},
                        {c + d * 0.13f + grow, up ? d * 0.86f + grow : d * 0.14f - grow},
                        {c - d * 0.13f - grow, up ? d * 0.86f + grow : d * 0.14f - grow},
                        {c - d * 0.13f - grow, y1},
                        {c - d * 0.32f - grow, y1}},
                       colour);
    };
    // The enlarged dark arrow has to come first; the coloured one with no growth then covers its
    // middle.
    arrow(std::max(0.9f, d * 0.04f), Grey(0.05f));
    arrow(0, ink);
}

void DrawMine(Canvas& canvas, float d, bool sea)
{
    const float c = d / 2, r = d * 0.16f;
    const float w = std::max(0.8f, d * 0.035f);
    // Eight horns, 45 degrees apart. They go first, and the body drawn afterwards covers their
    // inner ends.
    for (int k = 0; k < 8; ++k) {
        const float a = k * 3.14159f / 4;
        canvas.Line(c + std::cos(a) * r, c + std::sin(a) * r, c + std::cos(a) * r * 1.6f,
                    c + std::sin(a) * r * 1.6f, w * 1.8f, Grey(0.05f));
    }
    canvas.Circle(c, c, r + w, Grey(0.05f));
    canvas.Circle(c, c, r, sea ? Hex(0x4A4E58) : Hex(0x5A5236));
    canvas.Circle(c - r * 0.35f, c - r * 0.35f, r * 0.3f, sea ? Hex(0x8A90A0) : Hex(0x9A8E60));
    // A warning ring.
    canvas.Paint(0, 0, d, d, [&](float x, float y, Rgba& out) {
        const float q = std::hypot(x - c, y - c);
        if (std::fabs(q - d * 0.36f) > w) {
            return false;
        }
        out = Hex(0xFFD030);
        // Below size 32 the ring is painted on every other pixel only, so it weighs less on a
        // small hex; from 32 up it is solid.
        return Checker(x, y, 2) || d >= 32;
    });
}

void DrawCoverage(Canvas& canvas, float d, int cell, bool ecm)
{
    // The inside is a faint stipple, so the ground and the troops stay clear; the edge of the
    // area is a bright line, dotted where it is the inner edge of a ring. The stipple's period
    // (4 pixels) divides the hex lattice's steps at every size and runs up to the hex outline,
    // so that an area reads as one field instead of a pattern of single hexes.
    const Rgba ink = CampColour(1.0f, 0.6f);
    const Rgba edge = CampColour(1.0f, 0.85f);
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d)) {
            return false;
        }
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        // ECM sets two pixels in each 4 × 4 block, (0, 2) and (2, 0); the other kind sets only (0,
        // 0). The two share no pixel, so both can be seen where the areas overlap.
        const bool on = ecm ? (px % 4 == 0 && py % 4 == 2) || (px % 4 == 2 && py % 4 == 0)
                            : (px % 4 == 0 && py % 4 == 0);
        if (!on) {
            return false;
        }
        out = ink;
        return true;
    });
    // A cell number outside the table gets no outline. The check keeps the array from being read
    // past its ends, and the stipple is drawn all the same.
    const int sides = cell >= 0 && cell < kCoverageCells ? kCoverageOutlineSides[cell] : 0;
    const bool inner = IsInnerCoverageEdge(cell);
    // At size 48 an outer edge is 2.16 wide and an inner one 1.44. At size 16 both fall to the
    // minimum of 1.
    const float width = std::max(1.0f, d * (inner ? 0.03f : 0.045f));
    canvas.PaintAll([&](float x, float y, Rgba& out) {
        if (!InHex(x, y, d)) {
            return false;
        }
        for (int side = 0; side < 6; ++side) {
            // Bit k of the table entry stands for side k of the hex; sides without their bit get
            // no edge.
            if (!(sides & (1 << side))) {
                continue;
            }
            const float e = SideDistance(side, x, y, d);
            // Goes on with the next side and doesn't give up, because a point near a corner may
            // still lie on the line of another side.
            if (e < 0.3f || e >= width + 0.3f) {
                continue;
            }
            // Inner edges of rings are only dotted: where areas overlap they would otherwise
            // rule the ground into a grid.
            if (inner && std::fmod(x + y, 5.0f) >= 1.5f) {
                continue;
            }
            // Outer ECM edges are dashed, three pixels of every six along x + y. Without ECM they
            // are solid.
            if (!inner && ecm && std::fmod(x + y, 6.0f) < 3.0f) {
                continue;
            }
            out = edge;
            return true;
        }
        return false;
    });
}

void DrawSupplyPoint(Canvas& canvas, float d, int cell)
{
    const float c = d / 2, r = d * 0.2f;
    // Cell 0 is green, cell 1 blue and any other red.
    const Rgba ring = cell == 0 ? Hex(0x40D060) : cell == 1 ? Hex(0x60A0FF) : Hex(0xFF4030);
    canvas.Circle(c, c, r + std::max(1.0f, d * 0.05f), Grey(0.05f));
    canvas.Circle(c, c, r, ring);
    // A crate.
    canvas.Rect(c - r * 0.55f, c - r * 0.45f, r * 1.1f, r * 0.9f, Hex(0xC8A060));
    canvas.Line(c - r * 0.55f, c - r * 0.45f, c + r * 0.55f, c + r * 0.45f,
                std::max(0.6f, d * 0.02f), Hex(0x6A4A20));
    // Only cell 2 is struck through. The stroke comes last so that it crosses the crate as well.
    if (cell == 2) {
        canvas.Line(c - r, c + r, c + r, c - r, std::max(1.0f, d * 0.06f), Hex(0xFF2010));
    }
}

// Takes no size: all measures are for a canvas of 12 × 12 with its centre at 6, which is what
// FixedSheets makes for it.
void DrawProductionMark(Canvas& canvas)
{
    // A gear.
    const float c = 6;
    canvas.Paint(0, 0, 12, 12, [&](float x, float y, Rgba& out) {
        const float a = std::atan2(y - c, x - c);
        const float q = std::hypot(x - c, y - c);
        // The cosine of eight times the angle peaks eight times in a turn, which gives eight
        // teeth. The radius is 5.7 on a tooth and 4.6 between them.
        const float teeth = 4.6f + (std::cos(a * 8) > 0.2f ? 1.1f : 0.0f);
        if (q > teeth + 0.8f) {
            return false;
        }
        // Dark in the outer 0.8 pixels as a rim and within 1.8 of the centre as the hole; the
        // metal between darkens from top to bottom.
        out = q > teeth  ? Grey(0.05f)
              : q < 1.8f ? Grey(0.05f)
                         : Mix(Hex(0xFFE070), Hex(0xD09020), (y - 1) / 10);
        return true;
    });
}

} // namespace wgpic
