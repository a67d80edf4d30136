/// @file
/// Troop list, its options window and the rename dialog.
#include "windows/troop_list_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/rule_block.h"
#include "data/troop_queries.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/info_window_frame.h"
#include "windows/troop_info_window.h"
#include "windows/troop_list_layout.h"
#include "windows/weapon_panels.h"

namespace {

// Shows one camp's troop slots as an owner-drawn table and lets the player sort, inspect, locate,
// renumber, rename and disband from it. The game object owns the sorted order of packed entries;
// the list box reads it through a pointer, so a new sort needs just a rebuild and a repaint. The
// selected row is turned back into a troop index through that same order before a command acts on
// it. The options window writes the column bits into the game settings and posts a message that
// makes the list lay itself out again. The rename dialog writes straight into the troop record,
// and the list then repaints.
constexpr char kClassName[] = "KVWC_TROOPLISTWINDOW_CNAME";
constexpr char kOptionClassName[] = "KVWC_TROOPLISTOPTIONWINDOW_CNAME";
constexpr int kListId = 1000;
// Ten consecutive ids, 1001 to 1010, belong to the headers, one per column. kDetails follows
// directly, so an eleventh column would collide with it.
constexpr int kFirstHeader = 1001;
constexpr int kDetails = 1011;
constexpr int kRename = 1012;
constexpr int kLocate = 1013;
constexpr int kDisband = 1014;
constexpr int kCount = 1015;
constexpr int kOptions = 1022;
constexpr int kNumberEditor = 1034;
// The check boxes use 1023 to 1032; the column number is the id less this base.
constexpr int kFirstOptionBox = 1023;
constexpr int kRowHeight = 18;
constexpr int kHeaderHeight = 20;
constexpr int kBottomHeight = 16;
constexpr UINT kCloseTroopList = WM_USER + 138;   // 1162
constexpr UINT kFlipTroopOptions = WM_USER + 187; // 1211

// Combines the stored option with the current rules at each call. The stored bits stay as the
// player set them, so a column hidden by a rule shows again when the rule is on.
int Columns()
{
    const KVWCGame& game = *g_game;
    return EffectiveTroopListColumns(game.settings.troopListOption,
                                     game.GetRuleOption(RULE_EXPERIENCE) != 0,
                                     game.GetRuleOption(RULE_FATIGUE) != 0);
}

// Gate for changing troops: the number editor, renaming and disbanding ask it, while details and
// locating do not.
bool IsPersonPhase()
{
    return g_game->IsUiPhaseWaitPending();
}

// Draws in the fixed band from 2 to 16 of an 18-pixel row. DT_NOPREFIX keeps an ampersand in a
// troop name visible instead of turning it into an underline.
void Text(HDC dc, const std::string& text, int left, int right, UINT align, COLORREF colour)
{
    RECT rect{left, 2, right, 16};
    SetTextColor(dc, colour);
    DrawTextA(dc, text.c_str(), -1, &rect, align | DT_SINGLELINE | DT_NOPREFIX);
}

std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// The button class chosen for each column must have the same width as its entry in
// kTroopListColumnWidths, since the headers are placed by those widths but are not resized to
// them. The id carries the column number back to OnCommand as the sort key.
zkCSpriteButton* MakeTroopListHeader(zkCWindow* parent, int c)
{
    const int id = kFirstHeader + c;
    switch (c) {
    case 0:
    case 1:
        return zkWindowNew<KVWCBtn24x20Button>(parent, c, id, 0, 0);
    case 2:
    case 3:
        return zkWindowNew<KVWCBtn48x20Button>(parent, c + 2, id, 0, 0);
    case 4:
        return zkWindowNew<KVWCBtn228x20Button>(parent, 1, id, 0, 0);
    case 5:
        return zkWindowNew<KVWCBtn228x20Button>(parent, 0, id, 0, 0);
    case 6:
        return zkWindowNew<KVWCBtn32x20Button>(parent, 0, id, 0, 0);
    case 7:
        return zkWindowNew<KVWCBtn28x20Button>(parent, 0, id, 0, 0);
    case 8:
        return zkWindowNew<KVWCBtn32x20Button>(parent, 1, id, 0, 0);
    default:
        return zkWindowNew<KVWCBtn32x20Button>(parent, 2, id, 0, 0);
    }
}

// The sort key and direction are static, so they outlive the window and apply again when it is
// next opened.
int KVWCTroopListWindow::s_key = 0;
bool KVWCTroopListWindow::s_descending = false;

// ---- The list box -----------------------------------------------------------------------------

KVWCTroopListBox::KVWCTroopListBox(zkCWindow* owner)
    : zkCListBox(owner, kListId,
                 WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS |
                     LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_DISABLENOSCROLL)
{
}

// The number editor is a child of the list box, so its notifications arrive here and not at the
// window. The message is posted, not sent, so the combo box finishes closing before CommitNumber
// reads and hides it.
int KVWCTroopListBox::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id == kNumberEditor && code == CBN_CLOSEUP) {
        PostMessageA(GetParentHandle(), WMU_TROOPLIST_NUMBER_CHOSEN, 0, 0);
        return 1;
    }
    return 0;
}

