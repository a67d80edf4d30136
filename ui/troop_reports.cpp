/// @file
/// The fill and supply reports.
#include "ui/troop_reports.h"

#include <algorithm>
#include <cstdio>

#include "data/weapon.h"
#include "framework/dc.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"
#include "game/supply_calc.h"
#include "rules/phase_services.h"
#include "ui/main_window.h"
#include "ui/notices.h"

namespace {

// Runs two modal picture dialogs in which the player decides how one troop is refilled or
// resupplied and sees the price first. Each constructor presets the answer in the caller's record,
// then OnInitDialog paints the picture and creates the buttons. A click on a choice goes through
// OnCommand to Choose, which rewrites the flags, redraws the figures and relatches the buttons. OK
// leaves the flags as they stand and Decline zeroes them, so the record itself carries the answer
// back. Troop and camp data come from g_game, which must exist before a report is built.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr int kOk = 1000;
constexpr int kCancel = 1001;
constexpr int kRestore = 1002;
constexpr int kAdd = 1003;
constexpr int kBoth = 1004;
constexpr int kFuel = 1005;
constexpr int kAmmo = 1006;
constexpr int kFuelAndAmmo = 1007;

/// Presses (or releases) the latching choice button @p id and repaints it at once.
void SetPressed(HWND dialog, int id, bool pressed)
{
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) {
        return;
    }
    // A control that is not an owner-draw button fails the cast and is only repainted.
    if (auto* face = dynamic_cast<zkCOwnerDrawButton*>(zkCWindow::FromHandle(button))) {
        face->SetLatched(pressed);
    }
    InvalidateRect(button, nullptr, FALSE);
    // UpdateWindow paints at once instead of leaving WM_PAINT until the message queue is empty.
    UpdateWindow(button);
}

void Enable(HWND dialog, int id, bool enabled)
{
    if (HWND button = GetDlgItem(dialog, id)) {
        EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

// A stored limit of 0 stands for 10, so a troop of six without its own limit reads 6/10.
int MemberLimit(const KVWCTroop& troop)
{
    return troop.maxMembers == 0 ? 10 : troop.maxMembers;
}

/// The troop's unit icon at (@p x, @p y) of the picture.
void DrawIcon(HDC dc, int x, int y, int owner, int weaponId)
{
    zkCDC drawing;
    drawing.AttachNoReset(dc);
    g_game->DrawUnitIcon(drawing, x, y, owner, weaponId, 1);
}

/// The 16-pixel category icon of the weapon for @p owner at (@p x, @p y).
void DrawMemberIcon(HDC dc, int x, int y, int owner, const KVWCWeapon& weapon)
{
    const zkCBitmap* sheet = g_game->GetSharedBitmap(SHARED_CATEGORY);
    if (sheet == nullptr) {
        return;
    }
    // The sheet has one column per icon kind and one row per owner, shifted down by one so that
    // owner -1 gets the top row. Kind 3 of owner 2 is cut from column 48, row 48.
    const int column = weapon.GetIconKind(true) * 16;
    const int row = (owner + 1) * 16;
    zkCDC drawing;
    drawing.AttachNoReset(dc);
    // Magenta is left out when the icon is copied. The top byte 0x02 is the PALETTERGB form of a
    // COLORREF.
    drawing.DrawBitmapTransparent(x, y, *sheet, RECT{column, row, column + 16, row + 16},
                                  0x02FF00FF);
}

/// Sizes and places a report: centred on the map view while the main window shows, else on
/// the work area.
HWND ReportPlacement()
{
    return ProgramWindowShown() ? ReportCentreWindow() : nullptr;
}

} // namespace

bool ProgramWindowShown()
{
    KVWCMainWindow* main = g_mainWindow;
    // Windows still counts a minimised window as visible, so IsIconic has to be asked separately.
    return main != nullptr && IsWindowVisible(main->GetHandle()) && !IsIconic(main->GetHandle());
}

// ---- What both reports share ----------------------------------------------------------------

KVWCTroopReportDialog::KVWCTroopReportDialog(zkCWindow* owner, int firstChoice)
    : KVWCPictureDialog(owner), m_firstChoice(firstChoice)
{
    // Save before clearing: the destructor puts back this value, not a fixed 1, so a panel that
    // was already barred stays barred afterwards.
    m_savedHover = g_game->hoverPanelAllowed;
    g_game->hoverPanelAllowed = 0;
}

KVWCTroopReportDialog::~KVWCTroopReportDialog()
{
    // Restoring here covers every way out of the dialog. The test allows for a game that is gone
    // by then.
    if (KVWCGame* game = g_game) {
        game->hoverPanelAllowed = m_savedHover;
    }
}

int KVWCTroopReportDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    // Windows sends IDOK for Enter and IDCANCEL for Escape, so the keys act like the two picture
    // buttons. OK changes nothing in the record, because Choose has already written each choice
    // into it.
    if (id == IDOK || id == kOk) {
        SetResult(1);
        EndModal();
    } else if (id == IDCANCEL || id == kCancel) {
        // The choice ids follow each other from m_firstChoice: first part, second part, both. In
        // the fill report 1002 restores, 1003 adds and 1004 does both; the supply report starts at
        // 1005. Renumbering the constants must keep this order.
        Decline();
    } else if (id == m_firstChoice) {
        Choose(true, false);
    } else if (id == m_firstChoice + 1) {
        Choose(false, true);
    } else if (id == m_firstChoice + 2) {
        Choose(true, true);
    } else {
        return 0;
    }
    return 1;
}

