/// @file
/// The zoom slider.
#include "framework/error.h"
#include "viewer/track_bar.h"

#include "framework/dc.h"
#include "viewer/view_paths.h"
#include "viewer/viewer_messages.h"

namespace {
// Equals the width of the picture strip cut from the bitmap, 688 to 698.
constexpr int kThumbWidth = 10;
}

// The last pixel is kept for the maximum. On a track 0..60 with a 10 pixel thumb and range 0..10,
// position 5 gives 5 * 61 / 11 = 27 and position 10 gives 51. In a range 0..100, position 99 would
// give 59 and is held at 50.
int TrackThumbX(int position, int minimum, int maximum, int left, int right, int thumbWidth)
{
    if (position >= maximum) {
        return right + 1 - thumbWidth;
    }
    int x = position * (right - left + 1) / (maximum - minimum + 1);
    if (x > right - thumbWidth) {
        x = right - thumbWidth;
    }
    return x + left;
}

// The thumb's edge is first held within the track, and its rightmost place always means the
// maximum. With the same track and range 0..10, x 27 gives 11 * 27 / 61 = 4, and 51 or more gives
// 10.
int TrackValueAt(int m, int minimum, int maximum, int left, int right, int thumbWidth)
{
    int x = m;
    if (m < left) {
        x = left;
    } else if (m + thumbWidth > right + 1) {
        x = right + 1 - thumbWidth;
    }
    if (x == right + 1 - thumbWidth) {
        return maximum;
    }
    return (maximum - minimum + 1) * (x - left) / (right - left + 1);
}

KVWWBTrackBarThumb::KVWWBTrackBarThumb(KVWWBTrackBar* track)
    : zkCWindow("ZKCTRACKBAR_CONTROL_THUMB", track, 0), m_track(track)
{
    try {
        m_picture.LoadFilePart(ViewerDataPath("info_btn.bmp", VIEWER_PATH_BMP).c_str(), 688, 0, 698,
                               24);
    } catch (zkCError* e) {
        // A missing picture isn't fatal: the thumb still works, and WM_PAINT skips the drawing.
        delete e;
    }
    m_style = WS_CHILD | WS_VISIBLE;
    m_x = 0, m_y = 0, m_width = kThumbWidth, m_height = 24;
    Create();
}

int KVWWBTrackBarThumb::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        zkCPaintDC dc(m_hwnd);
        if (!m_picture.IsEmpty()) {
            dc.DrawBitmap(0, 0, m_picture, RECT{0, 0, 10, 24});
        }
        return 1;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids a flicker before the picture is painted
        // over it.
        msg->result = 1;
        return 1;
    case WM_LBUTTONDOWN:
        SetCapture(m_hwnd);
        return 1;
    case WM_LBUTTONUP:
        ReleaseCapture();
        // Puts the thumb at the exact place of the stored position, without telling the parent
        // again.
        m_track->SetPos(m_track->m_position, false);
        return 1;
    case WM_MOUSEMOVE:
        // Only a drag begun on the thumb counts, since the capture is taken on the button press.
        if (GetCapture() == m_hwnd && (msg->wParam & MK_LBUTTON) != 0) {
            POINT p;
            GetCursorPos(&p);
            RECT track;
            GetWindowRect(m_track->GetHandle(), &track);
            // Screen coordinates are used because the thumb moves under the cursor and its own
            // client coordinates would move with it.
            m_track->DragTo(p.x - track.left);
        }
        return 1;
    default:
        return 0;
    }
}

// The background is kept as a pointer and must outlive the slider. m_source is the slider's own
// rectangle in it, so the page seems to show through. WS_VISIBLE is not set, so the window starts
// hidden.
KVWWBTrackBar::KVWWBTrackBar(zkCWindow* parent, UINT_PTR id, int x, int y, int width, int height,
                             const zkCBitmap* background)
    : zkCWindow("ZKCSCROLL_CONTROL", parent, id),
      m_controlId(id),
      m_background(background),
      m_source{x, y, x + width, y + height}
{
    m_style = WS_CHILD | WS_CLIPCHILDREN;
    m_x = x, m_y = y, m_width = width, m_height = height;
    Create();
    // Made after Create, because a child window needs its parent's handle.
    m_thumb = new KVWWBTrackBarThumb(this);
}

