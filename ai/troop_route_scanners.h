/// @file
/// The troop route searches of the think actions: ring scans bound to one troop and one route
/// search of it, each looking for the hex or building a troop should go to among the hexes it
/// reaches this turn (a building to take, to repair or resupply at, a hex to withdraw to or to
/// approach the target camp by, a troop to merge with).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "data/hex.h"

struct KVWCBuilding;
class KVWCRouteSearch;
struct KVWCTroop;
class KVWCWeapon;

/// The base: the troop, its weapon, the movement limit (scan radius and the route search's
/// limit), the camp the computer chose as target and the move type its distances use.
class KVWCTroopRouteScanner : public KVWCHexRingScanner {
public:
    /// The troop's move points as the limit; without @p search one is made from its hex.
    KVWCTroopRouteScanner(int owner, int troop, KVWCRouteSearch* search);
    /// Always a search of its own, started at (@p startColumn, @p startRow).
    KVWCTroopRouteScanner(int owner, int troop, int startColumn, int startRow, int limit);
    /// @p limit -1 means the troop's move points.
    KVWCTroopRouteScanner(int owner, int troop, int limit, KVWCRouteSearch* search);
    ~KVWCTroopRouteScanner() override;

    /// Scans around (@p column, @p row).
    int ScanAt(int column, int row, int radius) { return Scan(column, row, radius); }
    /// Scans from the troop's hex with the movement limit as radius.
    int ScanFromTroop();
    const KVWCRouteSearch& GetSearch() const { return *m_search; }
    int GetMovementLimit() const { return m_limit; }
    /// The user's request for strictly better hexes only (KVWCFallbackHexFinder) or the best
    /// hex only (KVWCRepairBuildingFinder).
    void SetFoundFlag(bool on) { m_found = on ? 1 : 0; }

protected:
    /// The target camp's distance of the hex by the distance kind; -1 without one.
    int CampDistance(int column, int row) const;
    int RouteDistance(int column, int row) const;
    int OwnerCamp() const;
    /// A threat grid (width × height bytes) of the hexes within the reach of a seen enemy troop
    /// that attacks high or low flying targets.
    void BuildThreatGrid();
    bool IsThreatened(int column, int row) const;

    uint8_t m_ownsSearch = 0;
    int m_owner;
    int m_troopIndex;
    const KVWCTroop* m_troop;
    const KVWCWeapon* m_weapon;
    int m_limit = 0;
    int m_targetCamp = -1;
    int m_distanceKind = 0;
    KVWCRouteSearch* m_search = nullptr;
    std::vector<uint8_t> m_threat; ///< empty without a threat grid

private:
    void SetUp(int limit, KVWCRouteSearch* search, bool start, int startColumn, int startRow);
};

/// The hex a troop withdraws to: toward the target capital's side, clear of enemy fire, never
/// the scan centre, the excluded hex or (without stowage and production beside the capital) the
/// camp's capital; the best-scored first.
class KVWCFallbackHexFinder : public KVWCTroopRouteScanner {
public:
    KVWCFallbackHexFinder(int owner, int troop, int limit, int building, int excludedColumn,
                          int excludedRow, KVWCRouteSearch* search);
    /// Scans around the constructor's building: radius 5 when it has an owner, else 3.
    int ScanAroundBuilding();

protected:
    void Prepare() override;
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_building;
    KVWCHexPos m_excludedA;
    KVWCHexPos m_excludedB;
    bool m_enemyBuildingNear = false;
    int m_centreDistance = 0;
};

/// Buildings to capture: unowned or an enemy's, scored by the building's worth.
class KVWCCaptureTargetFinder : public KVWCTroopRouteScanner {
public:
    KVWCCaptureTargetFinder(int owner, int troop, int limit, KVWCRouteSearch* search);

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_lookAhead;
};

/// Buildings by their owner, farthest from the target capital first.
class KVWCBuildingByOwnerFinder : public KVWCTroopRouteScanner {
public:
    KVWCBuildingByOwnerFinder(int owner, int troop, int limit, KVWCRouteSearch* search)
        : KVWCTroopRouteScanner(owner, troop, limit, search)
    {
    }
    void AcceptUnownedAndOther()
    {
        acceptUnowned = 1;
        acceptOther = 1;
    }

    uint8_t acceptUnowned = 0;
    uint8_t acceptFriendly = 0;
    uint8_t acceptOwn = 0;
    uint8_t acceptOther = 0;

protected:
    void Visit(int column, int row) override;
    int Finish() override;
};

/// Buildings of enemies (enemy flag 1) or unowned ones, nearest first with scattered ties.
class KVWCEnemyBuildingHexFinder : public KVWCTroopRouteScanner {
public:
    KVWCEnemyBuildingHexFinder(int owner, int troop, KVWCRouteSearch* search)
        : KVWCTroopRouteScanner(owner, troop, search)
    {
    }

    uint8_t enemyFlag = 0;

protected:
    void Visit(int column, int row) override;
    int Finish() override;
};

/// Hexes toward the target capital, each no farther from it than the one met before, off zones
/// of control and enemy fire.
class KVWCApproachHexFinder : public KVWCTroopRouteScanner {
public:
    KVWCApproachHexFinder(int owner, int troop, int limit, KVWCRouteSearch* search);

protected:
    void Visit(int column, int row) override;
    int Finish() override;
};

/// Hexes from which a building of the owners in the mask can be attacked: the building's hex,
/// or for a ground troop a hex beside a bridge, dam or tunnel.
class KVWCBuildingAssaultHexFinder : public KVWCTroopRouteScanner {
public:
    KVWCBuildingAssaultHexFinder(int owner, int troop, int limit, KVWCRouteSearch* search,
                                 int ownerMask, int nearRings);

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    bool IsTargetBuilding(const KVWCBuilding* building, bool& bridgeLike) const;

    int m_ownerMask;
    int m_nearRings;
};

/// Damaged buildings to restore, nearest first.
class KVWCBuildingValueFinder : public KVWCTroopRouteScanner {
public:
    KVWCBuildingValueFinder(int owner, int troop, int limit, KVWCRouteSearch* search);

    uint8_t ownTerritoryFlag = 0;

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_lookAhead;
};

/// Buildings that repair the troop, nearest first; with the found flag only the nearest.
class KVWCRepairBuildingFinder : public KVWCTroopRouteScanner {
public:
    KVWCRepairBuildingFinder(int owner, int troop, int limit, KVWCRouteSearch* search);

    uint8_t checkFlag = 0;

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_unitClass;
};

/// Buildings that supply the troop's unit class (or army bases), nearest first.
class KVWCResupplyBuildingFinder : public KVWCTroopRouteScanner {
public:
    KVWCResupplyBuildingFinder(int owner, int troop, int limit, KVWCRouteSearch* search);

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_unitClass;
};

/// Reached hexes that a given weapon may stand on, nearest first.
class KVWCEnterableHexFinder : public KVWCTroopRouteScanner {
public:
    KVWCEnterableHexFinder(int owner, int troop, int startColumn, int startRow, int limit,
                           const KVWCWeapon& weapon)
        : KVWCTroopRouteScanner(owner, troop, startColumn, startRow, limit), m_enterer(weapon)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    const KVWCWeapon& m_enterer;
};

/// Own troops that have moved and can take this troop's members, the largest sum first; the
/// extra value is the partner's reference (index << 16 | owner).
class KVWCMergePartnerFinder : public KVWCTroopRouteScanner {
public:
    KVWCMergePartnerFinder(int owner, int troop, KVWCRouteSearch* search)
        : KVWCTroopRouteScanner(owner, troop, search)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;
};
