/// @file
/// The registration screen of a running game and the overwrite question.
#include "campaign/roster_regist_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/camp_queries.h"
#include "data/troop_queries.h"
#include "data/weapon.h"
#include "framework/dc.h"
#include "framework/message_box.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "windows/list_sort.h"
#include "windows/troop_info_window.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// The high byte 0x02 is the PALETTERGB flag and the low bytes run blue, green, red. So 0x2808080
// is mid grey, 0x2FFFF00 below is cyan and kKey is magenta.
constexpr COLORREF kMarkedCandidate = 0x2808080;
constexpr COLORREF kMarkedEntry = 0x2FFFF00;
constexpr COLORREF kKey = 0x2FF00FF;
constexpr int kWidth = 744, kHeight = 544;
// Offsets inside one list's column heads. The candidate list uses them as they are, and the entry
// list adds 360, so column 1 sits at 44 on the left and 404 on the right.
constexpr int kSortX[kRosterSortColumns] = {12, 44, 76, 276};
constexpr int kSortCell[kRosterSortColumns] = {13, 14, 15, 16};
// Size of the buffer that Selected() hands to the list box; selected rows beyond this number are
// not reported.
constexpr int kMaxSelection = 1000;

// DT_NOPREFIX keeps an ampersand in a troop or weapon name as a plain character, and DT_NOCLIP
// lets a text that is too wide run past its box instead of being cut. The text must end with a
// zero, since the length is given as -1.
void Text(HDC dc, const char* text, int left, int top, int right, int bottom, UINT align)
{
    RECT r{left, top, right, bottom};
    DrawTextA(dc, text, -1, &r, align | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

/// The value of a troop of @p camp: its rank's bonus × units × unit price.
int64_t TroopValue(const KVWCTroop& troop)
{
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    // The cast comes first so that the whole product is formed in 64 bits, and the division comes
    // last so that little is lost to rounding. A bonus of 120, 10 units and a price of 500 give
    // 120 * 10 * 500 / 100 = 6000.
    return static_cast<int64_t>(ExperienceBonusPercent(troop.GetExperienceRank())) *
           troop.CountMembers() * weapon->price / 100;
}

bool Ask(HWND owner, const char* text)
{
    return zkMessageBox(owner, text, "確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// Splits a percentage into cells of 10, six pixels wide with a gap of two, and adds a narrower
// cell for the remainder. With x = 97 and 37 percent, three full boxes start at 97, 105 and 113,
// and the remainder 7 gives a fourth from 121 to 125.
std::vector<RECT> ExperienceBarBoxes(int x, int percent)
{
    std::vector<RECT> boxes;
    const int full = percent / 10;
    for (int i = 0; i < full; ++i) {
        boxes.push_back(RECT{x + 8 * i, 10, x + 5 + 8 * i + 1, 20});
    }
    const int rest = percent % 10;
    const int width = 6 * rest / 10;
    // The integer division can round a small remainder down to nothing: 1 percent gives 6 * 1 / 10
    // = 0, and no box is added.
    if (rest > 0 && width > 0) {
        boxes.push_back(RECT{x + 8 * full, 10, x + 8 * full + width, 20});
    }
    return boxes;
}

// ---- Overwrite question --------------------------------------------------------------------

KVWCOverwriteConfirmDialog::KVWCOverwriteConfirmDialog(zkCWindow* parent, int camp, int index,
                                                       int entry, bool rosterEntry)
    : KVWCPictureDialog(parent, MAKEINTRESOURCEA(IDD_MERGE_SPLIT)), m_camp(camp), m_index(index),
      m_entry(entry), m_rosterEntry(rosterEntry)
{
    // The face is the left of the picture; the merge dialog keeps its own cells beside it.
    static const RECT kFace{0, 0, 438, 127};
    m_picture = LoadPicture("merge.bmp", &kFace);
    // Later steps use m_picture without a check, for its size and as the drawing surface, so a
    // picture that fails to load is replaced by a blank one.
    if (m_picture == nullptr) {
        m_picture = BlankPicture(440, 128);
    }
    m_dragByBody = false;
}

int KVWCOverwriteConfirmDialog::OnInitDialog()
{
    int width = 0, height = 0;
    m_picture->GetSize(width, height);
    PlaceCentred(GetParentHandle(), width, height);
    m_buttons.push_back(std::make_unique<KVWCBtnMergeButton>(this, 2, kOverwriteId, 244, 96));
    m_buttons.push_back(std::make_unique<KVWCBtnMergeButton>(this, 3, kKeepId, 342, 96));
    // The troops are painted into the picture itself, so this is done once here and needs no
    // repeat when the window is redrawn.
    DrawTroops();
    SetWindowTextA(m_hwnd, "上書き確認");
    return 1;
}

void KVWCOverwriteConfirmDialog::DrawTroops()
{
    KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(m_camp, m_index);
    // Both kinds of entry are brought into a KVWCTroop, so that one loop can draw the two halves
    // in the same way. It lives in this function because the Half below holds a reference to it.
    KVWCTroop entry{};
    if (m_rosterEntry) {
        entry = game.GetWorldTroopRoster().GetTroop(m_entry);
    } else {
        game.GetMyTroop(m_entry).ToTroop(entry);
    }
    PictureDC picture(m_picture.get());
    HDC dc = picture.Get();
    if (dc == nullptr) {
        return;
    }
    // The previous font goes back into the DC at the end, before the PictureDC leaves its scope; a
    // new early return after this line would have to restore it too.
    HGDIOBJ oldFont = SelectObject(dc, game.GetFont(FONT_12));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    zkCDC draw(dc);
    const zkCBitmap* icons = game.GetSharedBitmap(SHARED_CATEGORY);
    const zkCBitmap* ranks = game.GetSharedBitmap(SHARED_INFO_BTN);
    // The troop on the left in its camp's colours, the entry on the right without a camp.
    struct Half {
        const KVWCTroop& troop;
        int camp, iconX, textX, unitsX, rankX, barX, fuelX, secondX, second;
    };
    // Camp -1 marks the half without a camp: adding 1 gives icon row 0, the colourless one, and
    // colour index 0. The last value is the number drawn beside the fuel, which is the troop's
    // fatigue on the left and a fixed 0 for the entry.
    const Half halves[2] = {
        {troop, m_camp, 8, 8, 8, 72, 97, 72, 129, troop.fatigue},
        {entry, -1, 398, 238, 270, 286, 311, 286, 343, 0},
    };
    for (const Half& half : halves) {
        const KVWCWeapon* weapon = half.troop.GetWeapon();
        if (weapon == nullptr) {
            continue;
        }
        game.DrawUnitIcon(draw, half.iconX, 8, half.camp, weapon->id, 0);
        Text(dc, half.troop.name, half.textX, 42, half.textX + 192, 54, DT_LEFT);
        Text(dc, weapon->name, half.textX, 56, half.textX + 192, 68, DT_LEFT);
        const int k = weapon->GetIconKind(true);
        const int iconRow = half.camp + 1;
        // Draws one 16-pixel icon per unit, side by side: three units on the left half start at x
        // = 8, 24 and 40. The source cell is column k and the camp's row, so kind 3 in row 2 is
        // taken from (48, 32) to (64, 48).
        for (int j = 0; j < half.troop.CountMembers() && icons != nullptr; ++j) {
            draw.DrawBitmapTransparent(half.unitsX + 16 * j, 72, *icons,
                                       RECT{16 * k, 16 * iconRow, 16 * k + 16, 16 * iconRow + 16},
                                       kKey);
        }
        const int rank = ExperienceRank(half.troop.experience);
        // The rank cells run from right to left in the sheet: rank 0 starts at x = 320 and rank 2
        // at 320 - 32 = 288.
        if (ranks != nullptr) {
            draw.DrawBitmapTransparent(half.rankX, 6, *ranks,
                                       RECT{320 - 16 * rank, 54, 336 - 16 * rank, 70}, kKey);
        }
        const uint32_t* colour = CampColour(half.camp + 1);
        HBRUSH bar = CreateSolidBrush(colour != nullptr ? *colour : kWhite);
        for (const RECT& box : ExperienceBarBoxes(half.barX, ExperienceProgressPercent(half.troop.experience))) {
            FillRect(dc, &box, bar);
        }
        // The brush is made anew for each half and was not selected into the DC, so it can be
        // deleted as soon as the boxes are filled.
        DeleteObject(bar);
        char text[16];
        std::snprintf(text, sizeof text, "%3d", half.troop.fuel);
        Text(dc, text, half.fuelX, 27, half.fuelX + 22, 39, DT_CENTER);
        std::snprintf(text, sizeof text, "%3d", half.second);
        Text(dc, text, half.secondX, 27, half.secondX + 22, 39, DT_CENTER);
    }
    // The picture's own label belongs to the merge dialog: this one asks its question there.
    RECT label{6, 96, 236, 122};
    HBRUSH panel = CreateSolidBrush(RGB(0x16, 0x1F, 0x2A));
    FillRect(dc, &label, panel);
    DeleteObject(panel);
    SetTextColor(dc, kWhite);
    Text(dc, "登録済みの部隊を上書きしますか？", 10, 103, 236, 115, DT_LEFT);
    SelectObject(dc, oldFont);
}

// Result 1 means overwrite. The keep button and Cancel both give 0, and RegisterSelected()
// compares with 1, so leaving the question in another way keeps the entry.
int KVWCOverwriteConfirmDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id == kOverwriteId || id == kKeepId || id == IDCANCEL) {
        SetResult(id == kOverwriteId ? 1 : 0);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnCommand(msg, id, code);
}

int KVWCOverwriteConfirmDialog::OnMessage(zkCMessage* msg)
{
    // Closing the window counts as keeping the entry, the same as Cancel.
    if (msg->message == WM_CLOSE) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Registration --------------------------------------------------------------------------

KVWCRosterRegistDialog::KVWCRosterRegistDialog(zkCWindow* parent)
    : KVWCPictureDialog(parent, MAKEINTRESOURCEA(IDD_TROOP_DEPLOY)),
      m_entries(m_registration.IsTransfer() ? KVWCRosterSource::Transfer
                                            : KVWCRosterSource::MyTroops)
{
    // The bitmap holds two backgrounds, one above the other: the my-troop screen uses rows 0 to
    // 544 and the transfer screen rows 544 to 1088.
    const int d = m_registration.IsTransfer() ? kHeight : 0;
    const RECT part{0, d, kWidth, d + kHeight};
    m_picture = LoadPicture("regist_bg.bmp", &part);
    // A second copy of the same part. The header is drawn into m_picture, while this one stays
    // undrawn in the code here and serves to restore the area under the old figures.
    m_clean = LoadPicture("regist_bg.bmp", &part);
    m_faces = LoadPicture("edit_btn.bmp");
    m_dragByBody = false;
}

KVWCRosterRegistDialog::~KVWCRosterRegistDialog() = default;

// Builds the screen in a fixed order: candidates, controls, then contents. The fill functions at
// the end send messages to the combo box and both lists and latch the sort buttons, so those must
// exist by then.
int KVWCRosterRegistDialog::OnInitDialog()
{
    PlaceCentred(GetParentHandle(), kWidth, kHeight);
    const uint8_t mask = m_registration.CandidateCampMask();
    m_registration.Collect();
    // With no camp or no candidate to offer, the dialog ends with 0 before a control is created,
    // so the control pointers have not been set on this path.
    if (mask == 0 || m_registration.HasNoCandidates()) {
        SetResult(0);
        EndModal();
        return 1;
    }
    m_camp = m_registration.FirstCamp();
    for (int c = 0; c < 8; ++c) {
        m_camps[c] = Add<KVWCEditBtn20x16Button>(c, kFirstCampId + c, 112 + 20 * c, 8);
        // Bit c of the mask stands for camp c: a mask of binary 101 leaves the buttons of camps 0
        // and 2 enabled.
        EnableWindow(m_camps[c]->GetHandle(), (mask & (1u << c)) != 0);
        m_camps[c]->SetLatched(c == m_camp);
    }
    m_combo = Add<zkCComboBox>(kComboId, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    m_combo->CreateAt(92, 32, 180, 160);
    SendMessageA(m_combo->GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(g_game->GetFont(FONT_12)),
                 TRUE);
    for (const KVWCWeaponKindChoice& choice : WeaponKindChoices()) {
        const LRESULT at = SendMessageA(m_combo->GetHandle(), CB_ADDSTRING, 0,
                                        reinterpret_cast<LPARAM>(choice.name));
        // The data goes to the index that CB_ADDSTRING returned, so that name and filter value
        // stay together wherever the combo box placed the item.
        SendMessageA(m_combo->GetHandle(), CB_SETITEMDATA, static_cast<WPARAM>(at), choice.data);
    }
    // Setting the selection by message sends no CBN_SELCHANGE, so the lists are not filled by this
    // line; that happens explicitly further down.
    SendMessageA(m_combo->GetHandle(), CB_SETCURSEL, 0, 0);
    for (int c = 0; c < kRosterSortColumns; ++c) {
        m_candidateSorts[c] =
            Add<KVWCEditBtnIndexedButtonB>(kSortCell[c], kFirstCandidateSortId + c, kSortX[c], 116);
        m_entrySorts[c] =
            Add<KVWCEditBtnIndexedButtonB>(kSortCell[c], kFirstEntrySortId + c, 360 + kSortX[c], 116);
    }
    m_entries.Collect();
    m_candidateList = Add<KVWCRosterListBox>(this, kCandidateListId, 12, 136);
    m_candidateList->CreateInDialog();
    m_entryList = Add<KVWCRosterListBox>(this, kEntryListId, 372, 136);
    m_entryList->CreateInDialog();
    m_register = Add<KVWCEditBtnIndexedButtonB>(6, kRegisterId, 120, 504);
    m_detail = Add<KVWCEditBtnIndexedButtonB>(12, kDetailId, 296, 504);
    m_remove = Add<KVWCEditBtnIndexedButtonB>(7, kRemoveId, 408, 504);
    m_save = Add<KVWCEditBtnIndexedButtonB>(9, kSaveId, 520, 504);
    Add<KVWCEditBtnIndexedButtonB>(10, kCloseId, 632, 504);
    for (int d = 0; d < 6; ++d) {
        m_filters[d] = Add<KVWCEditBtnIndexedButtonB>(d, kFirstFilterId + d, 8 + 44 * d, 60);
        // A latched button means that its height layer is shown. OnCommand() later sets the latch
        // from m_domainMask, so the start state here has to agree with that mask.
        m_filters[d]->SetLatched(true);
    }
    SortCandidates(0, true);
    m_entries.Sort(0, true);
    RefillEntries();
    UpdateButtons();
    DrawHeader();
    SetWindowTextA(m_hwnd, m_registration.IsTransfer() ? "転戦部隊登録" : "マイ部隊登録");
    // The window is shown last, when lists, buttons and header already have their first contents.
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return 1;
}

// The filter value of the chosen weapon type. 0 means no filter, and it is also the answer when
// nothing is selected; other values are the weapon kind plus 1.
int KVWCRosterRegistDialog::ComboData() const
{
    const LRESULT at = SendMessageA(m_combo->GetHandle(), CB_GETCURSEL, 0, 0);
    return at == CB_ERR ? 0
                        : static_cast<int>(SendMessageA(m_combo->GetHandle(), CB_GETITEMDATA,
                                                        static_cast<WPARAM>(at), 0));
}

std::vector<int> KVWCRosterRegistDialog::Selected(int listId) const
{
    std::vector<int> items(kMaxSelection);
    const LRESULT count = SendDlgItemMessageA(m_hwnd, listId, LB_GETSELITEMS, kMaxSelection,
                                              reinterpret_cast<LPARAM>(items.data()));
    // The buffer starts at its full size and is cut to the number of items written. LB_ERR is
    // negative and so gives an empty vector.
    items.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return items;
}

// Builds the view of the chosen camp: row numbers into Candidates(m_camp) that pass both filters,
// then sorted, then mirrored by list items. Call it after a change of camp, layer mask or weapon
// type.
void KVWCRosterRegistDialog::RefillCandidates()
{
    m_candidateView.clear();
    const int data = ComboData();
    const auto& rows = m_registration.Candidates(m_camp);
    for (size_t r = 0; r < rows.size(); ++r) {
        const KVWCTroop& troop = g_game->GetTroop(rows[r].camp, rows[r].troop);
        const KVWCWeapon* weapon = troop.GetWeapon();
        // The null test must stand first, as the other two read the weapon. A domain of 2 is
        // tested with bit 4 of the mask, and a combo value of 5 lets through kind 4.
        if (weapon == nullptr || (m_domainMask & (1u << weapon->GetDomain())) == 0 ||
            (data != 0 && data != weapon->kind + 1)) {
            continue;
        }
        m_candidateView.push_back(static_cast<int>(r));
    }
    // The view was just rebuilt in the order of the candidate rows, so the active column is
    // applied again. This also ends a reversed order, because a reversal is not remembered.
    if (m_candidateSort >= 0) {
        SortCandidates(m_candidateSort, true);
    }
    HWND list = m_candidateList->GetHandle();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < m_candidateView.size(); ++i) {
        // An item carries its view position plus 1, not a row number. The numbers stay as they are
        // when the view is sorted or reversed, so a repaint is enough to show the new order.
        SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i + 1));
    }
    InvalidateRect(list, nullptr, TRUE);
}

// A click on the active column reverses the view. A new column is stored first and handed to
// RefillCandidates(), which calls back with forced set; the column then matches, so the second
// call sorts and the recursion ends there.
void KVWCRosterRegistDialog::SortCandidates(int column, bool forced)
{
    if (column == m_candidateSort && !forced) {
        std::reverse(m_candidateView.begin(), m_candidateView.end());
    } else {
        const bool fresh = column != m_candidateSort;
        m_candidateSort = column;
        if (fresh) {
            RefillCandidates(); // the view of the camp, sorted by the new column
            return;
        }
        const auto& rows = m_registration.Candidates(m_camp);
        const auto comesBefore = [&](const int* a, const int* b) {
            const KVWCRegistrationRow& ra = rows[static_cast<size_t>(*a)];
            const KVWCRegistrationRow& rb = rows[static_cast<size_t>(*b)];
            const bool va = m_registration.IsCandidateValid(ra);
            const bool vb = m_registration.IsCandidateValid(rb);
            // A valid row goes before an invalid one, and the decision falls here, before the
            // troop and weapon of either row are read.
            if (!va || !vb) {
                return va || !vb;
            }
            const KVWCTroop& ta = g_game->GetTroop(ra.camp, ra.troop);
            const KVWCTroop& tb = g_game->GetTroop(rb.camp, rb.troop);
            int64_t left = 0, right = 0;
            switch (column) {
            case 0:
                left = ta.GetWeapon()->kind;
                right = tb.GetWeapon()->kind;
                break;
            case 1:
                left = ta.GetExperienceRank();
                right = tb.GetExperienceRank();
                break;
            case 2:
                return lstrcmpA(ta.name, tb.name) < 0;
            default:
                // The unit count is no part of this key.
                left = static_cast<int64_t>(ExperienceBonusPercent(ta.GetExperienceRank())) *
                       ta.GetWeapon()->price / 100;
                right = static_cast<int64_t>(ExperienceBonusPercent(tb.GetExperienceRank())) *
                        tb.GetWeapon()->price / 100;
                break;
            }
            // Equal keys are ordered by troop number. In the value column a bonus of 120 and a
            // price of 500 give the key 600 for one unit or ten, though the row with ten shows
            // 6000.
            return left != right ? left < right : ta.number < tb.number;
        };
        SelectionSortVector(m_candidateView, comesBefore);
    }
    for (int c = 0; c < kRosterSortColumns; ++c) {
        m_candidateSorts[c]->SetLatched(c == m_candidateSort);
        InvalidateRect(m_candidateSorts[c]->GetHandle(), nullptr, FALSE);
    }
    InvalidateRect(m_candidateList->GetHandle(), nullptr, FALSE);
}

// Reads the entries again before filtering, so that registrations and removals show up. The
// header's figures come from m_entries as well, so DrawHeader() belongs after this call.
void KVWCRosterRegistDialog::RefillEntries()
{
    m_entries.Collect();
    m_entries.Refill(ComboData(), m_domainMask);
    HWND list = m_entryList->GetHandle();
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < m_entries.View().size(); ++i) {
        SendMessageA(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i + 1));
    }
    for (int c = 0; c < kRosterSortColumns; ++c) {
        m_entrySorts[c]->SetLatched(c == m_entries.GetActiveColumn());
        InvalidateRect(m_entrySorts[c]->GetHandle(), nullptr, FALSE);
    }
    InvalidateRect(list, nullptr, TRUE);
}

