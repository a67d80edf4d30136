/// @file
/// The troop deployment dialog.
#include "campaign/troop_deploy_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/rule_block.h"
#include "data/troop_queries.h"
#include "data/weapon.h"
#include "framework/control.h"
#include "framework/message_box.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/my_troop.h"
#include "game/shared_art.h"
#include "game/world_troop_roster.h"
#include "resources/resource.h"
#include "windows/troop_info_window.h"

namespace {

/// The detail window's owner code of a my-troop entry.
constexpr int kMyTroopEntry = 9;

// Equal to the last value of kEdges; the vertical scroll bar's width is added on top in
// OnInitDialog.
constexpr int kRowWidth = 664;
constexpr int kRowHeight = 18;
// Ten rows of 18 pixels make 180, more than the list's height of 160, so the padded list leaves no
// blank area below its rows.
constexpr int kMinRows = 10;
/// Left edges of the columns and the end of the last.
constexpr int kEdges[9] = {0, 24, 48, 276, 504, 536, 564, 596, 664};

// The family selects the button class in OnInitDialog and the index is handed to its constructor.
// Each width equals the distance between two neighbours in kEdges, as 276 - 48 = 228 for the
// third, so the two tables have to change together.
struct Header {
    int family; ///< 24, 228, 32, 28, 68: the button's width
    int index;
};
constexpr Header kHeaders[8] = {{24, 0}, {24, 1}, {228, 1}, {228, 0},
                                {32, 0}, {28, 0}, {32, 2}, {68, 0}};

// The camp's price percentage. A camp outside 0-7 gets 100, which leaves prices unchanged.
int RateOf(const KVWCGame& game, int camp)
{
    return camp >= 0 && camp < 8 ? game.GetCamp(camp).marketLevel : 100;
}

// strnlen stops at the field's size, so a name that fills its field without a terminator is not
// read beyond it.
std::string NameOf(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

/// The owner-drawn list of the entries; its rows are the dialog's.
class DeployList : public zkCControl {
public:
    DeployList(KVWCTroopDeployDialog* dialog, DWORD style)
        : zkCControl("ListBox", dialog, KVWCTroopDeployDialog::ID_LIST, style), m_dialog(dialog)
    {
    }
    void DrawItem(const DRAWITEMSTRUCT* item) override { m_dialog->DrawRow(item); }

private:
    // Not owned: the dialog holds this control through m_listControl and so outlives its use.
    KVWCTroopDeployDialog* m_dialog;
};

} // namespace

// Both divisions round down, one after the other: 1 member at bonus 105 and unit price 30 gives
// 3150 / 100 = 31, and rate 150 then gives 4650 / 100 = 46, where a single division at the end
// would give 47. Members × bonus × unit price is formed in 32 bits and has to fit there; only the
// step with the rate is widened to 64.
uint32_t TransferTroopPrice(int members, int experience, int unitPrice, int rate)
{
    const uint32_t bonus = static_cast<uint32_t>(ExperienceBonusPercent(ExperienceRank(experience)));
    const uint32_t base = static_cast<uint32_t>(members) * bonus * static_cast<uint32_t>(unitPrice) / 100u;
    return static_cast<uint32_t>(static_cast<uint64_t>(base) * static_cast<uint32_t>(rate) / 100u);
}

// The price comes from the entry's own GetPrice, so only the rate is applied here, rounding down:
// 3333 at rate 150 gives 4999.
int64_t MyTroopPrice(int64_t price, int rate)
{
    return static_cast<int64_t>(rate) * price / 100;
}

// Rows that can still be chosen come before placed and empty ones whatever the column. Only rows
// of the same group reach the comparison by column.
bool DeployRowLess(int column, const KVWCDeployEntry& a, const KVWCDeployEntry& b)
{
    const bool aListed = a.index >= 0 && !a.placed;
    const bool bListed = b.index >= 0 && !b.placed;
    if (aListed != bListed) {
        return aListed;
    }
    // Equal keys fall back to the number. The two name columns have no such tie and rely on the
    // stable sort in SortBy to keep equal names in their earlier order.
    auto byKey = [&](int64_t x, int64_t y) {
        return x != y ? x < y : a.number < b.number;
    };
    // The cases are the command ids of the header buttons, which SortBy passes on unchanged; any
    // other id orders by number.
    switch (column) {
    case 1002:
        return byKey(a.weaponKind, b.weaponKind);
    case 1003:
        return a.name < b.name;
    case 1004:
        return a.weaponName < b.weaponName;
    case 1005:
        return byKey(a.members, b.members);
    case 1006:
        // Ranks are compared, not raw experience, so two troops of one rank are ordered by number
        // even when their experience differs.
        return byKey(ExperienceRank(a.experience), ExperienceRank(b.experience));
    case 1007:
        return byKey(a.fuel, b.fuel);
    case 1008:
        return byKey(a.sortPrice, b.sortPrice);
    default:
        return a.number < b.number;
    }
}

KVWCTroopDeployDialog::KVWCTroopDeployDialog(zkCWindow* parent, int column, int row)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_TROOP_DEPLOY), parent), m_column(column), m_row(row)
{
    if (KVWCGame* game = g_game) {
        m_camp = game->GetProgress().actingCamp;
        m_world = game->IsWorldMode();
    }
}

