/// @file
/// Map window: the troop commands picked in the command window, their confirmations (which break
/// alliances and pacts only once the order goes out), and the orders handed to the game.
#include <string>
#include <vector>

#include "ai/marking_scanners.h"
#include "ai/target_scanners.h"
#include "battle/sel_attack_arms_dialog.h"
#include "campaign/arm_change_dialog.h"
#include "data/catalogue.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "ui/window_services.h"
#include "rules/engagement.h"
#include "rules/selection.h"
#include "rules/troop_action.h"
#include "ui/hex_popup.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/merge_dialogs.h"
#include "windows/troop_command_window.h"

namespace {

/// The marks of a command's targets.
constexpr int kMarkEnemyTarget = 0x0004;
// Each mark is a single bit, so a group can be cleared with one mask. The enemy, repair, candidate
// and confirm bits add up to 4 + 1024 + 2048 + 4096 = 7172, the value of kShotMarks.
constexpr int kMarkRepairTarget = 0x0400;
constexpr int kMarkCandidate = 0x0800;
constexpr int kMarkConfirmTarget = 0x1000;
constexpr int kMarkRoutePoint = 0x0200;
/// Target marks and the route end, cleared when a command is taken back.
constexpr int kTargetMarksAndRouteEnd = 7204;
/// Target marks cleared once a shot is confirmed.
constexpr int kShotMarks = 7172;

// The column goes in the low 16 bits and the row in the high ones: column 5, row 3 gives
// 0x00030005. The column must not be negative, or its sign bits would overwrite the row.
int PackHex(int column, int row)
{
    return column | (row << 16);
}

const KVWCTerrain* TerrainOf(int id)
{
    // Gives null when no catalogue is current as well as when the lookup finds nothing, so callers
    // test the result before using it.
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    return catalogue != nullptr ? catalogue->GetTerrain(id) : nullptr;
}

/// The territory owner of the hex (0-7), -1 for none.
int TerritoryOwner(const KVWCGame& game, int column, int row)
{
    const int territory = game.GetTerrainCell(column, row).territory;
    return territory >= 1 && territory <= 8 ? territory - 1 : -1;
}

// Takes a camp counted from 0. The range test keeps other numbers away from the camp lookup.
std::string CampName(int camp)
{
    return camp >= 0 && camp < 8 ? g_game->GetCamp(camp).name : "";
}

} // namespace

// A laid path counts as a move even if it ends where it began. Without a path, the troop has moved
// when the destination differs from its own hex.
bool KVWCMapWindow::Moved() const
{
    const KVWCGame& game = *g_game;
    const KVWCSelection& selection = game.GetSelection();
    if (!selection.path.empty()) {
        return true;
    }
    // The selection can also stand for something other than a troop, such as a building. Owners
    // outside 0 to 199 are turned away before they reach GetTroop.
    if (selection.owner < 0 || selection.owner >= 200) {
        return false;
    }
    const KVWCTroop& troop = game.GetTroop(selection.owner, selection.index);
    return m_destColumn != troop.column || m_destRow != troop.row;
}

// Closes the window already open first, since one pointer holds the current window and a second
// would lose the first.
void KVWCMapWindow::OpenCommandWindow(int column, int row, bool moves, bool followUp)
{
    CloseCommandWindow();
    const KVWCSelection& selection = g_game->GetSelection();
    int x = 0;
    int y = 0;
    PlaceCommandWindow(column, row, x, y);
    m_commandWindow = zkWindowNew<KVWCTroopCommandWindow>(
        this, x, y, selection.owner, selection.index, column, row, moves ? 1 : 0, followUp ? 1 : 0);
}

void KVWCMapWindow::CloseCommandWindow()
{
    if (m_commandWindow != nullptr) {
        KVWCTroopCommandWindow* window = m_commandWindow;
        // The pointer is cleared before the window is destroyed, so code that runs during the
        // destruction already finds no command window.
        m_commandWindow = nullptr;
        window->Destroy();
    }
}

// Brings back a window that RunTroopCommand hid, without activating it.
void KVWCMapWindow::ShowCommandWindow()
{
    if (m_commandWindow != nullptr) {
        ShowWindow(m_commandWindow->GetHandle(), SW_SHOWNA);
    }
}

void KVWCMapWindow::IssueMoveOrder()
{
    if (g_game->IsGameInProgress()) {
        // CMD_NONE matches none of the special cases in IssueOrder, so it takes the last branch
        // there: the troop goes to the destination and does nothing more.
        IssueOrder(CMD_NONE, 0, 0);
    }
}