int KVWCTroopReportDialog::OnMessage(zkCMessage* msg)
{
    // WM_NCRBUTTONDOWN is the right click on the frame or caption, which Windows reports apart
    // from one in the client area. Returning 1 here keeps the base class from handling the message
    // as well.
    if (msg->message == WM_CLOSE || msg->message == WM_RBUTTONDOWN ||
        msg->message == WM_NCRBUTTONDOWN) {
        Decline();
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Fill report ----------------------------------------------------------------------------

KVWCFillReportDialog::KVWCFillReportDialog(zkCWindow* owner, KVWCFillRequest& request)
    : KVWCTroopReportDialog(owner, kRestore), m_request(request)
{
    // Overwrites whatever flags came in: each part is accepted if there is something to do for it,
    // whether or not the funds cover it.
    m_request.acceptRepair = m_request.strength > 0 ? 1 : 0;
    m_request.acceptFill = m_request.units > 0 ? 1 : 0;
    const RECT face{0, 0, 288, 264};
    // The same bitmap is loaded twice. Icons and text go onto m_picture, while m_clean stays
    // unpainted so that DrawAfter can wipe old figures with it.
    m_picture = LoadPicture("filltroop.bmp", &face);
    m_clean = LoadPicture("filltroop.bmp", &face);
}

// Prices the accepted parts, restoring first and new members from what is left. It only reads the
// request, so it can be called again after each change of choice. Without a weapon both figures
// stay 0.
KVWCFillReportDialog::Cost KVWCFillReportDialog::ComputeCost() const
{
    Cost cost;
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_request.camp, m_request.troop);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return cost;
    }
    const KVWCCamp& camp = game.GetCamp(m_request.camp);
    // At least 1, because the restoring price is divided by it.
    const int full = std::max<int>(1, weapon->strength);
    int restore = 0;
    if (m_request.acceptRepair != 0) {
        // The price asked for 10 is scaled by the strength to restore over a member's full
        // strength. With a price of 200, 15 points to restore and a full strength of 10, this
        // gives 200 * 15 / 10 = 300. The product is taken in 64 bits, and the division rounds
        // down.
        restore = static_cast<int>(static_cast<int64_t>(GetProductionPrice(*weapon, camp, 1, 10)) *
                                   m_request.strength / full);
    }
    cost.total = restore;
    if (m_request.acceptFill != 0) {
        const int price = GetProductionPrice(*weapon, camp, 1, weapon->members);
        int added = m_request.units;
        // Widened to a signed 64-bit value, so that a restoring cost above the funds gives a
        // negative remainder instead of wrapping round.
        const int64_t left = static_cast<int64_t>(camp.funds) - restore;
        // Buys only as many members as the remainder pays for. Funds of 1000 less 300 for
        // restoring leave 700; five members at 200 would need 1000, so 700 / 200 = 3 are added and
        // the total becomes 900. A negative remainder gives 0. The price test also guards the
        // division.
        if (price > 0 && left < static_cast<int64_t>(price) * added) {
            added = static_cast<int>(std::max<int64_t>(0, left / price));
        }
        cost.added = added;
        cost.total = restore + added * price;
    }
    return cost;
}

