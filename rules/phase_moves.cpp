/// @file
/// The moves the phases make for whole camps: the flight of missiles in the missile phase, the
/// interceptions that end an action phase, and the standing automatic-move orders.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/target_scanners.h"
#include "data/hex.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/command_codes.h"
#include "rules/game_thread.h"
#include "rules/order_params.h"
#include "rules/route_search.h"
#include "rules/window_requests.h"

namespace {

/// Event popups of the standing orders.
constexpr int kPopupAutoMoveDone = 9;
constexpr int kPopupAutoMoveBlocked = 10;
/// Mark kinds of a troop being fired upon and of the troop that starts its automatic move.
constexpr int kMarkTroop = 16;
constexpr int kMarkMoving = 32;
/// The command code under which the results are evaluated after a phase step.
constexpr uint16_t kEvaluateCommand = 19;
/// How far a standing order looks for the stoppable hex nearest to its destination.
constexpr int kNearestStopRadius = 99;
/// An unreachable destination this near counts as reached.
constexpr int kNearEnough = 2;

/// Drops the first way-point, moving the others down.
void DropWayPoint(KVWCStandingOrder& order)
{
    // An empty list returns early, so the count is never decremented past zero.
    if (order.wayPointCount == 0) {
        return;
    }
    // The array always moves as a whole, whatever the count. With A, B, C set and a count of 3,
    // the result is B, C and a count of 2. The move leaves the last entry holding a duplicate, so
    // it is zeroed afterwards.
    std::memmove(order.wayPoints[0], order.wayPoints[1],
                 sizeof order.wayPoints - sizeof order.wayPoints[0]);
    order.wayPoints[kStandingOrderWayPoints - 1][0] = 0;
    order.wayPoints[kStandingOrderWayPoints - 1][1] = 0;
    --order.wayPointCount;
}

} // namespace

// ---- Missiles ---------------------------------------------------------------------------------

void KVWCGame::RunMissileStep(int camp, int index)
{
    const int owner = OWNER_SECOND + camp;
    // The order of the tests matters: GetTroop is called only once camp and index are known to be
    // in range. The return also comes before BeginMissileCommand, so EndMissileCommand is never
    // left owing.
    if (!IsCamp(camp) || index < 0 || index >= kTroopArraySize ||
        !GetTroop(owner, index).IsUsed()) {
        return;
    }
    BeginMissileCommand(owner, index);
    KVWCTroop& missile = GetTroop(owner, index);
    // A result of 1 from MoveMissile is the one that sets off the impact; after any other result
    // the missile only pays for its flight below.
    if (MoveMissile(missile.GetMissileTargetColumn(), missile.GetMissileTargetRow()) == 1) {
        MissileImpact(camp, index);
    }
    // The impact may have freed the record, so it is tested again before fuel and flags are
    // written to it.
    if (missile.IsUsed()) {
        // The subtraction is done in int and clamped before the cast. With 3 fuel left and a use
        // of 5, the missile ends at 0; without the clamp, -2 would wrap to 65534 and keep it
        // flying.
        missile.fuel = static_cast<uint16_t>(std::max(0, missile.fuel - FuelUsePerTurn(missile)));
        if (missile.fuel == 0) {
            const int layer = GetTroopLayer(owner, index);
            // The slot is cleared before the record, because the memset also wipes the column and
            // row needed to find it. The test keeps a slot that now holds another troop untouched.
            if (IsSlotTroop(missile.column, missile.row, layer, owner, index)) {
                SetStackSlot(missile.column, missile.row, layer, 0, 0);
            }
            std::memset(&missile, 0, sizeof missile);
        } else {
            missile.flags |= TROOP_FLAG_MOVED;
        }
    }
    EndMissileCommand();
}

// ---- The end of an action phase ---------------------------------------------------------------

