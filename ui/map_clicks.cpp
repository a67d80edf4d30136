/// @file
/// Map window: clicks and mouse moves by phase and command mode, turned into selections, target
/// choices and orders.
#include <algorithm>
#include <string>
#include <vector>

#include "campaign/troop_deploy_dialog.h"
#include "data/rule_block.h"
#include "framework/direct_draw.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/command_codes.h"
#include "rules/game_thread.h"
#include "rules/selection.h"
#include "rules/troop_action.h"
#include "rules/window_requests.h"
#include "ui/hex_popup.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/production_dialogs.h"
#include "ui/window_services.h"
#include "windows/troop_command_window.h"

namespace {

/// Marks of the hex mark word read by the clicks.
constexpr uint16_t kRangeMarks = 0x0001 | 0x0002 | 0x0008;
// A click in the target modes is let through when at least one of these bits is set on the hex.
// Two of them are written here: 0x0004 by MarkAreaAttackHexes and 0x0800 by the bridge steps.
constexpr uint16_t kTargetMarks = 0x0004 | 0x0400 | 0x0800 | 0x1000;
/// Marks cleared when the command window opens: the range and the route end.
constexpr int kRangeAndRouteEnd = 523;

/// The owner code that troop @p slot of a stack is kept under.
int CampOf(const KVWCStackSlot& slot)
{
    return slot.camp;
}

/// Cargo of an own troop of the current camp counts as candidates too: one per loaded slot.
void AddCargo(const KVWCGame& game, int owner, int index, std::vector<int32_t>& out)
{
    // A cargo word of 0 is an empty slot. Otherwise the low 15 bits hold the troop index plus one,
    // so both 0x0005 and 0x8005 give index 4. Cargo carried inside that cargo is not followed.
    for (uint16_t cargo : game.GetTroop(owner, index).cargo) {
        if (cargo != 0) {
            out.push_back(PopupEntry(owner, (cargo & 0x7FFF) - 1));
        }
    }
}

/// The order of the modes whose click names only the target hex.
int HexOrderOf(int mode)
{
    switch (mode) {
    case MODE_REPAIR:
        return CMD_REPAIR;
    case MODE_REINFORCE:
        return CMD_REINFORCE;
    case MODE_CIVILIANS_IN:
        return CMD_CIVILIANS_IN;
    case MODE_CIVILIANS_OUT:
        return CMD_CIVILIANS_OUT;
    case MODE_MINE_REMOVAL:
        return CMD_MINE_REMOVAL;
    // The default stands for MODE_MINESWEEP, so a mode added to the shared case in OnActionClick
    // needs its own case here, or it would be sent as a minesweep order.
    default:
        return CMD_MINESWEEP;
    }
}

} // namespace

bool KVWCMapWindow::IsAutoMoveSetup() const
{
    return g_game->GetSelection().groupRoute != 0;
}

bool KVWCMapWindow::IsAreaAttackHex(int column, int row) const
{
    const KVWCGame& game = *g_game;
    return game.IsOnMap(column, row) &&
           game.IsOpenTerrainHex(game.GetProgress().actingCamp, column, row, 0, 0);
}

// Scans the square around the destination and lets HexDistance cut it down to a ring. Distance 0
// and 1 are left out, so a range below 2 marks nothing; range 3 looks at 7 x 7 = 49 cells and
// keeps those at distance 2 or 3. Cells off the map are refused by IsAreaAttackHex before
// SetCellMark runs. PickAttackTarget applies the same distance limits, and the two must stay in
// step.
void KVWCMapWindow::MarkAreaAttackHexes(int range)
{
    KVWCGame* game = g_game;
    for (int row = m_destRow - range; row <= m_destRow + range; ++row) {
        for (int column = m_destColumn - range; column <= m_destColumn + range; ++column) {
            const int distance = HexDistance(column, row, m_destColumn, m_destRow);
            if (distance > 1 && distance <= range && IsAreaAttackHex(column, row)) {
                game->SetCellMark(column, row, 0x0004);
            }
        }
    }
}

std::vector<int32_t> KVWCMapWindow::CollectCarriers() const
{
    // The current camp's troops on the destination that can stow the selected troop, then
    // those stationed in its building.
    const KVWCGame& game = *g_game;
    const KVWCSelection& selection = game.GetSelection();
    const int camp = game.GetProgress().actingCamp;
    std::vector<int32_t> carriers;
    std::vector<KVWCStackSlot> troops;
    game.CollectStack(m_destColumn, m_destRow, troops);
    game.CollectBuildingTroops(m_destColumn, m_destRow, troops);
    for (const KVWCStackSlot& slot : troops) {
        // The selected troop may itself stand on the destination, so it is left out before CanStow
        // is asked.
        if (slot.camp == camp && !selection.IsSelected(slot.owner, slot.index) &&
            game.GetTroop(slot.owner, slot.index).CanStow(selection.owner, selection.index, camp)) {
            carriers.push_back(PopupEntry(slot.owner, slot.index));
        }
    }
    return carriers;
}