// The common way out for troop orders. It asks what still has to be asked, closes the command
// window and leaves the current mode, then hands the order to the game. The meaning of a and b
// depends on the order: a packed hex, a packed troop, a slot or a count.
void KVWCMapWindow::IssueOrder(int order, int a, int b)
{
    KVWCGame* game = g_game;
    if (!game->IsGameInProgress()) {
        return;
    }
    KVWCSelection& selection = game->GetSelection();
    if (order == CMD_SELF_DESTRUCT) {
        // The target comes packed with its owner in the low half. Owners from 100 up belong to the
        // same camps as 0 and up, so 103 becomes camp 3.
        int camp = a & 0xFFFF;
        camp = camp > 99 ? camp - 100 : camp;
        const int own = selection.owner >= 100 ? selection.owner - 100 : selection.owner;
        const char* question = nullptr;
        // The pact is tested first, then the alliance. A target of the player's own camp is kept
        // out of the alliance question.
        if (camp < 8 && game->IsCampNeutralTo(own, camp)) {
            question = " の部隊へ自爆攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？";
        } else if (camp < 8 && camp != own && game->IsFriendlyCamp(own, camp)) {
            question = " の部隊へ自爆攻撃を行います。\n締結している全ての同盟が破棄されますが、よろ"
                       "しいですか？";
        }
        // This stands before anything is changed, so a refusal can still be handled as an ordinary
        // cancel.
        if (question != nullptr &&
            Ask((CampName(camp) + question).c_str(), "攻撃確認", MB_YESNO) != IDYES) {
            OnRightClickCancel();
            return;
        }
    }
    CloseCommandWindow();
    m_selected = 0;
    m_commandMode = MODE_NONE;
    if (selection.owner >= 0 && selection.owner < 200) {
        KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
        // A direct order replaces a standing one, which would otherwise remain on the troop.
        if (troop.standingOrder != 0) {
            troop.ClearOrders();
        }
    }
    const bool moved = Moved();
    // Without a move, shooting and weapon exchange are issued at the troop's own hex instead of at
    // a destination.
    if ((order == CMD_SHOOT || order == CMD_WEAPON_EXCHANGE) && !moved) {
        const KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
        // The last two arguments differ by branch: true and false for an order given on the spot,
        // false and the real moved flag for one given at the destination.
        game->IssueTroopOrder(troop.column, troop.row, order, a, b, true, false);
    } else if (order == CMD_TRANSFORM || order == CMD_SUPPLY || order == CMD_DISBAND) {
        // These three orders use the troop's current hex whatever Moved returned.
        const KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
        game->IssueTroopOrder(troop.column, troop.row, order, a, b, true, false);
    } else {
        game->IssueTroopOrder(m_destColumn, m_destRow, order, a, b, false, moved);
    }
    game->FinishCommand(order);
    // The map selection is dropped after the game has finished the command, and the main window is
    // told last, when the state is settled.
    game->mapSelection = 0;
    if (KVWCMainWindow* main = g_mainWindow) {
        main->PostSelectionChanged(false);
    }
}

