/// @file
/// Pictures for textures: BMP files (1, 4, 8, 24 and 32 bits, uncompressed) decoded into 32-bit
/// A8R8G8B8 pixels, scaled to power-of-two sizes and reduced into a mip chain. The device part
/// creates managed textures from them. The decoder checks every size against the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KVWWBPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels; ///< 0xAARRGGBB, top row first
};

inline constexpr uint32_t kMaxTextureSide = 2048;

/// Decodes the BMP file in @p bytes; false with a reason in @p error.
bool DecodeBmp(const std::string& bytes, KVWWBPicture& picture, std::string& error);
/// @p picture scaled (bilinear) to the nearest powers of two not above kMaxTextureSide.
KVWWBPicture ScaleToPowerOfTwo(const KVWWBPicture& picture);
/// The next mip level: half the size (at least 1), each pixel the mean of up to four.
KVWWBPicture HalveMip(const KVWWBPicture& picture);

#ifdef _WIN32
#include <d3d8.h>

/// A managed A8R8G8B8 texture with a full mip chain from the BMP file at @p path; null when the
/// file is missing or unreadable.
IDirect3DTexture8* CreateTextureFromFile(IDirect3DDevice8* device, const char* path);
#endif
