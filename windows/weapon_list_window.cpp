/// @file
/// Weapon list.
#include "windows/weapon_list_window.h"

#include <cstdio>
#include <string>

#include "data/data_path.h"
#include "data/master_names.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "rules/requests.h"

namespace {

// Shows the game's weapon-id list as rows of an owner-drawn list box under a filter box and four
// header buttons. The list box holds only as many items as there are ids; DrawItem looks each row
// up in the game's list when it is painted. A change of filter therefore runs in a set order:
// build the id list, sort it by the current key, then let ShowList refill the box. A header click
// skips the build and only sorts and refills.
constexpr char kClassName[] = "KVWC_WEAPONLISTWINDOW_CNAME";
constexpr int kListId = 1000;
constexpr int kFirstHeader = 1001;
constexpr int kFilterId = 1005;
constexpr int kListWidth = 408;
constexpr int kHeaderHeight = 48;
constexpr int kRowHeight = 18;

int ScrollBarWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

} // namespace

std::vector<KVWCWeaponFilterItem> WeaponFilterItems()
{
    std::vector<KVWCWeaponFilterItem> items{{"全兵器", 0}};
    const KVWCGame& game = *g_game;
    const auto& system = game.GetSystemProductTypes();
    for (size_t i = 0; i < system.size(); ++i) {
        // Types without a name get no row but keep their number, so row and filter can differ:
        // with only types 0 and 2 named, rows 1 and 2 carry filters 1 and 3.
        if (system[i].name[0] != '\0') {
            items.push_back({system[i].name, static_cast<int>(i) + 1});
        }
    }
    const auto& user = game.GetUserProductTypes();
    for (size_t i = 0; i < user.size(); ++i) {
        if (user[i].name[0] != '\0') {
            items.push_back({user[i].name, kSystemProductTypeCount + static_cast<int>(i)});
        }
    }
    return items;
}

int WeaponFilterRow(const std::vector<KVWCWeaponFilterItem>& items, int filter)
{
    for (size_t row = 0; row < items.size(); ++row) {
        if (items[row].filter == filter) {
            return static_cast<int>(row);
        }
    }
    return 0;
}

// ---- The list box -----------------------------------------------------------------------------

KVWCWeaponListBox::KVWCWeaponListBox(zkCWindow* parent, const zkCBitmap* rows)
    : zkCListBox(parent, kListId,
                 LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                     LBS_DISABLENOSCROLL),
      m_rows(rows)
{
}

void KVWCWeaponListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    KVWCGame* game = g_game;
    const std::vector<int32_t>& list = game->GetWeaponList();
    // An empty list box that has the focus asks for item -1, and the id list may have shrunk since
    // the rows were added; neither case is drawn.
    if (static_cast<int>(item->itemID) < 0 || item->itemID >= list.size()) {
        return;
    }
    const KVWCWeapon* weapon = game->GetWeapon(list[item->itemID]);
    HDC dc = item->hDC;
    const int left = item->rcItem.left;
    const int top = item->rcItem.top;
    zkCDC draw(dc);
    if (m_rows != nullptr) {
        // The background strip is 18 pixels high, the same as kRowHeight, so the two have to
        // change together.
        draw.DrawBitmap(left, top, *m_rows, RECT{0, 48, 472, 66});
    }
    if (weapon != nullptr) {
        if (const zkCBitmap* category = game->GetSharedBitmap(SHARED_CATEGORY)) {
            // The icons lie side by side, 16 pixels each, so kind 3 is cut from x 48 to 64.
            const int column = 16 * weapon->GetIconKind(true);
            draw.DrawBitmapTransparent(left + 2, top + 1, *category,
                                       RECT{column, 0, column + 16, 16}, 0x2FF00FF);
        }
        HGDIOBJ old = SelectObject(dc, game->GetFont(FONT_12));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        auto text = [&](const char* s, int x0, int x1, UINT align) {
            RECT rect{left + x0, top + 3, left + x1, top + 15};
            DrawTextA(dc, s, -1, &rect, align | DT_SINGLELINE | DT_NOPREFIX);
        };
        text(WeaponKindName(weapon->kind), 20, 116, DT_LEFT);
        text(weapon->name, 124, 316, DT_LEFT);
        char number[32];
        std::snprintf(number, sizeof number, "%2d", weapon->members);
        text(number, 334, 346, DT_RIGHT);
        // The column shows the price of all members together: 4 members at 250 each give 1000.
        std::snprintf(number, sizeof number, "%6d", weapon->price * weapon->members);
        text(number, 366, 402, DT_RIGHT);
        SelectObject(dc, old);
    }
    if ((item->itemState & ODS_SELECTED) != 0) {
        RECT row = item->rcItem;
        InvertRect(dc, &row);
    }
}