// Takes a command code and does one of four things: issues the order at once, asks first, opens a
// popup, or sets a command mode and marks the hexes that can be picked. In the last case nothing
// has been ordered yet, and the confirming methods below take over with the chosen target.
void KVWCMapWindow::RunTroopCommand(int code)
{
    KVWCGame* game = g_game;
    if (m_commandWindow != nullptr) {
        // The window is hidden, not closed, so that a refused question can show it again through
        // ShowCommandWindow.
        ShowWindow(m_commandWindow->GetHandle(), SW_HIDE);
    }
    if (!game->IsGameInProgress() || m_selected == 0) {
        return;
    }
    KVWCSelection& selection = game->GetSelection();
    const int owner = selection.owner;
    const int index = selection.index;
    // The troop lookups need the owner as it stands, while the relations between camps need the
    // camp number, so both are kept: owner 103 is camp 3.
    const int camp = owner >= 100 ? owner - 100 : owner;
    const bool moved = Moved();
    KVWCTroop& troop = game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    auto markAll = [&](const std::vector<KVWCHexPos>& cells, int mark) {
        for (const KVWCHexPos& cell : cells) {
            game->SetCellMark(cell.column, cell.row, mark);
        }
    };
    auto redraw = [&]() {
        Redraw(0);
        Present(0);
    };
    switch (code) {
    case CMD_ATTACK: {
        m_commandMode = MODE_ATTACK;
        KVWCAttackTargetScanner scanner(owner, index, m_destColumn, m_destRow, moved);
        scanner.Run();
        for (const KVWCTroopRef& target : scanner.GetTargets()) {
            const KVWCTroop& enemy = game->GetTroop(target.owner, target.index);
            const int enemyCamp = target.owner >= 100 ? target.owner - 100 : target.owner;
            // Targets under a pact or an alliance get a mark of their own, so the player sees
            // which attacks will need a confirmation. The test for camps below 8 comes first
            // because the relation calls are made for those camps alone.
            const bool confirm = enemyCamp < 8 && (game->IsCampNeutralTo(camp, enemyCamp) ||
                                                   game->IsFriendlyCamp(camp, enemyCamp));
            game->SetCellMark(enemy.column, enemy.row,
                              confirm ? kMarkConfirmTarget : kMarkEnemyTarget);
        }
        if (game->GetRuleOption(RULE_GROUND_TARGET_ATTACK) != 0) {
            // Class 3 stands for the ground, as in the destroy command below. A reach of one hex
            // adds no area marks.
            const int range = troop.GetMaxRangeAgainst(3, moved, 0, 0);
            if (range > 1) {
                MarkAreaAttackHexes(range);
            }
        }
        redraw();
        break;
    }
    case CMD_SHOOT: {
        std::vector<int> slots;
        // There are three outcomes: no slot ready reports the turns left and cancels, several
        // slots open a popup, and a single slot goes straight to choosing the hex. Reading
        // slots[0] relies on a true result coming with at least one slot.
        if (!troop.CollectUsableSlots(true, slots, moved)) {
            char text[80];
            std::snprintf(text, sizeof text, "射撃可能まで、後 %d ターン必要です。",
                          troop.GetMinSlotCounter());
            Ask(text, "報告", MB_OK);
            OnRightClickCancel();
        } else if (slots.size() >= 2) {
            game->ClearClickList();
            HMENU menu = BuildWeaponPopup(slots, 1);
            TrackPopup(menu, KVWCPopupKind::ShootSlot);
        } else {
            BeginShoot(slots[0]);
        }
        break;
    }
    case CMD_CAPTURE: {
        const KVWCBuilding* building = game->GetCellBuilding(m_destColumn, m_destRow);
        const char* question = nullptr;
        std::string text;
        // Building owners are stored from 1 to 8, with 0 for neutral, while camps count from 0,
        // hence the - 1. The first branch covers buildings of other camps.
        if (building != nullptr && building->owner >= 1 && building->owner <= 8 &&
            building->owner - 1 != camp) {
            const int buildingCamp = building->owner - 1;
            if (game->IsFriendlyCamp(camp, buildingCamp)) {
                text = "同盟国の建物を占領します。\n締結している全ての同盟が破棄されます。よろしい"
                       "ですか？";
            } else if (game->IsCampNeutralTo(camp, buildingCamp)) {
                text = CampName(buildingCamp) +
                       " の建物へ占領を行います。\n不戦協定が破棄されますが、よろしいですか？";
            }
        } else if (building != nullptr && building->owner == 0 &&
                   game->IsTerritoryRelationA(camp, m_destColumn, m_destRow)) {
            text =
                "不戦協定領内で中立建物を占領します。\n不戦協定が破棄されますが、よろしいですか？";
        }
        (void)question;
        // An empty text means no treaty is touched, and the capture goes out without a question.
        if (!text.empty() && Ask(text.c_str(), "占領確認", MB_YESNO) != IDYES) {
            OnRightClickCancel();
            break;
        }
        IssueOrder(CMD_CAPTURE, 0, 0);
        break;
    }
    // These commands need no target, so they are issued at once with empty arguments.
    case CMD_TRANSFORM:
    case CMD_STOW:
    case CMD_PILLBOX:
    case CMD_ROAD:
        IssueOrder(code, 0, 0);
        break;
    case CMD_DESTROY: {
        // The loaded slots that strike the ground (after a move only those that fire then)
        // and reach some hex the destroy command accepts.
        std::vector<int> kept;
        // Having no weapon ends the loop before its first pass, which leaves the list empty and
        // leads to BeginDestroy(-1).
        for (int slot = 0; weapon != nullptr && slot < kWeaponSlotCount; ++slot) {
            if (troop.ammo[slot] == 0 || weapon->GetSlotAttack(slot, 3) <= 0 ||
                (moved && (weapon->GetSlotArmamentFlags(slot) & 0x80) == 0)) {
                continue;
            }
            // Answers whether the slot reaches a suitable hex at all, so the popup offers no slot
            // without targets. BeginDestroy collects the hexes themselves later.
            KVWCWeaponRangeProbe probe(owner, index, m_destColumn, m_destRow, slot);
            probe.Run();
            if (probe.IsFound()) {
                kept.push_back(slot);
            }
        }
        if (kept.size() >= 2) {
            game->ClearClickList();
            HMENU menu = BuildWeaponPopup(kept, 2);
            TrackPopup(menu, KVWCPopupKind::DestroySlot);
        } else {
            // A slot of -1 tells BeginDestroy that no weapon reaches a target; it may still find
            // hexes through the troop's destroy action.
            BeginDestroy(kept.empty() ? -1 : kept[0]);
        }
        break;
    }
    case CMD_JAMMING: {
        const int slot = troop.FindEcmSlot();
        if (slot < 0 || weapon == nullptr) {
            break;
        }
        const int range = weapon->GetSlotRange(slot);
        // The range is shown on the map while the question is open, then taken away again whatever
        // the answer. Both scans must use the same centre, range and mark, or some marks would
        // stay behind.
        KVWCCellMarkPainter paint(true, kMarkCandidate);
        paint.Scan(m_destColumn, m_destRow, range);
        redraw();
        const int answer = Ask("妨害を行いますか？", "確認", MB_YESNO);
        KVWCCellMarkPainter unpaint(false, kMarkCandidate);
        unpaint.Scan(m_destColumn, m_destRow, range);
        redraw();
        if (answer == IDYES) {
            IssueOrder(CMD_JAMMING, 0, 0);
        } else {
            ShowCommandWindow();
        }
        break;
    }
    case CMD_REPAIR:
    case CMD_REINFORCE: {
        std::vector<KVWCHexPos> targets;
        if (code == CMD_REPAIR) {
            KVWCRepairAction(owner, index).CollectTargets(targets, m_destColumn, m_destRow);
        } else {
            KVWCReinforceAction(owner, index).CollectTargets(targets, m_destColumn, m_destRow);
        }
        // When the troop's own destination is the sole target there is nothing to pick, so the
        // order goes out directly. A single target on another hex is still marked and has to be
        // picked.
        if (targets.size() == 1 && targets[0].column == m_destColumn &&
            targets[0].row == m_destRow) {
            IssueOrder(code, PackHex(m_destColumn, m_destRow), 0);
        } else if (!targets.empty()) {
            m_commandMode = code == CMD_REPAIR ? MODE_REPAIR : MODE_REINFORCE;
            markAll(targets, kMarkRepairTarget);
            redraw();
        }
        break;
    }
    case CMD_MERGE:
    case CMD_SPLIT: {
        // Merging and splitting share one course and differ in the mode and in how the hexes are
        // gathered. They use the same mark as repairing, so the mode is what tells the commands
        // apart.
        m_commandMode = code == CMD_MERGE ? MODE_MERGE : MODE_SPLIT;
        std::vector<KVWCHexPos> cells;
        if (code == CMD_MERGE) {
            game->CollectMergeCells(owner, index, m_destColumn, m_destRow, cells);
        } else {
            game->CollectSplitCells(owner, index, m_destColumn, m_destRow, cells);
        }
        markAll(cells, kMarkRepairTarget);
        redraw();
        break;
    }
    case CMD_LOAD: {
        game->ClearClickList();
        std::vector<int32_t> carriers = CollectCarriers();
        // A single carrier needs no choice, and its entry is taken apart into the two order
        // arguments. Otherwise a prompt is put in front and the player chooses from the popup.
        if (carriers.size() == 1) {
            IssueOrder(CMD_LOAD, PopupCode(carriers[0]), PopupValue(carriers[0]));
            break;
        }
        carriers.insert(carriers.begin(), PopupEntry(POPUP_CODE_PROMPT, 0));
        if (!ChooseFromHexPopup(2, carriers, KVWCPopupKind::Load)) {
            // The command window comes back a moment after the popup closed.
            m_timerWindow = m_commandWindow;
            SetTimer(m_hwnd, 1, 200, nullptr);
        }
        break;
    }
    case CMD_AIRBORNE:
        BeginDrop();
        break;
    case CMD_WEAPON_EXCHANGE: {
        std::vector<KVWCHexPos> hexes;
        game->CollectExchangeCells(hexes, owner, index, m_destColumn, m_destRow, moved);
        // The dialog opens directly when there is one hex with one partner. With several hexes or
        // several partners on the hex, the hexes are marked for picking.
        if (hexes.size() == 1) {
            std::vector<KVWCStackSlot> partners;
            game->CollectCommandTargets(
                partners, owner, index, m_destColumn, m_destRow, hexes[0].column, hexes[0].row,
                moved, hexes[0].column != m_destColumn || hexes[0].row != m_destRow);
            if (partners.size() == 1) {
                RunWeaponExchange(partners[0].owner, partners[0].index);
                break;
            }
        }
        m_commandMode = MODE_WEAPON_EXCHANGE;
        markAll(hexes, kMarkCandidate);
        redraw();
        break;
    }
    case CMD_BRIDGE:
        BeginBridge();
        break;
    case CMD_SUPPLY: {
        std::vector<KVWCHexPos> partners;
        // A troop that is carried or stored skips the search for neighbours, so its order goes out
        // without a choice.
        if (!troop.HasFlag(TROOP_FLAG_CARRIED) && !troop.HasFlag(TROOP_FLAG_STORED)) {
            for (int side = 0; side < 6; ++side) {
                const KVWCHexPos next = game->GetNeighbour(m_destColumn, m_destRow, side);
                // A negative column means there is no neighbour on that side, so it must be tested
                // before the hex is used.
                if (next.column >= 0 &&
                    game->CanAnyTroopAtHexAct(owner, index, m_destColumn, m_destRow, next.column,
                                              next.row)) {
                    partners.push_back(next);
                }
            }
        }
        // Two or more partners make the player choose. With one or none the order is sent without
        // naming a partner.
        if (partners.size() >= 2) {
            m_commandMode = MODE_SUPPLY;
            markAll(partners, kMarkCandidate);
            redraw();
        } else {
            IssueOrder(CMD_SUPPLY, 0, 0);
        }
        break;
    }
    case CMD_DISBAND: {
        const char* text = "部隊を解散します。\nよろしいですか？";
        // The troop is the last one when the ready troops are just itself and its cargo: with two
        // troops aboard, a count of 3 gives this warning. The texts are tested in order of weight,
        // so one question is asked even if several reasons apply.
        if (game->CountReadyTroops(camp) == troop.CountCargo() + 1) {
            text = "部隊を解散します。\n最後の部隊ですがよろしいですか？";
        } else if ((troop.civilianBits & 0x05) != 0) {
            text = "部隊を解散します。\n勝敗条件が設定されていますがよろしいですか？";
        } else if (CarriesProtectedTroop(owner, index)) {
            text = "部隊を解散します。\n勝敗条件が設定された部隊を搭載していますがよろしいですか？";
        }
        if (Ask(text, "解散確認", MB_YESNO) == IDYES) {
            IssueOrder(CMD_DISBAND, 0, 0);
        } else {
            ShowCommandWindow();
        }
        break;
    }
    case CMD_CIVILIANS_IN:
    case CMD_CIVILIANS_OUT: {
        // Entering and leaving differ in the mode and the action that gathers the hexes; both then
        // wait for a pick.
        m_commandMode = code == CMD_CIVILIANS_IN ? MODE_CIVILIANS_IN : MODE_CIVILIANS_OUT;
        std::vector<KVWCHexPos> cells;
        if (code == CMD_CIVILIANS_IN) {
            KVWCCiviliansInAction(owner, index).CollectTargets(cells, m_destColumn, m_destRow);
        } else {
            KVWCCiviliansOutAction(owner, index).CollectTargets(cells, m_destColumn, m_destRow);
        }
        markAll(cells, kMarkEnemyTarget);
        redraw();
        break;
    }
    case CMD_SELF_DESTRUCT: {
        const char* text = nullptr;
        // Warns about losing the last troop or one tied to a victory condition. The question about
        // pacts and alliances is not asked here: IssueOrder asks it once the target is known.
        if (game->CountReadyTroops(camp) == 1) {
            text = "自爆攻撃を行います。\n最後の部隊ですがよろしいですか？";
        } else if ((troop.civilianBits & 0x05) != 0) {
            text = "自爆攻撃を行います。\n勝敗条件が設定されていますがよろしいですか？";
        }
        // Unlike disbanding, this asks only when there is a reason to warn; otherwise the target
        // marks appear at once.
        if (text != nullptr && Ask(text, "確認", MB_YESNO) != IDYES) {
            ShowCommandWindow();
            break;
        }
        m_commandMode = MODE_SELF_DESTRUCT;
        std::vector<KVWCStackSlot> targets;
        game->CollectSelfDestructTargets(targets, owner, index, m_destColumn, m_destRow, true);
        for (const KVWCStackSlot& target : targets) {
            const KVWCTroop& enemy = game->GetTroop(target.owner, target.index);
            const bool confirm = target.camp < 8 && (game->IsCampNeutralTo(camp, target.camp) ||
                                                     game->IsFriendlyCamp(camp, target.camp));
            game->SetCellMark(enemy.column, enemy.row,
                              confirm ? kMarkConfirmTarget : kMarkEnemyTarget);
        }
        redraw();
        break;
    }
    case CMD_MINE_REMOVAL:
    case CMD_MINESWEEP: {
        std::vector<KVWCHexPos> cells;
        if (code == CMD_MINE_REMOVAL) {
            game->CollectLandMineCells(cells, camp, m_destColumn, m_destRow, 1);
        } else {
            game->CollectSeaMineCells(cells, camp, m_destColumn, m_destRow, 1);
        }
        // As with repairing, a sole target on the destination hex is taken without a pick.
        if (cells.size() == 1 && cells[0].column == m_destColumn && cells[0].row == m_destRow) {
            IssueOrder(code, PackHex(m_destColumn, m_destRow), 0);
        } else {
            m_commandMode = code == CMD_MINE_REMOVAL ? MODE_MINE_REMOVAL : MODE_MINESWEEP;
            markAll(cells, kMarkCandidate);
            redraw();
        }
        break;
    }
    case CMD_SELECT_MOVE:
        OnRightClickCancel();
        break;
    default:
        break;
    }
}

