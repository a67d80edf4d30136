/// @file
/// The campaign troop deployment window.
#include "windows/campaign_troop_deploy_window.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "data/troop_queries.h"
#include "data/weapon.h"
#include "framework/control.h"
#include "framework/message_box.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/shared_art.h"
#include "game/troop.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/window_services.h"
#include "windows/list_comparators.h"
#include "windows/troop_info_window.h"
#include "windows/troop_list_layout.h"
#include "windows/troop_list_window.h"

namespace {

// Shows the campaign's carry-over troops in a sortable list and lets the person place them on the
// map, by hand or automatically, undo placements and start the game. The list rows are positions
// in m_order, which maps them to roster indices; SortBy rebuilds that order, and GetSelected and
// Select translate between the two. Commands change the troops through g_game, after which
// AfterChange repaints the map and the list. Placing by hand hides the window and hands over to
// the map window by a posted message; a refresh message shows it again.
constexpr char kClassName[] = "KVWC_CAMPAIGNTROOPDEPLOYWINDOW_CNAME";
constexpr int kRowHeight = 18;
constexpr int kHeaderHeight = 20;
/// The header row above the list and the buttons below it.
constexpr int kBottom = 68;
// The client height that the list does not get: 20 + 68 = 88 pixels.
constexpr int kChrome = kHeaderHeight + kBottom;
// The header of column c has the id 1001 + c, and OnCommand subtracts this base again to get the
// sort key.
constexpr int kFirstHeader = 1001;
/// Every column shows in the roster.
constexpr int kAllColumns = (1 << kTroopListColumns) - 1;
/// The map window's request to place carry-over record wParam by hand.
constexpr UINT kMapPlaceCarryOver = WM_USER + 124;
/// The main window's end of the deployment, wParam 1.
constexpr UINT kEndDeployment = WM_USER + 183;
/// The main window's troop-list close request.
constexpr UINT kCloseTroopList = WM_USER + 138;

struct Button {
    int id;
    const char* text;
    int x;
    // Distance from the client's bottom edge up to the button's top edge, so the buttons follow
    // the bottom when the window is resized.
    int fromBottom;
};
constexpr Button kButtons[] = {
    {KVWCCampaignTroopDeployWindow::ID_DETAILS, "詳細表示", 452, 68},
    {KVWCCampaignTroopDeployWindow::ID_PLACE, "手動配置", 548, 68},
    {KVWCCampaignTroopDeployWindow::ID_AUTO, "自動配置", 644, 68},
    {KVWCCampaignTroopDeployWindow::ID_TRANSFORM, "変形", 452, 44},
    {KVWCCampaignTroopDeployWindow::ID_CANCEL, "配置ｷｬﾝｾﾙ", 548, 44},
    {KVWCCampaignTroopDeployWindow::ID_CANCEL_ALL, "全配置ｷｬﾝｾﾙ", 644, 44},
    {KVWCCampaignTroopDeployWindow::ID_START, "ｹﾞｰﾑ開始", 644, 20},
};

// State 0 marks an empty roster record.
bool InUse(const KVWCTroop& t)
{
    return t.GetState() != 0;
}

// Any state other than empty or waiting counts as placed, whatever the troop is doing on the map.
bool IsPlaced(const KVWCTroop& t)
{
    return InUse(t) && t.GetState() != TROOP_STATE_CARRY_OVER_WAITING;
}

} // namespace

std::string CarryOverCountLine(int held, int placed, int limit)
{
    char text[96];
    std::snprintf(text, sizeof text, "保有部隊数%4d  配置部隊数%4d/%d", held, placed, limit);
    return text;
}

// Works out the buttons from plain facts about the selected record; only anyPlaced concerns the
// whole roster. A waiting, placeable troop gets details and place; once placed it gets details and
// cancel, and transform too if its weapon allows it.
KVWCCarryOverButtons CarryOverButtonStates(bool inUse, bool placeable, bool placed,
                                           bool transformable, bool anyPlaced)
{
    KVWCCarryOverButtons b;
    b.cancelAll = anyPlaced;
    // With an empty record or no selection, only cancelling all placements can remain enabled.
    if (!inUse) {
        return b;
    }
    b.details = true;
    b.place = placeable && !placed;
    b.cancel = placeable && placed;
    b.transform = placeable && placed && transformable;
    return b;
}