// Tests the troops carried by the given troop, and either of bits 0 and 2 of civilianBits counts
// as a hit.
bool KVWCMapWindow::CarriesProtectedTroop(int owner, int index) const
{
    bool found = false;
    g_game->VisitCargoTree(owner, index, [&](int cargoOwner, int cargoIndex, int) {
        // The flag is overwritten at each visit, so the visitor returns false on a hit to end the
        // walk; a later troop without the bits would otherwise erase the result.
        found = (g_game->GetTroop(cargoOwner, cargoIndex).civilianBits & 0x05) != 0;
        return !found;
    });
    return found;
}

int KVWCMapWindow::Ask(const char* text, const char* caption, UINT type)
{
    // Every box of the map view holds the troop list window off while it is open.
    KVWCMainWindow* main = g_mainWindow;
    // The earlier state is remembered so that a list window already disabled before the box opened
    // stays disabled after it closes.
    const bool listEnabled = main != nullptr && main->IsTroopListWindowEnabled();
    if (main != nullptr) {
        main->EnableTroopListWindow(false);
    }
    const int answer = ShowMessageBox(main, text, caption, type);
    if (main != nullptr && listEnabled) {
        main->EnableTroopListWindow(true);
    }
    return answer;
}

// Gives a position in client coordinates, unlike PlaceDialogAtHex; the screen position serves only
// to test the room on the right. With d = 40, a hex at client x 900 and screen x 1100, and a work
// area 1280 wide, 1100 + 40 + 152 = 1292 does not fit, so x becomes 900 - 152 = 748. With enough
// room it would be 940.
void KVWCMapWindow::PlaceCommandWindow(int column, int row, int& x, int& y) const
{
    const int d = GetGeometry().d;
    int hexX = 0;
    int hexY = 0;
    HexToPixel(column, row, hexX, hexY);
    POINT screen{hexX, hexY};
    ClientToScreen(m_hwnd, &screen);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    x = screen.x + d + 152 > area.right - area.left ? hexX - 152 : hexX + d;
    y = hexY - d;
}

// The result is in screen coordinates, and 96 is the width reserved beside the hex. With d = 40
// and a work area 1280 wide, a hex at screen x 1000 gives 1040, while one at 1200 would need 1336
// and so gives 1200 - 96 = 1104.
void KVWCMapWindow::PlaceDialogAtHex(int column, int row, int& x, int& y) const
{
    const int d = GetGeometry().d;
    int hexX = 0;
    int hexY = 0;
    HexToPixel(column, row, hexX, hexY);
    POINT screen{hexX, hexY};
    ClientToScreen(m_hwnd, &screen);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    x = screen.x + d + 96 > area.right - area.left ? screen.x - 96 : screen.x + d;
    y = screen.y;
}

void KVWCMapWindow::OnMouseHover(int x, int y)
{
    KVWCGame* game = g_game;
    // RunHexPopup sets mapInputAllowed to 0 while its popup is open, which also silences the hover
    // handling here.
    if (game == nullptr || !game->IsGameInProgress() || game->mapInputAllowed == 0) {
        return;
    }
    int column = 0;
    int row = 0;
    PixelToHex(x, y, column, row);
    // Moves inside the same hex must not restart the timer, or a slightly moving mouse would keep
    // putting the quick info off.
    if (column == m_hoverColumn && row == m_hoverRow) {
        return;
    }
    KillTimer(m_hwnd, 2);
    m_hoverTimer = 0;
    m_hoverColumn = column;
    m_hoverRow = row;
    if (HasQuickInfo(column, row)) {
        StartHoverTimer(column, row);
    } else {
        HideHoverPanel();
    }
}

