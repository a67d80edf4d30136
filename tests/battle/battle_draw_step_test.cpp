// One step of the scene's drawing thread against a clock the test holds: which frames are drawn
// and how, the opening sounds, the end of the fight told once, and the names' red blink as the
// overlay draws it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_draw_thread.h"
#include "battle/battle_scene_state.h"

namespace {

/// Notes every call of a step, one line each.
class RecordingPainter : public KVWCBattleFramePainter {
public:
    void DrawPlain(int side) override { calls.push_back("plain " + std::to_string(side)); }
    void DrawRoutine(int frame, int side, int phase) override
    {
        calls.push_back("routine " + std::to_string(side) + " " + std::to_string(frame) + " " +
                        std::to_string(phase));
        frames.push_back(frame);
    }
    void DrawNames(int frame, int side) override
    {
        calls.push_back("names " + std::to_string(side) + " " + std::to_string(frame));
    }
    void DrawImpactOverlay(int localFrame, int side) override
    {
        calls.push_back("impact " + std::to_string(side) + " " + std::to_string(localFrame));
    }
    void Present() override { ++presents; }
    void PlaySound(int side, int part) override
    {
        calls.push_back("sound " + std::to_string(side) + " " + std::to_string(part));
    }

    std::vector<std::string> calls;
    std::vector<int> frames; ///< of side 0's routine and side 1's, in order
    int presents = 0;
};

/// A normal fight: both sides fire in phase 0 and are hit in phase 1, 150 frames.
KVWCBattleScript NormalFight()
{
    KVWCBattleScript script;
    for (KVWCBattleSideAnim& side : script.sides) {
        side.script[0] = PHASE_FIRE;
        side.script[1] = PHASE_BE_HIT;
    }
    script.totalFrames = 150;
    return script;
}

/// A clock the restart message has reset: the next step starts it.
KVWCBattleClockState Restarted()
{
    KVWCBattleClockState clock;
    clock.frame = 0;
    clock.lastDrawn = -1;
    clock.start = -1;
    return clock;
}

TEST(BattleDrawStep, NothingHappensWhileNoFightRuns)
{
    KVWCBattleScript script = NormalFight();
    KVWCBattleClockState clock; // frame -1
    RecordingPainter painter;
    const KVWCBattleStepResult step = StepBattleClock(clock, script, 1000, painter);
    EXPECT_FALSE(step.drew);
    EXPECT_FALSE(step.over);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_EQ(clock.start, -1);
}

TEST(BattleDrawStep, FirstStepDrawsFrameZeroAndPlaysBothOpeningSounds)
{
    KVWCBattleScript script = NormalFight();
    KVWCBattleClockState clock = Restarted();
    RecordingPainter painter;
    const KVWCBattleStepResult step = StepBattleClock(clock, script, 5000, painter);
    EXPECT_TRUE(step.firstStep);
    EXPECT_TRUE(step.drew);
    EXPECT_EQ(clock.start, 5000);
    const std::vector<std::string> expected = {"routine 0 0 0", "names 0 0", "routine 1 0 0",
                                               "names 1 0",     "sound 0 0", "sound 1 0"};
    EXPECT_EQ(painter.calls, expected);
    EXPECT_EQ(painter.presents, 1);
    // The sounds open the fight once.
    painter.calls.clear();
    EXPECT_FALSE(StepBattleClock(clock, script, 5040, painter).firstStep);
    EXPECT_EQ(std::count(painter.calls.begin(), painter.calls.end(), "sound 0 0"), 0);
}

TEST(BattleDrawStep, EveryNewFrameIsDrawnOnceAndTheSameFrameNotAgain)
{
    KVWCBattleScript script = NormalFight();
    KVWCBattleClockState clock = Restarted();
    RecordingPainter painter;
    // Steps every 10 ms over the whole fight: each frame once per side, in order.
    bool over = false;
    for (int64_t t = 0; t <= 5000 && !over; t += 10) {
        over = StepBattleClock(clock, script, 10000 + t, painter).over;
    }
    EXPECT_TRUE(over);
    // The step that ends the fight draws the last frame once more.
    ASSERT_EQ(painter.frames.size(), 2u * 151);
    for (int f = 0; f <= 150; ++f) {
        EXPECT_EQ(painter.frames[2 * f], std::min(f, 149));
        EXPECT_EQ(painter.frames[2 * f + 1], std::min(f, 149));
    }
    EXPECT_EQ(painter.presents, 151);
    EXPECT_EQ(clock.lastDrawn, 150) << "the clock frame that ended the fight";
}

TEST(BattleDrawStep, AJumpPastTheEndDrawsTheLastFrameAndEndsTheFight)
{
    KVWCBattleScript script = NormalFight();
    KVWCBattleClockState clock = Restarted();
    RecordingPainter painter;
    StepBattleClock(clock, script, 0, painter);
    painter.frames.clear();
    // The machine was busy for 9 seconds: the frames between are skipped.
    const KVWCBattleStepResult step = StepBattleClock(clock, script, 9000, painter);
    EXPECT_TRUE(step.drew);
    EXPECT_TRUE(step.over);
    EXPECT_EQ(clock.frame, 270);
    EXPECT_EQ(painter.frames, (std::vector<int>{149, 149}));
    // A later step on the same frame draws nothing and still reports the end.
    painter.frames.clear();
    EXPECT_TRUE(StepBattleClock(clock, script, 9010, painter).over);
    EXPECT_TRUE(painter.frames.empty());
}

TEST(BattleDrawStep, FastMarkTwoSecondsInEndsTheRestInAQuarterOfTheTime)
{
    KVWCBattleScript script = NormalFight();
    KVWCBattleClockState clock = Restarted();
    RecordingPainter painter;
    StepBattleClock(clock, script, 1000, painter);
    clock.fastMark = 3000;
    StepBattleClock(clock, script, 3000, painter);
    EXPECT_EQ(clock.frame, 60);
    EXPECT_FALSE(StepBattleClock(clock, script, 3740, painter).over);
    EXPECT_EQ(clock.frame, 148);
    EXPECT_TRUE(StepBattleClock(clock, script, 3750, painter).over);
    EXPECT_EQ(clock.frame, 150);
}

TEST(BattleDrawStep, EmptySidesDrawOnlyTheirPlainPicture)
{
    struct Case {
        const char* what;
        int script0[3];
        int script1[3];
        std::vector<std::string> calls; ///< of the step at frame 80 (phase 1)
    } const cases[] = {
        {"both sides empty", {3, 3, 3}, {3, 3, 3}, {"plain 0", "plain 1"}},
        {"a hidden defender", {1, 2, 0}, {3, 3, 3}, {"routine 0 80 1", "names 0 80", "plain 1"}},
        {"empty only in the first phase", {3, 1, 0}, {1, 2, 0},
         {"routine 0 80 1", "names 0 80", "routine 1 80 1", "names 1 80"}},
    };
    for (const Case& c : cases) {
        KVWCBattleScript script;
        script.totalFrames = 225;
        for (int p = 0; p < 3; ++p) {
            script.sides[0].script[p] = c.script0[p];
            script.sides[1].script[p] = c.script1[p];
        }
        KVWCBattleClockState clock = Restarted();
        RecordingPainter painter;
        StepBattleClock(clock, script, 0, painter);
        painter.calls.clear();
        StepBattleClock(clock, script, 80 * 1000 / 30 + 1, painter);
        EXPECT_EQ(painter.calls, c.calls) << c.what;
    }
}

TEST(BattleDrawStep, TheStrikeOverlayComesOverTheSideItHitsInItsPhase)
{
    KVWCBattleScript script = NormalFight();
    script.sides[0].effectKind = kEffectImpactOverlay;
    KVWCBattleClockState clock = Restarted();
    RecordingPainter painter;
    StepBattleClock(clock, script, 0, painter);
    // Phase 0: side 1 fires, nothing strikes it yet.
    EXPECT_EQ(std::count(painter.calls.begin(), painter.calls.end(), "impact 1 0"), 0);
    painter.calls.clear();
    StepBattleClock(clock, script, 90 * 1000 / 30 + 1, painter); // frame 90, phase 1
    const std::vector<std::string> expected = {"routine 0 90 1", "names 0 90", "routine 1 90 1",
                                               "names 1 90", "impact 1 15"};
    EXPECT_EQ(painter.calls, expected) << "the overlay after side 1's names, local frame 15";
}

TEST(BattleDrawStep, APauseHoldsTheFrameAndMovesTheStartOn)
{
    KVWCBattleScript script = NormalFight();
    KVWCBattleClockState clock = Restarted();
    RecordingPainter painter;
    StepBattleClock(clock, script, 0, painter);
    StepBattleClock(clock, script, 1000, painter); // frame 30
    clock.paused = true;
    painter.frames.clear();
    StepBattleClock(clock, script, 1500, painter);
    StepBattleClock(clock, script, 2000, painter);
    EXPECT_TRUE(painter.frames.empty());
    EXPECT_EQ(clock.frame, 30);
    EXPECT_EQ(clock.start, 1000) << "a second of pause";
    // The step that takes the resume still stands: the clock runs again from 2.5 s.
    clock.resumeRequest = true;
    StepBattleClock(clock, script, 2500, painter);
    EXPECT_FALSE(clock.paused);
    StepBattleClock(clock, script, 3000, painter);
    EXPECT_EQ(clock.frame, 45);
}

TEST(BattleDrawStep, TheThreadSleepsUntilTheNextFrameIsDue)
{
    KVWCBattleClockState clock = Restarted();
    clock.start = 1000;
    struct Case {
        int64_t now, wait;
    } const cases[] = {
        {1000, 34}, // frame 1 begins at 34 ms (34 × 30 / 1000 = 1)
        {1033, 1},  {1034, 33}, {1066, 1}, {1067, 33},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleStepWait(clock, c.now), c.wait) << c.now;
        // Waking then, the clock is on the next frame.
        const int64_t woken = c.now + c.wait;
        EXPECT_EQ((woken - 1000) * 30 / 1000, (c.now - 1000) * 30 / 1000 + 1) << c.now;
    }
    clock.frame = -1;
    EXPECT_EQ(BattleStepWait(clock, 1000), 1) << "idle: the event decides";
}

