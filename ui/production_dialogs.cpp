/// @file
/// The production dialog, the deploy question and the produce-or-deploy choice.
#include "ui/production_dialogs.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "data/master_names.h"
#include "data/rule_block.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "framework/app.h"
#include "framework/control.h"
#include "framework/dc.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"
#include "resources/resource.h"
#include "rules/requests.h"
#include "ui/main_window.h"
#include "ui/window_services.h"

namespace {

// Runs three modal dialogs: production at one map cell, the question whether to place or store,
// and a small menu to produce or deploy. The production dialog copies the camp's funds and counts
// into members and reckons with those. Under the storage rule purchases gather in m_storage, with
// m_packs running beside it index for index, and Finish creates the troops; without the rule
// Produce creates one troop and closes. The lists are built in the constructor and reach the list
// boxes once OnInitDialog has created the controls.
constexpr int kWeaponList = 1000;
constexpr int kUnitIcon = 1001;
constexpr int kLayerTexts = 1002;
constexpr int kFundsText = 1005;
constexpr int kTroopsText = 1006;
constexpr int kProductionsText = 1008;
constexpr int kMarketText = 1011;
constexpr int kOk = 1009;
constexpr int kClose = 1010;
constexpr int kStorageList = 1012;
constexpr int kProduce = 1013;
constexpr int kCancelProduction = 1014;
constexpr int kStorageText = 1015;
// SortBy receives the id minus kSortKind, so the three sort ids must stay consecutive and in this
// order: 1018 - 1016 = 2 is the price column.
constexpr int kSortKind = 1016;
constexpr int kSortName = 1017;
constexpr int kSortPrice = 1018;
constexpr int kPackChoice = 1019;
constexpr int kWeaponDetails = 1020;
constexpr int kCountCombo = 1024;
// Serves as the count before the window exists and, less one, as the preselected row of the count
// box.
constexpr int kDefaultCount = 10;
constexpr int kRowHeight = 17;
constexpr int kStorageRowHeight = 33;
constexpr COLORREF kGreyText = RGB(128, 128, 128);
constexpr COLORREF kRedText = RGB(220, 0, 0);
constexpr const char* kWarning = "警告";

HWND MakeControl(HWND parent, const char* type, const char* text, DWORD style, int id, int x, int y,
                 int width, int height)
{
    // For a child window the menu argument carries the control id. Texts that are not addressed
    // later pass 0.
    HWND control = CreateWindowExA(
        0, type, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_app.GetInstance(), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)), 0);
    return control;
}

/// An owner-drawn control whose rows the dialog draws.
class KVWCDrawnControl : public zkCControl {
public:
    KVWCDrawnControl(const char* type, zkCWindow* parent, int id, DWORD style,
                     std::function<void(const DRAWITEMSTRUCT&)> draw)
        : zkCControl(type, parent, id, style), m_draw(std::move(draw))
    {
    }
    void DrawItem(const DRAWITEMSTRUCT* item) override { m_draw(*item); }

private:
    // The callables given in OnInitDialog capture the dialog's this pointer, so the control may
    // not draw after the dialog is gone.
    std::function<void(const DRAWITEMSTRUCT&)> m_draw;
};

/// An owner-drawn list or picture at the rectangle.
HWND MakeDrawn(zkCWindow* parent, const char* type, DWORD style, int id, int x, int y, int width,
               int height, std::function<void(const DRAWITEMSTRUCT&)> draw)
{
    auto* control = zkWindowNew<KVWCDrawnControl>(type, parent, id, style, std::move(draw));
    control->CreateAt(x, y, width, height);
    SendMessageA(control->GetHandle(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)), 0);
    return control->GetHandle();
}

/// The height layers the dialog reports, by name; bit L of the domain mask is layer L.
const char* const kLayerNames[4] = {"高空", "低空", "海上", "海中"};
// Runs parallel to kLayerNames: entry i here is the layer whose name is entry i there, so both
// arrays must be reordered together.
constexpr int kLayers[4] = {LAYER_HIGH, LAYER_LOW, LAYER_SEA, LAYER_UNDERSEA};

/// Sets a window's text to a formatted string.
template <class... Args> void SetText(HWND dialog, int id, const char* format, Args... args)
{
    // Longer results are cut to 127 characters and a terminator. The arguments must fit the
    // format, since nothing converts them.
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    SetDlgItemTextA(dialog, id, text);
}

} // namespace

// ---- Production ---------------------------------------------------------------------------------

