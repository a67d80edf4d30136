/// @file
/// Draws the game program's icon (a hex field with a star, at 16, 32 and 48 pixels), the weapon
/// book viewer's icon (a book with a tank) and the
/// map's drag cursor (a four-way arrow) as 32-bit pictures with alpha, antialiased by drawing
/// each pixel from 8 × 8 samples.
///
/// Usage: icons <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b, a;
};

/// A square picture of premultiplied-free RGBA samples, rows from the top.
struct Picture {
    int size;
    std::vector<Colour> pixels;
};

/// Paints every pixel with the mean of @p shade over 8 × 8 sample points of the unit square.
Picture Render(int size, const std::function<Colour(double x, double y)>& shade)
{
    Picture picture{size, std::vector<Colour>(static_cast<size_t>(size * size))};
    constexpr int kSamples = 8;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / size;
                    const double y = (py + (sy + 0.5) / kSamples) / size;
                    const Colour c = shade(x, y);
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            Colour& out = picture.pixels[static_cast<size_t>(py * size + px)];
            out = sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a,
                                     sum.a / (kSamples * kSamples)}
                            : Colour{0, 0, 0, 0};
        }
    }
    return picture;
}

/// Whether (x, y) lies in the pointy-topped hex of circumradius @p radius around (0.5, 0.5).
double HexDistance(double x, double y)
{
    // The largest of the three projections onto the hex's side normals.
    const double dx = std::fabs(x - 0.5);
    const double dy = std::fabs(y - 0.5);
    return std::max(dx, dx * 0.5 + dy * std::sqrt(3.0) / 2.0);
}

