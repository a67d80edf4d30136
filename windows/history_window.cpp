/// @file
/// The history window and its option window.
#include "windows/history_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "data/data_path.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/ini.h"
#include "game/game.h"
#include "framework/record_io.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "rules/game_thread.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "ui/window_toggles.h"
#include "windows/history_rows.h"
#include "windows/info_window_frame.h"

namespace {

// Messages of the history window: kCloseRequest is handed to HandleInfoWindowMessage,
// kToggleOptions is posted to the main window, while kRefresh and kUpdate arrive here and lead to
// Refresh and UpdateExportButton.
constexpr UINT kCloseRequest = WM_USER + 185;
constexpr UINT kToggleOptions = WM_USER + 186;
constexpr UINT kRefresh = WM_USER + 105;
constexpr UINT kUpdate = WM_USER + 106;

constexpr int kBar = 1002;
constexpr int kOptionsButton = 1001;
constexpr int kRanges = 1032;
constexpr int kExport = 1033;
constexpr int kList = 1000;

// A row is composed in a bitmap of kRowWidth by kRowHeight pixels, so DrawRow never copies more
// than 2048 pixels of a wider row. kRowHeight also drives the sizing steps, the row measuring and
// the erase test, so all of them change together.
constexpr int kRowHeight = 18;
constexpr int kRowWidth = 2048;

constexpr COLORREF kGrid = PALETTERGB(180, 180, 180);
constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);

// One list column: its heading, the ini key its width is kept under, and the width used when the
// ini has none. Widths are written back when the window is destroyed.
struct Column {
    const char* header;
    const char* key;
    int width;
};
const Column kColumns[4] = {
    {"ターン", "HistoryWinTimeWidth", 54},
    {"座標", "HistoryWinPosWidth", 54},
    {"出来事", "HistoryWinActionWidth", 240},
    {"結果", "HistoryWinResultWidth", 180},
};

// Without a game this yields 8, which HistoryViewingMask treats as seeing the events of all camps.
int ViewingCamp()
{
    const KVWCGame* game = g_game;
    return game != nullptr ? game->GetProgress().displayedCamp : 8;
}

} // namespace

// Each box switches the event codes whose bits it holds: 0x800001 is bits 0 and 23, so one click
// shows or hides codes 0 and 23 together. The 28 entries cover all 32 bits once each. The order
// matters, because entry i becomes control 1004 + i and its place in the option window, two to a
// row.
const KVWCHistoryOptionBox kHistoryOptionBoxes[28] = {
    {"生産", 0x800001},       {"増援登場", 0x1000000}, {"輸送完了", 0x80000000},
    {"燃料切れ", 0x600000},   {"戦闘", 0x10004000},    {"射撃", 0x80000},
    {"自爆", 0x800},          {"誤射", 0x40008000},    {"地雷作動", 0x100000},
    {"機雷作動", 0x40000},    {"占領", 0x8},           {"変形", 0x4},
    {"破壊", 0x1000},         {"修復", 0x2},           {"補強", 0x8000000},
    {"合流", 0x80},           {"分散", 0x100},         {"武装交換", 0x40},
    {"妨害", 0x2000},         {"ﾄｰﾁｶ設営", 0x200},     {"架橋", 0x400},
    {"道路施設", 0x4000000},  {"補給", 0x10},          {"補充", 0x20},
    {"修理", 0x2000000},      {"解散", 0x20000},       {"地雷除去", 0x20000000},
    {"機雷掃海", 0x10000},
};

// ---- The list ---------------------------------------------------------------------------------

KVWCHistoryListView::KVWCHistoryListView(KVWCHistoryWindow* window)
    : zkCControl(WC_LISTVIEWA, window, kList,
                 LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS),
      m_window(window)
{
    m_style &= ~WS_BORDER;
}

// For a list view, itemData carries the item's lParam, which Refresh set to the entry's index in
// the window's m_entries. itemID is just the row position, needed to look at the row below.
void KVWCHistoryListView::DrawItem(const DRAWITEMSTRUCT* item)
{
    m_window->DrawRow(item->hDC, item->rcItem, static_cast<int>(item->itemID),
                      static_cast<int>(item->itemData));
}

// Skips the background erase when the rows are taller than the view, which avoids flicker. With 5
// rows (90 pixels) a view 80 pixels high is not erased, while one of 90 or more still gets the
// normal erase.
int KVWCHistoryListView::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_ERASEBKGND) {
        // Rows that fill the view paint all of it.
        RECT client{};
        GetClientRect(m_hwnd, &client);
        const int rows = static_cast<int>(SendMessageA(m_hwnd, LVM_GETITEMCOUNT, 0, 0));
        if (client.bottom < kRowHeight * rows) {
            msg->result = 1;
            return 1;
        }
    }
    return 0;
}

// ---- The window -------------------------------------------------------------------------------

KVWCHistoryWindow::KVWCHistoryWindow(zkCWindow* owner) : zkCWindow(kClassName, owner, 0)
{
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    m_text = "履歴";
    const KVWCGame* game = g_game;
    // Starts on the range that holds the current turn: turn 37 gives range 3, the turns from 30.
    m_range = game != nullptr ? game->GetProgress().turn / 10 : 0;
}

