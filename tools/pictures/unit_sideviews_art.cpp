/// @file
/// The unit pictures of the battle scene and the weapon detail panels.
///
/// Every picture is drawn facing left (the defender's side; the scene mirrors nothing when the
/// "_R" file exists, so the "_R" file is the same picture mirrored), lit from above, in a
/// camp-neutral paint, with a one-pixel dark outline on the exact magenta key (edge pixels take
/// the shape's colour, never a blend with the key). Frames are stacked vertically; the letter of
/// the file gives their number and what moves:
///
/// | letter | frames | what moves                                   | looks                      |
/// |--------|--------|----------------------------------------------|----------------------------|
/// | h      | 4      | rotor or lift fans turning                   | helicopters, hover car     |
/// | p      | 2      | flicker of the engines' flame or propellers  | aircraft, missiles         |
/// | a      | 2      | tracks and wheels rolling, soldiers walking, | ground units, missile      |
/// |        |        | radars turning                               | sites                      |
/// | s      | 3      | bow wave and wake, propeller                 | ships, submarines          |
///
/// Frame sizes (one frame, at full size; the scene makes the 85/70/55 % copies itself):
/// - ground units in formation 128 × 64: ten of them stand in the 500 × 300 window with the back
///   row's 70-pixel copies at 64-pixel spacing barely touching, and the front row's feet at
///   y 226 at the lowest;
/// - aircraft 320 × 120, helicopters 320 × 128, missiles 320 × 80: one body at x 100 fills the
///   window to x 420;
/// - ships 360 × 136 (waterline at y 118), submarines 360 × 96, missile sites 360 × 160: one
///   body, as large as the weapon panels' 360 × 160 picture frame takes.
///
/// The guns of the formation units are where content/battle_display.csv puts their muzzle: the
/// 60 × 16 muzzle cell's top-left at (砲口x, 砲口y), so the barrel ends at x = 砲口x on the
/// cell's middle row y = 砲口y + 8.
#include "tools/pictures/unit_sideviews_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "battle/battle_sheets.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"
#include "tools/pictures/terrain_table.h"

namespace wgpic {

namespace {

using Pts = std::vector<Point>;
constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------------------------------------
// Paint and light.

/// A camp-neutral paint scheme.
struct Paint {
    Rgba body;   ///< the main surfaces
    Rgba trim;   ///< stripes and second colour
    Rgba dark;   ///< running gear, openings, panel lines
    Rgba glass;  ///< canopies and windows
    bool camouflage = false; ///< the body's surfaces blotched with trim and dark earth
};

const std::map<std::string, Paint>& Paints()
{
    static const std::map<std::string, Paint> paints = {
        {"オリーブ", {Hex(0x5F6B3D), Hex(0x4A5530), Hex(0x262A1E), Hex(0x3C4A52)}},
        {"砂", {Hex(0x9C8A5E), Hex(0x7C6C48), Hex(0x302A20), Hex(0x3C4A52)}},
        {"灰", {Hex(0x8C96A0), Hex(0x6E7884), Hex(0x2E3236), Hex(0x2C4058)}},
        {"濃灰", {Hex(0x5E666E), Hex(0x4A5058), Hex(0x1E2226), Hex(0x2C4058)}},
        {"海軍灰", {Hex(0x86919B), Hex(0x5E6770), Hex(0x2A2E34), Hex(0x24303C)}},
        {"濃紺", {Hex(0x353D46), Hex(0x2A3038), Hex(0x14181C), Hex(0x20303C)}},
        {"民間", {Hex(0xD4D8DA), Hex(0x2E5C9E), Hex(0x2A2C30), Hex(0x38566E)}},
        {"迷彩", {Hex(0x66703E), Hex(0x3E4A2A), Hex(0x262A1E), Hex(0x3C4A52), true}},
    };
    return paints;
}

Rgba Clamp(const Rgba& c)
{
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), c.a};
}

/// The colour of a surface at height t (0 its top, 1 its bottom): light from above.
Rgba Lit(const Rgba& base, float t)
{
    const float k = 1.28f - 0.52f * Clamp01(t);
    return Clamp(Scale(base, k));
}

/// One frame being painted: lit shapes, flat marks, lines and wheels.
class Art {
public:
    Art(Canvas& canvas, int frame, int frames, const Paint& paint)
        : c(canvas), frame(frame), frames(frames), paint(paint)
    {
    }

    Canvas& c;
    const int frame;  ///< 0 .. frames - 1
    const int frames;
    const Paint& paint;
    bool rolling = true; ///< wheels turn with the frames (not under an emplaced gun)

    /// The frame's phase 0-1 of its loop.
    float Phase() const { return static_cast<float>(frame) / frames; }

    /// A surface lit from above, its top and bottom taken from the corners.
    void Shape(const Pts& points, const Rgba& base)
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Point& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const float h = std::max(1.0f, y1 - y0);
        c.Paint(x0, y0, x1, y1, [&](float x, float y, Rgba& out) {
            if (!InsidePolygon(points, x, y)) {
                return false;
            }
            out = Lit(Blotch(base, x, y), (y - y0) / h);
            return true;
        });
    }
    /// A camouflaged paint's body colour at (x, y): blotches of its trim and of dark earth.
    Rgba Blotch(const Rgba& base, float x, float y) const
    {
        const Rgba& body = paint.body;
        if (!paint.camouflage || base.r != body.r || base.g != body.g || base.b != body.b) {
            return base;
        }
        const float v = std::sin(x * 0.19f + y * 0.11f) + std::sin(x * 0.07f - y * 0.31f + 1.3f) +
                        0.6f * std::sin(x * 0.41f + y * 0.23f);
        if (v > 0.9f) {
            return paint.trim;
        }
        return v < -1.1f ? Hex(0x5A4A32) : base;
    }
    /// A flat mark of one colour.
    void Flat(const Pts& points, const Rgba& colour) { c.Polygon(points, colour); }
    /// A box lit from above.
    void Box(float x, float y, float w, float h, const Rgba& base)
    {
        Shape({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, base);
    }
    /// A round body (a hull, a fuselage, a tank) lit from above: light on top, shade below.
    void Round(float cx, float cy, float rx, float ry, const Rgba& base)
    {
        c.Paint(cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y, Rgba& out) {
            const float u = (x - cx) / rx, v = (y - cy) / ry;
            if (u * u + v * v > 1) {
                return false;
            }
            out = Lit(base, (v + 1) / 2);
            return true;
        });
    }
    /// A tube (a barrel, a missile) from a to b, lit on its upper side.
    void Tube(Point a, Point b, float width, const Rgba& base)
    {
        const float h = width / 2;
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        // The side facing up gets the light, whichever way the tube points.
        const float nx = -dy / length, ny = dx / length;
        const float up = ny > 0 ? -1.0f : 1.0f;
        c.Paint(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
                std::max(a.y, b.y) + h, [&](float x, float y, Rgba& out) {
                    if (SegmentDistance(x, y, a, b) > h) {
                        return false;
                    }
                    const float across = ((x - a.x) * nx + (y - a.y) * ny) * up / h; // -1 top
                    out = Lit(base, (across + 1) / 2);
                    return true;
                });
    }
    /// A pod, nacelle or drum: a rounded body lit from above inside a dark rim, so that it
    /// stands out where it lies over a body of the same paint.
    void Pod(float x, float y, float w, float h, const Rgba& base)
    {
        c.RoundRect(x - 0.8f, y - 0.8f, w + 1.6f, h + 1.6f, h / 2 + 0.8f, Scale(base, 0.38f));
        const float r = h / 2;
        c.Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& out) {
            const float cx = std::min(std::max(px, x + r), x + w - r);
            const float dx = px - cx, dy = py - (y + r);
            if (dx * dx + dy * dy > r * r) {
                return false;
            }
            out = Lit(base, (py - y) / h);
            return true;
        });
    }
    void Line(float x1, float y1, float x2, float y2, float w, const Rgba& colour)
    {
        c.Line(x1, y1, x2, y2, w, colour);
    }
    void Disc(float cx, float cy, float r, const Rgba& colour) { c.Circle(cx, cy, r, colour); }
    void Oval(float cx, float cy, float rx, float ry, const Rgba& colour)
    {
        c.Ellipse(cx, cy, rx, ry, colour);
    }

    /// A road wheel or tyre of radius @p r that rolls as the frames go: tyre, rim, hub and
    /// spokes turned by the frame.
    void Wheel(float cx, float cy, float r, const Rgba& tyre, const Rgba& rim, int spokes = 5)
    {
        c.Circle(cx, cy, r, tyre);
        Round(cx, cy, r * 0.68f, r * 0.68f, rim);
        const float turn = rolling ? -Phase() * 2 * kPi / spokes : 0.0f; // rolling left
        for (int i = 0; i < spokes; ++i) {
            const float a = turn + i * 2 * kPi / spokes;
            c.Line(cx + std::cos(a) * r * 0.2f, cy + std::sin(a) * r * 0.2f,
                   cx + std::cos(a) * r * 0.6f, cy + std::sin(a) * r * 0.6f,
                   std::max(0.9f, r * 0.14f), Scale(rim, 0.55f));
        }
        c.Circle(cx, cy, r * 0.2f, Scale(rim, 1.3f));
    }

    /// A track run from x0 to x1 between yTop and yBottom with @p wheels road wheels, a drive
    /// sprocket at the back and an idler at the front; the links move with the frames.
    void Tracks(float x0, float x1, float yTop, float yBottom, int wheels, const Paint& p)
    {
        const float h = yBottom - yTop;
        const Rgba track = Hex(0x2B2B27);
        c.RoundRect(x0, yTop, x1 - x0, h, h * 0.48f, track);
        // Links on the top and bottom runs, moving left along the bottom and right along the top.
        const float pitch = 4.0f;
        const float shift = Phase() * pitch;
        for (float x = x0 + h * 0.4f + shift; x < x1 - h * 0.4f; x += pitch) {
            c.Rect(x, yBottom - 1.6f, 1.5f, 1.6f, Hex(0x4A4A42));
        }
        for (float x = x1 - h * 0.4f - shift; x > x0 + h * 0.4f; x -= pitch) {
            c.Rect(x, yTop, 1.5f, 1.4f, Hex(0x4A4A42));
        }
        const float r = h * 0.36f;
        const float cy = yTop + h * 0.56f;
        Wheel(x0 + h * 0.42f, yTop + h * 0.42f, r * 0.8f, Hex(0x1E1E1B), Scale(p.body, 0.8f), 6);
        Wheel(x1 - h * 0.42f, yTop + h * 0.44f, r * 0.86f, Hex(0x1E1E1B), Scale(p.body, 0.8f), 8);
        const float first = x0 + h * 0.42f + r * 2.0f;
        const float last = x1 - h * 0.42f - r * 2.0f;
        for (int i = 0; i < wheels; ++i) {
            const float x = wheels == 1 ? (first + last) / 2 : first + (last - first) * i / (wheels - 1);
            Wheel(x, cy, r, Hex(0x1C1C1A), Scale(p.body, 0.9f));
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Pictures: frames of one look, resolved with the key and outlined.

struct Look {
    char letter;
    int width, height; ///< one frame
    std::function<void(Art&, const Paint&)> draw;
};

/// Darkens the silhouette's edge pixels (those beside the key) into a one-pixel outline, and the
/// pixels next to those a little, so that every unit reads against any background.
void Outline(Image& image, int top, int height)
{
    const int w = image.Width();
    auto keyAt = [&](int x, int y) {
        return x < 0 || x >= w || y < top || y >= top + height || image.Get(x, y) == kMagenta;
    };
    std::vector<int> edge(static_cast<size_t>(w) * height, 0);
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < w; ++x) {
            if (keyAt(x, y)) {
                continue;
            }
            if (keyAt(x - 1, y) || keyAt(x + 1, y) || keyAt(x, y - 1) || keyAt(x, y + 1)) {
                edge[static_cast<size_t>(y - top) * w + x] = 2;
            } else if (keyAt(x - 1, y - 1) || keyAt(x + 1, y - 1) || keyAt(x - 1, y + 1) ||
                       keyAt(x + 1, y + 1)) {
                edge[static_cast<size_t>(y - top) * w + x] = 1;
            }
        }
    }
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < w; ++x) {
            const int e = edge[static_cast<size_t>(y - top) * w + x];
            if (e == 0) {
                continue;
            }
            const Colour c = image.Get(x, y);
            const float k = e == 2 ? 0.28f : 0.7f;
            const int r = static_cast<int>((c >> 16 & 255) * k) + (e == 2 ? 8 : 0);
            const int g = static_cast<int>((c >> 8 & 255) * k) + (e == 2 ? 8 : 0);
            const int b = static_cast<int>((c & 255) * k) + (e == 2 ? 6 : 0);
            image.Set(x, y, static_cast<Colour>(r << 16 | g << 8 | b));
        }
    }
}

/// No colour of the picture may become the key when the scene turns it into 5-5-5 pixels.
void KeepOffTheKey(Image& image)
{
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Colour c = image.Get(x, y);
            if (c != kMagenta && (c >> 16 & 255) >= 248 && (c >> 8 & 255) < 8 && (c & 255) >= 248) {
                image.Set(x, y, 0xF008F0);
            }
        }
    }
}

Image Mirrored(const Image& image)
{
    Image out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            out.Set(image.Width() - 1 - x, y, image.Get(x, y));
        }
    }
    return out;
}

Image DrawLook(const Look& look, const Paint& paint)
{
    const int frames = battle_sheets::UnitPictureFrames(look.letter);
    Image image(look.width, look.height * frames, kMagenta);
    const int samples = look.width > 200 ? 3 : 4;
    for (int f = 0; f < frames; ++f) {
        Canvas canvas(look.width, look.height, samples);
        Art art(canvas, f, frames, paint);
        look.draw(art, paint);
        canvas.Resolve(image, 0, f * look.height);
        Outline(image, f * look.height, look.height);
    }
    KeepOffTheKey(image);
    return image;
}

// ---------------------------------------------------------------------------------------------
// Ground units, 128 × 64, facing left, standing on y 61.

constexpr int kGroundW = 128, kGroundH = 64;
constexpr float kGround = 61;
const Rgba kTyre = Hex(0x1F1F1D);

/// A tank's gun from the turret at (x, y) to the tip at (tipX, tipY), with a sleeve.
void Gun(Art& a, float x, float y, float tipX, float tipY, float width, const Paint& p)
{
    a.Tube({x, y}, {tipX, tipY}, width, p.body);
    const float t = 0.45f;
    a.Tube({x + (tipX - x) * 0.15f, y + (tipY - y) * 0.15f},
           {x + (tipX - x) * t, y + (tipY - y) * t}, width * 1.45f, p.body);
    a.Tube({tipX + 1, tipY}, {tipX + 5, tipY}, width * 1.3f, Scale(p.body, 0.8f));
}

