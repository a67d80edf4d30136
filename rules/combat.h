/// @file
/// The figures of a fight: hit and defence values, jamming and encirclement, the shot chance of
/// a volley and its expected damage, the volleys themselves, and the estimates the weapon choice
/// and the computer player rank slots by. Troops are (owner code, index); a defender owner of
/// kEngagementGroundTarget is a ground hex without troop (target class 3). Every random draw goes
/// through the game's saved random pool.
#pragma once

#include <vector>

#include "data/hex.h"
#include "rules/engagement.h"

/// Misfire chance 1 in this many attacks at range, by the attacker's experience rank 0-5.
inline constexpr int kMisfireOdds[6] = {10, 20, 30, 50, 70, 100};

/// c + (100 - b) × a / 100, at most 99; 1 when that is 0 while @p a is above 0.
int CombineChance(int a, int b, int c);
/// The attack of the attacker's @p slot against the defender's target class, lowered by the
/// defender's self-protection and its camp's jamming when the slot is guided and @p hex is given;
/// at least 1 once the slot attacks the class, 0 when it does not or the attacker is exhausted.
int HitChance(int attackerOwner, int attackerIndex, int slot, int defenderOwner, int defenderIndex,
              const KVWCHexPos* hex);
/// The defender's defence against target class @p targetClass, with the terrain of @p hex and
/// the attacker camp's encirclement of it when @p hex is given, plus the rank's bonus.
int DefenceValue(int defenderOwner, int defenderIndex, const KVWCHexPos* hex, int attackerOwner,
                 int attackerIndex, int targetClass);
/// The jamming cover of the camp of troop (@p owner, @p index) over the hex in @p domain:
/// 10 × (R - d + 1) for the camp's best jamming troop of that domain at distance d within its
/// range R; 0 for the civilians and where neither the camp's jamming reach nor the troop's own
/// weapon jams.
int JammingStrength(int owner, int index, int column, int row, int domain);
/// The bonus of the attacker camp's troops around the hex against the defender (RULE_ENCIRCLEMENT).
int EncirclementBonus(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                      const KVWCHexPos& hex);
/// The chance in percent (1-99) that a shot of @p side hits, the hit value varied by 95-105 %
/// by one draw when @p random; 0 or less when the side has no hit value.
int ShotChance(const KVWCEngagement& engagement, int side, bool random);
/// The damage @p side's volley is expected to deal; @p hits receives the expected hit count.
int ExpectedDamage(const KVWCEngagement& engagement, int side, int* hits = nullptr);
/// Fires @p side's volley at the other side's strengths after; returns the hits. An ordinary
/// volley lands within two unit strengths of its expectation; a critical one only below.
int FireShots(KVWCEngagement& engagement, int side, bool critical);
/// A damage draw for damage value @p v: between about half and all of it.
int RandomDamage(int v);
/// (damage × 3 + 1) / 4 of the slot's damage value.
int HalfDamage(int owner, int index, int slot);
/// Count × damage × hit chance (at most 99) of the slot against the defender.
int SlotScore(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex, int slot);
/// The strength the slot's volley is expected to take from the defender at @p hex.
int ExpectedKillValue(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                      const KVWCHexPos& hex, int slot);
/// The hits the slot's volley is expected to score on the defender at @p hex.
int ExpectedHitValue(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                     const KVWCHexPos& hex, int slot);
/// The largest range among the loaded non-missile slots with a special value (the tenth value),
/// only slots usable after a move when @p onlyAfterMove; 0 for an exhausted troop.
int GetMaxSpecialRange(int owner, int index, bool onlyAfterMove);
/// Appends the loaded non-missile slots with a special value whose armament flags hold all of
/// @p required and none of @p excluded; none for a troop whose fatigue passed 49 under
/// RULE_FATIGUE. Returns how many.
int CollectUsableSlots(int camp, int index, int required, int excluded, std::vector<int>& out);
/// The first of those slots, -1 when none.
int FindFirstTarget(int camp, int index, int required, int excluded);
