/// @file
/// The buildings a camp takes on its way to the target camp's capital, in order: buildings on
/// both capitals' routes, balanced between airports and factories, interleaved with the target
/// camp's own buildings.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/camp_queries.h"

class KVWCRouteSearch;

class KVWCCapitalRoutePlan {
public:
    KVWCCapitalRoutePlan();
    ~KVWCCapitalRoutePlan();
    KVWCCapitalRoutePlan(const KVWCCapitalRoutePlan&) = delete;
    KVWCCapitalRoutePlan& operator=(const KVWCCapitalRoutePlan&) = delete;

    /// Rebuilds the order for @p camp toward the camp record's target camp.
    void Update(int camp);
    /// Appends the building indices of the order, in order: filter 0 all; 1 unowned buildings
    /// on no camp's territory, the camp's own or a code above 8; 2 buildings whose hex does not
    /// pass the territory relation B for the plan's camp.
    void CollectOrder(std::vector<int>& out, int filter) const;

    int GetCamp() const { return m_camp; }
    int GetOrderLength() const { return m_orderLength; }
    /// Building index + 1 at @p place of the order, 0 past its end.
    int GetOrderEntry(int place) const;
    /// 1-based place of building @p building in the order, 0 when not in it.
    int GetTakenMark(int building) const;
    const std::vector<KVWCSixByteEntry>& GetMidwayList() const { return m_midway; }
    const std::vector<KVWCSixByteEntry>& GetNearList() const { return m_near; }
    const std::vector<KVWCSixByteEntry>& GetTargetList() const { return m_target; }

private:
    void ReleaseSearches();
    /// Fills the lists from the buildings that @p accept picks (by building index).
    template <class Accept> void CollectCandidates(int target, int distance, Accept accept);
    void Take(int building);
    /// Takes one building of @p list by the kind balance.
    void TakeFrom(std::vector<KVWCSixByteEntry>& list);
    void TakeFromTargetList();

    std::vector<uint16_t> m_taken; ///< per building: its 1-based place in the order, 0 none
    std::vector<uint16_t> m_order; ///< building index + 1, filled from the front
    std::unique_ptr<KVWCRouteSearch> m_searchA; ///< from the camp's capital, during an update
    std::unique_ptr<KVWCRouteSearch> m_searchB; ///< from the target camp's capital
    int m_camp = 0;
    std::vector<KVWCSixByteEntry> m_midway; ///< value: min(d1, d2) × 100 / max(d1, d2)
    std::vector<KVWCSixByteEntry> m_near;   ///< value: d1
    std::vector<KVWCSixByteEntry> m_target; ///< the target camp's buildings, value d1
    int m_orderLength = 0;
    int m_airportsTaken = 0;  ///< buildings of terrain 35
    int m_factoriesTaken = 0; ///< buildings of terrain 37
};
