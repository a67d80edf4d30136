/// @file
/// The think action classes of the script's action codes, and the code → class table. Each
/// class replaces some of Test1, Test2 and Perform of KVWCThinkAction; a Test1 continues a
/// think target of its kind chosen earlier, a Test2 chooses a new one.
#pragma once

#include <memory>
#include <vector>

#include "ai/think_action.h"

struct KVWCBuilding;

/// The action of @p code (1-54) for troop (@p camp, @p troop); null for a code without a class.
std::unique_ptr<KVWCThinkAction> CreateThinkAction(int code, int camp, int troop, int kind);

/// Runs the home-building planner of the camp once (the script's planner row).
void RunHomeBuildingPlanner(int camp, int kind);

// ---- Actions without a code ---------------------------------------------------------------------

/// Moves the troop to a hex: the finish of a move, and the targets of codes 3 and 4.
class KVWCThinkActionMoveToHex : public KVWCThinkAction {
public:
    KVWCThinkActionMoveToHex(int camp, int troop, int kind, int column, int row)
        : KVWCThinkAction(camp, troop, kind), m_column(column), m_row(row)
    {
    }
    bool Test1() override { return true; }
    void Perform() override;
    /// The move mode at the hex (plain unless set).
    void SetMode(int mode) { m_mode = mode; }
    /// No partner move request is filed for this move.
    void SetNoTransport() { m_noTransport = 1; }

private:
    int m_column;
    int m_row;
    int m_mode = THINK_MOVE_PLAIN;
};

/// One move of the think engine's deferred list, tried again after all rows; it is not put aside
/// a second time.
class KVWCThinkActionDeferredMove : public KVWCThinkAction {
public:
    KVWCThinkActionDeferredMove(int camp, int troop, int kind, const KVWCThinkDeferredMove& entry)
        : KVWCThinkAction(camp, troop, kind), m_entry(entry)
    {
        m_deferAllowed = 0;
    }
    bool Test1() override { return true; }
    void Perform() override;

private:
    KVWCThinkDeferredMove m_entry;
};

// ---- Areas, regions and objects of the analysis maps ----------------------------------------

/// Code 1: reconnaissance of the least seen regions (kind 1) or of an unowned building (kind 2).
class KVWCThinkActionAdvance : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// A troop outside the air turns back to the nearest point that refuels it when one more
    /// turn out would leave it too little fuel for the way back; whether it did.
    bool TurnsBackToRefuel();
};

/// Code 7: holds a region where the enemy is present and at most twice the camp's strength,
/// and that the troop can fight for.
class KVWCThinkActionHoldArea : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// The nearest hex of the held region from which the troop fires at one of its seen
    /// enemies; (-1, -1) when none.
    KVWCHexPos FindFiringHex() const;
};

/// Code 10: guards an own building toward the target camps.
class KVWCThinkActionGuardOwnBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 13: goes for a building chosen by draw, for a few turns only.
class KVWCThinkActionTimedBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 27: a carrier goes to the gathering area of an object of the analysis maps.
class KVWCThinkActionGoToObject : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    bool m_arrived = false;
};

/// Code 29: a carrier with cargo goes on to its object.
class KVWCThinkActionCarryToObject : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

/// Code 30: a carrier on its object with cargo waits there for the cargo to leave.
class KVWCThinkActionUnloadAtObject : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

/// Codes 51-53: a carrier returns to a building that hosts it; the variant says whose (A own,
/// B the camp's and its friends', C any building that is not an enemy's).
class KVWCThinkActionObject : public KVWCThinkAction {
public:
    KVWCThinkActionObject(int camp, int troop, int kind, int variant)
        : KVWCThinkAction(camp, troop, kind), m_variant(variant)
    {
    }
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    bool Accepts(int building) const;

    int m_variant;
};

/// Code 51: back to an own building.
class KVWCThinkActionObjectA : public KVWCThinkActionObject {
public:
    KVWCThinkActionObjectA(int camp, int troop, int kind)
        : KVWCThinkActionObject(camp, troop, kind, 0)
    {
    }
};

/// Code 52: back to a building of the camp or its friends.
class KVWCThinkActionObjectB : public KVWCThinkActionObject {
public:
    KVWCThinkActionObjectB(int camp, int troop, int kind)
        : KVWCThinkActionObject(camp, troop, kind, 1)
    {
    }
};

/// Code 53: back to any building that is not an enemy's.
class KVWCThinkActionObjectC : public KVWCThinkActionObject {
public:
    KVWCThinkActionObjectC(int camp, int troop, int kind)
        : KVWCThinkActionObject(camp, troop, kind, 2)
    {
    }
};

// ---- Buildings ------------------------------------------------------------------------------

