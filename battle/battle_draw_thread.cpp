/// @file
/// One step of the battle scene's drawing thread.
#include "battle/battle_draw_thread.h"

#include <algorithm>
#include <cstring>

#include "battle/battle_clock.h"
#include "battle/battle_layout.h"
#include "battle/battle_scene_state.h"
#include "framework/bitmap.h"

// Runs in a fixed order: start the clock if needed, note the step's time, then either hold the
// clock (paused) or draw. The caller may step as often as it likes, since a picture is made only
// when the frame number changes.
KVWCBattleStepResult StepBattleClock(KVWCBattleClockState& clock, const KVWCBattleScript& script,
                                     int64_t now, KVWCBattleFramePainter& painter)
{
    KVWCBattleStepResult result;
    if (clock.frame < 0) {
        return result;
    }
    // With start equal to now the first unpaused step computes frame 0. Both step times are
    // cleared so that a pause at once does not count time from an earlier fight.
    if (clock.start == -1) {
        clock.start = now;
        clock.fastMark = 0;
        clock.previousStep = 0;
        clock.currentStep = 0;
        result.firstStep = true;
    }
    clock.previousStep = clock.currentStep;
    clock.currentStep = now;
    if (clock.paused) {
        // While paused, start moves on by the time since the last step, so that time never counts
        // as playing time: steps at 1000 and 1040 ms move it by 40.
        clock.frame = clock.lastDrawn;
        const int64_t passed = clock.currentStep - clock.previousStep;
        if (clock.previousStep != 0 && passed > 0) {
            clock.start += passed;
        }
        // Taken after start was moved, so the time up to this step still belongs to the pause and
        // the next step goes on from the frame held.
        if (clock.resumeRequest) {
            clock.paused = false;
            clock.resumeRequest = false;
        }
    } else {
        clock.frame = BattleFrameAt(clock.start, clock.fastMark, now);
        if (clock.frame != clock.lastDrawn) {
            // Past the end the last picture is repeated; the lower bound covers a script without
            // frames. The phase is limited too, as it indexes each side's phase script.
            const int drawn = std::max(0, BattleDrawnFrame(clock.frame, script.totalFrames));
            const int phase = std::min(drawn / kBattlePhaseFrames, kBattlePhases - 1);
            for (int side = 0; side < 2; ++side) {
                const KVWCBattleSideAnim& self = script.sides[side];
                const KVWCBattleSideAnim& other = script.sides[1 - side];
                // An empty side gets neither names nor an overlay, only its plain picture.
                if (self.script[phase] == PHASE_EMPTY) {
                    painter.DrawPlain(side);
                    continue;
                }
                // The routine comes first: it paints the background, and a hit found in it can set
                // the blink start that DrawNames reads in the same frame. The overlay comes last
                // and covers the names too.
                painter.DrawRoutine(drawn, side, phase);
                painter.DrawNames(drawn, side);
                if (other.effectKind == kEffectImpactOverlay &&
                    self.script[phase] == PHASE_BE_HIT) {
                    painter.DrawImpactOverlay(drawn - phase * kBattlePhaseFrames, side);
                }
            }
            painter.Present();
            // Keeps the clock's frame, not the limited one, because the comparison above is made
            // with the clock's frame.
            clock.lastDrawn = clock.frame;
            result.drew = true;
        }
    }
    if (result.firstStep) {
        painter.PlaySound(0, kBattleOpeningSound);
        painter.PlaySound(1, kBattleOpeningSound);
    }
    // Tests the clock's frame: with 90 frames, frame 89 is the last picture and 90 ends the fight.
    // Later steps can report it again; ClaimBattleFightEnd lets just one claim through.
    result.over = clock.frame >= script.totalFrames;
    return result;
}

int64_t BattleStepWait(const KVWCBattleClockState& clock, int64_t now)
{
    constexpr int64_t kFrameTime = 1000 / kBattleFramesPerSecond + 1;
    // A stopped, paused or fast clock has no next frame worth computing here, so the thread looks
    // again after 1 ms.
    if (clock.frame < 0 || clock.start < 0 || clock.paused || clock.fastMark != 0) {
        return 1;
    }
    // The first millisecond of the next frame: frame f starts where (t * 30) / 1000 reaches f.
    const int64_t next = BattleFrameAt(clock.start, 0, now) + 1;
    // Rounds up to the millisecond where the frame begins. With start 0 and now 40 the clock is at
    // frame 1; frame 2 is due at 2029 / 30 = 67, a wait of 27 ms.
    const int64_t due = clock.start + (next * 1000 + kBattleFramesPerSecond - 1) /
                                          kBattleFramesPerSecond;
    return std::clamp<int64_t>(due - now, 1, kFrameTime);
}

