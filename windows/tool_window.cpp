/// @file
/// The tool window.
#include "windows/tool_window.h"

#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "rules/game_thread.h"
#include "game/game.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "ui/window_toggles.h"
#include "windows/info_window_frame.h"

namespace {

// Shows a palette of buttons inside the main window and turns clicks into requests to that window.
// One table drives both ends: CreateButtons makes the buttons from it, and OnCommand looks up the
// clicked button's request in it. In the other direction, a range of WM_USER messages makes
// OnMessage set the buttons again, mostly from the game, its settings and the main window's
// toggles. The buttons are found by id each time, so they must exist before any state is set. The
// outline is a solid body with a checkered fringe, cut out by a window region.
constexpr int kBodyWidth = 168;
constexpr int kBodyHeight = 220;

// Requests to the main window.
constexpr UINT kToggleTroopList = WM_USER + 122;
// Some of these numbers, such as WM_USER + 122, also lie in the range that OnMessage handles with
// other meanings. They do not clash because these requests go to the main window.
constexpr UINT kToggleCountryInfo = WM_USER + 123;
constexpr UINT kToggleCondition = WM_USER + 124;
constexpr UINT kRuleInfo = WM_USER + 125;
constexpr UINT kSetHexSize = WM_USER + 126;
constexpr UINT kToggleHexFrame = WM_USER + 127;
constexpr UINT kToggleVisualMap = WM_USER + 128;
constexpr UINT kToggleLabels = WM_USER + 129;
constexpr UINT kToggleWeaponList = WM_USER + 131;
constexpr UINT kToggleTerrainInfo = WM_USER + 132;
constexpr UINT kEndActionPhase = WM_USER + 133;
constexpr UINT kEndTurn = WM_USER + 134;
constexpr UINT kNextTroop = WM_USER + 135;
constexpr UINT kNextBuilding = WM_USER + 136;
constexpr UINT kCloseTool = WM_USER + 118;
constexpr UINT kToggleBorders = WM_USER + 198;
constexpr UINT kToggleSupplyLines = WM_USER + 199;

// The three hex size ids must stay consecutive and in this order: SetHexSizeButtons subtracts
// ID_HEX_16 from an id and compares the result with the zoom level.
enum : int {
    ID_NEXT_TROOP = 1000,
    ID_NEXT_BUILDING = 1001,
    ID_TROOP_LIST = 1002,
    ID_COUNTRY = 1003,
    ID_CONDITION = 1004,
    ID_RULE_INFO = 1005,
    ID_HEX_16 = 1006,
    ID_HEX_32 = 1007,
    ID_HEX_48 = 1008,
    ID_WEAPON_LIST = 1009,
    ID_TERRAIN_INFO = 1010,
    ID_HEX_FRAME = 1011,
    ID_LABELS = 1012,
    ID_BORDERS = 1013,
    ID_SUPPLY_LINES = 1014,
    ID_VISUAL_MAP = 1015,
    ID_END_PHASE = 1016,
    ID_END_TURN = 1017,
};

/// One button: its id, strip size, cell, place and the request it posts.
struct ToolButton {
    int id;
    int width; ///< 40, 80 or 160
    // Cells are counted separately for each width, so cell 0 occurs once at 40, once at 80 and
    // once at 160.
    int cell;
    // The end-phase and end-turn buttons share one place, so only one of them should be shown at a
    // time.
    int x, y;
    UINT request;
};

// In the order the buttons are made.
const ToolButton kButtons[] = {
    {ID_NEXT_TROOP, 80, 0, 4, 4, kNextTroop},
    {ID_NEXT_BUILDING, 80, 1, 84, 4, kNextBuilding},
    {ID_HEX_16, 40, 0, 44, 30, kSetHexSize},
    {ID_HEX_32, 40, 1, 84, 30, kSetHexSize},
    {ID_HEX_48, 40, 2, 124, 30, kSetHexSize},
    {ID_VISUAL_MAP, 160, 0, 4, 52, kToggleVisualMap},
    {ID_HEX_FRAME, 80, 2, 4, 74, kToggleHexFrame},
    {ID_LABELS, 80, 3, 84, 74, kToggleLabels},
    {ID_BORDERS, 80, 4, 4, 96, kToggleBorders},
    {ID_SUPPLY_LINES, 80, 5, 84, 96, kToggleSupplyLines},
    {ID_WEAPON_LIST, 80, 6, 4, 122, kToggleWeaponList},
    {ID_TERRAIN_INFO, 80, 7, 84, 122, kToggleTerrainInfo},
    {ID_TROOP_LIST, 80, 8, 4, 144, kToggleTroopList},
    {ID_COUNTRY, 80, 9, 84, 144, kToggleCountryInfo},
    {ID_CONDITION, 80, 10, 4, 166, kToggleCondition},
    {ID_RULE_INFO, 80, 11, 84, 166, kRuleInfo},
    {ID_END_PHASE, 160, 1, 4, 194, kEndActionPhase},
    {ID_END_TURN, 160, 2, 4, 194, kEndTurn},
};

// The result points into the static table and stays valid; an id that is not in the table gives
// null.
const ToolButton* FindButton(int id)
{
    for (const ToolButton& button : kButtons) {
        if (button.id == id) {
            return &button;
        }
    }
    return nullptr;
}

int HexSizeOf(int id)
{
    // Every id other than the first two gives 48, so callers must pass one of the three hex size
    // ids.
    return id == ID_HEX_16 ? 16 : id == ID_HEX_32 ? 32 : 48;
}

} // namespace

