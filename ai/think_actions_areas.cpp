/// @file
/// The think actions that go for regions, areas and objects of the analysis maps: reconnaissance
/// (1), holding a contested region (7), guarding own buildings (10), buildings chosen for a few
/// turns (13), the carriers' gathering areas (27, 29, 30) and the carriers' way home (51-53).
#include <algorithm>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/hex_collectors.h"
#include "ai/region_scanners.h"
#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "data/armament.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/route_search.h"
#include "rules/weapon_ranges.h"

namespace {

constexpr int kKindArea = 1;
constexpr int kKindBuilding = 2;
constexpr int kKindRefuel = 8;
constexpr int kKindHoldArea = 7;
constexpr int kKindGuard = 10;
constexpr int kKindServer = 30;
constexpr int kKindTimed = 12;
constexpr int kKindObject = 22;
constexpr int kKindObjectArea = 26;
constexpr int kKindUnload = 32;
constexpr int kKindReturn = 35;

/// A hex of region (@p k, @p j) that the plain search reaches, nearest the region's middle;
/// (-1, -1) when none.
KVWCHexPos ReachedHexOfRegion(const KVWCRouteSearch* search, int k, int j)
{
    if (search == nullptr) {
        return {-1, -1};
    }
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    KVWCAiMaps::GetRegionHexRange(k, j, c0, c1, r0, r1);
    KVWCReachFirstFinder finder(*search);
    finder.Scan((c0 + c1) / 2, (r0 + r1) / 2, KVWCAiMaps::kRegionSide / 2);
    return {finder.GetBestColumn(), finder.GetBestRow()};
}

bool IsOnTarget(const KVWCTroop& troop)
{
    return troop.column == GetThinkTargetField(troop, THINK_TARGET_COLUMN) &&
           troop.row == GetThinkTargetField(troop, THINK_TARGET_ROW);
}

/// The layer a reconnaissance troop watches: under the sea for the submarine hunters, else the
/// ground.
int WatchedLayer(const KVWCWeapon* weapon)
{
    if (weapon != nullptr &&
        (weapon->kind == WEAPON_KIND_ASW_PLANE || weapon->kind == WEAPON_KIND_ASW_HELI ||
         weapon->kind == WEAPON_KIND_ASW_HELI_2)) {
        return LAYER_UNDERSEA;
    }
    return LAYER_GROUND;
}

/// Whether the region of hex (@p column, @p row) is watched by the camp apart from @p troop: its
/// sight density over the region's hexes beyond the troop's own sight. The troop's own sight
/// counts for nothing, or a scout would give up its area as it draws near and turn to the one it
/// has just left, now out of sight again. A region the troop's sight covers whole is not
/// watched: the troop goes on to its hex.
bool IsWatchedByOthers(int camp, const KVWCTroop& troop, int column, int row, int layer)
{
    const KVWCSightMap* sight = g_game->FindSightMap();
    if (sight == nullptr) {
        return false;
    }
    const int range = troop.GetSightRange(layer);
    int k = 0, j = 0;
    KVWCAiMaps::HexToRegion(column, row, k, j);
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    KVWCAiMaps::GetRegionHexRange(k, j, c0, c1, r0, r1);
    int seen = 0;
    int cells = 0;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (HexDistance(troop.column, troop.row, c, r) > range) {
                ++cells;
                seen += sight->IsSeenBy(camp, c, r, layer) ? 1 : 0;
            }
        }
    }
    return cells > 0 && seen * 15 / cells >= 8;
}

/// Whether slot @p s of @p troop attacks @p target when the troop attacks: loaded, not a
/// missile, and good against the target's class. Fatigue is left out: a tired troop fires
/// again once rested.
bool SlotAttacks(const KVWCTroop& troop, const KVWCWeapon& weapon, int s, const KVWCWeapon& target)
{
    return troop.IsSlotLoaded(weapon, s) && !weapon.IsSlotMissileKind(s) &&
           weapon.GetSlotRange(s) > 0 &&
           (weapon.GetSlotArmamentFlags(s) & ARMAMENT_FLAG_ATTACKING) != 0 &&
           weapon.GetSlotAttack(s, target.GetTargetClass()) > 0;
}

