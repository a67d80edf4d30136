/// @file
/// The destroyed-troop list.
#include "windows/destroyed_troop_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "windows/info_window_frame.h"

namespace {

// Shows one camp's destroyed troops in an owner-drawn list whose items hold just positions.
// Drawing a row looks its position up in the game's sort order to find a slot, then turns that
// slot's entry into text for the viewing camp, so a new sort or another camp needs no new list
// items, just a repaint. The sort key and direction live in the game object, and a header click
// changes them there before the camp is sorted again. Private messages repaint the list, move it
// to the acting camp or choose a camp by number.
constexpr UINT kCloseRequest = WM_USER + 169;
constexpr UINT kRefresh = WM_USER + 105;
constexpr UINT kUpdate = WM_USER + 106;
constexpr UINT kShowCamp = WM_USER + 107;
constexpr int kList = 1000;
constexpr int kFirstHeader = 1001;
constexpr int kRowHeight = 18;

std::string Number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value);
    return text;
}

/// The current camp when a person plays it, else the viewing camp, else none.
int DefaultCamp()
{
    const KVWCGame* game = g_game;
    if (game == nullptr) {
        return -1;
    }
    const int acting = game->GetProgress().actingCamp;
    if (acting < kCampCount && game->IsHumanCamp(acting)) {
        return acting;
    }
    const int viewing = game->GetProgress().displayedCamp;
    return viewing >= 0 && viewing < kCampCount ? viewing : -1;
}

/// The camp a new turn shows: the current camp when a person plays it, else none.
int DefaultCampOfTurn()
{
    const KVWCGame* game = g_game;
    if (game == nullptr) {
        return -1;
    }
    const int acting = game->GetProgress().actingCamp;
    // There is no fallback to the viewing camp here: when no person plays the acting camp the
    // result is -1, and kUpdate then blanks the list.
    return acting < kCampCount && game->IsHumanCamp(acting) ? acting : -1;
}

} // namespace

KVWCDestroyedRowText DestroyedRowText(const KVWCDestroyedTroop& entry, int shownCamp,
                                      int viewingCamp)
{
    // Bit n of seenBy stands for camp n: with seenBy 5 (binary 101) camps 0 and 2 see the entry
    // and camp 1 gets dashes. The range test comes first, so a viewing camp of -1 never reaches
    // the shift. An entry with turn 0 is dashed for every viewer.
    const bool visible = entry.turn != 0 && viewingCamp >= 0 && viewingCamp < 8 &&
                         (entry.seenBy >> viewingCamp & 1) != 0;
    KVWCDestroyedRowText row;
    if (!visible) {
        row.turn = row.number = row.column = row.row = "---";
        row.name = std::string(32, '-');
        return row;
    }
    row.turn = Number(entry.turn);
    // The troop number is shown just when the viewer looks at its own list; another camp that saw
    // the loss still reads the turn, place and name.
    row.number = viewingCamp == shownCamp ? Number(entry.number) : "---";
    row.column = Number(entry.column);
    row.row = Number(entry.row);
    // strnlen stops at the end of the field, so a name that fills it without a terminating null is
    // not read past.
    row.name.assign(entry.name, strnlen(entry.name, sizeof entry.name));
    return row;
}

void ClickDestroyedSortHeader(int key, int& sortKey, bool& descending)
{
    if (key == sortKey) {
        descending = !descending;
    } else {
        sortKey = key;
        descending = false;
    }
}

KVWCDestroyTroopListBox::KVWCDestroyTroopListBox(KVWCDestroyTroopListWindow* window)
    : zkCListBox(window, kList,
                 LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL | LBS_DISABLENOSCROLL |
                     LBS_NOINTEGRALHEIGHT | WS_TABSTOP),
      m_window(window)
{
}

void KVWCDestroyTroopListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    // The window draws the row because it knows the shown camp, which the list box does not.
    m_window->DrawRow(item);
}

KVWCDestroyTroopListWindow::KVWCDestroyTroopListWindow(zkCWindow* owner)
    : zkCWindow(kClassName, owner, 0)
{
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_text = "全滅部隊表";
}

int KVWCDestroyTroopListWindow::NonClientHeight() const
{
    // An empty rectangle grows by the caption and frame alone, so its height afterwards is the
    // non-client height. The sizing messages add the list borders and the 20 pixel header strip to
    // it.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    return frame.bottom - frame.top;
}