KVWCTroopDeployDialog::~KVWCTroopDeployDialog() = default;

// The return value comes from m_placed rather than from the modal result, so it is right however
// the dialog ended.
int KVWCTroopDeployDialog::Run()
{
    SetResult(0);
    DoModal();
    return m_placed ? 1 : 0;
}

// Works out again which rows may go to this hex. It has to follow every placement, since a placed
// troop can use up the space the others were tested against. The price plays no part here:
// UpdateButtons, DrawRow and Deploy compare it with the funds themselves.
void KVWCTroopDeployDialog::Retest()
{
    KVWCGame& game = *g_game;
    m_layerMask = game.CanProduceAt(m_column, m_row, m_camp, true, false);
    m_capitalMask = game.IsNextToOwnCapital(m_camp, m_column, m_row)
                        ? game.CanProduceNextToCapital(m_column, m_row)
                        : 0;
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    const int stored = stowage ? m_layerMask : 0;
    // With the stowage rule the site's layers count for storing in the building, otherwise for
    // placing on the map; the capital's layers are for the map in both cases. For a layer mask of
    // 1 and a capital mask of 2, stowage gives stored 1 and free 2, no stowage gives stored 0 and
    // free 3.
    const int free = (stowage ? 0 : m_layerMask) | m_capitalMask;
    for (KVWCDeployEntry& entry : m_rows) {
        entry.placeable = entry.index >= 0 && !entry.placed &&
                          game.CanPlaceListedTroop(entry.index, m_column, m_row, stored, free);
    }
}

// Builds the rows anew from the world roster or the my-troop slots, in stored order. Any sorting
// is lost, so SortBy has to follow, and m_camp must be set before because the prices use its rate.
void KVWCTroopDeployDialog::Fill()
{
    KVWCGame& game = *g_game;
    const int rate = RateOf(game, m_camp);
    m_rows.clear();
    // Fills in the weapon's kind and name and returns its unit price. An unknown weapon leaves
    // both at their defaults and counts as price 0.
    auto weaponOf = [&](KVWCDeployEntry& e) {
        if (const KVWCWeapon* w = game.GetWeapon(e.weaponId)) {
            e.weaponKind = w->kind;
            e.weaponName = NameOf(w->name, sizeof w->name);
            return w->price;
        }
        return 0;
    };
    if (m_world) {
        std::vector<int32_t> used;
        game.GetWorldTroopRoster().CollectUsed(used);
        for (const int32_t packed : used) {
            // The roster lists its troops as (index << 16) + owner code.
            const int index = packed >> 16;
            const KVWCTroop& t = game.GetWorldTroopRoster().GetTroop(index);
            KVWCDeployEntry e;
            e.index = index;
            e.number = t.number;
            e.name = NameOf(t.name, sizeof t.name);
            e.weaponId = t.weaponId;
            e.members = t.CountMembers();
            e.experience = t.experience;
            e.fuel = t.fuel;
            const int unitPrice = weaponOf(e);
            e.price = TransferTroopPrice(e.members, e.experience, unitPrice, rate);
            // A rate of 100 gives the price without the camp's market level.
            e.sortPrice = TransferTroopPrice(e.members, e.experience, unitPrice, 100);
            m_rows.push_back(e);
        }
    } else {
        for (int i = 0; i < game.GetMyTroopCapacity(); ++i) {
            const KVWCMyTroop& t = game.GetMyTroop(i);
            if (t.inUse != 1) {
                continue;
            }
            KVWCDeployEntry e;
            e.index = i;
            // Slots are counted from 0, the numbers shown from 1.
            e.number = i + 1;
            e.name = NameOf(t.name, sizeof t.name);
            e.weaponId = t.weaponId;
            e.members = t.CountUnits();
            e.experience = t.experience;
            e.fuel = t.fuel;
            // The returned unit price is not needed here, since GetPrice values the entry itself.
            weaponOf(e);
            e.sortPrice = t.GetPrice();
            e.price = MyTroopPrice(e.sortPrice, rate);
            m_rows.push_back(e);
        }
    }
    // Padding rows have no troop behind them, which is why the row handlers test index before they
    // use an entry.
    while (static_cast<int>(m_rows.size()) < kMinRows) {
        m_rows.emplace_back();
    }
    // Comes last because it writes placeable into the rows just built.
    Retest();
}

