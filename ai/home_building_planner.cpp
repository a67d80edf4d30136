/// @file
/// The home-building planner and its travel estimates.
#include "ai/home_building_planner.h"

#include <algorithm>

#include "ai/ai_maps.h"
#include "ai/capital_route_plan.h"
#include "ai/evaluators.h"
#include "ai/hex_collectors.h"
#include "ai/hex_ring_scanner.h"
#include "ai/think_actions.h"
#include "ai/think_claim_index.h"
#include "ai/think_target.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

constexpr int kMostBuildings = 12;

bool IsCaptureTroop(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.IsUsed() ? troop.GetWeapon() : nullptr;
    return weapon != nullptr && (weapon->flags & WEAPON_FLAG_CAPTURE) != 0;
}

int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

/// Per-turn moves of a troop's current pack (its grade); 0 without a weapon.
int PackMoves(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    const int pack = troop.pack < kWeaponPackCount ? troop.pack : 0;
    return weapon != nullptr ? weapon->packs[pack].grade : 0;
}

/// A computed search of troop (@p camp, @p troop) with its fuel as budget and the switches
/// (zones, second pass, mines, filter).
std::unique_ptr<KVWCRouteSearch> TroopSearch(int camp, int troop, int zones, int second, int mines,
                                             int filter)
{
    auto search = std::make_unique<KVWCRouteSearch>(camp, troop);
    search->movementPoints = g_game->GetTroop(camp, troop).fuel;
    search->markTroops = static_cast<uint8_t>(zones);
    search->secondPass = static_cast<uint8_t>(second);
    search->minesBlock = static_cast<uint8_t>(mines);
    search->computerFilter = static_cast<uint8_t>(filter);
    return search;
}

} // namespace

// ---- The planner --------------------------------------------------------------------------------

KVWCHomeBuildingPlanner::KVWCHomeBuildingPlanner(int camp, int kind) : m_camp(camp), m_kind(kind)
{
}

KVWCHomeBuildingPlanner::~KVWCHomeBuildingPlanner() = default;

int KVWCHomeBuildingPlanner::CountServed(int captureTroops, int planned)
{
    return std::max(0, std::min({(captureTroops + 1) / 2, planned, kMostBuildings}));
}

bool KVWCHomeBuildingPlanner::IsCandidate(int i) const
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_camp, i);
    if (!IsCaptureTroop(troop) || game.CanCapture(m_camp, i, troop.column, troop.row, true)) {
        return false;
    }
    // A carried troop that its carrier takes to its auto-move destination within half the
    // carrier's fuel is left to the carrier.
    // (Bit 0x02 of the civilian bits marks an auto-move destination in the civilian bytes.)
    if (troop.HasFlag(TROOP_FLAG_CARRIED) && (troop.civilianBits & TROOP_MARK_CIVILIANS) != 0 &&
        troop.carrierCamp == m_camp + 1 && troop.carrierIndex > 0) {
        const int carrier = troop.carrierIndex - 1;
        if (carrier < game.GetTroopCount(m_camp) && game.GetTroop(m_camp, carrier).IsOnMap()) {
            auto search = TroopSearch(m_camp, carrier, 1, 1, 1, 1);
            const int half = game.GetTroop(m_camp, carrier).fuel / 2;
            search->movementPoints = half;
            search->Compute();
            const int d = search->GetDistance(troop.civilianColumn, troop.civilianRow);
            return !(d >= 0 && d <= half);
        }
    }
    return true;
}

