/// @file
/// The campaign screens' pictures. The pages are 640 × 680: paper where the screens set black
/// text, a dark frame where they set pictures and the mini-map, and a steel bar at the bottom
/// under the buttons (y 640).
#include "tools/pictures/campaign_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/pictures/button_strips.h"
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

/// The newspaper's picture place: a paler plate on the paper with a fine rule round it, so that
/// a picture sits in it and, on a page whose article scrolls, black text reads over it.
void PicturePlate(Canvas& c, float x, float y, float w, float h)
{
    // The rule lies inside the place, like the mission's map box (the view starts at x 20).
    c.Rect(x, y, w, 1, WithAlpha(kInk, 0.55f));
    c.Rect(x, y + h - 1, w, 1, WithAlpha(kInk, 0.55f));
    c.Rect(x, y, 1, h, WithAlpha(kInk, 0.55f));
    c.Rect(x + w - 1, y, 1, h, WithAlpha(kInk, 0.55f));
    c.Paint(x + 1, y + 1, x + w - 1, y + h - 1, [&](float px, float py, Rgba& out) {
        const float n = Noise(px * 2, py * 2, 7003);
        out = Scale(Hex(0xE4DCC8), 0.97f + 0.05f * n);
        out.a = 1;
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
    // The edition stands in the column right of the headline box: the headline is set from its
    // left edge over the whole band.
    PaintText(c, 590, 18, 14, "号外", kRed);
    PaintText(c, 590, 35, 14, "特報", kRed);
    PaintText(c, 605 - TextWidth(10, "第七版") / 2.0f, 57, 10, "第七版", WithAlpha(kInk, 0.8f));
    PicturePlate(c, 20, 88, 600, 240);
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
    // The frame lies inside the box: on a page whose text scrolls, the box scrolls in the view
    // at x 20 and nothing of it may stay behind on the page beside the view.
    c.Rect(20, 134, 128, 128, Hex(0x3A342C));
    c.Rect(21, 135, 126, 126, Hex(0x0C0C0C));
    c.Rect(22, 136, 124, 124, Hex(0x101820));
    for (int k = 1; k < 8; ++k) {
        c.Rect(20 + 16.0f * k, 136, 1, 124, Hex(0x22303E));
        c.Rect(22, 134 + 16.0f * k, 124, 1, Hex(0x22303E));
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

/// The arms-change dialog's page "change_bg.bmp" (632 × 464): the four pack places, the button
/// column at x 552 and the armament table from y 336, whose ground (8, 357)-(624, 457) the
/// dialog copies from here too.
Image ArmsPage()
{
    Canvas c(632, 464, 2);
    Backdrop(c, 0, 0, 632, 464, Hex(0x2A3A50), Hex(0x121A26), 8501);
    Rim(c, 0, 0, 632, 464);
    for (int a = 0; a < 4; ++a) {
        Recess(c, 6 + 272.0f * (a % 2), 6 + 160.0f * (a / 2), 268, 156, Hex(0x0A1018));
    }
    Recess(c, 548, 6, 80, 314, Hex(0x0E141C));
    // The table's headings over its rows.
    Recess(c, 6, 334, 620, 126, Hex(0x0C121A));
    const Rgba head = kHeading;
    PaintText(c, 16, 339, 12, "兵装", head);
    PaintText(c, 138, 339, 12, "命中", head);
    PaintText(c, 170, 339, 12, "射程", head);
    const char* const classes[9] = {"対軽", "対重", "対空", "対低", "対艦", "対潜", "対地", "対施", "対人"};
    for (int k = 0; k < 9; ++k) {
        PaintText(c, 202 + 20.0f * k, 339, 10, classes[k], head);
    }
    PaintText(c, 396, 339, 12, "対象", head);
    PaintText(c, 432, 339, 12, "直間", head);
    PaintText(c, 466, 339, 12, "移後", head);
    PaintText(c, 502, 339, 12, "反撃", head);
    PaintText(c, 534, 339, 12, "爆撃", head);
    PaintText(c, 562, 339, 12, "弾頭", head);
    PaintText(c, 590, 339, 12, "補給", head);
    c.Rect(8, 354, 616, 1, WithAlpha(kGoldLine, 0.6f));
    for (int p = 0; p < 5; ++p) {
        c.Rect(8, 376 + 20.0f * p, 616, 1, Hex(0x22344A, 0.8f));
    }
    return Resolved(c);
}

/// One pack panel of "change_btn.bmp": 264 × 152, its number, the slots' rows and the values'
/// names; @p selected lights it.
void PackPanel(Image& sheet, int a, bool selected)
{
    Canvas c(264, 152, 2);
    const Rgba top = selected ? Hex(0x3C5A3A) : Hex(0x2C3C52);
    const Rgba bottom = selected ? Hex(0x1A2C1C) : Hex(0x141C28);
    Backdrop(c, 0, 0, 264, 152, top, bottom, 8601 + a);
    const Rgba rim = selected ? kGoldLine : Hex(0x5A6E88);
    c.Rect(0, 0, 264, 2, rim);
    c.Rect(0, 150, 264, 2, rim);
    c.Rect(0, 0, 2, 152, rim);
    c.Rect(262, 0, 2, 152, rim);
    c.Rect(4, 4, 256, 26, selected ? Hex(0x4C7048) : Hex(0x34506E));
    const std::string title = "武装" + std::string(1, static_cast<char>('1' + a));
    PaintText(c, 10, 9, 16, title, kCaption);
    if (selected) {
        PaintText(c, 70, 11, 12, "選択中", kGoldLine);
    }
    // The slots' rows on the left (name, ammunition) and the values' names on the right.
    for (int i = 0; i < 5; ++i) {
        c.Rect(6, 42 + 20.0f * i, 148, 18, Hex(0x0A1018, 0.6f));
    }
    const char* const names[5] = {"兵力", "燃料", "移動", "高速", "特殊"};
    for (int k = 0; k < 5; ++k) {
        const float y = 20 + 24.0f * k;
        c.Rect(166, y, 90, 18, Hex(0x0A1018, 0.6f));
        PaintText(c, 172, y + 2, 12, names[k], kHeading);
    }
    c.Resolve(sheet, 264 * a, selected ? 152 : 0, {}, Image::kNoKey);
}

/// "change_btn.bmp" (1056 × 404): the pack panels (row 0 plain, row 1 chosen), the table's row
/// highlight at y 304 + 20 p for slot p, and the 72 × 24 buttons at x 616 + 72 × index (faces
/// normal, focus, pushed, disabled from y 304).
Image ArmsSheet()
{
    Image sheet(1056, 404, 0x141A22);
    for (int a = 0; a < 4; ++a) {
        PackPanel(sheet, a, false);
        PackPanel(sheet, a, true);
    }
    Canvas strips(616, 100, 2);
    for (int p = 0; p < 5; ++p) {
        strips.Paint(0, 20.0f * p, 616, 20.0f * p + 20, [&](float x, float y, Rgba& out) {
            const float t = (y - 20.0f * p) / 20.0f;
            out = Mix(Hex(0x2E5A86), Hex(0x1A3A5C), t);
            out = Mix(out, Hex(0x4A7AAA), 0.3f * (1 - std::fabs(2 * x / 616 - 1)));
            return true;
        });
    }
    strips.Resolve(sheet, 0, 304, {}, Image::kNoKey);
    const Face faces[4] = {Face::Normal, Face::Focus, Face::Pushed, Face::Disabled};
    const char* const labels[6] = {"武装1", "武装2", "武装3", "武装4", "決定", "取消"};
    for (int face = 0; face < 4; ++face) {
        for (int i = 0; i < 6; ++i) {
            ButtonFace(72, 24, faces[face], labels[i], false)
                .Resolve(sheet, 616 + 72 * i, 304 + 24 * face, {}, Image::kNoKey);
        }
    }
    return sheet;
}

// ---- The sample campaign's page pictures (600 × 240, embedded in its maps by tools/scenario) ----

constexpr int kPhotoWidth = 600;
constexpr int kPhotoHeight = 240;

/// A sky from @p top to @p horizon colours down to @p horizonY, with faint clouds.
void Sky(Canvas& c, const Rgba& top, const Rgba& horizon, float horizonY, uint32_t seed)
{
    c.Paint(0, 0, kPhotoWidth, horizonY + 1, [&](float x, float y, Rgba& out) {
        out = Mix(top, horizon, Smooth(0, horizonY, y));
        const float cloud = Noise(x * 2.5f, y * 7.0f, seed);
        if (cloud > 0.58f) {
            out = Mix(out, Scale(horizon, 1.15f), (cloud - 0.58f) * 1.6f);
        }
        out.a = 1;
        return true;
    });
}

/// Water below @p y0, darker away from the horizon, with the sky's light in streaks.
void Water(Canvas& c, float y0, const Rgba& near, const Rgba& far, const Rgba& light, float lightX,
           uint32_t seed)
{
    c.Paint(0, y0, kPhotoWidth, kPhotoHeight, [&](float x, float y, Rgba& out) {
        out = Mix(far, near, Smooth(y0, kPhotoHeight, y));
        const float wave = Noise(x * 6.0f, y * 30.0f, seed);
        const float glint = std::max(0.0f, 1 - std::fabs(x - lightX) / 90.0f);
        if (wave > 0.6f) {
            out = Mix(out, light, glint * 0.8f + 0.1f);
        }
        out.a = 1;
        return true;
    });
}

/// A tank's silhouette standing on @p ground at @p x, @p w long, facing right.
void Tank(Canvas& c, float x, float ground, float w, const Rgba& ink)
{
    const float h = w * 0.28f;
    c.RoundRect(x, ground - h * 0.55f, w, h * 0.55f, h * 0.25f, ink);
    c.Polygon({{x + w * 0.22f, ground - h * 0.55f}, {x + w * 0.3f, ground - h},
               {x + w * 0.68f, ground - h}, {x + w * 0.74f, ground - h * 0.55f}},
              ink);
    c.Line(x + w * 0.6f, ground - h * 0.8f, x + w * 1.18f, ground - h * 0.86f, h * 0.12f, ink);
}

/// A warship's silhouette on the water line @p y at @p x, @p w long.
void Ship(Canvas& c, float x, float y, float w, const Rgba& ink)
{
    const float h = w * 0.12f;
    c.Polygon({{x, y - h}, {x + w, y - h * 1.2f}, {x + w * 0.92f, y}, {x + w * 0.06f, y}}, ink);
    c.Rect(x + w * 0.35f, y - h * 2.4f, w * 0.22f, h * 1.3f, ink);
    c.Rect(x + w * 0.42f, y - h * 3.6f, w * 0.05f, h * 1.3f, ink);
    c.Rect(x + w * 0.62f, y - h * 1.8f, w * 0.12f, h * 0.7f, ink);
    c.Line(x + w * 0.74f, y - h * 1.5f, x + w * 0.9f, y - h * 1.7f, h * 0.25f, ink);
}

/// "brief_river.bmp": dawn over the border river, the bridge and the tanks waiting on the bank.
Image RiverPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x2A3A5E), Hex(0xE8A060), 150, 9101);
    c.Circle(430, 150, 26, Hex(0xFFE0A0, 0.9f));
    c.Circle(430, 150, 40, Hex(0xFFD080, 0.25f));
    // The far hills, the river and the near bank.
    c.Polygon({{0, 150}, {80, 132}, {190, 146}, {300, 128}, {420, 142}, {600, 126}, {600, 160},
               {0, 160}},
              Hex(0x3A3040));
    Water(c, 156, Hex(0x2A2A40), Hex(0x7A6068), Hex(0xFFD090), 430, 9102);
    const Rgba ink = Hex(0x15121A);
    // The bridge across the river.
    c.Rect(120, 166, 480, 6, ink);
    for (int k = 0; k < 7; ++k) {
        c.Rect(150 + 70.0f * k, 170, 5, 20, ink);
    }
    for (int k = 0; k < 24; ++k) {
        c.Rect(120 + 20.0f * k, 158, 2, 8, ink);
    }
    c.Rect(120, 157, 480, 2, ink);
    c.Polygon({{0, 198}, {140, 184}, {220, 196}, {260, 240}, {0, 240}}, ink);
    Tank(c, 18, 196, 74, ink);
    Tank(c, 104, 192, 58, ink);
    c.Line(4, 240, 40, 170, 2, ink); // a radio mast
    return Resolved(c);
}

/// "brief_fleet.bmp": the allied fleet gathering in the inner sea at dusk.
Image FleetPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x1C2440), Hex(0xB0604A), 132, 9201);
    c.Circle(140, 128, 20, Hex(0xFFB070, 0.85f));
    Water(c, 132, Hex(0x101828), Hex(0x5A3A48), Hex(0xF0A070), 140, 9202);
    const Rgba far = Hex(0x2A2030);
    const Rgba ink = Hex(0x0E0C14);
    Ship(c, 300, 134, 80, far);
    Ship(c, 420, 135, 60, far);
    Ship(c, 520, 134, 50, far);
    Ship(c, 180, 172, 200, ink);
    Ship(c, 400, 190, 150, ink);
    // Aircraft over the fleet.
    for (int k = 0; k < 3; ++k) {
        const float x = 380 + 34.0f * k, y = 50 + 10.0f * k;
        c.Polygon({{x, y}, {x + 18, y + 2}, {x + 8, y - 6}}, ink);
        c.Line(x - 2, y + 1, x + 20, y + 1, 1.6f, ink);
    }
    return Resolved(c);
}

