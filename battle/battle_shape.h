/// @file
/// The outline of a scene window: a file of rectangles (int32 left, top, right, bottom each)
/// whose union is the window's visible region.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

/// Rectangles a shape may hold: far more than any outline needs, and a bound on what a damaged
/// file can make the scene allocate.
inline constexpr size_t kMaxShapeRectangles = 100000;
/// Rectangles given to the platform in one region description.
inline constexpr size_t kShapeBatch = 200;

/// The rectangles of a shape file's bytes: size / 16 of them (a remainder is ignored), at most
/// kMaxShapeRectangles.
std::vector<RECT> ReadShapeRectangles(const uint8_t* bytes, size_t size);
/// The union of @p rectangles as a region, built in batches; null when a region cannot be made
/// (the regions made so far are deleted) or there are no rectangles.
HRGN BuildShapeRegion(const std::vector<RECT>& rectangles);
