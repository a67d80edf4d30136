/// @file
/// Attack confirmation with weapon choice.
#include "battle/sel_attack_arms_dialog.h"

#include "battle/battle_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/editor_parts.h"
#include "data/hex.h"
#include "data/master_names.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "framework/bitmap.h"
#include "framework/dc.h"
#include "framework/error.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "rules/combat.h"
#include "rules/engagement.h"
#include "rules/route_search.h"
#include "ui/main_window.h"
#include "ui/window_services.h"

namespace {

// Lets the player choose a weapon slot and confirm or cancel an attack, interception or
// counterattack, with the expected outcome shown for both sides. The constructor prepares the
// water distances for torpedoes, and IsSlotEligible then decides which slots get a button.
// Choosing a slot writes it into the shared engagement, has that predict again, and redraws the
// summaries and expected losses. All drawing goes to an off-screen canvas that painting copies to
// the window. Losses must be worked out for side 1 before side 0, because a first strike reduces
// the fire that comes back.
constexpr int kConfirm = 1000;
constexpr int kCancel = 1001;
// Slot i has the button id 1002 + i, so 1002 to 1006 are taken and the question label follows at
// 1007. OnCommand turns the id back into the slot.
constexpr int kFirstSlotButton = 1002;
constexpr int kQuestion = 1007;
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr COLORREF kRed = 0x020000FF;
constexpr COLORREF kLightBlue = 0x02FFC896;
// Bright green for a slot that can fire and dark green for one that cannot, with red in the low
// byte as COLORREF has it.
constexpr COLORREF kUsable = 0x0240FF40;
constexpr COLORREF kUnusable = 0x02208020;
constexpr int kTorpedo = 5;

// Indexed by the mode: nothing for 0, then "intercept?", "attack?" and "counterattack?".
const char* const kQuestions[4] = {"", "迎撃を行いますか？", "攻撃を行いますか？",
                                   "反撃を行いますか？"};

} // namespace

// The engagement is borrowed and is changed by the player's choice, so it must outlive the dialog.
// In a counterattack side 1 chooses; in the other modes side 0 does.
KVWCSelAttackArmsDialog::KVWCSelAttackArmsDialog(zkCWindow* parent, KVWCEngagement* engagement,
                                                 int moved, int mode)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_SEL_ATTACK_ARMS), parent),
      m_engagement(engagement),
      m_moved(static_cast<uint8_t>(moved)),
      m_mode(mode),
      m_choosingSide(mode == SELARMS_COUNTER ? 1 : 0)
{
    KVWCGame& game = *g_game;
    if (KVWCMainWindow* main = g_mainWindow) {
        main->EnableTroopListWindow(false);
    }
    // The hover panel is switched off while the dialog exists. The old value is kept rather than
    // assumed, so the destructor restores whatever was set before.
    m_savedHover = game.hoverPanelAllowed;
    game.hoverPanelAllowed = 0;
    for (int side = 0; side < 2; ++side) {
        if (!m_engagement->IsSideValid(side) || !m_engagement->HasTroop(side)) {
            continue;
        }
        const KVWCEngagementSide& s = m_engagement->sides[side];
        // Whether the troop has moved matters for side 0 alone; side 1 is asked for its reach as
        // if it had not moved.
        const int reach = game.GetTroop(s.owner, s.index)
                              .GetMaxRangeOfKind(kTorpedo, side == 0 && m_moved != 0);
        // The search is run once here and its distances are reused by each eligibility test. A
        // side without torpedo reach keeps a null search, which IsSlotEligible treats as no way
        // through.
        if (reach > 0) {
            auto search = std::make_unique<KVWCRouteSearch>(s.camp, s.column, s.row, 17, 4);
            search->mode = 1;
            search->movementPoints = reach;
            search->Compute();
            m_torpedoes[side] = std::move(search);
        }
    }
    // Without its face the dialog still works.
    m_canvas = LoadPictureQuietly("panel_fig1.bmp");
    m_clean = LoadPictureQuietly("panel_fig1.bmp");
}

// Either global may already be gone, so both are tested before the hover setting and the troop
// list are put back.
KVWCSelAttackArmsDialog::~KVWCSelAttackArmsDialog()
{
    if (KVWCGame* game = g_game) {
        game->hoverPanelAllowed = m_savedHover;
    }
    if (KVWCMainWindow* main = g_mainWindow) {
        main->EnableTroopListWindow(true);
    }
}

