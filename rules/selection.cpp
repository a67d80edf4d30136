/// @file
/// The selection and the command being built: selecting a troop shows its move range, way-points
/// extend its planned route, marked troops are the command's targets, and every command ends by
/// taking the marks off and refreshing the windows.
#include "rules/selection.h"

#include <algorithm>

#include "framework/thread.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"
#include "rules/window_requests.h"

namespace {

/// Cell marks of the selection.
enum SelectionMark : int {
    // Set by MarkRange: hexes within what is left of the full move points.
    MARK_REACHABLE = 1,
    // MarkThreat turns marks 1 and 8 into this one, so a threatened hex no longer shows which
    // budget reaches it.
    MARK_THREATENED = 2,
    // Set by MarkSecondRange: hexes that cost more than the full move points but lie within the
    // second budget.
    MARK_FAST_MOVE = 8,
    MARK_SELECTED = 16,
    // The hex the next leg starts from: the troop's own hex at first, then the last way-point.
    MARK_SELECTED_ORIGIN = 32,
    MARK_ROUTE = 512,
    MARK_TARGET = 8192,
    MARK_ORDER_WAY_POINT = 0x4000,
    MARK_ORDER_ROUTE = 0x8000,
};
// Cleared as a set before a range is drawn again, because MarkThreat and UnmarkOccupied work on
// all three marks.
constexpr int kRangeMarks = MARK_REACHABLE | MARK_THREATENED | MARK_FAST_MOVE;
/// What a finished command leaves of the marks: all but 64, 128 and 8192; a missile's command
/// also takes 128 away.
constexpr int kFinishedMarks = 0xFFFF & ~0xDF3F;
// The two constants come to 0x20C0 and 0x2040. EndCommand takes them as the bits to keep and
// clears the complement, 0xDF3F or 0xDFBF.
constexpr int kMissileFinishedMarks = 0xFFFF & ~0xDFBF;

} // namespace

// ---- Selecting -------------------------------------------------------------------------------------

void KVWCGame::ClearCommandLists()
{
    m_selection.markedTroops.clear();
    m_selection.path.clear();
    m_selection.wayPoints.clear();
    // EndCommand evaluates the camps on any bit set here, so a leftover from an earlier command
    // would set that off again.
    m_selection.resultsFlags = 0;
}

// Fills the selection first, then sets up the search and both budgets, and computes last:
// RecomputeRange and ShowStandingRoute read owner, index and budgets from the selection. With
// useCurrent the owner is the acting camp and the index stays that of the selection; the arguments
// are ignored.
void KVWCGame::SelectTroop(int owner, int index, bool useCurrent)
{
    if (useCurrent) {
        owner = m_progress.actingCamp;
        index = m_selection.index;
    }
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return;
    }
    ClearCommandLists();
    m_selection.command = CMD_SELECT_MOVE;
    m_selection.computerCommand = 0;
    GetWindowRequests().PostRefresh(REFRESH_INFO_PANEL, (index << 16) | owner);
    m_selection.owner = owner;
    m_selection.index = index;
    m_selection.active = 1;

    const KVWCTroop& troop = GetTroop(owner, index);
    // The selection owns this search; routeSearch and baseSearch are plain pointers to it and have
    // to be set again whenever it is replaced.
    m_selection.ownSearch = std::make_unique<KVWCRouteSearch>(owner, index);
    KVWCRouteSearch& search = *m_selection.ownSearch;
    m_selection.routeSearch = &search;
    search.secondPass = 1;
    const bool canAct = CanTroopAct(owner, index, false);
    // A group route is planned on the whole fuel, with no troops or zones of control marked and no
    // second budget. Otherwise the budgets are the move points, both 0 for a troop that cannot
    // act.
    if (m_selection.groupRoute != 0) {
        search.markTroops = 0;
        m_selection.fullMovePoints = troop.fuel;
        m_selection.secondMovePoints = 0;
    } else {
        search.markTroops = 1;
        m_selection.fullMovePoints = canAct ? troop.GetMovePoints() : 0;
        m_selection.secondMovePoints =
            canAct && GetRuleOption(RULE_FAST_MOVE) != 0 ? troop.GetHalfMovePoints() : 0;
    }
    SetCellMark(troop.column, troop.row, MARK_SELECTED);
    if ((troop.civilianBits & TROOP_MARK_CIVILIANS) != 0) {
        // The civilian mark is drawn across the row (and the rows beside it at the smallest zoom).
        KVWCMapBitGrid& repaint = GetRepaintGrid();
        // Only the smallest zoom (zoomLevel 0) repaints all three rows; at other levels the loop
        // skips the rows above and below the troop.
        for (int row = troop.row - 1; row <= troop.row + 1; ++row) {
            if (row != troop.row && zoomLevel != 0) {
                continue;
            }
            for (int column = 0; column < GetMapWidth(); ++column) {
                repaint.Set(column, row);
            }
        }
    }
    if (troop.standingOrder == 1) {
        ShowStandingRoute();
    }
    m_selection.baseSearch = &search;
    SetCellMark(troop.column, troop.row, MARK_SELECTED_ORIGIN);
    // Nothing is spent yet, so the range covers the full budgets. This is also the first Compute
    // of the new search, made with the settings chosen above.
    RecomputeRange(0);
}

