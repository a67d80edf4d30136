/// @file
/// What the battle display shows of one side of a fight: the combat fills two of these records
/// (attacker, defender) and hands them to the battle windows, which only read them. The texts
/// point into the master data and the troop records, so the records live only for one fight.
#pragma once

#include <cstddef>
#include <cstdint>

/// Camp shown for a side the viewing camp does not see.
inline constexpr int32_t kBattleSideHidden = 9;

#pragma pack(push, 1)

/// One side, 68 bytes.
struct KVWCBattleSide {
    int32_t camp;              ///< 0: camp shown, kBattleSideHidden when hidden
    int32_t pictureKind;       ///< 4: the weapon's column of the category icons
    int32_t weaponId;          ///< 8
    int32_t domain;            ///< 12: height layer
    const char* weaponName;    ///< 16
    const char* troopName;     ///< 20
    const char* kindName;      ///< 24: name of the weapon kind
    int32_t slot;              ///< 28: chosen slot, -1 none
    const char* slotName;      ///< 32: armament of the slot, null without one
    int32_t terrain;           ///< 36: effective terrain of the side's hex
    int32_t unitsBefore;       ///< 40
    int32_t unitsAfter;        ///< 44
    int32_t strengthBefore;    ///< 48: strength on the 0-10 scale
    int32_t strengthAfter;     ///< 52
    uint8_t critical;          ///< 56: the side fired a critical volley
    int32_t hits;              ///< 57
    uint8_t firstStrike;       ///< 61: the defender fired with its survivors only
    uint8_t night;             ///< 62: a night turn
    const char* fightDataName; ///< 63: the side's entry of the battle-display data, null none
    uint8_t reserved_0x43;     ///< 67
};

#pragma pack(pop)

static_assert(sizeof(KVWCBattleSide) == 68, "battle side is 68 bytes");
static_assert(offsetof(KVWCBattleSide, critical) == 56, "battle side critical byte");
static_assert(offsetof(KVWCBattleSide, hits) == 57, "battle side hits");
static_assert(offsetof(KVWCBattleSide, fightDataName) == 63, "battle side fight data");