KVWCCampaignTroopDeployWindow::KVWCCampaignTroopDeployWindow(zkCWindow* main)
    : zkCWindow(kClassName, main, 0)
{
    m_style = WS_POPUP | WS_CAPTION | WS_DLGFRAME | WS_THICKFRAME | WS_CLIPSIBLINGS |
              WS_CLIPCHILDREN;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_text = "部隊配置";
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_x = 0;
    m_y = 0;
    m_width = 40;
    m_height = 40;
    // The camp and font must be set before Create, which passes them to the list and the controls.
    if (g_game != nullptr) {
        m_camp = g_game->GetPersonCamp();
        m_font = g_game->GetFont(FONT_12);
    }
    Create();
}

KVWCCampaignTroopDeployWindow::~KVWCCampaignTroopDeployWindow() = default;

int KVWCCampaignTroopDeployWindow::Create()
{
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    RECT frame{0, 0, kListWidth, 0};
    // With a client height of 0 the adjusted height is that of the frame and caption alone.
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const int border = GetSystemMetrics(SM_CYBORDER);

    const int rows = g_game != nullptr ? g_game->GetCarryOverCount() : 0;
    m_list = zkWindowNew<KVWCTroopListBox>(this);
    m_list->SetRoster(m_camp);
    m_list->SetColumns(kAllColumns);
    // The list gets the address of m_order, which is still empty here; the first SortBy fills it.
    m_list->SetEntries(&m_order);
    m_list->CreateAt(0, kHeaderHeight, kListWidth, 2 * border + kRowHeight * rows);
    SendMessageA(m_list->GetHandle(), LB_SETITEMHEIGHT, 0, kRowHeight);
    const std::vector<int> lefts = TroopListColumnLefts(kAllColumns);
    for (int c = 0; c < kTroopListColumns; ++c) {
        zkCSpriteButton* header = MakeTroopListHeader(this, c);
        SetWindowPos(header->GetHandle(), nullptr, lefts[c], 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    auto count = std::make_unique<zkCStatic>(this, ID_COUNT, SS_SUNKEN | SS_LEFT);
    count->CreateWithText("", 0, 0, 252, 18);
    m_controls.push_back(std::move(count));
    for (const Button& b : kButtons) {
        auto button = std::make_unique<zkCButton>(this, b.id, BS_PUSHBUTTON | WS_TABSTOP);
        // The vertical position is provisional; Layout sets the real one from the client height.
        button->CreateWithText(b.text, b.x + 2 * border, 0, 80, 20);
        m_controls.push_back(std::move(button));
    }
    for (const auto& control : m_controls) {
        SendMessageA(control->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }

    // At the top left with room for 24 rows, unless a placement was saved under the class name.
    MoveIntoWorkArea(0, 0, frameWidth, frameHeight + 2 * border + 446, 1, false);
    RestorePlacement(kClassName, true, 1);
    Layout();
    // The order is still empty, so this first sort is ascending whatever m_sortKey holds. It also
    // fills the list.
    SortBy(0);
    UpdateButtons();
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return 1;
}

void KVWCCampaignTroopDeployWindow::Layout()
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int h = client.bottom;
    // The list keeps to whole rows of the roster.
    const int border = GetSystemMetrics(SM_CYBORDER);
    const int rows = g_game != nullptr ? g_game->GetCarryOverCount() : 0;
    // Limited to the height of the full roster. With a border of 1 and 10 records that is 182: a
    // client height of 198 leaves 110 for the list, or 6 rows, while one of 400 still gives 182.
    MoveWindow(m_list->GetHandle(), 0, kHeaderHeight, kListWidth,
               std::clamp(h - kChrome, 0, 2 * border + kRowHeight * rows), TRUE);
    MoveWindow(GetDlgItem(m_hwnd, ID_COUNT), 0, h - kBottom, 252, 18, TRUE);
    for (const Button& b : kButtons) {
        MoveWindow(GetDlgItem(m_hwnd, b.id), b.x, h - b.fromBottom, 80, 20, TRUE);
    }
}

// Sorts the roster by a column; the same key again turns the direction round, a new key starts
// ascending. A key without a comparator changes nothing.
void KVWCCampaignTroopDeployWindow::SortBy(int key)
{
    KVWCComesBefore comesBefore = GetCarryOverComparator(key);
    if (comesBefore == nullptr) {
        return;
    }
    // Remembered as a roster index, because the row number will mean another troop after the sort.
    const int selected = GetSelected();
    KVWCGame* game = g_game;
    const int count = game != nullptr ? game->GetCarryOverCount() : 0;
    m_descending = key == m_sortKey && !m_order.empty() ? !m_descending : false;
    m_sortKey = key;
    // Starts from roster order each time, so the result does not depend on the previous sort, and
    // a changed roster size is picked up here.
    m_order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_order[static_cast<size_t>(i)] = i;
    }
    SelectionSortInts(m_order, comesBefore);
    if (m_descending) {
        // By number the whole order turns round; by the other keys only the records in use,
        // which lead, and the empty ones stay behind them.
        auto used = key == 0 ? m_order.end()
                             : std::find_if_not(m_order.begin(), m_order.end(), IsCarryOverInUse);
        // If records 2, 0 and 3 are in use and 1 is empty, the order 2, 0, 3, 1 becomes 3, 0, 2,
        // 1.
        std::reverse(m_order.begin(), used);
    }
    for (int c = 0; c < kTroopListColumns; ++c) {
        HWND header = GetDlgItem(m_hwnd, kFirstHeader + c);
        if (auto* button = dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(header))) {
            // Only the header of the current sort key stays latched.
            button->SetLatched(c == key);
            InvalidateRect(header, nullptr, FALSE);
        }
    }
    FillList();
    if (selected >= 0) {
        Select(selected);
    }
}