uint32_t OpenBattleFight(KVWCBattleFightState& fight)
{
    // The serial goes up with every fight, so a message still on its way from the last one no
    // longer matches.
    ++fight.serial;
    if (fight.serial == 0) {
        fight.serial = 1; // 0 names no fight
    }
    fight.open = true;
    fight.ending = false;
    return fight.serial;
}

// Sets only the ending flag. The fight stays open, so IsCurrentBattleFight still accepts the
// serial when the end message arrives. On false, serial is left untouched.
bool ClaimBattleFightEnd(KVWCBattleFightState& fight, uint32_t& serial)
{
    if (!fight.open || fight.ending) {
        return false;
    }
    fight.ending = true;
    serial = fight.serial;
    return true;
}

bool IsCurrentBattleFight(const KVWCBattleFightState& fight, uint32_t serial)
{
    return fight.open && serial == fight.serial;
}

namespace {

/// Where the names and the icon stand in a 500-pixel buffer; a wide buffer moves them right.
constexpr int kWideNameOffset = 190;
constexpr POINT kTroopNameAt = {150, 25};
constexpr POINT kWeaponNameAt = {150, 256};
constexpr POINT kIconAt = {130, 26};

// Draws the text three times, the two shadow copies first so that the coloured one lies on top.
// The DC's transparent background mode matters: opaque text boxes would wipe out the copies below.
void DrawShadowedText(HDC dc, int x, int y, const char* text, COLORREF colour)
{
    const int length = static_cast<int>(std::strlen(text));
    SetTextColor(dc, kBattleNameShadow);
    TextOutA(dc, x + 1, y + 1, text, length);
    TextOutA(dc, x + 2, y + 2, text, length);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text, length);
}

} // namespace

void DrawBattleNames(HDC dc, const KVWCBattleCanvas& canvas, const KVWCBattleSideAnim& side,
                     int otherBlinkStart, int frame, const KVWCBattleCanvas& icons)
{
    // In a wide buffer the troop name starts at x = 190 + 150 = 340.
    const int d = canvas.width > kBattleWindowWidth ? kWideNameOffset : 0;
    const COLORREF colour =
        IsBattleNameRed(frame, otherBlinkStart) ? kBattleNameBlinkColour : kBattleNameColour;
    DrawShadowedText(dc, d + kTroopNameAt.x, kTroopNameAt.y, side.troopName, colour);
    DrawShadowedText(dc, d + kWeaponNameAt.x, kWeaponNameAt.y, side.weaponName, colour);
    // Camps 0-7 use rows 1-8 and any other value the civilians' row 0. Picture kind 3 of camp 2
    // gives the cell at (48, 48).
    const KVWCCell cell = {side.pictureKind * kBattleIconSize,
                           (side.camp >= 0 && side.camp < 8 ? side.camp + 1 : 0) * kBattleIconSize,
                           kBattleIconSize, kBattleIconSize};
    if (icons.IsEmpty() || side.pictureKind < 0 || cell.x + cell.w > icons.width ||
        cell.y + cell.h > icons.height) {
        return;
    }
    // The text went through GDI; the icon goes into the same pixels directly.
    GdiFlush();
    DrawKeyed(canvas, d + kIconAt.x, kIconAt.y, icons, cell);
}

void KVWCBattleBufferPainter::DrawPlain(int side)
{
    DrawBattleEmptySide(context, side);
}

void KVWCBattleBufferPainter::DrawRoutine(int frame, int side, int phase)
{
    DrawBattleSideFrame(context, frame, side, phase);
}

// The colour depends on the other side's blinkStart: the names of the side that was hit blink, not
// those of the side that scored.
void KVWCBattleBufferPainter::DrawNames(int frame, int side)
{
    const KVWCBattleScript& script = *context.script;
    DrawBattleNames(dc[side], context.canvas[side], script.sides[side],
                    script.sides[1 - side].blinkStart, frame, icons);
}