/// A soldier standing on the ground at x, @p step the stride (-1 .. 1), carrying @p weapon
/// (0 rifle, 1 rocket launcher, 2 shovel, 3 nothing, 4 mine detector), with a pack of @p pack.
struct Soldier {
    float x;
    float height = 48;
    int weapon = 0;
    float pack = 0;      ///< 0 none, 1 small, 2 a mountain rucksack
    Rgba uniform = Hex(0x5C6A40);
    Rgba helmet = Hex(0x485534);
    bool helmeted = true;
    bool kneel = false;
};

void DrawSoldier(Art& a, const Soldier& s, float step)
{
    const float k = s.height / 40.0f * 0.92f;
    const float g = kGround;
    const Rgba skin = Hex(0xC49A74);
    const Rgba boot = Hex(0x25231E);
    const float hip = g - 18 * k;
    const float x = s.x;
    // Legs: the stride swings them apart and back.
    const float f = step * 5 * k, bk = -step * 5 * k;
    if (s.kneel) {
        a.Tube({x, hip + 4 * k}, {x - 6 * k, hip + 9 * k}, 4.6f * k, Scale(s.uniform, 0.85f));
        a.Tube({x - 6 * k, hip + 9 * k}, {x - 6 * k, g - 1}, 4.2f * k, Scale(s.uniform, 0.85f));
        a.Tube({x + 1, hip + 4 * k}, {x + 8 * k, g - 2}, 4.4f * k, s.uniform);
        a.Line(x + 8 * k, g - 2, x + 12 * k, g - 1.5f, 2.6f * k, boot);
    } else {
        a.Tube({x + 1, hip}, {x + 1 + bk, g - 2}, 4.4f * k, Scale(s.uniform, 0.8f));
        a.Line(x + bk - 2 * k, g - 1.2f, x + 2 + bk, g - 1.2f, 2.6f * k, boot);
        a.Tube({x - 1, hip}, {x - 1 + f, g - 2}, 4.6f * k, s.uniform);
        a.Line(x + f - 3 * k, g - 1.2f, x + f + 1, g - 1.2f, 2.6f * k, boot);
    }
    const float shoulder = (s.kneel ? hip - 10 * k : hip - 14 * k) + 4 * k;
    const float torsoTop = shoulder - 2 * k;
    const float torsoHip = s.kneel ? hip + 4 * k : hip + 1;
    if (s.pack > 0) {
        const float pw = s.pack > 1 ? 8 * k : 5 * k, ph = s.pack > 1 ? 15 * k : 9 * k;
        a.c.RoundRect(x + 2 * k, torsoTop - (s.pack > 1 ? 3 * k : 0), pw, ph, 2 * k,
                      Lit(Scale(s.uniform, 0.8f), 0.3f));
        if (s.pack > 1) {
            a.Box(x + 2 * k, torsoTop - 5 * k, pw, 2.5f * k, Hex(0x6A6A5E)); // the rolled mat
        }
    }
    a.Shape({{x - 3.5f * k, torsoTop}, {x + 3.6f * k, torsoTop}, {x + 3 * k, torsoHip},
             {x - 3.2f * k, torsoHip}},
            s.uniform);
    a.Box(x - 3.4f * k, hip - 1.5f * k, 6.8f * k, 1.8f * k, Hex(0x3A3A2E)); // belt
    // Head and helmet.
    const float head = torsoTop - 4 * k;
    a.Disc(x - 0.5f * k, head, 2.8f * k, skin);
    if (s.helmeted) {
        a.Shape({{x - 4 * k, head - 0.6f * k}, {x - 3 * k, head - 3.8f * k}, {x, head - 5 * k},
                 {x + 3 * k, head - 3.8f * k}, {x + 3.8f * k, head - 0.2f * k}},
                s.helmet);
    } else {
        a.Disc(x, head - 1.6f * k, 2.7f * k, s.helmet); // hair or a beret
    }
    // Arms and what they carry.
    const float hand = shoulder + 6 * k;
    switch (s.weapon) {
    case 0: // a rifle held ready, pointing left
        a.Line(x - 14 * k, hand - 3 * k, x + 3 * k, hand + 1 * k, 2.0f * k, Hex(0x26261F));
        a.Line(x - 4 * k, hand - 1 * k, x - 4 * k, hand + 3 * k, 1.6f * k, Hex(0x26261F));
        a.Tube({x + 1, shoulder}, {x - 5 * k, hand}, 3.2f * k, s.uniform);
        break;
    case 1: // a rocket launcher on the shoulder
        a.Tube({x - 13 * k, shoulder - 2.5f * k}, {x + 11 * k, shoulder - 1 * k}, 5 * k,
               Hex(0x3C4228));
        a.Box(x - 14 * k, shoulder - 5.5f * k, 3 * k, 6 * k, Hex(0x2E3220)); // the warhead
        a.Tube({x + 1, shoulder}, {x - 6 * k, shoulder + 2 * k}, 3.2f * k, s.uniform);
        break;
    case 2: // a shovel over the shoulder
        a.Line(x - 6 * k, shoulder - 8 * k, x + 6 * k, hand + 4 * k, 1.6f * k, Hex(0x6A5236));
        a.Shape({{x - 9 * k, shoulder - 12 * k}, {x - 5 * k, shoulder - 10 * k},
                 {x - 6 * k, shoulder - 6 * k}, {x - 10 * k, shoulder - 8 * k}},
                Hex(0x6E7270));
        a.Tube({x + 1, shoulder}, {x - 1 * k, hand}, 3.2f * k, s.uniform);
        break;
    case 4: // a mine detector swept over the ground
        a.Line(x - 2 * k, hand, x - 16 * k, g - 4 * k, 1.4f * k, Hex(0x3A3A36));
        a.Oval(x - 17 * k, g - 3.5f * k, 4 * k, 1.4f * k, Hex(0x4A4E46));
        a.Tube({x + 1, shoulder}, {x - 3 * k, hand}, 3.2f * k, s.uniform);
        break;
    default: // arms swinging
        a.Tube({x, shoulder}, {x - step * 3 * k, hand + 2 * k}, 3.0f * k, s.uniform);
        a.Disc(x - step * 3 * k, hand + 3 * k, 1.5f * k, skin);
        break;
    }
}

/// A squad walking left: each soldier's stride alternates with the frames, neighbours out of
/// step.
void Squad(Art& a, std::vector<Soldier> soldiers)
{
    for (size_t i = 0; i < soldiers.size(); ++i) {
        // Two frames of a walk: the legs at full stride, then passing each other.
        const float step = ((i + a.frame) % 2 == 0) ? 1.0f : 0.15f;
        DrawSoldier(a, soldiers[i], step);
    }
}

/// A wheeled hull's running gear: tyres at @p xs of radius @p r.
void Tyres(Art& a, std::initializer_list<float> xs, float r, const Paint& p)
{
    for (float x : xs) {
        a.Wheel(x, kGround - r, r, kTyre, Scale(p.body, 0.85f), 6);
    }
}

/// Whip aerials of a vehicle.
void Aerial(Art& a, float x, float y, float height)
{
    a.Line(x, y, x + height * 0.12f, y - height, 0.9f, Hex(0x2A2A26));
}

void MainTank(Art& a, const Paint& p, bool improved)
{
    a.Tracks(20, 114, 44, 61, 6, p);
    // Hull: the sloped glacis at the front, the engine deck at the back.
    a.Shape({{12, 43}, {24, 35}, {110, 34}, {118, 38}, {117, 45}, {12, 46}}, p.body);
    a.Box(18, 41, 98, 7, Scale(p.body, 0.92f)); // side skirt over the upper run
    if (improved) {
        for (int i = 0; i < 7; ++i) {
            a.Box(20 + 13.5f * i, 41.5f, 12, 6, Scale(p.trim, 1.1f)); // reactive armour blocks
        }
    }
    a.Line(20, 41, 116, 41, 0.8f, Scale(p.body, 0.6f));
    // Turret: a wedge-fronted slab with a bustle.
    a.Shape({{36, 35}, {42, 25}, {58, 21}, {90, 21}, {100, 25}, {100, 35}}, p.body);
    a.Line(44, 31, 96, 31, 0.8f, Scale(p.body, 0.65f));
    Gun(a, 44, 28, 2, 28, 3.4f, p);
    // Smoke dischargers on the turret's cheek, stowage on the bustle, the engine deck's grille.
    for (int i = 0; i < 3; ++i) {
        a.Tube({50 + 3.2f * i, 24}, {48 + 3.2f * i, 20}, 2.2f, Scale(p.body, 0.75f));
    }
    a.Box(88, 26, 10, 5, Scale(p.trim, 1.15f));
    a.Line(89, 28.5f, 97, 28.5f, 0.6f, Scale(p.trim, 0.7f));
    for (int i = 0; i < 4; ++i) {
        a.Line(102 + 3.0f * i, 35, 101 + 3.0f * i, 38, 0.7f, Scale(p.body, 0.55f));
    }
    // Commander's sight and machine gun.
    a.Box(78, 16, 9, 5, Scale(p.body, 1.05f));
    a.Line(80, 17, 64, 15, 1.3f, Hex(0x26261F));
    a.Line(74, 16, 75, 20, 1.0f, Hex(0x26261F));
    if (improved) {
        a.Box(66, 13, 8, 6, Scale(p.trim, 1.1f)); // remote weapon station
        a.Line(66, 15, 56, 15, 1.4f, Hex(0x26261F));
    }
    Aerial(a, 94, 21, 14);
}

void LightTank(Art& a, const Paint& p)
{
    a.Tracks(28, 106, 46, 61, 5, p);
    a.Shape({{20, 45}, {30, 38}, {104, 37}, {110, 41}, {109, 47}, {20, 48}}, p.body);
    a.Box(26, 43, 82, 5, Scale(p.body, 0.9f));
    a.Shape({{46, 38}, {52, 29}, {84, 28}, {92, 31}, {92, 38}}, p.body);
    Gun(a, 52, 33, 12, 33, 2.6f, p);
    a.Box(72, 24, 7, 4, Scale(p.body, 1.05f));
    Aerial(a, 88, 28, 12);
}

void InfantryFightingVehicle(Art& a, const Paint& p)
{
    a.Tracks(18, 116, 45, 61, 6, p);
    // A tall box hull with a sloped nose and a rear door.
    a.Shape({{10, 42}, {24, 28}, {116, 27}, {120, 30}, {119, 47}, {10, 47}}, p.body);
    a.Line(112, 30, 112, 45, 0.9f, Scale(p.body, 0.6f));
    a.Line(26, 36, 110, 36, 0.8f, Scale(p.body, 0.68f));
    for (int i = 0; i < 3; ++i) {
        a.Box(66 + 12.0f * i, 31, 4, 2.5f, p.dark); // firing ports
    }
    // A small turret with an autocannon and a missile box.
    a.Shape({{38, 28}, {42, 20}, {66, 19}, {72, 22}, {72, 28}}, p.body);
    a.Tube({44, 23}, {6, 22}, 2.2f, p.body);
    a.Box(62, 14, 12, 5, Scale(p.trim, 1.05f));
}

void WheeledCarrier(Art& a, const Paint& p)
{
    Tyres(a, {26, 46, 82, 102}, 8.5f, p);
    a.Shape({{8, 46}, {16, 30}, {34, 26}, {118, 25}, {122, 30}, {120, 48}, {10, 50}}, p.body);
    a.Line(20, 38, 116, 38, 0.8f, Scale(p.body, 0.65f));
    a.Flat({{18, 31}, {30, 28}, {30, 33}, {20, 35}}, p.glass); // driver's vision block
    a.Box(110, 29, 5, 16, Scale(p.body, 0.85f));                // rear door
    // The machine-gun cupola.
    a.Shape({{58, 26}, {60, 20}, {72, 20}, {74, 26}}, p.body);
    a.Line(60, 21, 42, 21, 1.6f, Hex(0x26261F));
    Aerial(a, 100, 25, 16);
}

void ReconCar(Art& a, const Paint& p)
{
    Tyres(a, {30, 56, 96}, 8.5f, p);
    a.Shape({{10, 46}, {18, 34}, {36, 30}, {114, 30}, {118, 34}, {116, 48}, {12, 50}}, p.body);
    a.Line(22, 41, 112, 41, 0.8f, Scale(p.body, 0.65f));
    a.Shape({{48, 30}, {54, 22}, {80, 21}, {86, 25}, {86, 30}}, p.body);
    Gun(a, 54, 26, 14, 26, 2.4f, p);
    // The sensor mast folded up behind the turret.
    a.Line(96, 30, 98, 12, 1.3f, Hex(0x2E3024));
    a.Box(93, 8, 10, 6, Scale(p.trim, 1.1f));
    Aerial(a, 110, 30, 14);
}

void TankDestroyer(Art& a, const Paint& p)
{
    Tyres(a, {26, 46, 86, 104}, 8.5f, p);
    a.Shape({{8, 46}, {16, 32}, {34, 28}, {118, 28}, {122, 32}, {120, 48}, {10, 50}}, p.body);
    a.Line(20, 40, 116, 40, 0.8f, Scale(p.body, 0.65f));
    a.Flat({{18, 33}, {30, 30}, {30, 35}, {20, 37}}, p.glass);
    a.Box(30, 26, 4, 3, Scale(p.body, 0.8f)); // the machine gun on the roof
    a.Line(33, 27, 18, 27, 1.4f, Hex(0x26261F));
    // The raised launcher: two missile tubes on an arm.
    a.Box(62, 20, 8, 8, Scale(p.body, 0.9f));
    a.Line(66, 22, 66, 14, 2.2f, Scale(p.body, 0.8f));
    a.Tube({46, 12}, {92, 14}, 5.5f, p.trim);
    a.Tube({46, 6.5f}, {92, 8.5f}, 5.5f, p.trim);
    a.Disc(45.5f, 12, 2.2f, Hex(0x1A1A16));
    a.Disc(45.5f, 6.5f, 2.2f, Hex(0x1A1A16));
}

void SelfPropelledHowitzer(Art& a, const Paint& p)
{
    a.Tracks(22, 116, 45, 61, 6, p);
    a.Shape({{14, 44}, {24, 36}, {112, 35}, {118, 39}, {117, 46}, {14, 47}}, p.body);
    // The big turret at the back and the very long barrel, raised a little.
    a.Shape({{54, 36}, {58, 20}, {108, 19}, {114, 24}, {114, 36}}, p.body);
    a.Line(60, 28, 110, 28, 0.8f, Scale(p.body, 0.65f));
    a.Tube({60, 26}, {2, 16}, 3.6f, p.body);
    a.Tube({5, 16.5f}, {0.5f, 15.7f}, 5.6f, Scale(p.body, 0.8f)); // muzzle brake
    a.Tube({30, 21}, {48, 24}, 3.0f, Scale(p.body, 0.9f));      // travel lock
    a.Box(96, 14, 8, 5, Scale(p.body, 1.05f));
    a.Line(98, 15, 86, 14, 1.3f, Hex(0x26261F)); // the machine gun
    Aerial(a, 110, 19, 12);
}