/// Whether (x, y) lies in the five-pointed star of outer radius @p outer around (cx, cy), one
/// point up: an even-odd test against its ten corners.
bool InStar(double x, double y, double cx, double cy, double outer)
{
    double corners[10][2];
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : outer * 0.4;
        const double angle = M_PI * i / 5.0;
        corners[i][0] = cx + radius * std::sin(angle);
        corners[i][1] = cy - radius * std::cos(angle);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const double xi = corners[i][0];
        const double yi = corners[i][1];
        const double xj = corners[j][0];
        const double yj = corners[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

Colour IconShade(double x, double y)
{
    const double h = HexDistance(x, y);
    if (h > 0.47) {
        return {0, 0, 0, 0};
    }
    if (h > 0.43) {
        return {0.10, 0.14, 0.18, 1}; // the rim
    }
    // Sea below, land above, lit from the top left.
    const double light = 1.0 - 0.35 * (x + y);
    Colour ground = y > 0.58 ? Colour{0.12, 0.36, 0.62, 1} : Colour{0.30, 0.52, 0.24, 1};
    ground.r *= 0.7 + 0.5 * light;
    ground.g *= 0.7 + 0.5 * light;
    ground.b *= 0.7 + 0.5 * light;
    if (std::fabs(y - 0.58) < 0.02) {
        ground = {0.86, 0.80, 0.58, 1}; // the shore
    }
    if (InStar(x, y, 0.5, 0.47, 0.29)) {
        // Gold, brighter towards the top left, with a dark edge.
        const double shine = 1.15 - 0.6 * (x - 0.3 + y - 0.3);
        return InStar(x, y, 0.5, 0.47, 0.24)
                   ? Colour{std::min(1.0, 0.95 * shine), std::min(1.0, 0.75 * shine), 0.18, 1}
                   : Colour{0.45, 0.28, 0.04, 1};
    }
    return ground;
}

/// The weapon book viewer's icon: an open book on a dark blue plate, a tank's outline on its
/// pages.
Colour ViewerIconShade(double x, double y)
{
    const double cx = std::fabs(x - 0.5), cy = std::fabs(y - 0.5);
    if (cx > 0.47 || cy > 0.47 || (cx > 0.37 && cy > 0.37 && std::hypot(cx - 0.37, cy - 0.37) > 0.1)) {
        return {0, 0, 0, 0};
    }
    const double light = 1.1 - 0.4 * (x + y);
    Colour c = {0.10 * light, 0.18 * light, 0.36 * light, 1};
    // Two pages that dip toward the spine.
    const double dip = 0.06 * (1.0 - cx / 0.38);
    if (cx < 0.38 && y > 0.24 + dip && y < 0.80 + dip * 0.5) {
        c = x < 0.5 ? Colour{0.93, 0.90, 0.80, 1} : Colour{0.86, 0.83, 0.72, 1};
        if (cx < 0.015) {
            c = {0.45, 0.35, 0.25, 1}; // the spine
        }
        // The tank: hull, turret and gun.
        const bool hull = y > 0.56 && y < 0.66 && cx < 0.26 - (y - 0.56) * 0.6;
        const bool turret = y > 0.47 && y < 0.57 && x > 0.36 && x < 0.60;
        const bool gun = y > 0.50 && y < 0.53 && x > 0.58 && x < 0.80;
        const bool wheels = y > 0.65 && y < 0.70 && cx < 0.22;
        if (hull || turret || gun) {
            c = {0.30, 0.38, 0.18, 1};
        } else if (wheels) {
            c = {0.12, 0.12, 0.10, 1};
        }
    }
    return c;
}

/// The four-way arrow: white with a black outline, centred.
Colour CursorShade(double x, double y)
{
    auto arrow = [](double u, double v, double grow) {
        // One arm pointing up along v from the centre, its head a triangle.
        const double du = std::fabs(u - 0.5);
        if (v < 0.06 - grow || v > 0.5) {
            return false;
        }
        if (v < 0.26) {
            return du <= (v - 0.06 + grow) * 0.75 + grow * 0.2;
        }
        return du <= 0.05 + grow;
    };
    auto shape = [&](double grow) {
        return arrow(x, y, grow) || arrow(x, 1 - y, grow) || arrow(y, x, grow) ||
               arrow(y, 1 - x, grow);
    };
    if (shape(0)) {
        return {1, 1, 1, 1};
    }
    if (shape(0.035)) {
        return {0, 0, 0, 1};
    }
    return {0, 0, 0, 0};
}

void PutU16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

/// The image of one entry: a 40-byte header of twice the height, BGRA rows from the bottom, and
/// the AND mask (set where transparent).
std::vector<uint8_t> EntryImage(const Picture& picture)
{
    const int n = picture.size;
    std::vector<uint8_t> image;
    PutU32(image, 40);
    PutU32(image, static_cast<uint32_t>(n));
    PutU32(image, static_cast<uint32_t>(2 * n));
    PutU16(image, 1);
    PutU16(image, 32);
    for (int i = 0; i < 6; ++i) {
        PutU32(image, 0);
    }
    for (int row = n - 1; row >= 0; --row) {
        for (int column = 0; column < n; ++column) {
            const Colour& c = picture.pixels[static_cast<size_t>(row * n + column)];
            auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            image.push_back(byte(c.b));
            image.push_back(byte(c.g));
            image.push_back(byte(c.r));
            image.push_back(byte(c.a));
        }
    }
    const int stride = ((n + 31) / 32) * 4;
    for (int row = n - 1; row >= 0; --row) {
        std::vector<uint8_t> line(static_cast<size_t>(stride), 0);
        for (int column = 0; column < n; ++column) {
            if (picture.pixels[static_cast<size_t>(row * n + column)].a < 0.5) {
                line[static_cast<size_t>(column / 8)] |= static_cast<uint8_t>(0x80 >> (column % 8));
            }
        }
        image.insert(image.end(), line.begin(), line.end());
    }
    return image;
}

/// An icon (type 1) or cursor (type 2, hot spot per entry) file of @p pictures.
bool WriteIconFile(const std::string& path, int type, const std::vector<Picture>& pictures,
                   int hotX, int hotY)
{
    std::vector<uint8_t> file;
    PutU16(file, 0);
    PutU16(file, static_cast<unsigned>(type));
    PutU16(file, static_cast<unsigned>(pictures.size()));
    std::vector<std::vector<uint8_t>> images;
    for (const Picture& picture : pictures) {
        images.push_back(EntryImage(picture));
    }
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        file.push_back(static_cast<uint8_t>(pictures[i].size));
        file.push_back(static_cast<uint8_t>(pictures[i].size));
        file.push_back(0);
        file.push_back(0);
        PutU16(file, type == 1 ? 1 : static_cast<unsigned>(hotX));
        PutU16(file, type == 1 ? 32 : static_cast<unsigned>(hotY));
        PutU32(file, static_cast<uint32_t>(images[i].size()));
        PutU32(file, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::vector<uint8_t>& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icons <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<Picture> icon;
    for (int size : {48, 32, 16}) {
        icon.push_back(Render(size, IconShade));
    }
    std::vector<Picture> viewerIcon;
    for (int size : {48, 32, 16}) {
        viewerIcon.push_back(Render(size, ViewerIconShade));
    }
    const bool ok = WriteIconFile(folder + "/wargame.ico", 1, icon, 0, 0) &&
                    WriteIconFile(folder + "/arsenal.ico", 1, viewerIcon, 0, 0) &&
                    WriteIconFile(folder + "/mapdrag.cur", 2, {Render(32, CursorShade)}, 16, 16);
    if (!ok) {
        std::fprintf(stderr, "icons: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