// Paints what no choice can change: names, icons and the present strengths. It runs once from
// OnInitDialog, and its rows lie above the area that DrawAfter wipes.
void KVWCFillReportDialog::DrawFixed()
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_request.camp, m_request.troop);
    const KVWCWeapon* weapon = troop.GetWeapon();
    HFONT font = game.GetFont(FONT_12);
    {
        // The braces end this device context before DrawTextOnPicture works on the same picture,
        // since GDI lets a bitmap be selected into only one device context at a time.
        PictureDC dc(m_picture.get());
        if (dc.Get() != nullptr && weapon != nullptr) {
            DrawIcon(dc.Get(), 12, 14, m_request.camp, troop.weaponId);
            for (int i = 0; i < troop.CountMembers(); ++i) {
                DrawMemberIcon(dc.Get(), 84 + 40 * (i % 5), 52 + 24 * (i / 5), m_request.camp,
                               *weapon);
            }
        }
    }
    DrawTextOnPicture(troop.name, RECT{84, 12, 276, 24}, font, kWhite, DT_LEFT | DT_SINGLELINE);
    if (weapon != nullptr) {
        DrawTextOnPicture(weapon->name, RECT{84, 32, 276, 44}, font, kWhite,
                          DT_LEFT | DT_SINGLELINE);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%2d/%2d", troop.CountMembers(), MemberLimit(troop));
    DrawTextOnPicture(text, RECT{40, 56, 70, 68}, font, kWhite, DT_RIGHT | DT_SINGLELINE);
    for (int i = 0; i < troop.CountMembers(); ++i) {
        std::snprintf(text, sizeof text, "%2d", troop.members[i]);
        // Each number sits 20 pixels right of and 4 below its icon, five to a row. Member 7 has
        // its icon at (164, 76) and its number at (184, 80).
        const int x = 104 + 40 * (i % 5);
        const int y = 56 + 24 * (i / 5);
        DrawTextOnPicture(text, RECT{x, y, x + 12, y + 12}, font, kWhite, DT_RIGHT | DT_SINGLELINE);
    }
}

