/// @file
/// Weapon detail window.
#include "windows/weapon_info_window.h"

#include <algorithm>

#include "framework/control.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "resources/resource.h"
#include "ui/main_window.h"
#include "ui/window_services.h"
#include "windows/game_panel_host.h"
#include "windows/text_scroll_bar.h"

namespace {

// Shows one weapon in a 720 by 660 dialog by painting it into an off-screen picture and
// invalidating the window. A change of weapon goes through ShowWeapon and a full Render, a change
// of pack through SelectPack, which redraws fewer areas. The shown weapon and the place in the
// weapon list are kept apart, so that a look at a base weapon does not move Previous and Next. The
// armament table and the description take turns: Render leaves the table out while the description
// is shown.
constexpr int kClose = 1000;
constexpr int kBase = 1003;
// Four ids in a row, 1004 to 1007, one for each pack; OnCommand gets the pack back by subtraction,
// so 1006 is pack 2.
constexpr int kPackFirst = 1004;
constexpr int kNext = 1008;
constexpr int kPrevious = 1009;
// This id and the next must stay adjacent, because m_page is the clicked id minus this one.
constexpr int kBadges = 1010;
constexpr int kMoveCosts = 1011;
constexpr int kScroll = 1014;
constexpr int kDescription = 1015;
constexpr char kPlacement[] = "WeaponInfo";

zkCOwnerDrawButton* Button(HWND dialog, int id)
{
    return dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(GetDlgItem(dialog, id)));
}

void Show(HWND dialog, int id, bool shown)
{
    if (HWND button = GetDlgItem(dialog, id)) {
        ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
    }
}

} // namespace

KVWCWeaponInfoWindow::KVWCWeaponInfoWindow(zkCWindow* owner, int weaponId, int slot, int spare)
    : zkCModelessDialog(MAKEINTRESOURCEA(IDD_WEAPON_INFO), owner),
      m_slot(slot),
      m_weaponId(weaponId),
      m_listedId(weaponId),
      m_spare(spare)
{
    m_picture.Load("info_heiki.bmp");
}

const KVWCWeapon* KVWCWeaponInfoWindow::Weapon() const
{
    return g_game->GetWeapon(m_weaponId);
}

int KVWCWeaponInfoWindow::OnInitDialog()
{
    const SIZE outer = OuterSizeForClient(m_hwnd, 720, 660);
    RECT owner = {};
    HWND ownerWindow = GetParentHandle();
    GetClientRect(ownerWindow, &owner);
    // Worked out in the owner's client coordinates, hence the ClientToScreen below. With a client
    // width of 1280 and an outer width of 730, x starts at 275.
    POINT centre{(owner.right - outer.cx) / 2, (owner.bottom - outer.cy) / 2};
    ClientToScreen(ownerWindow, &centre);
    const KVWCWeapon* weapon = Weapon();
    // The mask keeps the pack within 0 to 3, the range of the four pack buttons; a missing weapon
    // gets pack 0.
    m_pack = weapon != nullptr ? weapon->defaultPack & 3 : 0;
    Render();
    zkWindowNew<KVWCInfoBtn80x24Button>(this, 2, kPrevious, 456, 8);
    zkWindowNew<KVWCInfoBtn80x24Button>(this, 3, kNext, 544, 8);
    zkWindowNew<KVWCInfoBtn80x24Button>(this, 4, kClose, 632, 8);
    zkWindowNew<KVWCInfoBtn56x24Button>(this, 0, kBase, 377, 52);
    zkWindowNew<KVWCInfoBtn72x24Button>(this, 0, kBadges, 152, 322);
    zkWindowNew<KVWCInfoBtn72x24Button>(this, 1, kMoveCosts, 224, 322);
    for (int i = 0; i < 4; ++i) {
        zkWindowNew<KVWCInfoBtn48x16Button>(this, i, kPackFirst + i, 460 + 64 * i, 432);
    }
    zkWindowNew<KVWCInfoBtn56x24ButtonB>(this, 0, kDescription, 16, 472);
    m_description.Create(this, kScroll, &m_picture);
    Latch(kBadges, kMoveCosts, kBadges);
    UpdateButtons();
    if (weapon != nullptr) {
        m_description.Load(*weapon, m_hwnd);
    }
    Show(m_hwnd, kDescription, m_description.GetLineCount() > 0);
    MoveIntoWorkArea(centre.x, centre.y, outer.cx, outer.cy, 1, false);
    RestorePlacement(kPlacement, false, 1);
    return 1;
}