// Goes through the conditions one by one and refuses at the first that fails. It reads the
// engagement and the troop without changing them, so it serves the drawing and the button creation
// alike.
bool KVWCSelAttackArmsDialog::IsSlotEligible(int side, int slot) const
{
    const KVWCGame& game = *g_game;
    const KVWCEngagementSide& self = m_engagement->sides[side];
    const KVWCEngagementSide& other = m_engagement->sides[1 - side];
    // A ground target has no troop behind its index, so this must come before GetTroop.
    if (self.owner == kEngagementGroundTarget || !m_engagement->HasTroop(side)) {
        return false;
    }
    const KVWCTroop& troop = game.GetTroop(self.owner, self.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || !troop.IsNotExhausted() || troop.ammo[slot] == 0) {
        return false;
    }
    const int targetClass = TargetClassOf(other);
    const int distance = HexDistance(self.column, self.row, other.column, other.row);
    const int range = weapon->GetSlotRange(slot);
    // The slot must do damage to this class of target and reach it. Range 2 against distance 3
    // fails here.
    if (weapon->GetSlotAttack(slot, targetClass) <= 0 || range <= 0 || range < distance) {
        return false;
    }
    if (weapon->IsSlotMissileKind(slot)) {
        return false;
    }
    const int flags = weapon->GetSlotArmamentFlags(slot);
    // Different flag bits permit a slot for the two sides: 0x08 for side 0 and 0x10 for side 1.
    if ((flags & (side == 0 ? 0x08 : 0x10)) == 0) {
        return false;
    }
    // After moving, side 0 may use just those slots whose flags include 0x80. Side 1 is not
    // restricted by it.
    if (side == 0 && m_moved != 0 && (flags & 0x80) == 0) {
        return false;
    }
    // A torpedo has to get there along the computed route, which can be longer than the straight
    // distance. With range 3, a target 2 hexes away but 4 along the route is refused. A distance
    // below 0, also used when there is no search, means unreachable.
    if (weapon->GetSlotArmamentKind(slot) == kTorpedo) {
        const KVWCRouteSearch* search = m_torpedoes[side].get();
        const int water = search != nullptr ? search->GetDistance(other.column, other.row) : -1;
        if (water < 0 || range < water) {
            return false;
        }
    }
    // Against an adjacent target the flag 0x01 is required as well.
    if (distance == 1 && (flags & 0x01) == 0) {
        return false;
    }
    // Side 1 can answer only an opponent its camp can see; side 0 needs no such test here.
    return side == 0 || game.CanCampSeeTroopAt(self.camp, other.owner, other.index, other.column,
                                                 other.row);
}

void KVWCSelAttackArmsDialog::Text(const char* text, const RECT& box, COLORREF colour, UINT align)
{
    PanelText(m_canvas.get(), text, box, colour, align);
}

void KVWCSelAttackArmsDialog::Erase(const RECT& box)
{
    PanelErase(m_canvas.get(), m_clean.get(), box);
}

