/// @file
/// Shadowed window regions.
#include "windows/window_region.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kShadow = 8;

HRGN RegionOf(const std::vector<RECT>& rects, const RECT& bounds)
{
    std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh.dwSize = sizeof(RGNDATAHEADER);
    header->rdh.iType = RDH_RECTANGLES;
    header->rdh.nCount = static_cast<DWORD>(rects.size());
    header->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header->rdh.rcBound = bounds;
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(header->Buffer));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header);
}

} // namespace

HRGN CreateShadowedRegion(int bodyWidth, int bodyHeight, int shadowTop)
{
    // Single-row rectangles: the rows above the shadow whole, each body row with the shadow
    // pixels of its row, then the bottom shadow rows; a shadow pixel shows where x + y is even.
    const int width = bodyWidth + kShadow;
    const int height = bodyHeight + kShadow;
    const RECT bounds{0, 0, width, height};
    std::vector<RECT> body{{0, 0, bodyWidth, shadowTop}};
    for (int y = shadowTop; y < bodyHeight; ++y) {
        body.push_back({0, y, bodyWidth, y + 1});
        for (int x = bodyWidth + ((bodyWidth + y) & 1); x < width; x += 2) {
            body.push_back({x, y, x + 1, y + 1});
        }
    }
    std::vector<RECT> shadow;
    for (int y = bodyHeight; y < height; ++y) {
        for (int x = kShadow + ((kShadow + y) & 1); x < width; x += 2) {
            shadow.push_back({x, y, x + 1, y + 1});
        }
    }
    HRGN region = RegionOf(body, bounds);
    HRGN bottom = RegionOf(shadow, bounds);
    CombineRgn(region, region, bottom, RGN_OR);
    DeleteObject(bottom);
    return region;
}
