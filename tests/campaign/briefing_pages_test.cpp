// The briefing's texts without drawing: display lines by the Japanese line-breaking rules, the
// page tables of the news, mission, conditions and closing texts, the fitting of page pictures,
// the blink of the marks, the mini-map's scale and the order of the pages.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "campaign/briefing_pages.h"
#include "campaign/debriefing_dialog.h"
#include "campaign/text_lines.h"
#include "framework/line_break.h"
#include "tests/support/message_box_recorder.h"

namespace {

/// Every line ExtractTextLine (or the wrapped form) cuts from @p text.
std::vector<std::string> Lines(const std::string& text, int limit, bool wrapped)
{
    // The extractor returns the offset at which the next line begins, and that offset is fed back
    // in as the new position. A negative result means nothing is left and ends the loop, so an
    // empty text yields an empty vector.
    std::vector<std::string> lines;
    std::string line;
    int position = 0;
    while ((position = wrapped ? ExtractWrappedLine(line, text.c_str(), position, limit)
                               : ExtractTextLine(line, text.c_str(), position, limit)) >= 0) {
        lines.push_back(line);
        // An extractor that returns the position it was given would loop here for ever and keep
        // growing the vector. The bound turns that into a reported failure; ADD_FAILURE does not
        // leave the function, so the break is needed and the caller still gets the lines cut so
        // far.
        if (lines.size() > 1000) {
            ADD_FAILURE() << "no progress";
            break;
        }
    }
    return lines;
}

// The last line gets its line feed too, so the text ends in one. The page tests rely on this not
// counting as a further blank line: ten repeats must still fill exactly one news page.
std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

} // namespace

// The limit counts bytes, and a kanji or kana takes two. With "ab漢字" and a limit of 3, "ab" uses 2
// and 漢 would reach 4, so the line ends at 2; 漢 and 字 then stand alone, because together they need
// 4. In "abc def" with a limit of 5 the cut goes back to the space, which stays at the end of the
// first line.
TEST(TextLines, CutAtTheLimitWithoutSplittingACharacter)
{
    struct Case {
        const char* name;
        std::string text;
        int limit;
        bool wrapped;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"ascii words at the limit", "abc def", 5, false, {"abc ", "def"}},
        {"a kanji that would pass the limit moves on", "ab漢字", 3, false, {"ab", "漢", "字"}},
        {"return dropped, line feed kept", "あ\r\nい", 10, false, {"あ\n", "い"}},
        {"blank lines kept", "あ\n\nい", 10, false, {"あ\n", "\n", "い"}},
        {"blank lines vanish when wrapped", "あ\n\n\r\nい\n", 10, true, {"あ", "い"}},
        {"the line feed is consumed when wrapped", "あい\nう", 10, true, {"あい", "う"}},
        {"a long word is cut where it must", "abcdefgh", 3, false, {"abc", "def", "gh"}},
        {"empty text", "", 10, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.limit, c.wrapped), c.lines) << c.name;
    }
    // The string starts as "x" so that the emptiness check proves the call cleared it. A start
    // position of -1, which is what a finished extraction returns, gives -1 again instead of
    // reading before the text.
    std::string out = "x";
    EXPECT_EQ(ExtractTextLine(out, "abc", -1, 10), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(ExtractWrappedLine(out, "\n\n", 0, 10), -1) << "only line feeds: nothing left";
}

