/// @file
/// The weapon selection dialog.
#include "framework/error.h"
#include "viewer/select_dialog.h"

#include <algorithm>

#include "data/master_names.h"
#include "data/weapon.h"
#include "viewer/book_data.h"
#include "viewer/view_paths.h"
#include "viewer/viewer_messages.h"
#include "windows/list_sort.h"

namespace {
constexpr int kRowHeight = 18;
// The sort buttons get their ids as ID_BY_KIND + i, so ID_BY_NAME must stay the number right after
// it.
constexpr int ID_LIST = 1000, ID_FILTER = 1001, ID_BY_KIND = 1002, ID_BY_NAME = 1003;

int ScrollBarWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}
} // namespace

std::vector<int32_t> FilterBookRecords(const KVWWBBookData& book, int filter)
{
    std::vector<int32_t> records;
    for (int i = 0; i < book.GetRecordCount(); ++i) {
        // The filter is the weapon kind plus one, leaving 0 free to mean every kind: filter 5
        // keeps records of kind 4. Records keep the book's order.
        if (filter == 0 || book.GetRecordWeapon(i).kind + 1 == filter) {
            records.push_back(i);
        }
    }
    return records;
}

void SortBookRecords(const KVWWBBookData& book, std::vector<int32_t>& records, bool byName)
{
    SelectionSortVector(records, [&](const int32_t* a, const int32_t* b) {
        const KVWCWeapon& first = book.GetRecordWeapon(*a);
        const KVWCWeapon& second = book.GetRecordWeapon(*b);
        // Names compare by the user's locale. Otherwise the kind decides and the load number
        // breaks ties, so kind 3 with number 9 comes before kind 4 with number 1.
        if (byName) {
            return lstrcmpA(first.name, second.name) < 0;
        }
        return first.kind < second.kind ||
               (first.kind == second.kind && first.loadNumber < second.loadNumber);
    });
}

KVWWBSelectList::KVWWBSelectList(zkCWindow* parent, KVWWBSelectDialog* dialog)
    : zkCListBox(parent, ID_LIST,
                 LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT |
                     WS_VSCROLL),
      m_dialog(dialog)
{
}

void KVWWBSelectList::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Windows sends -1 when the list is empty and only the focus would be drawn.
    if (item->itemID == static_cast<UINT>(-1)) {
        return;
    }
    zkCDC dc(item->hDC);
    const RECT& r = item->rcItem;
    if (!m_dialog->GetListPicture().IsEmpty()) {
        // The strip from y 48 to 66 is one row high and goes first, as the background for icon and
        // text.
        dc.DrawBitmap(r.left, r.top, m_dialog->GetListPicture(), RECT{0, 48, 320, 66});
    }
    const KVWWBBookData& book = *KVWWBBookData::Get();
    const auto& records = m_dialog->GetRecords();
    // A row's content is looked up by its position in m_records and not taken from the list box.
    // This is why sorting needs only a new order there and a repaint.
    if (item->itemID < records.size()) {
        const KVWCWeapon& weapon = book.GetRecordWeapon(records[item->itemID]);
        const int k = weapon.GetIconKind(true);
        if (!book.GetCategoryBitmap().IsEmpty()) {
            // The sheet's magenta is its transparent key.
            dc.DrawBitmapTransparent(r.left + 2, r.top + 1, book.GetCategoryBitmap(),
                                     RECT{k * 16, 0, k * 16 + 16, 16}, 0x2FF00FF);
        }
        HGDIOBJ old = SelectObject(item->hDC, book.GetFont(12));
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, 0x2000000);
        RECT kind = {r.left + 20, r.top + 3, r.left + 116, r.top + 15};
        DrawTextA(item->hDC, WeaponKindName(weapon.kind), -1, &kind, DT_NOPREFIX | DT_SINGLELINE);
        RECT name = {r.left + 124, r.top + 3, r.left + 316, r.top + 15};
        DrawTextA(item->hDC, weapon.name, -1, &name, DT_NOPREFIX | DT_SINGLELINE);
        // The DC belongs to the list box and the font to the book, so the DC must not keep the
        // font.
        SelectObject(item->hDC, old);
    }
    if ((item->itemState & ODS_SELECTED) != 0) {
        // Inverting comes last so that it takes in background, icon and text together.
        InvertRect(item->hDC, &r);
    }
}

KVWWBSelectDialog::KVWWBSelectDialog(zkCWindow* mainWindow)
    : zkCModelessDialog(MAKEINTRESOURCEA(IDD_VIEWER_SELECT), mainWindow)
{
    const KVWWBBookData* book = KVWWBBookData::Get();
    for (int i = 0; book != nullptr && i < book->GetRecordCount(); ++i) {
        m_records.push_back(i);
    }
    try {
        m_picture.LoadFile(ViewerDataPath("list_weap.bmp", VIEWER_PATH_BMP).c_str(), 0);
    } catch (zkCError* e) {
        // The picture is optional: without it the rows have no background strip and the list takes
        // a plain grey.
        delete e;
    }
}

