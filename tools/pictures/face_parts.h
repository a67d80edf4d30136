/// @file
/// The parts the window faces are built of: steel panels with a faint map grid, bevelled rims,
/// sunken fields and centred headings.
#pragma once

#include <cstdint>
#include <string>

#include "tools/pictures/canvas.h"

namespace wgpic {

inline const Rgba kCaption = Hex(0xF0E4C0); ///< captions and names
inline const Rgba kHeading = Hex(0x9CB0C8); ///< field labels

/// A panel from @p top to @p bottom with the faint grid and a little grain.
void Backdrop(Canvas& c, float x, float y, float w, float h, const Rgba& top, const Rgba& bottom,
              uint32_t seed);
/// The three-pixel bevelled rim of a panel.
void Rim(Canvas& c, float x, float y, float w, float h);
/// A field sunk into the panel: dark inside, shadowed at the top and left, lit at the bottom and
/// right.
void Recess(Canvas& c, float x, float y, float w, float h, const Rgba& inside = Hex(0x0E141C));
/// @p text centred over the box from @p x0 to @p x1.
void Heading(Canvas& c, float x0, float x1, float y, int size, const std::string& text,
             const Rgba& colour);

} // namespace wgpic
