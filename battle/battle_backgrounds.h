/// @file
/// The battle scene's background pictures: the file of each background number and the form the
/// drawing code expects of it. The picture tool writes them from this table and the scene loads
/// them by it, so the two cannot drift apart. Plain C++ without Windows headers.
#pragma once

#include <cstdio>
#include <string>

/// Background numbers a fight can choose (from the terrain and the layer).
inline constexpr int kBattleBackgroundCount = 64;

/// The file number ("bg%02d.bmp") of each background number; the two bridges share one.
inline constexpr int kBattleBackgroundFiles[kBattleBackgroundCount] = {
    0,  3,  1,  2,  59, 5,  58, 4,  6,  39, 7,  8,  9,  10, 41, 11, 12, 15, 13, 14, 16, 17,
    18, 19, 40, 20, 21, 22, 61, 23, 24, 25, 26, 27, 29, 30, 33, 34, 31, 32, 35, 44, 48, 47,
    43, 42, 45, 46, 36, 38, 28, 37, 36, 49, 50, 51, 52, 53, 54, 55, 56, 57, 60, 62};

/// Distinct background files: bg00 to bg62.
inline constexpr int kBattleBackgroundFileCount = 63;

/// What a background's picture holds.
enum class KVWCBackgroundForm {
    Ground, ///< 960 × 300: the wide window shows all of it, a 500-pixel window its left part
    Air,    ///< 960 × 300, scrolled with wrap-around: its left and right edges join
    Sea,    ///< 2000 × 300: four 500-pixel frames of the waves, shown 0, 1, 2, 1
    Plain,  ///< 500 × 300
};

inline constexpr int kBattleBackgroundHeight = 300;
inline constexpr int kBattleBackgroundWideWidth = 960;
inline constexpr int kBattleSeaFrameWidth = 500;
inline constexpr int kBattleSeaFrames = 4;

/// The form of background number @p number (0-63).
inline KVWCBackgroundForm BattleBackgroundForm(int number)
{
    if (number == 59 || number == 60) {
        return KVWCBackgroundForm::Air;
    }
    if ((number >= 53 && number <= 57) || number == 63) {
        return KVWCBackgroundForm::Sea;
    }
    if (number == 58 || number == 62) {
        return KVWCBackgroundForm::Plain;
    }
    return KVWCBackgroundForm::Ground;
}

/// The picture width of a background of @p form.
inline int BattleBackgroundWidth(KVWCBackgroundForm form)
{
    switch (form) {
    case KVWCBackgroundForm::Sea:
        return kBattleSeaFrameWidth * kBattleSeaFrames;
    case KVWCBackgroundForm::Plain:
        return 500;
    default:
        return kBattleBackgroundWideWidth;
    }
}

/// "bgNN.bmp" of background number @p number (0-63).
inline std::string BattleBackgroundFileName(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "bg%02d.bmp", kBattleBackgroundFiles[number]);
    return name;
}
