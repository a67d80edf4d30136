/// @file
/// Troop command window.
#include "windows/troop_command_window.h"

#include <commctrl.h>

#include <string>

#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/app.h"
#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/window_region.h"

namespace {

// Shows the pop-up in which the player picks the selected troop's next action. The constructor
// does all the set-up: it creates the window, sizes and places it, and has CreateButtons turn the
// layout from LayOutCommandButtons into controls enabled by CommandWindowMask. A click arrives in
// OnCommand, which builds the same layout again to turn the control id into a command code, and
// PostCommand passes that code to the main window. Cancelling takes the same path with
// CMD_SELECT_MOVE, so nothing here closes the window directly.
constexpr char kClassName[] = "KVWC_TROOPCOMMANDWINDOW_CNAME";
constexpr int kClientWidth = 176;
constexpr int kClientHeight = 236;
/// The body without its shadow.
constexpr int kBodyWidth = 168;
// The client area exceeds the body by 8 pixels each way (176 - 168 and 236 - 228), which is the
// shadow width given to CreateShadowedRegion. Change these sizes together.
constexpr int kBodyHeight = 228;
// Serves both as mask bit and as command code of the wide end button. PostCommand singles it out,
// because ending the action has its own call in the main window.
constexpr int kEndAction = 25;
/// Only 搭載 for a troop that can no longer act.
constexpr uint32_t kLoadOnly = 0x1000;

} // namespace

// Absent buttons leave no hole, because x moves on only for a button that is kept. In the first
// row without bombing, the buttons stand at 38, 62, 86 and 110; with bombing, 破壊 takes 86 and the
// two after it shift to 110 and 134.
std::vector<KVWCCommandButton> LayOutCommandButtons(bool bombing, bool reinforce, bool stowage,
                                                    bool supplyPhase, bool simpleMode, bool merge,
                                                    bool split)
{
    std::vector<KVWCCommandButton> buttons;
    // One row: the buttons that appear, 24 pixels apart from its first x.
    auto row = [&](int y, int x, std::initializer_list<KVWCCommandButton> candidates,
                   std::initializer_list<bool> present) {
        auto shown = present.begin();
        for (KVWCCommandButton button : candidates) {
            // The flag iterator advances for each candidate, shown or not, so both lists of a row
            // must have the same length and order. A shorter flag list would be read past its end.
            if (*shown++) {
                button.x = x;
                button.y = y;
                buttons.push_back(button);
                x += 24;
            }
        }
    };
    row(12, 38,
        {{1000, 0, false, 0, 0, CMD_ATTACK, CMD_ATTACK, "攻撃"},
         {1001, 1, false, 0, 0, CMD_SHOOT, CMD_SHOOT, "射撃"},
         {1004, 2, false, 0, 0, CMD_DESTROY, CMD_DESTROY, "破壊"},
         {1024, 3, false, 0, 0, CMD_SELF_DESTRUCT, CMD_SELF_DESTRUCT, "自爆"},
         {1011, 4, false, 0, 0, CMD_WEAPON_EXCHANGE, CMD_WEAPON_EXCHANGE, "武装交換"}},
        {true, true, bombing, true, true});
    row(48, 38,
        {{1002, 5, false, 0, 0, CMD_CAPTURE, CMD_CAPTURE, "占領"},
         {1005, 6, false, 0, 0, CMD_REPAIR, CMD_REPAIR, "修復"},
         {1006, 7, false, 0, 0, CMD_REINFORCE, CMD_REINFORCE, "補強"},
         {1009, 8, false, 0, 0, CMD_STOW, CMD_STOW, "収納"}},
        {true, bombing, reinforce, stowage});
    row(84, 38,
        {{1003, 9, false, 0, 0, CMD_TRANSFORM, CMD_TRANSFORM, "変形"},
         {1013, 10, false, 0, 0, CMD_PILLBOX, CMD_PILLBOX, "ﾄｰﾁｶ設営"},
         {1012, 11, false, 0, 0, CMD_BRIDGE, CMD_BRIDGE, "架橋"},
         {1014, 12, false, 0, 0, CMD_ROAD, CMD_ROAD, "道路施設"},
         {1015, 13, false, 0, 0, CMD_SUPPLY, CMD_SUPPLY, "補給"}},
        {true, true, true, true, !supplyPhase});
    row(108, 38,
        {{1018, 14, false, 0, 0, CMD_JAMMING, CMD_JAMMING, "妨害"},
         {1022, 15, false, 0, 0, CMD_MINE_REMOVAL, CMD_MINE_REMOVAL, "地雷除去"},
         {1023, 16, false, 0, 0, CMD_MINESWEEP, CMD_MINESWEEP, "機雷掃海"},
         {1010, 17, false, 0, 0, CMD_LOAD, CMD_LOAD, "搭載"},
         {1021, 18, false, 0, 0, CMD_AIRBORNE, CMD_AIRBORNE, "空挺"}},
        {true, true, true, true, true});
    row(130, 38,
        {{1019, 19, false, 0, 0, CMD_CIVILIANS_IN, CMD_CIVILIANS_IN, "民間人収容"},
         {1020, 20, false, 0, 0, CMD_CIVILIANS_OUT, CMD_CIVILIANS_OUT, "民間人解放"}},
        {!simpleMode, !simpleMode});
    row(164, 38,
        {{1007, 21, false, 0, 0, CMD_MERGE, CMD_MERGE, "合流"},
         {1008, 22, false, 0, 0, CMD_SPLIT, CMD_SPLIT, "分散"},
         {1016, 23, false, 0, 0, CMD_DISBAND, CMD_DISBAND, "解散"}},
        {merge, split, true});
    // The two wide buttons have fixed places and no rule removes them. The end button still
    // depends on its mask bit: with kLoadOnly, bit 25 is clear and it is disabled. Cancel has bit
    // -1, so there is always a way out.
    buttons.push_back({1025, 0, true, 8, 196, kEndAction, kEndAction, "行動終了"});
    buttons.push_back({1017, 1, true, 88, 196, -1, CMD_SELECT_MOVE, "ｷｬﾝｾﾙ"});
    return buttons;
}

