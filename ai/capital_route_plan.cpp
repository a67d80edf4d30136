/// @file
/// The capital route plan of the analysis maps.
#include "ai/capital_route_plan.h"

#include <algorithm>

#include "data/terrain.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

/// The two route searches use the infantry's move type on the ground.
constexpr int kPlanMoveType = MOVE_INFANTRY_A;
constexpr int kPlanLayer = LAYER_GROUND;
// Given to both searches as their movement points, in place of the allowance of a real troop.
constexpr int kPlanCostLimit = 10000;

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// KVWCRouteSearch, and the unique_ptr members need the complete type to delete it.
KVWCCapitalRoutePlan::KVWCCapitalRoutePlan() = default;

KVWCCapitalRoutePlan::~KVWCCapitalRoutePlan() = default;

void KVWCCapitalRoutePlan::ReleaseSearches()
{
    m_searchA.reset();
    m_searchB.reset();
}

int KVWCCapitalRoutePlan::GetOrderEntry(int place) const
{
    return place >= 0 && place < static_cast<int>(m_order.size()) ? m_order[place] : 0;
}

int KVWCCapitalRoutePlan::GetTakenMark(int building) const
{
    return building >= 0 && building < static_cast<int>(m_taken.size()) ? m_taken[building] : 0;
}

// Clears the old plan before any check, so each early return leaves an empty order with zeroed
// marks. Otherwise it computes both searches, collects the candidates, sorts them and interleaves
// the lists. The searches live only during the call.
void KVWCCapitalRoutePlan::Update(int camp)
{
    const KVWCGame& game = *g_game;
    ReleaseSearches();
    const size_t buildings = static_cast<size_t>(game.GetBuildingCount());
    m_taken.assign(buildings, 0);
    m_order.assign(buildings, 0);
    m_midway.clear();
    m_near.clear();
    m_target.clear();
    m_orderLength = 0;
    m_airportsTaken = 0;
    m_factoriesTaken = 0;
    m_camp = camp;
    if (!IsCamp(camp)) {
        return;
    }
    // The target word is signed: "none" (-1) stops the plan like a camp number of 8 or more.
    const int target = static_cast<int16_t>(game.GetCamp(camp).enemy);
    if (!IsCamp(target)) {
        return;
    }
    const KVWCCamp& own = game.GetCamp(camp);
    const KVWCCamp& enemy = game.GetCamp(target);
    m_searchA = std::make_unique<KVWCRouteSearch>(camp, own.capitalColumn, own.capitalRow,
                                                  kPlanMoveType, kPlanLayer);
    m_searchB = std::make_unique<KVWCRouteSearch>(camp, enemy.capitalColumn, enemy.capitalRow,
                                                  kPlanMoveType, kPlanLayer);
    for (KVWCRouteSearch* search : {m_searchA.get(), m_searchB.get()}) {
        search->movementPoints = kPlanCostLimit;
        search->Compute();
    }
    // A negative distance means that the infantry route does not reach the target capital, and
    // then there is no plan.
    const int distance = m_searchA->GetDistance(enemy.capitalColumn, enemy.capitalRow);
    if (distance < 0) {
        ReleaseSearches();
        return;
    }
    CollectCandidates(target, distance, [&](const KVWCBuilding& b, const KVWCTerrain& t) {
        return (b.owner == 0 || b.owner == target + 1) && t.sets[TERRAIN_SET_LAYERS] != 0;
    });
    // Only when the first pass found no unowned building are unowned ones with income accepted
    // instead. Entries already in m_target stay, and this pass cannot add to them, as it requires
    // owner 0.
    if (m_midway.empty()) {
        CollectCandidates(target, distance, [](const KVWCBuilding& b, const KVWCTerrain& t) {
            return b.owner == 0 && t.income != 0;
        });
    }
    SortSixByteEntries(m_midway, SortByCompare6);
    SortSixByteEntries(m_near, SortByKeyAscending6);
    SortSixByteEntries(m_target, SortByKeyAscending6);
    // Each round takes up to two buildings from the midway list, two from the near list and one
    // from the target list. An unowned building stands in both of the first two lists; once taken
    // through one, it is dropped when the other meets it.
    while (!m_midway.empty() || !m_near.empty() || !m_target.empty()) {
        TakeFrom(m_midway);
        TakeFrom(m_near);
        TakeFrom(m_midway);
        TakeFrom(m_near);
        TakeFromTargetList();
    }
    ReleaseSearches();
}

