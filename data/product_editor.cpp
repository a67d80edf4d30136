/// @file
/// The production-type editor's windows.
#include "data/product_editor.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/data_path.h"
#include "data/editor_parts.h"
#include "data/master_names.h"
#include "data/text_file.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "framework/record_io.h"
#include "game/game.h"
#include "rules/requests.h"
#include "ui/window_services.h"

namespace {

// Lets the user edit, copy, delete, import and export weapon lists kept in numbered slots, through
// nested modal dialogs. OpenProductTypeEditor takes a named mutex and runs the slot list, whose
// buttons open the copy dialog, the two-list editor or a file dialog. The game object holds the
// stored types: the slot list draws from summaries cached from it and must refresh a row after a
// change, while the editor works on its own copy and hands it back in Save. List rows carry slots,
// type numbers or weapon ids as item data.
constexpr int kListClientWidth = 500;
constexpr int kListClientHeight = 480;
constexpr int kEditClientWidth = 784;
constexpr int kEditClientHeight = 544;
// The slot list is 484 wide, so this leaves 16 for the scroll bar. The source rectangles in its
// DrawItem add up to the same 468 and must change with it.
constexpr int kSlotRowWidth = 468;
constexpr int kSlotRowHeight = 20;
constexpr int kWeaponRowHeight = 18;
// Twenty rows of 18 pixels make the weapon lists 360 high. SetWeapons uses the same count to find
// the last useful top row.
constexpr int kVisibleWeaponRows = 20;
constexpr int kTypeRowWidth = 318;
constexpr int kCandidateRowWidth = 362;
// Size of the index buffer in SelectedWeapons, so one move takes at most 2000 rows; selected rows
// beyond that stay in their list.
constexpr int kMostMovedRows = 2000;
constexpr COLORREF kYellow = PALETTERGB(255, 255, 0);

bool Ask(HWND owner, const std::string& text)
{
    return zkMessageBox(owner, text.c_str(), "確認", MB_YESNO) == IDYES;
}

/// The folder of the exchange files: the ini value, else the program's "data" folder.
std::string UserProductFolder()
{
    std::string fallback;
    BuildDataPath(fallback, "data", DATA_PATH_BASE);
    std::string folder;
    zkCIniEntry("Environment", "UserProductPath").ReadStdString(folder);
    // An empty entry counts as unset, which is also what RememberFolder stores for a path without
    // a folder.
    return folder.empty() ? fallback : folder;
}

void RememberFolder(const char* path)
{
    std::string folder(path);
    const int slash = FindLastBackslash(path);
    folder = slash >= 0 ? folder.substr(0, static_cast<size_t>(slash) + 1) : std::string();
    zkCIniEntry("Environment", "UserProductPath").WriteString(folder.c_str());
}

/// A file dialog of the editor; @p path holds the proposed name and receives the chosen one.
bool ChooseFile(HWND owner, bool save, const char* title, const char* filter, const char* extension,
                const std::string& folder, char (&path)[MAX_PATH])
{
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = extension;
    // The dialog is not asked to confirm overwriting, so Export and ExportText test for an
    // existing file and ask themselves.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE;
    if (!save) {
        // A typed name of a file that does not exist is refused with the game's own warning.
        dialog.Flags |= OFN_ENABLEHOOK;
        dialog.lpfnHook = FileMustExistHook;
    }
    // Cancelling and a failure of the dialog both give false, so the callers just return without a
    // message.
    return (save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)) != FALSE;
}

// The dialog reads pairs of label and pattern until it meets an empty string. The written \0 ends
// the pattern and the literal's own terminator supplies that empty string, so the last \0 must
// stay.
constexpr char kUpdFilter[] = "ユーザ定義生産タイプ(*.upd)\0*.upd\0";
constexpr char kTextFilter[] = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)\0*.txt\0";

} // namespace

// ---------------------------------------------------------------------------------------------
// List boxes.

KVWCProductSlotListBox::KVWCProductSlotListBox(KVWCProductListWindow* list)
    : zkCListBox(list, PRODUCT_LIST,
                 LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
      m_list(list)
{
    // DrawItem repeats the position 8, 36 when it cuts the row's background out of the window
    // picture, so moving the list means changing those rectangles too.
    CreateAt(8, 36, 484, 400);
    SendMessageA(GetHandle(), LB_SETITEMHEIGHT, 0, kSlotRowHeight);
}

void KVWCProductSlotListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Windows passes item -1 when it wants the focus drawn in an empty list; there is no item data
    // to read then.
    if (item->itemID == static_cast<UINT>(-1)) {
        return;
    }
    const int slot = static_cast<int>(item->itemData);
    const RECT& r = item->rcItem;
    // The row is drawn off screen in the target's colours, then copied.
    zkCDC target(item->hDC);
    zkCMemoryDC canvas(item->hDC);
    zkCBitmap row(target, kSlotRowWidth, kSlotRowHeight);
    canvas.Select(row.GetHandle());
    HDC dc = canvas.GetHandle();
    const zkCBitmap* background = m_list->GetBackground();
    const zkCBitmap* sheet = m_list->GetButtonSheet();
    // The highlight strip on the sheet is 464 wide, so the last 4 pixels of the 468 come from the
    // background, x 472 to 476. Without both pictures the row falls through to a plain strip or a
    // filled rectangle.
    if ((item->itemState & ODS_SELECTED) != 0 && sheet != nullptr && background != nullptr) {
        canvas.DrawBitmap(0, 0, *sheet, RECT{0, 280, 464, 300});
        canvas.DrawBitmap(464, 0, *background, RECT{472, 36, 476, 56});
    } else if (background != nullptr) {
        // The strip is that of the first row, whatever row is drawn, so the background behind the
        // list has to look alike at each row height.
        canvas.DrawBitmap(0, 0, *background, RECT{8, 36, 476, 56});
    } else {
        canvas.FillRectangle(0, 0, kSlotRowWidth - 1, kSlotRowHeight - 1,
                             (item->itemState & ODS_SELECTED) != 0 ? RGB(96, 96, 96) : 0);
    }
    const KVWCProductRowSummary& summary = m_list->GetSummary(slot);
    // A slot is treated as free when its name is empty; its columns then show dashes in place of
    // the numbers.
    const bool empty = summary.name[0] == '\0';
    DrawRowText(dc, empty ? "--------------------------------" : summary.name, RECT{8, 4, 92, 16},
                DT_LEFT);
    char text[16];
    for (int i = 0; i <= kProductDomainCount; ++i) {
        const int value = i == 0 ? summary.weaponCount : summary.domainCounts[i - 1];
        std::snprintf(text, sizeof text, "%4d", value);
        // Column 0 is the weapon count at x 125 to 149. The domain columns follow 40 pixels apart:
        // i = 1 gives 169 to 193 and i = 2 gives 209 to 233. The domain array has no entry for the
        // count, hence the i - 1 above.
        const RECT box =
            i == 0 ? RECT{125, 4, 149, 16} : RECT{132 + 40 * i - 3, 4, 132 + 40 * i + 21, 16};
        DrawRowText(dc, empty ? "----" : text, box, DT_RIGHT);
    }
    std::snprintf(text, sizeof text, "%8d", summary.totalCost);
    DrawRowText(dc, empty ? "--------" : text, RECT{408, 4, 456, 16}, DT_RIGHT);
    BitBlt(item->hDC, r.left, r.top, kSlotRowWidth, kSlotRowHeight, dc, 0, 0, SRCCOPY);
}

