/// @file
/// Tutorial dialog.
#include "ui/tutorial_dialog.h"

#include <cstring>

#include "campaign/campaign_file.h"
#include "data/data_path.h"
#include "framework/game_widgets.h"
#include "framework/error.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "ui/window_services.h"

// Lists the tutorial maps and lets the player pick one to play. The constructor gathers the
// entries, and OnInitDialog sizes the window to their number and builds one label per entry.
// Entry, label and control id share one index, so the list must not be reordered once the rows
// exist. A click reaches OnCommand, which selects through Choose and, on a double click or the
// start button, ends the dialog through Finish. Callers should ask IsChosen before using the
// index, because leaving by cancel or the close box does not reset it.
KVWCTutorialDialog::KVWCTutorialDialog(zkCWindow* owner, int x, int y)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_CAPTION_FRAME), owner), m_x(x), m_y(y)
{
    try {
        KVWCScenarioCatalogue catalogue(false);
        catalogue.CollectScenarioMaps(m_entries);
    } catch (zkCError* error) {
        delete error; // no catalogue: no tutorials
    }
    std::vector<KVWCScenarioMapEntry> described;
    for (KVWCScenarioMapEntry& entry : m_entries) {
        // Maps without a text are dropped. Moving the others out leaves m_entries with emptied
        // elements until the swap below.
        if (!entry.text.empty()) {
            described.push_back(std::move(entry));
        }
    }
    m_entries.swap(described);
    // Row ids start at 1002, so 21 rows end at 1022. One more would take 1023, the id of the close
    // button, and OnCommand tests the rows first.
    if (m_entries.size() > kMaxRows) {
        m_entries.resize(kMaxRows);
    }
}

KVWCTutorialDialog::~KVWCTutorialDialog() = default;

int KVWCTutorialDialog::OnInitDialog()
{
    HWND hwnd = GetHandle();
    const int n = static_cast<int>(m_entries.size());
    // Each row takes 26 pixels. Five rows give a client height of 176: the last row starts at 112
    // and the buttons at 146.
    const SIZE outer = OuterSizeForClient(hwnd, 314, 26 * n + 46);
    POINT at = {m_x, m_y};
    // Without a parent the position is taken as screen coordinates.
    if (HWND owner = GetParentHandle()) {
        ClientToScreen(owner, &at);
    }
    MoveIntoWorkArea(at.x, at.y, outer.cx, outer.cy);
    SetWindowTextA(hwnd, "ヴァルメリア２００７チュートリアル");
    const char* const texts[3] = {"ｹﾞｰﾑ開始", "ｹﾞｰﾑ再開", "閉じる"};
    const int ids[3] = {kStartId, kResumeId, kCloseId};
    const int xs[3] = {8, 96, 226};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = std::make_unique<zkCButton>(this, ids[i], WS_TABSTOP);
        m_buttons[i]->CreateWithText(texts[i], xs[i], 16 + 26 * n, 80, 22);
        if (KVWCGame* game = g_game) {
            SendMessageA(m_buttons[i]->GetHandle(), WM_SETFONT,
                         reinterpret_cast<WPARAM>(game->GetFont(FONT_14)), FALSE);
        }
    }
    // Nothing is selected yet; Choose enables the start button.
    EnableWindow(m_buttons[0]->GetHandle(), FALSE);
    EnableWindow(m_buttons[1]->GetHandle(), FALSE);
    for (int i = 0; i < n; ++i) {
        auto row = std::make_unique<KVWCTextLabel>(this, kFirstRowId + i, 8, 8 + 26 * i,
                                                   BS_OWNERDRAW | BS_NOTIFY);
        // set.info points into this buffer, so it must live until the style bytes have been read.
        // Each row gets a fresh one.
        std::vector<uint8_t> info(kCampaignInfoSize, 0);
        KVWCCampaignMapSet set;
        set.info = info.data();
        std::string path;
        BuildDataPath(path, m_entries[i].playFile.c_str(), DATA_PATH_TUTORIAL);
        // A map file that cannot be read only costs its row the style; the row is still listed
        // with a default one.
        if (KVWCCampaignFile(&set).Read(path.c_str()) == 1) {
            row->SetStyle(info[2487], info[2488]);
        } else {
            row->SetStyle(4, 0);
        }
        row->SetText(m_entries[i].name.c_str());
        row->Render();
        m_rows.push_back(std::move(row));
    }
    return 1;
}

void KVWCTutorialDialog::Choose(int index)
{
    m_chosen = index;
    EnableWindow(m_buttons[0]->GetHandle(), m_chosen != -1);
    EnableWindow(m_buttons[1]->GetHandle(), FALSE);
}

void KVWCTutorialDialog::Finish(bool resume)
{
    // Also covers the initial -1, so the dialog stays open until a row is chosen.
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_entries.size())) {
        return;
    }
    m_resume = resume;
    m_result = true;
    SetResult(IDOK);
    EndModal();
}

int KVWCTutorialDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id >= kFirstRowId && id < kFirstRowId + static_cast<int>(m_rows.size())) {
        // The code is not tested before this, so any notification from a row selects it. Selecting
        // first also gives Finish a valid index on a double click.
        Choose(id - kFirstRowId);
        if (code == BN_DOUBLECLICKED) {
            Finish(false);
        }
        return 1;
    }
    switch (id) {
    case kStartId:
        Finish(false);
        return 1;
    case kResumeId:
        Finish(true);
        return 1;
    case kCloseId:
    case IDCANCEL:
        m_result = false;
        SetResult(IDCANCEL);
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnCommand(msg, id, code);
    }
}

int KVWCTutorialDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_MOVING:
        // With WM_MOVING, lParam points at the drag rectangle, and changing it in place moves the
        // window accordingly.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        return 1;
    case WM_CLOSE:
        m_result = false;
        SetResult(IDCANCEL);
        EndModal();
        return 1;
    default:
        return zkCModalDialog::OnMessage(msg);
    }
}