void KVWCHomeBuildingPlanner::Run()
{
    KVWCGame& game = *g_game;
    if (!IsCamp(m_camp)) {
        return;
    }
    int captureTroops = 0;
    std::vector<KVWCHexPos> taking; // where capture troops stand that can take the building there
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        KVWCTroop& troop = game.GetTroop(m_camp, i);
        if (IsCaptureTroop(troop)) {
            ++captureTroops;
            troop.ClearPendingMove();
            if (game.CanCapture(m_camp, i, troop.column, troop.row, true)) {
                taking.push_back({troop.column, troop.row});
            }
        }
    }
    std::vector<int> plan;
    if (game.GetAiMaps() != nullptr) {
        game.GetAiMaps()->GetCapitalRoutePlan().CollectOrder(plan, m_kind);
    }
    // A building that a troop of the camp stands on and is taking needs no other: one sent there
    // would stand beside it until it is taken.
    plan.erase(std::remove_if(plan.begin(), plan.end(),
                              [&](int b) {
                                  if (b < 0 || b >= game.GetBuildingCount()) {
                                      return false;
                                  }
                                  const KVWCBuilding& building = game.GetBuilding(b);
                                  return std::find(taking.begin(), taking.end(),
                                                   KVWCHexPos{building.column, building.row}) !=
                                         taking.end();
                              }),
               plan.end());
    const int served = CountServed(captureTroops, static_cast<int>(plan.size()));

    std::vector<int> candidates;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        if (IsCandidate(i)) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty() || served == 0) {
        return;
    }
    const std::vector<int> servedPlan(plan.begin(), plan.begin() + served);
    m_taskCount = static_cast<int>(candidates.size());
    m_tasks = std::make_unique<KVWCHomeBuildingTask[]>(m_taskCount);
    for (int t = 0; t < m_taskCount; ++t) {
        KVWCHomeBuildingTask& task = m_tasks[t];
        task = KVWCHomeBuildingTask{};
        task.troop = static_cast<uint16_t>(candidates[t]);
        KVWCTroopTravelEstimate estimate(m_camp, candidates[t], servedPlan);
        int slot = 0;
        for (int b = 0; b < served; ++b) {
            int turns = 0;
            int distance = 0;
            if (estimate.Estimate(plan[b], turns, distance)) {
                task.slots[slot++] = {static_cast<uint16_t>(plan[b] + 1),
                                      static_cast<uint16_t>(turns),
                                      static_cast<uint16_t>(distance)};
            }
        }
    }
    for (int b = 0; b < served; ++b) {
        int bestTask = -1;
        int bestTurns = 1000;
        int bestDistance = 65535;
        for (int t = 0; t < m_taskCount; ++t) {
            const KVWCHomeBuildingTask& task = m_tasks[t];
            if (game.GetTroop(m_camp, task.troop).pendingMoveKey != 0) {
                continue;
            }
            for (const KVWCHomeBuildingTask::Slot& s : task.slots) {
                if (s.buildingPlusOne != plan[b] + 1) {
                    continue;
                }
                if (s.turns < bestTurns || (s.turns == bestTurns && s.distance < bestDistance)) {
                    bestTask = t;
                    bestTurns = s.turns;
                    bestDistance = s.distance;
                }
                break;
            }
        }
        if (bestTask >= 0) {
            game.GetTroop(m_camp, m_tasks[bestTask].troop).pendingMoveKey =
                static_cast<uint16_t>(plan[b] + 1);
        }
    }
    m_tasks.reset();
    m_taskCount = 0;
}

// ---- Travel estimates ---------------------------------------------------------------------------

KVWCTroopTravelEstimate::KVWCTroopTravelEstimate(int camp, int troop,
                                                 const std::vector<int>& buildings)
    : m_camp(camp), m_troop(troop)
{
    m_own = TroopSearch(camp, troop, 1, 0, 1, 1);
    m_carrierIndex = KVWCCarrierFinder(camp).FindCarrier(troop) - 1;
    if (m_carrierIndex >= 0) {
        // The carrier's legs look at the troop's whole search.
        ComputeOwn();
        m_carrier = TroopSearch(camp, m_carrierIndex, 1, 1, 1, 1);
        m_carrier->Compute();
        m_carrier->MarkStoppable(false);
        return;
    }
    // On its own the troop is asked only its costs to the buildings: ways aimed at them look at
    // a small part of the hexes its fuel reaches.
    KVWCGame& game = *g_game;
    std::vector<KVWCHexPos> goals;
    for (const int b : buildings) {
        if (b >= 0 && b < game.GetBuildingCount()) {
            m_aimedBuildings.push_back(b);
            goals.push_back({game.GetBuilding(b).column, game.GetBuilding(b).row});
        }
    }
    m_own->ComputeDistancesTo(goals, m_aimedDistances);
}

KVWCTroopTravelEstimate::~KVWCTroopTravelEstimate() = default;

void KVWCTroopTravelEstimate::ComputeOwn()
{
    if (!m_ownComputed) {
        m_own->Compute();
        m_own->MarkStoppable(false);
        m_ownComputed = true;
    }
}

int KVWCTroopTravelEstimate::OwnDistance(int building)
{
    const auto aimed = std::find(m_aimedBuildings.begin(), m_aimedBuildings.end(), building);
    if (aimed != m_aimedBuildings.end()) {
        return m_aimedDistances[static_cast<size_t>(aimed - m_aimedBuildings.begin())];
    }
    ComputeOwn();
    const KVWCBuilding& b = g_game->GetBuilding(building);
    return m_own->GetDistance(b.column, b.row);
}

