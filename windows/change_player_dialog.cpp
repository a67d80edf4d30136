/// @file
/// The change-player dialog.
#include "windows/change_player_dialog.h"

#include "framework/control.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "windows/info_window_frame.h"

namespace {

// Builds one choice box per camp on a bitmap and writes the choices back when the user confirms.
// PlayerChoiceOf turns a camp's state into the box contents, and ParticipationOfChoice is its
// inverse for enabled boxes. OnInitDialog draws the captions into the picture and creates the
// controls; the camp records stay untouched until OK runs Store, so leaving any other way needs no
// undo. The dialog result is 1 after OK and 0 otherwise.
constexpr const char* kPlacementName = "ChangePlayer";
constexpr int kFirstCombo = 1008;
constexpr int kOk = 1006;
constexpr int kCancel = 1007;

// Camps stand in two rows of four, so the column repeats after four camps: camp 5 gets 107 + 124 *
// 1 = 231, the same x as camp 1.
int ColumnX(int camp)
{
    return 107 + 124 * (camp % 4);
}

} // namespace

KVWCPlayerChoice PlayerChoiceOf(int participation, bool inGame)
{
    // Tested before inGame, so a camp that does not take part shows this text whatever its in-play
    // state is.
    if (participation == PARTICIPATION_NONE) {
        return {{"不参戦"}, 0, false};
    }
    if (!inGame) {
        return {{"滅亡"}, 0, false};
    }
    // The item order is a contract with ParticipationOfChoice: index 0 is the person, index 1 the
    // computer.
    return {{"USER", "COMP"}, participation == PARTICIPATION_PERSON ? 0 : 1, true};
}

// Any index other than 0 becomes the computer, CB_ERR (-1) included, so the caller has to filter
// that out first.
uint8_t ParticipationOfChoice(int selected)
{
    return selected == 0 ? PARTICIPATION_PERSON : PARTICIPATION_COMPUTER;
}

KVWCChangePlayerDialog::KVWCChangePlayerDialog(zkCWindow* owner) : KVWCPictureDialog(owner)
{
    m_picture = LoadPicture("changeplayer.bmp");
}

int KVWCChangePlayerDialog::OnInitDialog()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        SetResult(0);
        EndModal();
        return 1;
    }
    // The centred position has to be in force before GetWindowRect reads it, because that
    // rectangle is the default handed to ReadInfoWindowRect.
    PlaceCentred(GetParentHandle(), kClientWidth, kClientHeight);
    RECT placed{};
    GetWindowRect(m_hwnd, &placed);
    const RECT stored = ReadInfoWindowRect(kPlacementName, placed, false);
    MoveIntoWorkArea(stored.left, stored.top, stored.right - stored.left,
                     stored.bottom - stored.top, 1, false);

    HFONT labelFont = game->GetFont(FONT_14);
    for (int block = 0; block < 2; ++block) {
        const char* labels[3] = {"国      色", "陣  営  名", "参  戦  者"};
        const int tops[3] = {6, 29, 50};
        for (int i = 0; i < 3; ++i) {
            const int y = tops[i] + 69 * block;
            DrawTextOnPicture(labels[i], RECT{4, y, 104, y + 14}, labelFont, PALETTERGB(0, 0, 0),
                              DT_CENTER | DT_SINGLELINE);
        }
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game->GetCamp(camp);
        // Camps that do not take part get no name in the picture but still get a box, which is
        // disabled.
        if (record.participation != PARTICIPATION_NONE) {
            const int y = 27 + 69 * (camp / 4);
            DrawTextOnPicture(record.name, RECT{ColumnX(camp), y, ColumnX(camp) + 122, y + 14},
                              labelFont, PALETTERGB(255, 255, 255), DT_CENTER | DT_SINGLELINE);
        }
        auto* combo = zkWindowNew<zkCComboBox>(this, kFirstCombo + camp,
                                               CBS_DROPDOWNLIST | WS_VSCROLL | WS_BORDER |
                                                   WS_TABSTOP);
        // The height of a drop-down combo box includes its opened list, hence 64 pixels for a
        // one-line field.
        combo->CreateAt(ColumnX(camp), 46 + 69 * (camp / 4), 122, 64);
        HWND box = combo->GetHandle();
        SetWindowLongA(box, GWL_EXSTYLE, GetWindowLongA(box, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(game->GetFont(FONT_12)), FALSE);
        const KVWCPlayerChoice choice = PlayerChoiceOf(record.participation, record.inPlay == 1);
        for (const char* item : choice.items) {
            SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(choice.selected), 0);
        EnableWindow(box, choice.enabled ? TRUE : FALSE);
    }
    const struct {
        int id;
        const char* text;
        int x;
    } buttons[] = {{kOk, "OK", 398}, {kCancel, "ｷｬﾝｾﾙ", 504}};
    for (const auto& b : buttons) {
        HWND button = CreateWindowExA(0, "Button", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                      b.x, 140, 96, 24, m_hwnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)),
                                      GetModuleHandleA(nullptr), nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), FALSE);
    }
    // The captions went into the picture, not onto the screen, so the client area has to be
    // painted anew to show them.
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return 1;
}

void KVWCChangePlayerDialog::Store()
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return;
    }
    for (int camp = 0; camp < kCampCount; ++camp) {
        KVWCCamp& record = game->GetCamp(camp);
        // The same test that disables a box in PlayerChoiceOf. Without it the lone item of a
        // disabled box, at index 0, would be read as "USER" and turn an eliminated camp into a
        // person's.
        if (record.participation == PARTICIPATION_NONE || record.inPlay != 1) {
            continue;
        }
        const LRESULT selected = SendDlgItemMessageA(m_hwnd, kFirstCombo + camp, CB_GETCURSEL, 0, 0);
        if (selected != CB_ERR) {
            record.participation = ParticipationOfChoice(static_cast<int>(selected));
        }
    }
}

int KVWCChangePlayerDialog::OnCommand(zkCMessage*, uint16_t id, uint16_t)
{
    switch (id) {
    // IDOK and IDCANCEL are what the dialog keyboard handling sends for Enter and Escape, so the
    // keys act like the two buttons.
    case kOk:
    case IDOK:
        // Store reads the selections out of the combo boxes, so it has to run while they still
        // exist, before EndModal.
        Store();
        SetResult(1);
        EndModal();
        return 1;
    case kCancel:
    case IDCANCEL:
        SetResult(0);
        EndModal();
        return 1;
    default:
        return 0;
    }
}

int KVWCChangePlayerDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        SetResult(0);
        EndModal();
        return 1;
    case WM_DESTROY:
        // Saved while the window handle is still valid, under the name OnInitDialog reads; the
        // message then goes on to the base class.
        SavePlacement(kPlacementName);
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}
