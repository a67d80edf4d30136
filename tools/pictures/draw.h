/// @file
/// Drawing on wgpic::Image: shapes, the unit and terrain symbols, button plates and text (through
/// FreeType with a Japanese outline font, thresholded so that pictures keep few colours).
#pragma once

#include <string>

#include "tools/pictures/bmp.h"

namespace wgpic {

/// Scales each channel of @p colour by @p percent (above 100 lightens toward white).
Colour Shade(Colour colour, int percent);

void Line(Image& image, int x1, int y1, int x2, int y2, Colour colour);
void Disc(Image& image, int cx, int cy, int radius, Colour colour);
/// A filled triangle.
void Triangle(Image& image, int x1, int y1, int x2, int y2, int x3, int y3, Colour colour);

/// A raised button plate in @p face with a one-pixel light and dark rim; @p pushed swaps the rim
/// and darkens the face.
void Plate(Image& image, int x, int y, int width, int height, Colour face, bool pushed);

/// Text in code point order from UTF-8: draws @p text with its top-left at (@p x, @p y), @p size
/// pixels high; returns the width drawn. Without the font nothing is drawn and 0 returned.
int Text(Image& image, int x, int y, int size, const std::string& text, Colour colour);
/// The width @p text would take.
int TextWidth(int size, const std::string& text);
/// @p text centred in the rectangle.
void CentredText(Image& image, int x, int y, int width, int height, int size,
                 const std::string& text, Colour colour);
struct Rgba;
class Canvas;
/// Anti-aliased text into a canvas, its top-left at (@p x, @p y); returns the width.
int PaintText(Canvas& canvas, float x, float y, int size, const std::string& text,
              const Rgba& colour);

/// Whether the outline font could be opened (the tool fails without it).
bool FontReady(std::string& error);

/// The drawing classes of unit symbols.
enum class Symbol {
    Jet,          ///< a fixed-wing plane seen from above
    Vtol,         ///< a plane with lift fans
    Helicopter,   ///< rotor and body
    Tank,         ///< tracked vehicle with a turret
    Vehicle,      ///< wheeled vehicle
    Artillery,    ///< gun with a long barrel
    Launcher,     ///< vehicle with missile tubes
    Infantry,     ///< soldiers
    Ship,         ///< hull with a superstructure
    Carrier,      ///< flat deck
    Submarine,    ///< hull under the waterline
    Hovercraft,   ///< skirt and fans
    Missile,      ///< a warhead
    Headquarters, ///< a flag
};

/// The symbol of weapon kind @p kind (0-56).
Symbol SymbolOfWeaponKind(int kind);
/// Draws @p symbol in a square cell of @p size at (@p x, @p y) in @p colour with a darker
/// outline; the background is left as it is.
void DrawSymbol(Image& image, int x, int y, int size, Symbol symbol, Colour colour);

} // namespace wgpic