// ---- The window -------------------------------------------------------------------------------

KVWCWeaponListWindow::KVWCWeaponListWindow(zkCWindow* mainWindow)
    : KVWCFloatingWindow(kClassName, mainWindow, "兵器一覧", WMU_CLOSE_WEAPON_LIST)
{
    std::string path;
    BuildDataPath(path, "list_weap.bmp", DATA_PATH_BMP);
    try {
        // The picture reaches m_picture only after a successful load, so a failed one leaves it
        // null, which Create and DrawItem both test for.
        auto picture = std::make_unique<zkCBitmap>();
        picture->LoadFile(path.c_str(), 0);
        m_picture = std::move(picture);
    } catch (zkCError* error) {
        delete error; // the list then draws its rows without their background
    }
}

KVWCWeaponListWindow::~KVWCWeaponListWindow()
{
    DeleteGdiHandle(m_listBrush);
}

int KVWCWeaponListWindow::Create()
{
    m_key = g_game->GetWeaponListKey();
    // A key outside 0 to 3 has no header column, so it falls back to 0.
    if (m_key < 0 || m_key > 3) {
        m_key = 0;
    }
    if (!CreateAt(kListWidth + ScrollBarWidth(), kListWidth)) {
        return 0;
    }
    m_fixedWidth = kListWidth + ScrollBarWidth() + m_frame.cx;
    SetRowSnap(kHeaderHeight, kRowHeight);
    COLORREF colour = RGB(192, 192, 192);
    if (m_picture != nullptr) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, m_picture->GetHandle());
        // Taken from inside the row strip, which starts at y 48, so that the empty part of the
        // list matches the rows. The grey above serves when there is no picture.
        colour = GetPixel(dc, 2, 50);
        // The bitmap has to leave this device context before it can be selected into another one
        // to draw the rows.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    m_listBrush = CreateSolidBrush(colour);

    m_filters = CreateWindowExA(0, "ComboBox", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 112,
                                128, m_hwnd, reinterpret_cast<HMENU>(kFilterId),
                                GetModuleHandleA(nullptr), nullptr);
    SendMessageA(m_filters, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)), TRUE);
    // Passing true leaves the id list as it stands, so a reopened window shows the earlier content
    // and order without a build.
    FillFilters(true);
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    // The list box borrows the picture, so m_picture must not be replaced while the box can still
    // draw.
    m_list = zkWindowNew<KVWCWeaponListBox>(this, m_picture.get());
    m_list->CreateAt(0, kHeaderHeight, kListWidth + ScrollBarWidth(),
                     std::max<int>(0, client.bottom - kHeaderHeight));
    SendMessageA(m_list->GetHandle(), LB_SETITEMHEIGHT, 0, kRowHeight);
    static const int kHeaderX[4] = {0, 120, 320, 360};
    for (int k = 0; k < 4; ++k) {
        zkWindowNew<KVWCListWeapButton>(this, k, kFirstHeader + k, kHeaderX[k], 24);
    }
    LatchHeader(m_key);
    ShowList();
    return 1;
}

void KVWCWeaponListWindow::FillFilters(bool keepGame)
{
    KVWCGame& game = *g_game;
    // The selected filter has to be read before CB_RESETCONTENT clears the box.
    const int keep = keepGame ? game.GetWeaponListType() : SelectedFilter();
    SendMessageA(m_filters, CB_RESETCONTENT, 0, 0);
    const std::vector<KVWCWeaponFilterItem> items = WeaponFilterItems();
    for (const KVWCWeaponFilterItem& item : items) {
        const LRESULT row = SendMessageA(m_filters, CB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(item.name));
        SendMessageA(m_filters, CB_SETITEMDATA, static_cast<WPARAM>(row), item.filter);
    }
    SendMessageA(m_filters, CB_SETCURSEL, static_cast<WPARAM>(WeaponFilterRow(items, keep)), 0);
    // The kept filter may have lost its row, in which case row 0 is now selected; the id list is
    // built from what the box really shows, not from keep.
    if (!keepGame) {
        game.BuildWeaponList(SelectedFilter());
    }
}

