/// @file
/// The roster dialogs outside a game and their list.
#include "campaign/roster_dialogs.h"

#include <cstdio>

#include "campaign/country_select_dialog.h"
#include "data/data_path.h"
#include "data/troop_queries.h"
#include "data/weapon.h"
#include "framework/dc.h"
#include "framework/message_box.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/world_troop_roster.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "windows/troop_info_window.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// This is in PALETTERGB form, with the high byte 2 above the colour bytes.
constexpr COLORREF kKey = 0x2FF00FF; ///< the magenta around the icons
constexpr int kClientWidth = 471;
/// The selection strip of "edit_btn.bmp" behind a selected row.
constexpr RECT kSelectedRow{0, 428, 308, 446};
/// The sort columns' spans over the row: icon, rank, name, value.
constexpr int kSortX[kRosterSortColumns] = {12, 44, 76, 276};
constexpr int kSortCell[kRosterSortColumns] = {13, 14, 15, 16};
constexpr int kMaxSelection = 1000;

// Copies the given part of a bitmap at its own size. A null or empty bitmap leaves the target as
// it was, so a picture that failed to load costs only its pixels. The old bitmap is selected back
// before the temporary DC is deleted, which leaves the source free for the next DC.
void Copy(HDC to, int x, int y, const zkCBitmap* from, const RECT& part)
{
    if (from == nullptr || from->IsEmpty()) {
        return;
    }
    HDC source = CreateCompatibleDC(to);
    HGDIOBJ old = SelectObject(source, from->GetHandle());
    BitBlt(to, x, y, part.right - part.left, part.bottom - part.top, source, part.left, part.top,
           SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// DT_NOCLIP lets a text that is too long run past its box, and DT_NOPREFIX keeps an ampersand in a
// name as a plain character.
void Text(HDC dc, const char* text, int left, int top, int right, int bottom, UINT align)
{
    RECT r{left, top, right, bottom};
    DrawTextA(dc, text, -1, &r, align | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

} // namespace

// ---- The list ------------------------------------------------------------------------------

KVWCRosterListBox::KVWCRosterListBox(zkCWindow* dialog, const KVWCRosterListOwner* owner,
                                     UINT_PTR id, int left, int top)
    : zkCControl("ListBox", dialog, id,
                 WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_USETABSTOPS |
                     LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL | LBS_EXTENDEDSEL),
      m_owner(owner), m_left(left), m_top(top),
      m_wheelMessage(RegisterWindowMessageA("MSWHEEL_ROLLMSG"))
{
    // The row bitmap is made from the screen DC because the list window does not exist yet; a
    // bitmap compatible with a fresh memory DC would be monochrome. This one bitmap serves as the
    // buffer for each row that is drawn.
    HDC screen = GetDC(nullptr);
    m_row = CreateCompatibleBitmap(screen, kRowWidth, kRowHeight);
    ReleaseDC(nullptr, screen);
}

KVWCRosterListBox::~KVWCRosterListBox()
{
    if (m_row != nullptr) {
        DeleteObject(m_row);
    }
}

void KVWCRosterListBox::CreateInDialog()
{
    // The scroll bar's width is added so that the rows keep their full kRowWidth.
    // LBS_DISABLENOSCROLL keeps the bar visible for short lists too, so that width stays taken.
    CreateAt(m_left, m_top, kRowWidth + GetSystemMetrics(SM_CXVSCROLL), kRowHeight * kRows);
    SendMessageA(m_hwnd, LB_SETITEMHEIGHT, 0, kRowHeight);
}

int KVWCRosterListBox::OnMessage(zkCMessage* msg)
{
    const UINT message = msg->message;
    // The range from VK_PRIOR to VK_DOWN covers page up, page down, end, home and the four arrows.
    // SB_ENDSCROLL is left out because it moves nothing. Invalidating only marks the list, so the
    // repaint comes after the base class has scrolled it.
    const bool scrolls =
        message == m_wheelMessage || message == WM_MOUSEWHEEL || message == LB_SETTOPINDEX ||
        (message == WM_KEYDOWN && msg->wParam >= VK_PRIOR && msg->wParam <= VK_DOWN) ||
        ((message == WM_VSCROLL || message == WM_HSCROLL) && LOWORD(msg->wParam) != SB_ENDSCROLL);
    if (scrolls) {
        // The rows are drawn over the dialog's picture: a scrolled row would carry its part.
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    if (message == WM_ERASEBKGND) {
        // The part below the last row shows the dialog's picture.
        HDC dc = reinterpret_cast<HDC>(msg->wParam);
        RECT client;
        GetClientRect(m_hwnd, &client);
        // The list's client coordinates become dialog picture coordinates by adding m_left and
        // m_top, so these must match the place where the control was created.
        const RECT part{m_left, m_top, m_left + client.right, m_top + client.bottom};
        Copy(dc, 0, 0, m_owner->ListPicture(), part);
        // A nonzero result tells Windows that the background is done, so it does not erase over
        // the copied picture.
        msg->result = 1;
        return 1;
    }
    return zkCControl::OnMessage(msg);
}

// Composes the row in m_row and copies it to the screen in one step, so no half-drawn row shows.
// The list stores no troop data: the owner describes each row by item number at the moment it is
// drawn. A row that is not valid shows the background alone.
void KVWCRosterListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Windows sends item -1 when an empty list box gets the focus; there is no row to draw then.
    if (item->itemID == static_cast<UINT>(-1)) {
        return;
    }
    const RECT& r = item->rcItem;
    HDC dc = CreateCompatibleDC(item->hDC);
    HGDIOBJ oldBitmap = SelectObject(dc, m_row);
    HGDIOBJ oldFont = SelectObject(dc, g_game->GetFont(FONT_12));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    if ((item->itemState & ODS_SELECTED) != 0) {
        Copy(dc, 0, 0, m_owner->ListFaces(), kSelectedRow);
    } else {
        // The item's top changes with scrolling, so the same item needs another slice of the
        // picture after each scroll.
        Copy(dc, 0, 0, m_owner->ListPicture(),
             RECT{m_left, r.top + m_top, m_left + kRowWidth, r.top + m_top + kRowHeight});
    }
    const KVWCListRowLook row = m_owner->DescribeRow(GetDlgCtrlID(m_hwnd), static_cast<int>(item->itemID));
    if (row.valid) {
        zkCDC draw(dc);
        const int k = row.iconKind;
        if (row.icons != nullptr) {
            // Icons are 16 by 16 cells: kind 3 in icon row 0 is cut from x 48 to 64 and y 0 to 16.
            draw.DrawBitmapTransparent(
                8, 1, *row.icons,
                RECT{16 * k, 16 * row.iconRow, 16 * k + 16, 16 * row.iconRow + 16}, kKey);
        }
        if (const zkCBitmap* ranks = g_game->GetSharedBitmap(SHARED_INFO_BTN)) {
            // The rank marks run from right to left in the sheet: rank 0 is cut at x 320 and rank
            // 3 at x 272.
            draw.DrawBitmapTransparent(40, 1, *ranks,
                                       RECT{320 - 16 * row.rank, 54, 336 - 16 * row.rank, 70}, kKey);
        }
        SetTextColor(dc, row.colour);
        Text(dc, row.name, 66, 3, 266, 15, DT_LEFT);
        char value[24];
        // The text is drawn with DT_LEFT, so the padding to six characters is what pushes shorter
        // values to the right. The buffer holds even the longest 64-bit number with its sign.
        std::snprintf(value, sizeof value, "%6lld", static_cast<long long>(row.value));
        Text(dc, value, 266, 3, 310, 15, DT_LEFT);
    }
    BitBlt(item->hDC, r.left, r.top, kRowWidth, kRowHeight, dc, 0, 0, SRCCOPY);
    // The row bitmap must leave this DC before the DC is deleted, as a bitmap can be selected into
    // only one DC at a time and the next row needs it again.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

// ---- The dialog ----------------------------------------------------------------------------

KVWCRosterDialog::KVWCRosterDialog(zkCWindow* parent, const KVWCRosterLayout& layout)
    : KVWCPictureDialog(parent, MAKEINTRESOURCEA(IDD_TROOP_DEPLOY)), m_layout(layout),
      m_view(layout.source)
{
    m_dragByBody = false;
}

KVWCRosterDialog::~KVWCRosterDialog() = default;

// The order of the steps matters. RefillList reads the combo's choice, the collected view and the
// list, so all three come before it. CreateButtons precedes UpdateInfoButton, which enables one of
// the created buttons. SortView touches the sort buttons and the list. The window is shown only at
// the end, when the header is on the picture.
int KVWCRosterDialog::OnInitDialog()
{
    m_picture = LoadPicture("regist_bg2.bmp", &m_layout.background);
    m_clean = LoadPicture("regist_bg2.bmp", &m_layout.background);
    m_faces = LoadPicture("edit_btn.bmp");
    // A layout with client height 572 gets a width of 472; the one with 571 gets 471.
    PlaceCentred(GetParentHandle(), kClientWidth + (m_layout.clientHeight == 572 ? 1 : 0),
                 m_layout.clientHeight);
    m_combo = Add<zkCComboBox>(kComboId, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    m_combo->CreateAt(280, 12, 180, 160);
    SetWindowLongA(m_combo->GetHandle(), GWL_EXSTYLE,
                   GetWindowLongA(m_combo->GetHandle(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SendMessageA(m_combo->GetHandle(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)), TRUE);
    FillWeaponTypeCombo();
    for (int c = 0; c < kRosterSortColumns; ++c) {
        m_sorts[c] = Add<KVWCEditBtnIndexedButtonB>(kSortCell[c], m_layout.firstSortId + c,
                                                    kSortX[c], 180);
    }
    m_view.Collect();
    m_list = Add<KVWCRosterListBox>(this, kListId);
    m_list->CreateInDialog();
    RefillList();
    CreateButtons();
    UpdateInfoButton();
    for (int d = 0; d < 6; ++d) {
        m_filters[d] = Add<KVWCEditBtnIndexedButtonB>(d, m_layout.firstFilterId + d, 60 + 44 * d,
                                                      126);
        // The six buttons all start latched, so their look is right only as long as m_domainMask
        // starts with its six low bits set.
        m_filters[d]->SetLatched(true);
    }
    SortView(0, true);
    DrawHeader();
    SetWindowTextA(m_hwnd, m_layout.caption);
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(m_hwnd);
    return 1;
}

// Each entry carries its choice's own data value, and RefillList filters by that value, not by the
// position in the combo. The first entry is selected here without a CBN_SELCHANGE, so the caller
// must fill the list itself.
void KVWCRosterDialog::FillWeaponTypeCombo()
{
    HWND combo = m_combo->GetHandle();
    for (const KVWCWeaponKindChoice& choice : WeaponKindChoices()) {
        const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.name));
        SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), choice.data);
    }
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// Draws seven columns 56 pixels apart, each with a count above a value. Both are right-aligned to
// the same edge at c + 18: with firstX 102 the first column ends at 120 and the second at 176.
// Only column 0 shows the capacity, as in " 12/100"; its text is wider and may run out to the left
// of its box, since Text does not clip. A null DC draws nothing.
void DrawRosterHeader(HDC dc, const KVWCRosterHeader& header, int capacity, int firstX,
                      int countTop, int valueTop)
{
    if (dc == nullptr) {
        return;
    }
    HGDIOBJ old = SelectObject(dc, g_game->GetFont(FONT_12));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    for (int i = 0; i < 7; ++i) {
        const int c = firstX + 56 * i;
        char text[32];
        if (i == 0) {
            std::snprintf(text, sizeof text, "%3d/%d", header.count[0], capacity);
            Text(dc, text, c - 18, countTop, c + 18, countTop + 12, DT_RIGHT);
        } else {
            std::snprintf(text, sizeof text, "%3d", header.count[i]);
            Text(dc, text, c, countTop, c + 18, countTop + 12, DT_RIGHT);
        }
        std::snprintf(text, sizeof text, "%8lld", static_cast<long long>(header.value[i]));
        Text(dc, text, c - 30, valueTop, c + 18, valueTop + 12, DT_RIGHT);
    }
    SelectObject(dc, old);
}

// The weapon pointer is followed only after row.valid has been checked; an invalid row returns the
// default look.
KVWCListRowLook RosterRowLook(const KVWCRosterRow& row)
{
    KVWCListRowLook look;
    if (!row.valid) {
        return look;
    }
    look.valid = true;
    look.icons = g_game->GetSharedBitmap(SHARED_CATEGORY);
    look.iconKind = row.weapon->GetIconKind(true);
    look.rank = row.rank;
    look.name = row.name;
    look.value = row.value;
    return look;
}

// The control id is ignored because this dialog has a single list.
KVWCListRowLook KVWCRosterDialog::DescribeRow(UINT_PTR, int item) const
{
    const int32_t element = ElementOfItem(item);
    return element >= 0 ? RosterRowLook(m_view.Row(element)) : KVWCListRowLook{};
}

// Turns a list item into a roster element by way of the view. The item data is the view position
// plus 1, so item data 5 means view[4]. Data of 0, an error or a number beyond the current view
// gives -1, and callers must test for that before using the element.
int32_t KVWCRosterDialog::ElementOfItem(int item) const
{
    if (m_list == nullptr || item < 0) {
        return -1;
    }
    const LRESULT data = SendMessageA(m_list->GetHandle(), LB_GETITEMDATA, item, 0);
    const auto& view = m_view.View();
    if (data == LB_ERR || data < 1 || data > static_cast<LRESULT>(view.size())) {
        return -1;
    }
    return view[static_cast<size_t>(data - 1)];
}

// Several rows can be selected; the first one returned stands for all of them. Before the first
// selection change m_focusedList is not yet set to 1 by OnCommand and the result is -1, as it is
// when nothing is selected.
int32_t KVWCRosterDialog::SelectedElement() const
{
    if (m_focusedList != 1 || m_list == nullptr) {
        return -1;
    }
    std::vector<int> selected(kMaxSelection);
    const LRESULT count = SendMessageA(m_list->GetHandle(), LB_GETSELITEMS, kMaxSelection,
                                       reinterpret_cast<LPARAM>(selected.data()));
    return count > 0 ? ElementOfItem(selected[0]) : -1;
}

// Rebuilds the view from the combo's choice and the domain filters, then gives the list one item
// per view entry. Resetting the list also drops its selection, so callers update the info button
// afterwards. With no combo selection, the filter value is 0.
void KVWCRosterDialog::RefillList()
{
    HWND list = m_list->GetHandle();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    const LRESULT at = SendMessageA(m_combo->GetHandle(), CB_GETCURSEL, 0, 0);
    const int data = at == CB_ERR
                         ? 0
                         : static_cast<int>(SendMessageA(m_combo->GetHandle(), CB_GETITEMDATA,
                                                         static_cast<WPARAM>(at), 0));
    m_view.Refill(data, m_domainMask);
    // Redrawing is off while the items are added, to spare a repaint for each. Turning it on again
    // does not paint by itself, hence the InvalidateRect with erasing, which also restores the
    // picture below a list that became shorter.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (size_t i = 0; i < m_view.View().size(); ++i) {
        // The list is owner-drawn without LBS_HASSTRINGS, so this argument is stored as the item's
        // data and not read as a string pointer.
        SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i + 1));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Only the view is reordered. The items keep their numbers 1 to n and simply resolve to other
// elements when they are redrawn, so a selection stays on its row position and not on its troop.
void KVWCRosterDialog::SortView(int column, bool forced)
{
    m_view.Sort(column, forced);
    for (int c = 0; c < kRosterSortColumns; ++c) {
        m_sorts[c]->SetLatched(c == m_view.GetActiveColumn());
        InvalidateRect(m_sorts[c]->GetHandle(), nullptr, FALSE);
    }
    InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
}

// The button is enabled only while a selected row resolves to an element, so this must run after
// each refill or selection change.
void KVWCRosterDialog::UpdateInfoButton()
{
    if (zkCOwnerDrawButton* button = InfoButton()) {
        EnableWindow(button->GetHandle(), SelectedElement() >= 0);
    }
}

void KVWCRosterDialog::DrawHeader()
{
    if (m_picture == nullptr) {
        return;
    }
    const RECT& area = m_layout.header;
    // The old numbers are wiped first, as the new ones are drawn with a transparent background.
    RestoreFromClean(area);
    const KVWCRosterHeader header = m_view.Header();
    {
        // The inner scope ends this DC before UpdateWindow makes the dialog paint, so the picture
        // is no longer in use for drawing by then.
        PictureDC picture(m_picture.get());
        HDC dc = picture.Get();
        // The roster's troops count against the roster's own capacity, in either mode.
        const int capacity = m_layout.source == KVWCRosterSource::MyTroops
                                 ? g_game->GetMyTroopCapacity()
                                 : kWorldRosterCapacity;
        DrawRosterHeader(dc, header, capacity, 102, 74, 98);
    }
    InvalidateRect(m_hwnd, &area, FALSE);
    UpdateWindow(m_hwnd);
}

// The indices are taken in the order of the current view, so stepping through troops in the info
// window follows the list's filter and sort order. They are handed over before DoModal, which
// returns only once that window is closed.
void KVWCRosterDialog::ShowTroopDetail()
{
    const int32_t element = SelectedElement();
    if (element < 0) {
        return;
    }
    std::vector<int> indices;
    for (const int32_t e : m_view.View()) {
        indices.push_back(KVWCRosterView::IndexOf(e, m_view.Source()));
    }
    const bool myTroops = m_view.Source() == KVWCRosterSource::MyTroops;
    KVWCTroopInfoWindow window(this, myTroops ? 9 : OWNER_WORLD_ROSTER,
                               KVWCRosterView::IndexOf(element, m_view.Source()), 0);
    window.SetNavigationList(indices);
    window.DoModal();
}

// An answer other than yes leaves the dialog open and changes nothing. After a yes, LoadMyTroops
// runs before the dialog ends, whichever roster it was showing.
void KVWCRosterDialog::CloseAsking(const char* question)
{
    if (zkMessageBox(m_hwnd, question, "確認", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    g_game->LoadMyTroops();
    SetResult(1);
    EndModal();
}

int KVWCRosterDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CTLCOLORLISTBOX) {
        // A drag of the scroll box moves the rows without the list's scroll messages.
        const LRESULT top = SendMessageA(m_list->GetHandle(), LB_GETTOPINDEX, 0, 0);
        if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 && top != m_lastTop) {
            // The new top is stored before UpdateWindow, because that repaint sends this same
            // message again. With the old value still in place, the handler would call itself
            // without end.
            m_lastTop = top;
            InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
            UpdateWindow(m_list->GetHandle());
        }
        // The null brush keeps the list from filling its background, so the picture behind the
        // rows stays visible.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    }
    if (msg->message == WM_CLOSE) {
        // Closing the window takes the cancel route, so a dialog that asks before it closes asks
        // here too.
        OnButton(IDCANCEL);
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// The filter and sort id ranges are tested first, then the list and the combo, and only then the
// derived dialog's OnButton. A button of a derived dialog therefore needs an id outside those
// ranges, or it would never be reached.
int KVWCRosterDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id >= m_layout.firstFilterId && id < m_layout.firstFilterId + 6) {
        const int d = id - m_layout.firstFilterId;
        // Flips just the clicked filter's bit: from a mask of 63, filter 2 (bit value 4) gives 59
        // and is unlatched; a second click restores 63.
        m_domainMask = static_cast<uint8_t>(m_domainMask ^ (1u << d));
        m_filters[d]->SetLatched((m_domainMask & (1u << d)) != 0);
        InvalidateRect(m_filters[d]->GetHandle(), nullptr, FALSE);
        RefillList();
        UpdateInfoButton();
        return 1;
    }
    if (id >= m_layout.firstSortId && id < m_layout.firstSortId + kRosterSortColumns) {
        SortView(id - m_layout.firstSortId, false);
        return 1;
    }
    if (id == kListId) {
        if (code == LBN_SELCHANGE) {
            m_focusedList = 1;
            UpdateInfoButton();
        } else if (code == LBN_DBLCLK) {
            OnActivateRow();
        }
        return 1;
    }
    if (id == kComboId) {
        if (code == CBN_SELCHANGE) {
            RefillList();
            UpdateInfoButton();
        }
        return 1;
    }
    if (OnButton(id)) {
        return 1;
    }
    return KVWCPictureDialog::OnCommand(msg, id, code);
}

// ---- My troops -----------------------------------------------------------------------------

namespace {

// The three layouts cut their backgrounds from one wide picture, side by side: x 0 for this one,
// 944 for the transfer list and 472 for the initial troops.
const KVWCRosterLayout kMyTroopLayout = {
    KVWCRosterSource::MyTroops, "マイ部隊確認", {0, 0, 471, 571}, 572, 1024, 1015,
    {68, 57, 460, 111}};
const KVWCRosterLayout kTransferLayout = {
    KVWCRosterSource::Transfer, "転戦部隊確認", {944, 0, 1415, 571}, 572, 1025, 1015,
    {70, 70, 462, 116}};
const KVWCRosterLayout kInitialLayout = {
    KVWCRosterSource::Initial, "初期部隊確認", {472, 0, 943, 571}, 571, 1010, 1003,
    {70, 70, 462, 116}};

constexpr int kDetailId = 1023, kCloseId = 1020;

} // namespace

KVWCTroopRegistDialog::KVWCTroopRegistDialog(zkCWindow* parent)
    : KVWCRosterDialog(parent, kMyTroopLayout)
{
}

void KVWCTroopRegistDialog::CreateButtons()
{
    m_detail = Add<KVWCEditBtnIndexedButtonB>(12, kDetailId, 364, 488);
    Add<KVWCEditBtnIndexedButtonB>(11, kCloseId, 364, 528);
}

// Returning false passes an id on to the base class. Cancel shares the close branch, so the escape
// key asks the same question as the button.
bool KVWCTroopRegistDialog::OnButton(uint16_t id)
{
    switch (id) {
    case kDetailId:
        ShowTroopDetail();
        return true;
    case kCloseId:
    case IDCANCEL:
        CloseAsking("マイ部隊確認を終了します。\nよろしいですか？");
        return true;
    default:
        return false;
    }
}

// ---- Transfer troops -----------------------------------------------------------------------

KVWCTransferRegistDialog::KVWCTransferRegistDialog(zkCWindow* parent)
    : KVWCRosterDialog(parent, kTransferLayout)
{
}

void KVWCTransferRegistDialog::CreateButtons()
{
    m_detail = Add<KVWCEditBtn108x32Button>(3, kDetailId, 352, 484);
    Add<KVWCEditBtn108x32Button>(4, kCloseId, 352, 528);
    Add<KVWCEditBtn116x32Button>(0, kDeleteId, 344, 124);
}

bool KVWCTransferRegistDialog::OnButton(uint16_t id)
{
    switch (id) {
    case kDetailId:
        ShowTroopDetail();
        return true;
    case kCloseId:
    case IDCANCEL:
        CloseAsking("転戦部隊確認を終了します。\nよろしいですか？");
        return true;
    case kDeleteId:
        DeleteRoster();
        return true;
    default:
        return false;
    }
}

// Only a yes goes on. The roster is cleared before it is saved, so that the empty state is what
// gets stored. The parent is fetched before this dialog ends, because the country selection opens
// on it. That selection runs its own modal loop inside this call, which returns only when the user
// has finished there.
void KVWCTransferRegistDialog::DeleteRoster()
{
    if (zkMessageBox(m_hwnd, "所持している部隊は全て削除されます。\nよろしいですか？", "確認",
                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    KVWCGame* game = g_game;
    game->GetWorldTroopRoster().Clear();
    // The file goes too, or the deleted roster would come back at the next start.
    game->SaveWorldRoster();
    zkCWindow* parent = GetParent();
    SetResult(1);
    EndModal();
    KVWCCountrySelectDialog countries(parent);
    countries.DoModal();
}

// ---- Initial troops ------------------------------------------------------------------------

KVWCMyTroopConfirmDialog::KVWCMyTroopConfirmDialog(zkCWindow* parent, zkCDialog* countryDialog)
    : KVWCRosterDialog(parent, kInitialLayout), m_countryDialog(countryDialog)
{
}

void KVWCMyTroopConfirmDialog::CreateButtons()
{
    m_weapon = Add<KVWCEditBtn108x32Button>(2, kWeaponId, 352, 440);
    Add<KVWCEditBtn108x32Button>(0, kAcceptId, 352, 484);
    Add<KVWCEditBtn108x32Button>(1, kBackId, 352, 528);
}

// Going back ends this dialog without a question and leaves the country selection open behind it,
// unlike the close buttons of the other two roster dialogs.
bool KVWCMyTroopConfirmDialog::OnButton(uint16_t id)
{
    switch (id) {
    case kWeaponId:
        ShowWeaponDetail();
        return true;
    case kAcceptId:
        Accept();
        return true;
    case kBackId:
    case IDCANCEL:
        SetResult(1);
        EndModal();
        return true;
    default:
        return false;
    }
}

void KVWCMyTroopConfirmDialog::ShowWeaponDetail()
{
    const int32_t element = SelectedElement();
    KVWCMainWindow* main = g_mainWindow.get();
    if (element < 0 || main == nullptr) {
        return;
    }
    // The upper 16 bits of an element hold the troop's index in the roster: element 196608 (3 *
    // 65536) is troop 3.
    const int weaponId = g_game->GetWorldTroopRoster().GetTroop(element >> 16).weaponId;
    KVWCWeaponDetails& details = main->GetWeaponDetails();
    bool shown = false;
    for (const KVWCWeaponDetails::Entry& entry : details.Entries()) {
        shown = shown || entry.weaponId == weaponId;
    }
    // The limit applies only to a weapon that has no entry yet; one already listed goes on to Open
    // even when the maximum is reached.
    if (!shown && details.Entries().size() >= KVWCWeaponDetails::kMaxOpen) {
        zkMessageBox(m_hwnd, "これ以上兵器詳細ウィンドウを開くことはできません。", "注意", MB_OK);
        return;
    }
    details.Open(weaponId);
}

void KVWCMyTroopConfirmDialog::Accept()
{
    KVWCGame* game = g_game;
    game->SetWorldMode(true);
    // The chosen force is kept whole from here on; a later start reads it back.
    game->SaveWorldRoster();
    // The country dialog may be null. It is ended along with this one, or it would wait for
    // another choice once this dialog returns to its command handler.
    if (m_countryDialog != nullptr) {
        m_countryDialog->SetResult(1);
        m_countryDialog->EndModal();
    }
    SetResult(1);
    EndModal();
}