KVWCProductionDialog::KVWCProductionDialog(zkCWindow* map, int column, int row)
    : KVWCPictureDialog(map, MAKEINTRESOURCEA(IDD_PRODUCTION)), m_column(column), m_row(row)
{
    m_dragByBody = false;
    KVWCGame& game = *g_game;
    m_camp = game.GetProgress().actingCamp;
    // A camp number of 8 or more reads camp 0 here. BuildWeaponList, Price, UpdateTexts and
    // Produce use the same guard.
    const KVWCCamp& camp = game.GetCamp(m_camp < 8 ? m_camp : 0);
    m_troops = game.CountCampTroops(m_camp);
    m_productions = camp.troopsProduced;
    // The funds are unsigned; capping them keeps the cast from turning negative. Funds of
    // 3,000,000,000 become 2,147,483,647.
    m_funds = static_cast<int>(std::min<uint32_t>(camp.funds, 0x7FFFFFFF));
    if (game.GetRuleOption(RULE_STOWAGE) != 0 || game.GetRuleOption(RULE_STACK) == 0) {
        // With all bits set each layer test succeeds, and Produce and DrawWeaponRow skip their
        // domain check on -1. This holds under the storage rule or when the stacking rule is off.
        m_domainMask = -1;
    } else {
        m_domainMask = game.CanProduceAt(column, row, m_camp, true, false);
    }
    // Map input stays off for the life of the object; the destructor puts back the value saved
    // here.
    m_savedMapInput = game.mapInputAllowed;
    game.mapInputAllowed = 0;
    BuildWeaponList();
    if (IsStorageRule()) {
        if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
            for (const KVWCStationedSlot& slot : building->stationed) {
                // Slots keep the camp number plus one, so 0 marks an empty slot.
                if (slot.camp != 0) {
                    // Bit 31 marks a troop that is already stationed, which makes the entry
                    // negative. Slot camp 3 with index 5 gives ((2 | 0x8000) << 16) | 5 =
                    // 0x80020005. New purchases are positive, and the sign is what the other
                    // methods test.
                    m_storage.push_back(static_cast<int32_t>(
                        ((static_cast<uint32_t>(slot.camp - 1) | 0x8000u) << 16) | slot.index));
                    // A stationed troop has no pack to choose; -1 stands in so that m_packs keeps
                    // the length of m_storage.
                    m_packs.push_back(-1);
                }
            }
        }
    }
}

KVWCProductionDialog::~KVWCProductionDialog()
{
    // The game may have been released while the dialog was open, and then there is nothing to
    // restore.
    if (KVWCGame* game = g_game) {
        game->mapInputAllowed = m_savedMapInput;
    }
}

bool KVWCProductionDialog::IsStorageRule() const
{
    return g_game->GetRuleOption(RULE_STOWAGE) != 0;
}

int KVWCProductionDialog::StorageCapacity() const
{
    // A cell without a building has room for nothing, so under the storage rule Produce refuses
    // each purchase there.
    return g_game->GetCellBuilding(m_column, m_row) != nullptr ? kBuildingSlots : 0;
}

void KVWCProductionDialog::BuildWeaponList()
{
    KVWCGame& game = *g_game;
    const KVWCProductType& type = game.GetCampProductionType(m_camp < 8 ? m_camp : 0);
    // The layers are asked for again instead of taken from m_domainMask, because that mask may be
    // -1 and would let weapons of every layer into the list.
    const int layers = game.CanProduceAt(m_column, m_row, m_camp, true, false);
    auto producible = [&](const KVWCWeapon& weapon) {
        return weapon.id < kUserWeaponFirst && type.HasWeapon(weapon.id) && weapon.present == 1 &&
               (weapon.flags & WEAPON_FLAG_PRODUCIBLE) != 0;
    };
    for (int range = 0; range < 2; ++range) {
        for (const KVWCWeapon& weapon : game.GetWeaponVector(range)) {
            // The domain is checked against the layer count before it is used as a shift distance.
            if (!producible(weapon) || weapon.domain >= LAYER_COUNT ||
                (layers & (1 << weapon.domain)) == 0) {
                continue;
            }
            // m_weapons holds each id once. A base weapon may already have been added through its
            // variant, and the other way round.
            if (std::find(m_weapons.begin(), m_weapons.end(), weapon.id) == m_weapons.end()) {
                m_weapons.push_back(weapon.id);
            }
            // A weapon that supersedes another brings the one it supersedes.
            const KVWCWeapon* base =
                weapon.IsSupersededVariant() ? weapon.GetBaseWeapon() : nullptr;
            // The base needs just the producible flag and is not tested against the camp's type or
            // the cell's layers. A listed weapon may therefore lie outside them; when m_domainMask
            // is not -1, DrawWeaponRow greys it and Produce refuses it.
            if (base != nullptr && (base->flags & WEAPON_FLAG_PRODUCIBLE) != 0 &&
                std::find(m_weapons.begin(), m_weapons.end(), base->id) == m_weapons.end()) {
                m_weapons.push_back(base->id);
            }
        }
    }
}

