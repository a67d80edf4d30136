/// @file
/// Hex popup.
#include "ui/hex_popup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/rule_block.h"
#include "framework/bitmap.h"
#include "framework/control.h"
#include "framework/dc.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "rules/selection.h"

namespace {

/// Shared by every popup for the life of the game-state object.
std::unique_ptr<zkCBitmap> s_arrow;

/// The popup that receives the mouse hook's notices, and the hook; one at a time.
HHOOK s_hook = nullptr;
// The hook callback is static and has no popup of its own to refer to, so it finds the window to
// notify here. InstallHook and RemoveHook set and clear it together with the hook handle.
HWND s_hookTarget = nullptr;

constexpr int kRowWidth = 260;
constexpr int kRowHeight = 18;
constexpr int kSeparatorHeight = 4;
// With at most 100 rows a list, the rows take ids 1100 to 1199 and 1201 to 1300, and their arrow
// cells 1303 to 1402 and 1404 to 1503. A handler gets the list index back by subtracting the base,
// and OpenCargo tells the lists apart by comparing with kSecondArrows, so the arrow ranges must
// keep their order.
constexpr int kFirstItems = 1100;
constexpr int kSecondItems = 1201;
constexpr int kSeparator = 1302;
constexpr int kFirstArrows = 1303;
constexpr int kSecondArrows = 1404;
constexpr int kHiddenDefault = 1505;
/// Rows per list: the ids of the two lists must not run into each other.
constexpr int kMaxRows = 100;
/// Messages of the popup: the hook's right press, and an arrow cell the pointer moved over.
constexpr UINT kRightPress = WM_USER + 105;
constexpr UINT kArrowHover = WM_USER + 102;

// Indexed by the value of a prompt entry; DrawRow checks it against 0 to 3, so a new text needs
// that bound raised as well.
const char* const kPrompts[4] = {
    "　 搭載先の部隊を選択してください",
    "　 攻撃目標を選択してください",
    "　 攻撃する部隊を選択してください",
    "　 移動目標を選択してください",
};

// Troops come under two ranges of codes, 0 to 8 and 100 to 107. CampOfCode folds the second onto
// camps 0 to 7, so 103 and 3 both give camp 3, while the troop itself is still fetched with the
// unfolded code.
bool IsTroopCode(int code)
{
    return (code >= 0 && code <= 8) || (code >= 100 && code <= 107);
}

int CampOfCode(int code)
{
    return code >= 100 ? code - 100 : code;
}

int CurrentCamp()
{
    return g_game->GetProgress().actingCamp;
}

// The group holds bare troop indices without an owner, so the owner has to be compared first;
// otherwise another camp's troop with the same index would count as marked. The owner is the
// unfolded code, so a code such as 102 does not match camp 2 here.
bool IsMarked(int owner, int index)
{
    const KVWCSelection& selection = g_game->GetSelection();
    return owner == CurrentCamp() &&
           std::find(selection.groupTroops.begin(), selection.groupTroops.end(), index) !=
               selection.groupTroops.end();
}

const KVWCTerrain* TerrainOf(int id)
{
    const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
    return catalogue != nullptr ? catalogue->GetTerrain(id) : nullptr;
}

/// One owner-drawn row of the popup: its entry.
class KVWCHexPopupItem : public zkCControl {
public:
    KVWCHexPopupItem(zkCWindow* parent, int id, int32_t entry)
        : zkCControl("Button", parent, id, BS_OWNERDRAW), m_entry(entry)
    {
    }
    void DrawItem(const DRAWITEMSTRUCT* item) override
    {
        // The enabled state is asked of the window at each paint, so the row needs no copy of what
        // AddRows decided.
        KVWCHexPopup::DrawRow(*item, m_entry, false, IsWindowEnabled(m_hwnd) != 0);
    }

private:
    int32_t m_entry;
};

/// The state and arrow cell right of a row: the troop's state, and the arrow that opens its
/// cargo, which also opens when the pointer moves over the enabled cell.
class KVWCHexPopupStateItem : public zkCControl {
public:
    KVWCHexPopupStateItem(zkCWindow* parent, int id, int32_t entry)
        : zkCControl("Button", parent, id, BS_OWNERDRAW), m_entry(entry),
          m_prompt(PopupCode(entry) == POPUP_CODE_PROMPT)
    {
    }
    void DrawItem(const DRAWITEMSTRUCT* item) override
    {
        KVWCHexPopup::DrawRow(*item, m_entry, true, IsWindowEnabled(m_hwnd) != 0);
    }
    int OnMessage(zkCMessage* msg) override
    {
        // Windows can repeat WM_MOUSEMOVE for a pointer that has not moved, for instance when a
        // window above it closes. Without the comparison, dismissing the nested popup could open
        // it again at once.
        if (msg->message == WM_MOUSEMOVE && !m_prompt && IsWindowEnabled(m_hwnd)) {
            // The cell tells the popup once per new pointer position.
            const int x = LOWORD(msg->lParam);
            const int y = HIWORD(msg->lParam);
            if (x != m_lastX || y != m_lastY) {
                m_lastX = x;
                m_lastY = y;
                // Posted rather than sent, so that this handler returns before the popup enters
                // the nested modal loop. The control id travels in wParam and is what OpenCargo
                // takes as its arrow id.
                PostMessageA(GetParentHandle(), kArrowHover, GetDlgCtrlID(m_hwnd), 0);
            }
        }
        return zkCControl::OnMessage(msg);
    }

private:
    int32_t m_entry;
    bool m_prompt;
    int m_lastX = -1;
    int m_lastY = -1;
};

} // namespace