void TowedHowitzer(Art& a, const Paint& p)
{
    // Emplaced: the split trail on the ground behind, the shield and the barrel raised; only
    // its crew moves.
    a.rolling = false;
    a.Line(60, 52, 120, 59, 3.6f, Scale(p.body, 0.85f));
    a.Line(60, 50, 112, 56, 3.2f, p.body);
    a.Wheel(62, kGround - 10, 10, kTyre, Scale(p.body, 0.85f), 6);
    a.Shape({{46, 52}, {50, 34}, {66, 33}, {70, 50}}, p.body); // shield
    a.Box(56, 36, 18, 10, Scale(p.body, 0.9f));               // cradle
    a.Tube({66, 39}, {8, 22}, 3.4f, p.body);
    a.Tube({11, 23}, {5, 21}, 5.4f, Scale(p.body, 0.8f));
    // Its crew, kneeling and standing by.
    Squad(a, {Soldier{88, 36, 3}, Soldier{104, 36, 3, 0, Hex(0x5C6A40), Hex(0x485534), true,
                                           true}});
}

/// A lorry cab facing left at the front of a wheeled chassis.
void Cab(Art& a, const Paint& p, float x, float top)
{
    a.Shape({{x, 48}, {x + 2, top + 6}, {x + 8, top}, {x + 26, top}, {x + 27, 48}}, p.body);
    a.Flat({{x + 4, top + 8}, {x + 9, top + 3}, {x + 17, top + 3}, {x + 17, top + 10},
            {x + 4, top + 11}},
           p.glass);
    a.Line(x + 20, top + 4, x + 20, 46, 0.8f, Scale(p.body, 0.6f));
}

void RocketLauncher(Art& a, const Paint& p)
{
    Tyres(a, {24, 46, 92, 110}, 8, p);
    a.Box(8, 44, 114, 6, Scale(p.body, 0.75f)); // the chassis rail
    Cab(a, p, 8, 22);
    // The launcher box raised towards the front, its tube ends in rows.
    a.Box(80, 34, 12, 10, Scale(p.body, 0.85f));
    const Pts box = {{40, 22}, {116, 33}, {114, 44}, {38, 33}};
    a.Shape(box, p.trim);
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 2; ++i) {
            a.Disc(40 + 1.5f * r, 24.5f + 3.5f * r + 1.8f * i, 1.1f, Hex(0x14140F));
        }
    }
    a.Line(46, 27, 110, 36, 0.8f, Scale(p.trim, 0.6f));
}

void BallisticTruck(Art& a, const Paint& p, bool large)
{
    Tyres(a, large ? std::initializer_list<float>{22, 40, 78, 96, 114}
                   : std::initializer_list<float>{22, 40, 92, 110},
          large ? 7.5f : 8, p);
    a.Box(8, 43, 116, 6, Scale(p.body, 0.75f));
    Cab(a, p, 6, 24);
    // The missile on its erector, raised.
    const float lift = large ? 26 : 16;
    const float back = large ? 0.0f : 8.0f;
    a.Line(58, 44, 110, 38, 4, Scale(p.body, 0.8f)); // erector arm
    a.Tube({28 + back, 44 - lift}, {118, 40}, large ? 9.5f : 7.5f,
           large ? Hex(0xB8BCB4) : Scale(p.trim, 1.2f));
    a.Tube({118, 40}, {124, 39}, large ? 7 : 5.5f, Hex(0x44484A)); // nozzle
    a.Shape({{20 + back, 44 - lift - 0.5f}, {30 + back, 44 - lift - 5}, {30 + back, 44 - lift + 4.5f}},
            Hex(0x8A2A22)); // warhead band
    for (int i = 0; i < 2; ++i) {
        a.Line(80 + 18.0f * i, 41 - (large ? 4 : 2) - 18.0f * i / 90 * lift, 81 + 18.0f * i,
               44, 1.2f, Scale(p.body, 0.6f));
    }
}

void AntiAircraftTank(Art& a, const Paint& p)
{
    a.Tracks(20, 114, 45, 61, 6, p);
    a.Shape({{12, 44}, {24, 36}, {110, 35}, {117, 39}, {116, 46}, {12, 47}}, p.body);
    a.Shape({{44, 36}, {48, 22}, {92, 21}, {98, 26}, {98, 36}}, p.body);
    // Twin guns raised to the sky on either side of the turret.
    a.Tube({54, 26}, {14, 6}, 2.4f, p.body);
    a.Tube({58, 30}, {18, 10}, 2.4f, Scale(p.body, 0.85f));
    // The search radar dish turns with the frames, the tracking radar in front.
    const float w = a.frame == 0 ? 9.0f : 4.0f;
    a.Line(86, 21, 86, 12, 1.4f, Hex(0x2A2A26));
    a.Oval(86, 10, w, 3.2f, Hex(0x9A9E94));
    a.Disc(50, 20, 4, Scale(p.trim, 1.1f));
}

void TowedAntiAircraftGun(Art& a, const Paint& p)
{
    // A four-wheeled carriage jacked up on its outriggers, the twin guns raised steeply with
    // their magazines, and the gunner in his seat behind them, working the handwheels.
    a.rolling = false;
    a.Line(14, 58, 114, 58, 3, Scale(p.body, 0.8f));
    a.Line(14, 58, 14, 61, 3, Scale(p.body, 0.8f));
    a.Line(114, 58, 114, 61, 3, Scale(p.body, 0.8f));
    a.Wheel(34, kGround - 6, 6, kTyre, Scale(p.body, 0.85f), 6);
    a.Wheel(96, kGround - 6, 6, kTyre, Scale(p.body, 0.85f), 6);
    a.Shape({{40, 56}, {46, 44}, {86, 44}, {92, 56}}, p.body);
    a.Box(54, 34, 26, 11, p.body); // the cradle
    a.Tube({60, 36}, {26, 6}, 2.8f, p.body);
    a.Tube({66, 40}, {32, 10}, 2.8f, Scale(p.body, 0.85f));
    a.Tube({27, 7}, {22, 3}, 4.4f, Scale(p.body, 0.72f)); // flash hiders
    a.Tube({33, 11}, {28, 7}, 4.4f, Scale(p.body, 0.62f));
    a.Shape({{50, 28}, {58, 24}, {62, 30}, {54, 34}}, Scale(p.trim, 1.1f)); // magazines
    a.Shape({{70, 32}, {78, 28}, {82, 34}, {74, 38}}, Scale(p.trim, 1.0f));
    Soldier gunner{90, 36, 3};
    gunner.kneel = true;
    Squad(a, {gunner});
    a.Box(84, 42, 14, 3, Scale(p.body, 0.75f)); // the seat
}

/// A missile launcher vehicle: the chassis (tracked or wheeled) with a turning launcher of
/// @p boxes canisters raised at @p angle degrees.
void SamVehicle(Art& a, const Paint& p, bool tracked, int boxes, float angle, float length)
{
    if (tracked) {
        a.Tracks(22, 112, 46, 61, 5, p);
        a.Shape({{14, 45}, {24, 38}, {108, 37}, {114, 41}, {113, 47}, {14, 48}}, p.body);
    } else {
        Tyres(a, {24, 46, 92, 110}, 8, p);
        a.Box(8, 44, 116, 6, Scale(p.body, 0.75f));
        Cab(a, p, 6, 24);
        a.Box(36, 38, 86, 7, Scale(p.body, 0.9f));
    }
    const float ra = angle * kPi / 180;
    const float px = tracked ? 70 : 86, py = tracked ? 34 : 36;
    // The turntable and the elevating arm, then the canisters stacked on it, the lowest first.
    a.Box(px - 8, py - 2, 16, 6, Scale(p.body, 0.9f));
    const Point dir = {-std::cos(ra), -std::sin(ra)};
    const Point up = {std::sin(ra), -std::cos(ra)};
    const Point pivot = {px + 10, py - 2};
    a.Line(px, py, pivot.x + dir.x * length * 0.35f, pivot.y + dir.y * length * 0.35f, 3,
           Scale(p.body, 0.7f));
    for (int i = 0; i < boxes; ++i) {
        const float off = 3.5f + 7.0f * i;
        const Point back = {pivot.x + up.x * off + 4 * -dir.x, pivot.y + up.y * off + 4 * -dir.y};
        const Point front = {back.x + dir.x * length, back.y + dir.y * length};
        const float h = 3.4f;
        a.Shape({{back.x - up.x * h, back.y - up.y * h}, {back.x + up.x * h, back.y + up.y * h},
                 {front.x + up.x * h, front.y + up.y * h}, {front.x - up.x * h, front.y - up.y * h}},
                i % 2 == 0 ? p.trim : Scale(p.trim, 0.92f));
        a.Line(front.x - up.x * h, front.y - up.y * h, front.x + up.x * h, front.y + up.y * h, 1.6f,
               Hex(0x1A1A16)); // the canister's end cap
        a.Line(back.x + dir.x * length * 0.5f - up.x * h, back.y + dir.y * length * 0.5f - up.y * h,
               back.x + dir.x * length * 0.5f + up.x * h, back.y + dir.y * length * 0.5f + up.y * h,
               0.7f, Scale(p.trim, 0.6f)); // a band
    }
}

void ShortRangeSam(Art& a, const Paint& p)
{
    SamVehicle(a, p, true, 2, 22, 40);
    // The search radar on its mast turns with the frames.
    a.Line(96, 37, 96, 22, 1.6f, Hex(0x2A2A26));
    a.Box(a.frame == 0 ? 88 : 93, 14, a.frame == 0 ? 16 : 6, 8, Hex(0x8E928A));
}

void RadarTruck(Art& a, const Paint& p)
{
    Tyres(a, {24, 44, 92, 110}, 8, p);
    a.Box(8, 44, 116, 6, Scale(p.body, 0.75f));
    Cab(a, p, 6, 24);
    a.Box(36, 26, 84, 18, p.body); // the shelter
    a.Line(40, 34, 116, 34, 0.8f, Scale(p.body, 0.65f));
    // The antenna array on its turning mount: seen face-on, then edge-on.
    a.Line(78, 26, 78, 16, 2.4f, Hex(0x2A2A26));
    if (a.frame == 0) {
        a.Shape({{56, 2}, {100, 2}, {98, 16}, {58, 16}}, Hex(0x9A9E96));
        for (int i = 1; i < 6; ++i) {
            a.Line(58 + 7.0f * i, 3, 58 + 7.0f * i, 15, 0.7f, Hex(0x60645E));
        }
    } else {
        a.Shape({{74, 2}, {84, 2}, {83, 16}, {75, 16}}, Hex(0x9A9E96));
    }
}

void SupplyTruck(Art& a, const Paint& p)
{
    Tyres(a, {24, 88, 106}, 8.5f, p);
    a.Box(8, 43, 114, 6, Scale(p.body, 0.75f));
    Cab(a, p, 6, 22);
    // The canvas tilt over the cargo bed, its hoops showing.
    a.Shape({{36, 44}, {36, 24}, {40, 20}, {118, 20}, {121, 24}, {121, 44}}, Hex(0x6C6E4A));
    for (int i = 1; i < 5; ++i) {
        a.Line(36 + 17.0f * i, 21, 36 + 17.0f * i, 43, 0.9f, Hex(0x4C4E34));
    }
}

void CommandPost(Art& a, const Paint& p)
{
    Tyres(a, {24, 44, 94, 112}, 8, p);
    a.Box(8, 44, 116, 6, Scale(p.body, 0.75f));
    Cab(a, p, 6, 24);
    a.Box(36, 22, 86, 22, p.body);
    a.Flat({{42, 28}, {50, 28}, {50, 33}, {42, 33}}, p.glass);
    a.Box(84, 32, 10, 12, Scale(p.body, 0.8f)); // door
    // Masts and aerials, and the generator.
    a.Line(112, 22, 116, 2, 1.2f, Hex(0x2A2A26));
    a.Line(104, 22, 102, 8, 1.0f, Hex(0x2A2A26));
    a.Line(48, 22, 46, 6, 1.0f, Hex(0x2A2A26));
    a.Oval(116, 3, 4, 1.5f, Hex(0x3A3A34));
    // A flag on the mast waves with the frames.
    a.Flat({{102, 8}, {92, a.frame == 0 ? 8.0f : 10.0f}, {92, a.frame == 0 ? 14.0f : 15.0f},
            {102, 13}},
           Hex(0xC8C4B0));
}

void HoverCar(Art& a, const Paint& p)
{
    // The skirt, the hull and the ducted fan at the back; the fan's blades turn with the frames.
    a.Shape({{10, 60}, {6, 50}, {12, 44}, {116, 44}, {122, 50}, {118, 60}}, Hex(0x2C2C28));
    for (int i = 0; i < 9; ++i) {
        a.Line(16 + 12.0f * i, 46, 14 + 12.0f * i, 59, 0.8f, Hex(0x44443E));
    }
    a.Shape({{10, 44}, {20, 32}, {90, 30}, {96, 44}}, p.body);
    a.Flat({{24, 34}, {40, 32}, {40, 38}, {22, 38}}, p.glass);
    a.Shape({{46, 32}, {50, 24}, {70, 24}, {74, 30}}, p.body);
    a.Tube({52, 27}, {24, 27}, 1.8f, p.body);
    a.c.RoundRect(92, 14, 30, 32, 6, p.body); // the fan duct
    a.c.RoundRect(96, 18, 22, 24, 4, Hex(0x1E1E1A));
    // The fan seen through the duct's mouth: three blades turning a blade's spacing over the
    // four frames.
    const float turn = a.Phase() * 2 * kPi / 3;
    for (int i = 0; i < 3; ++i) {
        const float an = turn + i * 2 * kPi / 3;
        a.Line(107, 30, 107 + std::cos(an) * 9, 30 + std::sin(an) * 10, 2.6f, Hex(0x767A70));
    }
    a.Disc(107, 30, 2.2f, Hex(0x9A9E94));
    a.Line(122, 20, 122, 40, 1.6f, Scale(p.body, 0.7f)); // the rudder
    // Dust blown out from under the skirt, rolling away behind it.
    for (int i = 0; i < 5; ++i) {
        const float k = std::fmod(i / 5.0f + a.Phase() / 5, 1.0f);
        a.Oval(118 + k * 8, 61 - k * 4, 2.5f + 2.5f * k, 1.6f + 1.4f * k, Hex(0xA89A78));
        a.Oval(8 - k * 6, 61 - k * 3, 2 + 2 * k, 1.4f + k, Hex(0xA89A78));
    }
}

void CivilianBus(Art& a, const Paint& p)
{
    Tyres(a, {26, 96}, 8.5f, p);
    a.Shape({{8, 52}, {8, 22}, {14, 16}, {118, 16}, {122, 22}, {122, 52}}, p.body);
    for (int i = 0; i < 6; ++i) {
        a.Flat({{22 + 16.0f * i, 22}, {35 + 16.0f * i, 22}, {35 + 16.0f * i, 32},
                {22 + 16.0f * i, 32}},
               p.glass);
    }
    a.Flat({{9, 20}, {17, 20}, {17, 34}, {9, 34}}, p.glass);
    a.Box(8, 38, 114, 4, p.trim);
    a.Box(40, 44, 2, 1, p.dark);
}