int KVWCProductionDialog::ChosenCount(const KVWCWeapon& weapon) const
{
    int count = kDefaultCount;
    if (m_hwnd != nullptr) {
        const LRESULT chosen = SendDlgItemMessageA(m_hwnd, kCountCombo, CB_GETCURSEL, 0, 0);
        if (chosen != CB_ERR) {
            // Row 0 of the count box means 1, so the count is the row plus one.
            count = static_cast<int>(chosen) + 1;
        }
    }
    // The count is capped at the weapon's own member number: with 10 chosen and 4 members the
    // result is 4. A weapon with no members set is capped at 10.
    const int maximum = weapon.members > 0 ? weapon.members : 10;
    return std::min(count, maximum);
}

int KVWCProductionDialog::Price(const KVWCWeapon& weapon, int count) const
{
    return GetProductionPrice(weapon, g_game->GetCamp(m_camp < 8 ? m_camp : 0), count,
                              weapon.members);
}

void KVWCProductionDialog::SortBy(int header)
{
    if (header == m_sortHeader) {
        m_sortReversed = !m_sortReversed;
        // A second click on the same header turns the whole list round, ties included, without
        // sorting again.
        std::reverse(m_weapons.begin(), m_weapons.end());
    } else {
        m_sortHeader = header;
        m_sortReversed = false;
        KVWCGame& game = *g_game;
        // The price key is the capped count times the weapon's price, worked out here and not
        // through Price(): 4 members at 300 each give 1200. The 64-bit product cannot overflow for
        // such small counts.
        auto key = [&](int id) {
            const KVWCWeapon& weapon = *game.GetWeapon(id);
            const int count = std::min<int>(weapon.members, ChosenCount(weapon));
            return static_cast<int64_t>(count) * weapon.price;
        };
        std::stable_sort(m_weapons.begin(), m_weapons.end(), [&](int a, int b) {
            const KVWCWeapon& x = *game.GetWeapon(a);
            const KVWCWeapon& y = *game.GetWeapon(b);
            switch (header) {
            case 0:
                // Equal keys fall back to the id, so two different weapons never compare as equal
                // and the result does not depend on the order before the click.
                return x.kind != y.kind ? x.kind < y.kind : a < b;
            case 1: {
                // CompareStringA returns its own codes instead of a signed difference, hence the
                // comparison with CSTR_LESS_THAN. A length of -1 means a terminated string.
                const int order = CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, x.name, -1, y.name, -1);
                return order != CSTR_EQUAL ? order == CSTR_LESS_THAN : a < b;
            }
            default:
                return key(a) != key(b) ? key(a) < key(b) : a < b;
            }
        });
    }
    // Rows are indices into m_weapons, so the list box must be refilled whenever the order
    // changes; otherwise a click would buy a different weapon from the one shown.
    FillWeaponList();
}

void KVWCProductionDialog::FillWeaponList()
{
    if (m_hwnd == nullptr) {
        return;
    }
    HWND list = GetDlgItem(m_hwnd, kWeaponList);
    // Clearing the box also drops its selection, so after a sort no weapon is chosen until the
    // next click.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int id : m_weapons) {
        // The box is owner-drawn and keeps no strings, so the number passed in place of a text is
        // stored as the row's data and comes back as itemData in DrawWeaponRow.
        SendMessageA(list, LB_ADDSTRING, 0, id);
    }
}

void KVWCProductionDialog::FillStorageList()
{
    // The storage box exists under the storage rule alone, and only once the window does.
    if (m_hwnd == nullptr || !IsStorageRule()) {
        return;
    }
    HWND list = GetDlgItem(m_hwnd, kStorageList);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int32_t entry : m_storage) {
        // Row n of the box is m_storage[n]. DrawStorageRow and the commands use the row as an
        // index, so Produce and CancelProduction refill the box after each change.
        SendMessageA(list, LB_ADDSTRING, 0, entry);
    }
}

void KVWCProductionDialog::UpdateTexts()
{
    KVWCGame& game = *g_game;
    const KVWCCamp& camp = game.GetCamp(m_camp < 8 ? m_camp : 0);
    // The figures come from the dialog's own members, which include purchases not yet created; the
    // limits come from the camp.
    SetText(m_hwnd, kFundsText, "軍資金  %d", m_funds);
    SetText(m_hwnd, kTroopsText, "部隊数  %d/%-3d", m_troops, camp.troopLimit);
    if (game.GetRuleOption(RULE_PRODUCTION_LIMIT) != 0) {
        SetText(m_hwnd, kProductionsText, "生産数  %d/%-3d", m_productions, camp.productionLimit);
    } else {
        SetDlgItemTextA(m_hwnd, kProductionsText, "");
    }
    if (game.GetRuleOption(RULE_MARKET_PRICE) != 0) {
        SetText(m_hwnd, kMarketText, "相場  %d%%", camp.marketLevel);
    } else {
        SetDlgItemTextA(m_hwnd, kMarketText, "相場  --");
    }
    if (IsStorageRule()) {
        SetText(m_hwnd, kStorageText, "収納数 %d/%d", static_cast<int>(m_storage.size()),
                StorageCapacity());
    }
    // A purchase or a cancellation changes the funds, and with them which prices are drawn in red,
    // so all visible rows are redrawn.
    InvalidateRect(GetDlgItem(m_hwnd, kWeaponList), nullptr, TRUE);
}