// AddRows turns the answer into the enabled state of the row's button, and a disabled button sends
// no click, so this decides what can be chosen. A prompt row sets none of the facts asked for by
// kinds 0, 1, 2 and 4, and kinds 3 and 5 exclude it by name.
bool IsPopupRowEnabled(int kind, const KVWCPopupRowFacts& facts)
{
    switch (kind) {
    case 0:
        return facts.troop || (facts.building && facts.actionPhase && facts.shootingBuilding);
    case 1:
        return facts.troop && !facts.marked;
    case 2:
        return facts.troop && !facts.selected && facts.canCarrySelected;
    case 4:
        return facts.hex || (facts.troop && facts.camp >= 0 && facts.camp < 8 && !facts.marked);
    case 3:
    case 5:
        return !facts.prompt;
    default:
        return false;
    }
}

// Only troops of the acting camp show what they carry. Kind 2 asks for cargo besides the selected
// troops because OpenCargo leaves those out of its list: a carrier holding nothing else would have
// an arrow that opens nothing. Kinds 1 and 3 have no arrows at all.
bool IsPopupArrowEnabled(int kind, const KVWCPopupRowFacts& facts)
{
    if (!facts.troop || facts.camp >= 8 || !facts.ownCamp) {
        return false;
    }
    switch (kind) {
    case 0:
    case 4:
    case 5:
        return facts.carriesCargo;
    case 2:
        return facts.cargoBesidesSelected;
    default:
        return false;
    }
}

KVWCPopupRowFacts KVWCHexPopup::FactsOf(int32_t entry)
{
    const KVWCGame& game = *g_game;
    const int code = PopupCode(entry);
    const int value = PopupValue(entry);
    KVWCPopupRowFacts facts;
    facts.prompt = code == POPUP_CODE_PROMPT;
    facts.building = code == POPUP_CODE_BUILDING;
    facts.hex = code == POPUP_CODE_HEX;
    facts.actionPhase = game.GetProgress().phase == PHASE_ACTION;
    const KVWCSelection& selection = game.GetSelection();
    if (IsTroopCode(code)) {
        const KVWCTroop& troop = game.GetTroop(code, value);
        facts.troop = true;
        facts.camp = CampOfCode(code);
        facts.ownCamp = facts.camp == CurrentCamp();
        facts.marked = IsMarked(code, value);
        facts.selected = selection.IsSelected(code, value);
        // A cargo slot holds the troop's index plus one in its low 15 bits, with 0 for an empty
        // slot: both 0x0005 and 0x8005 mean index 4. The cargo is looked up under its carrier's
        // own code.
        for (uint16_t cargo : troop.cargo) {
            if (cargo != 0) {
                facts.carriesCargo = true;
                const int index = (cargo & 0x7FFF) - 1;
                if (!selection.IsSelected(code, index)) {
                    facts.cargoBesidesSelected = true;
                }
            }
        }
        // Without a selected owner in this range there is nothing to load, and canCarrySelected
        // keeps its default.
        if (selection.owner >= 0 && selection.owner < 200) {
            facts.canCarrySelected = troop.CanCarry(selection.owner, selection.index);
        }
    } else if (facts.building && value < game.GetBuildingCount()) {
        const KVWCBuilding& building = game.GetBuilding(value);
        const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
        const KVWCWeapon* weapon =
            catalogue != nullptr && building.builtInWeapon != 0
                ? catalogue->GetWeapon(building.builtInWeapon)
                : nullptr;
        // A building's owner is counted from 1 while camps count from 0, so camp 2 owns the
        // buildings with owner 3. A building without a built-in weapon, or whose weapon has no
        // picture, does not count as shooting.
        facts.shootingBuilding = building.owner == CurrentCamp() + 1 && building.IsIntact() &&
                                 weapon != nullptr && weapon->picture > 0;
    }
    return facts;
}

