/// @file
/// The developer mode.
#include "windows/developer_mode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/master_ids.h"
#include "data/rule_block.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/run.h"
#include "ui/window_services.h"
#include "windows/dialog_parts.h"

namespace {

// Edits the map hex under a right click through a popup menu. OpenDeveloperPopup stores the click
// in s_click and shows the menu; the chosen id comes back through RunDeveloperCommand, which turns
// the stored point into a hex and picks the edit by id range. Placing goes through
// KVWCDeployDialog, which calls PlaceDeveloperTroop; the other edits write straight to the troop
// and building records. The menu constructor and RunDeveloperCommand must agree on the offsets
// within each id range. The edits themselves draw nothing: RunDeveloperCommand refreshes the main
// window after a change.
constexpr int kListId = 1000;
constexpr int kOkId = 1009;
constexpr int kCancelId = 1010;
// Compared with the kind field of the building's terrain record, not with building.kind, which
// only serves to look that record up.
constexpr int kCapitalKind = 12;

// Indexed by camp 0-7, so the order must follow the camp numbers that the command ids carry.
const char* const kCampItems[8] = {"青国部隊", "赤国部隊", "緑国部隊", "黄国部隊",
                                   "紫国部隊", "水国部隊", "橙国部隊", "桃国部隊"};

/// The point the developer popup was opened at, in map-window client coordinates.
POINT s_click = {0, 0};

void Warn(zkCWindow* owner, const char* text)
{
    ShowMessageBox(owner, text, "警告", MB_OK | MB_ICONWARNING);
}

} // namespace

// Fills the three sub-menus first and then hangs them into the root menu, which owns them from
// then on. Each item's id is the first id of its range plus an offset that RunDeveloperCommand
// subtracts again.
KVWCDeveloperMenu::KVWCDeveloperMenu()
{
    m_menu = CreatePopupMenu();
    HMENU place = CreatePopupMenu();
    for (int camp = 0; camp < 8; ++camp) {
        AppendMenuA(place, MF_STRING, static_cast<UINT_PTR>(DEV_PLACE_FIRST + camp),
                    kCampItems[camp]);
    }
    HMENU units = CreatePopupMenu();
    // Ids 40111 to 40120, so ten units end just below DEV_FUEL_FIRST.
    for (int n = 1; n <= 10; ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "%d機", n);
        AppendMenuA(units, MF_STRING, static_cast<UINT_PTR>(DEV_UNITS_FIRST + n - 1), text);
    }
    HMENU fuel = CreatePopupMenu();
    for (int n = 0; n <= 10; ++n) {
        char text[16];
        // The doubled percent sign prints one: n = 3 gives "30%" under id 40124.
        std::snprintf(text, sizeof text, "%d%%", 10 * n);
        AppendMenuA(fuel, MF_STRING, static_cast<UINT_PTR>(DEV_FUEL_FIRST + n), text);
    }
    AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(place), "部隊配置");
    AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(units), "部隊機数");
    AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(fuel), "部隊燃料");
    AppendMenuA(m_menu, MF_STRING, DEV_DESTROY, "建物破壊");
}

KVWCDeveloperMenu::~KVWCDeveloperMenu()
{
    Destroy();
}

// Clearing the handle makes a second call harmless, such as the destructor's after an explicit
// Destroy.
void KVWCDeveloperMenu::Destroy()
{
    // DestroyMenu takes the sub-menus with it.
    if (m_menu != nullptr) {
        DestroyMenu(m_menu);
        m_menu = nullptr;
    }
}

// Runs every test before it clears the record, then fills the record, raises the camp's count and
// enters the troop in the hex's stack slot, in that order.
bool PlaceDeveloperTroop(KVWCGame& game, int column, int row, int camp, int weaponId)
{
    const KVWCWeapon* weapon = game.GetWeapon(weaponId);
    // The domain is bounded here because it selects the stack slot further down.
    if (!IsCamp(camp) || weapon == nullptr || !game.IsOnMap(column, row) ||
        weapon->domain >= LAYER_COUNT) {
        return false;
    }
    const int index = game.GetTroopCount(camp);
    // Two separate limits: the troops counted for the camp against its troop limit, and the next
    // record index against the size of the troop array.
    if (game.CountCampTroops(camp) >= game.GetCamp(camp).troopLimit || index >= kTroopArraySize) {
        return false;
    }
    const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
    // The move type is bounded before it indexes moveCost; a cost of 0 means that the weapon
    // cannot enter.
    if (terrain == nullptr || weapon->moveType >= MOVE_TYPE_COUNT ||
        terrain->moveCost[weapon->moveType] == 0) {
        return false;
    }
    const int number = game.NextTroopNumber(camp);
    KVWCStackSlot occupant{};
    // A troop already in the slot would lose its place on the map.
    if (number < 0 || game.GetStackSlot(column, row, weapon->domain, occupant)) {
        return false;
    }
    KVWCTroop& troop = game.GetTroop(camp, index);
    // Wipes whatever the record held before, so that members past the count and fields not set
    // below start at 0.
    std::memset(&troop, 0, sizeof troop);
    troop.SetState(TROOP_STATE_ON_MAP);
    std::snprintf(troop.name, sizeof troop.name, "%s", weapon->name);
    troop.weaponId = weapon->id;
    // Keeps the count within the ten member entries: a weapon with 0 members still gets one.
    const int members = std::clamp<int>(weapon->members, 1, 10);
    for (int m = 0; m < members; ++m) {
        troop.members[m] = weapon->strength;
    }
    troop.maxMembers = static_cast<uint8_t>(members);
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
    troop.SelectPack(weapon->defaultPack);
    troop.SetExperience(0, true);
    troop.number = static_cast<uint16_t>(number);
    game.SetTroopCount(camp, index + 1);
    // The slot is written with the camp plus one, so camp 2 goes in as 3. The slots from
    // CollectStack are used the other way, with owner taken as the camp itself.
    game.SetStackSlot(column, row, weapon->domain, camp + 1, index);
    return true;
}

