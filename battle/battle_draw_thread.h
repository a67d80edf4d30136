/// @file
/// One step of the battle scene's drawing thread: the frame clock turned into the frame to draw,
/// what each side draws in it (the plain picture of an empty side, or its drawing routine, its
/// names and icon and the impact overlay), the opening sounds of the first step, and whether the
/// fight is over. The drawing itself goes through a painter, so that the step runs headless
/// against a clock a test controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/battle_effects.h"

/// The frame clock of the fight shown. Guarded by the scene lock.
struct KVWCBattleClockState {
    int frame = -1;            ///< the clock's frame, -1 while no fight runs
    int lastDrawn = -1;        ///< the frame last drawn, -1 none
    int64_t start = -1;        ///< ms of the fight's first step; -1: the next step starts it
    int64_t fastMark = 0;      ///< ms from which the frames come four times faster, 0 never
    int64_t previousStep = 0;  ///< ms of the step before the last
    int64_t currentStep = 0;   ///< ms of the last step
    bool paused = false;       ///< the clock stands; nothing is drawn
    bool resumeRequest = false; ///< the next step ends the pause
};

/// What a step draws and plays. Every call comes under the scene lock.
class KVWCBattleFramePainter {
public:
    virtual ~KVWCBattleFramePainter() = default;
    /// The empty side's plain picture into side @p side's buffer.
    virtual void DrawPlain(int side) = 0;
    /// The drawing routine of side @p side's fight kind, frame @p frame of phase @p phase.
    virtual void DrawRoutine(int frame, int side, int phase) = 0;
    /// The troop and weapon names and the unit icon of side @p side at frame @p frame.
    virtual void DrawNames(int frame, int side) = 0;
    /// The overlay of the other side's impact at frame @p localFrame of the phase.
    virtual void DrawImpactOverlay(int localFrame, int side) = 0;
    /// Both windows show the frame just drawn.
    virtual void Present() = 0;
    /// Sound part @p part of side @p side.
    virtual void PlaySound(int side, int part) = 0;
};

/// What one step did.
struct KVWCBattleStepResult {
    bool drew = false;      ///< a new frame was drawn
    bool firstStep = false; ///< the step started the fight's clock
    bool over = false;      ///< the clock has passed the fight's last frame
};

/// Effect kind whose impact is drawn over the whole side that is hit.
inline constexpr int kEffectImpactOverlay = 83;
/// The sound part both sides play at the first frame.
inline constexpr int kBattleOpeningSound = 0;

/// One step of the drawing thread at @p now (ms): advances @p clock, draws the new frame of both
/// sides of @p script through @p painter and plays the opening sounds on the first step.
/// Nothing happens while no fight runs (frame -1).
KVWCBattleStepResult StepBattleClock(KVWCBattleClockState& clock, const KVWCBattleScript& script,
                                     int64_t now, KVWCBattleFramePainter& painter);

/// Milliseconds from @p now until the clock of @p clock reaches its next frame (at least 1, at
/// most one frame's time): how long the drawing thread may sleep between steps.
int64_t BattleStepWait(const KVWCBattleClockState& clock, int64_t now);

/// Which fight the scene shows and whether its end has been told. Guarded by the scene lock: the
/// drawing thread's last frame and a click can both end a fight, but only the first of them
/// sends the end, with the fight's serial number, so that a late one cannot end the next fight.
struct KVWCBattleFightState {
    uint32_t serial = 0;  ///< of the fight last started, 0 before the first
    bool open = false;    ///< a fight is shown and not yet stopped
    bool ending = false;  ///< its end has been claimed
};

/// A new fight: its serial number.
uint32_t OpenBattleFight(KVWCBattleFightState& fight);
/// Claims the end of the fight shown: true, with its @p serial, for the first claim of an open
/// fight; false when no fight is open or its end was claimed already.
bool ClaimBattleFightEnd(KVWCBattleFightState& fight, uint32_t& serial);
/// Whether an end message of @p serial belongs to the fight shown.
bool IsCurrentBattleFight(const KVWCBattleFightState& fight, uint32_t serial);

class zkCBitmap;

/// One of the scene's back buffers: a 16-bit bottom-up 5-5-5 DIB section of 300 rows, selected
/// into a memory DC with the scene font, a transparent background and white text.
class KVWCBattleBackBuffer {
public:
    KVWCBattleBackBuffer() = default;
    ~KVWCBattleBackBuffer() { Destroy(); }
    KVWCBattleBackBuffer(const KVWCBattleBackBuffer&) = delete;
    KVWCBattleBackBuffer& operator=(const KVWCBattleBackBuffer&) = delete;

    /// Makes the buffer @p width pixels wide, cleared to black; false when GDI cannot.
    bool Create(int width, HFONT font);
    void Destroy();
    void Clear();
    HDC GetDC() const { return m_dc; }
    int GetWidth() const { return m_width; }
    KVWCBattleCanvas Canvas() const;

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    uint16_t* m_pixels = nullptr;
    int m_width = 0;
};

/// The scene's font: "ＭＳ ゴシック" 18 pixels high, bold; null when it cannot be made.
HFONT CreateBattleSceneFont();
/// The unit icons of @p sheet (category.bmp) as 5-5-5 pixels, rows from the top; false (nothing
/// read) without a sheet.
bool ReadBattleIcons(const zkCBitmap* sheet, std::vector<uint16_t>& pixels, int& width,
                     int& height);

/// The unit icons' cells (category.bmp): 16 × 16, a column per picture kind and a row per camp
/// (0 the civilians').
inline constexpr int kBattleIconSize = 16;
inline constexpr COLORREF kBattleNameShadow = RGB(0x10, 0x10, 0x10);
inline constexpr COLORREF kBattleNameColour = RGB(255, 255, 255);
inline constexpr COLORREF kBattleNameBlinkColour = RGB(255, 0, 0);

/// Draws @p side's troop name and weapon name with their shadows (red while the other side's
/// critical hit blinks, @p otherBlinkStart) and its unit icon from @p icons at @p frame into the
/// buffer @p canvas, whose DC @p dc has the scene font selected and a transparent background.
/// The icon is left out when @p icons holds no cell for the side.
void DrawBattleNames(HDC dc, const KVWCBattleCanvas& canvas, const KVWCBattleSideAnim& side,
                     int otherBlinkStart, int frame, const KVWCBattleCanvas& icons);

/// The painter of the scene's back buffers: the effect routines of each side, with its names and
/// icon over them.
class KVWCBattleBufferPainter : public KVWCBattleFramePainter {
public:
    /// The script, pictures and buffers the routines draw with (the buffers are the sides').
    KVWCBattleDrawContext context;
    HDC dc[2] = {};              ///< of each side's buffer, for the names
    KVWCBattleCanvas icons;      ///< the unit icons
    std::function<void()> present; ///< both windows show the new frame

    void DrawPlain(int side) override;
    void DrawRoutine(int frame, int side, int phase) override;
    void DrawNames(int frame, int side) override;
    void DrawImpactOverlay(int localFrame, int side) override;
    void Present() override;
    void PlaySound(int side, int part) override;
};