// One class serves both lists of the edit dialog. The candidates flag chooses the place, the row
// width, the highlight strip and whether the cost column is drawn. Extended selection lets several
// rows be moved at once.
KVWCProductWeaponListBox::KVWCProductWeaponListBox(KVWCProductEditDialog* dialog, int id,
                                                   bool candidates)
    : zkCListBox(dialog, static_cast<UINT_PTR>(id),
                 LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_EXTENDEDSEL |
                     WS_VSCROLL | WS_TABSTOP),
      m_dialog(dialog),
      m_candidates(candidates),
      m_rowWidth(candidates ? kCandidateRowWidth : kTypeRowWidth)
{
    // The lists stand at x 8 or 438 and y 140, and DrawItem uses the same numbers to find the
    // picture behind a row. The scroll bar's width is added on top, so the client area stays as
    // wide as a row.
    CreateAt(candidates ? 8 : 438, 140, m_rowWidth + GetSystemMetrics(SM_CXVSCROLL),
             kVisibleWeaponRows * kWeaponRowHeight);
    SendMessageA(GetHandle(), LB_SETITEMHEIGHT, 0, kWeaponRowHeight);
}

KVWCProductCandidateListBox::KVWCProductCandidateListBox(KVWCProductEditDialog* dialog)
    : KVWCProductWeaponListBox(dialog, PRODUCT_CANDIDATES, true)
{
}

void KVWCProductWeaponListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    if (item->itemID == static_cast<UINT>(-1)) {
        return;
    }
    // Item data is the weapon id plus one, as SetWeapons stores it.
    const int id = static_cast<int>(item->itemData) - 1;
    const KVWCWeapon* weapon = g_game->GetWeapon(id);
    const RECT& r = item->rcItem;
    // The row is drawn off screen in the target's colours, then copied.
    zkCDC target(item->hDC);
    zkCMemoryDC canvas(item->hDC);
    zkCBitmap row(target, m_rowWidth, kWeaponRowHeight);
    canvas.Select(row.GetHandle());
    HDC dc = canvas.GetHandle();
    const zkCBitmap* background = m_dialog->GetBackground();
    const zkCBitmap* sheet = m_dialog->GetButtonSheet();
    if ((item->itemState & ODS_SELECTED) != 0 && sheet != nullptr) {
        // The two highlight strips lie one below the other on the sheet: 144 to 162 for the type
        // list, 162 to 180 for the wider candidate list.
        const int top = m_candidates ? 162 : 144;
        canvas.DrawBitmap(0, 0, *sheet, RECT{0, top, m_rowWidth, top + kWeaponRowHeight});
    } else if (background != nullptr) {
        // The item rectangle is relative to the list, so the list's own offset is added to reach
        // the window picture. A row at top 36 in the type list copies y 176 to 194 from x 438, and
        // the picture runs on unbroken behind the rows.
        const int left = m_candidates ? 8 : 438;
        canvas.DrawBitmap(
            0, 0, *background,
            RECT{left, r.top + 140, left + m_rowWidth, r.top + 140 + kWeaponRowHeight});
    } else {
        canvas.FillRectangle(0, 0, m_rowWidth - 1, kWeaponRowHeight - 1,
                             (item->itemState & ODS_SELECTED) != 0 ? RGB(96, 96, 96) : 0);
    }
    // An id the game does not know still gets its background, but no icon or text.
    if (weapon != nullptr) {
        if (const zkCBitmap* icons = g_game->GetSharedBitmap(SHARED_CATEGORY)) {
            // The icons are 16 pixels square and taken from the second line of the sheet; column 3
            // is cut from x 48 to 64, y 16 to 32.
            const int column = weapon->GetIconKind(true);
            canvas.DrawBitmapTransparent(2, 1, *icons, RECT{16 * column, 16, 16 * column + 16, 32},
                                         kKeyMagenta);
        }
        const COLORREF colour = id >= 10000 ? kYellow : PALETTERGB(255, 255, 255);
        DrawRowText(dc, WeaponKindName(weapon->kind), RECT{20, 3, 116, 15}, DT_LEFT, colour);
        DrawRowText(dc, weapon->name, RECT{122, 3, 314, 15}, DT_LEFT, colour);
        if (m_candidates) {
            char text[16];
            std::snprintf(text, sizeof text, "%5d", ProductWeaponCost(*weapon));
            DrawRowText(dc, text, RECT{322, 3, 358, 15}, DT_RIGHT, colour);
        }
    }
    BitBlt(item->hDC, r.left, r.top, m_rowWidth, kWeaponRowHeight, dc, 0, 0, SRCCOPY);
}

