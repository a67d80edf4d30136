/// @file
/// A supersampled painting surface for one cell of a picture: colours are floats, shapes are
/// covered per subsample, so that edges come out anti-aliased when the cell is resolved into the
/// picture. Sprites on the magenta key get hard edges there (the key is all or nothing), but the
/// colour at an edge pixel is the shape's own, never a blend with the key.
///
/// Coordinates are in pixels of the resolved cell, with (0, 0) its top-left corner.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/pictures/bmp.h"

namespace wgpic {

/// A colour with channels 0-1 and coverage.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Rgba Rgb(float r, float g, float b, float a = 1)
{
    return {r, g, b, a};
}
/// From 0xRRGGBB.
inline Rgba Hex(Colour c, float a = 1)
{
    return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, a};
}
inline Rgba Mix(const Rgba& x, const Rgba& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
inline Rgba Scale(const Rgba& c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline Rgba WithAlpha(const Rgba& c, float a)
{
    return {c.r, c.g, c.b, a};
}
inline float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}
inline float Smooth(float e0, float e1, float x)
{
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
/// A grey of @p v (0-1): exact greys survive the recolouring filter unchanged.
inline Rgba Grey(float v, float a = 1)
{
    return {v, v, v, a};
}

/// Camp 0's colour at value @p v and saturation @p s (0-1): hue 225 degrees, which the filter's
/// shifts of the default table turn into the eight camp colours.
Rgba CampColour(float v, float s = 0.78f, float a = 1);

struct Point {
    float x, y;
};

/// What a cell's pixels become when it is resolved.
struct Light {
    bool night = false;
    bool fog = false;
    bool keepHue = false; ///< darken and grey without turning hues (pictures the camps recolour)
};

class Canvas {
public:
    /// A cell of @p width × @p height pixels with @p samples × @p samples subsamples each.
    Canvas(int width, int height, int samples = 4);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }

    /// Paints every subsample inside the rectangle for which @p shader(x, y, colour) returns
    /// true, composited over what is there (the colour's alpha is its opacity).
    template <class Shader> void Paint(float x0, float y0, float x1, float y1, Shader shader)
    {
        const float step = 1.0f / m_samples;
        int sx0, sy0, sx1, sy1;
        SampleRange(x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        for (int sy = sy0; sy < sy1; ++sy) {
            const float y = (sy + 0.5f) * step;
            for (int sx = sx0; sx < sx1; ++sx) {
                const float x = (sx + 0.5f) * step;
                Rgba c;
                if (shader(x, y, c)) {
                    Over(sx, sy, c);
                }
            }
        }
    }
    /// The same over the whole cell.
    template <class Shader> void PaintAll(Shader shader)
    {
        Paint(0, 0, static_cast<float>(m_width), static_cast<float>(m_height), shader);
    }
    /// Adds light that shows only by night (windows, lamps, fire glow) where @p shader says.
    template <class Shader> void Glow(float x0, float y0, float x1, float y1, Shader shader)
    {
        const float step = 1.0f / m_samples;
        int sx0, sy0, sx1, sy1;
        SampleRange(x0, y0, x1, y1, sx0, sy0, sx1, sy1);
        for (int sy = sy0; sy < sy1; ++sy) {
            for (int sx = sx0; sx < sx1; ++sx) {
                Rgba c;
                if (shader((sx + 0.5f) * step, (sy + 0.5f) * step, c)) {
                    Rgba& e = m_glow[Index(sx, sy)];
                    e.r = std::min(1.0f, e.r + c.r * c.a);
                    e.g = std::min(1.0f, e.g + c.g * c.a);
                    e.b = std::min(1.0f, e.b + c.b * c.a);
                }
            }
        }
    }

    void Fill(const Rgba& colour);
    void Polygon(const std::vector<Point>& points, const Rgba& colour);
    void Circle(float cx, float cy, float radius, const Rgba& colour);
    void Ellipse(float cx, float cy, float rx, float ry, const Rgba& colour);
    /// A line of @p width with round ends.
    void Line(float x1, float y1, float x2, float y2, float width, const Rgba& colour);
    void Rect(float x, float y, float w, float h, const Rgba& colour);
    /// A rectangle with corners rounded by @p radius.
    void RoundRect(float x, float y, float w, float h, float radius, const Rgba& colour);
    /// A polyline of @p width with round joins.
    void Path(const std::vector<Point>& points, float width, const Rgba& colour);

    /// The covered part (alpha) of each subsample is multiplied by @p keep(x, y) (0-1).
    template <class Mask> void Clip(Mask keep)
    {
        const float step = 1.0f / m_samples;
        for (int sy = 0; sy < m_height * m_samples; ++sy) {
            for (int sx = 0; sx < m_width * m_samples; ++sx) {
                const float k = keep((sx + 0.5f) * step, (sy + 0.5f) * step);
                if (k < 1) {
                    Rgba& p = m_pixels[Index(sx, sy)];
                    p.r *= k;
                    p.g *= k;
                    p.b *= k;
                    p.a *= k;
                    Rgba& e = m_glow[Index(sx, sy)];
                    e.r *= k;
                    e.g *= k;
                    e.b *= k;
                }
            }
        }
    }

    /// Draws @p other (of the same size and sampling) over this one.
    void Draw(const Canvas& other);
    /// Paints @p colour(x, y) wherever @p mask (of the same size and sampling) is covered, as
    /// much as it is covered.
    template <class F> void DrawThrough(const Canvas& mask, F colour)
    {
        const float step = 1.0f / m_samples;
        for (int sy = 0; sy < m_height * m_samples; ++sy) {
            for (int sx = 0; sx < m_width * m_samples; ++sx) {
                const float a = mask.m_pixels[Index(sx, sy)].a;
                if (a <= 0) {
                    continue;
                }
                Rgba c = colour((sx + 0.5f) * step, (sy + 0.5f) * step);
                c.a *= a;
                Over(sx, sy, c);
            }
        }
    }

    /// Resolves the cell into @p image at (@p x, @p y): pixels covered less than half become
    /// @p key (or, with no key, are laid over black), the others take their shapes' colour.
    void Resolve(Image& image, int x, int y, const Light& light = {}, Colour key = kMagenta) const;

private:
    /// The subsamples covering the rectangle, clipped to the cell.
    void SampleRange(float x0, float y0, float x1, float y1, int& sx0, int& sy0, int& sx1,
                     int& sy1) const
    {
        sx0 = std::max(0, static_cast<int>(std::floor(x0 * m_samples)));
        sy0 = std::max(0, static_cast<int>(std::floor(y0 * m_samples)));
        sx1 = std::min(m_width * m_samples, static_cast<int>(std::ceil(x1 * m_samples)));
        sy1 = std::min(m_height * m_samples, static_cast<int>(std::ceil(y1 * m_samples)));
    }
    size_t Index(int sx, int sy) const
    {
        return static_cast<size_t>(sy) * m_width * m_samples + sx;
    }
    void Over(int sx, int sy, const Rgba& c)
    {
        Rgba& p = m_pixels[Index(sx, sy)];
        const float a = c.a;
        p.r = c.r * a + p.r * (1 - a);
        p.g = c.g * a + p.g * (1 - a);
        p.b = c.b * a + p.b * (1 - a);
        p.a = a + p.a * (1 - a);
    }

    int m_width;
    int m_height;
    int m_samples;
    std::vector<Rgba> m_pixels; ///< premultiplied colour and coverage per subsample
    std::vector<Rgba> m_glow;   ///< light shown by night
};

/// The light of a resolved colour: night darkens toward blue and adds @p glow, fog greys and
/// darkens it.
Rgba ApplyLight(const Rgba& colour, const Rgba& glow, const Light& light);

/// Whether (@p x, @p y) lies inside the polygon (even-odd rule).
bool InsidePolygon(const std::vector<Point>& points, float x, float y);

/// Signed distance from (@p x, @p y) to the segment from @p a to @p b.
float SegmentDistance(float x, float y, Point a, Point b);

} // namespace wgpic
