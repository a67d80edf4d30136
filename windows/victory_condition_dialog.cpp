/// @file
/// The victory condition dialog.
#include "windows/victory_condition_dialog.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "data/camp_queries.h"
#include "data/rule_dialog.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/dialog_parts.h"

namespace {

// Edits or shows the victory conditions of eight camps, one tab per camp, and copies them between
// the camps and a flat array of 40 bytes. The dialog works on its own copy, m_conditions: LoadPage
// turns one camp's five bytes into check marks, and StorePage turns the marks back into bytes when
// the tab changes or OK is pressed. The Update methods then enable what the current map and the
// ticked boxes allow. The controls sit on a page window inside the dialog, so their commands come
// back through WMU_RULE_PAGE_COMMAND. A read-only dialog goes through the same steps but stores
// nothing.
enum : int {
    ID_OK = 1000,
    ID_CLOSE = 1001,
    ID_GROUP = 1002,
    ID_BUILDING = 1003,
    ID_BUILDING_ALL = 1004,
    ID_BUILDING_ONE = 1005,
    ID_TROOP = 1006,
    ID_TROOP_ALL = 1007,
    ID_TROOP_ONE = 1008,
    ID_TRANSPORT = 1009,
    ID_PERCENT = 1010,
    ID_PERCENT_LABEL = 1011,
    ID_PERCENT_UNIT = 1012,
    ID_CIVILIANS = 1013,
    ID_ANY_ONE = 1014,
    ID_ALL = 1015,
    ID_TURN_LABEL = 1016,
    ID_TURN_GROUP = 1017,
    ID_WIN = 1018,
    ID_LOSE = 1019,
    ID_DRAW = 1020,
    ID_TABS = 1021,
    ID_PAGE = 1022,
};

constexpr char kPlacementName[] = "WinInfo";

// One child control of the page; the position is in client pixels of the page window, not of the
// dialog.
struct PageControl {
    int id;
    const char* className;
    DWORD style;
    const char* text;
    int x, y, w, h;
};
// The order matters: the controls are created in it, and WS_GROUP starts a new radio group. "すべて"
// and "どれかひとつ" exclude each other just up to the next WS_GROUP entry, so a control put between
// them or a lost flag would join or split the choices.
const PageControl kPageControls[] = {
    {ID_GROUP, "Button", BS_GROUPBOX, "勝利条件", 0, 0, 308, 124},
    {ID_BUILDING, "Button", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, "建物勝利条件", 16, 16, 96, 14},
    {ID_BUILDING_ALL, "Button", BS_AUTORADIOBUTTON | WS_GROUP, "すべて", 112, 16, 60, 14},
    {ID_BUILDING_ONE, "Button", BS_AUTORADIOBUTTON, "どれかひとつ", 172, 16, 96, 14},
    {ID_TROOP, "Button", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, "部隊勝利条件", 16, 36, 96, 14},
    {ID_TROOP_ALL, "Button", BS_AUTORADIOBUTTON | WS_GROUP, "すべて", 112, 36, 60, 14},
    {ID_TROOP_ONE, "Button", BS_AUTORADIOBUTTON, "どれかひとつ", 172, 36, 96, 14},
    {ID_TRANSPORT, "Button", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, "輸送勝利条件", 16, 56, 96, 14},
    {ID_PERCENT_LABEL, "Static", SS_LEFT, "達成機数", 112, 56, 48, 12},
    {ID_PERCENT, "Edit", ES_RIGHT | ES_NUMBER | WS_BORDER | WS_TABSTOP, "", 160, 53, 30, 18},
    {ID_PERCENT_UNIT, "Static", SS_LEFT, "%以上", 190, 56, 30, 12},
    {ID_CIVILIANS, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, "民間人陣営の部隊も含む", 112, 74, 156, 14},
    {ID_ANY_ONE, "Button", BS_AUTORADIOBUTTON | WS_GROUP,
     "上記どれかひとつの条件を満たすと勝利となる。", 16, 92, 288, 12},
    {ID_ALL, "Button", BS_AUTORADIOBUTTON, "上記すべての条件を満たすと勝利となる。", 16, 106, 276, 12},
    {ID_TURN_GROUP, "Button", BS_GROUPBOX | WS_GROUP, "ターンオーバー", 0, 132, 308, 54},
    {ID_TURN_LABEL, "Static", SS_LEFT, "ターン制限を越えた場合", 16, 148, 132, 12},
    {ID_WIN, "Button", BS_AUTORADIOBUTTON | WS_GROUP, "勝利", 32, 166, 48, 14},
    {ID_LOSE, "Button", BS_AUTORADIOBUTTON, "敗北", 80, 166, 48, 14},
    {ID_DRAW, "Button", BS_AUTORADIOBUTTON, "引分", 128, 166, 48, 14},
};

// Gives write access to the four bytes that start at autoPlayValue, which hold a camp's first four
// condition bytes; the fifth is kept apart in autoPlayByte.
uint8_t* CampGoalBytes(KVWCCamp& camp)
{
    return reinterpret_cast<uint8_t*>(&camp.autoPlayValue);
}

} // namespace

