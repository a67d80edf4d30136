/// @file
/// Rule options: the 51 options of a rule set, the rule block stored in scenario and save files,
/// and the presets kept as key=value files. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/preset_texts.h"

/// The 51 options, in file and storage order (option n at byte 1 + n of the rule block).
enum KVWCRuleOption : int {
    RULE_MIN_FUEL = 0,
    RULE_ZOC = 1,
    RULE_ZOC_NEEDS_WEAPON = 2,
    RULE_RECON = 3,
    RULE_RECON_LAYERED = 4,
    RULE_CAPTURE_DURABILITY = 5,
    RULE_STOWAGE = 6,
    RULE_SUPPLY_PHASE = 7,
    RULE_SUPPLY_COSTS_FUNDS = 8,
    RULE_MARKET_PRICE = 9,
    RULE_CONCEALMENT = 10,
    RULE_FATIGUE = 11,
    RULE_EXPERIENCE = 12,
    RULE_PRODUCE_NEAR_CAPITAL = 13,
    RULE_PRODUCE_ADJ_CAPITAL = 14,
    RULE_BOMBING = 15,
    RULE_MISSILE_PHASE = 16,
    RULE_STACK = 17,
    RULE_MERGE = 18,
    RULE_FAST_MOVE = 19,
    RULE_FRIENDLY_FIRE = 20,
    RULE_ENCIRCLEMENT = 21,
    RULE_CRITICAL_HIT = 22,
    RULE_ATTACK_ALLY = 23,
    RULE_DESTROYED_BUILDING_OWNER = 24,
    RULE_CAPITAL_FALL_OWNER = 25,
    RULE_LOADING_BUILDING_OWNER = 26,
    RULE_LOAD_LIMIT = 27,
    RULE_SPLIT = 28,
    RULE_REPLENISH = 29,
    RULE_FRIENDLY_FIRE_DAMAGE = 30,
    RULE_INTERCEPT = 31,
    RULE_CAMP_INFO_OPEN = 32,
    RULE_PRODUCTION = 33,
    RULE_CAPITAL_DESTRUCTION = 34,
    RULE_DAY_NIGHT = 35,
    RULE_ACTION_SETTING = 36,
    RULE_INITIAL_PRODUCTION = 37,
    RULE_SUPPLY_LINE = 38,
    RULE_ALLY_PRODUCTION = 39,
    RULE_ALLY_REPLENISH = 40,
    RULE_ALLY_REPAIR = 41,
    RULE_ALLY_AMMO = 42,
    RULE_RANDOM_CAMP_ORDER = 43,
    RULE_FIRST_STRIKE = 44,
    RULE_PRODUCTION_COUNT = 45,
    RULE_GROUND_TARGET_ATTACK = 46,
    RULE_REINFORCE = 47,
    RULE_REPAIR = 48,
    RULE_SAME_CAMP_CONSECUTIVE = 49,
    RULE_PRODUCTION_LIMIT = 50,
    RULE_OPTION_COUNT = 51,
};

/// Rule class of a custom rule set; 0-22 name the preset the rules came from, 23 scenario files.
inline constexpr uint8_t RULE_CLASS_CUSTOM = 200;
/// The number of rule presets ("class0.rul" to "class22.rul").
inline constexpr int kRulePresetCount = 23;

#pragma pack(push, 1)
/// A rule set, 52 bytes.
struct KVWCRuleBlock {
    uint8_t ruleClass;                  ///< 0: preset number 0-22, 23, or RULE_CLASS_CUSTOM
    uint8_t options[RULE_OPTION_COUNT]; ///< 1: option n at 1 + n
};
#pragma pack(pop)
static_assert(sizeof(KVWCRuleBlock) == 52, "rule block");
static_assert(offsetof(KVWCRuleBlock, options) == 1, "options");

/// The keys of a preset file: "Name", "Date", "Time", then the 51 option keys in option order.
inline constexpr int kRuleKeyCount = 3 + RULE_OPTION_COUNT;
extern const char* const kRuleKeys[kRuleKeyCount];
/// The file key of option @p n; "" outside 0-50.
const char* RuleOptionKey(int n);

/// One rule preset.
struct KVWCRulePreset : KVWCPresetTexts {
    uint8_t classNumber = 0;                 ///< names the file class%d.rul when written
    uint8_t options[RULE_OPTION_COUNT] = {}; ///< option n at n

    /// Empties the texts and options; the class number stays.
    void Clear();
    /// Takes one key=value line of a preset file (key index of kRuleKeys, text after "=").
    void Take(int key, const char* value);
    /// The whole file as written: the 54 lines "key=value", each ended with CR LF.
    std::string Format() const;
};