// Previews the troop as the current choice would leave it, together with the cost and the
// remaining funds. The troop itself is not touched; the new strengths exist only in local
// variables.
void KVWCFillReportDialog::DrawAfter()
{
    // The rectangle must enclose everything drawn below, or figures of the previous choice would
    // show through the new ones.
    RestoreFromClean(RECT{40, 116, 276, 180});
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_request.camp, m_request.troop);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    HFONT font = game.GetFont(FONT_12);
    const int full = weapon->strength;
    // The strength to hand out, spent on the members in their order. With 5 points and members at
    // 7, 4 and 10 of 10, the first takes 3 and reaches 10, the second gets the last 2 and shows 6,
    // and the third needs none.
    int pool = m_request.acceptRepair != 0 ? m_request.strength : 0;
    const int count = troop.CountMembers();
    const Cost cost = ComputeCost();
    // The picture has two rows of five places, so no more than 10 members are drawn even if the
    // count below is higher.
    const int shown = std::min(count + cost.added, 10);
    char text[32];
    for (int i = 0; i < shown; ++i) {
        // Indexes from count on are the newly bought members, which are shown at full strength and
        // take nothing from the pool.
        int value = full;
        if (i < count) {
            value = troop.members[i];
            if (value < full) {
                if (value + pool < full) {
                    value += pool;
                    pool = 0;
                } else {
                    pool -= full - value;
                    value = full;
                }
            }
        }
        const int x = 84 + 40 * (i % 5);
        const int y = 116 + 24 * (i / 5);
        {
            PictureDC dc(m_picture.get());
            if (dc.Get() != nullptr) {
                DrawMemberIcon(dc.Get(), x, y, m_request.camp, *weapon);
            }
        }
        std::snprintf(text, sizeof text, "%2d", value);
        DrawTextOnPicture(text, RECT{x + 20, y + 4, x + 32, y + 16}, font, kWhite,
                          DT_RIGHT | DT_SINGLELINE);
    }
    std::snprintf(text, sizeof text, "%2d/%2d", count + cost.added, MemberLimit(troop));
    DrawTextOnPicture(text, RECT{40, 120, 70, 132}, font, kWhite, DT_LEFT | DT_SINGLELINE);
    std::snprintf(text, sizeof text, "%6d", cost.total);
    DrawTextOnPicture(text, RECT{40, 168, 76, 180}, font, kWhite, DT_RIGHT | DT_SINGLELINE);
    const int64_t left = static_cast<int64_t>(game.GetCamp(m_request.camp).funds) - cost.total;
    std::snprintf(text, sizeof text, "%9lld", static_cast<long long>(left));
    DrawTextOnPicture(text, RECT{184, 168, 238, 180}, font, kWhite, DT_RIGHT | DT_SINGLELINE);
}

// At most one button is latched, because the single choices demand that the other part is off.
// With both flags clear none is.
void KVWCFillReportDialog::UpdateButtons()
{
    const bool restore = m_request.acceptRepair != 0;
    const bool add = m_request.acceptFill != 0;
    SetPressed(m_hwnd, kRestore, restore && !add);
    SetPressed(m_hwnd, kAdd, add && !restore);
    SetPressed(m_hwnd, kBoth, add && restore);
}

int KVWCFillReportDialog::OnInitDialog()
{
    // The drawing comes before the window first shows the picture, and the buttons must exist
    // before Enable and UpdateButtons look them up by id.
    PlaceCentred(ReportPlacement(), 288, 264);
    DrawFixed();
    DrawAfter();
    zkWindowNew<KVWCFillTroop72x24Button>(this, 0, kRestore, 16, 192);
    zkWindowNew<KVWCFillTroop72x24Button>(this, 1, kAdd, 96, 192);
    zkWindowNew<KVWCFillTroop96x24Button>(this, 0, kBoth, 176, 192);
    zkWindowNew<KVWCFillTroop104x28Button>(this, 0, kOk, 24, 230);
    zkWindowNew<KVWCFillTroop104x28Button>(this, 1, kCancel, 160, 230);
    Enable(m_hwnd, kRestore, m_request.strength > 0);
    Enable(m_hwnd, kAdd, m_request.units > 0);
    // Both needs work in both parts; otherwise it would only repeat one of the single choices.
    Enable(m_hwnd, kBoth, m_request.strength > 0 && m_request.units > 0);
    UpdateButtons();
    WatchGame();
    return 1;
}

void KVWCFillReportDialog::Choose(bool restore, bool add)
{
    m_request.acceptRepair = restore ? 1 : 0;
    m_request.acceptFill = add ? 1 : 0;
    // The picture has to be redrawn before the window is invalidated, or the immediate repaint
    // would show the old figures.
    DrawAfter();
    UpdateButtons();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
}

// Clearing the flags is what refuses the work. RunFillReport drops the modal result, so its caller
// can only go by the record.
void KVWCFillReportDialog::Decline()
{
    m_request.acceptRepair = 0;
    m_request.acceptFill = 0;
    SetResult(0);
    EndModal();
}

// ---- Supply report --------------------------------------------------------------------------

