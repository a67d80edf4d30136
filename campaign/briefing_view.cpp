/// @file
/// The briefing's scrolling page view.
#include "campaign/briefing_view.h"

#include <algorithm>

#include "campaign/briefing_dialog.h"
#include "framework/dc.h"

namespace {

// Shows a long text scrolled over the page picture. RenderScrollText draws the laid-out lines once
// into a white bitmap, and the window's Render stacks page background, news picture, mini-map and
// that text into one back bitmap. Painting and erasing only copy from the back bitmap, so a change
// to a source or to the scroll position shows after Render and an invalidation. The sources are
// borrowed pointers and should be set before Place, which sets mode and range, moves the window
// and renders.
constexpr COLORREF kWhiteKey = RGB(255, 255, 255);

// Gives 0 for a null or empty bitmap, which makes Render's row count zero or less and keeps it
// from dereferencing a missing text.
int BitmapHeight(const zkCBitmap* bitmap)
{
    int w = 0;
    int h = 0;
    if (bitmap != nullptr && !bitmap->IsEmpty()) {
        bitmap->GetSize(w, h);
    }
    return h;
}

} // namespace

std::unique_ptr<zkCBitmap> RenderScrollText(const KVWCScrollText& text, HFONT font)
{
    auto bitmap = std::make_unique<zkCBitmap>();
    HDC screen = GetDC(nullptr);
    // The screen's DC sets the colour format; a fresh memory DC would lead to a monochrome bitmap.
    bitmap->CreateCompatible(screen, kScrollViewWidth, std::max(1, text.height));
    ReleaseDC(nullptr, screen);
    if (bitmap->IsEmpty()) {
        return bitmap;
    }
    zkCMemoryDC dc(nullptr);
    dc.Select(bitmap->GetHandle());
    RECT all{0, 0, kScrollViewWidth, std::max(1, text.height)};
    // White is the key colour Render leaves out, so whatever the text does not cover lets the page
    // show through.
    FillRect(dc.GetHandle(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    dc.Select(font);
    SetBkMode(dc.GetHandle(), TRANSPARENT);
    SetTextColor(dc.GetHandle(), RGB(0, 0, 0));
    for (const KVWCScrollTextLine& line : text.lines) {
        RECT box{line.x, line.y, line.x + line.width, line.y + text.lineHeight};
        // DT_NOPREFIX keeps ampersands as characters, and DT_NOCLIP lets a line wider than its box
        // run on instead of being cut.
        DrawTextA(dc.GetHandle(), line.text.c_str(), static_cast<int>(line.text.size()), &box,
                  DT_LEFT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    }
    return bitmap;
}

KVWCBriefIntBitmapWindow::KVWCBriefIntBitmapWindow(zkCWindow* parent)
    : zkCWindow(kClassName, parent, 0)
{
    m_windowClass.hbrBackground = nullptr;
    m_style = WS_CHILD | WS_VSCROLL | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_x = 20;
    m_y = kScrollNewsTop;
    m_width = kScrollViewWidth;
    m_height = kScrollNewsPage;
    HDC screen = GetDC(nullptr);
    // Made once at the greater of the two page heights (504), so switching between news and
    // mission needs no new bitmap.
    m_back.CreateCompatible(screen, kScrollViewWidth, kScrollViewBackHeight);
    ReleaseDC(nullptr, screen);
}

KVWCBriefIntBitmapWindow::~KVWCBriefIntBitmapWindow() = default;

// 0 before the window exists, and capped at the back bitmap's height.
int KVWCBriefIntBitmapWindow::ClientHeight() const
{
    RECT client{};
    if (m_hwnd != nullptr) {
        GetClientRect(m_hwnd, &client);
    }
    return std::min<int>(client.bottom, kScrollViewBackHeight);
}

// Takes the page from the current mode, so m_mode must be set first. It does not render.
void KVWCBriefIntBitmapWindow::SetContentHeight(int height)
{
    m_contentHeight = std::max(0, height);
    m_position = 0;
    if (m_hwnd == nullptr) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range's end is inclusive: with 1000 rows and a page of 336, nMax is 999 and the bar
    // stops at 999 - 336 + 1 = 664, where the last row meets the view's bottom.
    info.nMax = std::max(0, m_contentHeight - 1);
    info.nPage = static_cast<UINT>(GetPage());
    info.nPos = 0;
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

void KVWCBriefIntBitmapWindow::Place(int mode, int contentHeight, int y, int pageHeight)
{
    m_mode = mode;
    SetContentHeight(contentHeight);
    if (m_hwnd != nullptr) {
        // The move comes before Render, which reads the window's place and client height, and asks
        // for no repaint because the back bitmap is still the old one.
        MoveWindow(m_hwnd, 20, y, kScrollViewWidth, pageHeight, FALSE);
    }
    Render();
    if (m_hwnd != nullptr) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void KVWCBriefIntBitmapWindow::Render()
{
    if (m_back.IsEmpty()) {
        return;
    }
    const int h = ClientHeight();
    const int p = m_position;
    zkCMemoryDC target(nullptr);
    target.Select(m_back.GetHandle());
    if (m_background != nullptr && !m_background->IsEmpty() && m_hwnd != nullptr) {
        POINT origin{0, 0};
        // The page picture is in the parent's client coordinates, so the view's corner is mapped
        // there to find which part lies behind it.
        MapWindowPoints(m_hwnd, ::GetParent(m_hwnd), &origin, 1);
        for (const KVWCScrollBand& band : ScrollViewBackground(m_mode, origin.y, p, h)) {
            target.DrawBitmap(0, band.y, *m_background,
                              RECT{origin.x, band.sourceTop, origin.x + kScrollViewWidth,
                                   band.sourceTop + band.height});
        }
    }
    if (m_mode == SCROLL_VIEW_NEWS && m_pictureShown != nullptr && !m_pictureShown->IsEmpty()) {
        // Subtracting the scroll position moves the picture up together with the text.
        FitPicture(target.GetHandle(), *m_pictureShown, -18, -132 - p);
    }
    if (m_miniMap != nullptr && !m_miniMap->IsEmpty()) {
        int w = 0;
        int mh = 0;
        m_miniMap->GetSize(w, mh);
        const POINT at = ScrollViewMiniMapPlace(m_mode, w, mh, p);
        target.DrawBitmap(at.x, at.y, *m_miniMap, RECT{0, 0, w, mh});
    }
    const int textHeight = BitmapHeight(m_text);
    // With a text of 1000 rows, position 0 copies 504 rows and position 664 copies the last 336.
    const int rows = std::min(kScrollViewBackHeight, textHeight - p);
    if (rows > 0) {
        target.DrawBitmapTransparent(0, 0, *m_text, RECT{0, p, kScrollViewWidth, p + rows},
                                     kWhiteKey);
    }
}

void KVWCBriefIntBitmapWindow::RedrawMiniMap()
{
    if (m_miniMap == nullptr || m_hwnd == nullptr || !IsWindowVisible(m_hwnd)) {
        return;
    }
    // The mini-map lies between background and text, so the whole stack is composed again although
    // only its rectangle is repainted.
    Render();
    int w = 0;
    int h = 0;
    m_miniMap->GetSize(w, h);
    const POINT at = ScrollViewMiniMapPlace(m_mode, w, h, m_position);
    RECT box{at.x, at.y, at.x + w, at.y + h};
    InvalidateRect(m_hwnd, &box, FALSE);
}

void KVWCBriefIntBitmapWindow::ScrollTo(int position)
{
    const int clamped = ClampViewScroll(position, m_contentHeight, GetPage());
    if (clamped == m_position) {
        return;
    }
    m_position = clamped;
    if (m_hwnd != nullptr) {
        SetScrollPos(m_hwnd, SB_VERT, m_position, TRUE);
    }
    Render();
    if (m_hwnd != nullptr) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        // Paints at once, so the view keeps up while the thumb is dragged.
        UpdateWindow(m_hwnd);
    }
}

void KVWCBriefIntBitmapWindow::OnScroll(int request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(m_hwnd, SB_VERT, &info);
    // The message itself carries only 16 bits of position, hence GetScrollInfo. Once the thumb is
    // released, nPos already holds the last tracked place, since ScrollTo stored it during the
    // drag.
    const int thumb = request == SB_THUMBTRACK ? info.nTrackPos : info.nPos;
    ScrollTo(ScrollRequestPosition(request, m_position, GetPage(), thumb));
}

int KVWCBriefIntBitmapWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_VSCROLL:
        OnScroll(LOWORD(msg->wParam));
        return 1;
    case WM_MOUSEWHEEL: {
        const int notches = GET_WHEEL_DELTA_WPARAM(msg->wParam) / WHEEL_DELTA;
        // One notch towards the user (-120) gives -1, so the position grows by 3 × 12 = 36 pixels.
        ScrollTo(m_position - notches * 3 * kScrollLineStep);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_hwnd, &paint);
        zkCDC target;
        target.AttachNoReset(dc);
        // BeginPaint clips to the update region, so copying the whole bitmap changes only the
        // invalid part.
        target.DrawBitmap(0, 0, m_back, RECT{0, 0, kScrollViewWidth, kScrollViewBackHeight});
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND: {
        RECT update{};
        if (GetUpdateRect(m_hwnd, &update, FALSE)) {
            zkCDC target;
            target.AttachNoReset(reinterpret_cast<HDC>(msg->wParam));
            target.DrawBitmap(update.left, update.top, m_back, update);
        }
        // A nonzero result tells Windows the background is done; the class has no brush to do it
        // with.
        msg->result = 1;
        return 1;
    }
    default:
        return 0;
    }
}
