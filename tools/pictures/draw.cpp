/// @file
/// Drawing helpers of the picture generator.
#include "tools/pictures/draw.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "tools/pictures/canvas.h"

namespace wgpic {

namespace {

/// The font face, opened once.
struct Font {
    // A null `face` is the one sign of failure that the drawing code tests; `error` only carries
    // the reason to `FontReady`.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string error;

    Font()
    {
        if (FT_Init_FreeType(&library) != 0) {
            error = "FreeType does not start";
            return;
        }
        const char* path = WG_PICTURE_FONT;
        if (FT_New_Face(library, path, 0, &face) != 0) {
            error = std::string("cannot open the font ") + path;
            face = nullptr;
        }
    }
    ~Font()
    {
        // The face belongs to the library, so it has to be released first: `FT_Done_FreeType`
        // destroys the faces still open, and closing one after that would touch freed memory.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

Font& TheFont()
{
    // Built on the first call from any text function; the language guarantees a single
    // construction even when several threads arrive together.
    static Font font;
    return font;
}

/// The code points of UTF-8 @p text.
std::u32string Decode(const std::string& text)
{
    // The lead byte gives the sequence length and its own low bits, then each following byte adds
    // six bits. For 中 (E4 B8 AD) the length is 3, E4 & 0x0F is 4, and the two steps give 0x138 and
    // then 0x4E2D.
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        // The bound on `text.size()` keeps a sequence cut off at the end of the string from being
        // read past it; the bits gathered so far are still pushed as a code point.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(point);
        i += length;
    }
    return out;
}

/// The font is one face shared by the drawing threads.
std::mutex& FontLock()
{
    static std::mutex lock;
    return lock;
}

/// Walks the glyphs of @p text set from (@p x, 0) at @p size pixels: @p pixel(px, py, coverage)
/// for every pixel a glyph covers (coverage 1-255); returns the advance.
template <class Pixel> int Glyphs(int x, int size, const std::string& text, Pixel pixel)
{
    // Held for the whole walk, because the pixel size and the glyph slot are state of the shared
    // face and another thread's load would overwrite the bitmap being read. `pixel` runs under
    // this lock too, so it must not call any function that draws or measures text: the mutex is
    // not recursive.
    std::lock_guard<std::mutex> guard(FontLock());
    FT_Face face = TheFont().face;
    if (face == nullptr) {
        return 0;
    }
    // Set on every call, since the previous user of the face may have left another size. A width
    // of 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // FreeType metrics are in 1/64 pixel, so the shift leaves whole pixels: 832 becomes 13.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int pen = x;
    for (char32_t point : Decode(text)) {
        if (FT_Load_Char(face, point, FT_LOAD_RENDER) != 0) {
            // A character that fails to load is left out and takes no room, in drawing and
            // measuring alike.
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Rows are `pitch` bytes apart, which may be more than `width`.
                const int v = bitmap.buffer[row * bitmap.pitch + column];
                if (v > 0) {
                    // `bitmap_top` counts upward from the baseline while rows count downward from
                    // the top of the line. With an ascender of 13 and a `bitmap_top` of 10, the
                    // glyph's first row lands on row 3.
                    pixel(pen + glyph->bitmap_left + static_cast<int>(column),
                          ascender - glyph->bitmap_top + static_cast<int>(row), v);
                }
            }
        }
        pen += static_cast<int>(glyph->advance.x >> 6);
    }
    return pen - x;
}

/// Draws or measures @p text.
int Render(Image* image, int x, int y, int size, const std::string& text, Colour colour)
{
    // Measuring takes the same walk with a null image, so a measured width always equals the width
    // drawn at that size.
    return Glyphs(x, size, text, [&](int px, int py, int v) {
        // Thresholded: a picture keeps few colours, and a palette room for them.
        if (image != nullptr && v >= 110) {
            image->Set(px, y + py, colour);
        }
    });
}

} // namespace

int PaintText(Canvas& canvas, float x, float y, int size, const std::string& text,
              const Rgba& colour)
{
    // The glyphs start on a whole column, but `y` keeps its fraction: a position of (12.7, 6.7)
    // starts at column 12 and height 6.7. Coverage scales the colour's own alpha, so coverage 128
    // with alpha 0.55 gives about 0.28.
    return Glyphs(static_cast<int>(std::floor(x)), size, text, [&](int px, int py, int v) {
        canvas.Rect(static_cast<float>(px), y + static_cast<float>(py), 1, 1,
                    WithAlpha(colour, colour.a * v / 255.0f));
    });
}

bool FontReady(std::string& error)
{
    // Overwritten on success as well, so a message from an earlier failure does not linger. No
    // lock is needed, as neither member changes once the font is constructed.
    error = TheFont().error;
    return TheFont().face != nullptr;
}

int Text(Image& image, int x, int y, int size, const std::string& text, Colour colour)
{
    return Render(&image, x, y, size, text, colour);
}

int TextWidth(int size, const std::string& text)
{
    return Render(nullptr, 0, 0, size, text, 0);
}

void CentredText(Image& image, int x, int y, int width, int height, int size,
                 const std::string& text, Colour colour)
{
    // Shrink until the text fits the width, down to 8 pixels.
    while (size > 8 && TextWidth(size, text) > width - 2) {
        --size;
    }
    // At the floor of 8 pixels the text may still be too wide; the offset then turns negative and
    // the text sticks out on both sides. A width of 36 in a box of 30 starts at x - 3.
    const int w = TextWidth(size, text);
    Text(image, x + (width - w) / 2, y + (height - size) / 2 - 1, size, text, colour);
}

Colour Shade(Colour colour, int percent)
{
    auto channel = [percent](int c) {
        // Up to 100 the channel shrinks toward 0, above it the distance to 255 shrinks: 100
        // becomes 75 at 75 percent and 193 at 160. From 200 on everything is white, and the clamp
        // holds results in one byte so that no channel spills into its neighbour.
        int v = percent <= 100 ? c * percent / 100 : c + (255 - c) * (percent - 100) / 100;
        return std::clamp(v, 0, 255);
    };
    return static_cast<Colour>(channel(colour >> 16 & 0xFF) << 16 |
                               channel(colour >> 8 & 0xFF) << 8 | channel(colour & 0xFF));
}

void Line(Image& image, int x1, int y1, int x2, int y2, Colour colour)
{
    const int dx = std::abs(x2 - x1);
    // Kept negative so that one error term serves both axes and every direction. From (0, 0) to
    // (4, 2) the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // Set before the end test, so both end points are drawn and a line of no length gives one
        // pixel.
        image.Set(x1, y1, colour);
        if (x1 == x2 && y1 == y2) {
            break;
        }
        // Taken once for both tests; the second must not see the error already changed by the
        // first, or diagonal steps would go wrong.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void Disc(Image& image, int cx, int cy, int radius, Colour colour)
{
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // The extra `radius / 2` rounds off the single-pixel nubs a strict circle leaves at
            // its four extremes: for radius 3 the limit is 10, which lets in (3, 1). Radius 0
            // gives one pixel.
            if (x * x + y * y <= radius * radius + radius / 2) {
                image.Set(cx + x, cy + y, colour);
            }
        }
    }
}

