/// @file
/// The camp and turn windows' faces. The windows write their own labels and values over them,
/// so the pictures carry the grids those texts sit in:
///   jinei.bmp 603 × 513 (jineis.bmp 603 × 471 without the pact row): two blocks of four camp
///     columns (x 107 + 124 c, 122 wide) from y 0 and 257 (236), label plates in x 4-104 and
///     twelve (eleven) rows 21 pixels apart; each column's top row shows its camp's colour;
///   changeplayer.bmp 603 × 169: the same grid with three rows per block, blocks 69 apart, and
///     a band for the OK and cancel buttons at y 140;
///   senka.bmp 216 × 376: four titled groups of three rows (value wells at x 130-208, rows at
///     y 32, 52, 72 + 92 g) with their labels;
///   tool_bg.bmp 176 × 228: a 168 × 220 body and its shadow in the 8-pixel fringe.
#include "tools/pictures/camp_windows_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/sheets.h"

namespace wgpic {

namespace {

constexpr int kSamples = 2;

/// The dark blue-steel ground with a faint map grid, as the other information windows wear.
void Ground(Canvas& c, float w, float h, uint32_t seed)
{
    c.PaintAll([&](float x, float y, Rgba& out) {
        Rgba base = Mix(Hex(0x2A3A52), Hex(0x121A26), y / h);
        const float gx = std::fmod(x, 16.0f), gy = std::fmod(y, 16.0f);
        if (gx < 1 || gy < 1) {
            base = Mix(base, Hex(0x46627E), 0.18f);
        }
        out = Scale(base, 0.95f + 0.07f * HexNoise(x, y, 40, 3, 2, seed));
        return true;
    });
}

/// A bevelled rim around the rectangle.
void Rim(Canvas& c, float x0, float y0, float w, float h)
{
    c.Paint(x0, y0, x0 + w, y0 + h, [&](float x, float y, Rgba& out) {
        const float ex = std::min(x - x0, x0 + w - x), ey = std::min(y - y0, y0 + h - y);
        const float e = std::min(ex, ey);
        if (e > 3) {
            return false;
        }
        const bool lit = (x - x0 < 3 || y - y0 < 3) && x < x0 + w - e - 0.5f && y < y0 + h - e - 0.5f;
        out = e < 1 ? Hex(0x06080C) : lit ? Hex(0x9CB0CA) : Hex(0x26303E);
        return true;
    });
}

/// A light plate for a black label (brushed pale steel with a thin dark frame).
void LabelPlate(Canvas& c, float x, float y, float w, float h)
{
    c.RoundRect(x, y, w, h, 3, Hex(0x141A22));
    c.Paint(x + 1, y + 1, x + w - 1, y + h - 1, [&](float px, float py, Rgba& out) {
        const float t = (py - y) / h;
        out = Mix(Hex(0xE4E8EE), Hex(0xA8B2C0), t);
        out = Scale(out, 0.98f + 0.03f * HexNoise(px * 0.3f, py * 3, 20, 3, 1, 77));
        return true;
    });
    c.Rect(x + 2, y + 1, w - 4, 1, Rgb(1, 1, 1, 0.6f));
}

/// A dark sunken well for a white value.
void ValueWell(Canvas& c, float x, float y, float w, float h)
{
    c.Rect(x, y, w, h, Hex(0x05070A));
    c.Paint(x + 1, y + 1, x + w - 1, y + h - 1, [&](float, float py, Rgba& out) {
        const float t = (py - y) / h;
        out = Mix(Hex(0x0C121C), Hex(0x1C283A), t);
        return true;
    });
    c.Rect(x + 1, y + h - 1, w - 1, 1, Hex(0x56687E));
    c.Rect(x + w - 1, y + 1, 1, h - 1, Hex(0x56687E));
}

/// A camp's colour band: a glossy strip of its colour with a darker rim.
void CampBand(Canvas& c, float x, float y, float w, float h, Colour colour)
{
    c.RoundRect(x, y, w, h, 2, Hex(Shade(colour, 40)));
    c.Paint(x + 1, y + 1, x + w - 1, y + h - 1, [&](float, float py, Rgba& out) {
        const float t = (py - y) / h;
        out = Scale(Hex(colour), 0.75f + 0.4f * (1 - t));
        if (t < 0.4f) {
            out = Mix(out, Rgb(1, 1, 1), 0.3f * (1 - t / 0.4f));
        }
        return true;
    });
}

/// The grid of the camp windows: per block @p rows rows 21 apart from y 3 (relative), label
/// plates and value wells in the camp columns.
void CampGrid(Canvas& c, int blockTop, int rows, int pitch)
{
    for (int row = 0; row < rows; ++row) {
        const float y = static_cast<float>(blockTop + 2 + pitch * row);
        LabelPlate(c, 4, y, 100, 19);
        for (int column = 0; column < 4; ++column) {
            const float x = static_cast<float>(107 + 124 * column);
            if (row == 0) {
                continue; // the colour band goes there
            }
            ValueWell(c, x, y, 122, 19);
        }
    }
}

void CampColourRow(Canvas& c, int blockTop, int block)
{
    for (int column = 0; column < 4; ++column) {
        const float x = static_cast<float>(107 + 124 * column);
        CampBand(c, x + 1, static_cast<float>(blockTop + 4), 120, 15,
                 kCampColours[4 * block + column]);
    }
}

Image CampInformation(bool simple)
{
    const int width = 603, height = simple ? 471 : 513, pitch = simple ? 236 : 257;
    const int rows = simple ? 11 : 12;
    Canvas c(width, height, kSamples);
    Ground(c, static_cast<float>(width), static_cast<float>(height), 5101);
    for (int block = 0; block < 2; ++block) {
        const int top = block * pitch;
        // A framed tray behind each block.
        c.Rect(2, static_cast<float>(top + 1), static_cast<float>(width - 4),
               static_cast<float>(21 * rows + 2), Hex(0x0A0F16, 0.55f));
        CampGrid(c, top, rows, 21);
        CampColourRow(c, top, block);
    }
    Rim(c, 0, 0, static_cast<float>(width), static_cast<float>(height));
    Image image(width, height);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

Image ChangePlayer()
{
    const int width = 603, height = 169;
    Canvas c(width, height, kSamples);
    Ground(c, static_cast<float>(width), static_cast<float>(height), 5102);
    for (int block = 0; block < 2; ++block) {
        const int top = 69 * block;
        c.Rect(2, static_cast<float>(top + 1), static_cast<float>(width - 4), 66,
               Hex(0x0A0F16, 0.55f));
        CampGrid(c, top, 3, 21);
        CampColourRow(c, top, block);
    }
    // The button band.
    c.Rect(3, 136, static_cast<float>(width - 6), 1, Hex(0x4C5E76));
    PaintText(c, 12, 146, 12, "参戦者を選んでＯＫを押してください", Hex(0xC8D4E4));
    Rim(c, 0, 0, static_cast<float>(width), static_cast<float>(height));
    Image image(width, height);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

Image BattleResults()
{
    const int width = 216, height = 376;
    Canvas c(width, height, kSamples);
    Ground(c, static_cast<float>(width), static_cast<float>(height), 5103);
    struct Group {
        const char* title;
        const char* rows[3];
    };
    const Group groups[4] = {
        {"ターン", {"最大ターン", "現在ターン", "残りターン"}},
        {"軍資金", {"総収入", "総支出", "収支"}},
        {"戦果", {"撃破機数", "損害機数", "差"}},
        {"建物", {"総数", "敵・中立", "自軍・同盟"}},
    };
    for (int g = 0; g < 4; ++g) {
        const float top = static_cast<float>(6 + 92 * g);
        // The group's title bar.
        c.RoundRect(6, top, 204, 20, 3, Hex(0x0A0E14));
        c.Paint(7, top + 1, 209, top + 19, [&](float, float y, Rgba& out) {
            out = Mix(Hex(0x3E5C80), Hex(0x223650), (y - top) / 20);
            return true;
        });
        PaintText(c, 14, top + 3, 14, groups[g].title, Hex(0xF4E6C0));
        for (int r = 0; r < 3; ++r) {
            const float y = static_cast<float>(32 + 92 * g + 20 * r);
            LabelPlate(c, 8, y - 2, 118, 19);
            PaintText(c, 14, y + 1, 12, groups[g].rows[r], Hex(0x101418));
            ValueWell(c, 130, y - 2, 78, 19);
        }
        // The result row reads as a sum: a rule above it.
        c.Rect(130, static_cast<float>(32 + 92 * g + 38), 78, 1, Hex(0xC8A050));
    }
    Rim(c, 0, 0, static_cast<float>(width), static_cast<float>(height));
    Image image(width, height);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    // The values are black: the wells of the figures are light.
    for (int g = 0; g < 4; ++g) {
        for (int r = 0; r < 3; ++r) {
            const int y = 32 + 92 * g + 20 * r - 1;
            for (int yy = y; yy < y + 17; ++yy) {
                for (int xx = 131; xx < 207; ++xx) {
                    const float t = static_cast<float>(yy - y) / 17.0f;
                    image.Set(xx, yy, Shade(0xF2EEDC, 100 - static_cast<int>(10 * t)));
                }
            }
        }
    }
    return image;
}

Image ToolBackground()
{
    const int width = 176, height = 228, body = 168, bodyHeight = 220;
    Canvas c(width, height, kSamples);
    c.Fill(Hex(0x06080C));
    c.Paint(0, 0, static_cast<float>(body), static_cast<float>(bodyHeight),
            [&](float x, float y, Rgba& out) {
                Rgba base = Mix(Hex(0x46566C), Hex(0x242E3C), y / bodyHeight);
                const float brush = 0.96f + 0.06f * HexNoise(x * 0.25f, y * 4.0f, 24, 3, 2, 5104);
                out = Scale(base, brush);
                return true;
            });
    Rim(c, 0, 0, static_cast<float>(body), static_cast<float>(bodyHeight));
    // The grooves between the button groups.
    for (float y : {27.5f, 119.0f, 190.5f}) {
        c.Rect(6, y, body - 12, 1, Hex(0x141A22));
        c.Rect(6, y + 1, body - 12, 1, Hex(0x6C7C92));
    }
    // The label of the hex sizes beside their buttons.
    c.RoundRect(5, 31, 37, 20, 3, Hex(0x10161E));
    PaintText(c, 9, 34, 12, "縮尺", Hex(0xE8DCB8));
    Image image(width, height);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    // The fringe shows a soft shadow where it belongs to the window.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x >= body || y >= bodyHeight) {
                image.Set(x, y, 0x101418);
            }
        }
    }
    return image;
}

} // namespace

std::vector<Picture> CampWindowPictures()
{
    return {
        {"qvbmp", "jinei.bmp", CampInformation(false), false},
        {"qvbmp", "jineis.bmp", CampInformation(true), false},
        {"qvbmp", "changeplayer.bmp", ChangePlayer(), false},
        {"qvbmp", "senka.bmp", BattleResults(), false},
        {"qvbmp", "tool_bg.bmp", ToolBackground(), false},
    };
}

} // namespace wgpic