int KVWCProductionDialog::OnInitDialog()
{
    KVWCGame& game = *g_game;
    const bool storage = IsStorageRule();
    // The storage rule adds a column at the right: its list starts at 588 and is 244 wide, and 588
    // + 244 + 4 gives 836.
    const int width = storage ? 836 : 588;
    PlaceCentred(GetParentHandle(), width, 312);
    SetWindowTextA(m_hwnd, "生 産");
    MakeControl(m_hwnd, "Button", "種別", BS_PUSHBUTTON, kSortKind, 12, 8, 96, 20);
    MakeControl(m_hwnd, "Button", "名称", BS_PUSHBUTTON, kSortName, 108, 8, 272, 20);
    MakeControl(m_hwnd, "Button", "価格", BS_PUSHBUTTON, kSortPrice, 380, 8, 68, 20);
    HWND list = MakeDrawn(
        this, "ListBox",
        WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
        kWeaponList, 8, 30, 456, 242, [this](const DRAWITEMSTRUCT& item) { DrawWeaponRow(item); });
    SendMessageA(list, LB_SETITEMHEIGHT, 0, kRowHeight);
    MakeDrawn(this, "Static", SS_OWNERDRAW, kUnitIcon, 510, 8, 32, 32,
              [this](const DRAWITEMSTRUCT& item) { DrawUnitIcon(item); });
    // The hex's terrain and what each height layer can take.
    std::string layers;
    const KVWCTerrain* terrain = game.GetTerrain(game.GetTerrainCell(m_column, m_row).terrain);
    if (terrain != nullptr) {
        // The name is measured within its fixed field, so a name that fills the field without a
        // terminator is not read past its end.
        layers.append(terrain->name, strnlen(terrain->name, sizeof terrain->name));
    }
    for (int i = 0; i < 4; ++i) {
        // Two layers share a line: entries 0 and 2 begin a new one, entries 1 and 3 follow after
        // two spaces.
        layers += (i % 2 == 0 ? "\n" : "  ");
        layers += kLayerNames[i];
        layers += (m_domainMask & (1 << kLayers[i])) != 0 ? ":○" : ":×";
    }
    MakeControl(m_hwnd, "Static", layers.c_str(), SS_LEFT, kLayerTexts, 470, 44, 112, 48);
    MakeControl(m_hwnd, "Static", "生産機数", SS_LEFT, 0, 470, 104, 56, 16);
    HWND combo = MakeControl(m_hwnd, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, kCountCombo,
                             526, 100, 54, 200);
    for (int n = 1; n <= 10; ++n) {
        // The rows are added in rising order to an unsorted box, which ChosenCount relies on when
        // it turns a row into a count. The temporary string lives until the call returns, by which
        // time the box has its copy.
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(n).c_str()));
    }
    SendMessageA(combo, CB_SETCURSEL, kDefaultCount - 1, 0);
    MakeControl(m_hwnd, "Button", ">>生産>>", BS_PUSHBUTTON, kProduce, 478, 128, 96, 24);
    MakeControl(m_hwnd, "Static", "", SS_LEFT, kFundsText, 470, 164, 116, 16);
    MakeControl(m_hwnd, "Static", "", SS_LEFT, kTroopsText, 470, 180, 116, 16);
    MakeControl(m_hwnd, "Static", "", SS_LEFT, kProductionsText, 470, 196, 116, 16);
    MakeControl(m_hwnd, "Static", "", SS_LEFT, kMarketText, 470, 212, 116, 16);
    MakeControl(m_hwnd, "Button", "兵器詳細", BS_PUSHBUTTON, kWeaponDetails, 478, 240, 96, 24);
    if (storage) {
        MakeControl(m_hwnd, "Static", "", SS_LEFT, kStorageText, 592, 6, 200, 16);
        HWND stored = MakeDrawn(this, "ListBox",
                                WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT,
                                kStorageList, 588, 24, 244, 206,
                                [this](const DRAWITEMSTRUCT& item) { DrawStorageRow(item); });
        SendMessageA(stored, LB_SETITEMHEIGHT, 0, kStorageRowHeight);
        MakeControl(m_hwnd, "Button", "<<取消<<", BS_PUSHBUTTON, kCancelProduction, 588, 236, 96,
                    24);
        MakeControl(m_hwnd, "Button", "Pack選択", BS_PUSHBUTTON, kPackChoice, 736, 236, 96, 24);
    }
    MakeControl(m_hwnd, "Button", "OK", BS_DEFPUSHBUTTON, kOk, width - 192, 280, 88, 24);
    MakeControl(m_hwnd, "Button", "ｷｬﾝｾﾙ", BS_PUSHBUTTON, kClose, width - 96, 280, 88, 24);
    // Filling comes after all controls exist, since the fill and text methods look them up by id.
    FillWeaponList();
    FillStorageList();
    UpdateTexts();
    WatchGame();
    return 1;
}