// Finds the position in the registration's Entries() for an entry number, or -1. The view and the
// registration keep separate orders, so a view position cannot be used as an index there.
int KVWCRosterRegistDialog::EntryRowOf(int entry) const
{
    const auto& rows = m_registration.Entries();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].entry == entry) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

KVWCListRowLook KVWCRosterRegistDialog::DescribeRow(UINT_PTR list, int item) const
{
    const LRESULT data = SendDlgItemMessageA(m_hwnd, static_cast<int>(list), LB_GETITEMDATA, item, 0);
    // Items are numbered from 1, so a value below 1 is no row. An out-of-range item returns the
    // default look, whose valid flag is false.
    if (data == LB_ERR || data < 1) {
        return {};
    }
    if (list == kEntryListId) {
        if (data > static_cast<LRESULT>(m_entries.View().size())) {
            return {};
        }
        const int32_t element = m_entries.View()[static_cast<size_t>(data - 1)];
        KVWCListRowLook look = RosterRowLook(m_entries.Row(element));
        // The mark is kept by the registration, not by the view. The view's element is therefore
        // turned into an entry number and then into a registration row; an entry not found there
        // keeps its normal colour.
        const int row = EntryRowOf(KVWCRosterView::IndexOf(element, m_entries.Source()));
        if (row >= 0 && m_registration.Entries()[static_cast<size_t>(row)].marked) {
            look.colour = kMarkedEntry;
        }
        return look;
    }
    if (data > static_cast<LRESULT>(m_candidateView.size())) {
        return {};
    }
    const KVWCRegistrationRow& row =
        m_registration.Candidates(m_camp)[static_cast<size_t>(m_candidateView[static_cast<size_t>(data - 1)])];
    KVWCListRowLook look;
    if (!m_registration.IsCandidateValid(row)) {
        return look;
    }
    const KVWCTroop& troop = g_game->GetTroop(row.camp, row.troop);
    look.valid = troop.GetWeapon() != nullptr;
    if (!look.valid) {
        return look;
    }
    look.icons = g_game->GetSharedBitmap(SHARED_CATEGORY);
    look.iconRow = row.camp + 1;
    look.iconKind = troop.GetWeapon()->GetIconKind(true);
    look.rank = troop.GetExperienceRank();
    look.name = troop.name;
    look.value = TroopValue(troop);
    look.colour = row.marked ? kMarkedCandidate : kWhite;
    return look;
}