/// Whether @p troop can fire at @p target from some hex: a torpedo runs only through water, so
/// it never reaches a target on shallows or land.
bool CanEverFireAt(const KVWCTroop& troop, const KVWCTroop& target)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    const KVWCWeapon* targetWeapon = target.GetWeapon();
    if (weapon == nullptr || targetWeapon == nullptr) {
        return false;
    }
    const bool onWater = g_game->GetMoveCost(target.column, target.row, MOVE_SEA_A) > 0;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (SlotAttacks(troop, *weapon, s, *targetWeapon) &&
            (onWater || weapon->GetSlotArmamentKind(s) != ARMAMENT_KIND_TORPEDO)) {
            return true;
        }
    }
    return false;
}

/// Whether troop @p index of @p camp fires at @p enemy from hex (@p column, @p row) once rested,
/// as the rules' weapon choice allows it.
bool FiresFrom(int camp, int index, const KVWCStackSlot& enemy, int column, int row)
{
    const KVWCTroop& target = g_game->GetTroop(enemy.owner, enemy.index);
    return HexDistance(column, row, target.column, target.row) > 0 &&
           FindRestedAttackCandidateSlot(camp, index, column, row, enemy.owner, enemy.index,
                                         ARMAMENT_FLAG_ATTACKING) >= 0;
}

/// Calls @p visit with the stack slot and troop of each troop of @p layer standing in region
/// (@p k, @p j), of a camp not friendly to @p camp, that @p camp sees (the enemy the analysis
/// maps count there) and that @p troop can fire at, until @p visit returns false; false when
/// stopped.
template <class Visit>
bool ForEachFoeInRegion(int camp, const KVWCTroop& troop, int k, int j, int layer, Visit visit)
{
    const KVWCGame& game = *g_game;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    KVWCAiMaps::GetRegionHexRange(k, j, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const bool goOn = game.ForEachStackSlot(c, r, [&](const KVWCStackSlot& slot) {
                if (slot.camp == camp || game.IsFriendlyCamp(camp, slot.camp)) {
                    return true;
                }
                const KVWCTroop& enemy = game.GetTroop(slot.owner, slot.index);
                const KVWCWeapon* weapon = enemy.GetWeapon();
                if (weapon == nullptr || weapon->GetDomain() != layer || !enemy.IsOnMap() ||
                    enemy.HasFlag(TROOP_FLAG_ACTED) ||
                    !game.CanCampSeeTroop(camp, slot.owner, slot.index) ||
                    !CanEverFireAt(troop, enemy)) {
                    return true;
                }
                return visit(slot, enemy);
            });
            if (!goOn) {
                return false;
            }
        }
    }
    return true;
}

/// Whether @p troop of @p camp can fight for region (@p k, @p j): it can fire at one of the
/// seen enemies of its layer there. A submarine beside enemy submarines on shallows, or a troop
/// out of ammunition, holds such an area for nothing.
bool CanFightForRegion(int camp, const KVWCTroop& troop, int k, int j, int layer)
{
    return !ForEachFoeInRegion(camp, troop, k, j, layer,
                               [](const KVWCStackSlot&, const KVWCTroop&) { return false; });
}

/// Attacks when the attack-target search finds a target; false when there was none.
int BuildingAt(int column, int row)
{
    return static_cast<int>(g_game->GetOccupancyCell(column, row).building) - 1;
}

} // namespace

// ---- Code 1 -------------------------------------------------------------------------------------

bool KVWCThinkActionAdvance::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const int kind = GetThinkTargetKind(troop);
    const int column = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(troop, THINK_TARGET_ROW);
    if (kind == kKindArea && game.IsOnMap(column, row)) {
        return !IsOnTarget(troop) && game.GetAiMaps() != nullptr &&
               !IsWatchedByOthers(GetCamp(), troop, column, row, WatchedLayer(Weapon()));
    }
    if (kind == kKindBuilding) {
        // A building out of the troop's reach would keep it standing for good: the move toward
        // it is put aside every turn and comes to nothing.
        const int building = GetThinkTargetField(troop, THINK_TARGET_INDEX) - 1;
        if (building >= 0 && building < game.GetBuildingCount() &&
            game.GetBuilding(building).owner == 0 && !IsOnTarget(troop) &&
            (m_searchC == nullptr || m_searchC->GetDistance(column, row) >= 0)) {
            return true;
        }
        ClearThinkTarget(troop);
    }
    return false;
}

