/// @file
/// The fonts and shared bitmaps the game-state object holds for every window: 11 fonts of the
/// face "ＭＳ ゴシック" and 13 bitmaps of the bitmap folder.
#pragma once

#include <array>
#include <memory>

#include "framework/bitmap.h"
#include "framework/dc.h"

/// The game's fonts, in the order the set-up creates them.
enum KVWCFontIndex : int {
    FONT_24 = 0,
    FONT_22 = 1,
    FONT_20 = 2,
    FONT_18 = 3,
    FONT_16 = 4,
    FONT_16_BOLD = 5,
    FONT_14 = 6,
    FONT_14_BOLD = 7,
    FONT_12 = 8,
    FONT_12_BOLD = 9,
    FONT_10 = 10,
    FONT_COUNT = 11,
};

/// The face of every game font.
inline constexpr const char kGameFontFace[] = "ＭＳ ゴシック";

/// Height and weight of font @p index.
struct KVWCFontSpec {
    int height;
    int weight;
};
extern const KVWCFontSpec kGameFonts[FONT_COUNT];

/// The shared bitmaps, in the order the set-up loads them.
enum KVWCSharedBitmap : int {
    SHARED_LAND32_BASE = 0,    ///< "land32_base.bmp": 32-pixel terrain, a column per picture index
    SHARED_LAND16_BASE = 1,    ///< "land16_base.bmp": 16-pixel terrain, rows 0 and 1 (alternate)
    SHARED_BUILDING_STRIP = 2, ///< the 16-pixel building strip in camp colours
    SHARED_CATEGORY = 3,       ///< "category.bmp": weapon category icons by camp
    SHARED_HQ1 = 4,            ///< "hq1.bmp": thumbnail terrain colours, 1 pixel
    SHARED_HQ2 = 5,            ///< "hq2.bmp": the same, 2 pixels
    SHARED_HQC1 = 6,           ///< "hqc1.bmp": thumbnail owner colours, 1 pixel
    SHARED_HQC2 = 7,           ///< "hqc2.bmp": the same, 2 pixels
    SHARED_UNIT_STRIP = 8,     ///< the 32-pixel unit strip in camp colours
    SHARED_MINKAN32 = 9,       ///< "minkan32.bmp": civilian icons
    SHARED_EXNUM = 10,         ///< "exnum.bmp": unit-count digits
    SHARED_PANEL_BTN = 11,     ///< "panel_btn.bmp": the info panel's faces
    SHARED_INFO_BTN = 12,      ///< "info_btn.bmp": the information windows' faces
    SHARED_BITMAP_COUNT = 13,
};

/// The file of shared bitmap @p index in the bitmap folder; null for the two camp-coloured
/// strips, which are built rather than loaded.
const char* SharedBitmapFile(int index);

/// The fonts and shared bitmaps of the game-state object.
class KVWCSharedArt {
public:
    /// Creates the 11 fonts.
    void CreateFonts();
    /// Loads every shared bitmap that is a file; the first that cannot be loaded throws its
    /// zkCFileError or zkCBitmapError.
    void LoadBitmaps();
    void DeleteBitmaps();
    void DeleteFonts();

    HFONT GetFont(int index) const { return m_fonts[index].GetHandle(); }
    /// The bitmap, or null when it is not loaded.
    zkCBitmap* GetBitmap(int index) const { return m_bitmaps[index].get(); }
    /// Replaces bitmap @p index (the strips drawn in camp colours).
    void SetBitmap(int index, std::unique_ptr<zkCBitmap> bitmap) { m_bitmaps[index] = std::move(bitmap); }

private:
    std::array<zkCFont, FONT_COUNT> m_fonts;
    std::array<std::unique_ptr<zkCBitmap>, SHARED_BITMAP_COUNT> m_bitmaps;
};