// Draws one half of the panel from the top down. The strengths written here are the present ones;
// DrawLosses later replaces them with the expected ones.
void KVWCSelAttackArmsDialog::DrawSide(int side)
{
    KVWCGame& game = *g_game;
    const KVWCEngagementSide& s = m_engagement->sides[side];
    const int X = 300 * side;
    const int R = X + 288;
    if (m_canvas == nullptr) {
        return;
    }
    HDC screen = GetDC(nullptr);
    // The index of such a side is a map cell instead of a troop: the low byte is the column, the
    // next byte the row. 0x0C05 is column 5, row 12. The building and terrain name are drawn, and
    // the return skips the summary and slots, which need a troop.
    if (s.owner == kEngagementGroundTarget || !m_engagement->HasTroop(side)) {
        const int column = s.index & 0xFF;
        const int row = (s.index >> 8) & 0xFF;
        {
            zkCMemoryDC dc(screen);
            dc.Select(m_canvas->GetHandle());
            game.DrawCellBuilding(dc, X + 12, 12, column, row);
        }
        ReleaseDC(nullptr, screen);
        const KVWCCatalogue* catalogue = KVWCCatalogue::Current();
        // The name is left out when there is no catalogue or the cell lies off the map.
        const KVWCTerrain* terrain =
            catalogue != nullptr && game.IsOnMap(column, row)
                ? catalogue->GetTerrain(game.GetEffectiveTerrain(column, row))
                : nullptr;
        if (terrain != nullptr) {
            Text(terrain->name, RECT{X + 96, 12, R, 24}, kWhite, DT_LEFT);
        }
        return;
    }
    const KVWCTroop& troop = game.GetTroop(s.owner, s.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    {
        zkCMemoryDC dc(screen);
        dc.Select(m_canvas->GetHandle());
        game.DrawUnitIcon(dc, X + 12, 12, s.owner, s.weaponId, 1);
        if (zkCBitmap* buttons = game.GetSharedBitmap(SHARED_PANEL_BTN)) {
            const int rank = troop.GetExperienceRank();
            dc.DrawBitmap(X + 190, 48, *buttons, RECT{544 - 16 * rank, 16, 560 - 16 * rank, 32});
        }
    }
    ReleaseDC(nullptr, screen);
    Text(troop.name, RECT{X + 96, 12, R, 24}, kWhite, DT_LEFT);
    if (weapon != nullptr) {
        Text(weapon->name, RECT{X + 96, 30, R, 42}, kWhite, DT_LEFT);
        Text(WeaponKindName(weapon->kind), RECT{X + 66, 52, X + 162, 64}, kWhite, DT_LEFT);
    }
    char number[16];
    for (int i = 0; i < 10; ++i) {
        if (troop.members[i] != 0) {
            std::snprintf(number, sizeof number, "%2d", troop.members[i]);
            // Two rows of five, 44 pixels apart across and 24 down. Member 7 of side 1 stands at x
            // = 476, y = 100.
            const int x = X + 88 + 44 * (i % 5);
            const int y = 76 + 24 * (i / 5);
            Text(number, RECT{x, y, x + 12, y + 12}, kWhite, DT_RIGHT);
        }
    }
    DrawSummary(side);
    DrawSlots(side);
}

// Every armed slot is listed, usable or not; the colour and the bar behind it tell them apart.
void KVWCSelAttackArmsDialog::DrawSlots(int side)
{
    KVWCGame& game = *g_game;
    const KVWCEngagementSide& s = m_engagement->sides[side];
    const KVWCTroop& troop = game.GetTroop(s.owner, s.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || m_canvas == nullptr) {
        return;
    }
    const int X = 300 * side;
    const int targetClass = TargetClassOf(m_engagement->sides[1 - side]);
    zkCBitmap* buttons = game.GetSharedBitmap(SHARED_PANEL_BTN);
    char number[16];
    for (int i = 0; i < 5; ++i) {
        if (weapon->GetSlotArmament(i) == nullptr) {
            continue;
        }
        const int y = 152 + 22 * i;
        // Looks at what the troop's pack provides for the slot, while IsSlotEligible looks at the
        // rounds left. A slot must pass both to be drawn as usable.
        const bool loaded = weapon->packs[troop.pack].ammo[i] > 0;
        const bool usable = loaded && IsSlotEligible(side, i);
        if (usable && buttons != nullptr) {
            m_canvas->CopyFromTransparent(X + 8, y - 5, *buttons,
                                          RECT{284 * side, 392 + 22 * i, 284 * side + 284, 414 + 22 * i},
                                          0x02FF00FF);
            // The choosing side has real buttons at this very place, x + 12 and 148 + 22 * i, so
            // markers are drawn for the other side alone. That is also why ChangeWeapon need not
            // redraw the slots: its choice shows in the buttons.
            if (side != m_choosingSide) {
                const RECT marker = i == s.slot ? RECT{480, 92, 500, 112} : RECT{480, 72, 500, 92};
                m_canvas->CopyFromTransparent(X + 12, y - 4, *buttons, marker, 0x02FF00FF);
            }
        }
        const COLORREF colour = usable ? kUsable : kUnusable;
        Text(weapon->GetSlotName(i), RECT{X + 36, y, X + 228, y + 12}, colour, DT_LEFT);
        std::snprintf(number, sizeof number, "%2d", SlotAttackValue(*weapon, i, targetClass));
        Text(number, RECT{X + 236, y, X + 248, y + 12}, colour, DT_RIGHT);
        std::snprintf(number, sizeof number, "%2d", weapon->GetSlotAccuracy(i));
        Text(number, RECT{X + 256, y, X + 268, y + 12}, colour, DT_RIGHT);
        std::snprintf(number, sizeof number, "%2d", troop.ammo[i]);
        Text(number, RECT{X + 276, y, X + 288, y + 12}, colour, DT_RIGHT);
    }
}

// Writes the figures of side a's attack and defence. It erases its own area first, so it can be
// called again after each change of weapon.
void KVWCSelAttackArmsDialog::DrawSummary(int a)
{
    KVWCGame& game = *g_game;
    const int b = 1 - a;
    const KVWCEngagementSide& sa = m_engagement->sides[a];
    const KVWCEngagementSide& sb = m_engagement->sides[b];
    const int X = 300 * a;
    Erase(RECT{X + 52, 276, X + 280, 356});
    char text[24];
    // Positions are given relative to this side's half, and each box is 12 pixels high.
    auto box = [&](int left, int right, int top) { return RECT{X + left, top, X + right, top + 12}; };
    const KVWCWeapon* weapon =
        m_engagement->HasTroop(a) ? game.GetTroop(sa.owner, sa.index).GetWeapon() : nullptr;
    // A negative slot means no weapon is chosen; accuracy and count are then written as 0 instead
    // of being looked up.
    const int slot = sa.slot;
    std::snprintf(text, sizeof text, "%2d",
                  weapon != nullptr && slot >= 0 ? weapon->GetSlotAccuracy(slot) : 0);
    Text(text, box(52, 70, 276), kWhite, DT_RIGHT);
    std::snprintf(text, sizeof text, "%2d",
                  weapon != nullptr && slot >= 0 ? weapon->GetSlotCount(slot) : 0);
    Text(text, box(144, 162, 276), kWhite, DT_RIGHT);
    if (weapon != nullptr) {
        // The night factor matters on a night turn; by day a dash takes its place.
        if (game.IsNightTurn()) {
            std::snprintf(text, sizeof text, "%3d%%", weapon->nightFactor);
        } else {
            std::snprintf(text, sizeof text, " -");
        }
        Text(text, box(212, 236, 276), kWhite, DT_RIGHT);
    }
    const int* figures = sa.calculation;
    const int* other = sb.calculation;
    // Figures: 0 attack, 1 experience hit bonus, 2 defence, 3 experience defence bonus,
    // 4 jamming strength, 5 terrain defence bonus, 6 jamming cover, 7 encirclement.
    const int hit = std::min(99, CombineChance(sa.hit, sb.defence, sa.attackBonus));
    std::snprintf(text, sizeof text, "%3d", hit);
    const int expected = sa.rawHit + figures[1];
    Text(text, box(52, 70, 310),
         figures[0] < expected ? kLightBlue : figures[0] > expected ? kRed : kWhite, DT_RIGHT);
    std::snprintf(text, sizeof text, "%4d", figures[0]);
    Text(text, box(100, 124, 310), kWhite, DT_RIGHT);
    // Values below 1 are written as a plain white 0. A value of 12 becomes "-12%" in red.
    auto penalty = [&](int value, int left, int right, int top) {
        if (value < 1) {
            Text("  0", box(left, right, top), kWhite, DT_RIGHT);
        } else {
            std::snprintf(text, sizeof text, "-%2d%%", value);
            Text(text, box(left, right, top), kRed, DT_RIGHT);
        }
    };
    // The counterpart for gains, in light blue, with the percent sign optional: 12 becomes "+12%"
    // or "+12".
    auto bonus = [&](int value, int left, int right, int top, bool percent) {
        if (value < 1) {
            Text("  0", box(left, right, top), kWhite, DT_RIGHT);
        } else {
            std::snprintf(text, sizeof text, percent ? "+%2d%%" : "+%2d", value);
            Text(text, box(left, right, top), kLightBlue, DT_RIGHT);
        }
    };
    // Jamming is the opponent's doing, so these two values are taken from the other side's
    // figures.
    penalty(other[4], 144, 168, 310);
    penalty(other[6], 192, 216, 310);
    bonus(figures[1], 240, 264, 310, false);
    std::snprintf(text, sizeof text, "%3d", sa.defence);
    Text(text, box(52, 70, 344),
         figures[2] < sa.rawDefence ? kLightBlue : figures[2] > sa.rawDefence ? kRed : kWhite,
         DT_RIGHT);
    std::snprintf(text, sizeof text, "%4d", figures[2]);
    Text(text, box(100, 124, 344), kWhite, DT_RIGHT);
    bonus(figures[5], 144, 168, 344, true);
    // With the encirclement rule off the field shows dashes, to differ from a 0 under the rule.
    // The value belongs to the other side's figures, like the jamming.
    if (game.GetRuleOption(RULE_ENCIRCLEMENT) != 0) {
        penalty(other[7], 192, 216, 344);
    } else {
        Text(" --", box(192, 216, 344), kWhite, DT_RIGHT);
    }
    bonus(figures[3], 240, 264, 344, false);
    // The same rectangle that was erased at the start, so everything rewritten here is repainted.
    // Before the window exists there is nothing to invalidate, and a null handle would mean all
    // windows.
    RECT invalid{X + 52, 276, X + 280, 356};
    if (m_hwnd != nullptr) {
        InvalidateRect(m_hwnd, &invalid, FALSE);
    }
}

// Estimates what side b's fire does to side a, leaves the number of destroyed units in
// m_losses[a], and draws the icons, hit marks and remaining strengths. For side 0 it reads
// m_losses[1], so side 1 must have been done first with the same choice of weapons.
void KVWCSelAttackArmsDialog::DrawLosses(int a)
{
    KVWCGame& game = *g_game;
    const int b = 1 - a;
    // Cleared before the early return, so a side without a troop counts no losses and cannot set
    // off the first-strike case below.
    m_losses[a] = 0;
    KVWCEngagementSide& sa = m_engagement->sides[a];
    const KVWCEngagementSide& sb = m_engagement->sides[b];
    if (sa.owner == kEngagementGroundTarget || !m_engagement->HasTroop(a)) {
        return;
    }
    KVWCTroop& troop = game.GetTroop(sa.owner, sa.index);
    // The hits are played out on this copy; the troop's real strengths are left as they are.
    int copy[10];
    for (int i = 0; i < 10; ++i) {
        copy[i] = troop.members[i];
    }
    // Slot -1 means that side b does not fire, and side a keeps its full strengths.
    if (sb.slot != -1) {
        // The first strike weakens the defender before it fires back.
        uint8_t saved[10] = {};
        const KVWCEngagementSide& defender = m_engagement->sides[1];
        const int distance = HexDistance(sa.column, sa.row, sb.column, sb.row);
        // Applies to the losses of side 0 alone, with the rule on, at a distance of 2 or more, and
        // when side 1 is expected to lose at least one unit.
        const bool firstStrike = game.GetRuleOption(RULE_FIRST_STRIKE) != 0 && a == 0 &&
                                 distance >= 2 && m_losses[1] >= 1;
        if (firstStrike) {
            KVWCTroop& weakened = game.GetTroop(defender.owner, defender.index);
            // The troop in the game itself is weakened for the calculation, so its members are
            // saved here and must be put back before this method returns.
            std::copy(std::begin(weakened.members), std::end(weakened.members), saved);
            const int n = weakened.GetSize();
            const int t = weakened.GetStrengthPercentLike();
            const KVWCWeapon* weapon = weakened.GetWeapon();
            // Losses that reach the troop's whole strength leave nothing to fire back.
            if (m_losses[1] >= t) {
                std::fill(std::begin(weakened.members), std::end(weakened.members), 0);
            } else if (n == 1 && weapon != nullptr) {
                // A troop of one unit cannot lose places, so its single strength is scaled down.
                // With t 10, one loss and a weapon strength of 50 it becomes 9 * 50 / 10 = 45.
                weakened.members[0] = static_cast<uint8_t>((t - m_losses[1]) * weapon->strength / 10);
            } else if (n > 0) {
                // A larger troop loses units from the end. With t 10, n 10 and 3 losses the loop
                // starts at 7 and clears members 7 to 9.
                for (int i = (t - m_losses[1]) * n / 10; i < 10; ++i) {
                    weakened.members[i] = 0;
                }
            }
            // The engagement is refreshed after the weakening and again after the restoration, so
            // that it follows the troop both times; ExpectedDamage is given the engagement, not
            // the troop.
            m_engagement->RefreshBefore(1);
        }
        int hits = 0;
        ExpectedDamage(*m_engagement, b, &hits);
        const int damage = sb.damagePerHit;
        if (firstStrike) {
            KVWCTroop& weakened = game.GetTroop(defender.owner, defender.index);
            std::copy(std::begin(saved), std::end(saved), weakened.members);
            m_engagement->RefreshBefore(1);
        }
        // Each hit strikes the first unit still standing, and damage beyond its strength is not
        // passed on. Two units of 10 under three hits of 6 go 4, 0 and then 4 for the second,
        // which makes one loss. The loop stops early when no unit is left.
        for (int h = 0; h < hits; ++h) {
            int* unit = std::find_if(std::begin(copy), std::end(copy), [](int v) { return v > 0; });
            if (unit == std::end(copy)) {
                break;
            }
            if (damage < *unit) {
                *unit -= damage;
            } else {
                *unit = 0;
                ++m_losses[a];
            }
        }
    }
    const int X = 300 * a;
    const KVWCWeapon* weapon = troop.GetWeapon();
    zkCBitmap* category = game.GetSharedBitmap(SHARED_CATEGORY);
    zkCBitmap* buttons = game.GetSharedBitmap(SHARED_PANEL_BTN);
    const int size = troop.GetSize();
    char number[8];
    for (int i = 0; i < size && i < 10 && m_canvas != nullptr; ++i) {
        if (troop.members[i] == 0) {
            continue;
        }
        const int x = X + 68 + 44 * (i % 5);
        const int y = 72 + 24 * (i / 5);
        if (category != nullptr && weapon != nullptr) {
            const int kind = weapon->GetIconKind(false);
            // Already in pixels: camp 2 gives 48, and camp numbers from 8 up use the top row.
            const int row = sa.camp >= 8 ? 0 : (sa.camp + 1) * 16;
            m_canvas->CopyFromTransparent(x, y, *category,
                                          RECT{kind * 16, row, kind * 16 + 16, row + 16}, 0x02FF00FF);
        }
        // Hits destroy units from the front, so marking the first m_losses[a] icons matches the
        // order in which the copy was used up.
        if (i < m_losses[a] && buttons != nullptr) {
            m_canvas->CopyFromTransparent(x, y, *buttons, RECT{428, 56, 444, 72}, 0x02FF00FF);
        }
        const RECT box{X + 88 + 44 * (i % 5), 76 + 24 * (i / 5), X + 100 + 44 * (i % 5),
                       88 + 24 * (i / 5)};
        // Removes the number written by DrawSide or by the previous prediction before the expected
        // one goes in.
        Erase(box);
        std::snprintf(number, sizeof number, "%2d", copy[i]);
        Text(number, box, kWhite, DT_RIGHT);
    }
    // Covers all ten icons and their numbers: the last number ends at x = 88 + 176 + 12 = 276 and
    // y = 112.
    RECT invalid{X + 68, 72, X + 276, 112};
    if (m_hwnd != nullptr) {
        InvalidateRect(m_hwnd, &invalid, FALSE);
    }
}

// Both sides are drawn before the losses, since DrawLosses writes over the strengths DrawSide has
// put down.
void KVWCSelAttackArmsDialog::DrawPanel()
{
    DrawSide(0);
    DrawSide(1);
    DrawLosses(1);
    DrawLosses(0);
}

int KVWCSelAttackArmsDialog::OnInitDialog()
{
    CentreOverOwner(*this, 600, 400, true, false);
    RestorePlacement("SelAttackArms", false, 1);
    DrawPanel();
    const int side = m_choosingSide;
    for (int i = 0; i < 5; ++i) {
        // A slot that may not be used gets no button at all, so the player cannot pick it.
        if (!IsSlotEligible(side, i)) {
            continue;
        }
        auto* button = zkWindowNew<KVWCPanelBtn20x20Button>(this, 0, kFirstSlotButton + i,
                                                              300 * side + 12, 148 + 22 * i);
        // The slot in use is shown by its disabled button, which also keeps it from being chosen
        // again.
        if (i == m_engagement->sides[side].slot) {
            EnableWindow(button->GetHandle(), FALSE);
        }
    }
    // The mask keeps the index within the four texts whatever the mode.
    HWND question = CreateWindowExA(0, "Static", kQuestions[m_mode & 3],
                                    WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 375, 400, 14, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kQuestion)),
                                    g_app.GetInstance(), nullptr);
    // The control does not take ownership of a font set this way, so the game's font must last as
    // long as the label.
    SendMessageA(question, WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_14_BOLD)), 0);
    zkWindowNew<KVWCPanelBtn80x24Button>(this, 0, kConfirm, 412, 370);
    zkWindowNew<KVWCPanelBtn80x24Button>(this, 1, kCancel, 504, 370);
    return 1;
}

