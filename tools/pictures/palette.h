/// @file
/// Colour tables for the 8-bit pictures that the camps recolour. The recolouring filter turns the
/// hue of every colour-table entry but greys and the magenta key, so the table keeps three kinds
/// of entries apart: the key (entry 0), exact greys (which no camp changes) and camp 0's colours
/// (hue 225, which become the camp's colour), and the picture's other colours after them.
#pragma once

#include <vector>

#include "tools/pictures/bmp.h"

namespace wgpic {

/// Reduces @p image to at most 256 colours as above; @p palette receives the table (magenta
/// first). Every pixel keeps its kind: a grey stays an exact grey, a camp colour a camp colour.
Image Quantize(const Image& image, std::vector<Colour>& palette);

/// Whether @p colour is one of camp 0's colours (blue the largest channel, red the smallest,
/// green a quarter of the way between them).
bool IsCampColour(Colour colour);

} // namespace wgpic
