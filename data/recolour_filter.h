/// @file
/// The sprite recolouring filter: a bitmap whose colour-table hook recolours an 8-bit picture
/// while it loads, so that one set of sprites serves every camp colour. Pictures without a colour
/// table load unchanged.
#pragma once

#include <windows.h>

#include <cstdint>

#include "framework/bitmap.h"

/// How the filter changes the colour table.
enum KVWCRecolourMode : int {
    RECOLOUR_TINT_GREYS = 0,   ///< greys times the three factors, then the dark limit
    RECOLOUR_TINT_COLOURS = 1, ///< non-greys times the factors by their blue, then the limit
    RECOLOUR_HUE = 2,          ///< hue turned by parameter 1 degrees, then the limit
    RECOLOUR_HUE_FREE = 3,     ///< hue turned, without the limit: the camp colours
    RECOLOUR_WHITEN = 4,       ///< colours paled by parameter 2: the neutral version
};

/// One colour-table entry recoloured: red, green and blue 0-255 in place.
void RecolourEntry(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t p1, int32_t p2, int32_t p3,
                   int mode);
/// Every entry of a colour table of @p count entries.
void RecolourColours(RGBQUAD* colours, uint32_t count, int32_t p1, int32_t p2, int32_t p3,
                     int mode);

class KVWCRecolourFilter : public zkCBitmap {
public:
    KVWCRecolourFilter(int32_t p1, int32_t p2, int32_t p3, int mode)
        : m_p1(p1), m_p2(p2), m_p3(p3), m_mode(mode)
    {
    }

    /// Recolours the image's colour table (8 bits per pixel and fewer only).
    void PreConvert(BITMAPINFOHEADER* image) override;

private:
    int32_t m_p1; ///< factor red, or the hue shift in degrees
    int32_t m_p2; ///< factor green, or the whitening amount
    int32_t m_p3; ///< factor blue
    int32_t m_mode;
};

/// For the surface loader: a filter of mode @p mode that turns the hue by @p hue degrees.
zkCBitmap* MakeRecolourFilter(uint32_t hue, uint32_t mode);
