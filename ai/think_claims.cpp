/// @file
/// The claim tests of the think actions: whether the camp's other troops already chase a troop
/// or a building, so that several troops do not run after the same goal.
#include "ai/think_action.h"

#include <algorithm>

#include "ai/home_building_planner.h"
#include "ai/think_claim_index.h"
#include "ai/think_target.h"
#include "data/weapon.h"
#include "game/game.h"

// ---- The index ----------------------------------------------------------------------------------

namespace {

// Answers whether the camp's other troops are already after a goal, by matching the kind and index
// field of their think targets. A camp index published through a thread-local pointer supplies the
// candidates; without one for that camp, the tests walk the camp's troops in order.
// ForEachClaimant chooses between the two sources, and CountClaims adds the common filter on top:
// on the map, not yet acted, target still matching. The index stays right only if NoteChange runs
// before a target is overwritten, because it reads the old key from the troop itself.
thread_local KVWCThinkClaimIndex* t_claimIndex = nullptr;

// Find returns a reference, so a missing key needs an empty list that outlives the call.
const std::vector<int> kNoTroops;

} // namespace

KVWCThinkClaimIndex::KVWCThinkClaimIndex(int camp) : m_camp(camp), m_outer(t_claimIndex)
{
    const KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = game.GetTroop(camp, i);
        // Walking i upwards leaves each list sorted, which the binary searches in NoteChange rely
        // on.
        m_lists[Key(GetThinkTargetKind(troop), GetThinkTargetField(troop, THINK_TARGET_INDEX))]
            .push_back(i);
    }
    t_claimIndex = this;
}

KVWCThinkClaimIndex::~KVWCThinkClaimIndex()
{
    // Restores the index that was in force before, so nested indexes must be destroyed in the
    // reverse order of their making, as local objects are.
    t_claimIndex = m_outer;
}

const KVWCThinkClaimIndex* KVWCThinkClaimIndex::Of(int camp)
{
    const KVWCThinkClaimIndex* index = t_claimIndex;
    return index != nullptr && index->m_camp == camp ? index : nullptr;
}

// The reference points into the live lists: a NoteChange on the same key can shift its elements,
// so don't hold it across a change of target.
const std::vector<int>& KVWCThinkClaimIndex::Find(int kind, int index) const
{
    const auto list = m_lists.find(Key(kind, index));
    return list != m_lists.end() ? list->second : kNoTroops;
}

void KVWCThinkClaimIndex::NoteChange(const KVWCTroop& troop, int kind, int index)
{
    KVWCThinkClaimIndex* self = t_claimIndex;
    // The camp is checked before it is used to fetch the troop array below.
    if (self == nullptr || self->m_camp < 0 || self->m_camp >= kFirstTroopArrays) {
        return;
    }
    // The troop's number comes from its address within the camp's array. A copy of a troop lies
    // outside that range and is ignored, so changing a copy's target leaves the lists alone.
    const KVWCTroop* first = &g_game->GetTroop(self->m_camp, 0);
    if (&troop < first || &troop >= first + kTroopArraySize) {
        return; // another camp's troop, or a copy
    }
    const int i = static_cast<int>(&troop - first);
    // The troop must still hold its old target here. If it were written first, both keys would be
    // equal, the function would return early and the troop would stay in its old list.
    const uint32_t from =
        Key(GetThinkTargetKind(troop), GetThinkTargetField(troop, THINK_TARGET_INDEX));
    const uint32_t to = Key(kind, index);
    if (from == to) {
        return;
    }
    std::vector<int>& old = self->m_lists[from];
    const auto at = std::lower_bound(old.begin(), old.end(), i);
    if (at != old.end() && *at == i) {
        old.erase(at);
    }
    std::vector<int>& list = self->m_lists[to];
    const auto place = std::lower_bound(list.begin(), list.end(), i);
    // The insert keeps the order and adds no duplicate: putting 4 into {2, 7} gives {2, 4, 7}, and
    // putting it in again changes nothing.
    if (place == list.end() || *place != i) {
        list.insert(place, i);
    }
}

void NoteThinkTargetChange(const KVWCTroop& troop, int kind, int index)
{
    KVWCThinkClaimIndex::NoteChange(troop, kind, index);
}

// ---- The tests ----------------------------------------------------------------------------------

template <class Visit>
void KVWCThinkAction::ForEachClaimant(int kind, int index, Visit visit) const
{
    const KVWCGame& game = *g_game;
    if (const KVWCThinkClaimIndex* claims = KVWCThinkClaimIndex::Of(m_camp)) {
        for (const int i : claims->Find(kind, index)) {
            if (!visit(i)) {
                return;
            }
        }
        return;
    }
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        if (!visit(i)) {
            return;
        }
    }
}

template <class Match>
int KVWCThinkAction::CountClaims(int kind, int index, bool skipOwn, Match match) const
{
    const KVWCGame& game = *g_game;
    int count = 0;
    ForEachClaimant(kind, index, [&](int i) {
        const KVWCTroop& troop = game.GetTroop(m_camp, i);
        if ((skipOwn && i == m_troop) || !troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_ACTED)) {
            return true;
        }
        // The target is compared again because the full walk does not select by target, and
        // because index keys keep only 8 bits of the kind and 16 of the index.
        if (GetThinkTargetKind(troop) == kind &&
            GetThinkTargetField(troop, THINK_TARGET_INDEX) == index && match(troop)) {
            ++count;
        }
        return true;
    });
    return count;
}

namespace {

bool IsOfKind(const KVWCTroop& troop, int weaponKind)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    // A weaponKind of 57 accepts any kind, but a troop without a weapon still fails.
    return weapon != nullptr && (weaponKind == 57 || weapon->kind == weaponKind);
}