void KVWCGame::RunEndOfPhaseInterceptions(int camp)
{
    if (GetRuleOption(RULE_INTERCEPT) == 0 || !IsCamp(camp)) {
        return;
    }
    m_routeList.clear();
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        KVWCTroop& troop = GetTroop(camp, i);
        // The cheap state tests come first, so IsInterceptedAt is asked only about troops on the
        // map that have neither acted nor moved.
        if (!troop.IsOnMap() || (troop.flags & TROOP_FLAGS_NOT_ON_MAP) != 0 ||
            troop.HasFlag(TROOP_FLAG_ACTED) || troop.HasFlag(TROOP_FLAG_MOVED) ||
            !IsInterceptedAt(troop.column, troop.row, camp, i)) {
            continue;
        }
        // The hex is remembered before the interception, so that the mark is taken off the same
        // hex it was set on and the stack slot is looked up there, whatever happens to the troop's
        // record.
        const int column = troop.column;
        const int row = troop.row;
        SetCellMark(column, row, kMarkMoving);
        InterceptTroop(camp, i, 0);
        ClearCellMark(column, row, kMarkMoving);
        if (IsTroopGone(troop)) {
            const int layer = GetTroopLayer(camp, i);
            if (IsSlotTroop(column, row, layer, camp, i)) {
                SetStackSlot(column, row, layer, 0, 0);
            }
            RemoveTroop(camp, i, false);
        } else {
            // A survivor counts as moved, which also makes the filter above skip it if this step
            // runs again.
            troop.flags |= TROOP_FLAG_MOVED;
        }
    }
    UpdateAttackCoverage();
    GetRepaintGrid().SetAll();
    KVWCWindowRequests& windows = GetWindowRequests();
    windows.PostMapUpdate(nullptr);
    windows.PostRefresh(REFRESH_TROOP_LIST);
    windows.PostRefresh(REFRESH_INFO_PANEL);
    // The flags are reset after the evaluation, so the same results are not evaluated a second
    // time by a later call.
    if ((m_selection.resultsFlags & KVWCSelection::kEvaluateResults) != 0) {
        m_selection.command = kEvaluateCommand;
        EvaluateCampResults(1);
        m_selection.resultsFlags = 0;
    }
}

// ---- Standing orders --------------------------------------------------------------------------

void KVWCGame::RunStandingOrders()
{
    const int camp = m_progress.actingCamp;
    if (!IsCamp(camp)) {
        return;
    }
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        // Tested again for each troop, since the move just executed may have ended the game or put
        // the camp out of play.
        if (IsGameOver() || !m_camps[camp].IsInPlay()) {
            break;
        }
        const KVWCTroop& troop = GetTroop(camp, i);
        if (!troop.IsOnMap() || troop.standingOrder != 1 || troop.HasFlag(TROOP_FLAG_ACTED) ||
            !CanTroopAct(camp, i, false)) {
            continue;
        }
        // ExecuteStandingOrder takes its troop from m_selection and not from arguments, so the
        // command state has to be set for this troop first.
        ResetCommandState(camp, i);
        ExecuteStandingOrder(0);
        FinishCommandQuiet();
    }
}

// Applies the same troop tests as RunStandingOrders but changes nothing, stopping at the first
// troop that passes.
bool KVWCGame::HasPendingOrderedMove() const
{
    const int camp = m_progress.actingCamp;
    if (!IsCamp(camp)) {
        return false;
    }
    for (int i = 0; i < GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        if (troop.IsOnMap() && troop.standingOrder == 1 && !troop.HasFlag(TROOP_FLAG_ACTED) &&
            CanTroopAct(camp, i, false)) {
            return true;
        }
    }
    return false;
}

// Takes the first suitable troop in the order CollectStack gives; `out` is written only when the
// result is true.
bool KVWCGame::FindFollowTarget(int camp, const KVWCStandingOrder& order, KVWCStackSlot& out) const
{
    // The troop followed stands at the destination while it is there, on the map and seen.
    std::vector<KVWCStackSlot> stack;
    CollectStack(order.destinationColumn, order.destinationRow, stack);
    for (const KVWCStackSlot& slot : stack) {
        const KVWCTroop& target = GetTroop(slot.owner, slot.index);
        // IsCamp guards the index into m_camps, so a slot whose camp is not a regular one skips
        // the in-play test.
        if ((IsCamp(slot.camp) && !m_camps[slot.camp].IsInPlay()) || !target.IsOnMap() ||
            target.HasFlag(TROOP_FLAG_ACTED) || target.HasFlag(TROOP_FLAG_CARRIED)) {
            continue;
        }
        if (IsFriendlyCamp(camp, slot.camp) || CanCampSeeTroop(camp, slot.owner, slot.index)) {
            out = slot;
            return true;
        }
    }
    return false;
}

