// Sound effects: the two effect tables read and every layer rendered.
#include "tools/sound/effects.h"

#include <cstdlib>
#include <sstream>

#include "tools/masterdata/table.h"

namespace sound {

// Turns the two effect tables into Effect records and renders one record into finished samples.
// ReadEffects reads the files first and then hangs each layer row on its file by name, while
// ReadParameters sorts the row's free-form parameters into numbers and words. RenderEffect sends
// the copies of each layer through RenderLayer, which adds into one common buffer, and then
// finishes that buffer as a whole. Absent parameters are not stored: At and Word supply the
// fallback where the value is used, and Has switches optional stages on.
double EffectLayer::At(const char* key, double u, double fallback) const
{
    const auto found = numbers.find(key);
    return found == numbers.end() ? fallback : Sweep(found->second.first, found->second.second, u);
}

std::string EffectLayer::Word(const char* key, const char* fallback) const
{
    const auto found = words.find(key);
    return found == words.end() ? fallback : found->second;
}

namespace {

using masterdata::Fail;

double Number(const masterdata::Table& table, const masterdata::Row& row, size_t column)
{
    const std::string& text = row.fields[column];
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The empty text needs its own test, because strtod returns 0 for it and leaves the end
    // pointer on the terminator, just as after a full number. "12x" leaves it on the x and fails.
    if (text.empty() || *end != '\0') {
        Fail(table, row,
             "column " + masterdata::Utf8(table.header[column]) + ": not a number: " + text);
    }
    return value;
}

// The two key lists must hold every key that RenderLayer and RenderEffect look up; a new parameter
// has to be added here as well. A key given twice keeps its last value.
void ReadParameters(const masterdata::Table& table, const masterdata::Row& row,
                    const std::string& text, EffectLayer& layer)
{
    static const char* const kNumbers[] = {
        "f",      "lp",     "hp",    "bp", "q",       "vib",  "vibrate", "ratio",  "index",  "rate",
        "jitter", "repeat", "count", "am", "amdepth", "seed", "flutter", "spread", "release"};
    static const char* const kWords[] = {"shape", "color"};
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos) {
            Fail(table, row, "parameter without '=': " + item);
        }
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        bool known = false;
        for (const char* name : kWords) {
            if (key == name) {
                layer.words[key] = value;
                known = true;
            }
        }
        for (const char* name : kNumbers) {
            if (key != name) {
                continue;
            }
            // "800>200" is read as 800 up to the arrow and 200 after it, and At then sweeps
            // between them. Without an arrow both ends are equal, so the value stays constant
            // through the layer.
            const size_t arrow = value.find('>');
            char* end = nullptr;
            const double from = std::strtod(value.c_str(), &end);
            double to = from;
            if (arrow != std::string::npos) {
                to = std::strtod(value.c_str() + arrow + 1, &end);
            }
            if (*end != '\0' || value.empty()) {
                Fail(table, row, "parameter " + key + ": not a number or sweep: " + value);
            }
            layer.numbers[key] = {from, to};
            known = true;
        }
        // A misspelt key has to stop here, since the renderer would otherwise quietly use the
        // fallback.
        if (!known) {
            Fail(table, row, "unknown parameter: " + key);
        }
    }
}

