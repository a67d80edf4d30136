/// @file
/// RIFF WAVE files of 16-bit PCM samples, as the programs read them: "fmt " at byte 12 with a
/// 16-byte format block, then the "data" chunk. Header-only and free of Windows headers, so that
/// the tests build their fixtures with it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

inline void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

/// A chunk: 4-byte id, 32-bit size, the bytes (no pad byte, as the programs skip them).
inline std::string RiffChunk(const char* id, const std::string& body)
{
    std::string out(id, 4);
    PutLe(out, static_cast<uint32_t>(body.size()), 4);
    return out + body;
}

/// The 16-byte PCM format block.
inline std::string PcmFormat(int channels, uint32_t rate, int bits)
{
    std::string out;
    const int align = channels * bits / 8;
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * static_cast<uint32_t>(align), 4);
    PutLe(out, static_cast<uint32_t>(align), 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    return out;
}

/// A WAVE image from its format block and chunks after it ("data" among them).
inline std::string WaveImage(const std::string& format, const std::string& chunks)
{
    const std::string body = "WAVE" + RiffChunk("fmt ", format) + chunks;
    return RiffChunk("RIFF", body);
}

/// Interleaved samples in -1..1 as 16-bit PCM, clipped.
inline std::string PcmSamples(const std::vector<float>& samples)
{
    std::string out;
    out.reserve(samples.size() * 2);
    for (float s : samples) {
        const float c = std::max(-1.0f, std::min(1.0f, s));
        const int v = static_cast<int>(std::lround(c * 32767.0f));
        PutLe(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))), 2);
    }
    return out;
}

/// A whole 16-bit PCM WAVE file of interleaved @p samples.
inline std::string WaveFile(const std::vector<float>& samples, int channels, uint32_t rate)
{
    return WaveImage(PcmFormat(channels, rate, 16), RiffChunk("data", PcmSamples(samples)));
}

} // namespace sound
