/// @file
/// Painting of the battle scene's effects: fire, smoke, light and water in a float layer with
/// coverage, resolved into keyed 5-5-5 cells. The scene blits its sprites with a hard magenta key
/// in 16-bit colour, so soft edges become an ordered stipple of the coverage and colours are
/// ordered-dithered to 5 bits a channel here, where the dither can be chosen, rather than banded
/// by the scene's conversion.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pictures/bmp.h"
#include "tools/pictures/canvas.h"

namespace wgpic::fx {

/// Fractal value noise, 0-1, of features about @p scale pixels wide.
float Fbm(float x, float y, float scale, int octaves, uint32_t seed);

/// A colour of the fire ramp: 0 cold soot, through deep red, orange and yellow, to 1 white heat.
Rgba FireColour(float heat);

/// A float picture with coverage; colours are kept premultiplied.
class Layer {
public:
    Layer(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// Lays @p colour (its alpha the opacity) over pixel (@p x, @p y).
    void Over(int x, int y, const Rgba& colour);
    /// Adds light: the colour times @p amount, raising the coverage by @p cover.
    void Add(int x, int y, const Rgba& colour, float amount, float cover);
    /// The coverage of a pixel.
    float Alpha(int x, int y) const;

    /// Calls @p shade(x, y) at every pixel centre of the rectangle (clipped) and lays the colour
    /// it gives over the pixel.
    template <class F> void Shade(float x0, float y0, float x1, float y1, F shade)
    {
        int ix0, iy0, ix1, iy1;
        Clip(x0, y0, x1, y1, ix0, iy0, ix1, iy1);
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                const Rgba c = shade(x + 0.5f, y + 0.5f);
                if (c.a > 0) {
                    Over(x, y, c);
                }
            }
        }
    }

    /// Lays this layer over @p target with its top-left corner at (@p x, @p y).
    void DrawOver(Layer& target, int x, int y) const;

    /// The pixels of the rectangle (@p x, @p y, @p w, @p h) resolved into @p image at
    /// (@p ox, @p oy): pixels covered less than a stippled threshold become the key, the others
    /// take their colour, dithered to 5-5-5 (never the key's own 5-5-5 value).
    void Resolve(Image& image, int ox, int oy, int x, int y, int w, int h) const;
    /// The whole layer.
    void Resolve(Image& image, int ox, int oy) const { Resolve(image, ox, oy, 0, 0, m_width, m_height); }

private:
    void OverPremultiplied(int x, int y, const Rgba& colour);
    void Clip(float x0, float y0, float x1, float y1, int& ix0, int& iy0, int& ix1, int& iy1) const;

    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

/// A soft round light: @p colour added with a Gaussian-like falloff over radii (@p rx, @p ry).
void Glow(Layer& layer, float cx, float cy, float rx, float ry, const Rgba& colour, float amount);
/// A line of light from (@p x1, @p y1) to (@p x2, @p y2), @p width across its core.
void Streak(Layer& layer, float x1, float y1, float x2, float y2, float width, const Rgba& colour,
            float amount);
/// An anti-aliased solid ellipse.
void Ellipse(Layer& layer, float cx, float cy, float rx, float ry, const Rgba& colour);
/// An anti-aliased solid polygon; @p colour(x, y) shades it.
template <class F> void Polygon(Layer& layer, const std::vector<Point>& points, F colour);
/// A solid polygon of one colour.
void Polygon(Layer& layer, const std::vector<Point>& points, const Rgba& colour);
/// A capsule (a segment with radius @p radius), shaded by @p colour(t across -1..1, s along 0..1).
void Capsule(Layer& layer, Point a, Point b, float radius, const Rgba& light, const Rgba& dark);

/// How a cloud of puffs is coloured.
struct CloudStyle {
    float heat = 0;           ///< fire temperature at the cloud's core, 0 none to 1 white
    float heatFalloff = 1.5f; ///< how fast the heat falls toward the rim
    Rgba smoke = Hex(0x3A3634); ///< the smoke's own colour where it is lit
    Rgba shadow = Hex(0x141212); ///< the smoke's colour away from the light
    float density = 1;        ///< opacity at the core
    float ragged = 0.55f;     ///< how much the noise eats into the rim
    float grain = 0;          ///< scale of the noise (0: a third of the cloud's size)
    float squash = 1;         ///< height of the cloud to its width
};

/// A billowing cloud: puffs scattered about (@p cx, @p cy) within radius @p r, lit from the
/// upper left, burning at the core by @p style.heat.
void Cloud(Layer& layer, float cx, float cy, float r, const CloudStyle& style, uint32_t seed);

/// Sparks and burning debris flung from (@p cx, @p cy): @p count streaks of length up to
/// @p reach, @p life 0-1 how far they have flown.
void Sparks(Layer& layer, float cx, float cy, float reach, int count, float life, uint32_t seed);

/// Water thrown up at (@p cx, @p baseY): a column @p height high and @p width wide, at stage
/// @p t (0 rising, 1 fallen back into spray), @p muddy tints it with earth.
void WaterColumn(Layer& layer, float cx, float baseY, float width, float height, float t,
                 float muddy, uint32_t seed);

/// Paints every cell of a grid @p block of a sheet (cells w × h, columns × rows, placed by
/// CellX and CellY) in a layer of its own, so that nothing spills into a neighbour, and resolves
/// it into @p sheet: @p paint(cell, column, row).
template <class Block, class F> void PaintBlock(Image& sheet, const Block& block, F paint)
{
    for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
            Layer cell(block.w, block.h);
            paint(cell, column, row);
            cell.Resolve(sheet, block.CellX(column), block.CellY(row));
        }
    }
}
/// The same for a block of stages laid out along its columns, then its rows: @p paint(cell,
/// stage).
template <class Block, class F> void PaintStages(Image& sheet, const Block& block, F paint)
{
    PaintBlock(sheet, block, [&](Layer& cell, int column, int row) { paint(cell, column + row * block.columns); });
}

// ---------------------------------------------------------------------------------------------

template <class F> void Polygon(Layer& layer, const std::vector<Point>& points, F colour)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    layer.Shade(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y) {
        int n = 0;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                n += InsidePolygon(points, x - 0.375f + 0.25f * i, y - 0.375f + 0.25f * j) ? 1 : 0;
            }
        }
        if (n == 0) {
            return Rgba{};
        }
        Rgba c = colour(x, y);
        c.a *= n / 16.0f;
        return c;
    });
}

} // namespace wgpic::fx