// The follow-up case is tested first, so a troop in a drop sequence gets its mask without being
// asked whether it can still act. The moves flag matters only for the ordinary command mask.
uint32_t CommandWindowMask(int owner, int index, int column, int row, bool moves, bool followUp)
{
    const KVWCGame& game = *g_game;
    if (followUp) {
        return game.GetMoveCommandMask(owner, index, column, row);
    }
    if (game.CanTroopAct(owner, index, false)) {
        return game.GetCommandMask(owner, index, column, row, moves);
    }
    return kLoadOnly;
}

HRGN CreateCommandWindowRegion()
{
    return CreateShadowedRegion(kBodyWidth, kBodyHeight, 8);
}

// If the window cannot be created, the constructor returns early, leaving the object without a
// tooltip, buttons or region.
KVWCTroopCommandWindow::KVWCTroopCommandWindow(zkCWindow* mapWindow, int x, int y, int owner,
                                               int index, int column, int row, int moves,
                                               int followUp)
    : zkCWindow(kClassName, nullptr, 0),
      m_owner(owner),
      m_index(index),
      m_column(column),
      m_row(row),
      m_anchorX(x),
      m_anchorY(y),
      m_moves(static_cast<uint8_t>(moves)),
      m_followUp(static_cast<uint8_t>(followUp))
{
    m_parent = mapWindow;
    try {
        std::string path;
        BuildDataPath(path, "com_bg.bmp", DATA_PATH_BMP);
        auto background = std::make_unique<zkCBitmap>();
        background->LoadFile(path.c_str(), 0);
        // The bitmap becomes the member only after loading has succeeded. An error thrown by the
        // load leaves the member null, which both drawing branches of OnMessage test for.
        m_background = std::move(background);
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
    }
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_exStyle = WS_EX_TOOLWINDOW;
    // With the null brush Windows fills nothing by itself; the WM_ERASEBKGND branch draws the
    // background instead.
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    m_text = "行動";
    m_x = 0;
    m_y = 0;
    // A provisional size: the frame can be measured only once the window exists, and the final
    // size is set below.
    m_width = 40;
    m_height = 40;
    if (!zkCWindow::Create()) {
        return;
    }
    RECT client = {};
    RECT window = {};
    ::GetClientRect(m_hwnd, &client);
    GetWindowRect(m_hwnd, &window);
    // Adds the frame thickness to the wanted client size. If the 40 pixel window had a client
    // width of 34, the result would be 176 + 40 - 34 = 182.
    const int width = kClientWidth + (window.right - window.left) - client.right;
    const int height = kClientHeight + (window.bottom - window.top) - client.bottom;
    POINT anchor{m_anchorX, m_anchorY};
    if (mapWindow != nullptr && mapWindow->GetHandle() != nullptr) {
        ClientToScreen(mapWindow->GetHandle(), &anchor);
    }
    KVWCGame* game = g_game;
    if (game != nullptr && game->settings.troopCommandFix == 1) {
        // With the fixed position setting, the stored position replaces the point beside the hex.
        // The keys start with the same class name that WM_DESTROY hands to SavePlacement.
        const std::string key = std::string(kClassName);
        anchor.x = zkCIniEntry("WindowInfo", (key + "WindowPosLeft").c_str()).ReadInt(anchor.x);
        anchor.y = zkCIniEntry("WindowInfo", (key + "WindowPosTop").c_str()).ReadInt(anchor.y);
    }
    MoveIntoWorkArea(anchor.x, anchor.y, width, height, 1, false);
    // Must exist before CreateButtons, which registers each button's text with it.
    m_tooltip = zkWindowNew<zkCToolTip>(this);
    SendMessageA(m_tooltip->GetHandle(), TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    CreateButtons();
    // After a successful call the system owns the region, so it must not be deleted here. The
    // window is still hidden, hence no redraw is requested.
    SetWindowRgn(m_hwnd, CreateCommandWindowRegion(), FALSE);
    ShowWindow(m_hwnd, SW_SHOW);
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(m_hwnd);
}

KVWCTroopCommandWindow::~KVWCTroopCommandWindow() = default;

void KVWCTroopCommandWindow::CreateButtons()
{
    KVWCGame& game = *g_game;
    const std::vector<KVWCCommandButton> buttons = LayOutCommandButtons(
        game.GetRuleOption(RULE_BOMBING) != 0, game.GetRuleOption(RULE_REINFORCE) != 0,
        game.GetRuleOption(RULE_STOWAGE) != 0, game.GetRuleOption(RULE_SUPPLY_PHASE) != 0,
        game.IsSimpleMode(), game.GetRuleOption(RULE_MERGE) != 0,
        game.GetRuleOption(RULE_SPLIT) != 0);
    const uint32_t mask =
        CommandWindowMask(m_owner, m_index, m_column, m_row, m_moves != 0, m_followUp != 0);
    const KVWCTroop& troop = game.GetTroop(m_owner, m_index);
    for (const KVWCCommandButton& button : buttons) {
        zkCSpriteButton* control = nullptr;
        if (button.wide) {
            control = zkWindowNew<KVWCComBtn72x24Button>(this, button.cell, button.id, button.x,
                                                          button.y);
        } else {
            auto* small = zkWindowNew<KVWCComBtn24x24Button>(this, button.cell, button.id,
                                                              button.x, button.y);
            if (button.command == CMD_SHOOT) {
                // The wait of the last loaded slot that still waits to fire again.
                for (int slot = 0; slot < 5; ++slot) {
                    // A later slot overwrites an earlier one. With ammo 3, 0, 2 and waits 2, 4, 1
                    // in the first three slots and nothing in the rest, slot 0 sets 2, slot 1 is
                    // skipped as empty and slot 2 leaves 1 on the button.
                    if (troop.ammo[slot] > 0 && troop.slotWait[slot] > 0) {
                        small->showNumber = true;
                        small->number = troop.slotWait[slot];
                    }
                }
            }
            control = small;
        }
        // The sign is tested first because shifting by -1 would be undefined.
        const bool enabled = button.bit < 0 || (mask & (1u << button.bit)) != 0;
        EnableWindow(control->GetHandle(), enabled ? TRUE : FALSE);
        m_tooltip->AddTool(control->GetHandle(), button.tooltip);
    }
}

// A button that the rules left out has no control, so it counts as disabled.
bool KVWCTroopCommandWindow::IsButtonEnabled(int id) const
{
    HWND button = GetDlgItem(m_hwnd, id);
    return button != nullptr && IsWindowEnabled(button) != 0;
}

// Does nothing while there is no main window.
void KVWCTroopCommandWindow::PostCommand(int code)
{
    if (KVWCMainWindow* main = g_mainWindow) {
        if (code == kEndAction) {
            main->PostEndTroopAction();
        } else {
            main->PostTroopCommand(code);
        }
    }
}

int KVWCTroopCommandWindow::OnMessage(zkCMessage* msg)
{
    // Dragging by the body gets the first look at each message; what it consumes never reaches the
    // cases below.
    if (HandleBodyDrag(msg)) {
        return 1;
    }
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(kClassName);
        return 0;
    case WM_PAINT:
        if (m_background == nullptr) {
            return 0;
        } else {
            zkCPaintDC dc(m_hwnd);
            int width = 0;
            int height = 0;
            m_background->GetSize(width, height);
            dc.DrawBitmapTransparent(0, 0, *m_background, RECT{0, 0, width, height}, 0x02FF00FF);
            return 1;
        }
    case WM_ERASEBKGND: {
        if (m_background == nullptr) {
            return 0;
        }
        RECT update = {};
        if (GetUpdateRect(m_hwnd, &update, FALSE) == 0) {
            ::GetClientRect(m_hwnd, &update);
        }
        // Copies just the part to be erased, from the same coordinates in the bitmap, so the
        // pieces line up with a full paint. Without an update region the whole client area is
        // taken.
        zkCDC dc;
        dc.AttachNoReset(reinterpret_cast<HDC>(msg->wParam));
        dc.DrawBitmapTransparent(update.left, update.top, *m_background, update, 0x02FF00FF);
        // Makes a paint follow the erase; FALSE keeps the call from requesting another erase.
        InvalidateRect(m_hwnd, &update, FALSE);
        msg->result = 1;
        return 1;
    }
    // A right click on a button goes to that child, and the parent learns of it only through this
    // notification. It then cancels just as a right click on the body does; other child events are
    // passed over.
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) != WM_RBUTTONDOWN) {
            return 0;
        }
        PostCommand(CMD_SELECT_MOVE);
        return 1;
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        PostCommand(CMD_SELECT_MOVE);
        return 1;
    default:
        return 0;
    }
}

// The rule options must be passed exactly as in CreateButtons, or an existing button could find no
// entry here. Matching by id and posting the command field matters for cancel, whose mask bit is
// -1.
int KVWCTroopCommandWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    KVWCGame& game = *g_game;
    for (const KVWCCommandButton& button :
         LayOutCommandButtons(game.GetRuleOption(RULE_BOMBING) != 0,
                              game.GetRuleOption(RULE_REINFORCE) != 0,
                              game.GetRuleOption(RULE_STOWAGE) != 0,
                              game.GetRuleOption(RULE_SUPPLY_PHASE) != 0, game.IsSimpleMode(),
                              game.GetRuleOption(RULE_MERGE) != 0,
                              game.GetRuleOption(RULE_SPLIT) != 0)) {
        if (button.id == id) {
            PostCommand(button.command);
            return 1;
        }
    }
    return 0;
}
