/// @file
/// The change-field mode's country page and the roster dialogs' panels.
#include "tools/pictures/roster_art.h"

#include <cmath>
#include <cstdint>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"

namespace wgpic {

namespace {

// Draws the change-field mode's country page with its button faces, and the panels of the roster
// dialogs. The panel functions each build and return a Canvas, and Put copies it into its place on
// a larger Image. PaintCountryPage fills a strip that the caller owns, while RosterPictures
// creates its own images and returns them with their file names. The positions are plain pixel
// numbers repeated between canvas sizes, loops and Put calls, so a change to one size has to be
// carried through to the others.
constexpr float kPi = 3.14159265f;

struct Country {
    const char* name;
    const char* motto;
    Colour colour;
    int emblem; ///< 0 peak, 1 anchor, 2 sabre, 3 isles, 4 crown, 5 sun, 6 star, 7 tree
};

// The order is the row order of the buttons in the strip: entry i is drawn at y 88 * i.
// PaintCountryPage loops to a literal 8, so the list and that loop must change together. The
// emblem number also goes into the button's backdrop seed, so distinct numbers give distinct
// seeds.
const Country kCountries[8] = {
    {"北嶺王国", "山岳と歩兵", 0x5A7A9A, 0}, {"東海連邦", "海洋の覇者", 0x2A5CA8, 1},
    {"西原共和国", "鋼鉄の騎兵", 0xA83C30, 2}, {"南洋諸島連合", "島々の守り手", 0x2A9A8A, 3},
    {"中央帝国", "大陸の中心", 0x8A3CA0, 4}, {"砂丘首長国", "砂漠の疾風", 0xC8962A, 5},
    {"雪原同盟", "凍てつく空の盾", 0x9AB4CC, 6}, {"森林公国", "森に潜む兵", 0x3C7A3A, 7},
};

// The canvas is resolved without a key colour; (x, y) is where its top left corner lands in the
// target.
void Put(Image& target, const Canvas& c, int x, int y)
{
    c.Resolve(target, x, y, {}, Image::kNoKey);
}

/// A country's emblem centred at (@p cx, @p cy), about @p r in radius.
void Emblem(Canvas& c, int kind, float cx, float cy, float r, const Rgba& ink)
{
    // Offsets and stroke widths are multiples of r, so an emblem scales as a whole. y grows
    // downward, so subtracting from cy moves up.
    switch (kind) {
    case 0: // twin peaks
        c.Polygon({{cx - r, cy + r * 0.7f}, {cx - r * 0.3f, cy - r * 0.8f}, {cx + r * 0.1f, cy},
                   {cx + r * 0.45f, cy - r * 0.5f}, {cx + r, cy + r * 0.7f}},
                  ink);
        break;
    case 1: // anchor
        c.Line(cx, cy - r * 0.8f, cx, cy + r * 0.7f, r * 0.18f, ink);
        c.Line(cx - r * 0.45f, cy - r * 0.45f, cx + r * 0.45f, cy - r * 0.45f, r * 0.16f, ink);
        c.Path({{cx - r * 0.8f, cy + r * 0.15f}, {cx - r * 0.5f, cy + r * 0.65f}, {cx, cy + r * 0.8f},
                {cx + r * 0.5f, cy + r * 0.65f}, {cx + r * 0.8f, cy + r * 0.15f}},
               r * 0.16f, ink);
        c.Circle(cx, cy - r * 0.85f, r * 0.16f, ink);
        break;
    case 2: // crossed sabres
        c.Line(cx - r * 0.8f, cy + r * 0.8f, cx + r * 0.7f, cy - r * 0.7f, r * 0.16f, ink);
        c.Line(cx + r * 0.8f, cy + r * 0.8f, cx - r * 0.7f, cy - r * 0.7f, r * 0.16f, ink);
        // The guards cross the blades at right angles: this one has its middle at (-0.55r,
        // +0.55r), a point on the first blade's diagonal.
        c.Line(cx - r * 0.75f, cy + r * 0.35f, cx - r * 0.35f, cy + r * 0.75f, r * 0.14f, ink);
        c.Line(cx + r * 0.75f, cy + r * 0.35f, cx + r * 0.35f, cy + r * 0.75f, r * 0.14f, ink);
        break;
    case 3: // isles on a wave
        c.Ellipse(cx - r * 0.45f, cy - r * 0.1f, r * 0.35f, r * 0.25f, ink);
        c.Ellipse(cx + r * 0.4f, cy - r * 0.3f, r * 0.3f, r * 0.22f, ink);
        c.Ellipse(cx + r * 0.05f, cy + r * 0.25f, r * 0.22f, r * 0.16f, ink);
        c.Path({{cx - r, cy + r * 0.7f}, {cx - r * 0.5f, cy + r * 0.5f}, {cx, cy + r * 0.7f},
                {cx + r * 0.5f, cy + r * 0.5f}, {cx + r, cy + r * 0.7f}},
               r * 0.12f, ink);
        break;
    case 4: // crown
        c.Polygon({{cx - r * 0.8f, cy + r * 0.5f}, {cx - r * 0.9f, cy - r * 0.5f},
                   {cx - r * 0.4f, cy}, {cx, cy - r * 0.7f}, {cx + r * 0.4f, cy},
                   {cx + r * 0.9f, cy - r * 0.5f}, {cx + r * 0.8f, cy + r * 0.5f}},
                  ink);
        // The band starts 0.05r below the crown's lower edge, which leaves a gap of about one
        // pixel at r = 19.
        c.Rect(cx - r * 0.8f, cy + r * 0.55f, r * 1.6f, r * 0.22f, ink);
        break;
    case 5: // desert sun over dunes
        c.Circle(cx, cy - r * 0.15f, r * 0.42f, ink);
        // Eight rays, 45 degrees apart, share the disc's raised centre. They start at 0.55r,
        // outside the disc's 0.42r, so a ring of background separates them from it.
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4;
            c.Line(cx + std::cos(a) * r * 0.55f, cy - r * 0.15f + std::sin(a) * r * 0.55f,
                   cx + std::cos(a) * r * 0.8f, cy - r * 0.15f + std::sin(a) * r * 0.8f,
                   r * 0.1f, ink);
        }
        c.Path({{cx - r, cy + r * 0.8f}, {cx - r * 0.3f, cy + r * 0.5f}, {cx + r * 0.3f, cy + r * 0.75f},
                {cx + r, cy + r * 0.55f}},
               r * 0.12f, ink);
        break;
    case 6: { // six-pointed snow star
        for (int i = 0; i < 3; ++i) {
            const float a = i * kPi / 3 + kPi / 2;
            c.Line(cx - std::cos(a) * r * 0.85f, cy - std::sin(a) * r * 0.85f,
                   cx + std::cos(a) * r * 0.85f, cy + std::sin(a) * r * 0.85f, r * 0.13f, ink);
        }
        c.Circle(cx, cy, r * 0.2f, ink);
        break;
    }
    // Takes emblem 7 and also any number without a case of its own.
    default: // fir tree
        c.Polygon({{cx, cy - r * 0.9f}, {cx + r * 0.45f, cy - r * 0.2f}, {cx + r * 0.2f, cy - r * 0.2f},
                   {cx + r * 0.7f, cy + r * 0.45f}, {cx - r * 0.7f, cy + r * 0.45f},
                   {cx - r * 0.2f, cy - r * 0.2f}, {cx - r * 0.45f, cy - r * 0.2f}},
                  ink);
        c.Rect(cx - r * 0.12f, cy + r * 0.45f, r * 0.24f, r * 0.4f, ink);
        break;
    }
}

// PaintCountryPage places the looks in this order from left to right, at x 640, 768 and 896.
enum class Look { Normal, Disabled, Pushed };

/// A 128 × 88 country button: a banner in the country's colour, its emblem and its name.
Canvas CountryButton(const Country& country, Look look)
{
    Canvas c(128, 88, 3);
    Rgba base = Hex(country.colour);
    if (look == Look::Disabled) {
        // Only a fifth of the country's colour stays in the grey, and the gradient below is then
        // derived from this mixed base.
        base = Mix(Grey(0.35f), base, 0.2f);
    }
    const Rgba top = look == Look::Pushed ? Scale(base, 1.15f) : Scale(base, 0.95f);
    const Rgba bottom = Scale(base, look == Look::Pushed ? 0.6f : 0.4f);
    // The seed depends on the country and not on the look, so the three faces of one country share
    // it.
    Backdrop(c, 0, 0, 128, 88, top, bottom, 7000u + static_cast<uint32_t>(country.emblem));
    Rim(c, 0, 0, 128, 88);
    if (look == Look::Pushed) {
        // A gold frame marks the chosen country.
        c.Rect(3, 3, 122, 3, Hex(0xF0C850));
        c.Rect(3, 82, 122, 3, Hex(0xF0C850));
        c.Rect(3, 3, 3, 82, Hex(0xF0C850));
        c.Rect(122, 3, 3, 82, Hex(0xF0C850));
    }
    // The pushed face moves its disc, emblem and name one pixel right and down, while the rim and
    // the gold frame stay in place.
    const float shift = look == Look::Pushed ? 1.0f : 0.0f;
    // The dark disc has to hold the emblem's corners, which reach beyond r: the feet of the peaks
    // lie about 1.22 * 19 = 23.2 from the centre, just inside 24.
    c.Circle(64 + shift, 32 + shift, 24, Grey(0.0f, 0.35f));
    Emblem(c, country.emblem, 64 + shift, 32 + shift, 19,
           look == Look::Disabled ? Grey(0.55f) : Hex(0xF4ECD0));
    const Rgba text = look == Look::Disabled ? Grey(0.6f) : Hex(0xFFFFFF);
    // Both bounds take the shift; moving one alone would move the centred name by only half a
    // pixel.
    Heading(c, 0 + shift, 128 + shift, 62 + shift, 14, country.name, text);
    return c;
}

} // namespace