void KVWCWeaponInfoWindow::Render()
{
    const KVWCWeapon* weapon = Weapon();
    if (!m_picture.IsReady() || weapon == nullptr) {
        return;
    }
    m_picture.Restore(RECT{0, 0, 720, 660});
    const KVWCGamePanelHost& host = GamePanelHost();
    {
        // The inner scope ends this page before DrawTable opens its own on the same picture, since
        // GDI lets a bitmap be selected into only one device context at a time.
        KVWCPanelPictureDC page(m_picture.Get(), g_game->GetFont(FONT_14));
        DrawWeaponSummary(host, page.Get(), *weapon, -1, m_spare, false);
        DrawWeaponPicture(host, page.Get(), *weapon);
        if (m_page == 1) {
            DrawWeaponMoveCosts(host, page.Get(), m_pack, *weapon);
        } else {
            DrawWeaponBadges(host, page.Get(), *weapon);
        }
        DrawWeaponStatusFigures(host, page.Get(), m_pack, *weapon, nullptr);
    }
    if (!m_description.IsShown()) {
        DrawTable();
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void KVWCWeaponInfoWindow::DrawTable()
{
    if (const KVWCWeapon* weapon = Weapon(); weapon != nullptr && m_picture.IsReady()) {
        KVWCPanelPictureDC page(m_picture.Get(), g_game->GetFont(FONT_14));
        DrawWeaponArmsTable(GamePanelHost(), page.Get(), m_pack, *weapon);
    }
}

// Previous and Next follow the listed weapon, the base and pack buttons the shown one. baseWeapon
// counts from 1, with 0 for none, so 13 becomes id 12 and 0 becomes -1.
void KVWCWeaponInfoWindow::UpdateButtons()
{
    const KVWCWeapon* listed = g_game->GetWeapon(m_listedId);
    const int baseId = listed != nullptr ? listed->baseWeapon - 1 : -1;
    WeaponNeighbours(g_game->GetWeaponList(), m_listedId, baseId, m_previous, m_next);
    Show(m_hwnd, kPrevious, m_previous != -1);
    Show(m_hwnd, kNext, m_next != -1);
    const KVWCWeapon* weapon = Weapon();
    Show(m_hwnd, kBase, weapon != nullptr && weapon->GetBaseWeapon() != nullptr);
    for (int i = 0; i < 4; ++i) {
        Show(m_hwnd, kPackFirst + i, weapon != nullptr && weapon->HasPack(i));
    }
    Latch(kPackFirst, kPackFirst + 3, kPackFirst + m_pack);
}

void KVWCWeaponInfoWindow::Latch(int first, int last, int id)
{
    for (int i = first; i <= last; ++i) {
        if (zkCOwnerDrawButton* button = Button(m_hwnd, i)) {
            button->SetLatched(i == id);
            InvalidateRect(button->GetHandle(), nullptr, FALSE);
        }
    }
}

// With listed set, the window moves to another place in the list, takes that weapon's default pack
// (before Render, which draws its figures) and updates the buttons. Without it, only the shown
// weapon changes, and the pack and neighbours stay those of the listed weapon.
void KVWCWeaponInfoWindow::ShowWeapon(int id, bool listed)
{
    m_weaponId = id;
    const KVWCWeapon* weapon = Weapon();
    if (listed) {
        m_listedId = id;
        m_pack = weapon != nullptr ? weapon->defaultPack & 3 : 0;
    }
    Render();
    if (listed) {
        UpdateButtons();
    }
    if (weapon != nullptr) {
        m_description.Load(*weapon, m_hwnd);
    }
    Show(m_hwnd, kDescription, m_description.GetLineCount() > 0);
    m_description.Refresh(m_hwnd, [this] { DrawTable(); });
    InvalidateRect(m_hwnd, nullptr, FALSE);
    if (KVWCMainWindow* main = g_mainWindow) {
        main->SetWeaponDetailId(m_slot, m_weaponId);
    }
}

// Latches the button and puts the table back in view even when the pack is already chosen; the
// early return only skips the redraw.
void KVWCWeaponInfoWindow::SelectPack(int pack)
{
    Latch(kPackFirst, kPackFirst + 3, kPackFirst + pack);
    if (m_description.IsShown()) {
        m_description.Toggle();
        m_description.Refresh(m_hwnd, [this] { DrawTable(); });
    }
    const KVWCWeapon* weapon = Weapon();
    if (pack == m_pack || weapon == nullptr || !m_picture.IsReady()) {
        return;
    }
    m_pack = pack;
    // Clears the old figures and table before the new ones are drawn. The summary and the weapon's
    // picture take no pack, so they stay as they are.
    m_picture.Restore(RECT{456, 264, 698, 430});
    m_picture.Restore(RECT{8, 497, 712, 660});
    {
        KVWCPanelPictureDC page(m_picture.Get(), g_game->GetFont(FONT_14));
        if (m_page == 1) {
            DrawWeaponMoveCosts(GamePanelHost(), page.Get(), m_pack, *weapon);
        }
        DrawWeaponStatusFigures(GamePanelHost(), page.Get(), m_pack, *weapon, nullptr);
    }
    DrawTable();
    for (const RECT& area : {RECT{12, 348, 436, 452}, RECT{456, 264, 698, 430},
                             RECT{8, 497, 712, 660}}) {
        InvalidateRect(m_hwnd, &area, FALSE);
    }
}

void KVWCWeaponInfoWindow::PostClose()
{
    // Posted, not sent, so that the handler that asked for the close can return before the main
    // window acts on it.
    PostMessageA(GetParentHandle(), WMU_CLOSE_WEAPON_INFO, static_cast<WPARAM>(m_slot), 0);
}

int KVWCWeaponInfoWindow::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    switch (id) {
    case kPrevious:
    case kNext: {
        const int target = id == kPrevious ? m_previous : m_next;
        if (target != -1) {
            ShowWeapon(target, true);
        }
        return 1;
    }
    case kBase:
        if (const KVWCWeapon* weapon = Weapon(); weapon != nullptr && weapon->baseWeapon > 0) {
            // Passing false keeps the place in the list: from weapon 20 with baseWeapon 8 this
            // shows id 7, and Next still goes on from 20.
            ShowWeapon(weapon->baseWeapon - 1, false);
        }
        return 1;
    case kBadges:
    case kMoveCosts:
        Latch(kBadges, kMoveCosts, id);
        m_page = id - kBadges;
        Render();
        // Render restores the whole picture and leaves the table out, so the description has to be
        // drawn again on top.
        if (m_description.IsShown()) {
            m_description.DrawText(m_hwnd);
        }
        return 1;
    case kDescription:
        m_description.Toggle();
        m_description.Refresh(m_hwnd, [this] { DrawTable(); });
        return 1;
    case kClose:
        PostClose();
        return 1;
    default:
        if (id >= kPackFirst && id < kPackFirst + 4) {
            SelectPack(id - kPackFirst);
            return 1;
        }
        return 0;
    }
}

int KVWCWeaponInfoWindow::OnMessage(zkCMessage* msg)
{
    if (HandleDetailWindowMessage(m_hwnd, msg, m_picture, m_description, kScroll)) {
        return 1;
    }
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(kPlacement);
        return 0;
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        PostClose();
        return 1;
    case WM_USER + 105:
    case WM_USER + 106:
        // A window on an id from 5000 to 9999 closes on these messages instead of redrawing.
        if (m_weaponId >= 5000 && m_weaponId <= 9999) {
            PostClose();
        } else {
            Render();
            if (m_description.IsShown()) {
                m_description.DrawText(m_hwnd);
            }
        }
        return 1;
    default:
        return 0;
    }
}

zkCWindow* MakeWeaponInfoWindow(zkCWindow* owner, int weaponId, int slot)
{
    auto* window = zkWindowNew<KVWCWeaponInfoWindow>(owner, weaponId, slot, 0);
    // On failure the object is taken apart by hand, with an explicit destructor call and then
    // zkWindowDelete, so the pointer must not be used afterwards.
    if (window->Create() == 0) {
        window->~KVWCWeaponInfoWindow();
        zkWindowDelete(window);
        return nullptr;
    }
    return window;
}