// Takes a phase of any size, counted in cycles, and keeps its fraction. The pulse's levels
// balance: 0.2 of the cycle at 1 and 0.8 at -0.25 average to zero, so it adds no offset.
float Oscillator(const std::string& shape, double phase)
{
    const double p = phase - std::floor(phase);
    if (shape == "saw") {
        return static_cast<float>(2 * p - 1);
    }
    if (shape == "square") {
        return p < 0.5 ? 1.0f : -1.0f;
    }
    if (shape == "pulse") {
        return p < 0.2 ? 1.0f : -0.25f;
    }
    if (shape == "triangle") {
        return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    return static_cast<float>(std::sin(2 * kPi * p));
}

/// One pass of a layer, added into @p out from sample @p offset on.
void RenderLayer(const EffectLayer& layer, double pitch, uint32_t seed, size_t offset, Buffer& out)
{
    Noise noise(seed);
    const size_t count = static_cast<size_t>(layer.length * kRate);
    const std::string shape = layer.Word("shape", "sine");
    const std::string color = layer.Word("color", "white");
    Svf low(Svf::LOWPASS);
    Svf high(Svf::HIGHPASS);
    Svf band(Svf::BANDPASS);
    Svf colour(Svf::LOWPASS);
    const float amplitude = static_cast<float>(std::pow(10.0, layer.level / 20.0));
    // At least 5 ms, so that the layer does not end on a step, but at most half the layer: one of
    // 8 ms gets 4 ms.
    const double release =
        std::min(std::max(0.005, layer.At("release", 0, 0.005)), layer.length / 2);
    double phase = noise.Unit();
    double modPhase = 0;
    double vibPhase = 0;
    double flutter = 0;
    float held = 0;
    for (size_t i = 0; i < count && offset + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / layer.length;
        double env = layer.attack > 0 && t < layer.attack ? t / layer.attack : 1.0;
        // The fall starts where the rise ends. With attack 0.1 and decay 0.2 the envelope at 0.3 s
        // is exp(-1), about 0.37.
        if (layer.decay > 0 && t > layer.attack) {
            env *= std::exp(-(t - layer.attack) / layer.decay);
        }
        if (layer.length - t < release) {
            env *= (layer.length - t) / release;
        }
        // The pitch factor scales the filter cutoffs further down too, so the whole timbre moves
        // with it and not just the tone.
        double frequency = layer.At("f", u, 100) * pitch;
        // The vibrato phase is accumulated, so a swept vibrate rate causes no jumps. A vib of 12
        // swings the pitch an octave either way.
        if (layer.Has("vib")) {
            vibPhase += layer.At("vibrate", u, 5.5) / kRate;
            frequency *= std::pow(2.0, layer.At("vib", u, 0) * std::sin(2 * kPi * vibPhase) / 12.0);
        }
        if (layer.Has("flutter")) {
            // A slow random wander of the pitch: wind on a falling body, a worn engine.
            flutter = flutter * 0.999 + noise.White() * 0.001 * 30;
            // The wander has a standard deviation of about 0.39, so a flutter of 1 strays by some
            // 0.4 semitones and follows a time constant of 1000 samples, about 45 ms.
            frequency *= std::pow(2.0, layer.At("flutter", u, 0) * flutter / 12.0);
        }
        float s = 0;
        if (layer.kind == "tone") {
            phase += frequency / kRate;
            s = Oscillator(shape, phase);
        } else if (layer.kind == "noise") {
            s = noise.White();
            if (color == "brown") {
                // The leak of 0.98 and the gain of 0.2 belong together: 0.04 / (1 - 0.9604) is
                // about 1, so brown noise comes out with the same power as white. Changing one
                // alone changes the loudness.
                held = held * 0.98f + s * 0.2f;
                s = held;
            } else if (color == "pink") {
                s = colour.Step(s, 1200 * pitch, 0.5) * 2.0f + s * 0.3f;
            }
        } else if (layer.kind == "fm") {
            phase += frequency / kRate;
            modPhase += frequency * layer.At("ratio", u, 2) / kRate;
            s = static_cast<float>(
                std::sin(2 * kPi * phase + layer.At("index", u, 1) * std::sin(2 * kPi * modPhase)));
        } else if (layer.kind == "crackle") {
            // Sparse random impulses: debris, sparks, gravel.
            const double rate = layer.At("rate", u, 40) * pitch;
            // The rate is a chance per sample: 40 / 22050 gives about 40 impulses a second on
            // average.
            s = noise.Unit() < rate / kRate ? noise.White() * 4.0f : 0.0f;
        } else if (layer.kind == "engine") {
            // A train of exhaust pops or blade passes at the firing rate, each pop a little uneven.
            phase += frequency / kRate;
            // The height is drawn anew once per cycle and kept until the next wrap. It starts at
            // 0, so no pop sounds before the first wrap.
            if (phase >= 1) {
                phase -= std::floor(phase);
                held = 1.0f + static_cast<float>(layer.At("jitter", u, 0.2)) * noise.White();
            }
            // Over one cycle exp(-6 * phase) averages about 0.166; taking off 0.17 of the height
            // keeps the pulse train close to zero mean.
            s = held * static_cast<float>(std::exp(-phase * 6.0)) - 0.17f * held;
            s += noise.White() * 0.15f * static_cast<float>(layer.At("jitter", u, 0.2));
        }
        if (layer.Has("am")) {
            // The gain moves between 1 - depth and 1, so the default depth of 0.5 swings between
            // half and full level.
            const double depth = layer.At("amdepth", u, 0.5);
            s *= static_cast<float>(
                1 - depth + depth * (0.5 + 0.5 * std::sin(2 * kPi * layer.At("am", u, 0) * t)));
        }
        // The filters run in series and share this q, but each keeps its own state from sample to
        // sample.
        const double q = layer.At("q", u, 0.707);
        if (layer.Has("lp")) {
            s = low.Step(s, layer.At("lp", u, 1000) * pitch, q);
        }
        if (layer.Has("hp")) {
            s = high.Step(s, layer.At("hp", u, 100) * pitch, q);
        }
        if (layer.Has("bp")) {
            s = band.Step(s, layer.At("bp", u, 1000) * pitch, q);
        }
        out[offset + i] += s * static_cast<float>(env) * amplitude;
    }
}

} // namespace

