/// @file
/// Scroll control.
#include "framework/scroll.h"

#include <windowsx.h>

namespace {

const char kTrackClass[] = "ZKCSCROLL_CONTROL";
const char kThumbClass[] = "ZKCSCROLL_CONTROL_THUMB";
// These values serve both as timer ids and as the kind of step for StepOf. They must stay
// consecutive, since OnMessage accepts a timer by testing the range from kStepBack to
// kPageForward.
const UINT_PTR kStepBack = 1;
const UINT_PTR kStepForward = 2;
const UINT_PTR kPageBack = 3;
const UINT_PTR kPageForward = 4;

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

} // namespace

// The thumb takes the share of the track that the page has of the range: with a Count of 100, a
// page of 10 and a track of 200 it is 20 long. A page of 0 fills the track, and 3 is the least
// length so that the thumb can still be grabbed.
int32_t zkScrollGeometry::ThumbLength() const
{
    const int32_t track = TrackLength();
    const int32_t length =
        page != 0 && Count() > 0 ? static_cast<int32_t>(int64_t{page} * track / Count()) : track;
    return length < 3 ? 3 : length;
}

int32_t zkScrollGeometry::Clamp(int32_t position) const
{
    if (position < minimum) {
        position = minimum;
    }
    if (position > maximum) {
        position = maximum;
    }
    // The last position is the one whose page ends at the maximum: for 0 to 99 with a page of 10
    // it is 90. This stays at or above the minimum only while the page is no larger than the
    // range, which SetRange ensures.
    if (position + page > maximum + 1) {
        position = maximum - page + 1;
    }
    return position;
}

int32_t zkScrollGeometry::ThumbOffset(int32_t position) const
{
    // The last position is set flush with the track's end, because the division below rounds down.
    // With a Count of 100, a page of 10 and a track of 205 it would give 184 for position 90,
    // while the 20 long thumb must start at 185.
    if (position + page == maximum + 1) {
        return trackStart + TrackLength() - ThumbLength();
    }
    // Measured from the minimum, so that a range not starting at 0 still fills the track.
    return trackStart + static_cast<int32_t>(int64_t{position - minimum} * TrackLength() / Count());
}

int32_t zkScrollGeometry::PositionAt(int32_t thumbStart) const
{
    // A thumb at the end must give the last position, which the proportion misses when the thumb
    // has its least length. With a track of 100 from 0, a range of 0 to 999 and a page of 10, the
    // thumb ends up at 97; the formula would give 970 instead of 990.
    if (thumbStart + ThumbLength() == trackEnd + 1) {
        return maximum - page + 1;
    }
    return minimum +
           static_cast<int32_t>(int64_t{Count()} * (thumbStart - trackStart) / TrackLength());
}

int32_t zkScrollGeometry::ClampThumb(int32_t thumbStart) const
{
    const int32_t last = trackEnd + 1 - ThumbLength();
    if (thumbStart > last) {
        thumbStart = last;
    }
    // The start is tested last, so a thumb longer than the track stays at the track's start.
    return thumbStart < trackStart ? trackStart : thumbStart;
}

int32_t zkRepeatDelay(int32_t keyboardDelay)
{
    // Settings 0 to 3 become 250 to 1,000 milliseconds.
    return 250 * (Clamp(keyboardDelay, 0, 3) + 1);
}

int32_t zkRepeatInterval(int32_t keyboardSpeed)
{
    // 0 is about 2.5 repeats a second, 31 about 30.
    const double rate = 2.5 + Clamp(keyboardSpeed, 0, 31) * 27.5 / 31.0;
    // Adding 0.5 rounds to the nearest millisecond: speed 0 gives 400, speed 31 gives 33.
    return static_cast<int32_t>(1000.0 / rate + 0.5);
}

zkCScrollThumb::zkCScrollThumb(zkCScrollControl* track, int x, int y, int width, int height,
                               bool horizontal)
    : zkCWindow(kThumbClass, track, 0), m_horizontal(horizontal ? 1 : 0)
{
    m_style = WS_CHILD | WS_VISIBLE;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    Create();
}

void zkCScrollThumb::DrawThumb(zkCDC& dc)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    dc.FillRectangle(0, 0, client.right - 1, client.bottom - 1, kNoColour);
}

