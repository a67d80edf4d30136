/// @file
/// The simplified battle window's face: the two sides of a fight on dark steel, the attacker in
/// blue and the defender in red, with recessed fields where the window writes the troop, its
/// units' strengths and its weapon slots, and a result bar with the confirm button's bed.
#include "tools/pictures/battle_art.h"

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"

namespace wgpic {

namespace {

/// One side of the result, at x = 300 × @p side.
void ResultHalf(Canvas& c, int side)
{
    const float x = 300.0f * side;
    const Rgba top = side == 0 ? Hex(0x24406E) : Hex(0x602630);
    const Rgba bottom = side == 0 ? Hex(0x0F1A2E) : Hex(0x2A1018);
    Backdrop(c, x + 1, 1, 296, 258, top, bottom, 9201 + side);
    Rim(c, x + 1, 1, 296, 258);

    // The troop: icon well, name, weapon, kind and experience badge.
    Recess(c, x + 10, 10, 36, 36, Hex(0x000000));
    PaintText(c, x + 52, 12, 12, "部隊", kHeading);
    Recess(c, x + 94, 10, 196, 17);
    PaintText(c, x + 52, 30, 12, "兵器", kHeading);
    Recess(c, x + 94, 28, 196, 17);
    Recess(c, x + 64, 50, 100, 16);
    PaintText(c, x + 18, 52, 12, "種別", kHeading);
    Recess(c, x + 188, 46, 20, 20);
    // The critical label blinks in this bed.
    c.RoundRect(x + 211, 51, 78, 18, 3, Hex(0x0C121A));

    // The units: a plate each for the icon and the strength that blinks.
    PaintText(c, x + 18, 86, 12, "戦力", kHeading);
    Recess(c, x + 62, 68, 224, 50);
    for (int i = 0; i < 10; ++i) {
        const float ux = x + 66 + 44 * (i % 5);
        const float uy = 70 + 24 * (i / 5);
        c.RoundRect(ux, uy, 38, 22, 3, Hex(0x1A2634));
        c.RoundRect(ux + 21, uy + 5, 14, 13, 2, Hex(0x0A0F16));
    }

    // The weapon slots: a heading row, then a row each.
    Recess(c, x + 6, 128, 286, 128);
    PaintText(c, x + 36, 132, 12, side == 0 ? "攻撃側の武装" : "防御側の武装", kCaption);
    Heading(c, x + 232, x + 252, 132, 12, "攻", kHeading);
    Heading(c, x + 252, x + 272, 132, 12, "精", kHeading);
    Heading(c, x + 272, x + 292, 132, 12, "弾", kHeading);
    c.Rect(x + 8, 146, 282, 1, Hex(0x3A4C66));
    for (int i = 0; i < 5; ++i) {
        c.Rect(x + 10, 169 + 22 * i, 278, 1, Hex(0x1E2A3A));
    }
}

Image ResultFace()
{
    Canvas c(600, 300, 2);
    Backdrop(c, 0, 0, 600, 300, Hex(0x1E2A3A), Hex(0x10161F), 9200);
    ResultHalf(c, 0);
    ResultHalf(c, 1);
    // The result bar: the title on the left, the confirm button's bed on the right.
    Rim(c, 0, 260, 600, 40);
    Recess(c, 6, 266, 398, 28, Hex(0x0A1018));
    PaintText(c, 16, 272, 14, "戦闘結果", kCaption);
    Recess(c, 408, 265, 186, 30, Hex(0x0A1018));
    Image image(600, 300, 0x000000);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

} // namespace

std::vector<Picture> BattleArt()
{
    return {{"qvbmp", "panel_fig2.bmp", ResultFace(), false}};
}

} // namespace wgpic
