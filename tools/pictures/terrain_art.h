/// @file
/// The ground of every terrain, drawn into one hex cell: shaded relief for hills and mountains,
/// textured woods, water with waves, fields, towns; the transitions that join ridges across hex
/// sides; and the overlays that run from the hex centre to its sides (roads, rivers, supply
/// lines) and along them (shores, borders).
#pragma once

#include <string>

#include "tools/pictures/canvas.h"

namespace wgpic {

/// Draws the terrain of drawing style @p style into the hex of cell size @p d. False when the
/// style is unknown (the caller falls back by terrain kind).
bool DrawTerrain(Canvas& canvas, float d, const std::string& style);
/// The hex frame over a drawn hex.
void DrawHexFrame(Canvas& canvas, float d);
/// The continuation of @p style's ground across side @p side (48-pixel transitions); false when
/// the style has none.
bool DrawTransition(Canvas& canvas, float d, const std::string& style, int side);

/// What lies under a building.
enum class BuildingGround {
    Town,     ///< paving and little gardens
    Concrete, ///< industry and bases
    Field,    ///< grass (airports, sites in the country)
};
/// Ground under buildings, pillboxes and the like.
void DrawBuildingGround(Canvas& canvas, float d, bool destroyed,
                        BuildingGround ground = BuildingGround::Field);
/// Open water over the whole hex.
void DrawWater(Canvas& canvas, float d, float depth);

/// River of kind @p kind (0 plain, 1 deep, 2 frozen) from the hex centre to the sides of
/// @p mask; @p framed draws the hex frame across the water.
void DrawRiver(Canvas& canvas, float d, int mask, int kind, bool framed = false);
/// Road from the hex centre to the sides of @p mask; @p stubs draws only the outer third.
void DrawRoad(Canvas& canvas, float d, int mask, bool stubs);
/// Supply line from the centre to the sides of @p mask; @p faint for the unpruned network.
void DrawSupplyLine(Canvas& canvas, float d, int mask, bool faint);
/// The shore along side @p side of a water hex.
void DrawShore(Canvas& canvas, float d, int side);
/// A territory edge along side @p side, in camp 0's colour; @p field 0-3 as the side field.
void DrawBorderEdge(Canvas& canvas, float d, int side, int field);

/// The points of a smooth course from side @p from's middle through the hex to side @p to's
/// (or the centre when @p to is -1).
std::vector<Point> CourseBetween(float d, int from, int to);

} // namespace wgpic
