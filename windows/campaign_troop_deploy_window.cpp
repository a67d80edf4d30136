/// @file
/// The campaign troop deployment window.
#include "windows/campaign_troop_deploy_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/troop_queries.h"
#include "data/weapon.h"
#include "framework/control.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/shared_art.h"
#include "game/troop.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/window_services.h"

namespace {

constexpr char kClassName[] = "KVWC_CAMPAIGNTROOPDEPLOYWINDOW_CNAME";
constexpr int kRowHeight = 18;
constexpr int kBottom = 68;
/// The map window's request to place carry-over record wParam by hand.
constexpr UINT kMapPlaceCarryOver = WM_USER + 124;
/// The main window's end of the deployment, wParam 1.
constexpr UINT kEndDeployment = WM_USER + 183;
/// The main window's troop-list close request.
constexpr UINT kCloseTroopList = WM_USER + 138;

struct Column {
    const char* title;
    int width;
};
constexpr Column kColumns[] = {
    {"番号", 48}, {"部隊名", 220}, {"兵器名", 220}, {"人数", 48},
    {"経験", 48}, {"燃料", 56},    {"配置", 80},
};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

struct Button {
    int id;
    const char* text;
    int x;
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

bool InUse(const KVWCTroop& t)
{
    return t.GetState() != 0;
}

bool IsPlaced(const KVWCTroop& t)
{
    return InUse(t) && t.GetState() != TROOP_STATE_CARRY_OVER_WAITING;
}

std::string TroopName(const KVWCTroop& t)
{
    return std::string(t.name, strnlen(t.name, sizeof t.name));
}

std::string WeaponName(const KVWCTroop& t)
{
    const KVWCWeapon* weapon = g_game->GetWeapon(t.weaponId);
    return weapon != nullptr ? std::string(weapon->name, strnlen(weapon->name, sizeof weapon->name))
                             : std::string();
}

/// The text of column @p column of record @p i.
std::string Cell(int i, int column)
{
    const KVWCTroop& t = g_game->GetCarryOverTroop(i);
    char text[64] = {};
    switch (column) {
    case 0:
        std::snprintf(text, sizeof text, "%3d", t.number);
        return text;
    case 1:
        return TroopName(t);
    case 2:
        return WeaponName(t);
    case 3:
        std::snprintf(text, sizeof text, "%2d", t.CountMembers());
        return text;
    case 4:
        return ExperienceRankLetter(std::min(ExperienceRank(t.experience), 4));
    case 5:
        std::snprintf(text, sizeof text, "%3d", t.fuel);
        return text;
    default:
        if (t.HasFlag(TROOP_FLAG_CARRIED)) {
            return IsPlaced(t) ? "搭載・配置済" : "搭載";
        }
        return IsPlaced(t) ? "配置済" : "未配置";
    }
}

/// Ordering of records @p a and @p b by column @p key; ties by roster order.
bool Less(int key, int a, int b)
{
    const KVWCTroop& x = g_game->GetCarryOverTroop(a);
    const KVWCTroop& y = g_game->GetCarryOverTroop(b);
    // Records in use come first whatever the key.
    if (InUse(x) != InUse(y)) {
        return InUse(x);
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
    case 1:
    case 2: {
        const int c = std::strcmp(Cell(a, key).c_str(), Cell(b, key).c_str());
        if (c != 0) {
            return c < 0;
        }
        break;
    }
    case 3:
        dx = x.CountMembers();
        dy = y.CountMembers();
        break;
    case 4:
        dx = x.experience;
        dy = y.experience;
        break;
    case 5:
        dx = x.fuel;
        dy = y.fuel;
        break;
    case 6:
        dx = IsPlaced(x) ? 1 : 0;
        dy = IsPlaced(y) ? 1 : 0;
        break;
    default:
        dx = x.number;
        dy = y.number;
        break;
    }
    if (dx != dy) {
        return dx < dy;
    }
    return a < b;
}

} // namespace

std::string CarryOverCountLine(int held, int placed, int limit)
{
    char text[96];
    std::snprintf(text, sizeof text, "保有部隊数%4d  配置部隊数%4d/%d", held, placed, limit);
    return text;
}

KVWCCarryOverButtons CarryOverButtonStates(bool inUse, bool placeable, bool placed,
                                           bool transformable, bool anyPlaced)
{
    KVWCCarryOverButtons b;
    b.cancelAll = anyPlaced;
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
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    const int border = GetSystemMetrics(SM_CYBORDER);

    m_list = CreateWindowExA(0, WC_LISTVIEWA, "",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                 LVS_SHOWSELALWAYS,
                             0, 0, kListWidth, 100, m_hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(ID_LIST)), nullptr,
                             nullptr);
    ListView_SetExtendedListViewStyle(m_list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = c == 0 || (c >= 3 && c <= 5) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = kColumns[c].width;
        column.pszText = const_cast<char*>(kColumns[c].title);
        SendMessageA(m_list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    }
    auto count = std::make_unique<zkCStatic>(this, ID_COUNT, SS_SUNKEN | SS_LEFT);
    count->CreateWithText("", 0, 0, 252, 18);
    m_controls.push_back(std::move(count));
    for (const Button& b : kButtons) {
        auto button = std::make_unique<zkCButton>(this, b.id, BS_PUSHBUTTON | WS_TABSTOP);
        button->CreateWithText(b.text, b.x + 2 * border, 0, 80, 20);
        m_controls.push_back(std::move(button));
    }
    for (HWND child : {m_list}) {
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }
    for (const auto& control : m_controls) {
        SendMessageA(control->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    }

    // At the top left with room for 24 rows, unless a placement was saved under the class name.
    MoveIntoWorkArea(0, 0, frameWidth, frameHeight + 2 * border + 446, 1, false);
    RestorePlacement(kClassName, true, 1);
    Layout();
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
    MoveWindow(m_list, 0, 0, kListWidth, std::max(0, h - kBottom - 2), TRUE);
    MoveWindow(GetDlgItem(m_hwnd, ID_COUNT), 0, h - kBottom, 252, 18, TRUE);
    for (const Button& b : kButtons) {
        MoveWindow(GetDlgItem(m_hwnd, b.id), b.x, h - b.fromBottom, 80, 20, TRUE);
    }
}

void KVWCCampaignTroopDeployWindow::SortBy(int key)
{
    KVWCGame* game = g_game;
    const int count = game != nullptr ? game->GetCarryOverCount() : 0;
    m_descending = key == m_sortKey && !m_order.empty() ? !m_descending : false;
    m_sortKey = key;
    m_order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_order[static_cast<size_t>(i)] = i;
    }
    std::stable_sort(m_order.begin(), m_order.end(), [key](int a, int b) { return Less(key, a, b); });
    if (m_descending) {
        // Only the records in use turn round; the empty ones stay behind them.
        auto used = std::stable_partition(m_order.begin(), m_order.end(), [](int i) {
            return InUse(g_game->GetCarryOverTroop(i));
        });
        std::reverse(m_order.begin(), used);
    }
    FillList();
}

void KVWCCampaignTroopDeployWindow::FillList()
{
    const int selected = GetSelected();
    SendMessageA(m_list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(m_list);
    int row = 0;
    for (int i : m_order) {
        if (!InUse(g_game->GetCarryOverTroop(i))) {
            continue;
        }
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        std::string text = Cell(i, 0);
        item.pszText = &text[0];
        item.lParam = i;
        SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 1; c < kColumnCount; ++c) {
            std::string cell = Cell(i, c);
            LVITEMA sub{};
            sub.iSubItem = c;
            sub.pszText = &cell[0];
            SendMessageA(m_list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&sub));
        }
        ++row;
    }
    SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_list, nullptr, TRUE);
    if (selected >= 0) {
        Select(selected);
    }
}

