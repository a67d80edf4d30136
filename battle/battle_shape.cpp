/// @file
/// The outline of a scene window.
#include "battle/battle_shape.h"

#include <algorithm>
#include <cstring>

std::vector<RECT> ReadShapeRectangles(const uint8_t* bytes, size_t size)
{
    // The division drops an incomplete last rectangle: 40 bytes give two. Empty input gives an
    // empty list.
    const size_t count = std::min(size / 16, kMaxShapeRectangles);
    std::vector<RECT> rectangles(count);
    for (size_t i = 0; i < count; ++i) {
        int32_t v[4];
        // Copied rather than cast, because the bytes need not be aligned for int32_t.
        std::memcpy(v, bytes + 16 * i, sizeof v);
        rectangles[i] = RECT{v[0], v[1], v[2], v[3]};
    }
    return rectangles;
}

HRGN BuildShapeRegion(const std::vector<RECT>& rectangles)
{
    HRGN shape = nullptr;
    // One buffer, sized for a full batch, serves every round: 450 rectangles go in as 200, 200 and
    // 50.
    std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + kShapeBatch * sizeof(RECT));
    for (size_t first = 0; first < rectangles.size(); first += kShapeBatch) {
        const size_t n = std::min(kShapeBatch, rectangles.size() - first);
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(n);
        header->nRgnSize = 0;
        // Starting from the batch's own first rectangle keeps the bounds tight; starting from
        // zeros would stretch them to the origin.
        RECT bounds = rectangles[first];
        for (size_t i = first; i < first + n; ++i) {
            const RECT& r = rectangles[i];
            bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                          std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
        }
        header->rcBound = bounds;
        std::memcpy(data.data() + sizeof(RGNDATAHEADER), rectangles.data() + first, n * sizeof(RECT));
        HRGN batch = ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + n * sizeof(RECT)),
                                     reinterpret_cast<const RGNDATA*>(data.data()));
        // A partial outline is never returned: one failed batch discards the union built so far.
        if (batch == nullptr) {
            if (shape != nullptr) {
                DeleteObject(shape);
            }
            return nullptr;
        }
        if (shape == nullptr) {
            shape = batch;
        } else {
            // The union is a copy, so the batch region must be deleted here or its handle would
            // leak. The caller owns the region returned.
            CombineRgn(shape, shape, batch, RGN_OR);
            DeleteObject(batch);
        }
    }
    return shape;
}
