/// @file
/// Briefing pages without drawing.
#include "campaign/briefing_pages.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "campaign/text_lines.h"

namespace {

// Turns the briefing's raw texts into pages, lines and positions, and decides which page follows
// which, without touching a window or a DC. A page is remembered by the offset of its first line;
// a builder collects these offsets and a matching reader later cuts the page's lines out again, so
// both must use the same line limits and flags. The scrolling layouts give each line a position
// instead of a page. The navigator at the end knows just page counts and flags, and reports
// through its outcome what the dialog has to do.
std::string Field(const uint8_t* info, int offset, int size)
{
    const char* text = reinterpret_cast<const char*>(info) + offset;
    return std::string(text, strnlen(text, static_cast<size_t>(size)));
}

/// A line as drawn: without its line feed and returns.
std::string Bare(std::string line)
{
    // Returns are removed wherever they stand, but just one line feed, and that only at the end.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return line;
}

// The limit depends on the line's place on its page, so BuildMissionPages, MissionPageLines and
// LayOutScrollingMission must count lines alike to break the text at the same places.
int MissionLimit(int lineOfPage)
{
    return lineOfPage < kMissionNarrowLines ? kMissionNarrowBytes : kMissionWideBytes;
}

/// One conditions line with where it starts, laid out over the pages.
struct LaidLine {
    KVWCConditionsLine line;
    KVWCConditionsPage start; ///< where a page beginning with this line starts
};

/// Every page of the conditions as its lines.
std::vector<std::vector<LaidLine>> LayOutConditions(const std::string& a, const std::string& b,
                                                    bool withCamps)
{
    // Starts with one empty page, so the result has at least one page even without any text.
    std::vector<std::vector<LaidLine>> pages(1);
    std::string line;
    int position = 0;
    int start = 0;
    while ((position = ExtractWrappedLine(line, a.c_str(), start, kConditionsLineBytes)) >= 0) {
        // A page is opened when a line needs it, not when the previous one fills up, so a text
        // that ends exactly at the bottom leaves no empty page behind.
        if (static_cast<int>(pages.back().size()) == kConditionsPageLines) {
            pages.emplace_back();
        }
        pages.back().push_back({{line, false}, {start, false}});
        start = position;
        // The last allowed page is full: the rest of the text and the camps are dropped.
        if (static_cast<int>(pages.size()) >= kMaxBriefingPages &&
            static_cast<int>(pages.back().size()) == kConditionsPageLines) {
            return pages;
        }
    }
    if (!withCamps) {
        return pages;
    }
    // The camps section begins on this page if three lines are free, for a blank line, the heading
    // and at least one camp. Otherwise it opens a new page, without the blank line.
    if (static_cast<int>(pages.back().size()) <= kConditionsPageLines - 3) {
        pages.back().push_back({{"", false}, {0, true}});
    } else if (static_cast<int>(pages.size()) < kMaxBriefingPages) {
        pages.emplace_back();
    } else {
        return pages;
    }
    // The heading has no text offset of its own and takes {0, true}, the start of the camps. No
    // second page can begin with that marker, because the first camp line always has the heading
    // above it.
    pages.back().push_back({{kCampsHeading, true}, {0, true}});
    start = 0;
    while ((position = ExtractWrappedLine(line, b.c_str(), start, kConditionsLineBytes)) >= 0) {
        if (static_cast<int>(pages.back().size()) == kConditionsPageLines) {
            if (static_cast<int>(pages.size()) >= kMaxBriefingPages) {
                break;
            }
            pages.emplace_back();
        }
        pages.back().push_back({{line, false}, {start, true}});
        start = position;
    }
    return pages;
}

} // namespace

// The block must reach to the end of the last field read here. A text ends at its first zero byte
// or at its field's size, so a completely filled field needs no terminator.
KVWCBriefingTexts KVWCBriefingTexts::FromInfo(const uint8_t* info)
{
    KVWCBriefingTexts t;
    t.headline = Field(info, BRIEFING_HEADLINE, 24);
    t.article = Field(info, BRIEFING_ARTICLE, 4802);
    t.title = Field(info, BRIEFING_TITLE, 62);
    t.mission = Field(info, BRIEFING_MISSION, 4802);
    t.conditions = Field(info, BRIEFING_CONDITIONS, 562);
    t.camps = Field(info, BRIEFING_CAMPS, 902);
    t.closingTitle = Field(info, BRIEFING_CLOSING_TITLE, 62);
    t.closingText = Field(info, BRIEFING_CLOSING_TEXT, 4802);
    t.closingFlag = info[BRIEFING_CLOSING_FLAG];
    t.newsStyle = info[BRIEFING_NEWS_STYLE];
    t.missionStyle = info[BRIEFING_MISSION_STYLE];
    return t;
}