// The flags are filled by position, so their order here must match the members of
// KVWCToolPhaseButtons. The first two are set only in a person's action phase with production
// allowed; a person's other phases set the next two instead.
KVWCToolPhaseButtons ToolPhaseButtons(bool personPhase, bool actionPhase, bool productionAllowed)
{
    if (!personPhase) {
        return {false, false, true, false, false};
    }
    if (actionPhase && productionAllowed) {
        return {true, true, false, false, true};
    }
    return {false, false, true, true, true};
}

// When production is not allowed, the end-turn button sends the same request as the end-phase
// button.
UINT ToolEndTurnRequest(bool productionAllowed)
{
    return productionAllowed ? kEndTurn : kEndActionPhase;
}

// The rule for the fringe must match CreateToolWindowRegion, or this test and the visible outline
// disagree.
bool IsInToolWindowShape(int x, int y)
{
    if (x < 0 || y < 0 || x >= KVWCToolWindow::kClientWidth || y >= KVWCToolWindow::kClientHeight) {
        return false;
    }
    if (x < kBodyWidth && y < kBodyHeight) {
        return true;
    }
    // The fringe starts 8 pixels in, as a shadow cast down and to the right.
    if (x >= kBodyWidth && y < 8) {
        return false;
    }
    if (y >= kBodyHeight && x < 8) {
        return false;
    }
    // Every second pixel of the fringe belongs to the window: (168, 8) has the even sum 176 and is
    // inside, (169, 8) is outside.
    return (x + y) % 2 == 0;
}

// Collects the body and each fringe pixel as rectangles and builds the region in a single call.
// The caller owns the returned handle until it passes it to SetWindowRgn.
HRGN CreateToolWindowRegion()
{
    std::vector<RECT> rects{{0, 0, kBodyWidth, kBodyHeight}};
    for (int y = 8; y < KVWCToolWindow::kClientHeight; ++y) {
        const int first = y < kBodyHeight ? kBodyWidth : 8;
        // The added 0 or 1 moves the start to a pixel with an even sum. In row 9 the fringe starts
        // at 169, because 168 + 9 is odd and 169 + 9 is even.
        for (int x = first + ((first + y) & 1); x < KVWCToolWindow::kClientWidth; x += 2) {
            rects.push_back({x, y, x + 1, y + 1});
        }
    }
    // ExtCreateRegion expects the header and the rectangles in one contiguous block, so both share
    // this buffer.
    std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh.dwSize = sizeof(RGNDATAHEADER);
    header->rdh.iType = RDH_RECTANGLES;
    header->rdh.nCount = static_cast<DWORD>(rects.size());
    header->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header->rdh.rcBound = RECT{0, 0, KVWCToolWindow::kClientWidth, KVWCToolWindow::kClientHeight};
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(header->Buffer));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header);
}

