/// @file
/// The merge and split dialogs.
#include "ui/merge_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "data/camp_queries.h"
#include "data/rule_block.h"
#include "data/troop_queries.h"
#include "data/weapon.h"
#include "framework/dc.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/main_window.h"

namespace {

// A COLORREF with 2 in its high byte is the PALETTERGB form: on a palette display GDI takes the
// nearest palette entry, elsewhere it acts as plain RGB.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr COLORREF kKey = 0x02FF00FF;
constexpr int kOk = 1000;
constexpr int kCancel = 1001;
constexpr int kToLeft = 1002;
constexpr int kToRight = 1003;
constexpr int kClientWidth = 438;
constexpr int kClientHeight = 127;
// Equal to the client width, so the badges share the picture's bitmap but lie outside the
// rectangle that Compose copies and the window shows.
constexpr int kBadgeX = 438; ///< the rank badges, 20 × 12 each, right of the face

// A strength of 0 marks an empty slot, so the count does not depend on where the gaps are.
int Members(const uint8_t* strengths)
{
    int n = 0;
    for (int i = 0; i < 10; ++i) {
        n += strengths[i] != 0 ? 1 : 0;
    }
    return n;
}

// Falls back to 10, the size of the member arrays, when the troop has no weapon or the weapon
// gives no positive member count.
int WeaponMaximum(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    return weapon != nullptr && weapon->members > 0 ? weapon->members : 10;
}

} // namespace

// The base cost is read from the game's current selection; the troop passed in supplies only its
// weapon and pack, so it has to be the selected one. With the rule on and a grade of 4, a cost of
// 4 stays 4 but 5 becomes 10.
int MergeMoveCost(const KVWCTroop& troop, int column, int row)
{
    const KVWCGame& game = *g_game;
    int cost = game.GetSelectedMoveCost(column, row);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (game.GetRuleOption(RULE_FAST_MOVE) != 0 && weapon != nullptr &&
        cost > weapon->packs[troop.pack & 3].grade) {
        cost *= 2;
    }
    return cost;
}

// ---- Common -----------------------------------------------------------------------------------

KVWCMergeSplitDialog::KVWCMergeSplitDialog(zkCWindow* map, int camp)
    : KVWCPictureDialog(map, MAKEINTRESOURCEA(IDD_MERGE_SPLIT)), m_camp(camp)
{
    m_dragByBody = false;
    if (KVWCMainWindow* main = g_mainWindow) {
        main->EnableTroopListWindow(false);
    }
    // The previous value is kept rather than assumed to be 1, so the destructor puts back whatever
    // state the map was in before the dialog.
    m_savedMapInput = g_game->mapInputAllowed;
    g_game->mapInputAllowed = 0;
    // Two copies of one picture: m_clean stays untouched as the source of the face and badges,
    // while m_picture is drawn over and restored from it at each Compose.
    m_clean = LoadPicture("merge.bmp");
    m_picture = LoadPicture("merge.bmp");
}

KVWCMergeSplitDialog::~KVWCMergeSplitDialog()
{
    if (KVWCGame* game = g_game) {
        game->mapInputAllowed = m_savedMapInput;
    }
    if (KVWCMainWindow* main = g_mainWindow) {
        main->EnableTroopListWindow(true);
    }
}

int KVWCMergeSplitDialog::CountOf(const uint8_t* strengths)
{
    return Members(strengths);
}

// Both lists are rebuilt from the saved strengths on each call instead of being edited, so moving
// a member back restores the earlier lists exactly. With saved strengths 8, 9, 7, a partner
// holding 10, 10 and one moved, the right becomes 10, 10, 8 and the left 9, 7. Empty slots are
// squeezed out, and m_strengths must be filled before the first call.
void KVWCMergeSplitDialog::Distribute(const uint8_t* rightFirst, int rightCount, int moved)
{
    uint8_t left[10] = {};
    uint8_t right[10] = {};
    int r = 0;
    for (int i = 0; i < 10 && r < rightCount; ++i) {
        if (rightFirst != nullptr && rightFirst[i] != 0) {
            right[r++] = rightFirst[i];
        }
    }
    int l = 0;
    int taken = 0;
    for (int i = 0; i < 10; ++i) {
        if (m_strengths[i] == 0) {
            continue;
        }
        // Once the right list holds ten, the remaining members stay on the left even if the
        // requested number has not been reached, so none is dropped.
        if (taken < moved && r < 10) {
            right[r++] = m_strengths[i];
            ++taken;
        } else if (l < 10) {
            left[l++] = m_strengths[i];
        }
    }
    std::copy(left, left + 10, m_left.members);
    std::copy(right, right + 10, m_right.members);
}

