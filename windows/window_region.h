/// @file
/// The shape of the picture windows that float over the map: a rectangular body with a dithered
/// shadow eight pixels wide along its right and bottom edges, every other pixel of it shown.
#pragma once

#include <windows.h>

/// The region of a window whose body is @p bodyWidth × @p bodyHeight, with the shadow down the
/// right edge from row @p shadowTop and along the bottom from column 8. The caller owns it.
HRGN CreateShadowedRegion(int bodyWidth, int bodyHeight, int shadowTop);
