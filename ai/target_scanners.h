/// @file
/// The target and placement searches that the rules, the game state and the map view share with
/// the computer player: the troops a troop could attack from a hex, the hexes a missile or
/// bomber can strike, clusters of enemy ground troops, the hexes within a weapon's reach where a
/// troop command can act, and the hex on which an arriving reinforcement is placed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ai/hex_ring_scanner.h"

class KVWCRouteSearch;

/// A troop address in 4 bytes: owner code in the low half, troop index in the high half.
struct KVWCTroopRef {
    int16_t owner;
    int16_t index;
};
static_assert(sizeof(KVWCTroopRef) == 4, "troop reference is 4 bytes");

/// The enemy troops that troop (owner, index) could attack if it stood on (column, row), in scan
/// order: ring by ring from the centre, within a hex in stack order. @p afterMove says that the
/// troop first moves there (only slots usable after a move count).
class KVWCAttackTargetScanner : public KVWCHexRingScanner {
public:
    KVWCAttackTargetScanner(int owner, int index, int column, int row, bool afterMove);
    ~KVWCAttackTargetScanner() override;

    /// Scans with the troop's longest range.
    void Run();
    const std::vector<KVWCTroopRef>& GetTargets() const { return m_targets; }
    /// The water search of the troop's torpedoes, null without torpedoes that reach beyond 1.
    const KVWCRouteSearch* GetTorpedoSearch() const { return m_torpedoSearch.get(); }

protected:
    void Visit(int column, int row) override;

private:
    int m_owner;
    int m_index;
    int m_column;
    int m_row;
    bool m_afterMove;
    std::unique_ptr<KVWCRouteSearch> m_torpedoSearch;
    std::vector<KVWCTroopRef> m_targets;
};

/// The hexes a shooting weapon (missile or bomb load) can strike when launched from a hex. Mode
/// 0 ends at the first accepted hex; mode 1 collects every accepted hex, nearest ring first
/// (later hexes of a ring first among equal rings). With the mark flag the accepted hexes get
/// cell mark 4 instead of results.
class KVWCShootTargetScanner : public KVWCHexRingScanner {
public:
    KVWCShootTargetScanner(int camp, int weaponId, int column, int row, int mode);
    ~KVWCShootTargetScanner() override;

    /// Scans with the weapon's flight range (its first pack's fuel).
    void Run();
    int GetRange() const { return m_range; }
    /// Accepted hexes, whether marked or collected.
    int GetAcceptedCount() const { return m_accepted; }
    void SetMarkFlag(bool mark) { m_mark = mark ? 1 : 0; }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    int m_weaponId;
    int m_column;
    int m_row;
    int m_mode;
    int m_range = 0;
    uint8_t m_mark = 0;
    int m_accepted = 0;
    std::unique_ptr<KVWCRouteSearch> m_search;
};

/// The hexes where a shooting weapon would hit at least four enemy ground troops on and around
/// the hex, in ring order.
class KVWCClusterTargetScanner : public KVWCHexRingScanner {
public:
    KVWCClusterTargetScanner(int camp, int weaponId, int column, int row);
    ~KVWCClusterTargetScanner() override;

    void Run();
    int GetRange() const { return m_range; }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_weaponId;
    int m_column;
    int m_row;
    int m_range = 0;
    std::unique_ptr<KVWCRouteSearch> m_search;
};

/// The hexes within a troop's reach on which its command can act (the destroy target test).
/// With the filter flag only slots usable after a move count for the reach.
class KVWCActionTargetScanner : public KVWCHexRingScanner {
public:
    KVWCActionTargetScanner(int owner, int index, int column, int row, bool filter);

    virtual void Run();

protected:
    void Visit(int column, int row) override;

    int m_owner;
    int m_index;
    int m_column;
    int m_row;
    bool m_filter;
};

/// The same within the range of one weapon slot; a slot that does not fire at adjacent hexes
/// skips the centre and ring 1.
class KVWCWeaponRangeScanner : public KVWCActionTargetScanner {
public:
    KVWCWeaponRangeScanner(int owner, int index, int column, int row, int slot);

    void Run() override;

private:
    int m_slot;
};

/// Only whether the weapon slot has any target: stops at the first.
class KVWCWeaponRangeProbe : public KVWCWeaponRangeScanner {
public:
    using KVWCWeaponRangeScanner::KVWCWeaponRangeScanner;

protected:
    void Visit(int column, int row) override;
};

/// The hex on which an arriving reinforcement (owner, index) is placed; its user scans from the
/// troop's hex with radius 10 and takes the first result. The extra value is the building index
/// + 1 when the troop is to enter a building, 0 for a hex.
class KVWCArrivalHexScanner : public KVWCHexRingScanner {
public:
    KVWCArrivalHexScanner(int owner, int index);

    /// Whether a hosting building of the troop's camp may be entered (the troop's stored bit).
    void SetBuildingEntry(bool allowed) { m_buildingEntry = allowed ? 1 : 0; }

protected:
    void Visit(int column, int row) override;

private:
    bool IsFreeHex(int column, int row) const;

    int m_owner;
    int m_moveType = 0;
    int m_domain = 0;
    int m_unitClass = 0;
    int m_territory = 0;
    uint8_t m_buildingEntry = 0;
};

/// Collects the free hexes of the nearest ring that holds any within cost @p limit of a computed
/// route search, cheapest first.
class KVWCRouteCostRanker : public KVWCHexRingScanner {
public:
    KVWCRouteCostRanker(const KVWCRouteSearch& search, int limit);

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    const KVWCRouteSearch& m_search;
    int m_limit;
    int m_savedRing;
};

/// The reached hex farthest (@p farthest) or nearest along a computed route search; column and
/// row -1 when none.
class KVWCNearestReachFinder : public KVWCHexRingScanner {
public:
    KVWCNearestReachFinder(const KVWCRouteSearch& search, bool farthest);

    int GetBestColumn() const { return m_bestColumn; }
    int GetBestRow() const { return m_bestRow; }

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_search;
    bool m_farthest;
    int m_bestColumn = -1;
    int m_bestRow = -1;
    int m_best;
};

/// The hex stoppable in search B that is nearest along search A (a search from the
/// destination), ties broken by B's cost; the walk ends after the ring of the first find. Column
/// and row -1 when none.
class KVWCBestReachFinder : public KVWCHexRingScanner {
public:
    KVWCBestReachFinder(const KVWCRouteSearch& a, const KVWCRouteSearch& b);

    int GetBestColumn() const { return m_bestColumn; }
    int GetBestRow() const { return m_bestRow; }

protected:
    void Visit(int column, int row) override;

private:
    const KVWCRouteSearch& m_a;
    const KVWCRouteSearch& m_b;
    int m_bestColumn = -1;
    int m_bestRow = -1;
    int m_savedRing = 1000;
    int m_bestA = 1000;
    int m_bestB = 1000;
};
