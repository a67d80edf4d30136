/// @file
/// The faces of the preset lists: a steel panel with its caption, the headings of the name, date
/// and time columns over a sunken list of twenty rows in faint alternating bands, and a recess
/// for the edit and close buttons.
#include "tools/pictures/editor_faces.h"

#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"

namespace wgpic {

namespace {

constexpr int kWidth = 248;
constexpr int kHeight = 480;
constexpr int kRows = 20;
constexpr int kRowHeight = 20;
constexpr int kListTop = 36;

Image ListFace(const std::string& caption, const Rgba& top, const Rgba& bottom, uint32_t seed)
{
    Canvas c(kWidth, kHeight, 3);
    Backdrop(c, 0, 0, kWidth, kHeight, top, bottom, seed);
    Rim(c, 0, 0, kWidth, kHeight);
    PaintText(c, 10, 4, 12, caption, kCaption);
    // The row texts lie at x 8-80 (name), 96-156 (date) and 172-220 (time) of a row at x 8.
    Heading(c, 16, 88, 21, 10, "名前", kHeading);
    Heading(c, 104, 164, 21, 10, "更新日", kHeading);
    Heading(c, 180, 228, 21, 10, "時刻", kHeading);
    Recess(c, 6, kListTop - 2, kWidth - 12, kRows * kRowHeight + 4);
    for (int row = 0; row < kRows; ++row) {
        const float y = static_cast<float>(kListTop + row * kRowHeight);
        c.Rect(8, y, kWidth - 16, kRowHeight, row % 2 == 0 ? Hex(0x152030) : Hex(0x101823));
        c.Rect(8, y + kRowHeight - 1, kWidth - 16, 1, Hex(0x1E2C3E));
    }
    Recess(c, 74, 444, 172, 32, Hex(0x121A24));
    Image image(kWidth, kHeight, 0x141A22);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

const char* const kDomains[6] = {"超高空", "高空", "低空", "地上", "海上", "海中"};

/// "slot_type.bmp": the production-type list, 500 × 480. Every row copies the strip at y 36-56,
/// so the list's field is one even tone.
Image TypeListFace()
{
    Canvas c(500, 480, 3);
    Backdrop(c, 0, 0, 500, 480, Hex(0x2E4058), Hex(0x161E2A), 8103);
    Rim(c, 0, 0, 500, 480);
    PaintText(c, 10, 4, 12, "ユーザ定義生産タイプ", kCaption);
    Heading(c, 8, 92, 21, 10, "名前", kHeading);
    Heading(c, 112, 152, 21, 10, "兵器数", kHeading);
    for (int i = 1; i <= 6; ++i) {
        Heading(c, 132 + 40 * i - 8, 132 + 40 * i + 24, 21, 10, kDomains[i - 1], kHeading);
    }
    Heading(c, 400, 460, 21, 10, "総額", kHeading);
    Recess(c, 6, 34, 488, 404);
    c.Rect(8, 36, 484, 400, Hex(0x121B28));
    Recess(c, 4, 444, 492, 32, Hex(0x121A24));
    Image image(500, 480, 0x141A22);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// "edit_bg.bmp": the edit dialog, 784 × 544, with the fields of the name and the kind filter,
/// the totals strip at (388, 38)-(772, 74) and the two weapon lists.
Image EditFace()
{
    Canvas c(784, 544, 3);
    Backdrop(c, 0, 0, 784, 544, Hex(0x2E4058), Hex(0x161E2A), 8104);
    Rim(c, 0, 0, 784, 544);
    PaintText(c, 10, 16, 12, "生産タイプ名", kHeading);
    Recess(c, 110, 13, 116, 22, Hex(0x0A0E14));
    PaintText(c, 10, 44, 12, "兵器種別", kHeading);
    // The totals: a column per domain, counts above, costs below.
    Recess(c, 330, 20, 448, 58);
    const char* const columns[7] = {"全体", "超高空", "高空", "低空", "地上", "海上", "海中"};
    for (int col = 0; col < 7; ++col) {
        const float right = 436.0f + 56.0f * col;
        Heading(c, right - 52, right + 2, 24, 10, columns[col], kHeading);
    }
    PaintText(c, 336, 40, 10, "兵器数", kHeading);
    PaintText(c, 336, 64, 10, "総額", kHeading);
    c.Rect(388, 38, 384, 12, Hex(0x0E141C));
    c.Rect(388, 62, 384, 12, Hex(0x0E141C));
    Heading(c, 8, 380, 102, 12, "生産に加えられる兵器", kCaption);
    Heading(c, 438, 772, 102, 12, "生産タイプの兵器", kCaption);
    for (int list = 0; list < 2; ++list) {
        const float x = list == 0 ? 8.0f : 438.0f;
        const float w = list == 0 ? 378.0f : 334.0f;
        Recess(c, x - 2, 138, w + 4, 364);
        for (int row = 0; row < 20; ++row) {
            c.Rect(x, 140.0f + 18 * row, w, 18, row % 2 == 0 ? Hex(0x152030) : Hex(0x101823));
        }
    }
    Recess(c, 120, 502, 640, 32, Hex(0x121A24));
    Image image(784, 544, 0x141A22);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

} // namespace

void SelectionBar(Image& strip, int x, int y, int width, int height)
{
    Canvas c(width, height, 3);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.PaintAll([&](float, float py, Rgba& out) {
        out = Mix(Hex(0x3E6A9A), Hex(0x1E3A5C), py / h);
        return true;
    });
    c.Rect(0, 0, w, 1, Hex(0x8CB4DC));
    c.Rect(0, h - 1, w, 1, Hex(0x0E1A2A));
    c.Resolve(strip, x, y, {}, Image::kNoKey);
}

std::vector<Picture> EditorFaces()
{
    return {
        {"qvbmp", "slot_think.bmp", ListFace("構成比率の設定", Hex(0x2E4058), Hex(0x161E2A), 8101),
         false},
        {"qvbmp", "slot_rule.bmp", ListFace("ルールの設定", Hex(0x3A3A52), Hex(0x1A1A28), 8102),
         false},
        {"qvbmp", "slot_type.bmp", TypeListFace(), false},
        {"qvbmp", "edit_bg.bmp", EditFace(), false},
    };
}

} // namespace wgpic