// Composes the whole row in a memory bitmap and copies it to the screen in one step, which avoids
// flicker. It serves two kinds of list: a camp's order with packed entries, and a roster whose
// entries are plain indices.
void KVWCTroopListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    KVWCGame& game = *g_game;
    // An owner-drawn list without items can ask for item -1, and m_entries is null while no camp
    // is shown.
    if (m_entries == nullptr || static_cast<int>(item->itemID) < 0 ||
        item->itemID >= m_entries->size()) {
        return;
    }
    const int32_t entry = (*m_entries)[item->itemID];
    // A camp entry packs the owner code in the low 16 bits and the troop index in the high 16:
    // 0x00050002 is owner 2, index 5.
    const int owner = m_roster ? m_rosterCamp : entry & 0xFFFF;
    const int index = m_roster ? entry : (entry >> 16) & 0xFFFF;
    const int width = item->rcItem.right - item->rcItem.left;
    HDC target = item->hDC;
    HDC dc = CreateCompatibleDC(target);
    HBITMAP row = CreateCompatibleBitmap(target, std::max(width, 724), kRowHeight);
    HGDIOBJ oldBitmap = SelectObject(dc, row);
    RECT all{0, 0, width, kRowHeight - 1};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, game.GetFont(FONT_14));
    const std::vector<int> lefts = TroopListColumnLefts(m_columns);
    const bool valid = m_roster ? index >= 0 && index < game.GetCarryOverCount()
                                : IsValidOwnerCode(owner) && index < game.GetTroopCount(owner);
    // The record is copied, and an invalid slot gets a default one, so the code below can read
    // troop fields without asking again.
    const KVWCTroop troop = !valid   ? KVWCTroop{}
                            : m_roster ? game.GetCarryOverTroop(index)
                                       : game.GetTroop(owner, index);
    const KVWCWeapon* weapon = valid ? game.GetWeapon(troop.weaponId) : nullptr;
    // A slot that is invalid or has no weapon gets state 0. The column code below uses weapon
    // without a null test, so it relies on 0 being neither of the states that lead there.
    const int state = valid && weapon != nullptr ? troop.GetState() : 0;
    const bool waiting = state == TROOP_STATE_CARRY_OVER_WAITING;
    // A roster record in use that is not waiting has been placed.
    const bool onMap = m_roster ? state != 0 && !waiting : state == TROOP_STATE_ON_MAP;
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF grey = RGB(128, 128, 128);
    COLORREF base = onMap ? black : grey;
    if (m_roster && waiting) {
        // Light grey: its layer may not deploy here; grey: not by itself now (it is carried).
        base = !game.IsCarryOverLayerAllowed(index)    ? RGB(200, 200, 200)
               : !game.IsCarryOverTroopPlaceable(index) ? grey
                                                        : black;
    }
    auto column = [&](int c) { return lefts[c]; };
    auto shown = [&](int c) { return lefts[c] >= 0; };
    // A record with no maximum is measured against 10 members, which affects just the colour of
    // the member count.
    const int maximum = troop.maxMembers == 0 ? 10 : troop.maxMembers;
    const int members = troop.CountMembers();
    if (onMap || waiting) {
        if (shown(0)) {
            Text(dc, Format("%3d", troop.number), column(0), column(0) + 24, DT_RIGHT, base);
        }
        if (shown(1)) {
            if (const zkCBitmap* category = game.GetSharedBitmap(SHARED_CATEGORY)) {
                // The category sheet is a grid of 16-pixel cells: the icon kind picks the column
                // and the camp the row. Camp 2 reads from y 48; a camp outside 0 to 7 uses the top
                // row.
                const int kind = 16 * weapon->GetIconKind(true);
                const int camp = OwnerCamp(owner);
                const int rowTop = camp >= 0 && camp < 8 ? 16 * (camp + 1) : 0;
                zkCDC(dc).DrawBitmapTransparent(column(1) + 4, 1, *category,
                                                RECT{kind, rowTop, kind + 16, rowTop + 16},
                                                0x2FF00FF);
            }
        }
        if (shown(2)) {
            bool red = false;
            // A waiting troop has no map state to describe, so it gets a fixed text and red stays
            // false.
            const char* text = onMap ? TroopStateText(troop.flags, troop.standingOrder != 0, red)
                                     : "未登場";
            Text(dc, text, column(2), column(2) + 48, DT_CENTER, red ? RGB(255, 0, 0) : base);
        }
        if (shown(3)) {
            if (onMap) {
                // The two coordinates share one 48-pixel column: the first ends at 21, a single
                // pixel at 24 separates them, and the second starts at 26. The header therefore
                // sorts by both under one key.
                Text(dc, Format("%3d", troop.column), column(3), column(3) + 21, DT_RIGHT, base);
                SetPixel(dc, column(3) + 24, 13, black);
                Text(dc, Format("%3d", troop.row), column(3) + 26, column(3) + 48, DT_LEFT, base);
            } else {
                Text(dc, "---", column(3), column(3) + 21, DT_RIGHT, base);
                Text(dc, "---", column(3) + 26, column(3) + 48, DT_LEFT, base);
            }
        }
        if (shown(4)) {
            Text(dc, troop.name, column(4) + 2, column(4) + 228, DT_LEFT, base);
        }
        if (shown(5)) {
            Text(dc, weapon->name, column(5) + 2, column(5) + 228, DT_LEFT, base);
        }
        if (shown(6)) {
            Text(dc, Format("%2d", members), column(6), column(6) + 28, DT_RIGHT,
                 onMap ? CurrentValueColour(members, maximum, black) & 0xFFFFFF : base);
        }
        if (shown(7)) {
            Text(dc, ExperienceRankLetter(ExperienceRank(troop.experience)), column(7),
                 column(7) + 28, DT_CENTER, base);
        }
        if (shown(8)) {
            // Both limits are exclusive: fatigue 24 is still black, 25 to 36 orange, and 37 or
            // more red. A troop that is not on the map keeps the row's base colour.
            const COLORREF fatigue = !onMap               ? base
                                     : troop.fatigue > 36 ? RGB(255, 0, 0)
                                     : troop.fatigue > 24 ? RGB(255, 160, 64)
                                                          : black;
            Text(dc, Format("%2d", troop.fatigue), column(8), column(8) + 28, DT_RIGHT, fatigue);
        }
        if (shown(9)) {
            // The mask keeps the pack index between 0 and 3. A pack with no fuel capacity gives
            // nothing to compare with, so the value is then drawn in the base colour.
            const int fuel = weapon->packs[troop.pack & 3].fuel;
            Text(dc, Format("%3d", troop.fuel), column(9), column(9) + 30, DT_RIGHT,
                 onMap && fuel != 0 ? CurrentValueColour(troop.fuel, fuel, black) & 0xFFFFFF
                                    : base);
        }
    } else {
        // An empty slot still gets a row, filled with dashes. Column 1 stays blank, and column 3
        // is blank here because the loop draws its two halves separately.
        const char* dashes[kTroopListColumns] = {"---", "", "------", "", "--------------------------------",
                                                 "--------------------------------", "--", "--",
                                                 "--", "---"};
        const UINT aligns[kTroopListColumns] = {DT_RIGHT, DT_LEFT, DT_CENTER, DT_LEFT, DT_LEFT,
                                                DT_LEFT,  DT_CENTER, DT_CENTER, DT_CENTER, DT_RIGHT};
        for (int c = 0; c < kTroopListColumns; ++c) {
            if (!shown(c)) {
                continue;
            }
            if (c == 3) {
                Text(dc, "---", column(3), column(3) + 21, DT_RIGHT, black);
                Text(dc, "---", column(3) + 26, column(3) + 48, DT_LEFT, black);
            } else {
                Text(dc, dashes[c], column(c) + (c == 4 || c == 5 ? 2 : 0),
                     column(c) + kTroopListColumnWidths[c], aligns[c], black);
            }
        }
    }
    HPEN pen = CreatePen(PS_SOLID, 1, black);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int c = 0; c < kTroopListColumns; ++c) {
        const int right = shown(c) ? column(c) + kTroopListColumnWidths[c] : -1;
        // Hidden columns give -1 and draw no line. An edge within 8 pixels of the row's end is
        // skipped too: in a row 724 wide, the line at 692 is drawn and the one at 724 is not.
        if (right > 0 && right < width - 8) {
            MoveToEx(dc, right - 1, 0, nullptr);
            LineTo(dc, right - 1, kRowHeight);
        }
    }
    if (item->itemID + 1 == m_entries->size()) {
        MoveToEx(dc, 0, kRowHeight - 1, nullptr);
        LineTo(dc, width, kRowHeight - 1);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    // Inverting comes after everything else is drawn, so it covers the text and lines as well. A
    // row of dashes is not inverted, in keeping with SelectedTroop, which returns no troop for an
    // empty slot.
    if ((onMap || (m_roster && waiting)) && (item->itemState & ODS_SELECTED) != 0) {
        RECT selected{0, 0, width, kRowHeight};
        InvertRect(dc, &selected);
    }
    BitBlt(target, item->rcItem.left, item->rcItem.top, width, kRowHeight, dc, 0, 0, SRCCOPY);
    // The old font and bitmap go back into the context before the deletions, because GDI does not
    // delete a bitmap that is still selected.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(row);
    DeleteDC(dc);
}