/// Code 2: a capturing troop goes to the building it should take, by itself or on a carrier.
class KVWCThinkActionGoToBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool CanAct() override;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// Whether another troop that runs for the building gets there before this one.
    bool IsOutrun(int buildingPlusOne) const;
    /// Boards the carrier that chose this troop (kind 4) when it brings the troop to building
    /// @p building in fewer turns than @p ownTurns on its own; true when it did.
    bool BoardIfFaster(int building, int ownTurns);
};

/// Code 3: back to the home building.
class KVWCThinkActionHomeBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

/// Code 12: takes the most valuable building within reach.
class KVWCThinkActionCapture : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// Whether the troop stands on @p building and can do nothing more there: it cannot take
    /// it, nor ruin it from above. Standing on such a building for good held aircraft over it
    /// while their attack came after this code in their row.
    bool IsSpentOn(const KVWCBuilding& building) const;
    /// The weapon slot with which the troop ruins @p building from above, -1 when it cannot:
    /// the rules' destroy test holds at the building's hex (after a move when @p afterMove),
    /// the building itself is a destroy target, and the slot is the strongest usable one that
    /// strikes its own hex.
    int FindRuinSlot(const KVWCBuilding& building, bool afterMove) const;
};

/// Code 21: moves on to another friendly building that hosts the troop.
class KVWCThinkActionGoToFriendlyBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 23: holds an own building near the capital.
class KVWCThinkActionHoldOwnBase : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// Whether the troop stands on @p building or may stop there: a post another troop holds
    /// kept a radar beside it for good, never set up on it.
    bool CanHold(const KVWCBuilding& building) const;
};

/// Code 24: changes to a newer form of the weapon at an own building.
class KVWCThinkActionUpgrade : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 25: a capturing troop goes to the nearest building within its move points.
class KVWCThinkActionNearestBase : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_column = -1;
    int m_row = -1;
};

/// Code 26: engineers go where a bridge can be built, in own or friendly territory.
class KVWCThinkActionLand : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 33: destroys an enemy building or a laid bridge under the bombing rule.
class KVWCThinkActionDestroyBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 34: restores a damaged friendly building.
class KVWCThinkActionRestoreBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// The hex the troop works on the building at (@p column, @p row) from: where it stands or
    /// may end its move neither stored nor carried, and from which the rules' repair reaches the
    /// building; false when there is none.
    bool FindWorkHex(int column, int row, KVWCHexPos& hex) const;
};

/// Code 35: engineers lay the road that joins an own building to the supply network.
class KVWCThinkActionWorkAtBuilding : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 48: goes to the point beside an enemy building it was sent to.
class KVWCThinkActionGoToTerritory : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    bool Filter(int building) const;
    /// Whether the troop stands at its post: on the point, or beside it when it may not stop there.
    bool IsAtPost(const KVWCTroop& troop) const;
};

/// Code 49: keeps the three standing-order troops near the capital.
class KVWCThinkActionStandingOrder : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

// ---- Partners and carriers ------------------------------------------------------------------

/// Code 4: a carrier chooses an infantry troop to carry and goes to it (or with it aboard to
/// an open building).
class KVWCThinkActionSeekInfantry : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// Where the troop can take infantry troop @p partner aboard: the partner's hex when the
    /// troop may load it there, else the nearest hex around it that the troop reaches, may stop
    /// on and load it on (a helicopter lands only at some buildings); false when none.
    bool FindPickup(int partner, KVWCHexPos& pickup) const;
};

/// Code 5: as code 4, keeping the choice only.
class KVWCThinkActionHoldInfantry : public KVWCThinkActionSeekInfantry {
public:
    using KVWCThinkActionSeekInfantry::KVWCThinkActionSeekInfantry;
    void Perform() override { }
};

/// Code 6: a fighting troop keeps by an infantry troop.
class KVWCThinkActionJoinInfantry : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

private:
    /// Whether the troop stands on the building @p partner is to take.
    bool IsOnPartnersBuilding(const KVWCTroop& partner) const;
    /// A free hex beside @p partner off its way to the building it heads for, when the troop
    /// stands beside it on that way; else {-1, -1}.
    KVWCHexPos RoomOffPartnersWay(const KVWCTroop& partner) const;
};

/// Code 28: a troop boards a carrier that goes to an object.
class KVWCThinkActionRideCarrier : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 31: jams an enemy troop within the ECM slot's range.
class KVWCThinkActionJam : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Whether @p troop holds less than half its current pack's fuel: short enough to be refuelled.
bool IsBelowHalfFuel(const KVWCTroop& troop);

/// Code 32: a supply troop goes beside own troops that lack ammunition or fuel within a turn's
/// move, else toward the nearest own troop left without fuel for a turn's move.
class KVWCThinkActionResupplyTroops : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_column = -1;
    int m_row = -1;
};

