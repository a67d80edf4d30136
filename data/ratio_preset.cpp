/// @file
/// Production-ratio preset lines and strategy names.
#include "data/ratio_preset.h"

#include <cstdio>

#include "data/text_file.h"

// Reads, balances and writes the three production shares of a preset. The order of this table ties
// reading to writing: entries 0-2 are the texts, and entries 3-5 match the air, land, sea order of
// the arrays in Take and Format, so all three must change together.
const char* const kRatioKeys[kRatioKeyCount] = {"Name",     "Date",     "Time",
                                                "航空部隊", "陸上部隊", "海上部隊"};

void KVWCRatioPreset::Take(int key, const char* value)
{
    if (TakeText(key, value) || key < 3 || key >= kRatioKeyCount) {
        return;
    }
    uint8_t* shares[3] = {&air, &land, &sea};
    *shares[key - 3] = static_cast<uint8_t>(NumberField(value));
}

void KVWCRatioPreset::Normalise()
{
    const int sum = air + land + sea;
    // Shares 30, 20, 10 lack 40, so land becomes 60.
    if (sum < 100) {
        land = static_cast<uint8_t>(land + (100 - sum));
        return;
    }
    // Air keeps what fits, land what fits beside it, sea takes the rest.
    if (air > 100) {
        air = 100;
    }
    // Shares 70, 50, 20 become 70, 30, 0. Capping air first keeps 100 - air from going negative;
    // shares that already sum to 100 pass through unchanged.
    if (land > 100 - air) {
        land = static_cast<uint8_t>(100 - air);
    }
    sea = static_cast<uint8_t>(100 - air - land);
}

std::string KVWCRatioPreset::Format() const
{
    std::string out = FormatTexts();
    const int shares[3] = {air, land, sea};
    for (int i = 0; i < 3; ++i) {
        out += std::string(kRatioKeys[3 + i]) + "=" + std::to_string(shares[i]) + "\r\n";
    }
    return out;
}

std::string RatioPresetFileName(int number)
{
    char name[32];
    // User files count from zero again: number 100 gives "prousr00.dat", number 3 "prodef03.dat".
    if (number >= kFirstUserRatioNumber) {
        std::snprintf(name, sizeof name, "prousr%02d.dat", number - kFirstUserRatioNumber);
    } else {
        std::snprintf(name, sizeof name, "prodef%02d.dat", number);
    }
    return name;
}

const char* StrategyName(int index)
{
    static const char* const kNames[kStrategyCount] = {"侵攻重視", "防御重視", "攻防均等"};
    return index >= 0 && index < kStrategyCount ? kNames[index] : "";
}