// The code and value name the target together. Up to kEngagementLastTroopOwner they are a troop's
// owner and index; for kEngagementGroundTarget the value holds a hex. After the treaty questions
// the player picks the weapon, and only then does the order go out.
void KVWCMapWindow::ConfirmAttack(int code, int value)
{
    KVWCGame* game = g_game;
    // The hover timer is stopped before the questions and the dialog, whose message loops would
    // still let it fire.
    KillTimer(m_hwnd, 2);
    m_hoverTimer = 0;
    KVWCSelection& selection = game->GetSelection();
    const int camp = selection.owner >= 100 ? selection.owner - 100 : selection.owner;
    bool askedPact = false;
    if (code <= kEngagementLastTroopOwner) {
        const int target = code >= 100 ? code - 100 : code;
        std::string text;
        // The alliance is tested before the pact, so a camp with both relations gets the alliance
        // text. Agreeing breaks nothing here; it just lets the order go on.
        if (target < 8 && target != camp && game->IsFriendlyCamp(camp, target)) {
            text = "同盟国の部隊へ攻撃を行います。\n締結している全ての同盟が破棄されます。よろしい"
                   "ですか？";
        } else if (target < 8 && game->IsCampNeutralTo(camp, target)) {
            text = CampName(target) +
                   " の部隊へ攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？";
            askedPact = true;
        }
        if (!text.empty() && Ask(text.c_str(), "攻撃確認", MB_YESNO) != IDYES) {
            OnRightClickCancel();
            return;
        }
    } else if (code == kEngagementGroundTarget && !askedPact) {
        // The hex is packed in two bytes, column in the low one and row in the next: 0x0C05 is
        // column 5, row 12. Neither can exceed 255 in this form.
        const int column = value & 0xFF;
        const int row = (value >> 8) & 0xFF;
        const int owner = TerritoryOwner(*game, column, row);
        if (owner >= 0 && game->IsTerritoryRelationA(camp, column, row)) {
            const std::string text =
                CampName(owner) +
                "陣営領へ攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？";
            if (Ask(text.c_str(), "確認", MB_YESNO) != IDYES) {
                OnRightClickCancel();
                return;
            }
        }
    }
    KVWCMainWindow* main = g_mainWindow;
    // Only a troop target has a troop to show in the panel; a ground target skips this.
    if (code <= kEngagementLastTroopOwner && main != nullptr) {
        main->PostInfoPanelTroop(code, value);
    }
    KVWCEngagement record{};
    // Both sides must be set before the weapons can be chosen, and the weapons before the outcome
    // is predicted. The dialog then works on this same record, so it is read again afterwards for
    // the slot.
    record.SetAttacker(selection.owner, selection.index, m_destColumn, m_destRow, Moved() ? 1 : 0);
    record.SetDefender(code, value);
    record.ChooseWeapons();
    record.Predict();
    KVWCSelAttackArmsDialog dialog(this, &record, Moved() ? 1 : 0, SELARMS_ORDER);
    dialog.DoModal();
    if (dialog.GetChoice() != 1) {
        OnRightClickCancel();
        return;
    }
    // The record and the chosen slot are stored before the order is issued, so they are already in
    // the game's state when it is handled.
    game->GetEngagement() = record;
    game->GetOrderState().attackResult = record.sides[0].slot;
    // The target is packed with the index in the high half and the owner in the low half: index 7
    // of owner 2 gives 0x00070002.
    IssueOrder(CMD_ATTACK, (value << 16) | code, record.sides[0].slot);
}