/// "brief_retreat.bmp": night on the road back to the bay, fires on the horizon.
Image RetreatPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x0A0E1C), Hex(0x5A2A20), 150, 9301);
    c.Paint(0, 100, kPhotoWidth, 160, [&](float x, float y, Rgba& out) {
        const float glow = std::max(0.0f, 1 - std::fabs(x - 420) / 160.0f) *
                           std::max(0.0f, 1 - std::fabs(y - 150) / 50.0f);
        out = Hex(0xFF7030, glow * 0.7f);
        return glow > 0;
    });
    const Rgba ink = Hex(0x08080C);
    c.Polygon({{0, 158}, {160, 150}, {330, 156}, {600, 148}, {600, 240}, {0, 240}}, ink);
    // The road and the column of trucks on it.
    c.Polygon({{250, 240}, {330, 156}, {346, 156}, {360, 240}}, Hex(0x1C1C22));
    for (int k = 0; k < 4; ++k) {
        const float s = 1 - 0.2f * k, x = 300 - 6.0f * k + 30 * (1 - s), y = 232 - 22.0f * k;
        c.RoundRect(x, y - 26 * s, 44 * s, 22 * s, 3, Hex(0x14141A));
        c.Circle(x + 8 * s, y, 5 * s, Hex(0x14141A));
        c.Circle(x + 36 * s, y, 5 * s, Hex(0x14141A));
        c.Circle(x + 4 * s, y - 10 * s, 2.2f * s, Hex(0xFFD8A0, 0.8f));
    }
    for (int k = 0; k < 40; ++k) {
        c.Circle(Random01(k, 1, 9302) * 600, Random01(k, 2, 9302) * 100, 0.8f,
                 Hex(0xE0E8FF, 0.7f));
    }
    return Resolved(c);
}

