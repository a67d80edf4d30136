/// @file
/// The think action base: one object per action code, troop and script slot, created by the
/// think engine, run once through Execute and deleted. It holds the troop and the three route
/// searches the engine prepared for it, and offers the moves and orders every action gives
/// through the rules engine.
#pragma once

#include <cstdint>
#include <vector>

#include "ai/hex_ring_scanner.h"
#include "data/hex.h"

class KVWCRouteSearch;
struct KVWCTroop;
class KVWCWeapon;

/// Service stages of the troop in hand (UpdateServiceStage): 0 none needed or found, 1 a
/// building that takes its unit class is reachable, 2 an own carrier with supply cargo, 3 an own
/// troop that can serve it.
extern int g_thinkServiceStage;

/// Sets g_thinkServiceStage for troop (@p camp, @p troop) from its plain route search.
void UpdateServiceStage(int camp, int troop, const KVWCRouteSearch& search);

/// The route distance of @p search to the hex when it is at most @p limit, else -1. Every step
/// costs at least one point, so a hex more than @p limit hexes from the search's origin is
/// answered without computing a search that waits for its first query.
int DistanceWithin(const KVWCRouteSearch& search, int column, int row, int limit);

/// The move modes of MoveToward: which command ends the move at the target hex.
enum KVWCThinkMoveMode : int {
    THINK_MOVE_PLAIN = 0,
    THINK_MOVE_NO_SUPPLY = 1, ///< a plain move that marks a supply troop's lack of cargo or base
    THINK_MOVE_CAPTURE = 2,
    THINK_MOVE_LOAD = 3,
    THINK_MOVE_STOW = 4,
    THINK_MOVE_STRIKE = 5,
    THINK_MOVE_ARMS = 6,
    THINK_MOVE_TRANSFORM = 7,
    THINK_MOVE_BRIDGE = 8,
    THINK_MOVE_JAM = 9,
    THINK_MOVE_DESTROY = 10,
    THINK_MOVE_REPAIR = 11,
    THINK_MOVE_ROAD = 12,
    THINK_MOVE_MERGE = 13,
    THINK_MOVE_MINE_REMOVAL = 14,
    THINK_MOVE_MINESWEEP = 15,
    THINK_MOVE_CLEAR_MINES = 16,
    THINK_MOVE_SUPPLY = 17,
    THINK_MOVE_NEAR = 18, ///< beside the target
};

/// One deferred move of the think engine, 24 bytes: the troop, then what MoveToward was asked.
struct KVWCThinkDeferredMove {
    uint16_t owner;
    uint16_t troop;
    int32_t column;
    int32_t row;
    int32_t mode;
    int32_t a;
    int32_t b;
};
static_assert(sizeof(KVWCThinkDeferredMove) == 24, "a deferred move is 24 bytes");

/// The moves put aside this turn because their target could not be reached; the think engine
/// works them off after all rows.
extern std::vector<KVWCThinkDeferredMove> g_thinkDeferred;

/// The shared default slots: a test that never holds and an operation that does nothing.
bool ReturnFalse();
void DoNothing();

class KVWCThinkAction {
public:
    KVWCThinkAction(int camp, int troop, int kind);
    virtual ~KVWCThinkAction();
    KVWCThinkAction(const KVWCThinkAction&) = delete;
    KVWCThinkAction& operator=(const KVWCThinkAction&) = delete;

    /// The engine's three searches of the troop: A careful with the analysis-map filter, B
    /// careful without it, C plain. Borrowed; B and C may be null.
    void SetSearches(KVWCRouteSearch* a, KVWCRouteSearch* b, KVWCRouteSearch* c)
    {
        m_searchA = a;
        m_searchB = b;
        m_searchC = c;
    }

    /// CanAct and (Test1 or else Test2), then Perform; true when the troop is finished for this
    /// turn's script (it left the map, acted, moved or was set aside, or the action said so).
    bool Execute();

    // The virtual operations, in slot order.
    /// Whether the troop may still act in this phase.
    virtual bool CanAct();
    virtual bool Test1();
    virtual bool Test2();
    virtual void Perform();

    /// Moves the troop toward (@p column, @p row) and gives the command of @p mode there; @p a
    /// and @p b name a partner (camp and troop) or the mode's values. True when nothing was done
    /// because the target is unusable or the move was put aside.
    bool MoveToward(int column, int row, int mode, int a, int b);

