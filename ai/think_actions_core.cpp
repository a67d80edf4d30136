/// @file
/// The actions that begin most script rows: the person's auto-move destination (54), merging an
/// under-strength troop (37, 38), replenishing at a building (22), refuelling and rearming (8)
/// and the end of the action on request (9); and the arms-set chooser of 8 and 22.
#include <algorithm>

#include "ai/evaluators.h"
#include "ai/hex_collectors.h"
#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "ai/troop_probes.h"
#include "ai/troop_route_scanners.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/shared_queries.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"

namespace {

// Decides whether a troop moves to a set destination, merges, replenishes, resupplies or ends its
// action, and carries the choice out. A test picks or confirms the goal, and Perform turns it into
// an order, mostly a MoveToward call with a mode and two arguments. Replenishing and resupply keep
// their goal in the troop's think target, which Test2 writes, Test1 confirms or clears and Perform
// reads; merging hands its goal to Perform in its own members. Distances come from the route
// search m_searchA, where a negative distance is treated as out of reach.
constexpr int kKindRefuel = 8;
constexpr int kKindReplenish = 18;
constexpr int kKindServer = 30;
constexpr uint8_t kAutoMoveDestination = 0x02;
// This mask contains kAutoMoveDestination, so a troop that still has a destination for code 54 is
// refused by the merge test.
constexpr uint8_t kAutoMoveBits = 0x07;
// Target classes 0 to 5 are compared and counted; a weapon whose domain is 6 or more is left out
// of the enemy counts.
constexpr int kAimedDomains = 6;

// The cell holds the building index plus one, and 0 means no building. Callers that index the
// building list must subtract one.
int BuildingPlusOneAt(int column, int row)
{
    return g_game->GetOccupancyCell(column, row).building;
}

bool IsLive(const KVWCTroop& troop)
{
    return troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED);
}

/// Whether @p server serves troop (@p camp, @p index) at (@p column, @p row) at the next supply:
/// the rules look for servers in the stacks around it (and its own under stacking), never inside
/// a building or a carrier.
bool ServesOnTheMap(const KVWCTroop& server, int camp, int index, int column, int row)
{
    return (server.flags & TROOP_FLAGS_NOT_ON_MAP) == 0 &&
           server.CanServe(camp, index, column, row);
}

// A stored maximum of 0 stands for 10 members, so comparisons with the limit must go through this
// function and not read the field.
int MaxMembers(const KVWCTroop& troop)
{
    return troop.maxMembers == 0 ? 10 : troop.maxMembers;
}

// A pack number beyond the table falls back to pack 0, which keeps the index in range. The result
// refers into the weapon record and is not a copy.
const KVWCWeaponPack& CurrentPack(const KVWCTroop& troop, const KVWCWeapon& weapon)
{
    return weapon.packs[troop.pack < kWeaponPackCount ? troop.pack : 0];
}

/// Whether pack @p pack loads a slot that attacks targets of class @p domain.
bool PackEngages(const KVWCWeapon& weapon, int pack, int domain)
{
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (weapon.packs[pack].ammo[s] > 0 && weapon.HasSlot(s) &&
            weapon.GetSlotAttack(s, domain) > 0) {
            return true;
        }
    }
    return false;
}

/// The domain pack @p pack is made for: the target class its loaded slots hit hardest.
int AimedDomain(const KVWCWeapon& weapon, int pack)
{
    int best = 0;
    // Stays -1 when no loaded slot has an attack above 0, and callers read that as a pack with no
    // aim.
    int aimed = -1;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (weapon.packs[pack].ammo[s] == 0 || !weapon.HasSlot(s)) {
            continue;
        }
        for (int c = 0; c < kAimedDomains; ++c) {
            const int attack = weapon.GetSlotAttack(s, c);
            // The strict comparison lets the first maximum win: if slot 0 hits class 2 with 40 and
            // slot 1 hits class 4 with 40, the answer is 2.
            if (attack > best) {
                best = attack;
                aimed = c;
            }
        }
    }
    return aimed;
}

} // namespace

// ---- The arms-set chooser -----------------------------------------------------------------------