/// "brief_harbour.bmp": the harbour at night, lit for the troops coming home.
Image HarbourPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x0C1430), Hex(0x2C3A64), 140, 9401);
    c.Circle(90, 46, 14, Hex(0xF4F0D8));
    Water(c, 150, Hex(0x08101C), Hex(0x1C2844), Hex(0xFFD890), 380, 9402);
    const Rgba ink = Hex(0x0A0E18);
    // The quay with its warehouses and cranes, the windows lit.
    c.Rect(220, 122, 380, 30, ink);
    for (int k = 0; k < 5; ++k) {
        const float x = 232 + 70.0f * k;
        c.Polygon({{x, 122}, {x + 28, 106}, {x + 56, 122}}, ink);
        for (int w = 0; w < 4; ++w) {
            c.Rect(x + 8 + 11.0f * w, 130, 5, 6, Hex(0xFFD070, 0.9f));
        }
    }
    c.Line(250, 150, 262, 70, 3, ink);
    c.Line(262, 72, 320, 80, 3, ink);
    c.Line(540, 150, 552, 64, 3, ink);
    c.Line(552, 66, 600, 74, 3, ink);
    for (int k = 0; k < 12; ++k) {
        c.Circle(228 + 32.0f * k, 150, 2.2f, Hex(0xFFE0A0));
        c.Rect(227 + 32.0f * k, 152, 2, 60 - 4.0f * (k % 3), Hex(0xFFD080, 0.25f));
    }
    Ship(c, 40, 196, 170, ink);
    return Resolved(c);
}

