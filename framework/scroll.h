/// @file
/// A scroll bar drawn by the library: a track window with a draggable thumb child. The owner
/// draws the track from a background bitmap and the thumb in its own subclass, and receives the
/// position as WMC_SCROLLPOS (wParam the control's id, lParam the position).
#pragma once

#include <cstdint>

#include "framework/control.h"
#include "framework/dc.h"

class zkCScrollControl;

/// Where the thumb stands and how long it is, from the range and the track: the arithmetic of
/// the scroll control, apart from its windows. Track coordinates are inclusive.
struct zkScrollGeometry {
    int32_t trackStart; ///< S: the track's left (or top)
    int32_t trackEnd;   ///< the track's right (or bottom), inclusive
    int32_t minimum;    ///< inclusive
    int32_t maximum;    ///< inclusive
    int32_t page;       ///< positions one screen shows

    int32_t TrackLength() const { return trackEnd - trackStart + 1; }
    int32_t Count() const { return maximum - minimum + 1; }
    /// Page × T / N, or T without a page; at least 3 pixels.
    int32_t ThumbLength() const;
    /// @p position clamped to minimum … maximum − page + 1.
    int32_t Clamp(int32_t position) const;
    /// The thumb's start for @p position: flush at the end when the last page shows.
    int32_t ThumbOffset(int32_t position) const;
    /// The position for a thumb starting at @p thumbStart.
    int32_t PositionAt(int32_t thumbStart) const;
    /// @p thumbStart clamped to the track.
    int32_t ClampThumb(int32_t thumbStart) const;
};

/// The repeat intervals of a held click, in milliseconds, from the system's keyboard-delay
/// setting (0-3: 250 to 1000 ms) and keyboard-speed setting (0-31: about 2.5 to 30 repeats a
/// second).
int32_t zkRepeatDelay(int32_t keyboardDelay);
int32_t zkRepeatInterval(int32_t keyboardSpeed);

/// The draggable thumb; DrawThumb fills it black unless a subclass draws it.
class zkCScrollThumb : public zkCWindow {
public:
    zkCScrollThumb(zkCScrollControl* track, int x, int y, int width, int height, bool horizontal);

    virtual void DrawThumb(zkCDC& dc);
    int OnMessage(zkCMessage* msg) override;

private:
    int32_t m_lastMouse = 0; ///< last mouse x (or y) in screen coordinates
    int32_t m_horizontal;    ///< 1: moves along x
};

/// The track window, class "ZKCSCROLL_CONTROL".
class zkCScrollControl : public zkCWindow {
public:
    zkCScrollControl(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height,
                     bool horizontal);
    ~zkCScrollControl() override;

    /// Stores the thumb; the range and page become 0 and the position -1.
    void SetThumb(zkCScrollThumb* thumb);
    /// Sets the range and page, sizes the thumb and places it at the position kept.
    void SetRange(int32_t minimum, int32_t maximum, int32_t page);
    /// Clamps and stores @p position and moves the thumb; with @p notify a change is posted.
    void SetPos(int32_t position, bool notify);
    /// Moves the thumb by @p delta pixels as a drag does.
    void DragThumb(int32_t delta);
    /// A click on the track at client (@p x, @p y): a step or a page, repeating while held.
    void OnLButtonDown(int x, int y);

    /// The track rectangle, inclusive, in client coordinates.
    void SetTrackRect(const RECT& rect) { m_track = rect; }
    /// The track background; not owned. Null: the track is black.
    void SetBackground(const zkCBitmap* background) { m_background = background; }

    int32_t GetPos() const { return m_position; }
    int32_t GetMinimum() const { return m_minimum; }
    int32_t GetMaximum() const { return m_maximum; }
    int32_t GetPage() const { return m_page; }
    int32_t GetThumbLength() const { return m_thumbLength; }
    UINT_PTR GetRepeatTimer() const { return m_repeatTimer; }
    zkCScrollThumb* GetThumb() const { return m_thumb; }

    int OnMessage(zkCMessage* msg) override;

private:
    zkScrollGeometry Geometry() const;
    /// The thumb's start along the track, in client coordinates.
    int32_t ThumbStart() const;
    void MoveThumbTo(int32_t start);
    void StopRepeat();
    /// The step of repeat timer @p timer (1-4).
    int32_t StepOf(UINT_PTR timer) const;
    void Paint();

    const zkCBitmap* m_background = nullptr; ///< not owned; null: black
    zkCScrollThumb* m_thumb = nullptr;       ///< null until SetThumb
    RECT m_track = {0, 0, 0, 0};             ///< inclusive, client coordinates
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    int32_t m_page = 0;
    int32_t m_position = 0;     ///< first shown position; -1 after SetThumb
    UINT_PTR m_scrollId;        ///< wParam of WMC_SCROLLPOS
    UINT_PTR m_repeatTimer = 0; ///< 1-4 while a click repeats, else 0
    uint8_t m_horizontal;       ///< 1: the thumb moves along x
    int32_t m_thumbLength = 0;  ///< set by SetRange
};