int KVWCWeaponListWindow::SelectedFilter() const
{
    const LRESULT row = SendMessageA(m_filters, CB_GETCURSEL, 0, 0);
    if (row == CB_ERR) {
        return 0;
    }
    return static_cast<int>(SendMessageA(m_filters, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

void KVWCWeaponListWindow::Rebuild()
{
    g_game->BuildWeaponList(SelectedFilter());
    g_game->SortWeaponList(m_key, false);
    ShowList();
}

void KVWCWeaponListWindow::ShowList()
{
    if (m_list == nullptr) {
        return;
    }
    HWND list = m_list->GetHandle();
    // Redrawing is off during the refill so that the box does not repaint for each added row; it
    // has to be turned on again before the InvalidateRect below can show the result.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const size_t count = g_game->GetWeaponList().size();
    for (size_t i = 0; i < count; ++i) {
        // The box has no LBS_HASSTRINGS, so the value is stored as item data and not read as text.
        // DrawItem goes by position, so only the number of rows matters.
        SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SetFocus(list);
}

void KVWCWeaponListWindow::LatchHeader(int key)
{
    for (int k = 0; k < 4; ++k) {
        HWND button = GetDlgItem(m_hwnd, kFirstHeader + k);
        if (auto* sprite = dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(button))) {
            sprite->SetLatched(k == key);
            InvalidateRect(button, nullptr, FALSE);
        }
    }
}

void KVWCWeaponListWindow::SortByHeader(int key)
{
    if (key == m_key) {
        g_game->SortWeaponList(key, true);
    } else {
        m_key = key;
        LatchHeader(key);
        g_game->SortWeaponList(key, false);
    }
    ShowList();
}

int KVWCWeaponListWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id == kListId && code == LBN_DBLCLK) {
        const LRESULT row = SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0);
        const std::vector<int32_t>& list = g_game->GetWeaponList();
        // The row is checked against the id list before it is used as an index, and what is posted
        // is the weapon's id, not the row.
        if (row != LB_ERR && static_cast<size_t>(row) < list.size()) {
            PostMessageA(GetParentHandle(), WMU_SHOW_WEAPON_DETAIL,
                         static_cast<WPARAM>(list[static_cast<size_t>(row)]), 0);
        }
        return 1;
    }
    // The header ids are 1001 to 1004, so 1003 sorts by key 2; the filter box's 1005 lies just
    // outside the range.
    if (id >= kFirstHeader && id < kFirstHeader + 4) {
        SortByHeader(id - kFirstHeader);
        return 1;
    }
    if (id == kFilterId && code == CBN_SELCHANGE) {
        Rebuild();
        return 1;
    }
    return 0;
}

int KVWCWeaponListWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_SIZE:
        // WM_SIZE can arrive while the window is still being created, before the list box exists.
        // The max below keeps the height from going negative: a client height of 30 under the 48
        // pixel header gives 0.
        if (m_list != nullptr) {
            SetWindowPos(m_list->GetHandle(), nullptr, 0, kHeaderHeight,
                         kListWidth + ScrollBarWidth(),
                         std::max(0, static_cast<int>(HIWORD(msg->lParam)) - kHeaderHeight),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_CTLCOLORLISTBOX:
        if (m_list != nullptr && reinterpret_cast<HWND>(msg->lParam) == m_list->GetHandle()) {
            msg->result = reinterpret_cast<LRESULT>(m_listBrush);
            return 1;
        }
        return 0;
    case WM_CTLCOLORBTN:
        // The null brush keeps the background behind the buttons from being painted over.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    case WMU_WEAPONLIST_REFRESH:
        // FillFilters has already built the id list for the selected filter here, so only the sort
        // and the refill remain. The messages below keep the filter box as it is and go through
        // Rebuild.
        FillFilters(false);
        g_game->SortWeaponList(m_key, false);
        ShowList();
        return 1;
    case WMU_WEAPONLIST_UPDATE:
    case WMU_WEAPONLIST_GAME_STARTED:
    case WMU_WEAPONLIST_GAME_CLEARED:
        Rebuild();
        return 1;
    default:
        return KVWCFloatingWindow::OnMessage(msg);
    }
}