/// A soldier walking right with his rifle at the shoulder, @p h tall, feet on @p ground;
/// @p stride (-1..1) sets the legs apart.
void Soldier(Canvas& c, float x, float ground, float h, float stride, const Rgba& ink)
{
    const float hip = ground - h * 0.48f, neck = ground - h * 0.84f;
    c.Circle(x + h * 0.02f, ground - h * 0.92f, h * 0.08f, ink);
    c.Polygon({{x - h * 0.02f, ground - h * 0.99f}, {x + h * 0.1f, ground - h * 0.97f},
               {x + h * 0.12f, ground - h * 0.92f}, {x - h * 0.08f, ground - h * 0.92f}},
              ink); // helmet brim
    c.Polygon({{x - h * 0.1f, neck}, {x + h * 0.1f, neck}, {x + h * 0.07f, hip},
               {x - h * 0.07f, hip}},
              ink);
    c.RoundRect(x - h * 0.2f, neck + h * 0.02f, h * 0.12f, h * 0.24f, h * 0.03f, ink); // pack
    c.Line(x, hip, x + h * 0.14f * stride, ground, h * 0.07f, ink);
    c.Line(x, hip, x - h * 0.14f * stride, ground, h * 0.07f, ink);
    c.Line(x - h * 0.02f, neck + h * 0.28f, x + h * 0.16f, neck - h * 0.12f, h * 0.03f, ink); // rifle
}