KVWWBSelectDialog::~KVWWBSelectDialog()
{
    DeleteGdiHandle(m_brush);
}

int KVWWBSelectDialog::OnInitDialog()
{
    const KVWWBBookData& book = *KVWWBBookData::Get();
    RECT window, client;
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    // The client rectangle starts at 0, so its right and bottom are its size, and the difference
    // is the frame. The sizing messages use these two values later.
    m_frameWidth = (window.right - window.left) - client.right;
    m_frameHeight = (window.bottom - window.top) - client.bottom;
    RECT main;
    GetClientRect(GetParentHandle(), &main);
    // Centres over the parent's client area. With 720 pixels there, a scroll bar of 17 and a frame
    // of 6, x is (720 - 17 - 6 - 320) / 2 = 188, then converted to screen coordinates.
    POINT origin = {(main.right - ScrollBarWidth() - m_frameWidth - 320) / 2,
                    (main.bottom - m_frameHeight - 300) / 2};
    ClientToScreen(GetParentHandle(), &origin);
    MoveWindow(m_hwnd, origin.x, origin.y, ScrollBarWidth() + 320 + m_frameWidth,
               300 + m_frameHeight, FALSE);
    COLORREF colour = RGB(200, 200, 200);
    if (!m_picture.IsEmpty()) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(memory, m_picture.GetHandle());
        // The pixel lies within the row strip, so the empty part of the list below the last row
        // matches the rows.
        colour = GetPixel(memory, 2, 50);
        // The bitmap must leave the DC before the DC is deleted, and can then be selected
        // elsewhere again.
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    m_brush = CreateSolidBrush(colour);

    m_filter =
        std::make_unique<zkCComboBox>(this, ID_FILTER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    m_filter->CreateAt(0, 0, 112, 128);
    SetWindowLongA(m_filter->GetHandle(), GWL_EXSTYLE,
                   GetWindowLongA(m_filter->GetHandle(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SendMessageA(m_filter->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(book.GetFont(12)), 0);
    HWND combo = m_filter->GetHandle();
    const LRESULT all =
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("全兵器タイプ"));
    // The value is attached at the index CB_ADDSTRING returned, so it stays with its text wherever
    // the entry was placed.
    SendMessageA(combo, CB_SETITEMDATA, all, 0);
    for (int k = 0; k <= 56; ++k) {
        bool used = false;
        for (int i = 0; i < book.GetRecordCount() && !used; ++i) {
            // Only kinds that at least one record has are offered, so none of the choices gives an
            // empty list. The search stops at the first match.
            used = book.GetRecordWeapon(i).kind == k;
        }
        if (used) {
            const LRESULT at =
                SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WeaponKindName(k)));
            // Stored as k + 1, the form FilterBookRecords expects; 0 already belongs to the entry
            // for all kinds.
            SendMessageA(combo, CB_SETITEMDATA, at, k + 1);
        }
    }
    // Setting the selection by message sends no CBN_SELCHANGE, so the list has to be filled by the
    // Refill call below.
    SendMessageA(combo, CB_SETCURSEL, 0, 0);

    m_list = std::make_unique<KVWWBSelectList>(this, this);
    m_list->CreateAt(0, 48, ScrollBarWidth() + 320, 252);
    SendMessageA(m_list->GetHandle(), LB_SETITEMHEIGHT, 0, kRowHeight);
    // Refill reads the combo box and writes to the list, so both must exist and the combo must
    // have its selection.
    Refill();
    const std::string path = ViewerDataPath("list_weap.bmp", VIEWER_PATH_BMP);
    const int widths[2] = {120, 200}, lefts[2] = {0, 120};
    for (int i = 0; i < 2; ++i) {
        m_sortButtons[i] = std::make_unique<zkCOwnerDrawButton>(this, ID_BY_KIND + i, BS_OWNERDRAW);
        // Both headings share one picture, 120 and 200 pixels wide, with one state at y 0 to 24
        // and the other at 24 to 48.
        m_sortButtons[i]->LoadBitmaps(path.c_str(), RECT{lefts[i], 0, lefts[i] + widths[i], 24},
                                      RECT{lefts[i], 24, lefts[i] + widths[i], 48},
                                      RECT{lefts[i], 24, lefts[i] + widths[i], 48});
        m_sortButtons[i]->CreateAt(i == 0 ? 0 : 120, 24, widths[i], 24);
    }
    m_sortButtons[0]->SetLatched(true);
    ShowWindow(m_hwnd, SW_SHOW);
    return 1;
}

void KVWWBSelectDialog::Refill()
{
    HWND list = m_list->GetHandle();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    m_records.clear();
    const LRESULT current = SendMessageA(m_filter->GetHandle(), CB_GETCURSEL, 0, 0);
    // With nothing selected in the filter, the list and m_records both stay empty and so still
    // agree.
    if (current == CB_ERR) {
        return;
    }
    const int filter =
        static_cast<int>(SendMessageA(m_filter->GetHandle(), CB_GETITEMDATA, current, 0));
    m_records = FilterBookRecords(*KVWWBBookData::Get(), filter);
    for (size_t i = 0; i < m_records.size(); ++i) {
        // The list box has no LBS_HASSTRINGS, so it stores this number and no text. DrawItem does
        // not read it; what counts is one entry per record.
        SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i + 1));
    }
}