// ---- Fighting and moving --------------------------------------------------------------------

/// Code 11: attacks the target of the attack-target search.
class KVWCThinkActionAttack : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_owner = -1;
    int m_index = -1;
    int m_column = -1;
    int m_row = -1;
    int m_slot = -1;
};

/// Code 14: where a troop goes when nothing else called it (design in the source).
class KVWCThinkActionSortie : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    bool Keep(const KVWCHexPos& hex);
    bool TowardHeadquarters();

    int m_column = -1;
    int m_row = -1;
};

/// Code 15: a ship goes to a port or shallows of a target camp.
class KVWCThinkActionGoToHex : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 40: lays or clears mines where the rules allow it.
class KVWCThinkActionMines : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_mode = 0;
    KVWCHexPos m_field{-1, -1}; ///< the known mine field it goes to clear
};

/// Code 41: clears a known mine field.
class KVWCThinkActionClearMines : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
};

/// Code 43: goes toward the troop's objective point.
class KVWCThinkActionGoToObjective : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

/// Code 44: steps to a neighbour that is not next to an enemy.
class KVWCThinkActionStepAside : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override { return true; }
    void Perform() override;
};

/// Codes 46 and 47: a strike on an enemy building within the move range (46 from beside it, 47
/// by air from above it).
class KVWCThinkActionStrike : public KVWCThinkAction {
public:
    KVWCThinkActionStrike(int camp, int troop, int kind, bool fromAbove)
        : KVWCThinkAction(camp, troop, kind), m_fromAbove(fromAbove)
    {
    }
    bool Test2() override;
    void Perform() override;

private:
    bool m_fromAbove;
    int m_column = -1;
    int m_row = -1;
    int m_target = 0;
};

/// Code 46: destroys a target within the move range.
class KVWCThinkActionDestroyTarget : public KVWCThinkActionStrike {
public:
    KVWCThinkActionDestroyTarget(int camp, int troop, int kind)
        : KVWCThinkActionStrike(camp, troop, kind, false)
    {
    }
};

/// Code 47: strikes a target from above, by the troop's slot ranges.
class KVWCThinkActionStrikeTarget : public KVWCThinkActionStrike {
public:
    KVWCThinkActionStrikeTarget(int camp, int troop, int kind)
        : KVWCThinkActionStrike(camp, troop, kind, true)
    {
    }
};

/// Code 50: a stored troop leaves its building.
class KVWCThinkActionLeaveStorage : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

// ---- The core actions -----------------------------------------------------------------------

/// The arms set a troop should carry against the domains of the camp's chosen enemy: counts the
/// enemy's troops by domain when made. @p buildingPlusOne names the building at the troop's goal
/// (0 no building there, -1 none asked).
class KVWCArmsSetChooser {
public:
    KVWCArmsSetChooser(int camp, int troop, int buildingPlusOne);

    /// A better arms set, -1 when the current one is right or none is better.
    int Choose() const;
    /// Whether the current arms set is one of those the enemy's domains ask for.
    bool Fits() const;

private:
    std::vector<int> Candidates() const;

    int m_camp;
    int m_troop;
    int m_building;
    int m_counts[6] = {};
};

/// Code 54: follows the auto-move destination the person set, when it is reached this turn.
class KVWCThinkActionAutoMove : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

/// Codes 37 and 38: a troop at half strength or less merges into a moved own troop within its
/// move points times the radius factor (2 for 37, 1 for 38).
class KVWCThinkActionMerge : public KVWCThinkAction {
public:
    KVWCThinkActionMerge(int camp, int troop, int kind, int radiusFactor)
        : KVWCThinkAction(camp, troop, kind), m_radiusFactor(radiusFactor)
    {
    }
    bool Test2() override;
    void Perform() override;

private:
    int m_column = -1;
    int m_row = -1;
    int32_t m_partner = 0;
    int32_t m_score = 0;
    int m_radiusFactor;
};

/// Code 37: a merge partner within twice the move points.
class KVWCThinkActionMergeWide : public KVWCThinkActionMerge {
public:
    KVWCThinkActionMergeWide(int camp, int troop, int kind)
        : KVWCThinkActionMerge(camp, troop, kind, 2)
    {
    }
};

/// Code 38: a merge partner within the move points.
class KVWCThinkActionMergeNear : public KVWCThinkActionMerge {
public:
    KVWCThinkActionMergeNear(int camp, int troop, int kind)
        : KVWCThinkActionMerge(camp, troop, kind, 1)
    {
    }
};

/// Code 22: fills up members or strength at a building while the camp can pay (kind 18).
class KVWCThinkActionReplenish : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
    /// Whether the troop lacks members or strength the camp can pay for; strict asks for the
    /// full count, otherwise half of it.
    virtual bool NeedsService(bool strict);
};