bool KVWCTroopTravelEstimate::Estimate(int building, int& turns, int& distance)
{
    KVWCGame& game = *g_game;
    m_byCarrier = false;
    if (building < 0 || building >= game.GetBuildingCount()) {
        return false;
    }
    const KVWCTroop& troop = game.GetTroop(m_camp, m_troop);
    const int m = PackMoves(troop);
    int d = OwnDistance(building);
    if (d > 0 && m <= 0) {
        d = -1; // a troop that cannot move reaches only its own hex
    }
    if (d < 0 && !troop.HasFlag(TROOP_FLAG_CARRIED)) {
        return false;
    }
    int ownTurns = 1000;
    if (d >= 0 && m > 0) {
        ownTurns = CeilDiv(d, m);
        turns = ownTurns;
        distance = d;
    }
    const int carrier = KVWCCarrierFinder(m_camp).FindCarrier(m_troop) - 1;
    if (carrier < 0 || m_carrier == nullptr) {
        return d >= 0;
    }
    if (d >= 0 && ownTurns <= 1) {
        return true;
    }
    KVWCCarrierLegEstimate leg(m_camp, building, carrier, m_troop, *m_carrier, *m_own);
    leg.Compute();
    if (leg.turns >= 0 && (leg.turns < ownTurns || d < 0)) {
        turns = leg.turns;
        distance = leg.distance;
        m_byCarrier = true;
        return true;
    }
    // A troop that neither walks nor rides there does not reach the building.
    return d >= 0;
}

void KVWCCarrierLegEstimate::Compute()
{
    KVWCGame& game = *g_game;
    if (m_building < 0 || m_building >= game.GetBuildingCount()) {
        return;
    }
    const KVWCBuilding& b = game.GetBuilding(m_building);
    const KVWCTroop& passenger = game.GetTroop(m_camp, m_passenger);
    const KVWCTroop& carrier = game.GetTroop(m_camp, m_carrier);

    // Where the carrier sets the passenger down: the passenger's way measured back from the
    // building.
    auto fromBuilding = TroopSearch(m_camp, m_passenger, 0, 0, 1, 1);
    fromBuilding->SetOrigin(b.column, b.row);
    fromBuilding->Compute();
    KVWCTransportMeetingPicker unload(m_camp, m_carrier, m_camp, m_passenger, m_carrierSearch,
                                      *fromBuilding);
    unload.Scan(b.column, b.row, passenger.fuel);
    if (!unload.HasBest()) {
        return;
    }
    unloadColumn = unload.GetBestColumn();
    unloadRow = unload.GetBestRow();
    turns = unload.GetBestTurns();
    distance = m_carrierSearch.GetDistance(unloadColumn, unloadRow) +
               fromBuilding->GetDistance(unloadColumn, unloadRow);
    if (passenger.HasFlag(TROOP_FLAG_CARRIED) && passenger.carrierCamp == m_camp + 1 &&
        passenger.carrierIndex == m_carrier + 1) {
        return; // aboard already: no pick-up leg
    }

    // Where the carrier picks the passenger up; from there the carrier must reach the unload
    // hex.
    auto fromUnload = TroopSearch(m_camp, m_carrier, 0, 0, 1, 1);
    fromUnload->SetOrigin(unloadColumn, unloadRow);
    fromUnload->Compute();
    KVWCTransportPickupPicker pickup(m_camp, m_carrier, m_camp, m_passenger, m_carrierSearch,
                                     m_passengerSearch);
    pickup.Scan(passenger.column, passenger.row, passenger.fuel);
    const int back = pickup.HasBest()
                         ? fromUnload->GetDistance(pickup.GetBestColumn(), pickup.GetBestRow())
                         : -1;
    const int moves = PackMoves(carrier);
    if (!pickup.HasBest() || back < 0 || moves <= 0) {
        turns = distance = -1;
        return;
    }
    pickupColumn = pickup.GetBestColumn();
    pickupRow = pickup.GetBestRow();
    turns += pickup.GetBestTurns() + CeilDiv(back, moves);
    distance += m_carrierSearch.GetDistance(pickupColumn, pickupRow) +
                m_passengerSearch.GetDistance(pickupColumn, pickupRow) + back;
}

// ---- Partners that follow a move ----------------------------------------------------------------

namespace {

/// How far from the mover's goal a partner meets it at most.
constexpr int kMeetingRadius = 2;

/// Lists the hexes of a scan.
class KVWCHexListCollector : public KVWCHexRingScanner {
public:
    explicit KVWCHexListCollector(std::vector<KVWCHexPos>& hexes) : m_hexes(hexes) { }

protected:
    void Visit(int column, int row) override { m_hexes.push_back({column, row}); }

private:
    std::vector<KVWCHexPos>& m_hexes;
};

/// Moves partner @p troop of @p camp to the meeting hex; the move files no request of its own.
void MovePartner(int camp, int troop, int column, int row, KVWCRouteSearch& search)
{
    KVWCThinkActionMoveToHex move(camp, troop, g_game->GetCamp(camp).kind, column, row);
    move.SetSearches(&search, nullptr, nullptr);
    move.SetNoTransport();
    move.Execute();
}

} // namespace

