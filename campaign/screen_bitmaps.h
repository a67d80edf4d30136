/// @file
/// The shared screen-bitmap cache: one copy of each large screen picture, loaded on first use
/// and freed when its last user lets go. UI thread only.
#pragma once

#include <string>

class zkCBitmap;

/// Entries of the cache, in the order of their files in the picture folder.
enum KVWCScreenBitmap : int {
    SCREEN_BITMAP_CATEGORY = 0,      ///< "category.bmp"
    SCREEN_BITMAP_MAPSELECT_BG = 1,  ///< "mapselect_bg.bmp"
    SCREEN_BITMAP_MAPSELECT_BTN = 2, ///< "mapselect_btn.bmp"
    SCREEN_BITMAP_CHANGE_BG = 3,     ///< "change_bg.bmp"
    SCREEN_BITMAP_CHANGE_BTN = 4,    ///< "change_btn.bmp"
    SCREEN_BITMAP_OCCU_BG = 5,       ///< "occu_bg.bmp"
    SCREEN_BITMAP_OCCUPATION = 6,    ///< "occupation.bmp"
    SCREEN_BITMAP_COMPLETE = 7,      ///< "complete.bmp"
    SCREEN_BITMAP_COUNT = 8,
};

/// Takes one reference to bitmap @p index (0-7), loading it on the first. A failed load is
/// reported (no owner) and leaves the entry empty, so that the next call tries again; then null.
/// The cache owns the bitmap.
zkCBitmap* AcquireScreenBitmap(int index);
/// Drops one reference; the last one frees the bitmap. An entry without references is left alone.
void ReleaseScreenBitmap(int index);
/// The bitmap without touching the count; null when nobody holds it.
zkCBitmap* GetScreenBitmap(int index);
/// Loads from the picture folder under @p folder instead of the program's (empty: the program's
/// again); entries already loaded stay as they are.
void SetScreenBitmapBaseFolder(const std::string& folder);