void KVWWBSelectDialog::Sort(bool byName)
{
    SortBookRecords(*KVWWBBookData::Get(), m_records, byName);
    InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
}

void KVWWBSelectDialog::ClickSort(int id)
{
    if (id == m_latched) {
        // A second click on the same heading turns the order round without sorting again, and a
        // third turns it back.
        std::reverse(m_records.begin(), m_records.end());
        m_descending = !m_descending;
        InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
        return;
    }
    m_latched = id;
    m_sortButtons[0]->SetLatched(id == ID_BY_KIND);
    m_sortButtons[1]->SetLatched(id == ID_BY_NAME);
    InvalidateRect(m_sortButtons[0]->GetHandle(), nullptr, FALSE);
    InvalidateRect(m_sortButtons[1]->GetHandle(), nullptr, FALSE);
    // A newly chosen heading starts in ascending order, whatever the direction of the last one.
    m_descending = false;
    Sort(id == ID_BY_NAME);
}

int KVWWBSelectDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id == ID_LIST && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        const LRESULT row = SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0);
        // A click on empty space selects nothing.
        if (row == LB_ERR || static_cast<size_t>(row) >= m_records.size()) {
            return 1;
        }
        // Keeps the record's index and not the row, so the choice survives a later sort that moves
        // the row.
        m_selected = m_records[row];
        if (code == LBN_DBLCLK) {
            // A single click only remembers the record; a double click also has the main window
            // show it, through ApplySelection.
            PostMessageA(GetParentHandle(), WMU_SELECT_WEAPON, 0, 0);
        }
        return 1;
    }
    if (id == ID_FILTER && code == CBN_SELCHANGE) {
        Refill();
        // The chosen record may not be in the new list, so the choice is dropped.
        m_selected = -1;
        Sort(m_latched == ID_BY_NAME);
        // Refill gives book order and Sort ascending order, so a descending list has to be
        // reversed again here.
        if (m_descending) {
            std::reverse(m_records.begin(), m_records.end());
        }
        return 1;
    }
    if (id == ID_BY_KIND || id == ID_BY_NAME) {
        ClickSort(id);
        return 1;
    }
    return 0;
}

int KVWWBSelectDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_SIZE:
        // WM_SIZE can arrive before OnInitDialog has created the list, for instance from its own
        // MoveWindow.
        if (m_list) {
            MoveWindow(m_list->GetHandle(), 0, 48, ScrollBarWidth() + 320, HIWORD(msg->lParam) - 48,
                       TRUE);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        const int width = ScrollBarWidth() + m_frameWidth + 320;
        // Equal minimum and maximum fix the width; only the height can be dragged, down to the
        // filter and headings with no rows.
        info->ptMaxSize.x = info->ptMinTrackSize.x = info->ptMaxTrackSize.x = width;
        info->ptMinTrackSize.y = m_frameHeight + 48;
        return 1;
    }
    case WM_SIZING: {
        auto* r = reinterpret_cast<RECT*>(msg->lParam);
        // Rounds the height down to whole rows. With a frame of 30 and a dragged height of 300,
        // (300 - 30 - 48) / 18 gives 12 rows, so the height becomes 30 + 48 + 216 = 294.
        const int rows = (r->bottom - r->top - m_frameHeight - 48) / kRowHeight;
        const int height = m_frameHeight + 48 + (rows > 0 ? rows : 0) * kRowHeight;
        // Moves the edge being dragged and leaves the opposite one in place; otherwise the dialog
        // would creep as it snaps.
        if (msg->wParam == WMSZ_TOP || msg->wParam == WMSZ_TOPLEFT ||
            msg->wParam == WMSZ_TOPRIGHT) {
            r->top = r->bottom - height;
        } else {
            r->bottom = r->top + height;
        }
        msg->result = TRUE;
        return 1;
    }
    case WM_CTLCOLORLISTBOX:
        // Windows uses this brush without taking ownership, so it must live as long as the dialog;
        // the destructor frees it.
        msg->result = reinterpret_cast<LRESULT>(m_brush);
        return 1;
    case WM_CTLCOLORBTN:
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    case WM_PARENTNOTIFY:
        // A right click on a child window reaches the dialog only as this notice. It closes the
        // dialog just like a click on the dialog itself; other notices pass on.
        if (LOWORD(msg->wParam) != WM_RBUTTONDOWN) {
            return 0;
        }
        [[fallthrough]];
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        m_selected = -1;
        // Only asks for the end: the main window destroys the dialog when it handles this message,
        // after this method has returned.
        PostMessageA(GetParentHandle(), WMU_SELECT_DIALOG_CLOSED, 0, 0);
        return 1;
    default:
        return 0;
    }
}