int KVWCTroopDeployDialog::OnInitDialog()
{
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    const int width = kRowWidth + scroll;
    // Client height: headers 0-20, list 20-180, then the button row from 200 to 224.
    // AdjustWindowRectEx moves the edges outwards for the frame, which is why the size below is
    // taken as a difference and not from right and bottom.
    RECT frame{0, 0, width, 224};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_EXSTYLE)));
    RECT around{};
    HWND parent = GetParentHandle();
    // Centred over the parent's client area, whose two corners are mapped to screen coordinates,
    // or over the desktop's work area when there is no parent.
    if (parent != nullptr) {
        GetClientRect(parent, &around);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&around), 2);
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    }
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    MoveIntoWorkArea(around.left + (around.right - around.left - w) / 2,
                     around.top + (around.bottom - around.top - h) / 2, w, h, 1, false);
    SetWindowTextA(m_hwnd, m_world ? "転戦部隊配置" : "マイ部隊配置");
    for (int k = 0; k < 8; ++k) {
        const int id = ID_FIRST_HEADER + k;
        const int x = kEdges[k];
        switch (kHeaders[k].family) {
        case 24:
            zkWindowNew<KVWCBtn24x20Button>(this, kHeaders[k].index, id, x, 0);
            break;
        case 228:
            zkWindowNew<KVWCBtn228x20Button>(this, kHeaders[k].index, id, x, 0);
            break;
        case 32:
            zkWindowNew<KVWCBtn32x20Button>(this, kHeaders[k].index, id, x, 0);
            break;
        case 28:
            zkWindowNew<KVWCBtn28x20Button>(this, kHeaders[k].index, id, x, 0);
            break;
        default:
            zkWindowNew<KVWCBtn68x20Button>(this, kHeaders[k].index, id, x, 0);
            break;
        }
    }
    // LBS_DISABLENOSCROLL keeps the scroll bar visible even when all rows fit, so the width
    // reserved for it is always used. LBS_NOINTEGRALHEIGHT keeps the height at exactly 160, and
    // LBS_NOTIFY is needed for the selection and double-click codes OnCommand handles.
    m_listControl = std::make_unique<DeployList>(
        this, WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_DISABLENOSCROLL |
                  LBS_NOINTEGRALHEIGHT);
    m_listControl->CreateAt(0, 20, width, 160);
    m_list = m_listControl->GetHandle();
    HFONT font = g_game->GetFont(FONT_12);
    auto label = [&](int id, int x, int widthOf) {
        HWND s = CreateWindowExA(WS_EX_STATICEDGE, "Static", "", WS_CHILD | WS_VISIBLE | SS_LEFT, x,
                                 200, widthOf, 20, m_hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageA(s, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_14)), FALSE);
    };
    label(ID_COUNT, 0, 118);
    label(ID_FUNDS, 118, 118);
    auto button = [&](int id, const char* text, int x) {
        HWND b = CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, 200, 64,
                                 24, m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 nullptr, nullptr);
        SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    button(ID_DETAILS, "詳細", width - 226);
    button(ID_DEPLOY, "配置", width - 154);
    button(ID_CLOSE, "閉じる", width - 82);
    Fill();
    // Zero is no header's id, so the call below takes the sorting branch of SortBy and not the
    // reversing one.
    m_sortColumn = 0;
    SortBy(ID_FIRST_HEADER);
    UpdateTexts();
    SetFocus(m_list);
    return 0;
}