void KVWCRosterRegistDialog::UpdateButtons()
{
    int fresh = 0;
    for (const int item : Selected(kCandidateListId)) {
        // A list item is a view position, and the view gives the candidate row. Rows already
        // marked are left out of the count.
        if (item >= 0 && item < static_cast<int>(m_candidateView.size()) &&
            !m_registration.Candidates(m_camp)[static_cast<size_t>(m_candidateView[static_cast<size_t>(item)])].marked) {
            ++fresh;
        }
    }
    const int entries = static_cast<int>(m_registration.Entries().size());
    // The new rows must fit as a whole: with a limit of 100 and 98 entries, two fresh rows enable
    // the button and three disable it.
    EnableWindow(m_register->GetHandle(), fresh >= 1 && m_registration.Limit() >= fresh + entries);
    EnableWindow(m_remove->GetHandle(),
                 SendMessageA(m_entryList->GetHandle(), LB_GETSELCOUNT, 0, 0) > 0);
    EnableWindow(m_save->GetHandle(), m_registration.IsModified());
    const int list = m_focusedList == 0 ? kCandidateListId : kEntryListId;
    // m_focusedList is 0 for the candidates, 1 for the entries and negative before a selection in
    // either. In the negative case the list picked above is not queried, because the first
    // condition already fails.
    EnableWindow(m_detail->GetHandle(), m_focusedList >= 0 && !Selected(list).empty());
}