    // Movement, supply and finishing operations.
    /// Whether a fast move toward the hex pays: the fast-move rule, fuel for twice the way with a
    /// third of the pack's fuel left, a terrain that produces the troop's unit class, and a fast
    /// budget above the move points.
    bool IsFastMoveWorth(int column, int row) const;
    /// Moves the goal (@p column, @p row) back along the search's path to what @p budget (the
    /// first step also @p fastBudget) reaches, inside the movement set and, with the sight-layer
    /// mask, on seen hexes; (-1, -1) when the first step is closed.
    void TrimPathGoal(const KVWCRouteSearch& search, int budget, int fastBudget, int& column,
                      int& row) const;
    /// Whether an air troop that arrives at the hex with @p fuelLeft can still reach a place
    /// that serves it.
    bool CanReachService(int column, int row, int fuelLeft) const;
    /// Whether an air troop could still fly one hex farther out and come back to service: once
    /// it cannot, every move but the one home is refused by the way back.
    bool CanFlyOn() const;
    /// Whether the way to the hex crosses a gap in the road (for the strategies that build roads
    /// where they go).
    bool NeedsRoadOnPath(int column, int row) const;
    /// A hex toward (@p column, @p row) that the troop reaches this turn, near the end of its
    /// reach; with @p camp 0 or more, the troop's own hex when that is no nearer to the camp's
    /// capital. (-1, -1) when none.
    KVWCHexPos StepTowardPoint(const KVWCRouteSearch& search, int troop, int column, int row,
                               int camp) const;
    /// The camps taking part that are enemies of the action's camp (else those it has a pact
    /// with), shuffled.
    void CollectTargetCamps(std::vector<int>& camps) const;
    /// Result items {hex, hex distance from the troop, building index} of the buildings that are
    /// unowned or an enemy's and that no other troop claims, nearest first; returns the count.
    int CollectOpenBuildings(std::vector<KVWCScanResult>& items) const;
    /// Makes room on troop @p troop's hex: stows it there where it can be, else moves it to the
    /// nearest other hex where it may end its action; true when an order was given.
    bool ParkTroop(int troop);
    /// Chooses the analysis-map object the troop goes to (think-target kind 26).
    void ChooseObjectArea();
    /// The row precondition of carried air troops: true for troops that are not carried air
    /// troops; a carried air troop leaves only when its carrier lost strength and enemies are
    /// near it.
    bool CanLeaveCarrier();
    /// Ends the troop's move where it stands.
    bool FinishMove();
    /// Ends a carrier's move on its object; one with cargo is stored in the building there when
    /// it can be, since under storage cargo leaves a ship on a building only from storage.
    void WaitForCargoToLeave();
    /// Selects troop @p troop of the camp for an order along @p search, ending where the search
    /// may stop (no move mode of an earlier MoveToward left over).
    void BeginOrder(int troop, const KVWCRouteSearch& search) const;

    // Claim tests over the camp's other troops.
    bool IsHomeBuildingClaimed(int buildingPlusOne) const;
    bool IsBuildingClaimed(int buildingPlusOne) const;
    int FindInfantryPartnerClaim(int troop, int weaponKind) const;
    int CountGuardClaims(int buildingPlusOne, int group) const;
    int CountTimedClaims(int buildingPlusOne) const;
    bool IsFollowClaimed(int troop, int weaponKind) const;
    bool IsCarrierFollowClaimed(int troop, int weaponKind) const;
    int CountEscorts(int troop) const;
    int CountRiders(int carrier, int weaponKind) const;
    /// Whether another troop of the camp that runs for the building gets there first: in fewer
    /// turns than @p ownTurns, or as many at a cost not above @p ownCost.
    bool IsArrivalBeaten(int buildingPlusOne, int ownTurns, int ownCost) const;
    bool IsJamClaimed(int index, int extra) const;
    bool IsSupplyClaimed(int troop) const;
    bool IsWorkClaimed(int buildingPlusOne) const;
    /// Whether troop @p troop of the camp is another troop on the map that has not acted.
    bool IsLivePartner(int troop) const;
    /// Whether own troop @p troop escorts or follows this troop: a pair attached to each other
    /// would wait on each other with neither leading.
    bool IsAttachedToThis(int troop) const;
    /// A free hex within @p radius of troop @p troop of the camp that the troop reaches (only
    /// hexes it may stop on with @p stoppableOnly); the partner's own hex when there is none.
    KVWCHexPos FreeHexNear(int troop, int radius, bool stoppableOnly) const;
    /// The hex beside @p partner, on the map and without a building, where the troop may stop
    /// and that it reaches soonest: its own hex when it already stands beside the partner on the
    /// map; (-1, -1) when there is none.
    KVWCHexPos HexBeside(const KVWCTroop& partner) const;
    /// Whether troop @p troop of the camp makes a good leader to follow: a carrier, or a landing
    /// or transport ship that carries.
    bool IsFollowSuitable(int troop) const;

