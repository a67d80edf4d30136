/// @file
/// The preset lists and the ratio preset dialog.
#include "data/preset_list_window.h"

#include <cstdio>
#include <cstring>

#include "data/data_path.h"
#include "data/editor_parts.h"
#include "data/rule_dialog.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "ui/window_services.h"

namespace {

// The window size follows from the layout in OnInitDialog: rows start at x 8 and are 232 wide,
// which leaves 8 pixels on the right. Twenty rows of 20 from y 36 end at y 436, and the buttons at
// y 448 are placed below them. A change to the row count or row height has to be carried through
// to these numbers.
constexpr int kListWidth = 248;
constexpr int kListHeight = 480;
constexpr int kRowWidth = 232;
constexpr int kRowHeight = 20;

} // namespace

// Both texts come from a single GetLocalTime call, so the date and the time belong to the same
// moment even around midnight. The callers stamp only after their dialog has returned 1, so a
// cancelled edit keeps the old stamp.
void StampPresetTexts(KVWCPresetTexts& texts)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", now.wYear, now.wMonth, now.wDay);
    texts.date = text;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
    texts.time = text;
}

// ---------------------------------------------------------------------------------------------
// Rows.

KVWCPresetRowButton::KVWCPresetRowButton(KVWCPresetListWindow* list, int id, int x, int y, int row)
    : zkCControl("Button", list, static_cast<UINT_PTR>(id), BS_OWNERDRAW),
      m_list(list),
      m_x(x),
      m_y(y),
      m_row(row)
{
    CreateAt(x, y, kRowWidth, kRowHeight);
}

// Paints the whole row, first the ground and then the texts. The texts are fetched from the list
// on each paint and not kept in the button, so repainting is enough to show a changed preset.
void KVWCPresetRowButton::DrawItem(const DRAWITEMSTRUCT* item)
{
    HDC dc = item->hDC;
    zkCDC canvas(dc);
    const zkCBitmap* sheet = m_list->GetButtonSheet();
    const zkCBitmap* background = m_list->GetBackground();
    // The highlight is a strip at y 320 of the button sheet. The list loads that sheet only if its
    // background loaded, so a missing background leaves both null and leads to the plain fill
    // below.
    if (m_selected && sheet != nullptr) {
        canvas.DrawBitmap(0, 0, *sheet, RECT{0, 320, kRowWidth, 320 + kRowHeight});
    } else if (background != nullptr) {
        // Copies the part of the background that lies under this row, so the row seems
        // transparent. Row 3 sits at (8, 96) and takes the rectangle 8, 96 to 240, 116.
        canvas.DrawBitmap(0, 0, *background, RECT{m_x, m_y, m_x + kRowWidth, m_y + kRowHeight});
    } else {
        // Without the pictures the rows stay readable: white on black, the selected one grey.
        canvas.FillRectangle(0, 0, kRowWidth - 1, kRowHeight - 1,
                             m_selected ? RGB(96, 96, 96) : RGB(0, 0, 0));
    }
    const KVWCPresetTexts* texts = m_list->RowTexts(m_row);
    // An empty name counts as an unused preset: the row shows dashes even if a date and time are
    // stored.
    if (texts != nullptr && !texts->name.empty()) {
        DrawRowText(dc, texts->name.c_str(), RECT{8, 4, 80, 16}, DT_LEFT);
        DrawRowText(dc, texts->date.c_str(), RECT{96, 4, 156, 16}, DT_LEFT);
        DrawRowText(dc, texts->time.c_str(), RECT{172, 4, 220, 16}, DT_LEFT);
    } else {
        DrawRowText(dc, "--------", RECT{8, 4, 80, 16}, DT_CENTER);
    }
}

// ---------------------------------------------------------------------------------------------
// The list window.

KVWCPresetListWindow::KVWCPresetListWindow(zkCWindow* owner, const char* backgroundFile)
    : zkCModalDialog(MAKEINTRESOURCEA(kPresetListTemplate), owner),
      m_background(LoadPictureQuietly(backgroundFile)),
      m_buttons(m_background != nullptr ? LoadPictureQuietly("edit_btn.bmp") : nullptr)
{
}

KVWCPresetListWindow::~KVWCPresetListWindow() = default;

int KVWCPresetListWindow::Run()
{
    Create();
    return m_result == 1 ? 1 : 0;
}

