/// @file
/// The rule settings dialogs and the rule information windows.
#include "data/rule_dialog.h"

#include <commctrl.h>

#include <cstring>

#include "data/editor_parts.h"
#include "data/text_file.h"
#include "framework/app.h"
#include "framework/ini.h"
#include "framework/message_box.h"
#include "game/game.h"
#include "ui/window_services.h"

namespace {

// Lays out and runs the rule settings dialogs and the read-only rule windows, which share
// KVWCRulePages for their controls and hold their own copy of a rule block. In a dialog the block
// leads and the radios follow: a click or list choice changes m_block, then LoadBlock applies the
// ties and locks and repaints the radios from it. Radios are children of page windows, so their
// commands reach the dialog as posted page messages. OK reads the radios back through
// ExchangeData, and RunRuleDialog hands the block to its caller only after that succeeds. The
// controls must be built before anything is shown, read or switched.
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 436;
constexpr int kSimpleClientHeight = 170;
constexpr int kNameBytes = 12;
constexpr const char* kCustomName = "カスタム";

/// The sunken edge of the name field and the list, which their wrappers do not take at creation.
void AddClientEdge(HWND control)
{
    SetWindowLongA(control, GWL_EXSTYLE, GetWindowLongA(control, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    // A style set on an existing window does not alter its frame by itself; SWP_FRAMECHANGED makes
    // Windows recompute the frame so the edge appears, while the other flags leave place, size and
    // order alone.
    SetWindowPos(control, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

bool AnyTroopStowed()
{
    return !g_game->AreNoTroopsCarried();
}

bool AnyTroopPlaced()
{
    return !g_game->AreAllTroopsIdle();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Pages.

KVWCRulePageWindow::KVWCRulePageWindow(zkCWindow* dialog, int id, int x, int y, int width,
                                       int height)
    : zkCWindow("KVWC_RULEPAGE_CNAME", dialog, static_cast<UINT_PTR>(id))
{
    // Without WS_VISIBLE a page stays hidden until SwitchPage or BuildSimpleRulePage shows it.
    // WS_EX_CONTROLPARENT below lets the dialog's Tab key handling step into the radios on the
    // page.
    m_style = WS_CHILD | WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_CONTROLPARENT;
    m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

// The radios notify their parent, which is the page and not the dialog. The command is posted
// rather than sent, so the dialog handles it after the radio has finished with the click; the id
// travels in wParam and the code in lParam.
int KVWCRulePageWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    PostMessageA(GetParentHandle(), WMU_RULE_PAGE_COMMAND, id, code);
    return 1;
}

KVWCRulePages::KVWCRulePages() = default;
KVWCRulePages::~KVWCRulePages() = default;

// Creates either the name field or the list, never both. The one not built stays null, which is
// what SetName, GetName, SelectListEntry and GetSelectedListEntry test for.
void KVWCRulePages::BuildHeader(zkCWindow* owner, bool nameField, bool listEnabled, int lastPreset)
{
    m_nameLabel = std::make_unique<zkCStatic>(owner, RULE_NAME_LABEL);
    m_nameLabel->CreateWithText("ルール：", 8, 11, 56, 12);
    SetGameFont(m_nameLabel->GetHandle(), FONT_14);
    if (nameField) {
        m_name =
            std::make_unique<zkCEdit>(owner, RULE_NAME, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        m_name->CreateAt(68, 8, 96, 24);
        AddClientEdge(m_name->GetHandle());
        SetGameFont(m_name->GetHandle(), FONT_14);
        SendMessageA(m_name->GetHandle(), EM_LIMITTEXT, kNameBytes, 0);
        return;
    }
    m_list = std::make_unique<zkCComboBox>(owner, RULE_LIST,
                                           CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    // For a drop-down list the height includes the opened list, so 224 is not the height of the
    // closed field.
    m_list->CreateAt(68, 8, 112, 224);
    AddClientEdge(m_list->GetHandle());
    SetGameFont(m_list->GetHandle(), FONT_14);
    HWND list = m_list->GetHandle();
    // Each entry carries its rule class as item data, since position and class differ: "カスタム" is
    // entry 0 with data 200, and preset 3 is entry 4 with data 3. Code that reads the list goes by
    // the data.
    auto add = [list](const char* text, int data) {
        const LRESULT item = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(item), data);
    };
    add(kCustomName, RULE_CLASS_CUSTOM);
    for (int i = 0; i <= lastPreset; ++i) {
        add(g_game->rulePresets[i].name.c_str(), i);
    }
    EnableWindow(list, listEnabled);
}

// Places one option: the label at y, both choices 13 lower, the second choice 96 to the right of
// the first. A text starts 16 right of its radio and ends at the same edge: for the first choice
// the radio spans x+16 to x+112 and the text x+32 to x+112. The second text is therefore
// radio1Width - 16 wide.
void KVWCRulePages::BuildRow(zkCWindow* page, const KVWCRuleRow& row, bool worldMode)
{
    const int n = row.option;
    const int x = row.x;
    const int y = row.y;
    const char* label = worldMode && row.worldLabel != nullptr ? row.worldLabel : row.label;
    // The texts come first: they lie above the radios, which then never paint over them, and a
    // click on a text goes through to its radio.
    m_labels[n] = std::make_unique<zkCStatic>(page, RuleLabelId(n), SS_NOPREFIX);
    m_labels[n]->CreateWithText(label, x, y, RuleLabelWidth(label), 12);
    const int radio1Width = RuleRadio1Width(row.text1);
    const int textWidths[2] = {80, radio1Width - 16};
    const char* texts[2] = {row.text0, row.text1};
    for (int v = 0; v < 2; ++v) {
        m_texts[n][v] = std::make_unique<zkCStatic>(page, RuleTextId(n, v), SS_NOPREFIX);
        m_texts[n][v]->CreateWithText(texts[v], x + 32 + 96 * v, y + 13, textWidths[v], 12);
    }
    for (int v = 0; v < 2; ++v) {
        // BS_RADIOBUTTON does not check itself when clicked; the mark moves only when Show sets
        // it, which lets the dialog apply its ties first. WS_GROUP on the first radio starts a new
        // group, so the arrow keys stay within the pair of one option.
        m_radios[n][v] = std::make_unique<zkCButton>(page, RuleRadioId(n, v),
                                                     BS_RADIOBUTTON | WS_CLIPSIBLINGS |
                                                         (v == 0 ? WS_GROUP | WS_TABSTOP : 0));
        m_radios[n][v]->CreateWithText("", x + 16 + 96 * v, y + 13, v == 0 ? 96 : radio1Width, 12);
    }
    for (zkCWindow* text :
         {static_cast<zkCWindow*>(m_labels[n].get()), static_cast<zkCWindow*>(m_texts[n][0].get()),
          static_cast<zkCWindow*>(m_texts[n][1].get())}) {
        SetGameFont(text->GetHandle(), FONT_12);
    }
}

// The pages are children of the owner beside the tab control, not inside it, and are created
// hidden. The caller has to finish with SwitchPage(-1, tab) to bring the first one up.
void KVWCRulePages::BuildFull(zkCWindow* owner, bool worldMode)
{
    m_tabs = std::make_unique<zkCTabControl>(owner, RULE_TABS, WS_CLIPSIBLINGS | WS_TABSTOP);
    m_tabs->CreateAt(0, 36, kClientWidth, 360);
    SetGameFont(m_tabs->GetHandle(), FONT_14);
    for (int i = 0; i < RULE_PAGE_COUNT; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // TCITEMA wants a non-const pointer because the same structure also serves for reading;
        // inserting an item only reads the text.
        item.pszText = const_cast<char*>(kRulePageNames[i]);
        SendMessageA(m_tabs->GetHandle(), TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        m_pageWindows[i] =
            std::make_unique<KVWCRulePageWindow>(owner, RULE_FIRST_PAGE + i, 8, 60, 384, 330);
        m_pageWindows[i]->Create();
        // m_pageWindows owns the page; m_pages is a plain pointer to it, which the simple layout
        // points at one shared page.
        m_pages[i] = m_pageWindows[i].get();
    }
    for (int r = 0; r < kRuleRowCount; ++r) {
        BuildRow(m_pages[kRuleRows[r].page], kRuleRows[r], worldMode);
    }
}

void KVWCRulePages::BuildSimpleRulePage(zkCWindow* owner, bool listEnabled, bool nameField)
{
    // A last preset of 0 limits the list to "カスタム" and preset 0.
    BuildHeader(owner, nameField, listEnabled, 0);
    m_pageWindows[0] = std::make_unique<KVWCRulePageWindow>(owner, RULE_FIRST_PAGE, 0, 40, 400, 90);
    m_pageWindows[0]->Create();
    // Each page index leads to the single page here, so looking up a page by any valid index still
    // gives a real window.
    for (KVWCRulePageWindow*& page : m_pages) {
        page = m_pageWindows[0].get();
    }
    for (int r = 0; r < kSimpleRuleRowCount; ++r) {
        BuildRow(m_pages[0], kSimpleRuleRows[r], false);
    }
    // Shown directly, because SwitchPage does nothing when there are no tabs.
    ShowWindow(m_pages[0]->GetHandle(), SW_SHOW);
}

// Repaints the radios from the options. Enabling applies to both radios of an option, whereas the
// texts follow the value: the text of the choice not taken is greyed even where the option can be
// changed.
void KVWCRulePages::Show(const uint8_t options[RULE_OPTION_COUNT],
                         const bool enabled[RULE_OPTION_COUNT])
{
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        if (!HasControls(n)) {
            continue;
        }
        // Values other than 0 and 1 show as the first choice.
        const int value = options[n] == 1 ? 1 : 0;
        for (int v = 0; v < 2; ++v) {
            SendMessageA(m_radios[n][v]->GetHandle(), BM_SETCHECK,
                         v == value ? BST_CHECKED : BST_UNCHECKED, 0);
            EnableWindow(m_radios[n][v]->GetHandle(), enabled[n]);
            EnableWindow(m_texts[n][v]->GetHandle(), v == value);
        }
    }
}

// Needs HasControls(n), as the radio pointer is used unchecked. Since Show marks exactly one radio
// of a pair, an unchecked first radio means 1.
uint8_t KVWCRulePages::Read(int n) const
{
    return SendMessageA(m_radios[n][0]->GetHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
}

bool KVWCRulePages::IsRadioEnabled(int n) const
{
    // HasControls comes first so that an option without a row gives false before its null radio is
    // touched.
    return HasControls(n) && IsWindowEnabled(m_radios[n][0]->GetHandle());
}

// Passing -1 as the old page skips the hiding, as on first display. The new page is not
// range-checked, so it must lie between 0 and RULE_PAGE_COUNT - 1.
void KVWCRulePages::SwitchPage(int from, int to)
{
    if (m_tabs == nullptr) {
        return; // the simple page is always shown
    }
    if (from >= 0 && from < RULE_PAGE_COUNT) {
        ShowWindow(m_pages[from]->GetHandle(), SW_HIDE);
        UpdateWindow(m_pages[from]->GetHandle());
    }
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not lead back into FollowTabs.
    SendMessageA(m_tabs->GetHandle(), TCM_SETCURSEL, to, 0);
    HWND page = m_pages[to]->GetHandle();
    // The page overlaps its sibling, the tab control, and has to be raised above it to be seen.
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(page);
}

// The caller owns the current tab number and passes it by reference; it is needed as the page to
// hide and is updated only after the switch. A missing selection (-1) or the tab already shown
// changes nothing.
void KVWCRulePages::FollowTabs(const NMHDR* header, int& tab)
{
    if (header->idFrom != RULE_TABS || header->code != static_cast<UINT>(TCN_SELCHANGE)) {
        return;
    }
    const int chosen = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
    if (chosen >= 0 && chosen != tab) {
        SwitchPage(tab, chosen);
        tab = chosen;
    }
}

void KVWCRulePages::SelectListEntry(int data)
{
    if (m_list == nullptr) {
        return;
    }
    HWND list = m_list->GetHandle();
    const int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    // Entry 0 is "カスタム", added first by BuildHeader, and so is the fallback when no data matches.
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(SendMessageA(list, CB_GETITEMDATA, i, 0)) == data) {
            chosen = i;
            break;
        }
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so setting the list from code does not start
    // ChooseListEntry.
    SendMessageA(list, CB_SETCURSEL, chosen, 0);
}

int KVWCRulePages::GetSelectedListEntry() const
{
    if (m_list == nullptr) {
        return -1;
    }
    const LRESULT item = SendMessageA(m_list->GetHandle(), CB_GETCURSEL, 0, 0);
    return item == CB_ERR
               ? -1
               : static_cast<int>(SendMessageA(m_list->GetHandle(), CB_GETITEMDATA, item, 0));
}

void KVWCRulePages::SetName(const std::string& name)
{
    if (m_name != nullptr) {
        SetWindowTextA(m_name->GetHandle(), name.c_str());
    }
}

std::string KVWCRulePages::GetName() const
{
    if (m_name == nullptr) {
        return std::string();
    }
    char text[64] = {};
    GetWindowTextA(m_name->GetHandle(), text, sizeof text);
    return text;
}

// ---------------------------------------------------------------------------------------------
// The rule settings dialog.

bool EndOnOkOrCancel(zkCDialog& dialog, int id, int okId, int cancelId)
{
    if (id == IDOK || id == okId) {
        // An exchange that returns 0 refuses the input and leaves the dialog open. The command
        // still counts as handled, hence true either way.
        if (dialog.ExchangeData(1) != 0) {
            dialog.SetResult(1);
            dialog.Destroy();
        }
        return true;
    }
    if (id == IDCANCEL || id == cancelId) {
        // No exchange takes place here. The dialog's own block may already hold clicked changes,
        // but result 0 tells the caller to ignore them.
        dialog.SetResult(0);
        dialog.Destroy();
        return true;
    }
    return false;
}

KVWCRuleDialog::KVWCRuleDialog(zkCWindow* owner, int mode, const KVWCRuleBlock& block,
                               const std::string& name)
    : zkCModalDialog(MAKEINTRESOURCEA(kRuleDialogTemplate), owner),
      m_mode(mode),
      m_block(block),
      m_name(name)
{
}

KVWCRuleDialog::KVWCRuleDialog(zkCWindow* owner, const KVWCRulePreset& preset, int mode)
    : KVWCRuleDialog(owner, mode, KVWCRuleBlock{}, preset.name)
{
    // The delegated constructor started with an empty block; class and options are filled in from
    // the preset, whose option array has the same order and size.
    m_block.ruleClass = preset.classNumber;
    std::memcpy(m_block.options, preset.options, sizeof m_block.options);
}

KVWCRuleDialog::~KVWCRuleDialog() = default;

int KVWCRuleDialog::Run()
{
    Create();
    // Only OK sets the result to 1; any other value is reported as 0.
    return m_result == 1 ? 1 : 0;
}

void KVWCRuleDialog::CreateButtons(int y)
{
    m_ok = std::make_unique<zkCButton>(this, RULE_OK, WS_TABSTOP | BS_DEFPUSHBUTTON);
    m_ok->CreateWithText("OK", 192, y, 96, 24);
    SetGameFont(m_ok->GetHandle(), FONT_14);
    m_cancel = std::make_unique<zkCButton>(this, RULE_CANCEL, WS_TABSTOP);
    m_cancel->CreateWithText("ｷｬﾝｾﾙ", 296, y, 96, 24);
    SetGameFont(m_cancel->GetHandle(), FONT_14);
}

void KVWCRuleDialog::BuildControls()
{
    CentreOverOwner(*this, kClientWidth, kClientHeight, false);
    // Edit mode gets the name field in place of the list. Confirm mode gets the list, but
    // disabled.
    m_pages.BuildHeader(this, m_mode == RULE_MODE_EDIT, m_mode != RULE_MODE_CONFIRM,
                        kRulePresetCount - 1);
    m_pages.BuildFull(this, g_game->IsWorldMode());
    CreateButtons(404);
    m_pages.SwitchPage(-1, m_tab);
}

void KVWCSimpleRuleDialog::BuildControls()
{
    CentreOverOwner(*this, kClientWidth, kSimpleClientHeight, false);
    // The simple page covers 40 to 130 vertically, so buttons at 138 with height 24 end at 162,
    // leaving 8 below them in the 170 high client area.
    CreateButtons(138);
    m_pages.BuildSimpleRulePage(this, m_mode != RULE_MODE_CONFIRM, m_mode == RULE_MODE_EDIT);
}

int KVWCRuleDialog::ListEntryOfClass() const
{
    // Class 23 and class 200 both select "カスタム", while the block itself keeps its class until an
    // entry is chosen.
    return m_block.ruleClass < kRulePresetCount ? m_block.ruleClass : RULE_CLASS_CUSTOM;
}

int KVWCSimpleRuleDialog::ListEntryOfClass() const
{
    // The simple list offers only preset 0, so a block of class 5, for instance, appears as
    // "カスタム".
    return m_block.ruleClass == 0 ? 0 : RULE_CLASS_CUSTOM;
}

int KVWCRuleDialog::OnInitDialog()
{
    // The troop state is taken once when the dialog opens and reused for each LoadBlock and preset
    // check after that.
    m_anyStowed = AnyTroopStowed();
    m_anyPlaced = AnyTroopPlaced();
    BuildControls();
    SetWindowTextA(GetHandle(), RuleDialogCaption(m_mode));
    return 1;
}

// Brings block and controls into line after each change. The order matters: world mode forces
// values first, the dependencies then work on those values and may alter the locks, and the troop
// placement rules have the last word on the locks. They receive no options, so they cannot change
// a value.
void KVWCRuleDialog::LoadBlock()
{
    const bool editable = IsRuleBlockEditable(m_mode, m_block.ruleClass);
    bool enabled[RULE_OPTION_COUNT];
    for (bool& on : enabled) {
        on = editable;
    }
    // The ties and the forced options change only what the page shows: options without
    // controls keep their values.
    uint8_t options[RULE_OPTION_COUNT];
    std::memcpy(options, m_block.options, sizeof options);
    if (g_game->IsWorldMode()) {
        ApplyWorldModeRules(options);
    }
    if (editable) {
        ApplyRuleDependencies(options, enabled);
    }
    // Edit mode works on a preset rather than on the rules of the running game, so the troops on
    // the map do not restrict it.
    if (m_mode != RULE_MODE_EDIT) {
        ApplyTroopPlacementRules(m_anyStowed, m_anyPlaced, enabled);
    }
    // Forced and tied values enter the block only for options that have radios. In simple mode, a
    // value forced on an option without a row is dropped here and the block keeps its old one.
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        if (m_pages.HasControls(n)) {
            m_block.options[n] = options[n];
        }
    }
    m_pages.Show(m_block.options, enabled);
}

// With save 0 the controls are filled from the block; otherwise the block is filled from the
// controls. Returning 0 makes EndOnOkOrCancel keep the dialog open.
int KVWCRuleDialog::ExchangeData(int save)
{
    if (save == 0) {
        m_pages.SelectListEntry(ListEntryOfClass());
        m_pages.SetName(m_name);
        LoadBlock();
        return 1;
    }
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        if (m_pages.HasControls(n)) {
            // Read gives only 0 or 1, so a stored value such as 3, shown as the first choice, is
            // saved as 0.
            m_block.options[n] = m_pages.Read(n);
        }
    }
    if (m_mode == RULE_MODE_EDIT) {
        std::string name;
        TrimTrailingSpaces(name, m_pages.GetName().c_str());
        // Checked after trimming, so a name of nothing but spaces is refused too. m_name is left
        // as it was in that case.
        if (name.empty()) {
            zkMessageBox(GetHandle(), "ルール名を設定してください。", "注意", MB_OK);
            return 0;
        }
        m_name = name;
    }
    return zkCModalDialog::ExchangeData(1);
}

// A preset replaces the options and the class. "カスタム" (200) changes only the class, so the options
// on show become the starting point for further changes.
void KVWCRuleDialog::ChooseListEntry()
{
    const int entry = m_pages.GetSelectedListEntry();
    if (entry < 0) {
        return;
    }
    if (entry < kRulePresetCount) {
        const KVWCRulePreset& preset = g_game->rulePresets[entry];
        // A refusal text means the preset does not go with the current block or troops. The block
        // is still untouched at this point, so the list can be set back to the entry that matches
        // it.
        if (const char* refusal =
                RulePresetRefusal(preset.options, m_block, m_anyStowed, m_anyPlaced)) {
            zkMessageBox(GetHandle(), refusal, "注意", MB_OK);
            m_pages.SelectListEntry(ListEntryOfClass());
            return;
        }
        std::memcpy(m_block.options, preset.options, sizeof m_block.options);
    }
    m_block.ruleClass = static_cast<uint8_t>(entry);
    // The class decides whether the block is editable, so the locks have to be worked out again
    // even when no option changed.
    LoadBlock();
}

void KVWCRuleDialog::ClickRadio(int id)
{
    int value = 0;
    const int n = RuleOptionOfRadio(id, value);
    // The click arrives as a posted message, and one handled before it may have locked this option
    // in the meantime.
    if (n < 0 || !m_pages.IsRadioEnabled(n)) {
        return;
    }
    // The clicked radio has not checked itself, so this reads the values from before the click.
    // The new value must therefore be stored after the loop, and LoadBlock then moves the mark.
    for (int i = 0; i < RULE_OPTION_COUNT; ++i) {
        if (m_pages.HasControls(i)) {
            m_block.options[i] = m_pages.Read(i);
        }
    }
    m_block.options[n] = static_cast<uint8_t>(value);
    LoadBlock();
}

int KVWCRuleDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (EndOnOkOrCancel(*this, id, RULE_OK, RULE_CANCEL)) {
        return 1;
    }
    switch (id) {
    case RULE_LIST:
        if (code == CBN_SELCHANGE) {
            ChooseListEntry();
        }
        return 1;
    default:
        int value = 0;
        if (code == BN_CLICKED && RuleOptionOfRadio(id, value) >= 0) {
            ClickRadio(id);
            return 1;
        }
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCRuleDialog::OnNotify(zkCMessage*, WPARAM, NMHDR* header)
{
    m_pages.FollowTabs(header, m_tab);
    return 0;
}

int KVWCRuleDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WMU_RULE_PAGE_COMMAND:
        // Feeds the page's posted command into the same path as a command from the dialog's own
        // controls.
        OnCommand(msg, static_cast<uint16_t>(msg->wParam), static_cast<uint16_t>(msg->lParam));
        return 1;
    // A right click cancels. On the dialog's own surface it arrives as this message; over a child
    // window, such as a page or button, the dialog learns of it through WM_PARENTNOTIFY below.
    case WM_RBUTTONDOWN:
        m_result = 0;
        Destroy();
        return 1;
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            m_result = 0;
            Destroy();
            return 1;
        }
        return 0;
    default:
        return zkCModalDialog::OnMessage(msg);
    }
}

// ---------------------------------------------------------------------------------------------
// The rule information window.

std::string RuleBlockName(const KVWCRuleBlock& block)
{
    // Also keeps the index within the 23 presets.
    if (block.ruleClass >= kRulePresetCount) {
        return kCustomName;
    }
    return g_game->rulePresets[block.ruleClass].name;
}

KVWCRuleWindow::KVWCRuleWindow(zkCWindow* owner)
    : zkCModelessDialog(MAKEINTRESOURCEA(kRuleWindowTemplate), owner)
{
}

KVWCRuleWindow::~KVWCRuleWindow() = default;

// Falls back to a spot near the top left of the owner's client area, converted to screen
// coordinates: with the left panel on and the client origin at (100, 50), that is (316, 50). A
// position stored under "WindowInfo" takes precedence. PlacementName is static, so the full and
// the simple window share one stored position.
void KVWCRuleWindow::PlaceWindow(int clientHeight)
{
    const SIZE size = FrameSizeFor(GetHandle(), kClientWidth, clientHeight);
    POINT at = {g_game->settings.leftInfoPanel != 0 ? 216 : GetSystemMetrics(SM_CXVSCROLL), 0};
    if (HWND owner = GetParentHandle()) {
        ClientToScreen(owner, &at);
    }
    const std::string name = PlacementName();
    const int x = zkCIniEntry("WindowInfo", (name + "WindowPosLeft").c_str()).ReadInt(at.x);
    const int y = zkCIniEntry("WindowInfo", (name + "WindowPosTop").c_str()).ReadInt(at.y);
    MoveIntoWorkArea(x, y, size.cx, size.cy, 0);
}

void KVWCRuleWindow::BuildControls()
{
    PlaceWindow(kClientHeight);
    // With the name field chosen, BuildHeader returns before it builds a list, so the last two
    // arguments have no effect here.
    m_pages.BuildHeader(this, true, false, kRulePresetCount - 1);
    m_pages.BuildFull(this, g_game->IsWorldMode());
    m_ok = std::make_unique<zkCButton>(this, RULE_OK, WS_TABSTOP);
    m_ok->CreateWithText("OK", 296, 404, 96, 24);
    SetGameFont(m_ok->GetHandle(), FONT_14);
}

void KVWCSimpleRuleWindow::BuildControls()
{
    PlaceWindow(kSimpleClientHeight);
    m_pages.BuildSimpleRulePage(this, false, true);
    m_ok = std::make_unique<zkCButton>(this, RULE_OK, WS_TABSTOP);
    m_ok->CreateWithText("OK", 296, 138, 96, 24);
    SetGameFont(m_ok->GetHandle(), FONT_14);
}

std::string KVWCRuleWindow::OpeningName() const
{
    // World mode has its own title for preset classes, but only at opening: a later Refresh(false)
    // shows the preset's name. Custom and scenario rules go by "カスタム" in both cases.
    if (m_block.ruleClass < kRulePresetCount && g_game->IsWorldMode()) {
        return "転戦モード";
    }
    return RuleBlockName(m_block);
}

std::string KVWCSimpleRuleWindow::OpeningName() const
{
    return RuleBlockName(m_block);
}

// Takes a fresh copy of the game's rules each time, so a change made elsewhere shows up only after
// WMU_REFRESH_INFO_WINDOW. Nothing is written back to the game.
void KVWCRuleWindow::Refresh(bool opening)
{
    m_block = g_game->ruleBlock;
    m_pages.SetName(opening ? OpeningName() : RuleBlockName(m_block));
    uint8_t shown[RULE_OPTION_COUNT];
    std::memcpy(shown, m_block.options, sizeof shown);
    if (g_game->IsWorldMode()) {
        ApplyWorldModeRules(shown); // what is shown only, never the block
    }
    // An empty initializer makes every entry false, which locks the radios and keeps the window
    // read only.
    const bool enabled[RULE_OPTION_COUNT] = {};
    m_pages.Show(shown, enabled);
}

int KVWCRuleWindow::OnInitDialog()
{
    // The controls must exist before Refresh fills them, and the window is shown only once they
    // have their contents and a page is up.
    BuildControls();
    Refresh(true);
    // The shared header builds an editable field; here it only displays the name.
    EnableWindow(GetDlgItem(GetHandle(), RULE_NAME), FALSE);
    m_pages.SwitchPage(-1, m_tab);
    ShowWindow(GetHandle(), SW_SHOW);
    SetWindowPos(GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(GetHandle());
    return 1;
}

void KVWCRuleWindow::RequestClose() const
{
    // Posted, so the current message handler can return before the main window acts. Destroying
    // the window at once would delete this object while its own method is still running.
    PostMessageA(g_app.GetMainWindowHandle(), WMU_CLOSE_RULE_WINDOW, 0, 0);
}

int KVWCRuleWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_DESTROY:
        // The window handle is still valid during WM_DESTROY, so this is the last chance to store
        // the position that PlaceWindow reads next time.
        SavePlacement(PlacementName());
        return 0;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        RequestClose();
        return 1;
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            RequestClose();
        }
        return 0;
    case WM_LBUTTONDOWN:
        SetWindowPos(GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 1;
    case WM_MOVING:
        // WM_MOVING passes a pointer to the drag rectangle, and changing it in place changes where
        // the window goes.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 0;
    case WMU_REFRESH_INFO_WINDOW:
        Refresh(false);
        return 1;
    case WMU_RULE_PAGE_COMMAND:
        OnCommand(msg, static_cast<uint16_t>(msg->wParam), static_cast<uint16_t>(msg->lParam));
        return 1;
    default:
        return 0;
    }
}

int KVWCRuleWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id == RULE_OK) {
        RequestClose();
        return 1;
    }
    return 0;
}