KVWCArmsSetChooser::KVWCArmsSetChooser(int camp, int troop, int buildingPlusOne)
    : m_camp(camp), m_troop(troop), m_building(buildingPlusOne)
{
    const KVWCGame& game = *g_game;
    // A camp without a valid enemy leaves the constructor before anything is counted.
    const int enemy = camp < kCampCount ? game.GetCamp(camp).enemy : -1;
    if (enemy < 0 || enemy >= kCampCount) {
        return;
    }
    for (int i = 0; i < game.GetTroopCount(enemy); ++i) {
        const KVWCTroop& record = game.GetTroop(enemy, i);
        const KVWCWeapon* weapon = record.GetWeapon();
        // Only enemies on the map count, so the choice of arms follows what is deployed now. The
        // domain is checked against the limit because it indexes m_counts on the next line.
        if (record.IsOnMap() && weapon != nullptr && weapon->GetDomain() < kAimedDomains) {
            ++m_counts[weapon->GetDomain()];
        }
    }
}

// Works in two passes. The first takes the packs whose aimed class is present among the counted
// enemies; only if there are none does the second accept packs that can attack a present class at
// all. The result holds pack numbers and is empty when the troop has no weapon or nothing matches.
std::vector<int> KVWCArmsSetChooser::Candidates() const
{
    const KVWCWeapon* weapon = g_game->GetTroop(m_camp, m_troop).GetWeapon();
    std::vector<int> list;
    if (weapon == nullptr) {
        return list;
    }
    for (int p = 0; p < kWeaponPackCount; ++p) {
        const int aimed = weapon->HasPack(p) ? AimedDomain(*weapon, p) : -1;
        if (aimed >= 0 && m_counts[aimed] > 0) {
            list.push_back(p);
        }
    }
    if (!list.empty()) {
        return list;
    }
    for (int p = 0; p < kWeaponPackCount; ++p) {
        for (int d = 0; d < kAimedDomains && weapon->HasPack(p); ++d) {
            if (m_counts[d] > 0 && PackEngages(*weapon, p, d)) {
                // A pack is added once for each present class it can attack. One that engages
                // three present classes stands in the list three times and is three times as
                // likely to be drawn by Choose as one that engages a single class.
                list.push_back(p);
            }
        }
    }
    return list;
}

// Returns the pack to change to, or -1 to keep the present one. It refuses in turn when there is
// no building or no second pack, when the building cannot produce the unit class, when the present
// pack's aimed class is already among the enemies, and when there are no candidates.
int KVWCArmsSetChooser::Choose() const
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_camp, m_troop);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (m_building == 0 || weapon == nullptr || !weapon->HasSeveralPacks()) {
        return -1;
    }
    // The range check matters because m_building is one-based and may be negative: IsNeedCertain
    // builds the chooser with -1 when no particular building is meant.
    if (m_building > 0 && m_building <= game.GetBuildingCount() &&
        !game.GetBuilding(m_building - 1).CanProduce(m_camp, weapon->GetUnitClass())) {
        return -1;
    }
    const int aimed = AimedDomain(*weapon, troop.pack < kWeaponPackCount ? troop.pack : 0);
    if (aimed >= 0 && m_counts[aimed] != 0) {
        return -1;
    }
    const std::vector<int> list = Candidates();
    if (list.empty()) {
        return -1;
    }
    // The draw is random, so two calls in the same situation may name different packs. Call once
    // and keep the result.
    return list[game.Random(0, static_cast<int>(list.size()) - 1)];
}

// Tests the present pack against the same candidate list that Choose draws from. An empty list
// gives false, and the building passed to the constructor plays no part.
bool KVWCArmsSetChooser::Fits() const
{
    const std::vector<int> list = Candidates();
    const int pack = g_game->GetTroop(m_camp, m_troop).pack;
    return std::find(list.begin(), list.end(), pack) != list.end();
}

// ---- Code 54 ------------------------------------------------------------------------------------

bool KVWCThinkActionAutoMove::Test1()
{
    const KVWCTroop& troop = Troop();
    if ((troop.civilianBits & kAutoMoveDestination) == 0 || m_searchA == nullptr) {
        return false;
    }
    const int distance = m_searchA->GetDistance(troop.civilianColumn, troop.civilianRow);
    // The destination must be a hex the troop can stop on and lie within this turn's move points.
    // With 6 points a distance of 6 passes and 7 does not, so a farther destination is not
    // approached by this action.
    return m_searchA->IsStoppable(troop.civilianColumn, troop.civilianRow) && distance >= 0 &&
           troop.GetMovePoints() >= distance;
}

