/// @file
/// Production-ratio presets: the shares of air, land and sea forces the computer player produces,
/// kept as key=value files. Plain C++ without Windows headers.
#pragma once

#include <cstdint>
#include <string>

#include "data/preset_texts.h"

/// 4 default presets (numbers 0-3, "prodef%02d.dat") and 20 user presets (100-119,
/// "prousr%02d.dat").
inline constexpr int kDefaultRatioPresetCount = 4;
inline constexpr int kUserRatioPresetCount = 20;
inline constexpr int kRatioPresetCount = kDefaultRatioPresetCount + kUserRatioPresetCount;
inline constexpr int kFirstUserRatioNumber = 100;

/// The keys of a preset file, in matching order.
inline constexpr int kRatioKeyCount = 6;
extern const char* const kRatioKeys[kRatioKeyCount];

struct KVWCRatioPreset : KVWCPresetTexts {
    uint8_t number = 0; ///< 0-3 or 100-119
    uint8_t air = 0;    ///< percent
    uint8_t land = 0;   ///< percent
    uint8_t sea = 0;    ///< percent

    /// Takes one key=value line (key index of kRatioKeys, text after "=").
    void Take(int key, const char* value);
    /// Brings the shares to a sum of 100: a deficit goes to land; an excess is taken from sea,
    /// then land, then air.
    void Normalise();
    /// The whole file as written, lines ended with CR LF.
    std::string Format() const;
};

/// The file name of the preset with @p number.
std::string RatioPresetFileName(int number);

/// The three strategies offered to the computer player.
inline constexpr int kStrategyCount = 3;
/// The name of strategy @p index; "" outside 0-2.
const char* StrategyName(int index);