int KVWCDestroyTroopListWindow::Create()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return 0;
    }
    const int border = GetSystemMetrics(SM_CYBORDER);
    const RECT defaults = InfoWindowRectForClient(InfoWindowDefaultOrigin(), kClientWidth,
                                                  400 + 2 * border, m_style, m_exStyle);
    const RECT place = ReadInfoWindowRect(kClassName, defaults, true);
    m_x = place.left;
    m_y = place.top;
    m_width = place.right - place.left;
    m_height = place.bottom - place.top;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    MoveIntoWorkArea(m_x, m_y, m_width, m_height, 1, false);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    m_list = zkWindowNew<KVWCDestroyTroopListBox>(this);
    m_list->CreateAt(0, 20, kClientWidth, std::max<int>(client.bottom - 20, 380 + 2 * border));
    HWND list = m_list->GetHandle();
    SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowHeight);
    for (int i = 0; i < kDestroyedTroopsPerCamp; ++i) {
        const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, i);
        // The item data is the row's position, not a troop slot; DrawRow maps it through the sort
        // order at drawing time, so it stays valid after a new sort.
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), i);
    }
    // The control ids run on from kFirstHeader in sort key order, because ApplySort and OnCommand
    // convert between id and key by adding or subtracting it. The left edges 0, 24, 48 and 96
    // match the column lines DrawRow paints at 23, 47 and 95.
    zkWindowNew<KVWCBtn24x20Button>(this, 2, kFirstHeader, 0, 0);
    zkWindowNew<KVWCBtn24x20Button>(this, 0, kFirstHeader + 1, 24, 0);
    zkWindowNew<KVWCBtn48x20Button>(this, 5, kFirstHeader + 2, 48, 0);
    zkWindowNew<KVWCBtn228x20Button>(this, 1, kFirstHeader + 3, 96, 0);
    m_camp = DefaultCamp();
    ApplySort();
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(m_hwnd, SW_SHOW);
    return 1;
}

void KVWCDestroyTroopListWindow::ApplySort()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    for (int key = 0; key < 4; ++key) {
        HWND button = GetDlgItem(m_hwnd, kFirstHeader + key);
        if (auto* header = dynamic_cast<zkCSpriteButton*>(zkCWindow::FromHandle(button))) {
            header->SetLatched(key == game->destroyedSortKey);
            InvalidateRect(button, nullptr, FALSE);
        }
    }
    // With no camp there is nothing to sort, but the headers and the list are still brought up to
    // date.
    if (m_camp >= 0) {
        game->SortDestroyedTroops(m_camp);
    }
    if (m_list != nullptr) {
        InvalidateRect(m_list->GetHandle(), nullptr, TRUE);
    }
}

void KVWCDestroyTroopListWindow::ShowCamp(int camp)
{
    // A camp number out of range becomes -1, so the other methods can test for a shown camp with
    // m_camp >= 0 alone.
    m_camp = camp >= 0 && camp < kCampCount ? camp : -1;
    if (m_camp >= 0) {
        ApplySort();
    } else if (m_list != nullptr) {
        InvalidateRect(m_list->GetHandle(), nullptr, TRUE);
    }
}