void KVWCMergeSplitDialog::Enable(int id, bool enabled)
{
    if (HWND button = GetDlgItem(m_hwnd, id)) {
        EnableWindow(button, enabled ? TRUE : FALSE);
    }
}

void KVWCMergeSplitDialog::DrawStatus(const KVWCTroop& troop, int x)
{
    KVWCGame& game = *g_game;
    PictureDC dc(m_picture.get());
    if (dc.Get() == nullptr) {
        return;
    }
    zkCDC drawing;
    drawing.AttachNoReset(dc.Get());
    // The sheet is indexed by rank, so the clamp keeps the source rectangle on the six badges;
    // rank 2 reads x 478 to 498.
    const int rank = std::clamp(troop.GetExperienceRank(), 0, 5);
    drawing.DrawBitmapTransparent(x + 1, 14, *m_clean,
                                  RECT{kBadgeX + 20 * rank, 0, kBadgeX + 20 * rank + 20, 12}, kKey);
    // One bar per full ten percent of the rank's progress, a shorter one for the rest.
    const int progress = ExperienceProgressPercent(troop.experience);
    const uint32_t* colour = CampColour(m_camp + 1);
    HBRUSH brush = CreateSolidBrush(colour != nullptr ? *colour : kWhite);
    for (int i = 0; i < 10; ++i) {
        const int fill = std::clamp(progress - 10 * i, 0, 10);
        if (fill == 0) {
            break;
        }
        // Full bars are 5 pixels wide at a spacing of 8. Progress of 37 gives three full bars,
        // then a remainder of 7 drawn 3 pixels wide; a remainder of 1 still shows as one pixel.
        const RECT bar{x + 25 + 8 * i, 16,
                       x + 25 + 8 * i + (fill == 10 ? 5 : std::max(1, fill / 2)), 25};
        FillRect(dc.Get(), &bar, brush);
    }
    DeleteObject(brush);
    HGDIOBJ oldFont = SelectObject(dc.Get(), game.GetFont(FONT_12));
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), kWhite);
    char text[16];
    std::snprintf(text, sizeof text, "%3d", troop.fuel);
    RECT box{x, 27, x + 22, 39};
    DrawTextA(dc.Get(), text, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    std::snprintf(text, sizeof text, "%3d", troop.fatigue);
    box = RECT{x + 57, 27, x + 79, 39};
    DrawTextA(dc.Get(), text, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The earlier font goes back before the DC is released, so the game's shared font is not left
    // selected in it.
    SelectObject(dc.Get(), oldFont);
}

void KVWCMergeSplitDialog::Compose()
{
    if (m_picture == nullptr || m_clean == nullptr) {
        return;
    }
    KVWCGame& game = *g_game;
    // Wipes the icons, bars and text of the previous state; without it, members that have moved
    // away would stay visible.
    m_picture->CopyFrom(0, 0, *m_clean, RECT{0, 0, kClientWidth, kClientHeight});
    const int owner = m_camp;
    // One weapon serves both sides, since a merge joins troops of the same weapon and a split
    // copies one troop.
    const KVWCWeapon* weapon = m_left.GetWeapon();
    {
        // The inner block ends this DC before DrawStatus opens its own on the same picture; a
        // bitmap can be selected into only one memory DC at a time.
        PictureDC dc(m_picture.get());
        zkCDC drawing;
        drawing.AttachNoReset(dc.Get());
        game.DrawUnitIcon(drawing, 8, 8, owner, m_left.weaponId, 1);
        game.DrawUnitIcon(drawing, 398, 8, owner, m_right.weaponId, 1);
        const zkCBitmap* sheet = game.GetSharedBitmap(SHARED_CATEGORY);
        if (sheet != nullptr && weapon != nullptr) {
            const int column = weapon->GetIconKind(true) * 16;
            // Rows of the sheet are offset by one from the camp number, so camp 0 uses the row
            // from y 16 to 32.
            const RECT cell{column, (owner + 1) * 16, column + 16, (owner + 2) * 16};
            const int left = m_left.CountMembers();
            const int right = m_right.CountMembers();
            for (int i = 0; i < left; ++i) {
                drawing.DrawBitmapTransparent(8 + 16 * i, 72, *sheet, cell, kKey);
            }
            for (int i = 0; i < right; ++i) {
                // The right row is aligned to end at x 430: three members stand at 382, 398 and
                // 414, and the row grows towards the middle.
                drawing.DrawBitmapTransparent(430 - 16 * (right - i), 72, *sheet, cell, kKey);
            }
        }
    }
    HFONT font = game.GetFont(FONT_12);
    const UINT left = DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS;
    DrawTextOnPicture(m_left.name, RECT{8, 42, 200, 54}, font, kWhite, left);
    DrawTextOnPicture(m_right.name, RECT{238, 42, 430, 54}, font, kWhite, left);
    if (weapon != nullptr) {
        DrawTextOnPicture(weapon->name, RECT{8, 56, 200, 68}, font, kWhite, left);
        DrawTextOnPicture(weapon->name, RECT{238, 56, 430, 68}, font, kWhite, left);
    }
    DrawStatus(m_left, 72);
    DrawStatus(m_right, 286);
    // Before the window exists there is nothing to repaint, but the picture is still composed.
    if (m_hwnd != nullptr) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

int KVWCMergeSplitDialog::OnInitDialog()
{
    HWND map = GetParentHandle();
    PlaceCentred(map, kClientWidth, kClientHeight);
    RestorePlacement("Merge", false, 1);
    zkWindowNew<KVWCBtnMergeButton>(this, 2, kOk, 244, 96);
    zkWindowNew<KVWCBtnMergeButton>(this, 3, kCancel, 342, 96);
    zkWindowNew<KVWCBtnMergeButton>(this, 0, kToLeft, 170, 70);
    zkWindowNew<KVWCBtnMergeButton>(this, 1, kToRight, 244, 70);
    // Must follow the creation of the buttons, because Enable silently skips an id it cannot find.
    // The call is made here and not in the constructor, where the derived class's override could
    // not yet be reached.
    SetUpButtons();
    Compose();
    WatchGame();
    return 1;
}

int KVWCMergeSplitDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case kOk:
    case IDOK:
        SetResult(1);
        EndModal();
        return 1;
    case kCancel:
    case IDCANCEL:
        SetResult(0);
        EndModal();
        return 1;
    // The picture is composed again only when a member really moved; the command counts as handled
    // either way.
    case kToLeft:
        if (MoveLeft()) {
            Compose();
        }
        return 1;
    case kToRight:
        if (MoveRight()) {
            Compose();
        }
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}

int KVWCMergeSplitDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_CLOSE:
    case WM_RBUTTONDOWN:
        SetResult(0);
        EndModal();
        return 1;
    // Saved while the window handle is still valid, then passed on to the base class. Merge and
    // split use the same key, so they share one remembered placement.
    case WM_DESTROY:
        SavePlacement("Merge");
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Merge ------------------------------------------------------------------------------------

KVWCMergeDialog::KVWCMergeDialog(zkCWindow* map, int camp, int selected, int partnerOwner,
                                 int partner, const POINT& destination, const POINT& partnerHex)
    : KVWCMergeSplitDialog(map, camp)
{
    KVWCGame& game = *g_game;
    m_left = game.GetTroop(camp, selected);
    m_right = game.GetTroop(partnerOwner, partner);
    const int f = MergeMoveCost(m_left, destination.x, destination.y);
    const int g = MergeMoveCost(m_left, partnerHex.x, partnerHex.y);
    // Clamped before the cast, as a negative result would wrap to a large unsigned value. This
    // comes before the start values are recorded, so m_startFuel[0] already excludes the move to
    // the destination.
    m_left.fuel = static_cast<uint16_t>(std::max(0, m_left.fuel - f));
    // The further cost of going on to the partner's hex, charged per moved member in Recompute.
    // Costs of 6 and 8 give 2.
    m_extraCost = g - f;
    const KVWCTroop* troops[2] = {&m_left, &m_right};
    for (int i = 0; i < 2; ++i) {
        m_startCount[i] = troops[i]->CountMembers();
        m_startFuel[i] = troops[i]->fuel;
        m_startExperience[i] = troops[i]->experience;
        m_startFatigue[i] = troops[i]->fatigue;
    }
    std::copy(m_left.members, m_left.members + 10, m_strengths);
    std::copy(m_right.members, m_right.members + 10, m_rightStrengths);
    // Nothing has moved yet; the call only closes gaps in the two member lists.
    Distribute(m_rightStrengths, m_startCount[1], 0);
}

int KVWCMergeDialog::Maximum() const
{
    return WeaponMaximum(m_right);
}

void KVWCMergeDialog::SetUpButtons()
{
    SetWindowTextA(m_hwnd, "合流");
    Enable(kOk, false);
    Enable(kToLeft, false);
    Enable(kToRight, m_left.CountMembers() > 0 && m_right.CountMembers() < Maximum());
}

// The partner's values become averages weighted by member count, taken from the start values each
// time so that rounding does not build up over repeated moves. With 4 members at fuel 30 joined by
// 2 at fuel 44 and an extra cost of 2, fuel is (84 + 120) / 6 = 34. Division drops the fraction.
void KVWCMergeDialog::Recompute()
{
    const int a = m_startCount[1];
    const int k = m_moved;
    const int n = a + k;
    Distribute(m_rightStrengths, a, k);
    if (n <= 0) {
        return;
    }
    // When the extra cost exceeds the fuel left, the newcomers bring 0 instead of reducing the
    // partner's total.
    const int fuel = std::max(0, (m_startFuel[0] - m_extraCost) * k);
    m_right.fuel = static_cast<uint16_t>((fuel + a * m_startFuel[1]) / n);
    m_right.SetExperience((m_startExperience[1] * a + m_startExperience[0] * k) / n, true);
    m_right.fatigue = static_cast<uint16_t>((m_startFatigue[1] * a + m_startFatigue[0] * k) / n);
}

bool KVWCMergeDialog::MoveRight()
{
    if (m_right.CountMembers() >= Maximum() || m_left.CountMembers() == 0) {
        return false;
    }
    ++m_moved;
    Recompute();
    Enable(kOk, true);
    Enable(kToLeft, true);
    Enable(kToRight, m_right.CountMembers() < Maximum() && m_left.CountMembers() > 0);
    return true;
}

bool KVWCMergeDialog::MoveLeft()
{
    // Only members moved in this dialog can return; the partner's own never cross over. The last
    // one moved goes back first.
    if (m_left.CountMembers() >= Maximum() || m_moved == 0) {
        return false;
    }
    --m_moved;
    Recompute();
    Enable(kOk, m_moved > 0);
    Enable(kToLeft, m_moved > 0);
    // No test is needed: the member just returned is available on the left and has freed a place
    // on the right.
    Enable(kToRight, true);
    return true;
}

// ---- Split ------------------------------------------------------------------------------------

KVWCSplitDialog::KVWCSplitDialog(zkCWindow* map, int camp, int index, const POINT& destination,
                                 const POINT& splitHex)
    : KVWCMergeSplitDialog(map, camp)
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(camp, index);
    m_left = troop;
    std::copy(m_left.members, m_left.members + 10, m_strengths);
    const int d = MergeMoveCost(troop, destination.x, destination.y);
    const int e = MergeMoveCost(troop, splitHex.x, splitHex.y);
    // Each half pays for its own route out of the troop's full fuel: from 50, costs of 4 and 5
    // leave 46 and 45. Later moves change only the member lists, not these values.
    m_left.fuel = static_cast<uint16_t>(std::max(0, troop.fuel - d));
    m_right = troop;
    m_right.fuel = static_cast<uint16_t>(std::max(0, troop.fuel - e));
    // An odd member goes to the new troop: of 5, the right starts with 3 and the left with 2.
    Distribute(nullptr, 0, (troop.CountMembers() + 1) / 2);
    m_startCount[0] = m_left.CountMembers();
    m_startCount[1] = m_right.CountMembers();
}

// An arrow works only while its source side has more than one member, so moving can never empty
// either troop.
void KVWCSplitDialog::UpdateButtons()
{
    Enable(kToRight, m_left.CountMembers() > 1);
    Enable(kToLeft, m_right.CountMembers() > 1);
}

void KVWCSplitDialog::SetUpButtons()
{
    SetWindowTextA(m_hwnd, "分散");
    UpdateButtons();
}

bool KVWCSplitDialog::MoveLeft()
{
    const int right = m_right.CountMembers();
    if (right < 2) {
        return false;
    }
    // The number split off is not stored but read from the right troop's current size. From 3 on
    // the right, this asks for the first 2 saved strengths and the third returns to the left.
    Distribute(nullptr, 0, right - 1);
    UpdateButtons();
    return true;
}

bool KVWCSplitDialog::MoveRight()
{
    if (m_left.CountMembers() < 2) {
        return false;
    }
    Distribute(nullptr, 0, m_right.CountMembers() + 1);
    UpdateButtons();
    return true;
}
