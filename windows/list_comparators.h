/// @file
/// The comes-before tests of the troop list's sort keys 0-9 (on troop-order entries: troop index
/// in the high 16 bits, owner in the low 16 bits) and of the weapon list's keys 0-4 (on weapon
/// ids). A troop entry is valid when its troop is on the map (for a camp's array also below the
/// camp's count); valid entries come before invalid ones, and of two invalid ones the first comes
/// first. Equal keys go by troop number, except the weapon name, which goes by weapon id.
#pragma once

#include <cstdint>

#include "windows/list_sort.h"

inline constexpr int kTroopSortKeys = 10;
inline constexpr int kWeaponSortKeys = 5;

bool CompareTroopsByNumber(const int32_t* a, const int32_t* b);
bool CompareTroopsByKind(const int32_t* a, const int32_t* b);
/// Key 2: in production 10, stored 2, boarding 4, carrying 6, none 0; +1 when acted (acted alone
/// 8).
bool CompareTroopsByState(const int32_t* a, const int32_t* b);
/// Key 3: column, then row.
bool CompareTroopsByPosition(const int32_t* a, const int32_t* b);
bool CompareTroopsByName(const int32_t* a, const int32_t* b);
bool CompareTroopsByWeaponName(const int32_t* a, const int32_t* b);
bool CompareTroopsByUnits(const int32_t* a, const int32_t* b);
bool CompareTroopsByRank(const int32_t* a, const int32_t* b);
bool CompareTroopsByFatigue(const int32_t* a, const int32_t* b);
bool CompareTroopsByFuel(const int32_t* a, const int32_t* b);
/// The troop comparator of @p key, null outside 0-9.
KVWCComesBefore GetTroopComparator(int key);

/// The comparator of @p key (0-9, else null) on carry-over roster indexes: valid while below the
/// roster count and in use; key 2 ranks boarding 4 and carrying 6 only; equal keys go by troop
/// number except the two names, which have no tie rule.
KVWCComesBefore GetCarryOverComparator(int key);
/// Whether roster index @p i is below the roster count and in use.
bool IsCarryOverInUse(int32_t i);

/// Key 0: kind, then the record's load number.
bool WeaponBeforeByKind(const int32_t* a, const int32_t* b);
/// Key 1: the name by the system's string comparison; no tie rule.
bool WeaponBeforeByName(const int32_t* a, const int32_t* b);
/// Key 2: members per troop, then load number.
bool WeaponBeforeByMembers(const int32_t* a, const int32_t* b);
/// Key 3: members × unit price, then load number.
bool WeaponBeforeByPrice(const int32_t* a, const int32_t* b);
/// Key 4: always true, so that the order stays.
bool WeaponBeforeAlways(const int32_t* a, const int32_t* b);
/// The weapon comparator of @p key, null outside 0-4.
KVWCComesBefore GetWeaponComparator(int key);