void KVWCDestroyTroopListWindow::DrawRow(const DRAWITEMSTRUCT* item)
{
    KVWCGame* game = g_game;
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Windows passes item -1 for an empty list box. The white fill comes before this test so that
    // rows lose their old text when no camp is shown.
    if (game == nullptr || item->itemID == static_cast<UINT>(-1) || m_camp < 0) {
        return;
    }
    const std::vector<int32_t>& order = game->GetDestroyedOrder(m_camp);
    const size_t position = static_cast<size_t>(item->itemData);
    // An order entry carries the slot in its upper 16 bits, so 0x00050003 gives slot 5; the mask
    // keeps the result from being negative. A position beyond the end of the order is used as the
    // slot itself.
    const int slot = position < order.size() ? (order[position] >> 16) & 0xFFFF
                                             : static_cast<int>(position);
    if (slot < 0 || slot >= kDestroyedTroopsPerCamp) {
        return;
    }
    const KVWCDestroyedRowText row =
        DestroyedRowText(game->GetDestroyedTroop(m_camp, slot), m_camp,
                         game->GetProgress().displayedCamp);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PALETTERGB(0, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, game->GetFont(FONT_14));
    const int top = rect.top + 2;
    auto text = [&](const std::string& value, int left, int right, UINT align) {
        RECT box{left, top, right, top + 14};
        DrawTextA(dc, value.c_str(), static_cast<int>(value.size()), &box,
                  align | DT_SINGLELINE | DT_NOPREFIX);
    };
    text(row.turn, 0, 24, DT_CENTER);
    text(row.number, 24, 48, DT_CENTER);
    text(row.column, 48, 69, DT_CENTER);
    text(row.row, 74, 95, DT_CENTER);
    text(row.name, 98, 324, DT_LEFT);
    SelectObject(dc, oldFont);
    // This dot lies between the column text, which ends at 69, and the row text, which starts at
    // 74, and separates the two coordinates.
    SetPixel(dc, 72, rect.top + 15, PALETTERGB(0, 0, 0));
    HPEN black = CreatePen(PS_SOLID, 1, PALETTERGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, black);
    for (int x : {23, 47, 95}) {
        MoveToEx(dc, x, rect.top, nullptr);
        LineTo(dc, x, rect.bottom);
    }
    // The old pen goes back first, since GDI does not delete a pen that is still selected into a
    // device context.
    SelectObject(dc, oldPen);
    DeleteObject(black);
}

int KVWCDestroyTroopListWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    KVWCGame* game = g_game;
    if (id < kFirstHeader || id > kFirstHeader + 3 || code != BN_CLICKED || game == nullptr) {
        return 0;
    }
    ClickDestroyedSortHeader(id - kFirstHeader, game->destroyedSortKey,
                             game->destroyedSortDescending);
    ApplySort();
    if (m_list != nullptr) {
        // The focus goes to the list so that the keyboard scrolls it after a header click.
        SetFocus(m_list->GetHandle());
    }
    return 1;
}

int KVWCDestroyTroopListWindow::OnMessage(zkCMessage* msg)
{
    if (HandleInfoWindowMessage(*this, msg, kCloseRequest)) {
        return 1;
    }
    const int border = GetSystemMetrics(SM_CYBORDER);
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(kClassName);
        return 0;
    case WM_SIZE:
        // WM_SIZE can arrive while the window is still being created, before the list exists.
        if (m_list != nullptr) {
            MoveWindow(m_list->GetHandle(), 0, 20, LOWORD(msg->lParam),
                       std::max(0, HIWORD(msg->lParam) - 20), TRUE);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        RECT frame{0, 0, kClientWidth, 0};
        AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
        const KVWCGame* game = g_game;
        const int slots = game != nullptr && m_camp >= 0 ? game->GetCampTroopSlotCount(m_camp) : 200;
        const int base = NonClientHeight() + 2 * border + 20;
        // Equal minimum and maximum widths fix the width. The height can run from no rows to one
        // row for each troop slot, or 200 rows when no camp is shown.
        info->ptMinTrackSize = POINT{frame.right - frame.left, base};
        info->ptMaxTrackSize = POINT{frame.right - frame.left, base + kRowHeight * slots};
        return 1;
    }
    case WM_SIZING: {
        RECT& rect = *reinterpret_cast<RECT*>(msg->lParam);
        const int base = NonClientHeight() + 2 * border + 20;
        // Rounds the dragged height down to whole rows. With a base of 60, a height of 250 leaves
        // 190, which holds 10 rows of 18, so the window becomes 240 high.
        const int rows = std::max(0, (static_cast<int>(rect.bottom - rect.top) - base) / kRowHeight);
        const int height = base + kRowHeight * rows;
        const WPARAM edge = msg->wParam;
        // The edge under the mouse is the one to adjust: dragging the top keeps the bottom in
        // place, and the other edges keep the top.
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
            rect.top = rect.bottom - height;
        } else {
            rect.bottom = rect.top + height;
        }
        msg->result = TRUE;
        return 1;
    }
    case kRefresh:
        if (m_list != nullptr) {
            // The rows are read from the game as they are drawn, so a repaint picks up changed
            // entries, but the order is not sorted again here.
            InvalidateRect(m_list->GetHandle(), nullptr, TRUE);
            SetFocus(m_list->GetHandle());
        }
        return 1;
    case kUpdate:
        ShowCamp(DefaultCampOfTurn());
        return 1;
    case kShowCamp:
        ShowCamp(static_cast<int>(msg->wParam));
        return 1;
    default:
        return 0;
    }
}
