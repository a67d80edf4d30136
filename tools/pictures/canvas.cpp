/// @file
/// The supersampled painting surface.
#include "tools/pictures/canvas.h"

namespace wgpic {

namespace {

// Shapes are painted here at several samples per pixel, and the result is then averaged down into
// an image. Each shape method passes a callback that sets a colour and returns whether the sample
// lies inside; all but Fill also pass a bounding box. Colours are held premultiplied by alpha,
// with a parallel glow layer of the same size. Draw stacks one canvas on another, and Resolve
// comes last: it averages the samples, applies ApplyLight and packs the result through ToColour.
Colour ToColour(const Rgba& c)
{
    auto channel = [](float v) { return static_cast<Colour>(std::lround(Clamp01(v) * 255.0f)); };
    Colour out = channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    // A shape's colour must never read as the key.
    const int r = out >> 16 & 255, g = out >> 8 & 255, b = out & 255;
    if (r > 240 && g < 16 && b > 240) {
        out = 0xE010E0;
    }
    return out;
}

/// The bounding box of @p points grown by @p grow.
void Bounds(const std::vector<Point>& points, float grow, float& x0, float& y0, float& x1,
            float& y1)
{
    // The first point seeds the box, so the list must not be empty; Polygon and Path return early
    // to ensure this.
    x0 = x1 = points[0].x;
    y0 = y1 = points[0].y;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    x0 -= grow;
    y0 -= grow;
    x1 += grow;
    y1 += grow;
}

} // namespace

bool InsidePolygon(const std::vector<Point>& points, float x, float y)
{
    bool inside = false;
    // Even-odd rule: j trails i by one, starting at the last point to close the outline. With no
    // points the loop never runs and the answer is false.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // Comparing both ends with the same strict test counts a shared vertex consistently and
        // skips horizontal edges, so the division never meets b.y equal to a.y.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// For example, v 0.8 and s 0.5 give red 0.4, green 0.5 and blue 0.8.
Rgba CampColour(float v, float s, float a)
{
    // Hue 225: blue is the largest channel, red the smallest, green a quarter of the way.
    const float max = Clamp01(v);
    const float min = max * (1 - Clamp01(s));
    return {min, min + (max - min) * 0.25f, max, a};
}

Canvas::Canvas(int width, int height, int samples)
    : m_width(width),
      m_height(height),
      m_samples(samples),
      m_pixels(static_cast<size_t>(width) * height * samples * samples),
      m_glow(m_pixels.size())
{
}

void Canvas::Fill(const Rgba& colour)
{
    PaintAll([&](float, float, Rgba& c) {
        c = colour;
        return true;
    });
}

void Canvas::Polygon(const std::vector<Point>& points, const Rgba& colour)
{
    if (points.size() < 3) {
        return;
    }
    float x0, y0, x1, y1;
    Bounds(points, 0, x0, y0, x1, y1);
    Paint(x0, y0, x1, y1, [&](float x, float y, Rgba& c) {
        c = colour;
        return InsidePolygon(points, x, y);
    });
}

void Canvas::Circle(float cx, float cy, float radius, const Rgba& colour)
{
    Ellipse(cx, cy, radius, radius, colour);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Rgba& colour)
{
    Paint(cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y, Rgba& c) {
        const float u = (x - cx) / rx, v = (y - cy) / ry;
        c = colour;
        return u * u + v * v <= 1;
    });
}

float SegmentDistance(float x, float y, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // A segment of zero length keeps t at 0, which makes the result the plain distance to a.
    float t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
    // Clamping measures from the nearer end once the point is past it, which gives lines round
    // caps. From (0,0) to (10,0), the point (13,4) has t 1.3, clamped to 1, and distance 5.
    t = Clamp01(t);
    const float px = a.x + t * dx - x, py = a.y + t * dy - y;
    return std::sqrt(px * px + py * py);
}

void Canvas::Line(float x1, float y1, float x2, float y2, float width, const Rgba& colour)
{
    const float h = width / 2;
    Paint(std::min(x1, x2) - h, std::min(y1, y2) - h, std::max(x1, x2) + h, std::max(y1, y2) + h,
          [&](float x, float y, Rgba& c) {
              c = colour;
              return SegmentDistance(x, y, {x1, y1}, {x2, y2}) <= h;
          });
}

void Canvas::Path(const std::vector<Point>& points, float width, const Rgba& colour)
{
    if (points.empty()) {
        return;
    }
    const float h = width / 2;
    float x0, y0, x1, y1;
    Bounds(points, h, x0, y0, x1, y1);
    Paint(x0, y0, x1, y1, [&](float x, float y, Rgba& c) {
        // The first segment within reach settles the sample, so one near a joint is reported once,
        // however many segments overlap there.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (SegmentDistance(x, y, points[i], points[i + 1]) <= h) {
                c = colour;
                return true;
            }
        }
        // A single point has no segment for the loop to test, so it is drawn as a dot as wide as
        // the path.
        if (points.size() == 1) {
            c = colour;
            return SegmentDistance(x, y, points[0], points[0]) <= h;
        }
        return false;
    });
}

void Canvas::Rect(float x, float y, float w, float h, const Rgba& colour)
{
    Paint(x, y, x + w, y + h, [&](float, float, Rgba& c) {
        c = colour;
        return true;
    });
}

