/// @file
/// Production and troop creation: where a camp may produce, where its capital is, the hexes
/// where troops are deployed, and the creation of a troop with its limits, price and record.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "ai/marking_scanners.h"
#include "game/game.h"
#include "game/history.h"
#include "game/shared_queries.h"
#include "rules/route_search.h"

namespace {

/// Radius within which a capital or headquarters lets a camp produce, and of the deployment area
/// around them.
constexpr int kProductionRadius = 8;
/// Budget of the route search that bounds the deployment area.
constexpr int kDeployRouteLimit = 1000;

/// Found at the camp's capital building or at a hex holding a headquarters troop of the camp.
class KVWCCapitalProbe : public KVWCHexRingScanner {
public:
    explicit KVWCCapitalProbe(int camp) : m_camp(camp) { }

protected:
    // One hit settles the question, so the scan is told to stop.
    void Visit(int column, int row) override
    {
        const KVWCGame& game = *g_game;
        if (IsCapitalOf(game, m_camp, column, row) ||
            game.HasCampHeadquarters(column, row, m_camp)) {
            m_found = 1;
            m_stop = 1;
        }
    }

public:
    /// A building of the camp on a hex whose terrain is of the capital kind.
    static bool IsCapitalOf(const KVWCGame& game, int camp, int column, int row)
    {
        // Building owners are stored as camp plus one. The terrain examined is the effective one
        // of the hex, not the building's own kind record.
        const KVWCBuilding* building = game.GetCellBuilding(column, row);
        const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
        return building != nullptr && building->owner == camp + 1 && terrain != nullptr &&
               terrain->kind == TERRAIN_KIND_CAPITAL;
    }

private:
    int m_camp;
};

/// The layers of a terrain's producible groups: high air (both air layers), low air, ground and
/// sea (surface and under).
constexpr struct {
    // A group opens when any of its bits is set, so either bit of 0x03 offers both high air
    // layers.
    uint16_t terrainBits;
    int layers;
} kProducibleGroups[] = {
    {0x03, (1 << LAYER_VERY_HIGH) | (1 << LAYER_HIGH)},
    {0x04, 1 << LAYER_LOW},
    {0x08, 1 << LAYER_GROUND},
    {0x10, (1 << LAYER_SEA) | (1 << LAYER_UNDERSEA)},
};

} // namespace

// Returns a mask with one bit per layer in which the camp may produce here; 0 means production is
// refused.
int KVWCGame::CanProduceAt(int column, int row, int camp, bool nearCapitalRule,
                           bool ignoreOccupancy) const
{
    if (!IsOnMap(column, row) || !IsCamp(camp)) {
        return 0;
    }
    // The distance limit applies while the option is 0 and is skipped in world mode. It then ends
    // the whole check, including the rule for hexes next to a capital further down.
    if (GetRuleOption(RULE_PRODUCE_NEAR_CAPITAL) == 0 && !IsWorldMode()) {
        KVWCCapitalProbe probe(camp);
        probe.Scan(column, row, kProductionRadius);
        if (!probe.IsFound()) {
            return 0;
        }
    }
    int mask = 0;
    const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
    const KVWCBuilding* building = GetCellBuilding(column, row);
    const uint16_t producible = terrain != nullptr ? terrain->sets[TERRAIN_SET_LAYERS] : 0;
    // The building must be connected, intact and owned by the camp itself, or by a friend where
    // ally production or world mode permits it.
    if (producible != 0 && building != nullptr && building->IsConnected() && building->IsIntact() &&
        building->IsOwned() &&
        (building->owner == camp + 1 ||
         ((GetRuleOption(RULE_ALLY_PRODUCTION) != 0 || IsWorldMode()) &&
          IsFriendlyCamp(camp, building->owner - 1)))) {
        const bool stowage = GetRuleOption(RULE_STOWAGE) != 0;
        for (const auto& group : kProducibleGroups) {
            if ((producible & group.terrainBits) == 0) {
                continue;
            }
            for (int layer = 0; layer < LAYER_COUNT; ++layer) {
                // Without stowage a layer counts only if both its stack slot and its waiting slot
                // are empty. With stowage occupancy is no obstacle, and ignoreOccupancy lifts the
                // check for callers that ask about the place as such.
                if ((group.layers >> layer & 1) != 0 &&
                    (stowage || ignoreOccupancy ||
                     (!IsStackSlotUsed(column, row, layer) &&
                      !IsWaitingSlotUsed(column, row, layer)))) {
                    mask |= 1 << layer;
                }
            }
        }
        // Airports and ports may be restricted to some of their layers.
        const int restriction = building->replenishLayers;
        // The restriction counts only if it names a layer that fits the building. An airport with
        // 0x04 cuts a mask of 0x07 to 0x04, while a value of 0 leaves the mask whole.
        if ((building->kind == TERRAIN_AIRPORT && (restriction & 0x07) != 0) ||
            (building->kind == TERRAIN_PORT && (restriction & 0x30) != 0)) {
            mask &= restriction;
        }
    }
    // These layers are added after the restriction, so it does not narrow them, and they can open
    // a hex that has no building at all.
    if (nearCapitalRule && GetRuleOption(RULE_STOWAGE) == 0 &&
        (IsNextToOwnCapital(camp, column, row) || HasNeighbourHeadquarters(column, row, camp))) {
        mask |= CanProduceNextToCapital(column, row);
    }
    return mask;
}

