/// @file
/// The pictures of the programs.
#include "tools/pictures/sheets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/master_ids.h"
#include "data/picture_layout.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

const Colour kCampColours[9] = {0x2850E0, 0xE02828, 0x28B428, 0xE0D020, 0x9030C0,
                                0x20C8D8, 0xF08020, 0xE040B0, 0x909090};

namespace {

const Colour kButtonFace = 0x5A6E8C;
const Colour kLabelText = 0xFFFFFF;
const Colour kPanelBack = 0x283444;

/// A 24-bit-safe label plate with centred text.
void LabelPlate(Image& image, int x, int y, int width, int height, const std::string& text,
                Colour face, bool pushed, int size = 12)
{
    Plate(image, x, y, width, height, face, pushed);
    CentredText(image, x + (pushed ? 1 : 0), y + (pushed ? 1 : 0), width, height, size, text,
                kLabelText);
}

/// Normal, pushed and disabled faces of one button, stacked at the given rows.
void ButtonFaces(Image& image, int x, int width, int height, int normalY, int pushedY,
                 int disabledY, const std::string& text, Colour face = kButtonFace)
{
    LabelPlate(image, x, normalY, width, height, text, face, false);
    LabelPlate(image, x, pushedY, width, height, text, Shade(face, 110), true);
    if (disabledY >= 0) {
        Plate(image, x, disabledY, width, height, 0x8C8C8C, false);
        CentredText(image, x, disabledY, width, height, 12, text, 0xC8C8C8);
    }
}

const char* const kLayerNames[6] = {"超高空", "高空", "低空", "地上", "海上", "海中"};
const char* const kLayerShort[6] = {"超", "高", "低", "地", "海", "潜"};
const char* const kPhaseNames[7] = {"開始", "ミサイル", "収入", "補給", "補充", "行動", "生産"};
const char* const kRankLetters[6] = {"E", "D", "C", "B", "A", "S"};

} // namespace

Image OwnerThumbnailStrip(int scale, int rows)
{
    Image strip(9 * scale, rows * scale);
    for (int camp = 0; camp < 9; ++camp) {
        for (int r = 0; r < rows; ++r) {
            strip.Fill(camp * scale, r * scale, scale, scale,
                       r == 0 ? kCampColours[camp] : Shade(kCampColours[camp], 75));
        }
    }
    return strip;
}

Image CategorySheet()
{
    const int kinds = 66;
    Image sheet(kinds * 16, 10 * 16, kMagenta);
    for (int row = 0; row < 10; ++row) {
        const Colour colour = row == 0 ? 0xB8B8B8 : row <= 8 ? kCampColours[row - 1] : 0xE8E0C8;
        // Past the kinds: the superseded variants of seven kinds (57-63) and the civilians'
        // people and vehicles (64, 65), each with the symbol of the kind it stands for.
        static const int kStandsFor[] = {25, 27, 29, 31, 32, 33, 35, WEAPON_KIND_INFANTRY,
                                         WEAPON_KIND_APC};
        static_assert(WEAPON_KIND_COUNT + sizeof kStandsFor / sizeof kStandsFor[0] == kinds,
                      "a symbol for every column");
        for (int kind = 0; kind < kinds; ++kind) {
            const Symbol symbol = SymbolOfWeaponKind(
                kind < WEAPON_KIND_COUNT ? kind : kStandsFor[kind - WEAPON_KIND_COUNT]);
            DrawSymbol(sheet, kind * 16, row * 16, 16, symbol, colour);
        }
    }
    return sheet;
}

