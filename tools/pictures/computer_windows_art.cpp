/// @file
/// The computer player's window pictures. The cell layout of "think.bmp" (680 × 248) is the one
/// the think-progress window cuts:
///   backgrounds 296 × 88 at (0, 0) normal, (296, 0) network game, (296, 160) automatic mode,
///     each with the empty bar at (80, 42) 200 × 16;
///   animation frame f (0-5) at (200 + 80 f, 88) 72 × 68 and its strip at (272 + 80 f, 88) 8 × 30;
///   filled bars 200 × 16 at (0, 88 + 16 r), r 0-7 the camps, 8 the civilians, 9 grey;
///   stop buttons 48 × 24 at x 200 (running) / 248 (paused), y 160 normal, 184 highlighted, and
///   at (200, 208) / (248, 208) the automatic mode's button, normal and highlighted.
#include "tools/pictures/computer_windows_art.h"

#include <array>
#include <cmath>
#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/sheets.h"

namespace wgpic {

namespace {

constexpr float kPi = 3.14159265f;

/// The brushed dark steel of both windows, with a bevelled rim.
void SteelPanel(Canvas& c, float w, float h, Colour top, Colour bottom, uint32_t seed)
{
    c.PaintAll([&](float x, float y, Rgba& out) {
        Rgba base = Mix(Hex(top), Hex(bottom), y / h);
        // Fine horizontal brushing and a faint grain.
        const float brush = 0.97f + 0.05f * HexNoise(x * 0.25f, y * 4.0f, 24, 3, 2, seed);
        out = Scale(base, brush);
        return true;
    });
    c.Paint(0, 0, w, h, [&](float x, float y, Rgba& out) {
        const float e = std::min(std::min(x, w - x), std::min(y, h - y));
        if (e > 3) {
            return false;
        }
        const bool lit = x < w - e - 0.5f && y < h - e - 0.5f && (x < 3 || y < 3);
        out = e < 1 ? Hex(0x080A0E) : lit ? Hex(0x9AAEC8) : Hex(0x2A3446);
        return true;
    });
}

/// A sunken well (picture area, bar, text box).
void Well(Canvas& c, float x, float y, float w, float h, Colour face)
{
    c.Rect(x - 1, y - 1, w + 2, h + 2, Hex(0x0A0D12));
    c.Rect(x, y, w + 1, h + 1, Hex(0x6A7A90));
    c.Rect(x, y, w, h, Hex(face));
}

/// The empty progress bar: a dark glass groove with tick marks every tenth.
void EmptyBar(Canvas& c, float x, float y)
{
    c.Paint(x, y, x + 200, y + 16, [&](float px, float py, Rgba& out) {
        const float t = (py - y) / 16.0f;
        out = Mix(Hex(0x06090E), Hex(0x1C2430), 0.5f + 0.5f * std::cos(t * kPi));
        const float tick = std::fmod(px - x, 20.0f);
        if (tick < 1 && (py - y) > 11) {
            out = Hex(0x3C4A5E);
        }
        return true;
    });
}

/// A filled bar of camp colour @p colour: glossy, with a lighter top half and moving stripes
/// that read as work in progress.
void FilledBar(Canvas& c, float x, float y, Colour colour)
{
    const Rgba base = Hex(colour);
    c.Paint(x, y, x + 200, y + 16, [&](float px, float py, Rgba& out) {
        const float t = (py - y) / 16.0f;
        Rgba col = Scale(base, 0.55f + 0.55f * (1 - t));
        if (t < 0.45f) {
            col = Mix(col, Rgb(1, 1, 1), 0.35f * (1 - t / 0.45f));
        }
        const float stripe = std::fmod(px - x + (py - y), 12.0f);
        if (stripe < 5) {
            col = Scale(col, 1.08f);
        }
        if (py - y < 1 || py - y >= 15) {
            col = Scale(base, 0.35f);
        }
        out = col;
        return true;
    });
}

/// One frame of the radar scope: the beam at angle @p frame × 60 degrees with its fading wake,
/// rings and cross-hairs, and three contacts that light up as the beam passes.
void RadarFrame(Canvas& c, int frame)
{
    const float cx = 36, cy = 34, r = 31;
    const float beam = frame * kPi / 3.0f;
    c.Fill(Hex(0x0C1410));
    c.Paint(0, 0, 72, 68, [&](float x, float y, Rgba& out) {
        const float dx = x - cx, dy = y - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > r + 2.5f) {
            // The bezel around the scope.
            const float v = 0.22f + 0.08f * std::sin((x + y) * 0.2f);
            out = Grey(v);
            return true;
        }
        if (d > r) {
            out = Hex(0x707C88);
            return true;
        }
        // Phosphor green, darker toward the rim.
        Rgba col = Mix(Hex(0x0E3A1C), Hex(0x041408), d / r);
        // The beam and its wake trailing behind it (clockwise sweep).
        float a = std::atan2(dy, dx);
        float behind = beam - a;
        while (behind < 0) {
            behind += 2 * kPi;
        }
        while (behind >= 2 * kPi) {
            behind -= 2 * kPi;
        }
        if (behind < 1.6f) {
            col = Mix(col, Hex(0x58F090), 0.85f * (1 - behind / 1.6f));
        }
        // Range rings and cross-hairs.
        for (float ring : {r / 3, 2 * r / 3}) {
            if (std::fabs(d - ring) < 0.5f) {
                col = Mix(col, Hex(0x3CC070), 0.6f);
            }
        }
        if (std::fabs(dx) < 0.45f || std::fabs(dy) < 0.45f) {
            col = Mix(col, Hex(0x3CC070), 0.45f);
        }
        out = col;
        return true;
    });
    // Contacts: bright just after the beam passed them.
    const float contacts[3][2] = {{0.7f, 0.55f}, {2.5f, 0.8f}, {4.3f, 0.35f}};
    for (const auto& contact : contacts) {
        float behind = beam - contact[0];
        while (behind < 0) {
            behind += 2 * kPi;
        }
        const float glow = std::max(0.15f, 1 - behind / (1.5f * kPi));
        const float px = cx + std::cos(contact[0]) * contact[1] * r;
        const float py = cy + std::sin(contact[0]) * contact[1] * r;
        c.Circle(px, py, 2.2f, WithAlpha(Hex(0xB8FFC8), glow));
        c.Circle(px, py, 1.0f, WithAlpha(Rgb(1, 1, 1), glow));
    }
    // A glint on the glass.
    c.Ellipse(cx - 12, cy - 15, 9, 4, Rgb(1, 1, 1, 0.10f));
}

/// The strip beside the scope: a column of five lamps, one more lit each frame.
void LampStrip(Canvas& c, int frame)
{
    c.Fill(Hex(0x161C24));
    for (int i = 0; i < 5; ++i) {
        const bool lit = (frame + i) % 6 < 3;
        const float y = 3 + i * 5.5f;
        c.Circle(4, y + 2, 2.1f, lit ? Hex(0xFFB030) : Hex(0x4A3418));
        if (lit) {
            c.Circle(3.4f, y + 1.4f, 0.8f, Rgb(1, 1, 0.8f));
        }
    }
}

/// A stop button face: an illuminated key with its label.
void StopButton(Image& image, int x, int y, const std::string& label, Colour face, bool lit)
{
    Canvas c(48, 24);
    const Rgba f = Hex(face);
    c.Fill(Hex(0x0A0D12));
    c.RoundRect(1, 1, 46, 22, 4, Scale(f, 0.45f));
    c.Paint(2, 2, 46, 22, [&](float, float py, Rgba& out) {
        const float t = (py - 2) / 20.0f;
        out = Scale(f, (lit ? 1.25f : 0.95f) - 0.35f * t);
        return true;
    });
    c.Clip([](float px, float py) {
        const float dx = std::max(0.0f, std::max(6 - px, px - 42));
        const float dy = std::max(0.0f, std::max(6 - py, py - 18));
        return dx * dx + dy * dy <= 25.0f ? 1.0f : 0.0f;
    });
    const int width = TextWidth(12, label);
    PaintText(c, (48 - width) / 2.0f + 0.7f, 6.7f, 12, label, Rgb(0, 0, 0, 0.55f));
    PaintText(c, (48 - width) / 2.0f, 6, 12, label,
              lit ? Rgb(1, 1, 0.85f) : Rgb(0.95f, 0.95f, 0.95f));
    if (lit) {
        c.Rect(4, 3, 40, 1.2f, Rgb(1, 1, 1, 0.5f));
    }
    c.Resolve(image, x, y, {}, Image::kNoKey);
}

/// One background of the think window with its caption.
void ThinkBackground(Image& image, int x, int y, const std::string& caption, Colour accent,
                     uint32_t seed)
{
    Canvas c(296, 88);
    SteelPanel(c, 296, 88, 0x3A4658, 0x1C2330, seed);
    Well(c, 8, 12, 80, 68, 0x0C1410);
    EmptyBar(c, 80, 42);
    // The caption plate under the bar, and a thin accent line above it.
    c.Rect(96, 14, 128, 22, Hex(0x141A24));
    c.Rect(96, 35, 128, 1, Hex(accent));
    PaintText(c, 102, 18, 14, caption, Hex(0xF2E6C4));
    c.Rect(80, 62, 200, 18, Hex(0x141A24));
    PaintText(c, 86, 65, 12, "思考の進み具合", Hex(0x9AAEC8));
    c.Rect(80, 79, 200, 1, Hex(accent, 0.7f));
    c.Resolve(image, x, y, {}, Image::kNoKey);
}

Image ThinkSheet()
{
    Image sheet(680, 248, 0x1C2330);
    ThinkBackground(sheet, 0, 0, "コンピュータ思考中", 0x4C8CD8, 7101);
    ThinkBackground(sheet, 296, 0, "通信相手の手番", 0x40B070, 7102);
    ThinkBackground(sheet, 296, 160, "オート移動中", 0xE0A030, 7103);
    for (int f = 0; f < 6; ++f) {
        Canvas frame(72, 68);
        RadarFrame(frame, f);
        frame.Resolve(sheet, 200 + 80 * f, 88, {}, Image::kNoKey);
        Canvas strip(8, 30);
        LampStrip(strip, f);
        strip.Resolve(sheet, 272 + 80 * f, 88, {}, Image::kNoKey);
    }
    for (int row = 0; row < 10; ++row) {
        Canvas bar(200, 16);
        FilledBar(bar, 0, 0, kCampColours[row < 8 ? row : 8]);
        bar.Resolve(sheet, 0, 88 + 16 * row, {}, Image::kNoKey);
    }
    StopButton(sheet, 200, 160, "中断", 0xB03A30, false);
    StopButton(sheet, 248, 160, "再開", 0x2F8A48, false);
    StopButton(sheet, 200, 184, "中断", 0xB03A30, true);
    StopButton(sheet, 248, 184, "再開", 0x2F8A48, true);
    StopButton(sheet, 200, 208, "解除", 0xC08020, false);
    StopButton(sheet, 248, 208, "解除", 0xC08020, true);
    return sheet;
}

/// The auto-move window: buttons at (12, 12), (12, 38), (12, 64), (96, 64) and (196, 64), the
/// black name box (88, 16)-(282, 30) and the count at (239, 38)-(257, 50).
Image AutoMoveBackground()
{
    Image image(296, 100);
    Canvas c(296, 100);
    SteelPanel(c, 296, 100, 0x3A4658, 0x1C2330, 7201);
    // Wells under the buttons, so that a button's edge sits in a recess.
    for (const auto& r : {std::array<float, 4>{11, 11, 66, 26},
                          {11, 37, 66, 26},
                          {11, 63, 66, 26},
                          {95, 63, 90, 26},
                          {195, 63, 90, 26}}) {
        c.Rect(r[0], r[1], r[2], r[3], Hex(0x10141A));
    }
    PaintText(c, 90, 3, 11, "先頭の部隊", Hex(0x9AAEC8));
    c.Rect(87, 15, 196, 16, Hex(0x6A7A90));
    c.Rect(88, 16, 194, 14, Hex(0x000000));
    PaintText(c, 96, 38, 12, "マークした部隊", Hex(0xF2E6C4));
    c.Rect(237, 36, 22, 16, Hex(0x6A7A90));
    c.Rect(238, 37, 20, 14, Hex(0x0A0D12));
    PaintText(c, 262, 38, 12, "隊", Hex(0xF2E6C4));
    c.Rect(96, 55, 186, 1, Hex(0xE0A030, 0.8f));
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

} // namespace

std::vector<Picture> ComputerWindowPictures()
{
    return {{"qvbmp", "think.bmp", ThinkSheet(), false},
            {"qvbmp", "automove.bmp", AutoMoveBackground(), false}};
}

} // namespace wgpic