// Updates the info panel first, then hands the hex to one handler: deployment has priority over
// the phase, and in phases other than production and action the click does no more than update the
// panel.
void KVWCMapWindow::OnLeftClick(int x, int y)
{
    KVWCGame* game = g_game;
    HideHoverPanel();
    const int camp = game->GetProgress().actingCamp;
    // Deployment clicks skip the test of the acting camp. Otherwise camps above 7, camps not
    // played by a human and delegated turns take no map clicks; the range test comes first, so
    // IsHumanCamp is not asked about a camp above 7.
    if (m_deployMode == 0 && (camp > 7 || !game->IsHumanCamp(camp) || game->IsTurnDelegated())) {
        return;
    }
    int column = 0;
    int row = 0;
    PixelToHex(x, y, column, row);
    if (!game->IsOnMap(column, row)) {
        return;
    }
    KVWCMainWindow* main = g_mainWindow;
    // While a selected troop is choosing its route or has its command window open, the panel is
    // left alone, because the click belongs to that troop.
    if (m_deployMode != 0 || m_selected == 0 ||
        (m_commandMode != MODE_ROUTE && m_commandMode != MODE_COMMAND_WINDOW)) {
        // The info panel cycles through the visible troops of the hex.
        std::vector<KVWCStackSlot> stack;
        game->CollectStack(column, row, stack);
        const int count = static_cast<int>(stack.size());
        // The value count means that the troop now in the panel is not in this stack.
        int current = count;
        for (int i = 0; i < count; ++i) {
            if (stack[i].owner == m_panelOwner && stack[i].index == m_panelIndex) {
                current = i;
            }
        }
        int firstVisible = -1;
        int chosen = -1;
        for (int k = 1; k <= count; ++k) {
            // The search starts after the shown troop and comes back to it last. With three troops
            // and current = 1 the order is 2, 0, 1; with no match it is 0, 1, 2. An empty stack
            // does not enter the loop, so there is no division by zero.
            const int i = (current == count ? k - 1 : current + k) % count;
            if (!game->CanCampSeeTroop(camp, stack[i].owner, stack[i].index)) {
                continue;
            }
            // Kept as a fallback: a visible troop whose weapon domain is not in layerMasks[1], or
            // that has no weapon record, is shown only if the search finds no better one.
            if (firstVisible < 0) {
                firstVisible = i;
            }
            const KVWCWeapon* weapon = game->GetTroop(stack[i].owner, stack[i].index).GetWeapon();
            if (weapon != nullptr && (game->layerMasks[1] & (1 << weapon->domain)) != 0) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0) {
            chosen = firstVisible;
        }
        if (chosen >= 0) {
            m_panelOwner = stack[chosen].owner;
            m_panelIndex = stack[chosen].index;
            main->PostInfoPanelTroop(m_panelOwner, m_panelIndex);
        } else if (count > 0 || m_selected == 0) {
            // Reached when the hex holds troops but none that the camp can see, or when it is
            // empty and nothing is selected. An empty hex clicked with an actor selected keeps the
            // panel as it is.
            m_panelOwner = -1;
            m_panelIndex = 0;
            main->PostInfoPanelTroop(-1, 0);
        }
        main->PostInfoPanelCell(column, row);
        main->PostInfoPanelMoveValue(1);
    }
    const int phase = game->GetProgress().phase;
    if (m_deployMode != 0) {
        OnDeployClick(column, row);
    } else if (phase == PHASE_PRODUCTION && game->IsUiPhaseWaitPending()) {
        OnProductionClick(column, row);
    } else if (phase == PHASE_ACTION) {
        OnActionClick(column, row);
    }
}

// Puts the window into route mode for a new actor. The destination stays at -1 until the end of
// the route is clicked, and the confirmed borders are cleared so that consent given for one troop
// does not carry over to the next.
void KVWCMapWindow::SelectActor(int code, int index)
{
    KVWCGame* game = g_game;
    m_selected = 1;
    m_dropStep = 0;
    game->mapSelection = 1;
    m_commandMode = MODE_ROUTE;
    m_destColumn = -1;
    m_destRow = -1;
    m_confirmedBorders = 0;
    if (KVWCMainWindow* main = g_mainWindow) {
        main->PostSelectionChanged(true);
    }
    game->SelectTroop(code, index, 0);
}

// Applies the same conditions as the single candidate case of PickActorAtHex, so a troop picked
// from a list and one standing alone behave alike. A troop that cannot be selected is only shown
// in the info panel.
void KVWCMapWindow::SelectFromPopup(int code, int value)
{
    KVWCGame* game = g_game;
    const int camp = game->GetProgress().actingCamp;
    if (code == POPUP_CODE_BUILDING) {
        // The selection flags are set only if the shoot mode really began; otherwise the window
        // stays without a selection.
        if (BeginBuildingShoot(value)) {
            m_selected = 1;
            game->mapSelection = 1;
        }
    } else if (code < 100 && code == camp &&
               (game->CanTroopAct(code, value, false) || game->IsCarrierMismatch(code, value))) {
        SelectActor(code, value);
    } else if (KVWCMainWindow* main = g_mainWindow) {
        main->PostInfoPanelTroop(code, value);
    }
}

// Runs the popup and passes the entry on to OnPopupChoice. A closed popup without a choice leaves
// m_popupKind unchanged.
bool KVWCMapWindow::ChooseFromHexPopup(int kind, const std::vector<int32_t>& entries,
                                       KVWCPopupKind popupKind)
{
    g_game->ClearClickList();
    bool chosen = false;
    const int32_t entry = RunHexPopup(kind, entries, {}, chosen);
    if (chosen) {
        // The kind must be stored before OnPopupChoice runs, since that call receives only the
        // code and the value of the entry.
        m_popupKind = popupKind;
        OnPopupChoice(PopupCode(entry), PopupValue(entry));
    }
    return chosen;
}

// The returned entry counts only when chosen comes back true, so callers must test the flag before
// they use the entry.
int32_t KVWCMapWindow::RunHexPopup(int kind, const std::vector<int32_t>& first,
                                   const std::vector<int32_t>& second, bool& chosen)
{
    KVWCGame* game = g_game;
    POINT cursor;
    GetCursorPos(&cursor);
    game->mapInputAllowed = 0;
    KVWCHexPopup popup(this, kind, cursor.x - 130, cursor.y, first, second);
    popup.DoModal();
    // Input is switched back on without looking at the earlier state, so this must not be called
    // where the map input has to stay off afterwards.
    game->mapInputAllowed = 1;
    chosen = popup.GetChoiceResult() == 1;
    return popup.GetChosenEntry();
}