template <class Accept>
void KVWCCapitalRoutePlan::CollectCandidates(int target, int distance, Accept accept)
{
    const KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        const KVWCTerrain* terrain = game.GetTerrain(building.kind);
        if (terrain == nullptr || !accept(building, *terrain)) {
            continue;
        }
        const int d1 = m_searchA->GetDistance(building.column, building.row);
        const int d2 = m_searchB->GetDistance(building.column, building.row);
        // Keeps buildings no farther from either capital than the capitals are apart. The limits
        // differ: with distance 20, d1 = 20 and d2 = 0 passes, while d1 = 0 and d2 = 20 does not.
        if (d1 < 0 || d2 < 0 || d1 > distance || d2 >= distance) {
            continue;
        }
        const uint16_t index = static_cast<uint16_t>(i);
        if (building.owner == target + 1) {
            m_target.push_back({index, static_cast<uint32_t>(d1)});
        } else {
            // Both distances 0 cannot happen for distinct capitals; a building on both counts
            // as perfectly midway.
            const int larger = std::max(d1, d2);
            // Integer percentage, 100 for equal distances and near 0 beside a capital: 6 and 8
            // give 6 * 100 / 8 = 75.
            const int ratio = larger == 0 ? 100 : std::min(d1, d2) * 100 / larger;
            m_midway.push_back({index, static_cast<uint32_t>(ratio)});
            m_near.push_back({index, static_cast<uint32_t>(d1)});
        }
    }
}

// Both arrays are 1-based so that 0 can mean none: taking building 4 first sets m_order[0] = 5 and
// m_taken[4] = 1. The callers pass only buildings not yet taken, which keeps m_orderLength within
// m_order.
void KVWCCapitalRoutePlan::Take(int building)
{
    m_order[m_orderLength] = static_cast<uint16_t>(building + 1);
    ++m_orderLength;
    m_taken[building] = static_cast<uint16_t>(m_orderLength);
    const int kind = g_game->GetBuilding(building).kind;
    if (kind == TERRAIN_AIRPORT) {
        ++m_airportsTaken;
    } else if (kind == TERRAIN_FACTORY) {
        ++m_factoriesTaken;
    }
}

// Takes the first entry that suits the balance. Refused entries keep their place for a later call;
// entries already taken are erased on the way.
void KVWCCapitalRoutePlan::TakeFrom(std::vector<KVWCSixByteEntry>& list)
{
    const KVWCGame& game = *g_game;
    size_t i = 0;
    while (i < list.size()) {
        const int building = list[i].value;
        if (m_taken[building] != 0) {
            list.erase(list.begin() + static_cast<long>(i));
            continue;
        }
        const int kind = game.GetBuilding(building).kind;
        bool acceptable = true;
        // A port is refused only as the very first building. A factory or an airport is refused
        // while its kind is ahead: with one airport and no factory taken, the next airport waits
        // and a factory passes.
        if (kind == TERRAIN_PORT) {
            acceptable = m_orderLength != 0;
        } else if (kind == TERRAIN_FACTORY) {
            acceptable = m_airportsTaken >= m_factoriesTaken;
        } else if (kind == TERRAIN_AIRPORT) {
            acceptable = m_factoriesTaken >= m_airportsTaken;
        }
        if (acceptable) {
            Take(building);
            return;
        }
        ++i;
    }
    // Everything left here was refused but is untaken, so the front entry is taken regardless.
    // Without this, a list of airports alone could keep the loop in Update from ending.
    if (!list.empty()) {
        const int building = list.front().value;
        list.erase(list.begin());
        Take(building);
    }
}

// Takes the nearest untaken building without the balance test, though Take still counts its kind.
// The entry stays in front and is erased by the next call.
void KVWCCapitalRoutePlan::TakeFromTargetList()
{
    while (!m_target.empty() && m_taken[m_target.front().value] != 0) {
        m_target.erase(m_target.begin());
    }
    if (!m_target.empty()) {
        Take(m_target.front().value);
    }
}

void KVWCCapitalRoutePlan::CollectOrder(std::vector<int>& out, int filter) const
{
    const KVWCGame& game = *g_game;
    // The order is filled from the front, so the first 0 ends it. Owner and territory are read
    // now, not at the update: a building captured since then drops out under filter 1 but stays
    // under filter 0.
    for (uint16_t entry : m_order) {
        if (entry == 0) {
            break;
        }
        const KVWCBuilding& building = game.GetBuilding(entry - 1);
        if (filter == 1) {
            const int territory = game.GetTerrainCell(building.column, building.row).territory;
            if (building.owner != 0 ||
                !(territory == 0 || territory == m_camp + 1 || territory > kCampCount)) {
                continue;
            }
        } else if (filter == 2 &&
                   game.IsTerritoryRelationB(m_camp, building.column, building.row)) {
            continue;
        }
        out.push_back(entry - 1);
    }
}
