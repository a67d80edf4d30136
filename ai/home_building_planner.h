/// @file
/// Which capturing troop goes to which building of the capital route plan (the home building),
/// on its own or with the carrier that chose to carry it, and how a troop's partners follow it
/// when it moves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class KVWCRouteSearch;

#pragma pack(push, 1)
/// One candidate troop with the buildings it reaches, 74 bytes: up to twelve slots of
/// (building + 1, turns, distance), filled from the front; building 0 marks a free slot.
struct KVWCHomeBuildingTask {
    uint16_t troop;
    struct Slot {
        uint16_t buildingPlusOne;
        uint16_t turns;
        uint16_t distance;
    } slots[12];
};
#pragma pack(pop)
static_assert(sizeof(KVWCHomeBuildingTask) == 74, "a home-building task is 74 bytes");

/// Gives the first buildings of the camp's capital route plan the capture troop that gets there
/// soonest (its home-building word); run for the script's planner row.
class KVWCHomeBuildingPlanner {
public:
    /// @p kind is the camp's strategy, the filter of the capital route plan.
    KVWCHomeBuildingPlanner(int camp, int kind);
    ~KVWCHomeBuildingPlanner();
    KVWCHomeBuildingPlanner(const KVWCHomeBuildingPlanner&) = delete;
    KVWCHomeBuildingPlanner& operator=(const KVWCHomeBuildingPlanner&) = delete;

    void Run();

    /// How many of @p planned buildings @p captureTroops capture troops serve: half the troops
    /// rounded up, at most the plan's and at most 12.
    static int CountServed(int captureTroops, int planned);

private:
    bool IsCandidate(int troop) const;

    int m_camp;
    int m_kind;
    std::unique_ptr<KVWCHomeBuildingTask[]> m_tasks;
    int m_taskCount = 0;
};

/// How many turns a troop needs to reach a building: by its own way, or by the way of its
/// carrier (pick up, carry, set down, walk).
class KVWCTroopTravelEstimate {
public:
    /// For the estimates of @p buildings: a troop without a carrier then finds only its ways to
    /// them. The game must not change while the estimate lives.
    KVWCTroopTravelEstimate(int camp, int troop, const std::vector<int>& buildings);
    ~KVWCTroopTravelEstimate();

    /// True when the building can be reached, with @p turns and @p distance written.
    bool Estimate(int building, int& turns, int& distance);
    /// Whether the last estimate went by the carrier.
    bool IsByCarrier() const { return m_byCarrier; }

private:
    /// The troop's own cost to @p building's hex, -1 unreached.
    int OwnDistance(int building);
    /// Computes the troop's whole search when it is not computed yet.
    void ComputeOwn();

    int m_camp;
    int m_troop;
    bool m_byCarrier = false;
    bool m_ownComputed = false;
    /// The buildings the troop's ways were found to, and their costs.
    std::vector<int> m_aimedBuildings;
    std::vector<int> m_aimedDistances;
    std::unique_ptr<KVWCRouteSearch> m_own;
    std::unique_ptr<KVWCRouteSearch> m_carrier;
    int m_carrierIndex = -1;
};

/// The way of a passenger by its carrier to a building: all results -1 when there is none.
class KVWCCarrierLegEstimate {
public:
    KVWCCarrierLegEstimate(int camp, int building, int carrier, int passenger,
                           const KVWCRouteSearch& carrierSearch,
                           const KVWCRouteSearch& passengerSearch)
        : m_camp(camp),
          m_building(building),
          m_carrier(carrier),
          m_passenger(passenger),
          m_carrierSearch(carrierSearch),
          m_passengerSearch(passengerSearch)
    {
    }

    void Compute();

    int turns = -1;
    int distance = -1;
    int unloadColumn = -1;
    int unloadRow = -1;
    int pickupColumn = -1;
    int pickupRow = -1;

private:
    int m_camp;
    int m_building;
    int m_carrier;
    int m_passenger;
    const KVWCRouteSearch& m_carrierSearch;
    const KVWCRouteSearch& m_passengerSearch;
};

/// Filed for a troop about to move: every troop of the camp that chose the mover as its partner
/// (think-target kinds 6, 14 and 15) goes to a hex near the mover's goal where they meet.
class KVWCPartnerMoveRequest {
public:
    KVWCPartnerMoveRequest(int camp, int troop, int originColumn, int originRow, int targetColumn,
                           int targetRow);
    ~KVWCPartnerMoveRequest();
    KVWCPartnerMoveRequest(const KVWCPartnerMoveRequest&) = delete;
    KVWCPartnerMoveRequest& operator=(const KVWCPartnerMoveRequest&) = delete;

    void Run();
    /// Frees the mover's search.
    void Release();

private:
    /// The troops that may have chosen the mover as their partner, in troop order.
    std::vector<int> Partners() const;
    int m_camp;
    int m_troop;
    int m_originColumn;
    int m_originRow;
    int m_targetColumn;
    int m_targetRow;
    std::unique_ptr<KVWCRouteSearch> m_moverSearch;
};