Image CountDigits()
{
    Image sheet(140, 22, kMagenta);
    for (int n = 1; n <= 10; ++n) {
        const int x = 10 * n - 10;
        sheet.Fill(x, 1, 10, 8, 0x202020);
        CentredText(sheet, x, 0, 10, 10, n < 10 ? 10 : 8, std::to_string(n), 0xFFFFFF);
        sheet.Fill(x, 11, 10, 10, 0x202020);
        CentredText(sheet, x, 10, 10, 12, n < 10 ? 12 : 9, std::to_string(n), 0xFFFFFF);
    }
    // Status cells: fuel low, ammunition low, done, carried.
    const Colour status[4] = {0xE0C020, 0xE04020, 0x909090, 0x40A0E0};
    const char* const letters[4] = {"F", "A", "E", "C"};
    for (int i = 0; i < 4; ++i) {
        Disc(sheet, 100 + 10 * i + 4, 5, 4, status[i]);
        CentredText(sheet, 100 + 10 * i, 10, 10, 12, 10, letters[i], status[i]);
    }
    return sheet;
}

Image CampMarks()
{
    Image sheet(9 * 18, 28, kMagenta);
    for (int camp = 0; camp < 9; ++camp) {
        for (int row = 0; row < 2; ++row) {
            const Colour colour = row == 0 ? kCampColours[camp] : Shade(kCampColours[camp], 60);
            sheet.Fill(camp * 18 + 1, row * 14 + 1, 16, 12, colour);
            sheet.Frame(camp * 18 + 1, row * 14 + 1, 16, 12, 0x202020);
            if (camp < 8) {
                sheet.Fill(camp * 18 + 4, row * 14 + 4, 2, 6, 0xFFFFFF);
                sheet.Fill(camp * 18 + 6, row * 14 + 4, 6, 3, 0xFFFFFF);
            }
        }
    }
    return sheet;
}

Image PopupArrow()
{
    // Drawn without a key on the popup's white rows.
    Image arrow(9, 18, 0xFFFFFF);
    Triangle(arrow, 1, 3, 7, 9, 1, 15, 0x202020);
    Triangle(arrow, 2, 5, 6, 9, 2, 13, 0xF0C040);
    return arrow;
}

