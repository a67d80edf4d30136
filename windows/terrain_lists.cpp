/// @file
/// The terrain list and the terrain tables.
#include "windows/terrain_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/data_path.h"
#include "data/master_names.h"
#include "data/rule_block.h"
#include "data/terrain.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/shared_art.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/rule_visibility.h"

namespace {

// The index of an entry is its bit in landListOption, its case in LandCellText and its place from
// left to right in list_land.bmp, so reordering or inserting entries changes which columns a
// stored option selects. The widths add up to 724 pixels, which is where Compose finds the closing
// pixel column after the name part.
const KVWCLandColumn kColumns[kLandColumnCount] = {
    {"収入", 44, 5, 36},      {"視界", 76, 5, 66},      {"占領耐久度", 64, 13, 36},
    {"破壊耐久度", 64, 13, 36}, {"収納", 32, 9, 12},      {"補充", 32, 9, 12},
    {"修理", 32, 9, 12},      {"弾薬補給", 52, 21, 12}, {"燃料補給", 52, 21, 12},
    {"隠蔽", 32, 11, 12},     {"空挺", 32, 11, 12},     {"ヘリ着陸", 52, 19, 12},
    {"VTOL着陸", 52, 19, 12}, {"架橋", 32, 11, 12},     {"トーチカ", 44, 15, 12},
    {"道路施設", 32, 11, 12},
};

// Two thresholds split the kinds. From 11 on a terrain has building figures such as income and
// capacity, but only from 12 on do the marks depend on ownership rules. Kind 11 therefore shows an
// income and still gets a plain "○" for services and landing.
constexpr int kFirstBuildingKind = 11;
constexpr int kFirstCityKind = 12;
// The list picture is cut 38 pixels high: 20 of header above 18 of row background. Changing either
// height means changing the literal 38 in Compose and DrawRow as well.
constexpr int kHeader = 20;
constexpr int kRowHeight = 18;
constexpr int kOptionsButton = 1003;
constexpr int kListId = 1000;
constexpr int kFirstOptionBox = 1004;
// These sizes mirror the table pictures. Labels lie at x 0 to 64 and one terrain column at x 64 to
// 84, with the head at y 0 to 96 and one sample row at y 96 to 116 that is repeated for each row.
constexpr int kTableColumnWidth = 20;
constexpr int kTableLabelWidth = 64;
constexpr int kTableHead = 96;
constexpr int kTableRow = 20;

/// The close requests of the tables to the main window.
constexpr UINT kTableClose[3] = {WM_USER + 110, WM_USER + 165, WM_USER + 162};
// Indexed by the table number, like the captions, pictures and close requests. The class name also
// starts the keys under which the window position is stored, so renaming one loses the saved
// position.
constexpr const char* kTableClass[3] = {"KVWC_LANDMOVELISTWINDOW_CNAME",
                                        "KVWC_LANDAVOIDLISTWINDOW_CNAME",
                                        "KVWC_LANDTRANSPORTLISTWINDOW_CNAME"};
constexpr const char* kTableCaption[3] = {"地形移動表", "地形回避表",
                                          "輸送可能地形（搭載及び発進が可能となる地形）"};
constexpr const char* kTableStrip[3] = {"list_move.bmp", "list_avoid.bmp", "list_carry.bmp"};
// Serves both as window class and as key prefix for the saved position.
constexpr char kListClass[] = "KVWC_LANDLISTWINDOW_CNAME";

// The order is that of the digits within each kTransport string, and TerrainTableRows names
// carriers by these positions.
const char* const kCarriers[11] = {"輸送機",      "輸送ヘリ",    "歩兵戦闘車", "兵員輸送車",
                                   "空母",        "ﾍﾘ空母(空)", "ﾍﾘ空母(陸)", "揚陸艦(空)",
                                   "揚陸艦(陸)", "ﾎﾊﾞｰｸﾗﾌﾄ",  "輸送艦"};

/// Terrains 0-53 by carriers 0-10: 1 can load and launch, 2 cannot.
const char* const kTransport[54] = {
    "22222222222", "21112222212", "22112222222", "22112222222", "22112222222", "22112222222",
    "21112222212", "21112222212", "22112222222", "22112222222", "22112222222", "22222222222",
    "22222222222", "22112222212", "22112222212", "22222222222", "22222222222", "21112222212",
    "22112222222", "22112222222", "22112222222", "22112222222", "22112222222", "22222222222",
    "22222222222", "22112222212", "22112222212", "22112222212", "22111121111", "22221121222",
    "22221121222", "21112222212", "21112222212", "21112222222", "21112222222", "11112222222",
    "11112222222", "22112222212", "22112222222", "22111111111", "22111111111", "22112222222",
    "22112222212", "21112222222", "22112222222", "22112222222", "22112222222", "22112222222",
    "22112222222", "22111121212", "22112222222", "21112222222", "21112222212", "22112222222",
};

bool IsBuilding(const KVWCTerrain& t)
{
    // Includes kind 11, for which the mark functions still answer as for open ground.
    return t.kind >= kFirstBuildingKind;
}

/// A service mark: "×" none, "○" on open ground and plain buildings, else by the ally rule.
std::string ServiceMark(uint16_t mask, const KVWCTerrain& t, bool allyRule)
{
    if (mask == 0) {
        return "×";
    }
    if (t.kind < kFirstCityKind) {
        return "○";
    }
    return allyRule ? "味" : "自";
}

// Shows whether aircraft can land. A cleared flag wins over the kind and the rule, and the rule
// matters only from kind 12 on, where it chooses between "全" and "味".
std::string LandingMark(bool flag, const KVWCTerrain& t, bool ownerRule)
{
    if (!flag) {
        return "×";
    }
    if (t.kind < kFirstCityKind) {
        return "○";
    }
    return ownerRule ? "全" : "味";
}

std::string Flag(bool on)
{
    return on ? "○" : "×";
}

std::string Format(const char* format, int value)
{
    // The result is cut to 31 characters, and the format must take exactly one int.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PicturePath(const char* name)
{
    std::string path;
    BuildDataPath(path, name, DATA_PATH_BMP);
    return path;
}

/// Loads a picture of the picture folder; a missing one leaves the window unpainted.
std::unique_ptr<zkCBitmap> LoadPicture(const char* name)
{
    // LoadFile reports failure by throwing a zkCError by pointer, so the handler owns the object
    // and must delete it. A file that loads but yields an empty bitmap is treated the same way as
    // a missing one, which leaves callers with a single null test.
    auto bitmap = std::make_unique<zkCBitmap>();
    try {
        bitmap->LoadFile(PicturePath(name).c_str(), 0);
    } catch (zkCError* error) {
        delete error;
        return nullptr;
    }
    return bitmap->IsEmpty() ? nullptr : std::move(bitmap);
}

/// The default place of a floating information window, in screen coordinates.
POINT DefaultOrigin(const zkCWindow* owner)
{
    // With the information panel on the left the window starts just right of that panel, otherwise
    // one scroll bar width from the left edge. The point is in client coordinates until
    // ClientToScreen converts it, and stays unconverted when there is no owner window.
    const bool left = g_game != nullptr && g_game->settings.leftInfoPanel == 1;
    POINT origin = {left ? KVWCGame::GetInfoPanelWidth() : GetSystemMetrics(SM_CXVSCROLL), 0};
    if (owner != nullptr && owner->GetHandle() != nullptr) {
        ClientToScreen(owner->GetHandle(), &origin);
    }
    return origin;
}

int ReadPlacement(const char* name, const char* key, int fallback)
{
    // The key is the window class followed by the edge name, for example
    // "KVWC_LANDLISTWINDOW_CNAMEWindowPosLeft", so several windows share one section without
    // clashing.
    return zkCIniEntry("WindowInfo", (std::string(name) + key).c_str()).ReadInt(fallback);
}

bool IsTopEdge(WPARAM edge)
{
    // Both upper corners count as the top edge. For every other edge the caller keeps the top in
    // place and moves the bottom.
    return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
}

bool IsLeftEdge(WPARAM edge)
{
    return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
}

/// Answers the messages every terrain window answers alike: raising on a left click, closing
/// on a right click, staying reachable while moved. False for other messages.
bool HandleFloating(zkCWindow& window, zkCMessage* msg, UINT closeRequest)
{
    switch (msg->message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        // The window does not destroy itself. It posts the request, so this handler has returned
        // before the parent acts on it.
        PostMessageA(window.GetParentHandle(), closeRequest, 0, 0);
        return true;
    case WM_LBUTTONDOWN:
        SetWindowPos(window.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return true;
    // A click on a child such as the list box does not reach this window as a button message, only
    // as this notification with the button message in the low word. False is returned so that the
    // caller's own switch still sees the message.
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            PostMessageA(window.GetParentHandle(), closeRequest, 0, 0);
        } else if (LOWORD(msg->wParam) == WM_LBUTTONDOWN) {
            SetWindowPos(window.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        return false;
    case WM_MOVING:
        // Windows passes the proposed screen rectangle by pointer, and editing it in place changes
        // where the window goes. The TRUE result tells Windows that the message was processed.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return true;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        // The hollow brush keeps the controls from filling their background, which leaves the
        // drawing to the item painting and avoids a flash of plain colour.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return true;
    default:
        return false;
    }
}

void SelectFont(HDC dc, int font)
{
    if (g_game != nullptr) {
        SelectObject(dc, g_game->GetFont(font));
    }
}

/// Creates @p window at a first size and measures what its frame takes of it.
bool CreateMeasured(zkCWindow& window, int& frameWidth, int& frameHeight)
{
    // The qualified name calls the base version directly. A virtual call would land in the derived
    // Create that is calling this function and recurse without end.
    if (window.zkCWindow::Create() == 0) {
        return false;
    }
    RECT outer = {};
    RECT client = {};
    GetWindowRect(window.GetHandle(), &outer);
    GetClientRect(window.GetHandle(), &client);
    // A client rectangle starts at 0,0, so its right and bottom are already the client size. An
    // outer width of 400 with a client width of 384 gives a frame of 16.
    frameWidth = (outer.right - outer.left) - client.right;
    frameHeight = (outer.bottom - outer.top) - client.bottom;
    return true;
}

} // namespace

// There is no range check: the caller must pass a bit from 0 to kLandColumnCount - 1.
const KVWCLandColumn& LandColumn(int bit)
{
    return kColumns[bit];
}

// Says whether the current rules let the player see a column at all. Bits 7, 8 and 10 to 15 have
// no visibility rule and fall through to true.
bool IsLandColumnOffered(int bit)
{
    switch (bit) {
    case 0:
        return IsBuildingIncomeShown();
    case 1:
        return IsSearchInfoShown();
    case 2:
        return IsCaptureDurabilityShown();
    case 3:
        return IsDestroyDurabilityShown();
    case 4:
        return IsStowageInfoShown();
    case 5:
        return IsReplenishInfoShown();
    case 6:
        return IsRepairInfoShown();
    case 9:
        return IsConcealmentInfoShown();
    default:
        return true;
    }
}

uint32_t GetLandListColumns(uint32_t option)
{
    // Drops bits beyond the last column, then those the rules hide. With 16 columns an option of
    // 0x10003 becomes 0x0003, and 0x0002 if the income column is hidden. The stored option is not
    // touched, so a hidden column comes back with its old choice once the rules show it again.
    uint32_t mask = option & ((1u << kLandColumnCount) - 1);
    for (int bit = 0; bit < kLandColumnCount; ++bit) {
        if (!IsLandColumnOffered(bit)) {
            mask &= ~(1u << bit);
        }
    }
    return mask;
}

int GetLandListRowWidth(uint32_t mask)
{
    // The extra pixel is the closing line at the right end of the picture. With bits 0 and 4 set
    // the width is kLandNameWidth + 1 + 44 + 32.
    int width = kLandNameWidth + 1;
    for (int bit = 0; bit < kLandColumnCount; ++bit) {
        if ((mask >> bit) & 1) {
            width += kColumns[bit].width;
        }
    }
    return width;
}

// Produces the text of one cell from the column's bit, with "-" for a figure that does not apply,
// "×" for a missing ability and an empty string for an unknown bit. The bit is not tested for
// visibility here; DrawRow does that.
std::string LandCellText(const KVWCTerrain& t, int bit, const uint8_t* rules)
{
    const bool building = IsBuilding(t);
    switch (bit) {
    case 0:
        return building ? Format("%4d", t.income) : "-";
    case 1: {
        if (!building) {
            return "-";
        }
        // The layered form lists all six ranges, the other form only the largest. Ranges of 0, 2,
        // 5, 3, 1 and 0 give "0/2/5/3/1/0" or "5".
        if (IsLayeredSearchInfoShown()) {
            char text[48];
            std::snprintf(text, sizeof text, "%d/%d/%d/%d/%d/%d", t.small[0], t.small[1],
                          t.small[2], t.small[3], t.small[4], t.small[5]);
            return text;
        }
        return Format("%d", *std::max_element(t.small, t.small + 6));
    }
    case 2:
        return building ? Format("%2d", t.valueC) : "-";
    case 3:
        // The dash needs both conditions: open ground with a durability above zero shows its
        // number, and a building shows it even at zero.
        return !building && t.valueA == 0 ? "-" : Format("%2d", t.valueA);
    case 4:
        return building ? Format("%d", t.capacity) : "-";
    case 5:
        return ServiceMark(t.sets[TERRAIN_SET_REPLENISH], t, rules[RULE_ALLY_REPLENISH] != 0);
    case 6:
        return ServiceMark(t.sets[TERRAIN_SET_REPAIR], t, rules[RULE_ALLY_REPAIR] != 0);
    case 7:
        return ServiceMark(t.sets[TERRAIN_SET_SUPPLY], t, rules[RULE_ALLY_AMMO] != 0);
    case 8:
        // Fuel reads the same supply set as the ammunition column but has no rule of its own, so
        // from kind 12 on it shows "味" even where ammunition shows "自".
        if (t.sets[TERRAIN_SET_SUPPLY] == 0) {
            return "×";
        }
        return t.kind < kFirstCityKind ? "○" : "味";
    case 9:
        return Flag((t.flags1 & 0x01) != 0);
    case 10:
        return Flag((t.flags1 & 0x10) != 0);
    case 11:
        return LandingMark((t.flags1 & 0x08) != 0, t, rules[RULE_LOADING_BUILDING_OWNER] != 0);
    case 12:
        return LandingMark((t.flags1 & 0x04) != 0, t, rules[RULE_LOADING_BUILDING_OWNER] != 0);
    case 13:
        return Flag((t.flags1 & 0x20) != 0);
    case 14:
        return Flag((t.flags1 & 0x40) != 0);
    case 15:
        return Flag((t.flags1 & 0x80) != 0);
    default:
        return "";
    }
}

// Returns the carrier or movement type numbers to show, not screen positions. In simple mode
// display row 2 of the transport table is carrier 3, so a row must go through this list before it
// indexes names, costs or kTransport.
std::vector<int> TerrainTableRows(int table, bool simple)
{
    if (table == TERRAIN_TABLE_TRANSPORT) {
        return simple ? std::vector<int>{0, 1, 3, 4, 7, 8, 9, 10}
                      : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    if (simple) {
        return {0, 1, 2, 3, 6, 7, 9, 10, 11, 14, 17, 18, 19, 20, 22};
    }
    std::vector<int> rows(24);
    for (int i = 0; i < 24; ++i) {
        rows[i] = i;
    }
    return rows;
}

const char* TerrainTableRowName(int table, int row)
{
    if (table == TERRAIN_TABLE_TRANSPORT) {
        // An unknown carrier gives an empty label. For the other two tables the row is passed on
        // unchecked.
        return row >= 0 && row < 11 ? kCarriers[row] : "";
    }
    return MoveTypeShortName(row);
}

int TransportEntry(int terrain, int carrier)
{
    // The 9 lies outside the digits the table uses, so TerrainTableCellText falls to its default
    // and leaves the cell empty. A game with more than 54 terrains thus gets blank transport
    // columns instead of a read past the array.
    if (terrain < 0 || terrain >= 54 || carrier < 0 || carrier >= 11) {
        return 9;
    }
    // Terrain 1 is "21112222212": carrier 1 yields 1 and carrier 4 yields 2.
    return kTransport[terrain][carrier] - '0';
}

std::string TerrainTableCellText(int table, const KVWCTerrain& t, int index, int row,
                                 bool loadingRule)
{
    switch (table) {
    case TERRAIN_TABLE_MOVE:
        return t.moveCost[row] == 0 ? "-" : Format("%d", t.moveCost[row]);
    case TERRAIN_TABLE_AVOID:
        // Whether a type can enter is decided by the movement cost in this table too. An
        // impassable terrain shows "-" whatever its defence, while a defence of 0 on passable
        // ground shows "0".
        return t.moveCost[row] == 0 ? "-" : Format("%d", t.defence[row]);
    default:
        switch (TransportEntry(index, row)) {
        case 0:
            return "－";
        case 1:
            // The loading rule matters only from kind 12 on. Below that a loadable terrain gets
            // "○" whether the rule is set or not.
            return t.kind < kFirstCityKind ? "○" : loadingRule ? "全" : "味";
        case 2:
            return "×";
        default:
            return "";
        }
    }
}

// Splits a name into characters for drawing one below the other. Size bounds the scan, so a name
// that fills its whole field needs no terminator.
std::vector<KVWCVerticalChar> VerticalName(const char* name, size_t size)
{
    std::vector<KVWCVerticalChar> out;
    for (size_t i = 0; i < size && name[i] != '\0';) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // These are the lead byte ranges of Shift-JIS, whose characters take two bytes, while
        // half-width katakana between them take one. A lead byte with nothing after it is passed
        // on as a single byte, so the scan never steps past the end.
        const bool wide = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) &&
                          i + 1 < size && name[i + 1] != '\0';
        std::string text(name + i, wide ? 2 : 1);
        // The long vowel mark is a horizontal stroke and would look wrong in vertical writing, so
        // an "l" stands in, moved 4 pixels right towards the middle of the column. The literal
        // must have the same encoding as the names for the comparison to match.
        if (text == "ー") {
            out.push_back({"l", 4});
        } else {
            out.push_back({text, 0});
        }
        i += wide ? 2 : 1;
    }
    return out;
}

// Gives terrain indices in the order of their numbers, or an empty list without a game.
std::vector<int> TerrainsByNumber()
{
    std::vector<int> order;
    if (g_game == nullptr) {
        return order;
    }
    for (int i = 0; i < g_game->GetTerrainCount(); ++i) {
        order.push_back(i);
    }
    // The stable sort keeps terrains with equal numbers in index order. Numbers 30, 10, 10 give
    // the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return g_game->GetTerrain(a)->number < g_game->GetTerrain(b)->number;
    });
    return order;
}