KVWCToolWindow::KVWCToolWindow(zkCWindow* mainWindow)
    : zkCWindow(kClassName, mainWindow, 0)
{
    m_style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // The class has no brush because WM_ERASEBKGND paints the picture itself; a brush would fill
    // the window first and flicker.
    m_windowClass.hbrBackground = nullptr;
    m_text = "ツール";
}

int KVWCToolWindow::Create()
{
    std::string path;
    BuildDataPath(path, "tool_bg.bmp", DATA_PATH_BMP);
    try {
        m_background.LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        zkReportError(error, nullptr); // the window is made without its picture
    }
    const KVWCGame* game = g_game;
    // A missing game counts as having the panel on the left, which puts the default x at 216.
    // Otherwise the window starts one scroll bar's width from the left edge.
    const bool left = game == nullptr || game->settings.leftInfoPanel == 1;
    const RECT defaults{left ? 216 : GetSystemMetrics(SM_CXVSCROLL), 0, 0, 0};
    const RECT place = ReadInfoWindowRect(kClassName, defaults, false);
    m_x = place.left;
    m_y = place.top;
    // Only the position is taken from the stored rectangle; the size is fixed by the picture and
    // the region.
    m_width = kClientWidth;
    m_height = kClientHeight;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    // Kept inside the main window's client area, where a child can be seen.
    RECT area{0, 0, kClientWidth, kClientHeight};
    // Without a parent the area stays as large as the window itself.
    if (HWND parent = GetParentHandle()) {
        GetClientRect(parent, &area);
    }
    int x = m_x;
    int y = m_y;
    zkFitIntoArea(x, y, kClientWidth, kClientHeight, area);
    MoveWindow(m_hwnd, x, y, kClientWidth, kClientHeight, FALSE);
    // The buttons must exist before SetPhaseButtons looks them up by id. All of this happens
    // before ShowWindow, so the half-built window is not seen.
    CreateButtons();
    SetPhaseButtons();
    // Windows owns the region after this call, so it must not be deleted or used again here.
    SetWindowRgn(m_hwnd, CreateToolWindowRegion(), FALSE);
    ShowWindow(m_hwnd, SW_SHOW);
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(m_hwnd);
    return 1;
}

void KVWCToolWindow::CreateButtons()
{
    for (const ToolButton& button : kButtons) {
        switch (button.width) {
        case 40:
            // The returned pointer is not kept; later calls reach each button through its id and
            // GetDlgItem.
            zkWindowNew<KVWCToolBtn40x22Button>(this, button.cell, button.id, button.x, button.y);
            break;
        case 80:
            zkWindowNew<KVWCToolBtn80x22Button>(this, button.cell, button.id, button.x, button.y);
            break;
        default:
            zkWindowNew<KVWCToolBtn160x22Button>(this, button.cell, button.id, button.x, button.y);
            break;
        }
    }
    // Both end buttons occupy the same spot, so one is hidden from the start. Create then calls
    // SetPhaseButtons, which sets them for the current phase.
    Show(ID_END_PHASE, false);
    Enable(ID_END_TURN, false);
    SetHexSizeButtons();
    const KVWCGame* game = g_game;
    const bool picture = game != nullptr && game->GetMapInfo().HasPicture();
    // This is the one place that enables or disables the map picture button; SetDisplayButtons
    // changes only whether it looks pressed.
    Enable(ID_VISUAL_MAP, picture);
    SetDisplayButtons();
    for (const auto& [id, which] : {std::pair{ID_RULE_INFO, INFO_RULE},
                                    {ID_WEAPON_LIST, INFO_WEAPON_LIST},
                                    {ID_TERRAIN_INFO, INFO_LAND_LIST},
                                    {ID_TROOP_LIST, INFO_TROOP_LIST},
                                    {ID_COUNTRY, INFO_COUNTRY},
                                    {ID_CONDITION, INFO_CONDITION}}) {
        SetWindowButton(id, which);
    }
}