bool Any(const KVWCTroop&)
{
    return true;
}

} // namespace

// Compares pendingMoveKey, which the index does not cover, so it walks the whole camp. The asking
// troop is not left out.
bool KVWCThinkAction::IsHomeBuildingClaimed(int buildingPlusOne) const
{
    const KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& t = game.GetTroop(m_camp, i);
        if (t.IsOnMap() && !t.HasFlag(TROOP_FLAG_ACTED) &&
            static_cast<int>(t.pendingMoveKey) == buildingPlusOne) {
            return true;
        }
    }
    return false;
}

bool KVWCThinkAction::IsBuildingClaimed(int buildingPlusOne) const
{
    return CountClaims(THINK_KIND_HOME_BUILDING, buildingPlusOne, true, Any) > 0;
}

// Uses CountClaims only for its filter: the lambda returns false, the count is ignored and the
// result travels through beaten. Ties go to the other troop. With ownTurns 3 and ownCost 10, a
// rival at 3 turns and cost 10 wins, one at 3 and 11 does not, and one at 2 wins at any cost.
bool KVWCThinkAction::IsArrivalBeaten(int buildingPlusOne, int ownTurns, int ownCost) const
{
    bool beaten = false;
    CountClaims(THINK_KIND_HOME_BUILDING, buildingPlusOne, true, [&](const KVWCTroop& t) {
        int turns = 0;
        int cost = 0;
        // Works only because CountClaims passes references into the game's own troop array, not
        // copies.
        const int i = static_cast<int>(&t - &g_game->GetTroop(m_camp, 0));
        // Once beaten is true, the short circuit spares the remaining claimants their travel
        // estimate. A claimant whose estimate fails cannot win.
        beaten = beaten ||
                 (KVWCTroopTravelEstimate(m_camp, i, {buildingPlusOne - 1})
                      .Estimate(buildingPlusOne - 1, turns, cost) &&
                  (turns < ownTurns || (turns == ownTurns && cost <= ownCost)));
        return false;
    });
    return beaten;
}

int KVWCThinkAction::FindInfantryPartnerClaim(int troop, int weaponKind) const
{
    const KVWCGame& game = *g_game;
    int found = 0;
    ForEachClaimant(THINK_KIND_JOIN_INFANTRY, troop, [&](int i) {
        const KVWCTroop& t = game.GetTroop(m_camp, i);
        if (t.IsOnMap() && !t.HasFlag(TROOP_FLAG_ACTED) &&
            GetThinkTargetKind(t) == THINK_KIND_JOIN_INFANTRY &&
            GetThinkTargetField(t, THINK_TARGET_INDEX) == troop && IsOfKind(t, weaponKind)) {
            // Stored plus one so that 0 can mean no partner; the walk ends at the first match,
            // which is the lowest troop number.
            found = i + 1;
        }
        return found == 0;
    });
    return found;
}

// The asking troop counts too if it already holds such a target, as skipOwn is false; CountRiders
// leaves it out.
int KVWCThinkAction::CountGuardClaims(int buildingPlusOne, int group) const
{
    return CountClaims(10, buildingPlusOne, false, [&](const KVWCTroop& t) {
        const KVWCWeapon* weapon = t.GetWeapon();
        return weapon != nullptr && weapon->GetKindGroup() == group;
    });
}

int KVWCThinkAction::CountTimedClaims(int buildingPlusOne) const
{
    return CountClaims(12, buildingPlusOne, false, Any);
}

bool KVWCThinkAction::IsFollowClaimed(int troop, int weaponKind) const
{
    return CountClaims(THINK_KIND_FOLLOW_TROOP, troop, false,
                       [&](const KVWCTroop& t) { return IsOfKind(t, weaponKind); }) > 0;
}

bool KVWCThinkAction::IsCarrierFollowClaimed(int troop, int weaponKind) const
{
    return CountClaims(THINK_KIND_FOLLOW_CARRIER, troop, false,
                       [&](const KVWCTroop& t) { return IsOfKind(t, weaponKind); }) > 0;
}

int KVWCThinkAction::CountEscorts(int troop) const
{
    return CountClaims(16, troop, false, Any);
}

int KVWCThinkAction::CountRiders(int carrier, int weaponKind) const
{
    return CountClaims(23, carrier, true,
                       [&](const KVWCTroop& t) { return IsOfKind(t, weaponKind); });
}

bool KVWCThinkAction::IsJamClaimed(int index, int extra) const
{
    return CountClaims(24, index, false, [&](const KVWCTroop& t) {
               return GetThinkTargetField(t, THINK_TARGET_EXTRA) == extra;
           }) > 0;
}

bool KVWCThinkAction::IsSupplyClaimed(int troop) const
{
    return CountClaims(25, troop, false, Any) > 0;
}

bool KVWCThinkAction::IsWorkClaimed(int buildingPlusOne) const
{
    return CountClaims(29, buildingPlusOne, false, Any) > 0;
}

bool KVWCThinkAction::IsFollowSuitable(int troop) const
{
    const KVWCTroop& t = g_game->GetTroop(m_camp, troop);
    const KVWCWeapon* weapon = t.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    switch (weapon->kind) {
    case WEAPON_KIND_CARRIER:
    case WEAPON_KIND_HELI_CARRIER:
        return true;
    case WEAPON_KIND_LANDING_SHIP:
    case WEAPON_KIND_TRANSPORT_SHIP:
        // Ships are worth following only while they carry something, whereas the two carrier kinds
        // above always qualify.
        return t.HasFlag(TROOP_FLAG_CARRYING);
    default:
        return false;
    }
}
