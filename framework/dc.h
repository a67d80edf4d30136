/// @file
/// Device-context holders that release their context when they go, the drawing operations the
/// windows use on them, a font holder and a rectangle with its three helpers.
///
/// Colours are Windows colour values; 0x02bbggrr is the palette-relative form. Where an operation
/// takes a key colour, kNoColour (0x2000000, palette-relative black) has the meaning given there.
#pragma once

#include <windows.h>

#include <cstdint>

class zkCBitmap;

/// The library's "no colour" wherever a key or tint is passed.
inline constexpr COLORREF kNoColour = 0x02000000;
/// Magenta, the transparent key of sprite faces.
inline constexpr COLORREF kKeyMagenta = 0x02FF00FF;

/// {left, top, right, bottom}, 32-bit signed each.
struct zkCRect : RECT {
    zkCRect() : RECT{0, 0, 0, 0} { }
    zkCRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} { }
    zkCRect(const RECT& rect) : RECT(rect) { }

    /// Left and top grow by @p n, right and bottom shrink by @p n.
    void Deflate(int n) { left += n, top += n, right -= n, bottom -= n; }
    /// Left and right grow by @p n.
    void OffsetX(int n) { left += n, right += n; }
    /// Top and bottom grow by @p n.
    void OffsetY(int n) { top += n, bottom += n; }
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
};

/// A device context for the span of one drawing. The plain holder releases nothing; the
/// subclasses release what they acquired.
class zkCDC {
public:
    zkCDC() = default;
    explicit zkCDC(HDC dc) : m_dc(dc) { }
    virtual ~zkCDC() = default;
    zkCDC(const zkCDC&) = delete;
    zkCDC& operator=(const zkCDC&) = delete;

    /// Stores @p dc; this holder then releases nothing of it.
    void Attach(HDC dc) { m_dc = dc; }
    /// Stores @p dc and keeps what the holder is otherwise.
    void AttachNoReset(HDC dc) { m_dc = dc; }
    HDC GetHandle() const { return m_dc; }

    /// Copies @p source of @p bitmap to (@p x, @p y) unchanged.
    void DrawBitmap(int x, int y, const zkCBitmap& bitmap, const RECT& source);
    /// Copies @p source of @p bitmap stretched or shrunk to @p destination.
    void StretchBitmap(const RECT& destination, const zkCBitmap& bitmap, const RECT& source);
    /// Copies @p source to (@p x, @p y), leaving the destination where the source has @p key.
    /// With kNoColour the black pixels are the transparent ones.
    void DrawBitmapTransparent(int x, int y, const zkCBitmap& bitmap, const RECT& source,
                               COLORREF key);
    /// Transparent copy from a bitmap handle: what DrawBitmapTransparent does.
    void DrawHandleTransparent(int x, int y, HBITMAP bitmap, const RECT& source, COLORREF key);
    /// The system's raised 3D edge on all four sides of @p rect.
    void DrawEdgeRaised(const RECT& rect);
    /// The system's sunken 3D edge on all four sides of @p rect.
    void DrawEdgeSunken(const RECT& rect);
    /// A line including both end points; without @p pen a solid one-pixel pen of @p colour is
    /// made for the call. The end point is set in @p colour in any case.
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, HPEN pen = nullptr);
    /// A one-pixel frame of the rectangle whose right and bottom are inclusive.
    void FrameRectangle(int left, int top, int right, int bottom, COLORREF colour);
    /// Fills the rectangle whose right and bottom are inclusive.
    void FillRectangle(int left, int top, int right, int bottom, COLORREF colour);
    void SetPixel(int x, int y, COLORREF colour);

protected:
    HDC m_dc = nullptr; ///< the context drawn into
};

/// The client-area context of a window, released to the window.
class zkCWindowDC : public zkCDC {
public:
    explicit zkCWindowDC(HWND hwnd);
    ~zkCWindowDC() override;

private:
    HWND m_hwnd; ///< the window the context belongs to
};

/// The context of one WM_PAINT: BeginPaint now, EndPaint at the end.
class zkCPaintDC : public zkCDC {
public:
    explicit zkCPaintDC(HWND hwnd);
    ~zkCPaintDC() override;
    const PAINTSTRUCT& GetPaint() const { return m_paint; }

private:
    HWND m_hwnd;         ///< the window painted
    PAINTSTRUCT m_paint; ///< as BeginPaint filled it
};

/// A memory context compatible with a given one (the screen when null), deleted at the end.
/// A bitmap selected with Select is deselected again before the context goes.
class zkCMemoryDC : public zkCDC {
public:
    explicit zkCMemoryDC(HDC compatible);
    ~zkCMemoryDC() override;
    /// Selects @p object; the first object it replaced is put back at the end.
    void Select(HGDIOBJ object);

private:
    HGDIOBJ m_original = nullptr; ///< what the context held before the first Select
};

/// Deletes the GDI object held in @p slot, when there is one, and clears the slot.
template <class Handle> void DeleteGdiHandle(Handle& slot)
{
    if (slot != nullptr) {
        DeleteObject(slot);
        slot = nullptr;
    }
}

/// One font handle, deleted when the holder goes or makes a new one.
class zkCFont {
public:
    zkCFont() = default;
    ~zkCFont() { DeleteGdiHandle(m_font); }
    zkCFont(const zkCFont&) = delete;
    zkCFont& operator=(const zkCFont&) = delete;

    /// A font of @p height and @p weight in the Shift-JIS character set, TrueType precision,
    /// fixed pitch and the modern family; without @p face the font mapper chooses. Returns the
    /// handle (null when the system made none).
    HFONT Create(int height, int weight, const char* face = nullptr);
    HFONT GetHandle() const { return m_font; }
    /// Deletes the font now.
    void Delete() { DeleteGdiHandle(m_font); }
    /// Hands the handle over to the caller, who deletes it.
    HFONT Detach()
    {
        HFONT font = m_font;
        m_font = nullptr;
        return font;
    }

private:
    HFONT m_font = nullptr; ///< null until Create
};