int KVWCCampaignTroopDeployWindow::GetSelected() const
{
    const int row = ListView_GetNextItem(m_list, -1, LVNI_SELECTED);
    if (row < 0) {
        return -1;
    }
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageA(m_list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<int>(item.lParam);
}

void KVWCCampaignTroopDeployWindow::Select(int rosterIndex)
{
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = rosterIndex;
    const int row = static_cast<int>(
        SendMessageA(m_list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
    if (row >= 0) {
        ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(m_list, row, FALSE);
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
    for (int i = 0; i < game->GetCarryOverCount(); ++i) {
        const KVWCTroop& t = game->GetCarryOverTroop(i);
        held += InUse(t) ? 1 : 0;
        placed += IsPlaced(t) ? 1 : 0;
    }
    SetDlgItemTextA(m_hwnd, ID_COUNT,
                    CarryOverCountLine(held, placed, game->GetCarryOverRoomStart()).c_str());
    const int i = GetSelected();
    const bool valid = i >= 0 && i < game->GetCarryOverCount();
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
    if (t.GetState() != TROOP_STATE_CARRY_OVER_WAITING || !game->IsCarryOverTroopPlaceable(i)) {
        return;
    }
    if (game->GetCarryOverRoom() == 0) {
        zkMessageBox(m_hwnd, "これ以上部隊を配置することはできません。", "注意", MB_OK);
        return;
    }
    KVWCMainWindow* main = g_mainWindow;
    KVWCMapWindow* map = main != nullptr ? main->GetMapWindow() : nullptr;
    if (map == nullptr) {
        return;
    }
    PostMessageA(map->GetHandle(), kMapPlaceCarryOver, static_cast<WPARAM>(i), 0);
    ShowWindow(m_hwnd, SW_HIDE);
}

void KVWCCampaignTroopDeployWindow::ShowDetails()
{
    // The troop detail window comes with the information windows; until then the weapon's
    // book page tells what the troop is.
    KVWCGame* game = g_game;
    const int i = GetSelected();
    if (i < 0 || i >= game->GetCarryOverCount()) {
        return;
    }
    const KVWCTroop& t = game->GetCarryOverTroop(i);
    char text[256];
    std::snprintf(text, sizeof text, "%s\n%s\n人数 %d  経験 %s  燃料 %d", TroopName(t).c_str(),
                  WeaponName(t).c_str(), t.CountMembers(),
                  ExperienceRankLetter(std::min(ExperienceRank(t.experience), 4)), t.fuel);
    zkMessageBox(m_hwnd, text, "詳細表示", MB_OK);
}

int KVWCCampaignTroopDeployWindow::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return zkCWindow::OnCommand(msg, id, code);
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
            PostMessageA(main->GetHandle(), kEndDeployment, 1, 0);
        }
        return 1;
    default:
        return zkCWindow::OnCommand(msg, id, code);
    }
}

int KVWCCampaignTroopDeployWindow::OnNotify(zkCMessage* msg, WPARAM wParam, NMHDR* header)
{
    if (header->hwndFrom == m_list) {
        switch (header->code) {
        case LVN_COLUMNCLICK:
            SortBy(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
            return 1;
        case LVN_ITEMCHANGED:
            UpdateButtons();
            return 1;
        case NM_DBLCLK:
            PlaceByHand();
            return 1;
        default:
            break;
        }
    }
    return zkCWindow::OnNotify(msg, wParam, header);
}

int KVWCCampaignTroopDeployWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WMU_CARRY_OVER_DEPLOY_REFRESH:
        if (msg->wParam == 1) {
            FillList();
            UpdateButtons();
        }
        ShowWindow(m_hwnd, SW_SHOWNA);
        return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        return 1; // the deployment ends only with its start button
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            if (KVWCMainWindow* main = g_mainWindow) {
                PostMessageA(main->GetHandle(), kCloseTroopList, 0, 0);
            }
        } else if (LOWORD(msg->wParam) == WM_LBUTTONDOWN) {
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
        info->ptMinTrackSize.x = info->ptMaxTrackSize.x = width;
        info->ptMinTrackSize.y = frame.bottom - frame.top + 2 * border + kBottom + 40;
        info->ptMaxTrackSize.y = info->ptMinTrackSize.y + kRowHeight * std::max(rows, 1);
        return 1;
    }
    case WM_MOVING:
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 0;
    case WM_DESTROY:
        SavePlacement(kClassName);
        return 0;
    default:
        return zkCWindow::OnMessage(msg);
    }
}