// Brings the list in line with m_order. Rows carry their position and not a roster index, so with
// an unchanged count a repaint is enough to show a new order or changed troops.
void KVWCCampaignTroopDeployWindow::FillList()
{
    HWND list = m_list->GetHandle();
    // Read before the reset, which loses both the selection and the scroll position.
    const LRESULT row = SendMessageA(list, LB_GETCURSEL, 0, 0);
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    // Drawing is off while rows are added and must be turned on again below, or the list would
    // stay unpainted.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) != static_cast<LRESULT>(m_order.size())) {
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        for (size_t i = 0; i < m_order.size(); ++i) {
            SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
        }
        // Without an earlier selection row is -1, which leaves the list with none.
        SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(top, 0)), 0);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, FALSE);
}

// Returns the roster index of the selected row, not the row itself, or -1 when nothing is selected
// or the row lies beyond m_order.
int KVWCCampaignTroopDeployWindow::GetSelected() const
{
    const LRESULT row = SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0);
    if (row == LB_ERR || static_cast<size_t>(row) >= m_order.size()) {
        return -1;
    }
    return m_order[static_cast<size_t>(row)];
}

void KVWCCampaignTroopDeployWindow::Select(int rosterIndex)
{
    const auto at = std::find(m_order.begin(), m_order.end(), rosterIndex);
    if (at != m_order.end()) {
        SendMessageA(m_list->GetHandle(), LB_SETCURSEL,
                     static_cast<WPARAM>(at - m_order.begin()), 0);
        // Setting the selection by message sends no LBN_SELCHANGE, so the buttons have to be
        // updated here.
        UpdateButtons();
    }
}

void KVWCCampaignTroopDeployWindow::UpdateButtons()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    int held = 0;
    int placed = 0;
    // Counts the whole roster, independent of the selection; placed also decides whether
    // cancelling all is possible.
    for (int i = 0; i < game->GetCarryOverCount(); ++i) {
        const KVWCTroop& t = game->GetCarryOverTroop(i);
        held += InUse(t) ? 1 : 0;
        placed += IsPlaced(t) ? 1 : 0;
    }
    SetDlgItemTextA(m_hwnd, ID_COUNT,
                    CarryOverCountLine(held, placed, game->GetCarryOverRoomStart()).c_str());
    const int i = GetSelected();
    const bool valid = i >= 0 && i < game->GetCarryOverCount();
    // Stays null without a valid selection; the tests below check it or valid first, so the game
    // is never asked about index -1.
    const KVWCTroop* t = valid ? &game->GetCarryOverTroop(i) : nullptr;
    const KVWCWeapon* weapon = t != nullptr ? game->GetWeapon(t->weaponId) : nullptr;
    const KVWCCarryOverButtons b = CarryOverButtonStates(
        t != nullptr && InUse(*t), valid && game->IsCarryOverTroopPlaceable(i),
        t != nullptr && IsPlaced(*t), weapon != nullptr && weapon->baseWeapon != 0, placed > 0);
    EnableWindow(GetDlgItem(m_hwnd, ID_DETAILS), b.details);
    EnableWindow(GetDlgItem(m_hwnd, ID_PLACE), b.place);
    EnableWindow(GetDlgItem(m_hwnd, ID_CANCEL), b.cancel);
    EnableWindow(GetDlgItem(m_hwnd, ID_TRANSFORM), b.transform);
    EnableWindow(GetDlgItem(m_hwnd, ID_CANCEL_ALL), b.cancelAll);
}