// Where the cut at the limit would break a rule, it moves back and the next line takes over the
// character before it. For "あいうえ。お" at 8 bytes the plain cut falls after え and would leave 。 at
// the start of a line, so え moves down with it. In "あいう123" the plain cut would fall between 2 and
// 3, so it goes back to before the 1.
TEST(TextLines, BreakByTheJapaneseRules)
{
    struct Case {
        const char* name;
        std::string text;
        int limit;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // 8 bytes a line: four double-byte characters.
        {"no line begins with a full stop", "あいうえ。お", 8, {"あいう", "え。お"}},
        {"no line begins with a closing bracket", "あいう「え」", 8, {"あいう", "「え」"}},
        {"no line ends with an opening bracket", "あいう「えお", 8, {"あいう", "「えお"}},
        {"no line begins with a small kana", "あいうえっと", 8, {"あいう", "えっと"}},
        {"no line begins with a long vowel mark", "あいうデータ", 8, {"あいう", "データ"}},
        {"digits stay together", "あいう123", 8, {"あいう", "123"}},
        {"a comma stays with its word", "あいう、えお", 6, {"あい", "う、え", "お"}},
        {"only forbidden places: cut where it must", "。。。。。", 4, {"。。", "。。", "。"}},
    };
    for (const Case& c : cases) {
        // The text is converted for the failure message, since the test strings hold double-byte
        // characters that are not UTF-8.
        EXPECT_EQ(Lines(c.text, c.limit, false), c.lines) << c.name << ": " << wgtest::Utf8(c.text);
    }
    // The arguments are the text, its length in bytes and the limit; the result is the number of
    // bytes to take. A lone lead byte must yield 1 and not 0, because a caller that advances by
    // the result would otherwise stop moving.
    EXPECT_EQ(zkLineBreakLength("abc", 3, 10), 3) << "what fits is taken whole";
    EXPECT_EQ(zkLineBreakLength("\x82", 1, 10), 1) << "a lead byte at the end stands alone";
}

// BuildNewsPages returns the byte offset at which each page starts, and NewsPageLines cuts the
// lines of one page from such an offset. Two kanji and a line feed make 5 bytes, so ten lines end
// at 50. The 6001 one-letter lines would need 601 pages, one more than the cap allows.
TEST(BriefingPages, NewsPagesAreTenLines)
{
    EXPECT_EQ(BuildNewsPages(Repeat("記事", 10)).size(), 1u) << "exactly ten lines";
    const std::string eleven = Repeat("記事", 11);
    const std::vector<int> pages = BuildNewsPages(eleven);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], 10 * 5) << "the eleventh line starts the second page";
    EXPECT_EQ(NewsPageLines(eleven, pages[1]), std::vector<std::string>{"記事"});
    EXPECT_EQ(BuildNewsPages("").size(), 1u) << "an empty text still has its page";
    EXPECT_EQ(BuildNewsPages(Repeat("x", 6001)).size(), 600u) << "at most 600 pages";
}

TEST(BriefingPages, MissionPagesNarrowFiveLinesBesideTheMap)
{
    // One long paragraph: 46 bytes a line beside the map, then 60; a page holds 950 bytes.
    std::string text;
    // Five kana of two bytes, a hundred times over, make 1000 bytes without a line feed, so the
    // limits alone decide the cuts. Five lines of 46 bytes give 230 and twelve of 60 give 720,
    // which is the 950 where the second page starts; the 50 bytes left over go there.
    for (int i = 0; i < 100; ++i) {
        text += "あいうえお";
    }
    const std::vector<std::string> lines = MissionPageLines(text, 0);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0].size(), 46u);
    EXPECT_EQ(lines[5].size(), 60u) << "the sixth line is wide";
    EXPECT_EQ(BuildMissionPages(text), (std::vector<int>{0, 950}));
    // Short lines count as rows as well: 17 of them fill a page however few bytes they hold, and
    // the eighteenth opens the next one.
    EXPECT_EQ(BuildMissionPages(Repeat("作戦", 17)).size(), 1u);
    EXPECT_EQ(BuildMissionPages(Repeat("作戦", 18)).size(), 2u);
}

// BuildConditionsPages decides where each page starts and ConditionsPageLines turns one of those
// records back into lines. Both must be given the same two texts and the same flag, or the record
// would point into a different layout.
TEST(BriefingPages, TheCampsFollowTheConditionsWhenThereIsRoom)
{
    const std::string camps = "青国\n赤国\n";
    // Text A of 14 lines: an empty line, the heading and text B on the same page.
    const std::string a14 = Repeat("条件", 14);
    std::vector<KVWCConditionsPage> pages = BuildConditionsPages(a14, camps, true);
    ASSERT_EQ(pages.size(), 2u) << "14 + empty + heading + one camp fill 17; the other follows";
    std::vector<KVWCConditionsLine> first = ConditionsPageLines(a14, camps, true, pages[0]);
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first[14].text, "");
    EXPECT_TRUE(first[15].heading);
    EXPECT_EQ(first[15].text, kCampsHeading);
    EXPECT_EQ(first[16].text, "青国");
    // A camps text that runs over continues without a second heading, so the first line of this
    // page is already the next camp.
    EXPECT_EQ(ConditionsPageLines(a14, camps, true, pages[1])[0].text, "赤国");

    // 15 lines: text B starts a new page with its heading.
    const std::string a15 = Repeat("条件", 15);
    pages = BuildConditionsPages(a15, camps, true);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[1].inCamps);
    const std::vector<KVWCConditionsLine> second = ConditionsPageLines(a15, camps, true, pages[1]);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(second[0].heading);
    EXPECT_EQ(second[2].text, "赤国");

    // The change-field mode has no camps text and no heading.
    EXPECT_EQ(BuildConditionsPages(a15, camps, false).size(), 1u);
    // With both texts empty there is still one page, so the conditions page can be shown.
    EXPECT_EQ(BuildConditionsPages("", "", false).size(), 1u);
}