// Packs the camps one after another, five bytes each: camp 2 fills conditions[10] to [14], with
// its turn-over byte at [14]. SetCampVictoryConditions is the exact reverse, so both must keep the
// same layout.
void GetCampVictoryConditions(const KVWCGame& game, uint8_t conditions[40])
{
    for (int c = 0; c < 8; ++c) {
        const KVWCCamp& camp = game.GetCamp(c);
        std::memcpy(conditions + kVictoryBytes * c, &camp.autoPlayValue, 4);
        conditions[kVictoryBytes * c + 4] = camp.autoPlayByte;
    }
}

void SetCampVictoryConditions(KVWCGame& game, const uint8_t conditions[40])
{
    for (int c = 0; c < 8; ++c) {
        KVWCCamp& camp = game.GetCamp(c);
        std::memcpy(CampGoalBytes(camp), conditions + kVictoryBytes * c, 4);
        camp.autoPlayByte = conditions[kVictoryBytes * c + 4];
    }
}

// True when a building stands on a cell whose label is a victory target and does not belong to the
// camp's own side. An unowned building counts too.
bool HasBuildingTarget(const KVWCGame& game, int camp)
{
    const KVWCMapLabelTable& labels = game.GetMapLabels();
    for (int i = 0; i < game.GetBuildingCount(); ++i) {
        const KVWCBuilding& building = game.GetBuilding(i);
        // Label numbers start at 1, so a cell without a label gives -1 here and is skipped by the
        // range check below.
        const int label = game.GetCellLabelNumber(building.column, building.row) - 1;
        if (label < 0 || label >= labels.GetCapacity() || labels.Get(label).victoryTarget == 0) {
            continue;
        }
        // The owner is stored as camp + 1 with 0 for nobody: owner 3 is camp 2. Testing for 0
        // first keeps -1 out of IsFriendlyCamp.
        if (building.owner == 0 || !game.IsFriendlyCamp(building.owner - 1, camp)) {
            return true;
        }
    }
    return false;
}

// True when a camp that is in play and not friendly to this one has a used troop marked
// TROOP_MARK_PROTECTED.
bool HasTroopTarget(const KVWCGame& game, int camp)
{
    for (int other = 0; other < 8; ++other) {
        if (!game.GetCamp(other).IsInPlay() || game.IsFriendlyCamp(other, camp)) {
            continue;
        }
        for (int i = 0; i < game.GetTroopCount(other); ++i) {
            const KVWCTroop& troop = game.GetTroop(other, i);
            if (troop.IsUsed() && (troop.civilianBits & TROOP_MARK_PROTECTED) != 0) {
                return true;
            }
        }
    }
    return false;
}

// True when the camp has civilians itself, or is friendly to camp 8 and that camp has some.
// UpdateTransportControls relies on this: a target without civilians of its own means those of
// camp 8.
bool HasTransportTarget(const KVWCGame& game, int camp)
{
    return game.CampHasCivilians(camp) ||
           (game.IsFriendlyCamp(camp, 8) && game.CampHasCivilians(8));
}

