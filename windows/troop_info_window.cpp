/// @file
/// Troop detail window.
#include "windows/troop_info_window.h"

#include <algorithm>
#include <cstdio>

#include "data/rule_block.h"
#include "data/troop_queries.h"
#include "framework/control.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "resources/resource.h"
#include "ui/window_services.h"
#include "windows/game_panel_host.h"
#include "windows/text_scroll_bar.h"

namespace {

// Shows one troop's details in a modal dialog, composed in an off-screen picture with owner-drawn
// buttons on top. TakeTroop copies the troop from its source, and Render restores the empty
// picture and draws the header, the chosen upper and lower pages and the arms table into it.
// Button commands change the page, weapon or troop index and then call Render again, which reports
// failure when the troop no longer exists so that the caller closes the dialog. UpdateButtons
// finds the neighbours for paging and hides the buttons that do not apply.
constexpr int kClose = 1000;
constexpr int kBase = 1003;
// First of four consecutive ids, 1004 to 1007, one for each pack 0 to 3. The next constant follows
// directly, so the range cannot grow in place.
constexpr int kPackFirst = 1004;
constexpr int kNext = 1008;
constexpr int kPrevious = 1009;
// The four page ids must stay consecutive and in this order: OnCommand derives the upper page from
// the distance to this one and tells the upper pair from the lower by comparison.
constexpr int kBadges = 1010;
constexpr int kMoveCosts = 1011;
constexpr int kFigures = 1012;
constexpr int kCargo = 1013;
constexpr int kScroll = 1014;
constexpr int kDescription = 1015;
constexpr char kPlacement[] = "TroopInfo";
constexpr UINT kCentre = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kLeft = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;

// The cast yields null for a control of another class, so callers have to test the result.
zkCOwnerDrawButton* Button(HWND dialog, int id)
{
    return dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(GetDlgItem(dialog, id)));
}

// A control that does not exist is skipped, so this may be called for any id.
void Show(HWND dialog, int id, bool shown)
{
    if (HWND button = GetDlgItem(dialog, id)) {
        ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
    }
}

void Text(zkCDC& dc, const char* text, int left, int top, int right, int bottom, UINT format,
          COLORREF colour)
{
    RECT rect{left, top, right, bottom};
    SetTextColor(dc.GetHandle(), colour);
    DrawTextA(dc.GetHandle(), text, -1, &rect, format);
}

// Text beyond 47 characters is cut off. Formats with a single placeholder may be used too, since a
// surplus argument is ignored; the placeholders must take int.
std::string Format(const char* format, int a, int b = 0)
{
    char text[48];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// One non-zero mask is enough. The result decides whether the cargo button appears and whether the
// cargo page may be open.
bool HasBay(const KVWCWeapon& weapon)
{
    return std::any_of(std::begin(weapon.bayMasks), std::end(weapon.bayMasks),
                       [](uint8_t mask) { return mask != 0; });
}

/// The members red at a quarter of the maximum or less, orange at a half or less.
COLORREF MembersColour(int members, int maximum)
{
    return CurrentValueColour(members, maximum, kPanelWhite);
}

int g_onMapCamp = 0; ///< the camp TroopNeighbours asks about

// The callback receives only a troop index, so the camp has to travel through g_onMapCamp, which
// must be set before the search starts.
bool OnMapOfCamp(int index)
{
    return g_game->GetTroop(g_onMapCamp, index).IsOnMap();
}

} // namespace

// The value 8 for the turn stands for no particular camp and reveals the cargo to anyone.
// Otherwise only the troop's own camp and its friends see it.
bool IsCargoShown(int troopCamp, int turnCamp)
{
    return turnCamp == 8 || turnCamp == troopCamp || g_game->IsFriendlyCamp(troopCamp, turnCamp);
}