int KVWCProductWeaponListBox::OnMessage(zkCMessage* msg)
{
    // The rows copy the background behind them, so a scroll repaints them all.
    static const UINT wheelMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // The number of a registered message is known only at run time, so it cannot be a case label
    // below and is compared first.
    if (msg->message == wheelMessage) {
        msg->result =
            CallWindowProcA(m_previousProc, GetHandle(), msg->message, msg->wParam, msg->lParam);
        InvalidateRect(GetHandle(), nullptr, FALSE);
        return 1;
    }
    switch (msg->message) {
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN: {
        // The list box's own procedure runs before the repaint is asked for, so the rows are
        // redrawn at their new places. Its result is handed on, and 1 is returned so that the
        // message is not passed to the list a second time.
        const LRESULT result =
            CallWindowProcA(m_previousProc, GetHandle(), msg->message, msg->wParam, msg->lParam);
        InvalidateRect(GetHandle(), nullptr, FALSE);
        msg->result = result;
        return 1;
    }
    default:
        return zkCListBox::OnMessage(msg);
    }
}

// Returns the ids in row order. Move depends on this to keep the remaining rows sorted without
// sorting them again.
std::vector<int> KVWCProductWeaponListBox::Weapons() const
{
    std::vector<int> ids;
    const int count = static_cast<int>(SendMessageA(GetHandle(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        ids.push_back(static_cast<int>(SendMessageA(GetHandle(), LB_GETITEMDATA, i, 0)) - 1);
    }
    return ids;
}

std::vector<int> KVWCProductWeaponListBox::SelectedWeapons() const
{
    std::vector<int> rows(kMostMovedRows);
    // The call returns how many indexes it wrote. An error gives -1, for which the loop below does
    // not run and the result is empty.
    const int count = static_cast<int>(SendMessageA(GetHandle(), LB_GETSELITEMS, kMostMovedRows,
                                                    reinterpret_cast<LPARAM>(rows.data())));
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(static_cast<int>(SendMessageA(GetHandle(), LB_GETITEMDATA, rows[i], 0)) - 1);
    }
    return ids;
}

void KVWCProductWeaponListBox::SetWeapons(const std::vector<int>& ids)
{
    HWND list = GetHandle();
    // The top row has to be read before LB_RESETCONTENT, which throws away the rows, the selection
    // and the scroll position.
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int id : ids) {
        // An owner-drawn list without LBS_HASSTRINGS stores this value itself as the item data. Id
        // 0 becomes 1, and DrawItem, Weapons and SelectedWeapons each take the one off again.
        SendMessageA(list, LB_ADDSTRING, 0, id + 1);
    }
    // The list keeps its top row as far as the rows reach.
    const int count = static_cast<int>(ids.size());
    // With an old top of 30 and 45 rows, the top becomes min(30, 25) = 25, which fills the view to
    // the last row. With 12 rows the difference is -8 and the outer max makes it 0.
    SendMessageA(list, LB_SETTOPINDEX,
                 std::max(0, std::min(static_cast<int>(top), count - kVisibleWeaponRows)), 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------
// The list window.

KVWCProductListWindow::KVWCProductListWindow(zkCWindow* owner, int mode)
    : zkCModalDialog(MAKEINTRESOURCEA(kProductListTemplate), owner),
      m_mode(mode),
      m_background(LoadPictureQuietly("slot_type.bmp")),
      m_buttons(LoadPictureQuietly("edit_btn.bmp"))
{
    // The summaries are filled before the window exists, because the rows are drawn from them as
    // soon as the list appears.
    for (int slot = 0; slot < kUserProductSlots; ++slot) {
        RefreshRow(slot);
    }
}

KVWCProductListWindow::~KVWCProductListWindow() = default;

int KVWCProductListWindow::Run()
{
    Create();
    return m_result == 1 ? 1 : 0;
}

// Copies what the row shows out of the game's type. The cache does not follow later changes, so
// whoever changes a slot must call this again, normally through RepaintRow.
void KVWCProductListWindow::RefreshRow(int slot)
{
    const KVWCProductType* type = g_game->GetProductionType(kFirstUserProductNumber + slot);
    m_summaries[slot] =
        type != nullptr ? SummariseProductType(*type, *g_game) : KVWCProductRowSummary();
}

int KVWCProductListWindow::OnInitDialog()
{
    CentreOverOwner(*this, kListClientWidth, kListClientHeight);
    RestorePlacement("ProductList", false, 1);
    m_slots = std::make_unique<KVWCProductSlotListBox>(this);
    // The list is not sorted, so row index, item data and slot are the same number. OnCommand
    // relies on this when it takes the current row as m_selected.
    for (int slot = 0; slot < kUserProductSlots; ++slot) {
        SendMessageA(m_slots->GetHandle(), LB_ADDSTRING, 0, slot);
    }
    // LB_SETCURSEL sends no LBN_SELCHANGE, so OnCommand does not set m_selected here; the member
    // must already agree with row 0 when UpdateButtons runs.
    SendMessageA(m_slots->GetHandle(), LB_SETCURSEL, 0, 0);
    if (m_mode == PRODUCT_MODE_EDIT) {
        m_controls.push_back(
            std::make_unique<KVWCEditBtn96x24Button>(this, 0, PRODUCT_TEXT, 8, 448));
        m_controls.push_back(
            std::make_unique<KVWCEditBtn72x24ButtonB>(this, 1, PRODUCT_COPY, 136, 448));
        m_controls.push_back(
            std::make_unique<KVWCEditBtn72x24Button>(this, 1, PRODUCT_DELETE, 312, 448));
    }
    // The same button id edits, imports or exports depending on the mode; only its picture and
    // place differ. Outside edit mode it takes x 312, where the delete button would otherwise
    // stand.
    const int actionCell =
        m_mode == PRODUCT_MODE_EDIT ? 0 : (m_mode == PRODUCT_MODE_IMPORT ? 3 : 4);
    m_controls.push_back(std::make_unique<KVWCEditBtn72x24Button>(
        this, actionCell, PRODUCT_ACTION, m_mode == PRODUCT_MODE_EDIT ? 224 : 312, 448));
    m_controls.push_back(
        std::make_unique<KVWCEditBtn72x24Button>(this, 2, PRODUCT_CLOSE, 400, 448));
    UpdateButtons();
    return 1;
}

void KVWCProductListWindow::UpdateButtons()
{
    const bool named = SlotHasName();
    auto enable = [this](int id, bool on) {
        // Text, copy and delete buttons are created in edit mode alone, so a missing control is
        // skipped in the other modes.
        if (HWND button = GetDlgItem(GetHandle(), id)) {
            EnableWindow(button, on);
        }
    };
    enable(PRODUCT_TEXT, named);
    // Copying is offered only for a slot without a name, so it does not replace a named type. Text
    // output and deletion need a named one, and so does the action button when exporting; editing
    // and importing also work on a free slot.
    enable(PRODUCT_COPY, !named);
    enable(PRODUCT_DELETE, named);
    enable(PRODUCT_ACTION, m_mode != PRODUCT_MODE_EXPORT || named);
}

// The step to take after the game's data for the selected slot has changed: the summary is renewed
// first, because both the drawing and the button states that follow describe the new content.
void KVWCProductListWindow::RepaintRow()
{
    RefreshRow(m_selected);
    InvalidateRect(m_slots->GetHandle(), nullptr, FALSE);
    UpdateButtons();
}

void KVWCProductListWindow::RunAction()
{
    switch (m_mode) {
    case PRODUCT_MODE_EDIT:
        // The editor stores its work in the game itself, so nothing is passed back here. A result
        // of 1 means that the slot may have changed and its summary must be read again.
        if (KVWCProductEditDialog(this, m_selected).Run() == 1) {
            RepaintRow();
        }
        break;
    case PRODUCT_MODE_IMPORT:
        Import();
        break;
    default:
        if (SlotHasName()) {
            Export();
        }
        break;
    }
}

void KVWCProductListWindow::Delete()
{
    const std::string text =
        std::string("生産タイプ[ ") + m_summaries[m_selected].name + " ]を削除しますか？";
    if (Ask(GetHandle(), text)) {
        g_game->DeleteProductType(kFirstUserProductNumber + m_selected);
        RepaintRow();
    }
}

void KVWCProductListWindow::CopyInto()
{
    KVWCProductCopyDialog copy(this);
    if (copy.Run() == 1) {
        // The source is read from the dialog object after its window has closed, so the object has
        // to outlive Run. Source and target are both production type numbers, not slots.
        g_game->CopyProductType(kFirstUserProductNumber + m_selected, copy.GetSource());
        RepaintRow();
    }
}

void KVWCProductListWindow::Import()
{
    // The question comes before the file dialog, and a free slot is filled without asking.
    if (SlotHasName() && !Ask(GetHandle(), "既存の生産タイプに上書きしますか？")) {
        return;
    }
    char path[MAX_PATH] = {};
    if (!ChooseFile(GetHandle(), false, "ユーザ定義生産タイプ読込", kUpdFilter, "upd",
                    UserProductFolder(), path)) {
        return;
    }
    // The folder is remembered once a file is chosen, even if the import then fails.
    RememberFolder(path);
    const int result = g_game->ImportProductType(path, kFirstUserProductNumber + m_selected);
    // Result 0 gives the warning that the file is not of this kind, and 1 means that the slot was
    // filled and the types are saved. Any other result ends without a message and leaves the row
    // as it was.
    if (result == 0) {
        zkMessageBox(GetHandle(), "選択されたファイルはユーザ定義生産タイプデータではありません。",
                     "警告", MB_OK);
    } else if (result == 1) {
        g_game->SaveUserProductTypes();
        RepaintRow();
    }
}

void KVWCProductListWindow::Export()
{
    char path[MAX_PATH] = {};
    // The type's name is offered as the file name without an extension; the dialog adds upd when
    // the user types none.
    std::snprintf(path, sizeof path, "%s", m_summaries[m_selected].name);
    if (!ChooseFile(GetHandle(), true, "ユーザ定義生産タイプ書出", kUpdFilter, "upd",
                    UserProductFolder(), path)) {
        return;
    }
    if (FileExists(path) &&
        !Ask(GetHandle(), "同じ名前のファイルが存在しています。\n上書きしますか？")) {
        return;
    }
    RememberFolder(path);
    g_game->ExportProductType(path, kFirstUserProductNumber + m_selected);
}

void KVWCProductListWindow::ExportText()
{
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof path, "%s.txt", m_summaries[m_selected].name);
    std::string folder;
    BuildDataPath(folder, "data", DATA_PATH_BASE);
    if (!ChooseFile(GetHandle(), true, "兵器リストの出力", kTextFilter, "txt", folder, path)) {
        return;
    }
    if (FileExists(path) &&
        !Ask(GetHandle(), "同じ名前のファイルが存在しています。\n上書きしますか？")) {
        return;
    }
    // The type is looked up by number, slot plus the first user number, and the text is built
    // completely before the file is touched.
    const KVWCProductType* type = g_game->GetProductionType(kFirstUserProductNumber + m_selected);
    if (type == nullptr) {
        return;
    }
    const std::string text = ProductWeaponListText(*type, *g_game);
    try {
        // Written whole beside the old file, which it replaces only then.
        WriteFileReplacing(path, [&](zkCFile& file) {
            file.WriteExact(text.data(), static_cast<uint32_t>(text.size()));
        });
    } catch (zkCError* error) {
        delete error; // a file that cannot be written is left as it was
    }
}

int KVWCProductListWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    switch (id) {
    case PRODUCT_LIST:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            // The row is read back from the list and m_selected updated before a double click is
            // acted on, so the action works on the row just clicked.
            const LRESULT row = SendMessageA(m_slots->GetHandle(), LB_GETCURSEL, 0, 0);
            if (row != LB_ERR) {
                m_selected = static_cast<int>(row);
                UpdateButtons();
            }
            // A double click stands for the action button and obeys its state: in export mode it
            // does nothing on a free slot.
            if (code == LBN_DBLCLK && IsWindowEnabled(GetDlgItem(GetHandle(), PRODUCT_ACTION))) {
                RunAction();
            }
        }
        return 1;
    case PRODUCT_ACTION:
        RunAction();
        return 1;
    case PRODUCT_DELETE:
        Delete();
        return 1;
    case PRODUCT_COPY:
        CopyInto();
        return 1;
    case PRODUCT_TEXT:
        ExportText();
        return 1;
    case PRODUCT_CLOSE:
        EndDialogWith(*this, 1);
        return 1;
    case IDCANCEL:
        EndDialogWith(*this, 0);
        return 1;
    default:
        return 0;
    }
}

