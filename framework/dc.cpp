/// @file
/// Device-context holders and drawing operations.
#include "framework/dc.h"

#include "framework/bitmap.h"

namespace {

/// A solid brush for one call.
class SolidBrush {
public:
    explicit SolidBrush(COLORREF colour) : m_brush(CreateSolidBrush(colour)) { }
    ~SolidBrush() { DeleteGdiHandle(m_brush); }
    HBRUSH Get() const { return m_brush; }

private:
    HBRUSH m_brush;
};

} // namespace

// The bitmap is only borrowed. GDI allows it in one device context at a time, so no other may hold
// it during the call; the memory context's destructor releases it.
void zkCDC::DrawBitmap(int x, int y, const zkCBitmap& bitmap, const RECT& source)
{
    zkCMemoryDC memory(m_dc);
    memory.Select(bitmap.GetHandle());
    BitBlt(m_dc, x, y, source.right - source.left, source.bottom - source.top, memory.GetHandle(),
           source.left, source.top, SRCCOPY);
}

void zkCDC::StretchBitmap(const RECT& destination, const zkCBitmap& bitmap, const RECT& source)
{
    zkCMemoryDC memory(m_dc);
    memory.Select(bitmap.GetHandle());
    StretchBlt(m_dc, destination.left, destination.top, destination.right - destination.left,
               destination.bottom - destination.top, memory.GetHandle(), source.left, source.top,
               source.right - source.left, source.bottom - source.top, SRCCOPY);
}

void zkCDC::DrawBitmapTransparent(int x, int y, const zkCBitmap& bitmap, const RECT& source,
                                  COLORREF key)
{
    DrawHandleTransparent(x, y, bitmap.GetHandle(), source, key);
}

void zkCDC::DrawHandleTransparent(int x, int y, HBITMAP bitmap, const RECT& source, COLORREF key)
{
    const int width = source.right - source.left;
    const int height = source.bottom - source.top;
    if (width <= 0 || height <= 0 || bitmap == nullptr) {
        return;
    }
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    {
        zkCMemoryDC sourceDc(m_dc);
        sourceDc.Select(bitmap);
        zkCMemoryDC maskDc(m_dc);
        maskDc.Select(mask);

        // The mask is set where the source has the key colour.
        const COLORREF oldSourceBack = SetBkColor(sourceDc.GetHandle(), key);
        // A copy from colour to monochrome sets the bits whose source pixel equals the source's
        // background colour, which is why the key was set as that colour.
        BitBlt(maskDc.GetHandle(), 0, 0, width, height, sourceDc.GetHandle(), source.left,
               source.top, SRCCOPY);
        SetBkColor(sourceDc.GetHandle(), oldSourceBack);

        // Mask bits become black (clear) and white (set) on the destination.
        const COLORREF oldText = SetTextColor(m_dc, kNoColour);
        const COLORREF oldBack = SetBkColor(m_dc, 0x02FFFFFF);
        if (key != kNoColour) {
            // XOR, AND, XOR: for a destination byte 0x5A and a source byte 0x0F the first step
            // gives 0x55. A key pixel keeps that and the last XOR restores 0x5A; any other pixel
            // is cleared to 0 and ends as 0x0F.
            BitBlt(m_dc, x, y, width, height, sourceDc.GetHandle(), source.left, source.top,
                   SRCINVERT);
            BitBlt(m_dc, x, y, width, height, maskDc.GetHandle(), 0, 0, SRCAND);
            BitBlt(m_dc, x, y, width, height, sourceDc.GetHandle(), source.left, source.top,
                   SRCINVERT);
        } else {
            // Black is the key: the source ORs cleanly onto the masked destination.
            BitBlt(m_dc, x, y, width, height, maskDc.GetHandle(), 0, 0, SRCAND);
            // The mask has blacked out the pixels outside the key, so OR puts the source there;
            // key pixels are 0 and change nothing.
            BitBlt(m_dc, x, y, width, height, sourceDc.GetHandle(), source.left, source.top,
                   SRCPAINT);
        }
        SetTextColor(m_dc, oldText);
        SetBkColor(m_dc, oldBack);
    }
    // Has to come after the inner block: GDI does not delete a bitmap that is still selected, and
    // maskDc's destructor is what deselects it.
    DeleteObject(mask);
}