KVWCHexPopup::KVWCHexPopup(zkCWindow* parent, int kind, int x, int y,
                           const std::vector<int32_t>& first, const std::vector<int32_t>& second)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_HEX_POPUP), parent),
      m_kind(kind),
      m_x(x),
      m_y(y),
      m_first(first),
      m_second(second)
{
}

KVWCHexPopup::~KVWCHexPopup()
{
    // RemoveHook does nothing when WM_DESTROY has already taken the hook off, so both calls can
    // stand.
    RemoveHook();
}

// DrawRow compares this width with 67 to place the 9-pixel arrow flush right, at 58 in the wide
// cell and at 16 in the narrow one. A changed width has to be changed there too.
int KVWCHexPopup::ArrowCellWidth()
{
    return g_game->GetRuleOption(RULE_PRODUCTION_COUNT) != 0 ? 67 : 25;
}

void KVWCHexPopup::AddRows(const std::vector<int32_t>& entries, int itemBase, int arrowBase,
                           int top)
{
    const int count = std::min(static_cast<int>(entries.size()), kMaxRows);
    for (int i = 0; i < count; ++i) {
        // The facts are taken once, while the popup is being built; the enabled states of both
        // cells are not worked out again while it is open.
        const KVWCPopupRowFacts facts = FactsOf(entries[i]);
        auto* row = zkWindowNew<KVWCHexPopupItem>(this, itemBase + i, entries[i]);
        row->CreateAt(0, top + i * kRowHeight, kRowWidth, kRowHeight);
        EnableWindow(row->GetHandle(), IsPopupRowEnabled(m_kind, facts) ? TRUE : FALSE);
        auto* arrow = zkWindowNew<KVWCHexPopupStateItem>(this, arrowBase + i, entries[i]);
        arrow->CreateAt(kRowWidth, top + i * kRowHeight, ArrowCellWidth(), kRowHeight);
        EnableWindow(arrow->GetHandle(), IsPopupArrowEnabled(m_kind, facts) ? TRUE : FALSE);
    }
}

int KVWCHexPopup::OnInitDialog()
{
    const int firstRows = std::min(static_cast<int>(m_first.size()), kMaxRows);
    const int secondRows = std::min(static_cast<int>(m_second.size()), kMaxRows);
    // The line and its 4 pixels are added only between two lists that both have rows, so a single
    // list leaves no gap.
    const bool separator = firstRows > 0 && secondRows > 0;
    AddRows(m_first, kFirstItems, kFirstArrows, 0);
    int top = firstRows * kRowHeight;
    if (separator) {
        HWND line = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0,
                                    top + 1, kRowWidth + ArrowCellWidth(), 2, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSeparator)),
                                    g_app.GetInstance(), nullptr);
        (void)line;
        top += kSeparatorHeight;
    }
    AddRows(m_second, kSecondItems, kSecondArrows, top);
    top += secondRows * kRowHeight;

    // The client area is exactly the rows: three in the first list and two in the second give 54 +
    // 4 + 36 = 94 pixels of height. AdjustWindowRectEx then adds the frame for the dialog's own
    // styles, which is why the rectangle's left and top may turn negative and only its differences
    // are used.
    RECT client{0, 0, kRowWidth + ArrowCellWidth(), top};
    AdjustWindowRectEx(&client, GetWindowLongA(m_hwnd, GWL_STYLE), FALSE,
                       GetWindowLongA(m_hwnd, GWL_EXSTYLE));
    MoveIntoWorkArea(m_x, m_y, client.right - client.left, client.bottom - client.top, 1, false);
    // An invisible button takes the focus so that no row starts out focused. Its id lies outside
    // the ranges OnCommand tests, so a press of it chooses nothing.
    HWND hidden = CreateWindowExA(0, "Button", "", WS_CHILD | BS_DEFPUSHBUTTON, 0, 0, 1, 1,
                                  m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHiddenDefault)),
                                  g_app.GetInstance(), nullptr);
    SetFocus(hidden);
    InstallHook();
    return 0;
}

