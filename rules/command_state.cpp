/// @file
/// The command state of the selection as the computer player uses it: the begin operations
/// that make a troop or a building the subject of a command, and the end of a command with its
/// refreshes (and, for the computer's orders, the wait until the map window has redrawn).
#include "framework/thread.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/command_codes.h"
#include "rules/requests.h"
#include "rules/route_search.h"
#include "ui/window_requests.h"

namespace {

/// Cell marks a finished command leaves: the supply marks (64, 128) and the marked target (8192).
constexpr int kCommandMarks = 0xDF3F;

void ClearSelectionLists(KVWCSelection& selection)
{
    selection.path.clear();
    selection.wayPoints.clear();
    selection.markedTroops.clear();
    selection.resultsFlags = 0;
}

} // namespace

void KVWCGame::ResetCommandState(int owner, int index)
{
    KVWCSelection& selection = m_selection;
    ClearSelectionLists(selection);
    selection.command = CMD_NONE;
    selection.second = 0;
    selection.owner = owner;
    selection.index = index;
    selection.computerCommand = 0;
}

void KVWCGame::BeginMoveState(int owner, int index, const KVWCRouteSearch& prepared)
{
    KVWCSelection& selection = m_selection;
    ClearSelectionLists(selection);
    selection.command = CMD_SELECT_MOVE;
    selection.second = 0;
    selection.owner = owner;
    selection.index = index;
    selection.active = 1;
    selection.computerCommand = 1;
    // The selection owns its search: it is the prepared one computed again with the same
    // settings, so that the caller's search outlives the order.
    auto search = std::make_unique<KVWCRouteSearch>(owner, index);
    search->SetOrigin(prepared.GetOriginColumn(), prepared.GetOriginRow());
    search->movementPoints = prepared.movementPoints;
    search->mode = prepared.mode;
    search->markTroops = prepared.markTroops;
    search->spareTarget = prepared.spareTarget;
    search->secondPass = prepared.secondPass;
    search->minesBlock = prepared.minesBlock;
    search->computerFilter = prepared.computerFilter;
    search->targetColumn = prepared.targetColumn;
    search->targetRow = prepared.targetRow;
    search->Compute();
    search->MarkStoppable(false);
    selection.routeSearch = std::move(search);
    selection.baseSearch = selection.routeSearch.get();
    const KVWCTroop& troop = GetTroop(owner, index);
    selection.fullMovePoints = troop.GetMovePoints();
    selection.secondMovePoints = troop.GetHalfMovePoints();
}

void KVWCGame::BeginAttackState(int building)
{
    KVWCSelection& selection = m_selection;
    ClearSelectionLists(selection);
    selection.command = CMD_ATTACK;
    selection.second = 0;
    selection.owner = kSelectionBuilding;
    selection.index = building;
    selection.active = 1;
    selection.computerCommand = 0;
    selection.routeSearch.reset();
    selection.baseSearch = nullptr;
}

void KVWCGame::FinishCommandState()
{
    KVWCSelection& selection = m_selection;
    if (selection.resultsFlags != 0) {
        EvaluateCampResults(1);
        if ((selection.resultsFlags & 4) != 0) {
            UpdateSight();
        }
    }
    ClearMarksEverywhere(kCommandMarks);
    selection.routeSearch.reset();
    selection.baseSearch = nullptr;
    UpdateAttackCoverage();
    GetRepaintGrid().SetAll();
    selection.active = 0;
    KVWCWindowRequests& windows = GetWindowRequests();
    windows.PostRefresh(REFRESH_INFO_PANEL);
    windows.PostRefresh(REFRESH_TROOP_LIST, selection.command == CMD_SPLIT ? 1 : 0);
    windows.PostRefresh(REFRESH_COUNTRY_INFO);
    windows.PostRefresh(REFRESH_HISTORY);
    windows.PostRefresh(REFRESH_CONDITION_INFO);
    if (IsGameOver()) {
        SignalActionPhaseDone(1);
    }
}

void KVWCGame::EndCommandRefresh()
{
    FinishCommandState();
    GetWindowRequests().PostToMapWindow(WMU_MAP_UPDATE, 0, 0);
}

void KVWCGame::EndCommandRefreshAndWait()
{
    FinishCommandState();
    zkCEvent& reply = PrepareReply();
    if (GetWindowRequests().PostToMapWindow(WMU_MAP_UPDATE, reinterpret_cast<WPARAM>(&reply), 0)) {
        WaitForReply(reply);
    }
}
