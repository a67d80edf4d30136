/// @file
/// Troop record queries and the experience ranks.
#include "data/troop_queries.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/game.h"

namespace {

// Reads and updates a troop's members, cargo, experience and ammunition, mostly with the help of
// its weapon record, which is looked up through g_game. A cargo slot holds a troop index plus one,
// with a separate bit for civilian troops, and 0 means empty; an unmarked slot belongs to the camp
// the caller passes. Free bays are not stored: they are worked out from the current cargo at each
// query, and loading relies on that result before it fills a slot. Experience ranks run from 0 to
// 5 and come from the points by way of this table.
const int kRankThresholds[5] = {200, 500, 1000, 1700, 2500};
const char* const kRankLetters[6] = {"Ｅ", "Ｄ", "Ｃ", "Ｂ", "Ａ", "★"};

int ClampRank(int rank)
{
    return rank < 0 ? 0 : (rank > 5 ? 5 : rank);
}

} // namespace

// Adds the values themselves, while CountMembers counts the nonzero ones: members 10, 0 and 4 give
// 14 here and 2 there.
int KVWCTroop::SumMemberValues() const
{
    int sum = 0;
    for (uint8_t member : members) {
        sum += member;
    }
    return sum;
}

int KVWCTroop::CountMembers() const
{
    int count = 0;
    for (uint8_t member : members) {
        count += member != 0 ? 1 : 0;
    }
    return count;
}

// Returns the troop index plus one, or 0 for an empty slot. The camp is written only for civilian
// cargo, so the caller must set it to the carrier's camp beforehand. The slot number is not
// checked.
int KVWCTroop::GetCargo(int n, int& camp) const
{
    const uint16_t value = cargo[n];
    if (value & kCargoCivilianBit) {
        camp = OWNER_CIVILIAN;
    }
    return value & kCargoIndexMask;
}

bool KVWCTroop::HasCivilianCargo() const
{
    for (uint16_t value : cargo) {
        if ((value & kCargoIndexMask) != 0 && (value & kCargoCivilianBit) != 0) {
            return true;
        }
    }
    return false;
}

void KVWCTroop::ClearMoveState()
{
    std::memset(&moveState, 0, sizeof moveState);
}

void KVWCTroop::ClearOrders()
{
    std::memset(orderData, 0, sizeof orderData);
    standingOrder = 0;
}

// A threshold belongs to the rank it opens: 199 points give rank 0, 200 give rank 1.
int ExperienceRank(int points)
{
    int rank = 0;
    while (rank < 5 && points >= kRankThresholds[rank]) {
        ++rank;
    }
    return rank;
}

int ExperienceRankThreshold(int rank)
{
    rank = ClampRank(rank);
    // Rank 0 has no table entry, so the table is shifted by one: rank 3 starts at entry 2, 1000
    // points.
    return rank == 0 ? 0 : kRankThresholds[rank - 1];
}

int ExperienceProgressPercent(int points)
{
    const int rank = ExperienceRank(points);
    // The top rank has no next threshold; going on would read past the end of the table.
    if (rank == 5) {
        return 100;
    }
    const int start = ExperienceRankThreshold(rank);
    // For 750 points, rank 2 runs from 500 to 1000, so the result is 250 * 100 / 500 = 50.
    return (points - start) * 100 / (kRankThresholds[rank] - start);
}

void ExperienceProgressParts(int points, int& part, int& span)
{
    const int rank = ExperienceRank(points);
    if (rank == 5) {
        part = span = 100;
        return;
    }
    const int start = ExperienceRankThreshold(rank);
    // Both parts are in tens of points: 750 points give 25 of 50.
    part = (points - start) / 10;
    span = (kRankThresholds[rank] - start) / 10;
}

int ExperienceBonusPercent(int rank)
{
    // Ranks 0 to 5 give 100 to 150 percent.
    return 100 + 10 * ClampRank(rank);
}

const char* ExperienceRankLetter(int rank)
{
    return kRankLetters[ClampRank(rank)];
}

void KVWCTroop::UnloadTroop(int camp, int index)
{
    bool anyLeft = false;
    // The loop goes on after a match, because the carrying flag may only be dropped once every
    // slot is known to be empty.
    for (uint16_t& slot : cargo) {
        const int slotCamp = (slot & kCargoCivilianBit) ? OWNER_CIVILIAN : camp;
        if (slot != 0 && slotCamp == camp && (slot & kCargoIndexMask) == index + 1) {
            slot = 0;
        }
        anyLeft = anyLeft || slot != 0;
    }
    if (!anyLeft) {
        flags = static_cast<uint16_t>(flags & ~TROOP_FLAG_CARRYING);
    }
}