// Plans the route leg by leg into m_routeList, then executes it as one command. An order that is
// fulfilled, blocked or has lost its followed troop is cleared here; otherwise it stays for a
// later call.
void KVWCGame::ExecuteStandingOrder(int mode)
{
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    KVWCTroop& troop = GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int camp = OwnerCamp(owner);
    KVWCStandingOrder& order = troop.GetStandingOrder();
    bool cancelled = false;
    KVWCStackSlot followed{};
    if (order.follow == 1 && !FindFollowTarget(camp, order, followed)) {
        troop.ClearOrders();
        cancelled = true;
    }

    m_routeList.clear();
    KVWCHexPos at{troop.column, troop.row};
    int points = troop.GetMovePoints();
    // Each pass plans one leg from `at`, the hex where the previous leg ended, with the points
    // still left. A pass repeats only after a way-point was dropped, so the loop ends at the
    // latest when none remain.
    while (troop.standingOrder == 1) {
        std::unique_ptr<KVWCRouteSearch> search =
            at.column == troop.column && at.row == troop.row
                ? std::make_unique<KVWCRouteSearch>(owner, index)
                : std::make_unique<KVWCRouteSearch>(owner, at.column, at.row, weapon->moveType,
                                                    weapon->GetDomain());
        search->secondPass = 1;
        search->markTroops = 1;
        // From the troop's own hex the search is limited by fuel, so it can see past this turn's
        // points; the path is cut to those points further down. Later legs search only with what
        // is left.
        search->movementPoints =
            at.column == troop.column && at.row == troop.row ? troop.fuel : points;
        search->Compute();
        search->MarkStoppable(true);

        KVWCHexPos destination{order.destinationColumn, order.destinationRow};
        if (order.wayPointCount > 0) {
            destination = KVWCHexPos{order.wayPoints[0][0], order.wayPoints[0][1]};
        }
        // A negative distance means the search found no way there. A blocked destination 2 hexes
        // off therefore counts as reached, one 3 hexes off does not, and a reachable one must
        // actually be entered.
        const bool reached =
            destination == at ||
            (search->GetDistance(destination.column, destination.row) < 0 &&
             HexDistance(at.column, at.row, destination.column, destination.row) <= kNearEnough);
        if (reached) {
            if (order.wayPointCount > 0) {
                DropWayPoint(order);
                continue;
            }
            if (order.follow == 1) {
                break; // beside the troop it follows: it waits there
            }
            troop.ClearOrders();
            cancelled = true;
            break;
        }

        KVWCHexPos goal = destination;
        if (!search->IsStoppable(destination.column, destination.row)) {
            // When the troop cannot stop at the destination, a search outward from it is combined
            // with the troop's own to choose a substitute hex. A negative column means none was
            // found, and the legs planned so far are kept.
            KVWCRouteSearch back(owner, destination.column, destination.row, weapon->moveType,
                                 weapon->GetDomain());
            back.movementPoints = kTroopArraySize * 10;
            back.Compute();
            KVWCBestReachFinder finder(back, *search);
            finder.Scan(destination.column, destination.row, kNearestStopRadius);
            goal = KVWCHexPos{finder.GetBestColumn(), finder.GetBestRow()};
        }
        std::vector<KVWCHexPos> path;
        if (goal.column < 0 || !search->BuildPath(goal.column, goal.row, path)) {
            break;
        }
        // Starts at the current size, so trimming this leg never cuts hexes of earlier legs.
        size_t kept = m_routeList.size();
        int spent = 0;
        KVWCHexPos last = at;
        for (const KVWCHexPos& hex : path) {
            const int distance = search->GetDistance(hex.column, hex.row);
            if (distance > points) {
                break;
            }
            m_routeList.push_back(hex);
            // Hexes that can only be passed through are added but not counted as an end. With 5
            // points and hexes at distances 2, 4 and 6, the second occupied by a visible troop,
            // two are added, then the list is trimmed to the first and spent is 2.
            if (!HasVisibleTroopOfCamp(hex.column, hex.row, camp, weapon->GetDomain()) &&
                search->IsStoppable(hex.column, hex.row)) {
                kept = m_routeList.size();
                spent = distance;
                last = hex;
            }
        }
        m_routeList.resize(kept);
        // Points left over at a way-point go to the next leg: 8 points with 3 spent leave 5.
        if (spent < points && order.wayPointCount > 0 && last == destination) {
            DropWayPoint(order);
            points -= spent;
            at = last;
            continue;
        }
        break;
    }

    KVWCWindowRequests& windows = GetWindowRequests();
    const bool person = IsCamp(camp) && IsHumanCamp(camp);
    if (cancelled && person) {
        windows.ShowEventPopup(kPopupAutoMoveDone, {PackTroop(owner, index)});
    }
    if (!m_routeList.empty()) {
        SetCellMark(troop.column, troop.row, kMarkTroop);
        windows.RedrawHexNow(troop.column, troop.row);
        computerMove.mode = mode;
        // The command gets its own copy, so the route it walks does not depend on what happens to
        // m_routeList meanwhile.
        const std::vector<KVWCHexPos> route = m_routeList;
        ExecuteTroopCommand(route, route.back().column, route.back().row, CMD_NONE, 0, 0, false);
    } else if (!cancelled && order.follow != 1) {
        // No hex could be gained and the troop is not waiting beside one it follows. The order is
        // cleared for every camp, but only a human one is told.
        if (person) {
            windows.ShowEventPopup(kPopupAutoMoveBlocked, {PackTroop(owner, index)});
        }
        troop.ClearOrders();
    }
}