// ---- The terrain list -----------------------------------------------------------------------

KVWCLandListBox::KVWCLandListBox(zkCWindow* parent)
    : zkCListBox(parent, kListId,
                 LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL |
                     WS_VSCROLL)
{
}

void KVWCLandListBox::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Windows sends item -1 when an empty list box has to show its focus, and there is no terrain
    // behind it.
    if (item->itemID == static_cast<UINT>(-1)) {
        return;
    }
    // The cast is unchecked, so this list box may only be created with a KVWCLandListWindow as
    // parent. The item data is the terrain index stored when the list was filled.
    const auto* window = static_cast<const KVWCLandListWindow*>(GetParent());
    window->DrawRow(item->hDC, item->rcItem, static_cast<int>(item->itemData));
}

KVWCLandListWindow::KVWCLandListWindow(zkCWindow* owner) : zkCWindow(kListClass, owner, 0)
{
    m_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN |
              WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_text = "地形情報";
    // The full picture is kept for the life of the window, because Compose cuts a new strip from
    // it whenever the visible columns change.
    m_source = LoadPicture("list_land.bmp");
}

KVWCLandListWindow::~KVWCLandListWindow() = default;

// Works in two passes: the window is first created at a provisional size to learn its frame, then
// moved to its real size once columns, children and strip exist.
int KVWCLandListWindow::Create()
{
    m_x = 0;
    m_y = 0;
    m_width = 400;
    m_height = 300;
    if (!CreateMeasured(*this, m_frameWidth, m_frameHeight)) {
        return 0;
    }
    // Must come before Compose, which cuts the strip by this mask.
    m_columns = GetLandListColumns(static_cast<uint32_t>(g_game->settings.landListOption));
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    const int width = GetRowWidth() + scroll + m_frameWidth;
    const POINT origin = DefaultOrigin(GetParent());
    const int left = ReadPlacement(kListClass, "WindowPosLeft", origin.x);
    const int top = ReadPlacement(kListClass, "WindowPosTop", origin.y);
    // Without a saved value the client area is 380 pixels high: the 20 pixel header and 20 rows of
    // 18.
    const int bottom = ReadPlacement(kListClass, "WindowPosBottom", top + m_frameHeight + 380);
    m_list = std::make_unique<KVWCLandListBox>(this);
    // The height of 100 is provisional; the WM_SIZE handler fits the list to the window.
    m_list->CreateAt(0, kHeader, GetRowWidth() + scroll, 100);
    SendMessageA(m_list->GetHandle(), LB_SETITEMHEIGHT, 0, kRowHeight);
    for (int terrain : TerrainsByNumber()) {
        // The terrain index is stored with each item, because the list is sorted by number and the
        // position alone would not identify the terrain for DrawItem.
        const LRESULT at = SendMessageA(m_list->GetHandle(), LB_ADDSTRING, 0, terrain);
        SendMessageA(m_list->GetHandle(), LB_SETITEMDATA, static_cast<WPARAM>(at), terrain);
    }
    m_optionsButton = std::make_unique<zkCButton>(this, kOptionsButton, BS_PUSHBUTTON);
    m_optionsButton->CreateWithText(">>", GetRowWidth() + scroll - 16, 0, 16, 16);
    SendMessageA(m_optionsButton->GetHandle(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)), FALSE);
    Compose();
    // A damaged or reversed saved placement could give a negative height, so the window is kept at
    // least as high as its frame and header.
    MoveIntoWorkArea(left, top, width, std::max(bottom - top, m_frameHeight + kHeader));
    return 1;
}

