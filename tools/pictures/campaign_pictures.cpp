/// @file
/// The campaign screens' pictures. The pages are 640 × 680: paper where the screens set black
/// text, a dark frame where they set pictures and the mini-map, and a steel bar at the bottom
/// under the buttons (y 640).
#include "tools/pictures/campaign_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 680;
const Rgba kInk = Hex(0x22201C);
const Rgba kRed = Hex(0xB02A22);
const Rgba kGoldLine = Hex(0xC8A45A);

float Noise(float x, float y, uint32_t seed)
{
    // Value noise over a wide period, in octaves.
    float sum = 0, weight = 0, w = 1;
    int n = 8;
    for (int i = 0; i < 4; ++i) {
        sum += PeriodicNoise(x / 640.0f, y / 640.0f, n, seed + 13u * i) * w;
        weight += w;
        w *= 0.5f;
        n *= 2;
    }
    return sum / weight;
}

/// Paper: warm, with fibres and a darker edge.
void Paper(Canvas& c, float x, float y, float w, float h, const Rgba& tone, uint32_t seed)
{
    c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
        const float n = Noise(px, py, seed);
        const float fibre = Random01(static_cast<uint32_t>(px * 2), static_cast<uint32_t>(py * 2), seed);
        const float edge = std::min(std::min(px - x, x + w - px), std::min(py - y, y + h - py));
        float k = 0.92f + 0.1f * n + (fibre > 0.985f ? -0.06f : 0.0f);
        k -= 0.12f * (1 - Smooth(0, 14, edge));
        out = Scale(tone, k);
        out.a = 1;
        return true;
    });
}

/// The steel bar under the buttons.
void ButtonBar(Canvas& c, uint32_t seed)
{
    Backdrop(c, 0, 636, kPageWidth, kPageHeight - 636, Hex(0x2E3E54), Hex(0x141C28), seed);
    c.Rect(0, 636, kPageWidth, 1, Hex(0x8CA0BC));
    c.Rect(0, 637, kPageWidth, 1, Hex(0x0A0E14));
}

/// Ruled lines under the text rows from @p y0, 30 pixels apart.
void Rules(Canvas& c, float x0, float x1, float y0, int count, const Rgba& colour)
{
    for (int k = 0; k < count; ++k) {
        c.Rect(x0, y0 + 30.0f * k + 23, x1 - x0, 1, colour);
    }
}

/// A picture window sunk into the page: a dark photographic frame.
void PhotoFrame(Canvas& c, float x, float y, float w, float h)
{
    c.Rect(x - 3, y - 3, w + 6, h + 6, Hex(0x3A342C));
    c.Rect(x - 1, y - 1, w + 2, h + 2, Hex(0x0C0C0C));
    c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
        const float n = Noise(px * 3, py * 3, 7001);
        out = Scale(Hex(0x2A2E32), 0.8f + 0.3f * n);
        return true;
    });
}

/// A rubber stamp: a rotated frame with its word.
void Stamp(Canvas& c, float cx, float cy, float w, float h, float angle, const std::string& text,
           int size)
{
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto at = [&](float dx, float dy) { return Point{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca}; };
    const Rgba ink = WithAlpha(kRed, 0.85f);
    for (float inset : {0.0f, 4.0f}) {
        const float hw = w / 2 - inset, hh = h / 2 - inset;
        c.Path({at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh), at(-hw, -hh)}, inset == 0 ? 3.0f : 1.5f,
               ink);
    }
    const int width = TextWidth(size, text);
    PaintText(c, cx - width / 2.0f, cy - size / 2.0f - 1, size, text, ink);
}