// A right press anywhere on this thread's windows dismisses the popup, even outside it, where the
// popup itself would get no message. HC_ACTION leaves out messages that were only peeked at and
// not removed, which would otherwise be reported twice. The press is passed on in either case, and
// the closing is posted so that it happens outside the hook.
LRESULT CALLBACK KVWCHexPopup::MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && (wParam == WM_RBUTTONDOWN || wParam == WM_NCRBUTTONDOWN) &&
        s_hookTarget != nullptr) {
        PostMessageA(s_hookTarget, kRightPress, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void KVWCHexPopup::InstallHook()
{
    if (m_hooked) {
        return;
    }
    if (s_hook != nullptr) {
        UnhookWindowsHookEx(s_hook); // taken over from an outer popup
    }
    s_hook = SetWindowsHookExA(WH_MOUSE, &MouseHook, nullptr, GetCurrentThreadId());
    s_hookTarget = m_hwnd;
    m_hooked = true;
}

void KVWCHexPopup::RemoveHook()
{
    // Only the popup that holds the hook may clear the shared handle and target. Without this
    // test, an outer popup being destroyed could take away a hook that belongs to another one.
    if (!m_hooked) {
        return;
    }
    if (s_hook != nullptr) {
        UnhookWindowsHookEx(s_hook);
    }
    s_hook = nullptr;
    s_hookTarget = nullptr;
    m_hooked = false;
}

void KVWCHexPopup::Choose(int32_t entry)
{
    // Entry and result are stored before the modal loop ends, because the caller reads them once
    // DoModal returns.
    m_chosen = entry;
    m_choiceResult = 1;
    EndModal();
}

void KVWCHexPopup::OpenCargo(int arrowId)
{
    const bool first = arrowId < kSecondArrows;
    const std::vector<int32_t>& list = first ? m_first : m_second;
    const int i = arrowId - (first ? kFirstArrows : kSecondArrows);
    // Hover notices are posted, so some may still be queued when a nested popup is already open;
    // m_inCargo drops them. The index test covers ids outside the list: 1406 is index 2 of the
    // second list and needs at least three entries there.
    if (m_inCargo || i < 0 || i >= static_cast<int>(list.size())) {
        return;
    }
    const int code = PopupCode(list[i]);
    const int value = PopupValue(list[i]);
    if (!IsTroopCode(code)) {
        return;
    }
    const KVWCSelection& selection = g_game->GetSelection();
    std::vector<int32_t> cargo;
    for (uint16_t slot : g_game->GetTroop(code, value).cargo) {
        if (slot == 0) {
            continue;
        }
        const int index = (slot & 0x7FFF) - 1;
        if (m_kind == 2 && selection.IsSelected(code, index)) {
            continue; // never its own carrier
        }
        cargo.push_back(PopupEntry(code, index));
    }
    if (cargo.empty()) {
        return;
    }
    RECT cell = {};
    GetWindowRect(GetDlgItem(m_hwnd, arrowId), &cell);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int arrowWidth = ArrowCellWidth();
    int x = cell.right;
    // When the work area has no room to the right for another popup, the nested one goes to the
    // left of this one. With an arrow cell 25 wide starting at 1000 and a border of 1, x is 1000 -
    // 2 - 25 - 520 = 453, and its 285 pixels plus borders end at 740, where this popup's rows
    // begin.
    if (area.right - cell.right < arrowWidth + kRowWidth) {
        x = cell.left - 2 * GetSystemMetrics(SM_CXBORDER) - arrowWidth - 2 * kRowWidth;
    }
    // The hook is given up first so that the nested popup installs its own and a right press
    // closes only that one. m_inCargo must be set before DoModal, whose message loop also delivers
    // this popup's messages.
    RemoveHook();
    SetFocus(GetDlgItem(m_hwnd, kHiddenDefault));
    const std::vector<int32_t> none;
    m_inCargo = true;
    KVWCHexPopup nested(this, m_kind, x, cell.top, cargo, none);
    nested.DoModal();
    m_inCargo = false;
    // A choice in the cargo closes this popup as well and carries the entry outward, level by
    // level, to whoever opened the first one. A dismissed nested popup leaves this one open, which
    // then needs its hook back.
    if (nested.GetChoiceResult() == 1) {
        Choose(nested.GetChosenEntry());
    } else {
        InstallHook();
    }
}

int KVWCHexPopup::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case kRightPress:
    case WM_CLOSE:
        // Result 0 is what tells OpenCargo, in an outer popup, that nothing was chosen.
        m_choiceResult = 0;
        EndModal();
        return 1;
    case kArrowHover:
        OpenCargo(static_cast<int>(msg->wParam));
        return 1;
    case WM_DESTROY:
        RemoveHook();
        return 0;
    default:
        return 0;
    }
}

