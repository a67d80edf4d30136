/// @file
/// Troop icons: a plate in camp 0's colour (a disc for aircraft, a plate for ground troops, a
/// hull-shaped plate for ships, the same half under water for submarines) with a light
/// silhouette of the weapon outlined in black, so that every class reads on every ground even at
/// 16 pixels. Everything but the plate is grey, so that the recolouring filter turns only the
/// plate into the camp's colour.
#pragma once

#include <string>

#include "tools/pictures/canvas.h"

namespace wgpic {

/// The plate of a troop icon.
enum class Plate {
    Air,      ///< 航空: aircraft and helicopters
    Ground,   ///< 地上
    Sea,      ///< 海上
    Under,    ///< 海中
    Missile,  ///< ミサイル: warheads in flight
    Civilian, ///< 民間: drawn in greys only, never recoloured
};

/// The plate named in the unit icon table ("航空", "地上", ...); Ground when unknown.
Plate PlateOfName(const std::string& name);

/// How an icon is drawn.
struct IconLook {
    bool moved = false;   ///< a troop that has moved (the dimmed 16-pixel sheets)
    bool picture = false; ///< the unit pictures: shaded silhouettes with detail
};

/// Draws the icon of silhouette @p glyph on @p plate into a cell of size @p d. False for an
/// unknown silhouette (the plate is drawn all the same).
bool DrawUnit(Canvas& canvas, float d, const std::string& glyph, Plate plate, const IconLook& look);

/// Draws silhouette @p glyph alone, in light grey with a dark outline, fitted into the box.
bool DrawGlyph(Canvas& canvas, float x, float y, float size, const std::string& glyph,
               bool picture);

} // namespace wgpic
