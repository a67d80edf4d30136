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
    };
}

} // namespace wgpic