KVWCPartnerMoveRequest::KVWCPartnerMoveRequest(int camp, int troop, int originColumn,
                                               int originRow, int targetColumn, int targetRow)
    : m_camp(camp),
      m_troop(troop),
      m_originColumn(originColumn),
      m_originRow(originRow),
      m_targetColumn(targetColumn),
      m_targetRow(targetRow)
{
}

KVWCPartnerMoveRequest::~KVWCPartnerMoveRequest() = default;

void KVWCPartnerMoveRequest::Release()
{
    m_moverSearch.reset();
}

std::vector<int> KVWCPartnerMoveRequest::Partners() const
{
    std::vector<int> partners;
    const KVWCThinkClaimIndex* claims = KVWCThinkClaimIndex::Of(m_camp);
    if (claims == nullptr) {
        for (int i = 0; i < g_game->GetTroopCount(m_camp); ++i) {
            partners.push_back(i);
        }
        return partners;
    }
    for (const int kind :
         {THINK_KIND_JOIN_INFANTRY, THINK_KIND_FOLLOW_TROOP, THINK_KIND_FOLLOW_CARRIER}) {
        const std::vector<int>& list = claims->Find(kind, m_troop);
        partners.insert(partners.end(), list.begin(), list.end());
    }
    // In troop order, as the walk over every troop takes them; a copy, since moving a partner
    // may change the lists.
    std::sort(partners.begin(), partners.end());
    return partners;
}

void KVWCPartnerMoveRequest::Run()
{
    KVWCGame& game = *g_game;
    if (!IsCamp(m_camp)) {
        return;
    }
    for (const int i : Partners()) {
        KVWCTroop& partner = game.GetTroop(m_camp, i);
        const int kind = GetThinkTargetKind(partner);
        if (i == m_troop || !partner.IsUsed() || !game.CanTroopAct(m_camp, i, false) ||
            (kind != THINK_KIND_JOIN_INFANTRY && kind != THINK_KIND_FOLLOW_TROOP &&
             kind != THINK_KIND_FOLLOW_CARRIER) ||
            GetThinkTargetField(partner, THINK_TARGET_INDEX) != m_troop) {
            continue;
        }
        const KVWCWeapon* weapon = partner.GetWeapon();
        if (weapon == nullptr) {
            continue;
        }
        if (m_moverSearch == nullptr) {
            // The meeting pickers ask the mover's costs only of the hexes near its goal.
            std::vector<KVWCHexPos> meetingHexes;
            KVWCHexListCollector collector(meetingHexes);
            collector.Scan(m_targetColumn, m_targetRow, kMeetingRadius);
            std::vector<int> costs;
            m_moverSearch = TroopSearch(m_camp, m_troop, 0, 0, 0, 0);
            m_moverSearch->SetOrigin(m_originColumn, m_originRow);
            m_moverSearch->ComputeDistancesTo(meetingHexes, costs);
        }
        auto own = TroopSearch(m_camp, i, 1, 1, 1, 1);
        own->Compute();
        own->MarkStoppable(false);
        own->ClearStoppable(m_targetColumn, m_targetRow); // never on the mover's goal
        // Tanks and troops of the first unit class keep a ring of room around the goal.
        const bool close = weapon->GetUnitClass() != UNIT_CLASS_FIXED_WING &&
                           weapon->kind != WEAPON_KIND_MBT &&
                           weapon->kind != WEAPON_KIND_TANK_DESTROYER;
        KVWCTargetwardHexPicker meeting(m_camp, *m_moverSearch, *own);
        if (close) {
            meeting.Scan(m_targetColumn, m_targetRow, 1);
        }
        KVWCTargetwardHexPicker wider(m_camp, *m_moverSearch, *own);
        if (!meeting.HasBest()) {
            wider.Scan(m_targetColumn, m_targetRow, kMeetingRadius);
        }
        const KVWCTargetwardHexPicker& found = meeting.HasBest() ? meeting : wider;
        // A partner already on its meeting hex stays without being ordered: a move to its own
        // hex would only mark it moved, and it would lose its own row (an attack, or making
        // room on the building the mover is to take).
        if (!found.HasBest() ||
            (found.GetBestColumn() == partner.column && found.GetBestRow() == partner.row)) {
            continue;
        }
        MovePartner(m_camp, i, found.GetBestColumn(), found.GetBestRow(), *own);
    }
}