// The extra argument switches the news functions to the closing text's layout. 21 lines need three
// pages there, as they would at ten lines a page: 10, 10 and 1.
TEST(BriefingPages, ClosingTextPages)
{
    EXPECT_EQ(BuildNewsPages("", true).size(), 1u) << "an empty closing text has one page";
    EXPECT_EQ(BuildNewsPages(Repeat("終幕", 21), true).size(), 3u);
    // Returns count against the 60 bytes of the closing text's lines.
    const std::string crlf = std::string(60, 'a') + "\r\n";
    EXPECT_EQ(NewsPageLines(crlf, 0, true).size(), 2u) << "the return does not fit beside 60";
    EXPECT_EQ(NewsPageLines(crlf, 0, false).size(), 1u);

    struct Case {
        int width, fontSize, left;
    };
    // Titles 200 and 528 wide share one size and left edge, while 600 gets the smaller font and
    // starts further left. Both results are set to 0 beforehand, so the expected numbers can only
    // come from the call.
    for (const Case& c : {Case{528, 48, 59}, Case{200, 48, 59}, Case{600, 28, 23}}) {
        int size = 0;
        int left = 0;
        ClosingTitleLayout(c.width, size, left);
        EXPECT_EQ(size, c.fontSize) << c.width;
        EXPECT_EQ(left, c.left) << c.width;
    }
}

// The area runs from 20 to 620 across and from 88 to 328 down, 600 × 240 with its centre at (320,
// 208). A picture that is too large shrinks by the tighter side with its proportions kept, and the
// result is centred. For 1200 × 300 that is 600 × 150, so the top is 208 - 75 = 133 and the bottom
// 283.
TEST(BriefingPages, PicturesFitTheirArea)
{
    struct Case {
        int w, h;
        RECT expected;
        bool stretch;
    };
    const Case cases[] = {
        {1200, 300, {20, 133, 620, 283}, true}, // 600 × 150
        {300, 480, {245, 88, 395, 328}, true},  // 150 × 240
        {200, 100, {220, 158, 420, 258}, false}, // unscaled
        {1200, 960, {170, 88, 470, 328}, true},  // 600 wide would be too high: 300 × 240
        {600, 240, {20, 88, 620, 328}, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected value makes the check fail if the function
        // leaves the flag unwritten. A picture of exactly 600 × 240 fits and must report false.
        bool stretch = !c.stretch;
        const RECT r = FitPictureRect(c.w, c.h, stretch);
        EXPECT_EQ(r.left, c.expected.left) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, c.expected.top) << c.w << "x" << c.h;
        EXPECT_EQ(r.right, c.expected.right) << c.w << "x" << c.h;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.w << "x" << c.h;
        EXPECT_EQ(stretch, c.stretch) << c.w << "x" << c.h;
    }
}