Image Resolved(const Canvas& c)
{
    Image image(c.Width(), c.Height());
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// "news3.bmp": a newspaper front page. The headline sits in (57, 20)-(585, 68), the picture in
/// (20, 88)-(620, 328), the article's ten lines from y 336.
Image NewsPage()
{
    Canvas c(kPageWidth, kPageHeight, 2);
    c.Fill(Hex(0x141C28));
    Paper(c, 6, 6, 628, 628, Hex(0xEDE6D4), 8101);
    // The masthead rules above and below the headline band.
    c.Rect(18, 12, 604, 2, kInk);
    c.Rect(18, 16, 604, 1, kInk);
    c.Rect(18, 74, 604, 1, kInk);
    c.Rect(18, 77, 604, 2, kInk);
    PaintText(c, 24, 60, 11, "戦時日報　第七版", WithAlpha(kInk, 0.8f));
    const std::string date = "号外";
    PaintText(c, 590, 20, 14, date, kRed);
    PaintText(c, 590, 38, 14, "特報", kRed);
    PhotoFrame(c, 20, 88, 600, 240);
    // The article: two thin column rules at the sides and faint rules under the lines.
    Rules(c, 20, 620, 336, 10, Hex(0xB8AE98, 0.6f));
    c.Rect(14, 334, 1, 298, WithAlpha(kInk, 0.4f));
    c.Rect(625, 334, 1, 298, WithAlpha(kInk, 0.4f));
    ButtonBar(c, 8102);
    return Resolved(c);
}

/// The folder look of the mission pages: a manila sheet with its header band and the title strip
/// (80, 72)-(560, 96).
void OrdersSheet(Canvas& c, const std::string& heading, uint32_t seed)
{
    c.Fill(Hex(0x141C28));
    Paper(c, 6, 6, 628, 628, Hex(0xE4D6B0), seed);
    // The header band.
    c.Rect(6, 6, 628, 52, Hex(0x3A4A34));
    c.Rect(6, 58, 628, 2, kGoldLine);
    PaintText(c, 24, 18, 24, heading, Hex(0xF0E4C0));
    Stamp(c, 560, 32, 96, 36, -0.12f, "極秘", 22);
    // The title strip.
    c.Rect(76, 70, 488, 28, Hex(0xF4ECD4));
    c.Rect(76, 98, 488, 1, WithAlpha(kInk, 0.6f));
    c.Polygon({{66, 76}, {74, 84}, {66, 92}}, kRed);
}

/// "mission03.bmp": the mission. The mini-map box at (20, 134) 128 × 128, five short lines right
/// of it from y 126, then twelve long lines from y 276.
Image MissionPage()
{
    Canvas c(kPageWidth, kPageHeight, 2);
    OrdersSheet(c, "作戦指令書", 8201);
    c.Rect(16, 130, 136, 136, Hex(0x3A342C));
    c.Rect(18, 132, 132, 132, Hex(0x0C0C0C));
    c.Rect(20, 134, 128, 128, Hex(0x101820));
    for (int k = 0; k <= 8; ++k) {
        c.Rect(20 + 16.0f * k, 134, 1, 128, Hex(0x22303E));
        c.Rect(20, 134 + 16.0f * k, 128, 1, Hex(0x22303E));
    }
    Rules(c, 160, 620, 126, 5, Hex(0xA89C7C, 0.6f));
    Rules(c, 20, 620, 276, 12, Hex(0xA89C7C, 0.6f));
    ButtonBar(c, 8202);
    return Resolved(c);
}

/// "mission04.bmp": the conditions, seventeen lines from y 126 and the difficulty at (20, 650).
Image ConditionsPage()
{
    Canvas c(kPageWidth, kPageHeight, 2);
    OrdersSheet(c, "勝利条件・参戦陣営", 8301);
    Rules(c, 20, 620, 126, 17, Hex(0xA89C7C, 0.6f));
    ButtonBar(c, 8302);
    // The difficulty sits on a light plate in the bar, left of the buttons.
    c.RoundRect(14, 646, 192, 28, 4, Hex(0xE4D6B0));
    return Resolved(c);
}

/// "mission05.bmp": the camp choice, eight rows from y 156 (mark at x 32, text 60-340, button at
/// 360).
Image CampChoicePage()
{
    Canvas c(kPageWidth, kPageHeight, 2);
    OrdersSheet(c, "参戦陣営の選択", 8401);
    for (int k = 0; k < 8; ++k) {
        const float y = 150 + 30.0f * k;
        c.RoundRect(26, y, 432, 28, 3, Hex(0xD8C8A0, 0.5f));
    }
    ButtonBar(c, 8402);
    return Resolved(c);
}

} // namespace

std::vector<Picture> CampaignPictures()
{
    return {
        {"qvbmp", "news3.bmp", NewsPage(), false},
        {"qvbmp", "mission03.bmp", MissionPage(), false},
        {"qvbmp", "mission04.bmp", ConditionsPage(), false},
        {"qvbmp", "mission05.bmp", CampChoicePage(), false},
    };
}

} // namespace wgpic