std::vector<int> BuildNewsPages(const std::string& text, bool keepReturns)
{
    std::vector<int> pages;
    std::string line;
    int start = 0;
    // The loop stops as soon as the last allowed page has its start; the lines of that page need
    // not be measured here.
    for (int lines = 0; static_cast<int>(pages.size()) < kMaxBriefingPages; ++lines) {
        const int next = keepReturns
                             ? ExtractTextLineWithReturns(line, text.c_str(), start, kNewsLineBytes)
                             : ExtractTextLine(line, text.c_str(), start, kNewsLineBytes);
        if (next < 0) {
            break;
        }
        if (lines % kNewsPageLines == 0) {
            pages.push_back(start);
        }
        start = next;
    }
    if (pages.empty()) {
        // Even an empty text has one page, which lets callers use size() - 1 as the last index.
        pages.push_back(0);
    }
    return pages;
}

std::vector<std::string> NewsPageLines(const std::string& text, int start, bool keepReturns)
{
    std::vector<std::string> lines;
    std::string line;
    while (static_cast<int>(lines.size()) < kNewsPageLines) {
        // The offset is carried from line to line and turns negative at the end of the text, so
        // the last page may come out shorter.
        start = keepReturns ? ExtractTextLineWithReturns(line, text.c_str(), start, kNewsLineBytes)
                            : ExtractTextLine(line, text.c_str(), start, kNewsLineBytes);
        if (start < 0) {
            break;
        }
        lines.push_back(Bare(line));
    }
    return lines;
}

std::vector<int> BuildMissionPages(const std::string& text)
{
    std::vector<int> pages;
    std::string line;
    int start = 0;
    for (int lines = 0; static_cast<int>(pages.size()) < kMaxBriefingPages; ++lines) {
        // Counts within the page, because the narrow lines come back at the top of every page.
        const int of = lines % kMissionPageLines;
        const int next = ExtractWrappedLine(line, text.c_str(), start, MissionLimit(of));
        if (next < 0) {
            break;
        }
        if (of == 0) {
            pages.push_back(start);
        }
        start = next;
    }
    if (pages.empty()) {
        pages.push_back(0);
    }
    return pages;
}