// ---------------------------------------------------------------------------------------------
// Aircraft, 320 × 120, nose to the left.

constexpr int kAirW = 320, kAirH = 120;

/// A jet's afterburner at the nozzle (x, y): its length flickers with the frames.
void Afterburner(Art& a, float x, float y, float radius, float length)
{
    const float l = length * (a.frame == 0 ? 1.0f : 0.7f);
    a.Flat({{x, y - radius}, {x + l * 0.6f, y - radius * 0.7f}, {x + l, y}, {x + l * 0.6f, y + radius * 0.7f},
            {x, y + radius}},
           Hex(0xE8782C));
    a.Flat({{x, y - radius * 0.6f}, {x + l * 0.55f, y}, {x, y + radius * 0.6f}}, Hex(0xFFE69A));
}

/// A propeller seen from the side at (x, y): the blades' tips flash through different places.
void Propeller(Art& a, float x, float y, float radius)
{
    const float s = a.frame == 0 ? 1.0f : 0.45f;
    a.Line(x, y - radius * s, x, y + radius * s, 2.2f, Hex(0x3A3C3E));
    a.Line(x - 0.5f, y - radius * (1 - s * 0.5f), x - 0.5f, y - radius * (1 - s * 0.5f) + 2, 1.4f,
           Hex(0xC8C8C0));
    a.Oval(x - 2, y, 3, 3.2f, Hex(0x505458));
}

/// The fuselage from the nose at x0 to the tail at x1, centred on @p y with half height @p r:
/// a pointed nose of @p nose pixels and a tapering tail.
Pts Fuselage(float x0, float x1, float y, float r, float nose, float tailUp = 0.4f)
{
    return {{x0, y + r * 0.15f},
            {x0 + nose * 0.35f, y - r * 0.55f},
            {x0 + nose, y - r},
            {x1 - (x1 - x0) * 0.2f, y - r},
            {x1, y - r * (0.5f + tailUp)},
            {x1, y + r * 0.3f},
            {x1 - (x1 - x0) * 0.25f, y + r},
            {x0 + nose, y + r},
            {x0 + nose * 0.4f, y + r * 0.6f}};
}

/// A fin at the tail's end x1: height above the fuselage top y, chord and sweep.
void Fin(Art& a, float x1, float y, float height, float chord, float sweep, const Rgba& colour)
{
    a.Shape({{x1 - chord, y}, {x1 - chord + sweep, y - height}, {x1 - chord + sweep + chord * 0.4f, y - height},
             {x1, y}},
            colour);
}

/// A canopy over the cockpit from x, its length and height above the fuselage top y.
void Canopy(Art& a, float x, float y, float length, float height, const Paint& p)
{
    a.Shape({{x, y + 1}, {x + length * 0.35f, y - height}, {x + length * 0.7f, y - height},
             {x + length, y + 1}},
            p.glass);
    a.Line(x + length * 0.3f, y - height * 0.7f, x + length * 0.62f, y - height * 0.85f, 1.2f,
           Hex(0xA8C4D8));
}

/// A wing seen nearly edge on: a thin wedge from x0 to x1 at y, dropping to the tip.
void Wing(Art& a, float x0, float x1, float y, float thick, const Rgba& colour)
{
    // Seen a little from above: the near wing's upper surface, its leading edge lit and its
    // trailing edge with the flaps' line.
    const Pts wing = {{x0, y}, {x1, y - thick * 0.3f}, {x1 + 8, y + thick}, {x0 + (x1 - x0) * 0.3f, y + thick * 1.6f}};
    a.Shape(wing, colour);
    a.Line(x0 + 2, y + 0.4f, x1, y - thick * 0.3f + 0.4f, 1.0f, Scale(colour, 1.3f));
    a.Line(x0 + (x1 - x0) * 0.35f, y + thick * 1.3f, x1 + 4, y + thick * 0.7f, 0.7f, Scale(colour, 0.6f));
}

/// A missile hung under a wing: body from x, length, at y.
void Store(Art& a, float x, float y, float length, float r, const Rgba& colour, bool fins = true)
{
    a.Tube({x + r, y}, {x + length, y}, r * 2, colour);
    a.Disc(x + r, y, r, Scale(colour, 0.8f));
    if (fins) {
        a.Flat({{x + length - 6, y}, {x + length, y - r * 2.2f}, {x + length, y}}, Scale(colour, 0.7f));
    }
}

void Fighter(Art& a, const Paint& p, bool naval, bool bombs)
{
    const float y = 56;
    Afterburner(a, 270, y + 4, 7, 40);
    a.Shape(Fuselage(30, 272, y, 13, 70, 0.2f), p.body);
    a.Shape({{150, y - 9}, {190, y - 14}, {262, y - 14}, {272, y - 6}, {150, y - 4}}, p.body); // spine
    Fin(a, 266, y - 12, 42, 48, 30, p.body);
    Fin(a, 250, y - 12, 34, 40, 26, Scale(p.body, 0.8f)); // the second fin behind
    Canopy(a, 76, y - 11, 52, 11, p);
    // The intake under the cockpit, the wing and the tailplane.
    a.Shape({{118, y + 2}, {132, y - 6}, {168, y - 6}, {168, y + 12}, {124, y + 12}}, Scale(p.body, 0.9f));
    a.Flat({{122, y}, {128, y - 4}, {128, y + 10}, {122, y + 10}}, p.dark);
    Wing(a, 150, 240, y + 6, 6, Scale(p.body, 0.85f));
    a.Shape({{236, y + 2}, {282, y}, {284, y + 5}, {244, y + 7}}, Scale(p.body, 0.8f));
    a.Line(40, y + 1, 30, y + 1, 1.6f, Hex(0x505458)); // pitot
    if (bombs) {
        Store(a, 168, y + 22, 46, 5.5f, Hex(0x4E5A46), true);
        Store(a, 208, y + 20, 36, 4, Hex(0xC8CCC4));
    } else {
        Store(a, 160, y + 18, 52, 3.5f, Hex(0xD0D4CC));
        Store(a, 206, y + 16, 40, 3, Hex(0xD0D4CC));
    }
    if (naval) {
        a.Line(250, y + 10, 264, y + 20, 2, Hex(0x2A2C2E)); // arrester hook
        a.Flat({{88, y + 2}, {110, y + 2}, {110, y + 5}, {88, y + 5}}, p.trim);
    }
}

void AttackJet(Art& a, const Paint& p)
{
    // Straight wings, twin engine pods high at the back, twin fins, a big gun in the nose.
    const float y = 60;
    a.Shape(Fuselage(34, 270, y, 12, 50, 0.1f), p.body);
    Fin(a, 280, y - 8, 30, 26, 4, p.body);
    a.Shape({{272, y + 4}, {284, y - 36}, {290, y - 36}, {288, y + 4}}, p.body);
    Canopy(a, 66, y - 10, 40, 12, p);
    a.Box(198, y - 14, 26, 5, Scale(p.body, 0.8f)); // the pylon
    a.Pod(182, y - 27, 58, 18, Scale(p.body, 0.95f)); // engine pod
    a.Line(186, y - 17, 196, y - 10, 4, Scale(p.body, 0.8f));
    a.Disc(186, y - 17, 6, p.dark);
    a.Oval(240, y - 17, 3, 7, Hex(0x3A3A3A));
    Wing(a, 130, 210, y + 4, 7, Scale(p.body, 0.85f));
    for (int i = 0; i < 3; ++i) {
        Store(a, 122 + 30.0f * i, y + 22, 26, 4.5f, Hex(0x55604A), false);
    }
    a.Tube({34, y + 4}, {16, y + 4}, 3, Hex(0x2E3034));
    // The engines' heat shimmer flickers at the pod's end.
    a.Flat({{242, y - 22}, {a.frame == 0 ? 262.0f : 254.0f, y - 17}, {242, y - 12}}, Hex(0xD08A4A));
}

void VtolJet(Art& a, const Paint& p)
{
    const float y = 58;
    a.Shape(Fuselage(40, 262, y, 14, 56, 0.3f), p.body);
    Fin(a, 262, y - 12, 40, 40, 22, p.body);
    Canopy(a, 80, y - 12, 40, 12, p);
    // The big intake and the swivelling nozzles, pointed a little down in hover.
    a.Shape({{112, y - 12}, {126, y - 14}, {150, y - 10}, {150, y + 10}, {116, y + 10}}, Scale(p.body, 0.92f));
    a.Flat({{114, y - 9}, {120, y - 11}, {120, y + 7}, {114, y + 7}}, p.dark);
    a.Tube({160, y + 10}, {168, y + 26}, 12, Scale(p.body, 0.7f));
    a.Tube({208, y + 10}, {216, y + 26}, 12, Scale(p.body, 0.7f));
    const float l = a.frame == 0 ? 12.0f : 8.0f;
    a.Flat({{162, y + 31}, {174, y + 31}, {172, y + 31 + l}, {164, y + 31 + l}}, Hex(0xE8A060));
    a.Flat({{210, y + 31}, {222, y + 31}, {220, y + 31 + l}, {212, y + 31 + l}}, Hex(0xE8A060));
    Wing(a, 150, 226, y - 10, 5, Scale(p.body, 0.85f));
    Store(a, 176, y + 2, 34, 3.5f, Hex(0xD0D4CC));
    a.Shape({{234, y}, {274, y - 2}, {276, y + 3}, {240, y + 5}}, Scale(p.body, 0.8f));
}

void Bomber(Art& a, const Paint& p)
{
    const float y = 54;
    a.Shape(Fuselage(6, 300, y, 14, 60, 0.3f), p.body);
    Fin(a, 300, y - 12, 48, 54, 36, p.body);
    a.Shape({{24, y - 8}, {34, y - 15}, {56, y - 15}, {62, y - 9}}, p.glass);
    // Swept wing with four engine pods hanging under it.
    Wing(a, 110, 230, y + 2, 6, Scale(p.body, 0.85f));
    for (int i = 0; i < 2; ++i) {
        const float x = 130 + 40.0f * i;
        a.Line(x + 14, y + 6, x + 16, y + 14, 3, Scale(p.body, 0.8f));
        a.Pod(x, y + 12, 44, 13, Scale(p.body, 0.95f));
        a.Disc(x + 3.5f, y + 18.5f, 4.5f, p.dark);
        Afterburner(a, x + 44, y + 18.5f, 4.5f, 12);
    }
    a.Shape({{264, y}, {310, y - 4}, {312, y + 2}, {272, y + 6}}, Scale(p.body, 0.8f));
    a.Line(70, y + 12, 110, y + 12, 1.0f, Scale(p.body, 0.6f)); // bomb bay doors
}

void JammerJet(Art& a, const Paint& p)
{
    Fighter(a, p, false, false);
    // The fin-tip receiver pod and the jamming pods under the wing.
    a.Pod(244, 0, 28, 7, Scale(p.trim, 1.1f));
    a.Pod(150, 76, 52, 12, Hex(0xB4B8B0));
    a.Flat({{150, 82}, {146, 79}, {146, 85}}, Hex(0x505452));
    a.Shape({{166, 88}, {170, 96}, {176, 88}}, Hex(0x606462)); // ram-air turbine
}

/// A large propeller or turbofan airframe: @p highWing puts the wing on top.
void Airframe(Art& a, const Paint& p, float y, float r, bool highWing, bool tTail)
{
    a.Shape(Fuselage(10, 296, y, r, 44, 0.5f), p.body);
    a.Shape({{14, y - 2}, {22, y - r * 0.6f}, {42, y - r * 0.7f}, {44, y - 2}}, p.glass);
    if (tTail) {
        Fin(a, 296, y - r + 2, 46, 40, 28, p.body);
        a.Shape({{262, y - r - 42}, {314, y - r - 46}, {316, y - r - 40}, {268, y - r - 38}}, Scale(p.body, 0.85f));
    } else {
        Fin(a, 296, y - r + 2, 44, 48, 30, p.body);
        a.Shape({{250, y}, {306, y - 4}, {308, y + 2}, {258, y + 6}}, Scale(p.body, 0.8f));
    }
    for (int i = 1; i < 10; ++i) {
        a.Disc(44 + 22.0f * i, y - r * 0.35f, 1.6f, p.glass); // windows
    }
    if (highWing) {
        Wing(a, 110, 200, y - r + 2, 5, Scale(p.body, 0.9f));
    } else {
        Wing(a, 110, 200, y + r * 0.4f, 5, Scale(p.body, 0.9f));
    }
}

/// Turboprop nacelles hung at @p y under or on the wing, propellers at the front.
void Turboprops(Art& a, const Paint& p, float y, int count)
{
    // The outer engines sit further aft and, with the wing's dihedral, a little higher; they are
    // drawn first, behind the inner ones.
    for (int i = count - 1; i >= 0; --i) {
        const float x = 112 + 46.0f * i;
        const float yy = y - 2.5f * i;
        a.Line(x + 20, yy, x + 22, yy - 5, 3, Scale(p.body, 0.8f));
        a.Pod(x, yy - 5.5f, 38, 11, Scale(p.body, 0.92f - 0.05f * i));
        a.Oval(x + 38, yy, 2.5f, 3, Hex(0x2A2C2E)); // the exhaust
        a.Round(x - 1, yy, 4, 4.5f, Hex(0x606468)); // the spinner
        Propeller(a, x - 3, yy, 15);
    }
}

void EarlyWarning(Art& a, const Paint& p)
{
    Airframe(a, p, 70, 15, true, false);
    Turboprops(a, p, 52, 2);
    // The rotodome on its pylons.
    a.Line(150, 56, 146, 36, 3, Scale(p.body, 0.8f));
    a.Line(184, 56, 188, 36, 3, Scale(p.body, 0.8f));
    a.Round(167, 30, 58, 8, Hex(0xA8ACA6));
    a.Line(112, 30, 222, 30, 1.2f, Hex(0x606460));
    a.Box(150, 27, 10 + 20 * a.frame, 3, Hex(0x404440)); // the antenna's panel, turning
}

void ReconJet(Art& a, const Paint& p)
{
    const float y = 56;
    Afterburner(a, 262, y + 2, 7, 44);
    // A long slim body with a chine, a long pointed nose and camera windows.
    a.Shape({{8, y + 1}, {60, y - 8}, {140, y - 12}, {262, y - 10}, {262, y + 10}, {140, y + 10}, {60, y + 7}},
            p.body);
    a.Shape({{60, y - 4}, {260, y - 4}, {262, y + 2}, {60, y + 2}}, Scale(p.body, 1.12f)); // chine
    Fin(a, 258, y - 9, 40, 44, 30, p.body);
    Canopy(a, 82, y - 11, 44, 9, p);
    Wing(a, 160, 244, y + 6, 5, Scale(p.body, 0.85f));
    for (int i = 0; i < 3; ++i) {
        a.Disc(52 + 12.0f * i, y + 4, 2, Hex(0x1A2430));
    }
}