void Canvas::RoundRect(float x, float y, float w, float h, float radius, const Rgba& colour)
{
    // Capping at half the shorter side keeps opposite corners from overlapping.
    const float r = std::min(radius, std::min(w, h) / 2);
    Paint(x, y, x + w, y + h, [&](float px, float py, Rgba& c) {
        // qx and qy are how far the sample lies beyond the nearest corner's centre, and are zero
        // in the straight middle bands. With x and y 0, r 5 and sides of 20, the sample (2,1)
        // gives 3 and 4, just on the arc.
        const float qx = std::max(std::max(x + r - px, px - (x + w - r)), 0.0f);
        const float qy = std::max(std::max(y + r - py, py - (y + h - r)), 0.0f);
        c = colour;
        return qx * qx + qy * qy <= r * r;
    });
}

void Canvas::Draw(const Canvas& other)
{
    // Samples are paired by index alone, so both canvases need the same width and sample count to
    // line up; the size check only stops overruns.
    for (size_t i = 0; i < m_pixels.size() && i < other.m_pixels.size(); ++i) {
        const Rgba& s = other.m_pixels[i];
        Rgba& p = m_pixels[i];
        // The source is already multiplied by its alpha, so only the layer beneath is scaled.
        p.r = s.r + p.r * (1 - s.a);
        p.g = s.g + p.g * (1 - s.a);
        p.b = s.b + p.b * (1 - s.a);
        p.a = s.a + p.a * (1 - s.a);
        Rgba& e = m_glow[i];
        const Rgba& f = other.m_glow[i];
        // Whatever is drawn on top hides the glow beneath in proportion to its alpha, then adds
        // its own.
        e.r = std::min(1.0f, f.r + e.r * (1 - s.a));
        e.g = std::min(1.0f, f.g + e.g * (1 - s.a));
        e.b = std::min(1.0f, f.b + e.b * (1 - s.a));
    }
}

// Fog is applied before night, so night works on the already greyed colour. Glow counts only at
// night and without keepHue.
Rgba ApplyLight(const Rgba& colour, const Rgba& glow, const Light& light)
{
    Rgba c = colour;
    if (light.keepHue) {
        // Only value and saturation change, so that a camp colour stays camp 0's hue and a grey
        // stays grey for the recolouring filter.
        const float luma = 0.30f * c.r + 0.55f * c.g + 0.15f * c.b;
        if (light.fog) {
            c = Scale(Mix(c, Grey(luma), 0.45f), 0.62f);
        }
        if (light.night) {
            c = Scale(c, 0.45f);
        }
        return c;
    }
    if (light.fog) {
        const float luma = 0.30f * c.r + 0.55f * c.g + 0.15f * c.b;
        c = Mix(c, Grey(luma), 0.55f);
        c = Scale(c, 0.62f);
        c.b = std::min(1.0f, c.b + 0.03f);
    }
    if (light.night) {
        const float luma = 0.30f * c.r + 0.55f * c.g + 0.15f * c.b;
        c = Mix(c, Grey(luma), 0.35f);
        c = {c.r * 0.34f, c.g * 0.40f, c.b * 0.60f + 0.02f, c.a};
        // Glow is added after the darkening so that it stays bright, at half strength in fog: a
        // glow of 0.6 then adds 0.3.
        const float g = light.fog ? 0.5f : 1.0f;
        c.r = std::min(1.0f, c.r + glow.r * g);
        c.g = std::min(1.0f, c.g + glow.g * g);
        c.b = std::min(1.0f, c.b + glow.b * g);
    }
    return c;
}

void Canvas::Resolve(Image& image, int x, int y, const Light& light, Colour key) const
{
    const int n = m_samples * m_samples;
    for (int py = 0; py < m_height; ++py) {
        for (int px = 0; px < m_width; ++px) {
            Rgba sum, glow;
            for (int sy = 0; sy < m_samples; ++sy) {
                for (int sx = 0; sx < m_samples; ++sx) {
                    const size_t i = Index(px * m_samples + sx, py * m_samples + sy);
                    const Rgba& s = m_pixels[i];
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                    glow.r += m_glow[i].r;
                    glow.g += m_glow[i].g;
                    glow.b += m_glow[i].b;
                }
            }
            const float a = sum.a / n;
            // With a key there is no partial transparency: a pixel under half covered becomes the
            // key. At 2 by 2 samples, one opaque sample gives 0.25 and is keyed out, while two
            // give 0.5 and are kept.
            if (key != Image::kNoKey && a < 0.5f) {
                image.Set(x + px, y + py, key);
                continue;
            }
            Rgba c;
            if (key != Image::kNoKey) {
                // Dividing by the summed alpha undoes the premultiplication, so edges keep their
                // full colour instead of darkening. The test above ensures that sum is not zero.
                c = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1};
            } else {
                // Without a key the division is by the sample count, so partly covered pixels
                // blend towards black.
                c = {sum.r / n, sum.g / n, sum.b / n, 1};
            }
            const Rgba g = {glow.r / n, glow.g / n, glow.b / n, 1};
            image.Set(x + px, y + py, ToColour(ApplyLight(c, g, light)));
        }
    }
}

} // namespace wgpic