int zkCScrollThumb::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE: {
        POINT point = {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        // Screen coordinates are used because the thumb moves during the drag; its own client
        // coordinates would move along and falsify the difference.
        ClientToScreen(m_hwnd, &point);
        const int32_t coordinate = m_horizontal ? point.x : point.y;
        if (msg->message == WM_LBUTTONDOWN) {
            SetCapture(m_hwnd);
            m_lastMouse = coordinate;
            return 1;
        }
        // Both tests are needed: movement counts only for a drag that began on this thumb and
        // whose button is still down.
        if (GetCapture() == m_hwnd && (msg->wParam & MK_LBUTTON) != 0) {
            const int32_t delta = coordinate - m_lastMouse;
            m_lastMouse = coordinate;
            if (auto* track = dynamic_cast<zkCScrollControl*>(m_parent)) {
                track->DragThumb(delta);
            }
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (GetCapture() == m_hwnd) {
            ReleaseCapture();
        }
        return 1;
    case WM_PAINT: {
        zkCPaintDC dc(m_hwnd);
        DrawThumb(dc);
        return 1;
    }
    case WM_ERASEBKGND: {
        RECT update;
        // When nothing is waiting to be painted, the thumb marks itself invalid so that a WM_PAINT
        // follows the drawing done here.
        if (!GetUpdateRect(m_hwnd, &update, FALSE)) {
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        zkCWindowDC dc(m_hwnd);
        DrawThumb(dc);
        msg->result = 0;
        return 1;
    }
    default:
        return 0;
    }
}

zkCScrollControl::zkCScrollControl(zkCWindow* parent, UINT_PTR id, int x, int y, int width,
                                   int height, bool horizontal)
    : zkCWindow(kTrackClass, parent, id), m_scrollId(id), m_horizontal(horizontal ? 1 : 0)
{
    // WS_CLIPCHILDREN keeps the track's painting from covering the thumb. The style has no
    // WS_VISIBLE, unlike the thumb's.
    m_style = WS_CHILD | WS_CLIPCHILDREN;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    Create();
}

zkCScrollControl::~zkCScrollControl()
{
    StopRepeat();
}

zkScrollGeometry zkCScrollControl::Geometry() const
{
    zkScrollGeometry geometry;
    geometry.trackStart = m_horizontal ? m_track.left : m_track.top;
    geometry.trackEnd = m_horizontal ? m_track.right : m_track.bottom;
    geometry.minimum = m_minimum;
    geometry.maximum = m_maximum;
    geometry.page = m_page;
    return geometry;
}

void zkCScrollControl::SetThumb(zkCScrollThumb* thumb)
{
    m_thumb = thumb;
    m_minimum = m_maximum = m_page = 0;
    // No range from 0 upwards holds -1, so the next SetPos counts as a change and places the new
    // thumb.
    m_position = -1;
}

void zkCScrollControl::SetRange(int32_t minimum, int32_t maximum, int32_t page)
{
    // The maximum is fixed before the page is clamped, so that the page never goes below 0.
    if (maximum < minimum) {
        maximum = minimum;
    }
    // The page may be at most the number of positions, for example 10 for 0 to 9.
    page = Clamp(page, 0, maximum - minimum + 1);
    if (minimum == m_minimum && maximum == m_maximum && page == m_page) {
        return;
    }
    m_minimum = minimum;
    m_maximum = maximum;
    m_page = page;
    m_thumbLength = Geometry().ThumbLength();
    if (m_thumb != nullptr && m_thumb->GetHandle() != nullptr) {
        const int width = m_horizontal ? m_thumbLength : m_track.right - m_track.left;
        const int height = m_horizontal ? m_track.bottom - m_track.top : m_thumbLength;
        SetWindowPos(m_thumb->GetHandle(), nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int32_t previous = m_position;
    // Forgetting the position makes SetPos treat the old one as a change, since the thumb has to
    // move when the range changes even if the position does not. The parent is not notified, even
    // when the old position is clamped to a new value.
    m_position = -1;
    SetPos(previous, false);
}

void zkCScrollControl::SetPos(int32_t position, bool notify)
{
    const zkScrollGeometry geometry = Geometry();
    position = geometry.Clamp(position);
    const bool changed = position != m_position;
    m_position = position;
    if (notify && changed) {
        zkCWindow* parent = FromHandle(::GetParent(m_hwnd));
        if (parent != nullptr) {
            // Posted rather than sent, so the parent handles it later from its queue and not in
            // the middle of this call. The message carries the control's id and the new position.
            PostMessageA(parent->GetHandle(), WMC_SCROLLPOS, m_scrollId, position);
        }
    }
    if (m_thumb == nullptr || m_thumb->GetHandle() == nullptr || !changed) {
        return;
    }
    const int32_t offset = geometry.ThumbOffset(position);
    // Compared with the window's real place, which saves a move when several positions fall on the
    // same pixel.
    if (offset != ThumbStart()) {
        MoveThumbTo(offset);
    }
}

// Needs a thumb with a window; callers test that first. The rectangle comes in screen coordinates
// and is mapped into the track's client area, the system in which the geometry works.
int32_t zkCScrollControl::ThumbStart() const
{
    RECT rect;
    GetWindowRect(m_thumb->GetHandle(), &rect);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
    return m_horizontal ? rect.left : rect.top;
}

void zkCScrollControl::MoveThumbTo(int32_t start)
{
    const int x = m_horizontal ? start : m_track.left;
    const int y = m_horizontal ? m_track.top : start;
    SetWindowPos(m_thumb->GetHandle(), nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves the thumb by pixels first and derives the position from where it lands. It does not go
// through SetPos, which would snap the thumb to the exact offset of a position and make a slow
// drag on a short range jerk or stick.
void zkCScrollControl::DragThumb(int32_t delta)
{
    if (m_thumb == nullptr || m_thumb->GetHandle() == nullptr) {
        return;
    }
    const zkScrollGeometry geometry = Geometry();
    const int32_t current = ThumbStart();
    const int32_t next = geometry.ClampThumb(current + delta);
    if (next == current) {
        return;
    }
    MoveThumbTo(next);
    const int32_t position = geometry.PositionAt(next);
    // Several pixels can stand for one position, so the parent hears only of real changes.
    if (position != m_position) {
        m_position = position;
        zkCWindow* parent = FromHandle(::GetParent(m_hwnd));
        if (parent != nullptr) {
            PostMessageA(parent->GetHandle(), WMC_SCROLLPOS, m_scrollId, position);
        }
    }
}

int32_t zkCScrollControl::StepOf(UINT_PTR timer) const
{
    // A page step keeps one position of the old page in view: a page of 10 moves by 9. Pages of 0
    // or 1 move by 1, so that a step is never 0.
    const int32_t pageStep = m_page >= 2 ? m_page - 1 : 1;
    switch (timer) {
    case kStepBack:
        return -1;
    case kStepForward:
        return 1;
    case kPageBack:
        return -pageStep;
    default:
        return pageStep;
    }
}

void zkCScrollControl::StopRepeat()
{
    if (m_repeatTimer != 0 && m_hwnd != nullptr) {
        KillTimer(m_hwnd, m_repeatTimer);
    }
    m_repeatTimer = 0;
}

void zkCScrollControl::OnLButtonDown(int x, int y)
{
    // The capture brings the button's release here even outside the window, and the timer takes it
    // as the sign that the button is still held.
    SetCapture(m_hwnd);
    StopRepeat();
    const zkScrollGeometry geometry = Geometry();
    const int32_t c = m_horizontal ? x : y;
    UINT_PTR timer;
    // Clicks before or after the track step by one; clicks within it page towards the side of the
    // thumb they fall on.
    if (c < geometry.trackStart) {
        timer = kStepBack;
    } else if (c > geometry.trackEnd) {
        timer = kStepForward;
    } else if (m_thumb != nullptr && m_thumb->GetHandle() != nullptr) {
        timer = c < ThumbStart() ? kPageBack : kPageForward;
    } else {
        return;
    }
    // The first step happens at once. The timer then waits the longer keyboard delay, and the
    // WM_TIMER case goes on with the shorter repeat interval.
    SetPos(m_position + StepOf(timer), true);
    // Stays 0 if the setting cannot be read, which gives the shortest delay of 250 milliseconds.
    int delay = 0;
    SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
    m_repeatTimer = timer;
    SetTimer(m_hwnd, timer, static_cast<UINT>(zkRepeatDelay(delay)), nullptr);
}

void zkCScrollControl::Paint()
{
    zkCPaintDC dc(m_hwnd);
    if (m_background != nullptr && !m_background->IsEmpty()) {
        int width = 0;
        int height = 0;
        m_background->GetSize(width, height);
        dc.DrawBitmap(0, 0, *m_background, RECT{0, 0, width, height});
        return;
    }
    RECT client;
    GetClientRect(m_hwnd, &client);
    dc.FillRectangle(0, 0, client.right - 1, client.bottom - 1, kNoColour);
}

int zkCScrollControl::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        return 1;
    case WM_LBUTTONUP:
        if (GetCapture() == m_hwnd) {
            ReleaseCapture();
        }
        StopRepeat();
        return 1;
    case WM_TIMER: {
        const UINT_PTR timer = msg->wParam;
        if (timer < kStepBack || timer > kPageForward) {
            return 0;
        }
        // Each tick ends its timer and sets a new one below, which is how the initial delay gives
        // way to the repeat interval.
        KillTimer(m_hwnd, timer);
        // A released button or a capture taken elsewhere ends the repeat.
        if (GetCapture() != m_hwnd) {
            m_repeatTimer = 0;
            return 1;
        }
        SetPos(m_position + StepOf(timer), true);
        int speed = 0;
        SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
        m_repeatTimer = timer;
        SetTimer(m_hwnd, timer, static_cast<UINT>(zkRepeatInterval(speed)), nullptr);
        return 1;
    }
    case WM_DESTROY:
        // The window handle is still valid at this point, so the timer can be stopped. Returning 0
        // leaves the message unhandled here.
        StopRepeat();
        return 0;
    case WM_PAINT:
        Paint();
        return 1;
    case WM_ERASEBKGND: {
        RECT update;
        if (m_background == nullptr || m_background->IsEmpty() ||
            !GetUpdateRect(m_hwnd, &update, FALSE)) {
            return 0;
        }
        zkCDC dc(reinterpret_cast<HDC>(msg->wParam));
        // Only the part waiting to be painted is drawn, taken from the same place in the bitmap.
        // It is then marked invalid again, so that WM_PAINT still follows.
        dc.DrawBitmap(update.left, update.top, *m_background, update);
        InvalidateRect(m_hwnd, &update, FALSE);
        msg->result = 1;
        return 1;
    }
    default:
        return 0;
    }
}