KVWCTroopInfoWindow::KVWCTroopInfoWindow(zkCWindow* owner, int camp, int index, int source)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_TROOP_INFO), owner),
      m_camp(camp),
      m_index(index),
      m_source(source)
{
    m_picture.Load("info_butai.bmp");
    try {
        m_carryPanel.LoadFile(GamePanelHost().GetBitmapPath("info_carry.bmp").c_str(), 0);
    } catch (zkCError* error) {
        // The error arrives as a pointer and is freed here. The dialog works without this panel,
        // as DrawCargo tests whether it is empty.
        delete error;
    }
    KVWCTroop troop{};
    if (TakeTroop(troop)) {
        m_weaponId = troop.weaponId;
        // Keeps the pack within 0 to 3 to match the four pack buttons; a stored 6 gives 2.
        m_pack = troop.pack & 3;
    }
}

// Camp 9 reads the my-troop list whatever the source says; source 1 reads the carry-over list, and
// anything else the game's troop array. Each index is checked against its own list first. An
// unused slot in the latter two also gives false, though the troop has been overwritten by then,
// so callers must go by the return value.
bool KVWCTroopInfoWindow::TakeTroop(KVWCTroop& troop) const
{
    KVWCGame& game = *g_game;
    if (m_camp == 9) {
        if (m_index < 0 || m_index >= game.GetMyTroopCapacity()) {
            return false;
        }
        // Cleared first so that any field the conversion does not fill reads as zero.
        troop = KVWCTroop{};
        game.GetMyTroop(m_index).ToTroop(troop);
        return true;
    }
    if (m_source == 1) {
        if (m_index < 0 || m_index >= game.GetCarryOverCount()) {
            return false;
        }
        troop = game.GetCarryOverTroop(m_index);
        return troop.IsUsed();
    }
    if (!IsValidOwnerCode(m_camp) || m_index < 0 || m_index >= kTroopArraySize) {
        return false;
    }
    troop = game.GetTroop(m_camp, m_index);
    return troop.IsUsed();
}

// Looks up the weapon on display, which can differ from the troop's own after the base weapon
// button was pressed. The result is tested for null wherever it is used.
const KVWCWeapon* KVWCTroopInfoWindow::Weapon() const
{
    return g_game->GetWeapon(m_weaponId);
}

// Render comes before the buttons are made, so a troop that is already gone ends the dialog at
// once. The buttons must exist before Latch and UpdateButtons run, because both silently skip
// missing controls.
int KVWCTroopInfoWindow::OnInitDialog()
{
    KVWCGame& game = *g_game;
    HWND owner = GetParentHandle();
    if (!m_picture.IsReady()) {
        ShowMessageBox(GetParent(), "メモリが不足しています。ウィンドウを開くことができません。",
                       "注意", MB_OK | MB_ICONWARNING);
        EndDialog(m_hwnd, 0);
        return 0;
    }
    const SIZE outer = OuterSizeForClient(m_hwnd, 720, 660);
    RECT area = {};
    GetClientRect(owner, &area);
    // Centres the dialog on the owner's client area. An owner of 1024 × 768 and an outer size of
    // 726 × 690 give 149, 39, which are then converted to screen coordinates.
    POINT centre{(area.right - outer.cx) / 2, (area.bottom - outer.cy) / 2};
    ClientToScreen(owner, &centre);
    MoveWindow(m_hwnd, centre.x, centre.y, outer.cx, outer.cy, FALSE);
    if (!Render()) {
        EndDialog(m_hwnd, 0);
        return 0;
    }
    zkWindowNew<KVWCInfoBtn80x24Button>(this, 0, kPrevious, 456, 8);
    zkWindowNew<KVWCInfoBtn80x24Button>(this, 1, kNext, 544, 8);
    zkWindowNew<KVWCInfoBtn80x24Button>(this, 4, kClose, 632, 8);
    zkWindowNew<KVWCInfoBtn56x24Button>(this, 0, kBase, 377, 52);
    zkWindowNew<KVWCInfoBtn72x24Button>(this, 0, kBadges, 152, 322);
    zkWindowNew<KVWCInfoBtn72x24Button>(this, 1, kMoveCosts, 224, 322);
    zkWindowNew<KVWCInfoBtn72x24Button>(this, 2, kFigures, 508, 214);
    zkWindowNew<KVWCInfoBtn72x24Button>(this, 3, kCargo, 580, 214);
    // The pack buttons stand at x 460, 524, 588 and 652. They are disabled because they only
    // indicate the troop's pack by their latch; OnCommand has no case for them.
    for (int i = 0; i < 4; ++i) {
        auto* pack = zkWindowNew<KVWCInfoBtn48x16Button>(this, i, kPackFirst + i, 460 + 64 * i, 432);
        EnableWindow(pack->GetHandle(), FALSE);
    }
    zkWindowNew<KVWCInfoBtn56x24ButtonB>(this, 0, kDescription, 16, 472);
    m_description.Create(this, kScroll, &m_picture);
    Latch(kBadges, kMoveCosts, kBadges);
    Latch(kFigures, kCargo, kFigures);
    UpdateButtons();
    if (const KVWCWeapon* weapon = Weapon()) {
        m_description.Load(*weapon, m_hwnd);
    }
    // The line count is known only after the description has been loaded, so this must follow
    // Load.
    Show(m_hwnd, kDescription, m_description.GetLineCount() > 0);
    RECT window = {};
    GetWindowRect(m_hwnd, &window);
    MoveIntoWorkArea(window.left, window.top, outer.cx, outer.cy, 1, false);
    // Comes last so that a remembered placement can replace the centred one.
    RestorePlacement(kPlacement, false, 1);
    (void)game;
    return 1;
}