int KVWCProductListWindow::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_DESTROY) {
        // The placement is saved while the window still exists and its position can be read.
        SavePlacement("ProductList");
        return 0;
    }
    if (msg->message == WM_CTLCOLORLISTBOX) {
        // The list's area that no row covers is filled with black.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        return 1;
    }
    return HandleEditorFrame(*this, m_background.get(), msg) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// The copy dialog.

KVWCProductCopyDialog::KVWCProductCopyDialog(zkCWindow* list)
    : zkCModalDialog(MAKEINTRESOURCEA(kProductCopyTemplate), list)
{
}

KVWCProductCopyDialog::~KVWCProductCopyDialog() = default;

int KVWCProductCopyDialog::Run()
{
    Create();
    return m_result == 1 ? 1 : 0;
}

int KVWCProductCopyDialog::OnInitDialog()
{
    CentreOverOwner(*this, 268, 246);
    m_text = std::make_unique<zkCStatic>(this, 1027);
    m_text->CreateWithText("複製元となる生産タイプを選択してください。", 8, 8, 252, 12);
    m_list = std::make_unique<zkCListBox>(this, PRODUCT_COPY_LIST,
                                          LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    m_list->CreateAt(8, 24, 252, 184);
    m_ok = std::make_unique<zkCButton>(this, PRODUCT_COPY_OK, WS_TABSTOP);
    m_ok->CreateWithText("OK", 92, 216, 80, 22);
    m_cancel = std::make_unique<zkCButton>(this, PRODUCT_COPY_CANCEL, WS_TABSTOP);
    m_cancel->CreateWithText("CANCEL", 180, 216, 80, 22);
    for (HWND control :
         {m_text->GetHandle(), m_list->GetHandle(), m_ok->GetHandle(), m_cancel->GetHandle()}) {
        SetGameFont(control, FONT_12);
    }
    // Unnamed types are left out, so row and type number drift apart: if number 1 has no name, row
    // 1 holds number 2. The number is therefore kept as item data and read back in OnCommand.
    HWND list = m_list->GetHandle();
    auto add = [list](int number) {
        const KVWCProductType* type = g_game->GetProductionType(number);
        if (type == nullptr || type->name[0] == '\0') {
            return;
        }
        // The stored name need not end with a zero when it fills its field. The zeroed buffer adds
        // one, as long as the field stays shorter than 34 bytes.
        char name[34] = {};
        std::memcpy(name, type->name, sizeof type->name);
        const LRESULT item = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(item), number);
    };
    // System types come first under numbers from 0, then the user slots from
    // kFirstUserProductNumber on.
    const int systemCount = static_cast<int>(g_game->GetSystemProductTypes().size());
    for (int number = 0; number < systemCount; ++number) {
        add(number);
    }
    for (int slot = 0; slot < kUserProductSlots; ++slot) {
        add(kFirstUserProductNumber + slot);
    }
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    return 1;
}

int KVWCProductCopyDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    switch (id) {
    case PRODUCT_COPY_LIST:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            const LRESULT row = SendMessageA(m_list->GetHandle(), LB_GETCURSEL, 0, 0);
            if (row != LB_ERR) {
                m_source =
                    static_cast<int>(SendMessageA(m_list->GetHandle(), LB_GETITEMDATA, row, 0));
            }
            if (code == LBN_DBLCLK) {
                m_result = 1;
                Destroy();
            }
        }
        return 1;
    case IDOK:
    case PRODUCT_COPY_OK:
        EndDialogWith(*this, 1);
        return 1;
    case IDCANCEL:
    case PRODUCT_COPY_CANCEL:
        EndDialogWith(*this, 0);
        return 1;
    default:
        return 0;
    }
}

int KVWCProductCopyDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_RBUTTONDOWN:
        EndDialogWith(*this, 0);
        return 1;
    case WM_MOVING:
        // For WM_MOVING lParam points to the proposed window rectangle, which is corrected in
        // place while the user drags.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The edit dialog.

KVWCProductEditDialog::KVWCProductEditDialog(zkCWindow* list, int slot)
    : zkCModalDialog(MAKEINTRESOURCEA(kProductListTemplate), list),
      m_slot(slot),
      m_working(),
      m_background(LoadPictureQuietly("edit_bg.bmp")),
      m_buttons(LoadPictureQuietly("edit_btn.bmp"))
{
    if (const KVWCProductType* type = g_game->GetProductionType(kFirstUserProductNumber + slot)) {
        // The dialog edits this copy, so adding and removing weapons does not touch the game until
        // Save. For a slot without a type the value-initialised object stays.
        m_working = *type;
    }
}