void KVWCThinkActionAutoMove::Perform()
{
    const KVWCTroop& troop = Troop();
    m_sightLayers = 14;
    MoveToward(troop.civilianColumn, troop.civilianRow, THINK_MOVE_PLAIN, 0, 0);
}

// ---- Codes 37 and 38 ----------------------------------------------------------------------------

bool KVWCThinkActionMerge::Test2()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    const int members = troop.CountMembers();
    // The shift rounds down: a weapon of 10 members lets troops of up to 5 merge, one of 9 only up
    // to 4.
    if (game.GetRuleOption(RULE_MERGE) == 0 || weapon == nullptr || m_searchA == nullptr ||
        members > (weapon->members >> 1) || members >= MaxMembers(troop) ||
        (troop.civilianBits & kAutoMoveBits) != 0 || static_cast<int64_t>(troop.uniqueId) > 0) {
        return false;
    }
    KVWCMergePartnerFinder finder(m_camp, m_troop, m_searchA);
    finder.ScanAt(troop.column, troop.row, troop.GetMovePoints() * m_radiusFactor);
    const ScanResultList& items = finder.GetResults();
    // Partners are tried in the finder's order, and the first one with a usable neighbouring hex
    // wins, even if a later one is nearer.
    for (int i = 0; i < items.GetCount(); ++i) {
        const int ic = items[i].GetColumn();
        const int ir = items[i].GetRow();
        // Starts above any distance that is accepted; if it is still 10000 after the loop, no side
        // of this partner can be used.
        int best = 10000;
        for (int d = 0; d < kHexDirectionCount; ++d) {
            const KVWCHexPos next = game.GetNeighbour(ic, ir, d);
            if (next.column < 0) {
                continue;
            }
            const int distance = m_searchA->GetDistance(next.column, next.row);
            // The stopping hex must be reachable, nearer than the best so far, free of another
            // troop in the same domain, and joined to the partner's hex by a side that can be
            // crossed.
            if (distance < 0 || distance >= best ||
                game.IsSlotOtherTroop(next.column, next.row, weapon->GetDomain(), m_camp,
                                      m_troop) ||
                !game.CanCrossSide(ic, ir, d)) {
                continue;
            }
            best = distance;
            // These members are overwritten while the search runs, so they describe a complete
            // goal only once the method has returned true.
            m_column = next.column;
            m_row = next.row;
        }
        if (best < 10000) {
            m_partner = items[i].extra;
            m_score = items[i].score;
            return true;
        }
    }
    return false;
}

// Uses the hex, partner and score left by a successful Test2 and checks nothing again, so it must
// follow that test directly.
void KVWCThinkActionMerge::Perform()
{
    MoveToward(m_column, m_row, THINK_MOVE_MERGE, m_partner, m_score);
}

// ---- Code 22 ------------------------------------------------------------------------------------

bool KVWCThinkActionReplenish::NeedsService(bool strict)
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || weapon->members == 0 || m_camp >= kCampCount) {
        return false;
    }
    // The two levels keep a trip from being dropped halfway. With a weapon of 10 members, Test2
    // starts one for lack of members below 5, while Test1, which is strict, keeps it up until the
    // troop has all 10.
    const int divisor = strict ? 1 : 2;
    const KVWCCamp& camp = game.GetCamp(m_camp);
    const int members = troop.CountMembers();
    const int64_t funds = camp.funds;
    // The price covers the missing members and must be strictly below the camp's funds. If filling
    // up fails on any of these conditions, the repair check below still gets its chance.
    if (game.GetRuleOption(RULE_REPLENISH) != 0 && members < MaxMembers(troop) &&
        members < weapon->members / divisor &&
        GetProductionPrice(*weapon, camp, weapon->members - members, weapon->members) < funds) {
        return true;
    }
    // Repair restores damaged members only (the building repairs nothing else), and a full troop
    // holds the weapon's own member count, whatever its maximum byte says.
    if (game.GetRuleOption(RULE_REPAIR) != 0 && troop.HasDamagedMember()) {
        // Strength is compared on a scale of ten: below 10 counts as a need when strict, below 5
        // otherwise. A strength of 4 is then priced as 6 parts of 10.
        const int limit = 10 / divisor;
        const int strength = troop.GetStrengthPercentLike();
        if (strength >= limit) {
            return false;
        }
        return GetProductionPrice(*weapon, camp, 10 - strength, 10) < funds;
    }
    return false;
}

