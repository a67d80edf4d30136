/// @file
/// What the briefing and closing-text screens show, apart from drawing: the texts taken from the
/// scenario information, their page tables and lines, the fitting of page pictures, the blink of
/// the mini-map's marks and the order in which the person moves through the pages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

/// Bytes of the game's scenario information copy: the block and its three flag bytes.
inline constexpr int kBriefingInfoSize = 16063;

/// Fields of the scenario information copy.
enum KVWCBriefingField : int {
    BRIEFING_HEADLINE = 0,        ///< 24 bytes
    BRIEFING_ARTICLE = 66,        ///< 4802 bytes
    BRIEFING_TITLE = 4868,        ///< 62 bytes
    BRIEFING_MISSION = 4930,      ///< 4802 bytes
    BRIEFING_CONDITIONS = 9732,   ///< 562 bytes
    BRIEFING_CAMPS = 10294,       ///< 902 bytes
    BRIEFING_CLOSING_TITLE = 11196, ///< 62 bytes
    BRIEFING_CLOSING_TEXT = 11258,  ///< 4802 bytes
    BRIEFING_CLOSING_FLAG = 16060,
    BRIEFING_NEWS_STYLE = 16061,    ///< 0 no news page, 1 paged, 2 scrolling
    BRIEFING_MISSION_STYLE = 16062, ///< 0 no mission page, 1 paged, 2 scrolling
};

/// The texts of a briefing, each cut at the first zero byte inside its field.
struct KVWCBriefingTexts {
    std::string headline, article, title, mission, conditions, camps;
    std::string closingTitle, closingText;
    int closingFlag = 0;
    int newsStyle = 0;
    int missionStyle = 0;

    /// From a scenario information copy of kBriefingInfoSize bytes.
    static KVWCBriefingTexts FromInfo(const uint8_t* info);
};

inline constexpr int kMaxBriefingPages = 600;

/// A page of the conditions: where it starts, in text A or in text B (the camps, after their
/// heading).
struct KVWCConditionsPage {
    int offset = 0;
    bool inCamps = false;
};

/// One line of a conditions page: its text, or the heading of the camps.
struct KVWCConditionsLine {
    std::string text;
    bool heading = false;
};

inline constexpr int kNewsLineBytes = 60;
inline constexpr int kNewsPageLines = 10;
inline constexpr int kMissionPageLines = 17;
inline constexpr int kMissionNarrowLines = 5;
inline constexpr int kMissionNarrowBytes = 46;
inline constexpr int kMissionWideBytes = 60;
inline constexpr int kConditionsPageLines = 17;
inline constexpr int kConditionsLineBytes = 60;
inline constexpr char kCampsHeading[] = "参戦陣営";

/// Page starts of a text shown ten lines of 60 bytes a page (news, and with @p keepReturns the
/// closing text); at least one page.
std::vector<int> BuildNewsPages(const std::string& text, bool keepReturns = false);
/// The lines of the news page from @p start (line feeds and returns taken off).
std::vector<std::string> NewsPageLines(const std::string& text, int start,
                                       bool keepReturns = false);
/// Page starts of a mission text: 17 lines a page, the first five 46 bytes, the rest 60.
std::vector<int> BuildMissionPages(const std::string& text);
std::vector<std::string> MissionPageLines(const std::string& text, int start);
/// Pages of the conditions: text A, then the heading and text B (@p withCamps) on the same page
/// after an empty line when text A leaves room, else from a new page.
std::vector<KVWCConditionsPage> BuildConditionsPages(const std::string& textA,
                                                     const std::string& textB, bool withCamps);
std::vector<KVWCConditionsLine> ConditionsPageLines(const std::string& textA,
                                                    const std::string& textB, bool withCamps,
                                                    const KVWCConditionsPage& page);

/// Where a picture of @p width × @p height goes in the 600 × 240 picture area centred at
/// (320, 208); @p stretch says whether it is scaled.
RECT FitPictureRect(int width, int height, bool& stretch);
/// The grey level of the blinking marks at tick @p counter.
int BlinkGrey(int counter);
/// Pixels per drawn cell and cells per drawn cell of the mission page's mini-map.
void MiniMapScale(int mapWidth, int mapHeight, int& scale, int& step);

// ---- The scrolling view of the news and mission texts ----------------------------------------

inline constexpr int kScrollViewWidth = 620;
inline constexpr int kScrollViewBackHeight = 504;
inline constexpr int kScrollNewsPage = 336;    ///< the view's height on the news page
inline constexpr int kScrollMissionPage = 504; ///< on the mission page
inline constexpr int kScrollNewsTop = 128;     ///< where the view sits on the page
inline constexpr int kScrollMissionTop = 126;
inline constexpr int kScrollLineStep = 12;     ///< pixels of one line up or down