Image PanelButtons()
{
    Image sheet(720, 502, kPanelBack);
    const char* const mapModes[3] = {"地形", "勢力", "部隊"};
    for (int cell = 0; cell < 3; ++cell) {
        ButtonFaces(sheet, 64 * cell, 64, 20, 0, 20, -1, mapModes[cell]);
    }
    for (int cell = 0; cell < 6; ++cell) {
        ButtonFaces(sheet, 192 + 30 * cell, 30, 20, 0, 20, -1, kLayerShort[cell]);
    }
    // Sight limit on and off, the fatigue and fast-move labels.
    LabelPlate(sheet, 372, 0, 48, 16, "索敵", 0x3C8C50, false, 11);
    LabelPlate(sheet, 420, 0, 48, 16, "索敵", 0x606060, false, 11);
    CentredText(sheet, 372, 16, 28, 16, 11, "移動", 0xF0D060);
    CentredText(sheet, 400, 16, 28, 16, 11, "高速", 0x60D0F0);
    for (int rank = 0; rank < 6; ++rank) {
        const int x = 544 - 16 * rank;
        sheet.Fill(x, 16, 16, 16, 0x303030);
        CentredText(sheet, x, 16, 16, 16, 13, kRankLetters[rank], 0xF0D060);
    }
    for (int camp = 0; camp < 9; ++camp) {
        sheet.Fill(468 + 20 * camp + 1, 1, 18, 10, kCampColours[camp]);
        sheet.Frame(468 + 20 * camp, 0, 20, 12, 0x101010);
    }
    // Gauges: capture, filled, empty.
    sheet.Fill(444, 32, 64, 10, 0xE09030);
    sheet.Fill(444, 42, 64, 10, 0x40C050);
    sheet.Fill(444, 52, 64, 10, 0x484848);
    // Day and night.
    sheet.Fill(524, 32, 36, 18, 0x304060);
    Disc(sheet, 532, 40, 6, 0xF0D040);
    Disc(sheet, 551, 40, 6, 0xE0E0C0);
    Disc(sheet, 554, 38, 5, 0x304060);
    // Interception and ECM overlay switches: normal left, pushed right.
    const char* const overlays[6] = {"迎自", "電自", "迎友", "電友", "迎他", "電他"};
    for (int cell = 0; cell < 6; ++cell) {
        const int x = 32 * (cell % 2);
        const int y = 16 + 20 * (cell / 2);
        LabelPlate(sheet, 560 + x, y, 32, 20, overlays[cell], kButtonFace, false, 11);
        LabelPlate(sheet, 624 + x, y, 32, 20, overlays[cell], Shade(kButtonFace, 110), true, 11);
    }
    // Arms tabs, normal and selected.
    for (int k = 0; k < 4; ++k) {
        const std::string label = "兵装" + std::to_string(k + 1);
        LabelPlate(sheet, 192 + 40 * k, 40, 40, 16, label, 0x505A6A, false, 11);
        LabelPlate(sheet, 192 + 40 * k, 56, 40, 16, label, 0x7A8AA8, true, 11);
    }
    CentredText(sheet, 352, 56, 76, 16, 12, "クリティカル", 0xF04040);
    for (int i = 0; i < 8; ++i) {
        sheet.Fill(24 * i + 1, 49, 22, 10, kCampColours[i]);
        sheet.Fill(24 * i + 1, 61, 22, 10, Shade(kCampColours[i], 55));
    }
    // Phase labels per camp (camp 8 at x 500).
    for (int camp = 0; camp < 9; ++camp) {
        const int x = camp < 8 ? 40 * camp : 500;
        for (int phase = 1; phase <= 6; ++phase) {
            const int y = 58 + 14 * phase;
            sheet.Fill(x, y, 40, 14, Shade(kCampColours[camp], 45));
            CentredText(sheet, x, y, 40, 14, 11, kPhaseNames[phase], 0xFFFFFF);
        }
    }
    // Domain frames and badges by height layer.
    for (int d = 0; d < 6; ++d) {
        const int x = d == 0 ? 540 : 504 + 36 * d;
        const int y = d == 0 ? 112 : 76;
        if (d > 0) {
            sheet.Frame(x, y, 36, 36, 0xE0E0E0);
            sheet.Frame(x + 1, y + 1, 34, 34, 0x808080);
        }
        sheet.Fill(576 + 24 * d, 112, 24, 13, 0x40506A);
        CentredText(sheet, 576 + 24 * d, 112, 24, 13, 10, kLayerShort[d], 0xFFFFFF);
    }
    sheet.Frame(540, 112, 36, 36, 0xE0E0E0);
    // A 20 × 20 choice button: normal y 72, disabled (the chosen one) y 92, pushed y 112.
    Plate(sheet, 480, 72, 20, 20, kButtonFace, false);
    Plate(sheet, 480, 92, 20, 20, 0xC08030, true);
    Disc(sheet, 489, 101, 4, 0xFFFFFF);
    Plate(sheet, 480, 112, 20, 20, Shade(kButtonFace, 110), true);
    const char* const wide[2] = {"決定", "ｷｬﾝｾﾙ"};
    for (int cell = 0; cell < 2; ++cell) {
        ButtonFaces(sheet, 320 + 80 * cell, 80, 24, 72, 96, 120, wide[cell]);
    }
    // Row plates of the battle panels.
    for (int row = 0; row < 5; ++row) {
        for (int side = 0; side < 2; ++side) {
            Plate(sheet, 284 * side, 392 + 22 * row, 284, 22, side == 0 ? 0x3C5A8C : 0x8C3C3C,
                  false);
        }
    }
    return sheet;
}