// Covers the troops of every camp in the hex's stack and skips those whose weapon is unknown.
// Previous losses are overwritten, and the experience is set whatever n is.
void SetDeveloperUnits(KVWCGame& game, int column, int row, int n)
{
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& slot : stack) {
        KVWCTroop& troop = game.GetTroop(slot.owner, slot.index);
        const KVWCWeapon* weapon = game.GetWeapon(troop.weaponId);
        if (weapon == nullptr) {
            continue;
        }
        if (weapon->members <= 1) {
            // A single member shows its units as a share of its strength, rounded down: strength
            // 25 with n = 3 gives 75 / 10 = 7.
            troop.members[0] = static_cast<uint8_t>(n * weapon->strength / 10);
        } else {
            // Never more units than the troop has places for.
            const int places = troop.maxMembers == 0 ? 10 : std::min<int>(troop.maxMembers, 10);
            // With n = 8 and six places the troop gets six units.
            const int units = std::min(n, places);
            // Writes all ten entries, so that units beyond the new count are cleared.
            for (int m = 0; m < 10; ++m) {
                troop.members[m] = m < units ? weapon->strength : 0;
            }
        }
        troop.SetExperience(600, true);
    }
}

void SetDeveloperFuel(KVWCGame& game, int column, int row, int tenths)
{
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& slot : stack) {
        KVWCTroop& troop = game.GetTroop(slot.owner, slot.index);
        const KVWCWeapon* weapon = game.GetWeapon(troop.weaponId);
        // The pack number is checked because it indexes the weapon's packs; a troop that fails
        // keeps its fuel.
        if (weapon != nullptr && troop.pack < kWeaponPackCount) {
            // Multiplies before dividing, as tenths / 10 alone would be 0 below ten: 7 tenths of
            // 85 give 595 / 10 = 59.
            troop.fuel = static_cast<uint16_t>(tenths * weapon->packs[troop.pack].fuel / 10);
        }
    }
}

// A capital stays standing with its last point, while another building is marked destroyed; both
// lose their stationed troops. Also returns true for a building that was destroyed before.
bool DestroyDeveloperBuilding(KVWCGame& game, int column, int row)
{
    if (!game.IsOnMap(column, row)) {
        return false;
    }
    // The cell holds the building index plus one, so an empty cell's 0 becomes -1 and fails the
    // test below.
    const int index = game.GetOccupancyCell(column, row).building - 1;
    if (index < 0 || index >= game.GetBuildingCount()) {
        return false;
    }
    KVWCBuilding& building = game.GetBuilding(index);
    const KVWCTerrain* terrain = game.GetTerrain(building.kind);
    const bool capital = terrain != nullptr && terrain->kind == kCapitalKind;
    // Despite its name the field holds the durability that is left, not the harm done.
    building.damage = capital ? 1 : 0;
    for (KVWCStationedSlot& slot : building.stationed) {
        if (slot.camp != 0) {
            // The slot stores the camp plus one, 0 being empty. Both values are copied out because
            // the slot is cleared before RemoveTroop runs.
            const int owner = slot.camp - 1;
            const int troop = slot.index;
            slot.camp = 0;
            slot.index = 0;
            game.RemoveTroop(owner, troop, false);
        }
    }
    if (!capital) {
        // Without durability the building stands no more, as when the rules destroy it.
        if (building.IsIntact()) {
            game.StatsRemoveIncome(building.owner, building.kind);
        }
        building.destroyed = 1;
    }
    if (game.GetRuleOption(RULE_DESTROYED_BUILDING_OWNER) != 0) {
        building.owner = 0;
    }
    game.SetMapChanged();
    return true;
}

// Gathers the weapons on offer from both weapon vectors, leaving out ids from kUserWeaponFirst on
// and entries that are not present.
KVWCDeployDialog::KVWCDeployDialog(zkCWindow* parent, int column, int row, int camp)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_PRODUCTION), parent), m_column(column), m_row(row),
      m_camp(camp)
{
    for (int range = 0; range < 2; ++range) {
        for (const KVWCWeapon& weapon : g_game->GetWeaponVector(range)) {
            if (weapon.id < kUserWeaponFirst && weapon.present == 1) {
                m_weapons.push_back(weapon.id);
            }
        }
    }
    // Sorting has to come first, since std::unique drops only neighbouring equals: 7, 3, 7 becomes
    // 3, 7.
    std::sort(m_weapons.begin(), m_weapons.end());
    m_weapons.erase(std::unique(m_weapons.begin(), m_weapons.end()), m_weapons.end());
}