// The bitmap has to leave the DC before either is destroyed, since GDI does not delete a bitmap
// that is still selected. m_row itself is released after this body has run.
KVWCHistoryWindow::~KVWCHistoryWindow()
{
    if (m_rowDC != nullptr) {
        SelectObject(m_rowDC, m_oldRow);
        DeleteDC(m_rowDC);
    }
}

// Returns 0 without a game, because CreateControls dereferences g_game. The order matters: the
// controls must exist before Refresh fills the list and before UpdateExportButton sets the
// button's state.
int KVWCHistoryWindow::Create()
{
    if (g_game == nullptr) {
        return 0;
    }
    const RECT defaults =
        InfoWindowRectForClient(InfoWindowDefaultOrigin(), 548 + GetSystemMetrics(SM_CXVSCROLL),
                                378, m_style, m_exStyle);
    // The stored placement wins over the default one; the same kClassName key is used by
    // SavePlacement when the window is destroyed.
    const RECT place = ReadInfoWindowRect(kClassName, defaults, true);
    m_x = place.left;
    m_y = place.top;
    m_width = place.right - place.left;
    m_height = place.bottom - place.top;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    MoveIntoWorkArea(m_x, m_y, m_width, m_height, 1, false);
    CreateControls();
    Refresh();
    UpdateExportButton();
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return 1;
}

// The option window is looked up through the main window on each call and not kept here, so
// callers must expect null when there is no main window or no companion.
zkCWindow* KVWCHistoryWindow::GetOptionWindow() const
{
    KVWCMainWindow* main = g_mainWindow;
    return main != nullptr ? main->GetToggles().GetCompanion(INFO_HISTORY) : nullptr;
}

// Builds the bar, its buttons and the turn box, then the list with its columns and the off-screen
// row that DrawRow paints into. It must run once, after the window has its handle, since the
// children are created on m_hwnd.
void KVWCHistoryWindow::CreateControls()
{
    KVWCGame& game = *g_game;
    HFONT font = game.GetFont(FONT_12);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int width = client.right;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    auto make = [&](const char* cls, const char* text, DWORD style, int id, int x, int y, int w,
                    int h, DWORD exStyle = 0) {
        HWND control = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w,
                                       h, m_hwnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                       instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };
    make("Static", "", 0, kBar, 0, 0, width, 20);
    make("Button", ">>", BS_PUSHBUTTON, kOptionsButton, width - 16, 0, 16, 16);
    // The height of 128 includes the dropped-down list, not just the closed box.
    make("ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER, kRanges, 0, 0, 106, 128,
         WS_EX_CLIENTEDGE);
    // Needs the combo box created just above, as it finds the box by its id.
    FillTurnRanges();
    HWND exportButton = make("Button", "ﾃｷｽﾄ出力", BS_PUSHBUTTON, kExport, width - 106, 0, 80, 20);
    EnableWindow(exportButton, FALSE);

    // Registers the list view class, so it has to come before the list is created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    m_list = zkWindowNew<KVWCHistoryListView>(this);
    m_list->CreateAt(0, 20, width, client.bottom - 20);
    HWND list = m_list->GetHandle();
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    if (header != nullptr) {
        SendMessageA(header, WM_SETFONT, reinterpret_cast<WPARAM>(game.GetFont(FONT_12_BOLD)),
                     FALSE);
    }
    for (int i = 0; i < 4; ++i) {
        int width10 = zkCIniEntry(kEnvironmentSection, kColumns[i].key).ReadInt(kColumns[i].width);
        // A column saved with width 0 comes back 10 pixels wide, so it stays visible and its
        // divider can be grabbed.
        if (width10 < 10) {
            width10 = 10;
        }
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = width10;
        column.pszText = const_cast<char*>(kColumns[i].header);
        column.iSubItem = i;
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    // The rows' height: an image list of 18-pixel images holds it on every list view.
    HIMAGELIST heights = ImageList_Create(1, kRowHeight, ILC_COLOR, 1, 0);
    SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(heights));

    HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen and not with the new memory DC, because a
    // fresh memory DC holds a 1 by 1 monochrome bitmap and would yield a bitmap without colour.
    m_row.CreateCompatible(screen, kRowWidth, kRowHeight);
    m_rowDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // The DC's original bitmap is kept so that the destructor can put it back.
    m_oldRow = SelectObject(m_rowDC, m_row.GetHandle());

    RECT window{};
    GetWindowRect(m_hwnd, &window);
    RECT headerRect{};
    if (header != nullptr) {
        GetWindowRect(header, &headerRect);
    }
    // The part of the window height that is neither bar nor rows: the frame with its caption plus
    // the list's header. A window 407 high with a client area of 378 and a header of 18 gives 47.
    // WM_SIZING adds the 20 pixels of the bar itself.
    m_frameHeight = (window.bottom - window.top) - client.bottom +
                    (headerRect.bottom - headerRect.top);
}

// Rebuilds the turn box and remembers the turn it was built for, which Refresh compares to notice
// a new turn. An item's position in the box is its range number, so m_range serves directly as the
// selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead back into Refresh.
void KVWCHistoryWindow::FillTurnRanges()
{
    const KVWCGame* game = g_game;
    const int turn = game != nullptr ? game->GetProgress().turn : 1;
    m_rangeTurn = turn;
    HWND box = GetDlgItem(m_hwnd, kRanges);
    SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const std::string& label : HistoryRangeLabels(turn)) {
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(m_range), 0);
}

