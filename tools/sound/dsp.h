/// @file
/// The small signal toolkit the sound tool builds its effects and instruments from: a seeded
/// noise source, filters, a room reverberation and the finishing of a rendered buffer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sound {

constexpr int kRate = 22050; ///< every file the tool writes: mono 16-bit at this rate
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

/// A repeatable noise source (xorshift), so that every build writes the same bytes.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) { Next(); }
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    /// Uniform in [-1, 1).
    float White() { return Unit() * 2.0f - 1.0f; }

private:
    uint32_t m_state;
};

/// A state-variable filter (trapezoidal form), stable for every cutoff below half the rate.
class Svf {
public:
    enum Mode { LOWPASS, BANDPASS, HIGHPASS };
    explicit Svf(Mode mode = LOWPASS) : m_mode(mode) { }
    /// Filters one sample at @p cutoff Hz with quality @p q (0.5 soft to 10 ringing).
    float Step(float in, double cutoff, double q)
    {
        cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
        const double g = std::tan(kPi * cutoff / kRate);
        const double k = 1.0 / std::max(0.3, q);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = in - m_ic2;
        const double v1 = a1 * m_ic1 + g * a1 * v3;
        const double v2 = m_ic2 + g * v1;
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        switch (m_mode) {
        case LOWPASS:
            return static_cast<float>(v2);
        case BANDPASS:
            return static_cast<float>(v1);
        default:
            return static_cast<float>(in - k * v1 - v2);
        }
    }

private:
    Mode m_mode;
    double m_ic1 = 0;
    double m_ic2 = 0;
};

/// Exponential sweep from @p from to @p to as @p t goes 0..1 (linear when either is not positive).
inline double Sweep(double from, double to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (from > 0 && to > 0) {
        return from * std::pow(to / from, t);
    }
    return from + (to - from) * t;
}

/// Removes what lies below @p cutoff Hz (offset and drift) from the whole buffer.
inline void HighPass(Buffer& samples, double cutoff)
{
    Svf filter(Svf::HIGHPASS);
    for (float& s : samples) {
        s = filter.Step(s, cutoff, 0.707);
    }
}

/// A room: four parallel damped combs into two all-passes, mixed in at @p wet.
inline void Reverb(Buffer& samples, float wet, float size = 1.0f)
{
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float low = 0;
    };
    const int combLengths[4] = {1116, 1188, 1277, 1356};
    const int passLengths[2] = {556, 441};
    Comb combs[4];
    for (int i = 0; i < 4; ++i) {
        combs[i].line.assign(static_cast<size_t>(combLengths[i] * size * kRate / 44100.0f) + 1,
                             0.0f);
    }
    std::vector<float> passes[2];
    size_t passAt[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        passes[i].assign(static_cast<size_t>(passLengths[i] * kRate / 44100) + 1, 0.0f);
    }
    const float feedback = 0.80f;
    const float damp = 0.3f;
    for (float& s : samples) {
        float out = 0;
        for (Comb& c : combs) {
            const float delayed = c.line[c.at];
            c.low = delayed * (1 - damp) + c.low * damp;
            c.line[c.at] = s * 0.25f + c.low * feedback;
            c.at = (c.at + 1) % c.line.size();
            out += delayed;
        }
        for (int i = 0; i < 2; ++i) {
            const float delayed = passes[i][passAt[i]];
            const float input = out;
            passes[i][passAt[i]] = input + delayed * 0.5f;
            out = delayed - input * 0.5f;
            passAt[i] = (passAt[i] + 1) % passes[i].size();
        }
        s = s * (1 - wet * 0.5f) + out * wet;
    }
}

/// The largest absolute sample.
inline float Peak(const Buffer& samples)
{
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

/// Scales the buffer so that its peak lies at @p decibels below full scale.
inline void Normalize(Buffer& samples, double decibels)
{
    const float peak = Peak(samples);
    if (peak <= 0) {
        return;
    }
    const float gain = static_cast<float>(std::pow(10.0, decibels / 20.0)) / peak;
    for (float& s : samples) {
        s *= gain;
    }
}

/// A soft saturation: @p drive 0 leaves the wave alone, larger values round the loud parts off.
inline void Drive(Buffer& samples, double drive)
{
    if (drive <= 0) {
        return;
    }
    const float peak = Peak(samples);
    if (peak <= 0) {
        return;
    }
    const float gain = static_cast<float>(1.0 + drive) / peak;
    const float norm = std::tanh(gain * peak);
    for (float& s : samples) {
        s = std::tanh(s * gain) / norm * peak;
    }
}

/// Fades the last @p seconds out and the first few samples in, so that neither end clicks.
inline void FadeEnds(Buffer& samples, double seconds)
{
    const size_t n = std::min(samples.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
    }
    const size_t in = std::min<size_t>(samples.size(), 16);
    for (size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<float>(i) / 16.0f;
    }
}

inline double KeyFrequency(double key)
{
    return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}

} // namespace sound