/// A tandem-rotor transport helicopter flying right, @p w long, its body's middle at @p y.
void Helicopter(Canvas& c, float x, float y, float w, const Rgba& ink, const Rgba& blur)
{
    const float h = w * 0.16f;
    c.RoundRect(x, y - h * 0.5f, w, h, h * 0.45f, ink);
    c.Polygon({{x + w * 0.02f, y - h * 0.4f}, {x + w * 0.14f, y - h * 1.25f},
               {x + w * 0.24f, y - h * 1.25f}, {x + w * 0.22f, y - h * 0.4f}},
              ink); // rear pylon
    c.Rect(x + w * 0.78f, y - h * 0.85f, w * 0.08f, h * 0.4f, ink); // front mast
    c.Line(x + w * 0.3f, y + h * 0.5f, x + w * 0.3f, y + h * 0.85f, h * 0.08f, ink);
    c.Line(x + w * 0.75f, y + h * 0.5f, x + w * 0.75f, y + h * 0.85f, h * 0.08f, ink);
    for (const float hub : {x + w * 0.19f, x + w * 0.82f}) {
        const float top = hub == x + w * 0.19f ? y - h * 1.3f : y - h * 0.9f;
        c.Line(hub - w * 0.36f, top, hub + w * 0.36f, top, h * 0.1f, blur);
        c.Line(hub - w * 0.3f, top - h * 0.05f, hub + w * 0.3f, top + h * 0.05f, h * 0.06f, ink);
    }
    for (int k = 0; k < 4; ++k) {
        c.Rect(x + w * (0.34f + 0.09f * k), y - h * 0.2f, w * 0.04f, h * 0.22f,
               Hex(0x3A4450, 0.9f)); // the cabin's windows
    }
}

/// "brief_drill.bmp": morning on the training ground, recruits marching past the flag.
Image DrillPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x5A86B8), Hex(0xF2DCA8), 150, 9501);
    c.Circle(110, 122, 22, Hex(0xFFF4D0, 0.9f));
    c.Circle(110, 122, 44, Hex(0xFFE8B0, 0.25f));
    c.Polygon({{0, 150}, {120, 138}, {240, 148}, {380, 132}, {520, 144}, {600, 136}, {600, 160},
               {0, 160}},
              Hex(0x6A7A7C)); // the far hills in the haze
    c.Paint(0, 154, kPhotoWidth, kPhotoHeight, [&](float x, float y, Rgba& out) {
        out = Mix(Hex(0x8A9A5A), Hex(0x3E4A26), Smooth(154, kPhotoHeight, y));
        const float tuft = Noise(x * 5.0f, y * 18.0f, 9502);
        if (tuft > 0.6f) {
            out = Scale(out, 1.12f);
        }
        out.a = 1;
        return true;
    });
    // The track across the field and the barracks beyond.
    c.Polygon({{0, 214}, {600, 186}, {600, 198}, {0, 232}}, Hex(0x9A8A66));
    const Rgba far = Hex(0x4A4C48);
    for (int k = 0; k < 3; ++k) {
        const float bx = 330 + 78.0f * k;
        c.Rect(bx, 146, 62, 12, far);
        c.Polygon({{bx - 4, 146}, {bx + 31, 136}, {bx + 66, 146}}, far);
    }
    const Rgba ink = Hex(0x1E2018);
    c.Line(250, 212, 250, 96, 2.5f, ink); // the flag pole and its flag in the wind
    c.Polygon({{251, 98}, {290, 102}, {286, 112}, {292, 122}, {251, 118}}, Hex(0x2A4E9A));
    for (int k = 0; k < 7; ++k) {
        const float x = 40 + 62.0f * k;
        Soldier(c, x, 226 - 3.4f * k, 58 - 2.0f * k, k % 2 == 0 ? 1.0f : -0.6f, ink);
    }
    return Resolved(c);
}