// Confirms a replenish target set earlier. It lasts only while the building exists, can produce
// the unit class and the strict need holds; otherwise it is cleared, so that no stale goal stays
// on the troop.
bool KVWCThinkActionReplenish::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (GetThinkTargetKind(troop) != kKindReplenish || weapon == nullptr) {
        return false;
    }
    // This target kind stores the building one-based, so 0 becomes -1 and is rejected. The refuel
    // kind of code 8 stores its building zero-based; the two must not be mixed.
    const int building = GetThinkTargetField(troop, THINK_TARGET_INDEX) - 1;
    if (building < 0 || building >= game.GetBuildingCount() ||
        !game.GetBuilding(building).CanProduce(m_camp, weapon->GetUnitClass()) ||
        !NeedsService(true)) {
        ClearThinkTarget(troop);
        return false;
    }
    return true;
}

// Looks for a new target under the looser need, with the troop's fuel as the finder's limit, and
// takes the first result. The result's extra value goes into the target unchanged and is the
// one-based building that Test1 expects.
bool KVWCThinkActionReplenish::Test2()
{
    KVWCTroop& troop = Troop();
    if (!NeedsService(false) || m_searchA == nullptr) {
        return false;
    }
    KVWCRepairBuildingFinder finder(m_camp, m_troop, troop.fuel, m_searchA);
    finder.ScanFromTroop();
    int column = 0;
    int row = 0;
    if (!finder.GetResultAt(0, column, row)) {
        return false;
    }
    SetThinkTarget(troop, kKindReplenish, column, row, finder.GetResults()[0].extra, 0, 0);
    return true;
}

void KVWCThinkActionReplenish::Perform()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr) {
        return;
    }
    // A troop already inside a building stays there and ends its move if that building can fill it
    // up or repair it under the present rules. Otherwise it goes on to the target like any other
    // troop.
    if (troop.HasFlag(TROOP_FLAG_STORED)) {
        const KVWCBuilding* here = game.GetCellBuilding(troop.column, troop.row);
        const bool fills = game.GetRuleOption(RULE_REPLENISH) != 0 &&
                           troop.CountMembers() < weapon->members && here != nullptr &&
                           here->CanReplenish(m_camp, *weapon);
        const bool repairs = game.GetRuleOption(RULE_REPAIR) != 0 && troop.HasDamagedMember() &&
                             here != nullptr &&
                             here->AllowsRepair(m_camp, weapon->GetUnitClass());
        if (fills || repairs) {
            FinishMove();
            return;
        }
    }
    if (weapon->kind == WEAPON_KIND_INFANTRY) {
        KVWCCarrierFinder(m_camp).ClearJoinPartners(m_troop);
    }
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    const int buildingColumn = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    const int buildingRow = GetThinkTargetField(troop, THINK_TARGET_ROW);
    const int reach = IsFastMoveWorth(buildingColumn, buildingRow) ? troop.GetHalfMovePoints()
                                                                   : troop.GetMovePoints();
    const int distance = m_searchA->GetDistance(buildingColumn, buildingRow);
    int column = buildingColumn;
    int row = buildingRow;
    int mode = THINK_MOVE_PLAIN;
    int a = 0;
    int b = 0;
    // Captures mode, a and b by reference and changes them only when a new pack is chosen. It has
    // to run after the stow mode is set, since an arms change takes precedence over it.
    auto armsAt = [&](int c, int r) {
        const int set =
            KVWCArmsSetChooser(m_camp, m_troop, BuildingPlusOneAt(c, r)).Choose();
        if (set >= 0) {
            mode = THINK_MOVE_ARMS;
            a = set;
            b = 8;
        }
    };
    // The target cannot be reached this turn, so a service building within the move points is
    // tried in its place. The stored think target is left as it was.
    if (distance < 0 || distance > reach) {
        KVWCRepairBuildingFinder finder(m_camp, m_troop, troop.GetMovePoints(), m_searchA);
        finder.ScanFromTroop();
        if (finder.GetResultAt(0, column, row)) {
            const int d = m_searchA->GetDistance(column, row);
            if (d >= 0 && d <= troop.GetMovePoints()) {
                if (stowage) {
                    mode = THINK_MOVE_STOW;
                }
                armsAt(column, row);
            }
        } else {
            // The lookup takes column and row as outputs, so after a miss they are set back to the
            // target and the troop heads there with a plain move.
            column = buildingColumn;
            row = buildingRow;
        }
    } else {
        if (stowage) {
            mode = THINK_MOVE_STOW;
        }
        const KVWCBuilding* building = game.GetCellBuilding(column, row);
        // With stowage on, a building that can host the troop keeps the stow mode. In the other
        // cases the arms chooser may replace the mode.
        if (!stowage || building == nullptr || !building->CanHost(m_camp, weapon->GetUnitClass())) {
            armsAt(column, row);
        }
    }
    MoveToward(column, row, mode, a, b);
}

