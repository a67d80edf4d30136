/// @file
/// The comes-before tests of the troop list's keys 0-9 and of the weapon list's keys 0-4.
#include "windows/list_comparators.h"

#include <windows.h>

#include "data/troop_queries.h"
#include "game/game.h"

namespace {

/// Troop of a troop-order entry (index in the high 16 bits, owner in the low 16 bits) when it is
/// valid: on the map, and for a camp's array below the camp's count.
const KVWCTroop* ValidTroop(int32_t entry)
{
    const KVWCGame* game = g_game;
    // Entry 0x00030002 splits into owner 2 and index 3. The mask after the shift removes the sign
    // bits a negative entry would bring along.
    const int owner = entry & 0xFFFF;
    const int index = (entry >> 16) & 0xFFFF;
    if (!IsValidOwnerCode(owner) || index >= kTroopArraySize) {
        return nullptr;
    }
    // Only a camp's array is cut off at its troop count; for the other valid owner codes the array
    // size is the sole index limit.
    if (owner < kCampCount && index >= game->GetTroopCount(owner)) {
        return nullptr;
    }
    const KVWCTroop& troop = game->GetTroop(owner, index);
    return troop.IsOnMap() ? &troop : nullptr;
}

/// The rank of a troop's state for key 2.
int StateRank(const KVWCTroop& troop)
{
    // The first matching state wins, so a troop in production ranks 10 even if it is also stored
    // or carried.
    int rank = 0;
    if (troop.productionTurns != 0) {
        rank = 10;
    } else if (troop.HasFlag(TROOP_FLAG_STORED)) {
        rank = 2;
    } else if (troop.HasFlag(TROOP_FLAG_CARRIED)) {
        rank = 4;
    } else if (troop.HasFlag(TROOP_FLAG_CARRYING)) {
        rank = 6;
    }
    // Acting moves a troop just behind its own group: stored goes from 2 to 3, production from 10
    // to 11. A troop with no other state jumps from 0 to 8, behind the carrying ones at 6 and 7.
    if (troop.HasFlag(TROOP_FLAG_ACTED)) {
        rank = rank != 0 ? rank + 1 : 8;
    }
    return rank;
}

// A troop without a weapon record counts as kind 0, so callers need no null test.
int WeaponKindOf(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr ? weapon->kind : 0;
}

const char* WeaponNameOf(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr ? weapon->name : "";
}

/// Compares two troops by @p key after the validity rule: -1 first before, 0 equal, 1 after.
template <class Key> bool TroopBefore(const int32_t* a, const int32_t* b, Key key)
{
    const KVWCTroop* ta = ValidTroop(*a);
    const KVWCTroop* tb = ValidTroop(*b);
    // Two invalid entries answer true, which makes the selection sort keep its candidate. With one
    // invalid entry the answer is whether the first is the valid one.
    if (ta == nullptr || tb == nullptr) {
        return ta != nullptr || tb == nullptr;
    }
    const int order = key(*ta, *tb);
    return order != 0 ? order < 0 : ta->number < tb->number;
}

// Compares instead of subtracting, so the result cannot wrap for unsigned or very large values.
template <class T> int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int NameOrder(const char* a, const char* b)
{
    // lstrcmpA promises only the sign of its result, which is reduced here to -1, 0 or 1.
    return Order(lstrcmpA(a, b), 0);
}

} // namespace

bool CompareTroopsByNumber(const int32_t* a, const int32_t* b)
{
    // A key that always ties leaves the decision to the troop number in TroopBefore.
    return TroopBefore(a, b, [](const KVWCTroop&, const KVWCTroop&) { return 0; });
}

bool CompareTroopsByKind(const int32_t* a, const int32_t* b)
{
    return TroopBefore(a, b, [](const KVWCTroop& x, const KVWCTroop& y) {
        return Order(WeaponKindOf(x), WeaponKindOf(y));
    });
}

bool CompareTroopsByState(const int32_t* a, const int32_t* b)
{
    return TroopBefore(a, b, [](const KVWCTroop& x, const KVWCTroop& y) {
        return Order(StateRank(x), StateRank(y));
    });
}

bool CompareTroopsByPosition(const int32_t* a, const int32_t* b)
{
    return TroopBefore(a, b, [](const KVWCTroop& x, const KVWCTroop& y) {
        // The row counts only within one column: column 2, row 9 comes before column 3, row 1.
        return x.column != y.column ? Order(x.column, y.column) : Order(x.row, y.row);
    });
}