// Moves the choice to another slot and brings the panel up to date. The slot is written straight
// into the engagement and stays there whichever way the dialog ends.
void KVWCSelAttackArmsDialog::ChangeWeapon(int slot)
{
    KVWCEngagementSide& chooser = m_engagement->sides[m_choosingSide];
    if (slot == chooser.slot) {
        return;
    }
    // The buttons exist for eligible slots alone, so the lookup may find none.
    if (HWND old = GetDlgItem(m_hwnd, kFirstSlotButton + chooser.slot)) {
        EnableWindow(old, TRUE);
    }
    chooser.slot = static_cast<int16_t>(slot);
    if (HWND chosen = GetDlgItem(m_hwnd, kFirstSlotButton + slot)) {
        EnableWindow(chosen, FALSE);
    }
    // Must follow the new slot and precede the drawing, because the summaries and losses read the
    // predicted values.
    m_engagement->Predict();
    for (int side = 0; side < 2; ++side) {
        if (m_engagement->sides[side].camp < 9) {
            DrawSummary(side);
        }
    }
    // The defender's losses change with the weapon too, so both sides are worked out again, side 1
    // first.
    DrawLosses(1);
    DrawLosses(0);
    // Paints the invalidated areas now instead of waiting for the message queue to run empty.
    UpdateWindow(m_hwnd);
}

