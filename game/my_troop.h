/// @file
/// The my-troop entry: a troop the player registered for later use, kept in the my-troop files.
/// Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

struct KVWCTroop;

/// Entries of the my-troop storage (the list offers 30 in simple mode).
inline constexpr int kMyTroopStorage = 50;

#pragma pack(push, 1)

/// One my-troop entry, 94 bytes.
struct KVWCMyTroop {
    uint64_t uniqueId;         ///< 0: unique troop id
    uint8_t inUse;             ///< 8: 1 while the entry is in use
    char name[35];             ///< 9: troop name, NUL-terminated
    uint16_t weaponId;         ///< 44: weapon id
    uint8_t reserved_0x2E;     ///< 46
    uint8_t pack;              ///< 47: armament pack
    uint8_t ammo[5];           ///< 48: ammunition of the five slots
    uint8_t reserved_0x35;     ///< 53
    uint16_t fuel;             ///< 54: fuel
    uint8_t reserved_0x38[2];  ///< 56
    uint16_t experience;       ///< 58: experience (set forced on the new troop)
    uint8_t reserved_0x3C[20]; ///< 60
    uint8_t members[10];       ///< 80: unit strengths
    uint8_t maxMembers;        ///< 90: maximum units
    uint8_t reserved_0x5B;     ///< 91
    int16_t trailingWord;      ///< 92: kept as read

    /// Units: non-zero bytes among the ten member bytes.
    int CountUnits() const;
    /// Writes a fresh troop (all bytes 0, state 1) from the entry.
    void ToTroop(KVWCTroop& troop) const;
    /// Price: the rank's bonus percent × members × the weapon's unit price / 100.
    int64_t GetPrice() const;
    /// Stores @p points as the experience, raised to the current rank's threshold unless forced.
    void SetLevel(int points, bool forced);
};

#pragma pack(pop)

static_assert(sizeof(KVWCMyTroop) == 94, "my-troop entry is 94 bytes");
static_assert(offsetof(KVWCMyTroop, inUse) == 8, "my-troop in-use byte");
static_assert(offsetof(KVWCMyTroop, name) == 9, "my-troop name");
static_assert(offsetof(KVWCMyTroop, weaponId) == 44, "my-troop weapon id");
static_assert(offsetof(KVWCMyTroop, pack) == 47, "my-troop pack");
static_assert(offsetof(KVWCMyTroop, ammo) == 48, "my-troop ammunition");
static_assert(offsetof(KVWCMyTroop, fuel) == 54, "my-troop fuel");
static_assert(offsetof(KVWCMyTroop, experience) == 58, "my-troop experience");
static_assert(offsetof(KVWCMyTroop, members) == 80, "my-troop members");
static_assert(offsetof(KVWCMyTroop, maxMembers) == 90, "my-troop maximum members");
static_assert(offsetof(KVWCMyTroop, trailingWord) == 92, "my-troop trailing word");