// Brings the list up to date with the log. As long as the viewing camp, the options, the range and
// the turn are unchanged, it only adds the entries from m_nextEntry on; otherwise it empties the
// list and filters everything again. Rows hold no real text, only an index into m_entries and
// blanks of the right width.
void KVWCHistoryWindow::Refresh()
{
    KVWCGame* game = g_game;
    if (game == nullptr || m_list == nullptr) {
        return;
    }
    const int viewing = ViewingCamp();
    const uint8_t mask = HistoryViewingMask(viewing);
    const uint32_t options = static_cast<uint32_t>(game->settings.historyOption);
    const int turn = game->GetProgress().turn;
    // A new turn moves the choice to the current range, even if an earlier one was selected: at
    // turn 20 the box jumps to range 2.
    if (turn != m_rangeTurn) {
        m_range = turn / 10;
        FillTurnRanges();
        // 0 is no viewing camp's mask, so the comparison below is bound to fail and the list is
        // rebuilt for the new range.
        m_shownMask = 0;
    }
    HWND list = m_list->GetHandle();
    // The camp is compared as well as the mask, because the seen marks and the placeholder widths
    // depend on the camp itself. Resetting m_nextEntry and emptying the list must go together, or
    // rows would be doubled or lost.
    if (mask != m_shownMask || options != m_options || viewing != m_viewing) {
        m_shownMask = mask;
        m_viewing = viewing;
        m_nextEntry = 0;
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    }
    // Stored for the next comparison and for ExportTo, which filters with it.
    m_options = options;
    // The window's own copy of the log grows with it; the game thread may be writing to it.
    int count = game->GetHistory().CopyEntries(static_cast<int32_t>(m_entries.size()), m_entries);
    if (count < static_cast<int>(m_entries.size())) {
        // Another log took its place (a game read from a file): all of it anew.
        m_entries.clear();
        m_nextEntry = 0;
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        count = game->GetHistory().CopyEntries(0, m_entries);
    }
    int first = 0;
    int last = 0;
    // For range 3 at turn 34 this gives 30 to 34; both ends are included in the test below.
    HistoryTurnRange(m_range, turn, first, last);
    // Redrawing is off while rows are added, so a long log does not repaint the list for each
    // insertion; it is turned on again after the loop.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (int i = m_nextEntry; i < count && i < static_cast<int>(m_entries.size()); ++i) {
        const KVWCHistoryEntry& entry = m_entries[static_cast<size_t>(i)];
        if (entry.turn < first || entry.turn > last ||
            !IsHistoryEntryListed(entry, mask, options)) {
            continue;
        }
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        // Each entry goes in at the top, so the newest is the first row: listed entries 4, 7 and 9
        // end up as rows 9, 7, 4. The row number therefore says nothing about the log index, which
        // is why lParam carries it.
        item.iItem = 0;
        item.lParam = i;
        item.pszText = const_cast<char*>("000");
        const LRESULT at = SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // These texts are never shown, as DrawRow paints the cells. They have the length of what
        // is drawn, so the list view can fit a column to them: a drawing 100 pixels wide gets (100
        // + 5) / 6 = 17 blanks.
        const std::string texts[3] = {"000,000",
                                      HistoryPlaceholder(HistoryEventWidth(entry, viewing)),
                                      HistoryPlaceholder(HistoryResultWidth(entry, viewing))};
        for (int sub = 1; sub < 4; ++sub) {
            LVITEMA subItem{};
            subItem.iSubItem = sub;
            subItem.pszText = const_cast<char*>(texts[sub - 1].c_str());
            // The item index travels in wParam, so the structure needs just the subitem and the
            // text.
            SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at),
                         reinterpret_cast<LPARAM>(&subItem));
        }
    }
    // Entries that were filtered out count as handled too; they are looked at again only after a
    // rebuild resets this to 0.
    m_nextEntry = count;
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Reads the lParam of each row from the top down, so the result holds indices into m_entries with
// the newest entry first. It is empty before the list exists.
std::vector<int> KVWCHistoryWindow::ListedEntries() const
{
    std::vector<int> entries;
    if (m_list == nullptr) {
        return entries;
    }
    HWND list = m_list->GetHandle();
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        entries.push_back(static_cast<int>(item.lParam));
    }
    return entries;
}

HWND KVWCHistoryWindow::GetList() const
{
    return m_list != nullptr ? m_list->GetHandle() : nullptr;
}

// The export button works only when both conditions hold: the game has a phase wait pending and
// the phase is PHASE_ACTION. Without a game it is disabled.
void KVWCHistoryWindow::UpdateExportButton()
{
    const KVWCGame* game = g_game;
    const bool on = game != nullptr && game->IsUiPhaseWaitPending() &&
                    game->GetProgress().phase == PHASE_ACTION;
    EnableWindow(GetDlgItem(m_hwnd, kExport), on ? TRUE : FALSE);
}