namespace {

// Lets the three parts that are bought under one ammunition price be handled in a loop. The index
// must be 0 to 2 and is not checked.
KVWCSupplyGroup* AmmoParts(KVWCSupplyCalc& calc, int i)
{
    KVWCSupplyGroup* parts[3] = {&calc.ammo, &calc.engineering, &calc.supplyCargo};
    return parts[i];
}
const KVWCSupplyGroup* AmmoParts(const KVWCSupplyCalc& calc, int i)
{
    // The cast only serves to share the table; the result is const again on return.
    return AmmoParts(const_cast<KVWCSupplyCalc&>(calc), i);
}

} // namespace

KVWCSupplyReportDialog::KVWCSupplyReportDialog(zkCWindow* owner, KVWCSupplyCalc& calc)
    : KVWCTroopReportDialog(owner, kFuel), m_calc(calc)
{
    // Parts whose affordable is not 1 keep the chosen value they came with.
    KVWCSupplyGroup* parts[4] = {&calc.fuel, &calc.ammo, &calc.engineering, &calc.supplyCargo};
    for (KVWCSupplyGroup* part : parts) {
        if (part->affordable == 1) {
            part->chosen = part->needed;
        }
    }
    const int64_t funds = Funds();
    if (calc.fuel.affordable == 1 && funds < calc.GetFuelCost()) {
        calc.fuel.chosen = 0;
    }
    // Fuel is kept before ammunition when the funds cannot pay for both. With funds of 500, fuel
    // at 300 and ammunition at 250, fuel stays, but the sum of 550 is too much and all three
    // ammunition parts are cleared. The sum is taken in 64 bits so that two large costs cannot
    // overflow.
    if (AnyAmmoPossible() &&
        (funds < calc.GetAmmoCost() || funds < int64_t{calc.GetFuelCost()} + calc.GetAmmoCost())) {
        for (int i = 0; i < 3; ++i) {
            AmmoParts(calc, i)->chosen = 0;
        }
    }
    const RECT face{0, 0, 288, 160};
    m_picture = LoadPicture("supplytroop.bmp", &face);
    m_clean = LoadPicture("supplytroop.bmp", &face);
}

int KVWCSupplyReportDialog::Funds() const
{
    const int owner = m_calc.owner;
    // Only owners 0 to 7 have a camp to look up; for others the funds count as 0.
    if (owner < 0 || owner >= 8) {
        return 0;
    }
    // Capped at the largest int, since larger unsigned funds would turn negative in the
    // conversion.
    return static_cast<int>(std::min<uint32_t>(g_game->GetCamp(owner).funds, 0x7FFFFFFF));
}

bool KVWCSupplyReportDialog::AnyAmmoChosen() const
{
    for (int i = 0; i < 3; ++i) {
        if (AmmoParts(m_calc, i)->chosen != 0) {
            return true;
        }
    }
    return false;
}

bool KVWCSupplyReportDialog::AnyAmmoPossible() const
{
    for (int i = 0; i < 3; ++i) {
        if (AmmoParts(m_calc, i)->affordable == 1) {
            return true;
        }
    }
    return false;
}

int KVWCSupplyReportDialog::ComputeCost() const
{
    // Ammunition is charged as one sum as soon as any of its three parts is chosen.
    return (m_calc.fuel.chosen != 0 ? m_calc.GetFuelCost() : 0) +
           (AnyAmmoChosen() ? m_calc.GetAmmoCost() : 0);
}

void KVWCSupplyReportDialog::DrawCost()
{
    RestoreFromClean(RECT{40, 64, 276, 76});
    HFONT font = g_game->GetFont(FONT_12);
    const int total = ComputeCost();
    char text[32];
    std::snprintf(text, sizeof text, "%6d", total);
    DrawTextOnPicture(text, RECT{40, 64, 76, 76}, font, kWhite, DT_RIGHT | DT_SINGLELINE);
    std::snprintf(text, sizeof text, "%9lld", static_cast<long long>(Funds()) - total);
    DrawTextOnPicture(text, RECT{184, 64, 238, 76}, font, kWhite, DT_RIGHT | DT_SINGLELINE);
}

