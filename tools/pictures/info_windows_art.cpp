/// @file
/// The information windows' backgrounds.
#include "tools/pictures/info_windows_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/viewer_pages.h"

namespace wgpic {

namespace {

constexpr Colour kLabel = 0xC8D4E4;  ///< label text
constexpr Colour kAccent = 0xE8C060; ///< section captions

/// Dark blue-grey steel with fine brushing, the face of every panel.
void Steel(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed)
{
    c.Paint(x0, y0, x1, y1, [&](float x, float y, Rgba& out) {
        const float t = (y - y0) / std::max(1.0f, y1 - y0);
        Rgba base = Mix(Hex(0x2C3A4E), Hex(0x1E2836), t);
        const float brush = 0.96f + 0.06f * HexNoise(x * 0.3f, y * 3.0f, 24, 3, 2, seed);
        out = Scale(base, brush);
        return true;
    });
}

/// A raised section plate with a bevelled rim and rivets in its corners.
void Section(Canvas& c, float x, float y, float w, float h, uint32_t seed)
{
    Steel(c, x, y, x + w, y + h, seed);
    c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
        const float e = std::min(std::min(px - x, x + w - px), std::min(py - y, y + h - py));
        if (e > 2) {
            return false;
        }
        const bool lit = (px - x < 2 || py - y < 2) && px < x + w - e && py < y + h - e;
        out = e < 1 ? Hex(0x06080C) : lit ? Hex(0x8092AC) : Hex(0x141A24);
        return true;
    });
    for (float rx : {x + 5, x + w - 5}) {
        for (float ry : {y + 5, y + h - 5}) {
            c.Circle(rx, ry, 1.6f, Hex(0x0C1016));
            c.Circle(rx - 0.4f, ry - 0.4f, 1.1f, Hex(0x7A8AA0));
        }
    }
}

/// A sunken field where a figure is written.
void Well(Canvas& c, float x, float y, float w, float h)
{
    c.Rect(x - 1, y - 1, w + 2, h + 2, Hex(0x05070A));
    c.Rect(x, y, w + 1, h + 1, Hex(0x4A5A70));
    c.Paint(x, y, x + w, y + h, [&](float, float py, Rgba& out) {
        out = Mix(Hex(0x080C12), Hex(0x121A24), (py - y) / std::max(1.0f, h));
        return true;
    });
}

void Label(Canvas& c, float x, float y, int size, const std::string& text, Colour colour = kLabel)
{
    PaintText(c, x + 0.6f, y + 0.6f, size, text, Rgb(0, 0, 0, 0.7f));
    PaintText(c, x, y, size, text, Hex(colour));
}

/// A section caption: a short bar and the title in amber.
void Caption(Canvas& c, float x, float y, const std::string& text)
{
    c.Rect(x, y + 3, 3, 8, Hex(kAccent));
    Label(c, x + 6, y, 11, text, kAccent);
}