namespace {

/// The ability badges of the weapon panels, 60 x 24 each: the night rating by tenths, the graded
/// concealment, camouflage, hiding and area values, and one badge per ability or need. The cells
/// follow the places the panels read them from; a grade runs on from the end of its row into the
/// next one.
void InfoBadges(Image& sheet)
{
    for (int row = 0; row < 5; ++row) {
        for (int x = 0; x + 60 <= 720; x += 60) {
            Plate(sheet, x, 144 + 24 * row, 60, 24, Shade(0x6A5A3C, 80 + 10 * row), false);
        }
    }
    auto badge = [&](int x, int y, const std::string& text, Colour face) {
        LabelPlate(sheet, x, y, 60, 24, text, face, false, 11);
    };
    for (int tenth = 1; tenth <= 10; ++tenth) {
        badge((tenth - 1) * 60, 144, "夜間" + std::to_string(tenth * 10) + "%", 0x3C4A7A);
    }
    // Grade v of a kind sits at v x 60 + first on its first row, then at v x 60 + second one row on.
    struct Grade {
        const char* name;
        int count, split, first, second, top;
        Colour face;
    };
    const Grade grades[4] = {{"隠蔽", 8, 2, 540, -180, 144, 0x4A5A3C},
                             {"偽装", 9, 5, 360, -360, 168, 0x5A6A3C},
                             {"潜伏", 9, 8, 180, -540, 192, 0x3C5A4A},
                             {"範囲", 9, 6, 300, -420, 216, 0x6A4A3C}};
    for (const Grade& g : grades) {
        for (int v = 1; v <= g.count; ++v) {
            const bool first = v <= g.split;
            badge(v * 60 + (first ? g.first : g.second), first ? g.top : g.top + 24,
                  g.name + std::to_string(v), g.face);
        }
    }
    const struct {
        int x, y;
        const char* text;
    } abilities[] = {{60, 216, "装甲"},     {120, 216, "非装甲"},   {180, 216, "搭載"},
                     {240, 216, "揚陸"},    {300, 216, "迎撃"},     {180, 240, "ECM"},
                     {240, 240, "誘導弾"},  {300, 240, "自爆"},     {360, 240, "派生型"},
                     {420, 240, "空挺"},    {480, 240, "補給"},     {540, 240, "占領"},
                     {600, 240, "工作"},    {660, 240, "爆撃"},     {540, 72, "陣地"},
                     {600, 72, "架橋"},     {660, 72, "道路"},      {540, 96, "修復"},
                     {600, 96, "地雷除去"}, {660, 96, "掃海"},      {540, 120, "要給油機"},
                     {600, 120, "要補給車"}, {660, 120, "要補給艦"}};
    for (const auto& a : abilities) {
        badge(a.x, a.y, a.text, a.y == 216 ? 0x40506A : 0x4A6A5A);
    }
}

} // namespace