bool KVWCThinkActionAdvance::Test2()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    int k = 0, j = 0;
    KVWCAiMaps::HexToRegion(troop.column, troop.row, k, j);
    KVWCRegionSightScanner regions(0, 7, WatchedLayer(Weapon()));
    regions.Run(k, j, 1, 100);
    // The last two areas went out of sight when the scout left them; going back to them first
    // would send it to and fro between two areas. The record keeps the one before in its extra.
    int left[2] = {-1, -1};
    if (GetThinkTargetKind(troop) == kKindArea) {
        const int column = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
        const int row = GetThinkTargetField(troop, THINK_TARGET_ROW);
        left[0] = column / KVWCAiMaps::kRegionSide + row / KVWCAiMaps::kRegionSide * 256;
        left[1] = GetThinkTargetField(troop, THINK_TARGET_EXTRA) - 1;
    }
    for (const bool again : {false, true}) {
        for (int i = 0; i < regions.GetCount(); ++i) {
            const KVWCRegionResult& region = regions.GetResult(i);
            const int packed = region.GetColumn() + region.GetRow() * 256;
            if (!again && (packed == left[0] || packed == left[1])) {
                continue;
            }
            const KVWCHexPos hex =
                ReachedHexOfRegion(m_searchC, region.GetColumn(), region.GetRow());
            if (hex.column >= 0) {
                SetThinkTarget(troop, kKindArea, hex.column, hex.row, 0, left[0] + 1, 0);
                return true;
            }
        }
    }
    if (m_searchC == nullptr) {
        return false;
    }
    int best = -1;
    int bestDistance = 10000;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        const int d = HexDistance(troop.column, troop.row, building.column, building.row);
        if (building.owner == 0 && d > 0 && d < bestDistance &&
            m_searchC->GetDistance(building.column, building.row) >= 0) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) {
        return false;
    }
    const KVWCBuilding& building = game.GetBuilding(best);
    SetThinkTarget(troop, kKindBuilding, building.column, building.row, best + 1, 0, 0);
    return true;
}

bool KVWCThinkActionAdvance::TurnsBackToRefuel()
{
    // Fuel is given where the troop could be produced and by an own troop that serves it. The
    // way back from where one more turn out ends is at most that turn's move points more than
    // from here, so the troop keeps twice its move points above the way from here.
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    if (m_searchC == nullptr || weapon == nullptr) {
        return false;
    }
    const int unitClass = weapon->GetUnitClass();
    int nearest = -1;
    int building = -1;
    int server = -1;
    auto nearer = [&](int column, int row) {
        const int d = m_searchC->GetDistance(column, row);
        if (d < 0 || (nearest >= 0 && d >= nearest)) {
            return false;
        }
        nearest = d;
        return true;
    };
    // Under stowage only stored troops are served: a full building refuels no newcomer.
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& b = game.GetBuilding(i);
        const bool room =
            !stowage || b.HasFreeSlot() ||
            (troop.HasFlag(TROOP_FLAG_STORED) && b.column == troop.column && b.row == troop.row);
        if (room && b.CanProduce(m_camp, unitClass) && nearer(b.column, b.row)) {
            building = i;
        }
    }
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& other = game.GetTroop(m_camp, i);
        if (i != m_troop && other.StandsOnMap() && other.CanServe(m_camp, m_troop, -1, -1) &&
            nearer(other.column, other.row)) {
            server = i;
            building = -1;
        }
    }
    if (nearest < 0 || troop.fuel - 2 * troop.GetMovePoints() >= nearest) {
        return false; // nothing in reach to keep fuel for, or fuel enough for one more turn
    }
    if (building >= 0) {
        const KVWCBuilding& b = game.GetBuilding(building);
        SetThinkTarget(troop, kKindRefuel, b.column, b.row, building, 0, 0);
    } else {
        const KVWCTroop& s = game.GetTroop(m_camp, server);
        SetThinkTarget(troop, kKindServer, s.column, s.row, m_camp, server, 3);
    }
    KVWCThinkActionResupply resupply(m_camp, m_troop, m_kind);
    resupply.SetSearches(m_searchA, m_searchB, m_searchC);
    resupply.Perform();
    return true;
}

