/// @file
/// The building record: one building of the map, kept in a vector of the game object in map
/// order. Written byte for byte into save games, so its layout is a file format. Plain C++
/// without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

class KVWCWeapon;
struct KVWCTerrain;

/// Stationed-troop slots of a building.
inline constexpr int kBuildingSlots = 6;

/// Supply connection bits of a building (offset 46).
enum KVWCBuildingConnection : uint16_t {
    BUILDING_CONNECTED_OWN = 0x0001,  ///< connected to the owner's supply network
    BUILDING_CONNECTED_ALLY = 0x0002, ///< connected to the viewing camp's network through an ally
};

#pragma pack(push, 1)

/// One stationed-troop slot: camp + 1 (0 = free) and troop index.
struct KVWCStationedSlot {
    uint16_t camp;  ///< 0: camp + 1, 0 = free slot
    uint16_t index; ///< 2: troop index
};

/// One building, 48 bytes.
struct KVWCBuilding {
    uint8_t kind;                                ///< 0: index of the building's terrain record
    uint8_t owner;                               ///< 1: owner camp + 1, 0 = no owner
    int32_t column;                              ///< 2
    int32_t row;                                 ///< 6
    uint8_t damage;                              ///< 10: damage state, 0 = none
    uint8_t captureDurability;                   ///< 11: capture durability
    KVWCStationedSlot stationed[kBuildingSlots]; ///< 12: stationed troops
    uint8_t destroyed;                           ///< 36: 1 = destroyed
    uint8_t reserved_0x25;                       ///< 37
    uint16_t builtInWeapon;                      ///< 38: weapon the building can field, 0 = none
    uint8_t launchCountdown;                     ///< 40: turns until the next launch
    uint8_t roadShape;        ///< 41: 1-based side-mask entry, 0 = the hex's road id
    uint8_t reserved_0x2A;    ///< 42
    uint8_t originalOwner;    ///< 43: owner camp + 1 at set-up
    uint8_t replenishLayers;  ///< 44: height layers accepted for replenishing, 0 = any
    uint8_t reserved_0x2D;    ///< 45
    uint16_t connection;      ///< 46: KVWCBuildingConnection bits

    /// Whether the building has an owner.
    bool IsOwned() const { return owner != 0; }
    /// Destroyed flag not 1.
    bool IsIntact() const { return destroyed != 1; }
    /// Whether the owner's supply network reaches it (bit 0 of the connection word).
    bool IsConnected() const { return (connection & BUILDING_CONNECTED_OWN) != 0; }
    /// Occupied stationed slots of the six.
    int CountStationed() const;
    /// Clears the slot that holds exactly troop (@p camp, @p index).
    void RemoveStationed(int camp, int index);

    // Services. A building offers them only while owned, intact and connected to its owner's
    // supply network; the masks are those of its kind's terrain record, by unit class.
    /// The terrain record of the building's kind, null when there is none.
    const KVWCTerrain* GetKindRecord() const;
    /// Damage below the kind's strength maximum (value A).
    bool IsUnderDamageLimit() const;
    /// Stationed slots the kind holds (its capacity, at most 6).
    int GetCapacity() const;
    /// Whether one of the capacity's slots is free.
    bool HasFreeSlot() const;
    /// Whether a troop of @p unitClass of @p camp may stay in it; a kind without service masks
    /// hosts ground troops only.
    bool CanHost(int camp, int unitClass) const;
    bool CanProduce(int camp, int unitClass) const;
    bool CanSupply(int camp, int unitClass) const;
    bool CanReplenish(int camp, const KVWCWeapon& weapon) const;
    bool AllowsRepair(int camp, int unitClass) const;
    /// Puts troop (@p camp, @p index) into the first free slot of the capacity.
    bool AddStationed(int camp, int index);
    /// The weapon the building can field: ids from 4000 as they are, the old ids 738-746 of the
    /// missile sites renumbered, every other id 0.
    uint16_t GetBuiltInWeapon() const;

private:
    bool IsOwnerFriendlyTo(int camp) const;
    bool OffersService(int set, int camp, int unitClass, int allyRule) const;
};

#pragma pack(pop)

static_assert(sizeof(KVWCStationedSlot) == 4, "stationed slot is 4 bytes");
static_assert(sizeof(KVWCBuilding) == 48, "building record is 48 bytes");
static_assert(offsetof(KVWCBuilding, owner) == 1, "building owner");
static_assert(offsetof(KVWCBuilding, column) == 2, "building column");
static_assert(offsetof(KVWCBuilding, row) == 6, "building row");
static_assert(offsetof(KVWCBuilding, damage) == 10, "building damage");
static_assert(offsetof(KVWCBuilding, captureDurability) == 11, "building capture durability");
static_assert(offsetof(KVWCBuilding, stationed) == 12, "building stationed slots");
static_assert(offsetof(KVWCBuilding, destroyed) == 36, "building destroyed flag");
static_assert(offsetof(KVWCBuilding, builtInWeapon) == 38, "building built-in weapon");
static_assert(offsetof(KVWCBuilding, roadShape) == 41, "building road shape");
static_assert(offsetof(KVWCBuilding, replenishLayers) == 44, "building replenish layers");
static_assert(offsetof(KVWCBuilding, connection) == 46, "building connection");