int KVWCRuleWindow::OnNotify(zkCMessage*, WPARAM, NMHDR* header)
{
    m_pages.FollowTabs(header, m_tab);
    return 0;
}

// ---------------------------------------------------------------------------------------------

int RunRuleDialog(zkCWindow* owner, int mode, KVWCRuleBlock& block)
{
    std::unique_ptr<KVWCRuleDialog> dialog;
    if (g_game->IsSimpleMode()) {
        dialog = std::make_unique<KVWCSimpleRuleDialog>(owner, mode, block);
    } else {
        dialog = std::make_unique<KVWCRuleDialog>(owner, mode, block);
    }
    const int result = dialog->Run();
    if (result == 1) {
        // The caller's block is written only after OK, so cancelling leaves it exactly as passed
        // in.
        block = dialog->GetBlock();
    }
    return result;
}

KVWCRuleWindow* OpenRuleWindow(zkCWindow* owner)
{
    KVWCRuleWindow* window = g_game->IsSimpleMode() ? zkWindowNew<KVWCSimpleRuleWindow>(owner)
                                                    : zkWindowNew<KVWCRuleWindow>(owner);
    if (window->Create() == 0) {
        // No window took the object: it goes now.
        window->~KVWCRuleWindow();
        // The destructor is virtual, so the call above also covers the simple variant; it has to
        // run before the object is given to zkWindowDelete. After a successful Create neither step
        // may be done here, because the window then deletes itself.
        zkWindowDelete(window);
        return nullptr;
    }
    return window;
}
