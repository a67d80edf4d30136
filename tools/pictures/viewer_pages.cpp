/// @file
/// The viewer's pictures.
#include "tools/pictures/viewer_pages.h"

#include "tools/pictures/draw.h"

namespace wgpic {

namespace {

// Draws the weapon book's pictures in memory as Images, using fills, frames and text at fixed
// pixel positions. ViewerPages is the way in: it calls the drawing functions and pairs their
// results with file names. BookPanel, BookLabel and BookCell give the page's parts a common look
// through the colours below. They paint straight onto the Image passed in, so later calls cover
// earlier ones and the order of calls within a picture matters.
constexpr Colour kPage = 0x1E2A36;
constexpr Colour kPanel = 0x2A3A4A;
constexpr Colour kRim = 0x5A7088;
constexpr Colour kLabel = 0xA8C0D8;
constexpr Colour kTitle = 0xE0C878;

} // namespace

void BookPanel(Image& page, int x, int y, int width, int height, const std::string& title)
{
    // The fill comes first because the frame runs over the rectangle's own outermost pixels; the
    // shaded line then lies one pixel inside the frame, hence width - 2.
    page.Fill(x, y, width, height, kPanel);
    page.Frame(x, y, width, height, kRim);
    page.Fill(x + 1, y + 1, width - 2, 1, Shade(kPanel, 70));
    if (!title.empty()) {
        Text(page, x + 6, y + 3, 11, title, kTitle);
    }
}

void BookLabel(Image& page, int x, int y, const std::string& text, int size)
{
    Text(page, x, y, size, text, kLabel);
}

/// A dark value cell where the panels write a figure.
void BookCell(Image& page, int x, int y, int width, int height)
{
    page.Fill(x, y, width, height, 0x141C24);
    page.Frame(x, y, width, height, 0x3A4A5A);
}

Image WeaponBookPage()
{
    Image page(720, 660, kPage);
    for (int y = 0; y < 660; ++y) {
        // A faint vertical sheen.
        for (int x = 0; x < 720; x += 4) {
            // Since x moves in steps of 4, the sum can be a multiple of 16 only where y is a
            // multiple of 4. Row 0 gets dots at x = 0, 16, 32 and so on, row 4 at 12, 28, 44.
            if ((x + y) % 16 == 0) {
                page.Set(x, y, Shade(kPage, 112));
            }
        }
    }
    // Title bar: icon, name, kind, target class, cargo class and move type.
    BookPanel(page, 8, 6, 440, 42);
    BookCell(page, 14, 8, 20, 20);
    BookCell(page, 34, 10, 228, 18);
    BookLabel(page, 268, 13, "区分");
    BookCell(page, 304, 10, 118, 18);
    BookLabel(page, 16, 34, "種別", 11);
    BookLabel(page, 200, 34, "搭載区分", 11);
    BookLabel(page, 330, 34, "移動", 11);
    // The 3D view's frame and the zoom groove beside it.
    page.Fill(10, 54, 364, 154, 0x000000);
    // One pixel outside the black area on each side (9 = 10 - 1, 366 = 364 + 2), so the frame
    // takes nothing from it.
    page.Frame(9, 53, 366, 156, kRim);
    page.Fill(378, 64, 56, 4, 0x101820);
    page.Frame(377, 63, 58, 6, kRim);
    // The right column: unit icon, members, price, production.
    BookCell(page, 390, 78, 34, 34);
    BookLabel(page, 377, 125, "人数", 10);
    BookCell(page, 396, 122, 18, 18);
    BookLabel(page, 379, 142, "価格", 10);
    BookCell(page, 382, 154, 58, 18);
    BookLabel(page, 379, 174, "生産", 10);
    BookCell(page, 382, 186, 58, 18);
    // Carrier bays and the figure rows per height layer.
    BookPanel(page, 8, 206, 440, 112);
    BookLabel(page, 16, 212, "搭載");
    for (int b = 0; b < 8; ++b) {
        // Two rows of four: b = 5 is column 1 of row 1, so its cell starts at x = 110 + 84 - 1 =
        // 193 and y = 208 + 22 - 1 = 229.
        BookCell(page, 110 + (b % 4) * 84 - 1, 208 + (b / 4) * 22 - 1, 76, 20);
    }
    const char* const rows[3] = {"索敵", "防御", "迎撃"};
    const char* const layers[6] = {"超", "高", "低", "地", "海", "潜"};
    const int columns[6] = {126, 180, 234, 292, 366, 420};
    for (int r = 0; r < 3; ++r) {
        BookLabel(page, 16, 256 + 22 * r, rows[r]);
        for (int k = 0; k < 6; ++k) {
            // The second row's fourth cell is 40 wide and ends at x = 330, which fits because the
            // step from column 292 to 366 is wider than the others.
            BookCell(page, columns[k] - 2, 254 + 22 * r, r == 1 && k == 3 ? 40 : 18, 18);
            if (r == 0) {
                Text(page, columns[k] - 20, 258, 11, layers[k], kTitle);
            }
        }
    }
    // The middle panel: badges or movement costs.
    BookLabel(page, 16, 326, "能力／移動コスト", 11);
    // The same 432 by 104 pixels as MovePanel's picture, so that picture covers this panel
    // exactly.
    BookPanel(page, 8, 348, 432, 104);
    // The pack figures.
    BookPanel(page, 452, 240, 252, 212, "武装と弾数");
    BookLabel(page, 596, 246, "数", 10);
    BookLabel(page, 650, 246, "弾", 10);
    for (int s = 0; s < 5; ++s) {
        page.Fill(456, 262 + 20 * s, 244, 18, s % 2 == 0 ? Shade(kPanel, 115) : kPanel);
    }
    BookLabel(page, 460, 366, "耐久力");
    BookLabel(page, 600, 366, "燃料");
    BookLabel(page, 460, 388, "移動力");
    BookLabel(page, 600, 388, "高速移動");
    BookLabel(page, 460, 410, "特殊値");
    // The armament table.
    BookPanel(page, 8, 462, 704, 194);
    // Captions and headX are matched by index and the loop counts headX alone, so a new column
    // needs an entry in both.
    const char* const heads[] = {"命中", "射程", "超", "航", "ヘ", "硬",
                                 "軟",   "艦",   "潜", "弾", "巡"};
    const int headX[] = {146, 178, 214, 238, 262, 286, 310, 334, 358, 382, 406};
    BookLabel(page, 80, 506, "兵装", 11);
    for (size_t i = 0; i < sizeof headX / sizeof headX[0]; ++i) {
        BookLabel(page, headX[i], 506, heads[i], 11);
    }
    const char* const marks[] = {"攻防", "誘", "直", "間", "移後", "範囲", "爆撃", "ﾐｻｲﾙ", "補給"};
    const int markX[] = {432, 452, 476, 490, 520, 560, 598, 632, 668};
    for (size_t i = 0; i < sizeof markX / sizeof markX[0]; ++i) {
        BookLabel(page, markX[i], 506, marks[i], 10);
    }
    page.Fill(12, 520, 696, 1, kRim);
    return page;
}

namespace {

Image ViewBackground()
{
    Image sky(360, 150);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 360; ++x) {
            Colour c;
            if (y < 96) {
                // Sky: deep blue above, hazy near the horizon.
                const int t = y * 100 / 96;
                // t runs from 0 at the top to 98 just above the horizon, which takes the factor
                // from 80 to 158; at y = 48 it is 120.
                c = Shade(0x24406C, 80 + t * 80 / 100);
            } else {
                // Ground: a grid running to the horizon.
                const int depth = y - 95;
                const int spacing = 3 + depth / 3;
                // Cross lines fall where depth is a multiple of a spacing that grows with it:
                // depth 4 has spacing 4, depth 14 spacing 7. The other term fans out from the
                // centre x = 180: its lines are 6 pixels apart at depth 4 and 36 apart at depth
                // 44.
                const bool line = depth % spacing == 0 || ((x - 180) * 8 / (depth + 4)) % 6 == 0;
                c = line ? 0x56707C : Shade(0x36464E, 90 + depth / 2);
            }
            sky.Set(x, y, c);
        }
    }
    return sky;
}