// ---- Code 8 -------------------------------------------------------------------------------------

bool KVWCThinkActionResupply::NeedsAmmunition() const
{
    const KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const KVWCWeaponPack& pack = CurrentPack(troop, *weapon);
    // Outside the sea domain one slot decides: the need exists exactly when the first slot the
    // pack loads is empty, whatever the others still hold.
    if (weapon->GetDomain() != LAYER_SEA) {
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            if (pack.ammo[s] > 0 && weapon->HasSlot(s)) {
                return troop.ammo[s] == 0; // the main slot: the first the set loads
            }
        }
        return false;
    }
    int empty = 0;
    int capacity = 0;
    int sum = 0;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (pack.ammo[s] == 0) {
            continue;
        }
        capacity += pack.ammo[s];
        sum += troop.ammo[s];
        empty += troop.ammo[s] == 0 ? 1 : 0;
    }
    // At sea two empty slots are enough, or a total below 40 percent of capacity, rounded up. For
    // a capacity of 12 the limit is (48 + 9) / 10 = 5, so 4 rounds left count as a need and 5 do
    // not.
    return capacity > 0 && (empty > 1 || sum < (capacity * 4 + 9) / 10);
}

// True when ammunition is lacking or the loaded pack does not suit the enemies present. In most
// branches of Test2 such a need skips the check in Declines, which looks at fuel alone.
bool KVWCThinkActionResupply::IsNeedCertain() const
{
    const KVWCWeapon* weapon = Troop().GetWeapon();
    return NeedsAmmunition() || (weapon != nullptr && weapon->HasSeveralPacks() &&
                                 !KVWCArmsSetChooser(m_camp, m_troop, -1).Fits());
}

bool KVWCThinkActionResupply::ServerServes(const KVWCTroop& server) const
{
    const KVWCTroop& troop = Troop();
    // The last target field records how the server was chosen: 2 means the troop is to be loaded
    // by it, any other value that it is served on the map from where it stands. The matching rule
    // must be asked, or a target would be judged by the wrong one.
    return IsLive(server) && server.GetSupplyCargo() > 0 &&
           (GetThinkTargetField(troop, THINK_TARGET_EXTRA2) == 2
                ? server.CanLoad(m_camp, m_troop, m_camp, server.column, server.row, true)
                : ServesOnTheMap(server, m_camp, m_troop, troop.column, troop.row));
}

bool IsBelowHalfFuel(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    // The half is rounded down: for a pack of 45 fuel the limit is 22, so 21 is short and 22 is
    // not.
    return weapon != nullptr && troop.fuel < CurrentPack(troop, *weapon).fuel / 2;
}

bool KVWCThinkActionResupply::IsFuelShort() const
{
    // However much is left, an aircraft that could not fly a hex farther and come back has no
    // sortie left in its tank: the way back refuses it every move but the one home. The way
    // back is a route search: it is asked again only when the troop has moved or its fuel
    // changed.
    const KVWCTroop& troop = Troop();
    // Fuel, column and row take separate bits, so the key is unique while column and row stay
    // below 256. Fuel 30 at column 5, row 7 gives 1966080 + 1280 + 7 = 1967367.
    const int64_t key = int64_t{troop.fuel} << 16 | troop.column << 8 | troop.row;
    if (key != m_fuelShortKey) {
        m_fuelShortKey = key;
        m_fuelShort = IsBelowHalfFuel(troop) || !CanFlyOn();
    }
    return m_fuelShort;
}

