/// @file
/// The timed notices of a building or a construction that changed hands or durability: its
/// picture, name, position, owner, and a gauge that runs from the old value to the new one, then
/// rests three seconds. A click skips the run, a second click closes the notice.
#pragma once

#include "game/building.h"
#include "rules/window_requests.h"
#include "ui/picture_dialog.h"

/// The family's window, timers and messages; each kind draws its content and says how its gauge
/// runs.
class KVWCOccupyNotice : public KVWCPictureDialog {
public:
    /// Its timers: the rest before it closes, and the steps of the gauge.
    static constexpr UINT_PTR kRestTimer = 1;
    static constexpr UINT_PTR kStepTimer = 2;

    explicit KVWCOccupyNotice(zkCWindow* owner);
    ~KVWCOccupyNotice() override;

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;

    int GetStartValue() const { return m_startValue; }
    int GetEndValue() const { return m_endValue; }
    int GetStep() const { return m_step; }
    bool IsAnimating() const { return m_timer2; }

protected:
    /// The content: gauges, status, marker, position, name, caption and the object's picture.
    virtual void DrawContent() = 0;
    /// Timer 2 (the gauge runs) when the value changes, else timer 1 (the rest).
    virtual void StartTimers();
    /// One gauge point, or (@p skip) the end value at once.
    virtual void AnimationStep(bool skip);
    /// The gauge's value at step @p step.
    virtual int CurrentValue(int step) const = 0;
    /// Draws the animated gauge for @p value.
    virtual void DrawGauge(int value);

    /// The shared parts of the content for a building or construction at (@p column, @p row).
    void DrawCommon(int column, int row, int terrain, int owner, int statusRow, int pictureCell,
                    int pictureX, int pictureY);
    /// A gauge bar of @p percent at (@p x, @p y) from the bar row at @p barTop.
    void DrawBar(int x, int y, int barTop, int percent);
    void StartRest();

    int m_captionRow = 184;
    int m_step = 0;
    int m_startValue = 0;
    int m_endValue = 0;
    bool m_timer1 = false;
    bool m_timer2 = false;
};

/// A capture: the capture durability runs from its old value toward the new one.
class KVWCOccupyNoticeCapture : public KVWCOccupyNotice {
public:
    KVWCOccupyNoticeCapture(zkCWindow* owner, const KVWCBuilding& live, const KVWCBuilding& before);

protected:
    void DrawContent() override;
    void StartTimers() override;
    int CurrentValue(int step) const override;
    void DrawGauge(int value) override;

private:
    const KVWCBuilding& m_live;
    KVWCBuilding m_before;
};

/// A building destroyed (counting down), repaired or reinforced (counting up).
class KVWCOccupyNoticeBuilding : public KVWCOccupyNotice {
public:
    KVWCOccupyNoticeBuilding(zkCWindow* owner, const KVWCBuilding& live, const KVWCBuilding& before,
                             bool repair, bool reinforce);

protected:
    void DrawContent() override;
    int CurrentValue(int step) const override;

    const KVWCBuilding& m_live;
    KVWCBuilding m_before;
    int m_direction = -1; ///< -1 the gauge falls, 1 it rises
};
/// A repaired building: the gauge rises.
class KVWCOccupyNoticeBuildingB : public KVWCOccupyNoticeBuilding {
public:
    KVWCOccupyNoticeBuildingB(zkCWindow* owner, const KVWCBuilding& live,
                              const KVWCBuilding& before);
};
/// A reinforced building: the gauge rises.
class KVWCOccupyNoticeBuildingC : public KVWCOccupyNoticeBuilding {
public:
    KVWCOccupyNoticeBuildingC(zkCWindow* owner, const KVWCBuilding& live,
                              const KVWCBuilding& before);
};

/// A construction (a pillbox, or with object kind 10 a temporary bridge) damaged, repaired or
/// reinforced.
class KVWCOccupyNoticeTroop : public KVWCOccupyNotice {
public:
    KVWCOccupyNoticeTroop(zkCWindow* owner, int objectKind, int column, int row, int after,
                          int before, bool repair, bool reinforce);

protected:
    void DrawContent() override;
    int CurrentValue(int step) const override;

    int m_objectKind;
    int m_column;
    int m_row;
    int m_direction = -1;
};
/// A reinforced construction: the gauge rises.
class KVWCOccupyNoticeTroopB : public KVWCOccupyNoticeTroop {
public:
    KVWCOccupyNoticeTroopB(zkCWindow* owner, int objectKind, int column, int row, int after,
                           int before);
};
/// A repaired construction: the gauge rises.
class KVWCOccupyNoticeTroopC : public KVWCOccupyNoticeTroop {
public:
    KVWCOccupyNoticeTroopC(zkCWindow* owner, int objectKind, int column, int row, int after,
                           int before);
};

/// Runs the notice of @p kind for the hex modally, owned by @p owner.
void RunMapNotice(zkCWindow* owner, KVWCMapNotice kind, int column, int row,
                  const KVWCMapNoticeChange& change);

/// Whether a label name of @p text takes the small font and the lower place (more than 22
/// characters).
bool IsLongLabel(const char* text);