void KVWCThinkActionAdvance::Perform()
{
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr) {
        return;
    }
    if (weapon->GetDomain() > LAYER_LOW && TurnsBackToRefuel()) {
        return;
    }
    if (weapon->GetDomain() == LAYER_GROUND && TakeOpportunityStep()) {
        return;
    }
    if ((weapon->kind == WEAPON_KIND_ASW_PLANE || weapon->kind == WEAPON_KIND_ASW_HELI ||
         weapon->kind == WEAPON_KIND_ASW_HELI_2) &&
        AttackIfTargetFound()) {
        return;
    }
    const KVWCTroop& troop = Troop();
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_NO_SUPPLY, 0, 0);
}

// ---- Code 7 -------------------------------------------------------------------------------------

bool KVWCThinkActionHoldArea::Test1()
{
    KVWCTroop& troop = Troop();
    const KVWCAiMaps* maps = g_game->GetAiMaps();
    const KVWCWeapon* weapon = Weapon();
    if (GetThinkTargetKind(troop) != kKindHoldArea || maps == nullptr || weapon == nullptr) {
        return false;
    }
    const int column = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    const int row = GetThinkTargetField(troop, THINK_TARGET_ROW);
    const int layer = weapon->GetDomain();
    const int enemy = maps->GetLayerStrengthAt(2, column, row, layer);
    const int own = maps->GetLayerStrengthAt(1, column, row, layer);
    int k = 0, j = 0;
    KVWCAiMaps::HexToRegion(column, row, k, j);
    if (enemy > 0 && 2 * enemy >= own && CanFightForRegion(m_camp, troop, k, j, layer)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionHoldArea::Test2()
{
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || !CanLeaveCarrier()) {
        return false;
    }
    KVWCTroop& troop = Troop();
    int k = 0, j = 0;
    KVWCAiMaps::HexToRegion(troop.column, troop.row, k, j);
    KVWCRegionStrengthScanner regions(weapon->GetDomain());
    regions.Run(k, j, 0, 100);
    for (int i = 0; i < regions.GetCount(); ++i) {
        const KVWCRegionResult& region = regions.GetResult(i);
        if (!CanFightForRegion(m_camp, troop, region.GetColumn(), region.GetRow(),
                               weapon->GetDomain())) {
            continue;
        }
        const KVWCHexPos hex = ReachedHexOfRegion(m_searchC, region.GetColumn(), region.GetRow());
        if (hex.column >= 0) {
            SetThinkTarget(troop, kKindHoldArea, hex.column, hex.row, 0, 0, 0);
            return true;
        }
    }
    return false;
}

KVWCHexPos KVWCThinkActionHoldArea::FindFiringHex() const
{
    // A troop that fires only from where it stands (ships, submarines, guns) waited on the
    // area's hex for the enemy to come within its range: it goes where it can fire at one of
    // the area's enemies, the nearest such hex of the area by its way there.
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_camp, m_troop);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr) {
        return {-1, -1};
    }
    const int layer = weapon->GetDomain();
    int range = 0;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (troop.IsSlotLoaded(*weapon, s) && !weapon->IsSlotMissileKind(s)) {
            range = std::max(range, weapon->GetSlotRange(s));
        }
    }
    int k = 0, j = 0;
    KVWCAiMaps::HexToRegion(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
                            GetThinkTargetField(troop, THINK_TARGET_ROW), k, j);
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    KVWCAiMaps::GetRegionHexRange(k, j, c0, c1, r0, r1);
    struct Spot {
        int way;
        int column;
        int row;
        KVWCStackSlot enemy;
    };
    std::vector<Spot> spots;
    ForEachFoeInRegion(
        m_camp, troop, k, j, layer, [&](const KVWCStackSlot& slot, const KVWCTroop& enemy) {
            for (int r = std::max(r0, enemy.row - range); r <= std::min(r1, enemy.row + range);
                 ++r) {
                for (int c = std::max(c0, enemy.column - range);
                     c <= std::min(c1, enemy.column + range); ++c) {
                    const bool own = c == troop.column && r == troop.row;
                    const int way = m_searchA->GetDistance(c, r);
                    if (way >= 0 && HexDistance(c, r, enemy.column, enemy.row) <= range &&
                        (own ||
                         (m_searchA->IsStoppable(c, r) && !game.IsStackSlotUsed(c, r, layer)))) {
                        spots.push_back({own ? 0 : way, c, r, slot});
                    }
                }
            }
            return true;
        });
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.way < b.way; });
    for (const Spot& spot : spots) {
        if (FiresFrom(m_camp, m_troop, spot.enemy, spot.column, spot.row)) {
            return {spot.column, spot.row};
        }
    }
    return {-1, -1};
}