// Writes the log with the camp mask and options of the last Refresh, but without the turn range.
// It takes a fresh copy of the whole log, so entries added since that Refresh are included.
// Returns false without a game or when writing fails, the latter after telling the user.
bool KVWCHistoryWindow::ExportTo(const char* path)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return false;
    }
    std::vector<KVWCHistoryEntry> entries;
    game->GetHistory().CopyEntries(0, entries);
    const std::string text = HistoryExportText(entries, m_shownMask, m_options);
    try {
        WriteFileReplacing(path, [&](zkCFile& file) {
            if (!text.empty()) {
                file.WriteExact(text.data(), static_cast<uint32_t>(text.size()));
            }
        });
    } catch (zkCError* error) {
        // The error is thrown as a pointer, so the handler that catches it has to delete it.
        delete error;
        std::string message = std::string(path) + "\nに書き込めませんでした。";
        ShowMessageBox(this, message.c_str(), "注意", MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Asks for a file name and hands it to ExportTo. Cancelling the dialog or declining to overwrite
// ends it without writing.
void KVWCHistoryWindow::Export()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    std::string folder;
    BuildDataPath(folder, "data", DATA_PATH_BASE);
    char file[MAX_PATH] = {};
    const std::string name = HistoryExportFileName(game->GetMapInfo().name, game->GetProgress().turn);
    // The dialog edits this buffer in place, so the suggested name is copied in and cut if it
    // would exceed MAX_PATH.
    std::snprintf(file, sizeof file, "%s", name.c_str());
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    KVWCMainWindow* main = g_mainWindow;
    // The owner is disabled while the dialog is open, so choosing the main window blocks input to
    // it.
    dialog.hwndOwner = main != nullptr ? main->GetHandle() : m_hwnd;
    dialog.lpstrFilter = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)\0*.txt\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = "履歴テキストの出力";
    dialog.lpstrDefExt = "txt"; // without "*.": a name without extension gets ".txt"
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE;
    if (!GetSaveFileNameA(&dialog)) {
        return;
    }
    // The dialog flags do not include OFN_OVERWRITEPROMPT, so the question about an existing file
    // is asked here.
    if (GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES &&
        ShowMessageBox(this, "同じ名前のファイルが存在しています。\n上書きしますか？", "確認",
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    ExportTo(file);
}

// Draws one line cut with an ellipsis at right and returns where the next piece starts, 6 pixels
// per byte: " vs " is 4 bytes, hence the 24 that callers add. The result ignores any cut, so after
// a text that reached the edge the next one starts at or beyond right and is skipped. Empty text
// returns x unchanged.
int KVWCHistoryWindow::PutText(HDC dc, const std::string& text, int x, int right, int y)
{
    if (text.empty() || x >= right) {
        return x;
    }
    RECT box{x, y, right, y + 12};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    return x + 6 * static_cast<int>(text.size());
}

// Stands in for an icon of something the viewer did not see. The black box is 15 by 14 pixels and
// fits the 16-pixel slot of a weapon icon, so the pieces after it need no other offset. The text
// colour is restored because the rest of the row is black on white.
void KVWCHistoryWindow::DrawUnknown(HDC dc, int x, int y)
{
    RECT box{x + 1, y + 1, x + 16, y + 15};
    HBRUSH black = CreateSolidBrush(kBlack);
    FillRect(dc, &box, black);
    DeleteObject(black);
    const COLORREF old = SetTextColor(dc, kWhite);
    // Drawn four times a pixel apart, a bold mark.
    const POINT offsets[4] = {{2, 2}, {3, 3}, {2, 3}, {3, 3}};
    for (const POINT& offset : offsets) {
        TextOutA(dc, box.left + offset.x, box.top + offset.y, "？", 2);
    }
    SetTextColor(dc, old);
}

// Draws the weapon icon of one side, optionally with its name, and returns the x where the next
// piece starts. Without a name that is x + 16; with one it is 17 plus 6 per byte, so an 8-byte
// name gives x + 65. The advance is the same when the weapon or the icon sheet is missing, which
// keeps the column aligned.
int KVWCHistoryWindow::DrawSide(HDC dc, const KVWCHistoryEntry& entry, int side, int x, int right,
                                bool withName)
{
    const KVWCGame* game = g_game;
    if (!IsHistorySideSeen(entry, side, m_viewing)) {
        DrawUnknown(dc, x, 0);
        if (!withName) {
            return x + 16;
        }
        PutText(dc, "Unknwon", x + 17, right);
        // 17 for the icon and 7 letters of 6 pixels: 17 + 42 = 59.
        return x + 59;
    }
    // Only the low four bits hold the camp.
    const int camp = (side == 0 ? entry.camp0 : entry.camp1) & 0x0F;
    const uint16_t weaponId = side == 0 ? entry.weapon0 : entry.weapon1;
    const KVWCWeapon* weapon = game != nullptr ? game->GetWeapon(weaponId) : nullptr;
    const zkCBitmap* icons = game != nullptr ? game->GetSharedBitmap(SHARED_CATEGORY) : nullptr;
    if (weapon != nullptr && icons != nullptr && x < right) {
        const int kind = weapon->GetIconKind(false);
        // The sheet has one 16-pixel row per camp below a first row for camp 8 and above: camp 2
        // uses y 48.
        const int row = camp >= 8 ? 0 : 16 * (camp + 1);
        // The icon is narrowed at the column's edge so that it does not run into the next column.
        const int width = std::min(16, right - x);
        zkCDC target(dc);
        target.DrawBitmapTransparent(x, 1, *icons, RECT{16 * kind, row, 16 * kind + width, row + 16},
                                     0x02FF00FF);
    }
    if (!withName) {
        return x + 16;
    }
    const char* name = side == 0 ? entry.name0 : entry.name1;
    // A name that fills its field has no terminating zero, so the length is limited to
    // kHistoryNameSize.
    const std::string text(name, strnlen(name, kHistoryNameSize));
    PutText(dc, text, x + 17, right);
    return x + 6 * static_cast<int>(text.size()) + 17;
}

// The low byte of kindAndOwner is the terrain kind and the high byte its owner: 0x0305 is kind 5
// with owner 3. An ownerOverride of 0 or more replaces that owner, -1 keeps it. Owners above
// kCampCount are drawn as 0.
void KVWCHistoryWindow::DrawTerrain(HDC dc, int x, int right, uint16_t kindAndOwner,
                                    int ownerOverride)
{
    const KVWCGame* game = g_game;
    if (game == nullptr || x >= right) {
        return;
    }
    const int owner = ownerOverride >= 0 ? ownerOverride : kindAndOwner >> 8;
    zkCDC target(dc);
    game->DrawTerrainIcon(target, x, 1, kindAndOwner & 0xFF, owner <= kCampCount ? owner : 0, false,
                          std::min(16, right - x));
}

// Draws the event's word and, from 49 pixels in, who took part. Offsets follow the same pattern
// throughout: 24 for a four-byte separator, then 17 for an icon and its gap, so a name after a
// terrain picture starts at end + 41. HistoryEventWidth gives the width of this drawing, so a
// change here has to be matched there.
void KVWCHistoryWindow::DrawEvent(HDC dc, const KVWCHistoryEntry& entry, int left, int right)
{
    PutText(dc, HistoryEventWord(entry), left + 1, right);
    const int x = left + 49;
    switch (entry.code) {
    case HIST_TRANSFORM: {
        // Side 1 stands before the arrow and side 0 after it, the reverse of the other events.
        const int end = DrawSide(dc, entry, 1, x, right, true);
        PutText(dc, " → ", end, right);
        DrawSide(dc, entry, 0, end + 24, right, true);
        break;
    }
    case HIST_SELF_DESTRUCT: {
        const int end = DrawSide(dc, entry, 0, x, right, true);
        PutText(dc, " -> ", end, right);
        DrawSide(dc, entry, 1, end + 24, right, true);
        break;
    }
    case HIST_BATTLE:
    case HIST_FRIENDLY_FIRE: {
        const int end = DrawSide(dc, entry, 0, x, right, true);
        // Both separators are four bytes long, so side 1 starts at end + 24 either way.
        PutText(dc, entry.oneSided != 0 ? " → " : " vs ", end, right);
        DrawSide(dc, entry, 1, end + 24, right, true);
        break;
    }
    case HIST_MISSILE: {
        int end = 0;
        if ((entry.camp0 & 0x0F) == 8) {
            // A building launches: its picture, the rest from left + 66.
            DrawTerrain(dc, x, right, entry.weapon0, -1);
            end = left + 66;
        } else {
            end = DrawSide(dc, entry, 0, x, right, true);
        }
        PutText(dc, " → ", end, right);
        // weapon1 holds a terrain here, not a weapon id. Its owner byte is used only when camp1 is
        // 8; otherwise the picture is drawn with owner 0.
        DrawTerrain(dc, end + 24, right, entry.weapon1, entry.camp1 == 8 ? -1 : 0);
        PutText(dc, std::string(entry.name1, strnlen(entry.name1, kHistoryNameSize)), end + 41,
                 right);
        break;
    }
    case HIST_GROUND_ATTACK:
    case HIST_GROUND_FRIENDLY_FIRE: {
        const int end = DrawSide(dc, entry, 0, x, right, true);
        PutText(dc, " vs ", end, right);
        DrawTerrain(dc, end + 24, right, entry.weapon1, entry.camp1 == 8 ? -1 : 0);
        PutText(dc, std::string(entry.name1, strnlen(entry.name1, kHistoryNameSize)), end + 41,
                 right);
        break;
    }
    default:
        // The remaining known codes show just side 0; a code of HIST_CODE_COUNT or more gets no
        // icon or name.
        if (entry.code < HIST_CODE_COUNT) {
            DrawSide(dc, entry, 0, x, right, true);
        }
        break;
    }
}

// Draws the outcome of an event: icons where the event has them, with the text of
// HistoryResultText or a count pair behind them. Codes without a case show the text alone.
// HistoryResultWidth has to agree with the widths used here.
void KVWCHistoryWindow::DrawResult(HDC dc, const KVWCHistoryEntry& entry, int left, int right)
{
    const int x = left + 1;
    const std::string text = HistoryResultText(entry, m_viewing);
    switch (entry.code) {
    case HIST_RESTORE:
    case HIST_DESTROY:
    case HIST_REINFORCE:
        DrawTerrain(dc, x, right, entry.weapon1, -1);
        PutText(dc, text, x + 17, right);
        break;
    case HIST_CAPTURE:
        DrawTerrain(dc, x, right, entry.weapon1, -1);
        // A nonzero Low() shows the text behind the place's picture. At zero the picture is drawn
        // twice, before and after the change of owner; owner numbers are camp numbers plus one, so
        // camp 2 becomes owner 3.
        if (entry.Low() != 0) {
            PutText(dc, text, x + 17, right);
        } else {
            PutText(dc, " → ", x + 17, right);
            DrawTerrain(dc, x + 41, right, entry.weapon1, (entry.camp0 & 0x0F) + 1);
        }
        break;
    case HIST_SELF_DESTRUCT:
    case HIST_BATTLE:
    case HIST_FRIENDLY_FIRE: {
        int at = x;
        // A one-sided fight shows only side 1. Self-destruction shows both sides whatever oneSided
        // says.
        const bool both = !(entry.oneSided != 0 && entry.code != HIST_SELF_DESTRUCT);
        for (int side = both ? 0 : 1; side < 2; ++side) {
            at = DrawSide(dc, entry, side, at, right, false);
            const std::string pair =
                HistoryCountPair(entry, side, IsHistorySideSeen(entry, side, m_viewing));
            // The next side starts 13 pixels after the end of this pair.
            at = PutText(dc, pair, at, right) + 13;
        }
        break;
    }
    case HIST_SEA_MINE_HIT:
    case HIST_LAND_MINE_HIT:
        // DrawSide is evaluated as an argument, so the icon is drawn first and the text follows at
        // the position it returns.
        PutText(dc, text, DrawSide(dc, entry, 0, x, right, false), right);
        break;
    case HIST_GROUND_ATTACK:
    case HIST_GROUND_FRIENDLY_FIRE: {
        const bool seen = IsHistorySideSeen(entry, 0, m_viewing);
        int at = DrawSide(dc, entry, 0, x, right, false);
        char pair[32];
        // Low() packs two counts, the high byte left of the arrow and the low byte right of it:
        // 0x0A07 reads "10 →  7". The unseen form has the same length, so what follows does not
        // shift.
        std::snprintf(pair, sizeof pair, "%2d → %2d", entry.Low() >> 8, entry.Low() & 0xFF);
        at = PutText(dc, seen ? pair : " ? →  ?", at, right) + 13;
        // The attacked side's numbers are shown as unknown to every viewer.
        DrawUnknown(dc, at, 0);
        PutText(dc, " ? →  ?", at + 16, right);
        break;
    }
    case HIST_TRANSPORT:
        PutText(dc, text, DrawSide(dc, entry, 1, x, right, true), right);
        break;
    default:
        PutText(dc, text, x, right);
        break;
    }
}

// Paints a whole row into the off-screen bitmap and copies it to the list in one step, so the
// cleared background never shows. An index outside m_entries draws nothing. The cells come from
// the entry itself, not from the placeholder texts in the list.
void KVWCHistoryWindow::DrawRow(HDC dc, const RECT& rect, int item, int entryIndex)
{
    if (entryIndex < 0 || entryIndex >= static_cast<int>(m_entries.size()) || m_rowDC == nullptr) {
        return;
    }
    const KVWCHistoryEntry& entry = m_entries[static_cast<size_t>(entryIndex)];
    HDC row = m_rowDC;
    RECT all{0, 0, kRowWidth, kRowHeight};
    FillRect(row, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(row, TRANSPARENT);
    SetTextColor(row, kBlack);
    const KVWCGame* game = g_game;
    HGDIOBJ oldFont = SelectObject(row, game->GetFont(FONT_12));
    HPEN grid = CreatePen(PS_SOLID, 1, kGrid);
    HPEN black = CreatePen(PS_SOLID, 1, kBlack);
    HGDIOBJ oldPen = SelectObject(row, grid);
    HWND list = m_list->GetHandle();
    // Column edges in row coordinates (the row starts at the list's scrolled left).
    int edges[5] = {0};
    for (int i = 0; i < 4; ++i) {
        // The widths are asked of the list for each row, so dragging a divider takes effect at
        // once. With the default widths the edges are 0, 54, 108, 348 and 528, and the first
        // column's line stands at x 53.
        edges[i + 1] = edges[i] + static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0));
    }
    auto columnLine = [&](int i) {
        const int x = edges[i + 1] - 1;
        MoveToEx(row, x, 0, nullptr);
        LineTo(row, x, kRowHeight);
    };
    char text[32];
    std::snprintf(text, sizeof text, "%03d", entry.turn);
    PutText(row, text, edges[0] + 1, edges[1] - 1);
    columnLine(0);
    std::snprintf(text, sizeof text, "%03d,%03d", entry.column, entry.row);
    PutText(row, text, edges[1] + 1, edges[2] - 1);
    columnLine(1);
    DrawEvent(row, entry, edges[2] + 1, edges[3] - 1);
    columnLine(2);
    DrawResult(row, entry, edges[3] + 1, edges[4] - 1);
    columnLine(3);
    // The line under the row: black where the turn changes below it.
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    bool turnEnds = false;
    // The last row has nothing below it and keeps the grey line.
    if (item + 1 < count) {
        LVITEMA below{};
        below.mask = LVIF_PARAM;
        below.iItem = item + 1;
        SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&below));
        const int next = static_cast<int>(below.lParam);
        turnEnds = next >= 0 && next < static_cast<int>(m_entries.size()) &&
                   m_entries[static_cast<size_t>(next)].turn != entry.turn;
    }
    SelectObject(row, turnEnds ? black : grid);
    MoveToEx(row, 0, kRowHeight - 1, nullptr);
    LineTo(row, kRowWidth, kRowHeight - 1);
    // The old pen and font go back before the pens are deleted, since GDI objects must not be
    // deleted while selected. The DC lives on from row to row, so nothing of this call may stay in
    // it.
    SelectObject(row, oldPen);
    SelectObject(row, oldFont);
    DeleteObject(grid);
    DeleteObject(black);
    // The row bitmap starts at the list's first column, wherever it is scrolled to.
    const int width = std::min<int>(rect.right - rect.left, kRowWidth);
    BitBlt(dc, rect.left, rect.top, width, kRowHeight, row, 0, 0, SRCCOPY);
}

