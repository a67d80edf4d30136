/// @file
/// Small BMP files for the battle scene's tests: 24-bit pictures painted by a function of the
/// pixel, and the 5-5-5 colours they become.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace battle_test {

struct Rgb {
    uint8_t r, g, b;
};

inline constexpr Rgb kMagenta{255, 0, 255};

/// The 5-5-5 value of an 8-bit colour whose channels are multiples of 8.
constexpr uint16_t Five(const Rgb& c)
{
    return static_cast<uint16_t>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
}

/// The bytes of a bottom-up 24-bit BMP of @p w × @p h, pixel (x, y) (top-left origin) given by
/// @p colour.
inline std::string Bmp24(int w, int h, const std::function<Rgb(int x, int y)>& colour)
{
    const int stride = (w * 3 + 3) & ~3;
    std::string bytes = "BM";
    bytes += wgtest::Int32(54 + stride * h) + wgtest::Int32(0) + wgtest::Int32(54);
    bytes += wgtest::Int32(40) + wgtest::Int32(w) + wgtest::Int32(h);
    bytes += std::string("\x01\x00\x18\x00", 4);
    bytes += wgtest::Int32(0) + wgtest::Int32(stride * h) + wgtest::Int32(2835) + wgtest::Int32(2835) +
             wgtest::Int32(0) + wgtest::Int32(0);
    for (int y = h - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            row[3 * x] = static_cast<char>(c.b);
            row[3 * x + 1] = static_cast<char>(c.g);
            row[3 * x + 2] = static_cast<char>(c.r);
        }
        bytes += row;
    }
    return bytes;
}

inline void WriteBmp(const std::string& path, int w, int h, const std::function<Rgb(int x, int y)>& colour)
{
    wgtest::WriteFileBytes(path, Bmp24(w, h, colour));
}

/// A picture of one colour.
inline void WriteSolidBmp(const std::string& path, int w, int h, const Rgb& colour)
{
    WriteBmp(path, w, h, [&](int, int) { return colour; });
}

/// A 5-5-5 picture (top row first) written as a bottom-up 16-bit BMP.
inline void WriteFiveBmp(const std::string& path, int w, int h, const std::vector<uint16_t>& pixels)
{
    const int stride = (w * 2 + 3) & ~3;
    std::string bytes = "BM";
    bytes += wgtest::Int32(54 + stride * h) + wgtest::Int32(0) + wgtest::Int32(54);
    bytes += wgtest::Int32(40) + wgtest::Int32(w) + wgtest::Int32(h);
    bytes += std::string("\x01\x00\x10\x00", 4);
    bytes += wgtest::Int32(0) + wgtest::Int32(stride * h) + wgtest::Int32(2835) + wgtest::Int32(2835) +
             wgtest::Int32(0) + wgtest::Int32(0);
    for (int y = h - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < w; ++x) {
            const uint16_t p = pixels[static_cast<size_t>(y) * w + x];
            row[2 * x] = static_cast<char>(p & 0xff);
            row[2 * x + 1] = static_cast<char>(p >> 8);
        }
        bytes += row;
    }
    wgtest::WriteFileBytes(path, bytes);
}

} // namespace battle_test