// The rows are made here and not in the constructor because MakeRow is virtual: during the base
// constructor the call would not reach the subclass. Row i gets control id 1002 + i, from which
// OnCommand works the row out again.
int KVWCPresetListWindow::OnInitDialog()
{
    CentreOverOwner(*this, kListWidth, kListHeight);
    for (int i = 0; i < kPresetRows; ++i) {
        m_rows[i] = MakeRow(PRESET_FIRST_ROW + i, 8, 36 + kRowHeight * i, i);
        m_rows[i]->SetSelected(i == m_selected);
    }
    m_edit = std::make_unique<KVWCEditBtn72x24Button>(this, 0, PRESET_EDIT, 80, 448);
    m_close = std::make_unique<KVWCEditBtn72x24Button>(this, 2, PRESET_CLOSE, 168, 448);
    // Comes after CentreOverOwner, so that a remembered place is applied over the centred one.
    // OnMessage saves it under the same name.
    RestorePlacement(PlacementName(), false, 1);
    return 1;
}

// UpdateWindow paints the row immediately instead of waiting for the message loop. The preset must
// already hold its new texts, since DrawItem reads them during this call.
void KVWCPresetListWindow::RedrawSelectedRow()
{
    HWND row = m_rows[m_selected]->GetHandle();
    InvalidateRect(row, nullptr, FALSE);
    UpdateWindow(row);
}

// Repaints only rows whose state changes: going from row 2 to row 5 redraws those two, and
// choosing the selected row again redraws none.
void KVWCPresetListWindow::Select(int row)
{
    m_selected = row;
    for (int i = 0; i < kPresetRows; ++i) {
        const bool selected = i == row;
        if (m_rows[i]->IsSelected() != selected) {
            m_rows[i]->SetSelected(selected);
            InvalidateRect(m_rows[i]->GetHandle(), nullptr, FALSE);
            UpdateWindow(m_rows[i]->GetHandle());
        }
    }
}

void KVWCPresetListWindow::End(int result)
{
    // Stored before Destroy, because Run reads it once the window is gone.
    m_result = result;
    Destroy();
}

int KVWCPresetListWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    // Maps the control id back to the row: id 1007 is row 5.
    if (id >= PRESET_FIRST_ROW && id < PRESET_FIRST_ROW + kPresetRows) {
        if (code == BN_CLICKED) {
            Select(id - PRESET_FIRST_ROW);
        } else if (code == BN_DOUBLECLICKED) {
            // The first click of the pair has already sent BN_CLICKED and moved the highlight
            // through Select, so only the index is set here.
            m_selected = id - PRESET_FIRST_ROW;
            EditSelected();
        }
        return 0;
    }
    switch (id) {
    case PRESET_EDIT:
        EditSelected();
        return 1;
    case PRESET_CLOSE:
        End(1);
        return 1;
    case IDCANCEL:
        End(0);
        return 1;
    default:
        return 0;
    }
}