bool CompareTroopsByName(const int32_t* a, const int32_t* b)
{
    return TroopBefore(
        a, b, [](const KVWCTroop& x, const KVWCTroop& y) { return NameOrder(x.name, y.name); });
}

bool CompareTroopsByWeaponName(const int32_t* a, const int32_t* b)
{
    // TroopBefore is not used here because it breaks ties by troop number, while this key breaks
    // them by weapon id. The validity rule is therefore repeated and must stay the same as there.
    const KVWCTroop* ta = ValidTroop(*a);
    const KVWCTroop* tb = ValidTroop(*b);
    if (ta == nullptr || tb == nullptr) {
        return ta != nullptr || tb == nullptr;
    }
    const int order = NameOrder(WeaponNameOf(*ta), WeaponNameOf(*tb));
    return order != 0 ? order < 0 : ta->weaponId < tb->weaponId;
}

bool CompareTroopsByUnits(const int32_t* a, const int32_t* b)
{
    return TroopBefore(a, b, [](const KVWCTroop& x, const KVWCTroop& y) {
        return Order(x.CountMembers(), y.CountMembers());
    });
}

bool CompareTroopsByRank(const int32_t* a, const int32_t* b)
{
    return TroopBefore(a, b, [](const KVWCTroop& x, const KVWCTroop& y) {
        return Order(x.GetExperienceRank(), y.GetExperienceRank());
    });
}

bool CompareTroopsByFatigue(const int32_t* a, const int32_t* b)
{
    return TroopBefore(
        a, b, [](const KVWCTroop& x, const KVWCTroop& y) { return Order(x.fatigue, y.fatigue); });
}

bool CompareTroopsByFuel(const int32_t* a, const int32_t* b)
{
    return TroopBefore(
        a, b, [](const KVWCTroop& x, const KVWCTroop& y) { return Order(x.fuel, y.fuel); });
}

KVWCComesBefore GetTroopComparator(int key)
{
    // The position in the table is the sort key, so an entry may not be moved without changing
    // what a key means.
    static const KVWCComesBefore kComparators[kTroopSortKeys] = {
        &CompareTroopsByNumber,   &CompareTroopsByKind, &CompareTroopsByState,
        &CompareTroopsByPosition, &CompareTroopsByName, &CompareTroopsByWeaponName,
        &CompareTroopsByUnits,    &CompareTroopsByRank, &CompareTroopsByFatigue,
        &CompareTroopsByFuel,
    };
    return key >= 0 && key < kTroopSortKeys ? kComparators[key] : nullptr;
}

namespace {

/// The carry-over record of a roster index when it is valid: below the roster count and in use.
const KVWCTroop* ValidCarryOver(int32_t i)
{
    KVWCGame* game = g_game;
    if (i < 0 || i >= game->GetCarryOverCount()) {
        return nullptr;
    }
    const KVWCTroop& record = game->GetCarryOverTroop(i);
    // A record whose state is 0 is an unused roster slot and sorts with the invalid ones.
    return record.GetState() != 0 ? &record : nullptr;
}

/// Key 2 of the roster: boarding 4, carrying 6, else 0.
int CarryOverStateRank(const KVWCTroop& troop)
{
    return troop.HasFlag(TROOP_FLAG_CARRIED) ? 4 : troop.HasFlag(TROOP_FLAG_CARRYING) ? 6 : 0;
}

// Key 0 reaches the default and ties, so CarryOverBefore then orders by troop number.
int CarryOverKeyOrder(int key, const KVWCTroop& x, const KVWCTroop& y)
{
    switch (key) {
    case 1:
        return Order(WeaponKindOf(x), WeaponKindOf(y));
    case 2:
        return Order(CarryOverStateRank(x), CarryOverStateRank(y));
    case 3:
        return x.column != y.column ? Order(x.column, y.column) : Order(x.row, y.row);
    case 4:
        return NameOrder(x.name, y.name);
    case 5:
        return NameOrder(WeaponNameOf(x), WeaponNameOf(y));
    case 6:
        return Order(x.CountMembers(), y.CountMembers());
    case 7:
        return Order(x.GetExperienceRank(), y.GetExperienceRank());
    case 8:
        return Order(x.fatigue, y.fatigue);
    case 9:
        return Order(x.fuel, y.fuel);
    default:
        return 0;
    }
}

// The key is a template argument because a KVWCComesBefore pointer takes just the two entries;
// each key thus becomes a plain function of its own.
template <int Key> bool CarryOverBefore(const int32_t* a, const int32_t* b)
{
    const KVWCTroop* ta = ValidCarryOver(*a);
    const KVWCTroop* tb = ValidCarryOver(*b);
    if (ta == nullptr || tb == nullptr) {
        return ta != nullptr || tb == nullptr;
    }
    const int order = CarryOverKeyOrder(Key, *ta, *tb);
    // Equal names answer false both ways round, and the selection sort then takes the later entry
    // as its candidate.
    if (order != 0 || Key == 4 || Key == 5) {
        return order < 0; // the names have no tie rule
    }
    return ta->number < tb->number;
}

} // namespace