// Builds the strip used by both the header and the rows by packing the picture slices of the
// visible columns side by side. It must run again after every change of m_columns, or the
// background no longer matches the cells.
void KVWCLandListWindow::Compose()
{
    const int width = GetRowWidth();
    zkCWindowDC screen(GetHandle());
    m_strip = std::make_unique<zkCBitmap>(screen, width, 38);
    if (!m_source) {
        return;
    }
    int x = 0;
    m_strip->CopyFrom(0, 0, *m_source, RECT{0, 0, kLandNameWidth, 38});
    x = kLandNameWidth;
    // The source position advances over every column, the target position only over visible ones.
    // With just bit 4 visible the slice is read at kLandNameWidth + 248 (44 + 76 + 64 + 64) and
    // written at kLandNameWidth.
    int from = kLandNameWidth;
    for (int bit = 0; bit < kLandColumnCount; ++bit) {
        const int w = kColumns[bit].width;
        if ((m_columns >> bit) & 1) {
            m_strip->CopyFrom(x, 0, *m_source, RECT{from, 0, from + w, 38});
            x += w;
        }
        from += w;
    }
    // After the loop the source stands behind the last column of the full picture, where the one
    // pixel closing line lies.
    m_strip->CopyFrom(x, 0, *m_source, RECT{from, 0, from + 1, 38});
}