void KVWCGame::ResetCommandState(int owner, int index)
{
    // A waiting search has to answer as the game stood when it was made, so it is computed before
    // any state is touched.
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    m_selection.command = CMD_NONE;
    ClearCommandLists();
    m_selection.computerCommand = 0;
    m_selection.owner = owner;
    m_selection.index = index;
}

void KVWCGame::BeginAttackState(int building)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    m_selection.command = CMD_ATTACK;
    ClearCommandLists();
    m_selection.computerCommand = 0;
    // The index below is a building here, not a troop. Code that looks up a troop by the selection
    // has to tell the two apart by this owner value, as SelectedCampLeft does.
    m_selection.owner = kSelectionBuilding;
    m_selection.index = building;
    m_selection.active = 1;
}

// Borrows the caller's search instead of making one. That search has to outlive the command, until
// EndCommand drops the pointers, and must not be the selection's ownSearch, which is destroyed
// here.
void KVWCGame::BeginMoveState(int owner, int index, const KVWCRouteSearch& search)
{
    KVWCRouteSearch::SettleWaiting(); // before the game changes under them
    m_selection.command = CMD_SELECT_MOVE;
    ClearCommandLists();
    m_selection.owner = owner;
    m_selection.index = index;
    m_selection.active = 1;
    m_selection.computerCommand = 1;
    // With no search of its own the selection cannot be replanned: RecomputeRange and AddWayPoint
    // return at once, while GetSelectedMoveCost and AppendPathTo go on reading the borrowed one.
    m_selection.ownSearch.reset();
    m_selection.routeSearch = &search;
    m_selection.baseSearch = &search;
}

// Unlike the other commands begun here, this one leaves marked troops, path and way-points as they
// are.
void KVWCGame::BeginMissileCommand(int owner, int index)
{
    m_selection.command = CMD_ATTACK;
    m_selection.resultsFlags = 0;
    m_selection.computerCommand = 0;
    m_selection.owner = owner;
    m_selection.index = index;
    m_selection.active = 1;
    const KVWCTroop& missile = GetTroop(owner, index);
    const KVWCWeapon* weapon = missile.GetWeapon();
    // Searches by the weapon's move type alone, from the missile's hex; markTroops stays 0, so
    // neither troops nor zones of control hinder it. Without a weapon the move type is 0.
    m_selection.ownSearch = std::make_unique<KVWCRouteSearch>(
        owner, missile.column, missile.row, weapon != nullptr ? weapon->moveType : 0,
        GetTroopLayer(owner, index));
    KVWCRouteSearch& search = *m_selection.ownSearch;
    search.movementPoints = missile.fuel;
    search.Compute();
    m_selection.routeSearch = &search;
    m_selection.baseSearch = &search;
}