bool KVWCGame::HasNeighbourHeadquarters(int column, int row, int camp) const
{
    for (int side = 0; side < kHexSides; ++side) {
        const KVWCHexPos n = GetNeighbour(column, row, side);
        // A negative column marks a side without a neighbour, as at the map's edge.
        if (n.column >= 0 && HasCampHeadquarters(n.column, n.row, camp)) {
            return true;
        }
    }
    return false;
}

// The camp is used as an index unchecked, so it must be valid. The new position is found before
// the old one is overwritten, since FindCapitalPosition reads the old one to settle ties.
void KVWCGame::UpdateCapital(int camp)
{
    KVWCHexPos position{};
    FindCapitalPosition(position, camp);
    KVWCCamp& record = m_camps[camp];
    if (position.column != record.capitalColumn || position.row != record.capitalRow) {
        m_perGameBlock[kPerGameCampRecordSize * camp] = 0;
    }
    record.capitalColumn = static_cast<uint16_t>(position.column);
    record.capitalRow = static_cast<uint16_t>(position.row);
}

// Tries four sources in order and stops at the first that answers: a capital hex, an active
// headquarters troop, the best building, the middle of the map. With several capital hexes the
// topmost row wins, then the lowest column.
void KVWCGame::FindCapitalPosition(KVWCHexPos& out, int camp)
{
    for (int row = 0; row < GetMapHeight(); ++row) {
        for (int column = 0; column < GetMapWidth(); ++column) {
            if (KVWCCapitalProbe::IsCapitalOf(*this, camp, column, row)) {
                out = KVWCHexPos{column, row};
                return;
            }
        }
    }
    const int troops = GetTroopCount(camp);
    for (int i = 0; i < troops; ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        if (troop.IsActiveHeadquarters()) {
            out = KVWCHexPos{troop.column, troop.row};
            return;
        }
    }
    // The best building: its stationed troops, its kind's capital value and a flagged label.
    struct Candidate {
        uint32_t score;
        KVWCHexPos position;
    };
    std::vector<Candidate> candidates;
    for (const KVWCBuilding& building : m_buildings) {
        if (building.owner != camp + 1) {
            continue;
        }
        const KVWCTerrain* kind = building.GetKindRecord();
        // Three stationed troops on a kind with income 5 score 53; a victory target label lifts
        // that to 100053, which is meant to outweigh ordinary buildings.
        uint32_t score = static_cast<uint32_t>(building.CountStationed()) +
                         (kind != nullptr ? kind->income * 10u : 0u);
        // Label numbers start at 1, so 0 means no label and the lookup subtracts one.
        const int label = GetCellLabelNumber(building.column, building.row);
        if (label > 0 && m_labels.Get(label - 1).victoryTarget != 0) {
            score += 100000;
        }
        candidates.push_back(Candidate{score, KVWCHexPos{building.column, building.row}});
    }
    if (!candidates.empty()) {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        // After the sort the best candidates stand together at the front, so counting equal scores
        // from there finds the whole tie.
        size_t tied = 1;
        while (tied < candidates.size() && candidates[tied].score == candidates[0].score) {
            ++tied;
        }
        // If the present capital is among the tied buildings it stays, which keeps the capital
        // from wandering at each update.
        const KVWCHexPos current{m_camps[camp].capitalColumn, m_camps[camp].capitalRow};
        for (size_t i = 0; i < tied; ++i) {
            if (candidates[i].position == current) {
                out = current;
                return;
            }
        }
        // Both ends of the draw are possible, hence tied - 1 as the upper end.
        out = candidates[Random(0, static_cast<int32_t>(tied) - 1)].position;
        return;
    }
    out = KVWCHexPos{GetMapWidth() / 2, GetMapHeight() / 2};
}

