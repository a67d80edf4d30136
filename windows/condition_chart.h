/// @file
/// The situation window's chart without drawing it: the statistic each tab draws, the turn and
/// value scales with their ticks, and each camp's line, turns that fall on one pixel column
/// drawn as their mean.
#pragma once

#include <cstdint>
#include <vector>

#include "game/turn_stats.h"

/// The column of the turn statistics that tab @p tab (0-6) draws.
int ConditionTabColumn(int tab);

/// The turn scale at turn @p turn: the first of 50, 100, 250, 500, 1000 that holds it.
int ConditionTurnScale(int turn);

struct KVWCValueScale {
    int64_t max;
    int minor;
    int major;
};
/// The value scale of data maximum @p dataMax on tab @p tab.
KVWCValueScale ConditionValueScale(int64_t dataMax, int tab);

/// One tick of an axis: its position (x on the turn axis, y on the value axis), whether it is a
/// major tick, and its value.
struct KVWCChartTick {
    int at;
    bool major;
    int value;
};
std::vector<KVWCChartTick> ConditionTurnTicks(int turnScale);
std::vector<KVWCChartTick> ConditionValueTicks(const KVWCValueScale& scale);

struct KVWCChartSegment {
    int x0, y0, x1, y1;
};
/// The line of @p camp in chart coordinates, over the records of @p stats in column @p column.
std::vector<KVWCChartSegment> ConditionLine(const std::vector<KVWCTurnStats>& stats, int column,
                                            int camp, int turnScale, int64_t valueMax);

/// The largest value of @p column over every record and camp (0 for none).
int64_t ConditionDataMax(const std::vector<KVWCTurnStats>& stats, int column);