// Draws the range that remains after spending the given cost, the sum of the route up to its last
// way-point. The search has to start from that way-point already. Example: full 6, second 9, spent
// 4 leaves b = 2 and c = 5; the search runs with 5, costs 0 to 2 get mark 1 and costs 3 to 5 get
// mark 8.
void KVWCGame::RecomputeRange(int spent)
{
    KVWCRouteSearch* search = m_selection.ownSearch.get();
    if (search == nullptr) {
        return; // a computer player's search is its own to compute
    }
    const int full = m_selection.fullMovePoints;
    const int second = m_selection.secondMovePoints;
    // The floor of -1 stands for a used-up first budget: with full 6, second 9 and spent 7, b is
    // -1, the first range is skipped and the second starts at b + 1 = 0.
    const int b = std::max(full - spent, -1);
    // The floor of 0 keeps the search's budget from going negative, so the origin itself is still
    // reached.
    const int c = std::max(second - spent, 0);
    ClearMarksEverywhere(kRangeMarks);
    // A troop that cannot act shows its own hex only. A group route is exempt, since it plans for
    // later and not for this move.
    if (!CanTroopAct(m_selection.owner, m_selection.index, false) && m_selection.groupRoute == 0) {
        search->movementPoints = 0;
        search->Compute();
        search->MarkRange(0, 0);
    } else {
        search->movementPoints = std::max(b, c);
        search->Compute();
        if (full < second) {
            if (b >= 0) {
                search->MarkRange(0, b);
            }
            search->MarkSecondRange(b + 1, c);
        } else {
            search->MarkRange(0, b);
        }
    }
    // Has to follow the range marking: it converts marks 1 and 8 that are already there, and
    // UnmarkOccupied then takes range marks off occupied hexes.
    search->MarkThreat();
    search->UnmarkOccupied();
    GetWindowRequests().PostMapUpdate(nullptr);
}

int KVWCGame::GetSelectedMoveCost(int column, int row) const
{
    if (m_selection.routeSearch == nullptr) {
        return 0;
    }
    // The search starts at the last way-point and counts from 0 there, so the cost of the earlier
    // legs is added.
    const int last = m_selection.wayPoints.empty() ? 0 : m_selection.wayPoints.back().cost;
    return m_selection.routeSearch->GetDistance(column, row) + last;
}

// ---- The planned route -----------------------------------------------------------------------------

void KVWCGame::AddWayPoint(int column, int row)
{
    KVWCRouteSearch* search = m_selection.ownSearch.get();
    if (search == nullptr) {
        return;
    }
    // Asked without a limit, as BuildPath is below, so cost and path come from the same pass: the
    // danger-avoiding one where it reached the hex. An unreached hex adds no way-point.
    const int a = search->GetDistance(column, row);
    if (a < 0) {
        return;
    }
    // The path length before this leg goes into the way-point so that RemoveLastWayPoint can cut
    // the leg off. With 4 hexes planned and a leg of 3, the path grows to 7 and the way-point
    // keeps 4.
    const int before = static_cast<int>(m_selection.path.size());
    std::vector<KVWCHexPos> leg;
    search->BuildPath(column, row, leg);
    m_selection.path.insert(m_selection.path.end(), leg.begin(), leg.end());
    // Way-point costs are running totals: legs of 5 and 3 store 5 and 8.
    const int cost = a + (m_selection.wayPoints.empty() ? 0 : m_selection.wayPoints.back().cost);
    m_selection.wayPoints.push_back(KVWCWayPoint{column, row, static_cast<uint16_t>(cost),
                                                 static_cast<uint16_t>(before)});
    // Changes only where the next Compute starts; the flags read on the next line are still those
    // of the computation that reached this hex.
    search->SetOrigin(column, row);
    if (m_selection.baseSearch == nullptr || m_selection.baseSearch->IsFreeOfZoc(column, row)) {
        RecomputeRange(cost);
        return;
    }
    // A zone of control ends the route here: only the hex itself stays marked.
    ClearMarksEverywhere(kRangeMarks);
    search->movementPoints = 0;
    search->Compute();
    // The single hex gets the mark of the budget that paid for it: with full 6, a route costing 8
    // is shown as second range.
    if (m_selection.fullMovePoints < cost) {
        search->MarkSecondRange(0, 1);
    } else {
        search->MarkRange(0, 1);
    }
    search->MarkThreat();
    search->UnmarkOccupied();
    GetWindowRequests().PostMapUpdate(nullptr);
}