Image InfoButtons()
{
    Image sheet(720, 668, 0x303844);
    const char* const cargo[8] = {"艦載機", "VTOL",   "ヘリ", "重車両",
                                  "車両",   "軽車両", "歩兵", "ﾎﾊﾞｰ"};
    for (int i = 0; i < 8; ++i) {
        LabelPlate(sheet, 240 + 56 * i, 0, 56, 18, cargo[i], 0x3C6C5C, false, 11);
        LabelPlate(sheet, 240 + 56 * i, 18, 56, 18, cargo[i], 0x5C4C3C, false, 11);
    }
    LabelPlate(sheet, 240, 36, 56, 18, "妨害無", 0x505050, false, 11);
    LabelPlate(sheet, 296, 36, 56, 18, "妨害有", 0x8C3C3C, false, 11);
    for (int d = 0; d < 6; ++d) {
        LabelPlate(sheet, 352 + 56 * d, 36, 56, 18, kLayerNames[d], 0x40506A, false, 11);
    }
    for (int rank = 0; rank < 6; ++rank) {
        const int x = 320 - 16 * rank;
        sheet.Fill(x, 54, 16, 16, 0x202020);
        CentredText(sheet, x, 54, 16, 16, 13, kRankLetters[rank], 0xF0D060);
    }
    for (int i = 0; i < 4; ++i) {
        const std::string label = "装備" + std::to_string(i + 1);
        LabelPlate(sheet, 344 + 48 * i, 54, 48, 16, label, kButtonFace, false, 11);
        LabelPlate(sheet, 344 + 48 * i, 70, 48, 16, label, Shade(kButtonFace, 110), true, 11);
    }
    // The experience gauge: filled (y 86-95) and empty (y 96-105), in segments of ten.
    sheet.Fill(344, 86, 80, 20, 0x202020);
    for (int i = 0; i < 8; ++i) {
        sheet.Fill(345 + 10 * i, 87, 9, 8, i < 5 ? 0x40C050 : i < 7 ? 0xE0C030 : 0xF06030);
        sheet.Fill(345 + 10 * i, 87, 9, 2, Shade(i < 5 ? 0x40C050 : i < 7 ? 0xE0C030 : 0xF06030, 130));
        sheet.Fill(345 + 10 * i, 97, 9, 8, 0x3A4048);
    }
    ButtonFaces(sheet, 0, 56, 24, 0, 24, 48, "解説");
    ButtonFaces(sheet, 0, 56, 24, 72, 96, 120, "原型");
    const char* const tabs[4] = {"能力", "地形", "兵装", "搭載"};
    for (int i = 0; i < 4; ++i) {
        ButtonFaces(sheet, 56 + 72 * i, 72, 24, 72, 96, -1, tabs[i]);
    }
    InfoBadges(sheet);
    const char* const wide[5] = {"前の部隊", "次の部隊", "前へ", "次へ", "閉じる"};
    for (int i = 0; i < 5; ++i) {
        // Normal 264, focus 288, pushed 312, disabled 336.
        ButtonFaces(sheet, 80 * i, 80, 24, 264, 312, 336, wide[i]);
        LabelPlate(sheet, 80 * i, 288, 80, 24, wide[i], Shade(kButtonFace, 125), false);
        sheet.Frame(80 * i, 288, 80, 24, 0xE8C860);
    }
    for (int s = 0; s < 5; ++s) {
        sheet.Fill(0, 360 + 24 * s, 704, 20, s % 2 == 0 ? 0x3A4A5A : 0x2E3C4A);
        sheet.Fill(0, 360 + 24 * s + 19, 704, 1, 0x5A6A7A);
    }
    // The text background with the scroll skin inside it: dark, for the white text.
    sheet.Fill(0, 480, 704, 188, 0x1C2630);
    sheet.Frame(0, 480, 704, 188, 0x5A6A7A);
    for (int line = 0; line < 5; ++line) {
        sheet.Fill(20, 544 + 26 * line, 640, 1, 0x34424F); // a faint rule under each line
    }
    sheet.Fill(676, 516, 20, 144, 0x2C3844);
    sheet.Frame(676, 516, 20, 144, 0x5A6A7A);
    // The viewer's thumb.
    Plate(sheet, 688, 0, 10, 24, 0xA0A8B8, false);
    return sheet;
}

Image TerrainThumbnailStrip(const ArtTables& tables, int scale)
{
    Image strip(static_cast<int>(tables.terrain.size()) * scale, 2 * scale);
    for (const TerrainRow& row : tables.terrain) {
        // A river hex shows its water; everything else the average of its picture.
        Colour main = TerrainColour(tables, row.record);
        if (row.style == "河岸") {
            main = 0x3C78B0;
        } else if (row.style == "雪の河岸") {
            main = 0xB0CCE4;
        }
        strip.Fill(row.thumbnailColumn * scale, 0, scale, scale, main);
        strip.Fill(row.thumbnailColumn * scale, scale, scale, scale, Shade(main, 80));
    }
    return strip;
}