// Confirming gives choice 1 and cancelling 0. IDOK is not among the ids tested, so it neither
// confirms nor closes the dialog.
int KVWCSelAttackArmsDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    if (id == kConfirm) {
        m_choice = 1;
        EndModal();
    } else if (id == kCancel || id == IDCANCEL) {
        m_choice = 0;
        EndModal();
    } else if (id >= kFirstSlotButton && id < kFirstSlotButton + 5) {
        ChangeWeapon(id - kFirstSlotButton);
    }
    return 1;
}

int KVWCSelAttackArmsDialog::OnMessage(zkCMessage* msg)
{
    // Moving the window by its body has first call on each message.
    if (HandleBodyDrag(msg)) {
        return 1;
    }
    switch (msg->message) {
    case WM_PAINT: {
        zkCPaintDC dc(m_hwnd);
        if (m_canvas != nullptr) {
            int width = 0;
            int height = 0;
            // The whole picture is copied at its own size, so the face need not match a size fixed
            // in the code.
            m_canvas->GetSize(width, height);
            dc.DrawBitmap(0, 0, *m_canvas, RECT{0, 0, width, height});
        }
        return 1;
    }
    case WM_ERASEBKGND:
        if (m_canvas != nullptr) {
            RECT update = {};
            ::GetClientRect(m_hwnd, &update);
            zkCDC dc;
            dc.AttachNoReset(reinterpret_cast<HDC>(msg->wParam));
            dc.DrawBitmap(0, 0, *m_canvas, update);
        }
        // Nonzero keeps Windows from filling the background itself, which would flicker under the
        // picture.
        msg->result = 1;
        return 1;
    // The question label gets white text, no text background and a hollow brush, so the panel
    // picture shows through behind it. The brush is a stock object and need not be deleted.
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(msg->wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    }
    // Closing the window or a right click, on the body or the frame, counts as cancelling.
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        m_choice = 0;
        EndModal();
        return 1;
    case WM_DESTROY:
        // Saved while the window still exists, under the name OnInitDialog restores it by.
        SavePlacement("SelAttackArms");
        return 0;
    default:
        return 0;
    }
}