// The hex is copied from this record, so the carrier's own column and row must be set before the
// call. A record the game cannot locate moves nothing.
void KVWCTroop::MoveCargoWithCarrier(int camp)
{
    KVWCGame* game = g_game;
    int owner = camp;
    int self = 0;
    if (!game->LocateTroop(this, owner, self)) {
        return;
    }
    game->VisitCargoTree(owner, self, [&](int o, int i, int) {
        KVWCTroop& held = game->GetTroop(o, i);
        held.column = column;
        held.row = row;
        return true;
    });
}

int KVWCTroop::GetExperienceRank() const
{
    return ExperienceRank(experience);
}

void KVWCTroop::SetExperience(int value, bool forced)
{
    // Unless forced, a troop with a positive id cannot lose its rank: at 1200 points (rank 3), a
    // value of 900 is raised to 1000.
    if (!forced && uniqueId > 0) {
        const int threshold = ExperienceRankThreshold(GetExperienceRank());
        if (value < threshold) {
            value = threshold;
        }
    }
    experience = static_cast<uint16_t>(value);
}

int GetTroopExperienceRank(int camp, int index)
{
    return g_game->GetTroop(camp, index).GetExperienceRank();
}

// ---- Queries that read the troop's weapon ----------------------------------------------------

const KVWCWeapon* KVWCTroop::GetWeapon() const
{
    return g_game->GetWeapon(weaponId);
}

int KVWCTroop::GetSize(const KVWCWeapon& weapon) const
{
    const int members = CountMembers();
    // A warhead troop may have more members than its weapon lists; the larger count is then its
    // size.
    if (weapon.kind == WEAPON_KIND_WARHEAD && members > weapon.members) {
        return members;
    }
    return weapon.members;
}

int KVWCTroop::GetSize() const
{
    const KVWCWeapon* weapon = GetWeapon();
    return weapon != nullptr ? GetSize(*weapon) : 0;
}

// The result is in tenths, not percent: 10 stands for full strength.
int KVWCTroop::GetStrengthPercentLike() const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    const int size = GetSize(*weapon);
    if (size == 1) {
        // A single member is measured by its strength, rounded up so that a survivor never shows
        // 0: strength 30 with 1 left gives (30 + 10 - 1) / 30 = 1.
        const int d = weapon->strength;
        // A weapon without a member strength has none to measure.
        return d > 0 ? (d + members[0] * 10 - 1) / d : 0;
    }
    // Larger troops are rounded down: 7 of 12 members give 70 / 12 = 5.
    return size > 0 ? CountMembers() * 10 / size : 0;
}

void KVWCTroop::SelectPack(int n)
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || n < 0 || n >= kWeaponPackCount) {
        return;
    }
    pack = static_cast<uint8_t>(n);
    const KVWCWeapon* base = weapon->GetBaseWeapon();
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        int value = weapon->packs[n].ammo[s];
        // Each slot gets the larger load of the weapon and its base weapon, so 4 against 6 gives
        // 6. Fuel below comes from the weapon's own pack alone.
        if (base != nullptr && base->packs[n].ammo[s] > value) {
            value = base->packs[n].ammo[s];
        }
        ammo[s] = static_cast<uint8_t>(value);
    }
    fuel = weapon->packs[n].fuel;
}

namespace {

/// The bays of a carrier weapon left free by its cargo: each carried troop takes the free bay
/// with the smallest mask, then the smallest capacity, that accepts its class and its members.
void AssignBays(const KVWCTroop& carrier, const KVWCWeapon& weapon, int camp,
                bool (&used)[kWeaponBayCount])
{
    const KVWCGame* game = g_game;
    for (bool& bay : used) {
        bay = false;
    }
    // Cargo is placed in slot order and never moved again, so an earlier slot gets the first
    // choice of bays.
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        int owner = camp;
        // An empty slot gives -1 here and is skipped.
        const int index = carrier.GetCargo(slot, owner) - 1;
        if (index < 0 || index >= kTroopArraySize || !IsValidOwnerCode(owner)) {
            continue;
        }
        const KVWCTroop& held = game->GetTroop(owner, index);
        const KVWCWeapon* heldWeapon = held.GetWeapon();
        if (heldWeapon == nullptr) {
            continue;
        }
        const int classBit = heldWeapon->cargoClass;
        const int members = held.CountMembers();
        int best = -1;
        for (int b = 0; b < kWeaponBayCount; ++b) {
            if (used[b] || (weapon.bayMasks[b] & classBit) == 0 ||
                weapon.bayCapacities[b] < members) {
                continue;
            }
            // Masks are compared as plain numbers: 0x01 is preferred to 0x03, which keeps the bay
            // that takes more classes free for later cargo.
            if (best < 0 || weapon.bayMasks[b] < weapon.bayMasks[best] ||
                (weapon.bayMasks[b] == weapon.bayMasks[best] &&
                 weapon.bayCapacities[b] < weapon.bayCapacities[best])) {
                best = b;
            }
        }
        if (best >= 0) {
            used[best] = true;
        }
    }
}

} // namespace