void PatrolPlane(Art& a, const Paint& p)
{
    Airframe(a, p, 62, 15, false, false);
    Turboprops(a, p, 78, 3);
    // The tail's magnetic detector boom and the radome under the nose.
    a.Tube({296, 58}, {316, 58}, 5, Scale(p.body, 0.9f));
    a.Round(36, 74, 14, 5, Hex(0xB8BCB4));
}

void TransportPlane(Art& a, const Paint& p)
{
    Airframe(a, p, 66, 20, true, true);
    Turboprops(a, p, 45, 3);
    // The main gear fairing and the loading ramp's line.
    a.c.RoundRect(120, 80, 70, 10, 5, Scale(p.body, 0.9f));
    a.Line(240, 82, 286, 64, 1.0f, Scale(p.body, 0.6f));
}

void Tanker(Art& a, const Paint& p)
{
    Airframe(a, p, 54, 14, false, false);
    // Two turbofans under the wing and the refuelling boom under the tail.
    for (int i = 0; i < 2; ++i) {
        const float x = 120 + 44.0f * i;
        a.Line(x + 18, 62, x + 20, 70, 3, Scale(p.body, 0.8f));
        a.Pod(x, 68, 38, 14, Scale(p.body, 0.95f));
        a.Disc(x + 3, 75, 5.5f, p.dark);
        a.Oval(x + 3, 75, 1.4f, 5.0f * (a.frame == 0 ? 1.0f : 0.5f), Hex(0x9A9C98)); // fan
    }
    a.Tube({262, 66}, {316, 92}, 4, Hex(0x9A9E98));
    a.Flat({{300, 84}, {310, 80}, {306, 90}}, Hex(0x9A9E98));
}

void BigInterceptor(Art& a, const Paint& p)
{
    const float y = 54;
    Afterburner(a, 284, y - 2, 9, 46);
    Afterburner(a, 284, y + 8, 9, 46);
    // A heavy two-seat airframe with slab intakes and a long-range missile under its belly.
    a.Shape({{10, y + 2}, {30, y - 6}, {70, y - 12}, {284, y - 12}, {284, y + 16}, {70, y + 12}, {30, y + 8}}, p.body);
    a.Shape({{120, y - 12}, {136, y - 20}, {230, y - 20}, {236, y - 12}}, Scale(p.body, 0.92f)); // intake
    a.Flat({{120, y - 12}, {130, y - 18}, {130, y}, {120, y}}, p.dark);
    Fin(a, 284, y - 12, 40, 46, 24, p.body);
    Canopy(a, 56, y - 12, 60, 9, p);
    Wing(a, 170, 260, y + 6, 5, Scale(p.body, 0.85f));
    Store(a, 110, y + 22, 96, 6, Hex(0xD8DCD4));
    a.Flat({{106, y + 22}, {116, y + 17}, {116, y + 27}}, Hex(0x8A2A22));
}

void Interceptor(Art& a, const Paint& p)
{
    const float y = 58;
    Afterburner(a, 266, y, 9, 46);
    // A delta: the wing's root fills the back half, one tall fin, a missile pair.
    a.Shape(Fuselage(18, 268, y, 12, 72, 0.2f), p.body);
    a.Shape({{120, y + 6}, {246, y - 4}, {266, y + 8}, {238, y + 14}}, Scale(p.body, 0.85f));
    Fin(a, 266, y - 10, 50, 70, 42, p.body);
    Canopy(a, 70, y - 10, 48, 10, p);
    a.Flat({{124, y - 8}, {140, y - 12}, {140, y + 4}, {124, y + 4}}, p.dark);
    Store(a, 150, y + 20, 58, 4, Hex(0xD0D4CC));
}

void Drone(Art& a, const Paint& p)
{
    // A loitering munition: a slim body, a cropped delta wing, twin fins and a pusher propeller.
    const float y = 62;
    a.Shape(Fuselage(30, 270, y, 13, 40, 0.0f), p.body);
    a.Shape({{130, y + 4}, {250, y - 14}, {266, y + 8}, {236, y + 16}}, Scale(p.body, 0.82f));
    Fin(a, 266, y - 11, 34, 40, 16, p.body);
    Fin(a, 252, y - 11, 26, 34, 14, Scale(p.body, 0.8f));
    a.Flat({{30, y + 2}, {46, y - 7}, {46, y + 8}}, Hex(0x8A2A22)); // the warhead
    a.Round(62, y - 4, 6, 4, p.glass);                              // the seeker window
    a.Line(90, y + 4, 250, y + 4, 0.9f, Scale(p.body, 0.7f));
    Propeller(a, 278, y, 24);
}

// ---------------------------------------------------------------------------------------------
// Helicopters, 320 × 128, nose to the left; the main rotor turns over four frames.

constexpr int kHeliW = 320, kHeliH = 128;

/// Main rotor at hub (x, y): its blades, each seen edge-on as a line whose length is its
/// projection, turning a blade's spacing over the frames; a faint line for the blur of the disc.
void MainRotor(Art& a, float x, float y, float radius, int blades = 4)
{
    // Over the frames the blades turn on by one blade's spacing, so that the loop joins.
    const float turn = a.frame * 2 * kPi / blades / a.frames;
    a.Line(x, y + 8, x, y, 3.5f, Hex(0x303234)); // the mast
    for (int i = 0; i < blades; ++i) {
        const float an = turn + i * 2 * kPi / blades;
        const float tip = x + std::cos(an) * radius;
        const float drop = std::sin(an) * 1.6f;
        a.Line(x, y, tip, y + drop, 2.8f, Hex(0x2A2C2E));
    }
    a.Line(x - radius, y - 2.6f, x + radius, y - 2.6f, 0.9f, Hex(0x8A8E92)); // the blur of the disc
    a.Round(x, y - 1, 7, 3.5f, Hex(0x45484C));
}

/// The tail rotor at (x, y): two blades turning in its own plane.
void TailRotor(Art& a, float x, float y, float radius)
{
    const float turn = a.frame * kPi / 2 / a.frames;
    for (int i = 0; i < 2; ++i) {
        const float an = turn + i * kPi / 2;
        a.Line(x - std::cos(an) * radius, y - std::sin(an) * radius, x + std::cos(an) * radius,
               y + std::sin(an) * radius, 2.2f, Hex(0x2A2C2E));
    }
    a.Disc(x, y, 2.5f, Hex(0x505458));
}

void AttackHelicopter(Art& a, const Paint& p)
{
    const float y = 70;
    // A slim body, stepped tandem canopies, stub wings with rocket pods, a chin gun.
    a.Shape({{40, y + 6}, {52, y - 8}, {120, y - 14}, {160, y - 12}, {290, y - 6}, {290, y + 2}, {160, y + 12},
             {70, y + 18}},
            p.body);
    a.Shape({{56, y - 8}, {72, y - 20}, {90, y - 20}, {94, y - 10}}, p.glass);
    a.Shape({{92, y - 12}, {104, y - 28}, {124, y - 28}, {128, y - 14}}, p.glass);
    a.Shape({{128, y - 14}, {136, y - 30}, {196, y - 30}, {210, y - 12}}, p.body); // engines
    a.Shape({{276, y - 4}, {288, y - 36}, {302, y - 36}, {298, y + 2}}, p.body);   // fin
    TailRotor(a, 300, y - 22, 16);
    a.Shape({{250, y - 2}, {280, y - 4}, {280, y + 2}, {254, y + 3}}, Scale(p.body, 0.8f));
    a.Box(130, y + 6, 56, 5, Scale(p.body, 0.8f)); // stub wing
    a.c.RoundRect(136, y + 10, 40, 14, 6, Hex(0x4A5038));
    a.Disc(138, y + 17, 5, Hex(0x1E201A));
    a.Disc(66, y + 17, 5.5f, Scale(p.body, 0.8f)); // the chin turret
    a.Tube({64, y + 19}, {44, y + 20}, 2.6f, Hex(0x2E3034));
    a.Line(120, y + 18, 110, y + 30, 2, Hex(0x2E3034)); // landing gear
    a.Line(100, y + 30, 126, y + 30, 3, Hex(0x2E3034));
    MainRotor(a, 160, y - 36, 150);
}

void UtilityHelicopter(Art& a, const Paint& p)
{
    const float y = 74;
    a.Shape({{40, y + 8}, {46, y - 10}, {70, y - 26}, {190, y - 26}, {206, y - 14}, {296, y - 8}, {296, y},
             {200, y + 6}, {190, y + 22}, {56, y + 22}},
            p.body);
    a.Shape({{46, y - 6}, {64, y - 22}, {86, y - 22}, {86, y - 4}}, p.glass);
    a.Box(110, y - 16, 40, 30, Scale(p.body, 0.88f)); // the cabin door, open
    a.Box(114, y - 12, 32, 22, Hex(0x1E2018));
    a.Shape({{120, y - 26}, {128, y - 38}, {200, y - 38}, {208, y - 26}}, p.body);
    a.Shape({{280, y - 6}, {292, y - 38}, {304, y - 38}, {300, y}}, p.body);
    TailRotor(a, 302, y - 24, 16);
    a.Line(70, y + 32, 200, y + 32, 3, Hex(0x2E3034)); // skids
    a.Line(96, y + 22, 92, y + 32, 2.4f, Hex(0x2E3034));
    a.Line(170, y + 22, 174, y + 32, 2.4f, Hex(0x2E3034));
    a.Line(60, y + 30, 70, y + 32, 3, Hex(0x2E3034));
    MainRotor(a, 164, y - 44, 148, 2);
}

void TandemHelicopter(Art& a, const Paint& p)
{
    const float y = 74;
    // The long box body, a rotor tower at each end, both rotors turning.
    a.Shape({{20, y + 16}, {22, y - 8}, {40, y - 24}, {280, y - 24}, {296, y - 34}, {304, y + 4}, {290, y + 20}},
            p.body);
    a.Shape({{24, y - 6}, {40, y - 20}, {60, y - 20}, {60, y - 4}}, p.glass);
    for (int i = 0; i < 8; ++i) {
        a.Disc(86 + 22.0f * i, y - 10, 3, p.glass);
    }
    a.Shape({{240, y - 24}, {250, y - 46}, {292, y - 46}, {300, y - 30}}, p.body); // rear pylon
    a.c.RoundRect(180, y + 2, 60, 12, 4, Scale(p.body, 0.85f));                 // sponson
    a.Wheel(80, y + 24, 6, kTyre, Hex(0x505458), 5);
    a.Wheel(212, y + 24, 6, kTyre, Hex(0x505458), 5);
    MainRotor(a, 50, y - 34, 80, 3);
    MainRotor(a, 272, y - 54, 80, 3);
}

void ScoutHelicopter(Art& a, const Paint& p)
{
    const float y = 76;
    // A small egg-shaped cabin, a thin tail boom and the ball sight over the rotor.
    a.Round(110, y, 50, 24, p.body);
    a.Shape({{66, y - 2}, {80, y - 20}, {110, y - 24}, {112, y - 2}}, p.glass);
    a.Shape({{150, y - 8}, {290, y - 4}, {290, y + 2}, {150, y + 8}}, p.body);
    a.Shape({{276, y - 2}, {288, y - 30}, {298, y - 30}, {296, y + 2}}, p.body);
    TailRotor(a, 296, y - 18, 14);
    a.Line(70, y + 34, 170, y + 34, 3, Hex(0x2E3034));
    a.Line(90, y + 22, 86, y + 34, 2.2f, Hex(0x2E3034));
    a.Line(150, y + 20, 154, y + 34, 2.2f, Hex(0x2E3034));
    MainRotor(a, 118, y - 34, 130);
    a.Disc(118, y - 46, 7, Hex(0x5A5E58)); // the mast sight
    a.Disc(114, y - 46, 3, Hex(0x2A3C4C));
}

void NavalHelicopter(Art& a, const Paint& p)
{
    const float y = 72;
    a.Shape({{38, y + 8}, {44, y - 8}, {64, y - 24}, {200, y - 24}, {212, y - 12}, {294, y - 8}, {294, y},
             {206, y + 6}, {196, y + 22}, {54, y + 22}},
            p.body);
    a.Shape({{44, y - 4}, {60, y - 20}, {82, y - 20}, {82, y - 2}}, p.glass);
    a.Shape({{112, y - 24}, {120, y - 38}, {196, y - 38}, {206, y - 24}}, p.body);
    a.Shape({{276, y - 6}, {290, y - 38}, {302, y - 38}, {298, y}}, p.body);
    TailRotor(a, 300, y - 24, 15);
    a.Round(96, y + 24, 16, 6, Hex(0xB8BCB4)); // the radome
    a.c.RoundRect(130, y + 18, 46, 9, 4, Hex(0xC8A048)); // a torpedo
    a.Wheel(84, y + 34, 5, kTyre, Hex(0x505458), 5);
    a.Wheel(186, y + 30, 5, kTyre, Hex(0x505458), 5);
    MainRotor(a, 158, y - 44, 148);
}

// ---------------------------------------------------------------------------------------------
// Ships, 360 × 136, bow to the left, waterline at y 118; the bow wave and wake run in three
// frames.

constexpr int kShipW = 360, kShipH = 136;
constexpr float kWater = 118;

/// The hull from the bow at x0 to the stern at x1, its deck at y (the sheer rising to the bow):
/// lit topsides, a shaded band low on the side, the dark boot topping, the deck edge's railing
/// and the anchor.
void Hull(Art& a, const Paint& p, float x0, float x1, float deck, float rake = 14)
{
    const Pts side = {{x0, deck - 7}, {x0 + rake * 0.5f, deck - 4}, {x0 + rake * 1.6f, deck - 1.5f},
                      {x1, deck}, {x1 + 2, kWater}, {x0 + rake, kWater}};
    a.Shape(side, p.body);
    const float lower = deck + (kWater - deck) * 0.55f;
    a.Flat({{x0 + rake * 0.75f, lower}, {x1 + 1.2f, lower}, {x1 + 2, kWater}, {x0 + rake, kWater}},
           Scale(p.body, 0.78f));
    a.Flat({{x0 + rake * 0.92f, kWater - 4}, {x1 + 1.7f, kWater - 4}, {x1 + 2, kWater}, {x0 + rake, kWater}},
           Hex(0x24262A)); // boot topping
    // The railing: a light rail with stanchions along the deck edge.
    a.Line(x0 + 3, deck - 9.5f, x1, deck - 2.5f, 0.7f, Scale(p.body, 1.3f));
    for (float x = x0 + 10; x < x1 - 2; x += 7) {
        const float t = (x - x0) / (x1 - x0);
        const float y = deck - 7 + 7 * t * t;
        a.Line(x, y - 2.5f, x, y, 0.6f, Scale(p.body, 1.1f));
    }
    a.Line(x0 + 2, deck - 6.5f, x1, deck, 1.1f, Scale(p.body, 1.3f));
    a.Oval(x0 + rake * 0.9f, deck - 1, 2.6f, 1.8f, Hex(0x30343A)); // hawse pipe
}