void KVWCBattleBufferPainter::DrawImpactOverlay(int localFrame, int side)
{
    DrawBattleImpactOverlay(context, localFrame, side);
}

void KVWCBattleBufferPainter::Present()
{
    // The names went through GDI: their pixels are in the buffers before the windows copy them.
    GdiFlush();
    if (present) {
        present();
    }
}

void KVWCBattleBufferPainter::PlaySound(int side, int part)
{
    if (context.playSound) {
        context.playSound(side, part);
    }
}

// May be called again for another width, as it first frees the old buffer. After a failure
// m_pixels is null, so Clear does nothing and Canvas returns a default one; Destroy frees what was
// made. The font is only selected, so the caller still owns it and must keep it alive as long as
// the buffer.
bool KVWCBattleBackBuffer::Create(int width, HFONT font)
{
    Destroy();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = kBattleWindowHeight; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_RGB; // 5-5-5
    m_dc = CreateCompatibleDC(nullptr);
    if (m_dc == nullptr) {
        return false;
    }
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr) {
        return false;
    }
    m_pixels = static_cast<uint16_t*>(bits);
    m_width = width;
    // The DC's first bitmap and font are kept for Destroy to put back.
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    m_oldFont = SelectObject(m_dc, font);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextColor(m_dc, kBattleNameColour);
    Clear();
    return true;
}

void KVWCBattleBackBuffer::Destroy()
{
    // The old objects go back into the DC first, because GDI does not delete a bitmap that is
    // still selected. Works on a partly made buffer and when called twice.
    if (m_dc != nullptr) {
        if (m_oldFont != nullptr) {
            SelectObject(m_dc, m_oldFont);
        }
        if (m_oldBitmap != nullptr) {
            SelectObject(m_dc, m_oldBitmap);
        }
        DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr) {
        DeleteObject(m_bitmap);
    }
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_oldBitmap = nullptr;
    m_oldFont = nullptr;
    m_pixels = nullptr;
    m_width = 0;
}

void KVWCBattleBackBuffer::Clear()
{
    if (m_pixels != nullptr) {
        // GDI may still hold queued text; without the flush it could appear after the pixels were
        // cleared.
        GdiFlush();
        // Two bytes a pixel. DIB rows are aligned to 4 bytes, so this is the whole buffer for an
        // even width.
        std::memset(m_pixels, 0, static_cast<size_t>(m_width) * kBattleWindowHeight * 2);
    }
}

KVWCBattleCanvas KVWCBattleBackBuffer::Canvas() const
{
    return m_pixels != nullptr ? KVWCBattleCanvas::BottomUp(m_pixels, m_width, kBattleWindowHeight)
                               : KVWCBattleCanvas();
}

HFONT CreateBattleSceneFont()
{
    // The positive height 18 is the cell height, including the internal leading. The caller
    // deletes the font, after the buffers that have it selected.
    return CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                       "ＭＳ ゴシック");
}

bool ReadBattleIcons(const zkCBitmap* sheet, std::vector<uint16_t>& pixels, int& width,
                     int& height)
{
    // Cleared before any test, so every failure leaves an empty picture of 0 × 0.
    pixels.clear();
    width = 0;
    height = 0;
    if (sheet == nullptr || sheet->IsEmpty()) {
        return false;
    }
    int w = 0;
    int h = 0;
    sheet->GetSize(w, h);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_RGB;
    // 16-bit rows are padded to 4 bytes: an odd width reads one pixel more per row.
    const int stride = (w + 1) & ~1;
    std::vector<uint16_t> rows(static_cast<size_t>(stride) * h);
    HDC screen = ::GetDC(nullptr);
    const int read = GetDIBits(screen, sheet->GetHandle(), 0, h, rows.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // GetDIBits returns the number of rows it read; anything but all of them counts as failure.
    if (read != h) {
        return false;
    }
    pixels.resize(static_cast<size_t>(w) * h);
    // Copies each row without its padding, so pixel (x, y) is at y * w + x. For w = 17 the source
    // rows are 18 pixels apart.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * w], &rows[static_cast<size_t>(y) * stride],
                    static_cast<size_t>(w) * 2);
    }
    width = w;
    height = h;
    return true;
}
