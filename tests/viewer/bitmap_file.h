// Writing 32-bit pictures of what the viewer showed, for a person to look at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wgtest {

/// Writes @p pixels (0xAARRGGBB, top row first) as a 32-bit BMP file; false when it cannot.
inline bool WriteBitmapFile(const std::string& path, int width, int height,
                            const std::vector<uint32_t>& pixels)
{
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(width * height * 4);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 4, pixels.size(), out);
    return std::fclose(out) == 0;
}

} // namespace wgtest