// Asks up to three questions in turn, about the territory, the building and the ground troop at
// the hex, and then fires for the selected troop or building.
void KVWCMapWindow::ConfirmShoot(int column, int row)
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    int camp = selection.owner >= 100 ? selection.owner - 100 : selection.owner;
    // When a building launches, the selection holds its number instead of a troop's, and the camp
    // comes from its owner, counted from 1.
    if (selection.owner == kSelectionBuilding && selection.index < game->GetBuildingCount()) {
        camp = game->GetBuilding(selection.index).owner - 1;
    }
    // Each yes breaks its pact or alliances at once, whatever a later question answers.
    bool askedPact = false;
    bool askedAlliance = false;
    const int territory = TerritoryOwner(*game, column, row);
    if (territory >= 0 && game->IsTerritoryRelationA(camp, column, row)) {
        const std::string text =
            CampName(territory) +
            "陣営領へ攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？";
        if (Ask(text.c_str(), "確認", MB_YESNO) != IDYES) {
            OnRightClickCancel();
            return;
        }
        game->BreakPact(camp, territory);
        // Remembered so that the building and the troop at the same hex do not ask about a pact
        // again.
        askedPact = true;
    }
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    if (building != nullptr && building->owner >= 1 && building->owner <= 8 &&
        building->owner - 1 != camp) {
        const int owner = building->owner - 1;
        // The alliance comes first here as well. Its question is asked even after the one about
        // the territory, since the two treaties are separate.
        if (game->IsFriendlyCamp(camp, owner)) {
            if (Ask("同盟国の建物があります。\n射撃をおこなうと同盟が破棄されますがよろしいですか"
                    "？",
                    "確認", MB_YESNO) != IDYES) {
                OnRightClickCancel();
                return;
            }
            game->DissolveAlliance(camp);
            askedAlliance = true;
        } else if (game->IsCampNeutralTo(camp, owner) && !askedPact) {
            const std::string text =
                CampName(owner) +
                " の建物へ攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？";
            if (Ask(text.c_str(), "確認", MB_YESNO) != IDYES) {
                OnRightClickCancel();
                return;
            }
            game->BreakPact(camp, owner);
            askedPact = true;
        }
    }
    KVWCStackSlot ground{};
    // Only the troop in the ground layer is looked at. The lookup is skipped when both treaties
    // were already asked about, because no question would be left.
    if (!(askedPact && askedAlliance) && game->GetStackSlot(column, row, LAYER_GROUND, ground) &&
        ground.camp != camp && ground.camp < 8) {
        // At most one of the two is true, so a single question is asked, and the matching treaty
        // is the one that ends.
        const bool allied = game->IsFriendlyCamp(camp, ground.camp) && !askedAlliance;
        const bool pact = !allied && game->IsCampNeutralTo(camp, ground.camp) && !askedPact;
        if (allied || pact) {
            const std::string text =
                allied ? std::string("同盟国の部隊へ攻撃を行います。\n締結している全ての同盟が破"
                                     "棄されます。よろしいですか？")
                       : CampName(ground.camp) +
                             " の部隊へ攻撃を行います。\n不戦協定が破棄されますが、よろしいですか？";
            if (Ask(text.c_str(), "確認", MB_YESNO) != IDYES) {
                return; // the shoot mode stays
            }
            if (allied) {
                game->DissolveAlliance(camp);
            } else {
                game->BreakPact(camp, ground.camp);
            }
        }
    }
    // The target marks are removed and the map is redrawn before the order goes out, so they are
    // not left on screen while the shot runs.
    game->ClearMarksEverywhere(kShotMarks);
    Redraw(0);
    Present(0);
    if (selection.owner == kSelectionBuilding) {
        IssueBuildingOrder(CMD_SHOOT, column, row);
    } else {
        // The shot carries the missile's weapon in its high half and the slot in its low half.
        IssueOrder(CMD_SHOOT, PackHex(column, row),
                   (m_shootArmament << 16) | (m_shootSlot & 0xFFFF));
    }
}