// The grey falls by 15 a tick from 255 to 75 at tick 12, then climbs by 15 to 255 at tick 24. Tick
// 25 begins the next round at 255, so the brightest value lasts for two ticks in a row. The loop
// collects 26 values to reach that first repeat.
TEST(BriefingPages, MarksBlinkDownAndUpOverTwentyFiveTicks)
{
    std::vector<int> greys;
    for (int c = 0; c < 26; ++c) {
        greys.push_back(BlinkGrey(c));
    }
    EXPECT_EQ(greys[0], 255);
    EXPECT_EQ(greys[1], 240);
    EXPECT_EQ(greys[12], 75);
    EXPECT_EQ(greys[13], 90);
    EXPECT_EQ(greys[24], 255);
    EXPECT_EQ(greys[25], 255) << "and again";

    struct Case {
        int w, h, scale, step;
    };
    // The longer side decides, against a box of 128. A side of 64 can be doubled to 128, but 65
    // would give 130 and stays at scale 1. From 129 on the full size no longer fits and the step
    // becomes 2, which brings 256 down to 128.
    for (const Case& c : {Case{64, 64, 2, 1}, Case{65, 10, 1, 1}, Case{128, 128, 1, 1},
                          Case{10, 129, 1, 2}, Case{256, 256, 1, 2}}) {
        int scale = 0;
        int step = 0;
        MiniMapScale(c.w, c.h, scale, step);
        EXPECT_EQ(scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(step, c.step) << c.w << "x" << c.h;
    }
}

namespace {

using Nav = KVWCBriefingNavigator;

// The loop reads pages at the index of each press without a size check, so a walk needs exactly as
// many page entries as presses.
struct Walk {
    const char* name;
    Nav::Setup setup;
    std::vector<char> presses;          ///< 'n' next, 'b' back, 'e' enter
    std::vector<std::pair<int, int>> pages; ///< kind and index after each press
    Nav::Outcome last;                  ///< the last press's outcome
};

// As the tests use them, style 0 leaves the text out, 1 shows it in pages and 2 scrolls it. Mode 1
// is the briefing opened from the menu, which skips the news whatever its style.
Nav::Setup Styles(int mode, int news, int mission, int newsPages = 1, int missionPages = 1,
                  int conditionsPages = 1)
{
    Nav::Setup s;
    s.mode = mode;
    s.newsStyle = news;
    s.missionStyle = mission;
    s.newsPages = newsPages;
    s.missionPages = missionPages;
    s.conditionsPages = conditionsPages;
    return s;
}

} // namespace

// A navigator starts on the first kind its setup allows, in the order news (0), mission (1),
// conditions (2) and camp choice (3); the pairs in the walks use these numbers.
TEST(BriefingNavigation, PagesFollowTheStylesAndTheMode)
{
    struct First {
        Nav::Setup setup;
        int kind;
    };
    for (const First& f : {First{Styles(0, 1, 1), BRIEFING_PAGE_NEWS},
                           First{Styles(0, 0, 1), BRIEFING_PAGE_MISSION},
                           First{Styles(0, 0, 0), BRIEFING_PAGE_CONDITIONS},
                           First{Styles(1, 1, 1), BRIEFING_PAGE_MISSION},
                           First{Styles(1, 2, 0), BRIEFING_PAGE_CONDITIONS}}) {
        EXPECT_EQ(Nav(f.setup).Kind(), f.kind);
    }

    Nav::Setup campaign = Styles(0, 1, 1, 2);
    campaign.campChoice = true;
    // Going back into a kind lands on its last page: with three mission pages, back from the
    // conditions gives index 2. A scrolling text has a page count of 0, so its last page must come
    // out as index 0 and not as -1. A press that closes the briefing leaves kind and index as they
    // were, which is why {0, 0} is expected after a cancel.
    const std::vector<Walk> walks = {
        {"through every page to the start", Styles(0, 1, 1, 2, 1, 2), {'n', 'n', 'n', 'n'},
         {{0, 1}, {1, 0}, {2, 0}, {2, 1}}, Nav::PAGE_CHANGED},
        {"next on the last conditions page does nothing", Styles(0, 0, 0), {'n'}, {{2, 0}},
         Nav::STAY},
        {"back from the first news page goes back", Styles(0, 1, 1), {'b'}, {{0, 0}},
         Nav::CLOSE_CANCEL},
        {"back from conditions to the last mission page", Styles(0, 1, 1, 1, 3),
         {'n', 'n', 'n', 'n', 'b'}, {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {1, 2}}, Nav::PAGE_CHANGED},
        {"without a mission, back to the last news page", Styles(0, 1, 0, 3), {'n', 'n', 'n', 'b'},
         {{0, 1}, {0, 2}, {2, 0}, {0, 2}}, Nav::PAGE_CHANGED},
        {"from the menu the mission's back closes", Styles(1, 1, 1), {'b'}, {{1, 0}},
         Nav::CLOSE_CANCEL},
        {"from the menu without a mission the conditions' back closes", Styles(1, 1, 0), {'b'},
         {{2, 0}}, Nav::CLOSE_CANCEL},
        {"enter starts outside the change-field mode", Styles(0, 1, 1), {'e'}, {{0, 0}},
         Nav::CLOSE_START},
        {"enter does nothing from the menu", Styles(1, 1, 1), {'e'}, {{1, 0}}, Nav::STAY},
        {"the camp choice follows the conditions", campaign, {'n', 'n', 'n', 'n', 'b'},
         {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {2, 0}}, Nav::PAGE_CHANGED},
        {"enter leads to the camp choice", campaign, {'e', 'e'}, {{3, 0}, {3, 0}}, Nav::STAY},
        // A scrolling text is one page however long it is (its page count is 0).
        {"scrolling news and mission: one press each", Styles(0, 2, 2, 5, 4), {'n', 'n', 'b', 'b'},
         {{1, 0}, {2, 0}, {1, 0}, {0, 0}}, Nav::PAGE_CHANGED},
        {"back from conditions to a scrolling mission", Styles(1, 1, 2, 1, 3), {'n', 'b'},
         {{2, 0}, {1, 0}}, Nav::PAGE_CHANGED},
        {"paged mission after scrolling news", Styles(0, 2, 1, 3, 2), {'n', 'n', 'n', 'b', 'b', 'b'},
         {{1, 0}, {1, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 0}}, Nav::PAGE_CHANGED},
    };
    for (const Walk& w : walks) {
        Nav nav(w.setup);
        Nav::Outcome outcome = Nav::STAY;
        for (size_t i = 0; i < w.presses.size(); ++i) {
            // A letter other than 'n' or 'b' counts as enter. The position is compared after each
            // press but the outcome just once, after the last, so an outcome in the middle of a
            // walk needs a walk of its own.
            outcome = w.presses[i] == 'n' ? nav.Next() : w.presses[i] == 'b' ? nav.Back() : nav.Enter();
            EXPECT_EQ(std::make_pair(nav.Kind(), nav.Index()), w.pages[i]) << w.name << ", press " << i;
        }
        EXPECT_EQ(outcome, w.last) << w.name;
    }
}

// The setup passes 7 pages for both scrolling texts to show that the style overrides the number.
// The single scrolling page must still count as the last of its kind, although index 0 plus 1 does
// not equal a count of 0.
TEST(BriefingNavigation, ScrollingTextsHaveNoPagesToCount)
{
    Nav nav(Styles(0, 2, 2, 7, 7, 2));
    EXPECT_EQ(nav.PageCount(BRIEFING_PAGE_NEWS), 0);
    EXPECT_EQ(nav.PageCount(BRIEFING_PAGE_MISSION), 0);
    EXPECT_EQ(nav.PageCount(BRIEFING_PAGE_CONDITIONS), 2);
    EXPECT_TRUE(nav.IsLastOfKind());
    EXPECT_EQ(Nav(Styles(0, 1, 1, 7, 3)).PageCount(BRIEFING_PAGE_NEWS), 7);
}

TEST(BriefingNavigation, ButtonsShownByPage)
{
    // The setup gives one news page, one mission page and two conditions pages, so three presses
    // of next visit them in turn. The checks depend on that order.
    Nav nav(Styles(0, 1, 1, 1, 1, 2));
    EXPECT_TRUE(nav.NextShown());
    EXPECT_FALSE(nav.StartShown());
    EXPECT_FALSE(nav.MapSettingsShown());
    EXPECT_FALSE(nav.TimerRuns());
    nav.Next();
    EXPECT_TRUE(nav.TimerRuns()) << "the marks blink on the mission page";
    nav.Next();
    EXPECT_TRUE(nav.StartShown()) << "conditions: the start shows";
    EXPECT_TRUE(nav.NextShown()) << "a second conditions page follows";
    EXPECT_FALSE(nav.MapSettingsShown());
    nav.Next();
    EXPECT_FALSE(nav.NextShown());
    EXPECT_TRUE(nav.MapSettingsShown()) << "only on the last conditions page";

    // With no mission and mode 1 the navigator opens on the conditions, whose one page is also the
    // last. The mode alone is therefore what hides the map settings here.
    Nav menu(Styles(1, 1, 0));
    EXPECT_FALSE(menu.MapSettingsShown()) << "no map settings from the menu";

    // The flag affects the first page alone: one step on, back is shown again, since it then leads
    // to a page of this briefing.
    Nav::Setup later = Styles(0, 1, 1);
    later.hideFirstBack = true;
    Nav campaign(later);
    EXPECT_FALSE(campaign.BackShown()) << "a later campaign map cannot go back before its start";
    campaign.Next();
    EXPECT_TRUE(campaign.BackShown());

    // With both texts left out the briefing opens on its last conditions page, where next would
    // normally be hidden. The camp choice adds a page behind it and so brings the button back.
    Nav::Setup choice = Styles(0, 0, 0);
    choice.campChoice = true;
    Nav camp(choice);
    EXPECT_TRUE(camp.NextShown()) << "next leads on to the camp choice";
    camp.Next();
    EXPECT_TRUE(camp.CampButtonsShown());
    EXPECT_FALSE(camp.NextShown());
}

namespace {

// Each line repeats a single letter that advances from line to line and starts over after 26, so
// neighbouring lines can be told apart.
std::string NumberedLines(int count, int bytes)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::string(static_cast<size_t>(bytes), static_cast<char>('a' + i % 26)) + "\n";
    }
    return text;
}

} // namespace