/// The panel strip: mini map, switches, status, troop and hex bands. @p simple gives the
/// simple layout (no search row, shorter bands).
Image PanelBackground(bool simple)
{
    const int height = simple ? 636 : 672;
    Canvas c(216, height, 2);
    c.Fill(Hex(0x10161E));
    // The map section: the mini map's box and the switch column.
    const float mapBottom = simple ? 168 : 192;
    Section(c, 2, 2, 212, mapBottom - 2, 5101);
    Well(c, 8, 8, 128, 128);
    c.Paint(8, 8, 136, 136, [&](float x, float y, Rgba& out) {
        // A faint plotting grid in the empty box (covered by the mini map of a game).
        const bool line = std::fmod(x - 8, 16.0f) < 0.5f || std::fmod(y - 8, 16.0f) < 0.5f;
        if (!line) {
            return false;
        }
        out = Hex(0x1C3040);
        return true;
    });
    Label(c, 150, 68, 10, "迎撃    ECM");
    const float layerRow = 144;
    if (!simple) {
        Label(c, 3, layerRow + 4, 11, "索敵");
    }
    Label(c, 3, (simple ? layerRow : 168) + 4, 11, "部隊");
    // Status band.
    const float s = simple ? 172 : 196;
    const float st = simple ? 26 : 0; // the text rows of the simple layout are higher up
    Section(c, 2, s, 212, simple ? 68 : 64, 5102);
    Label(c, 10, 206 - st, 11, "ターン");
    Well(c, 52, 204 - st, 44, 15);
    Well(c, 98, 200 - (simple ? 24 : 0), 18, 18);
    Label(c, 122, 206 - st, 11, "相");
    Well(c, 164, 204 - (simple ? 24 : 0), 40, 14);
    Label(c, 10, 226 - st, 11, "資金");
    Well(c, 40, 224 - st, 74, 15);
    if (!simple) {
        Label(c, 130, 226, 11, "相場");
        Well(c, 160, 224, 34, 15);
    }
    Well(c, 10, 243 - (simple ? 22 : 0), 196, 14);
    // Troop band.
    const float t = simple ? 249 : 265;
    const float u = simple ? -16 : 0;
    Section(c, 2, t, 212, simple ? 287 : 275, 5103);
    Well(c, 10, 271 + u, 196, 15);
    Label(c, 138, 292 + u, 11, "機数");
    Well(c, 30, 290 + u, 100, 15);
    Well(c, 170, 290 + u, 34, 15);
    Well(c, (simple ? 12 : 18) - 1, 309 + u, 38, 38);
    Label(c, 78, 312 + u, 11, "燃料");
    Well(c, 106, 310 + u, 46, 15);
    if (!simple) {
        Label(c, 160, 312, 11, "疲労");
        Well(c, 188, 310, 16, 15);
        Well(c, 188, 330, 16, 15);
    } else {
        Label(c, 108, 316, 11, "移動");
    }
    Well(c, 136, 330 + u, 16, 15);
    // Strength and members.
    Well(c, 10, 350 + u, 34, 36);
    Label(c, 12, 351 + u, 10, "戦力");
    Well(c, 47, 346 + u, 156, 40);
    Label(c, 8, 390 + u, 10, "経験");
    Well(c, 49, 389 + u, 66, 12);
    Well(c, 153, 387 + u, 50, 18);
    // Armament table.
    const float a = simple ? 416 : 422;
    Caption(c, 8, a - 2, "兵装");
    Label(c, 110, a, 10, "用途");
    Label(c, 152, a, 10, "射程");
    Label(c, 184, a, 10, "弾数");
    Well(c, 10, a + 15, 196, 82);
    for (int j = 1; j < 5; ++j) {
        c.Rect(12, a + 15 + 16.5f * j, 192, 0.6f, Hex(0x26323F));
    }
    Well(c, 12, (simple ? 516 : 520) - 1, 190, 18);
    // Hex band.
    const float h = 546;
    Section(c, 2, h, 212, simple ? 90 : 126, 5104);
    Well(c, 38, 551, 100, 15);
    Label(c, 142, 552, 11, "収入");
    Well(c, 174, 551, 30, 15);
    Well(c, 11, 573, 34, 34);
    Label(c, 52, 572, 11, "索敵");
    Well(c, 102, 571, 70, 15);
    Label(c, 52, 592, 11, "移動");
    Well(c, 102, 591, 100, 15);
    if (!simple) {
        Label(c, 12, 612, 11, "占領度");
        Well(c, 74, 611, 46, 15);
        Well(c, 123, 612, 66, 12);
        Label(c, 12, 632, 11, "耐久度");
        Well(c, 74, 631, 46, 15);
        Well(c, 123, 632, 66, 12);
    }
    Label(c, 12, simple ? 612 : 652, 11, "位置");
    Well(c, 54, (simple ? 612 : 652) - 1, 76, 15);
    Image image(216, height);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// The tile below the panel's background: plain steel that repeats without seams.
Image PanelUnder()
{
    Canvas c(216, 64, 2);
    c.Fill(Hex(0x10161E));
    c.Paint(2, 0, 214, 64, [&](float x, float y, Rgba& out) {
        out = Scale(Hex(0x1E2836), 0.96f + 0.05f * HexNoise(x * 0.3f, y * 3.0f, 64, 3, 2, 5105));
        if (x < 3 || x > 213) {
            out = x < 3 ? Hex(0x586880) : Hex(0x0E131A);
        }
        return true;
    });
    Image image(216, 64);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// The troop detail page: the weapon book page with the troop's header panel at its upper right,
/// where the name, rank, experience, members, fatigue, jamming, place, layer, member icons and
/// the civilians' destination are written.
Image TroopDetailPage()
{
    Image page = WeaponBookPage();
    BookPanel(page, 452, 40, 256, 160);
    BookCell(page, 454, 44, 230, 18);
    BookLabel(page, 458, 68, "階級", 11);
    BookCell(page, 489, 65, 18, 18);
    BookLabel(page, 536, 68, "経験", 11);
    BookCell(page, 570, 66, 53, 18);
    page.Frame(623, 69, 82, 12, 0x3A4A5A);
    BookLabel(page, 458, 91, "機数", 11);
    BookCell(page, 488, 88, 40, 18);
    BookLabel(page, 546, 91, "疲労", 11);
    BookCell(page, 578, 88, 18, 18);
    BookLabel(page, 458, 113, "位置", 11);
    BookCell(page, 520, 110, 98, 18);
    BookLabel(page, 458, 136, "構成", 11);
    for (int m = 0; m < 10; ++m) {
        BookCell(page, 503 + (m % 5) * 42, 131 + (m / 5) * 22, 36, 18);
    }
    BookLabel(page, 458, 179, "民間人", 11);
    BookCell(page, 520, 176, 98, 18);
    return page;
}

/// The cargo panel that replaces the pack figures: eight rows of a carried troop each.
Image CarryPanel()
{
    Image panel(272, 256, 0x1E2A36);
    Image page(720, 660, 0x1E2A36);
    BookPanel(page, 8, 36, 256, 212, "搭載部隊");
    for (int k = 0; k < 8; ++k) {
        page.Fill(10, 58 + 20 * k, 252, 18, k % 2 == 0 ? 0x304254 : 0x2A3A4A);
    }
    BookLabel(page, 230, 42, "機数", 10);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 272; ++x) {
            panel.Set(x, y, page.Get(x, y));
        }
    }
    return panel;
}

} // namespace

std::vector<Picture> InfoWindowPictures()
{
    return {
        {"qvbmp", "panel_bg.bmp", PanelBackground(false)},
        {"qvbmp", "panel_bg_e.bmp", PanelBackground(true)},
        {"qvbmp", "panel_under.bmp", PanelUnder()},
        {"qvbmp", "info_butai.bmp", TroopDetailPage()},
        {"qvbmp", "info_carry.bmp", CarryPanel()},
    };
}

} // namespace wgpic