KVWWBTrackBar::~KVWWBTrackBar()
{
    delete m_thumb;
}

// A reversed range shrinks to its minimum: 5..3 becomes 5..5. The position is clamped to the new
// range without a message, so 8 in a new range 0..5 silently becomes 5.
void KVWWBTrackBar::SetRange(int minimum, int maximum)
{
    if (maximum < minimum) {
        maximum = minimum;
    }
    if (minimum == m_minimum && maximum == m_maximum) {
        return;
    }
    m_minimum = minimum;
    m_maximum = maximum;
    SetPos(m_position, false);
}

int KVWWBTrackBar::SetPos(int value, bool notify)
{
    const int old = m_position;
    m_position = value < m_minimum ? m_minimum : (value > m_maximum ? m_maximum : value);
    // Compared after clamping, so pushing on at an end of the range posts nothing.
    if (notify && m_position != old && GetParentHandle() != nullptr) {
        PostMessageA(GetParentHandle(), WMU_SCROLL_POS, m_controlId, m_position);
    }
    const int x =
        TrackThumbX(m_position, m_minimum, m_maximum, m_range.left, m_range.right, kThumbWidth);
    if (m_thumb != nullptr && m_thumb->GetHandle() != nullptr) {
        RECT r;
        GetWindowRect(m_thumb->GetHandle(), &r);
        POINT p = {r.left, r.top};
        ScreenToClient(m_hwnd, &p);
        if (p.x != x) {
            SetWindowPos(m_thumb->GetHandle(), nullptr, x, m_range.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    return x;
}

// The thumb moves only when the value changes, so it goes in steps: in the range 0..10, x from 23
// to 27 is all value 4.
void KVWWBTrackBar::DragTo(int m)
{
    const int value =
        TrackValueAt(m, m_minimum, m_maximum, m_range.left, m_range.right, kThumbWidth);
    if (value != m_position) {
        SetPos(value, true);
    }
}

void KVWWBTrackBar::StopTimer()
{
    if (m_timer != 0) {
        KillTimer(m_hwnd, m_timer);
        m_timer = 0;
    }
}

int KVWWBTrackBar::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT: {
        zkCPaintDC dc(m_hwnd);
        if (m_background != nullptr && !m_background->IsEmpty()) {
            dc.DrawBitmap(0, 0, *m_background, m_source);
        }
        return 1;
    }
    case WM_ERASEBKGND:
        msg->result = 1;
        return 1;
    case WM_LBUTTONDOWN: {
        SetCapture(m_hwnd);
        StopTimer();
        const int x = static_cast<short>(LOWORD(msg->lParam));
        const int thumb =
            TrackThumbX(m_position, m_minimum, m_maximum, m_range.left, m_range.right, kThumbWidth);
        // The timer id carries the direction of the repeat: 1 and 3 step down, 2 and 4 step up.
        // With the thumb at 27, a click at 10 gives 3 and one at 40 gives 4.
        UINT_PTR id = 0;
        if (x < m_range.left) {
            id = 1;
        } else if (x > m_range.right) {
            id = 2;
        } else {
            id = x < thumb ? 3 : 4;
        }
        SetPos(m_position + (id == 1 || id == 3 ? -1 : 1), true);
        int delay = 0;
        SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0);
        // The keyboard delay setting runs from 0 to 3, giving 250 to 1000 ms before the first
        // repeat.
        m_timer = SetTimer(m_hwnd, id, 250 * (delay + 1), nullptr) != 0 ? id : 0;
        return 1;
    }
    case WM_TIMER: {
        const UINT_PTR id = msg->wParam;
        // Each tick stops the timer and starts it anew, which lets the long first delay give way
        // to the repeat rate. If the capture is lost, the repeat ends here.
        StopTimer();
        if (GetCapture() != m_hwnd) {
            return 1;
        }
        SetPos(m_position + (id == 1 || id == 3 ? -1 : 1), true);
        DWORD speed = 0;
        SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0);
        // The speed setting runs from 0 to 31, giving 400 down to 28 ms.
        m_timer = SetTimer(m_hwnd, id, 400 - speed * 12, nullptr) != 0 ? id : 0;
        return 1;
    }
    case WM_LBUTTONUP:
        ReleaseCapture();
        StopTimer();
        return 1;
    case WM_DESTROY:
        StopTimer();
        return 0;
    default:
        return 0;
    }
}
