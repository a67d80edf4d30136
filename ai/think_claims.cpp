/// @file
/// The claim tests of the think actions: whether the camp's other troops already chase a troop
/// or a building, so that several troops do not run after the same goal.
#include "ai/think_action.h"
#include "ai/home_building_planner.h"
#include "ai/think_target.h"
#include "data/weapon.h"
#include "game/game.h"

template <class Match> int KVWCThinkAction::CountClaims(int kind, bool skipOwn, Match match) const
{
    const KVWCGame& game = *g_game;
    int count = 0;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& troop = game.GetTroop(m_camp, i);
        if ((skipOwn && i == m_troop) || !troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_ACTED)) {
            continue;
        }
        if ((kind < 0 || GetThinkTargetKind(troop) == kind) && match(troop)) {
            ++count;
        }
    }
    return count;
}

namespace {

int IndexOf(const KVWCTroop& troop)
{
    return GetThinkTargetField(troop, THINK_TARGET_INDEX);
}

bool IsOfKind(const KVWCTroop& troop, int weaponKind)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr && (weaponKind == 57 || weapon->kind == weaponKind);
}

} // namespace

bool KVWCThinkAction::IsHomeBuildingClaimed(int buildingPlusOne) const
{
    return CountClaims(-1, false, [&](const KVWCTroop& t) {
               return static_cast<int>(t.pendingMoveKey) == buildingPlusOne;
           }) > 0;
}

bool KVWCThinkAction::IsBuildingClaimed(int buildingPlusOne) const
{
    return CountClaims(THINK_KIND_HOME_BUILDING, true,
                       [&](const KVWCTroop& t) { return IndexOf(t) == buildingPlusOne; }) > 0;
}

bool KVWCThinkAction::IsArrivalBeaten(int buildingPlusOne, int ownTurns, int ownCost) const
{
    const KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& t = game.GetTroop(m_camp, i);
        if (i == m_troop || !t.IsOnMap() || t.HasFlag(TROOP_FLAG_ACTED) ||
            GetThinkTargetKind(t) != THINK_KIND_HOME_BUILDING || IndexOf(t) != buildingPlusOne) {
            continue;
        }
        int turns = 0;
        int cost = 0;
        if (KVWCTroopTravelEstimate(m_camp, i).Estimate(buildingPlusOne - 1, turns, cost) &&
            (turns < ownTurns || (turns == ownTurns && cost <= ownCost))) {
            return true;
        }
    }
    return false;
}

int KVWCThinkAction::FindInfantryPartnerClaim(int troop, int weaponKind) const
{
    const KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& t = game.GetTroop(m_camp, i);
        if (t.IsOnMap() && !t.HasFlag(TROOP_FLAG_ACTED) &&
            GetThinkTargetKind(t) == THINK_KIND_JOIN_INFANTRY && IndexOf(t) == troop &&
            IsOfKind(t, weaponKind)) {
            return i + 1;
        }
    }
    return 0;
}

int KVWCThinkAction::CountGuardClaims(int buildingPlusOne, int group) const
{
    return CountClaims(10, false, [&](const KVWCTroop& t) {
        const KVWCWeapon* weapon = t.GetWeapon();
        return IndexOf(t) == buildingPlusOne && weapon != nullptr &&
               weapon->GetKindGroup() == group;
    });
}

int KVWCThinkAction::CountTimedClaims(int buildingPlusOne) const
{
    return CountClaims(12, false,
                       [&](const KVWCTroop& t) { return IndexOf(t) == buildingPlusOne; });
}

bool KVWCThinkAction::IsFollowClaimed(int troop, int weaponKind) const
{
    return CountClaims(THINK_KIND_FOLLOW_TROOP, false, [&](const KVWCTroop& t) {
               return IndexOf(t) == troop && IsOfKind(t, weaponKind);
           }) > 0;
}

bool KVWCThinkAction::IsCarrierFollowClaimed(int troop, int weaponKind) const
{
    return CountClaims(THINK_KIND_FOLLOW_CARRIER, false, [&](const KVWCTroop& t) {
               return IndexOf(t) == troop && IsOfKind(t, weaponKind);
           }) > 0;
}

int KVWCThinkAction::CountEscorts(int troop) const
{
    return CountClaims(16, false, [&](const KVWCTroop& t) { return IndexOf(t) == troop; });
}

int KVWCThinkAction::CountRiders(int carrier, int weaponKind) const
{
    return CountClaims(23, true, [&](const KVWCTroop& t) {
        return IndexOf(t) == carrier && IsOfKind(t, weaponKind);
    });
}

bool KVWCThinkAction::IsJamClaimed(int index, int extra) const
{
    return CountClaims(24, false, [&](const KVWCTroop& t) {
               return IndexOf(t) == index && GetThinkTargetField(t, THINK_TARGET_EXTRA) == extra;
           }) > 0;
}

bool KVWCThinkAction::IsSupplyClaimed(int troop) const
{
    return CountClaims(25, false, [&](const KVWCTroop& t) { return IndexOf(t) == troop; }) > 0;
}

bool KVWCThinkAction::IsWorkClaimed(int buildingPlusOne) const
{
    return CountClaims(29, false,
                       [&](const KVWCTroop& t) { return IndexOf(t) == buildingPlusOne; }) > 0;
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
        return t.HasFlag(TROOP_FLAG_CARRYING);
    default:
        return false;
    }
}