void KVWCThinkActionHoldArea::Perform()
{
    if (TakeOpportunityStep() || AttackIfTargetFound()) {
        return;
    }
    // On the area's hex with nothing in reach, the troop takes a hex of the area it fires from
    // as its new hex to hold.
    KVWCTroop& troop = Troop();
    if (IsOnTarget(troop)) {
        const KVWCHexPos firing = FindFiringHex();
        if (firing.column >= 0) {
            SetThinkTarget(troop, kKindHoldArea, firing.column, firing.row, 0, 0, 0);
        }
    }
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_PLAIN, 0, 0);
}

// ---- Code 10 ------------------------------------------------------------------------------------

bool KVWCThinkActionGuardOwnBuilding::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindGuard) {
        return false;
    }
    const int building = GetThinkTargetField(troop, THINK_TARGET_INDEX) - 1;
    if (building >= 0 && building < game.GetBuildingCount() &&
        game.GetBuilding(building).owner == m_camp + 1) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionGuardOwnBuilding::Test2()
{
    KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || m_searchC == nullptr) {
        return false;
    }
    std::vector<int> camps;
    CollectTargetCamps(camps);
    if (camps.empty()) {
        return false;
    }
    // The own building closest to the first target camp's capital that fewer than two troops of
    // this group guard already. A post that the troop reaches only with less than half its fuel
    // left, and that does not refuel it, strands it there for good: from below half it looks
    // for fuel only within what it has left.
    const int target = camps.front();
    const int group = weapon->GetKindGroup();
    const KVWCTroop& troop = Troop();
    const int halfFuel = weapon->packs[troop.pack < kWeaponPackCount ? troop.pack : 0].fuel / 2;
    const int unitClass = weapon->GetUnitClass();
    int best = -1;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        const int way = m_searchC->GetDistance(building.column, building.row);
        if (building.owner != m_camp + 1 || !building.IsIntact() || way < 0 ||
            CountGuardClaims(i + 1, group) >= 2 ||
            (troop.fuel - way < halfFuel && !building.CanSupply(m_camp, unitClass) &&
             !building.CanProduce(m_camp, unitClass))) {
            continue;
        }
        const int d = game.GetCampDistance(target, weapon->moveType, building.column, building.row);
        if (d >= 0 && d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) {
        return false;
    }
    const KVWCBuilding& building = game.GetBuilding(best);
    SetThinkTarget(Troop(), kKindGuard, building.column, building.row, best + 1, 0, 0);
    return true;
}

void KVWCThinkActionGuardOwnBuilding::Perform()
{
    if (AttackIfTargetFound()) {
        return;
    }
    const KVWCTroop& troop = Troop();
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_PLAIN, 0, 0);
}

// ---- Code 13 ------------------------------------------------------------------------------------