KVWCComesBefore GetCarryOverComparator(int key)
{
    static const KVWCComesBefore kComparators[kTroopSortKeys] = {
        &CarryOverBefore<0>, &CarryOverBefore<1>, &CarryOverBefore<2>, &CarryOverBefore<3>,
        &CarryOverBefore<4>, &CarryOverBefore<5>, &CarryOverBefore<6>, &CarryOverBefore<7>,
        &CarryOverBefore<8>, &CarryOverBefore<9>,
    };
    return key >= 0 && key < kTroopSortKeys ? kComparators[key] : nullptr;
}

bool IsCarryOverInUse(int32_t i)
{
    return ValidCarryOver(i) != nullptr;
}

namespace {

/// The weapons of two weapon-list entries; both exist for a list the game built.
bool Weapons(const int32_t* a, const int32_t* b, const KVWCWeapon*& wa, const KVWCWeapon*& wb)
{
    // Both pointers are filled even when one weapon is missing, since the callers go on to test wa
    // alone after a false result.
    wa = g_game->GetWeapon(*a);
    wb = g_game->GetWeapon(*b);
    return wa != nullptr && wb != nullptr;
}

template <class Key> bool WeaponBefore(const int32_t* a, const int32_t* b, Key key)
{
    const KVWCWeapon* wa = nullptr;
    const KVWCWeapon* wb = nullptr;
    if (!Weapons(a, b, wa, wb)) {
        // A missing second weapon puts the first one ahead. If both are missing the answer is
        // false, unlike the troop tests, which answer true.
        return wa != nullptr;
    }
    // Keys are compared as 64-bit numbers so that a product such as price times members fits as
    // well as a small field.
    const int64_t ka = key(*wa);
    const int64_t kb = key(*wb);
    return ka != kb ? ka < kb : wa->loadNumber < wb->loadNumber;
}

} // namespace

bool WeaponBeforeByKind(const int32_t* a, const int32_t* b)
{
    return WeaponBefore(a, b, [](const KVWCWeapon& w) { return int64_t(w.kind); });
}

bool WeaponBeforeByName(const int32_t* a, const int32_t* b)
{
    const KVWCWeapon* wa = nullptr;
    const KVWCWeapon* wb = nullptr;
    if (!Weapons(a, b, wa, wb)) {
        return wa != nullptr;
    }
    return lstrcmpA(wa->name, wb->name) < 0;
}

bool WeaponBeforeByMembers(const int32_t* a, const int32_t* b)
{
    return WeaponBefore(a, b, [](const KVWCWeapon& w) { return int64_t(w.members); });
}

bool WeaponBeforeByPrice(const int32_t* a, const int32_t* b)
{
    // The price is widened before the multiplication, so the product is formed in 64 bits. A price
    // of 300 with 10 members sorts as 3000.
    return WeaponBefore(a, b, [](const KVWCWeapon& w) { return int64_t(w.price) * w.members; });
}

bool WeaponBeforeAlways(const int32_t*, const int32_t*)
{
    // The sort replaces its candidate on a false answer only, so with this test no entry is ever
    // swapped.
    return true;
}

KVWCComesBefore GetWeaponComparator(int key)
{
    static const KVWCComesBefore kComparators[kWeaponSortKeys] = {
        &WeaponBeforeByKind,  &WeaponBeforeByName, &WeaponBeforeByMembers,
        &WeaponBeforeByPrice, &WeaponBeforeAlways,
    };
    // The range test keeps a key outside the table from reading past it; the caller gets null and
    // has to test for it.
    return key >= 0 && key < kWeaponSortKeys ? kComparators[key] : nullptr;
}