// Builds at most one question from what stands at the hex: another camp's building, a neutral
// building in a pact partner's territory, or a road or terrain there. Nothing is broken here; a
// yes passes the order on.
void KVWCMapWindow::ConfirmDestroy(int column, int row)
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    const int camp = selection.owner >= 100 ? selection.owner - 100 : selection.owner;
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    const bool pactTerritory = game->IsTerritoryRelationA(camp, column, row);
    std::string text;
    if (building != nullptr && building->owner >= 1 && building->owner <= 8 &&
        building->owner - 1 != camp) {
        const int owner = building->owner - 1;
        if (game->IsFriendlyCamp(camp, owner)) {
            text = "同盟国の建物を破壊します。\n締結している全ての同盟が破棄されます。よろしいです"
                   "か？";
        } else if (game->IsCampNeutralTo(camp, owner)) {
            text = CampName(owner) +
                   " の建物を破壊します。\n不戦協定が破棄されますが、よろしいですか？";
        }
    } else if (building != nullptr && building->owner == 0 && pactTerritory) {
        // Here the territory decides, because a neutral building has no camp to have a treaty
        // with.
        text = "不戦協定領内で中立建物を破壊します。\n不戦協定が破棄されますが、よろしいですか？";
    } else if (building == nullptr && pactTerritory) {
        const KVWCTerrainCell& cell = game->GetTerrainCell(column, row);
        const KVWCTerrain* terrain = TerrainOf(game->GetEffectiveTerrain(column, row));
        // A road is named in preference to the terrain beneath it, and without a terrain record
        // the name is left out.
        const std::string what = cell.road != 0 ? "道路" : terrain != nullptr ? terrain->name : "";
        text =
            "不戦協定領内で" + what + "を破壊します。\n不戦協定が破棄されますが、よろしいですか？";
    }
    if (!text.empty() && Ask(text.c_str(), "破壊確認", MB_YESNO) != IDYES) {
        OnRightClickCancel();
        return;
    }
    // The slot was stored by BeginDestroy and is -1 when no weapon reached a target.
    IssueOrder(CMD_DESTROY, PackHex(column, row), m_shootSlot);
}

// Returns true once the map is waiting for a target hex. A number out of range fails silently,
// while a running countdown, a hostile troop on the hex and a lack of targets each report their
// reason. The mode is set after the last check, so a refusal leaves it as it was.
bool KVWCMapWindow::BeginBuildingShoot(int building)
{
    KVWCGame* game = g_game;
    if (building < 0 || building >= game->GetBuildingCount()) {
        return false;
    }
    const KVWCBuilding& record = game->GetBuilding(building);
    const int camp = record.owner - 1;
    const int wait = record.launchCountdown;
    if (wait > 0) {
        char text[80];
        std::snprintf(text, sizeof text, "射撃可能まで、後 %d ターン必要です。", wait);
        Ask(text, "報告", MB_OK);
        return false;
    }
    if (game->HasHostileTroop(record.column, record.row, camp)) {
        Ask("敵部隊が存在しているため、射撃不可能です。", "報告", MB_OK);
        return false;
    }
    KVWCShootTargetScanner scanner(camp, game->GetBuildingMissile(building), record.column,
                                   record.row, 1);
    // The flag has to be set before Run. The one scan then serves both to mark the hexes and to
    // count them for the test below.
    scanner.SetMarkFlag(true);
    scanner.Run();
    if (scanner.GetAcceptedCount() == 0) {
        Ask("射撃可能な地点がありません。", "報告", MB_OK);
        return false;
    }
    game->BeginAttackState(building);
    m_commandMode = MODE_BUILDING_SHOOT;
    Redraw(0);
    Present(0);
    return true;
}