// Repaints the whole map and the list after a command. It uses g_game unchecked and relies on
// OnCommand having returned early when there is no game. The rows are not sorted again, so a troop
// keeps its place even if the change affects the sort key.
void KVWCCampaignTroopDeployWindow::AfterChange(bool buttons)
{
    KVWCGame* game = g_game;
    game->GetRepaintGrid().SetAll();
    if (KVWCMainWindow* main = g_mainWindow) {
        if (KVWCMapWindow* map = main->GetMapWindow()) {
            map->PostUpdate(nullptr);
        }
    }
    FillList();
    if (buttons) {
        UpdateButtons();
    }
}

void KVWCCampaignTroopDeployWindow::PlaceByHand()
{
    KVWCGame* game = g_game;
    const int i = GetSelected();
    if (i < 0 || i >= game->GetCarryOverCount()) {
        return;
    }
    const KVWCTroop& t = game->GetCarryOverTroop(i);
    // Checked here as well as by the button state, because a double click on the list gets here
    // without the button.
    if (t.GetState() != TROOP_STATE_CARRY_OVER_WAITING || !game->IsCarryOverTroopPlaceable(i)) {
        return;
    }
    if (game->GetCarryOverRoom() == 0) {
        zkMessageBox(m_hwnd, "これ以上部隊を配置することはできません。", "注意", MB_OK);
        return;
    }
    KVWCMainWindow* main = g_mainWindow;
    KVWCMapWindow* map = main != nullptr ? main->GetMapWindow() : nullptr;
    // Returns before the window is hidden; without a map window nothing would take the request.
    if (map == nullptr) {
        return;
    }
    // Only the roster index is passed on. The placing itself happens later, when the map window
    // handles the posted message.
    PostMessageA(map->GetHandle(), kMapPlaceCarryOver, static_cast<WPARAM>(i), 0);
    ShowWindow(m_hwnd, SW_HIDE);
}

void KVWCCampaignTroopDeployWindow::ShowDetails()
{
    KVWCGame* game = g_game;
    const int i = GetSelected();
    if (i < 0 || i >= game->GetCarryOverCount() || !InUse(game->GetCarryOverTroop(i))) {
        return;
    }
    // Pages through the records in use in the order shown.
    std::vector<int> shown;
    // With the order 3, 1, 0 and record 1 empty, the details page through 3 and then 0.
    std::copy_if(m_order.begin(), m_order.end(), std::back_inserter(shown), IsCarryOverInUse);
    KVWCTroopInfoWindow window(this, m_camp, i, 1);
    window.SetNavigationList(shown);
    HWND main = g_mainWindow != nullptr ? g_mainWindow->GetHandle() : nullptr;
    // The earlier state is kept so that a main window that was already disabled stays so after the
    // modal window closes.
    const bool enabled = main != nullptr && IsWindowEnabled(main) != 0;
    if (main != nullptr) {
        EnableWindow(main, FALSE);
    }
    window.DoModal();
    if (main != nullptr) {
        EnableWindow(main, enabled);
    }
}