std::vector<std::string> MissionPageLines(const std::string& text, int start)
{
    std::vector<std::string> lines;
    std::string line;
    while (static_cast<int>(lines.size()) < kMissionPageLines) {
        // The lines collected so far give the place on the page, the same count BuildMissionPages
        // gets from its remainder. An offset that is not a page start would break the lines
        // differently.
        const int limit = MissionLimit(static_cast<int>(lines.size()));
        start = ExtractWrappedLine(line, text.c_str(), start, limit);
        if (start < 0) {
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<KVWCConditionsPage> BuildConditionsPages(const std::string& textA,
                                                     const std::string& textB, bool withCamps)
{
    std::vector<KVWCConditionsPage> out;
    for (const std::vector<LaidLine>& page : LayOutConditions(textA, textB, withCamps)) {
        // An empty page has no first line and gets the default marker, which keeps one entry per
        // page.
        out.push_back(page.empty() ? KVWCConditionsPage{} : page.front().start);
    }
    return out;
}

std::vector<KVWCConditionsLine> ConditionsPageLines(const std::string& textA,
                                                    const std::string& textB, bool withCamps,
                                                    const KVWCConditionsPage& page)
{
    std::vector<KVWCConditionsLine> out;
    for (const std::vector<LaidLine>& laid : LayOutConditions(textA, textB, withCamps)) {
        // The offset alone is not enough, since 0 can begin either text; inCamps tells them apart.
        // A marker that matches no page gives an empty list.
        if (!laid.empty() && laid.front().start.offset == page.offset &&
            laid.front().start.inCamps == page.inCamps) {
            for (const LaidLine& line : laid) {
                out.push_back(line.line);
            }
            break;
        }
    }
    return out;
}

// The area is 600 × 240 around (320, 208). A picture of 320 × 200 keeps its size. One of 1200 ×
// 300 becomes 600 × 150, and one of 800 × 600 would be 450 high after the width is fitted, so it
// becomes 320 × 240. Sizes of zero or less give an empty rectangle at the centre.
RECT FitPictureRect(int w, int h, bool& stretch)
{
    stretch = true;
    int width = w;
    int height = h;
    if (w <= 0 || h <= 0) {
        stretch = false;
        return RECT{320, 208, 320, 208};
    }
    if (w > 600) {
        height = h * 600 / w;
        width = 600;
        if (height > 240) {
            width = w * 240 / h;
            height = 240;
        }
    } else if (h <= 240) {
        stretch = false;
    } else {
        // Narrow enough but too high: 400 × 480 becomes 200 × 240, from (220, 88) to (420, 328).
        width = w * 240 / h;
        return RECT{320 - width / 2, 88, 320 - width / 2 + width, 328};
    }
    const int left = 320 - width / 2;
    const int top = 208 - height / 2;
    return RECT{left, top, left + width, top + height};
}

int BlinkGrey(int counter)
{
    // Adding 25 before the second remainder keeps negative counters in range: -1 gives 24.
    const int b = ((counter % 25) + 25) % 25;
    // The grey falls from 255 at 0 to 75 at 12, then climbs from 90 at 13 back to 255 at 24, so
    // the cycle closes without a jump.
    const int g = b <= 12 ? 5 * (51 - 3 * b) : 5 * (3 * b - 21);
    return g % 256;
}

// Keeps maps of up to 256 cells within 128 pixels: 64 cells at scale 2 give 128, 128 cells at
// scale 1 give 128, and 256 cells at step 2 give 128. The larger side decides for both directions.
void MiniMapScale(int mapWidth, int mapHeight, int& scale, int& step)
{
    scale = mapWidth > 64 || mapHeight > 64 ? 1 : 2;
    step = mapWidth > 128 || mapHeight > 128 ? 2 : 1;
}

// ---- The scrolling view --------------------------------------------------------------------------

namespace {

/// Adds the lines of @p text from @p start in lines of @p limit bytes, @p step apart from
/// @p top, until the text ends; returns how many.
int AddWrappedLines(KVWCScrollText& out, const std::string& text, int start, int limit, int x,
                    int width, int top, int step)
{
    std::string line;
    int count = 0;
    while ((start = ExtractWrappedLine(line, text.c_str(), start, limit)) >= 0) {
        out.lines.push_back({line, x, top + step * count, width});
        ++count;
    }
    return count;
}

} // namespace

// The first seven lines stand at the left, the next seven from x = 221, and the rest run over the
// full width below the first view page. The widths allow 8 pixels per byte: 56 bytes in 448, 46 in
// 368 and 74 in 592.
KVWCScrollText LayOutScrollingNews(const std::string& article)
{
    KVWCScrollText out;
    out.lineHeight = 16;
    std::string line;
    int start = 0;
    for (int k = 0; k < 14 && start >= 0; ++k) {
        const bool left = k < 7;
        const int next = ExtractTextLine(line, article.c_str(), start, left ? 56 : 46);
        if (next < 0) {
            // The negative offset tells the step after the loop that the text has ended, so no
            // extra lines are laid out.
            start = -1;
            break;
        }
        out.lines.push_back({Bare(line), left ? 0 : 221, left ? 24 * k : 168 + 24 * (k - 7),
                             left ? 448 : 368});
        start = next;
    }
    if (start >= 0) {
        out.extraLines = AddWrappedLines(out, article, start, 74, 0, 592, kScrollNewsPage, 24);
    }
    // The content is never shorter than one view page; each extra line makes it 24 pixels higher.
    out.height = kScrollNewsPage + 24 * out.extraLines;
    return out;
}

KVWCScrollText LayOutScrollingMission(const std::string& mission)
{
    KVWCScrollText out;
    out.lineHeight = 20;
    std::string line;
    int start = 0;
    for (int k = 0; k < kMissionPageLines && start >= 0; ++k) {
        const bool narrow = k < kMissionNarrowLines;
        const int next = ExtractWrappedLine(line, mission.c_str(), start, MissionLimit(k));
        if (next < 0) {
            start = -1;
            break;
        }
        out.lines.push_back({line, narrow ? 140 : 0, narrow ? 30 * k : 150 + 30 * (k - 5),
                             narrow ? 460 : 600});
        start = next;
    }
    if (start >= 0) {
        // Sixty bytes in 600 pixels allow 10 pixels per byte. These lines start at y = 510 and no
        // longer depend on their place on a page.
        out.extraLines = AddWrappedLines(out, mission, start, 60, 0, 600, 510, 30);
    }
    out.height = kScrollMissionPage + 30 * out.extraLines;
    return out;
}

std::vector<KVWCScrollBand> ScrollViewBackground(int mode, int viewTop, int position,
                                                 int clientHeight)
{
    std::vector<KVWCScrollBand> bands;
    const int h = clientHeight;
    if (h <= 0) {
        return bands;
    }
    int y = h;
    // At the top, the face fills the view in one band. Scrolled by 100 in a view of 480, the first
    // band shows the remaining 380 rows and strips of 30 follow at 380, 410, 440 and 470, the last
    // running past the bottom edge.
    if (position <= 0) {
        bands.push_back({viewTop, h, 0});
    } else if (position < h) {
        bands.push_back({viewTop + position, h - position, 0});
        y = h - position;
    } else {
        y = -(position % 24);
    }
    // The filler below the face repeats a strip of 30 rows: the lowest rows of the view's part for
    // the mission, and rows from 192 above its bottom for the news.
    const int strip = mode == SCROLL_VIEW_MISSION ? viewTop + h - 30 : viewTop + h - 192;
    for (; y < h; y += 30) {
        bands.push_back({strip, 30, y});
    }
    return bands;
}

// With a content of 900 and a page of 400 the highest position is 500. Content shorter than the
// page would give a negative limit, and the outer max makes that 0.
int ClampViewScroll(int position, int contentHeight, int page)
{
    // The range runs 0 .. height - 1; the last position shows its last page.
    return std::max(0, std::min(position, contentHeight - 1 - page + 1));
}

// The result is not limited here: a line up from 0 is negative, and ClampViewScroll's bounds are
// what bring such values back into range.
int ScrollRequestPosition(int request, int position, int page, int thumb)
{
    switch (request) {
    case SB_LINEUP:
        return position - kScrollLineStep;
    case SB_LINEDOWN:
        return position + kScrollLineStep;
    case SB_PAGEUP:
        return position - page * 3 / 4;
    case SB_PAGEDOWN:
        return position + page * 3 / 4;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumb;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        // Stands for as far down as possible; half of INT_MAX leaves room for further arithmetic
        // without overflow.
        return INT_MAX / 2;
    default:
        return position;
    }
}

// Centres the map in a 128-pixel box and moves it up with the text: a mission map of 100 × 80 at
// position 50 goes to (14, 24 + 8 - 50) = (14, -18).
POINT ScrollViewMiniMapPlace(int mode, int width, int height, int position)
{
    if (mode == SCROLL_VIEW_NEWS) {
        return POINT{(128 - width) / 2 + 460, (128 - height) / 2 + 4 - position};
    }
    return POINT{(128 - width) / 2, (128 - height) / 2 + 8 - position};
}

// ---- Navigation ---------------------------------------------------------------------------------

KVWCBriefingNavigator::KVWCBriefingNavigator(const Setup& setup) : m_setup(setup)
{
    // Begins with the first kind that exists; the conditions are the fallback and are always
    // there. The kind is kept in m_firstKind, so that BackShown can recognise the very first page.
    if (HasNews()) {
        m_kind = BRIEFING_PAGE_NEWS;
    } else if (setup.missionStyle != 0) {
        m_kind = BRIEFING_PAGE_MISSION;
    } else {
        m_kind = BRIEFING_PAGE_CONDITIONS;
    }
    m_firstKind = m_kind;
}

int KVWCBriefingNavigator::PageCount(int kind) const
{
    switch (kind) {
    case BRIEFING_PAGE_NEWS:
        // A scrolling text has no pages to step through and counts as 0; the other kinds count at
        // least 1 even when their list is empty.
        return m_setup.newsStyle == 2 ? 0 : std::max(1, m_setup.newsPages);
    case BRIEFING_PAGE_MISSION:
        return m_setup.missionStyle == 2 ? 0 : std::max(1, m_setup.missionPages);
    case BRIEFING_PAGE_CONDITIONS:
        return std::max(1, m_setup.conditionsPages);
    default:
        return 1;
    }
}

void KVWCBriefingNavigator::Enter(int kind, bool last)
{
    m_kind = kind;
    // Going back enters a kind at its end, so three pages give index 2. The max keeps the index at
    // 0 for a scrolling kind, whose count is 0.
    m_index = last ? std::max(0, PageCount(kind) - 1) : 0;
}

// Uses up the pages of the current kind first, then moves on in the order news, mission,
// conditions, camp choice. A mission style of 0 skips the mission, and the camp page comes just
// with the camp choice.
KVWCBriefingNavigator::Outcome KVWCBriefingNavigator::Next()
{
    if (!IsLastOfKind()) {
        ++m_index;
        return PAGE_CHANGED;
    }
    switch (m_kind) {
    case BRIEFING_PAGE_NEWS:
        Enter(m_setup.missionStyle != 0 ? BRIEFING_PAGE_MISSION : BRIEFING_PAGE_CONDITIONS, false);
        return PAGE_CHANGED;
    case BRIEFING_PAGE_MISSION:
        Enter(BRIEFING_PAGE_CONDITIONS, false);
        return PAGE_CHANGED;
    case BRIEFING_PAGE_CONDITIONS:
        if (m_setup.campChoice) {
            Enter(BRIEFING_PAGE_CAMP, false);
            return PAGE_CHANGED;
        }
        return STAY;
    default:
        return STAY;
    }
}

KVWCBriefingNavigator::Outcome KVWCBriefingNavigator::Back()
{
    if (m_index > 0) {
        --m_index;
        return PAGE_CHANGED;
    }
    // When true, there is no step back to the news: the first page after it cancels the dialog
    // instead. Without a mission, that page is the first of the conditions.
    const bool closes = m_setup.mode == 1 || !HasNews();
    switch (m_kind) {
    case BRIEFING_PAGE_NEWS:
        return CLOSE_CANCEL;
    case BRIEFING_PAGE_MISSION:
        if (closes) {
            return CLOSE_CANCEL;
        }
        Enter(BRIEFING_PAGE_NEWS, true);
        return PAGE_CHANGED;
    case BRIEFING_PAGE_CONDITIONS:
        if (m_setup.missionStyle != 0) {
            Enter(BRIEFING_PAGE_MISSION, true);
            return PAGE_CHANGED;
        }
        if (closes) {
            return CLOSE_CANCEL;
        }
        Enter(BRIEFING_PAGE_NEWS, true);
        return PAGE_CHANGED;
    default:
        Enter(BRIEFING_PAGE_CONDITIONS, true);
        return PAGE_CHANGED;
    }
}

// Enter skips the remaining pages: it starts at once, or goes to the camp page if a camp is still
// to be chosen. In mode 1 and on the camp page it does nothing.
KVWCBriefingNavigator::Outcome KVWCBriefingNavigator::Enter()
{
    if (m_setup.mode == 1) {
        return STAY;
    }
    if (!m_setup.campChoice) {
        return CLOSE_START;
    }
    if (m_kind == BRIEFING_PAGE_CAMP) {
        return STAY;
    }
    Enter(BRIEFING_PAGE_CAMP, false);
    return PAGE_CHANGED;
}

bool KVWCBriefingNavigator::BackShown() const
{
    // Back is hidden on the very first page alone, and just when the setup asks for it; one page
    // further it is shown again.
    return !(m_setup.hideFirstBack && m_kind == m_firstKind && m_index == 0);
}

bool KVWCBriefingNavigator::NextShown() const
{
    if (m_kind == BRIEFING_PAGE_CAMP) {
        return false;
    }
    // The last conditions page ends the briefing unless a camp choice follows it.
    return !(m_kind == BRIEFING_PAGE_CONDITIONS && IsLastOfKind() && !m_setup.campChoice);
}

bool KVWCBriefingNavigator::StartShown() const
{
    // Start is offered from the first conditions page on, not just on the last one.
    return m_kind == BRIEFING_PAGE_CONDITIONS || m_kind == BRIEFING_PAGE_CAMP;
}

bool KVWCBriefingNavigator::MapSettingsShown() const
{
    return m_setup.mode == 0 && m_kind == BRIEFING_PAGE_CONDITIONS && IsLastOfKind();
}
