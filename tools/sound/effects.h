/// @file
/// Sound effects from the effect tables: content/sounds/effects.csv names every file with its
/// length and finishing, content/sounds/effect_layers.csv the layers it is mixed from (tones,
/// filtered noise, FM bells, crackle, engine pulses), each with an envelope and swept parameters.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/sound/dsp.h"

namespace sound {

/// One layer of an effect.
struct EffectLayer {
    std::string kind;  ///< tone, noise, fm, crackle, engine
    double start = 0;  ///< seconds into the effect
    double length = 0; ///< seconds
    double attack = 0; ///< seconds of the linear rise
    double decay = 0;  ///< time constant of the exponential fall after the rise; 0 holds
    double level = 0;  ///< decibels
    std::map<std::string, std::pair<double, double>> numbers; ///< "key=a>b": swept a to b
    std::map<std::string, std::string> words;                 ///< "shape=saw"
    int line = 0;                                             ///< of the layer table

    /// The value of @p key at @p u (0..1 through the layer), or @p fallback when absent.
    double At(const char* key, double u, double fallback) const;
    bool Has(const char* key) const { return numbers.count(key) != 0; }
    std::string Word(const char* key, const char* fallback) const;
};

/// One file of effects.
struct Effect {
    std::string name;     ///< path below the program folder without ".wav", e.g. "qvwave/exp0"
    double length = 0;    ///< seconds
    bool sides = false;   ///< written twice, "a" and "b" appended, the second at sidePitch
    double sidePitch = 1; ///< frequency factor of the "b" file
    double peak = -1;     ///< decibels below full scale of the loudest sample
    double drive = 0;     ///< soft saturation
    double room = 0;      ///< reverberation mixed in, 0..1
    std::vector<EffectLayer> layers;
};

/// Reads both tables from @p folder (content/sounds/); stops the tool on any error.
std::vector<Effect> ReadEffects(const std::string& folder);

/// The finished samples of @p effect at @p pitch with noise seed @p seed.
Buffer RenderEffect(const Effect& effect, double pitch, uint32_t seed);

} // namespace sound
