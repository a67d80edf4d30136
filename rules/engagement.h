/// @file
/// The engagement record: the fight about to happen, who attacks whom from and at which hex, with
/// which weapon slots, and the figures of its prediction. The command code and the computer
/// player fill it; the combat resolves it and the history records it. It is not saved.
///
/// This holds the record and the operations that fill a side from a troop and count its units;
/// the weapon choice and the prediction come with the combat.
#pragma once

#include <cstddef>
#include <cstdint>

/// Owner code of a side that is a ground hex without troop (index: column low byte, row high).
inline constexpr int kEngagementGroundTarget = 250;
/// Owner codes above this are other map targets.
inline constexpr int kEngagementLastTroopOwner = 108;

#pragma pack(push, 1)

/// One side, 112 bytes.
struct KVWCEngagementSide {
    int16_t owner;            ///< 0: owner code; 250 a ground hex; above 108 other map targets
    int16_t index;            ///< 2: troop index; a ground hex: column low byte, row high byte
    int16_t camp;             ///< 4: owner code, less 100 for a second array
    int16_t weaponId;         ///< 6
    int16_t slot;             ///< 8: chosen weapon slot, -1 none
    int32_t column;           ///< 10: the side's hex
    int32_t row;              ///< 14
    int16_t hit;              ///< 18: 0-99
    int16_t rawHit;           ///< 20
    int16_t attackBonus;      ///< 22
    int16_t defence;          ///< 24: 0-99
    int16_t rawDefence;       ///< 26
    int16_t damagePerHit;     ///< 28
    int16_t shotsPerUnit;     ///< 30
    int16_t unitCount;        ///< 32
    int16_t before[10];       ///< 34: unit strengths before the fight
    int16_t after[10];        ///< 54: unit strengths after the fight
    int16_t experienceBefore; ///< 74
    int16_t experienceAfter;  ///< 76
    uint8_t mode;             ///< 78: 1 selects the interception weapons
    uint8_t misfire;          ///< 79
    int32_t calculation[8];   ///< 80: display figures of the prediction
};

/// The engagement: side 0 the attacker, side 1 the defender.
struct KVWCEngagement {
    KVWCEngagementSide sides[2]; ///< 0: the attacker, then the defender at 112
    uint8_t civilians;           ///< 224: side 0's losses are booked against the civilians

    /// Fills side @p side from troop (@p owner, @p index) (owner up to 108): its weapon, slot -1,
    /// its hex, unit count and both strength rows from its members, both experience values; the
    /// civilians byte is cleared. A larger owner gives a zeroed side holding owner, index, camp
    /// and the hex packed in the index.
    void SetSide(int side, int owner, int index);
    /// Side 0 from the troop, standing at (@p column, @p row), with @p mode.
    void SetAttacker(int owner, int index, int column, int row, int mode);
    void SetAttackerOnly(int owner, int index) { SetSide(0, owner, index); }
    void SetDefender(int owner, int index) { SetSide(1, owner, index); }
    bool IsGroundTarget(int side) const { return sides[side].owner == kEngagementGroundTarget; }
    /// Neither a ground target nor a negative owner code.
    bool IsSideValid(int side) const { return !IsGroundTarget(side) && sides[side].owner >= 0; }
    /// Unit count and the strengths before again from the troop.
    void RefreshBefore(int side);
    /// Strengths above 0 before and after the fight.
    int CountUnitsBefore(int side) const;
    int CountUnitsAfter(int side) const;
    /// Writes the units after into the unit count.
    void StoreUnitsAfter(int side)
    {
        sides[side].unitCount = static_cast<int16_t>(CountUnitsAfter(side));
    }
};

#pragma pack(pop)

static_assert(sizeof(KVWCEngagementSide) == 112, "engagement side is 112 bytes");
static_assert(offsetof(KVWCEngagementSide, column) == 10, "engagement side hex");
static_assert(offsetof(KVWCEngagementSide, before) == 34, "engagement strengths before");
static_assert(offsetof(KVWCEngagementSide, after) == 54, "engagement strengths after");
static_assert(offsetof(KVWCEngagementSide, mode) == 78, "engagement mode byte");
static_assert(offsetof(KVWCEngagementSide, calculation) == 80, "engagement calculation block");
static_assert(sizeof(KVWCEngagement) == 225, "engagement record");
static_assert(offsetof(KVWCEngagement, civilians) == 224, "engagement civilians byte");