// Places the children for a client area of the given size. The turn box keeps its fixed place at
// the left and is not moved. WM_SIZE can arrive before CreateControls has run, hence the test of
// m_list.
void KVWCHistoryWindow::Layout(int width, int height)
{
    MoveWindow(GetDlgItem(m_hwnd, kOptionsButton), width - 16, 0, 16, 16, TRUE);
    MoveWindow(GetDlgItem(m_hwnd, kBar), 0, 0, width, 20, TRUE);
    MoveWindow(GetDlgItem(m_hwnd, kExport), width - 106, 0, 80, 20, TRUE);
    if (m_list != nullptr) {
        MoveWindow(m_list->GetHandle(), 0, 20, width, std::max(0, height - 20), TRUE);
    }
    DockOptionWindow();
}

// Puts the option window against the right edge of this window, level with the top of its client
// area and directly behind it in the z-order. It runs after each size, move or z-order change so
// that the two stay together, and it does not activate the option window, which would take the
// focus.
void KVWCHistoryWindow::DockOptionWindow()
{
    zkCWindow* options = GetOptionWindow();
    if (options == nullptr) {
        return;
    }
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    POINT clientTop{0, 0};
    ClientToScreen(m_hwnd, &clientTop);
    SetWindowPos(options->GetHandle(), m_hwnd, window.right, clientTop.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
}

int KVWCHistoryWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    switch (id) {
    case kRanges:
        if (code == CBN_SELCHANGE) {
            const LRESULT selected = SendDlgItemMessageA(m_hwnd, kRanges, CB_GETCURSEL, 0, 0);
            if (selected != CB_ERR) {
                m_range = static_cast<int32_t>(selected);
                // The range is not among the values Refresh compares, so clearing the mask is what
                // forces the list to be rebuilt.
                m_shownMask = 0;
                Refresh();
            }
        }
        return 1;
    case kExport:
        if (code == BN_CLICKED) {
            Export();
        }
        return 1;
    case kOptionsButton:
        if (code == BN_CLICKED) {
            // Takes the focus off the button that was just clicked.
            SetFocus(m_hwnd);
            const zkCWindow* options = GetOptionWindow();
            const bool visible = options != nullptr && IsWindowVisible(options->GetHandle());
            // The toggle is only posted and has not happened yet, so the label is chosen for the
            // state to come: a visible option window is about to be hidden and the button returns
            // to ">>".
            SetDlgItemTextA(m_hwnd, kOptionsButton, visible ? ">>" : "<<");
            PostToMainWindow(kToggleOptions);
        }
        return 1;
    default:
        return 0;
    }
}