bool KVWCThinkActionTimedBuilding::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindTimed) {
        return false;
    }
    // The strategy sets how long and by how many troops a building is chased: 4 turns and 2
    // troops for the attacker, 6 and 4 for the defender, 8 and 6 for the balanced camp.
    const int level = std::clamp(m_kind, 0, 2);
    const int building = GetThinkTargetField(troop, THINK_TARGET_INDEX) - 1;
    const int chosen = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
    if (building >= 0 && building < game.GetBuildingCount()) {
        const KVWCBuilding& b = game.GetBuilding(building);
        const bool notFriendly = b.owner == 0 || !game.IsFriendlyCamp(m_camp, b.owner - 1);
        if (notFriendly && game.GetProgress().turn < chosen + 4 + 2 * level &&
            CountTimedClaims(building + 1) <= 2 + 2 * level) {
            return true;
        }
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionTimedBuilding::Test2()
{
    KVWCGame& game = *g_game;
    if (!CanLeaveCarrier() || m_searchC == nullptr) {
        return false;
    }
    std::vector<KVWCScanResult> buildings;
    CollectOpenBuildings(buildings);
    // The draw is among the five nearest the troop can reach at all. A troop that cannot take
    // the building it stands on has had its turns there: drawn again, it would hold it for good.
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = Weapon();
    const bool captures = weapon != nullptr && (weapon->flags & WEAPON_FLAG_CAPTURE) != 0;
    std::vector<int> candidates;
    for (const KVWCScanResult& item : buildings) {
        if ((captures || item.GetColumn() != troop.column || item.GetRow() != troop.row) &&
            m_searchC->GetDistance(item.GetColumn(), item.GetRow()) >= 0) {
            candidates.push_back(item.extra);
            if (candidates.size() == 5) {
                break;
            }
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const int building = candidates[game.Random(0, static_cast<int>(candidates.size()) - 1)];
    const KVWCBuilding& b = game.GetBuilding(building);
    SetThinkTarget(Troop(), kKindTimed, b.column, b.row, building + 1, game.GetProgress().turn, 0);
    return true;
}

void KVWCThinkActionTimedBuilding::Perform()
{
    const KVWCTroop& troop = Troop();
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_NO_SUPPLY, 0, 0);
}

// ---- Codes 27, 29 and 30: the carriers' objects -------------------------------------------------

namespace {

/// Turns an empty carrier waits on its object for riders before it looks for another.
constexpr int kPickupWaitTurns = 3;

/// Extra2 of a carrier's object record: the turn (plus one) it began to wait there empty; cargo
/// that boards while it waits is carried on to a new object, not set down where it boarded.
int WaitingSince(const KVWCTroop& troop)
{
    return GetThinkTargetField(troop, THINK_TARGET_EXTRA2);
}

void MarkWaiting(KVWCTroop& troop)
{
    const KVWCTroopMoveState& s = troop.moveState;
    SetThinkTarget(troop, s.kind, s.values[THINK_TARGET_COLUMN], s.values[THINK_TARGET_ROW],
                   s.values[THINK_TARGET_INDEX], s.values[THINK_TARGET_EXTRA],
                   g_game->GetProgress().turn + 1);
}

bool HasWaitedEnough(const KVWCTroop& troop)
{
    return g_game->GetProgress().turn + 1 - WaitingSince(troop) >= kPickupWaitTurns;
}

/// The carrier on its object with cargo: the cargo leaves by its own actions while the carrier
/// waits (kind 32, extra2 the turn it began plus one).
void StartUnloading(KVWCTroop& troop)
{
    SetThinkTarget(troop, kKindUnload, troop.column, troop.row, 0, 0,
                   g_game->GetProgress().turn + 1);
}

} // namespace

bool KVWCThinkActionGoToObject::Test1()
{
    KVWCTroop& troop = Troop();
    const int kind = GetThinkTargetKind(troop);
    if (kind != kKindObject && kind != kKindObjectArea) {
        return false;
    }
    if (IsOnTarget(troop)) {
        const bool carrying = troop.HasFlag(TROOP_FLAG_CARRYING);
        if (carrying && WaitingSince(troop) == 0) {
            StartUnloading(troop); // arrived with cargo
        } else if (carrying) {
            return false; // the cargo boarded here: on to a new object (Test2)
        } else if (WaitingSince(troop) == 0) {
            MarkWaiting(troop);
        } else if (HasWaitedEnough(troop)) {
            ClearThinkTarget(troop); // nobody came: back to work elsewhere (Test2)
            return false;
        }
        m_arrived = true;
        return true;
    }
    // The object holds while its building (extra, index + 1; 1 in the fallbacks) is still one the
    // camp may gather at.
    const KVWCGame& game = *g_game;
    const int building = GetThinkTargetField(troop, THINK_TARGET_EXTRA) - 1;
    if (building <= 0 || building >= game.GetBuildingCount()) {
        return true;
    }
    const KVWCBuilding& b = game.GetBuilding(building);
    if (b.owner == 0 || game.IsFriendlyCamp(m_camp, b.owner - 1)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionGoToObject::Test2()
{
    ChooseObjectArea();
    return GetThinkTargetKind(Troop()) == kKindObjectArea;
}

void KVWCThinkActionGoToObject::Perform()
{
    if (m_arrived) {
        WaitForCargoToLeave();
        return;
    }
    const KVWCTroop& troop = Troop();
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), THINK_MOVE_NO_SUPPLY, 0, 0);
}

bool KVWCThinkActionCarryToObject::Test1()
{
    const KVWCTroop& troop = Troop();
    const int kind = GetThinkTargetKind(troop);
    return troop.HasFlag(TROOP_FLAG_CARRYING) && (kind == kKindObject || kind == kKindObjectArea);
}

void KVWCThinkActionCarryToObject::Perform()
{
    KVWCTroop& troop = Troop();
    if (IsOnTarget(troop) && WaitingSince(troop) != 0) {
        // The cargo boarded here: carry it to an object elsewhere.
        ChooseObjectArea();
    }
    if (GetThinkTargetKind(troop) != kKindObject && GetThinkTargetKind(troop) != kKindObjectArea) {
        FinishMove();
        return;
    }
    if (IsOnTarget(troop)) {
        StartUnloading(troop); // arrived with cargo
        WaitForCargoToLeave();
        return;
    }
    // Into storage on arrival where the object is a building that takes the carrier in: the
    // cargo leaves it from there.
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW),
               g_game->GetRuleOption(RULE_STOWAGE) != 0 ? THINK_MOVE_STOW : THINK_MOVE_PLAIN, 0, 0);
}