// The strip must be at least 1024 × 704: the last column ends at 896 + 128 and the last row at 616
// + 88. The area under the page, left of x 640 and below y 480, is not painted here and keeps what
// the caller put there.
void PaintCountryPage(Image& strip)
{
    Canvas page(640, 480, 2);
    Backdrop(page, 0, 0, 640, 480, Hex(0x243650), Hex(0x0C121C), 7101);
    Rim(page, 0, 0, 640, 480);
    // A faint sea chart behind the buttons: latitude rings and meridians.
    for (int k = 1; k < 9; ++k) {
        page.Ellipse(320, 560, 80.0f * k, 55.0f * k, Hex(0x3A5878, 0.0f));
    }
    // The grid begins at y 44, just under the title band that ends at 43, and stops at 262, above
    // the description's recess at 274.
    for (int k = 0; k < 11; ++k) {
        page.Line(40.0f + 56 * k, 44, 40.0f + 56 * k, 262, 1, Hex(0x4A6A8C, 0.25f));
    }
    for (int k = 0; k < 5; ++k) {
        page.Line(20, 48.0f + 52 * k, 620, 48.0f + 52 * k, 1, Hex(0x4A6A8C, 0.25f));
    }
    page.Rect(3, 3, 634, 40, Hex(0x34506E));
    Heading(page, 0, 640, 10, 24, "転戦モード　国家選択", kCaption);
    // The band of the description, and the line under its title.
    Recess(page, 12, 274, 616, 160, Hex(0x0C1420));
    page.Rect(20, 312, 600, 1, WithAlpha(Hex(0xF0C850), 0.6f));
    PaintText(page, 24, 446, 14, "国を選んで「決定」を押してください。", kHeading);
    Put(strip, page, 0, 0);
    for (int i = 0; i < 8; ++i) {
        const Country& country = kCountries[i];
        Put(strip, CountryButton(country, Look::Normal), 640, 88 * i);
        Put(strip, CountryButton(country, Look::Disabled), 768, 88 * i);
        Put(strip, CountryButton(country, Look::Pushed), 896, 88 * i);
    }
}