void KVWCProductionDialog::Warn(const char* text)
{
    ShowMessageBox(this, text, kWarning, MB_OK | MB_ICONEXCLAMATION);
}

// Buys the weapon in list row @p row. The checks run in the order game, row, limits, layer, funds
// and room, and the first that fails ends the attempt with nothing changed. A missing game and a
// forbidden layer fail without a message; the others warn.
bool KVWCProductionDialog::Produce(int row)
{
    KVWCGame& game = *g_game;
    // The watch timer looks only every 200 ms, so a click can arrive after the game has gone but
    // before the dialog is closed.
    if (IsGameGone()) {
        return false;
    }
    if (row < 0 || row >= static_cast<int>(m_weapons.size())) {
        Warn("生産する兵器を選択してください。");
        return false;
    }
    const KVWCCamp& camp = game.GetCamp(m_camp < 8 ? m_camp : 0);
    if (m_troops >= camp.troopLimit ||
        (game.GetRuleOption(RULE_PRODUCTION_LIMIT) != 0 && m_productions >= camp.productionLimit)) {
        Warn("これ以上部隊を生産できません。");
        return false;
    }
    const int id = m_weapons[row];
    const KVWCWeapon& weapon = *game.GetWeapon(id);
    const int count = ChosenCount(weapon);
    // A domain of 32 or more is refused before the shift, which a 32-bit mask would not define.
    if (m_domainMask != -1 && (weapon.domain >= 32 || (m_domainMask & (1 << weapon.domain)) == 0)) {
        return false;
    }
    const int price = Price(weapon, count);
    if (m_funds < price) {
        Warn("兵器を購入するための軍資金が足りません。");
        return false;
    }
    if (IsStorageRule()) {
        // Stationed troops count as well, since they share the list with the new purchases.
        if (static_cast<int>(m_storage.size()) >= StorageCapacity()) {
            Warn("建物の最大収納数を超えるため生産できません。");
            return false;
        }
        // A purchase packs the count above the id plus one: 4 of weapon 25 give (4 << 16) | 26 =
        // 0x0004001A. The count is at most 10, so the entry stays positive and cannot be taken for
        // a stationed troop.
        m_storage.push_back(static_cast<int32_t>((count << 16) | (id + 1)));
        m_packs.push_back(weapon.defaultPack);
        // Only the dialog's own figures move here. The next purchase is checked against them,
        // while the troop itself is not created before Finish.
        ++m_troops;
        ++m_productions;
        m_funds -= price;
        FillStorageList();
        UpdateTexts();
        return true;
    }
    // A negative index means that no troop was created; the dialog then stays open for another
    // choice.
    if (game.CreateTroop(m_column, m_row, m_camp, id, count, false, -1) < 0) {
        Warn("この地点に兵器を生産することができませんでした。");
        return false;
    }
    SetResult(1);
    EndModal();
    return true;
}

bool KVWCProductionDialog::CancelProduction(int row)
{
    // A row of -1, when nothing is selected, ends here with the warning.
    if (row < 0 || row >= static_cast<int>(m_storage.size())) {
        Warn("生産を取り消す収納部隊を選択してください。");
        return false;
    }
    const int32_t entry = m_storage[row];
    if (entry < 0) {
        return false; // a stationed troop stays
    }
    const KVWCWeapon* weapon = g_game->GetWeapon((entry & 0xFFFF) - 1);
    if (weapon == nullptr) {
        return false;
    }
    // The weapon and count unpacked from the entry are the arguments Produce priced, so the refund
    // equals the charge as long as the camp data behind the price is unchanged.
    m_funds += Price(*weapon, entry >> 16);
    --m_troops;
    --m_productions;
    // Both vectors lose the same row; if one were left alone, the packs after it would belong to
    // the wrong purchases.
    m_storage.erase(m_storage.begin() + row);
    m_packs.erase(m_packs.begin() + row);
    FillStorageList();
    UpdateTexts();
    return true;
}

