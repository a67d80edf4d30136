/// @file
/// The game-start notice, the scenario event dialog, the game-end screen, the event popup and
/// the income report.
#include "ui/notices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign/text_lines.h"
#include "data/camp_queries.h"
#include "data/rule_block.h"
#include "framework/dc.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/picture_tables.h"
#include "game/shared_art.h"
#include "resources/resource.h"
#include "rules/requests.h"
#include "rules/window_requests.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/window_services.h"

// Shows short modal notices by drawing their text straight into a picture that serves as the
// window's face. The constructors load the picture, and OnInitDialog places the window, draws the
// text and starts whatever timers are needed; the message handlers then set a result and end the
// modal loop. Dialogs that change their text keep a second picture, m_clean, to erase the old text
// with. Data and fonts come from g_game, which must exist before a notice is built, and sounds go
// through the main window. This object holds the delays of the two notices that run on timers.
KVWCNoticeTimings g_noticeTimings;

namespace {

// The high byte 2 marks a palette-relative colour, as the PALETTERGB macro makes it; the other
// three bytes are blue, green and red from high to low.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr COLORREF kBlack = 0x02000000;
constexpr COLORREF kCeilingBlue = 0x02F0C800; // palette-relative RGB (0, 200, 240)
// The game-end dialog's minimum and fanfare watch, the event popup's page.
constexpr UINT_PTR kTimer1 = KVWCGameEndDialog::kMinimumTimer;
constexpr UINT_PTR kTimer2 = KVWCGameEndDialog::kFanfareTimer;
// The popup sets and tests kTimer1 in its own code, so the build stops here if its published timer
// id ever becomes a different number.
static_assert(KVWCEventPopup::kPageTimer == kTimer1);

HFONT Font(int index)
{
    return g_game->GetFont(index);
}

// Posts instead of sending, so the caller does not wait for the main window. Without a main window
// the message is dropped, which lets constructors and destructors call this freely.
void PostToMain(UINT message)
{
    if (KVWCMainWindow* main = g_mainWindow) {
        PostMessageA(main->GetHandle(), message, 0, 0);
    }
}

// Owners run from 0 to 8, one more than the eight camps CampName knows. The owner is tested first
// because GetTroopCount is called with it.
bool IsValidTroop(int owner, int index)
{
    return owner >= 0 && owner <= 8 && index >= 0 && index < g_game->GetTroopCount(owner);
}

// A camp outside 0 to 7, such as the -1 used for a missing entry, gives an empty string, so it can
// go straight into a format.
const char* CampName(int camp)
{
    return camp >= 0 && camp < 8 ? g_game->GetCamp(camp).name : "";
}

} // namespace

// Prefers the map window while it is visible and falls back to the main window. The result is null
// when there is no main window.
HWND ReportCentreWindow()
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return nullptr;
    }
    const zkCWindow* map = main->GetMapWindow();
    if (map != nullptr && map->GetHandle() != nullptr && IsWindowVisible(map->GetHandle())) {
        return map->GetHandle();
    }
    return main->GetHandle();
}

// ---- Game-start notice ----------------------------------------------------------------------

KVWCGameStartNotice::KVWCGameStartNotice(zkCWindow* owner) : KVWCPictureDialog(owner)
{
    // The country page of the change-field mode fills the top of the same picture.
    static const RECT kPart{0, 480, 320, 620};
    m_picture = LoadPicture("country.bmp", &kPart);
}

std::string KVWCGameStartNotice::BuildText()
{
    // The colour names of the participating camps are joined with no separator and followed by one
    // fixed ending, all as a single string; OnInitDialog breaks it into lines.
    std::string text;
    for (int camp = 0; camp < 8; ++camp) {
        if (g_game->GetCamp(camp).participation == 1) {
            text += CampColourName(camp);
        }
    }
    return text + "の陣営として参戦します。";
}

