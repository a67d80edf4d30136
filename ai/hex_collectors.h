/// @file
/// The reachable-hex collectors and best-hex pickers of the computer player: ring scans over a
/// computed route search that list the hexes a troop can use, or keep the single best one in
/// their own fields (column and row -1 while there is none).
#pragma once

#include <cstdint>

#include "ai/hex_ring_scanner.h"

class KVWCRouteSearch;
class KVWCWeapon;

/// A picker's kept hex.
class KVWCBestHexPicker : public KVWCHexRingScanner {
public:
    int GetBestColumn() const { return m_bestColumn; }
    int GetBestRow() const { return m_bestRow; }
    bool HasBest() const { return m_bestColumn >= 0; }

protected:
    void Keep(int column, int row)
    {
        m_bestColumn = column;
        m_bestRow = row;
    }

    int m_bestColumn = -1;
    int m_bestRow = -1;
};

/// The nearest hex where the troop may end its move: any hex of a nearer ring beats a cheaper
/// one of a farther ring; the walk ends one ring after the first hex taken.
class KVWCNearestStopHexPicker : public KVWCBestHexPicker {
public:
    explicit KVWCNearestStopHexPicker(const KVWCRouteSearch& search) : m_search(search) { }

    uint8_t allowNextToEnemy = 0;
    int32_t limit = 10000; ///< largest route distance taken
    uint8_t safeMode = 0;  ///< 1: only hexes off every threat, measured by the safe distance

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_search;
    int m_bestRing = 10000;
    int m_bestDistance = 10000;
};

/// The base of the collectors of free hexes within a troop's move points, scored by the
/// target capital's distance (nearest first).
class KVWCTroopReachCollector : public KVWCHexRingScanner {
public:
    KVWCTroopReachCollector(const KVWCRouteSearch& search, int owner, int troop);

protected:
    /// Reached within the move points, with the troop's domain slot free.
    bool IsFreeWithinReach(int column, int row) const;
    /// Appends the hex with the target capital's distance as its score.
    void AddByTargetDistance(int column, int row);
    int Finish() override;

    const KVWCRouteSearch& m_search;
    const KVWCWeapon* m_weapon;
    int m_camp;
    int m_movePoints;
    int m_domain = 0;
    int m_moveKind = 0;
    int m_targetCamp;
};

/// Free hexes that no attack coverage of the troop's enemies touches within the weapon's probe
/// radius (its second rating against its best target class).
class KVWCUncoveredHexCollector : public KVWCTroopReachCollector {
public:
    KVWCUncoveredHexCollector(const KVWCRouteSearch& search, int owner, int troop);

protected:
    void Visit(int column, int row) override;

private:
    int m_targetClass = 0;
    int m_probeRadius = 0;
};

/// Free hexes with no friendly troop of the same weapon kind within the weapon's largest target
/// rating.
class KVWCLoneKindHexCollector : public KVWCTroopReachCollector {
public:
    KVWCLoneKindHexCollector(const KVWCRouteSearch& search, int owner, int troop);

protected:
    void Visit(int column, int row) override;

private:
    int m_probeRadius = 0;
};

/// Safe stopping hexes away from the scan centre: the first found stays first, and only hexes
/// cheaper than it (or as cheap and nearer the camp's capital) follow.
class KVWCSafeHexCollector : public KVWCHexRingScanner {
public:
    KVWCSafeHexCollector(int camp, const KVWCRouteSearch& search);

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    const KVWCRouteSearch& m_search;
};

/// Temporary bridges and bridges outside friendly territory whose loss would not cut their
/// area: the result is the cheapest neighbour to attack from, the extra value the bridge hex.
class KVWCRoadHexApproachCollector : public KVWCHexRingScanner {
public:
    KVWCRoadHexApproachCollector(int camp, const KVWCRouteSearch& search, int limit)
        : m_camp(camp), m_search(search), m_limit(limit)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    const KVWCRouteSearch& m_search;
    int m_limit;
};

/// Laid roads whose durability is at most the threshold: with the open-end flag one result per
/// road side that leads nowhere, otherwise the laid roads under a strong enemy ground troop.
class KVWCRoadMarkerHexCollector : public KVWCHexRingScanner {
public:
    KVWCRoadMarkerHexCollector(int camp, int threshold, bool openEnd)
        : m_camp(camp), m_threshold(threshold), m_openEnd(openEnd)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    int m_threshold;
    bool m_openEnd;
};

/// The hex stoppable in search B that search A reaches cheapest; ties by the target capital's
/// distance (move type 14), then by B's distance.
class KVWCTargetwardHexPicker : public KVWCBestHexPicker {
public:
    KVWCTargetwardHexPicker(int camp, const KVWCRouteSearch& a, const KVWCRouteSearch& b);

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_a;
    const KVWCRouteSearch& m_b;
    int m_targetCamp = -1;
    int m_bestA = 10000;
    int m_bestCamp = 10000;
    int m_bestB = 10000;
};

