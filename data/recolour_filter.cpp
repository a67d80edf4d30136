/// @file
/// The sprite recolouring filter: integer colour arithmetic on a hue scale of 1536 (six sectors
/// of 256), as the camps' pictures have always been turned.
#include "data/recolour_filter.h"

#include <algorithm>

namespace {

// Acts only when all three channels are below 32, and then drops the hue: (31, 0, 10) becomes grey
// 32, while (40, 0, 0) stays.
void DarkLimit(int& r, int& g, int& b)
{
    if (r < 32 && g < 32 && b < 32) {
        r = g = b = 32;
    }
}

/// Turns (r, g, b) by @p degrees around the hue circle, keeping saturation and value.
void RotateHue(int& r, int& g, int& b, int32_t degrees)
{
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int d = max - min;
    // Greys have no hue to turn. Leaving here also keeps the divisions by d and max below from
    // dividing by zero, black included.
    if (d <= 0) {
        return;
    }
    const int s = d * 255 / max;
    int h;
    // The largest channel picks the base hue: red 0, green 512, blue 1024. Red with more blue than
    // green would fall below 0 and is lifted by a full circle.
    if (r == max) {
        h = (g - b) * 255 / d + (g < b ? 1536 : 0);
    } else if (g == max) {
        h = (b - r) * 255 / d + 512;
    } else {
        h = (r - g) * 255 / d + 1024;
    }
    if (h < 0) {
        h += 1536;
    }
    // The table's hues are 0-360; a larger one (a damaged file) turns by its rest, so that the
    // sector stays one of the six.
    const int shift = static_cast<int>((degrees & 0x7FFFFF) % 360) * 1536 / 360;
    const int turned = (h + shift) % 1536;
    int pure[3];
    // Each sector holds one channel at 255 and one at 0 while the third ramps. A sector has 256
    // steps, so a falling ramp starts at 256 and std::min caps it.
    switch (turned / 256) {
    case 0:
        pure[0] = 255, pure[1] = turned, pure[2] = 0;
        break;
    case 1:
        pure[0] = std::min(255, 512 - turned), pure[1] = 255, pure[2] = 0;
        break;
    case 2:
        pure[0] = 0, pure[1] = 255, pure[2] = std::min(255, turned - 512);
        break;
    case 3:
        pure[0] = 0, pure[1] = std::min(255, 1024 - turned), pure[2] = 255;
        break;
    case 4:
        pure[0] = std::min(255, turned - 1024), pure[1] = 0, pure[2] = 255;
        break;
    default:
        pure[0] = 255, pure[1] = 0, pure[2] = std::min(255, 1536 - turned);
        break;
    }
    int* out[3] = {&r, &g, &b};
    // Mixes the pure hue with white by the missing saturation, then scales it to the old maximum.
    // (200, 100, 50) has s 191 and h 85; 120 degrees add 512, giving 597 and the pure colour (0,
    // 255, 85), which ends as (50, 200, 100).
    for (int i = 0; i < 3; ++i) {
        const double c = pure[i];
        *out[i] = static_cast<int>((c + (255.0 - c) * (255.0 - s) / 255.0) * max / 255.0);
    }
}

// Moves each channel towards white by 255 - amount, then scales by 80 percent of the old maximum.
// (200, 100, 50) with amount 100 gives f 160 and w 155, hence (146, 121, 109); amount 0 gives
// plain grey 160. Greys keep their value.
void Whiten(int& r, int& g, int& b, int32_t amount)
{
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    if (max - min <= 0) {
        return;
    }
    const int f = max * 80 / 100;
    const int w = 255 - amount;
    int* out[3] = {&r, &g, &b};
    for (int* c : out) {
        *c = f * (*c + (255 - *c) * w / 255) / 255;
    }
}

} // namespace

void RecolourEntry(uint8_t& red, uint8_t& green, uint8_t& blue, int32_t p1, int32_t p2, int32_t p3,
                   int mode)
{
    int r = red, g = green, b = blue;
    const bool grey = r == g && g == b;
    const bool key = r == 255 && g == 0 && b == 255;
    switch (mode) {
    case RECOLOUR_TINT_GREYS:
    case RECOLOUR_TINT_COLOURS: {
        if (mode == RECOLOUR_TINT_GREYS ? (!grey || r == 0) : grey) {
            return;
        }
        // In the blue-driven mode a colour without blue, such as (255, 0, 0), gives 0 in every
        // channel and ends as grey 32 through DarkLimit.
        const int v = mode == RECOLOUR_TINT_GREYS ? r : b;
        r = p1 * v / 255;
        g = p2 * v / 255;
        b = p3 * v / 255;
        DarkLimit(r, g, b);
        break;
    }
    case RECOLOUR_HUE:
        // Black must leave before DarkLimit, which would lift it to grey 32.
        if (r == 0 && g == 0 && b == 0) {
            return;
        }
        RotateHue(r, g, b, p1);
        DarkLimit(r, g, b);
        break;
    case RECOLOUR_HUE_FREE:
        if (key) {
            return;
        }
        RotateHue(r, g, b, p1);
        break;
    case RECOLOUR_WHITEN:
        if (key) {
            return;
        }
        Whiten(r, g, b, p2);
        break;
    default:
        return;
    }
    // Factors above 255 or below 0 can push a channel out of range; without the clamp the cast
    // would wrap it.
    red = static_cast<uint8_t>(std::clamp(r, 0, 255));
    green = static_cast<uint8_t>(std::clamp(g, 0, 255));
    blue = static_cast<uint8_t>(std::clamp(b, 0, 255));
}

void RecolourColours(RGBQUAD* colours, uint32_t count, int32_t p1, int32_t p2, int32_t p3, int mode)
{
    for (uint32_t i = 0; i < count; ++i) {
        RecolourEntry(colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, p1, p2, p3, mode);
    }
}

void KVWCRecolourFilter::PreConvert(BITMAPINFOHEADER* image)
{
    if (image == nullptr || image->biBitCount > 8) {
        return;
    }
    // The colour table is taken to start directly behind the 40-byte header, and its entries are
    // changed in place.
    RecolourColours(reinterpret_cast<RGBQUAD*>(image + 1), image->biClrUsed, m_p1, m_p2, m_p3,
                    m_mode);
}

zkCBitmap* MakeRecolourFilter(uint32_t hue, uint32_t mode)
{
    return new KVWCRecolourFilter(static_cast<int32_t>(hue), 0, 0, static_cast<int>(mode));
}
