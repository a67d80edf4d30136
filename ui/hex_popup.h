/// @file
/// The hex-contents popup of the map view. So far its shared arrow bitmap, which the game's
/// set-up loads and its teardown frees.
#pragma once

class zkCBitmap;

class KVWCHexPopup {
public:
    /// Loads "stparrow.bmp" of the bitmap folder into the shared arrow bitmap; throws the
    /// loader's zkCFileError or zkCBitmapError.
    static void LoadArrowBitmap();
    /// Deletes the shared arrow bitmap.
    static void FreeArrowBitmap();
    /// The arrow drawn beside the popup's rows, or null when it is not loaded.
    static zkCBitmap* GetArrowBitmap();
};