// Gathers hexes whose deployMark has its lowest bit set, row by row. Hexes are appended and the
// list is not cleared first; the count covers only the new ones.
int KVWCGame::CollectDeployCells(std::vector<KVWCHexPos>& out) const
{
    int count = 0;
    for (int row = 0; row < GetMapHeight(); ++row) {
        for (int column = 0; column < GetMapWidth(); ++column) {
            if ((GetTerrainCell(column, row).deployMark & 1) != 0) {
                out.push_back(KVWCHexPos{column, row});
                ++count;
            }
        }
    }
    return count;
}

// Goes by the displayed camp, not the acting one, and yields nothing while no real camp is
// displayed.
int KVWCGame::CollectHQCells(std::vector<KVWCHexPos>& out) const
{
    const int camp = m_progress.displayedCamp;
    return IsCamp(camp) ? CollectCampTargets(camp, out) : 0;
}

// Marks around each centre in turn, so the areas of several centres add up.
void KVWCGame::MarkHQDeployArea()
{
    const int camp = m_progress.displayedCamp;
    if (!IsCamp(camp)) {
        return;
    }
    std::vector<KVWCHexPos> centres;
    CollectHQCells(centres);
    for (const KVWCHexPos& centre : centres) {
        // Any move type that walks: the area follows the ground troops' reach.
        KVWCRouteSearch search(camp, centre.column, centre.row, MOVE_INFANTRY_A, LAYER_GROUND);
        search.movementPoints = kDeployRouteLimit;
        // The search has to be computed before the marker reads it. Two bounds then meet: the
        // route budget and the radius of the scan.
        search.Compute();
        KVWCReachMarker marker(search);
        marker.Scan(centre.column, centre.row, kProductionRadius);
    }
}

// A carried-over troop may stand in the open or go into a building; the building is tried whenever
// the open hex fails, for instance because its layer is taken.
bool KVWCGame::CanPlaceTroopAt(int carryOverIndex, int column, int row) const
{
    if (carryOverIndex < 0 || carryOverIndex >= m_carryOverCount || !IsOnMap(column, row)) {
        return false;
    }
    const KVWCWeapon* weapon = m_carryOver[carryOverIndex].GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const int layer = weapon->GetDomain();
    // A move cost of 0 means the weapon can't enter the hex. Ships and submarines are also kept
    // off bridge hexes, even where the cost would let them through.
    if (GetMoveCost(column, row, weapon->moveType) > 0 && !IsStackSlotUsed(column, row, layer) &&
        !((layer == LAYER_SEA || layer == LAYER_UNDERSEA) &&
          GetEffectiveTerrain(column, row) == TERRAIN_BRIDGE)) {
        return true;
    }
    return CanPlaceInBuilding(carryOverIndex, column, row);
}

// Needs stowage and a building owned by the displayed camp itself; a friend's building doesn't
// qualify.
bool KVWCGame::CanPlaceInBuilding(int carryOverIndex, int column, int row) const
{
    if (carryOverIndex < 0 || carryOverIndex >= m_carryOverCount ||
        GetRuleOption(RULE_STOWAGE) == 0) {
        return false;
    }
    const KVWCWeapon* weapon = m_carryOver[carryOverIndex].GetWeapon();
    const KVWCBuilding* building = GetCellBuilding(column, row);
    const int camp = m_progress.displayedCamp;
    return weapon != nullptr && building != nullptr && IsCamp(camp) &&
           building->owner == camp + 1 && building->CanHost(camp, weapon->GetUnitClass());
}