// Takes a path of its own instead of IssueOrder, which works on the selected troop. Only the
// target hex is passed on, so the game must already know the launching building;
// BeginBuildingShoot hands it over through BeginAttackState.
void KVWCMapWindow::IssueBuildingOrder(int, int column, int row)
{
    KVWCGame* game = g_game;
    m_selected = 0;
    m_commandMode = MODE_NONE;
    // A building's only order is the launch of its missile.
    game->DeployFromBuilding(column, row);
    game->EndCommandRefresh();
    game->mapSelection = 0;
}

// Stores the slot and its missile for ConfirmShoot, which packs them into the order once a hex is
// picked. The scan marks the hexes, and the redraw makes them visible.
void KVWCMapWindow::BeginShoot(int slot)
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    const KVWCWeapon* weapon = game->GetTroop(selection.owner, selection.index).GetWeapon();
    m_shootSlot = slot;
    m_shootArmament = weapon != nullptr ? weapon->GetSlotArmamentWord46(slot) : 0;
    m_commandMode = MODE_SHOOT;
    const int camp = selection.owner >= 100 ? selection.owner - 100 : selection.owner;
    KVWCShootTargetScanner scanner(camp, m_shootArmament, m_destColumn, m_destRow, 2);
    scanner.SetMarkFlag(true);
    scanner.Run();
    Redraw(0);
    Present(0);
}

// Collects targets from two sources: the hexes the slot can reach, and those the troop's destroy
// action accepts around its destination. A negative slot skips the first.
void KVWCMapWindow::BeginDestroy(int slot)
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    m_shootSlot = slot;
    std::vector<KVWCHexPos> cells;
    if (slot >= 0) {
        KVWCWeaponRangeScanner scanner(selection.owner, selection.index, m_destColumn, m_destRow,
                                       slot);
        scanner.Run();
        int column = 0;
        int row = 0;
        // The scanner gives no count; its results are read until one is missing.
        for (int i = 0; scanner.GetResultAt(i, column, row); ++i) {
            cells.push_back(KVWCHexPos{column, row});
        }
    }
    const KVWCWeapon* weapon = game->GetTroop(selection.owner, selection.index).GetWeapon();
    // Only weapons with one of these flags use the destroy action; the others rely on the slot
    // alone.
    if (weapon != nullptr && (weapon->flags & 0x11) != 0) {
        std::vector<KVWCHexPos> around;
        KVWCDestroyAction(selection.owner, selection.index)
            .CollectTargets(around, m_destColumn, m_destRow);
        // If the troop's own hex is the sole target, the pick is skipped and the confirmation
        // follows at once. The slot is already stored by then, as ConfirmDestroy needs it.
        if (cells.empty() && around.size() == 1 && around[0].column == m_destColumn &&
            around[0].row == m_destRow) {
            ConfirmDestroy(m_destColumn, m_destRow);
            return;
        }
        // A hex found both ways is listed twice, which does no more than set the same mark again.
        cells.insert(cells.end(), around.begin(), around.end());
    }
    // Without targets the command mode is left unchanged, since there would be nothing to pick.
    if (cells.empty()) {
        return;
    }
    m_commandMode = MODE_DESTROY;
    ShowMarks(cells, kMarkEnemyTarget);
}

// Marks alone change the map data; they appear on screen with the Redraw and Present that follow.
void KVWCMapWindow::ShowMarks(const std::vector<KVWCHexPos>& cells, int mark)
{
    for (const KVWCHexPos& cell : cells) {
        g_game->SetCellMark(cell.column, cell.row, mark);
    }
    Redraw(0);
    Present(0);
}

void KVWCMapWindow::BeginBridge()
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    // Building a bridge takes more than one pick. This mode covers the first, the hex where the
    // bridge starts.
    m_commandMode = MODE_BRIDGE_START;
    std::vector<KVWCHexPos> starts;
    KVWCBridgeAction(selection.owner, selection.index)
        .CollectSites(starts, m_destColumn, m_destRow);
    ShowMarks(starts, kMarkCandidate);
}

void KVWCMapWindow::BeginDrop()
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    // The mode is set before the hexes are collected, so it is entered even if none turns out to
    // be open.
    m_commandMode = MODE_DROP;
    std::vector<KVWCHexPos> cells;
    game->CollectAdjacentOpenCells(selection.owner, selection.index, m_destColumn, m_destRow,
                                   cells);
    ShowMarks(cells, kMarkCandidate);
}