void KVWCRosterRegistDialog::DrawHeader()
{
    const RECT area{344, 37, 736, 83};
    // The background is put back first; otherwise the new figures would be drawn on top of the old
    // ones.
    RestoreFromClean(area);
    const KVWCRosterHeader header = m_entries.Header();
    {
        PictureDC picture(m_picture.get());
        DrawRosterHeader(picture.Get(), header, m_registration.Limit(), 378, 42, 66);
    }
    InvalidateRect(m_hwnd, &area, FALSE);
}

void KVWCRosterRegistDialog::RegisterSelected()
{
    std::vector<int> rows;
    for (const int item : Selected(kCandidateListId)) {
        if (item >= 0 && item < static_cast<int>(m_candidateView.size())) {
            rows.push_back(m_candidateView[static_cast<size_t>(item)]);
        }
    }
    const bool roster = m_registration.IsTransfer();
    // The callback runs the modal overwrite question while Register() is at work, and true means
    // overwrite. The time stamp is taken once, so the whole selection gets the same one.
    m_registration.Register(
        m_camp, rows,
        [&](int camp, int index, int entry) {
            KVWCOverwriteConfirmDialog question(this, camp, index, entry, roster);
            return question.Run() == 1;
        },
        KVWCWorldTroopRoster::TimeStamp());
    // A changed mark alters just the colour of a candidate row, so a repaint will do; the number
    // of entries can change, so that list is refilled.
    InvalidateRect(m_candidateList->GetHandle(), nullptr, FALSE);
    RefillEntries();
}