// Only a vanished troop gives false. A missing weapon or picture gives true with nothing redrawn,
// so the dialog stays open.
bool KVWCTroopInfoWindow::Render()
{
    KVWCGame& game = *g_game;
    KVWCTroop troop{};
    if (!TakeTroop(troop)) {
        ShowMessageBox(this, "すでにこの部隊は全滅しています。部隊詳細情報を閉じます。", "警告",
                       MB_OK | MB_ICONWARNING);
        return false;
    }
    const KVWCWeapon* weapon = Weapon();
    if (weapon == nullptr || !m_picture.IsReady()) {
        return true;
    }
    // Wipes what the last pass drew; otherwise new text would be painted over the old.
    m_picture.Restore(RECT{0, 0, 720, 660});
    const KVWCGamePanelHost& host = GamePanelHost();
    {
        // The enclosing block ends this drawing context before DrawTable opens its own on the same
        // picture. GDI allows a bitmap to be selected into only one device context at a time.
        KVWCPanelPictureDC page(m_picture.Get(), game.GetFont(FONT_14));
        zkCDC& dc = page.Get();
        // Camp 11 is highlighted regardless of the troop, camp 9 not at all, and other camps only
        // for a troop with a positive unique id.
        const bool highlight = m_camp == 11 || (m_camp != 9 && troop.uniqueId > 0);
        DrawWeaponSummary(host, dc, *weapon, m_camp, 0, highlight);
        DrawWeaponPicture(host, dc, *weapon);
        if (m_upperPage == 1) {
            DrawWeaponMoveCosts(host, dc, m_pack, *weapon);
        } else {
            DrawWeaponBadges(host, dc, *weapon);
        }
        if (m_lowerPage == 3) {
            DrawCargo(dc, troop, *weapon);
        } else {
            // Hands the troop's present ammunition and fuel to the drawing routine along with the
            // weapon and pack.
            KVWCCurrentValues current{};
            for (int s = 0; s < 5; ++s) {
                current.ammo[s] = troop.ammo[s];
            }
            current.fuel = troop.fuel;
            DrawWeaponStatusFigures(host, dc, m_pack, *weapon, &current);
        }
        DrawHeader(dc, troop, *weapon);
    }
    // The description takes the place of the arms table, so the table is left out while it is
    // open. Refresh receives DrawTable as a callback to draw it when needed.
    if (!m_description.IsShown()) {
        DrawTable();
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
    return true;
}

// Repeats the checks for weapon and picture because it also runs as a callback, outside Render.
void KVWCTroopInfoWindow::DrawTable()
{
    if (const KVWCWeapon* weapon = Weapon(); weapon != nullptr && m_picture.IsReady()) {
        KVWCPanelPictureDC page(m_picture.Get(), g_game->GetFont(FONT_14));
        DrawWeaponArmsTable(GamePanelHost(), page.Get(), m_pack, *weapon);
    }
}

// Values that exist only in a running game, such as fatigue, suppression and position, fall back
// to zero, the normal cell or dashes elsewhere. My-troop entries of camp 9 also get the plain
// values for fatigue and suppression.
void KVWCTroopInfoWindow::DrawHeader(zkCDC& dc, const KVWCTroop& troop, const KVWCWeapon& weapon)
{
    KVWCGame& game = *g_game;
    const zkCBitmap* buttons = GamePanelHost().GetButtonPicture();
    const bool entry = m_camp == 9;
    const bool running = game.IsGameInProgress();
    Text(dc, troop.name, 456, 46, 680, 60, kLeft,
         !entry && troop.uniqueId > 0 ? kPanelCyan : kPanelWhite);
    // The clamp keeps the cell inside the strip, which runs from right to left: rank 0 starts at x
    // 320 and rank 5 at 240.
    const int rank = std::max(0, std::min(ExperienceRank(troop.experience), 5));
    if (buttons != nullptr) {
        dc.DrawBitmap(490, 66, *buttons, RECT{320 - 16 * rank, 54, 336 - 16 * rank, 70});
    }
    const bool experience = game.GetRuleOption(RULE_EXPERIENCE) != 0;
    // The dashes remain when the experience rule is off or the highest rank is reached, as there
    // is no next step to count towards.
    std::string progress = "---/---";
    if (experience && rank < 5) {
        int part = 0;
        int span = 0;
        ExperienceProgressParts(troop.experience, part, span);
        progress = Format("%3d/%3d", part, span);
    }
    Text(dc, progress.c_str(), 572, 68, 621, 82, kCentre, kPanelWhite);
    if (buttons != nullptr) {
        // Length of the filled part of an 80 pixel bar. At 45 percent it is 36: 36 pixels come
        // from the filled strip and the other 44 from the empty strip, drawn from x 660 on. The
        // guards below avoid copying a strip of zero width.
        const int f = experience
                          ? std::max(0, std::min(80, ExperienceProgressPercent(troop.experience) * 80 / 100))
                          : 0;
        if (f > 0) {
            dc.DrawBitmap(624, 70, *buttons, RECT{344, 86, 344 + f, 96});
        }
        if (f < 80) {
            dc.DrawBitmap(624 + f, 70, *buttons, RECT{344 + f, 96, 424, 106});
        }
    }
    const int members = troop.CountMembers();
    // A stored maximum of 0 means 10; the colour and the printed maximum both use the corrected
    // value.
    const int maximum = troop.maxMembers == 0 ? 10 : troop.maxMembers;
    Text(dc, Format("%2d", members).c_str(), 490, 90, 504, 104, kCentre,
         MembersColour(members, maximum));
    Text(dc, Format("/%2d", maximum).c_str(), 504, 90, 525, 104, kCentre, kPanelWhite);
    Text(dc, Format("%2d", running && !entry ? troop.fatigue : 0).c_str(), 580, 90, 594, 104,
         kCentre, kPanelWhite);
    if (buttons != nullptr) {
        const int x = running && !entry && troop.sightSuppression != 0 ? 296 : 240;
        dc.DrawBitmap(648, 86, *buttons, RECT{x, 36, x + 56, 54});
        // Limits the domain to the six cells of 56 pixels. Domain 3 is copied from x 520 to 576.
        const int d = std::max(0, std::min<int>(weapon.GetDomain(), 5));
        dc.DrawBitmap(648, 108, *buttons, RECT{352 + 56 * d, 36, 408 + 56 * d, 54});
    }
    const std::string place = running && troop.IsOnMap()
                                  ? Format("X:%03d,Y:%03d", troop.column, troop.row)
                                  : std::string("X: - ,Y: - ");
    Text(dc, place.c_str(), 524, 112, 615, 126, kLeft, kPanelWhite);
    if (const zkCBitmap* category = GamePanelHost().GetCategoryPicture()) {
        const int column = 16 * weapon.GetIconKind(true);
        // Row 0 holds the icons without a camp and the camps follow it, so camp 2 uses row 48.
        const int row = m_camp >= 0 && m_camp < 8 ? 16 * (m_camp + 1) : 0;
        // Two rows of five places. Member 7 is drawn at x 588, y 154. A lost member leaves its
        // place blank, so the survivors keep their positions.
        for (int m = 0; m < weapon.members && m < 10; ++m) {
            if (troop.members[m] == 0) {
                continue;
            }
            const int x = 504 + (m % 5) * 42;
            const int y = 132 + (m / 5) * 22;
            dc.DrawBitmapTransparent(x, y, *category, RECT{column, row, column + 16, row + 16},
                                     0x2FF00FF);
            Text(dc, Format("%2d", troop.members[m]).c_str(), x + 18, y + 2, x + 32, y + 16,
                 kLeft, kPanelWhite);
        }
    }
    if (running && !entry && (troop.civilianBits & 2) != 0) {
        Text(dc, Format("X:%03d,Y:%03d", troop.civilianColumn, troop.civilianRow).c_str(), 524,
             178, 601, 192, kLeft, kPanelWhite);
    }
}

// The panel is drawn even for a weapon without bays, which then shows no entries. After the font
// is changed, both ways out must put the old one back, because the caller goes on drawing with the
// same context.
void KVWCTroopInfoWindow::DrawCargo(zkCDC& dc, const KVWCTroop& troop, const KVWCWeapon& weapon)
{
    if (m_camp == 9) {
        return;
    }
    KVWCGame& game = *g_game;
    if (!m_carryPanel.IsEmpty()) {
        dc.DrawBitmap(444, 204, m_carryPanel, RECT{0, 0, 272, 256});
    }
    if (!HasBay(weapon)) {
        return;
    }
    HGDIOBJ font = SelectObject(dc.GetHandle(), game.GetFont(FONT_12));
    // Outside a running game the viewer counts as 8, and acting values above 8 are reduced to it
    // in the call below; IsCargoShown then reveals the cargo.
    const int turnCamp = game.IsGameInProgress() ? game.GetProgress().actingCamp : 8;
    const int troopCamp = OwnerCamp(m_camp);
    if (!IsCargoShown(troopCamp, turnCamp > 8 ? 8 : turnCamp)) {
        // Fills all eight lines whatever is aboard, so an opposing camp cannot even learn how many
        // troops are carried.
        for (int k = 0; k < 8; ++k) {
            Text(dc, "？？？？？？？？？？？？？？？？", 476, 268 + 20 * k, 668, 288 + 20 * k, kLeft,
                 kPanelWhite);
        }
        SelectObject(dc.GetHandle(), font);
        return;
    }
    const zkCBitmap* category = GamePanelHost().GetCategoryPicture();
    int k = 0;
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        // GetCargo may replace this with the carried troop's owner, which the later lookups use.
        // It starts from the carrier's camp for each slot.
        int owner = m_camp;
        const int held = troop.GetCargo(slot, owner);
        // Cargo numbers count from 1, with 0 or less for an empty slot: a 5 means troop index 4.
        // Skipped slots do not advance k, so the lines close up, unlike the member icons in the
        // header.
        if (held <= 0 || !IsValidOwnerCode(owner) || held - 1 >= game.GetTroopCount(owner)) {
            continue;
        }
        const KVWCTroop cargo = game.GetTroop(owner, held - 1);
        const KVWCWeapon* cargoWeapon = game.GetWeapon(cargo.weaponId);
        const int y = 264 + 20 * k;
        if (category != nullptr && cargoWeapon != nullptr) {
            const int column = 16 * cargoWeapon->GetIconKind(true);
            const int camp = OwnerCamp(owner);
            const int row = owner == 8 || camp > 7 ? 0 : 16 * (camp + 1);
            dc.DrawBitmapTransparent(456, y, *category, RECT{column, row, column + 16, row + 16},
                                     0x2FF00FF);
        }
        Text(dc, cargo.name, 476, y + 4, 668, y + 24, kLeft,
             cargo.uniqueId > 0 ? kPanelCyan : kPanelWhite);
        const int members = cargo.CountMembers();
        const int maximum = cargo.maxMembers == 0 ? 10 : cargo.maxMembers;
        Text(dc, Format("%2d", members).c_str(), 674, y + 4, 686, y + 24, kCentre,
             MembersColour(members, maximum));
        Text(dc, Format("/%2d", maximum).c_str(), 686, y + 4, 704, y + 24, kCentre, kPanelWhite);
        ++k;
    }
    SelectObject(dc.GetHandle(), font);
}