void Triangle(Image& image, int x1, int y1, int x2, int y2, int x3, int y3, Colour colour)
{
    const int minX = std::min({x1, x2, x3});
    const int maxX = std::max({x1, x2, x3});
    const int minY = std::min({y1, y2, y3});
    const int maxY = std::max({y1, y2, y3});
    auto side = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const int a = side(x1, y1, x2, y2, x, y);
            const int b = side(x2, y2, x3, y3, x, y);
            const int c = side(x3, y3, x1, y1, x, y);
            // Either sign is accepted because callers pass corners in both turning directions.
            // Zero counts as inside, so edges are drawn, and corners in one line still leave that
            // line's pixels.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) {
                image.Set(x, y, colour);
            }
        }
    }
}

void Plate(Image& image, int x, int y, int width, int height, Colour face, bool pushed)
{
    image.Fill(x, y, width, height, pushed ? Shade(face, 75) : face);
    const Colour light = Shade(face, 160);
    const Colour dark = Shade(face, 45);
    const Colour top = pushed ? dark : light;
    const Colour bottom = pushed ? light : dark;
    image.Fill(x, y, width, 1, top);
    image.Fill(x, y, 1, height, top);
    // Drawn after the top and left edges, so the top-right and bottom-left corner pixels take the
    // bottom colour.
    image.Fill(x, y + height - 1, width, 1, bottom);
    image.Fill(x + width - 1, y, 1, height, bottom);
}

Symbol SymbolOfWeaponKind(int kind)
{
    // Tested before the range below, which would otherwise make kind 4 a jet.
    if (kind == 4) {
        return Symbol::Vtol;
    }
    if (kind <= 12) {
        return Symbol::Jet;
    }
    if (kind <= 18) {
        return Symbol::Helicopter;
    }
    switch (kind) {
    case 19:
    case 20:
    case 23:
        return Symbol::Tank;
    case 24:
    case 25:
    case 28:
    case 29:
        return Symbol::Artillery;
    case 26:
    case 27:
    case 30:
    case 31:
    case 32:
    case 33:
        return Symbol::Launcher;
    case 34:
        return Symbol::Missile;
    case 37:
    case 38:
        return Symbol::Infantry;
    case 39:
        return Symbol::Headquarters;
    case 48:
    case 49:
        return Symbol::Carrier;
    case 51:
        return Symbol::Hovercraft;
    case 54:
    case 55:
    case 56:
        return Symbol::Submarine;
    default:
        // Reached by 21, 22, 35 and 36 as vehicles, and by the kinds from 40 up without a case of
        // their own as ships.
        return kind >= 40 ? Symbol::Ship : Symbol::Vehicle;
    }
}