TEST(ScrollView, TextsLayOutIntoTheirBitmaps)
{
    // News: 7 lines of 56 bytes on the left, 7 of 46 from x 221, then lines of 74 bytes from 336.
    const KVWCScrollText news = LayOutScrollingNews(NumberedLines(20, 40));
    ASSERT_EQ(news.lines.size(), 20u);
    EXPECT_EQ(news.extraLines, 6);
    EXPECT_EQ(news.height, 336 + 24 * 6);
    EXPECT_EQ(news.lineHeight, 16);
    struct Place {
        size_t line;
        int x, y, width;
    };
    auto expectPlaces = [](const KVWCScrollText& text, std::initializer_list<Place> places,
                           const char* name) {
        // The lines are indexed without a check, which is why the line count is asserted before
        // this helper is called. Comparing the three numbers as one vector shows the whole
        // position when a case fails.
        for (const Place& p : places) {
            const KVWCScrollTextLine& line = text.lines[p.line];
            EXPECT_EQ(std::vector<int>({line.x, line.y, line.width}),
                      std::vector<int>({p.x, p.y, p.width}))
                << name << " line " << p.line;
        }
    };
    expectPlaces(news,
                 {{0, 0, 0, 448}, {6, 0, 144, 448}, {7, 221, 168, 368}, {13, 221, 312, 368},
                  {14, 0, 336, 592}, {19, 0, 456, 592}},
                 "news");
    EXPECT_EQ(news.lines[0].text, std::string(40, 'a')) << "the line feed is not drawn";
    // A long line is cut at each block's own limit.
    const KVWCScrollText cut = LayOutScrollingNews(std::string(56 * 7 + 46 * 7 + 80, 'x'));
    EXPECT_EQ(cut.lines[0].text.size(), 56u);
    EXPECT_EQ(cut.lines[7].text.size(), 46u);
    EXPECT_EQ(cut.lines[14].text.size(), 74u);
    EXPECT_EQ(cut.extraLines, 2);

    // Mission: 5 narrow lines from x 140, 12 wide ones from y 150, the rest from 510.
    const KVWCScrollText mission = LayOutScrollingMission(NumberedLines(19, 30));
    ASSERT_EQ(mission.lines.size(), 19u);
    EXPECT_EQ(mission.extraLines, 2);
    EXPECT_EQ(mission.height, 504 + 30 * 2);
    expectPlaces(mission,
                 {{0, 140, 0, 460}, {4, 140, 120, 460}, {5, 0, 150, 600}, {16, 0, 480, 600},
                  {17, 0, 510, 600}, {18, 0, 540, 600}},
                 "mission");
    // Short texts keep the page's height: nothing to scroll.
    EXPECT_EQ(LayOutScrollingNews("短い記事").height, 336);
    EXPECT_EQ(LayOutScrollingMission("").height, 504);
    EXPECT_EQ(LayOutScrollingMission("").lines.size(), 0u);
}