/// Reached hexes of the movement set that the weapon may stand on, ring by ring until a ring
/// reaches nothing.
class KVWCWeaponReachHexCollector : public KVWCHexRingScanner {
public:
    KVWCWeaponReachHexCollector(const KVWCWeapon& weapon, int camp, const KVWCRouteSearch& search);

protected:
    void Visit(int column, int row) override;

private:
    const KVWCWeapon& m_weapon;
    int m_camp;
    const KVWCRouteSearch& m_search;
};

/// Reached hexes of one area with terrain flag 0x10 below the distance limit, shuffled.
class KVWCAreaHexCollector : public KVWCHexRingScanner {
public:
    KVWCAreaHexCollector(int camp, const KVWCRouteSearch& search, int limit, int area)
        : m_camp(camp), m_search(search), m_limit(limit), m_area(area)
    {
    }

    /// 1: the coast where a ship sets cargo down for an area it cannot enter: hexes the ship may
    /// stop on and foot troops stand on (shallows), in the area or beside it.
    uint8_t coast = 0;

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    const KVWCRouteSearch& m_search;
    int m_limit;
    int m_area;
};

/// Stoppable hexes within the distance limit, cheapest first.
class KVWCStoppableHexCollector : public KVWCHexRingScanner {
public:
    KVWCStoppableHexCollector(int camp, int limit, const KVWCRouteSearch& search)
        : m_camp(camp), m_limit(limit), m_search(search)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    int m_limit;
    const KVWCRouteSearch& m_search;
};

/// Reached hexes within the limit in walk order; the extra value is the route distance.
class KVWCRouteHexCollector : public KVWCHexRingScanner {
public:
    explicit KVWCRouteHexCollector(const KVWCRouteSearch& search) : m_search(search) { }

    int32_t limit = 65535;

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_search;
};

/// Stoppable hexes within the limit holding a building of the camp; extra: building index + 1.
class KVWCOwnBuildingHexCollector : public KVWCHexRingScanner {
public:
    KVWCOwnBuildingHexCollector(int camp, int limit, const KVWCRouteSearch& search)
        : m_camp(camp), m_limit(limit), m_search(search)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_limit;
    const KVWCRouteSearch& m_search;
};

/// A reached hex without a building near the camp's capital, with a random spread of 0-10; with
/// the stop flag only hexes where the troop may end its move.
class KVWCFreeHexPicker : public KVWCBestHexPicker {
public:
    KVWCFreeHexPicker(int camp, int moveKind, const KVWCRouteSearch& search, bool stoppableOnly)
        : m_camp(camp), m_moveKind(moveKind), m_search(search), m_stoppableOnly(stoppableOnly)
    {
    }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_moveKind;
    const KVWCRouteSearch& m_search;
    bool m_stoppableOnly;
    uint32_t m_best = 0xFFFFFFFFu;
};

/// The reached hexes nearest to the camp's capital; Finish picks one of them at random.
class KVWCNearestTargetHexCollector : public KVWCBestHexPicker {
public:
    KVWCNearestTargetHexCollector(int camp, int moveKind, const KVWCRouteSearch& search)
        : m_camp(camp), m_moveKind(moveKind), m_search(search)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    int m_moveKind;
    const KVWCRouteSearch& m_search;
    uint32_t m_best = 0xFFFFFFFFu;
};

/// A random reached hex without a known mine field.
class KVWCSafeTargetHexPicker : public KVWCBestHexPicker {
public:
    explicit KVWCSafeTargetHexPicker(const KVWCRouteSearch& search) : m_search(search) { }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    const KVWCRouteSearch& m_search;
};

/// The first reached hex of the walk.
class KVWCReachFirstFinder : public KVWCBestHexPicker {
public:
    explicit KVWCReachFirstFinder(const KVWCRouteSearch& search) : m_search(search) { }

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_search;
};

/// The stoppable free hex nearest the centre by hex distance, then by route distance. The
/// option value keeps production room at the centre (a capital): 1 leaves the centre hex free,
/// 2 the centre and its six neighbours.
class KVWCClosestStopHexPicker : public KVWCBestHexPicker {
public:
    KVWCClosestStopHexPicker(int owner, int troop, const KVWCRouteSearch& search);

    int32_t optionValue = 0;
    /// When set, no hex of a building that no friendly camp owns (one the camp's capture troops
    /// are to take, and cannot while a troop stands on it).
    bool keepOffOpenBuildings = false;

protected:
    void Visit(int column, int row) override;

private:
    int m_owner;
    int m_troop;
    const KVWCRouteSearch& m_search;
    int m_domain = 0;
    int m_bestHexDistance = 10000;
    int m_bestDistance = 10000;
};

/// The cheapest safe stopping hex (the first on ties).
class KVWCNearestSafeHexPicker : public KVWCBestHexPicker {
public:
    /// @p distanceMode 1 measures by GetDistanceAt, 0 by GetDistance.
    KVWCNearestSafeHexPicker(const KVWCRouteSearch& search, int distanceMode)
        : m_search(search), m_distanceMode(distanceMode)
    {
    }

