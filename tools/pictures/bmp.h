/// @file
/// Pictures in memory and their BMP files, as the programs read them: a 14-byte file header, the
/// 40-byte BITMAPINFOHEADER (or the 12-byte core header on request; never the V4 or V5 forms),
/// a colour table for 1, 4 and 8 bits per pixel, and bottom-up rows padded to 4 bytes.
///
/// Plain C++ without Windows headers: the picture generator and the tests share it.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace wgpic {

/// 0xRRGGBB.
using Colour = uint32_t;

inline constexpr Colour kMagenta = 0xFF00FF;

/// A picture of 0xRRGGBB pixels, top row first.
class Image {
public:
    Image(int width, int height, Colour fill = 0)
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill)
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Colour Get(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    void Set(int x, int y, Colour colour)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
            m_pixels[static_cast<size_t>(y) * m_width + x] = colour;
        }
    }
    /// Fills the rectangle (clipped to the picture).
    void Fill(int x, int y, int width, int height, Colour colour)
    {
        for (int j = y; j < y + height; ++j) {
            for (int i = x; i < x + width; ++i) {
                Set(i, j, colour);
            }
        }
    }
    /// A one-pixel frame of the rectangle.
    void Frame(int x, int y, int width, int height, Colour colour)
    {
        Fill(x, y, width, 1, colour);
        Fill(x, y + height - 1, width, 1, colour);
        Fill(x, y, 1, height, colour);
        Fill(x + width - 1, y, 1, height, colour);
    }
    /// Copies @p source's rectangle to (@p x, @p y); pixels of @p key are left out unless it is
    /// kNoKey.
    static constexpr Colour kNoKey = 0xFFFFFFFF;
    void Blit(const Image& source, int sx, int sy, int width, int height, int x, int y,
              Colour key = kNoKey)
    {
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                const Colour c = source.Get(sx + i, sy + j);
                if (c != key) {
                    Set(x + i, y + j, c);
                }
            }
        }
    }

private:
    int m_width;
    int m_height;
    std::vector<Colour> m_pixels;
};

namespace detail {

inline void Put16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace detail

/// Options of Encode.
struct EncodeOptions {
    int bits = 24;               ///< 1, 4, 8, 16 (5-5-5), 24 or 32
    bool coreHeader = false;     ///< the 12-byte BITMAPCOREHEADER and 3-byte colour entries
    bool fileHeader = true;      ///< the 14-byte "BM" header first
    std::vector<Colour> palette; ///< for 1-8 bits; empty: the picture's colours in first-seen order
};

/// The bytes of @p image as a BMP file.
inline std::string Encode(const Image& image, const EncodeOptions& options = {})
{
    using detail::Put16;
    using detail::Put32;
    const int bits = options.bits;
    std::vector<Colour> palette = options.palette;
    std::map<Colour, uint32_t> index;
    if (bits <= 8) {
        for (size_t i = 0; i < palette.size(); ++i) {
            index.emplace(palette[i], static_cast<uint32_t>(i));
        }
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                const Colour c = image.Get(x, y);
                if (index.count(c) == 0) {
                    if (!options.palette.empty()) {
                        throw std::runtime_error("a colour outside the given palette");
                    }
                    index.emplace(c, static_cast<uint32_t>(palette.size()));
                    palette.push_back(c);
                }
            }
        }
        if (palette.size() > (1u << bits)) {
            throw std::runtime_error("more colours than the bits can index");
        }
        palette.resize(1u << bits, 0);
    }
    const uint32_t stride = (static_cast<uint32_t>(bits) * image.Width() + 31) / 32 * 4;
    const uint32_t imageSize = stride * image.Height();
    const uint32_t headerSize = options.coreHeader ? 12 : 40;
    const uint32_t entrySize = options.coreHeader ? 3 : 4;
    const uint32_t tableSize = static_cast<uint32_t>(palette.size()) * entrySize;
    const uint32_t pixelOffset = (options.fileHeader ? 14 : 0) + headerSize + tableSize;

    std::string out;
    if (options.fileHeader) {
        out += "BM";
        Put32(out, pixelOffset + imageSize);
        Put32(out, 0);
        Put32(out, pixelOffset);
    }
    Put32(out, headerSize);
    if (options.coreHeader) {
        Put16(out, static_cast<uint32_t>(image.Width()));
        Put16(out, static_cast<uint32_t>(image.Height()));
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(bits));
    } else {
        Put32(out, static_cast<uint32_t>(image.Width()));
        Put32(out, static_cast<uint32_t>(image.Height()));
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(bits));
        Put32(out, 0); // BI_RGB
        Put32(out, imageSize);
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, bits <= 8 ? static_cast<uint32_t>(palette.size()) : 0);
        Put32(out, 0);
    }
    for (Colour c : palette) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8 & 0xFF));
        out.push_back(static_cast<char>(c >> 16 & 0xFF));
        if (!options.coreHeader) {
            out.push_back(0);
        }
    }
    for (int y = image.Height() - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < image.Width(); ++x) {
            const Colour c = image.Get(x, y);
            const uint8_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            switch (bits) {
            case 32:
                row[4 * x] = static_cast<char>(b), row[4 * x + 1] = static_cast<char>(g);
                row[4 * x + 2] = static_cast<char>(r);
                break;
            case 24:
                row[3 * x] = static_cast<char>(b), row[3 * x + 1] = static_cast<char>(g);
                row[3 * x + 2] = static_cast<char>(r);
                break;
            case 16: {
                const uint32_t v = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
                row[2 * x] = static_cast<char>(v & 0xFF),
                        row[2 * x + 1] = static_cast<char>(v >> 8);
                break;
            }
            default: {
                const uint32_t v = index.at(c);
                const int perByte = 8 / bits;
                const int shift = (perByte - 1 - x % perByte) * bits;
                row[x / perByte] =
                    static_cast<char>(static_cast<uint8_t>(row[x / perByte]) | v << shift);
                break;
            }
            }
        }
        out += row;
    }
    return out;
}

} // namespace wgpic