// Adds a hex to the path without a way-point or a cost, and takes the shown range away instead of
// recomputing it.
void KVWCGame::AppendPathHex(int column, int row)
{
    m_selection.path.push_back(KVWCHexPos{column, row});
    ClearMarksEverywhere(kRangeMarks);
    GetWindowRequests().PostMapUpdate(nullptr);
}

// Empties the path but not the way-point list, and takes the route mark off the troop's hex and
// the first path hex.
void KVWCGame::ClearPlannedRoute()
{
    if (!IsValidOwnerCode(m_selection.owner) || m_selection.index < 0) {
        return;
    }
    const KVWCTroop& troop = GetTroop(m_selection.owner, m_selection.index);
    ClearCellMark(troop.column, troop.row, MARK_ROUTE);
    // The first hex has to be read before the path is emptied below.
    if (!m_selection.path.empty()) {
        ClearCellMark(m_selection.path.front().column, m_selection.path.front().row, MARK_ROUTE);
    }
    SetCellMark(troop.column, troop.row, MARK_SELECTED_ORIGIN | MARK_REACHABLE);
    m_selection.path.clear();
    GetWindowRequests().PostMapUpdate(nullptr);
}

// Takes back the last leg and returns the new end of the route in column and row: the way-point
// before it, or the troop's hex when none is left. The selection has to be a troop, since it is
// looked up unchecked.
void KVWCGame::RemoveLastWayPoint(int& column, int& row)
{
    KVWCRouteSearch* search = m_selection.ownSearch.get();
    const KVWCTroop& troop = GetTroop(m_selection.owner, m_selection.index);
    column = troop.column;
    row = troop.row;
    if (m_selection.wayPoints.empty()) {
        SetCellMark(troop.column, troop.row, MARK_SELECTED_ORIGIN);
        RecomputeRange(0);
        return;
    }
    const KVWCWayPoint last = m_selection.wayPoints.back();
    ClearCellMark(last.column, last.row, MARK_SELECTED_ORIGIN);
    // Unmarks the removed leg, which starts at the stored length, while its hexes are still in the
    // path.
    for (size_t i = last.pathLength; i < m_selection.path.size(); ++i) {
        ClearCellMark(m_selection.path[i].column, m_selection.path[i].row, MARK_ROUTE);
    }
    // The minimum matters when the path is already shorter than the stored length, as after
    // ClearPlannedRoute: resize would otherwise append blank hexes.
    m_selection.path.resize(std::min<size_t>(last.pathLength, m_selection.path.size()));
    // A hex can lie on both the removed leg and an earlier one; the loop above unmarked it, so the
    // remaining route is marked again.
    for (const KVWCHexPos& hex : m_selection.path) {
        SetCellMark(hex.column, hex.row, MARK_ROUTE);
    }
    // Counted before the pop: more than one means a way-point remains, and the route still leaves
    // from the troop's hex.
    if (m_selection.wayPoints.size() > 1) {
        SetCellMark(troop.column, troop.row, MARK_ROUTE);
    }
    m_selection.wayPoints.pop_back();
    int cost = 0;
    if (!m_selection.wayPoints.empty()) {
        column = m_selection.wayPoints.back().column;
        row = m_selection.wayPoints.back().row;
        cost = m_selection.wayPoints.back().cost;
    }
    SetCellMark(column, row, MARK_ROUTE | MARK_SELECTED_ORIGIN);
    if (search != nullptr) {
        // Has to come before RecomputeRange, whose Compute starts at the origin set here.
        search->SetOrigin(column, row);
    }
    RecomputeRange(cost);
}

// Appends the leg from the search's origin to the hex, without the route already planned. An
// unreached hex gives an empty leg and leaves the output unchanged.
void KVWCGame::AppendPathTo(std::vector<KVWCHexPos>& out, int column, int row) const
{
    if (m_selection.routeSearch == nullptr) {
        return;
    }
    std::vector<KVWCHexPos> leg;
    m_selection.routeSearch->BuildPath(column, row, leg);
    out.insert(out.end(), leg.begin(), leg.end());
}