bool KVWCThinkActionUnloadAtObject::Test1()
{
    KVWCTroop& troop = Troop();
    const int kind = GetThinkTargetKind(troop);
    if ((kind == kKindObject || kind == kKindObjectArea) && IsOnTarget(troop) &&
        troop.HasFlag(TROOP_FLAG_CARRYING)) {
        if (WaitingSince(troop) != 0) {
            return false; // cargo that boarded here goes on (code 29)
        }
        StartUnloading(troop);
        return true;
    }
    if (kind != kKindUnload) {
        return false;
    }
    // Cargo that stays aboard past the wait goes on with the carrier to a new object.
    if (IsOnTarget(troop) && troop.HasFlag(TROOP_FLAG_CARRYING) && !HasWaitedEnough(troop)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

void KVWCThinkActionUnloadAtObject::Perform()
{
    // The carrier waits on the object while its cargo leaves by its own actions.
    WaitForCargoToLeave();
}

// ---- Codes 51-53: the carriers' way home --------------------------------------------------------

bool KVWCThinkActionObject::Accepts(int building) const
{
    const KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || building < 0 || building >= game.GetBuildingCount()) {
        return false;
    }
    const KVWCBuilding& b = game.GetBuilding(building);
    if (!b.IsIntact() || !b.CanHost(m_camp, weapon->GetUnitClass())) {
        return false;
    }
    switch (m_variant) {
    case 0:
        return b.owner == m_camp + 1;
    case 1:
        return b.owner != 0 && game.IsFriendlyCamp(m_camp, b.owner - 1);
    default:
        return b.owner == 0 || !game.IsEnemyCamp(m_camp, b.owner - 1);
    }
}

bool KVWCThinkActionObject::Test1()
{
    KVWCTroop& troop = Troop();
    if (GetThinkTargetKind(troop) != kKindReturn) {
        return false;
    }
    if (Accepts(GetThinkTargetField(troop, THINK_TARGET_INDEX) - 1)) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionObject::Test2()
{
    const KVWCGame& game = *g_game;
    if (m_searchC == nullptr) {
        return false;
    }
    KVWCTroop& troop = Troop();
    int best = -1;
    int bestDistance = 0x7FFFFFFF;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& b = game.GetBuilding(i);
        const int d = m_searchC->GetDistance(b.column, b.row);
        if (d >= 0 && d < bestDistance && Accepts(i) &&
            !(b.column == troop.column && b.row == troop.row)) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) {
        return false;
    }
    const KVWCBuilding& b = game.GetBuilding(best);
    SetThinkTarget(troop, kKindReturn, b.column, b.row, best + 1, 0, 0);
    return true;
}

void KVWCThinkActionObject::Perform()
{
    const KVWCTroop& troop = Troop();
    const int mode = g_game->GetRuleOption(RULE_STOWAGE) != 0 ? THINK_MOVE_STOW : THINK_MOVE_PLAIN;
    if (IsOnTarget(troop) && BuildingAt(troop.column, troop.row) >= 0 && mode == THINK_MOVE_PLAIN) {
        FinishMove();
        return;
    }
    MoveToward(GetThinkTargetField(troop, THINK_TARGET_COLUMN),
               GetThinkTargetField(troop, THINK_TARGET_ROW), mode, 0, 0);
}