std::vector<Effect> ReadEffects(const std::string& folder)
{
    std::vector<Effect> effects;
    const masterdata::Table files = masterdata::ReadTable(folder + "effects.csv", 8);
    for (const masterdata::Row& row : files.rows) {
        Effect effect;
        effect.name = row.fields[0];
        effect.length = Number(files, row, 1);
        effect.sides = row.fields[2] == "ab";
        if (!effect.sides && row.fields[2] != "-") {
            Fail(files, row, "sides: \"ab\" or \"-\"");
        }
        effect.sidePitch = Number(files, row, 3);
        effect.peak = Number(files, row, 4);
        effect.drive = Number(files, row, 5);
        effect.room = Number(files, row, 6);
        if (effect.length <= 0 || effect.length > 30 || effect.peak > 0) {
            Fail(files, row, "length must be 0-30 s and the peak at most 0 dB");
        }
        // Layers find their file by name alone, so two files of one name could not be told apart.
        for (const Effect& other : effects) {
            if (other.name == effect.name) {
                Fail(files, row, "file listed twice: " + effect.name);
            }
        }
        effects.push_back(effect);
    }
    const masterdata::Table layers = masterdata::ReadTable(folder + "effect_layers.csv", 8);
    for (const masterdata::Row& row : layers.rows) {
        // The pointer into the vector stays valid because no effect is added once the layers are
        // being read.
        Effect* effect = nullptr;
        for (Effect& e : effects) {
            if (e.name == row.fields[0]) {
                effect = &e;
            }
        }
        if (effect == nullptr) {
            Fail(layers, row, "no such file in effects.csv: " + row.fields[0]);
        }
        EffectLayer layer;
        layer.kind = row.fields[1];
        if (layer.kind != "tone" && layer.kind != "noise" && layer.kind != "fm" &&
            layer.kind != "crackle" && layer.kind != "engine") {
            Fail(layers, row, "unknown layer kind: " + layer.kind);
        }
        layer.start = Number(layers, row, 2);
        layer.length = Number(layers, row, 3);
        layer.attack = Number(layers, row, 4);
        layer.decay = Number(layers, row, 5);
        layer.level = Number(layers, row, 6);
        layer.line = row.line;
        ReadParameters(layers, row, row.fields[7], layer);
        // The tolerance lets decimal sums pass: 0.1 + 0.2 comes out slightly above 0.3 in binary.
        // Only the first pass is checked; later copies are cut at the buffer's end by RenderLayer.
        if (layer.length <= 0 || layer.start < 0 ||
            layer.start + layer.length > effect->length + 1e-9) {
            Fail(layers, row, "the layer must lie inside its file's length");
        }
        effect->layers.push_back(layer);
    }
    for (const Effect& effect : effects) {
        if (effect.layers.empty()) {
            masterdata::Fail(folder + "effect_layers.csv", "no layer for " + effect.name);
        }
    }
    return effects;
}

Buffer RenderEffect(const Effect& effect, double pitch, uint32_t seed)
{
    Buffer out(static_cast<size_t>(effect.length * kRate), 0.0f);
    for (const EffectLayer& layer : effect.layers) {
        const int copies = static_cast<int>(layer.At("count", 0, 1));
        const double every = layer.At("repeat", 0, 0);
        // The table line is part of the seed, so equal layers get different noise, and moving a
        // row changes how it sounds. The products wrap as unsigned numbers.
        const uint32_t base = seed * 7919u + static_cast<uint32_t>(layer.line) * 104729u +
                              static_cast<uint32_t>(layer.At("seed", 0, 0));
        Noise spread(base);
        for (int k = 0; k < copies; ++k) {
            // Repeated shots are not machine copies: each has its own noise and a little timing.
            const double jitter = layer.At("spread", 0, 0) * spread.White();
            // A higher pitch also packs the copies closer: start 0.1, repeat 0.2 and pitch 2 put
            // copy 3 at 0.4 s, before jitter. The floor of 0 keeps the conversion to a sample
            // index valid.
            const double start = std::max(0.0, layer.start + k * every / pitch + jitter);
            RenderLayer(layer, pitch, base + static_cast<uint32_t>(k) * 31u,
                        static_cast<size_t>(start * kRate), out);
        }
    }
    // The rumble layers carry offset and drift that the drive would bend to one side: off first.
    HighPass(out, 28);
    Drive(out, effect.drive);
    if (effect.room > 0) {
        Reverb(out, static_cast<float>(effect.room));
    }
    // Run again because the saturation can create a new offset. Normalize must follow, as
    // filtering changes the peak; the fades after it can only lower samples.
    HighPass(out, 28);
    Normalize(out, effect.peak);
    FadeEnds(out, 0.01);
    return out;
}

} // namespace sound