TEST(BattleFightEnd, OnlyTheFirstClaimOfTheOpenFightTellsItsEnd)
{
    KVWCBattleFightState fight;
    uint32_t serial = 0;
    EXPECT_FALSE(ClaimBattleFightEnd(fight, serial)) << "no fight yet";
    const uint32_t first = OpenBattleFight(fight);
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(IsCurrentBattleFight(fight, first));
    // A click claims the end; the last frame that follows does not tell it again.
    ASSERT_TRUE(ClaimBattleFightEnd(fight, serial));
    EXPECT_EQ(serial, first);
    EXPECT_FALSE(ClaimBattleFightEnd(fight, serial));
    // The window stops the fight; its end message of the first fight no longer counts.
    fight.open = false;
    EXPECT_FALSE(IsCurrentBattleFight(fight, first));
    const uint32_t second = OpenBattleFight(fight);
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsCurrentBattleFight(fight, first)) << "a late end of the first fight";
    EXPECT_TRUE(IsCurrentBattleFight(fight, second));
    ASSERT_TRUE(ClaimBattleFightEnd(fight, serial));
    EXPECT_EQ(serial, second);
}

/// A 500 × 300 bottom-up buffer with the scene's font, as the scene's back buffers are.
class NameBuffer {
public:
    explicit NameBuffer(int width) : m_width(width)
    {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, 300, 1, 16, BI_RGB, 0, 0, 0, 0, 0};
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_pixels = static_cast<uint16_t*>(bits);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_font = CreateFontA(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
        m_oldFont = SelectObject(m_dc, m_font);
        SetBkMode(m_dc, TRANSPARENT);
    }
    ~NameBuffer()
    {
        SelectObject(m_dc, m_oldFont);
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_font);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    void Clear() { std::memset(m_pixels, 0, static_cast<size_t>(m_width) * 300 * 2); }
    HDC Dc() const { return m_dc; }
    KVWCBattleCanvas Canvas() const { return KVWCBattleCanvas::BottomUp(m_pixels, m_width, 300); }
    /// The pixel at (x, y) counted from the top.
    uint16_t At(int x, int y) const { return m_pixels[(299 - y) * m_width + x]; }
    /// How many pixels of the band (x0..x1, y0..y1) have @p colour.
    int Count(int x0, int y0, int x1, int y1, uint16_t colour) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += At(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

private:
    int m_width;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    uint16_t* m_pixels = nullptr;
};

constexpr uint16_t kWhite = 0x7fff;
constexpr uint16_t kRed = 0x7c00;
constexpr uint16_t kShadow = (2 << 10) | (2 << 5) | 2; // 0x101010 in 5-5-5

KVWCBattleSideAnim NamedSide()
{
    KVWCBattleSideAnim side;
    side.camp = 1;
    side.pictureKind = 2;
    std::strcpy(side.troopName, "第1戦車隊");
    std::strcpy(side.weaponName, "主力戦車");
    return side;
}

TEST(BattleNames, NamesAreWhiteOverTheirShadowAndRedWhileTheHitBlinks)
{
    NameBuffer buffer(500);
    const KVWCBattleSideAnim side = NamedSide();
    // The other side's critical hit landed at frame 20 (blink start 21): red at a = 0, 2, .. 14.
    struct Case {
        int frame, blinkStart;
        bool red;
    } const cases[] = {
        {30, -1, false}, {30, 0, false}, {21, 21, true}, {22, 21, true}, {23, 21, false},
        {25, 21, true},  {49, 21, true}, {51, 21, false}, {53, 21, false}, {80, 21, false},
    };
    for (const Case& c : cases) {
        buffer.Clear();
        DrawBattleNames(buffer.Dc(), buffer.Canvas(), side, c.blinkStart, c.frame, KVWCBattleCanvas());
        const int troopRed = buffer.Count(150, 25, 400, 45, kRed);
        const int troopWhite = buffer.Count(150, 25, 400, 45, kWhite);
        const int weaponRed = buffer.Count(150, 256, 400, 276, kRed);
        EXPECT_EQ(troopRed > 0, c.red) << c.frame << " " << c.blinkStart;
        EXPECT_EQ(troopWhite > 0, !c.red) << c.frame << " " << c.blinkStart;
        EXPECT_EQ(weaponRed > 0, c.red) << c.frame << " " << c.blinkStart;
        EXPECT_GT(buffer.Count(151, 26, 402, 47, kShadow), 0) << "the shadow";
    }
    // Nothing outside the two name bands.
    buffer.Clear();
    DrawBattleNames(buffer.Dc(), buffer.Canvas(), side, -1, 10, KVWCBattleCanvas());
    EXPECT_EQ(buffer.Count(0, 60, 500, 250, kWhite), 0);
    EXPECT_EQ(buffer.Count(0, 0, 148, 300, kWhite), 0);
}

TEST(BattleNames, TheIconIsTheCampsCellOfThePictureKindWithItsKeyLeftOut)
{
    // A sheet of 4 kinds × 10 rows whose every cell is filled with (kind, row) coded in its
    // colour, and a magenta corner pixel.
    const int width = 4 * 16;
    const int height = 10 * 16;
    std::vector<uint16_t> sheet(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sheet[y * width + x] = static_cast<uint16_t>((x / 16) << 5 | (y / 16));
        }
    }
    for (int row = 0; row < 10; ++row) {
        for (int kind = 0; kind < 4; ++kind) {
            sheet[(row * 16) * width + kind * 16] = 0x7c1f;
        }
    }
    const KVWCBattleCanvas icons = KVWCBattleCanvas::TopDown(sheet.data(), width, height);
    struct Case {
        int width, camp, kind;
        int x;        ///< where the cell lands
        int row;      ///< of the sheet
    } const cases[] = {
        {500, 1, 2, 130, 2}, {500, 0, 3, 130, 1}, {500, 7, 0, 130, 8},
        {500, 8, 1, 130, 0}, // the civilians' row
        {960, 2, 1, 320, 3}, // a wide buffer moves it right
    };
    for (const Case& c : cases) {
        NameBuffer buffer(c.width);
        buffer.Clear();
        KVWCBattleSideAnim side = NamedSide();
        side.camp = c.camp;
        side.pictureKind = c.kind;
        DrawBattleNames(buffer.Dc(), buffer.Canvas(), side, -1, 0, icons);
        const uint16_t cell = static_cast<uint16_t>(c.kind << 5 | c.row);
        EXPECT_EQ(buffer.At(c.x + 5, 26 + 5), cell) << c.camp << " " << c.kind;
        EXPECT_EQ(buffer.At(c.x + 15, 26 + 15), cell) << c.camp << " " << c.kind;
        EXPECT_EQ(buffer.At(c.x, 26), 0) << "the key pixel is left out";
        EXPECT_EQ(buffer.At(c.x + 16, 26 + 5), 0) << "nothing right of the cell";
    }
    // A picture kind beyond the sheet draws no icon.
    NameBuffer buffer(500);
    buffer.Clear();
    KVWCBattleSideAnim side = NamedSide();
    side.pictureKind = 9;
    DrawBattleNames(buffer.Dc(), buffer.Canvas(), side, -1, 0, icons);
    EXPECT_EQ(buffer.Count(130, 26, 146, 42, 0), 16 * 16);
}

} // namespace