    // The attack operations.
    /// The attack-target search: the target (owner, index), the hex to attack from and the slot
    /// (100 + slot for a self-destruct); true when a target was chosen.
    bool FindAttackTarget(int& owner, int& index, int& column, int& row, int& slot);
    /// Gives the attack order; always 0.
    int OrderAttack(int owner, int index, int column, int row, int slot);
    /// Whether no visible enemy threatens the way to the hex (under the intercept rule).
    bool IsApproachSafe(int column, int row) const;
    /// Whether no troop of the camp or a friend stands next to the target troop.
    bool IsTargetUnsupported(int owner, int index) const;
    /// Under the ground-target rule, an area-effect slot fires at the open point beside the
    /// target where seen enemies of its classes gather most; true when it did.
    bool TryGroundPointAttack(int owner, int index, int column, int row, int slot);
    /// The seen enemy troops of the classes in @p classMask around a ground point (2 on it, 1
    /// beside it); 0 when another seen troop stands on the point.
    int ScoreGroundPoint(int column, int row, int classMask) const;
    /// Attacks the target of the attack-target search; false when it found none.
    bool AttackIfTargetFound();
    /// A ground troop's step to a hex within its move points from which a worthwhile target
    /// comes in reach; true when the troop then left its hex or finished.
    bool TakeOpportunityStep();

    int GetCamp() const { return m_camp; }
    int GetTroopIndex() const { return m_troop; }
    bool IsFinished() const { return m_finished != 0; }

protected:
    /// The self-destruct path of the attack-target search: the first reachable hex where the
    /// blast destroys more than the troop is worth.
    bool FindSelfDestructTarget(int& owner, int& index, int& column, int& row, int& slot);
    KVWCTroop& Troop() const;
    const KVWCWeapon* Weapon() const;
    /// Whether a move marked no-base (@p noBase) or no-cargo (@p noCargo) passes over the hex: a
    /// troop that serves the mover, or one the mover serves, stands beside it.
    bool IsBesideService(const KVWCHexPos& hex, bool noBase, bool noCargo) const;
    /// Where a plain move toward the goal (@p column, @p row) ends within @p points: the goal
    /// itself when the troop may end it there or on a hex of the first route search's path to it
    /// within them (free of other troops, where that search lets it stop: the move ends at the
    /// last of those); else the hex within them nearest the goal where it may end it (and, for a
    /// move marked so, not beside a troop that serves it or one it serves), when that is nearer
    /// than its own hex; else its own hex.
    KVWCHexPos StopNearGoal(int column, int row, int points, bool noBase, bool noCargo) const;
    /// Moves the goal of an air troop's plain move back along the first route search's path,
    /// within @p points, to the farthest hex where it may stop and from which it still comes back
    /// to service; false (the goal unchanged) when there is none short of its own hex.
    bool ShortenToTheWayBack(int points, int& column, int& row) const;
    /// How many of the camp's troops on the map that have not acted (other than the action's
    /// own troop when @p skipOwn) have think-target kind @p kind, index field @p index and
    /// @p match true.
    template <class Match> int CountClaims(int kind, int index, bool skipOwn, Match match) const;
    /// Calls @p visit (troop index) in troop order for every troop of the camp that may have
    /// think target (@p kind, @p index): those of the thinking camp's claim index, else all;
    /// stops when it answers false.
    template <class Visit> void ForEachClaimant(int kind, int index, Visit visit) const;

    int m_camp;
    int m_troop;
    int m_kind;
    uint8_t m_automatic = 0;    ///< a person's camp that lets the computer move its troops
    uint8_t m_finished = 0;     ///< set by an action to end the troop's script row
    uint8_t m_deferAllowed = 1; ///< MoveToward may put an unreachable move aside
    KVWCRouteSearch* m_searchA = nullptr;
    KVWCRouteSearch* m_searchB = nullptr;
    KVWCRouteSearch* m_searchC = nullptr;
    uint8_t m_sightLayers = 0; ///< the layers whose sight TrimPathGoal keeps the goal in
    uint8_t m_noTransport = 0; ///< 1: MoveToward files no partner move request
    /// 1: an air troop's plain move that the way back refuses goes as far as it comes back from
    uint8_t m_flyAsFarAsItComesBack = 0;
};

/// The abort of a computer turn, thrown on the heap and deleted by its catcher: 0 the camp is out
/// of the game, 2 the game is decided, 3 the game thread is stopping, 4 a person's camp left
/// automatic mode, other values the windows' answer to a pause request.
class KVWCThinkProcActionExp {
public:
    explicit KVWCThinkProcActionExp(int code) : m_code(code) { }
    int GetCode() const { return m_code; }

private:
    int m_code;
};