bool KVWCTroop::HasFreeBay(int classBits, int memberCount, int camp) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    bool used[kWeaponBayCount];
    AssignBays(*this, *weapon, camp, used);
    for (int b = 0; b < kWeaponBayCount; ++b) {
        // One shared class bit is enough, but the bay must hold all the members.
        if (!used[b] && (weapon->bayMasks[b] & classBits) != 0 &&
            weapon->bayCapacities[b] >= memberCount) {
            return true;
        }
    }
    return false;
}

// Bay capacities are not compared here, so a counted bay may still be too small for a given troop.
int KVWCTroop::CountFreeBays(int classBits, int camp) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    bool used[kWeaponBayCount];
    AssignBays(*this, *weapon, camp, used);
    int count = 0;
    for (int b = 0; b < kWeaponBayCount; ++b) {
        count += !used[b] && (weapon->bayMasks[b] & classBits) != 0 ? 1 : 0;
    }
    return count;
}

bool KVWCTroop::CanCarryWeapon(int camp, int weaponId) const
{
    const KVWCWeapon* cargo = g_game->GetWeapon(weaponId);
    // Asks for room for the weapon's full member count, whereas LoadTroop asks only for the
    // members still present.
    return cargo != nullptr && HasFreeBay(cargo->cargoClass, cargo->members, camp);
}

// The camp and index name the troop to load, while carrierCamp settles who owns the unmarked cargo
// already aboard. Nothing is written until every check has passed, so a false result leaves the
// carrier unchanged.
bool KVWCTroop::LoadTroop(int camp, int index, int carrierCamp)
{
    if (!IsValidOwnerCode(camp) || index < 0 || index >= kTroopArraySize) {
        return false;
    }
    const KVWCTroop& cargoTroop = g_game->GetTroop(camp, index);
    const KVWCWeapon* cargoWeapon = cargoTroop.GetWeapon();
    if (cargoWeapon == nullptr ||
        !HasFreeBay(cargoWeapon->cargoClass, cargoTroop.CountMembers(), carrierCamp)) {
        return false;
    }
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        // A free bay does not prove a free slot, so the search can still end in false.
        if (cargo[slot] == 0) {
            if (camp == OWNER_CIVILIAN) {
                SetCargoCivilian(slot, index);
            } else {
                SetCargo(slot, index);
            }
            flags = static_cast<uint16_t>(flags | TROOP_FLAG_CARRYING);
            return true;
        }
    }
    return false;
}

int KVWCTroop::FindCargoOfKind(int camp, int kind) const
{
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        int owner = camp;
        const int value = GetCargo(slot, owner);
        if (value == 0 || value - 1 >= kTroopArraySize || !IsValidOwnerCode(owner)) {
            continue;
        }
        const KVWCWeapon* weapon = g_game->GetTroop(owner, value - 1).GetWeapon();
        if (weapon != nullptr && weapon->kind == kind) {
            // Returns the raw slot value, civilian bit included, so the caller has to mask it and
            // subtract one to get an index.
            return cargo[slot];
        }
    }
    return 0;
}

bool KVWCTroop::CanEnterHex(int column, int row, int camp) const
{
    const KVWCGame* game = g_game;
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || !game->IsOnMap(column, row)) {
        return false;
    }
    const bool rest = weapon->CanRestAt(column, row, camp);
    // The stowage rule only narrows a hex where the weapon can already rest, and it leaves ground
    // weapons alone.
    if (rest && game->GetRuleOption(RULE_STOWAGE) != 0 && weapon->GetDomain() != LAYER_GROUND) {
        const int unitClass = weapon->GetUnitClass();
        if ((unitClass == UNIT_CLASS_VTOL && game->CanSeaLand(column, row, -1)) ||
            (unitClass == UNIT_CLASS_HELICOPTER && game->CanAirLand(column, row, -1))) {
            return true;
        }
        if (game->GetCellBuilding(column, row) != nullptr) {
            // On a building hex without a matching landing place, only a troop already flagged as
            // stored may enter.
            return HasFlag(TROOP_FLAG_STORED);
        }
    }
    return rest;
}

bool KVWCTroop::CanGainExperience() const
{
    // Fatigue of 50 or more rules out any gain; below that, the slot collection's return value
    // decides and the list itself is dropped.
    if (fatigue >= 50) {
        return false;
    }
    std::vector<int> slots;
    return CollectSelfDestructSlots(slots);
}
