/// @file
/// An assembler for vertex shader 1.1 text, for the blending shaders the program carries: the
/// arithmetic instructions, registers v, r, c (also c[a0.x + n]), a0, oPos, oD, oT and oFog,
/// swizzles, write masks and negation; ";" and "//" start comments. The output is the token
/// stream the device takes. Plain C++ without Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Assembles @p source into @p tokens; false with a message naming the line in @p error.
bool AssembleVertexShader(const std::string& source, std::vector<uint32_t>& tokens,
                          std::string& error);