// A server whose domain is not above LAYER_HIGH counts only when fuel is short; it is not accepted
// for ammunition or arms alone.
bool KVWCThinkActionResupply::ServerMeetsNeed(const KVWCTroop& server) const
{
    const KVWCWeapon* serverWeapon = server.GetWeapon();
    return Troop().GetWeapon() != nullptr && serverWeapon != nullptr &&
           (IsFuelShort() || serverWeapon->GetDomain() > LAYER_HIGH);
}

bool KVWCThinkActionResupply::Test1()
{
    const KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    const int kind = GetThinkTargetKind(troop);
    if (weapon == nullptr || (kind != kKindRefuel && kind != kKindServer)) {
        return false;
    }
    if (kind == kKindRefuel) {
        const int building = GetThinkTargetField(troop, THINK_TARGET_INDEX);
        const bool there = troop.column == GetThinkTargetField(troop, THINK_TARGET_COLUMN) &&
                           troop.row == GetThinkTargetField(troop, THINK_TARGET_ROW);
        // A refuel trip goes on only while fuel is short and the troop has not arrived. One begun
        // for ammunition alone is cleared here and has to be chosen anew by Test2.
        if (IsFuelShort() && !there && building >= 0 &&
            building < game.GetBuildingCount() &&
            game.GetBuilding(building).CanProduce(m_camp, weapon->GetUnitClass())) {
            return true;
        }
        ClearThinkTarget(troop);
        return false;
    }
    // A troop the server has filled up has nothing more to wait for beside it.
    const int camp = GetThinkTargetField(troop, THINK_TARGET_INDEX);
    const int index = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
    const bool lacking = IsNeedCertain() || IsFuelShort();
    if (lacking && IsValidOwnerCode(camp) && index < kTroopArraySize &&
        ServerServes(game.GetTroop(camp, index)) && ServerMeetsNeed(game.GetTroop(camp, index))) {
        return true;
    }
    ClearThinkTarget(troop);
    return false;
}

bool KVWCThinkActionResupply::DeclinesEverywhere() const
{
    // A tank of at least half the pack's fuel carries the next sortie (the threshold at which a
    // refuel trip is kept up); the distance rule alone never lets a full aircraft decline.
    return Troop().GetWeapon() != nullptr && !IsFuelShort();
}

// Turns service down when fuel exceeds two and a half turns of movement plus half the server's
// move points plus the distance. With 6 move points, a server of 4 and distance 3 the limit is 15
// + 2 + 3 = 20: fuel 21 declines, 20 accepts.
bool KVWCThinkActionResupply::Declines(int serverMovePoints, int distance) const
{
    const KVWCTroop& troop = Troop();
    return DeclinesEverywhere() ||
           troop.GetMovePoints() * 5 / 2 + serverMovePoints / 2 + distance < troop.fuel;
}

// Needs a valid m_searchA, which Test2 has checked. Returns the index of the nearest own server,
// the lower index on a tie, or -1; the distance is then fuel plus one and has no meaning as a way.
int KVWCThinkActionResupply::NearestServer(int stage, int& distance) const
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = Troop();
    // One more than the fuel, so that with the strict comparison below a server exactly as far
    // away as the fuel lasts still qualifies.
    int best = troop.fuel + 1;
    int chosen = -1;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& server = game.GetTroop(m_camp, i);
        if (i == m_troop || !IsLive(server) || server.GetSupplyCargo() <= 0) {
            continue;
        }
        const int d = m_searchA->GetDistance(server.column, server.row);
        const bool serves =
            stage == 2 ? server.CanLoad(m_camp, m_troop, m_camp, server.column, server.row, true)
                       : ServesOnTheMap(server, m_camp, m_troop, troop.column, troop.row);
        if (d >= 0 && d < best && serves) {
            best = d;
            chosen = i;
        }
    }
    distance = best;
    return chosen;
}

