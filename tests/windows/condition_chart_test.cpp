// The situation window's chart: the statistic of each tab, the turn and value scales, their
// ticks, and each camp's line with the turns of one pixel column drawn as their mean.
#include "windows/condition_chart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Records of camp 0's column @p column holding @p values, turn by turn.
std::vector<KVWCTurnStats> Records(int column, const std::vector<int>& values)
{
    std::vector<KVWCTurnStats> records(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        records[i].values[0][column] = values[i];
    }
    return records;
}

TEST(ConditionChart, TabsDrawTheirColumns)
{
    const int columns[7] = {0, 1, 4, 5, 2, 3, 6};
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_EQ(ConditionTabColumn(tab), columns[tab]) << tab;
    }
}

TEST(ConditionChart, TheTurnScaleIsTheFirstThatHoldsTheTurn)
{
    const std::pair<int, int> cases[] = {{1, 50},    {50, 50},    {51, 100},   {100, 100},
                                         {101, 250}, {251, 500},  {501, 1000}, {3000, 1000}};
    for (const auto& [turn, scale] : cases) {
        EXPECT_EQ(ConditionTurnScale(turn), scale) << turn;
    }
}

TEST(ConditionChart, TheValueScaleIsTheFirstRowThatHoldsTheMaximum)
{
    struct Case {
        int64_t max;
        int tab;
        int64_t scale;
        int minor;
        int major;
    };
    const Case cases[] = {
        {0, 0, 50, 1, 10},          {50, 0, 50, 1, 10},         {51, 0, 100, 1, 10},
        {900, 0, 2000, 20, 100},    {900, 2, 1000, 10, 100},    {4500, 1, 5000, 50, 200},
        {999999, 3, 1000000, 10000, 100000}, {5000000, 3, 1000000, 10000, 100000},
    };
    for (const Case& c : cases) {
        const KVWCValueScale scale = ConditionValueScale(c.max, c.tab);
        EXPECT_EQ(scale.max, c.scale) << c.max << " on tab " << c.tab;
        EXPECT_EQ(scale.minor, c.minor) << c.max;
        EXPECT_EQ(scale.major, c.major) << c.max;
    }
}

TEST(ConditionChart, TicksStepByTheMinorStepAndLabelTheMajorOnes)
{
    // 50 turns: a tick every turn, 10 pixels apart from x 61; majors every 10.
    const std::vector<KVWCChartTick> turns = ConditionTurnTicks(50);
    ASSERT_EQ(turns.size(), 51u);
    EXPECT_EQ(turns[0].at, 61);
    EXPECT_EQ(turns[1].at, 71);
    EXPECT_TRUE(turns[10].major);
    EXPECT_FALSE(turns[11].major);
    EXPECT_EQ(turns[50].at, 561);
    // 1000 turns: every tenth turn, 5 pixels apart; majors every 50.
    const std::vector<KVWCChartTick> long_ = ConditionTurnTicks(1000);
    ASSERT_EQ(long_.size(), 101u);
    EXPECT_EQ(long_[1].at, 66);
    EXPECT_EQ(long_[5].value, 50);
    EXPECT_TRUE(long_[5].major);
    // Values up to 200 in steps of 5 (10 pixels), majors every 50, from y 406 up.
    const std::vector<KVWCChartTick> values = ConditionValueTicks({200, 5, 50});
    ASSERT_EQ(values.size(), 41u);
    EXPECT_EQ(values[1].at, 396);
    EXPECT_TRUE(values[10].major);
    EXPECT_EQ(values[40].at, 6);
}

TEST(ConditionChart, LinesRiseFromTheFirstRecordAndAverageSharedPixels)
{
    // 50-turn scale: each turn 10 pixels; value 50 on the scale 100 is 200 pixels high.
    const auto segments = ConditionLine(Records(0, {0, 50, 100}), 0, 0, 50, 100);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].x0, 62);
    EXPECT_EQ(segments[0].y0, 406);
    EXPECT_EQ(segments[0].x1, 72);
    EXPECT_EQ(segments[0].y1, 206);
    EXPECT_EQ(segments[1].x1, 82);
    EXPECT_EQ(segments[1].y1, 6);
    // 1000-turn scale: turn 1 falls on x 0 with turn 0; it is summed with turn 2, which moves
    // on to x 1, and the mean of the two is drawn there.
    const auto mean = ConditionLine(Records(0, {0, 100, 40, 60}), 0, 0, 1000, 100);
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_EQ(mean[0].x1, 63);
    EXPECT_EQ(mean[0].y1, 406 - (100 + 40) / 2 * 400 / 100);
    // Nothing is drawn where the line lies on zero; heights stop at the top.
    EXPECT_TRUE(ConditionLine(Records(0, {0, 0, 0}), 0, 0, 50, 50).empty());
    const auto capped = ConditionLine(Records(0, {0, 500}), 0, 0, 50, 50);
    ASSERT_EQ(capped.size(), 1u);
    EXPECT_EQ(capped[0].y1, 6);
    EXPECT_EQ(ConditionDataMax(Records(3, {4, 9, 2}), 3), 9);
    EXPECT_EQ(ConditionDataMax({}, 3), 0);
}

} // namespace