// Works out which slots can harm the chosen target. One slot issues the order directly, several
// lead to a popup, and none ends the call without an order.
void KVWCMapWindow::ChooseSelfDestructSlot(int code, int value)
{
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    const KVWCTroop& troop = game->GetTroop(selection.owner, selection.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    const KVWCWeapon* target =
        code <= kEngagementLastTroopOwner ? game->GetTroop(code, value).GetWeapon() : nullptr;
    // A target that is no troop, or a troop without a weapon record, counts as class 3, the
    // ground.
    const int targetClass = target != nullptr ? target->GetTargetClass() : 3;
    std::vector<int> slots;
    troop.CollectSelfDestructSlots(slots);
    std::vector<int> kept;
    for (int slot : slots) {
        // A slot stays on the list only if it has an attack value against this class of target.
        if (weapon != nullptr && weapon->GetSlotAttack(slot, targetClass) > 0) {
            kept.push_back(slot);
        }
    }
    if (kept.empty()) {
        return;
    }
    if (kept.size() == 1) {
        IssueOrder(CMD_SELF_DESTRUCT, (value << 16) | code, kept[0]);
        return;
    }
    game->ClearClickList();
    // The popup answers with a slot alone, so the target is kept here in the same packed form the
    // direct order uses.
    m_selfDestructTarget = (value << 16) | code;
    HMENU menu = BuildWeaponPopup(kept, 2);
    TrackPopup(menu, KVWCPopupKind::SelfDestructSlot);
}

void KVWCMapWindow::RunWeaponExchange(int code, int value)
{
    // The person chooses the new arms set; a troop partner changes it at once, a building only
    // when the camp can pay for the refill.
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    const int owner = selection.owner;
    const int index = selection.index;
    KVWCArmChangeDialog dialog(this, owner, index, -1);
    if (dialog.Run() == 1 && game->IsGameInProgress()) {
        const int pack = dialog.GetSelectedPack();
        const int camp = owner >= 100 ? owner - 100 : owner;
        const int price = game->GetRefillCost(owner, index, pack);
        // Codes below 8 are troop partners and pass without a look at the price. For the rest the
        // camp number is checked before its funds are read, and funds equal to the price are
        // enough.
        if (code < 8 ||
            (camp >= 0 && camp < 8 && game->GetCamp(camp).funds >= static_cast<uint32_t>(price))) {
            // The chosen set goes first and the packed partner second, the other way round from an
            // attack order, where the packed target comes first.
            IssueOrder(CMD_WEAPON_EXCHANGE, pack, (value << 16) | code);
            return;
        }
        ShowMessageBox(this, "軍資金が不足しています。", "警告", MB_OK);
    }
    // Reached when the dialog was cancelled, the game is no longer running or the funds fell
    // short. The marks go and the command window returns, so the player can choose again.
    ClearTargetMarks();
    Redraw(0);
    Present(0);
    ShowCommandWindow();
}

// Offers the troops of a hex in a popup, leaving out those already marked and those the acting
// camp neither is friendly with nor can see.
void KVWCMapWindow::PickAutoMoveTroops(int column, int row)
{
    KVWCGame* game = g_game;
    const int camp = game->GetProgress().actingCamp;
    std::vector<KVWCStackSlot> stack;
    game->CollectStack(column, row, stack);
    std::vector<int32_t> entries;
    for (const KVWCStackSlot& slot : stack) {
        if (slot.camp <= 8 && !game->IsTroopMarked(slot.owner, slot.index) &&
            (game->IsFriendlyCamp(camp, slot.camp) ||
             game->CanCampSeeTroop(camp, slot.owner, slot.index))) {
            entries.push_back(PopupEntry(slot.owner, slot.index));
        }
    }
    KVWCMainWindow* main = g_mainWindow;
    if (entries.empty()) {
        // With nothing to offer, the main window is told by a posted message, which it handles
        // after this call has returned.
        if (main != nullptr) {
            PostMessageA(main->GetHandle(), WM_USER + 180, 0, 0);
        }
        return;
    }
    // Both insertions go to the front, so the later one ends up first: the list reads prompt, hex,
    // then the troops.
    entries.insert(entries.begin(), PopupHexEntry(column, row));
    entries.insert(entries.begin(), PopupEntry(POPUP_CODE_PROMPT, 3));
    ChooseFromHexPopup(4, entries, KVWCPopupKind::AutoMove);
}

void KVWCMapWindow::ClearTargetMarks()
{
    // Clears the four target bits over the whole map. The route point bit is not in the mask, so a
    // planned route stays visible.
    g_game->ClearMarksEverywhere(kMarkEnemyTarget | kMarkRepairTarget | kMarkCandidate |
                                 kMarkConfirmTarget);
}

void KVWCMapWindow::CancelDropHex()
{
    // Takes the route point off the destination hex alone and leaves other marks there and
    // elsewhere.
    g_game->ClearCellMark(m_destColumn, m_destRow, kMarkRoutePoint);
}

void KVWCMapWindow::SetDeployMode(bool on, int index)
{
    m_deployMode = on ? 1 : 0;
    // The index is stored even when the mode is switched off, so it means something only while
    // m_deployMode is 1.
    m_deployIndex = index;
}

POINT KVWCMapWindow::MoveDestination() const
{
    // The hex the command window opened at, where the troop ends its move first; its own hex
    // when it does not move.
    const KVWCSelection& selection = g_game->GetSelection();
    const KVWCTroop& troop = g_game->GetTroop(selection.owner, selection.index);
    // A negative coordinate stands for no destination, so both are tested before they are used.
    if (m_destColumn >= 0 && m_destRow >= 0) {
        return POINT{m_destColumn, m_destRow};
    }
    return POINT{troop.column, troop.row};
}

void KVWCMapWindow::RunMergeDialog(int column, int row)
{
    // The partner is the first troop of the hex that the selected troop may take in.
    KVWCGame* game = g_game;
    const KVWCSelection& selection = game->GetSelection();
    std::vector<KVWCStackSlot> stack;
    game->CollectStack(column, row, stack);
    for (const KVWCStackSlot& slot : stack) {
        // The search ends at the first suitable troop whatever the player answers; later troops in
        // the stack are not offered after a cancel.
        if (game->CanMergeInto(selection.owner, selection.index, slot.owner, slot.index)) {
            KVWCMergeDialog dialog(this, selection.owner, selection.index, slot.owner, slot.index,
                                   MoveDestination(), POINT{column, row});
            if (dialog.DoModal() && dialog.GetResult() == 1) {
                // The partner is packed like an attack target, so index 4 of owner 1 gives
                // 0x00040001. The second argument is the member count on the dialog's right side,
                // read while the dialog still exists.
                IssueOrder(CMD_MERGE, (slot.index << 16) | slot.owner,
                           dialog.GetRight().CountMembers());
            }
            return;
        }
    }
}

void KVWCMapWindow::RunSplitDialog(int column, int row)
{
    const KVWCSelection& selection = g_game->GetSelection();
    KVWCSplitDialog dialog(this, selection.owner, selection.index, MoveDestination(),
                           POINT{column, row});
    // Both the dialog's return value and its result must agree before an order goes out. Unlike
    // merging, the first argument is the hex for the new troop, not a partner.
    if (dialog.DoModal() && dialog.GetResult() == 1) {
        IssueOrder(CMD_SPLIT, PackHex(column, row), dialog.GetRight().CountMembers());
    }
}
