/// @file
/// The arithmetic of the map's hover panel: where it goes beside a hex, which base picture it
/// takes, the caption font of a label and the colour of a troop's name.
#pragma once

#include <windows.h>

#include "data/picture_layout.h"

/// Places the panel beside the hex whose cell starts at (@p hexX, @p hexY) in a client area of
/// @p width × @p height: right of the hex, else left of it, else below it. False when the panel
/// does not fit.
bool PlaceHoverPanel(int hexX, int hexY, int d, int width, int height, int& x, int& y);

/// The base picture of the troop and land panel and the top of its land line (-1 none).
struct KVWCHoverBase {
    const char* file;
    int landY;
};
KVWCHoverBase HoverBaseFor(bool troop, bool land);

/// The font (KVWCFontIndex) of a label caption: the large one up to 22 bytes.
int LabelCaptionFont(const char* caption);

/// The colour of a troop name: the own camp's unique troops yellow, its automatic or marked
/// ones green, everything else white.
COLORREF TroopNameColour(bool ownCamp, bool uniqueTroop, bool automatic);