/// Code 8: fuel and ammunition at a building (kind 8) or from a serving troop (kind 30).
class KVWCThinkActionResupply : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
    /// Whether the troop's current arms set lacks ammunition.
    bool NeedsAmmunition() const;

private:
    /// Whether ammunition or a fitting arms set is lacking, which no plenty of fuel outweighs.
    bool IsNeedCertain() const;
    /// Whether the tank holds less than half its pack's fuel, or, in the air, too little to fly
    /// a hex farther from service and still come back.
    bool IsFuelShort() const;
    bool ServerServes(const KVWCTroop& server) const;
    /// Whether @p server hands out what the troop lacks: a server in the air gives fuel only.
    bool ServerMeetsNeed(const KVWCTroop& server) const;
    /// Whether fuel is plentiful enough to leave the way to a server of @p serverMovePoints at
    /// @p distance for later.
    bool Declines(int serverMovePoints, int distance) const;
    /// Whether Declines holds for every server and distance.
    bool DeclinesEverywhere() const;
    /// The nearest own troop within the fuel that has supply cargo and can load the troop
    /// (@p stage 2) or serve it (3), with its @p distance; -1 for none.
    int NearestServer(int stage, int& distance) const;
    /// Writes @p server at @p distance as the troop's server for @p stage (kind 30) unless
    /// @p mayDecline and the fuel is plentiful enough to decline it; whether it did.
    bool TakeServer(int server, int stage, int distance, bool mayDecline);

    mutable int64_t m_fuelShortKey = -1; ///< fuel and hex of the troop IsFuelShort last answered for
    mutable bool m_fuelShort = false;
};

/// Code 9: ends the troop's action when it was told to.
class KVWCThinkActionEndTurn : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    void Perform() override;
};

// ---- Escorts and followers ------------------------------------------------------------------

/// Codes 18-20: keeps by a partner of the kinds the code accepts, at most two escorts each
/// (kind 16).
class KVWCThinkActionEscort : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;
    virtual bool AcceptsKind(int) const { return false; }
    virtual bool CanEscort() const { return true; }
    virtual int MaxEscorts() const { return 2; }
};

/// Code 18: escorts fighters; a fighter aboard a carrier chooses no new partner.
class KVWCThinkActionEscortFighters : public KVWCThinkActionEscort {
public:
    using KVWCThinkActionEscort::KVWCThinkActionEscort;
    bool AcceptsKind(int kind) const override;
    bool CanEscort() const override;
};

/// Code 19: escorts tanks.
class KVWCThinkActionEscortTanks : public KVWCThinkActionEscort {
public:
    using KVWCThinkActionEscort::KVWCThinkActionEscort;
    bool AcceptsKind(int kind) const override;
};

/// Code 20: escorts warships.
class KVWCThinkActionEscortShips : public KVWCThinkActionEscort {
public:
    using KVWCThinkActionEscort::KVWCThinkActionEscort;
    bool AcceptsKind(int kind) const override;
};

/// Code 16: follows a carrier or a carrying landing or transport ship (kind 14); waits in its
/// row until the leader has moved.
class KVWCThinkActionFollowTroop : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test1() override;
    bool Test2() override;
    void Perform() override;

protected:
    virtual bool IsLeader(int troop) const;
    /// Whether another troop of the same weapon kind already follows it.
    virtual bool IsTaken(int troop) const;
    virtual int FollowKind() const;
};

/// Code 17: follows a carrying aircraft or helicopter that is not a fighter (kind 15).
class KVWCThinkActionFollowCarrier : public KVWCThinkActionFollowTroop {
public:
    using KVWCThinkActionFollowTroop::KVWCThinkActionFollowTroop;

protected:
    bool IsLeader(int troop) const override;
    bool IsTaken(int troop) const override;
    int FollowKind() const override;
};

// ---- Shooting -------------------------------------------------------------------------------

/// Code 39: on one call in three, shoots a usable slot's missile at a target its scanners find.
class KVWCThinkActionShoot : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_command = 0;
    int m_column = -1;
    int m_row = -1;
    int m_slot = -1;
    int m_armament = 0;
};

/// Code 42: under the ground-target rule, fires an area slot at the ground point in range where
/// seen enemy ground troops gather most, from where it stands out on the map.
class KVWCThinkActionPointFireNear : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_column = -1;
    int m_row = -1;
    int m_slot = -1;
};

/// Code 45: under the ground-target rule, fires the longest-reaching area slot at open ground
/// beside an enemy troop, from a hex it reaches.
class KVWCThinkActionPointFireAtEnemy : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
    bool Test2() override;
    void Perform() override;

private:
    int m_slot = -1;
    KVWCHexPos m_fireFrom{-1, -1};
    KVWCHexPos m_point{-1, -1};
};