void KVWCToolWindow::SetPressed(int id, bool pressed)
{
    auto* button = dynamic_cast<zkCSpriteButton*>(zkCWindow::FromHandle(GetDlgItem(m_hwnd, id)));
    // A button already in the wanted state is not repainted, so the refresh methods can be called
    // often. An id with no sprite button is ignored.
    if (button != nullptr && button->IsLatched() != pressed) {
        button->SetLatched(pressed);
        InvalidateRect(button->GetHandle(), nullptr, FALSE);
    }
}

bool KVWCToolWindow::IsPressed(int id) const
{
    auto* button = dynamic_cast<zkCSpriteButton*>(zkCWindow::FromHandle(GetDlgItem(m_hwnd, id)));
    // A missing button counts as not pressed.
    return button != nullptr && button->IsLatched();
}

void KVWCToolWindow::FlipPressed(int id)
{
    SetPressed(id, !IsPressed(id));
}

void KVWCToolWindow::Enable(int id, bool enabled)
{
    if (HWND button = GetDlgItem(m_hwnd, id)) {
        EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

void KVWCToolWindow::Show(int id, bool shown)
{
    if (HWND button = GetDlgItem(m_hwnd, id)) {
        ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
    }
}

void KVWCToolWindow::SetHexSizeButtons()
{
    const KVWCGame* game = g_game;
    const int zoom = game != nullptr ? game->zoomLevel : 1;
    for (int id : {ID_HEX_16, ID_HEX_32, ID_HEX_48}) {
        // Zoom levels 0, 1 and 2 stand for 16, 32 and 48: at level 2 only ID_HEX_48 matches, as
        // 1008 - 1006 is 2. Without a game, level 1 is assumed.
        const bool inForce = id - ID_HEX_16 == zoom;
        SetPressed(id, inForce);
        // The size in force is disabled, so it cannot be clicked again and unlatched.
        Enable(id, !inForce);
    }
}

void KVWCToolWindow::SetDisplayButtons()
{
    const KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    // The background setting alone is not enough, because a map without a picture has nothing to
    // show.
    SetPressed(ID_VISUAL_MAP, game->GetMapInfo().HasPicture() && game->mapView.background != 0);
    SetPressed(ID_HEX_FRAME, game->mapView.overlay != 0);
    // One button stands for both label settings and looks pressed when either is on.
    SetPressed(ID_LABELS, game->settings.mapOnLabel != 0 || game->settings.mapOnWinLabel != 0);
    SetPressed(ID_BORDERS, game->mapView.sideMarks != 0);
    // When the rule is off, the button is both released and disabled, even if the view still has
    // supply lines switched on.
    const bool supply = game->GetRuleOption(RULE_SUPPLY_LINE) != 0;
    SetPressed(ID_SUPPLY_LINES, supply && game->mapView.supplyLine != 0);
    Enable(ID_SUPPLY_LINES, supply);
}

void KVWCToolWindow::SetWindowButton(int id, int which)
{
    KVWCMainWindow* main = g_mainWindow;
    // The state comes from the main window's toggles, not from earlier clicks. Without a main
    // window the button is released.
    SetPressed(id, main != nullptr && main->GetToggles().IsOpen(which));
}

void KVWCToolWindow::SetPhaseButtons()
{
    const KVWCGame* game = g_game;
    // With no game all three inputs are false, which gives the same state as a phase that does not
    // belong to a person.
    const bool person = game != nullptr && game->IsUiPhaseWaitPending();
    const KVWCToolPhaseButtons state =
        ToolPhaseButtons(person, game != nullptr && game->GetProgress().phase == PHASE_ACTION,
                         game != nullptr && game->IsProductionAllowed());
    Enable(ID_END_PHASE, state.endPhaseEnabled);
    Show(ID_END_PHASE, state.endPhaseShown);
    Enable(ID_END_TURN, state.endTurnEnabled);
    Show(ID_END_TURN, state.endTurnShown);
    Enable(ID_NEXT_TROOP, state.nextEnabled);
    Enable(ID_NEXT_BUILDING, state.nextEnabled);
    SetInfoButtons();
}

void KVWCToolWindow::SetInfoButtons()
{
    const KVWCGame* game = g_game;
    // The information buttons have a wider condition than the phase buttons: either kind of
    // pending wait enables them.
    const bool on = game != nullptr && (game->IsUiPhaseWaitPending() || game->IsUiWaitPending());
    for (int id : {ID_TROOP_LIST, ID_COUNTRY, ID_CONDITION, ID_RULE_INFO, ID_WEAPON_LIST,
                   ID_TERRAIN_INFO}) {
        Enable(id, on);
    }
}

// Returns 0 for ids outside the button table and 1 for the rest, even when a click is ignored. The
// sound plays before those checks, so an ignored click is still heard.
int KVWCToolWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    const ToolButton* button = FindButton(id);
    if (button == nullptr) {
        return 0;
    }
    KVWCGame* game = g_game;
    if (KVWCMainWindow* main = g_mainWindow) {
        main->PlaySoundEffect(15); // sounds only while sound effects are on
    }
    switch (id) {
    case ID_NEXT_TROOP:
    case ID_NEXT_BUILDING: {
        // Only a click of the mouse: the button saw itself pushed.
        auto* tool = dynamic_cast<KVWCToolBtn80x22Button*>(
            zkCWindow::FromHandle(GetDlgItem(m_hwnd, id)));
        if (tool == nullptr || !tool->pressedSeen) {
            return 1;
        }
        // The mark is used up here, so one push sends one request and a later command without a
        // new push is dropped.
        tool->pressedSeen = false;
        PostToMainWindow(button->request);
        return 1;
    }
    case ID_HEX_16:
    case ID_HEX_32:
    case ID_HEX_48:
        // The clicked size looks pressed at once. SetHexSizeButtons later releases the previous
        // size and disables the new one from the actual zoom level.
        FlipPressed(id);
        PostToMainWindow(kSetHexSize, static_cast<WPARAM>(HexSizeOf(id)));
        return 1;
    case ID_END_PHASE:
        if (game == nullptr || !game->IsInputAllowed()) {
            return 1; // an order is being carried out
        }
        // Disabled before the request goes out, so a second click cannot end another phase while
        // the first is pending.
        Enable(ID_END_PHASE, false);
        PostToMainWindow(kEndActionPhase);
        return 1;
    case ID_END_TURN:
        if (game == nullptr || !game->IsInputAllowed()) {
            return 1;
        }
        Enable(ID_END_TURN, false);
        PostToMainWindow(ToolEndTurnRequest(game->IsProductionAllowed()));
        return 1;
    default:
        PostToMainWindow(button->request);
        // The flip is only provisional: SetWindowButton or SetDisplayButtons later overwrites it
        // with the real state, which also corrects a request that changed nothing.
        FlipPressed(id);
        return 1;
    }
}

int KVWCToolWindow::OnMessage(zkCMessage* msg)
{
    const UINT message = msg->message;
    if (message >= WM_USER + 105 && message <= WM_USER + 125) {
        // WM_USER is 1024, so the labels are the plain message numbers: WM_USER + 105 is case 1129
        // and WM_USER + 125 is case 1149.
        switch (message - WM_USER + 1024) {
        case 1129:
            SetHexSizeButtons();
            break;
        case 1130:
            SetPhaseButtons();
            InvalidateRect(m_hwnd, nullptr, FALSE);
            break;
        case 1131:
            SetWindowButton(ID_WEAPON_LIST, INFO_WEAPON_LIST);
            break;
        case 1132:
            SetWindowButton(ID_TERRAIN_INFO, INFO_LAND_LIST);
            break;
        case 1133:
            SetWindowButton(ID_COUNTRY, INFO_COUNTRY);
            break;
        case 1134:
            SetWindowButton(ID_TROOP_LIST, INFO_TROOP_LIST);
            break;
        case 1135:
            SetWindowButton(ID_CONDITION, INFO_CONDITION);
            break;
        case 1136:
            SetWindowButton(ID_RULE_INFO, INFO_RULE);
            break;
        case 1137:
        case 1138:
        case 1139:
        case 1147:
        case 1148:
            // The switches follow the settings, so a click here and the menu's answer agree.
            SetDisplayButtons();
            break;
        case 1140:
            // Locks the buttons that move the game on or jump to the next troop or building. The
            // information and display buttons keep their state.
            for (int id : {ID_END_PHASE, ID_END_TURN, ID_NEXT_TROOP, ID_NEXT_BUILDING}) {
                Enable(id, false);
            }
            break;
        case 1141:
            // This case and those up to 1146 change only whether the end buttons accept clicks.
            // Which of the two is visible remains the choice of SetPhaseButtons.
            Enable(ID_END_PHASE, true);
            break;
        case 1142:
            Enable(ID_END_PHASE, false);
            break;
        case 1143:
            Enable(ID_END_PHASE, false);
            Enable(ID_END_TURN, false);
            break;
        case 1144:
            Enable(ID_END_PHASE, true);
            Enable(ID_END_TURN, true);
            break;
        case 1145:
            Enable(ID_END_TURN, false);
            break;
        case 1146:
            Enable(ID_END_TURN, true);
            break;
        case 1149:
            SetInfoButtons();
            break;
        default:
            break;
        }
        return 1;
    }
    switch (message) {
    case WM_DESTROY:
        // The position is saved here because the window still exists while WM_DESTROY is handled.
        SavePlacement(kClassName);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a picture; otherwise the update region would
        // stay invalid and WM_PAINT would keep coming.
        HDC dc = BeginPaint(m_hwnd, &paint);
        if (!m_background.IsEmpty()) {
            zkCDC target(dc);
            target.DrawBitmap(0, 0, m_background, RECT{0, 0, kClientWidth, kClientHeight});
        }
        EndPaint(m_hwnd, &paint);
        return 1;
    }
    case WM_ERASEBKGND: {
        if (!m_background.IsEmpty()) {
            RECT update{};
            // Only the invalid part is redrawn, or the whole client area when none is reported.
            // Source and target use the same coordinates, so the piece lines up with the rest.
            if (GetUpdateRect(m_hwnd, &update, FALSE) == 0) {
                GetClientRect(m_hwnd, &update);
            }
            zkCDC target(reinterpret_cast<HDC>(msg->wParam));
            target.DrawBitmap(update.left, update.top, m_background, update);
        }
        msg->result = 1;
        return 1;
    }
    case WM_NCHITTEST:
        // The window has no title bar, so each point not covered by a button acts as one and lets
        // the user drag the window.
        msg->result = HTCAPTION;
        return 1;
    case WM_CTLCOLORSTATIC:
        // The hollow brush leaves the background picture visible behind static controls.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    case WM_MOVING:
        // Windows takes the rectangle in lParam as the new position, so it is adjusted in place
        // during the drag, and TRUE reports that the message was processed.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return 1;
    case WM_CLOSE:
        // Closing is left to the main window, so the window does not destroy itself here.
        PostToMainWindow(kCloseTool);
        return 1;
    default:
        return 0;
    }
}