int KVWCHistoryWindow::OnNotify(zkCMessage* msg, WPARAM, NMHDR* header)
{
    // A divider's double click fits the column to its texts; the rows are drawn anew.
    if (header != nullptr && (header->code == HDN_DIVIDERDBLCLICKA ||
                              header->code == HDN_DIVIDERDBLCLICKW)) {
        InvalidateRect(GetList(), nullptr, FALSE);
    }
    (void)msg;
    return 0;
}

int KVWCHistoryWindow::OnMessage(zkCMessage* msg)
{
    // The shared info window handling comes first; a message it takes does not reach the cases
    // below.
    if (HandleInfoWindowMessage(*this, msg, kCloseRequest)) {
        return 1;
    }
    switch (msg->message) {
    // A parent gets WM_DESTROY before its children are destroyed, so the list can still be asked
    // for its column widths here.
    case WM_DESTROY:
        SavePlacement(kClassName);
        if (m_list != nullptr) {
            for (int i = 0; i < 4; ++i) {
                const int width = static_cast<int>(
                    SendMessageA(m_list->GetHandle(), LVM_GETCOLUMNWIDTH, i, 0));
                zkCIniEntry(kEnvironmentSection, kColumns[i].key).WriteInt(width);
            }
            HIMAGELIST heights = reinterpret_cast<HIMAGELIST>(
                SendMessageA(m_list->GetHandle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
            if (heights != nullptr) {
                ImageList_Destroy(heights);
            }
        }
        return 0;
    case WM_SIZE:
        Layout(LOWORD(msg->lParam), HIWORD(msg->lParam));
        return 0;
    case WM_MOVE:
        DockOptionWindow();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(msg->lParam);
        // Only changes of the z-order are handled here. Returning 0 leaves the message to default
        // processing, which sends the WM_SIZE and WM_MOVE handled above.
        if ((pos->flags & SWP_NOZORDER) == 0) {
            DockOptionWindow();
        }
        return 0;
    }
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(msg->lParam)->ptMinTrackSize.x = 220;
        return 1;
    case WM_SIZING: {
        // Whole rows: the height snaps to the frame, the bar and a multiple of 18.
        RECT& rect = *reinterpret_cast<RECT*>(msg->lParam);
        const int requested = rect.bottom - rect.top;
        // With m_frameHeight 47 and a requested height of 300, (300 - 47 - 20) / 18 gives 12 rows
        // and a height of 47 + 20 + 216 = 283. A very small request gives 0 rows.
        const int rows = std::max(0, (requested - m_frameHeight - 20) / kRowHeight);
        const int height = m_frameHeight + 20 + kRowHeight * rows;
        const WPARAM edge = msg->wParam;
        // The edge being dragged is the one that snaps; the opposite edge stays where it is.
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
            rect.top = rect.bottom - height;
        } else {
            rect.bottom = rect.top + height;
        }
        msg->result = TRUE;
        return 1;
    }
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(msg->lParam);
        if (measure->CtlType == ODT_LISTVIEW) {
            measure->itemHeight = kRowHeight;
            msg->result = TRUE;
            return 1;
        }
        return 0;
    }
    case kRefresh:
        Refresh();
        return 1;
    case kUpdate:
        UpdateExportButton();
        return 1;
    default:
        return 0;
    }
}

