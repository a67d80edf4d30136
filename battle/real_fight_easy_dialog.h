/// @file
/// The simplified battle window: both sides of a fight that has just been resolved, their
/// strengths blinking between before and after, a hit mark on each destroyed unit and a blinking
/// label for a critical hit. It closes by itself after a short time, or at once with its button.
#pragma once

#include <memory>

#include "framework/dialog.h"

class zkCBitmap;
struct KVWCEngagement;

/// When the window draws what, as the ticks of its timers arrive.
class KVWCEasyFightSchedule {
public:
    enum Timer { TIMER_CLOSE = 1, TIMER_BLINK = 2, TIMER_CRITICAL = 3 };
    static constexpr int kBlinkPeriod = 200;
    static constexpr int kCriticalPeriod = 100;
    static constexpr int kCloseUnchanged = 2500;
    static constexpr int kCloseAfterBlinking = 1500;

    enum Step {
        STEP_SHOW_AFTER,     ///< the strengths after
        STEP_SHOW_BEFORE,    ///< the strengths before
        STEP_MARK_DESTROYED, ///< the hit marks
        STEP_STOP,           ///< the blinking ends: the close timer starts
    };

    /// The timer that starts with the window: the blinking when a strength changed, else the close.
    static Timer FirstTimer(bool changed) { return changed ? TIMER_BLINK : TIMER_CLOSE; }
    /// What the next tick of the blinking timer does.
    Step NextBlinkStep();

private:
    int m_step = 0;
};

class KVWCRealFightEasyDialog : public zkCModalDialog {
public:
    /// Shows the game's engagement with the combat's per-side critical flags.
    KVWCRealFightEasyDialog(zkCWindow* parent, const KVWCEngagement& engagement,
                            const bool critical[2]);
    ~KVWCRealFightEasyDialog() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

    /// 1 closed by time or its button, 0 cancelled.
    int GetResult() const { return m_result; }
    bool IsSideShown(int side) const { return m_shown[side]; }

private:
    void DrawPanel();
    void DrawSide(int side);
    void DrawSlots(int side);
    /// Writes every shown unit's strength, after or before.
    void DrawStrengths(bool after);
    void MarkDestroyed();
    void BlinkCritical();
    void OnBlinkTick();
    void End(int result);

    const KVWCEngagement& m_engagement;
    bool m_critical[2];
    bool m_shown[2] = {};
    std::unique_ptr<zkCBitmap> m_canvas;
    std::unique_ptr<zkCBitmap> m_clean;
    KVWCEasyFightSchedule m_schedule;
    int m_ticks = 0;
    int m_result = 0;
};
