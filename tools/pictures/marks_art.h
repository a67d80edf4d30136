/// @file
/// Marks and effects of the map: hex marks (ranges, targets, routes, fog), effect cells,
/// explosions, level arrows, mines, layer marks, coverage areas, supply points and the pillbox.
#pragma once

#include "tools/pictures/canvas.h"

namespace wgpic {

/// Mark cell @p cell of "markhex" (see data/picture_layout.h).
void DrawHexMark(Canvas& canvas, float d, int cell);
/// Effect cell (@p column, @p row) of "effect".
void DrawEffect(Canvas& canvas, float d, int column, int row);
/// Frame @p frame (0-7) of an explosion: @p big for a destroyed troop, else a hit.
void DrawExplosion(Canvas& canvas, float d, int frame, bool big);
/// Frame @p frame of the large blast over a hex and its neighbours.
void DrawBlast(Canvas& canvas, float d, int frame);
/// The level arrow: up (@p up) or down.
void DrawLevelArrow(Canvas& canvas, float d, bool up);
/// A mine on land or at sea.
void DrawMine(Canvas& canvas, float d, bool sea);
/// The coverage cell @p cell of an interception (@p ecm false) or ECM area, in camp 0's colour.
void DrawCoverage(Canvas& canvas, float d, int cell, bool ecm);
/// Supply point cell @p cell of "hokyu_build".
void DrawSupplyPoint(Canvas& canvas, float d, int cell);
/// The production mark, 12 × 12.
void DrawProductionMark(Canvas& canvas);

/// Pixels of a checker pattern of @p density (1 every pixel, 2 every other, 4 one in four).
bool Checker(float x, float y, int density);

} // namespace wgpic