KVWCDeployDialog::~KVWCDeployDialog() = default;

// The result starts at 0 and only a successful Place makes it 1.
int KVWCDeployDialog::Run()
{
    SetResult(0);
    DoModal();
    return GetResult() == 1 ? 1 : 0;
}

int KVWCDeployDialog::OnInitDialog()
{
    SetWindowTextA(GetHandle(), "配置");
    CentreOverOwner(*this, 300, 360);
    HWND list = MakeDialogControl(this, m_controls, "ListBox", kListId,
                                  LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, "", 8, 8, 284,
                                  308, FONT_12);
    // The list box has no LBS_SORT, so row i stays weapon i of m_weapons; Place relies on that.
    for (int id : m_weapons) {
        char text[64];
        std::snprintf(text, sizeof text, "%5d  %s", id, g_game->GetWeapon(id)->name);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    MakeDialogControl(this, m_controls, "Button", kOkId, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 96,
                      324, 96, 24, FONT_14);
    MakeDialogControl(this, m_controls, "Button", kCancelId, BS_PUSHBUTTON | WS_TABSTOP,
                      "ｷｬﾝｾﾙ", 196, 324, 96, 24, FONT_14);
    SetFocus(list);
    return 0;
}

// A missing choice or a refused placement warns and leaves the dialog open for another try; only
// success closes it.
void KVWCDeployDialog::Place()
{
    const LRESULT chosen = SendDlgItemMessageA(GetHandle(), kListId, LB_GETCURSEL, 0, 0);
    if (chosen == LB_ERR || chosen >= static_cast<LRESULT>(m_weapons.size())) {
        Warn(this, "配置する兵器を選択してください。");
        return;
    }
    if (!PlaceDeveloperTroop(*g_game, m_column, m_row, m_camp,
                             m_weapons[static_cast<size_t>(chosen)])) {
        Warn(this, "この地点に兵器を配置することができませんでした。");
        return;
    }
    SetResult(1);
    EndModal();
}

// A double click in the list counts as OK, while its other notifications fall through. IDCANCEL
// also arrives for the Esc key.
int KVWCDeployDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    if (id == kOkId || id == IDOK || (id == kListId && code == LBN_DBLCLK)) {
        Place();
        return 1;
    }
    if (id == kCancelId || id == IDCANCEL) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return 0;
}

int KVWCDeployDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CLOSE || msg->message == WM_RBUTTONDOWN) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return 0;
}

// Keeps the click in client coordinates for PixelToHex and converts only a copy, because
// TrackPopupMenu wants screen coordinates. The menu object lives until the popup has closed.
void OpenDeveloperPopup(KVWCMapWindow& map, int x, int y)
{
    s_click = POINT{x, y};
    POINT screen = s_click;
    ClientToScreen(map.GetHandle(), &screen);
    KVWCDeveloperMenu menu;
    TrackPopupMenu(menu.GetHandle(), TPM_LEFTBUTTON, screen.x, screen.y, 0, map.GetHandle(),
                   nullptr);
}

// Returns true for a popup id even if nothing could be done, for example off the map; false leaves
// the id to other handlers, as it does while the developer mode is off.
bool RunDeveloperCommand(KVWCMapWindow& map, int id)
{
    // The unused ids 40108 and 40109 between the camps and DEV_DESTROY are refused too.
    if (id < DEV_PLACE_FIRST || id > DEV_LAST || (id > DEV_PLACE_FIRST + 7 && id < DEV_DESTROY) ||
        !IsDeveloperMode()) {
        return false;
    }
    KVWCGame* game = g_game;
    int column = -1;
    int row = -1;
    map.PixelToHex(s_click.x, s_click.y, column, row);
    if (game == nullptr || !game->IsOnMap(column, row)) {
        return true;
    }
    bool changed = true;
    // DEV_DESTROY must be tested before the unit range, as 40110 is also below DEV_FUEL_FIRST. Id
    // 40114 sets 4 units, id 40125 sets 4 tenths of fuel.
    if (id < DEV_PLACE_FIRST + 8) {
        KVWCDeployDialog dialog(&map, column, row, id - DEV_PLACE_FIRST);
        // A cancelled dialog leaves the map as it was, so nothing is repainted.
        changed = dialog.Run() == 1;
    } else if (id == DEV_DESTROY) {
        changed = DestroyDeveloperBuilding(*game, column, row);
    } else if (id < DEV_FUEL_FIRST) {
        SetDeveloperUnits(*game, column, row, id - DEV_UNITS_FIRST + 1);
    } else {
        SetDeveloperFuel(*game, column, row, id - DEV_FUEL_FIRST);
    }
    if (changed) {
        if (KVWCMainWindow* main = g_mainWindow) {
            main->PostInfoPanelCell(column, row);
            main->RepaintMap();
        }
    }
    return true;
}
