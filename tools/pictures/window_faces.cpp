/// @file
/// The faces of the troop command window and the attack confirmation: dark steel panels with a
/// faint map grid, like the dialog faces of the button strips, with recessed fields where the
/// windows put their buttons, names and figures.
#include "tools/pictures/window_faces.h"

#include <cmath>
#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

Image CommandWindowFace()
{
    // Body (0, 0)-(168, 228); the shadow strips right and below show only where x + y is even.
    Canvas c(176, 236, 3);
    c.Rect(168, 8, 8, 228, Hex(0x06080B));
    c.Rect(8, 228, 168, 8, Hex(0x06080B));
    Backdrop(c, 0, 0, 168, 228, Hex(0x2E4058), Hex(0x161E2A), 7101);
    Rim(c, 0, 0, 168, 228);
    // One recess per row group, its name on a plate to the left.
    struct Group {
        float top, bottom;
        const char* name;
    };
    const Group groups[] = {
        {9, 39, "戦闘"}, {45, 75, "拠点"}, {81, 157, "工作"}, {161, 191, "編成"}};
    for (const Group& g : groups) {
        Recess(c, 35, g.top, 126, g.bottom - g.top);
        c.RoundRect(5, g.top, 28, g.bottom - g.top, 3, Hex(0x0A0E14));
        c.RoundRect(6, g.top + 1, 26, g.bottom - g.top - 2, 2, Hex(0x34506E));
        const float middle = (g.top + g.bottom) / 2;
        if (g.bottom - g.top > 40) {
            // A tall group: the name reads downwards.
            Heading(c, 6, 32, middle - 13, 12, std::string(g.name, 3), kCaption);
            Heading(c, 6, 32, middle + 1, 12, std::string(g.name + 3), kCaption);
        } else {
            Heading(c, 6, 32, middle - 6, 12, g.name, kCaption);
        }
    }
    Recess(c, 5, 194, 158, 28, Hex(0x121A24));
    Image image(176, 236, kMagenta);
    c.Resolve(image, 0, 0, {}, kMagenta);
    return image;
}

/// One half of the confirmation, at @p x: side 0 the attacker (blue), side 1 the defender (red).
void ConfirmationHalf(Canvas& c, int side)
{
    const float x = side == 0 ? 0.0f : 300.0f;
    const Rgba top = side == 0 ? Hex(0x27406A) : Hex(0x5A2830);
    const Rgba bottom = side == 0 ? Hex(0x121C30) : Hex(0x28121A);
    Backdrop(c, x + 1, 1, 296, 362, top, bottom, 9101 + side);
    Rim(c, x + 1, 1, 296, 362);

    // The troop: icon, name and weapon, kind, experience badge.
    Recess(c, x + 10, 10, 36, 36, Hex(0x000000));
    PaintText(c, x + 52, 12, 12, "部隊", kHeading);
    Recess(c, x + 94, 10, 196, 17);
    PaintText(c, x + 52, 30, 12, "兵器", kHeading);
    Recess(c, x + 94, 28, 196, 17);
    PaintText(c, x + 18, 52, 12, "種別", kHeading);
    Recess(c, x + 64, 50, 100, 16);
    Recess(c, x + 188, 46, 20, 20);
    PaintText(c, x + 214, 52, 12, "練度", kHeading);

    // The units: a small plate per unit for its picture and strength.
    PaintText(c, x + 18, 86, 12, "戦力", kHeading);
    Recess(c, x + 62, 68, 224, 50);
    for (int i = 0; i < 10; ++i) {
        const float ux = x + 66 + 44 * (i % 5), uy = 70 + 24 * (i / 5);
        c.RoundRect(ux, uy, 38, 22, 3, Hex(0x1C2836));
    }

    // The weapon slots: a heading row, then a row per slot.
    Recess(c, x + 6, 130, 286, 132);
    PaintText(c, x + 36, 134, 12, side == 0 ? "攻撃側の武装" : "防御側の武装", kCaption);
    Heading(c, x + 232, x + 252, 134, 12, "攻", kHeading);
    Heading(c, x + 252, x + 272, 134, 12, "精", kHeading);
    Heading(c, x + 272, x + 292, 134, 12, "弾", kHeading);
    c.Rect(x + 8, 148, 282, 1, Hex(0x3A4C66));

    // The summary: the shot, then the chances to hit and to be missed with their terms.
    Recess(c, x + 6, 268, 286, 94);
    PaintText(c, x + 14, 276, 12, "精度", kHeading);
    PaintText(c, x + 96, 276, 12, "発射数", kHeading);
    PaintText(c, x + 178, 276, 12, "夜間", kHeading);
    const char* const attackTerms[4] = {"能力", "妨害", "ECM", "経験"};
    const char* const defenceTerms[4] = {"能力", "地形", "包囲", "経験"};
    const float columns[4][2] = {{100, 124}, {144, 168}, {192, 216}, {240, 264}};
    for (int i = 0; i < 4; ++i) {
        Heading(c, x + columns[i][0], x + columns[i][1], 296, 10, attackTerms[i], kHeading);
        Heading(c, x + columns[i][0], x + columns[i][1], 330, 10, defenceTerms[i], kHeading);
    }
    PaintText(c, x + 14, 310, 12, "命中", kCaption);
    PaintText(c, x + 14, 344, 12, "回避", kCaption);
    c.Rect(x + 10, 292, 278, 1, Hex(0x2A3850));
    c.Rect(x + 10, 326, 278, 1, Hex(0x2A3850));
}

Image ConfirmationFace()
{
    Canvas c(600, 400, 2);
    Backdrop(c, 0, 0, 600, 400, Hex(0x1E2A3A), Hex(0x10161F), 9100);
    ConfirmationHalf(c, 0);
    ConfirmationHalf(c, 1);
    // The bottom bar: the question line and the two buttons.
    Rim(c, 0, 364, 600, 36);
    Recess(c, 6, 369, 398, 26, Hex(0x0A1018));
    Image image(600, 400, 0x000000);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

} // namespace

std::vector<Picture> WindowFaces()
{
    return {{"qvbmp", "com_bg.bmp", CommandWindowFace(), false},
            {"qvbmp", "panel_fig1.bmp", ConfirmationFace(), false}};
}

} // namespace wgpic