// Turns the collected purchases into troops in list order and closes. A purchase that cannot be
// created is passed over and the rest still go ahead. The result is 1 when at least one troop was
// made, and 0 also when the list held stationed troops alone.
void KVWCProductionDialog::Finish()
{
    KVWCGame& game = *g_game;
    bool any = false;
    for (size_t i = 0; i < m_storage.size(); ++i) {
        const int32_t entry = m_storage[i];
        if (entry < 0) {
            continue;
        }
        const int index =
            game.CreateTroop(m_column, m_row, m_camp, (entry & 0xFFFF) - 1, entry >> 16, true, -1);
        if (index >= 0) {
            any = true;
            // The pack goes to the troop just made, found by the index CreateTroop returned. A
            // negative pack leaves the troop's own choice alone.
            if (m_packs[i] >= 0) {
                game.GetTroop(m_camp, index).SelectPack(m_packs[i]);
            }
        }
    }
    SetResult(any ? 1 : 0);
    EndModal();
}

int KVWCProductionDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    const auto selection = [&](int list) {
        // Without a selection the box returns LB_ERR, which is -1; the range checks on the row
        // catch it.
        return static_cast<int>(SendDlgItemMessageA(m_hwnd, list, LB_GETCURSEL, 0, 0));
    };
    switch (id) {
    case kSortKind:
    case kSortName:
    case kSortPrice:
        SortBy(id - kSortKind);
        return 1;
    case kWeaponList:
        if (code == LBN_DBLCLK) {
            Produce(selection(kWeaponList));
        } else if (code == LBN_SELCHANGE) {
            // DrawUnitIcon reads the current selection when it paints, so a new selection shows
            // only after this redraw.
            InvalidateRect(GetDlgItem(m_hwnd, kUnitIcon), nullptr, TRUE);
        }
        return 1;
    case kProduce:
        Produce(selection(kWeaponList));
        return 1;
    case kStorageList:
        if (code == LBN_DBLCLK) {
            CancelProduction(selection(kStorageList));
        }
        return 1;
    case kCancelProduction:
        CancelProduction(selection(kStorageList));
        return 1;
    case kPackChoice: {
        // Cycles the selected production through its weapon's arms sets.
        const int row = selection(kStorageList);
        // Stationed troops are negative entries and are left as they are.
        if (row < 0 || row >= static_cast<int>(m_storage.size()) || m_storage[row] < 0) {
            return 1;
        }
        const KVWCWeapon* weapon = g_game->GetWeapon((m_storage[row] & 0xFFFF) - 1);
        // The search starts at the next pack, wraps round and ends at the current one, so a weapon
        // with a single pack keeps it. Were there three packs, pack 2 would try 0, then 1, then 2
        // again.
        for (int step = 1; weapon != nullptr && step <= kWeaponPackCount; ++step) {
            const int pack = (m_packs[row] + step) % kWeaponPackCount;
            if (weapon->HasPack(pack)) {
                m_packs[row] = pack;
                break;
            }
        }
        InvalidateRect(GetDlgItem(m_hwnd, kStorageList), nullptr, TRUE);
        return 1;
    }
    case kWeaponDetails: {
        const int row = selection(kWeaponList);
        if (row < 0 || row >= static_cast<int>(m_weapons.size())) {
            Warn("詳細を表示する兵器を選択してください。");
        } else if (KVWCMainWindow* main = g_mainWindow) {
            // The message is posted, not sent, so this handler returns at once and the main window
            // deals with it later from its queue.
            PostMessageA(main->GetHandle(), WMU_SHOW_WEAPON_DETAIL,
                         static_cast<WPARAM>(m_weapons[row]), 0);
        }
        return 1;
    }
    case kOk:
    case IDOK:
        // Without the storage rule a successful purchase has already closed the dialog with result
        // 1, so an OK that arrives here means nothing was bought.
        if (IsStorageRule()) {
            Finish();
        } else {
            SetResult(0);
            EndModal();
        }
        return 1;
    case kClose:
    case IDCANCEL:
        // The collected purchases are simply dropped. None has been created in the game before
        // Finish, so nothing there has to be undone.
        SetResult(0);
        EndModal();
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}