// ---- Standing orders and groups --------------------------------------------------------------------

void KVWCGame::ShowStandingRoute()
{
    if (!IsValidOwnerCode(m_selection.owner) || m_selection.index < 0) {
        return;
    }
    const int owner = m_selection.owner;
    const int index = m_selection.index;
    const KVWCTroop& troop = GetTroop(owner, index);
    if (troop.standingOrder != 1) {
        return;
    }
    const KVWCStandingOrder& order = troop.GetStandingOrder();
    // A search of its own, so that the selection's origin, budget and maps stay as they are. The
    // budget is the troop's whole fuel and is not reduced from leg to leg.
    KVWCRouteSearch trace(owner, index);
    trace.movementPoints = troop.fuel;
    trace.markTroops = 0;
    // Capped at the size of the record's way-point array, whatever count is stored.
    const int count = std::min<int>(order.wayPointCount, kStandingOrderWayPoints);
    for (int i = 0; i < count; ++i) {
        const int column = order.wayPoints[i][0];
        const int row = order.wayPoints[i][1];
        // Computed anew for each leg, because SetOrigin at the end of the loop takes effect only
        // in the next Compute.
        trace.Compute();
        std::vector<KVWCHexPos> path;
        trace.BuildPath(column, row, path);
        for (const KVWCHexPos& hex : path) {
            SetCellMark(hex.column, hex.row, MARK_ORDER_ROUTE);
        }
        // Marked even when no path was found, so an unreachable way-point still shows.
        SetCellMark(column, row, MARK_ORDER_WAY_POINT);
        trace.SetOrigin(column, row);
    }
    if (order.follow == 1) {
        // The troop it follows stands at the destination, when it is still there and seen.
        const int camp = OwnerCamp(owner);
        std::vector<KVWCStackSlot> stack;
        CollectStack(order.destinationColumn, order.destinationRow, stack);
        for (const KVWCStackSlot& slot : stack) {
            const KVWCTroop& followed = GetTroop(slot.owner, slot.index);
            // A carried troop does not count, and a troop of a camp that is not friendly counts
            // only while this camp sees it. One match is enough.
            if (followed.IsOnMap() && !followed.HasFlag(TROOP_FLAG_CARRIED) &&
                (IsFriendlyCamp(camp, slot.camp) || CanCampSeeTroop(camp, slot.owner, slot.index))) {
                SetCellMark(order.destinationColumn, order.destinationRow, MARK_ORDER_WAY_POINT);
                break;
            }
        }
    }
}

void KVWCGame::ClearStandingRouteMarks()
{
    ClearMarksEverywhere(MARK_ORDER_WAY_POINT | MARK_ORDER_ROUTE);
}

// Gives every troop of the group the same route as a standing order. The column and row arguments
// count only when following; otherwise the destination comes from the planned route.
void KVWCGame::StoreGroupOrders(bool follow, int column, int row)
{
    const std::vector<int32_t>& group = m_selection.groupTroops;
    const int camp = OwnerCamp(m_selection.owner);
    for (size_t n = 0; n < group.size(); ++n) {
        KVWCTroop& troop = GetTroop(camp, group[n]);
        // Old orders go first, since the record is filled field by field afterwards.
        troop.ClearOrders();
        KVWCStandingOrder& order = troop.GetStandingOrder();
        // Every way-point but the last, as many as the record holds.
        const size_t kept = m_selection.wayPoints.empty() ? 0 : m_selection.wayPoints.size() - 1;
        // The last way-point is the destination, not a stop on the way: four planned way-points
        // store three and head for the fourth. Those beyond the record's capacity are dropped, the
        // destination never.
        const size_t count = std::min<size_t>(kept, kStandingOrderWayPoints);
        for (size_t i = 0; i < count; ++i) {
            order.wayPoints[i][0] = static_cast<uint8_t>(m_selection.wayPoints[i].column);
            order.wayPoints[i][1] = static_cast<uint8_t>(m_selection.wayPoints[i].row);
        }
        order.wayPointCount = static_cast<uint8_t>(count);
        KVWCHexPos destination{column, row};
        if (!follow) {
            if (!m_selection.wayPoints.empty()) {
                destination = {m_selection.wayPoints.back().column, m_selection.wayPoints.back().row};
            } else {
                // Without way-points the group gathers on the hex of its first troop.
                const KVWCTroop& first = GetTroop(camp, group.front());
                destination = {first.column, first.row};
            }
        }
        order.follow = follow ? 1 : 0;
        order.destinationColumn = static_cast<uint8_t>(destination.column);
        order.destinationRow = static_cast<uint8_t>(destination.row);
        // Every troop after the first refers to the first one; the first gets no reference here.
        if (n > 0) {
            order.groupReference = static_cast<uint16_t>(group.front() + 26);
        }
        troop.standingOrder = 1;
    }
}