// Returns the new troop's index, or -1. The refusals come before this method writes to the troop
// array, the funds or the counters. A negative slot lets it choose the record, while a given slot
// is overwritten.
int KVWCGame::CreateTroop(int column, int row, int camp, int weaponId, int members, bool inBuilding,
                          int slot)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    const KVWCWeapon* weapon = GetWeapon(weaponId);
    if (!IsCamp(camp) || weapon == nullptr || !IsOnMap(column, row) || slot >= kTroopArraySize) {
        return -1;
    }
    KVWCCamp& record = m_camps[camp];
    const bool productionLimit = GetRuleOption(RULE_PRODUCTION_LIMIT) != 0;
    if (CountCampTroops(camp) >= record.troopLimit ||
        (productionLimit && record.troopsProduced >= record.productionLimit)) {
        return -1;
    }
    members = std::clamp(members, 0, 10);
    const int price = GetProductionPrice(*weapon, record, members, weapon->members);
    if (static_cast<int64_t>(record.funds) < price) {
        return -1;
    }
    if (!inBuilding && GetMoveCost(column, row, weapon->moveType) == 0) {
        return -1;
    }
    const KVWCBuilding* building = GetCellBuilding(column, row);
    if (inBuilding && (building == nullptr || !building->HasFreeSlot())) {
        return -1;
    }
    const int number = NextTroopNumber(camp);
    int index = slot;
    // A free record is reused first; failing that, the troop goes behind the last one.
    if (index < 0) {
        index = FindFreeTroopSlot(camp);
        if (index < 0) {
            index = GetTroopCount(camp);
        }
    }
    // The arrays hold 1000 records: a camp whose records are all taken (wrecks included)
    // produces nothing.
    if (number < 0 || index >= kTroopArraySize) {
        return -1;
    }
    // Built apart from the array, because the record it replaces is still needed below to clear
    // its stack slot.
    KVWCTroop troop{};
    troop.SetState(TROOP_STATE_ON_MAP);
    // The last byte is never written, and the zeroed record leaves it as the terminator.
    std::strncpy(troop.name, weapon->name, sizeof troop.name - 1);
    troop.weaponId = static_cast<uint16_t>(weaponId);
    for (int m = 0; m < members; ++m) {
        troop.members[m] = weapon->strength;
    }
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
    troop.SelectPack(weapon->defaultPack);
    // The moved flag keeps a new troop out of this turn's resupply and fuel charge; EndCampTurn
    // clears it unless the troop is also marked as acted.
    troop.flags = static_cast<uint16_t>(TROOP_FLAG_MOVED | (inBuilding ? TROOP_FLAG_STORED : 0));
    troop.SetExperience(0, true);
    troop.fatigue = 0;
    const bool productionCount = GetRuleOption(RULE_PRODUCTION_COUNT) != 0;
    // With production counting the troop exists at once but is marked as acted and waits out its
    // build turns. The initial production rule cuts the wait to one turn during turn 1.
    if (productionCount) {
        troop.flags |= TROOP_FLAG_ACTED;
        troop.productionTurns = GetRuleOption(RULE_INITIAL_PRODUCTION) != 0 && m_progress.turn == 1
                                    ? 1
                                    : weapon->buildTurns;
    }
    troop.number = static_cast<uint16_t>(number);

    if (slot >= 0 && slot < GetTroopCount(camp)) {
        const KVWCTroop& old = GetTroop(camp, slot);
        if (old.StandsOnMap()) {
            const int layer = GetTroopLayer(camp, slot);
            // This tests the new troop's hex, so the slot is cleared only when the replaced troop
            // held it on that same hex.
            if (IsSlotTroop(column, row, layer, camp, slot)) {
                SetStackSlot(column, row, layer, 0, 0);
            }
        }
    }
    // The record must be in place before the history, the building or the map cell is given its
    // index.
    GetTroop(camp, index) = troop;
    if (index >= GetTroopCount(camp)) {
        SetTroopCount(camp, index + 1);
    }
    if (!productionCount) {
        GetHistory().AddProductionDone(camp, index);
    }
    // The counter takes units, whereas troopsProduced below counts whole troops.
    record.unitsProduced += members;
    SpendMoney(camp, price);
    record.productionSpent += price;
    if (productionLimit) {
        ++record.troopsProduced;
    }
    // A stored troop is registered with the building and takes no stack slot. The occupancy cell
    // holds the building's number plus one.
    if (inBuilding) {
        m_buildings[GetOccupancyCell(column, row).building - 1].AddStationed(camp, index);
    } else {
        PlaceInCell(column, row, weapon->GetDomain(), EncodeStoredOwner(camp), index);
        // A troop still under production doesn't reveal any ground yet.
        if (!productionCount) {
            MarkTroopSight(column, row, camp, index, true);
        }
    }
    return index;
}

// Appends the unused numbers in rising order: with a limit of 5 and numbers 1 and 3 taken, it adds
// 2, 4 and 5 and returns 3.
int KVWCGame::CollectFreeTroopNumbers(int camp, std::vector<int>& out) const
{
    const int limit = GetCampTroopSlotCount(camp);
    // Numbers run from 1 to the limit, so the table needs one place more than the limit.
    std::vector<bool> used(static_cast<size_t>(limit) + 1, false);
    const int count = GetTroopCount(camp);
    for (int i = 0; i < count; ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        // A number above the limit would index past the table.
        if (troop.IsUsed() && troop.number <= limit) {
            used[troop.number] = true;
        }
    }
    int added = 0;
    for (int number = 1; number <= limit; ++number) {
        if (!used[number]) {
            out.push_back(number);
            ++added;
        }
    }
    return added;
}
