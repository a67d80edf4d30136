/// @file
/// Fitting pictures into the picture box.
#include "game/draw_picture.h"

// Works out where a picture lands in the 280 × 240 box and blits it there. DrawPictureFitted reads
// the bitmap's size, has FitPictureInBox turn it into a box-relative rectangle, then adds the
// caller's corner to that rectangle.
bool FitPictureInBox(int width, int height, RECT& out)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    int w = width;
    int h = height;
    if (width <= kPictureBoxWidth && height > kPictureBoxHeight) {
        w = width * kPictureBoxHeight / height;
        h = kPictureBoxHeight;
    } else if (width > kPictureBoxWidth) {
        // The width is fitted first, the height only if it is still too tall. A 560 × 600 picture
        // becomes 280 × 300 here, so both sides are taken again from the original size: 224 × 240.
        h = height * kPictureBoxWidth / width;
        w = kPictureBoxWidth;
        if (h > kPictureBoxHeight) {
            w = width * kPictureBoxHeight / height;
            h = kPictureBoxHeight;
        }
    }
    out.left = (kPictureBoxWidth - w) / 2;
    out.top = (kPictureBoxHeight - h) / 2;
    out.right = out.left + w;
    out.bottom = out.top + h;
    return true;
}

void DrawPictureFitted(HDC dc, int x, int y, HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) {
        return;
    }
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    RECT target = {};
    if (!FitPictureInBox(info.bmWidth, height, target)) {
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    if (source == nullptr) {
        return;
    }
    HGDIOBJ previous = SelectObject(source, bitmap);
    const int w = target.right - target.left;
    const int h = target.bottom - target.top;
    if (w == info.bmWidth && h == height) {
        BitBlt(dc, x + target.left, y + target.top, w, h, source, 0, 0, SRCCOPY);
    } else {
        const int mode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, x + target.left, y + target.top, w, h, source, 0, 0, info.bmWidth, height,
                   SRCCOPY);
        SetStretchBltMode(dc, mode);
    }
    // The bitmap has to leave the memory DC before that is deleted, and GDI lets a bitmap be
    // selected into only one DC at a time.
    SelectObject(source, previous);
    DeleteDC(source);
}