// A scroll takes two steps: ScrollRequestPosition works out where the request leads, possibly
// outside the text, and ClampViewScroll brings that into 0 .. height - page. A line is 12 and a
// page three quarters of the view. From 250, page up gives 250 - 378 = -128 and so 0; from 295,
// line down gives 307 and so 300.
TEST(ScrollView, PositionsStayWithinTheText)
{
    // 504 + 30 × 10 rows on a page of 504: 0 .. 300.
    const int height = 504 + 300;
    struct Case {
        int request, from, thumb, expected;
    };
    const Case cases[] = {
        {SB_LINEDOWN, 0, 0, 12},       {SB_LINEUP, 0, 0, 0},         {SB_LINEUP, 30, 0, 18},
        {SB_PAGEDOWN, 0, 0, 300},      {SB_PAGEUP, 250, 0, 0},
        {SB_THUMBTRACK, 0, 123, 123},  {SB_THUMBPOSITION, 0, 999, 300}, {SB_LINEDOWN, 295, 0, 300},
    };
    // This value is not clamped yet; the same request in the table ends at 300.
    EXPECT_EQ(ScrollRequestPosition(SB_PAGEDOWN, 0, 504, 0), 378) << "three quarters of a page";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(ClampViewScroll(ScrollRequestPosition(c.request, c.from, 504, c.thumb),
                                      height, 504),
                  c.expected)
            << "case " << i;
    }
    EXPECT_EQ(ClampViewScroll(40, 504, 504), 0) << "a text that fits does not scroll";
    EXPECT_EQ(ClampViewScroll(-5, 900, 336), 0);
    // The lowest position shows the end of the text at the bottom of the view: 900 - 336 = 564.
    EXPECT_EQ(ClampViewScroll(900, 900, 336), 564);
}