// Must run again whenever the troop changes, since the neighbours and the base, cargo and pack
// buttons depend on it.
void KVWCTroopInfoWindow::UpdateButtons()
{
    KVWCGame& game = *g_game;
    const int turnCamp = game.GetProgress().actingCamp;
    if (m_hasNavigation) {
        // A list supplied with the dialog takes precedence over the camp's own order, and none of
        // the camp checks below apply to it.
        TroopNeighbours(m_index, &m_navigation, {}, 0, nullptr, m_previous, m_next);
    } else if (m_camp == 9 || m_source == 1 || m_camp == 11 || !IsValidOwnerCode(m_camp) ||
               (turnCamp >= 0 && turnCamp < 8 && turnCamp != OwnerCamp(m_camp) &&
                !game.IsFriendlyCamp(OwnerCamp(m_camp), turnCamp))) {
        // No paging for my-troop entries, carry-over troops, camp 11 or invalid owners, nor while
        // an unfriendly camp has the turn. If camp 3 is acting and camp 1 is not its friend, a
        // troop of camp 1 offers no neighbours. The value -1 also hides both buttons.
        m_previous = -1;
        m_next = -1;
    } else {
        static const std::vector<int32_t> kNone;
        const int camp = OwnerCamp(m_camp);
        // Has to be set before the search, which calls OnMapOfCamp to pass over troops that are
        // not on the map.
        g_onMapCamp = m_camp;
        TroopNeighbours(m_index, nullptr,
                        camp >= 0 && camp <= 8 ? game.GetCampTroopOrder(camp) : kNone,
                        game.GetTroopCount(m_camp), &OnMapOfCamp, m_previous, m_next);
    }
    Show(m_hwnd, kPrevious, m_previous != -1);
    Show(m_hwnd, kNext, m_next != -1);
    const KVWCWeapon* weapon = Weapon();
    Show(m_hwnd, kBase, weapon != nullptr && weapon->GetBaseWeapon() != nullptr);
    Show(m_hwnd, kCargo, weapon != nullptr && HasBay(*weapon));
    ShowPackButtons();
}