/// Water thrown off the ship: the bow wave's curl and spray, a foam line along the waterline and
/// the stern's churned wake, rolling over the three frames.
void Wake(Art& a, float x0, float x1, float size = 1)
{
    const float t = a.Phase();
    const Rgba foam = Hex(0xF0F6F8), spray = Hex(0xC4D6E0), shade = Hex(0x8EA8B8);
    // The foam line along the hull, its crests moving aft.
    a.c.Paint(x0, kWater - 4, x1 + 4, kWater + 4, [&](float x, float y, Rgba& out) {
        const float crest = kWater - 1.2f - 1.4f * std::sin(x * 0.21f - t * 2 * kPi) -
                            0.8f * std::sin(x * 0.53f + t * 4 * kPi);
        if (y < crest || y > kWater + 2.6f) {
            return false;
        }
        out = y < crest + 1.4f ? foam : spray;
        return true;
    });
    // The bow wave: a white curl pushed up the stem, spray flung ahead of it.
    const float up = (10 + 3 * std::sin(t * 2 * kPi)) * size;
    a.Flat({{x0 + 34 * size, kWater + 2}, {x0 + 22 * size, kWater - up * 0.5f}, {x0 + 9 * size, kWater - up},
            {x0 + 2 * size, kWater - up * 0.85f}, {x0 - 8 * size, kWater - 1}, {x0 - 14 * size, kWater + 3},
            {x0 + 10 * size, kWater + 4}},
           foam);
    a.Flat({{x0 + 12 * size, kWater - up * 0.6f}, {x0 + 20 * size, kWater - up * 0.3f}, {x0 + 16 * size, kWater + 1},
            {x0 + 6 * size, kWater}},
           shade);
    for (int i = 0; i < 6; ++i) {
        const float k = std::fmod(i * 0.37f + t, 1.0f);
        a.Disc(x0 - (2 + 14 * k) * size, kWater - up * (0.9f - 0.6f * k) - 3 * std::sin(k * kPi) * size,
               (1.6f - k) * size + 0.5f, spray);
    }
    // The bow wave's second crest running back along the side.
    a.Flat({{x0 + 40 * size, kWater - 1}, {x0 + 56 * size, kWater - 4 * size - std::sin(t * 2 * kPi)},
            {x0 + 76 * size, kWater - 1}, {x0 + 60 * size, kWater + 2}},
           foam);
    // The stern: churned water spreading aft.
    for (int i = 0; i < 7; ++i) {
        const float k = std::fmod(i / 7.0f + t / 7 * 3, 1.0f);
        const float x = x1 - 6 + k * 60;
        a.Oval(x, kWater - 1 + (i % 2) * 2, (7 - 4 * k) * size + 2, (2.4f - k) * size + 0.8f, i % 3 == 0 ? spray : foam);
    }
}

/// A deckhouse block at x, w wide, from the deck at @p deck up to @p top, with a row of windows.
void Deckhouse(Art& a, const Paint& p, float x, float w, float top, float deck, bool windows = true)
{
    a.Box(x, top, w, deck - top, p.body);
    a.Line(x, top + 0.6f, x + w, top + 0.6f, 1, Scale(p.body, 1.3f));
    a.Line(x + w - 0.6f, top, x + w - 0.6f, deck, 1, Scale(p.body, 0.75f));
    if (windows) {
        for (float wx = x + 3; wx < x + w - 4; wx += 6) {
            a.Box(wx, top + 3, 3.4f, 2.6f, p.glass);
        }
    }
    // Doors and the level's deck line.
    a.Box(x + w * 0.7f, deck - 6, 3, 5, Scale(p.body, 0.6f));
}

/// A bridge: a block with a raked front of dark windows and its wings.
void Bridge(Art& a, const Paint& p, float x, float w, float top, float bottom)
{
    a.Shape({{x + 4, top}, {x + w, top}, {x + w, bottom}, {x, bottom}}, p.body);
    a.Flat({{x + 3.2f, top + 2}, {x + w * 0.55f, top + 2}, {x + w * 0.55f, top + 5.5f}, {x + 2.3f, top + 5.5f}},
           Hex(0x1C2630));
    a.Line(x - 4, top + 1, x + 6, top + 1, 1.4f, Scale(p.body, 1.1f)); // the bridge wing
    a.Line(x + 4, top + 0.5f, x + w, top + 0.5f, 1, Scale(p.body, 1.3f));
}

/// A funnel with its black cap.
void Funnel(Art& a, const Paint& p, float x, float w, float top, float bottom)
{
    a.Shape({{x + w * 0.12f, top}, {x + w, top + 1}, {x + w, bottom}, {x, bottom}}, Scale(p.body, 0.96f));
    a.Flat({{x + w * 0.12f, top}, {x + w, top + 1}, {x + w * 0.98f, top + 4}, {x + w * 0.1f, top + 3.5f}},
           Hex(0x1E2024));
    a.Line(x + w * 0.4f, top, x + w * 0.4f, top - 3, 1.2f, Hex(0x2A2C30));
}

/// A lattice mast with yards, a radar turning on top and a flag line.
void Mast(Art& a, float x, float base, float top, float yard)
{
    const Rgba steel = Hex(0x4A5058);
    a.Line(x, base, x, top, 2.4f, steel);
    a.Line(x - 7, base, x - 1, top + 10, 1.3f, steel);
    a.Line(x + 6, base, x + 1, top + 14, 1.1f, steel);
    a.Line(x - yard, top + 8, x + yard, top + 8, 1.6f, steel);
    a.Line(x - yard * 0.6f, top + 15, x + yard * 0.6f, top + 15, 1.2f, steel);
    const float w = a.frame == 1 ? 5.0f : 12.0f; // the antenna turns
    a.Box(x - w / 2, top - 2, w, 3, Hex(0x6A7078));
    a.Line(x, top - 2, x, top - 7, 0.9f, steel);
}

/// A gun mount on the deck at x: a faceted shield and @p barrels barrels to the bow (a negative
/// @p length points them astern).
void ShipGun(Art& a, const Paint& p, float x, float deck, float w, float h, float length, int barrels = 1)
{
    const bool aft = length < 0;
    const Pts shield = aft ? Pts{{x, deck}, {x, deck - h}, {x + w * 0.8f, deck - h}, {x + w, deck}}
                           : Pts{{x, deck}, {x + w * 0.2f, deck - h}, {x + w, deck - h}, {x + w, deck}};
    a.Box(x + w * 0.15f, deck - 2, w * 0.7f, 2, Scale(p.body, 0.7f)); // the barbette
    for (int i = 0; i < barrels; ++i) {
        const float y = deck - h * 0.55f - 2.4f * i + (barrels > 1 ? 2.4f : 0);
        const float from = aft ? x + w * 0.7f : x + w * 0.3f;
        a.Tube({from, y}, {aft ? x + w - length : x - length, y - 1}, 2.0f, Scale(p.body, 0.92f));
    }
    a.Shape(shield, p.body);
}

/// A close-in weapon: the white radome over a small gun.
void Ciws(Art& a, float x, float deck)
{
    a.Box(x - 3, deck - 6, 6, 6, Hex(0x7A848E));
    a.Round(x, deck - 9, 3.5f, 4.5f, Hex(0xE0E4E6));
    a.Line(x - 3, deck - 4, x - 8, deck - 4, 1.2f, Hex(0x2A2C30));
}

/// A boat in its davits.
void Boat(Art& a, float x, float y, float length)
{
    a.Shape({{x, y - 3}, {x + length, y - 3}, {x + length - 3, y + 2}, {x + 2, y + 2}}, Hex(0xD88A3A));
    a.Line(x + 2, y - 3, x + 2, y - 7, 1, Hex(0x4A5058));
    a.Line(x + length - 2, y - 3, x + length - 2, y - 7, 1, Hex(0x4A5058));
}

void Battleship(Art& a, const Paint& p)
{
    Hull(a, p, 4, 348, 88, 26);
    ShipGun(a, p, 56, 84, 34, 13, 36, 3);
    ShipGun(a, p, 100, 80, 34, 14, 36, 3);
    a.Box(96, 80, 40, 4, Scale(p.body, 0.9f)); // the second turret's raised deck
    // The tower: its levels, the bridge and the fire-control tops; two funnels; the mainmast.
    Deckhouse(a, p, 136, 118, 66, 86);
    a.Box(146, 52, 48, 14, p.body);
    a.Shape({{152, 52}, {156, 30}, {180, 28}, {186, 52}}, p.body);
    Bridge(a, p, 150, 34, 34, 42);
    a.Box(160, 20, 16, 8, Scale(p.body, 1.05f));
    Mast(a, 168, 20, 0, 16);
    Funnel(a, p, 198, 20, 40, 66);
    Funnel(a, p, 224, 18, 46, 66);
    for (int i = 0; i < 3; ++i) {
        ShipGun(a, p, 150 + 26.0f * i, 66, 12, 6, 10, 2); // the secondary battery
    }
    Boat(a, 204, 70, 16);
    Mast(a, 262, 66, 30, 10);
    ShipGun(a, p, 276, 88, 34, 14, -40, 3); // the aft turret facing astern
    a.Line(330, 86, 340, 60, 1.4f, Hex(0x4A5058)); // the aircraft crane
    Wake(a, 6, 348, 1.2f);
}

void Cruiser(Art& a, const Paint& p)
{
    Hull(a, p, 4, 346, 92, 22);
    ShipGun(a, p, 52, 89, 18, 9, 18);
    a.Box(80, 86, 34, 4, Scale(p.body, 0.82f)); // the launch cells
    for (int i = 0; i < 5; ++i) {
        a.Line(82 + 7.0f * i, 86, 82 + 7.0f * i, 90, 0.6f, Scale(p.body, 0.6f));
    }
    // The block superstructure with its flat radar panels, two masts and funnels, a hangar and
    // the helicopter deck.
    Deckhouse(a, p, 118, 120, 60, 92);
    a.Shape({{124, 60}, {130, 34}, {186, 34}, {190, 60}}, p.body);
    a.Shape({{136, 40}, {156, 40}, {156, 56}, {138, 56}}, Hex(0x4E5660)); // the radar panel
    a.Line(140, 42, 152, 54, 0.6f, Hex(0x6A7480));
    a.Line(152, 42, 140, 54, 0.6f, Hex(0x6A7480));
    Bridge(a, p, 158, 26, 26, 34);
    Mast(a, 172, 26, 4, 16);
    Ciws(a, 196, 60);
    Funnel(a, p, 206, 18, 44, 60);
    Mast(a, 234, 60, 30, 10);
    a.Round(246, 52, 6, 6, Hex(0xE0E4E6)); // a radome
    Boat(a, 212, 68, 14);
    a.Box(238, 76, 34, 16, Scale(p.body, 0.94f)); // hangar
    a.Box(274, 90, 60, 1.6f, Hex(0xD8D8D0));       // the helicopter deck's line
    a.Box(300, 84, 8, 6, Scale(p.body, 0.8f));
    Wake(a, 6, 346);
}

void Destroyer(Art& a, const Paint& p)
{
    Hull(a, p, 6, 340, 96, 22);
    ShipGun(a, p, 52, 93, 18, 9, 18);
    a.Box(78, 89, 26, 4, Scale(p.body, 0.82f));
    Deckhouse(a, p, 108, 104, 66, 96);
    a.Shape({{114, 66}, {122, 46}, {160, 46}, {166, 66}}, p.body);
    Bridge(a, p, 120, 30, 38, 46);
    Mast(a, 150, 38, 10, 14);
    Funnel(a, p, 176, 22, 46, 66);
    Ciws(a, 206, 66);
    Boat(a, 180, 72, 14);
    Deckhouse(a, p, 224, 52, 76, 96);
    a.Box(248, 64, 14, 12, Scale(p.body, 0.96f));
    Mast(a, 256, 64, 44, 8);
    a.Box(280, 94, 56, 1.6f, Hex(0xD8D8D0)); // the helicopter deck's markings
    a.Box(316, 88, 7, 6, Scale(p.body, 0.8f));
    Wake(a, 8, 340);
}

void Frigate(Art& a, const Paint& p)
{
    Hull(a, p, 20, 322, 98, 20);
    ShipGun(a, p, 66, 96, 18, 9, 16);
    // A stealthy faceted superstructure with one integrated mast and sensor panels.
    a.Shape({{106, 98}, {114, 64}, {228, 64}, {240, 98}}, p.body);
    a.Line(112, 78, 234, 78, 0.8f, Scale(p.body, 0.75f));
    a.Shape({{134, 64}, {144, 34}, {180, 34}, {190, 64}}, p.body);
    a.Flat({{140, 40}, {152, 40}, {152, 46}, {139, 46}}, Hex(0x1C2630));
    a.Shape({{150, 34}, {158, 10}, {170, 10}, {178, 34}}, Scale(p.body, 0.92f));
    a.Flat({{156, 18}, {170, 18}, {172, 26}, {154, 26}}, Hex(0x4E5660)); // the sensor panel
    a.Line(164, 10, 164, 2, 1, Hex(0x4A5058));
    a.Box(198, 54, 14, 10, Scale(p.body, 0.94f));
    a.Box(246, 82, 62, 16, Scale(p.body, 0.94f)); // hangar
    a.Line(248, 84, 306, 84, 0.8f, Scale(p.body, 1.25f));
    a.Box(252, 86, 20, 10, Scale(p.body, 0.8f)); // the hangar door
    Wake(a, 22, 322);
}

void Minesweeper(Art& a, const Paint& p)
{
    Hull(a, p, 58, 300, 96, 16);
    ShipGun(a, p, 88, 94, 12, 6, 12);
    Deckhouse(a, p, 116, 74, 72, 96);
    a.Box(126, 60, 40, 12, p.body);
    Bridge(a, p, 128, 30, 52, 60);
    Mast(a, 176, 72, 30, 12);
    Funnel(a, p, 184, 12, 64, 72);
    // The sweep gear at the stern: the gantry, the reel and the orange floats.
    a.Line(262, 96, 272, 60, 2.4f, Hex(0x4A5058));
    a.Line(284, 96, 272, 60, 2.4f, Hex(0x4A5058));
    a.Line(272, 60, 292, 76, 1.0f, Hex(0x3A3E44));
    a.Disc(246, 89, 7, Hex(0x4A4E52));
    a.Disc(246, 89, 3, Hex(0x6A6E72));
    a.c.RoundRect(208, 86, 28, 8, 4, Hex(0xD86A2C));
    Wake(a, 60, 300, 0.8f);
}

void MissileBoat(Art& a, const Paint& p)
{
    // A small fast boat riding high, a big bow wave, canisters angled aft.
    Hull(a, p, 74, 292, 100, 18);
    ShipGun(a, p, 102, 98, 14, 7, 14);
    Deckhouse(a, p, 128, 66, 80, 100);
    Bridge(a, p, 134, 40, 70, 80);
    Mast(a, 168, 70, 44, 10);
    a.Round(180, 70, 5, 5, Hex(0xE0E4E6));
    for (int i = 0; i < 2; ++i) {
        a.Tube({210, 97 - 7.0f * i}, {266, 89 - 7.0f * i}, 7, Scale(p.body, 0.95f));
        a.Disc(266, 89 - 7.0f * i, 3, Scale(p.body, 0.7f));
    }
    Ciws(a, 280, 100);
    Wake(a, 76, 292, 1.4f);
}