// Has to come before SelectTroop, which reads this flag to choose between fuel and move points.
void KVWCGame::BeginGroupRoute()
{
    m_selection.groupRoute = 1;
    m_selection.groupTroops.clear();
}

void KVWCGame::SetGroupFollow()
{
    m_selection.groupFollow = 1;
}

void KVWCGame::EndGroupRoute()
{
    m_selection.groupRoute = 0;
    m_selection.groupFollow = 0;
    m_selection.groupTroops.clear();
    // Finished commands keep MARK_TARGET, so the group's marks have to be taken off explicitly.
    ClearMarksEverywhere(MARK_TARGET);
}

// ---- Marked targets ------------------------------------------------------------------------------

void KVWCGame::AddMarkedTroop(int owner, int index)
{
    const KVWCTroop& troop = GetTroop(owner, index);
    SetCellMark(troop.column, troop.row, MARK_TARGET);
    // Only the index is kept. IsTroopMarked pairs it with the selection's owner, so the owner
    // given here has to be that one to be found again; adding a troop twice lists it twice.
    m_selection.markedTroops.push_back(index);
    GetWindowRequests().PostRefresh(REFRESH_MARKED_TROOPS);
}

bool KVWCGame::IsTroopMarked(int owner, int index) const
{
    const std::vector<int32_t>& marked = m_selection.markedTroops;
    return owner == m_selection.owner &&
           std::find(marked.begin(), marked.end(), index) != marked.end();
}

bool KVWCGame::IsSelectedOrMarked(int owner, int index) const
{
    return m_selection.IsSelected(owner, index) || IsTroopMarked(owner, index);
}

// ---- Finishing a command -------------------------------------------------------------------------

void KVWCGame::EndCommand(int keptMarks)
{
    // Copied first, because the evaluation writes to the same flags. Any bit asks for the
    // evaluation; kUpdateSight also asks for new sight.
    const uint8_t requested = m_selection.resultsFlags;
    if (requested != 0) {
        EvaluateCampResults(1);
    }
    if ((requested & KVWCSelection::kUpdateSight) != 0) {
        UpdateSight();
    }
    m_selection.resultsFlags = 0; // the evaluation notes its own eliminations
    ClearMarksEverywhere(0xFFFF & ~keptMarks);
    // Frees the selection's own search; a borrowed one is only forgotten. The two pointers are
    // cleared with it so that neither is left pointing at freed memory.
    m_selection.ownSearch.reset();
    m_selection.routeSearch = nullptr;
    m_selection.baseSearch = nullptr;
    UpdateAttackCoverage();
    // Supply is worked out again only after a change of the map and only for a real camp, but the
    // change note is cleared in either case.
    if (IsMapChanged()) {
        if (IsCamp(m_progress.actingCamp)) {
            UpdateSupplyConnections(m_progress.actingCamp);
        }
        ClearMapChanged();
    }
    GetRepaintGrid().SetAll();
    m_selection.situationChanged = 0;
    m_selection.active = 0;
}

void KVWCGame::PostCommandRefreshes(int changeCode)
{
    GetWindowRequests().PostMapUpdate(nullptr);
    PostWindowRefreshes(changeCode);
}