void KVWCTroopDeployDialog::SortBy(int column)
{
    if (column == m_sortColumn) {
        // The registered entries turn round; placed and empty rows stay behind them.
        const auto listed = std::find_if(m_rows.begin(), m_rows.end(), [](const KVWCDeployEntry& e) {
            return e.index < 0 || e.placed;
        });
        std::reverse(m_rows.begin(), listed);
    } else {
        m_sortColumn = column;
        // The sort has to be stable, as DeployRowLess reports equal names as neither less.
        std::stable_sort(m_rows.begin(), m_rows.end(), [column](const auto& a, const auto& b) {
            return DeployRowLess(column, a, b);
        });
    }
    for (int k = 0; k < 8; ++k) {
        if (HWND header = GetDlgItem(m_hwnd, ID_FIRST_HEADER + k)) {
            // Exactly the active column's header is checked; the comparison itself serves as the
            // check state.
            SendMessageA(header, BM_SETCHECK, ID_FIRST_HEADER + k == m_sortColumn, 0);
            InvalidateRect(header, nullptr, FALSE);
        }
    }
    if (m_list != nullptr) {
        // Read before LB_RESETCONTENT, which clears the selection. What is restored is the
        // position, so after a sort another troop may be selected there.
        const int selected = static_cast<int>(SendMessageA(m_list, LB_GETCURSEL, 0, 0));
        SendMessageA(m_list, LB_RESETCONTENT, 0, 0);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            // An owner-drawn list without LBS_HASSTRINGS stores this value as item data and does
            // not read it as a text pointer.
            SendMessageA(m_list, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
        }
        SendMessageA(m_list, LB_SETCURSEL, selected >= 0 ? selected : 0, 0);
    }
    // The selected position may now hold a different troop, so the buttons are judged again.
    UpdateButtons();
}

void KVWCTroopDeployDialog::UpdateTexts()
{
    KVWCGame& game = *g_game;
    int used = 0;
    int capacity = kWorldRosterCapacity;
    if (m_world) {
        // Every troop the roster holds counts, also those of a file with more than it takes on.
        used = game.GetWorldTroopRoster().CountUsed();
    } else {
        capacity = game.GetMyTroopCapacity();
        for (int i = 0; i < capacity; ++i) {
            // The same test as in Fill, so the count agrees with the slots listed.
            used += game.GetMyTroop(i).inUse == 1 ? 1 : 0;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "部隊数 %2d/%2d", used, capacity);
    SetDlgItemTextA(m_hwnd, ID_COUNT, text);
    std::snprintf(text, sizeof text, "軍資金 %9u", game.GetCamp(m_camp).funds);
    SetDlgItemTextA(m_hwnd, ID_FUNDS, text);
}

void KVWCTroopDeployDialog::UpdateButtons()
{
    // LB_GETCURSEL returns -1 when nothing is selected; held is then false and both buttons are
    // disabled.
    const int row = m_list != nullptr ? static_cast<int>(SendMessageA(m_list, LB_GETCURSEL, 0, 0)) : -1;
    // The bounds are tested first, and listed and affordable build on this result, so m_rows is
    // not read with a bad row.
    const bool held = row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[row].index >= 0;
    const bool listed = held && !m_rows[row].placed;
    const bool affordable =
        listed && static_cast<int64_t>(g_game->GetCamp(m_camp).funds) >= m_rows[row].price;
    EnableWindow(GetDlgItem(m_hwnd, ID_DEPLOY), listed && m_rows[row].placeable && affordable);
    // Details stay available for a placed troop, which can no longer be deployed.
    EnableWindow(GetDlgItem(m_hwnd, ID_DETAILS), held);
}

void KVWCTroopDeployDialog::ShowDetails(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].index < 0) {
        return;
    }
    // A troop placed here has left its list: it is shown as the camp's troop it became, among
    // the others placed here. A listed one steps through the entries still listed. Both in the
    // order shown.
    const bool placed = m_rows[row].placed;
    std::vector<int> entries;
    for (const KVWCDeployEntry& e : m_rows) {
        if (e.index >= 0 && e.placed == placed && (!placed || e.placedIndex >= 0)) {
            entries.push_back(placed ? e.placedIndex : e.index);
        }
    }
    if (placed && m_rows[row].placedIndex < 0) {
        return;
    }
    // The owner decides what the index means: a troop of the camp, a roster index or a my-troop
    // slot. The navigation list above is filled from the same index field, so the two must change
    // together.
    const int owner = placed ? m_camp : m_world ? OWNER_WORLD_ROSTER : kMyTroopEntry;
    KVWCTroopInfoWindow window(this, owner, placed ? m_rows[row].placedIndex : m_rows[row].index);
    window.SetNavigationList(entries);
    window.DoModal();
}