// Works in three steps: selected items become registration rows, the questions are asked per group
// of rows, and one Remove() call takes the accepted ones. The row numbers are positions in
// Entries(), so they must not be kept beyond that call.
void KVWCRosterRegistDialog::RemoveSelected()
{
    std::vector<int> rows;
    for (const int item : Selected(kEntryListId)) {
        if (item >= 0 && item < static_cast<int>(m_entries.View().size())) {
            const int entry = KVWCRosterView::IndexOf(m_entries.View()[static_cast<size_t>(item)],
                                                      m_entries.Source());
            const int row = EntryRowOf(entry);
            if (row >= 0) {
                rows.push_back(row);
            }
        }
    }
    std::vector<int> accepted;
    for (const KVWCRemovalQuestion& question : m_registration.RemovalQuestions(rows)) {
        // Answering No drops the rows of this question alone; the groups of the other questions
        // are still asked about and removed if accepted.
        if (Ask(m_hwnd, question.text.c_str())) {
            accepted.insert(accepted.end(), question.rows.begin(), question.rows.end());
        }
    }
    m_registration.Remove(accepted);
    InvalidateRect(m_candidateList->GetHandle(), nullptr, FALSE);
    RefillEntries();
}

void KVWCRosterRegistDialog::SaveRegistered()
{
    if (Ask(m_hwnd, m_registration.IsTransfer() ? "転戦部隊を保存します。\nよろしいですか？"
                                                 : "マイ部隊を保存します。\nよろしいですか？")) {
        m_registration.Save();
    }
}

