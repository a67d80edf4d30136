/// @file
/// The briefing dialog.
#include "campaign/briefing_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "campaign/briefing_view.h"
#include "campaign/text_lines.h"
#include "data/data_path.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/game_widgets.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/picture_tables.h"
#include "game/shared_art.h"
#include "game/shared_queries.h"
#include "ui/main_window.h"
#include "windows/map_setting_dialog.h"
#include "windows/map_setting_list_dialog.h"

namespace {

// Runs the modal briefing by pairing a page navigator with one off-screen 640 × 680 picture. The
// constructor reads the scenario texts, cuts them into pages and gives the page counts to the
// navigator; OnInitDialog then creates the controls, the mini-map and the optional scrolling view,
// and draws the first page. Buttons and Enter go through OnCommand to the navigator, whose outcome
// makes Navigate rebuild the page or close the dialog. BuildPage copies a clean face onto the
// working picture before drawing, so nothing of the previous page stays under the new text. A
// timer repaints the mini-map's blinking marks, and the dialog's result is 1 for start and 0 for
// cancel.
constexpr COLORREF kBlack = 0x02000000;
// The 0x02 high byte marks a palette-relative COLORREF, as the PALETTERGB macro makes it; Blink
// builds its greys the same way.
constexpr COLORREF kWhite = 0x02FFFFFF;
constexpr UINT_PTR kBlinkTimer = 1;
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 680;
// The mini-map is at most this many pixels each way. PlaceMiniMap centres a smaller one in the
// box, and Blink invalidates just the box.
constexpr int kMiniBox = 128;
constexpr int kMiniLeft = 20;
constexpr int kMiniTop = 134;

// A camp's button has the id ID_FIRST_CAMP + camp, so 1004 to 1011 belong to the eight camps and a
// new button must take an id outside that range.
enum ButtonId : int {
    ID_BACK = 1000,
    ID_NEXT = 1001,
    ID_START = 1002,
    ID_MAP_SETTINGS = 1003,
    ID_FIRST_CAMP = 1004,
};

/// A copy of @p source as a new bitmap of the same size (null for null).
std::unique_ptr<zkCBitmap> CopyOf(const zkCBitmap* source)
{
    // An empty bitmap counts as none as well, so the constructor falls back to a blank picture in
    // both cases.
    if (source == nullptr || source->IsEmpty()) {
        return nullptr;
    }
    int w = 0;
    int h = 0;
    source->GetSize(w, h);
    auto copy = std::make_unique<zkCBitmap>();
    // The screen's DC gives the copy the display's colour format. It comes from GetDC, so it has
    // to be released rather than deleted.
    HDC screen = GetDC(nullptr);
    copy->CreateCompatible(screen, w, h);
    ReleaseDC(nullptr, screen);
    copy->CopyFrom(0, 0, *source, RECT{0, 0, w, h});
    return copy;
}

// Does nothing when the dialog has no control of that id. SW_SHOWNA shows the control without
// activating it, so the focus stays where it is until UpdateButtons moves it.
void ShowControl(zkCWindow* dialog, int id, bool shown)
{
    if (HWND control = GetDlgItem(dialog->GetHandle(), id)) {
        ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
    }
}

// FillRect leaves out the right and bottom edges, so exactly size × size pixels are painted. The
// brush is made per call and must be deleted here, or every blink would leak a GDI handle.
void FillSquare(HDC dc, int x, int y, int size, COLORREF colour)
{
    RECT r{x, y, x + size, y + size};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

} // namespace

// ---- Shared drawing ---------------------------------------------------------------------------

void FitPicture(HDC target, const zkCBitmap& picture, int dx, int dy)
{
    int w = 0;
    int h = 0;
    picture.GetSize(w, h);
    bool stretch = false;
    // FitPictureRect decides both the place and whether scaling is needed; the shift is added
    // afterwards and so does not influence the fit.
    RECT r = FitPictureRect(w, h, stretch);
    OffsetRect(&r, dx, dy);
    zkCDC dc;
    dc.AttachNoReset(target);
    if (stretch) {
        SetStretchBltMode(target, HALFTONE);
        // Win32 asks for the brush origin to be set again after choosing HALFTONE, otherwise the
        // brush can be misaligned.
        SetBrushOrgEx(target, 0, 0, nullptr);
        dc.StretchBitmap(r, picture, RECT{0, 0, w, h});
    } else {
        dc.DrawBitmap(r.left, r.top, picture, RECT{0, 0, w, h});
    }
}

void DrawOutlinedText(HDC dc, const char* text, HFONT font, int x, int y)
{
    static const POINT kAround[8] = {{2, 2},  {-2, -2}, {2, -2}, {-2, 2},
                                     {-2, 0}, {2, 0},   {0, -2}, {0, 1}};
    HGDIOBJ old = SelectObject(dc, font);
    // With an opaque background each of the nine passes would paint its text box over the passes
    // before it.
    const int mode = SetBkMode(dc, TRANSPARENT);
    const int length = static_cast<int>(std::strlen(text));
    SetTextColor(dc, kWhite);
    for (const POINT& p : kAround) {
        TextOutA(dc, x + p.x, y + p.y, text, length);
    }
    // Black has to come last: the white copies lie up to two pixels around (x, y) and would
    // otherwise cover the letters.
    SetTextColor(dc, kBlack);
    TextOutA(dc, x, y, text, length);
    SetBkMode(dc, mode);
    SelectObject(dc, old);
}

std::unique_ptr<zkCBitmap> BriefingPagePicture(int page, int kind)
{
    KVWCGame* game = g_game;
    if (game == nullptr) {
        return nullptr;
    }
    const KVWCBriefingPictureTable& table = game->GetBriefingPictures();
    const std::vector<uint8_t>* data = table.GetPicture(table.Find(page, kind));
    if (data == nullptr) {
        return nullptr;
    }
    auto bitmap = std::make_unique<zkCBitmap>();
    try {
        bitmap->FromPackedFile(data->data(), static_cast<uint32_t>(data->size()), kNoColour,
                               kNoColour);
    } catch (zkCError* error) {
        delete error; // a picture that cannot be decoded is left out
        return nullptr;
    }
    // The conditional expression yields a new unique_ptr, so the move is required; a plain name
    // here would ask for a copy, which does not compile.
    return bitmap->IsEmpty() ? nullptr : std::move(bitmap);
}

// ---- The dialog -------------------------------------------------------------------------------

std::string KVWCBriefingDialog::ChangeFieldText(const char* mapPath)
{
    // A null path becomes an empty name, which the length check below turns into an empty result.
    std::string name = mapPath != nullptr ? mapPath : "";
    const size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // The extension is the last three characters; a shorter name has none to replace.
    if (name.size() < 4 || name[name.size() - 4] != '.') {
        return "";
    }
    // Three characters are replaced by three, so the dot stays: "maps\a01.map" is first cut to
    // "a01.map" and then becomes "a01.txt".
    name.replace(name.size() - 3, 3, "txt");
    std::string path;
    BuildDataPath(path, name.c_str(), DATA_PATH_VMAP);
    std::string text;
    try {
        zkCFile file;
        file.Open(path.c_str(), FILE_MODE_READ);
        const uint32_t size = file.GetSize();
        // At most 64 KB are read, however large the file is. An empty file skips the read and
        // gives an empty text.
        text.resize(std::min<uint32_t>(size, 64 * 1024));
        if (!text.empty()) {
            file.Read(&text[0], static_cast<uint32_t>(text.size()));
        }
    } catch (zkCError* error) {
        delete error; // no text: the conditions page is empty
        return "";
    }
    // Cuts the text at its first zero byte, so that its size agrees with what the line functions
    // see through c_str().
    text.resize(strnlen(text.c_str(), text.size()));
    return text;
}

// Prepares everything that needs no window. Without a game the info block stays zeroed, which
// gives empty texts and styles of 0, and the page builders still return at least one page each.
KVWCBriefingDialog::KVWCBriefingDialog(zkCWindow* owner, int mode)
    : KVWCPictureDialog(owner), m_mode(mode)
{
    KVWCGame* game = g_game;
    std::vector<uint8_t> info(kBriefingInfoSize, 0);
    if (game != nullptr) {
        game->CopyScenarioInfo(info.data());
        m_changeField = game->IsWorldMode();
    }
    // The camp choice needs both the change-field mode and mode 0; opened from the menu, the
    // briefing has no camp page.
    m_campChoice = m_changeField && mode == 0;
    m_texts = KVWCBriefingTexts::FromInfo(info.data());
    if (game != nullptr && !game->HasScenarioInfo()) {
        // A map without a scenario: its name, its description and the camps taking part.
        const KVWCMapInfo& map = game->GetMapInfo();
        // The map's and camps' names are fixed-size arrays; strnlen keeps the read inside the
        // array even when no terminator is present.
        m_texts.title.assign(map.name, strnlen(map.name, sizeof map.name));
        m_texts.conditions.assign(map.comment, strnlen(map.comment, sizeof map.comment));
        for (int camp = 0; camp < 8; ++camp) {
            const KVWCCamp& record = game->GetCamp(camp);
            if (record.participation == 0) {
                continue;
            }
            // The line feed ends the camp's entry, so the line functions start the next camp on a
            // new line.
            m_texts.camps += std::string(record.name, strnlen(record.name, sizeof record.name)) +
                             (game->IsHumanCamp(camp) ? "(プレイヤー)" : "(コンピュータ)") + "\n";
        }
    }
    m_textA = m_changeField && game != nullptr
                  ? ChangeFieldText(game->GetProgress().sourcePath)
                  : m_texts.conditions;
    m_newsPages = BuildNewsPages(m_texts.article);
    m_missionPages = BuildMissionPages(m_texts.mission);
    if (m_texts.newsStyle == 2) {
        m_newsScroll = LayOutScrollingNews(m_texts.article);
    }
    if (m_texts.missionStyle == 2) {
        m_missionScroll = LayOutScrollingMission(m_texts.mission);
    }
    // Has to follow the fallback above, which may fill the camps and the conditions.
    // DrawConditions must pass the same three arguments, or its page markers no longer match.
    m_conditionsPages = BuildConditionsPages(m_textA, m_texts.camps, !m_changeField);

    m_clean = LoadPicture("news3.bmp");
    // Pages are drawn on this copy, while m_clean stays untouched as the news face that BuildPage
    // and the scrolling view use again.
    m_picture = CopyOf(m_clean.get());
    if (m_picture == nullptr) {
        m_picture = BlankPicture(kPageWidth, kPageHeight);
    }
    m_mission = LoadPicture("mission03.bmp");
    m_conditions = LoadPicture("mission04.bmp");
    m_campPage = LoadPicture("mission05.bmp");
    if (game != nullptr) {
        try {
            // An opening picture that fails to load is not an error for the briefing; m_opening
            // stays null and the first news page goes without it.
            m_opening = game->OpenMapImageStream();
        } catch (zkCError* error) {
            delete error;
        }
    }

    // The navigator receives just numbers and flags, so the page lists must be complete before
    // this point; it does not notice later changes to them.
    KVWCBriefingNavigator::Setup setup;
    setup.mode = mode;
    setup.campChoice = m_campChoice;
    setup.newsStyle = m_texts.newsStyle;
    setup.missionStyle = m_texts.missionStyle;
    setup.newsPages = static_cast<int>(m_newsPages.size());
    setup.missionPages = static_cast<int>(m_missionPages.size());
    setup.conditionsPages = static_cast<int>(m_conditionsPages.size());
    if (game != nullptr && game->IsCampaignGame()) {
        setup.hideFirstBack = mode == 0 && game->GetCampaignBlock()[2491] >= 2;
    }
    m_navigator = std::make_unique<KVWCBriefingNavigator>(setup);

    m_headlineFont.Create(48, FW_NORMAL, "ＭＳ ゴシック");
    m_titleFont.Create(24, FW_NORMAL, "ＭＳ ゴシック");
    if (game != nullptr) {
        // Sets the scale that BuildMiniMap uses later. Without a game the members keep their
        // defaults of 2 and 1.
        MiniMapScale(game->GetMapWidth(), game->GetMapHeight(), m_miniScale, m_miniStep);
        for (int camp = 0; camp < 8; ++camp) {
            if (game->GetCamp(camp).participation != 0) {
                // The camps are kept in ascending order. The buttons and the marks both walk this
                // list in steps of 30 pixels from y = 156, which keeps a camp's button and mark on
                // one row.
                m_camps.push_back(camp);
            }
        }
    }
}

KVWCBriefingDialog::~KVWCBriefingDialog() = default;

// Creates the children and the pictures before the first BuildPage, which relies on them:
// UpdateButtons looks the buttons up, DrawMission copies the mini-map, and IsScrolling depends on
// whether the view exists.
int KVWCBriefingDialog::OnInitDialog()
{
    PlaceCentred(GetParentHandle(), kPageWidth, kPageHeight);
    zkWindowNew<KVWCEvent128x32Button>(this, 0, ID_BACK, 352, 640);
    zkWindowNew<KVWCEvent128x32Button>(this, 1, ID_NEXT, 492, 640);
    // Both kinds of button carry ID_START, so OnCommand and UpdateButtons treat them alike.
    if (m_mode == 1) {
        zkWindowNew<KVWCEvent120x32Button>(this, 0, ID_START, 492, 640);
    } else {
        zkWindowNew<KVWCEvent128x32Button>(this, 2, ID_START, 492, 640);
    }
    zkWindowNew<KVWCEvent128x32Button>(this, 3, ID_MAP_SETTINGS, 212, 640);
    if (m_campChoice) {
        int y = 156;
        for (int camp : m_camps) {
            // The id comes from the camp and the row from its place in the list: camps 0, 2 and 5
            // get the ids 1004, 1006 and 1009 on the rows 156, 186 and 216.
            m_campButtons.push_back(zkWindowNew<KVWCEvent88x24Button>(
                this, 0, ID_FIRST_CAMP + camp, 360, y - 4, m_campPage.get()));
            y += 30;
        }
        // The first camp taking part is chosen beforehand. With none it is -1, and ID_START then
        // adds no camp.
        m_selectedCamp = m_camps.empty() ? -1 : m_camps.front();
    }
    BuildMiniMap();
    if (m_texts.newsStyle == 2 || m_texts.missionStyle == 2) {
        // The scrolling texts are rendered once here into their own bitmaps; ShowScrollView later
        // just hands them to the view.
        if (g_game != nullptr && m_texts.newsStyle == 2) {
            m_newsText = RenderScrollText(m_newsScroll, g_game->GetFont(FONT_16));
        }
        if (g_game != nullptr && m_texts.missionStyle == 2) {
            m_missionText = RenderScrollText(m_missionScroll, g_game->GetFont(FONT_20));
        }
        m_scrollView = zkWindowNew<KVWCBriefIntBitmapWindow>(this);
        if (m_scrollView->Create() == 0) {
            m_scrollView->~KVWCBriefIntBitmapWindow(); // the texts are then paged
            zkWindowDelete(m_scrollView);
            // The null pointer is the signal to the other methods: IsScrolling then returns false,
            // and DrawNews and DrawMission draw the text themselves.
            m_scrollView = nullptr;
        } else {
            // The page picture is painted around the view, never over it.
            SetWindowLongA(m_hwnd, GWL_STYLE, GetWindowLongA(m_hwnd, GWL_STYLE) | WS_CLIPCHILDREN);
        }
    }
    BuildPage();
    WatchGame();
    return 1;
}

void KVWCBriefingDialog::DrawLine(const std::string& text, int x, int y, int width, HFONT font)
{
    // DT_NOCLIP lets a line run past the rectangle, so with left-aligned single-line text the
    // width and the height of 20 do not cut anything off.
    DrawTextOnPicture(text.c_str(), RECT{x, y, x + width, y + 20}, font, kBlack,
                      DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
}

void KVWCBriefingDialog::DrawTitle()
{
    DrawTextOnPicture(m_texts.title.c_str(), RECT{80, 72, 560, 96}, m_titleFont.GetHandle(), kBlack,
                      DT_LEFT | DT_SINGLELINE);
}

// Redraws the whole page from the navigator's state, so it must run after every change of page. It
// also brings the scrolling view, the timer and the buttons into step with the new page.
void KVWCBriefingDialog::BuildPage()
{
    // The working picture starts from the clean face of the page's kind.
    const int kind = m_navigator->Kind();
    const zkCBitmap* face = kind == BRIEFING_PAGE_NEWS          ? m_clean.get()
                            : kind == BRIEFING_PAGE_MISSION     ? m_mission.get()
                            : kind == BRIEFING_PAGE_CONDITIONS  ? m_conditions.get()
                                                                : m_campPage.get();
    if (face != nullptr && m_picture != nullptr) {
        m_picture->CopyFrom(0, 0, *face, RECT{0, 0, kPageWidth, kPageHeight});
    }
    ShowScrollView(kind);
    switch (kind) {
    case BRIEFING_PAGE_NEWS:
        DrawNews();
        break;
    case BRIEFING_PAGE_MISSION:
        DrawMission();
        break;
    case BRIEFING_PAGE_CONDITIONS:
        DrawConditions();
        break;
    default:
        DrawCampChoice();
        break;
    }
    // m_timer records whether the timer is running, so it is started or stopped just when the need
    // changes, not again on each page.
    if (m_navigator->TimerRuns() && !m_timer) {
        SetTimer(m_hwnd, kBlinkTimer, 100, nullptr);
        m_timer = true;
    } else if (!m_navigator->TimerRuns() && m_timer) {
        KillTimer(m_hwnd, kBlinkTimer);
        m_timer = false;
    }
    UpdateButtons();
    // The background is not erased, which avoids a flicker before the finished picture is painted.
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void KVWCBriefingDialog::DrawNews()
{
    {
        // The inner block ends this DC before the steps below open their own on the same picture.
        PictureDC dc(m_picture.get());
        if (dc.Get() != nullptr) {
            DrawOutlinedText(dc.Get(), m_texts.headline.c_str(), m_headlineFont.GetHandle(), 57, 20);
        }
    }
    if (IsScrolling(BRIEFING_PAGE_NEWS)) {
        return; // the article, the picture and their background scroll in the view
    }
    const int page = m_navigator->Index();
    std::unique_ptr<zkCBitmap> picture = BriefingPagePicture(page, 0);
    // A page picture of the scenario wins; without one, the first page alone falls back to the
    // opening picture.
    const zkCBitmap* shown = picture != nullptr ? picture.get() : page == 0 ? m_opening.get() : nullptr;
    if (shown != nullptr) {
        PictureDC dc(m_picture.get());
        if (dc.Get() != nullptr) {
            FitPicture(dc.Get(), *shown);
        }
    }
    // The index is held to the last page. BuildNewsPages never returns an empty list, so size() -
    // 1 cannot wrap around.
    const int start = m_newsPages[std::min<size_t>(page, m_newsPages.size() - 1)];
    const std::vector<std::string> lines = NewsPageLines(m_texts.article, start);
    for (size_t k = 0; k < lines.size(); ++k) {
        DrawLine(lines[k], 20, 336 + 30 * static_cast<int>(k), 600, g_game->GetFont(FONT_20));
    }
}

void KVWCBriefingDialog::DrawMission()
{
    DrawTitle();
    if (IsScrolling(BRIEFING_PAGE_MISSION)) {
        return; // the text and the mini-map scroll in the view
    }
    const int page = m_navigator->Index();
    const int start = m_missionPages[std::min<size_t>(page, m_missionPages.size() - 1)];
    const std::vector<std::string> lines = MissionPageLines(m_texts.mission, start);
    for (size_t k = 0; k < lines.size(); ++k) {
        const int line = static_cast<int>(k);
        // The first lines start at x = 160, to the right of the mini-map box, which ends at 20 +
        // 128 = 148; the later ones use the full width below it.
        if (line < kMissionNarrowLines) {
            DrawLine(lines[k], 160, 126 + 30 * line, 460, g_game->GetFont(FONT_20));
        } else {
            DrawLine(lines[k], 20, 276 + 30 * (line - 5), 600, g_game->GetFont(FONT_20));
        }
    }
    PlaceMiniMap();
}

void KVWCBriefingDialog::DrawConditions()
{
    DrawTitle();
    char difficulty[64];
    std::snprintf(difficulty, sizeof difficulty, "難易度 %s",
                  GetRatingStars(g_game->GetMapInfo().difficulty));
    DrawTextOnPicture(difficulty, RECT{20, 650, 200, 670}, g_game->GetFont(FONT_20), kBlack,
                      DT_LEFT | DT_SINGLELINE);
    const int page = m_navigator->Index();
    const KVWCConditionsPage& start =
        m_conditionsPages[std::min<size_t>(page, m_conditionsPages.size() - 1)];
    // The marker says where the page begins, and ConditionsPageLines lays the text out again to
    // find that page. Arguments other than the constructor's could leave the page empty.
    const std::vector<KVWCConditionsLine> lines =
        ConditionsPageLines(m_textA, m_texts.camps, !m_changeField, start);
    for (size_t k = 0; k < lines.size(); ++k) {
        const int y = 126 + 30 * static_cast<int>(k);
        if (lines[k].heading) {
            DrawTextOnPicture(lines[k].text.c_str(), RECT{20, y, 100, y + 18},
                              g_game->GetFont(FONT_18), kBlack, DT_LEFT | DT_SINGLELINE);
        } else {
            DrawLine(lines[k].text, 20, y, 600, g_game->GetFont(FONT_20));
        }
    }
}

// Draws up to eight rows of camp names and then a mark for each camp taking part. The buttons on
// the right are child windows and are not part of the picture.
void KVWCBriefingDialog::DrawCampChoice()
{
    DrawTitle();
    std::string line;
    int position = 0;
    for (int k = 0; k < 8; ++k) {
        position = ExtractWrappedLine(line, m_texts.camps.c_str(), position, 60);
        if (position < 0) {
            break;
        }
        DrawLine(line, 60, 156 + 30 * k, 280, g_game->GetFont(FONT_20));
    }
    std::unique_ptr<zkCBitmap> marks = LoadPicture("event.bmp");
    // Opened after the last DrawLine, since that draws on the same picture by itself.
    PictureDC dc(m_picture.get());
    int y = 156;
    for (int camp : m_camps) {
        if (marks != nullptr && dc.Get() != nullptr) {
            zkCDC target;
            target.AttachNoReset(dc.Get());
            // The marks are 20 × 20 cells stacked in one column of the sheet: camp 3 is taken from
            // y = 132 to 152.
            target.DrawBitmap(32, y, *marks, RECT{768, 72 + 20 * camp, 788, 92 + 20 * camp});
        }
        y += 30;
    }
}

// Runs once from OnInitDialog. The map and the white troop marks become fixed pixels, while the
// other marks are just remembered for Blink. Without a usable map m_miniMap stays null and
// PlaceMiniMap does nothing.
void KVWCBriefingDialog::BuildMiniMap()
{
    KVWCGame* game = g_game;
    if (game == nullptr || game->GetMapWidth() <= 0 || game->GetMapHeight() <= 0) {
        return;
    }
    // Multiplies before dividing to keep precision. At scale 1 and step 2 a map 200 wide gives 100
    // pixels; one 300 wide would give 150 and is cut to 128.
    const int w = std::min(kMiniBox, m_miniScale * game->GetMapWidth() / m_miniStep);
    const int h = std::min(kMiniBox, m_miniScale * game->GetMapHeight() / m_miniStep);
    if (w <= 0 || h <= 0) {
        return;
    }
    m_miniMap = BlankPicture(w, h);
    PictureDC dc(m_miniMap.get());
    if (dc.Get() == nullptr) {
        return;
    }
    zkCDC target;
    target.AttachNoReset(dc.Get());
    KVWCDrawGameMap(target, 0, 0, m_miniScale, m_miniStep);
    auto place = [&](const KVWCHexPos& cell) {
        // Moves the mark two pixels up and left of its cell and keeps it on the map: with w = 100
        // at scale 2, column 0 gives -2 and becomes 0, column 49 gives 96. The inner max keeps the
        // upper bound from falling below 0, which std::clamp does not allow.
        const int x = std::clamp(cell.column * m_miniScale / m_miniStep - 2, 0, std::max(0, w - 3));
        const int y = std::clamp(cell.row * m_miniScale / m_miniStep - 2, 0, std::max(0, h - 3));
        return POINT{x, y};
    };
    std::vector<KVWCHexPos> cells;
    game->CollectTroopMarkPositions(cells);
    for (const KVWCHexPos& cell : cells) {
        const POINT p = place(cell);
        FillSquare(dc.Get(), p.x, p.y, 4, kWhite);
    }
    cells.clear();
    game->CollectMarkedPositions(cells);
    for (const KVWCHexPos& cell : cells) {
        m_blinkMarks.push_back(place(cell));
    }
}

// The single test for whether a page is shown by the view or drawn on the picture. ShowScrollView,
// DrawNews, DrawMission and Blink use it, so they cannot disagree.
bool KVWCBriefingDialog::IsScrolling(int kind) const
{
    if (m_scrollView == nullptr) {
        return false;
    }
    return (kind == BRIEFING_PAGE_NEWS && m_texts.newsStyle == 2) ||
           (kind == BRIEFING_PAGE_MISSION && m_texts.missionStyle == 2);
}

void KVWCBriefingDialog::ShowScrollView(int kind)
{
    if (m_scrollView == nullptr) {
        return;
    }
    HWND view = m_scrollView->GetHandle();
    if (!IsScrolling(kind)) {
        ShowWindow(view, SW_HIDE);
        return;
    }
    // IsScrolling lets through just news and mission, so the else branch is the mission. Each
    // branch sets all four contents, clearing what the other kind had left; the bitmaps remain
    // owned by the dialog.
    if (kind == BRIEFING_PAGE_NEWS) {
        m_scrollView->SetBackground(m_clean.get());
        m_scrollView->SetPicture(m_opening.get());
        m_scrollView->SetMiniMap(nullptr);
        m_scrollView->SetTextBitmap(m_newsText.get());
        m_scrollView->Place(SCROLL_VIEW_NEWS, m_newsScroll.height, kScrollNewsTop,
                            kScrollNewsPage);
    } else {
        m_scrollView->SetBackground(m_mission.get());
        m_scrollView->SetPicture(nullptr);
        m_scrollView->SetMiniMap(m_miniMap.get());
        m_scrollView->SetTextBitmap(m_missionText.get());
        m_scrollView->Place(SCROLL_VIEW_MISSION, m_missionScroll.height, kScrollMissionTop,
                            kScrollMissionPage);
    }
    ShowWindow(view, SW_SHOWNA);
}

void KVWCBriefingDialog::PlaceMiniMap()
{
    if (m_miniMap == nullptr || m_picture == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    m_miniMap->GetSize(w, h);
    // Centres the map in its box: a map of 100 × 80 goes to (20 + 14, 134 + 24) = (34, 158).
    m_picture->CopyFrom(kMiniLeft + (kMiniBox - w) / 2, kMiniTop + (kMiniBox - h) / 2, *m_miniMap,
                        RECT{0, 0, w, h});
}

void KVWCBriefingDialog::Blink()
{
    const int g = BlinkGrey(m_blinkCounter++);
    {
        // The DC is closed at the end of the block, before the mini-map is read again by the view
        // or by PlaceMiniMap.
        PictureDC dc(m_miniMap.get());
        if (dc.Get() == nullptr) {
            return;
        }
        for (const POINT& p : m_blinkMarks) {
            FillSquare(dc.Get(), p.x, p.y, 5, 0x02000000 | RGB(g, g, g));
        }
    }
    // When the mission scrolls, the mini-map is on the view and not on the page picture, so the
    // view repaints it.
    if (IsScrolling(BRIEFING_PAGE_MISSION)) {
        m_scrollView->RedrawMiniMap();
        return;
    }
    PlaceMiniMap();
    RECT box{kMiniLeft, kMiniTop, kMiniLeft + kMiniBox, kMiniTop + kMiniBox};
    InvalidateRect(m_hwnd, &box, FALSE);
}

void KVWCBriefingDialog::UpdateButtons()
{
    const KVWCBriefingNavigator& n = *m_navigator;
    ShowControl(this, ID_BACK, n.BackShown());
    ShowControl(this, ID_NEXT, n.NextShown());
    ShowControl(this, ID_START, n.StartShown());
    ShowControl(this, ID_MAP_SETTINGS, n.MapSettingsShown());
    for (zkCWindow* button : m_campButtons) {
        ShowWindow(button->GetHandle(), n.CampButtonsShown() ? SW_SHOWNA : SW_HIDE);
        const int id = GetDlgCtrlID(button->GetHandle());
        // BM_SETSTATE holds the chosen camp's button pressed and releases the others, so the
        // buttons behave like a radio group.
        SendMessageA(button->GetHandle(), BM_SETSTATE, id - ID_FIRST_CAMP == m_selectedCamp, 0);
    }
    if (n.StartShown()) {
        if (HWND start = GetDlgItem(m_hwnd, ID_START)) {
            SetFocus(start);
        }
    }
}

// Carries out what the navigator decided. The navigator has already moved when PAGE_CHANGED
// arrives, so redrawing is enough; STAY falls to the default and leaves the page alone.
void KVWCBriefingDialog::Navigate(KVWCBriefingNavigator::Outcome outcome)
{
    switch (outcome) {
    case KVWCBriefingNavigator::PAGE_CHANGED:
        BuildPage();
        break;
    case KVWCBriefingNavigator::CLOSE_CANCEL:
        Close(0);
        break;
    case KVWCBriefingNavigator::CLOSE_START:
        Close(1);
        break;
    default:
        break;
    }
}

void KVWCBriefingDialog::PlayEffect(int slot)
{
    KVWCGame* game = g_game;
    if (game != nullptr && game->settings.playSe != 0) {
        if (KVWCMainWindow* main = g_mainWindow) {
            main->PlaySoundEffect(slot);
        }
    }
}

void KVWCBriefingDialog::OpenMapSettings()
{
    KVWCGame* game = g_game;
    const bool campaign = game != nullptr && game->IsCampaignGame();
    // Outside a campaign and the camp choice the overview can be left for the settings dialog.
    const int offered = !campaign && !m_campChoice ? 1 : 0;
    KVWCMapSettingListDialog overview(this, offered, offered);
    // The settings dialog follows only when the overview closed with 1 and a change was asked for
    // there.
    if (overview.Run() == 1 && overview.IsChangeRequested()) {
        KVWCMapSettingDialog settings(this, MAP_SETTING_SETUP);
        settings.Run();
    }
}

void KVWCBriefingDialog::Close(int result)
{
    // Stops the blinking before the modal loop ends, and clears the flag so that WM_DESTROY does
    // not kill the timer a second time.
    if (m_timer) {
        KillTimer(m_hwnd, kBlinkTimer);
        m_timer = false;
    }
    SetResult(result);
    EndModal();
}

int KVWCBriefingDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    switch (id) {
    case ID_BACK:
        PlayEffect(10);
        Navigate(m_navigator->Back());
        return 1;
    case ID_NEXT:
        PlayEffect(10);
        Navigate(m_navigator->Next());
        return 1;
    case ID_START:
        PlayEffect(11);
        // Done before Close, so the camp is on the map by the time the caller sees the result 1.
        if (m_campChoice && m_selectedCamp >= 0 && g_game != nullptr) {
            // The transfer troops' own camp joins the map beside the camp chosen.
            g_game->AddCampaignUserCamp(m_selectedCamp);
        }
        Close(1);
        return 1;
    case ID_MAP_SETTINGS:
        OpenMapSettings();
        return 1;
    case IDOK:
        // Enter does not join a camp: with a camp choice the navigator leads to the camp page and
        // stays there, so the start has to come from ID_START.
        Navigate(m_navigator->Enter());
        return 1;
    case IDCANCEL:
        Close(0);
        return 1;
    default:
        // Maps the button's id back to its camp, 1006 to camp 2 for example, and refreshes the
        // pressed states without rebuilding the page.
        if (id >= ID_FIRST_CAMP && id < ID_FIRST_CAMP + 8) {
            m_selectedCamp = id - ID_FIRST_CAMP;
            UpdateButtons();
            return 1;
        }
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}

int KVWCBriefingDialog::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_TIMER:
        // Timers with another id are left to the base class.
        if (msg->wParam == kBlinkTimer) {
            Blink();
            return 1;
        }
        break;
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        Close(0);
        return 1;
    case WM_DESTROY:
        // Covers a window destroyed without going through Close.
        if (m_timer) {
            KillTimer(m_hwnd, kBlinkTimer);
            m_timer = false;
        }
        break;
    default:
        break;
    }
    return KVWCPictureDialog::OnMessage(msg);
}