void KVWCTroopInfoWindow::ShowPackButtons()
{
    // The cargo panel takes the place of the pack figures and their buttons.
    const KVWCWeapon* weapon = Weapon();
    for (int i = 0; i < 4; ++i) {
        Show(m_hwnd, kPackFirst + i, m_lowerPage == 2 && weapon != nullptr && weapon->HasPack(i));
    }
    // Marks the pack in use even while the buttons are hidden, so the latch is right when the
    // figures page returns.
    Latch(kPackFirst, kPackFirst + 3, kPackFirst + m_pack);
}

// Works like a radio group: the given id is latched and each other button of the range released.
// The owner-drawn buttons are invalidated to show the new state.
void KVWCTroopInfoWindow::Latch(int first, int last, int id)
{
    for (int i = first; i <= last; ++i) {
        if (zkCOwnerDrawButton* button = Button(m_hwnd, i)) {
            button->SetLatched(i == id);
            InvalidateRect(button->GetHandle(), nullptr, FALSE);
        }
    }
}

// Moves the dialog to another troop. If that troop cannot be read, the old weapon stays for the
// moment, but Render fails on the same lookup and the dialog closes.
void KVWCTroopInfoWindow::Page(int index)
{
    m_index = index;
    KVWCTroop troop{};
    if (TakeTroop(troop)) {
        m_weaponId = troop.weaponId;
        m_pack = troop.pack & 3;
    }
    const KVWCWeapon* weapon = Weapon();
    // Falls back to the figures page before rendering when the new troop's weapon has no bay; its
    // cargo button will be hidden, so the cargo page must not stay open.
    if (m_lowerPage == 3 && (weapon == nullptr || !HasBay(*weapon))) {
        m_lowerPage = 2;
        Latch(kFigures, kCargo, kFigures);
        ShowPackButtons();
    }
    if (!Render()) {
        Close();
        return;
    }
    UpdateButtons();
    if (weapon != nullptr) {
        m_description.Load(*weapon, m_hwnd);
    }
    Show(m_hwnd, kDescription, m_description.GetLineCount() > 0);
    // Follows Load so that the panel shows the new weapon's text, or the arms table when the
    // description is closed.
    m_description.Refresh(m_hwnd, [this] { DrawTable(); });
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

int KVWCTroopInfoWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    switch (id) {
    case kPrevious:
    case kNext: {
        const int target = id == kPrevious ? m_previous : m_next;
        if (target != -1) {
            Page(target);
        }
        return 1;
    }
    case kBase:
        // Base weapon numbers count from 1 and 0 means none, so a stored 8 leads to weapon id 7.
        // Only the weapon on display changes; the troop stays, and Page returns to a troop's own
        // weapon.
        if (const KVWCWeapon* weapon = Weapon(); weapon != nullptr && weapon->baseWeapon > 0) {
            m_weaponId = weapon->baseWeapon - 1;
            if (!Render()) {
                Close();
            }
        }
        return 1;
    case kBadges:
    case kMoveCosts:
    case kFigures:
    case kCargo:
        // Also guards against a cargo command for a weapon without bays, for which the page would
        // have no entries.
        if (id == kCargo && (Weapon() == nullptr || !HasBay(*Weapon()))) {
            return 1;
        }
        // Upper pages are 0 for badges and 1 for move costs; lower pages are 2 for figures and 3
        // for cargo. The fields must be set before Render, which reads them to choose what to
        // draw.
        if (id <= kMoveCosts) {
            Latch(kBadges, kMoveCosts, id);
            m_upperPage = id - kBadges;
        } else {
            Latch(kFigures, kCargo, id);
            m_lowerPage = id == kFigures ? 2 : 3;
        }
        if (!Render()) {
            Close();
            return 1;
        }
        m_description.Refresh(m_hwnd, [this] { DrawTable(); });
        // Only a change of the lower page affects the pack buttons, as the upper pair leaves that
        // area alone.
        if (id >= kFigures) {
            ShowPackButtons();
        }
        return 1;
    case kDescription:
        m_description.Toggle();
        m_description.Refresh(m_hwnd, [this] { DrawTable(); });
        return 1;
    case kClose:
    case IDCANCEL:
        Close();
        return 1;
    default:
        return 0;
    }
}

int KVWCTroopInfoWindow::OnMessage(zkCMessage* msg)
{
    // The shared handler for detail windows comes first, with the picture and the description;
    // what it handles does not reach the cases below.
    if (HandleDetailWindowMessage(m_hwnd, msg, m_picture, m_description, kScroll)) {
        return 1;
    }
    switch (msg->message) {
    // Saves the placement here because the window still exists and can be measured. Returning 0,
    // as for other unhandled messages, lets destruction go on.
    case WM_DESTROY:
        SavePlacement(kPlacement);
        return 0;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        Close();
        return 1;
    default:
        return 0;
    }
}
