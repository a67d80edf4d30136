/// @file
/// The parts of the window faces.
#include "tools/pictures/face_parts.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

// Panel-relative coordinates drive both the gradient and the grid, so a panel looks the same
// wherever it stands: fmod marks the first pixel of each 12, at offsets 0, 12, 24. The grain uses
// canvas coordinates instead.
void Backdrop(Canvas& c, float x, float y, float w, float h, const Rgba& top, const Rgba& bottom,
              uint32_t seed)
{
    c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
        Rgba base = Mix(top, bottom, (py - y) / h);
        const float gx = std::fmod(px - x, 12.0f), gy = std::fmod(py - y, 12.0f);
        if (gx < 1 || gy < 1) {
            base = Mix(base, Hex(0x4A6A8A), 0.18f);
        }
        out = Scale(base, 0.96f + 0.06f * HexNoise(px, py, 48, 3, 2, seed));
        return true;
    });
}

void Rim(Canvas& c, float x, float y, float w, float h)
{
    c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
        // e is the distance to the nearest edge; pixels deeper than 3 are declined, so the face
        // painted earlier stays.
        const float e = std::min(std::min(px - x, x + w - px), std::min(py - y, y + h - py));
        if (e > 3) {
            return false;
        }
        out = e < 1 ? Hex(0x0A0E14) : e < 2 ? Hex(0x8CA0BC) : Hex(0x3A4C66);
        return true;
    });
}

void Recess(Canvas& c, float x, float y, float w, float h, const Rgba& inside)
{
    // The order makes the bevel: the dark field leaves the light one showing only in the last
    // column and row.
    c.Rect(x, y, w, h, Hex(0x5A6E88));
    c.Rect(x, y, w - 1, h - 1, Hex(0x06090D));
    c.Rect(x + 1, y + 1, w - 2, h - 2, inside);
}

void Heading(Canvas& c, float x0, float x1, float y, int size, const std::string& text,
             const Rgba& colour)
{
    // Text wider than the box gives a negative offset and sticks out equally on both sides.
    PaintText(c, x0 + (x1 - x0 - TextWidth(size, text)) / 2, y, size, text, colour);
}

} // namespace wgpic
