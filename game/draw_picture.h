/// @file
/// Drawing a label or event picture fitted into the 280 × 240 box of the quick-info window and
/// the label and event views.
#pragma once

#include <windows.h>

/// Size of the box pictures are fitted into.
inline constexpr int kPictureBoxWidth = 280;
inline constexpr int kPictureBoxHeight = 240;

/// Where a picture of @p width × @p height goes in the box: unscaled and centred when it fits,
/// else scaled down to the box keeping its proportions (integer divisions) and centred. The
/// rectangle is relative to the box. False, and nothing to draw, for an empty picture.
bool FitPictureInBox(int width, int height, RECT& out);

/// Draws @p bitmap fitted into the box whose top left corner is (@p x, @p y) of @p dc.
void DrawPictureFitted(HDC dc, int x, int y, HBITMAP bitmap);