int KVWCGameStartNotice::OnInitDialog()
{
    // The size matches the part of the bitmap cut out by the constructor: 320 wide and 620 - 480 =
    // 140 high.
    PlaceCentred(GetParentHandle(), 320, 140);
    const std::string text = BuildText();
    std::string line;
    int position = 0;
    // ExtractTextLine returns the position to continue from, and a negative value ends the loop.
    // Lines hold at most 24 bytes and sit 38 pixels apart, so the second one occupies y 50 to 74.
    for (int k = 0; (position = ExtractTextLine(line, text.c_str(), position, 24)) >= 0; ++k) {
        const RECT box{16, 12 + 38 * k, 304, 36 + 38 * k};
        DrawTextOnPicture(line.c_str(), box, Font(FONT_24), kWhite, DT_LEFT | DT_SINGLELINE);
    }
    zkWindowNew<KVWCCountry104x36Button>(this, 0, 1000, 208, 96);
    WatchGame();
    return 1;
}

int KVWCGameStartNotice::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    // The button created with id 1000 and the Enter key both confirm.
    if (id == 1000 || id == IDOK) {
        SetResult(1);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnCommand(msg, id, code);
}

int KVWCGameStartNotice::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CLOSE) {
        // Unlike the button, closing the window sets no result of its own.
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Scenario event dialog ------------------------------------------------------------------

namespace {

constexpr int kTitleBytes = 38; // the title runs from byte 40 to the message at byte 78
// The constructor and PageLines both depend on this and on kLineBytes; they must break the text in
// the same way or pages would start in the wrong place.
constexpr int kPageLines = 5;
constexpr int kLineBytes = 44;

} // namespace

KVWCScenarioEventDialog::KVWCScenarioEventDialog(zkCWindow* owner, int eventIndex)
    : KVWCPictureDialog(owner), m_event(eventIndex)
{
    const KVWCScenarioEventTable& events = g_game->GetScenarioEvents();
    const KVWCScenarioEvent& record = events.Get(eventIndex);
    // An event with a picture gets 289 extra pixels on the left, and everything else is shifted
    // right by this offset.
    m_offset = record.pictureId != 0 ? 289 : 0;
    // The title may fill its field without a closing zero, so strnlen limits it to the field. The
    // message after it is limited to the rest of the record in the same way.
    m_title.assign(record.text, strnlen(record.text, kTitleBytes));
    const char* message = record.text + kTitleBytes;
    m_text.assign(message, strnlen(message, sizeof(record.text) - kTitleBytes));

    // Pages of five lines of at most 44 bytes; the text beyond five pages is not shown.
    std::string line;
    int position = 0;
    for (int lines = 0; m_pageCount < 5; ++lines) {
        const int start = position;
        position = ExtractTextLine(line, m_text.c_str(), position, kLineBytes);
        if (position < 0) {
            break;
        }
        if (lines % kPageLines == 0) {
            m_pageStarts[m_pageCount++] = start;
        }
    }
    // Without an event picture the left 289 pixels of the bitmap are skipped, leaving a face 479
    // wide; with one, the full 768 are used. OnInitDialog sizes the window to 479 + d to match.
    const RECT face{289 - m_offset, 0, 768, 256};
    m_picture = LoadPicture("event.bmp", &face);
    const RECT pane{309, 0, 768, 256};
    m_clean = LoadPicture("event.bmp", &pane);
}

std::vector<std::string> KVWCScenarioEventDialog::PageLines(int page) const
{
    std::vector<std::string> lines;
    // A page out of range gives no lines, which also covers an event without text.
    if (page < 0 || page >= m_pageCount) {
        return lines;
    }
    std::string line;
    int position = m_pageStarts[page];
    // The lines are extracted again from the stored start. The count is tested first, so no sixth
    // line is read.
    while (static_cast<int>(lines.size()) < kPageLines &&
           (position = ExtractTextLine(line, m_text.c_str(), position, kLineBytes)) >= 0) {
        // The line break stays at the end of an extracted line and is removed before drawing. A
        // blank line is kept as an empty string and still takes up its place on the page.
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

int KVWCScenarioEventDialog::OnInitDialog()
{
    const int d = m_offset;
    PlaceCentred(GetParentHandle(), 479 + d, 256);
    DrawTextOnPicture(m_title.c_str(), RECT{d + 19, 14, d + 740, 36}, Font(FONT_24), kWhite,
                      DT_LEFT | DT_SINGLELINE);
    if (d != 0) {
        // The record may name a picture for which no data is found; the area on the left then
        // keeps the plain face.
        if (const std::vector<uint8_t>* data = g_game->GetScenarioEvents().GetPicture(m_event)) {
            zkCBitmap image;
            image.FromPackedFile(data->data(), static_cast<uint32_t>(data->size()), kNoColour,
                                 kNoColour);
            PictureDC dc(m_picture.get());
            if (dc.Get() != nullptr && !image.IsEmpty()) {
                int w = 0;
                int h = 0;
                image.GetSize(w, h);
                zkCMemoryDC source(dc.Get());
                source.Select(image.GetHandle());
                // The image is cropped, not scaled: beyond 273 by 240 pixels its right and bottom
                // parts are cut off, and a smaller one leaves the face visible around it.
                BitBlt(dc.Get(), 8, 8, std::min(w, 273), std::min(h, 240), source.GetHandle(), 0, 0,
                       SRCCOPY);
            }
        }
    }
    zkWindowNew<KVWCEventPage80x32Button>(this, 0, 1000, d + 119, 208);
    zkWindowNew<KVWCEventPage80x32Button>(this, 1, 1001, d + 219, 208);
    zkWindowNew<KVWCEvent80x32Button>(this, 1, 1002, d + 339, 208);
    // Comes after the three buttons are created, because DrawPage ends by showing or hiding two of
    // them by id.
    DrawPage();
    if (g_game->settings.playSe != 0) {
        if (KVWCMainWindow* main = g_mainWindow) {
            // Sound 17 is stopped again in OnMessage when the window is destroyed.
            main->PlaySoundEffect(17);
        }
    }
    WatchGame();
    return 1;
}

void KVWCScenarioEventDialog::UpdatePageButtons()
{
    // The back button is hidden on the first page and the forward button on the last, so an event
    // with one page or none shows neither.
    ShowWindow(GetDlgItem(m_hwnd, 1000), m_page > 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(m_hwnd, 1001), m_page < m_pageCount - 1 ? SW_SHOW : SW_HIDE);
}

void KVWCScenarioEventDialog::DrawPage()
{
    const int d = m_offset;
    // The text is part of the picture, so the old page has to be covered before the new one is
    // drawn, or both would show on top of each other.
    if (m_picture != nullptr && m_clean != nullptr) {
        // The pane under the title, cleared to the face as drawn.
        m_picture->CopyFrom(d + 20, 54, *m_clean, RECT{20, 54, 459, 256});
    }
    const std::vector<std::string> lines = PageLines(m_page);
    for (size_t k = 0; k < lines.size(); ++k) {
        // Lines are 30 pixels apart: the fifth starts at 54 + 120 = 174 and ends at 194, above the
        // buttons at 208.
        const int top = 54 + 30 * static_cast<int>(k);
        DrawTextOnPicture(lines[k].c_str(), RECT{d + 19, top, d + 470, top + 20}, Font(FONT_20),
                          kWhite, DT_LEFT | DT_SINGLELINE);
    }
    UpdatePageButtons();
    // Only the pane below the title is repainted, so the event picture and the title stay
    // untouched.
    RECT dirty{d, 54, d + 478, 256};
    InvalidateRect(m_hwnd, &dirty, TRUE);
}

int KVWCScenarioEventDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case 1000:
        // The limits are tested again here, so a command that arrives while its button is hidden
        // leaves the page in range.
        if (m_page > 0) {
            --m_page;
            DrawPage();
        }
        return 1;
    case 1001:
        if (m_page < m_pageCount - 1) {
            ++m_page;
            DrawPage();
        }
        return 1;
    case 1002:
    case IDOK:
        SetResult(1);
        EndModal();
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}

int KVWCScenarioEventDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CLOSE) {
        // Closing gives 0 and the confirm button gives 1, so the caller can tell them apart.
        SetResult(0);
        EndModal();
        return 1;
    }
    // Handled on destruction, so the sound stops however the dialog was ended. The message still
    // goes on to the base class.
    if (msg->message == WM_DESTROY) {
        if (KVWCMainWindow* main = g_mainWindow) {
            main->StopSound(17);
        }
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Game-end dialog ------------------------------------------------------------------------

namespace {

struct EndLine {
    const char* particle;
    const char* second;
};
// Indexed by the end code, so the order must stay as it is. The particle is joined to the camp's
// name for the first line: code 3 gives the name followed by "が", with "降伏しました。" below it.
const EndLine kEndLines[8] = {
    {"の", "首都が制圧されました。"},           {"の", "部隊が全滅しました。"},
    {"が", "勝利条件を達成しました。"},         {"が", "降伏しました。"},
    {"の", "司令部が制圧されました。"},         {"は", "勝利条件を達成できません。"},
    {"は", "全ての重要拠点を制圧されました。"}, {"は", "全ての重要部隊を撃破されました。"},
};

} // namespace

// Codes outside 0 to 7 are stored as 0, so the picture and the text agree. Code 2 loads
// end_s03.bmp, and codes 4 to 7 share end_s05.bmp.
KVWCGameEndDialog::KVWCGameEndDialog(zkCWindow* owner, int camp, int code)
    : KVWCPictureDialog(owner), m_camp(camp), m_code(code < 0 || code > 7 ? 0 : code)
{
    char name[16];
    std::snprintf(name, sizeof name, "end_s0%d.bmp", PictureNumber(m_code));
    m_picture = LoadPicture(name);
}

int KVWCGameEndDialog::PictureNumber(int code)
{
    // Codes 0 to 3 have a picture each, numbered from 1; other values share picture 5.
    return code >= 0 && code <= 3 ? code + 1 : 5;
}

void KVWCGameEndDialog::BuildLines(const char* camp, int code, std::string& first,
                                   std::string& second)
{
    // The code is limited here too, because it arrives as an argument and need not be the one the
    // constructor corrected.
    const EndLine& line = kEndLines[code < 0 || code > 7 ? 0 : code];
    first = std::string(camp) + line.particle;
    second = line.second;
}

int KVWCGameEndDialog::OnInitDialog()
{
    PlaceCentred(GetParentHandle(), 456, 400);
    std::string first;
    std::string second;
    BuildLines(CampName(m_camp), m_code, first, second);
    const UINT centred = DT_CENTER | DT_SINGLELINE;
    // The black copies are drawn first, 4 pixels to the right and below, so that the white text on
    // top gets a shadow. Drawn the other way round, the black would cover the white.
    DrawTextOnPicture(first.c_str(), RECT{28, 328, 435, 351}, Font(FONT_24), kBlack, centred);
    DrawTextOnPicture(second.c_str(), RECT{28, 364, 435, 387}, Font(FONT_24), kBlack, centred);
    DrawTextOnPicture(first.c_str(), RECT{24, 324, 431, 347}, Font(FONT_24), kWhite, centred);
    DrawTextOnPicture(second.c_str(), RECT{24, 360, 431, 383}, Font(FONT_24), kWhite, centred);
    PostToMain(WMU_PLAY_FANFARE);
    // The first timer sets the shortest time before the dialog can close by itself; when it fires,
    // OnMessage starts the second one, which polls for the end of the fanfare.
    SetTimer(m_hwnd, kTimer1, g_noticeTimings.endMinimum, nullptr);
    WatchGame();
    return 1;
}

int KVWCGameEndDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_TIMER:
        if (msg->wParam == kTimer1) {
            // A window timer keeps firing until it is killed, so the minimum is stopped before
            // polling starts.
            KillTimer(m_hwnd, kTimer1);
            m_waiting = true;
            SetTimer(m_hwnd, kTimer2, g_noticeTimings.endPoll, nullptr);
            return 1;
        }
        if (msg->wParam == kTimer2) {
            KVWCGame* game = g_game;
            // Without a game nothing can be asked about the sound, and the dialog closes at the
            // first poll.
            if (!m_waiting ||
                (game != nullptr && game->GetWindowRequests().IsSoundPlaying(1))) {
                return 1; // never before the minimum, nor while the fanfare plays
            }
            KillTimer(m_hwnd, kTimer2);
            SetResult(1);
            EndModal();
            return 1;
        }
        break;
    // A click closes the dialog at once, without waiting for the minimum time or the fanfare. The
    // non-client messages cover clicks on the frame.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        SetResult(1);
        EndModal();
        return 1;
    case WM_CLOSE:
        EndModal();
        return 1;
    // Each way out ends here, so the timers and the fanfare are stopped after a click as well as
    // after a timeout. Killing a timer that is not running does no harm.
    case WM_DESTROY:
        KillTimer(m_hwnd, kTimer1);
        KillTimer(m_hwnd, kTimer2);
        PostToMain(WMU_END_FANFARE);
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Event popup ----------------------------------------------------------------------------

namespace {

// Indexed by the event kind. Kinds 13 and 14 are format strings for a camp's name and continue on
// a second line; the others are complete sentences.
const char* const kEventLines[17] = {
    "燃料切れで墜落しました。",
    "増援部隊が到着しました。",
    "民間人を目標地点に輸送しました。",
    "民間人を目標地点に輸送しました。",
    "避難目標地点に到着しました。",
    "誤射が発生しました。",
    "敵部隊に遭遇しました。",
    "敵部隊の迎撃に遇いました。",
    "輸送目標地点に到着しました。",
    "オート移動で移動できませんでした。",
    "オート追尾目標部隊を見失いました。",
    "地雷を除去しました。",
    "機雷を除去しました。",
    "%s陣営が",
    "%s陣営のミサイルが",
    "地雷原に進入しました。",
    "機雷原に進入しました。",
};

bool IsCampKind(int kind)
{
    // For these two kinds the entries are camp numbers, shown together on one page. For the other
    // kinds they are packed troop references, shown one at a time.
    return kind == 13 || kind == 14;
}

} // namespace

KVWCEventPopup::KVWCEventPopup(zkCWindow* owner, int kind, const std::vector<int32_t>& entries)
    : KVWCPictureDialog(owner, MAKEINTRESOURCEA(IDD_EVENT_POPUP)), m_kind(kind), m_entries(entries)
{
    // Paired with the closing message posted by the destructor, so the main window is told about
    // both ends of the popup's life.
    PostToMain(WMU_EVENT_POPUP_OPENED);
    m_picture = LoadPicture("event_s.bmp");
    if (m_picture == nullptr) {
        // The texts show without the picture.
        m_picture = BlankPicture(284, 56);
        m_clean = BlankPicture(284, 56);
    } else if (!IsCampKind(kind) && m_entries.size() > 1) {
        // A clean copy is needed only when the popup will be redrawn for a further entry. Camp
        // kinds and single entries are drawn once and do without it.
        m_clean = LoadPicture("event_s.bmp");
    }
    m_dragByBody = false;
}

KVWCEventPopup::~KVWCEventPopup()
{
    PostToMain(WMU_EVENT_POPUP_CLOSED);
}

std::string KVWCEventPopup::FirstLine(int kind, const char* firstCamp)
{
    if (kind < 0 || kind > 16) {
        return "";
    }
    // Only the two camp kinds pass through snprintf; the other sentences are returned as they
    // stand, and firstCamp is ignored for them.
    if (!IsCampKind(kind)) {
        return kEventLines[kind];
    }
    char text[96];
    std::snprintf(text, sizeof text, kEventLines[kind], firstCamp);
    return text;
}

void KVWCEventPopup::DrawEntry()
{
    if (m_picture == nullptr) {
        return;
    }
    // Wipes the previous entry's icon and text. Without a clean copy there is one drawing and
    // nothing to wipe.
    if (m_clean != nullptr) {
        RestoreFromClean(RECT{0, 0, 284, 56});
    }
    const UINT left = DT_LEFT | DT_SINGLELINE;
    if (IsCampKind(m_kind)) {
        // The first entry is the acting camp of the sentence and the second is the camp whose
        // territory is named. A missing entry becomes -1, for which CampName gives an empty name.
        const int first = m_entries.size() > 0 ? m_entries[0] : -1;
        const int second = m_entries.size() > 1 ? m_entries[1] : -1;
        char line2[96];
        std::snprintf(line2, sizeof line2, "%s陣営領に%s", CampName(second),
                      m_kind == 13 ? "進入しました。" : "着弾しました。");
        DrawTextOnPicture(FirstLine(m_kind, CampName(first)).c_str(), RECT{12, 14, 272, 28},
                          Font(FONT_12), kWhite, left);
        DrawTextOnPicture(line2, RECT{12, 29, 272, 43}, Font(FONT_12), kWhite, left);
        return;
    }
    // An entry packs the owner in its low 16 bits and the troop index in the high 16: 0x00050002
    // is troop 5 of owner 2. With no entry the word is -1, and the sentence is drawn without icon
    // or name.
    const int32_t word = m_entry < static_cast<int>(m_entries.size()) ? m_entries[m_entry] : -1;
    const int owner = word & 0xFFFF;
    const int index = (word >> 16) & 0xFFFF;
    const int x = m_kind == 0 || m_kind == 1 ? 48 : 46;
    const int right = m_kind == 0 ? 216 : m_kind == 1 ? 258 : 286;
    if (word >= 0 && IsValidTroop(owner, index)) {
        const KVWCTroop& troop = g_game->GetTroop(owner, index);
        {
            // The inner block releases the picture's device context before the name is drawn,
            // since a bitmap can be selected into only one memory context at a time.
            PictureDC dc(m_picture.get());
            zkCDC drawing;
            drawing.AttachNoReset(dc.Get());
            g_game->DrawUnitIcon(drawing, 12, 12, owner, troop.weaponId, 1);
        }
        DrawTextOnPicture(troop.name, RECT{x, 29, 272, 43}, Font(FONT_12), kWhite, left);
    }
    DrawTextOnPicture(FirstLine(m_kind, "").c_str(), RECT{x, 14, right, 28}, Font(FONT_12), kWhite,
                      left);
}

int KVWCEventPopup::OnInitDialog()
{
    RECT client{0, 0, 0, 0};
    if (HWND owner = GetParentHandle()) {
        ::GetClientRect(owner, &client);
    }
    // Centres the 284 by 56 popup on the owner's client area: 800 by 600 gives (258, 272), which
    // is then converted to screen coordinates.
    POINT at{(client.right - 284) / 2, (client.bottom - 56) / 2};
    if (HWND owner = GetParentHandle()) {
        ClientToScreen(owner, &at);
    }
    DrawEntry();
    MoveIntoWorkArea(at.x, at.y, 284, 56, 1, false);
    SetTimer(m_hwnd, kTimer1, g_noticeTimings.eventPage, nullptr);
    WatchGame();
    return 1;
}

void KVWCEventPopup::Advance()
{
    // The last entry, an empty list and the camp kinds have no further page, so the popup ends
    // with result 1. m_closedByUser is set on this path whether a click or the timer led here;
    // WM_CLOSE does not set it.
    if (IsCampKind(m_kind) || m_entries.empty() ||
        m_entry >= static_cast<int>(m_entries.size()) - 1) {
        m_closedByUser = 1;
        SetResult(1);
        EndModal();
        return;
    }
    // The timer is restarted for the new entry. If it kept running, a click shortly before it
    // fired would leave the next entry on screen for just a moment.
    KillTimer(m_hwnd, kTimer1);
    ++m_entry;
    DrawEntry();
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // Paints at once instead of waiting for the queue to run empty, so the new entry's time starts
    // when it is visible.
    UpdateWindow(m_hwnd);
    SetTimer(m_hwnd, kTimer1, g_noticeTimings.eventPage, nullptr);
}

int KVWCEventPopup::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_TIMER:
        if (msg->wParam == kTimer1) {
            Advance();
            return 1;
        }
        break;
    // Either mouse button does the same as the timer: next entry, or close after the last.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        Advance();
        return 1;
    case WM_MOVING:
        // Corrects the drag rectangle in place; the TRUE result tells Windows that the message was
        // handled.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return 1;
    case WM_CLOSE:
        SetResult(0);
        EndModal();
        return 1;
    case WM_DESTROY:
        KillTimer(m_hwnd, kTimer1);
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

// ---- Income report --------------------------------------------------------------------------

KVWCIncomeReportDialog::KVWCIncomeReportDialog(zkCWindow* owner) : KVWCPictureDialog(owner)
{
    // The old value is kept and put back by the destructor, so a hover panel that was already
    // switched off stays off after the report.
    m_savedHover = g_game->hoverPanelAllowed;
    g_game->hoverPanelAllowed = 0;
    const RECT face{0, 0, 264, 168};
    m_picture = LoadPicture("income.bmp", &face);
}

KVWCIncomeReportDialog::~KVWCIncomeReportDialog()
{
    // The game is looked up again because it may be gone by the time the dialog is destroyed.
    if (KVWCGame* game = g_game) {
        game->hoverPanelAllowed = m_savedHover;
    }
}

int KVWCIncomeReportDialog::OnInitDialog()
{
    // Centred on the map when it is visible, not on the owner passed to the constructor.
    PlaceCentred(ReportCentreWindow(), 264, 168);
    KVWCGame& game = *g_game;
    const int camp = game.GetProgress().actingCamp;
    // An acting camp outside 0 to 7 falls back to camp 0, which keeps the reference valid.
    const KVWCCamp& record = game.GetCamp(camp >= 0 && camp < 8 ? camp : 0);
    const UINT right = DT_RIGHT | DT_SINGLELINE;
    char text[32];
    // The amount comes from a global, so it must be set before the report is opened; the funds
    // below are read from the camp when the window is built.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(g_incomeReportAmount));
    DrawTextOnPicture(text, RECT{96, 12, 216, 24}, Font(FONT_12), kWhite, right);
    std::snprintf(text, sizeof text, "%u", record.funds);
    // Funds that equal the camp's ceiling are shown in blue instead of white.
    DrawTextOnPicture(text, RECT{72, 36, 192, 48}, Font(FONT_12),
                      record.funds == record.fundsCeiling ? kCeilingBlue : kWhite, right);
    // The market level is shown as a percentage only under the market price rule; without it the
    // field shows two dashes.
    if (game.GetRuleOption(RULE_MARKET_PRICE) != 0) {
        std::snprintf(text, sizeof text, "%d%%", record.marketLevel);
    } else {
        std::snprintf(text, sizeof text, "--");
    }
    DrawTextOnPicture(text, RECT{108, 60, 228, 72}, Font(FONT_12), kWhite, right);
    zkWindowNew<KVWCIncomeButton>(this, 0, 1000, 144, 128);
    WatchGame();
    return 1;
}

int KVWCIncomeReportDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id == 1000 || id == IDOK) {
        SetResult(1);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnCommand(msg, id, code);
}

int KVWCIncomeReportDialog::OnMessage(zkCMessage* msg)
{
    // A right click, on the frame too, dismisses the report with result 0, while the button and
    // Enter give 1.
    if (msg->message == WM_CLOSE || msg->message == WM_RBUTTONDOWN ||
        msg->message == WM_NCRBUTTONDOWN) {
        SetResult(0);
        EndModal();
        return 1;
    }
    return KVWCPictureDialog::OnMessage(msg);
}

void RunIncomeReport()
{
    // The dialog lives on the stack and DoModal returns when it has ended, so the destructor
    // restores the hover panel setting before this function returns.
    KVWCIncomeReportDialog report(g_mainWindow);
    report.DoModal();
}