enum KVWCScrollViewMode : int { SCROLL_VIEW_NEWS = 0, SCROLL_VIEW_MISSION = 1 };

/// One line of a scrolling text bitmap, in the bitmap's pixels.
struct KVWCScrollTextLine {
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
};

/// A scrolling text laid out into its bitmap: the lines, their height and the bitmap's height
/// (the view's page and one step per line beyond the first block).
struct KVWCScrollText {
    std::vector<KVWCScrollTextLine> lines;
    int lineHeight = 0;
    int extraLines = 0;
    int height = 0;
};

/// The news article as one scrolling text: seven lines of 56 bytes, seven of 46 further right,
/// then the rest in lines of 74 bytes, 24 pixels apart.
KVWCScrollText LayOutScrollingNews(const std::string& article);
/// The mission text as one scrolling text: the first 17 lines as the paged layout has them (five
/// narrow ones beside the mini-map), then the rest in lines of 60 bytes, 30 pixels apart.
KVWCScrollText LayOutScrollingMission(const std::string& mission);

/// A band of the view's background: @p height rows of the page picture from @p sourceTop (the
/// dialog's client coordinates, from the view's left edge) drawn at row @p y of the view.
struct KVWCScrollBand {
    int sourceTop = 0;
    int height = 0;
    int y = 0;
};
/// The background of a view at @p viewTop on the page, scrolled to @p position with a client
/// @p clientHeight high: what is still on the page scrolls up with the text, the rest repeats a
/// plain strip of the page (30 rows) down to the view's bottom.
std::vector<KVWCScrollBand> ScrollViewBackground(int mode, int viewTop, int position,
                                                 int clientHeight);
/// The scroll position kept within 0 .. @p contentHeight - @p page (never below 0).
int ClampViewScroll(int position, int contentHeight, int page);
/// Where a scroll bar request (SB_LINEUP ...) moves the position, before clamping; @p thumb is
/// the thumb's position for the thumb requests.
int ScrollRequestPosition(int request, int position, int page, int thumb);
/// The top left of a @p width × @p height mini-map in the view scrolled to @p position.
POINT ScrollViewMiniMapPlace(int mode, int width, int height, int position);

enum KVWCBriefingKind : int {
    BRIEFING_PAGE_NEWS = 0,
    BRIEFING_PAGE_MISSION = 1,
    BRIEFING_PAGE_CONDITIONS = 2,
    BRIEFING_PAGE_CAMP = 3,
};

/// The pages' order and the buttons shown on each: the briefing without its drawing.
class KVWCBriefingNavigator {
public:
    struct Setup {
        int mode = 0;          ///< 0 at a map start, 1 from the menu
        bool campChoice = false; ///< the change-field mode at a map start
        int newsStyle = 0;
        int missionStyle = 0;
        int newsPages = 1;       ///< pages of the paged styles
        int missionPages = 1;
        int conditionsPages = 1;
        bool hideFirstBack = false; ///< a campaign's later map: no way back before the first page
    };
    /// What a button press leads to.
    enum Outcome { STAY, PAGE_CHANGED, CLOSE_CANCEL, CLOSE_START };

    explicit KVWCBriefingNavigator(const Setup& setup);

    Outcome Next();
    Outcome Back();
    /// Enter: nothing in mode 1, the start outside the change-field mode, else the camp choice.
    Outcome Enter();

    int Kind() const { return m_kind; }
    int Index() const { return m_index; }
    /// Pages of a kind: 0 for a scrolling news or mission text, whose one page scrolls.
    int PageCount(int kind) const;
    bool IsLastOfKind() const { return m_index + 1 >= PageCount(m_kind); }

    bool BackShown() const;
    bool NextShown() const;
    bool StartShown() const;
    bool MapSettingsShown() const;
    bool CampButtonsShown() const { return m_kind == BRIEFING_PAGE_CAMP; }
    /// The blink timer runs on the mission page only.
    bool TimerRuns() const { return m_kind == BRIEFING_PAGE_MISSION; }

private:
    void Enter(int kind, bool last);
    bool HasNews() const { return m_setup.mode == 0 && m_setup.newsStyle != 0; }

    Setup m_setup;
    int m_kind = BRIEFING_PAGE_CONDITIONS;
    int m_index = 0;
    int m_firstKind = BRIEFING_PAGE_CONDITIONS;
};