void KVWCRosterRegistDialog::Close()
{
    const bool transfer = m_registration.IsTransfer();
    // No at this first question keeps the dialog open. No at the later one still closes it, but
    // without saving.
    if (!Ask(m_hwnd, transfer ? "転戦部隊登録を終了します。\nよろしいですか？"
                              : "マイ部隊登録を終了します。\nよろしいですか？")) {
        return;
    }
    if (m_registration.IsModified() &&
        Ask(m_hwnd, transfer ? "転戦部隊を保存しないで終了しようとしています。\n保存しますか？"
                             : "マイ部隊を保存しないで終了しようとしています。\n保存しますか？")) {
        m_registration.Save();
    }
    // Comes after the optional save, so that the reload follows the last write. It also runs when
    // saving was declined.
    g_game->LoadMyTroops();
    SetResult(1);
    EndModal();
}

void KVWCRosterRegistDialog::ShowTroopDetail()
{
    if (m_focusedList == 0) {
        const std::vector<int> items = Selected(kCandidateListId);
        if (items.empty() || items[0] >= static_cast<int>(m_candidateView.size())) {
            return;
        }
        // The detail window gets the troops of the whole filtered view in their shown order, so
        // its steps follow the list on screen. The window opens on the first selected row.
        std::vector<int> indices;
        for (const int r : m_candidateView) {
            indices.push_back(m_registration.Candidates(m_camp)[static_cast<size_t>(r)].troop);
        }
        const int troop = indices[static_cast<size_t>(items[0])];
        KVWCTroopInfoWindow window(this, m_camp, troop, 0);
        window.SetNavigationList(indices);
        window.DoModal();
    } else if (m_focusedList == 1) {
        const std::vector<int> items = Selected(kEntryListId);
        if (items.empty() || items[0] >= static_cast<int>(m_entries.View().size())) {
            return;
        }
        std::vector<int> indices;
        for (const int32_t e : m_entries.View()) {
            indices.push_back(KVWCRosterView::IndexOf(e, m_entries.Source()));
        }
        KVWCTroopInfoWindow window(this, m_registration.IsTransfer() ? OWNER_WORLD_ROSTER : 9,
                                   indices[static_cast<size_t>(items[0])], 0);
        window.SetNavigationList(indices);
        window.DoModal();
    }
}

int KVWCRosterRegistDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CTLCOLORLISTBOX) {
        // The empty brush keeps the list box from painting a background of its own over the
        // picture on which the rows are drawn.
        msg->result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return 1;
    }
    if (msg->message == WM_CLOSE) {
        Close();
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

int KVWCRosterRegistDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id >= kFirstCampId && id < kFirstCampId + 8) {
        const int camp = id - kFirstCampId;
        // A click on the camp already shown changes nothing. For another camp the old latch is
        // cleared before m_camp changes, as m_camp is the index of that button.
        if (camp != m_camp) {
            m_camps[m_camp]->SetLatched(false);
            InvalidateRect(m_camps[m_camp]->GetHandle(), nullptr, FALSE);
            m_camp = camp;
            m_camps[camp]->SetLatched(true);
            InvalidateRect(m_camps[camp]->GetHandle(), nullptr, FALSE);
            RefillCandidates();
            UpdateButtons();
        }
        return 1;
    }
    if (id >= kFirstFilterId && id < kFirstFilterId + 6) {
        const int d = id - kFirstFilterId;
        // Flips one layer: from 0xFF, button 2 gives 0xFB and a second click gives 0xFF again. The
        // mask applies to both lists, so both are refilled.
        m_domainMask = static_cast<uint8_t>(m_domainMask ^ (1u << d));
        m_filters[d]->SetLatched((m_domainMask & (1u << d)) != 0);
        InvalidateRect(m_filters[d]->GetHandle(), nullptr, FALSE);
        RefillCandidates();
        RefillEntries();
        UpdateButtons();
        return 1;
    }
    if (id >= kFirstCandidateSortId && id < kFirstCandidateSortId + kRosterSortColumns) {
        SortCandidates(id - kFirstCandidateSortId, false);
        return 1;
    }
    if (id >= kFirstEntrySortId && id < kFirstEntrySortId + kRosterSortColumns) {
        m_entries.Sort(id - kFirstEntrySortId, false);
        for (int c = 0; c < kRosterSortColumns; ++c) {
            m_entrySorts[c]->SetLatched(c == m_entries.GetActiveColumn());
            InvalidateRect(m_entrySorts[c]->GetHandle(), nullptr, FALSE);
        }
        // The number of rows is unchanged by a sort, so the items stay and a repaint shows the new
        // order.
        InvalidateRect(m_entryList->GetHandle(), nullptr, FALSE);
        return 1;
    }
    switch (id) {
    case kComboId:
        if (code == CBN_SELCHANGE) {
            RefillCandidates();
            RefillEntries();
            UpdateButtons();
        }
        return 1;
    case kCandidateListId:
        // Remembers which list was used last; the detail button and ShowTroopDetail() take their
        // row from it. A double click acts like the register button, and in the entry list below
        // like the remove button.
        if (code == LBN_SELCHANGE) {
            m_focusedList = 0;
        } else if (code == LBN_DBLCLK) {
            RegisterSelected();
            DrawHeader();
        }
        UpdateButtons();
        return 1;
    case kEntryListId:
        if (code == LBN_SELCHANGE) {
            m_focusedList = 1;
        } else if (code == LBN_DBLCLK) {
            RemoveSelected();
            DrawHeader();
        }
        UpdateButtons();
        return 1;
    case kRegisterId:
        RegisterSelected();
        UpdateButtons();
        DrawHeader();
        return 1;
    case kRemoveId:
        RemoveSelected();
        UpdateButtons();
        DrawHeader();
        return 1;
    case kSaveId:
        SaveRegistered();
        // The save button depends on IsModified(), so its state is read again after saving, also
        // when the question was answered with No.
        UpdateButtons();
        DrawHeader();
        return 1;
    case kDetailId:
        ShowTroopDetail();
        return 1;
    case kCloseId:
    // Escape arrives as IDCANCEL and so passes through the same questions as the close button and
    // WM_CLOSE.
    case IDCANCEL:
        Close();
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}