// The modeless form is read-only whatever the caller passes. The conditions are copied, so edits
// do not reach the caller's array by themselves.
KVWCVictoryConditionDialog::KVWCVictoryConditionDialog(zkCWindow* parent, int modeless,
                                                       const uint8_t conditions[40], int readOnly)
    : zkCSwitchDialog(MAKEINTRESOURCEA(modeless == 1 ? IDD_RULE_WINDOW : IDD_RULE_DIALOG), parent,
                      modeless),
      m_readOnly(readOnly != 0 || modeless == 1)
{
    std::memcpy(m_conditions, conditions, sizeof m_conditions);
}

KVWCVictoryConditionDialog::~KVWCVictoryConditionDialog() = default;

// Returns 1 when OK stored the current page, else 0; Close sets 0, so cancelling and closing look
// the same to the caller.
int KVWCVictoryConditionDialog::Run()
{
    SetResult(0);
    DoModal();
    return GetResult() == 1 ? 1 : 0;
}

// The controls are children of the page window, so GetDlgItem on the dialog itself would not find
// them.
HWND KVWCVictoryConditionDialog::Page(int id) const
{
    return GetDlgItem(m_page->GetHandle(), id);
}

// Looks at the mark alone: a box that is disabled but ticked still counts as ticked.
bool KVWCVictoryConditionDialog::Checked(int id) const
{
    return SendMessageA(Page(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void KVWCVictoryConditionDialog::Check(int id, bool on)
{
    SendMessageA(Page(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void KVWCVictoryConditionDialog::Enable(int id, bool on)
{
    EnableWindow(Page(id), on ? TRUE : FALSE);
}

int KVWCVictoryConditionDialog::OnInitDialog()
{
    KVWCGame& game = *g_game;
    HWND hwnd = GetHandle();
    if (IsModeless()) {
        HWND main = GetParentHandle();
        // Default place when the ini file has none: the top of the parent's client area, moved
        // right past the left info panel or by a scroll bar's width.
        POINT origin = {game.settings.leftInfoPanel == 1 ? KVWCGame::GetInfoPanelWidth()
                                                         : GetSystemMetrics(SM_CXVSCROLL),
                        0};
        if (main != nullptr) {
            ClientToScreen(main, &origin);
        }
        const SIZE outer = OuterSizeForClient(hwnd, 316, 280);
        MoveIntoWorkArea(zkCIniEntry("WindowInfo", "WinInfoWindowPosLeft").ReadInt(origin.x),
                         zkCIniEntry("WindowInfo", "WinInfoWindowPosTop").ReadInt(origin.y),
                         outer.cx, outer.cy);
    } else {
        CentreOverOwner(*this, 316, 280);
    }

    // WS_CLIPSIBLINGS keeps the tab control from painting over the page window, which is its
    // sibling and is raised above it below.
    auto tabs = std::make_unique<zkCTabControl>(this, ID_TABS, WS_TABSTOP | WS_CLIPSIBLINGS);
    tabs->CreateAt(0, 0, 316, 242);
    SendMessageA(tabs->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(game.GetFont(FONT_14)),
                 FALSE);
    for (int c = 0; c < 8; ++c) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // The cast is needed because TCITEMA takes a non-const pointer; inserting an item just
        // reads the text.
        item.pszText = const_cast<char*>(CampColourName(c));
        SendMessageA(tabs->GetHandle(), TCM_INSERTITEMA, static_cast<WPARAM>(c),
                     reinterpret_cast<LPARAM>(&item));
    }
    m_controls.push_back(std::move(tabs));
    m_page = std::make_unique<KVWCRulePageWindow>(this, ID_PAGE, 4, 44, 308, 190);
    m_page->Create();
    ShowWindow(m_page->GetHandle(), SW_SHOW);
    SetWindowPos(m_page->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    for (const PageControl& item : kPageControls) {
        auto control = std::make_unique<zkCControl>(item.className, m_page.get(), item.id, item.style);
        control->CreateWithText(item.text, item.x, item.y, item.w, item.h);
        SendMessageA(control->GetHandle(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(game.GetFont(FONT_12)), FALSE);
        m_controls.push_back(std::move(control));
    }
    // Three digits are enough for the largest value, 100; StorePage checks the range itself.
    SendMessageA(Page(ID_PERCENT), EM_LIMITTEXT, 3, 0);
    auto button = [&](int id, const char* text, int bx) {
        auto control = std::make_unique<zkCButton>(this, id, BS_PUSHBUTTON | WS_TABSTOP);
        control->CreateWithText(text, bx, 248, 96, 24);
        SendMessageA(control->GetHandle(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(game.GetFont(FONT_14)), FALSE);
        m_controls.push_back(std::move(control));
    };
    // A read-only dialog gets a single button, which has the id ID_CLOSE although it reads "OK".
    if (!m_readOnly) {
        button(ID_OK, "OK", 108);
    }
    button(ID_CLOSE, m_readOnly ? "OK" : "ｷｬﾝｾﾙ", 212);
    // -1 says that no page was shown before, so nothing is stored first.
    LoadPage(0, -1);
    SetWindowTextA(hwnd, m_readOnly ? "勝利条件確認" : "勝利条件設定");
    return 1;
}

// Shows the camp of tab after storing page old. If old is refused, m_tab and the selected tab go
// back to it and the result is false. Example: bytes 2, 0, 80, 0, 1 tick the building condition
// with "どれかひとつ", leave troops off, set transport to 80 percent, choose "any one condition" and
// make running out of turns a win.
bool KVWCVictoryConditionDialog::LoadPage(int tab, int old)
{
    if (old != -1 && !StorePage(old)) {
        m_tab = old;
        // TCM_SETCURSEL sends no TCN_SELCHANGE, so putting the tab back does not lead into
        // LoadPage again.
        SendMessageA(GetDlgItem(GetHandle(), ID_TABS), TCM_SETCURSEL, static_cast<WPARAM>(old), 0);
        return false;
    }
    m_tab = tab;
    const uint8_t* bytes = m_conditions + kVictoryBytes * tab;
    Check(ID_BUILDING, bytes[0] != 0);
    // BM_SETCHECK does not clear the other radio buttons of a group, so both are set. A condition
    // that is off shows "すべて" as its preset.
    Check(ID_BUILDING_ALL, bytes[0] != 2);
    Check(ID_BUILDING_ONE, bytes[0] == 2);
    Check(ID_TROOP, bytes[1] != 0);
    Check(ID_TROOP_ALL, bytes[1] != 2);
    Check(ID_TROOP_ONE, bytes[1] == 2);
    Check(ID_TRANSPORT, bytes[2] != 0);
    // 0 means that the transport condition is off; the field then offers 100.
    SetDlgItemInt(m_page->GetHandle(), ID_PERCENT, bytes[2] != 0 ? bytes[2] : 100, FALSE);
    Check(ID_CIVILIANS, (bytes[3] & kVictoryCiviliansCount) != 0);
    Check(ID_ALL, (bytes[3] & kVictoryAllNeeded) != 0);
    Check(ID_ANY_ONE, (bytes[3] & kVictoryAllNeeded) == 0);
    Check(ID_WIN, bytes[4] == 1);
    Check(ID_LOSE, bytes[4] == 2);
    Check(ID_DRAW, bytes[4] != 1 && bytes[4] != 2);
    const KVWCCamp& camp = g_game->GetCamp(tab);
    if (m_readOnly || !camp.IsInPlay()) {
        DisablePage();
        return true;
    }
    // The previous page may have been disabled as a whole, so everything is enabled before the
    // Update methods narrow it down. The labels and group boxes they do not touch depend on this
    // loop.
    for (const PageControl& item : kPageControls) {
        Enable(item.id, true);
    }
    UpdateBuildingControls();
    UpdateTroopControls();
    UpdateTransportControls();
    EnableTurnOver();
    UpdateCombineControls();
    return true;
}

void KVWCVictoryConditionDialog::DisablePage()
{
    for (const PageControl& item : kPageControls) {
        Enable(item.id, false);
    }
}

// The two radio buttons are open just while the map offers a target and the box is ticked. The
// marks stay as they are, so unticking and ticking again keeps the choice.
void KVWCVictoryConditionDialog::UpdateBuildingControls()
{
    const bool target = HasBuildingTarget(*g_game, m_tab);
    Enable(ID_BUILDING, target);
    Enable(ID_BUILDING_ALL, target && Checked(ID_BUILDING));
    Enable(ID_BUILDING_ONE, target && Checked(ID_BUILDING));
}

void KVWCVictoryConditionDialog::UpdateTroopControls()
{
    const bool target = HasTroopTarget(*g_game, m_tab);
    Enable(ID_TROOP, target);
    Enable(ID_TROOP_ALL, target && Checked(ID_TROOP));
    Enable(ID_TROOP_ONE, target && Checked(ID_TROOP));
}

void KVWCVictoryConditionDialog::UpdateTransportControls()
{
    KVWCGame& game = *g_game;
    const bool target = HasTransportTarget(game, m_tab);
    const bool on = target && Checked(ID_TRANSPORT);
    Enable(ID_TRANSPORT, target);
    for (int id : {ID_PERCENT, ID_PERCENT_LABEL, ID_PERCENT_UNIT}) {
        Enable(id, on);
    }
    if (!Checked(ID_TRANSPORT)) {
        // Without the transport condition the civilian option has no meaning, so its mark goes
        // too.
        Check(ID_CIVILIANS, false);
    } else if (target) {
        // Here the target can come from camp 8 alone, so including its troops is forced and
        // locked. With civilians of its own, the camp may choose, provided it is friendly to camp
        // 8.
        if (!game.CampHasCivilians(m_tab)) {
            Check(ID_CIVILIANS, true);
            Enable(ID_CIVILIANS, false);
        } else {
            Enable(ID_CIVILIANS, game.IsFriendlyCamp(m_tab, 8));
        }
    }
}

// Keeps the any/all choice in step with the three conditions: none ticked clears both radio
// buttons, and an existing choice is left alone.
void KVWCVictoryConditionDialog::UpdateCombineControls()
{
    const bool any = Checked(ID_BUILDING) || Checked(ID_TROOP) || Checked(ID_TRANSPORT);
    Enable(ID_ANY_ONE, any);
    Enable(ID_ALL, any);
    if (!any) {
        Check(ID_ANY_ONE, false);
        Check(ID_ALL, false);
    } else if (!Checked(ID_ANY_ONE) && !Checked(ID_ALL)) {
        // The first condition ticked after none brings back the choice last stored for this camp,
        // not a fixed preset.
        const bool all = (m_conditions[kVictoryBytes * m_tab + 3] & kVictoryAllNeeded) != 0;
        Check(all ? ID_ALL : ID_ANY_ONE, true);
    }
}

void KVWCVictoryConditionDialog::EnableTurnOver()
{
    for (int id : {ID_WIN, ID_LOSE, ID_DRAW}) {
        Enable(id, true);
    }
}

// Writes the page's marks into the camp's five bytes; false means the percentage was refused. That
// check precedes the first write, so a refused page leaves the bytes unchanged. Read-only reports
// success without writing, which lets the tabs change freely.
bool KVWCVictoryConditionDialog::StorePage(int tab)
{
    if (m_readOnly) {
        return true;
    }
    uint8_t* bytes = m_conditions + kVictoryBytes * tab;
    // Starts from the stored flags so that bits other than the two handled here survive.
    uint8_t flags = bytes[3];
    if (Checked(ID_TRANSPORT)) {
        char text[8] = {};
        GetWindowTextA(Page(ID_PERCENT), text, sizeof text);
        // An empty field parses as 0 and is refused like any other value outside 1 to 100.
        const int percent = static_cast<int>(std::strtoul(text, nullptr, 10));
        if (percent < 1 || percent > 100) {
            ShowMessageBox(this, "達成機数には1～100までを指定してください。", "注意",
                           MB_OK | MB_ICONWARNING);
            return false;
        }
        bytes[2] = static_cast<uint8_t>(percent);
        flags = static_cast<uint8_t>(Checked(ID_CIVILIANS) ? flags | kVictoryCiviliansCount
                                                           : flags & ~kVictoryCiviliansCount);
    } else {
        bytes[2] = 0;
        flags = static_cast<uint8_t>(flags & ~kVictoryCiviliansCount);
    }
    // 0 is off, 1 needs all targets, 2 needs any one; LoadPage reads the same codes.
    bytes[0] = !Checked(ID_BUILDING) ? 0 : Checked(ID_BUILDING_ALL) ? 1 : 2;
    bytes[1] = !Checked(ID_TROOP) ? 0 : Checked(ID_TROOP_ALL) ? 1 : 2;
    bytes[3] = static_cast<uint8_t>(Checked(ID_ALL) ? flags | kVictoryAllNeeded
                                                    : flags & ~kVictoryAllNeeded);
    // A draw is stored as 0, the value for neither win nor loss.
    bytes[4] = Checked(ID_WIN) ? 1 : Checked(ID_LOSE) ? 2 : 0;
    return true;
}

// The modeless window asks the main window to close it and destroys itself just when there is
// none. The modal one ends with result 0, dropping the edits.
void KVWCVictoryConditionDialog::Close()
{
    if (IsModeless()) {
        if (KVWCMainWindow* main = g_mainWindow) {
            PostMessageA(main->GetHandle(), WMU_CLOSE_VICTORY_WINDOW, 0, 0);
        } else {
            Destroy();
        }
        return;
    }
    SetResult(0);
    EndModal();
}

int KVWCVictoryConditionDialog::ExchangeData(int save)
{
    // Pages left earlier were stored when their tab changed, so the current one is all that
    // remains. If it is refused, the dialog stays open for a correction.
    if (save == 1 && StorePage(m_tab)) {
        if (IsModeless()) {
            Close();
        } else {
            SetResult(1);
            EndModal();
        }
    }
    return 1;
}

// Gets the dialog's own commands and, through OnMessage, those of the page. The radio buttons need
// no case, as their marks are read when the page is stored.
int KVWCVictoryConditionDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    switch (id) {
    case ID_OK:
    case IDOK:
        if (!m_readOnly) {
            ExchangeData(1);
        } else {
            Close();
        }
        return 1;
    case ID_CLOSE:
    case IDCANCEL:
        Close();
        return 1;
    case ID_BUILDING:
        UpdateBuildingControls();
        UpdateCombineControls();
        return 1;
    case ID_TROOP:
        UpdateTroopControls();
        UpdateCombineControls();
        return 1;
    case ID_TRANSPORT:
        UpdateTransportControls();
        UpdateCombineControls();
        return 1;
    default:
        (void)code;
        return 0;
    }
}

int KVWCVictoryConditionDialog::OnNotify(zkCMessage*, WPARAM, NMHDR* header)
{
    if (header->idFrom == ID_TABS && header->code == TCN_SELCHANGE) {
        // The tab control has already moved its selection while m_tab still names the page on
        // show, so LoadPage gets both.
        const int tab = static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
        if (tab != m_tab && tab >= 0) {
            LoadPage(tab, m_tab);
        }
        return 1;
    }
    return 0;
}

int KVWCVictoryConditionDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_DESTROY:
        if (IsModeless()) {
            // The position has to be saved here, while the window still exists. The name is the
            // stem of the WinInfoWindowPosLeft and WinInfoWindowPosTop keys that OnInitDialog
            // reads.
            SavePlacement(kPlacementName);
        }
        return 0;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        Close();
        return 1;
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            // A right click on a child control arrives this way. Closing is posted, so the child
            // can finish with the click before the window goes.
            PostMessageA(GetHandle(), WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_MOVING:
        // lParam points to the drag rectangle itself; changing it in place and answering TRUE
        // makes Windows use the clamped position.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return 1;
    // The page passes on its controls' commands with the id in wParam and the notification code in
    // lParam.
    case WMU_RULE_PAGE_COMMAND:
        OnCommand(msg, static_cast<uint16_t>(msg->wParam), static_cast<uint16_t>(msg->lParam));
        return 1;
    default:
        return 0;
    }
}