void DrawSymbol(Image& image, int x, int y, int size, Symbol symbol, Colour colour)
{
    // Drawn on a 32-unit grid and scaled to the cell.
    auto px = [x, size](int u) { return x + u * size / 32; };
    auto py = [y, size](int u) { return y + u * size / 32; };
    auto box = [&](int u, int v, int w, int h, Colour c) {
        // Thin parts would scale to nothing in a small cell, so each side is at least one pixel:
        // one unit at size 24 is 24 / 32 = 0. Position and size round separately, so a scaled box
        // can end a pixel before the grid point it meets.
        image.Fill(px(u), py(v), std::max(1, w * size / 32), std::max(1, h * size / 32), c);
    };
    auto disc = [&](int u, int v, int r, Colour c) {
        Disc(image, px(u), py(v), std::max(1, r * size / 32), c);
    };
    const Colour dark = Shade(colour, 40);
    // Within each symbol later parts cover earlier ones, so the order of calls decides which
    // colour shows where they overlap.
    switch (symbol) {
    case Symbol::Jet:
        Triangle(image, px(16), py(3), px(4), py(22), px(28), py(22), colour);
        box(14, 3, 4, 26, colour);
        Triangle(image, px(16), py(22), px(10), py(29), px(22), py(29), colour);
        Line(image, px(16), py(3), px(16), py(28), dark);
        break;
    case Symbol::Vtol:
        Triangle(image, px(16), py(4), px(6), py(20), px(26), py(20), colour);
        box(14, 4, 4, 24, colour);
        disc(9, 18, 3, dark);
        disc(23, 18, 3, dark);
        break;
    case Symbol::Helicopter:
        box(9, 12, 14, 9, colour);
        box(21, 15, 9, 3, colour);
        box(2, 9, 28, 2, dark);
        box(15, 9, 2, 4, dark);
        box(10, 23, 12, 2, dark);
        break;
    case Symbol::Tank:
        box(3, 17, 26, 9, dark);
        box(5, 15, 22, 5, colour);
        box(10, 10, 10, 6, colour);
        box(19, 12, 12, 2, colour);
        break;
    case Symbol::Vehicle:
        box(4, 12, 24, 10, colour);
        box(20, 9, 7, 5, colour);
        disc(9, 24, 3, dark);
        disc(23, 24, 3, dark);
        break;
    case Symbol::Artillery:
        box(5, 18, 18, 6, colour);
        Line(image, px(12), py(18), px(29), py(6), colour);
        // A line is one pixel thick at any cell size, so the barrel is two lines a unit apart.
        Line(image, px(12), py(17), px(29), py(5), colour);
        disc(9, 25, 3, dark);
        disc(19, 25, 3, dark);
        break;
    case Symbol::Launcher:
        box(3, 18, 26, 7, colour);
        Line(image, px(8), py(17), px(24), py(6), dark);
        Line(image, px(10), py(17), px(26), py(7), dark);
        Line(image, px(12), py(17), px(28), py(8), dark);
        disc(8, 26, 2, dark);
        disc(24, 26, 2, dark);
        break;
    case Symbol::Infantry:
        for (int i = 0; i < 3; ++i) {
            const int cx = 8 + 8 * i;
            disc(cx, 8, 3, colour);
            box(cx - 2, 11, 4, 10, colour);
            Line(image, px(cx - 1), py(21), px(cx - 3), py(28), dark);
            Line(image, px(cx + 1), py(21), px(cx + 3), py(28), dark);
        }
        break;
    case Symbol::Ship:
        // Only the wedge right of unit 26 shows beyond the box that follows; it forms the pointed
        // bow.
        Triangle(image, px(2), py(18), px(30), py(18), px(26), py(25), colour);
        box(2, 18, 24, 7, colour);
        box(11, 11, 10, 7, colour);
        box(15, 6, 2, 5, dark);
        break;
    case Symbol::Carrier:
        box(2, 15, 28, 4, colour);
        box(5, 19, 22, 6, colour);
        box(22, 9, 4, 6, dark);
        break;
    case Symbol::Submarine:
        box(3, 16, 26, 7, colour);
        disc(4, 19, 3, colour);
        box(13, 11, 6, 5, colour);
        box(2, 24, 28, 1, dark);
        break;
    case Symbol::Hovercraft:
        box(4, 18, 24, 7, dark);
        box(6, 12, 20, 7, colour);
        disc(10, 10, 3, dark);
        disc(22, 10, 3, dark);
        break;
    case Symbol::Missile:
        box(13, 6, 6, 20, colour);
        Triangle(image, px(13), py(6), px(19), py(6), px(16), py(1), colour);
        Triangle(image, px(13), py(22), px(8), py(29), px(13), py(29), dark);
        Triangle(image, px(19), py(22), px(24), py(29), px(19), py(29), dark);
        break;
    case Symbol::Headquarters:
        box(9, 4, 2, 24, dark);
        box(11, 4, 15, 10, colour);
        box(6, 27, 10, 2, dark);
        break;
    }
}

} // namespace wgpic
