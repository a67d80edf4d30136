/// @file
/// The situation window's chart arithmetic.
#include "windows/condition_chart.h"

#include <algorithm>

namespace {

// Turns per-turn statistics into pixel positions without touching a device context. A caller picks
// the column for its tab, finds the data maximum, derives both scales from it and the current
// turn, and passes those same scales to the tick and line functions so that axes and lines agree.
// The functions keep no state. The plot spans x 62 to 562 and y 406 up to 6.
constexpr int kLeft = 62;     ///< chart x of turn 0
constexpr int kBase = 406;    ///< chart y of the value 0
constexpr int kWidth = 500;   ///< pixels of the turn scale
constexpr int kHeight = 400;  ///< pixels of the value scale

// Multiplies in 64 bits before dividing, so no precision is lost early: 30 on a scale of 50 gives
// 30 * 400 / 50 = 240 pixels. Values beyond the scale stop at the top edge, and a scale of 0 never
// reaches the division.
int Height(int64_t value, int64_t max)
{
    if (max <= 0 || value <= 0) {
        return 0;
    }
    return static_cast<int>(std::min<int64_t>(value * kHeight / max, kHeight));
}

} // namespace

int ConditionTabColumn(int tab)
{
    static const int kColumns[7] = {TURN_STAT_BUILDINGS, TURN_STAT_INCOME, TURN_STAT_TROOPS,
                                    TURN_STAT_TROOP_VALUE, TURN_STAT_KILLS, TURN_STAT_LOSSES,
                                    TURN_STAT_VALUE_LOST};
    return tab >= 0 && tab < 7 ? kColumns[tab] : TURN_STAT_BUILDINGS;
}

int ConditionTurnScale(int turn)
{
    for (int scale : {50, 100, 250, 500}) {
        if (turn <= scale) {
            return scale;
        }
    }
    return 1000;
}

// Takes the first row that holds the maximum, so the table must stay in ascending order. A maximum
// of 0 gets the 50 scale; one above 1000000 gets the last row, and Height clips the line.
KVWCValueScale ConditionValueScale(int64_t dataMax, int tab)
{
    static const KVWCValueScale kScales[15] = {
        {50, 1, 10},         {100, 1, 10},         {200, 5, 50},          {400, 5, 50},
        {800, 10, 50},       {2000, 20, 100},      {4000, 50, 200},       {5000, 50, 200},
        {10000, 100, 500},   {20000, 200, 1000},   {50000, 500, 2000},    {100000, 1000, 5000},
        {200000, 2000, 10000}, {500000, 5000, 20000}, {1000000, 10000, 100000},
    };
    for (KVWCValueScale scale : kScales) {
        // On this tab the 2000 row becomes 1000: a maximum of 900 gets 1000, while 1500 no longer
        // fits and moves on to 4000.
        if (tab == 2 && scale.max == 2000) {
            scale = {1000, 10, 100}; // troop counts rise in smaller steps
        }
        if (scale.max >= dataMax) {
            return scale;
        }
    }
    return kScales[14];
}

std::vector<KVWCChartTick> ConditionTurnTicks(int turnScale)
{
    const int major = turnScale <= 100 ? 10 : 50;
    const int minor = turnScale <= 100 ? 1 : turnScale == 250 ? 5 : 10;
    std::vector<KVWCChartTick> ticks;
    for (int k = 0; k * minor <= turnScale; ++k) {
        const int value = k * minor;
        // The pixel step is a whole number for the five turn scales: 10 for 50, 250 and 500, and 5
        // for 100 and 1000. A new scale must divide evenly too, or the ticks drift away from the
        // line.
        ticks.push_back({kLeft - 1 + k * (minor * kWidth / turnScale), value % major == 0, value});
    }
    return ticks;
}

std::vector<KVWCChartTick> ConditionValueTicks(const KVWCValueScale& scale)
{
    std::vector<KVWCChartTick> ticks;
    // Exact for the rows of the scale table, for example 50 * 400 / 4000 = 5, so the last tick
    // lands on the top edge at y 6.
    const int step = static_cast<int>(scale.minor * kHeight / scale.max);
    for (int k = 0; static_cast<int64_t>(k) * scale.minor <= scale.max; ++k) {
        const int value = k * scale.minor;
        ticks.push_back({kBase - k * step, value % scale.major == 0, value});
    }
    return ticks;
}

std::vector<KVWCChartSegment> ConditionLine(const std::vector<KVWCTurnStats>& stats, int column,
                                            int camp, int turnScale, int64_t valueMax)
{
    std::vector<KVWCChartSegment> segments;
    if (stats.empty()) {
        return segments;
    }
    int lastX = 0;
    // Record 0 is the starting point at x 0 and enters no mean.
    int lastHeight = Height(stats[0].values[camp][column], valueMax);
    int64_t sum = 0;
    int64_t count = 0;
    for (size_t i = 1; i < stats.size(); ++i) {
        const int x = static_cast<int>(static_cast<int64_t>(i) * kWidth / turnScale);
        sum += stats[i].values[camp][column];
        ++count;
        // Up to a scale of 500 each record has its own pixel column. At 1000 two share one: record
        // 1 falls on x 0 and is only summed, then record 2 reaches x 1 and the point becomes the
        // mean of both, so 10 and 20 plot as 15.
        if (x == lastX) {
            continue;
        }
        const int height = Height(sum / count, valueMax);
        // A stretch lying wholly on zero is left out, so a camp without values draws no line along
        // the axis.
        if (lastHeight != 0 || height != 0) {
            segments.push_back({lastX + kLeft, kBase - lastHeight, x + kLeft, kBase - height});
        }
        lastHeight = height;
        sum = 0;
        lastX = x;
        count = 0;
    }
    return segments;
}

// Covers hidden camps as well, so the value scale does not jump when a camp is switched on or off.
int64_t ConditionDataMax(const std::vector<KVWCTurnStats>& stats, int column)
{
    int64_t max = 0;
    for (const KVWCTurnStats& record : stats) {
        for (int camp = 0; camp < kCampCount; ++camp) {
            max = std::max<int64_t>(max, record.values[camp][column]);
        }
    }
    return max;
}
