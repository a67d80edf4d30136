// Reading back what was drawn: pixels of bitmaps and contexts as 0xRRGGBB.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "tests/support/test_files.h"

namespace wgtest {

/// The header of a 32-bit top-down picture of @p width × @p height.
inline BITMAPINFO TopDownInfo(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

/// The pixels of @p bitmap, top row first, as 0xRRGGBB; empty for no bitmap.
inline std::vector<uint32_t> ReadPixels(HBITMAP bitmap, int& width, int& height)
{
    width = height = 0;
    BITMAP info = {};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) {
        return {};
    }
    width = info.bmWidth;
    height = info.bmHeight;
    BITMAPINFO request = TopDownInfo(width, height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &request, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (uint32_t& p : pixels) {
        p &= 0xFFFFFF;
    }
    return pixels;
}

inline std::vector<uint32_t> ReadPixels(const zkCBitmap& bitmap, int& width, int& height)
{
    return ReadPixels(bitmap.GetHandle(), width, height);
}

/// A pixel of a context as 0xRRGGBB.
inline uint32_t PixelAt(HDC dc, int x, int y)
{
    const COLORREF c = GetPixel(dc, x, y);
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

/// The pixels of rectangle @p rect of context @p dc, top row first, as 0xRRGGBB.
inline std::vector<uint32_t> ReadPixels(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return {};
    }
    BITMAPINFO info = TopDownInfo(width, height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + width * height);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(section);
    for (uint32_t& p : pixels) {
        p &= 0xFFFFFF;
    }
    return pixels;
}

/// A screen-compatible bitmap with a memory context selecting it, filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, uint32_t fill = 0xFFFFFF)
    {
        HDC screen = GetDC(nullptr);
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        m_old = SelectObject(m_dc, m_bitmap);
        HBRUSH brush = CreateSolidBrush(RGB(fill >> 16, fill >> 8 & 0xFF, fill & 0xFF));
        RECT all = {0, 0, width, height};
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const { return PixelAt(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

} // namespace wgtest