TEST(ScrollView, BackgroundScrollsUpAndRepeatsItsStrip)
{
    // Each band is flattened to source row, height and target row, in that order. The arguments
    // are the mode, the view's top on the page, the scroll position and the view's height.
    auto bands = [](int mode, int top, int p, int h) {
        std::vector<std::vector<int>> out;
        for (const KVWCScrollBand& b : ScrollViewBackground(mode, top, p, h)) {
            out.push_back({b.sourceTop, b.height, b.y});
        }
        return out;
    };
    using Bands = std::vector<std::vector<int>>;
    // At the top the page behind the view shows as it is.
    EXPECT_EQ(bands(SCROLL_VIEW_MISSION, 126, 0, 504), (Bands{{126, 504, 0}}));
    // Scrolled by 100: the page moves up, the bottom strip of the view fills the rest.
    EXPECT_EQ(bands(SCROLL_VIEW_MISSION, 126, 100, 504),
              (Bands{{226, 404, 0}, {600, 30, 404}, {600, 30, 434}, {600, 30, 464},
                     {600, 30, 494}}));
    // News takes its strip from 192 rows above the view's bottom.
    EXPECT_EQ(bands(SCROLL_VIEW_NEWS, 128, 300, 336), (Bands{{428, 36, 0}, {272, 30, 36},
                                                             {272, 30, 66}, {272, 30, 96},
                                                             {272, 30, 126}, {272, 30, 156},
                                                             {272, 30, 186}, {272, 30, 216},
                                                             {272, 30, 246}, {272, 30, 276},
                                                             {272, 30, 306}}));
    // Beyond a page the strips start above the view by the position modulo 24.
    const Bands deep = bands(SCROLL_VIEW_NEWS, 128, 350, 336);
    ASSERT_FALSE(deep.empty());
    EXPECT_EQ(deep.front(), (std::vector<int>{272, 30, -(350 % 24)}));
    EXPECT_GE(deep.back()[2] + 30, 336) << "filled down to the bottom";
    // The mini-map: centred in its 128 box, beside the news text or at the mission's left.
    const POINT mission = ScrollViewMiniMapPlace(SCROLL_VIEW_MISSION, 64, 48, 20);
    EXPECT_EQ(mission.x, 32);
    EXPECT_EQ(mission.y, 40 + 8 - 20);
    const POINT news = ScrollViewMiniMapPlace(SCROLL_VIEW_NEWS, 128, 128, 0);
    EXPECT_EQ(news.x, 460);
    EXPECT_EQ(news.y, 4);
}
