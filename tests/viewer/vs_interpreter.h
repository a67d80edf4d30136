// A small interpreter of vertex shader 1.1 token streams: runs one vertex through the blending
// shaders as the device would, so that their arithmetic can be checked without a device.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace wgtest {

struct Vec4 {
    float v[4] = {0, 0, 0, 0};
    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }
};

// Registers and executor in one. The caller fills input and constant, calls Run, then reads
// position, diffuse, specular and texture. Run resets nothing, so temporaries, the address and
// outputs keep what an earlier run left; a new machine starts with all of them zero.
struct ShaderMachine {
    Vec4 input[16];
    Vec4 constant[96];
    Vec4 temp[12];
    int address = 0;
    Vec4 position, diffuse, specular, texture[8];

    void Run(const std::vector<uint32_t>& tokens)
    {
        size_t i = 1; // after the version
        while (i < tokens.size() && tokens[i] != 0x0000FFFF) {
            const uint32_t op = tokens[i++] & 0xFFFF;
            // The operand count is derived from the opcode. A wrong count would make the loop take
            // a source token for the next opcode. Opcode 4 (mad), for example, is followed by one
            // destination and three sources.
            const int sources =
                op == 1 || op == 6 || op == 7 || op == 14 || op == 15 || op == 16 || op == 19 ? 1
                : op == 4 || op == 18                                                         ? 3
                                                                                              : 2;
            const uint32_t dst = tokens[i++];
            uint32_t src[3] = {0, 0, 0};
            for (int k = 0; k < sources; ++k) {
                src[k] = tokens[i++];
            }
            Execute(op, dst, src);
        }
    }

private:
    // Fetches a source operand: the register first, then the swizzle, then the sign. The offset
    // steps on to following registers, which is how the matrix opcodes reach their rows.
    Vec4 Read(uint32_t token, int offset = 0) const
    {
        const uint32_t type = (token >> 28) & 7;
        int number = static_cast<int>(token & 0x7FF) + offset;
        // Bit 13 asks for relative addressing: with address 6, constant 10 and offset 1 read
        // constant 17. The sum can be negative, so number is signed and the constant range is
        // tested after this step.
        if (token & (1u << 13)) {
            number += address;
        }
        Vec4 raw;
        switch (type) {
        case 0:
            raw = temp[number];
            break;
        case 1:
            raw = input[number];
            break;
        case 2:
            if (number < 0 || number >= 96) {
                throw std::runtime_error("constant out of range");
            }
            raw = constant[number];
            break;
        default:
            throw std::runtime_error("unreadable register");
        }
        Vec4 out;
        for (int c = 0; c < 4; ++c) {
            // Two bits per component, from bit 16 up, select the source component. The identity
            // swizzle 0xE4 is 11 10 01 00 in binary and picks 0, 1, 2, 3; 0x00 spreads x over all
            // four.
            out[c] = raw[(token >> (16 + 2 * c)) & 3];
            if (token & (1u << 24)) {
                out[c] = -out[c];
            }
        }
        return out;
    }

    void Write(uint32_t token, const Vec4& value)
    {
        const uint32_t type = (token >> 28) & 7;
        const int number = static_cast<int>(token & 0x7FF);
        const uint32_t mask = (token >> 16) & 0xF;
        Vec4* target = nullptr;
        switch (type) {
        case 0:
            target = &temp[number];
            break;
        case 3:
            // The address is rounded down, not towards zero: -0.5 gives -1. The mask is not
            // consulted here, since one component is kept.
            address = static_cast<int>(std::floor(value[0]));
            return;
        case 4:
            target = &position;
            break;
        case 5:
            target = number == 0 ? &diffuse : &specular;
            break;
        case 6:
            target = &texture[number];
            break;
        default:
            throw std::runtime_error("unwritable register");
        }
        for (int c = 0; c < 4; ++c) {
            // Components outside the mask keep their old value, so a result can be built up by
            // several instructions.
            if (mask & (1u << c)) {
                (*target)[c] = value[c];
            }
        }
    }

    static float Dot(const Vec4& a, const Vec4& b, int n)
    {
        float s = 0;
        for (int c = 0; c < n; ++c) {
            s += a[c] * b[c];
        }
        return s;
    }

    void Execute(uint32_t op, uint32_t dst, const uint32_t* src)
    {
        // Sources are read by value and the result gathers in r until Write at the end, so an
        // instruction may name one register as both source and destination.
        Vec4 a = Read(src[0]), r;
        switch (op) {
        case 1:
            r = a;
            break;
        case 2: {
            const Vec4 b = Read(src[1]);
            for (int c = 0; c < 4; ++c)
                r[c] = a[c] + b[c];
            break;
        }
        case 4: {
            const Vec4 b = Read(src[1]), d = Read(src[2]);
            for (int c = 0; c < 4; ++c)
                r[c] = a[c] * b[c] + d[c];
            break;
        }
        case 5: {
            const Vec4 b = Read(src[1]);
            for (int c = 0; c < 4; ++c)
                r[c] = a[c] * b[c];
            break;
        }
        case 7: {
            // The scalar is taken from w after the swizzle, so a replicated swizzle such as xxxx
            // puts the wanted component there. An input of 4 gives 0.5, and 0 gives infinity.
            const float x = std::fabs(a[3]);
            for (int c = 0; c < 4; ++c)
                r[c] = x > 0 ? 1 / std::sqrt(x) : INFINITY;
            break;
        }
        case 8: {
            const float d = Dot(a, Read(src[1]), 3);
            for (int c = 0; c < 4; ++c)
                r[c] = d;
            break;
        }
        case 9: {
            const float d = Dot(a, Read(src[1]), 4);
            for (int c = 0; c < 4; ++c)
                r[c] = d;
            break;
        }
        case 10: {
            const Vec4 b = Read(src[1]);
            for (int c = 0; c < 4; ++c)
                r[c] = a[c] < b[c] ? a[c] : b[c];
            break;
        }
        case 11: {
            const Vec4 b = Read(src[1]);
            for (int c = 0; c < 4; ++c)
                r[c] = a[c] > b[c] ? a[c] : b[c];
            break;
        }
        case 16:
            r[0] = 1;
            r[1] = a[0] > 0 ? a[0] : 0;
            // The highlight needs both a positive x and a positive y: (0.5, 0.5, 0, 2) gives (1,
            // 0.5, 0.25, 1), while a negative x leaves zero in y and z.
            r[2] = a[0] > 0 && a[1] > 0 ? std::pow(a[1], a[3]) : 0;
            r[3] = 1;
            break;
        case 20:
        case 21:
        case 23: {
            // Opcode 20 is 4x4, 21 is 4x3 and 23 is 3x3: rows counts the dot products, n their
            // length. With three rows r[3] stays 0, and the destination mask decides whether that
            // is written.
            const int rows = op == 20 ? 4 : 3, n = op == 23 ? 3 : 4;
            for (int k = 0; k < rows; ++k)
                r[k] = Dot(a, Read(src[1], k), n);
            break;
        }
        default:
            throw std::runtime_error("opcode the blending shaders do not use");
        }
        Write(dst, r);
    }
};

} // namespace wgtest
