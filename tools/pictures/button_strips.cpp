/// @file
/// The strips of the picture buttons: every family member's faces drawn where the buttons cut
/// them (framework/sprite_cuts.h), labelled from content/button_labels.csv, and the dialog faces
/// that share some of the strips.
#include "tools/pictures/button_strips.h"
#include "tools/pictures/roster_art.h"
#include "tools/pictures/editor_faces.h"
#include "tools/pictures/notice_pictures.h"

#include <algorithm>
#include <map>

#include "framework/sprite_cuts.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"

namespace wgpic {

namespace {

// ButtonFace hands this to its canvas, while Panel passes 1, so a change here alters the button
// faces and leaves the panels as they are.
constexpr int kSamples = 3;

} // namespace

// Builds the face in layers, each over the last: ground, dark plate, gradient, bevel, focus ring,
// label. The canvas is only returned; DrawFaceAt places it on a strip.
Canvas ButtonFace(int width, int height, Face face, const std::string& label, bool keyedCorners)
{
    Canvas c(width, height, kSamples);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The corner shrinks with low buttons: 24 high gives 4 (24 / 5 is 4.8, capped), 16 high gives
    // 3.2.
    const float radius = std::min(4.0f, h / 5);
    // With keyed corners nothing is painted outside the rounded plate; DrawFaceAt then resolves
    // the canvas with the magenta key.
    if (!keyedCorners) {
        c.Fill(Hex(0x141A22));
    }
    Rgba top, bottom;
    switch (face) {
    case Face::Normal:
        top = Hex(0x5C7090), bottom = Hex(0x2C3A50);
        break;
    case Face::Focus:
        top = Hex(0x7088AA), bottom = Hex(0x3A4A64);
        break;
    case Face::Pushed:
        top = Hex(0x1E2838), bottom = Hex(0x3E4E68);
        break;
    case Face::Disabled:
        top = Hex(0x50545A), bottom = Hex(0x383C42);
        break;
    }
    // The dark plate fills the whole face and the gradient below stays one pixel inside it, which
    // leaves a one-pixel dark outline.
    c.RoundRect(0, 0, w, h, radius + 1, Hex(0x0A0E14));
    c.Paint(1, 1, w - 1, h - 1, [&](float x, float y, Rgba& out) {
        const float r = radius;
        // qx and qy measure how far a point lies beyond the nearest corner's centre, and are 0
        // along the straight sides. With w 72 and r 4 the centres are at x 5 and 67; the point (2,
        // 2) gives 3 and 3, and 18 > 16 leaves it to the outline.
        const float qx = std::max(std::max(1 + r - x, x - (w - 1 - r)), 0.0f);
        const float qy = std::max(std::max(1 + r - y, y - (h - 1 - r)), 0.0f);
        if (qx * qx + qy * qy > r * r) {
            return false;
        }
        // Runs from 0 at the top of the inner plate to 1 at its bottom; the lower bound keeps a
        // face two pixels high from dividing by zero.
        const float t = (y - 1) / std::max(1.0f, h - 2);
        out = Mix(top, bottom, t);
        // A sheen over the upper half.
        if (face != Face::Pushed && t < 0.45f) {
            // The sheen starts at a tenth white and reaches zero exactly at t 0.45, so it ends
            // without a visible edge.
            out = Mix(out, Grey(1), 0.10f * (1 - t / 0.45f));
        }
        return true;
    });
    // Bevel: light above and left, dark below and right (the other way round when pushed).
    const Rgba light = Rgb(1, 1, 1, face == Face::Disabled ? 0.15f : 0.35f);
    const Rgba dark = Rgb(0, 0, 0, 0.45f);
    const bool in = face == Face::Pushed;
    c.Rect(radius, 1, w - 2 * radius, 1, in ? dark : light);
    c.Rect(1, radius, 1, h - 2 * radius, in ? dark : light);
    c.Rect(radius, h - 2, w - 2 * radius, 1, in ? light : dark);
    c.Rect(w - 2, radius, 1, h - 2 * radius, in ? light : dark);
    if (face == Face::Focus) {
        c.Paint(0, 0, w, h, [&](float x, float y, Rgba& out) {
            // e is the distance to the nearest side, so the band from 1.8 to 2.8 is a one-pixel
            // gold ring just inside the bevel.
            const float e = std::min(std::min(x, w - x), std::min(y, h - y));
            if (e < 1.8f || e > 2.8f) {
                return false;
            }
            out = Hex(0xF0C850, 0.9f);
            return true;
        });
    }
    if (!label.empty()) {
        // Starts at 14, or less on low faces (16 high starts at 10), and shrinks until the label
        // leaves 6 pixels of the width free. It stops at 8, so a label too wide even then is still
        // drawn at 8.
        int size = std::min(14, height - 6);
        while (size > 8 && TextWidth(size, label) > width - 6) {
            --size;
        }
        const float tw = static_cast<float>(TextWidth(size, label));
        // A pushed face moves its label one pixel right and down, in step with the reversed bevel.
        const float x = (w - tw) / 2 + (in ? 1 : 0);
        const float y = (h - size) / 2 - 1 + (in ? 1 : 0);
        const Rgba ink = face == Face::Disabled ? Grey(0.62f)
                         : face == Face::Focus  ? Hex(0xFFF4D0)
                                                : Grey(0.96f);
        // The shadow has to come before the text, which covers all but its lower right edge.
        PaintText(c, x + 1, y + 1, size, label, Rgb(0, 0, 0, 0.7f));
        PaintText(c, x, y, size, label, ink);
    }
    return c;
}

// Draws in the panel's own coordinates and moves to (x, y) only in Resolve, so the grid and the
// shading look the same wherever the panel lands.
void Panel(Image& image, int x, int y, int width, int height, const std::string& title)
{
    Canvas c(width, height, 1);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.PaintAll([&](float px, float py, Rgba& out) {
        const float t = py / h;
        Rgba base = Mix(Hex(0x26344A), Hex(0x141C28), t);
        // A faint map grid, so the panel reads as a military display.
        const float gx = std::fmod(px, 24.0f), gy = std::fmod(py, 24.0f);
        if (gx < 1 || gy < 1) {
            base = Mix(base, Hex(0x4A6A8A), 0.25f);
        }
        base = Scale(base, 0.96f + 0.06f * HexNoise(px, py, 48, 3, 2, 4401));
        out = base;
        return true;
    });
    c.Paint(0, 0, w, h, [&](float px, float py, Rgba& out) {
        const float e = std::min(std::min(px, w - px), std::min(py, h - py));
        if (e > 3) {
            return false;
        }
        // Three one-pixel bands from the outside in: near black, pale steel, dark steel. The title
        // bar starts at 3 so as not to cover them.
        out = e < 1 ? Hex(0x0A0E14) : e < 2 ? Hex(0x8CA0BC) : Hex(0x3A4C66);
        return true;
    });
    if (!title.empty()) {
        c.Rect(3, 3, w - 6, 20, Hex(0x34506E));
        PaintText(c, 9, 6, 14, title, Hex(0xF0E4C0));
    }
    c.Resolve(image, x, y, {}, Image::kNoKey);
}

namespace {

// The zero defaults matter: a strip missing from the table in StripSizes starts at 0 × 0 and grows
// from there.
struct StripSize {
    int width = 0, height = 0;
};

// Starts from the table's minimums and enlarges each strip until every cut of every family fits.
// Strips that ButtonStrips does not draw are listed too; it filters them with OwnStrip.
std::map<std::string, StripSize> StripSizes()
{
    // The least each strip must hold beyond its buttons (dialog faces and other users' cells).
    std::map<std::string, StripSize> sizes = {
        {"event.bmp", {856, 384}},       {"tool_btn.bmp", {1560, 66}},
        {"edit_btn.bmp", {784, 516}},    {"filltroop.bmp", {496, 264}},
        {"supplytroop.bmp", {496, 228}}, {"income.bmp", {376, 168}},
        {"list_weap.bmp", {472, 48}},    {"automove_sub.bmp", {368, 48}},
        {"btn_merge.bmp", {216, 48}},    {"country.bmp", {1024, 704}},
    };
    for (int f = 0; f < SPRITE_FAMILY_COUNT; ++f) {
        const auto family = static_cast<zkSpriteFamily>(f);
        const int first = zkSpriteFamilyFirstIndex(family);
        for (int i = first; i < first + zkSpriteFamilyIndexCount(family); ++i) {
            const zkSpriteCut cut = zkSpriteCutOf(family, i);
            StripSize& size = sizes[cut.strip];
            for (const zkSpriteRect& r : {cut.normal, cut.pushed, cut.disabled, cut.focus}) {
                // right and bottom are exclusive, so the largest of them is the size itself: a cut
                // ending at right 900 would widen "event.bmp" from 856 to 900. The focus cut
                // counts even where hasFocus is false.
                size.width = std::max(size.width, r.right);
                size.height = std::max(size.height, r.bottom);
            }
        }
    }
    return sizes;
}

/// Strips made elsewhere (the info panel's, the information windows' and the camp marks).
bool OwnStrip(const std::string& strip)
{
    // True for the strips ButtonStrips draws, false for the three named here.
    return strip != "panel_btn.bmp" && strip != "info_btn.bmp" && strip != "cmark18_14.bmp";
}

void DrawFaceAt(Image& image, const zkSpriteRect& rect, int width, int height, Face face,
                const std::string& label, bool keyed)
{
    // A cut lower than the button shortens the face, which keeps it out of the cells below; the
    // width is taken as given.
    const int h = std::min(height, rect.bottom - rect.top);
    Canvas canvas = ButtonFace(width, h, face, label, keyed);
    canvas.Resolve(image, rect.left, rect.top, {}, keyed ? kMagenta : Image::kNoKey);
}

} // namespace

// Paints in a fixed order: blank strips, dialog faces, button faces, then the camp colours and
// selection bars over them. The strips.at calls throw for an unknown name, so a strip used by name
// here must come out of StripSizes and pass OwnStrip.
std::vector<Picture> ButtonStrips(const std::vector<ButtonLabel>& labels)
{
    std::map<std::pair<std::string, int>, std::string> text;
    for (const ButtonLabel& label : labels) {
        // If a family and index occur twice, the later label replaces the earlier.
        text[{label.family, label.index}] = label.text;
    }
    std::map<std::string, Image> strips;
    for (const auto& [name, size] : StripSizes()) {
        if (OwnStrip(name)) {
            // The same ground colour as ButtonFace puts behind its plates, so the unkeyed corners
            // merge with the strip.
            strips.emplace(name, Image(size.width, size.height, 0x141A22));
        }
    }
    // The dialog faces first: the buttons go over them where they share rows.
    PaintDialogFaces(strips);
    PaintCountryPage(strips.at("country.bmp"));
    // Clears x 768 to 856 down to y 72, where the first camp mark begins. It must run before the
    // button loop, or it would wipe out faces drawn there.
    strips.at("event.bmp").Fill(768, 0, 88, 72, kMagenta);
    for (int f = 0; f < SPRITE_FAMILY_COUNT; ++f) {
        const auto family = static_cast<zkSpriteFamily>(f);
        const int first = zkSpriteFamilyFirstIndex(family);
        for (int i = first; i < first + zkSpriteFamilyIndexCount(family); ++i) {
            const zkSpriteCut cut = zkSpriteCutOf(family, i);
            // These strips have no image in the map, so the lookup below would throw.
            if (!OwnStrip(cut.strip)) {
                continue;
            }
            Image& image = strips.at(cut.strip);
            const auto found = text.find({zkSpriteFamilyName(family), i});
            // A button without a label gets an empty text, and ButtonFace then draws the bare
            // plate.
            const std::string label = found != text.end() ? found->second : "";
            const bool keyed = family == SPRITE_EVENT88X24;
            // Later faces win where two share a place: the disabled face is often the pushed or
            // the normal one.
            DrawFaceAt(image, cut.disabled, cut.width, cut.height, Face::Disabled, label, keyed);
            DrawFaceAt(image, cut.pushed, cut.width, cut.height, Face::Pushed, label, keyed);
            if (cut.hasFocus) {
                DrawFaceAt(image, cut.focus, cut.width, cut.height, Face::Focus, label, keyed);
            }
            DrawFaceAt(image, cut.normal, cut.width, cut.height, Face::Normal, label, keyed);
        }
    }
    // The camps' colour marks of the briefing's camp choice, camp i at (768, 72 + 20 i).
    const Colour campMarks[8] = {0x2858D0, 0xD02828, 0x28A048, 0xE0C028,
                                 0x8038C0, 0x28B0C8, 0xE07828, 0xD038A8};
    // The briefing's camp buttons latch: the chosen camp's button (the pressed face) wears a gold
    // rim, so that the choice reads at a glance beside the others.
    for (int i = zkSpriteFamilyFirstIndex(SPRITE_EVENT88X24);
         i < zkSpriteFamilyFirstIndex(SPRITE_EVENT88X24) + zkSpriteFamilyIndexCount(SPRITE_EVENT88X24);
         ++i) {
        // Only the pushed cut is rimmed, and only after all faces are drawn, since a later face
        // would cover the gold.
        const zkSpriteRect face = zkSpriteCutOf(SPRITE_EVENT88X24, i).pushed;
        Image& image = strips.at(zkSpriteCutOf(SPRITE_EVENT88X24, i).strip);
        const int w = face.right - face.left;
        const int h = face.bottom - face.top;
        for (int inset : {2, 3}) {
            const Colour gold = inset == 2 ? 0xF0C850 : 0xA08030;
            // Each line stops one pixel short of the corner, which rounds the rim. With w 88 and
            // inset 2 it covers left + 3 to left + 84, while the upright lines stand at left + 2
            // and left + 85.
            image.Fill(face.left + inset + 1, face.top + inset, w - 2 * inset - 2, 1, gold);
            image.Fill(face.left + inset + 1, face.bottom - 1 - inset, w - 2 * inset - 2, 1, gold);
            image.Fill(face.left + inset, face.top + inset + 1, 1, h - 2 * inset - 2, gold);
            image.Fill(face.right - 1 - inset, face.top + inset + 1, 1, h - 2 * inset - 2, gold);
        }
    }
    // The registration screen's camp toggles carry their camp's colour; pushed, it sits lower
    // and darker in the pressed face.
    for (int i = 0; i < 8; ++i) {
        // Camp i is cell i of this family, so the order of campMarks must follow the order of the
        // cells.
        const zkSpriteCut cut = zkSpriteCutOf(SPRITE_EDITBTN20X16, i);
        Image& image = strips.at(cut.strip);
        for (const zkSpriteRect& face : {cut.normal, cut.focus}) {
            // A 12 × 8 swatch at (4, 4) sits centred in a 20 × 16 face: a dark edge, the camp's
            // colour inside it and two lighter rows on top.
            image.Fill(face.left + 4, face.top + 4, 12, 8, Shade(campMarks[i], 60));
            image.Fill(face.left + 5, face.top + 5, 10, 6, campMarks[i]);
            image.Fill(face.left + 5, face.top + 5, 10, 2, Shade(campMarks[i], 135));
        }
        // One pixel further right and down than on the normal face, the same shift ButtonFace
        // gives a pushed label.
        image.Fill(cut.pushed.left + 5, cut.pushed.top + 5, 12, 8, Shade(campMarks[i], 45));
        image.Fill(cut.pushed.left + 6, cut.pushed.top + 6, 10, 6, Shade(campMarks[i], 80));
    }
    for (int i = 0; i < 8; ++i) {
        Image& event = strips.at("event.bmp");
        // The marks are 20 apart and 20 high, so they stack without gaps from y 72 to 232.
        event.Fill(768, 72 + 20 * i, 20, 20, 0x101418);
        event.Fill(770, 74 + 20 * i, 16, 16, Shade(campMarks[i], 70));
        event.Fill(771, 75 + 20 * i, 14, 14, campMarks[i]);
        event.Fill(771, 75 + 20 * i, 14, 4, Shade(campMarks[i], 130));
    }
    // The selection bars of the preset lists' rows and the production-type list's rows.
    SelectionBar(strips.at("edit_btn.bmp"), 0, 320, 232, 20);
    SelectionBar(strips.at("edit_btn.bmp"), 0, 280, 464, 20);
    std::vector<Picture> out;
    for (auto& [name, image] : strips) {
        // The map is sorted, so the pictures come out in order of strip name, whatever the order
        // of the families.
        out.push_back({"qvbmp", name, image, false});
    }
    return out;
}

} // namespace wgpic