// ---- The window -------------------------------------------------------------------------------

KVWCTroopListWindow::KVWCTroopListWindow(zkCWindow* mainWindow)
    : KVWCFloatingWindow(kClassName, mainWindow, "部隊表", kCloseTroopList)
{
    m_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS |
              WS_CLIPCHILDREN;
}

// Builds the controls first and fills them afterwards. LayOutColumns moves the headers and buttons
// and ShowCamp hides the number editor, so both must follow the creation of those controls. A
// failed window creation returns 0 before any control is made.
int KVWCTroopListWindow::Create()
{
    // 742 is the full row of 724 plus 18 for the scroll bar. Of the height, 360 less 20 for the
    // headers and 16 for the bottom line leaves 324, which is 18 rows of 18 pixels.
    if (!CreateAt(742, 360 + 2 * GetSystemMetrics(SM_CYBORDER))) {
        return 0;
    }
    SetRowSnap(kHeaderHeight + kBottomHeight + 2 * GetSystemMetrics(SM_CYBORDER), kRowHeight);
    m_list = zkWindowNew<KVWCTroopListBox>(this);
    m_list->CreateAt(0, kHeaderHeight, 100, 100);
    SendMessageA(m_list->GetHandle(), LB_SETITEMHEIGHT, 0, kRowHeight);
    for (int c = 0; c < kTroopListColumns; ++c) {
        MakeTroopListHeader(this, c);
    }
    m_optionsButton = CreateWindowExA(0, "Button", "<<", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                                      0, 16, 16, m_hwnd, reinterpret_cast<HMENU>(kOptions),
                                      GetModuleHandleA(nullptr), nullptr);
    SendMessageA(m_optionsButton, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)),
                 TRUE);
    for (const auto& [cell, id] : {std::pair{3, kDisband}, {0, kDetails}, {1, kRename},
                                   {2, kLocate}}) {
        auto* button = zkWindowNew<KVWCBtn48x16Button>(this, cell, id, 0, 0);
        if (id == kDisband || id == kRename) {
            EnableWindow(button->GetHandle(), FALSE);
        }
    }
    m_count = CreateWindowExA(WS_EX_STATICEDGE, "Static", "部隊数", WS_CHILD | WS_VISIBLE, 0, 0,
                              102, 16, m_hwnd, reinterpret_cast<HMENU>(kCount),
                              GetModuleHandleA(nullptr), nullptr);
    SendMessageA(m_count, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_14)), TRUE);
    // Being a child of the list box, the editor is positioned in list coordinates and lies over
    // the rows. For a drop-down combo box the height of 256 includes the opened list.
    m_numberEditor = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST,
                                     0, 0, 24 + 18, 256, m_list->GetHandle(),
                                     reinterpret_cast<HMENU>(kNumberEditor),
                                     GetModuleHandleA(nullptr), nullptr);
    SendMessageA(m_numberEditor, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)),
                 TRUE);
    LayOutColumns();
    KVWCGame& game = *g_game;
    const int phaseCamp = game.GetProgress().actingCamp;
    const int viewing = game.GetProgress().displayedCamp;
    // The acting camp is shown if a person plays it, otherwise the displayed camp, otherwise none.
    // If camp 3 acts under computer control while camp 1 is displayed, the list opens on camp 1.
    ShowCamp(phaseCamp >= 0 && phaseCamp < 8 && game.IsHumanCampUnchecked(phaseCamp) ? phaseCamp
             : viewing >= 0 && viewing < 8                                           ? viewing
                                                                                     : -1);
    // A negative key changes neither key nor direction; the call is there to latch the header of
    // the remembered key.
    SortBy(-1);
    UpdateButtons();
    return 1;
}

