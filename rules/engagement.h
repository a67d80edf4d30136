/// @file
/// The engagement record: the fight about to happen, who attacks whom from and at which hex, with
/// which weapon slots, and the figures of its prediction. The command code and the computer
/// player fill it; the combat resolves it and the history records it. It is not saved.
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
    uint8_t misfire;          ///< 79: 1 after a misfire of the side's shot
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
    /// Whether the side is a troop of one of the game's arrays.
    bool HasTroop(int side) const;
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
    /// The troop's strength on the 0-10 scale with the strengths before (after) put into it.
    int StrengthPercentBefore(int side) const;
    int StrengthPercentAfter(int side) const;

    /// The weapon slots of both sides: a missile's warhead; else side 0's attack slot (usable
    /// after a move in mode 1) and, for a troop defender that sees the attacker, its counter
    /// slot.
    void ChooseWeapons();
    /// The hit, bonus, damage, shot and defence figures of both sides from their slots, and the
    /// display figures; returns side 1's defence.
    int Predict();
    /// @p out becomes the working record of an area-fire victim (@p owner, @p index): side 0's
    /// figures against it at half damage, side 1 the victim with its defence.
    void PrepareSplash(int owner, int index, KVWCEngagement& out) const;
    /// Side @p side's troop takes its results: strengths after, experience after (not for a
    /// missile), fatigue under RULE_FATIGUE, one round of the chosen slot and the fought flag.
    void ApplySide(int side) const;

private:
    int StrengthPercent(int side, const int16_t strengths[10]) const;
    void FillCalculation(int side);
    void PredictSide(int side);
};

class KVWCRouteSearch;

/// The weapon choice of attacker (@p attackerOwner, @p attackerIndex) at defender
/// (@p defenderOwner, @p defenderIndex), which may be kEngagementGroundTarget. The distance is
/// measured from (@p fromColumn, @p fromRow) to the target hex (@p targetColumn, @p targetRow; -1
/// the defender's own hex), or is @p fromRow itself when @p fromColumn is -1. A candidate slot is
/// loaded, in range, fires at that distance, has all @p required and none of @p excluded flags,
/// is a missile slot exactly when @p missile, attacks the target's class and reaches a torpedo
/// target by water (through @p search when given). The slot destroying most units wins, then the
/// best expected kill, attack, or the cheaper round; without expected kills the best score.
/// @p kills (when given) receives the units the result destroys. -1 when there is no candidate.
int SelectWeaponSlot(int attackerOwner, int attackerIndex, int fromColumn, int fromRow,
                     int defenderOwner, int defenderIndex, int targetColumn, int targetRow,
                     int required, int excluded, bool missile, int* kills,
                     const KVWCRouteSearch* search);

#pragma pack(pop)

static_assert(sizeof(KVWCEngagementSide) == 112, "engagement side is 112 bytes");
static_assert(offsetof(KVWCEngagementSide, column) == 10, "engagement side hex");
static_assert(offsetof(KVWCEngagementSide, before) == 34, "engagement strengths before");
static_assert(offsetof(KVWCEngagementSide, after) == 54, "engagement strengths after");
static_assert(offsetof(KVWCEngagementSide, mode) == 78, "engagement mode byte");
static_assert(offsetof(KVWCEngagementSide, calculation) == 80, "engagement calculation block");
static_assert(sizeof(KVWCEngagement) == 225, "engagement record");
static_assert(offsetof(KVWCEngagement, civilians) == 224, "engagement civilians byte");