bool KVWCThinkActionResupply::TakeServer(int server, int stage, int distance, bool mayDecline)
{
    const KVWCTroop& record = g_game->GetTroop(m_camp, server);
    if (mayDecline && Declines(record.GetMovePoints(), distance)) {
        return false;
    }
    // The stage is stored with the target because ServerServes and Perform later choose between
    // loading and serving on the map by it.
    SetThinkTarget(Troop(), kKindServer, record.column, record.row, m_camp, server, stage);
    return true;
}

// Tries the sources in a fixed order: the troop being followed, the nearest server for a service
// stage of 2 or 3, a service building, and last a server on the map. A source that is found but
// declined ends the test with false; the later ones are not tried.
bool KVWCThinkActionResupply::Test2()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr ||
        (troop.HasFlag(TROOP_FLAG_CARRIED) && !troop.CarrierHasSupplyCargo())) {
        return false;
    }
    const bool certain = IsNeedCertain();
    // Every server and building found below would be declined: no route search need be asked.
    if (!certain && DeclinesEverywhere()) {
        return false;
    }

    const int follow = troop.GetFollowTarget();
    if (follow >= 0 && follow < kTroopArraySize) {
        const KVWCTroop& server = game.GetTroop(m_camp, follow);
        const int distance = m_searchA->GetDistance(server.column, server.row);
        if (IsLive(server) && server.GetSupplyCargo() > 0 && distance >= 0 &&
            server.CanLoad(m_camp, m_troop, m_camp, server.column, server.row, true)) {
            if (!certain && Declines(server.GetMovePoints(), distance)) {
                return false;
            }
            SetThinkTarget(troop, kKindServer, server.column, server.row, m_camp, follow, 2);
            return true;
        }
    }

    if (g_thinkServiceStage == 2 || g_thinkServiceStage == 3) {
        int distance = 0;
        const int chosen = NearestServer(g_thinkServiceStage, distance);
        if (chosen >= 0) {
            // In stage 3 the server may be declined even when the need is certain; in stage 2 only
            // when it is not.
            return TakeServer(chosen, g_thinkServiceStage, distance,
                              g_thinkServiceStage == 3 || !certain);
        }
    }

    // Fuel is given only where the troop could be produced: a troop short of fuel looks for such
    // a building first, else it would sit empty at a base that hands out ammunition only.
    const bool shortOfFuel = IsFuelShort();
    const int building =
        KVWCServiceBuildingFinder(m_camp, game.GetRuleOption(RULE_STOWAGE) == 0)
            .Find(m_troop, *m_searchA, !shortOfFuel);
    if (building < 0) {
        // The service stage leaves troops outside the air out; one that no building serves
        // within its fuel goes to an own troop that serves it, a tank to a supply truck.
        int distance = 0;
        const int chosen = weapon->GetDomain() > LAYER_LOW ? NearestServer(3, distance) : -1;
        return chosen >= 0 && TakeServer(chosen, 3, distance, !certain);
    }
    const KVWCBuilding& record = game.GetBuilding(building);
    if (!certain && Declines(0, m_searchA->GetDistance(record.column, record.row))) {
        return false;
    }
    // The building goes in zero-based, as Test1 uses it directly as an index.
    SetThinkTarget(troop, kKindRefuel, record.column, record.row, building, 0, 0);
    return true;
}