namespace {

/// One 471 × 571 panel of "regist_bg2.bmp": title, the header of counts and values per height
/// layer, the filter row and the sunken list.
Canvas RosterPanel(const char* title, const Rgba& tint, uint32_t seed)
{
    Canvas c(471, 571, 2);
    Backdrop(c, 0, 0, 471, 571, Mix(Hex(0x2A3A50), tint, 0.25f), Hex(0x0E141C), seed);
    Rim(c, 0, 0, 471, 571);
    c.Rect(3, 3, 465, 40, Mix(Hex(0x34506E), tint, 0.3f));
    PaintText(c, 14, 12, 20, title, kCaption);
    PaintText(c, 206, 16, 12, "兵器タイプ", kHeading);
    // The header: a sunken table of seven columns.
    Recess(c, 10, 52, 452, 64);
    static const char* const kColumns[7] = {"全体", "超高空", "高空", "低空", "地上", "海上", "海中"};
    for (int i = 0; i < 7; ++i) {
        // Columns are 56 pixels apart: the first is centred at 104 and the last at 440.
        // RegistrationPanel uses the same spacing from 380.
        const float centre = 102.0f + 56 * i + 2;
        Heading(c, centre - 28, centre + 28, 58, 12, kColumns[i], kHeading);
        // The first column gets no rule on its left, where the row captions stand.
        if (i > 0) {
            c.Rect(centre - 29, 56, 1, 56, Hex(0x3A4C66, 0.8f));
        }
    }
    PaintText(c, 16, 74, 12, "部隊数", kHeading);
    PaintText(c, 16, 98, 12, "価値", kHeading);
    c.Rect(14, 92, 444, 1, Hex(0x3A4C66, 0.8f));
    PaintText(c, 14, 132, 12, "高度", kHeading);
    // The list under its column header.
    Recess(c, 10, 178, 330, 384, Hex(0x0A1018));
    // Twenty rows of 18 pixels fill y 200 to 560, which leaves 22 pixels above them for the column
    // header and 2 below inside the recess. Only odd rows are painted; even ones show the recess's
    // ground.
    for (int row = 0; row < 20; ++row) {
        if (row % 2 == 1) {
            c.Rect(12, 200.0f + 18 * row, 308, 18, Hex(0x18222E, 0.7f));
        }
    }
    return c;
}

/// One 744 × 544 panel of "regist_bg.bmp": the camp row, the filters, the candidates on the left
/// and the entries with their header on the right.
Canvas RegistrationPanel(const char* title, const Rgba& tint, uint32_t seed)
{
    Canvas c(744, 544, 2);
    Backdrop(c, 0, 0, 744, 544, Mix(Hex(0x2A3A50), tint, 0.25f), Hex(0x0E141C), seed);
    Rim(c, 0, 0, 744, 544);
    PaintText(c, 12, 8, 12, "陣営", kHeading);
    Recess(c, 108, 4, 168, 24);
    PaintText(c, 12, 36, 12, "兵器タイプ", kHeading);
    // The entries' header: counts and values per height layer.
    Recess(c, 344, 20, 394, 64);
    static const char* const kColumns[7] = {"全体", "超高空", "高空", "低空", "地上", "海上", "海中"};
    for (int i = 0; i < 7; ++i) {
        const float centre = 378.0f + 56 * i + 2;
        Heading(c, centre - 28, centre + 28, 24, 12, kColumns[i], kHeading);
    }
    c.Rect(348, 60, 386, 1, Hex(0x3A4C66, 0.8f));
    PaintText(c, 296, 42, 12, "部隊数", kHeading);
    PaintText(c, 296, 66, 12, "価値", kHeading);
    PaintText(c, 12, 96, 12, "登録できる部隊", kHeading);
    PaintText(c, 372, 96, 12, title, kHeading);
    // The two lists under their column headers.
    for (const float x : {10.0f, 370.0f}) {
        // Both lists have the size and row grid of RosterPanel's list, with the first row again 22
        // pixels below the recess's top.
        Recess(c, x, 114, 330, 384, Hex(0x0A1018));
        for (int row = 0; row < 20; ++row) {
            if (row % 2 == 1) {
                c.Rect(x + 2, 136.0f + 18 * row, 308, 18, Hex(0x18222E, 0.7f));
            }
        }
    }
    // An arrow from the candidates to the entries.
    c.Polygon({{346, 300}, {362, 316}, {346, 332}}, WithAlpha(Hex(0xF0C850), 0.8f));
    return c;
}

} // namespace

std::vector<Picture> RosterPictures()
{
    // Three panels of 471 pixels with one-pixel gaps: 3 * 471 + 2 = 1415. The panels therefore
    // start at multiples of 472, and the gaps keep the image's ground colour.
    Image panels(1415, 571, 0x0E141C);
    Put(panels, RosterPanel("マイ部隊", Hex(0x3C6A9A), 7201), 0, 0);
    Put(panels, RosterPanel("初期部隊", Hex(0x9A7A3C), 7202), 472, 0);
    Put(panels, RosterPanel("転戦部隊", Hex(0x3C8A5A), 7203), 944, 0);
    // The two panels are stacked without a gap, 2 * 544 = 1088. Each keeps the tint that its title
    // has in the first picture.
    Image registration(744, 1088, 0x0E141C);
    Put(registration, RegistrationPanel("マイ部隊", Hex(0x3C6A9A), 7211), 0, 0);
    Put(registration, RegistrationPanel("転戦部隊", Hex(0x3C8A5A), 7212), 0, 544);
    return {{"qvbmp", "regist_bg2.bmp", panels, false},
            {"qvbmp", "regist_bg.bmp", registration, false}};
}

} // namespace wgpic