    uint8_t allowNextToEnemy = 0;
    uint8_t safeMode = 0;
    uint8_t noClassBNeighbour = 0; ///< 1: not next to class-B terrain
    int32_t limit = 10000;

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_search;
    int m_distanceMode;
    int m_bestDistance = 10000;
};

/// The reached hex of the nearest ring (cheapest on that ring) on terrain of class A or B when
/// asked, off known mines, and with no troop of the camp of the weapon kind within the probe
/// radius (kind 57: no probe).
class KVWCRingNearestHexPicker : public KVWCBestHexPicker {
public:
    KVWCRingNearestHexPicker(int camp, const KVWCRouteSearch& search, int probeRadius)
        : m_camp(camp), m_search(search), m_probeRadius(probeRadius)
    {
    }

    int32_t weaponKind = 57;
    uint8_t terrainAFlag = 0;
    uint8_t terrainBFlag = 0;

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    const KVWCRouteSearch& m_search;
    int m_probeRadius;
    int m_bestRing = 10000;
    int m_bestDistance = 10000;
};

/// Where two troops meet soonest: turns of both ways by their per-turn moves.
class KVWCTransportPicker : public KVWCBestHexPicker {
public:
    KVWCTransportPicker(int ownerA, int troopA, int ownerB, int troopB, const KVWCRouteSearch& a,
                        const KVWCRouteSearch& b);
    int GetBestTurns() const { return m_bestTurns; }

protected:
    /// Keeps the hex when @p turns are fewer, or as many with a smaller @p distanceB.
    void Offer(int column, int row, int turns, int distanceB);
    /// The per-turn moves of a troop: the grade of its pack.
    static int PerTurnMoves(int owner, int troop);

    int m_ownerA;
    int m_troopA;
    const KVWCRouteSearch& m_a;
    const KVWCRouteSearch& m_b;
    int m_movesA = 0;
    int m_movesB = 0;
    int m_bestTurns = 1000;
    int m_bestDistance = 10000;
};

/// The meeting hex of a carrier A and a troop B: B's turns count one less once it needs any.
class KVWCTransportMeetingPicker : public KVWCTransportPicker {
public:
    using KVWCTransportPicker::KVWCTransportPicker;

protected:
    void Visit(int column, int row) override;
};

/// The pick-up hex where both may stop.
class KVWCTransportPickupPicker : public KVWCTransportPicker {
public:
    using KVWCTransportPicker::KVWCTransportPicker;

protected:
    void Visit(int column, int row) override;
};

/// Mine fields the camp knows (cell byte 10 the mine kind, byte 12 the knowing camps) that lie
/// between blocked neighbours, by the nearest safe distance of their neighbours.
class KVWCEdgeTerrainCollector : public KVWCHexRingScanner {
public:
    KVWCEdgeTerrainCollector(int camp, const KVWCRouteSearch& search, int limit)
        : m_camp(camp), m_search(search), m_limit(limit)
    {
    }

    uint8_t kind1Flag = 0; ///< 1: land mine fields
    uint8_t kind2Flag = 0; ///< 1: sea mine fields

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    const KVWCRouteSearch& m_search;
    int m_limit;
};

/// Open hexes with at least two known land mine hexes on or (all around) next to them.
class KVWCLandingHexCollector : public KVWCHexRingScanner {
public:
    KVWCLandingHexCollector(int camp, bool allAround) : m_camp(camp), m_allAround(allAround) { }

    uint8_t checkFlag = 1; ///< 0: mine hexes in a pact partner's territory do not count

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    bool CountsAsMine(int column, int row) const;

    int m_camp;
    bool m_allAround;
};

/// The first hex within the distance limit where the troop can be served: beside an own carrier
/// with supply cargo that can take it on board (kind 2, extra: that troop's reference), where an
/// own troop next to it can act on it (kind 0), or at a building that supplies it (with the
/// supply flag) or produces for it (kind 1). The hex is kept in the found flag and the fields.
class KVWCAttackPositionFinder : public KVWCBestHexPicker {
public:
    KVWCAttackPositionFinder(const KVWCRouteSearch& search, int owner, int troop, int limit,
                             int mode);

    uint8_t actFlag = 1;    ///< 1: the kind-0 test is made
    uint8_t supplyFlag = 0; ///< 1: a building must supply the troop, else produce for it
    int GetKind() const { return m_kindFound; }
    int32_t GetExtra() const { return m_extra; }

protected:
    void Visit(int column, int row) override;

private:
    void Take(int column, int row, int kind, int32_t extra);

    const KVWCRouteSearch& m_search;
    int m_owner;
    int m_troop;
    int m_limit;
    int m_mode;
    int m_kindFound = -1;
    int32_t m_extra = 0;
};