void Carrier(Art& a, const Paint& p, bool helicopters)
{
    // The flight deck overhangs the hull; the island stands to starboard.
    a.Shape({{14, 94}, {350, 94}, {350, kWater}, {40, kWater}}, p.body);
    a.Flat({{28, 106}, {350, 106}, {350, kWater}, {40, kWater}}, Scale(p.body, 0.8f));
    a.Flat({{38, kWater - 4}, {350, kWater - 4}, {350, kWater}, {40, kWater}}, Hex(0x24262A));
    a.Shape({{2, 84}, {356, 84}, {354, 94}, {14, 96}}, Scale(p.body, 0.92f));
    for (int i = 0; i < 9; ++i) {
        a.Box(40 + 34.0f * i, 86, 10, 5, Hex(0x30343A)); // the gallery openings
    }
    a.Box(2, 81, 354, 3.5f, Hex(0x4A4E52)); // the deck
    for (int i = 0; i < 8; ++i) {
        a.Box(24 + 42.0f * i, 81.5f, 18, 1, Hex(0xE8E8DC));
    }
    if (!helicopters) {
        a.Shape({{0, 81}, {16, 73}, {34, 81}}, Scale(p.body, 0.9f)); // the ski-jump's lip
    }
    // The island: its levels, the bridge, the funnel and the masts.
    a.Box(214, 52, 56, 29, p.body);
    a.Box(220, 34, 40, 18, p.body);
    Bridge(a, p, 220, 36, 36, 44);
    Funnel(a, p, 248, 16, 28, 34);
    Mast(a, 234, 34, 6, 12);
    a.Round(262, 46, 5, 5, Hex(0xE0E4E6));
    for (float wx = 218; wx < 266; wx += 6) {
        a.Box(wx, 58, 3.4f, 2.6f, p.glass);
    }
    // Aircraft parked on deck.
    for (int i = 0; i < 4; ++i) {
        const float x = 40 + 40.0f * i;
        if (helicopters) {
            a.c.RoundRect(x, 72, 24, 9, 4, Hex(0x5A665A));
            a.Line(x + 19, 72, x + 30, 74, 2, Hex(0x5A665A));
            a.Line(x + 10, 72, x + 10, 68, 1.5f, Hex(0x2A2C2E));
            a.Line(x - 8, 67, x + 28, 67, 1.2f, Hex(0x2A2C2E));
        } else {
            a.Shape({{x, 79}, {x + 4, 75}, {x + 24, 75}, {x + 28, 68}, {x + 32, 68}, {x + 32, 79}}, Hex(0x6E7884));
            a.Flat({{x + 6, 75}, {x + 10, 72}, {x + 14, 75}}, Hex(0x2C4058));
        }
    }
    Ciws(a, 340, 81);
    Wake(a, 4, 352);
}

void LandingShip(Art& a, const Paint& p)
{
    // A bluff bow with its doors, the long tank deck and the superstructure aft.
    a.Shape({{10, 80}, {22, 78}, {340, 88}, {342, kWater}, {22, kWater}, {12, 100}}, p.body);
    a.Flat({{16, 104}, {341, 104}, {342, kWater}, {22, kWater}}, Scale(p.body, 0.8f));
    a.Flat({{20, kWater - 4}, {341, kWater - 4}, {342, kWater}, {22, kWater}}, Hex(0x24262A));
    a.Line(14, 86, 22, 112, 1.2f, Scale(p.body, 0.6f)); // bow doors
    a.Line(22, 80, 338, 88, 0.8f, Scale(p.body, 1.3f));
    Deckhouse(a, p, 230, 80, 54, 88);
    a.Box(238, 38, 54, 16, p.body);
    Bridge(a, p, 240, 40, 40, 48);
    Mast(a, 270, 38, 8, 14);
    Funnel(a, p, 298, 14, 42, 54);
    Boat(a, 252, 62, 18);
    a.Box(60, 73, 44, 6, Hex(0x5C6A3E)); // vehicles as deck cargo
    a.Box(56, 77, 4, 2, Hex(0x2A2A26));
    a.Box(116, 73, 36, 6, Hex(0x5C6A3E));
    a.Box(164, 74, 30, 5, Hex(0x6C6E4A));
    a.Line(202, 84, 220, 52, 2, Hex(0x4A5058)); // crane
    a.Line(220, 52, 206, 70, 0.8f, Hex(0x3A3E44));
    Wake(a, 12, 340);
}

void AirCushion(Art& a, const Paint& p)
{
    // On its skirt over the water: the cargo deck, two big ducted fans at the stern. The spray
    // rolls out under the skirt.
    a.Shape({{44, kWater}, {40, 100}, {50, 90}, {310, 90}, {318, 100}, {314, kWater}}, Hex(0x2E2E2A));
    for (int i = 0; i < 18; ++i) {
        a.Line(52 + 14.0f * i, 92, 50 + 14.0f * i, kWater - 1, 0.8f, Hex(0x44443E));
    }
    a.Box(50, 80, 262, 10, p.body);
    a.Box(70, 66, 30, 14, p.body);
    Bridge(a, p, 70, 30, 66, 74);
    for (int i = 0; i < 2; ++i) {
        const float x = 244 + 36.0f * i;
        a.c.RoundRect(x - 14, 34, 28, 46, 10, p.body);
        a.c.RoundRect(x - 10, 38, 20, 38, 8, Hex(0x1E1E1A));
        const float an = a.Phase() * kPi + i;
        a.Line(x, 57 - 16 * std::sin(an), x, 57 + 16 * std::sin(an), 2.4f, Hex(0x6A6E66));
        a.Disc(x, 57, 3, Hex(0x505450));
    }
    a.Box(120, 72, 44, 8, Hex(0x5C6A3E)); // vehicles on deck
    a.Box(170, 73, 40, 7, Hex(0x5C6A3E));
    Wake(a, 50, 310, 0.7f);
}

void CargoShip(Art& a, const Paint& p)
{
    Hull(a, p, 8, 340, 88, 22);
    // Holds with cranes forward, the bridge aft.
    for (int i = 0; i < 3; ++i) {
        const float x = 46 + 60.0f * i;
        a.Box(x, 78, 46, 8, Scale(p.trim, 1.15f));
        a.Line(x + 2, 80, x + 44, 80, 0.7f, Scale(p.trim, 0.8f));
        a.Line(x + 53, 86, x + 53, 44, 2.6f, Hex(0x4A5058));
        a.Line(x + 53, 48, x + 22, 64, 1.6f, Hex(0x4A5058));
        a.Line(x + 22, 64, x + 22, 74, 0.7f, Hex(0x3A3E44));
    }
    Deckhouse(a, p, 236, 76, 56, 86);
    a.Box(244, 40, 56, 16, p.body);
    Bridge(a, p, 246, 44, 30, 40);
    Funnel(a, p, 310, 16, 38, 56);
    Mast(a, 270, 30, 10, 10);
    Boat(a, 256, 62, 18);
    Wake(a, 10, 340);
}

void Replenishment(Art& a, const Paint& p)
{
    Hull(a, p, 8, 340, 90, 22);
    Deckhouse(a, p, 24, 56, 60, 90);
    a.Box(30, 46, 40, 14, p.body);
    Bridge(a, p, 32, 36, 46, 54);
    Mast(a, 52, 46, 20, 12);
    // The replenishment gantries amidships with their rigs and hoses.
    for (int i = 0; i < 3; ++i) {
        const float x = 100 + 50.0f * i;
        a.Line(x, 88, x, 42, 3, Hex(0x5A6068));
        a.Line(x + 20, 88, x + 20, 42, 3, Hex(0x5A6068));
        a.Line(x - 4, 42, x + 24, 42, 3, Hex(0x5A6068));
        a.Line(x, 56, x + 20, 56, 1.4f, Hex(0x5A6068));
        a.Line(x + 10, 42, x + 10, 80, 1, Hex(0x3A3E44));
        a.c.Path({{x + 10, 50}, {x + 16, 62}, {x + 28, 66}, {x + 36, 62}}, 1.8f, Hex(0x2A2C2E));
    }
    Deckhouse(a, p, 262, 74, 58, 90);
    a.Box(272, 44, 40, 14, p.body);
    Funnel(a, p, 292, 16, 30, 44);
    Mast(a, 280, 44, 22, 8);
    a.Box(320, 84, 20, 6, Scale(p.body, 0.85f));
    Boat(a, 276, 64, 16);
    Wake(a, 10, 340);
}

// ---------------------------------------------------------------------------------------------
// Submarines, 360 × 96, submerged, bow to the left; the propeller turns and bubbles trail.

constexpr int kSubW = 360, kSubH = 96;

void Submarine(Art& a, const Paint& p, float length, float r, float sail, bool hump)
{
    const float y = 56;
    const float x0 = (kSubW - length) / 2 - 10, x1 = x0 + length;
    a.Shape({{x0, y}, {x0 + r * 0.4f, y - r * 0.85f}, {x0 + r * 1.6f, y - r}, {x1 - length * 0.25f, y - r},
             {x1, y - r * 0.2f}, {x1, y + r * 0.2f}, {x1 - length * 0.25f, y + r}, {x0 + r * 1.6f, y + r},
             {x0 + r * 0.4f, y + r * 0.85f}},
            p.body);
    if (hump) {
        a.Shape({{x0 + length * 0.45f, y - r}, {x0 + length * 0.5f, y - r - 8}, {x0 + length * 0.78f, y - r - 8},
                 {x0 + length * 0.82f, y - r}},
                p.body); // the missile deck
    }
    a.Shape({{x0 + length * 0.24f, y - r}, {x0 + length * 0.26f, y - r - sail}, {x0 + length * 0.36f, y - r - sail},
             {x0 + length * 0.4f, y - r}},
            p.body);
    a.Shape({{x0 + length * 0.22f, y - r - sail * 0.6f}, {x0 + length * 0.26f, y - r - sail * 0.66f},
             {x0 + length * 0.26f, y - r - sail * 0.56f}},
            Scale(p.body, 0.9f)); // the sail planes
    a.Line(x0 + length * 0.3f, y - r - sail, x0 + length * 0.3f, y - r - sail - 8, 1.4f, Hex(0x2A3038));
    // The tail: its cruciform fins and the propeller, turning over three frames.
    a.Flat({{x1 - 18, y - r * 0.3f}, {x1 - 6, y - r - 10}, {x1 - 2, y - r - 10}, {x1 - 2, y - r * 0.2f}},
           Scale(p.body, 0.9f));
    a.Flat({{x1 - 18, y + r * 0.3f}, {x1 - 6, y + r + 10}, {x1 - 2, y + r + 10}, {x1 - 2, y + r * 0.2f}},
           Scale(p.body, 0.9f));
    for (int i = 0; i < 3; ++i) {
        const float an = a.Phase() * 2 * kPi / 3 + i * 2 * kPi / 3;
        a.Line(x1 + 3, y, x1 + 3 + std::cos(an) * 2, y + std::sin(an) * r * 0.9f, 2.4f,
               Hex(0x6A5A3A));
    }
    // A trail of bubbles rising from the propeller.
    for (int i = 0; i < 6; ++i) {
        const float t = std::fmod(i / 6.0f + a.Phase() / 6, 1.0f);
        a.Disc(x1 + 8 + t * 30, y - t * 14 + (i % 2) * 4, 1.4f + t * 1.6f, Hex(0xB8D0DA));
    }
}

// ---------------------------------------------------------------------------------------------
// Missiles in flight, 320 × 80, nose to the left; the motor's flame flickers.

constexpr int kMissileW = 320, kMissileH = 80;

/// How a missile looks in flight.
enum class MissileForm {
    Cruise,    ///< a turbojet: pop-out wings, a ventral intake and a small, hot exhaust
    Ballistic, ///< a rocket: a fat body in stages, a long flame
    AntiShip,  ///< a radome nose, cruciform fins at mid-body and tail, a booster's flame
};

void Missile(Art& a, const Paint& p, float x0, float x1, float r, MissileForm form)
{
    const float y = 40;
    const float l = (a.frame == 0 ? 1.0f : 0.72f) * (form == MissileForm::Cruise ? 0.45f : 1.0f) *
                    (form == MissileForm::Ballistic ? 1.3f : 1.0f);
    a.Flat({{x1, y - r * 0.8f}, {x1 + 40 * l, y - r * 0.3f}, {x1 + 60 * l, y}, {x1 + 40 * l, y + r * 0.3f},
            {x1, y + r * 0.8f}},
           Hex(0xE8782C));
    a.Flat({{x1, y - r * 0.5f}, {x1 + 30 * l, y}, {x1, y + r * 0.5f}}, Hex(0xFFE69A));
    a.Shape({{x0, y}, {x0 + r * 2.5f, y - r}, {x1, y - r}, {x1, y + r}, {x0 + r * 2.5f, y + r}}, p.body);
    // The tail fins.
    a.Flat({{x1 - 24, y - r}, {x1 - 4, y - r - r * 1.2f}, {x1, y - r - r * 1.2f}, {x1, y - r}}, Scale(p.body, 0.8f));
    a.Flat({{x1 - 24, y + r}, {x1 - 4, y + r + r * 1.2f}, {x1, y + r + r * 1.2f}, {x1, y + r}}, Scale(p.body, 0.75f));
    switch (form) {
    case MissileForm::Cruise:
        a.Flat({{x0, y}, {x0 + r * 1.2f, y - r * 0.6f}, {x0 + r * 1.2f, y + r * 0.6f}}, Scale(p.trim, 1.0f));
        a.Shape({{(x0 + x1) / 2 - 20, y + r * 0.4f}, {(x0 + x1) / 2 + 30, y + r * 0.2f},
                 {(x0 + x1) / 2 + 34, y + r + 4}, {(x0 + x1) / 2 - 6, y + r + 2}},
                Scale(p.body, 0.85f));
        a.Shape({{x1 - 50, y + r}, {x1 - 36, y + r + 5}, {x1 - 16, y + r + 5}, {x1 - 12, y + r}}, Scale(p.body, 0.7f));
        a.Flat({{x1 - 50, y + r + 1}, {x1 - 44, y + r + 4}, {x1 - 44, y + r + 1}}, Hex(0x1A1C1E)); // intake
        break;
    case MissileForm::Ballistic:
        a.Flat({{x0, y}, {x0 + r * 1.2f, y - r * 0.6f}, {x0 + r * 1.2f, y + r * 0.6f}}, Scale(p.trim, 1.0f));
        a.Line(x0 + (x1 - x0) * 0.55f, y - r, x0 + (x1 - x0) * 0.55f, y + r, 1, Scale(p.body, 0.6f));
        a.Line(x0 + (x1 - x0) * 0.3f, y - r, x0 + (x1 - x0) * 0.3f, y + r, 1, Scale(p.body, 0.6f));
        break;
    case MissileForm::AntiShip:
        a.Shape({{x0, y}, {x0 + r * 1.6f, y - r * 0.75f}, {x0 + r * 2.6f, y - r}, {x0 + r * 2.6f, y + r},
                 {x0 + r * 1.6f, y + r * 0.75f}},
                Hex(0x3A3E42)); // the radome
        a.Flat({{(x0 + x1) / 2 - 12, y - r}, {(x0 + x1) / 2 + 4, y - r - r * 1.3f}, {(x0 + x1) / 2 + 10, y - r}},
               Scale(p.body, 0.8f));
        a.Flat({{(x0 + x1) / 2 - 12, y + r}, {(x0 + x1) / 2 + 4, y + r + r * 1.3f}, {(x0 + x1) / 2 + 10, y + r}},
               Scale(p.body, 0.75f));
        a.Line(x1 - 40, y - r, x1 - 40, y + r, 1, Scale(p.body, 0.6f)); // the booster's joint
        break;
    }
    a.Box(x0 + r * 3, y - r + 1, (x1 - x0) * 0.08f, r * 2 - 2, Hex(0x8A2A22));
}