// Collects candidates from the building, its built-in weapon and the stack. True is returned only
// for a single candidate that can be used at once, with code and index filled in. Several
// candidates go through the popup, whose choice is handled by OnPopupChoice, so false does not
// mean that nothing was picked. A nonzero ownOnly limits the list to the acting camp's troops and
// their cargo.
bool KVWCMapWindow::PickActorAtHex(int column, int row, int& code, int& index, int ownOnly)
{
    KVWCGame* game = g_game;
    const int camp = game->GetProgress().actingCamp;
    std::vector<int32_t> candidates;
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    // Building owners are stored from 1 to 8 and camps count from 0, so owner 3 is camp 2; the
    // range test keeps other owner values away from IsFriendlyCamp.
    if (building != nullptr && building->owner >= 1 && building->owner <= 8 &&
        game->IsFriendlyCamp(camp, building->owner - 1)) {
        std::vector<KVWCStackSlot> stationed;
        game->CollectBuildingTroops(column, row, stationed);
        for (const KVWCStackSlot& slot : stationed) {
            if (ownOnly != 0 && CampOf(slot) != camp) {
                continue;
            }
            candidates.push_back(PopupEntry(slot.owner, slot.index));
            if (CampOf(slot) == camp) {
                AddCargo(*game, slot.owner, slot.index, candidates);
            }
        }
    }
    if (ownOnly == 0 && building != nullptr && building->owner == camp + 1 &&
        building->IsIntact() && building->builtInWeapon != 0) {
        // The cell stores the building number plus one, while the popup entry takes the index from
        // 0.
        const int buildingIndex = game->GetOccupancyCell(column, row).building - 1;
        candidates.push_back(PopupEntry(POPUP_CODE_BUILDING, buildingIndex));
    }
    // Without the stacking rule only layer 0 is read.
    const int layers = game->GetRuleOption(RULE_STACK) != 0 ? 6 : 1;
    for (int layer = 0; layer < layers; ++layer) {
        KVWCStackSlot slot{};
        if (!game->GetStackSlot(column, row, layer, slot)) {
            continue;
        }
        if (ownOnly != 0) {
            if (CampOf(slot) != camp) {
                continue;
            }
        } else if (!game->IsFriendlyCamp(camp, CampOf(slot)) &&
                   !game->CanCampSeeTroop(camp, slot.owner, slot.index)) {
            // Friendly troops are listed without a visibility test; others must be seen by the
            // acting camp, so the list does not give away hidden troops.
            continue;
        }
        candidates.push_back(PopupEntry(slot.owner, slot.index));
        if (ownOnly != 0) {
            AddCargo(*game, slot.owner, slot.index, candidates);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    if (candidates.size() == 1) {
        const int c = PopupCode(candidates[0]);
        const int v = PopupValue(candidates[0]);
        // A lone candidate must still be able to act or be a carrier mismatch; if not, its data is
        // shown and the click selects nothing.
        if (c == POPUP_CODE_BUILDING ||
            (c < 100 && c == camp &&
             (game->CanTroopAct(c, v, false) || game->IsCarrierMismatch(c, v)))) {
            code = c;
            index = v;
            return true;
        }
        if (KVWCMainWindow* main = g_mainWindow) {
            main->PostInfoPanelTroop(c, v);
        }
        return false;
    }
    ChooseFromHexPopup(ownOnly != 0 ? 1 : 0, candidates,
                       ownOnly != 0 ? KVWCPopupKind::MarkTroop : KVWCPopupKind::Select);
    return false;
}

// Returns true with code and value set when the hex offers exactly one target. With several, the
// popup takes over and false is returned, so the caller must not treat false as a refused attack.
bool KVWCMapWindow::PickAttackTarget(int column, int row, int& code, int& value)
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    std::vector<int32_t> targets;
    if (game->GetRuleOption(RULE_GROUND_TARGET_ATTACK) != 0) {
        const KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
        const int range = troop.GetMaxRangeAgainst(3, Moved(), 0, 0);
        const int distance = HexDistance(column, row, m_destColumn, m_destRow);
        // Repeats the test behind the area marks, measured from the destination and not from the
        // troop's present hex, because the attack follows the move.
        if (range > 1 && distance > 1 && distance <= range && IsAreaAttackHex(column, row)) {
            targets.push_back(PopupHexEntry(column, row));
        }
    }
    std::vector<KVWCStackSlot> stack;
    game->CollectStack(column, row, stack);
    for (const KVWCStackSlot& slot : stack) {
        // Each troop is tested from the destination hex too, with Moved() telling whether a move
        // comes first.
        if (game->CanAttackTroop(selection.owner, selection.index, m_destColumn, m_destRow,
                                 slot.owner, slot.index, Moved(), false, selection.routeSearch)) {
            targets.push_back(PopupEntry(slot.owner, slot.index));
        }
    }
    if (targets.empty()) {
        return false;
    }
    if (targets.size() == 1) {
        code = PopupCode(targets[0]);
        value = PopupValue(targets[0]);
        return true;
    }
    const int first = PopupCode(targets[0]);
    // The heading depends on the first target alone: 1 for a building or map object, 2 for the
    // rest.
    const int prompt = first == POPUP_CODE_BUILDING || first == POPUP_CODE_MAP_OBJECT ? 1 : 2;
    // The heading is added after the size tests, so it is not counted as a target.
    targets.insert(targets.begin(), PopupEntry(POPUP_CODE_PROMPT, prompt));
    ChooseFromHexPopup(3, targets, KVWCPopupKind::Target);
    return false;
}

// Works as a state machine over m_commandMode. Without a selection the click picks an actor, or
// adds a troop during auto move setup. Route and command window modes are handled first, since
// they do not depend on target marks; the remaining modes act only on a hex that carries one.
void KVWCMapWindow::OnActionClick(int column, int row)
{
    KVWCGame* game = g_game;
    const uint16_t mark = game->GetMarkWord(column, row);
    const bool targetMarked = (mark & kTargetMarks) != 0;
    KVWCMainWindow* main = g_mainWindow;
    KVWCSelection& selection = game->GetSelection();
    if (m_selected == 0) {
        if (IsAutoMoveSetup()) {
            if (m_selected == 0) {
                int code = 0;
                int index = 0;
                // A troop already in the group is skipped, so clicking it twice does not add it
                // twice.
                if (PickActorAtHex(column, row, code, index, 1) &&
                    !game->IsTroopMarked(code, index)) {
                    game->AddMarkedTroop(code, index);
                    Redraw(0);
                    Present(0);
                }
            }
            return;
        }
        if (!game->IsUiPhaseWaitPending()) {
            return;
        }
        m_confirmedBorders = 0;
        int code = 0;
        int index = 0;
        if (!PickActorAtHex(column, row, code, index, 0)) {
            return;
        }
        if (code == POPUP_CODE_BUILDING) {
            if (BeginBuildingShoot(index)) {
                m_selected = 1;
                game->mapSelection = 1;
            }
            return;
        }
        SelectActor(code, index);
        return;
    }
    switch (m_commandMode) {
    case MODE_ROUTE: {
        // Only hexes marked as reachable take part in the route.
        if ((mark & kRangeMarks) == 0) {
            return;
        }
        main->PostInfoPanelTroop(selection.owner, selection.index);
        main->PostInfoPanelMoveValue(0);
        const KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
        // Owner codes from 100 up belong to the camp 100 lower, so 102 is camp 2; the border test
        // needs the plain camp number.
        const int camp = selection.owner >= 100 ? selection.owner - 100 : selection.owner;
        // Clicking the current end again finishes the route. That end is the last way point or,
        // when there is none, the troop's own hex, which lets it act without moving.
        const bool atEnd = selection.wayPoints.empty()
                               ? column == troop.column && row == troop.row
                               : column == selection.wayPoints.back().column &&
                                     row == selection.wayPoints.back().row;
        if (!atEnd) {
            // A new way point; the route may not cross a pact border unasked.
            if (IsAutoMoveSetup() && selection.wayPoints.size() > 8) {
                Ask("オート移動では移動経由地点は８地点までしか設定できません。", "注意", MB_OK);
                return;
            }
            // The path to the new point is worked out separately first, so that the selection
            // remains unchanged if the player refuses a border crossing.
            std::vector<KVWCHexPos> path;
            game->AppendPathTo(path, column, row);
            KVWCHexPos from =
                selection.wayPoints.empty()
                    ? KVWCHexPos{troop.column, troop.row}
                    : KVWCHexPos{selection.wayPoints.back().column, selection.wayPoints.back().row};
            for (const KVWCHexPos& step : path) {
                if (game->CrossesTerritoryBorder(step.column, step.row, from.column, from.row,
                                                 camp)) {
                    // Territory 0 becomes -1 and raises no question.
                    const int owner = game->GetTerrainCell(step.column, step.row).territory - 1;
                    // One bit per camp remembers the consent: camp 3 uses 0x0008. A second
                    // crossing into the same territory is then not asked about, within this path
                    // or at later way points of the selection.
                    if (owner >= 0 && owner < 8 && (m_confirmedBorders & (1 << owner)) == 0) {
                        const std::string text =
                            std::string(game->GetCamp(owner).name) +
                            " との国境を越えます。\n不戦協定が破棄されますが、よろしいですか？";
                        if (Ask(text.c_str(), "確認", MB_YESNO) != IDYES) {
                            // Refusing leaves before AddWayPoint, so the route keeps its old end.
                            // Borders confirmed earlier on the same path stay confirmed.
                            return;
                        }
                        m_confirmedBorders =
                            static_cast<uint16_t>(m_confirmedBorders | (1 << owner));
                    }
                }
                // Moves on even when no border was crossed, because the test compares neighbouring
                // steps.
                from = step;
            }
            game->AddWayPoint(column, row);
            return;
        }
        if (IsAutoMoveSetup()) {
            PickAutoMoveTroops(column, row);
            return;
        }
        // The first test covers a route that leads back to the starting hex: its end equals the
        // troop's position, yet the troop still moves.
        const bool moves = !selection.path.empty() || column != troop.column || row != troop.row;
        m_destColumn = column;
        m_destRow = row;
        OpenCommandWindow(column, row, moves, false);
        m_commandMode = MODE_COMMAND_WINDOW;
        // 523 is 0x020B: the three range marks 0x0001, 0x0002 and 0x0008, plus 0x0200, which the
        // drop mode also sets on its hex.
        game->ClearMarksEverywhere(kRangeAndRouteEnd);
        Redraw(0);
        Present(0);
        return;
    }
    case MODE_COMMAND_WINDOW:
        // A second click on the destination acts as a shortcut for the move order, provided the
        // troop may end its action there. Clicks elsewhere are ignored while the window is open.
        if (column == m_destColumn && row == m_destRow &&
            game->CanEndAction(selection.owner, selection.index, column, row)) {
            IssueMoveOrder();
        }
        return;
    case MODE_DROP_COMMAND_WINDOW:
        if (column == m_destColumn && row == m_destRow) {
            IssueMoveOrder();
        }
        return;
    default:
        break;
    }
    // From here on, each mode relies on the hex having been marked beforehand.
    if (!targetMarked) {
        return;
    }
    switch (m_commandMode) {
    case MODE_ATTACK: {
        int code = 0;
        int value = 0;
        if (PickAttackTarget(column, row, code, value)) {
            ConfirmAttack(code, value);
        }
        break;
    }
    case MODE_MERGE:
        RunMergeDialog(column, row);
        break;
    case MODE_SPLIT:
        RunSplitDialog(column, row);
        break;
    case MODE_SHOOT:
    case MODE_BUILDING_SHOOT:
        ConfirmShoot(column, row);
        break;
    case MODE_DESTROY:
        ConfirmDestroy(column, row);
        break;
    case MODE_BRIDGE_START: {
        std::vector<KVWCHexPos> ends;
        KVWCBridgeAction(selection.owner, selection.index)
            .CollectOppositeHexes(ends, column, row, m_destColumn, m_destRow);
        // With no opposite hex to choose from, the order goes out at once, and -1 takes the place
        // of the second hex.
        if (ends.empty()) {
            // A hex is packed with the column in the low 16 bits and the row above it: column 12,
            // row 5 gives 12 + 5 * 65536 = 327692.
            IssueOrder(CMD_BRIDGE, column | (row << 16), -1);
            break;
        }
        m_bridgeColumn = column;
        m_bridgeRow = row;
        // The old marks must go before the ends are marked. Both steps use 0x0800, so a leftover
        // start hex would be accepted as the far end by the next click.
        game->ClearMarksEverywhere(0x0800);
        for (const KVWCHexPos& end : ends) {
            game->SetCellMark(end.column, end.row, 0x0800);
        }
        m_commandMode = MODE_BRIDGE_END;
        Redraw(0);
        Present(0);
        break;
    }
    case MODE_BRIDGE_END:
        IssueOrder(CMD_BRIDGE, m_bridgeColumn | (m_bridgeRow << 16), column | (row << 16));
        break;
    case MODE_SUPPLY:
        // The supply order carries the hex as its last argument, whereas the orders of the next
        // group carry it as the first one after the command.
        IssueOrder(CMD_SUPPLY, 1, column | (row << 16));
        break;
    case MODE_REPAIR:
    case MODE_REINFORCE:
    case MODE_CIVILIANS_IN:
    case MODE_CIVILIANS_OUT:
    case MODE_MINE_REMOVAL:
    case MODE_MINESWEEP:
        IssueOrder(HexOrderOf(m_commandMode), column | (row << 16), 0);
        break;
    case MODE_DROP:
        // The destination is about to be replaced by the drop hex; the saved pair lets
        // OnRightClickCancel return to the place the drop was started from.
        m_savedDestColumn = m_destColumn;
        m_savedDestRow = m_destRow;
        m_dropStep = 1;
        main->PostInfoPanelTroop(selection.owner, selection.index);
        main->PostInfoPanelMoveValue(0);
        ClearTargetMarks();
        game->SetCellMark(column, row, 0x0200);
        m_destColumn = column;
        m_destRow = row;
        OpenCommandWindow(column, row, true, true);
        m_commandMode = MODE_DROP_COMMAND_WINDOW;
        Redraw(0);
        Present(0);
        break;
    case MODE_WEAPON_EXCHANGE: {
        std::vector<KVWCStackSlot> partners;
        game->CollectCommandTargets(partners, selection.owner, selection.index, m_destColumn,
                                    m_destRow, column, row, Moved(),
                                    column != m_destColumn || row != m_destRow);
        // A single partner needs no popup and goes straight to the exchange.
        if (partners.size() == 1) {
            RunWeaponExchange(partners[0].owner, partners[0].index);
            break;
        }
        std::vector<int32_t> entries;
        for (const KVWCStackSlot& partner : partners) {
            entries.push_back(PopupEntry(partner.owner, partner.index));
        }
        ChooseFromHexPopup(5, entries, KVWCPopupKind::Exchange);
        break;
    }
    case MODE_SELF_DESTRUCT: {
        std::vector<KVWCStackSlot> targets;
        game->CollectSelfDestructTargets(targets, selection.owner, selection.index, column, row,
                                         false);
        if (targets.size() == 1) {
            ChooseSelfDestructSlot(targets[0].owner, targets[0].index);
            break;
        }
        // The test must come before the heading is chosen, because that reads targets[0].
        if (targets.empty()) {
            break;
        }
        std::vector<int32_t> entries;
        const int first = targets[0].owner;
        entries.push_back(
            PopupEntry(POPUP_CODE_PROMPT,
                       first == POPUP_CODE_BUILDING || first == POPUP_CODE_MAP_OBJECT ? 1 : 2));
        for (const KVWCStackSlot& target : targets) {
            entries.push_back(PopupEntry(target.owner, target.index));
        }
        ChooseFromHexPopup(3, entries, KVWCPopupKind::SelfDestruct);
        break;
    }
    default:
        break;
    }
}

// Places the troop m_deployIndex on the map or in the building. A hex without a deploy mark is
// ignored and the mode goes on; a marked hex ends the mode, whether or not the troop could be
// placed.
void KVWCMapWindow::OnDeployClick(int column, int row)
{
    KVWCGame* game = g_game;
    if (game->GetTerrainCell(column, row).deployMark == 0) {
        return;
    }
    const bool onMap = game->CanPlaceTroopAt(m_deployIndex, column, row);
    const bool inStorage = game->GetRuleOption(RULE_STOWAGE) != 0 &&
                           game->CanPlaceInBuilding(m_deployIndex, column, row);
    if (!onMap && !inStorage) {
        HideDeployArea(1);
        m_deployMode = 0;
        return;
    }
    // Storage is taken without a question when it is the only possibility. If both are possible,
    // the dialog decides, and its result 0 means the building.
    bool intoBuilding = inStorage && !onMap;
    if (onMap && inStorage) {
        KVWCDeployQuestionDialog question(this);
        question.DoModal();
        intoBuilding = question.GetResult() == 0;
    }
    game->PlaceCarryOverTroop(game->GetProgress().actingCamp, m_deployIndex, column, row,
                              intoBuilding);
    m_deployMode = 0;
    HideDeployArea(1);
}

// Opens the production or deployment dialog for a hex where the camp can produce, then refreshes
// the map and the other windows if something changed.
void KVWCMapWindow::OnProductionClick(int column, int row)
{
    KVWCGame* game = g_game;
    const int camp = game->GetProgress().actingCamp;
    if (game->CanProduceAt(column, row, camp, true, false) == 0) {
        return;
    }
    bool changed = false;
    // The choice between producing and deploying: the transfer troops of the change-field
    // mode, or the person's registered my troops, which would otherwise never reach a map.
    bool myTroops = false;
    // The scan ends at the first registered troop, as one is enough to offer the choice.
    for (int i = 0; i < game->GetMyTroopCapacity() && !myTroops; ++i) {
        myTroops = game->GetMyTroop(i).inUse == 1;
    }
    if (game->IsWorldMode() || myTroops) {
        int x = 0;
        int y = 0;
        PlaceDialogAtHex(column, row, x, y);
        KVWCProduceOrDeployDialog choice(this, x, y);
        // Leaving the choice dialog without confirming opens neither of the two that follow, so
        // changed stays false.
        if (choice.DoModal() && choice.GetResult() == 1) {
            if (choice.IsDeployChosen()) {
                KVWCTroopDeployDialog deploy(this, column, row);
                changed = deploy.Run() == 1;
            } else {
                KVWCProductionDialog dialog(this, column, row);
                changed = dialog.DoModal() && dialog.GetResult() == 1;
            }
        }
    } else {
        KVWCProductionDialog dialog(this, column, row);
        changed = dialog.DoModal() && dialog.GetResult() == 1;
    }
    if (changed && !IsGameGone()) {
        KVWCMapBitGrid& dirty = game->GetRepaintGrid();
        // With the stowage rule only the clicked hex is repainted. Without it the attack coverage
        // is computed anew, and the repaint covers the whole map.
        if (game->GetRuleOption(RULE_STOWAGE) != 0) {
            dirty.Set(column, row);
        } else {
            game->UpdateAttackCoverage();
            for (int r = 0; r < game->GetMapHeight(); ++r) {
                for (int c = 0; c < game->GetMapWidth(); ++c) {
                    dirty.Set(c, r);
                }
            }
        }
        KVWCWindowRequests& windows = game->GetWindowRequests();
        windows.PostRefresh(REFRESH_INFO_PANEL, 0);
        windows.PostRefresh(REFRESH_TROOP_LIST, 1);
        windows.PostRefresh(REFRESH_COUNTRY_INFO);
        windows.PostRefresh(REFRESH_CONDITION_INFO);
        windows.PostRefresh(REFRESH_SENKA_INFO);
        windows.PostRefresh(REFRESH_HISTORY);
        Redraw(0);
        Present(0);
    }
    // A limit of 0 means no limit, and the camp is tested before GetCamp is used. The message
    // appears once the count reaches the limit, for example 5 of 5, and does not depend on whether
    // this click changed anything.
    if (game->GetRuleOption(RULE_PRODUCTION_LIMIT) != 0 && camp < 8 &&
        game->GetCamp(camp).productionLimit > 0 &&
        game->GetCamp(camp).troopsProduced >= game->GetCamp(camp).productionLimit) {
        Ask("生産制限数に達しました。\n以降生産フェイズはスキップされます。", "報告", MB_OK);
    }
}

// Goes back one step from the current mode, so repeated right clicks lead from a target choice
// through the route to no selection.
void KVWCMapWindow::OnRightClickCancel()
{
    KVWCGame* game = g_game;
    KVWCSelection& selection = game->GetSelection();
    switch (m_commandMode) {
    case MODE_BUILDING_SHOOT:
        // Shooting from a building has no route to return to, so the selection is dropped at once.
        m_selected = 0;
        game->mapSelection = 0;
        game->EndCommandRefresh();
        m_commandMode = MODE_NONE;
        break;
    case MODE_BRIDGE_END:
        // The marks of the far ends are removed before BeginBridge starts the choice of the first
        // hex again.
        game->ClearMarksEverywhere(0x0800);
        BeginBridge();
        break;
    case MODE_ROUTE:
    case MODE_COMMAND_WINDOW:
        CloseCommandWindow();
        // Way points are taken back one per click. With two points and the command window open,
        // the first click closes the window and removes the second point, the next removes the
        // first, and the third ends the selection.
        if (!selection.wayPoints.empty()) {
            int column = 0;
            int row = 0;
            game->RemoveLastWayPoint(column, row);
            m_commandMode = MODE_ROUTE;
        } else if (m_commandMode == MODE_COMMAND_WINDOW) {
            m_commandMode = MODE_ROUTE;
            game->RecomputeRange(0);
        } else {
            EndSelection();
        }
        break;
    case MODE_DROP_COMMAND_WINDOW:
        CloseCommandWindow();
        CancelDropHex();
        // The saved hex must be back in place before BeginDrop, so that the drop starts again from
        // the destination and not from the cancelled drop hex.
        m_destColumn = m_savedDestColumn;
        m_destRow = m_savedDestRow;
        m_dropStep = 0;
        BeginDrop();
        break;
    case MODE_NONE:
        break;
    default:
        // After a drop hex has been chosen, cancelling a target mode leads back to the drop's
        // command window and not to the route.
        if (m_dropStep != 0) {
            ClearTargetMarks();
            OpenCommandWindow(m_destColumn, m_destRow, true, true);
            m_commandMode = MODE_DROP_COMMAND_WINDOW;
        } else {
            // 7204 is 0x1C24: the four target marks 0x0004, 0x0400, 0x0800 and 0x1000, plus
            // 0x0020.
            game->ClearMarksEverywhere(7204);
            CloseCommandWindow();
            int column = m_destColumn;
            int row = m_destRow;
            if (!selection.wayPoints.empty()) {
                game->RemoveLastWayPoint(column, row);
            } else {
                game->RecomputeRange(0);
            }
            m_commandMode = MODE_ROUTE;
        }
        break;
    }
    Redraw(0);
    Present(0);
}

// Gives up the selection in one go, however many way points it has, and does nothing when there is
// none.
void KVWCMapWindow::DropSelection()
{
    if (m_selected == 0) {
        return;
    }
    CloseCommandWindow();
    EndSelection();
    Redraw(0);
    Present(0);
}

// Finishes the command and clears the selection state, leaving the command window and the redraw
// to the callers. The state is reset before the main window is checked, so it is complete even
// when that window is missing.
void KVWCMapWindow::EndSelection()
{
    KVWCGame* game = g_game;
    game->FinishCommand(0);
    m_selected = 0;
    game->mapSelection = 0;
    m_commandMode = MODE_NONE;
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    if (IsAutoMoveSetup()) {
        // During auto move setup the main window gets this message in place of the selection
        // change. It is posted, so it is handled after this method has returned and the selection
        // state is already cleared.
        PostMessageA(main->GetHandle(), WM_USER + 181, 0, 0);
    } else {
        main->PostSelectionChanged(false);
    }
}
