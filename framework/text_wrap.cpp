/// @file
/// Texts wrapped to a width in pixels.
#include "framework/text_wrap.h"

#include <cstring>

#include "framework/line_break.h"

namespace {

/// Bytes of the longest start of @p text (at most @p length bytes) that fits @p width pixels;
/// characters are measured one by one, as the fixed-pitch fonts of the program draw them.
int FittingBytes(HDC dc, const char* text, int length, int width)
{
    int used = 0;
    int bytes = 0;
    while (bytes < length) {
        const int n = zkCharBytes(text + bytes);
        SIZE size = {};
        GetTextExtentPoint32A(dc, text + bytes, n, &size);
        if (used + size.cx > width) {
            break;
        }
        used += size.cx;
        bytes += n;
    }
    return bytes;
}

} // namespace

std::string zkWrapTextToWidth(HDC dc, const char* text, int width)
{
    std::string out;
    const char* p = text;
    while (*p != '\0') {
        const char* feed = std::strchr(p, '\n');
        const int taken = feed != nullptr ? static_cast<int>(feed - p) + 1
                                          : static_cast<int>(std::strlen(p));
        int length = feed != nullptr ? static_cast<int>(feed - p) : taken;
        if (length > 0 && p[length - 1] == '\r') {
            --length;
        }
        const char* line = p;
        int left = length;
        do {
            const int fit = FittingBytes(dc, line, left, width);
            int n = zkLineBreakLength(line, left, fit > 0 ? fit : zkCharBytes(line));
            if (n <= 0) {
                n = left; // nothing left to break
            }
            out.append(line, static_cast<size_t>(n));
            line += n;
            left -= n;
            if (left > 0) {
                out += "\r\n";
            }
        } while (left > 0);
        if (feed != nullptr) {
            out += "\r\n";
        }
        p += taken;
    }
    return out;
}

void zkSetWrappedEditText(HWND edit, const char* text)
{
    RECT format = {};
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    HDC dc = GetDC(edit);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0));
    HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
    // One pixel spare: the edit control wraps a line that touches its right edge.
    const std::string wrapped = zkWrapTextToWidth(dc, text, format.right - format.left - 1);
    if (old != nullptr) {
        SelectObject(dc, old);
    }
    ReleaseDC(edit, dc);
    SetWindowTextA(edit, wrapped.c_str());
}