int KVWCPresetListWindow::OnMessage(zkCMessage* msg)
{
    // The window still exists during WM_DESTROY, so its position can still be read.
    if (msg->message == WM_DESTROY) {
        SavePlacement(PlacementName());
        return 0;
    }
    return HandleEditorFrame(*this, m_background.get(), msg) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// The two lists.

KVWCRatioPresetListWindow::KVWCRatioPresetListWindow(zkCWindow* owner)
    : KVWCPresetListWindow(owner, "slot_think.bmp")
{
}

std::unique_ptr<KVWCPresetRowButton> KVWCRatioPresetListWindow::MakeRow(int id, int x, int y,
                                                                        int row)
{
    // Passes the preset number, not the row: row 4 becomes 104, and the button's constructor takes
    // the 100 off again.
    return std::make_unique<KVWCRatioPresetRowButton>(this, id, x, y, kFirstUserRatioPreset + row);
}

// May return null when the game has no such preset; DrawItem then shows dashes.
const KVWCPresetTexts* KVWCRatioPresetListWindow::RowTexts(int row) const
{
    return g_game->FindRatioPreset(kFirstUserRatioPreset + row);
}

// The dialog writes name and shares straight into the game's preset when it accepts them. What
// remains here is to stamp the preset, repaint its row and save it, in that order, so that both
// the row and the file carry the new time.
void KVWCRatioPresetListWindow::EditSelected()
{
    const int number = kFirstUserRatioPreset + GetSelectedRow();
    if (KVWCRatioPresetDialog(this, number).Run() != 1) {
        return;
    }
    KVWCRatioPreset* preset = g_game->FindRatioPreset(number);
    if (preset == nullptr) {
        return;
    }
    StampPresetTexts(*preset);
    RedrawSelectedRow();
    // Written whole beside the old file; a file that cannot be written keeps the preset in
    // memory as it is.
    g_game->SaveRatioPreset(number);
}

KVWCRulePresetListWindow::KVWCRulePresetListWindow(zkCWindow* owner)
    : KVWCPresetListWindow(owner, "slot_rule.bmp")
{
}

std::unique_ptr<KVWCPresetRowButton> KVWCRulePresetListWindow::MakeRow(int id, int x, int y,
                                                                       int row)
{
    return std::make_unique<KVWCRulePresetRowButton>(this, id, x, y, row);
}

const KVWCPresetTexts* KVWCRulePresetListWindow::RowTexts(int row) const
{
    // The address of an array element is never null, so in this list only an empty name produces
    // dashes. Row 0 is preset 3.
    return &g_game->rulePresets[kFirstEditableRulePreset + row];
}

// Edits a copy of the preset, unlike the ratio list. The game's preset is replaced in one step
// after OK; on any other result this method returns without storing.
void KVWCRulePresetListWindow::EditSelected()
{
    const int index = kFirstEditableRulePreset + GetSelectedRow();
    KVWCRulePreset working = g_game->rulePresets[index];
    std::unique_ptr<KVWCRuleDialog> dialog;
    if (g_game->IsSimpleMode()) {
        dialog = std::make_unique<KVWCSimpleRuleDialog>(this, working, RULE_MODE_EDIT);
    } else {
        dialog = std::make_unique<KVWCRuleDialog>(this, working, RULE_MODE_EDIT);
    }
    if (dialog->Run() != 1) {
        return;
    }
    working.name = dialog->GetName();
    working.classNumber = dialog->GetBlock().ruleClass;
    std::memcpy(working.options, dialog->GetBlock().options, sizeof working.options);
    // Name, class and options have been copied out by now; nothing may read from the dialog after
    // this.
    dialog.reset();
    StampPresetTexts(working);
    // Must come before the repaint, because RowTexts reads the game's array and not the working
    // copy.
    g_game->SetRulePreset(index, working);
    RedrawSelectedRow();
    g_game->SaveRulePreset(index);
}

// ---------------------------------------------------------------------------------------------
// The ratio preset dialog.

KVWCRatioPresetDialog::KVWCRatioPresetDialog(zkCWindow* list, int presetNumber)
    : zkCModalDialog(MAKEINTRESOURCEA(kRatioPresetTemplate), list), m_number(presetNumber)
{
}

KVWCRatioPresetDialog::~KVWCRatioPresetDialog() = default;

int KVWCRatioPresetDialog::Run()
{
    Create();
    return m_result == 1 ? 1 : 0;
}

int KVWCRatioPresetDialog::OnInitDialog()
{
    CentreOverOwner(*this, 168, 154);
    m_ok = std::make_unique<zkCButton>(this, RATIO_OK, WS_TABSTOP);
    m_ok->CreateWithText("OK", 8, 122, 64, 24);
    SetGameFont(m_ok->GetHandle(), FONT_14);
    m_cancel = std::make_unique<zkCButton>(this, RATIO_CANCEL, WS_TABSTOP);
    m_cancel->CreateWithText("ｷｬﾝｾﾙ", 96, 122, 64, 24);
    SetGameFont(m_cancel->GetHandle(), FONT_14);
    // The order matters: UpdateTotal and OnCommand reach the total through index 4. Its text here
    // is a placeholder until the first UpdateTotal.
    const struct {
        int id;
        const char* text;
        int x, y, width;
    } statics[] = {{RATIO_LABEL, "構成比率", 8, 12, 48},
                   {RATIO_AIR_LABEL, "空", 20, 38, 12},
                   {RATIO_AIR_LABEL + 1, "陸", 20, 66, 12},
                   {RATIO_AIR_LABEL + 2, "海", 20, 94, 12},
                   {RATIO_TOTAL, "合計    ", 112, 94, 48}};
    for (int i = 0; i < 5; ++i) {
        m_statics[i] = std::make_unique<zkCStatic>(this, statics[i].id, SS_NOPREFIX);
        m_statics[i]->CreateWithText(statics[i].text, statics[i].x, statics[i].y, statics[i].width,
                                     12);
        SetGameFont(m_statics[i]->GetHandle(), FONT_12);
    }
    m_name = std::make_unique<zkCEdit>(this, RATIO_NAME, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP);
    m_name->CreateAt(64, 8, 96, 24);
    SetGameFont(m_name->GetHandle(), FONT_14);
    SendMessageA(m_name->GetHandle(), EM_LIMITTEXT, 12, 0);
    for (int i = 0; i < 3; ++i) {
        m_shares[i] = std::make_unique<zkCEdit>(this, RATIO_AIR + i,
                                                ES_RIGHT | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP);
        m_shares[i]->CreateAt(40, 34 + 28 * i, 40, 20);
        SetGameFont(m_shares[i]->GetHandle(), FONT_12);
        SendMessageA(m_shares[i]->GetHandle(), EM_LIMITTEXT, 3, 0);
        m_shares[i]->SetAllowedChars("0123456789");
    }
    for (HWND edit : {m_name->GetHandle(), m_shares[0]->GetHandle(), m_shares[1]->GetHandle(),
                      m_shares[2]->GetHandle()}) {
        SetWindowLongA(edit, GWL_EXSTYLE, GetWindowLongA(edit, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        // A changed frame style takes effect only after SWP_FRAMECHANGED makes Windows recalculate
        // the frame; position, size and order stay as they are.
        SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    return 1;
}

int KVWCRatioPresetDialog::Share(int i) const
{
    return m_shares[i]->GetTextAsFixed(1);
}

// Three shares of up to three typed digits add up to at most 2997, which fits the four-character
// field. Shares of 50, 30 and 10 show 90.
void KVWCRatioPresetDialog::UpdateTotal()
{
    char text[16];
    std::snprintf(text, sizeof text, "合計%4d", Share(0) + Share(1) + Share(2));
    SetWindowTextA(m_statics[4]->GetHandle(), text);
}

// Works in both directions: 0 fills the controls from the preset, any other value checks them and
// stores them. A return of 0 means the input was refused.
int KVWCRatioPresetDialog::ExchangeData(int save)
{
    KVWCRatioPreset* preset = g_game->FindRatioPreset(m_number);
    if (save == 0) {
        if (preset != nullptr) {
            // Setting an edit's text sends EN_UPDATE at once. The guard keeps OnCommand from
            // adding up half-filled shares; the total is calculated once, after all three are set.
            m_guard = true;
            SetWindowTextA(m_name->GetHandle(), preset->name.c_str());
            m_shares[0]->SetTextAsFixed(preset->air, 1);
            m_shares[1]->SetTextAsFixed(preset->land, 1);
            m_shares[2]->SetTextAsFixed(preset->sea, 1);
            m_guard = false;
        }
        UpdateTotal();
        return 1;
    }
    const int air = Share(0);
    const int land = Share(1);
    const int sea = Share(2);
    // Checked before anything is written, so refused input such as 50, 30 and 10 leaves the preset
    // untouched. With no share below zero, a sum of 100 also keeps each one within the uint8_t
    // casts below.
    if (air + land + sea != 100) {
        zkMessageBox(GetHandle(), "生産割合の設定で空陸海の合計が100になるよう設定してください。",
                     "注意", MB_OK);
        return 0;
    }
    // If the preset is missing, nothing is stored but the dialog still goes on to the base class;
    // EditSelected then finds no preset either and saves nothing.
    if (preset != nullptr) {
        char name[64] = {};
        GetWindowTextA(m_name->GetHandle(), name, sizeof name);
        preset->name = name;
        preset->air = static_cast<uint8_t>(air);
        preset->land = static_cast<uint8_t>(land);
        preset->sea = static_cast<uint8_t>(sea);
    }
    return zkCModalDialog::ExchangeData(1);
}

int KVWCRatioPresetDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (EndOnOkOrCancel(*this, id, RATIO_OK, RATIO_CANCEL)) {
        return 1;
    }
    switch (id) {
    case RATIO_AIR:
    case RATIO_AIR + 1:
    case RATIO_AIR + 2:
        // Keeps the total in step with typing. The label test covers notifications that arrive
        // before the total exists.
        if (code == EN_UPDATE && !m_guard && m_statics[4] != nullptr) {
            UpdateTotal();
        }
        return 0;
    default:
        return 0;
    }
}

int KVWCRatioPresetDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        m_result = 0;
        Destroy();
        return 1;
    case WM_PARENTNOTIFY:
        // A right click on a child control goes to that child, and the dialog learns of it only
        // through this message. The close is posted, not carried out here, so the child can finish
        // handling its click before the windows are destroyed.
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            PostMessageA(GetHandle(), WM_CLOSE, 0, 0);
        }
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------

void OpenRatioPresetList(zkCWindow* owner)
{
    // The result can be dropped, because each accepted edit is saved inside EditSelected while the
    // list is still open.
    KVWCRatioPresetListWindow(owner).Run();
}

void OpenRulePresetList(zkCWindow* owner)
{
    KVWCRulePresetListWindow(owner).Run();
}