/// "brief_factory.bmp": the capital's works at dusk, a new tank rolling out of the gate.
Image FactoryPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x283050), Hex(0xD08850), 170, 9601);
    const Rgba ink = Hex(0x16141A);
    // The stacks' smoke drifts left, drawn first so that the stacks stand in front of it.
    for (int stack = 0; stack < 3; ++stack) {
        const float sx = 300 + 70.0f * stack;
        for (int k = 0; k < 9; ++k) {
            const float r = 8 + 3.0f * k;
            c.Circle(sx + 6 - 16.0f * k - 4 * Random01(k, stack, 9602), 52 - 7.0f * k, r,
                     Hex(0x9A8C94, 0.5f - 0.045f * k));
        }
        c.Rect(sx, 50, 12, 110, ink);
        c.Rect(sx - 2, 50, 16, 4, ink);
    }
    // The sawtooth halls, their windows lit by the night shift.
    c.Rect(180, 120, 420, 50, ink);
    for (int k = 0; k < 7; ++k) {
        const float x = 180 + 60.0f * k;
        c.Polygon({{x, 120}, {x, 96}, {x + 60, 120}}, ink);
        c.Rect(x + 4, 100 + 0.0f, 3, 18, Hex(0xFFC870, 0.8f));
        for (int w = 0; w < 5; ++w) {
            c.Rect(x + 8 + 10.0f * w, 134, 6, 8, Hex(0xFFD080, 0.85f));
        }
    }
    // The open gate throws its light on the yard.
    c.Rect(430, 140, 60, 30, Hex(0xFFD898));
    c.Polygon({{430, 170}, {490, 170}, {560, 240}, {330, 240}}, Hex(0xFFD898, 0.18f));
    c.Polygon({{0, 168}, {600, 166}, {600, 240}, {0, 240}}, Hex(0x201C20));
    c.Polygon({{430, 170}, {490, 170}, {560, 240}, {330, 240}}, Hex(0xC8A070, 0.22f));
    Tank(c, 380, 226, 110, ink);
    Tank(c, 438, 170, 40, Hex(0x2A2426)); // the next one inside the gate
    for (int k = 0; k < 9; ++k) {
        c.Rect(10 + 18.0f * k, 150, 2, 18, ink); // the works' fence
    }
    c.Rect(10, 154, 146, 2, ink);
    return Resolved(c);
}

/// "brief_airlift.bmp": transport helicopters carrying infantry over the river at dawn.
Image AirliftPhoto()
{
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    Sky(c, Hex(0x30406A), Hex(0xF0B070), 168, 9701);
    c.Circle(470, 166, 24, Hex(0xFFE4A8, 0.9f));
    c.Polygon({{0, 168}, {140, 158}, {260, 166}, {400, 154}, {600, 164}, {600, 180}, {0, 180}},
              Hex(0x3C3444)); // the far bank
    for (int k = 0; k < 30; ++k) {
        const float x = 20.0f * k + 8 * Random01(k, 1, 9702);
        c.Circle(x, 164 - 4 * Random01(k, 2, 9702), 5 + 3 * Random01(k, 3, 9702),
                 Hex(0x2A2434)); // its trees
    }
    Water(c, 176, Hex(0x26283E), Hex(0x7A6474), Hex(0xFFD8A0), 470, 9703);
    const Rgba ink = Hex(0x121018);
    const Rgba blur = Hex(0x121018, 0.35f);
    Helicopter(c, 60, 92, 170, ink, blur);
    Helicopter(c, 290, 58, 110, ink, blur);
    Helicopter(c, 440, 96, 80, Hex(0x2A2430), Hex(0x2A2430, 0.3f));
    c.Polygon({{0, 214}, {90, 206}, {170, 240}, {0, 240}}, ink); // the near bank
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
        {"qvbmp", "change_bg.bmp", ArmsPage(), false},
        {"qvbmp", "change_btn.bmp", ArmsSheet(), false},
        {"qvbmp", "brief_river.bmp", RiverPhoto(), false},
        {"qvbmp", "brief_fleet.bmp", FleetPhoto(), false},
        {"qvbmp", "brief_retreat.bmp", RetreatPhoto(), false},
        {"qvbmp", "brief_harbour.bmp", HarbourPhoto(), false},
        {"qvbmp", "brief_drill.bmp", DrillPhoto(), false},
        {"qvbmp", "brief_factory.bmp", FactoryPhoto(), false},
        {"qvbmp", "brief_airlift.bmp", AirliftPhoto(), false},
    };
}

} // namespace wgpic