void KVWCProductionDialog::DrawWeaponRow(const DRAWITEMSTRUCT& item)
{
    // Windows sends item -1 when an empty list box has the focus; there is no row to draw then.
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    KVWCGame& game = *g_game;
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const KVWCWeapon* weapon = game.GetWeapon(static_cast<int>(item.itemData));
    if (weapon == nullptr) {
        return;
    }
    if (const zkCBitmap* sheet = game.GetSharedBitmap(SHARED_CATEGORY)) {
        // The sheet has cells of 16 pixels, one column per icon kind and one row per camp, with
        // the camps starting at the second row: camp 2 reads from (2 + 1) * 16 = 48.
        const int column = weapon->GetIconKind(true) * 16;
        const int row = (m_camp + 1) * 16;
        zkCDC drawing;
        drawing.AttachNoReset(dc);
        drawing.DrawBitmapTransparent(r.left, r.top, *sheet,
                                      RECT{column, row, column + 16, row + 16}, 0x02FF00FF);
    }
    const bool outside =
        m_domainMask != -1 && (weapon->domain >= 32 || (m_domainMask & (1 << weapon->domain)) == 0);
    // The price is worked out at each drawing for the count now chosen and capped to this weapon,
    // so it follows the count box whenever the row is redrawn.
    const int price = Price(*weapon, ChosenCount(*weapon));
    COLORREF colour = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // Grey wins over red: a weapon the cell cannot take is greyed even when it is also too dear.
    if (outside) {
        colour = kGreyText;
    } else if (price > m_funds) {
        colour = kRedText;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    HGDIOBJ old = SelectObject(dc, game.GetFont(FONT_12));
    const char* kind = WeaponKindName(weapon->kind);
    TextOutA(dc, r.left + 16 + 2, r.top + 2, kind != nullptr ? kind : "",
             kind != nullptr ? static_cast<int>(std::strlen(kind)) : 0);
    TextOutA(dc, r.left + 103, r.top + 2, weapon->name,
             static_cast<int>(strnlen(weapon->name, sizeof weapon->name)));
    char text[16];
    std::snprintf(text, sizeof text, "%6d", price);
    RECT box{r.left + 328, r.top, r.left + 408, r.bottom};
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
    // The pen must leave the context before it is deleted, as GDI does not delete an object that
    // is still selected.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void KVWCProductionDialog::DrawStorageRow(const DRAWITEMSTRUCT& item)
{
    // The row indexes m_storage and m_packs directly, so a request for a row beyond them is
    // ignored.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= m_storage.size()) {
        return;
    }
    KVWCGame& game = *g_game;
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int32_t entry = m_storage[item.itemID];
    int weaponId = 0;
    int members = 0;
    int turns = 0;
    const char* name = "";
    bool producing = true;
    if (entry < 0) {
        // Undoes the packing of the constructor: 0x80020005 gives camp 0x8002 & 0x7FFF = 2 and
        // troop index 5.
        const int camp = (static_cast<uint32_t>(entry) >> 16) & 0x7FFF;
        const KVWCTroop& troop = game.GetTroop(camp, entry & 0xFFFF);
        weaponId = troop.weaponId;
        members = troop.CountMembers();
        turns = troop.productionTurns;
        // A stationed troop that still has turns to run is shown as being produced, otherwise as
        // stored.
        producing = turns > 0;
        name = troop.name;
    } else {
        weaponId = (entry & 0xFFFF) - 1;
        members = entry >> 16;
        const KVWCWeapon* weapon = game.GetWeapon(weaponId);
        name = weapon != nullptr ? weapon->name : "";
        // Nothing of a new purchase has been built yet, so it shows the weapon's full build time.
        turns = weapon != nullptr ? weapon->buildTurns : 0;
    }
    zkCDC drawing;
    drawing.AttachNoReset(dc);
    game.DrawUnitIcon(drawing, r.left, r.top, m_camp, weaponId, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, game.GetFont(FONT_12));
    // At most 34 bytes of the name are drawn, and fewer when its terminator comes first.
    TextOutA(dc, r.left + 36, r.top + 2, name, static_cast<int>(strnlen(name, 34)));
    char text[32];
    // The remaining turns appear only under the production count rule; without it the row carries
    // just the state.
    if (producing && game.GetRuleOption(RULE_PRODUCTION_COUNT) != 0) {
        std::snprintf(text, sizeof text, "生産中 %3dﾀｰﾝ", turns);
    } else {
        std::snprintf(text, sizeof text, "%s", producing ? "生産中" : "収納中");
    }
    TextOutA(dc, r.left + 36, r.top + 17, text, static_cast<int>(std::strlen(text)));
    std::snprintf(text, sizeof text, "%2d機", members);
    TextOutA(dc, r.left + 196, r.top + 17, text, static_cast<int>(std::strlen(text)));
    // Packs count from 0 inside and from 1 on the screen. Stationed troops show none.
    if (entry >= 0 && m_packs[item.itemID] >= 0) {
        std::snprintf(text, sizeof text, "Pack%d", m_packs[item.itemID] + 1);
        TextOutA(dc, r.left + 150, r.top + 17, text, static_cast<int>(std::strlen(text)));
    }
    SelectObject(dc, old);
}

void KVWCProductionDialog::DrawUnitIcon(const DRAWITEMSTRUCT& item)
{
    // Until a weapon is chosen the place shows the dialog's face, not an empty black icon.
    const int row = static_cast<int>(SendDlgItemMessageA(m_hwnd, kWeaponList, LB_GETCURSEL, 0, 0));
    const bool chosen = row >= 0 && row < static_cast<int>(m_weapons.size());
    FillRect(item.hDC, &item.rcItem,
             chosen ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))
                    : GetSysColorBrush(COLOR_BTNFACE));
    if (chosen) {
        zkCDC drawing;
        drawing.AttachNoReset(item.hDC);
        g_game->DrawUnitIcon(drawing, 0, 0, m_camp, m_weapons[row], 1);
    }
}

int KVWCProductionDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    // A right click on the dialog's own face counts as cancel. Clicks on a child control go to
    // that control and do not arrive here.
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return KVWCPictureDialog::OnMessage(msg);
    }
}

// ---- Deploy question
// ------------------------------------------------------------------------------

KVWCDeployQuestionDialog::KVWCDeployQuestionDialog(zkCWindow* map)
    : KVWCPictureDialog(map, MAKEINTRESOURCEA(IDD_DEPLOY_QUESTION))
{
    m_dragByBody = false;
}

int KVWCDeployQuestionDialog::OnInitDialog()
{
    HWND map = GetParentHandle();
    // A minimised map has no useful client area to centre on, so null is passed and the work area
    // is used.
    PlaceCentred(map != nullptr && !IsIconic(map) ? map : nullptr, 300, 84);
    SetWindowTextA(m_hwnd, "確認");
    MakeControl(m_hwnd, "Static", "マップ上に配置しますか？それとも収納しますか？", SS_CENTER, 0, 8,
                16, 284, 20);
    MakeControl(m_hwnd, "Button", "配置", BS_DEFPUSHBUTTON, IDYES, 60, 48, 80, 24);
    MakeControl(m_hwnd, "Button", "収納", BS_PUSHBUTTON, IDNO, 160, 48, 80, 24);
    // Greys the close entry of the system menu. OnCommand swallows IDCANCEL and OnMessage swallows
    // WM_CLOSE, which leaves the two buttons and the game watch as the ways out.
    EnableMenuItem(GetSystemMenu(m_hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    WatchGame();
    return 1;
}

int KVWCDeployQuestionDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id == IDYES || id == IDNO) {
        // 1 means place on the map and 0 means store. The game watch also ends with 0, so that
        // result alone does not tell a stored troop from an abandoned game.
        SetResult(id == IDYES ? 1 : 0);
        EndModal();
        return 1;
    }
    if (id == IDCANCEL) {
        return 1; // only the two answers end it
    }
    return KVWCPictureDialog::OnCommand(msg, id, code);
}

int KVWCDeployQuestionDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CLOSE) {
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Produce or deploy
// ----------------------------------------------------------------------------

KVWCProduceOrDeployDialog::KVWCProduceOrDeployDialog(zkCWindow* map, int x, int y)
    : KVWCPictureDialog(map), m_x(x), m_y(y)
{
    m_dragByBody = false;
}

int KVWCProduceOrDeployDialog::OnInitDialog()
{
    const bool world = g_game->IsWorldMode();
    const int buttons = world ? 1 : 2;
    // The window is exactly as large as its buttons: 96 by 24 in world mode, where only the deploy
    // button exists, and 96 by 48 otherwise.
    MoveIntoWorkArea(m_x, m_y, 96, 24 * buttons, 1, false);
    int y = 0;
    if (!world) {
        // The ids 1000 and 1001 are local to this menu; in the production dialog the same numbers
        // are the weapon list and the icon.
        MakeControl(m_hwnd, "Button", "生産", BS_PUSHBUTTON, 1000, 0, y, 96, 24);
        y += 24;
    }
    MakeControl(m_hwnd, "Button", "配置", BS_PUSHBUTTON, 1001, 0, y, 96, 24);
    // A right click outside this window sends it no message, so this timer polls the button every
    // 200 ms. Its id 1 must differ from that of the game watch, which runs beside it.
    SetTimer(m_hwnd, 1, 200, nullptr);
    WatchGame();
    return 1;
}

int KVWCProduceOrDeployDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id == 1000 || id == 1001) {
        // m_deploy has a meaning only together with result 1; the ways of cancelling leave it
        // untouched.
        m_deploy = id == 1001;
        SetResult(1);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnCommand(msg, id, code);
}

int KVWCProduceOrDeployDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_PARENTNOTIFY:
        // The buttons cover the client area, so a right click usually lands on one of them and
        // reaches the menu only as WM_PARENTNOTIFY with the click in the low word. Other
        // notifications, such as the creation of a child, go on to the base.
        if (msg->message != WM_PARENTNOTIFY || LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            SetResult(0);
            EndModal();
            return 1;
        }
        break;
    case WM_TIMER:
        if (msg->wParam == 1) {
            // The high bit says that the button is down at this moment, so a click shorter than
            // the polling interval may be missed.
            if ((GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0) {
                SetResult(0);
                EndModal();
            }
            return 1;
        }
        break;
    case WM_DESTROY:
        // Only this menu's own timer is stopped here; the message goes on to the base, which stops
        // the game watch.
        KillTimer(m_hwnd, 1);
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}