void KVWCSupplyReportDialog::UpdateButtons()
{
    // Fuel counts 1 and ammunition 2, so 3 means both, and 0 leaves all three buttons released.
    const int state = (m_calc.fuel.chosen != 0 ? 1 : 0) + (AnyAmmoChosen() ? 2 : 0);
    SetPressed(m_hwnd, kFuel, state == 1);
    SetPressed(m_hwnd, kAmmo, state == 2);
    SetPressed(m_hwnd, kFuelAndAmmo, state == 3);
}

int KVWCSupplyReportDialog::OnInitDialog()
{
    PlaceCentred(ReportPlacement(), 288, 160);
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_calc.owner, m_calc.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    HFONT font = game.GetFont(FONT_12);
    {
        PictureDC dc(m_picture.get());
        if (dc.Get() != nullptr) {
            DrawIcon(dc.Get(), 12, 20, m_calc.owner, troop.weaponId);
        }
    }
    DrawTextOnPicture(troop.name, RECT{84, 16, 276, 28}, font, kWhite, DT_LEFT | DT_SINGLELINE);
    if (weapon != nullptr) {
        DrawTextOnPicture(weapon->name, RECT{84, 40, 276, 52}, font, kWhite,
                          DT_LEFT | DT_SINGLELINE);
    }
    DrawCost();
    zkWindowNew<KVWCSupplyTroop72x24Button>(this, 0, kFuel, 16, 88);
    zkWindowNew<KVWCSupplyTroop72x24Button>(this, 1, kAmmo, 96, 88);
    zkWindowNew<KVWCSupplyTroop96x24Button>(this, 0, kFuelAndAmmo, 176, 88);
    zkWindowNew<KVWCSupplyTroop104x28Button>(this, 0, kOk, 24, 126);
    zkWindowNew<KVWCSupplyTroop104x28Button>(this, 1, kCancel, 160, 126);
    const int64_t funds = Funds();
    // Each button is judged on its own, independent of the preset. With funds of 500, fuel at 300
    // and ammunition at 250, either single choice is offered but not both together.
    const bool fuel = m_calc.fuel.affordable == 1 && funds >= m_calc.GetFuelCost();
    const bool ammo = AnyAmmoPossible() && funds >= m_calc.GetAmmoCost();
    const bool both = m_calc.fuel.affordable == 1 && AnyAmmoPossible() &&
                      funds >= int64_t{m_calc.GetFuelCost()} + m_calc.GetAmmoCost();
    Enable(m_hwnd, kFuel, fuel);
    Enable(m_hwnd, kAmmo, ammo);
    Enable(m_hwnd, kFuelAndAmmo, both);
    UpdateButtons();
    WatchGame();
    return 1;
}

void KVWCSupplyReportDialog::Choose(bool fuel, bool ammo)
{
    // Takes over the part's affordable value instead of a plain 1, so a part with 0 there stays
    // out even when its button is pressed.
    m_calc.fuel.chosen = fuel ? m_calc.fuel.affordable : 0;
    for (int i = 0; i < 3; ++i) {
        KVWCSupplyGroup* part = AmmoParts(m_calc, i);
        part->chosen = ammo ? part->affordable : 0;
    }
    DrawCost();
    UpdateButtons();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
}

void KVWCSupplyReportDialog::Decline()
{
    m_calc.fuel.chosen = 0;
    for (int i = 0; i < 3; ++i) {
        AmmoParts(m_calc, i)->chosen = 0;
    }
    SetResult(0);
    EndModal();
}

// ---- Running them -----------------------------------------------------------------------------

void RunFillReport(KVWCFillRequest& request)
{
    // The report lives only for this call, and its destructor reopens the hover panel. The request
    // is edited in place and must outlive the dialog.
    KVWCFillReportDialog report(g_mainWindow, request);
    report.DoModal();
}

void RunSupplyReport(KVWCSupplyCalc& calc)
{
    KVWCSupplyReportDialog report(g_mainWindow, calc);
    report.DoModal();
}