void KVWCThinkActionResupply::Perform()
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = Troop();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_searchA == nullptr) {
        return;
    }
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    int column = -1;
    int row = -1;
    int mode = THINK_MOVE_SUPPLY;
    int a = 0;
    int b = 0;
    auto reachOf = [&](int c, int r) {
        return IsFastMoveWorth(c, r) ? troop.GetHalfMovePoints() : troop.GetMovePoints();
    };
    auto atBuilding = [&](int c, int r) {
        // The hex is set even when it is out of reach, so the troop still heads there in supply
        // mode. Stowing and changing arms are asked for only when it can arrive this turn.
        column = c;
        row = r;
        const int d = m_searchA->GetDistance(c, r);
        if (d >= 0 && d <= reachOf(c, r)) {
            if (stowage) {
                mode = THINK_MOVE_STOW;
            }
            const int set = KVWCArmsSetChooser(m_camp, m_troop, BuildingPlusOneAt(c, r)).Choose();
            if (set >= 0) {
                mode = THINK_MOVE_ARMS;
                a = set;
                b = 8;
            }
        }
    };

    const int kind = GetThinkTargetKind(troop);
    int tc = GetThinkTargetField(troop, THINK_TARGET_COLUMN);
    int tr = GetThinkTargetField(troop, THINK_TARGET_ROW);
    const KVWCTroop* server = nullptr;
    if (kind == kKindServer) {
        // The server's hex now: it may have moved since it was chosen.
        const int camp = GetThinkTargetField(troop, THINK_TARGET_INDEX);
        const int index = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
        if (IsValidOwnerCode(camp) && index < kTroopArraySize) {
            server = &game.GetTroop(camp, index);
            tc = server->column;
            tr = server->row;
        }
    }
    const int td = m_searchA->GetDistance(tc, tr);
    // The server is pursued only if the fuel covers the whole way to its present hex. If it does
    // not, the search in the last branch looks for another place.
    if (server != nullptr && td >= 0 && troop.fuel >= td) {
        column = tc;
        row = tr;
        if (GetThinkTargetField(troop, THINK_TARGET_EXTRA2) == 2) {
            // The loading order needs the server's camp and troop number, and is given only when
            // the server can be reached this turn. Until then the troop approaches it in supply
            // mode.
            if (td <= reachOf(tc, tr)) {
                mode = THINK_MOVE_LOAD;
                a = GetThinkTargetField(troop, THINK_TARGET_INDEX);
                b = GetThinkTargetField(troop, THINK_TARGET_EXTRA);
            }
        } else if (const KVWCHexPos beside = HexBeside(*server); beside.column >= 0) {
            // Served from beside the server: the way to its own hex may pass only hexes that
            // own troops hold, and a move along it would end nowhere, turn after turn.
            column = beside.column;
            row = beside.row;
        }
    } else if (kind == kKindRefuel && td >= 0) {
        atBuilding(tc, tr);
    } else {
        // Reached when the target gives no usable way. The finder searches within the move points
        // and is told whether ammunition is wanted; if it has no best hex, no move is ordered.
        KVWCAttackPositionFinder finder(*m_searchA, m_camp, m_troop, troop.GetMovePoints(), 0);
        finder.supplyFlag = NeedsAmmunition() ? 1 : 0;
        finder.Scan(troop.column, troop.row, troop.GetMovePoints());
        if (!finder.HasBest()) {
            return;
        }
        if (finder.GetKind() == 1) {
            atBuilding(finder.GetBestColumn(), finder.GetBestRow());
        } else {
            column = finder.GetBestColumn();
            row = finder.GetBestRow();
            if (finder.GetKind() == 2) {
                const int32_t server = finder.GetExtra();
                const int set = KVWCArmsSetChooser(m_camp, m_troop, 0).Choose();
                mode = set < 0 ? THINK_MOVE_LOAD : THINK_MOVE_ARMS;
                // The extra value carries two 16-bit halves, the low one read as signed. For
                // example 0x00050002 gives a = 2 and b = 5.
                a = set < 0 ? static_cast<int16_t>(server & 0xFFFF) : set;
                b = set < 0 ? static_cast<int>(static_cast<uint32_t>(server) >> 16) : server;
            }
        }
    }
    if (column < 0) {
        return;
    }
    MoveToward(column, row, mode, a, b);
}

// ---- Code 9 -------------------------------------------------------------------------------------

bool KVWCThinkActionEndTurn::Test1()
{
    return Troop().standingOrder == 1;
}

// Gives the troop an empty command on the hex where it stands, once the game confirms that it can
// act. The command state is reset before the order and refreshed after it; keep that sequence.
void KVWCThinkActionEndTurn::Perform()
{
    KVWCGame& game = *g_game;
    if (!game.CanTroopAct(m_camp, m_troop, false)) {
        return;
    }
    KVWCTroop& troop = Troop();
    game.ResetCommandState(m_camp, m_troop);
    game.IssueTroopOrder(troop.column, troop.row, CMD_NONE, 0, 0, true, false);
    game.EndCommandRefresh();
    // Read after the order on purpose: the order can change the record, and the reference shows
    // its state now. Progress is stepped only if the troop has left the map or is marked as moved.
    if (!troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_MOVED)) {
        game.StepProgress();
    }
}