// Tests the row and the funds, places the troop and only then charges for it, so a placement that
// is refused costs nothing. Returns true only when a troop was placed.
bool KVWCTroopDeployDialog::Deploy(int row)
{
    KVWCGame& game = *g_game;
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return false;
    }
    KVWCDeployEntry& entry = m_rows[row];
    // Tested again although the button is disabled for such rows, because a double-click in the
    // list comes here directly.
    if (entry.index < 0 || entry.placed || !entry.placeable) {
        return false;
    }
    if (static_cast<int64_t>(game.GetCamp(m_camp).funds) < entry.price) {
        zkMessageBox(m_hwnd, "軍資金が足りません。", "確認", MB_OK);
        return false;
    }
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    // Asks for the building alone by passing 0 as the free layers. If it can take the troop it
    // goes inside; otherwise it is placed on the map, as the capital's layers may allow.
    const bool intoBuilding =
        stowage && game.CanPlaceListedTroop(entry.index, m_column, m_row, m_layerMask, 0);
    const int troop = game.PlaceListedTroop(entry.index, m_column, m_row, intoBuilding);
    if (troop < 0) {
        return false;
    }
    game.SpendMoney(m_camp, entry.price);
    // Set before Retest, which then drops this row from the placeable ones. The index kept beside
    // it is the one ShowDetails uses to open the troop the camp now has.
    entry.placed = true;
    entry.placedIndex = troop;
    m_placed = true;
    Retest();
    const bool room = game.GetTroopRoom(m_camp) > 0;
    // Price is left out here: the dialog stays open when rows could be placed but the camp cannot
    // pay for them.
    const bool more = std::any_of(m_rows.begin(), m_rows.end(),
                                  [](const KVWCDeployEntry& e) { return e.placeable; });
    // Without room for another troop, or without a placeable row, nothing is left to do. Returning
    // here also skips the refresh of controls in a dialog that is ending.
    if (!room || !more) {
        Close();
        return true;
    }
    UpdateTexts();
    UpdateButtons();
    // The list's items are unchanged, only the rows behind them, so the list must be told to
    // redraw: the placed row turns to dashes and others may turn grey.
    InvalidateRect(m_list, nullptr, FALSE);
    return true;
}

// The common way out for the button, Cancel, WM_CLOSE and the right mouse button. My troops are
// saved only when one was placed from them, and not in world mode. The result is set before
// EndModal ends the loop.
void KVWCTroopDeployDialog::Close()
{
    if (m_placed && !m_world && g_game != nullptr) {
        g_game->SaveMyTroops();
    }
    SetResult(m_placed ? 1 : 0);
    EndModal();
}