namespace {

constexpr float kTwoPi = 6.2831853f;

/// The dark glass of the hover panels: a cool gradient with a faint grid, a light inner rim and
/// a dark outer one; corners rounded by @p radius (the rest is the key when the panel is keyed).
void HoverGlass(Canvas& c, float radius)
{
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.RoundRect(0, 0, w, h, radius, Hex(0x0A1018));
    c.RoundRect(1, 1, w - 2, h - 2, radius - 1, Hex(0x7C94B4));
    Canvas face(c.Width(), c.Height());
    face.RoundRect(2, 2, w - 4, h - 4, radius - 2, Hex(0xFFFFFF));
    c.DrawThrough(face, [&](float x, float y) {
        Rgba base = Mix(Hex(0x22324A), Hex(0x121A28), y / h);
        const float gx = std::fmod(x, 16.0f), gy = std::fmod(y, 16.0f);
        if (gx < 1 || gy < 1) {
            base = Mix(base, Hex(0x3C5470), 0.35f);
        }
        return Scale(base, 0.97f + 0.05f * HexNoise(x, y, 48, 3, 2, 4501));
    });
}

/// The colour of a height layer's edge strip in the troop rows (超高空 ... 海中).
Colour LayerColour(int layer)
{
    static const Colour kColours[6] = {0xB8D8FF, 0x7CB4F0, 0x4C8CD8, 0x6CAA44, 0x2C70C0, 0x1C3C78};
    return kColours[layer];
}

/// The six troop rows at 21g + 10 of the troop panels.
void TroopRows(Canvas& c)
{
    const float w = static_cast<float>(c.Width());
    for (int g = 0; g < 6; ++g) {
        const float y = 21.0f * g + 8;
        c.RoundRect(5, y, w - 10, 20, 3, Rgb(0.55f, 0.7f, 0.9f, g % 2 == 0 ? 0.10f : 0.05f));
        c.RoundRect(5, y + 2, 4, 16, 1.5f, Hex(LayerColour(g)));
        // The recess the category icon sits in.
        c.RoundRect(10, y + 1, 18, 18, 2, Rgb(0, 0, 0, 0.35f));
    }
}

/// The land row at @p y: a caption left of the terrain icon, the icon's recess and the line the
/// name and marks are written on.
void LandRow(Canvas& c, float y)
{
    const float w = static_cast<float>(c.Width());
    c.RoundRect(5, y - 3, w - 10, 22 + kHoverMarkLine, 3, Rgb(0.55f, 0.75f, 0.5f, 0.12f));
    PaintText(c, 14, y + 1, 13, "地形", Hex(0xB8C8A0));
    c.RoundRect(86, y - 2, 20, 20, 2, Rgb(0, 0, 0, 0.4f));
    // The landing marks' line: a caption left of each mark's well.
    const float m = y + kHoverMarkLine;
    const char* captions[3] = {"空挺", "着陸", "揚陸"};
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(kHoverMarkX[i]);
        PaintText(c, x - 28, m + 2, 12, captions[i], Hex(0xA8B890));
        c.RoundRect(x - 1, m - 1, 18, 18, 2, Rgb(0, 0, 0, 0.3f));
    }
}

Image HoverPanel(int width, int height, bool troop, int landY)
{
    Canvas c(width, height);
    HoverGlass(c, 6);
    if (troop) {
        TroopRows(c);
    }
    if (landY >= 0) {
        if (troop) {
            c.Rect(8, static_cast<float>(landY) - 8, static_cast<float>(width) - 16, 1,
                   Rgb(0.6f, 0.72f, 0.9f, 0.45f));
        }
        LandRow(c, static_cast<float>(landY));
    }
    Image image(width, height);
    c.Resolve(image, 0, 0);
    return image;
}