void zkCDC::DrawEdgeRaised(const RECT& rect)
{
    RECT edge = rect;
    DrawEdge(m_dc, &edge, EDGE_RAISED, BF_RECT);
}

void zkCDC::DrawEdgeSunken(const RECT& rect)
{
    RECT edge = rect;
    DrawEdge(m_dc, &edge, EDGE_SUNKEN, BF_RECT);
}

// A pen passed in stays the caller's; one made here is deleted once deselected. The colour paints
// the end pixel even with a given pen, so the two should match.
void zkCDC::DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, HPEN pen)
{
    HPEN own = pen == nullptr ? CreatePen(PS_SOLID, 1, colour) : nullptr;
    HGDIOBJ old = SelectObject(m_dc, pen != nullptr ? pen : own);
    const POINT points[2] = {{x1, y1}, {x2, y2}};
    Polyline(m_dc, points, 2);
    SelectObject(m_dc, old);
    DeleteGdiHandle(own);
    // Polyline leaves the last point out.
    ::SetPixel(m_dc, x2, y2, colour);
}

void zkCDC::FrameRectangle(int left, int top, int right, int bottom, COLORREF colour)
{
    SolidBrush brush(colour);
    // FrameRect leaves out the right and bottom edges, so adding 1 includes both: 0,0,9,9 covers
    // 10 by 10 pixels.
    const RECT rect = {left, top, right + 1, bottom + 1};
    FrameRect(m_dc, &rect, brush.Get());
}

void zkCDC::FillRectangle(int left, int top, int right, int bottom, COLORREF colour)
{
    SolidBrush brush(colour);
    const RECT rect = {left, top, right + 1, bottom + 1};
    FillRect(m_dc, &rect, brush.Get());
}

void zkCDC::SetPixel(int x, int y, COLORREF colour)
{
    ::SetPixel(m_dc, x, y, colour);
}

zkCWindowDC::zkCWindowDC(HWND hwnd) : zkCDC(GetDC(hwnd)), m_hwnd(hwnd)
{
}

zkCWindowDC::~zkCWindowDC()
{
    if (m_dc != nullptr) {
        // A context from GetDC goes back through ReleaseDC with the same window, not through
        // DeleteDC.
        ReleaseDC(m_hwnd, m_dc);
    }
}

zkCPaintDC::zkCPaintDC(HWND hwnd) : m_hwnd(hwnd), m_paint()
{
    // BeginPaint validates the update region, so this object belongs in WM_PAINT handling; the
    // destructor supplies the matching EndPaint.
    m_dc = BeginPaint(hwnd, &m_paint);
}

zkCPaintDC::~zkCPaintDC()
{
    EndPaint(m_hwnd, &m_paint);
}

zkCMemoryDC::zkCMemoryDC(HDC compatible) : zkCDC(CreateCompatibleDC(compatible))
{
}

zkCMemoryDC::~zkCMemoryDC()
{
    if (m_dc == nullptr) {
        return;
    }
    // Putting the original object back frees the caller's bitmap for other contexts and for
    // deletion.
    if (m_original != nullptr) {
        SelectObject(m_dc, m_original);
    }
    DeleteDC(m_dc);
}

void zkCMemoryDC::Select(HGDIOBJ object)
{
    if (object == nullptr) {
        return;
    }
    HGDIOBJ previous = SelectObject(m_dc, object);
    // Only the first selection records the original: after one bitmap and then a second,
    // m_original is still what the context started with.
    if (m_original == nullptr) {
        m_original = previous;
    }
}

HFONT zkCFont::Create(int height, int weight, const char* face)
{
    // Each call invalidates the handle returned before, so windows and contexts must stop using
    // that one first.
    DeleteGdiHandle(m_font);
    m_font = CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                         OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         FIXED_PITCH | FF_MODERN, face != nullptr ? face : "");
    return m_font;
}