void KVWCTroopDeployDialog::DrawRow(const DRAWITEMSTRUCT* item)
{
    // An empty list reports item -1, which as an unsigned value is also caught by this test.
    if (item->itemID >= m_rows.size()) {
        return;
    }
    const KVWCDeployEntry& e = m_rows[item->itemID];
    const RECT& r = item->rcItem;
    HDC screen = item->hDC;
    // The row is composed in a memory bitmap and copied in one BitBlt, so the steps of drawing do
    // not flicker on the screen.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kRowWidth, kRowHeight);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all{0, 0, kRowWidth, kRowHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, g_game->GetFont(FONT_14));
    SetBkMode(dc, TRANSPARENT);
    auto cell = [&](int column, const std::string& text, UINT align) {
        RECT box{kEdges[column] + 2, 0, kEdges[column + 1] - 2, kRowHeight};
        DrawTextA(dc, text.c_str(), -1, &box, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    };
    char text[32];
    if (e.index >= 0 && !e.placed) {
        const bool affordable = static_cast<int64_t>(g_game->GetCamp(m_camp).funds) >= e.price;
        // Grey takes precedence over red: a row that cannot be placed here is grey whether or not
        // the camp could pay for it.
        SetTextColor(dc, !e.placeable  ? RGB(200, 200, 200)
                         : !affordable ? RGB(255, 0, 0)
                                       : RGB(0, 0, 0));
        std::snprintf(text, sizeof text, "%3d", e.number);
        cell(0, text, DT_RIGHT);
        // The unit icon at half its size in the narrow column.
        HDC icon = CreateCompatibleDC(screen);
        HBITMAP iconBitmap = CreateCompatibleBitmap(screen, 32, 32);
        HGDIOBJ oldIcon = SelectObject(icon, iconBitmap);
        PatBlt(icon, 0, 0, 32, 32, WHITENESS);
        zkCDC target(icon);
        g_game->DrawUnitIcon(target, 0, 0, m_camp, e.weaponId, 1);
        SetStretchBltMode(dc, HALFTONE);
        // The 32 × 32 icon is shrunk to 16 × 16 at x 28-44, inside the column from 24 to 48.
        StretchBlt(dc, kEdges[1] + 4, 1, 16, 16, icon, 0, 0, 32, 32, SRCCOPY);
        // The old bitmap goes back in first, because a bitmap still selected into a device context
        // cannot be deleted.
        SelectObject(icon, oldIcon);
        DeleteObject(iconBitmap);
        DeleteDC(icon);
        cell(2, e.name, DT_LEFT);
        cell(3, e.weaponName, DT_LEFT);
        std::snprintf(text, sizeof text, "%2d", e.members);
        cell(4, text, DT_RIGHT);
        // Ranks above 4 share the letter of rank 4.
        cell(5, ExperienceRankLetter(std::min(ExperienceRank(e.experience), 4)), DT_CENTER);
        std::snprintf(text, sizeof text, "%3d", e.fuel);
        cell(6, text, DT_RIGHT);
        std::snprintf(text, sizeof text, "%6lld", static_cast<long long>(e.price));
        cell(7, text, DT_RIGHT);
    } else {
        SetTextColor(dc, RGB(0, 0, 0));
        cell(2, "--------------------------------", DT_LEFT);
        cell(3, "--------------------------------", DT_LEFT);
        cell(4, "--", DT_CENTER);
        cell(5, "--", DT_CENTER);
        cell(6, "---", DT_CENTER);
        cell(7, "------", DT_CENTER);
    }
    // Inverted after the text but before the column lines, so the lines stay black on a selected
    // row.
    if ((item->itemState & ODS_SELECTED) != 0) {
        PatBlt(dc, 0, 0, kRowWidth, kRowHeight, DSTINVERT);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    for (int k = 1; k < 8; ++k) {
        // Each line takes the last pixel of the column to its left.
        MoveToEx(dc, kEdges[k] - 1, 0, nullptr);
        LineTo(dc, kEdges[k] - 1, kRowHeight);
    }
    // Only the last row draws a line along its bottom edge, closing the table.
    if (item->itemID + 1 == m_rows.size()) {
        MoveToEx(dc, 0, kRowHeight - 1, nullptr);
        LineTo(dc, kRowWidth, kRowHeight - 1);
    }
    // Everything created here is deselected before it is deleted; this runs for every row drawn,
    // so a missed object would add up quickly.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    BitBlt(screen, r.left, r.top, kRowWidth, kRowHeight, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

int KVWCTroopDeployDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    // The header ids are consecutive, so one range test covers all eight, and the id itself
    // becomes the sort column.
    if (id >= ID_FIRST_HEADER && id < ID_FIRST_HEADER + 8) {
        SortBy(id);
        return 1;
    }
    switch (id) {
    case ID_LIST:
        if (code == LBN_SELCHANGE) {
            UpdateButtons();
        } else if (code == LBN_DBLCLK) {
            // Without a selection this passes -1, which Deploy turns away.
            Deploy(static_cast<int>(SendMessageA(m_list, LB_GETCURSEL, 0, 0)));
        }
        return 1;
    case ID_DEPLOY:
        Deploy(static_cast<int>(SendMessageA(m_list, LB_GETCURSEL, 0, 0)));
        return 1;
    case ID_DETAILS:
        ShowDetails(static_cast<int>(SendMessageA(m_list, LB_GETCURSEL, 0, 0)));
        return 1;
    case ID_CLOSE:
    // IDCANCEL is what the Escape key sends in a dialog; it shares Close so that placed my troops
    // are saved on that way out too.
    case IDCANCEL:
        Close();
        return 1;
    default:
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCTroopDeployDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    // Windows asks for the height once, while the fixed-height owner-drawn list is being created;
    // it has to match the height DrawRow paints.
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(msg->lParam)->itemHeight = kRowHeight;
        msg->result = TRUE;
        return 1;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        Close();
        return 1;
    default:
        return 0;
    }
}