int KVWCCampaignTroopDeployWindow::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return zkCWindow::OnCommand(msg, id, code);
    }
    // The header ids form one run, so the offset from the first is the column and the sort key.
    if (id >= kFirstHeader && id < kFirstHeader + kTroopListColumns) {
        SortBy(id - kFirstHeader);
        return 1;
    }
    if (id == ID_LIST) {
        if (code == LBN_SELCHANGE) {
            UpdateButtons();
        } else if (code == LBN_DBLCLK) {
            PlaceByHand();
        }
        // Other notifications of the list are taken as handled too.
        return 1;
    }
    switch (id) {
    case ID_DETAILS:
        ShowDetails();
        return 1;
    case ID_PLACE:
        PlaceByHand();
        return 1;
    case ID_AUTO:
        game->AutoPlaceCarryOverTroops();
        AfterChange(true);
        return 1;
    case ID_CANCEL_ALL:
        game->UndoAllCarryOverPlacements();
        AfterChange(true);
        return 1;
    case ID_CANCEL: {
        const int i = GetSelected();
        // Tested again at the time of the command; an empty or waiting record is left alone, and
        // the repaint follows either way.
        if (i >= 0 && i < game->GetCarryOverCount() && IsPlaced(game->GetCarryOverTroop(i))) {
            game->UndoCarryOverPlacement(i);
        }
        AfterChange(true);
        return 1;
    }
    case ID_TRANSFORM: {
        const int i = GetSelected();
        if (i >= 0 && i < game->GetCarryOverCount() && IsPlaced(game->GetCarryOverTroop(i))) {
            game->RevertCarryOverWeapon(i);
        }
        AfterChange(false);
        return 1;
    }
    case ID_START:
        if (KVWCMainWindow* main = g_mainWindow) {
            // Posted, so this handler returns before the main window acts on it.
            PostMessageA(main->GetHandle(), kEndDeployment, 1, 0);
        }
        return 1;
    default:
        return zkCWindow::OnCommand(msg, id, code);
    }
}

int KVWCCampaignTroopDeployWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WMU_CARRY_OVER_DEPLOY_REFRESH:
        // Only wParam 1 reloads the list and buttons; any other value just brings the window back.
        // It is shown without being activated.
        if (msg->wParam == 1) {
            FillList();
            UpdateButtons();
        }
        ShowWindow(m_hwnd, SW_SHOWNA);
        return 1;
    case WM_CLOSE:
    // Both messages are swallowed, so neither reaches the base class.
    case WM_RBUTTONDOWN:
        return 1; // the deployment ends only with its start button
    case WM_PARENTNOTIFY:
        // A mouse press on a child control reaches this window as a parent notification with the
        // original message in the low word. A right press there asks the main window to close the
        // troop list.
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            if (KVWCMainWindow* main = g_mainWindow) {
                PostMessageA(main->GetHandle(), kCloseTroopList, 0, 0);
            }
        } else if (LOWORD(msg->wParam) == WM_LBUTTONDOWN) {
            // A left press on a child raises the window without activating it.
            SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        RECT frame{0, 0, kListWidth, 0};
        AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
        const int width = frame.right - frame.left;
        const int border = GetSystemMetrics(SM_CYBORDER);
        const int rows = g_game != nullptr ? g_game->GetCarryOverCount() : 0;
        // Equal limits fix the width; only the height can be changed.
        info->ptMinTrackSize.x = info->ptMaxTrackSize.x = width;
        // The smallest height has no rows at all, and the largest adds 18 pixels for each roster
        // record.
        info->ptMinTrackSize.y = frame.bottom - frame.top + 2 * border + kChrome;
        info->ptMaxTrackSize.y = info->ptMinTrackSize.y + kRowHeight * rows;
        return 1;
    }
    case WM_SIZING: {
        // Whole rows of the list.
        auto* rect = reinterpret_cast<RECT*>(msg->lParam);
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
        const int chrome = frame.bottom - frame.top + 2 * GetSystemMetrics(SM_CYBORDER) + kChrome;
        // Rounds down to whole rows. With a fixed part of 120, a dragged height of 310 leaves 190,
        // which is 10 rows, so the window becomes 300 high. A height below the fixed part counts
        // as 0 rows.
        const int rows = std::max(0, static_cast<int>(rect->bottom - rect->top) - chrome) / kRowHeight;
        const int height = chrome + kRowHeight * rows;
        // When an upper edge is dragged the top is corrected, so that the bottom edge stays where
        // it is; otherwise the bottom is corrected.
        if (msg->wParam == WMSZ_TOP || msg->wParam == WMSZ_TOPLEFT || msg->wParam == WMSZ_TOPRIGHT) {
            rect->top = rect->bottom - height;
        } else {
            rect->bottom = rect->top + height;
        }
        return 1;
    }
    case WM_MOVING:
        // Changes the proposed rectangle in place, which keeps the window within the work area
        // while it is dragged.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 0;
    case WM_DESTROY:
        // Saved under the same name that Create restores from, so the next window opens where this
        // one was.
        SavePlacement(kClassName);
        return 0;
    default:
        return zkCWindow::OnMessage(msg);
    }
}
