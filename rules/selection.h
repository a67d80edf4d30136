/// @file
/// The selection: the troop or building the person (or the computer player) has selected on the
/// map and the command being built for it, its move range, planned route and marked targets.
/// Held by the game object, not saved. The command effects act on the selected troop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/hex.h"
#include "rules/route_search.h"

/// Owner code of a selection whose index is a building.
inline constexpr int kSelectionBuilding = 200;

/// One way-point of a planned route.
struct KVWCWayPoint {
    int32_t column;
    int32_t row;
    uint16_t cost;       ///< movement points spent up to here
    uint16_t pathLength; ///< length of the path list before this way-point's leg
};

struct KVWCSelection {
    static constexpr uint8_t kEvaluateResults = 1; ///< the camps' results may have changed
    static constexpr uint8_t kUpdateSight = 4;     ///< the camps' sight is to be recomputed

    uint16_t command = 0;        ///< a command code; CMD_SELECT_MOVE: selected, no command yet
    uint16_t second = 0;         ///< a second value, 0
    int32_t owner = -1;          ///< owner code of the selected troop, kSelectionBuilding; -1
    int32_t index = -1;          ///< its index
    uint8_t active = 0;          ///< 1 while something is selected
    uint8_t computerCommand = 0; ///< 1 while the command comes from the computer player
    /// The selection's move range: its own search, or one the computer player prepared; null.
    const KVWCRouteSearch* routeSearch = nullptr;
    /// The search the selection made itself (the person's selections), or null.
    std::unique_ptr<KVWCRouteSearch> ownSearch;
    const KVWCRouteSearch* baseSearch = nullptr; ///< the search the way-points are tested in
    int32_t fullMovePoints = 0;
    int32_t secondMovePoints = 0;        ///< the fast move
    std::vector<KVWCHexPos> path;        ///< the hexes of the planned route
    std::vector<KVWCWayPoint> wayPoints; ///< the planned route's way-points
    std::vector<int32_t> markedTroops;   ///< troop indices picked for the command
    std::vector<int32_t> groupTroops;    ///< troops that receive an automatic move together
    /// What the command's end must do: kEvaluateResults, kUpdateSight.
    uint8_t resultsFlags = 0;
    uint8_t groupRoute = 0;              ///< the group's automatic-move route is being set
    uint8_t groupFollow = 0;             ///< the group follows a troop
    uint8_t battleResultsChanged = 0;    ///< the battle results window is to be refreshed
    uint8_t situationChanged = 0;        ///< the situation window is to be refreshed

    /// Whether troop (@p owner, @p index) is the selected troop.
    bool IsSelected(int ownerCode, int troopIndex) const
    {
        return owner == ownerCode && index == troopIndex;
    }
};
