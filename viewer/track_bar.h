/// @file
/// The zoom slider of the book page: a 10 × 24 thumb over the page's own background, picking a
/// whole number of a range, notifying its parent like the scroll control.
#pragma once

#include <cstdint>

#include "framework/bitmap.h"
#include "framework/window.h"

/// The thumb's left edge for @p position in a range over the track (@p left..@p right).
int TrackThumbX(int position, int minimum, int maximum, int left, int right, int thumbWidth);
/// The value for a thumb dragged to @p x.
int TrackValueAt(int x, int minimum, int maximum, int left, int right, int thumbWidth);

class KVWWBTrackBar;

class KVWWBTrackBarThumb : public zkCWindow {
public:
    explicit KVWWBTrackBarThumb(KVWWBTrackBar* track);
    int OnMessage(zkCMessage* msg) override;

private:
    KVWWBTrackBar* m_track;
    zkCBitmap m_picture;
};

class KVWWBTrackBar : public zkCWindow {
public:
    KVWWBTrackBar(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height,
                  const zkCBitmap* background);
    ~KVWWBTrackBar() override;

    void SetRange(int minimum, int maximum);
    /// Clamps and stores @p value, moves the thumb; with @p notify a change posts WMU_SCROLL_POS.
    int SetPos(int value, bool notify);
    int GetPos() const { return m_position; }
    int OnMessage(zkCMessage* msg) override;

    /// The thumb's drag to track x @p m.
    void DragTo(int m);

private:
    void StopTimer();

    UINT_PTR m_controlId;
    const zkCBitmap* m_background;
    RECT m_source;
    RECT m_range = {0, 0, 60, 24};
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = -1;
    UINT_PTR m_timer = 0;
    KVWWBTrackBarThumb* m_thumb = nullptr;
    friend class KVWWBTrackBarThumb;
};