/// "quicklabel.bmp": a frame around the label picture's box (8, 8)-(288, 248) with a band under
/// the caption line at 213.
Image LabelPanel()
{
    const int width = 296, height = 256;
    Canvas c(width, height);
    HoverGlass(c, 6);
    c.Rect(6, 6, 284, 244, Hex(0x0A1018));
    c.Rect(7, 7, 282, 242, Hex(0x5C708C));
    c.Paint(8, 8, 288, 248, [&](float x, float y, Rgba& out) {
        // An empty box reads as a dim map table until the picture is drawn over it.
        const float n = HexNoise(x, y, 64, 3, 3, 4511);
        out = Mix(Hex(0x1A2636), Hex(0x2A3A50), n);
        return true;
    });
    c.Paint(8, 204, 288, 248, [&](float, float y, Rgba& out) {
        out = Rgb(0, 0, 0, 0.15f + 0.35f * Clamp01((y - 204) / 12));
        return true;
    });
    Image image(width, height);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// "bg.bmp": a 256-pixel tile that repeats without a seam, a dark map table with faint contour
/// lines of a terrain made of whole waves of the tile.
Image BackgroundTile()
{
    const int size = 256;
    Canvas c(size, size);
    auto height = [](float x, float y) {
        const float u = x / 256 * kTwoPi, v = y / 256 * kTwoPi;
        return 0.45f * std::sin(u + 0.3f) * std::cos(v * 2 + 1.1f) +
               0.30f * std::sin(u * 2 + v + 2.0f) + 0.22f * std::cos(u * 3 - v * 2 + 0.7f) +
               0.14f * std::sin(u * 5 + v * 4 + 1.9f) + 0.08f * std::cos(u * 7 - v * 6);
    };
    c.PaintAll([&](float x, float y, Rgba& out) {
        const float hgt = height(x, y);
        Rgba base = Mix(Hex(0x101822), Hex(0x1C2A3A), Clamp01(hgt * 0.6f + 0.5f));
        const float band = hgt * 9;
        const float line = std::fabs(band - std::round(band));
        const bool index = static_cast<int>(std::round(band)) % 4 == 0;
        base = Mix(base, Hex(0x4C6C8C), (1 - Smooth(0.0f, index ? 0.09f : 0.05f, line)) *
                                             (index ? 0.55f : 0.3f));
        const float gx = std::fmod(x, 64.0f), gy = std::fmod(y, 64.0f);
        if (gx < 1 || gy < 1) {
            base = Mix(base, Hex(0x39506A), 0.45f);
        }
        out = base;
        return true;
    });
    Image image(size, size);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

} // namespace

std::vector<Picture> ScreenPictures(const ArtTables& tables)

{
    return {
        {"qvbmp", "category.bmp", CategorySheet()},
        {"qvbmp", "hq1.bmp", TerrainThumbnailStrip(tables, 1)},
        {"qvbmp", "hq2.bmp", TerrainThumbnailStrip(tables, 2)},
        {"qvbmp", "hqc1.bmp", OwnerThumbnailStrip(1, 1)},
        {"qvbmp", "hqc2.bmp", OwnerThumbnailStrip(2, 1)},
        {"qvbmp", "exnum.bmp", CountDigits()},
        {"qvbmp", "panel_btn.bmp", PanelButtons()},
        {"qvbmp", "info_btn.bmp", InfoButtons()},
        {"qvbmp", "cmark18_14.bmp", CampMarks()},
        {"qvbmp", "stparrow.bmp", PopupArrow()},
        {"qvbmp", "quicktroop.bmp", HoverPanel(296, 136, true, -1)},
        {"qvbmp", "quicktroopland.bmp", HoverPanel(296, 170 + kHoverMarkLine, true, 145)},
        {"qvbmp", "quickland.bmp", HoverPanel(296, 34 + kHoverMarkLine, false, 9)},
        {"qvbmp", "quicklabel.bmp", LabelPanel()},
        {"qvbmp", "bg.bmp", BackgroundTile()},
    };
}

} // namespace wgpic
