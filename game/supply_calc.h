/// @file
/// The supply calculation of one troop: what it needs, what that costs, what the camp can afford
/// and what the person chose. The fill and supply dialogs clear chosen flags before it is
/// applied. Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// One group of the calculation: needed, its cost, affordable and chosen.
struct KVWCSupplyGroup {
    uint8_t needed;        ///< +0
    int32_t cost;          ///< +1
    uint8_t reserved_0x05; ///< +5
    uint8_t affordable;    ///< +6
    uint8_t chosen;        ///< +7
};

/// The supply calculation, 40 bytes.
struct KVWCSupplyCalc {
    int32_t owner;               ///< 0: owner code
    int32_t index;               ///< 4: troop index
    KVWCSupplyGroup fuel;        ///< 8: fuel
    KVWCSupplyGroup ammo;        ///< 16: ammunition (slots of kinds other than 6 and 11)
    KVWCSupplyGroup engineering; ///< 24: engineering material (kind 11 slots)
    KVWCSupplyGroup supplyCargo; ///< 32: supply cargo (kind 6 slots)

    /// The fuel cost when affordable, else 0.
    int32_t GetFuelCost() const { return fuel.affordable == 1 ? fuel.cost : 0; }
    /// Sum of the three ammunition costs whose affordable flag is 1.
    int32_t GetAmmoCost() const;
    /// Carries out the chosen groups on the troop and charges its camp; true when anything was
    /// added.
    bool Apply() const;
};

#pragma pack(pop)

static_assert(sizeof(KVWCSupplyGroup) == 8, "supply group is 8 bytes");
static_assert(sizeof(KVWCSupplyCalc) == 40, "supply calculation is 40 bytes");
static_assert(offsetof(KVWCSupplyCalc, fuel) == 8, "fuel needed");
static_assert(offsetof(KVWCSupplyCalc, fuel.cost) == 9, "fuel cost");
static_assert(offsetof(KVWCSupplyCalc, fuel.affordable) == 14, "fuel affordable");
static_assert(offsetof(KVWCSupplyCalc, fuel.chosen) == 15, "fuel chosen");
static_assert(offsetof(KVWCSupplyCalc, ammo) == 16, "ammunition needed");
static_assert(offsetof(KVWCSupplyCalc, ammo.cost) == 17, "ammunition cost");
static_assert(offsetof(KVWCSupplyCalc, ammo.chosen) == 23, "ammunition chosen");
static_assert(offsetof(KVWCSupplyCalc, engineering) == 24, "engineering needed");
static_assert(offsetof(KVWCSupplyCalc, engineering.cost) == 25, "engineering cost");
static_assert(offsetof(KVWCSupplyCalc, supplyCargo) == 32, "supply cargo needed");
static_assert(offsetof(KVWCSupplyCalc, supplyCargo.cost) == 33, "supply cargo cost");
static_assert(offsetof(KVWCSupplyCalc, supplyCargo.chosen) == 39, "supply cargo chosen");
