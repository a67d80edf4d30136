/// @file
/// The four vertex shaders that draw skinned meshes with 1-4 bone influences per vertex, with
/// one directional light and ambient.
///
/// Constants: c0 (1, material power, 0, 765.01), c1 the direction toward the light in view
/// space, c2-c5 the transposed projection, c7 ambient and emissive, c8 diffuse, and from c9 three
/// registers per palette bone (the transposed bone offset × bone matrix × view).
/// Inputs: v0 position, v1 the influences − 1 weights, v2 the four palette indices as a colour,
/// v3 normal, v4 texture coordinates.
#pragma once

#include <cstdint>
#include <string>

/// The first constant register of the bone palette.
inline constexpr uint32_t kPaletteRegister = 9;

/// The vs.1.1 source of the shader for @p influences (1-4).
std::string BlendShaderSource(int influences);

#ifdef _WIN32
#include <d3d8.h>

#include <vector>

class KVWWBShaderSet {
public:
    /// Assembles and creates the four shaders; the first failure stops and is returned.
    HRESULT Create(IDirect3DDevice8* device, const D3DCAPS8& caps);
    /// Deletes the shaders.
    void Release(IDirect3DDevice8* device);
    /// The shader for @p influences (1-4), 0 when it was not created.
    DWORD Handle(int influences) const;

    /// The stream declaration of the shader for @p influences.
    static std::vector<DWORD> Declaration(int influences);

private:
    DWORD m_handles[4] = {0, 0, 0, 0};
};
#endif