int KVWCHexPopup::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    // The id is checked against both the range and the length of the list, since a short list
    // leaves the upper ids of its range unused. A click on an arrow cell opens the cargo just as
    // hovering does, and ids that match nothing are still reported as handled.
    if (id >= kFirstItems && id < kFirstItems + kMaxRows && id - kFirstItems < static_cast<int>(m_first.size())) {
        Choose(m_first[id - kFirstItems]);
    } else if (id >= kSecondItems && id < kSecondItems + kMaxRows &&
               id - kSecondItems < static_cast<int>(m_second.size())) {
        Choose(m_second[id - kSecondItems]);
    } else if ((id >= kFirstArrows && id < kFirstArrows + kMaxRows) ||
               (id >= kSecondArrows && id < kSecondArrows + kMaxRows)) {
        OpenCargo(id);
    }
    return 1;
}

// Both kinds of cell are painted here, with arrowCell telling which. The device context belongs to
// the caller, so the old font is put back on both ways out, including the early return for
// prompts.
void KVWCHexPopup::DrawRow(const DRAWITEMSTRUCT& item, int32_t entry, bool arrowCell,
                           bool enabled)
{
    KVWCGame& game = *g_game;
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const int code = PopupCode(entry);
    const int value = PopupValue(entry);
    const bool prompt = code == POPUP_CODE_PROMPT;
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, game.GetFont(FONT_12));
    if (prompt) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_MENU));
        if (!arrowCell && value >= 0 && value < 4) {
            SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
            DrawTextA(dc, kPrompts[value], -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, oldFont);
        return;
    }
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Left and right are offsets from the cell's left edge. In a row the first 16 pixels are kept
    // for the category icon, the name runs from 18 to 242 and the number is set against 258.
    auto text = [&](const char* s, int left, int right, COLORREF colour, UINT align) {
        RECT box{rect.left + left, rect.top, rect.left + right, rect.bottom};
        SetTextColor(dc, colour);
        DrawTextA(dc, s, -1, &box, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    char number[16];
    const bool troop = IsTroopCode(code);
    const COLORREF grey = RGB(128, 128, 128);
    if (!arrowCell) {
        // Indices are checked against the game's current counts before the lookup; an entry beyond
        // them leaves the row white and empty.
        if (code == POPUP_CODE_BUILDING && value < game.GetBuildingCount()) {
            const KVWCBuilding& building = game.GetBuilding(value);
            if (const KVWCTerrain* terrain = TerrainOf(building.kind)) {
                text(terrain->name, 18, 242, RGB(0, 0, 0), DT_LEFT);
            }
            std::snprintf(number, sizeof number, "%2d", building.CountStationed());
            text(number, 244, 258, RGB(0, 0, 0), DT_RIGHT);
        } else if (code == POPUP_CODE_MAP_OBJECT &&
                   value < static_cast<int>(game.GetFortifications().size())) {
            if (const KVWCTerrain* terrain = TerrainOf(TERRAIN_PILLBOX)) {
                text(terrain->name, 18, 242, RGB(0, 0, 0), DT_LEFT);
            }
            // A map object shows its remaining durability in the column where buildings and troops
            // show a head count.
            std::snprintf(number, sizeof number, "%2d", game.GetMarker10(value).durability);
            text(number, 244, 258, RGB(0, 0, 0), DT_RIGHT);
        } else if (code == POPUP_CODE_HEX) {
            // A hex entry packs the column into the low byte and the row into the next: 0x0503 is
            // column 3, row 5.
            const int column = value & 0xFF;
            const int row = (value >> 8) & 0xFF;
            if (game.IsOnMap(column, row)) {
                if (const KVWCTerrain* terrain = TerrainOf(game.GetEffectiveTerrain(column, row))) {
                    text(terrain->name, 18, 242, RGB(0, 0, 0), DT_LEFT);
                }
            }
        } else if (troop) {
            const KVWCTroop& shown = game.GetTroop(code, value);
            const KVWCWeapon* weapon = shown.GetWeapon();
            const int camp = CampOfCode(code);
            if (zkCBitmap* category = game.GetSharedBitmap(SHARED_CATEGORY); category && weapon) {
                const int kind = weapon->GetIconKind(false);
                // The icon sheet has one column per kind and one 16-pixel row per camp, with camp
                // 8 on top and camp 0 below it. Kind 3 of camp 2 is therefore cut out at (48, 48).
                const int iconRow = camp == 8 ? 0 : (camp + 1) * 16;
                zkCDC target;
                target.AttachNoReset(dc);
                target.DrawBitmapTransparent(rect.left, rect.top + 1, *category,
                                             RECT{kind * 16, iconRow, kind * 16 + 16, iconRow + 16},
                                             0x02FF00FF);
            }
            COLORREF colour = RGB(0, 0, 0);
            // The first match wins: a unique troop stays blue even while in production, and green
            // for a standing order or a mark appears only on the acting camp's troops that are
            // neither.
            if (shown.uniqueId > 0) {
                colour = RGB(0, 0, 255);
            } else if (shown.productionTurns > 0 && shown.HasFlag(TROOP_FLAG_ACTED)) {
                colour = grey;
            } else if (camp == CurrentCamp() && (shown.standingOrder != 0 || IsMarked(code, value))) {
                colour = RGB(0, 160, 0);
            }
            text(shown.name, 18, 242, colour, DT_LEFT | DT_END_ELLIPSIS);
            std::snprintf(number, sizeof number, "%2d", shown.CountMembers());
            text(number, 244, 258, colour, DT_RIGHT);
        }
    } else if (troop && CampOfCode(code) <= 8) {
        const KVWCTroop& shown = game.GetTroop(code, value);
        const int width = rect.right - rect.left;
        // A troop still in production shows its remaining turns in place of the acted mark,
        // whatever camp it belongs to.
        if (shown.productionTurns > 0 && shown.HasFlag(TROOP_FLAG_ACTED)) {
            std::snprintf(number, sizeof number, "生産%3dt", shown.productionTurns);
            text(number, 2, width, grey, DT_LEFT);
        } else if (CampOfCode(code) == CurrentCamp()) {
            // Having moved counts as done just like having acted, and the red of a done troop
            // takes precedence over the green of a standing order or mark. Troops of other camps
            // get no mark.
            const bool acted = shown.HasFlag(TROOP_FLAG_ACTED) || shown.HasFlag(TROOP_FLAG_MOVED);
            const bool automatic = shown.standingOrder != 0 || IsMarked(code, value);
            text(acted ? "済" : "未", 2, 16,
                 acted ? RGB(255, 0, 0) : automatic ? RGB(0, 160, 0) : RGB(0, 0, 0), DT_LEFT);
        }
        // Without a loaded bitmap the cell is drawn without its arrow but still opens the cargo.
        if (enabled && s_arrow != nullptr) {
            const int x = ArrowCellWidth() == 67 ? 58 : 16;
            zkCDC target;
            target.AttachNoReset(dc);
            target.DrawBitmap(rect.left + x, rect.top, *s_arrow, RECT{0, 0, 9, 18});
        }
    }
    SelectObject(dc, oldFont);
    // The inversion comes last because it flips what has already been painted, text and icon
    // included, to show the pressed state.
    if (enabled && (item.itemState & ODS_SELECTED) != 0) {
        InvertRect(dc, &rect);
    }
}

void KVWCHexPopup::LoadArrowBitmap()
{
    std::string path;
    BuildDataPath(path, "stparrow.bmp", DATA_PATH_BMP);
    // The file is loaded into a local bitmap first, so the shared one is replaced only after
    // LoadFile has returned.
    auto arrow = std::make_unique<zkCBitmap>();
    arrow->LoadFile(path.c_str(), 0);
    s_arrow = std::move(arrow);
}

void KVWCHexPopup::FreeArrowBitmap()
{
    s_arrow.reset();
}

zkCBitmap* KVWCHexPopup::GetArrowBitmap()
{
    // The caller gets a plain pointer without ownership, null before loading and after
    // FreeArrowBitmap, and no longer valid once the bitmap is loaded anew or freed.
    return s_arrow.get();
}