// Paints one row: background from the strip, icon, name, then the text of the visible columns. An
// index without a terrain leaves the row undrawn.
void KVWCLandListWindow::DrawRow(HDC hdc, const RECT& rect, int terrain) const
{
    KVWCGame* game = g_game;
    const KVWCTerrain* t = game != nullptr ? game->GetTerrain(terrain) : nullptr;
    if (t == nullptr) {
        return;
    }
    zkCDC dc(hdc);
    const int left = rect.left;
    const int top = rect.top;
    if (m_strip) {
        // The whole row: every visible column and the closing pixel.
        dc.DrawBitmap(left, top, *m_strip, RECT{0, kHeader, GetRowWidth(), 38});
    }
    game->DrawTerrainIcon(dc, left + 2, top + 1, terrain, 0, false, 16);
    SelectFont(hdc, FONT_12);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    // A name may fill its field without a terminator. The copy has one extra zeroed byte, which
    // DrawTextA needs because it is called with length -1.
    char name[sizeof t->name + 1] = {};
    std::memcpy(name, t->name, sizeof t->name);
    RECT box = {left + 20, top + 3, left + 92, top + 15};
    DrawTextA(hdc, name, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    int x = left + kLandNameWidth;
    for (int bit = 0; bit < kLandColumnCount; ++bit) {
        if (((m_columns >> bit) & 1) == 0) {
            continue;
        }
        const std::string text = LandCellText(*t, bit, game->ruleBlock.options);
        // The text box lies inside the column's cell. For the income column it starts 5 pixels in
        // and is 36 of the 44 pixels wide; longer text runs over the box because of DT_NOCLIP.
        RECT cell = {x + kColumns[bit].boxOffset, top + 3,
                     x + kColumns[bit].boxOffset + kColumns[bit].boxWidth, top + 15};
        DrawTextA(hdc, text.c_str(), -1, &cell, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        // Skipped columns add nothing to x, the same packing as in Compose, so texts and
        // background stay aligned.
        x += kColumns[bit].width;
    }
}

// Fits the window to the columns while holding one edge. With the right edge held at 900 and a
// width going from 600 to 568, the left edge moves from 300 to 332; the option window, placed at
// the right edge, stays put under the mouse.
void KVWCLandListWindow::ApplyWidth(bool keepRight)
{
    RECT window = {};
    GetWindowRect(GetHandle(), &window);
    const int width = GetRowWidth() + GetSystemMetrics(SM_CXVSCROLL) + m_frameWidth;
    const int left = keepRight ? window.right - width : window.left;
    MoveWindow(GetHandle(), left, window.top, width, window.bottom - window.top, TRUE);
}

// The option window belongs to the main window's toggles, not to this class, so it is looked up
// each time and may be null.
zkCWindow* KVWCLandListWindow::GetOptionWindow() const
{
    KVWCMainWindow* main = g_mainWindow;
    return main != nullptr ? main->GetToggles().GetCompanion(INFO_LAND_LIST) : nullptr;
}

// Docks the option window to the right of the list, its top level with the client area and not the
// caption. It changes only the option window, so calling it from the list's own move, size and
// order messages causes no loop.
void KVWCLandListWindow::PlaceOptions()
{
    zkCWindow* options = GetOptionWindow();
    if (options == nullptr) {
        return;
    }
    RECT window = {};
    GetWindowRect(GetHandle(), &window);
    POINT client = {0, 0};
    ClientToScreen(GetHandle(), &client);
    // Directly behind the list, so that the list stays on top of it.
    SetWindowPos(options->GetHandle(), GetHandle(), window.right, client.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
}

void KVWCLandListWindow::ToggleOptions()
{
    zkCWindow* options = GetOptionWindow();
    // Read before the toggle request is posted, so the button gets the label for the state that
    // will follow: ">>" when the options are about to close, "<<" when they are about to open.
    const bool visible = options != nullptr && IsWindowVisible(options->GetHandle()) != 0;
    SetWindowTextA(m_optionsButton->GetHandle(), visible ? ">>" : "<<");
    PlaceOptions();
    PostMessageA(GetParentHandle(), WMU_TOGGLE_TERRAIN_OPTIONS, 0, 0);
}

int KVWCLandListWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id == kOptionsButton) {
        // The click gave the focus to the button; handing it back lets the keyboard scroll the
        // list again.
        SetFocus(m_list->GetHandle());
        ToggleOptions();
        return 1;
    }
    return 0;
}

// The shared messages are tried first and end here when handled. What remains keeps the list, the
// option window and the snapped size in step.
int KVWCLandListWindow::OnMessage(zkCMessage* msg)
{
    if (HandleFloating(*this, msg, WMU_CLOSE_TERRAIN_LIST)) {
        return 1;
    }
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    switch (msg->message) {
    case WM_DESTROY:
        // The window still has its handle and rectangle at this point, so this is the last moment
        // to save its position.
        SavePlacement(kListClass);
        return 0;
    case WM_SIZE: {
        const int width = LOWORD(msg->lParam);
        const int height = HIWORD(msg->lParam);
        // Size messages can arrive while Create is still running, before the list and the button
        // exist.
        if (m_list) {
            MoveWindow(m_list->GetHandle(), 0, kHeader, GetRowWidth() + scroll,
                       std::max(0, height - kHeader), TRUE);
        }
        if (m_optionsButton) {
            MoveWindow(m_optionsButton->GetHandle(), width - 16, 0, 16, 16, TRUE);
        }
        PlaceOptions();
        return 0;
    }
    case WM_MOVE:
        PlaceOptions();
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(msg->lParam);
        // Only a change in stacking order matters here, since moving and sizing have their own
        // cases. It brings the option window along when the list is raised.
        if ((pos->flags & SWP_NOZORDER) == 0) {
            PlaceOptions();
        }
        return 0;
    }
    case WM_PAINT: {
        zkCPaintDC dc(GetHandle());
        if (m_strip) {
            RECT header = {0, 0, GetRowWidth(), kHeader};
            RECT touched = {};
            // The header lies at 0,0 in both the window and the strip, so one rectangle serves as
            // target and source. The rows below are painted by the list box.
            if (IntersectRect(&touched, &header, &dc.GetPaint().rcPaint)) {
                dc.DrawBitmap(touched.left, touched.top, *m_strip, touched);
            }
        }
        return 1;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        const int width = GetRowWidth() + scroll + m_frameWidth;
        // Equal minimum and maximum fix the width to the visible columns. The maximum height ends
        // at the last terrain, so dragging cannot open empty space below it.
        info->ptMinTrackSize.x = width;
        info->ptMaxTrackSize.x = width;
        const int rows = g_game != nullptr ? g_game->GetTerrainCount() : 0;
        info->ptMaxTrackSize.y = m_frameHeight + kHeader + kRowHeight * rows;
        return 1;
    }
    case WM_SIZING: {
        auto* rect = reinterpret_cast<RECT*>(msg->lParam);
        // Snaps the height to whole rows, and half a row is added so that the division rounds to
        // the nearest. 100 pixels of rows give (100 + 9) / 18 = 6 rows, or 108 pixels; 95 give 5
        // rows, or 90.
        const int rows =
            std::max<int>(0, (rect->bottom - rect->top - m_frameHeight - kHeader + kRowHeight / 2) /
                            kRowHeight);
        const int height = m_frameHeight + kHeader + kRowHeight * rows;
        // The height is corrected at the edge being dragged, so the opposite edge stays still.
        if (IsTopEdge(msg->wParam)) {
            rect->top = rect->bottom - height;
        } else {
            rect->bottom = rect->top + height;
        }
        msg->result = TRUE;
        return 1;
    }
    case WM_USER + 105: // the game's data changed
    case WM_USER + 106: // phase, turn, mode or rules changed
        // The rules decide which columns are offered, so the mask must be worked out again before
        // the strip and the width.
        m_columns = GetLandListColumns(static_cast<uint32_t>(g_game->settings.landListOption));
        Compose();
        ApplyWidth(false);
        InvalidateRect(GetHandle(), nullptr, TRUE);
        return 1;
    case WMU_TERRAINLIST_OPTIONS_CHANGED:
        m_columns = GetLandListColumns(static_cast<uint32_t>(g_game->settings.landListOption));
        Compose();
        // Holds the right edge, where the option window that sent this request is docked.
        ApplyWidth(true);
        InvalidateRect(GetHandle(), nullptr, TRUE);
        InvalidateRect(m_list->GetHandle(), nullptr, TRUE);
        return 1;
    default:
        return 0;
    }
}