Image MovePanel()
{
    Image panel(432, 104, kPanel);
    panel.Frame(0, 0, 432, 104, kRim);
    // Three staggered rows of cells, each a small hex plate around its number.
    const int counts[3] = {18, 17, 18};
    // The middle row starts 12 pixels further right, half the pitch of 24, so its cells sit
    // between those of the other rows.
    const int offsets[3] = {6, 18, 6};
    for (int r = 0; r < 3; ++r) {
        for (int n = 0; n < counts[r]; ++n) {
            const int x = offsets[r] + 24 * n - 5, y = 22 + 34 * r - 6;
            // A fixed pattern of factors from 80 to 119 tells neighbouring cells apart and is the
            // same on each run: row 0 begins 80, 117, 114, 111.
            const Colour face = Shade(0x3C5A4A, 80 + (n * 37 + r * 11) % 40);
            panel.Fill(x + 3, y, 16, 24, face);
            panel.Fill(x, y + 4, 22, 16, face);
            panel.Fill(x + 5, y + 5, 12, 12, 0x141C24);
        }
    }
    Text(panel, 6, 2, 10, "地形ごとの移動コスト", kTitle);
    return panel;
}

Image ListSheet()
{
    Image sheet(472, 66, 0xE8E4D8);
    const int widths[5] = {120, 200, 40, 48, 64};
    // Running sums of widths; the last column ends at 408 + 64 = 472, the sheet's width.
    const int lefts[5] = {0, 120, 320, 360, 408};
    const char* const labels[5] = {"種別順", "名前順", "人数", "価格", "生産"};
    for (int i = 0; i < 5; ++i) {
        Plate(sheet, lefts[i], 0, widths[i], 24, 0x5A6A80, false);
        CentredText(sheet, lefts[i], 0, widths[i], 24, 12, labels[i], 0xF0F0F0);
        // The second state of each heading, 24 pixels lower, with its caption moved one pixel
        // right and down.
        Plate(sheet, lefts[i], 24, widths[i], 24, 0x3A4A60, true);
        CentredText(sheet, lefts[i] + 1, 25, widths[i], 24, 12, labels[i], 0xF0E0A0);
    }
    // The row background.
    sheet.Fill(0, 48, 320, 18, 0xE8E4D8);
    sheet.Fill(0, 65, 320, 1, 0xC8C0B0);
    sheet.Fill(118, 48, 1, 18, 0xC8C0B0);
    return sheet;
}

Image ScrollParts()
{
    // The key colour stays wherever no part is drawn, such as below the 20-pixel arrow plates.
    Image parts(60, 24, kMagenta);
    for (int i = 0; i < 2; ++i) {
        Plate(parts, 20 * i, 0, 20, 20, 0x8A8070, false);
        if (i == 0) {
            Triangle(parts, 10, 5, 4, 14, 16, 14, 0x302820);
        } else {
            Triangle(parts, 30, 15, 24, 6, 36, 6, 0x302820);
        }
    }
    Plate(parts, 41, 0, 18, 24, 0xA09880, false);
    for (int y = 9; y <= 15; y += 3) {
        parts.Fill(45, y, 10, 1, 0x605848);
    }
    return parts;
}

} // namespace

std::vector<std::pair<std::string, Image>> ViewerPages()
{
    // Drawn once and stored under two names, which keeps the page and its copy identical.
    const Image page = WeaponBookPage();
    return {{"info_weapon.bmp", page},
            {"info_heiki.bmp", page},
            {"info_heiki2.bmp", ViewBackground()},
            {"info_move.bmp", MovePanel()},
            {"list_weap.bmp", ListSheet()},
            {"weapon_btn.bmp", ScrollParts()}};
}

} // namespace wgpic