KVWCProductEditDialog::~KVWCProductEditDialog() = default;

int KVWCProductEditDialog::Run()
{
    Create();
    return m_result == 1 ? 1 : 0;
}

int KVWCProductEditDialog::OnInitDialog()
{
    CentreOverOwner(*this, kEditClientWidth, kEditClientHeight);
    RestorePlacement("ProductEdit", false, 1);
    m_name = std::make_unique<zkCEdit>(this, PRODUCT_NAME, ES_AUTOHSCROLL | WS_TABSTOP);
    m_name->CreateAt(113, 16, 110, 16);
    SetGameFont(m_name->GetHandle(), FONT_12);
    SendMessageA(m_name->GetHandle(), EM_LIMITTEXT, 14, 0);
    // The name becomes the proposed file name when the list window exports the type, and most of
    // these characters cannot stand in one.
    m_name->SetForbiddenChars(".\\/:;*?\"<>|");
    m_kindFilter = std::make_unique<zkCComboBox>(this, PRODUCT_KIND_FILTER,
                                                 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    m_kindFilter->CreateAt(112, 40, 180, 256);
    SetGameFont(m_kindFilter->GetHandle(), FONT_14);
    HWND kinds = m_kindFilter->GetHandle();
    // Some weapon kinds are left out of the filter, so the combo index is not the kind. The kind
    // is stored as item data, and OnCommand reads it from there.
    auto addKind = [kinds](const char* text, int data) {
        const LRESULT item = SendMessageA(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(kinds, CB_SETITEMDATA, static_cast<WPARAM>(item), data);
    };
    addKind("全兵器タイプ", kProductAnyKind);
    for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind) {
        if (kind != WEAPON_KIND_WARHEAD && kind != WEAPON_KIND_HEADQUARTERS &&
            g_game->IsWeaponKindListed(kind)) {
            addKind(WeaponKindName(kind), kind);
        }
    }
    SendMessageA(kinds, CB_SETCURSEL, 0, 0);
    static const int kDomainX[kProductDomainCount] = {8, 56, 104, 152, 200, 248};
    for (int d = 0; d < kProductDomainCount; ++d) {
        auto button = std::make_unique<KVWCEditBtnIndexedButton>(this, d, PRODUCT_FIRST_DOMAIN + d,
                                                                 kDomainX[d], 68);
        // The domain buttons all start pressed, so m_domains has to begin with the bits of these
        // domains set for the first filling of the lists to agree with them.
        button->SetLatched(true);
        m_controls.push_back(std::move(button));
    }
    // The ids of each sort group are consecutive and their offset is the sort key: OnCommand
    // subtracts the first id. The candidates have three keys and the type list two, matching the
    // columns they draw.
    const struct {
        int cell, id, x, y;
    } buttons[] = {
        {13, PRODUCT_SORT_CANDIDATE_KIND, 8, 120},
        {14, PRODUCT_SORT_CANDIDATE_KIND + 1, 126, 120},
        {15, PRODUCT_SORT_CANDIDATE_KIND + 2, 326, 120},
        {11, PRODUCT_SORT_TYPE_KIND, 438, 120},
        {12, PRODUCT_SORT_TYPE_KIND + 1, 556, 120},
        {7, PRODUCT_DELETE, 128, 506},
        {6, PRODUCT_ADD, 248, 506},
        {8, PRODUCT_DETAILS, 408, 506},
        {9, PRODUCT_SAVE, 568, 506},
        {10, PRODUCT_EDIT_CLOSE, 680, 506},
    };
    for (const auto& b : buttons) {
        m_controls.push_back(
            std::make_unique<KVWCEditBtnIndexedButton>(this, b.cell, b.id, b.x, b.y));
    }
    m_candidates = std::make_unique<KVWCProductCandidateListBox>(this);
    m_typeList = std::make_unique<KVWCProductWeaponListBox>(this, PRODUCT_LIST, false);
    // Setting the text makes the edit control send EN_UPDATE at once. The guard keeps OnCommand
    // from taking that for a change by the user, which would enable saving on an untouched type.
    m_nameGuard = true;
    char name[34] = {};
    std::memcpy(name, m_working.name, sizeof m_working.name);
    SetWindowTextA(m_name->GetHandle(), name);
    m_nameGuard = false;
    FillLists();
    DrawTotals();
    return 1;
}

void KVWCProductEditDialog::FillTypeList()
{
    std::vector<int> ids = ProductTypeWeapons(m_working, *g_game, m_domains, m_kind);
    SortProductWeapons(ids, m_typeKey, m_typeDescending, *g_game);
    m_typeList->SetWeapons(ids);
    // Refilling drops the selection, so no list is active until a row is clicked again and the
    // details button goes off. FillLists updates the buttons afterwards for this reason.
    m_activeList = -1;
}

void KVWCProductEditDialog::FillCandidates()
{
    std::vector<int> ids = ProductCandidates(m_working, *g_game, m_domains, m_kind);
    SortProductWeapons(ids, m_candidateKey, m_candidateDescending, *g_game);
    m_candidates->SetWeapons(ids);
}

// Rebuilds both lists from m_working with the present filters and sort keys. Weapons already moved
// are kept, since Move records them in m_working, but the selections are lost.
void KVWCProductEditDialog::FillLists()
{
    FillTypeList();
    FillCandidates();
    for (int key = 0; key < 3; ++key) {
        // The type list has sort buttons for keys 0 and 1 only, while the candidates also have key
        // 2.
        if (key < 2) {
            if (auto* b = dynamic_cast<zkCOwnerDrawButton*>(
                    FromHandle(GetDlgItem(GetHandle(), PRODUCT_SORT_TYPE_KIND + key)))) {
                b->SetLatched(key == m_typeKey);
                InvalidateRect(b->GetHandle(), nullptr, FALSE);
            }
        }
        if (auto* b = dynamic_cast<zkCOwnerDrawButton*>(
                FromHandle(GetDlgItem(GetHandle(), PRODUCT_SORT_CANDIDATE_KIND + key)))) {
            b->SetLatched(key == m_candidateKey);
            InvalidateRect(b->GetHandle(), nullptr, FALSE);
        }
    }
    UpdateButtons();
}

void KVWCProductEditDialog::Sort(bool candidates, int key)
{
    int& current = candidates ? m_candidateKey : m_typeKey;
    bool& descending = candidates ? m_candidateDescending : m_typeDescending;
    // Choosing the current key again turns the order round; another key starts ascending. From key
    // 1 ascending, pressing 1 gives descending, and pressing 0 after that gives key 0 ascending.
    descending = key == current ? !descending : false;
    current = key;
    FillLists();
}

// Moves the selected rows without rebuilding the lists from the game. The list that gives rows up
// keeps its order and is not sorted again, while the receiving list gets them at its end and is
// then sorted by its own key.
void KVWCProductEditDialog::Move(bool add)
{
    KVWCProductWeaponListBox& from = add ? *m_candidates : *m_typeList;
    KVWCProductWeaponListBox& to = add ? *m_typeList : *m_candidates;
    // The ids are copied out first, because SetWeapons below clears the selection they come from.
    const std::vector<int> moved = from.SelectedWeapons();
    if (moved.empty()) {
        return;
    }
    for (int id : moved) {
        m_working.SetWeapon(id, add);
    }
    std::vector<int> rest;
    for (int id : from.Weapons()) {
        if (std::find(moved.begin(), moved.end(), id) == moved.end()) {
            rest.push_back(id);
        }
    }
    from.SetWeapons(rest);
    std::vector<int> other = to.Weapons();
    other.insert(other.end(), moved.begin(), moved.end());
    const bool toCandidates = !add;
    SortProductWeapons(other, toCandidates ? m_candidateKey : m_typeKey,
                       toCandidates ? m_candidateDescending : m_typeDescending, *g_game);
    to.SetWeapons(other);
    m_modified = true;
    UpdateButtons();
    DrawTotals();
}

void KVWCProductEditDialog::UpdateButtons()
{
    auto enable = [this](int id, bool on) { EnableWindow(GetDlgItem(GetHandle(), id), on); };
    auto selected = [](const KVWCProductWeaponListBox& list) {
        // LB_ERR is negative and so counts as nothing selected.
        return SendMessageA(list.GetHandle(), LB_GETSELCOUNT, 0, 0) > 0;
    };
    enable(PRODUCT_SAVE, m_modified);
    enable(PRODUCT_ADD, selected(*m_candidates));
    enable(PRODUCT_DELETE, selected(*m_typeList));
    enable(PRODUCT_DETAILS, m_activeList != -1);
}

void KVWCProductEditDialog::DrawTotals()
{
    // The figures are drawn into the background picture itself, so without that picture there is
    // nowhere to show them.
    if (m_background == nullptr) {
        return;
    }
    const KVWCProductTotals totals = ProductTotals(m_working, *g_game);
    zkCMemoryDC canvas(nullptr);
    canvas.Select(m_background->GetHandle());
    std::string path;
    BuildDataPath(path, "edit_bg.bmp", DATA_PATH_BMP);
    zkCBitmap clean;
    try {
        // The old figures are part of the picture by now. The 384 by 36 patch they cover is read
        // afresh from the file and laid over them before the new ones are drawn.
        clean.LoadFilePart(path.c_str(), 388, 38, 772, 74);
        canvas.DrawBitmap(388, 38, clean, RECT{0, 0, 384, 36});
    } catch (zkCError* error) {
        delete error;
    }
    char text[16];
    for (int c = 0; c <= kProductDomainCount; ++c) {
        // x is the right edge of a column. Column 0 ends at 436 and its cost begins at 388; column
        // 6 ends at 772. The patch and the repainted strip span exactly 388 to 772, so a change to
        // the spacing must reach them too.
        const int x = 436 + 56 * c;
        std::snprintf(text, sizeof text, "%4d", totals.counts[c]);
        DrawRowText(canvas.GetHandle(), text, RECT{x - 24, 38, x, 50}, DT_RIGHT);
        std::snprintf(text, sizeof text, "%8d", totals.costs[c]);
        DrawRowText(canvas.GetHandle(), text, RECT{x - 48, 62, x, 74}, DT_RIGHT);
    }
    const RECT strip = {388, 38, 772, 74};
    InvalidateRect(GetHandle(), &strip, FALSE);
}

void KVWCProductEditDialog::Save()
{
    char text[64] = {};
    GetWindowTextA(m_name->GetHandle(), text, sizeof text);
    std::string name;
    // A name of nothing but spaces is trimmed to empty and refused; the type then stays unsaved
    // and still counts as modified.
    TrimTrailingSpaces(name, text);
    if (name.empty()) {
        zkMessageBox(GetHandle(), "生産タイプ名を入力してください。", "注意", MB_OK);
        return;
    }
    CopyTextField(m_working.name, sizeof m_working.name, name.c_str());
    // This call takes the slot, unlike GetProductionType, which takes the slot plus
    // kFirstUserProductNumber. The game's copy is set before the types are written to disk.
    g_game->SetUserProductType(m_slot, m_working);
    g_game->SaveUserProductTypes();
    m_modified = false;
    UpdateButtons();
}

void KVWCProductEditDialog::CloseAsked()
{
    if (m_modified &&
        !Ask(GetHandle(), "保存されていない生産タイプですが、編集を終了してよろしいですか？")) {
        return;
    }
    // Result 1 makes the list window read its slot again. Changes given up here do not show there,
    // because the summary comes from the game and not from m_working.
    EndDialogWith(*this, 1);
}

int KVWCProductEditDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id >= PRODUCT_FIRST_DOMAIN && id < PRODUCT_FIRST_DOMAIN + kProductDomainCount) {
        const int domain = id - PRODUCT_FIRST_DOMAIN;
        // Each domain has one bit, turned over at each press: with bits 0 to 5 set, domain 2
        // changes 0x3F to 0x3B, and a second press restores it. The button is then latched to
        // match the bit.
        m_domains = static_cast<uint16_t>(m_domains ^ (1u << domain));
        if (auto* b = dynamic_cast<zkCOwnerDrawButton*>(FromHandle(GetDlgItem(GetHandle(), id)))) {
            b->SetLatched((m_domains & (1u << domain)) != 0);
            InvalidateRect(b->GetHandle(), nullptr, FALSE);
        }
        FillLists();
        return 1;
    }
    switch (id) {
    case PRODUCT_NAME:
        if (code == EN_UPDATE && !m_nameGuard) {
            m_modified = true;
            UpdateButtons();
        }
        return 1;
    case PRODUCT_KIND_FILTER:
        if (code == CBN_SELCHANGE) {
            HWND kinds = m_kindFilter->GetHandle();
            m_kind = static_cast<int>(
                SendMessageA(kinds, CB_GETITEMDATA, SendMessageA(kinds, CB_GETCURSEL, 0, 0), 0));
            FillLists();
        }
        return 1;
    case PRODUCT_LIST:
    case PRODUCT_CANDIDATES:
        if (code == LBN_SELCHANGE) {
            // 0 stands for the type list and 1 for the candidates; the details button uses this to
            // decide whose selection it shows.
            m_activeList = id == PRODUCT_LIST ? 0 : 1;
            UpdateButtons();
        } else if (code == LBN_DBLCLK) {
            // A double click moves the selection to the other list: from the candidates it adds,
            // from the type list it removes.
            Move(id == PRODUCT_CANDIDATES);
        }
        return 1;
    case PRODUCT_ADD:
        Move(true);
        return 1;
    case PRODUCT_DELETE:
        Move(false);
        return 1;
    case PRODUCT_SORT_CANDIDATE_KIND:
    case PRODUCT_SORT_CANDIDATE_KIND + 1:
    case PRODUCT_SORT_CANDIDATE_KIND + 2:
        Sort(true, id - PRODUCT_SORT_CANDIDATE_KIND);
        return 1;
    case PRODUCT_SORT_TYPE_KIND:
    case PRODUCT_SORT_TYPE_KIND + 1:
        Sort(false, id - PRODUCT_SORT_TYPE_KIND);
        return 1;
    case PRODUCT_DETAILS: {
        const KVWCProductWeaponListBox* active =
            m_activeList == 0 ? m_typeList.get()
                              : (m_activeList == 1 ? m_candidates.get() : nullptr);
        if (active != nullptr) {
            const std::vector<int> ids = active->SelectedWeapons();
            // Move clears the selections but leaves m_activeList as it was, so an active list may
            // have nothing selected. With several rows selected only the first id is sent.
            if (!ids.empty()) {
                // The message is posted, so this handler returns before the main window deals with
                // it.
                PostMessageA(g_app.GetMainWindowHandle(), WMU_SHOW_WEAPON_DETAIL,
                             static_cast<WPARAM>(ids.front()), 0);
            }
        }
        return 1;
    }
    case PRODUCT_SAVE:
        Save();
        return 1;
    case PRODUCT_EDIT_CLOSE:
        CloseAsked();
        return 1;
    case IDCANCEL:
        EndDialogWith(*this, 0);
        return 1;
    default:
        return 0;
    }
}

int KVWCProductEditDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement("ProductEdit");
        return 0;
    case WM_CTLCOLORLISTBOX: {
        // While the thumb is dragged the list asks for its colours: a new top row repaints it.
        HWND list = reinterpret_cast<HWND>(msg->lParam);
        const int top = static_cast<int>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
        // The dialog can be asked for colours while its lists are still being created, hence the
        // null test. Index 0 is the type list; any other list shares index 1.
        const int which = m_typeList != nullptr && list == m_typeList->GetHandle() ? 0 : 1;
        // The repaint leads to this message again. Comparing with the last top row stops it there,
        // since the second time the row has not changed.
        if ((GetKeyState(VK_LBUTTON) & 0x8000) != 0 && top != m_lastTop[which]) {
            InvalidateRect(list, nullptr, FALSE);
        }
        m_lastTop[which] = top;
        // Below the last row the background shows.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
        return 1;
    }
    default:
        return HandleEditorFrame(*this, m_background.get(), msg) ? 1 : 0;
    }
}

// ---------------------------------------------------------------------------------------------

void OpenProductTypeEditor(zkCWindow* owner, int mode)
{
    // The existence of the name is the lock, and nobody waits for or owns the mutex. If it can be
    // opened, an editor is already running somewhere, and the handle just obtained is closed so
    // that it does not keep the name alive.
    if (HANDLE other = OpenMutexA(SYNCHRONIZE, FALSE, "QZ2005_PRODUCT_EDIT")) {
        CloseHandle(other);
        zkMessageBox(nullptr,
                     "生産タイプ編集は、ゲーム、マップエディタで同時に行うことは出来ません。",
                     "注意", MB_OK);
        return;
    }
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "QZ2005_PRODUCT_EDIT");
    // Runs until the list window is closed. The handle has to stay open for that long, because
    // Windows removes the name with its last handle.
    KVWCProductListWindow(owner, mode).Run();
    if (mutex != nullptr) {
        CloseHandle(mutex);
    }
}