// ---- The option window -------------------------------------------------------------------------

KVWCHistoryOptionWindow::KVWCHistoryOptionWindow(zkCWindow* owner, KVWCHistoryWindow* history)
    : zkCWindow(kClassName, owner, 0), m_history(history)
{
    m_style = WS_POPUP | WS_DLGFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
    m_text = "";
    m_x = 0;
    m_y = 0;
    // A provisional size; Create works out the real one from the check boxes.
    m_width = 40;
    m_height = 40;
}

// Creates the title and one check box per entry of kHistoryOptionBoxes, set from the stored
// options, then places the window beside the history window. Without a history window it goes to
// the work area's corner position derived from 0, 0.
int KVWCHistoryOptionWindow::Create()
{
    KVWCGame* game = g_game;
    if (game == nullptr || zkCWindow::Create() == 0) {
        return 0;
    }
    HFONT font = game->GetFont(FONT_12);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND title = CreateWindowExA(0, "Static", "表示項目", WS_CHILD | WS_VISIBLE, 4, 4, 48, 12,
                                 m_hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1003)),
                                 instance, nullptr);
    SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const uint32_t options = static_cast<uint32_t>(game->settings.historyOption);
    for (int i = 0; i < 28; ++i) {
        HWND box = CreateWindowExA(
            0, "Button", kHistoryOptionBoxes[i].label,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, i % 2 == 0 ? 4 : 76,
            20 + 16 * (i / 2), 66, 14, m_hwnd,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1004 + i)), instance, nullptr);
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageA(box, BM_SETCHECK,
                     (options & kHistoryOptionBoxes[i].bits) != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // The client area just holds the boxes: the right column ends at 76 + 66 = 142, and the 14th
    // row starts at 20 + 16 * 13 = 228 and ends at 242.
    RECT frame{0, 0, 142, 242};
    AdjustWindowRectEx(&frame, m_style, FALSE, m_exStyle);
    int x = 0;
    int y = 0;
    if (m_history != nullptr && m_history->GetHandle() != nullptr) {
        RECT window{};
        GetWindowRect(m_history->GetHandle(), &window);
        POINT clientTop{0, 0};
        ClientToScreen(m_history->GetHandle(), &clientTop);
        x = window.right;
        y = clientTop.y;
    }
    MoveIntoWorkArea(x, y, frame.right - frame.left, frame.bottom - frame.top, 1, false);
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 1;
}

// Applies a click on a check box to the stored options and has the history window refresh itself.
// The id test also keeps the table index within 0 to 27.
int KVWCHistoryOptionWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    KVWCGame* game = g_game;
    if (id < 1004 || id > 1031 || code != BN_CLICKED || game == nullptr) {
        return 0;
    }
    const uint32_t bits = kHistoryOptionBoxes[id - 1004].bits;
    uint32_t options = static_cast<uint32_t>(game->settings.historyOption);
    // An automatic check box has already changed its state when BN_CLICKED arrives, so this reads
    // the new one.
    if (SendDlgItemMessageA(m_hwnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        options |= bits;
    } else {
        options &= ~bits;
    }
    game->settings.historyOption = static_cast<int32_t>(options);
    if (m_history != nullptr && m_history->GetHandle() != nullptr) {
        // Refresh finds that the options differ from its stored m_options and rebuilds the list.
        PostMessageA(m_history->GetHandle(), kRefresh, 0, 0);
    }
    return 1;
}

// Closing only hides the window, so its check boxes survive and it can be shown again without
// being created anew.
int KVWCHistoryOptionWindow::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CLOSE) {
        ShowWindow(m_hwnd, SW_HIDE);
        return 1;
    }
    return 0;
}