// ---------------------------------------------------------------------------------------------
// Missile sites, 360 × 160: a fixed launch position on its concrete pad.

constexpr int kSiteW = 360, kSiteH = 160;

void Pad(Art& a)
{
    a.Shape({{4, 150}, {20, 134}, {340, 134}, {356, 150}}, Hex(0x8A8A82));
    a.Box(4, 150, 352, 6, Hex(0x5E5E58));
    for (int i = 1; i < 6; ++i) {
        a.Line(20 + 56.0f * i, 136, 14 + 58.0f * i, 150, 0.8f, Hex(0x6E6E66));
    }
}

void BallisticSite(Art& a, const Paint& p)
{
    Pad(a);
    // The launch tower and the missile standing on its stand; a blast deflector; a bunker.
    a.Box(70, 120, 80, 14, Hex(0x6E6E68));
    a.Line(150, 134, 150, 20, 4, Hex(0x5A6068));
    a.Line(170, 134, 170, 20, 4, Hex(0x5A6068));
    for (int i = 0; i < 6; ++i) {
        a.Line(150, 130 - 20.0f * i, 170, 114 - 20.0f * i, 1.6f, Hex(0x5A6068));
        a.Line(150, 20 + 20.0f * i, 170, 20 + 20.0f * i, 1.6f, Hex(0x5A6068));
    }
    a.Tube({120, 120}, {120, 28}, 18, Hex(0xD0D4CC));
    a.Shape({{111, 30}, {120, 6}, {129, 30}}, Hex(0xC8CCC4));
    a.Box(111, 40, 18, 6, Hex(0x8A2A22));
    a.Flat({{106, 120}, {111, 104}, {111, 120}}, Hex(0x7A7E78));
    a.Flat({{134, 120}, {129, 104}, {129, 120}}, Hex(0x7A7E78));
    a.Shape({{220, 134}, {230, 104}, {320, 104}, {330, 134}}, p.body); // the bunker
    a.Box(260, 116, 24, 18, Hex(0x262620));
    // The warning lamp on the tower blinks.
    a.Disc(160, 16, 4, a.frame == 0 ? Hex(0xFF5030) : Hex(0x602018));
}

void AirDefenceSite(Art& a, const Paint& p)
{
    Pad(a);
    // Two launchers with their canisters raised, and the radar turning on its mast.
    for (int i = 0; i < 2; ++i) {
        const float x = 40 + 110.0f * i;
        a.Box(x, 116, 80, 18, p.body);
        a.Box(x + 50, 104, 14, 12, Scale(p.body, 0.85f));
        for (int k = 0; k < 2; ++k) {
            a.Tube({x + 74 - 2.0f * k, 104 - 12.0f * k}, {x + 6 - 2.0f * k, 60 - 12.0f * k}, 12,
                   k == 0 ? p.trim : Scale(p.trim, 0.9f));
            a.Disc(x + 6 - 2.0f * k, 60 - 12.0f * k, 4.6f, Hex(0x1A1A16));
        }
    }
    a.Box(270, 100, 60, 34, p.body);
    a.Line(300, 100, 300, 60, 3, Hex(0x3A3E36));
    if (a.frame == 0) {
        a.Shape({{270, 20}, {330, 20}, {326, 60}, {274, 60}}, Hex(0x9A9E96));
        for (int i = 1; i < 8; ++i) {
            a.Line(272 + 7.0f * i, 22, 272 + 7.0f * i, 58, 0.8f, Hex(0x60645E));
        }
    } else {
        a.Shape({{294, 20}, {306, 20}, {305, 60}, {295, 60}}, Hex(0x9A9E96));
    }
}

// ---------------------------------------------------------------------------------------------
// The looks by name, as content/unit_pictures.csv calls them.

const std::map<std::string, Look>& Looks()
{
    using A = Art;
    using P = const Paint;
    auto ground = [](std::function<void(A&, P&)> draw) { return Look{'a', kGroundW, kGroundH, draw}; };
    auto air = [](std::function<void(A&, P&)> draw) { return Look{'p', kAirW, kAirH, draw}; };
    auto heli = [](std::function<void(A&, P&)> draw) { return Look{'h', kHeliW, kHeliH, draw}; };
    auto ship = [](std::function<void(A&, P&)> draw) { return Look{'s', kShipW, kShipH, draw}; };
    auto sub = [](std::function<void(A&, P&)> draw) { return Look{'s', kSubW, kSubH, draw}; };
    auto missile = [](std::function<void(A&, P&)> draw) { return Look{'p', kMissileW, kMissileH, draw}; };
    auto site = [](std::function<void(A&, P&)> draw) { return Look{'a', kSiteW, kSiteH, draw}; };
    static const std::map<std::string, Look> looks = {
        {"制空戦闘機", air([](A& a, P& p) { Fighter(a, p, false, false); })},
        {"戦闘攻撃機", air([](A& a, P& p) { Fighter(a, p, false, true); })},
        {"艦上戦闘機", air([](A& a, P& p) { Fighter(a, p, true, false); })},
        {"対地攻撃機", air(AttackJet)},
        {"垂直離着陸機", air(VtolJet)},
        {"戦略爆撃機", air(Bomber)},
        {"電子戦機", air(JammerJet)},
        {"早期警戒機", air(EarlyWarning)},
        {"偵察機", air(ReconJet)},
        {"哨戒機", air(PatrolPlane)},
        {"輸送機", air(TransportPlane)},
        {"給油機", air(Tanker)},
        {"大型迎撃機", air(BigInterceptor)},
        {"要撃機", air(Interceptor)},
        {"無人機", air(Drone)},
        {"攻撃ヘリ", heli(AttackHelicopter)},
        {"輸送ヘリ", heli(UtilityHelicopter)},
        {"タンデムローター", heli(TandemHelicopter)},
        {"観測ヘリ", heli(ScoutHelicopter)},
        {"哨戒ヘリ", heli(NavalHelicopter)},
        {"主力戦車", ground([](A& a, P& p) { MainTank(a, p, false); })},
        {"改良戦車", ground([](A& a, P& p) { MainTank(a, p, true); })},
        {"軽戦車", ground(LightTank)},
        {"歩兵戦闘車", ground(InfantryFightingVehicle)},
        {"装輪装甲車", ground(WheeledCarrier)},
        {"偵察警戒車", ground(ReconCar)},
        {"対戦車ミサイル車", ground(TankDestroyer)},
        {"自走榴弾砲", ground(SelfPropelledHowitzer)},
        {"牽引榴弾砲", ground(TowedHowitzer)},
        {"多連装ロケット", ground(RocketLauncher)},
        {"地対地ミサイル車", ground([](A& a, P& p) { BallisticTruck(a, p, false); })},
        {"自走対空砲", ground(AntiAircraftTank)},
        {"牽引対空砲", ground(TowedAntiAircraftGun)},
        {"近距離対空ミサイル", ground(ShortRangeSam)},
        {"中距離対空ミサイル", ground([](A& a, P& p) { SamVehicle(a, p, false, 2, 40, 46); })},
        {"地対艦ミサイル", ground([](A& a, P& p) { SamVehicle(a, p, false, 3, 14, 54); })},
        {"弾道ミサイル車", ground([](A& a, P& p) { BallisticTruck(a, p, true); })},
        {"レーダー車", ground(RadarTruck)},
        {"補給トラック", ground(SupplyTruck)},
        {"歩兵", ground([](A& a, P&) {
             Squad(a, {Soldier{18}, Soldier{44, 48, 1, 1}, Soldier{72}, Soldier{98, 48, 0, 1}});
         })},
        {"空挺歩兵", ground([](A& a, P&) {
             const Rgba beret = Hex(0x6A2A2E);
             Squad(a, {Soldier{18, 48, 0, 1, Hex(0x66704A), beret, false},
                       Soldier{46, 48, 0, 1, Hex(0x66704A), beret, false},
                       Soldier{74, 48, 1, 1, Hex(0x66704A), beret, false},
                       Soldier{102, 48, 0, 1, Hex(0x66704A), beret, false}});
         })},
        {"山岳歩兵", ground([](A& a, P&) {
             const Rgba snow = Hex(0xB8BCB4), cap = Hex(0x8A8E86);
             Squad(a, {Soldier{18, 48, 0, 2, snow, cap}, Soldier{48, 48, 0, 2, snow, cap},
                       Soldier{78, 48, 1, 2, snow, cap}, Soldier{108, 48, 0, 2, snow, cap}});
         })},
        {"工兵", ground([](A& a, P&) {
             Squad(a, {Soldier{18, 48, 4}, Soldier{48, 48, 2, 1}, Soldier{78, 48, 0, 2},
                       Soldier{106, 48, 2}});
         })},
        {"野戦司令部", ground(CommandPost)},
        {"ホバー偵察車", Look{'h', kGroundW, kGroundH, HoverCar}},
        {"民間人", ground([](A& a, P&) {
             Squad(a, {Soldier{20, 46, 3, 0, Hex(0x8A5A3A), Hex(0x2A2420), false},
                       Soldier{46, 42, 3, 0, Hex(0x3E6A8A), Hex(0x4A3A2A), false},
                       Soldier{74, 48, 3, 1, Hex(0x7A7E70), Hex(0x2A2420), false},
                       Soldier{100, 36, 3, 0, Hex(0xA8463A), Hex(0x3A2A20), false}});
         })},
        {"民間バス", ground(CivilianBus)},
        {"戦艦", ship(Battleship)},
        {"ミサイル巡洋艦", ship(Cruiser)},
        {"駆逐艦", ship(Destroyer)},
        {"護衛艦", ship(Frigate)},
        {"掃海艇", ship(Minesweeper)},
        {"ミサイル艇", ship(MissileBoat)},
        {"航空母艦", ship([](A& a, P& p) { Carrier(a, p, false); })},
        {"ヘリ空母", ship([](A& a, P& p) { Carrier(a, p, true); })},
        {"戦車揚陸艦", ship(LandingShip)},
        {"エアクッション艇", ship(AirCushion)},
        {"輸送艦", ship(CargoShip)},
        {"補給艦", ship(Replenishment)},
        {"攻撃型潜水艦", sub([](A& a, P& p) { Submarine(a, p, 300, 16, 16, false); })},
        {"戦略原潜", sub([](A& a, P& p) { Submarine(a, p, 330, 19, 14, true); })},
        {"小型潜水艇", sub([](A& a, P& p) { Submarine(a, p, 200, 13, 12, false); })},
        {"巡航ミサイル", missile([](A& a, P& p) { Missile(a, p, 30, 250, 7, MissileForm::Cruise); })},
        {"弾道ミサイル", missile([](A& a, P& p) { Missile(a, p, 10, 240, 13, MissileForm::Ballistic); })},
        {"対艦ミサイル", missile([](A& a, P& p) { Missile(a, p, 50, 230, 8, MissileForm::AntiShip); })},
        {"弾道ミサイル基地", site(BallisticSite)},
        {"防空ミサイル基地", site(AirDefenceSite)},
    };
    return looks;
}

// ---------------------------------------------------------------------------------------------
// The "no picture" plate of the weapon panels, 360 × 160 (drawn without a key).

Image NoPicturePlate()
{
    Canvas c(360, 160, 2);
    Backdrop(c, 0, 0, 360, 160, Hex(0x1C2430), Hex(0x0E131A), 3301);
    Recess(c, 8, 8, 344, 144, Hex(0x0C1118));
    // A faint crossed-out frame with the words.
    const Rgba faint = Hex(0x3A4858);
    c.RoundRect(130, 38, 100, 56, 6, faint);
    c.RoundRect(133, 41, 94, 50, 4, Hex(0x0C1118));
    c.Polygon({{140, 84}, {162, 60}, {176, 74}, {190, 62}, {220, 84}}, faint);
    c.Circle(206, 54, 6, faint);
    Heading(c, 0, 360, 106, 14, "画像なし", Hex(0x7A8CA2));
    Image image(360, 160, 0);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

} // namespace

std::vector<PictureJob> UnitSideviewJobs(const std::string& tablePath)
{
    const Table table = ReadTable(tablePath);
    const size_t number = table.Column(tablePath, "絵番号");
    const size_t letter = table.Column(tablePath, "文字");
    const size_t look = table.Column(tablePath, "絵柄");
    const size_t paint = table.Column(tablePath, "塗装");
    std::set<int> seen;
    std::vector<PictureJob> jobs;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const std::vector<std::string>& fields = table.rows[i];
        const std::string where = tablePath + " row " + std::to_string(table.lines[i]);
        const int id = Number(fields[number], where + " 絵番号");
        if (id <= 0 || id > 9999 || !seen.insert(id).second) {
            throw std::runtime_error(where + ": 絵番号 " + fields[number] +
                                     " is not a new number of 1-9999");
        }
        const auto l = Looks().find(fields[look]);
        if (l == Looks().end()) {
            throw std::runtime_error(where + ": no look " + fields[look]);
        }
        if (fields[letter] != std::string(1, l->second.letter)) {
            throw std::runtime_error(where + ": the look " + fields[look] + " is drawn as \"" +
                                     l->second.letter + "\"");
        }
        const auto p = Paints().find(fields[paint]);
        if (p == Paints().end()) {
            throw std::runtime_error(where + ": no paint " + fields[paint]);
        }
        jobs.push_back([id, &look = l->second, &paint = p->second] {
            const Image left = DrawLook(look, paint);
            char name[32];
            std::snprintf(name, sizeof name, "%04d%c_L.bmp", id, look.letter);
            std::vector<Picture> out = {{"qvunit", name, left, false}};
            std::snprintf(name, sizeof name, "%04d%c_R.bmp", id, look.letter);
            out.push_back({"qvunit", name, Mirrored(left), false});
            return out;
        });
    }
    jobs.push_back([] { return std::vector<Picture>{{"qvunit", "0000.bmp", NoPicturePlate(), false}}; });
    return jobs;
}

} // namespace wgpic
