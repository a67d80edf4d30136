/// @file
/// Buildings, bridges and the pillbox, drawn so that one picture serves every camp: the parts in
/// the owner's colour (flags, roofs, rails) are painted in one of three inks, so that the sheet
/// generator can draw the neutral picture, the camp-coloured parts (in camp 0's colour over
/// greys, for the recolouring filter) and a mask of where those parts show.
#pragma once

#include <string>

#include "tools/pictures/canvas.h"

namespace wgpic {

/// How a picture is inked.
enum class Ink {
    Plain, ///< natural colours; the owner's parts in a neutral grey
    Camp,  ///< everything grey but the owner's parts, which take camp 0's colour
    Mask,  ///< black, the owner's parts white
    Owned, ///< natural colours with the owner's parts in camp 0's colour (whole owned decks)
};

/// Draws building style @p style into a hex of size @p d; @p ground draws the ground under it
/// (the map and icon sheets), otherwise only the building (the marks over background pictures).
/// False for an unknown style.
bool DrawBuilding(Canvas& canvas, float d, const std::string& style, Ink ink, bool destroyed,
                  bool ground);

/// The deck of a bridge of shape @p shape (0-8, the side-mask table), without the water under
/// it; @p pontoon draws the engineers' temporary bridge.
void DrawBridgeDeck(Canvas& canvas, float d, int shape, Ink ink, bool destroyed, bool pontoon);

/// The water and banks under a bridge.
void DrawBridgeWater(Canvas& canvas, float d, bool destroyed);

/// The two sides of bridge shape @p shape.
void BridgeSides(int shape, int& a, int& b);

} // namespace wgpic