// The list window is only referenced and is used without a null test, so it must exist as long as
// this window handles messages.
KVWCLandListOptionWindow::KVWCLandListOptionWindow(zkCWindow* owner, KVWCLandListWindow* list)
    : zkCWindow("KVWC_LANDLISTOPTIONWINDOW_CNAME", owner, 0), m_list(list)
{
    m_style = WS_POPUP | WS_DLGFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
}

int KVWCLandListOptionWindow::Create()
{
    m_x = 0;
    m_y = 0;
    m_width = 100;
    m_height = 100;
    if (zkCWindow::Create() == 0) {
        return 0;
    }
    HWND hwnd = GetHandle();
    RECT window = {};
    RECT client = {};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    const HFONT font = g_game->GetFont(FONT_12);
    auto title = std::make_unique<zkCStatic>(this, 1020, SS_LEFT);
    title->CreateWithText("表示項目", 4, 4, 48, 12);
    SendMessageA(title->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The vector owns the control objects, which have to outlive this method.
    m_controls.push_back(std::move(title));
    const uint32_t shown = GetLandListColumns(static_cast<uint32_t>(g_game->settings.landListOption));
    int y = 20;
    int boxes = 0;
    for (int bit = 0; bit < kLandColumnCount; ++bit) {
        if (!IsLandColumnOffered(bit)) {
            continue;
        }
        // The identifier carries the column's bit, so it can be decoded in OnCommand even when
        // columns that are not offered leave gaps in the sequence.
        auto box = std::make_unique<zkCButton>(this, kFirstOptionBox + bit, BS_AUTOCHECKBOX);
        box->CreateWithText(kColumns[bit].caption, 4, y, 78, 14);
        SendMessageA(box->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageA(box->GetHandle(), BM_SETCHECK, ((shown >> bit) & 1) ? BST_CHECKED : 0, 0);
        m_controls.push_back(std::move(box));
        y += 16;
        ++boxes;
    }
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    // The client width of 86 is a 78 pixel box with 4 pixels on each side. The height is 20 for
    // the title plus 16 for each box, so ten boxes give 180.
    SetWindowPos(hwnd, nullptr, 0, 0, 86 + frameWidth, 20 + 16 * boxes + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

int KVWCLandListOptionWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t code)
{
    // Accepts identifiers 1004 to 1019; the title's 1020 is the first one outside.
    if (id < kFirstOptionBox || id >= kFirstOptionBox + kLandColumnCount || code != BN_CLICKED) {
        return 0;
    }
    const int bit = id - kFirstOptionBox;
    // An automatic check box has already switched when it reports the click, so this reads the new
    // state.
    const bool on = SendMessageA(GetDlgItem(GetHandle(), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    int32_t& option = g_game->settings.landListOption;
    // Changes this one bit only, so the choices for columns that are currently hidden survive. The
    // casts keep the bit work unsigned.
    option = static_cast<int32_t>(on ? static_cast<uint32_t>(option) | (1u << bit)
                                     : static_cast<uint32_t>(option) & ~(1u << bit));
    // The list reads the option from the settings when it handles this message, so the setting has
    // to be written first.
    PostMessageA(m_list->GetHandle(), WMU_TERRAINLIST_OPTIONS_CHANGED, 0, 0);
    return 1;
}

int KVWCLandListOptionWindow::OnMessage(zkCMessage* msg)
{
    // Clicks on the check boxes arrive only as parent notifications, so both routes are tested.
    // Raising the list is enough, because its stacking change makes PlaceOptions pull this window
    // up right behind it. Returning 0 leaves the message unhandled.
    const bool left = msg->message == WM_LBUTTONDOWN ||
                      (msg->message == WM_PARENTNOTIFY && (LOWORD(msg->wParam) == WM_LBUTTONDOWN ||
                                                           LOWORD(msg->wParam) == WM_RBUTTONDOWN));
    if (left) {
        SetWindowPos(m_list->GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return 0;
}

// ---- The terrain tables ---------------------------------------------------------------------

namespace {

// A list box turned on its side: each item is as high as the whole table, so every item takes a
// column of its own and scrolling runs sideways through the terrains.
class KVWCLandTableList : public zkCListBox {
public:
    explicit KVWCLandTableList(KVWCLandTableWindow* table)
        : zkCListBox(table, kListId,
                     LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                         LBS_DISABLENOSCROLL | WS_HSCROLL),
          m_table(table)
    {
    }
    void DrawItem(const DRAWITEMSTRUCT* item) override
    {
        // Item -1 stands for the focus of an empty list and has no terrain to draw.
        if (item->itemID != static_cast<UINT>(-1)) {
            m_table->DrawColumn(item->hDC, item->rcItem, static_cast<int>(item->itemData));
        }
    }

private:
    // Points to the parent window, which owns this list box through m_list.
    KVWCLandTableWindow* m_table;
};

} // namespace

// The table number indexes the class, caption, picture and close request arrays without a check,
// so it must be 0, 1 or 2.
KVWCLandTableWindow::KVWCLandTableWindow(zkCWindow* owner, int table)
    : zkCWindow(kTableClass[table], owner, 0), m_table(table)
{
    m_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN |
              WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_TOOLWINDOW;
    // Nothing erases the background automatically, so each part of the client area has to be
    // covered by the labels, the list or the corner control.
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    m_text = kTableCaption[table];
    // BuildLabels and DrawColumn both walk this list, which keeps each label level with its cells.
    m_rows = TerrainTableRows(table, g_game != nullptr && g_game->IsSimpleMode());
    m_strip = LoadPicture(kTableStrip[table]);
}

KVWCLandTableWindow::~KVWCLandTableWindow() = default;

int KVWCLandTableWindow::Create()
{
    m_x = 0;
    m_y = 0;
    m_width = 400;
    m_height = 300;
    if (!CreateMeasured(*this, m_frameWidth, m_frameHeight)) {
        return 0;
    }
    // Room for the horizontal scroll bar under the columns.
    const int arrow = GetSystemMetrics(SM_CYHSCROLL);
    // From here on the frame height includes the scroll bar, so the later height sums must not add
    // it again.
    m_frameHeight += arrow;
    const POINT origin = DefaultOrigin(GetParent());
    const char* name = kTableClass[m_table];
    const int left = ReadPlacement(name, "WindowPosLeft", origin.x);
    const int top = ReadPlacement(name, "WindowPosTop", origin.y);
    // Without a saved value the client width is 764 pixels: 64 for the labels and 35 columns of
    // 20.
    const int right = ReadPlacement(name, "WindowPosRight", left + m_frameWidth + 764);
    const int height = m_frameHeight + GetItemHeight();
    BuildLabels();
    m_list = std::make_unique<KVWCLandTableList>(this);
    m_list->CreateAt(kTableLabelWidth, 0, right - left - m_frameWidth - kTableLabelWidth,
                     arrow + GetItemHeight());
    SendMessageA(m_list->GetHandle(), LB_SETCOLUMNWIDTH, kTableColumnWidth, 0);
    SendMessageA(m_list->GetHandle(), LB_SETITEMHEIGHT, 0, GetItemHeight());
    std::vector<int> order;
    // The transport table shows its columns in index order, the order of the kTransport rows,
    // while the other two follow the terrain numbers.
    if (m_table == TERRAIN_TABLE_TRANSPORT) {
        for (int i = 0; i < g_game->GetTerrainCount(); ++i) {
            order.push_back(i);
        }
    } else {
        order = TerrainsByNumber();
    }
    for (int terrain : order) {
        const LRESULT at = SendMessageA(m_list->GetHandle(), LB_ADDSTRING, 0, terrain);
        SendMessageA(m_list->GetHandle(), LB_SETITEMDATA, static_cast<WPARAM>(at), terrain);
    }
    // Covers the corner below the labels and left of the scroll bar, which neither the labels nor
    // the list paints.
    m_corner = std::make_unique<zkCStatic>(this, 1002, 0);
    m_corner->CreateAt(0, GetItemHeight(), kTableLabelWidth, arrow);
    // A saved width smaller than the labels is raised to fit them. The height follows from the
    // rows alone, so no saved bottom edge is read.
    MoveIntoWorkArea(left, top, std::max(right - left, m_frameWidth + kTableLabelWidth), height);
    return 1;
}

// Draws the whole label column once into a bitmap, so painting and erasing only have to copy it.
// It needs the window handle and m_rows.
void KVWCLandTableWindow::BuildLabels()
{
    zkCWindowDC screen(GetHandle());
    m_labels = std::make_unique<zkCBitmap>(screen, kTableLabelWidth, GetItemHeight());
    zkCMemoryDC memory(screen.GetHandle());
    memory.Select(m_labels->GetHandle());
    if (m_strip) {
        memory.DrawBitmap(0, 0, *m_strip, RECT{0, 0, kTableLabelWidth, kTableHead});
    } else {
        memory.FillRectangle(0, 0, kTableLabelWidth - 1, GetItemHeight() - 1, RGB(200, 200, 200));
    }
    HDC dc = memory.GetHandle();
    SelectFont(dc, FONT_12);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (size_t k = 0; k < m_rows.size(); ++k) {
        // Row 3 starts at 96 + 3 * 20 = 156, and its text box runs from 160 to 172. DrawColumn
        // uses the same formula.
        const int y = kTableHead + kTableRow * static_cast<int>(k);
        if (m_strip) {
            memory.DrawBitmap(0, y, *m_strip, RECT{0, kTableHead, kTableLabelWidth, 116});
        }
        RECT box = {4, y + 4, 76, y + 16};
        DrawTextA(dc, TerrainTableRowName(m_table, m_rows[k]), -1, &box,
                  DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
}

// Paints one terrain as a vertical strip: name and icon in the 96 pixel head, then one cell for
// each entry of m_rows.
void KVWCLandTableWindow::DrawColumn(HDC hdc, const RECT& rect, int terrain) const
{
    KVWCGame* game = g_game;
    const KVWCTerrain* t = game != nullptr ? game->GetTerrain(terrain) : nullptr;
    if (t == nullptr) {
        return;
    }
    zkCDC dc(hdc);
    const int left = rect.left;
    const int top = rect.top;
    if (m_strip) {
        dc.DrawBitmap(left, top, *m_strip, RECT{64, 0, 84, kTableHead});
    }
    game->DrawTerrainIcon(dc, left + 2, top + 76, terrain, 0, false, 16);
    SelectFont(hdc, FONT_12);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    // Each character moves down 12 pixels, so six of them end at 74, just above the icon at 76.
    int y = top + 2;
    for (const KVWCVerticalChar& c : VerticalName(t->name, sizeof t->name)) {
        TextOutA(hdc, left + 4 + c.dx, y, c.text.c_str(), static_cast<int>(c.text.size()));
        y += 12;
    }
    const bool loading = game->GetRuleOption(RULE_LOADING_BUILDING_OWNER) != 0;
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const int cy = top + kTableHead + kTableRow * static_cast<int>(k);
        if (m_strip) {
            dc.DrawBitmap(left, cy, *m_strip, RECT{64, kTableHead, 84, 116});
        }
        const std::string text = TerrainTableCellText(m_table, *t, terrain, m_rows[k], loading);
        // The transport marks sit at the left of a box 2 pixels into the cell, the numbers of the
        // other tables are centred in a box 4 pixels down.
        if (m_table == TERRAIN_TABLE_TRANSPORT) {
            RECT box = {left + 2, cy + 2, left + 14, cy + 14};
            DrawTextA(hdc, text.c_str(), -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        } else {
            RECT box = {left + 3, cy + 4, left + 15, cy + 16};
            DrawTextA(hdc, text.c_str(), -1, &box,
                      DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    }
}

int KVWCLandTableWindow::OnCommand(zkCMessage*, uint16_t, uint16_t code)
{
    // Reports codes 1 and 2 as handled, whichever control sent them, and takes no action.
    return code == 1 || code == 2 ? 1 : 0;
}

int KVWCLandTableWindow::OnMessage(zkCMessage* msg)
{
    if (HandleFloating(*this, msg, kTableClose[m_table])) {
        return 1;
    }
    const int arrow = GetSystemMetrics(SM_CYHSCROLL);
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(kTableClass[m_table]);
        return 0;
    case WM_SIZE:
        if (m_list) {
            // A window narrower than the labels would give a negative width, so the list stops at
            // zero.
            MoveWindow(m_list->GetHandle(), kTableLabelWidth, 0,
                       std::max(0, LOWORD(msg->lParam) - kTableLabelWidth), arrow + GetItemHeight(),
                       TRUE);
        }
        return 0;
    case WM_PAINT: {
        zkCPaintDC dc(GetHandle());
        if (m_labels) {
            dc.DrawBitmap(0, 0, *m_labels, RECT{0, 0, kTableLabelWidth, GetItemHeight()});
        }
        return 1;
    }
    case WM_ERASEBKGND:
        // Two of the tables copy the labels already while erasing and report the background as
        // done. The movement table returns 0 here and gets its labels from WM_PAINT alone.
        if (m_table != TERRAIN_TABLE_MOVE && m_labels) {
            RECT update = {};
            GetClipBox(reinterpret_cast<HDC>(msg->wParam), &update);
            RECT labels = {0, 0, kTableLabelWidth, GetItemHeight()};
            RECT touched = {};
            if (IntersectRect(&touched, &update, &labels)) {
                zkCDC dc(reinterpret_cast<HDC>(msg->wParam));
                dc.DrawBitmap(touched.left, touched.top, *m_labels, touched);
            }
            msg->result = 1;
            return 1;
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        const int height = m_frameHeight + GetItemHeight();
        const int columns = g_game != nullptr ? g_game->GetTerrainCount() : 0;
        // The height is fixed because the rows never scroll. The width runs from the labels alone
        // to all terrain columns, so no empty space opens behind the last one.
        info->ptMinTrackSize.y = height;
        info->ptMaxTrackSize.y = height;
        info->ptMinTrackSize.x = m_frameWidth + kTableLabelWidth;
        info->ptMaxTrackSize.x = m_frameWidth + kTableLabelWidth + kTableColumnWidth * columns;
        return 1;
    }
    // The owner-drawn list box asks for its item size while it is being created, before Create can
    // send LB_SETITEMHEIGHT.
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(msg->lParam);
        item->itemWidth = kTableColumnWidth;
        item->itemHeight = static_cast<UINT>(GetItemHeight());
        msg->result = TRUE;
        return 1;
    }
    case WM_SIZING: {
        auto* rect = reinterpret_cast<RECT*>(msg->lParam);
        // Rounds to the nearest whole column by adding half a column first. 135 pixels of columns
        // give (135 + 10) / 20 = 7, so the width snaps to 140.
        const int columns = std::max<int>(
            0, (rect->right - rect->left - m_frameWidth - kTableLabelWidth + kTableColumnWidth / 2) /
                   kTableColumnWidth);
        const int width = m_frameWidth + kTableLabelWidth + kTableColumnWidth * columns;
        // Dragging at the left keeps the right edge still; otherwise the left edge stays.
        if (IsLeftEdge(msg->wParam)) {
            rect->left = rect->right - width;
        } else {
            rect->right = rect->left + width;
        }
        msg->result = TRUE;
        return 1;
    }
    default:
        return 0;
    }
}