void KVWCGame::PostCommandRefreshesAndWait()
{
    // A second update of the map right after the first would draw nothing new: the one update
    // comes after the other windows' refreshes and is waited for.
    PostWindowRefreshes(0);
    WaitForMapRedraw();
}

void KVWCGame::PostWindowRefreshes(int changeCode)
{
    KVWCWindowRequests& windows = GetWindowRequests();
    windows.PostRefresh(REFRESH_INFO_PANEL);
    // Code 10 is passed to the troop list as 1, any other code as 0.
    windows.PostRefresh(REFRESH_TROOP_LIST, changeCode == 10 ? 1 : 0);
    windows.PostRefresh(REFRESH_INFO_PANEL_CELL);
    if (!IsGameOver()) {
        windows.PostRefresh(REFRESH_INFO_PANEL_FACILITY);
    }
    windows.PostRefresh(REFRESH_COUNTRY_INFO);
    windows.PostRefresh(REFRESH_HISTORY);
    // Cleared when the refresh is posted, so one change of the battle results refreshes that
    // window once.
    if (m_selection.battleResultsChanged != 0) {
        m_selection.battleResultsChanged = 0;
        windows.PostRefresh(REFRESH_SENKA_INFO);
    }
    windows.PostRefresh(REFRESH_CONDITION_INFO);
}

void KVWCGame::WaitForMapRedraw()
{
    // The event is prepared before the update that signals it is posted, so the answer cannot come
    // before it is ready.
    zkCEvent& redrawn = PrepareReply();
    GetWindowRequests().PostMapUpdate(&redrawn);
    WaitForReply(redrawn);
}

// Whether the camp behind the selection is out of play. A building or a negative owner never is.
// An owner whose camp is not a real one counts as gone, unless campsOnly is set.
bool KVWCGame::SelectedCampLeft(bool campsOnly) const
{
    const int owner = m_selection.owner;
    if (owner == kSelectionBuilding || owner < 0) {
        return false;
    }
    const int camp = OwnerCamp(owner);
    if (campsOnly && !IsCamp(camp)) {
        return false;
    }
    return !IsCamp(camp) || !GetCamp(camp).IsInPlay();
}

void KVWCGame::FinishCommand(int changeCode)
{
    EndCommand(kFinishedMarks);
    PostCommandRefreshes(changeCode);
    // Asked after EndCommand, whose evaluation can end the game or put the camp out of play.
    if (IsGameOver() || SelectedCampLeft(false)) {
        SignalActionPhaseDone(1);
    }
}

// Refreshes only the map, the facility panel and, when changed, the battle results. An owner
// without a real camp does not end the action phase here, unlike in FinishCommand.
void KVWCGame::FinishCommandQuiet()
{
    EndCommand(kFinishedMarks);
    KVWCWindowRequests& windows = GetWindowRequests();
    windows.PostMapUpdate(nullptr);
    windows.PostRefresh(REFRESH_INFO_PANEL_FACILITY);
    if (m_selection.battleResultsChanged != 0) {
        m_selection.battleResultsChanged = 0;
        windows.PostRefresh(REFRESH_SENKA_INFO);
    }
    if (IsGameOver() || SelectedCampLeft(true)) {
        SignalActionPhaseDone(1);
    }
}

void KVWCGame::EndCommandRefresh()
{
    EndCommand(kFinishedMarks);
    PostCommandRefreshes(0);
    // Only the end of the game ends the phase here; a selected camp that has left does not.
    if (IsGameOver()) {
        SignalActionPhaseDone(1);
    }
}

void KVWCGame::EndCommandRefreshAndWait()
{
    EndCommand(kFinishedMarks);
    // The phase is signalled only after the map has been redrawn, so the final state is on the
    // screen first.
    PostCommandRefreshesAndWait();
    if (IsGameOver()) {
        SignalActionPhaseDone(1);
    }
}

// Also clears mark 128, and leaves signalling the end of the phase to others, even when the game
// is over.
void KVWCGame::EndMissileCommand()
{
    EndCommand(kMissileFinishedMarks);
    PostCommandRefreshesAndWait();
}