// Applies the current column mask to headers, list, window width and controls. It runs at creation
// and again whenever the options window posts WMU_TROOPLIST_COLUMNS.
void KVWCTroopListWindow::LayOutColumns()
{
    m_columns = Columns();
    m_list->SetColumns(m_columns);
    const std::vector<int> lefts = TroopListColumnLefts(m_columns);
    for (int c = 0; c < kTroopListColumns; ++c) {
        HWND header = GetDlgItem(m_hwnd, kFirstHeader + c);
        if (lefts[c] >= 0) {
            SetWindowPos(header, nullptr, lefts[c], 0, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            ShowWindow(header, SW_HIDE);
        }
    }
    // The new width keeps the right edge and the height.
    m_fixedWidth = TroopListClientWidth(m_columns) + m_frame.cx;
    RECT window = {};
    GetWindowRect(m_hwnd, &window);
    SetWindowPos(m_hwnd, nullptr, window.right - m_fixedWidth, window.top, m_fixedWidth,
                 window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    // The explicit call is needed because an unchanged window size brings no WM_SIZE. Going from
    // 24 to 48 pixels of columns leaves the client at 312, yet the list box must grow.
    LayOutControls(client.right, client.bottom);
    InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
}

void KVWCTroopListWindow::LayOutControls(int width, int height)
{
    // WM_SIZE can arrive while the window is being created, before the list box and the other
    // controls exist.
    if (m_list == nullptr) {
        return;
    }
    // The list follows the shown columns and may be narrower than the window when they take less
    // than 294 pixels. The height is held at 0 or more for a window too low for header and bottom
    // line.
    SetWindowPos(m_list->GetHandle(), nullptr, 0, kHeaderHeight,
                 TroopListRowWidth(m_columns) + kTroopListScrollWidth,
                 std::max(0, height - kHeaderHeight - kBottomHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(m_optionsButton, nullptr, width - 16, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int bottom = height - kBottomHeight;
    // The buttons hang on the right edge, 48 pixels apart: a client width of 742 puts them at 550,
    // 598, 646 and 694.
    for (const auto& [id, x] : {std::pair{kDisband, 192}, {kDetails, 144}, {kRename, 96},
                                {kLocate, 48}}) {
        SetWindowPos(GetDlgItem(m_hwnd, id), nullptr, width - x, bottom, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(m_count, nullptr, 0, bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KVWCTroopListWindow::PlaceOptions()
{
    KVWCMainWindow* main = g_mainWindow;
    // Size and move messages also come while this window is being created, so the companion is
    // placed only once the toggles hold this window as the troop list.
    if (main != nullptr && main->GetToggles().Get(INFO_TROOP_LIST) == this) {
        main->GetToggles().PlaceCompanion(INFO_TROOP_LIST);
    }
}

// Shows troops on the map against all slots of the camp, such as 12 of 50, or the bare label when
// no camp is shown.
void KVWCTroopListWindow::UpdateCount()
{
    KVWCGame& game = *g_game;
    if (m_camp < 0) {
        SetWindowTextA(m_count, "部隊数");
        return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "部隊数 %3d/%3d", game.CountCampTroopsOnMap(m_camp),
                  game.GetCampTroopSlotCount(m_camp));
    SetWindowTextA(m_count, text);
}

// Switches the list to a camp, or to none for a negative number. It also serves as a full reset:
// the rows are made anew, the selection is lost, and an open number editor is dropped without its
// choice being stored.
void KVWCTroopListWindow::ShowCamp(int camp)
{
    m_camp = camp;
    UpdateCount();
    ShowWindow(m_numberEditor, SW_HIDE);
    m_editedTroop = -1;
    HWND list = m_list->GetHandle();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The old order is detached before the new one is built, so a paint in between finds no
    // entries instead of those of another camp.
    m_list->SetEntries(nullptr);
    if (camp >= 0) {
        g_game->BuildCampTroopOrder(camp, s_key, s_descending);
        // The list box works on the game's own vector, not on a copy. Later calls of
        // BuildCampTroopOrder therefore show after a repaint, without refilling the list.
        m_list->SetEntries(&g_game->GetCampTroopOrder(camp));
        const int slots = static_cast<int>(g_game->GetCampTroopOrder(camp).size());
        for (int i = 0; i < slots; ++i) {
            // The list box has neither the sort nor the string style, so a row is just a number
            // and row i stays entry i of the order.
            SendMessageA(list, LB_ADDSTRING, 0, i);
        }
    }
    UpdateButtons();
}

// The same key again reverses the direction; another key starts ascending. As the remembered key
// begins at 0, a first click on header 0 already sorts descending.
void KVWCTroopListWindow::SortBy(int key)
{
    if (key >= 0) {
        if (key == s_key) {
            s_descending = !s_descending;
        } else {
            s_key = key;
            s_descending = false;
        }
    }
    for (int c = 0; c < kTroopListColumns; ++c) {
        HWND header = GetDlgItem(m_hwnd, kFirstHeader + c);
        if (auto* button = dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(header))) {
            button->SetLatched(c == s_key);
            InvalidateRect(header, nullptr, FALSE);
        }
    }
    if (m_camp >= 0) {
        g_game->BuildCampTroopOrder(m_camp, s_key, s_descending);
        InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
    }
}

// Gives the packed entry of the selected row, or -1 without a camp, without a selection, or when
// the row lies past the end of the order.
int32_t KVWCTroopListWindow::SelectedEntry() const
{
    if (m_camp < 0) {
        return -1;
    }
    const LRESULT row = SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0);
    const std::vector<int32_t>& order = g_game->GetCampTroopOrder(m_camp);
    if (row == LB_ERR || static_cast<size_t>(row) >= order.size()) {
        return -1;
    }
    return order[static_cast<size_t>(row)];
}

// Narrows the selection to a troop that is on the map; an empty slot gives -1. The commands build
// on this result, so they need no test of their own for dashed rows.
int KVWCTroopListWindow::SelectedTroop() const
{
    const int32_t entry = SelectedEntry();
    if (entry < 0) {
        return -1;
    }
    const int index = (entry >> 16) & 0xFFFF;
    // The count is tested first, so GetTroop is not asked for an index beyond the camp's troops.
    if (index >= g_game->GetTroopCount(m_camp) || !g_game->GetTroop(m_camp, index).IsOnMap()) {
        return -1;
    }
    return index;
}

void KVWCTroopListWindow::UpdateButtons()
{
    KVWCGame& game = *g_game;
    const int index = SelectedTroop();
    const bool onMap = index >= 0;
    EnableWindow(GetDlgItem(m_hwnd, kDetails), onMap);
    EnableWindow(GetDlgItem(m_hwnd, kLocate), onMap);
    EnableWindow(GetDlgItem(m_hwnd, kRename), onMap && IsPersonPhase());
    // The short-circuit order matters: CanDisband is reached only with a valid index, never with
    // the -1 of an empty selection.
    EnableWindow(GetDlgItem(m_hwnd, kDisband),
                 onMap && IsPersonPhase() && game.GetProgress().phase == PHASE_ACTION &&
                     game.CanDisband(m_camp, index, false));
}

// Fills the combo box with the free numbers and the troop's own, then lays it over the number cell
// of the selected row. The troop index is kept in m_editedTroop, so the choice still goes to this
// troop if the selection changes meanwhile.
void KVWCTroopListWindow::OpenNumberEditor(int index)
{
    KVWCGame& game = *g_game;
    m_editedTroop = index;
    std::vector<int> free;
    game.CollectFreeTroopNumbers(m_camp, free);
    const int own = game.GetTroop(m_camp, index).number;
    SendMessageA(m_numberEditor, CB_RESETCONTENT, 0, 0);
    for (int number : TroopNumberChoices(free, own)) {
        // The temporary string lives until SendMessageA returns, by which time the combo box has
        // its own copy. The number itself travels as item data, so CommitNumber need not parse the
        // padded text.
        const LRESULT row = SendMessageA(m_numberEditor, CB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(Format("%3d", number).c_str()));
        SendMessageA(m_numberEditor, CB_SETITEMDATA, static_cast<WPARAM>(row), number);
        if (number == own) {
            SendMessageA(m_numberEditor, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        }
    }
    const LRESULT selected = SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0);
    const LRESULT top = SendMessageA(m_list->GetHandle(), LB_GETTOPINDEX, 0, 0);
    // The offset counts from the first visible row: row 7 selected with row 5 on top gives y 36. x
    // is 0 because the number column, when shown, is the leftmost.
    SetWindowPos(m_numberEditor, HWND_TOP, 0, static_cast<int>(selected - top) * kRowHeight, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    SetFocus(m_numberEditor);
}

// Stores the chosen number and closes the editor. It is reached from the posted close-up message
// and from a refresh that finds the editor open.
void KVWCTroopListWindow::CommitNumber()
{
    KVWCGame& game = *g_game;
    const LRESULT row = SendMessageA(m_numberEditor, CB_GETCURSEL, 0, 0);
    // The troop may have gone while the editor was open: only a troop still on the map is changed.
    if (row != CB_ERR && m_editedTroop >= 0 && m_camp >= 0 &&
        m_editedTroop < game.GetTroopCount(m_camp) &&
        game.GetTroop(m_camp, m_editedTroop).IsOnMap()) {
        game.GetTroop(m_camp, m_editedTroop).number = static_cast<uint16_t>(
            SendMessageA(m_numberEditor, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    }
    // A second call, such as a close-up message still queued after a refresh has committed, finds
    // -1 here and changes no troop.
    m_editedTroop = -1;
    ShowWindow(m_numberEditor, SW_HIDE);
    InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
}

void KVWCTroopListWindow::Locate()
{
    const int index = SelectedTroop();
    if (index >= 0) {
        if (KVWCMainWindow* main = g_mainWindow) {
            main->ShowTroopOnMap(m_camp, index);
        }
    }
}

void KVWCTroopListWindow::Details()
{
    const int index = SelectedTroop();
    KVWCMainWindow* main = g_mainWindow;
    if (index < 0 || main == nullptr) {
        return;
    }
    // The earlier state is remembered and put back instead of simply enabling the main window, so
    // a window that was already disabled by something else stays disabled.
    const bool enabled = IsWindowEnabled(main->GetHandle()) != 0;
    EnableWindow(main->GetHandle(), FALSE);
    main->ShowTroopDetail(m_camp, index);
    EnableWindow(main->GetHandle(), enabled);
}

// Asks for a new name in a modal dialog, after checking that the game can take the change at this
// moment. The dialog stores the name itself; this method repaints the list and the info panel.
void KVWCTroopListWindow::Rename()
{
    KVWCGame& game = *g_game;
    if (!IsPersonPhase() || m_camp < 0) {
        return;
    }
    // The first condition that applies gives the message, so moving troops are reported ahead of
    // either automatic-move state.
    const char* refusal = !game.IsInputAllowed() ? "部隊行動中は、部隊名の変更を行うことはできません。"
                          : game.autoMoveLock != 0 ? "オート移動実行中は、部隊名の変更を行うことはできません。"
                          : game.autoMoveSetup != 0 ? "オート移動設定中は、部隊名の変更を行うことはできません。"
                                                    : nullptr;
    if (refusal != nullptr) {
        ShowMessageBox(this, refusal, "注意", MB_OK | MB_ICONWARNING);
        return;
    }
    const int index = SelectedTroop();
    KVWCMainWindow* main = g_mainWindow;
    if (index < 0 || main == nullptr) {
        return;
    }
    // The dialog is owned by the list and so blocks the list, not the main window, which has to be
    // disabled here for the duration.
    const bool enabled = IsWindowEnabled(main->GetHandle()) != 0;
    EnableWindow(main->GetHandle(), FALSE);
    KVWCTroopRenameDialog dialog(this, m_camp, index);
    dialog.DoModal();
    EnableWindow(main->GetHandle(), enabled);
    if (dialog.GetResult() == 1) {
        InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
        SetFocus(m_list->GetHandle());
        main->PostInfoPanel(WM_USER + 109); // the panel's troop readout again
    }
}

// Checks phase, game state and troop, asks for confirmation with the most pressing warning, then
// disbands and rebuilds the list. The conditions of UpdateButtons are tested again because the
// game may have moved on since the button was enabled.
void KVWCTroopListWindow::Disband()
{
    KVWCGame& game = *g_game;
    if (!IsPersonPhase() || m_camp < 0 || game.GetProgress().phase != PHASE_ACTION) {
        return;
    }
    const char* refusal = game.autoMoveSetup != 0 ? "オート移動設定中は、部隊表から解散を行うことはできません。"
                          : game.autoMoveLock != 0 ? "オート移動実行中は、部隊表から解散を行うことはできません。"
                          : !game.IsInputAllowed() ? "部隊行動中は、部隊表から解散を行うことはできません。"
                                                   : nullptr;
    if (refusal != nullptr) {
        ShowMessageBox(this, refusal, "注意", MB_OK | MB_ICONWARNING);
        return;
    }
    const int index = SelectedTroop();
    if (index < 0 || game.GetTroop(m_camp, index).HasFlag(TROOP_FLAG_ACTED) ||
        !game.CanDisband(m_camp, index, false)) {
        return;
    }
    // The flags of the victory conditions are bits 0 and 2 of the troop's civilian byte.
    constexpr uint8_t kVictoryFlags = 0x05;
    int held = 0;
    bool carriesFlagged = false;
    // Counts what the troop carries, at any depth the visit reaches, and notes whether one of
    // those troops bears a victory condition. The carried troop's own owner code is used for the
    // lookup, not m_camp.
    game.VisitCargoTree(m_camp, index, [&](int owner, int i, int) {
        ++held;
        carriesFlagged = carriesFlagged || (game.GetTroop(owner, i).civilianBits & kVictoryFlags) != 0;
        return true;
    });
    const char* question = "部隊を解散します。\nよろしいですか？";
    // The troop and its cargo count together: with two troops aboard and three on the map, 1 + 2
    // reaches 3 and the last-troop warning appears. That warning takes precedence over the troop's
    // own victory flag, and this one over a flag in the cargo.
    if (1 + held >= game.CountCampTroopsOnMap(m_camp)) {
        question = "部隊を解散します。\n最後の部隊ですがよろしいですか？";
    } else if ((game.GetTroop(m_camp, index).civilianBits & kVictoryFlags) != 0) {
        question = "部隊を解散します。\n勝敗条件が設定されていますがよろしいですか？";
    } else if (carriesFlagged) {
        question = "部隊を解散します。\n勝敗条件が設定された部隊を搭載していますがよろしいですか？";
    }
    KVWCMainWindow* main = g_mainWindow;
    const bool enabled = main != nullptr && IsWindowEnabled(main->GetHandle()) != 0;
    if (main != nullptr) {
        EnableWindow(main->GetHandle(), FALSE);
    }
    const int answer = ShowMessageBox(this, question, "解散確認", MB_YESNO | MB_ICONQUESTION);
    if (main != nullptr) {
        EnableWindow(main->GetHandle(), enabled);
    }
    if (answer != IDYES) {
        return;
    }
    // Disband takes no arguments, so the troop has to be named to the game by this call first.
    game.ResetCommandState(m_camp, index);
    game.Disband();
    // The whole grid is marked before the repaint is asked for, so the map is redrawn in full.
    game.GetRepaintGrid().SetAll();
    if (main != nullptr) {
        main->RepaintMap();
    }
    // The rows are built again for the changed troops. This also clears the selection, which turns
    // the troop buttons off.
    ShowCamp(m_camp);
}

int KVWCTroopListWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id == kListId) {
        if (code == LBN_SELCHANGE) {
            UpdateButtons();
            // LBN_SELCHANGE carries no position, so the cursor is asked for it. Only x from 0 to
            // 23, the width of the number column, opens the editor, and bit 0 of the mask must
            // show that column.
            POINT at = {};
            GetCursorPos(&at);
            ScreenToClient(m_list->GetHandle(), &at);
            const int index = SelectedTroop();
            if (IsPersonPhase() && (m_columns & 1) != 0 && at.x >= 0 && at.x < 24 && index >= 0) {
                OpenNumberEditor(index);
            }
        } else if (code == LBN_DBLCLK) {
            Locate();
        }
        return 1;
    }
    if (id >= kFirstHeader && id < kFirstHeader + kTroopListColumns) {
        // The header id yields the key: 1004 sorts by column 3.
        SortBy(id - kFirstHeader);
        return 1;
    }
    switch (id) {
    case kDetails:
        Details();
        return 1;
    case kRename:
        Rename();
        return 1;
    case kLocate:
        Locate();
        return 1;
    case kDisband:
        Disband();
        return 1;
    case kOptions: {
        SetFocus(GetDlgItem(m_hwnd, kLocate));
        char text[8] = {};
        GetWindowTextA(m_optionsButton, text, sizeof text);
        // The caption itself holds the state of the arrow. It starts as "<<", so the first click
        // turns it to ">>".
        SetWindowTextA(m_optionsButton, std::string(text) == ">>" ? "<<" : ">>");
        // Showing or hiding the options window is left to the parent; the list merely reports the
        // click.
        PostMessageA(GetParentHandle(), kFlipTroopOptions, 0, 0);
        return 1;
    }
    default:
        return 0;
    }
}

int KVWCTroopListWindow::OnMessage(zkCMessage* msg)
{
    KVWCGame* game = g_game;
    switch (msg->message) {
    case WM_SIZE:
        LayOutControls(LOWORD(msg->lParam), HIWORD(msg->lParam));
        PlaceOptions();
        return 0;
    case WM_MOVE:
        PlaceOptions();
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Moves and sizes are covered by the cases above, so this one acts just on a change of
        // stacking order. Returning 0 leaves the message to default handling, which is what
        // produces WM_SIZE and WM_MOVE.
        if ((reinterpret_cast<const WINDOWPOS*>(msg->lParam)->flags & SWP_NOZORDER) == 0) {
            PlaceOptions();
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // The base class fills in its limits first, and the height is then overridden below.
        KVWCFloatingWindow::OnMessage(msg);
        // No taller than a row for each troop slot of the camp. Before the camp is chosen
        // (the window is created and laid out first) nothing bounds it: a bound of no rows
        // then would leave the list without a row for good.
        if (m_camp >= 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
            // Frame, fixed part and rows add up: for 50 slots the rows contribute 900 pixels.
            info->ptMaxTrackSize.y =
                m_frame.cy + m_snapFixed + kRowHeight * game->GetCampTroopSlotCount(m_camp);
        }
        return 1;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        // With an empty brush the background is not erased beforehand; DrawItem covers each row in
        // one copy, so the list does not flicker.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    case WMU_TROOPLIST_REFRESH:
        // An open edit is stored before the order is rebuilt, so a sort by number already takes
        // the new number into account.
        if (m_editedTroop >= 0) {
            CommitNumber();
        }
        // wParam decides whether to sort again; with 0 the rows keep their places and just their
        // contents are repainted.
        if (msg->wParam != 0 && m_camp >= 0) {
            game->BuildCampTroopOrder(m_camp, s_key, s_descending);
        }
        UpdateCount();
        InvalidateRect(m_list->GetHandle(), nullptr, FALSE);
        SetFocus(m_list->GetHandle());
        UpdateButtons();
        return 1;
    case WMU_TROOPLIST_UPDATE: {
        const int camp = game->GetProgress().actingCamp;
        // Unlike at creation there is no falling back to the displayed camp: when the acting camp
        // is not played by a person, the list is emptied.
        ShowCamp(camp >= 0 && camp < 8 && game->IsHumanCampUnchecked(camp) ? camp : -1);
        return 1;
    }
    case WMU_TROOPLIST_SHOW_CAMP:
        ShowCamp(static_cast<int>(msg->wParam));
        return 1;
    case WMU_TROOPLIST_COLUMNS:
        LayOutColumns();
        return 1;
    case WMU_TROOPLIST_NUMBER_CHOSEN:
        CommitNumber();
        return 1;
    case WMU_TROOPLIST_UPDATE_BUTTONS:
        UpdateButtons();
        return 1;
    default:
        return KVWCFloatingWindow::OnMessage(msg);
    }
}

// ---- The options window -----------------------------------------------------------------------

KVWCTroopListOptionWindow::KVWCTroopListOptionWindow(zkCWindow* mainWindow)
    : zkCWindow(kOptionClassName, mainWindow, 0)
{
    m_style = WS_POPUP | WS_BORDER | WS_CLIPCHILDREN;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_text = "表示項目";
    m_x = 0;
    m_y = 0;
    // A provisional size; Create replaces it once the number of check boxes is known.
    m_width = 80;
    m_height = 80;
}

// Gives the columns that can be chosen under the current rules, so no box is offered for a level
// or fatigue column that could not appear anyway.
std::vector<int> KVWCTroopListOptionWindow::Columns()
{
    std::vector<int> columns;
    for (int c = 0; c < kTroopListColumns; ++c) {
        if ((c == 7 && g_game->GetRuleOption(RULE_EXPERIENCE) == 0) ||
            (c == 8 && g_game->GetRuleOption(RULE_FATIGUE) == 0)) {
            continue;
        }
        columns.push_back(c);
    }
    return columns;
}

int KVWCTroopListOptionWindow::Create()
{
    if (!zkCWindow::Create()) {
        return 0;
    }
    static const char* const kLabels[kTroopListColumns] = {"部隊番号", "兵器ﾀｲﾌﾟ", "状態",
                                                           "座標",     "部隊名",   "兵器名",
                                                           "機数",     "レベル",   "疲労",
                                                           "燃料"};
    HFONT font = g_game->GetFont(FONT_12);
    HWND title = CreateWindowExA(0, "Static", "表示項目", WS_CHILD | WS_VISIBLE, 4, 2, 66, 14,
                                 m_hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const std::vector<int> columns = Columns();
    for (size_t k = 0; k < columns.size(); ++k) {
        const int c = columns[k];
        HWND box = CreateWindowExA(0, "Button", kLabels[c], WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                   4, 20 + 16 * static_cast<int>(k), 66, 14, m_hwnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstOptionBox + c)),
                                   GetModuleHandleA(nullptr), nullptr);
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SendMessageA(box, BM_SETCHECK,
                     (g_game->settings.troopListOption & (1 << c)) != 0 ? BST_CHECKED
                                                                         : BST_UNCHECKED,
                     0);
    }
    // The client height follows the boxes: 10 columns need 180 pixels, 8 need 148.
    const SIZE outer = OuterSizeForClient(m_hwnd, 74, 16 * static_cast<int>(columns.size()) + 20);
    SetWindowPos(m_hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    return 1;
}

// Carries a click on a check box into the stored option and has the list laid out again. Just the
// clicked bit changes, so the bits of columns that have no box under the current rules are kept.
int KVWCTroopListOptionWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id < kFirstOptionBox || id >= kFirstOptionBox + kTroopListColumns || code != BN_CLICKED) {
        return 0;
    }
    const int bit = 1 << (id - kFirstOptionBox);
    int32_t& option = g_game->settings.troopListOption;
    // An automatic check box has switched before BN_CLICKED is sent, so the state read here is
    // already the new one.
    if (SendMessageA(GetDlgItem(m_hwnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED) {
        option |= bit;
    } else {
        option &= ~bit;
    }
    if (KVWCMainWindow* main = g_mainWindow) {
        // The message goes through the toggles, which know the list window; this window holds no
        // pointer to it.
        main->GetToggles().Post(INFO_TROOP_LIST, WMU_TROOPLIST_COLUMNS);
    }
    return 1;
}

int KVWCTroopListOptionWindow::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CTLCOLORSTATIC || msg->message == WM_CTLCOLORBTN) {
        // Transparent text over the returned light grey brush lets labels and boxes blend into the
        // window's own background.
        SetBkMode(reinterpret_cast<HDC>(msg->wParam), TRANSPARENT);
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
        return 1;
    }
    return 0;
}

// ---- The rename dialog ------------------------------------------------------------------------

KVWCTroopRenameDialog::KVWCTroopRenameDialog(zkCWindow* owner, int camp, int index)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_TROOP_RENAME), owner), m_camp(camp), m_index(index)
{
}

// Sizes the dialog, centres it over the list window and creates its controls in code, with ids
// 1000 for OK, 1001 for cancel and 1002 for the edit field.
int KVWCTroopRenameDialog::OnInitDialog()
{
    const SIZE outer = OuterSizeForClient(m_hwnd, 246, 74);
    RECT owner = {};
    GetWindowRect(GetParentHandle(), &owner);
    // Centring halves the sum of the edges less the dialog's size: an owner from 100 to 842 and a
    // dialog 250 wide give a left edge of 346.
    MoveWindow(m_hwnd, (owner.left + owner.right - outer.cx) / 2,
               (owner.top + owner.bottom - outer.cy) / 2, outer.cx, outer.cy, FALSE);
    HFONT font = g_game->GetFont(FONT_14);
    auto make = [&](const char* cls, const char* text, DWORD style, int id, int x, int y, int w,
                    int h, DWORD exStyle) {
        HWND control = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w,
                                       h, m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleA(nullptr), nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return control;
    };
    make("Static", "部隊名の変更", 0, -1, 4, 4, 238, 16, 0);
    HWND edit = make("Edit", g_game->GetTroop(m_camp, m_index).name,
                     WS_TABSTOP | ES_AUTOHSCROLL, 1002, 4, 22, 238, 22, WS_EX_CLIENTEDGE);
    // This limits what can be typed; the fit into the record is ensured separately by
    // CopyTroopName.
    SendMessageA(edit, EM_LIMITTEXT, 32, 0);
    make("Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 1000, 22, 48, 96, 24, 0);
    make("Button", "ｷｬﾝｾﾙ", WS_TABSTOP | BS_PUSHBUTTON, 1001, 128, 48, 96, 24, 0);
    SetFocus(edit);
    // The old name is selected as a whole, so typing replaces it at once.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Returning 0 from dialog initialisation tells the dialog manager to keep the focus set above.
    return 0;
}

int KVWCTroopRenameDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id == 1000 || id == IDOK) {
        char text[80] = {};
        GetDlgItemTextA(m_hwnd, 1002, text, sizeof text);
        KVWCTroop& troop = g_game->GetTroop(m_camp, m_index);
        // The buffer has the size of the record's field and starts zeroed. The full-size copy
        // further down therefore also clears what is left of a longer old name.
        char name[sizeof troop.name] = {};
        CopyTroopName(name, sizeof name, text);
        // The test follows the trimming, so a name made of trailing blanks alone is refused as
        // well. The dialog stays open and the record is untouched.
        if (name[0] == '\0') {
            ShowMessageBox(this, "部隊名が空白です。\n部隊名を入力してください。", "注意",
                           MB_OK | MB_ICONWARNING);
            return 1;
        }
        std::memcpy(troop.name, name, sizeof troop.name);
        EndDialog(m_hwnd, 1);
        // EndDialog just marks the dialog for closing, so the result is in place before DoModal
        // returns and Rename reads it.
        m_result = 1;
        return 1;
    }
    if (id == 1001 || id == IDCANCEL) {
        EndDialog(m_hwnd, 0);
        return 1;
    }
    return 0;
}
