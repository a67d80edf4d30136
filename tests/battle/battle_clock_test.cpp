// The scene's frame clock: normal and fast time, the last frame drawn, the names' red blink and
// the routine that draws each fight kind.
#include <gtest/gtest.h>

#include "battle/battle_clock.h"
#include "battle/battle_scene_state.h"

namespace {

TEST(BattleClock, FramesFromElapsedTime)
{
    const int64_t start = 100000;
    EXPECT_EQ(BattleFrameAt(start, 0, start), 0);
    EXPECT_EQ(BattleFrameAt(start, 0, start + 33), 0);
    EXPECT_EQ(BattleFrameAt(start, 0, start + 34), 1);
    EXPECT_EQ(BattleFrameAt(start, 0, start + 5000), 150);
}

TEST(BattleClock, FastMarkRunsFourTimesFaster)
{
    // A mark 2 s into a 150-frame fight: frame 60 there, the other 90 in 0.75 s.
    const int64_t start = 5000;
    const int64_t mark = start + 2000;
    EXPECT_EQ(BattleFrameAt(start, mark, mark), 60);
    EXPECT_EQ(BattleFrameAt(start, mark, mark + 750), 150);
    EXPECT_EQ(BattleFrameAt(start, mark, mark + 100), 72);
    // Before the mark the clock stands at the mark; a mark before the start counts from it.
    EXPECT_EQ(BattleFrameAt(start, mark, start + 1000), 60);
    EXPECT_EQ(BattleFrameAt(start, start - 500, start + 250), 30);
}

TEST(BattleClock, LastDrawnFrameIsClampedToTheFight)
{
    EXPECT_EQ(BattleDrawnFrame(10, 150), 10);
    EXPECT_EQ(BattleDrawnFrame(149, 150), 149);
    EXPECT_EQ(BattleDrawnFrame(400, 150), 149);
}

TEST(BattleClock, NamesBlinkRedEveryOtherPairOfFramesForThirtyTwoFrames)
{
    // b = 10 (a hit at frame 9): a = (frame - 10) / 2 even and below 16.
    struct Case {
        int frame, blinkStart;
        bool red;
    } const cases[] = {
        {10, 10, true},  {11, 10, true},  {12, 10, false}, {13, 10, false}, {14, 10, true},
        {38, 10, true},  {40, 10, false}, {41, 10, false}, {42, 10, false}, {100, 10, false},
        {9, 10, true},   {20, 0, false},  {20, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBattleNameRed(c.frame, c.blinkStart), c.red) << c.frame << " " << c.blinkStart;
    }
}

TEST(BattleClock, RoutineOfEachFightKind)
{
    struct Case {
        int kind, otherEffect;
        KVWCBattleRoutine routine;
    } const cases[] = {
        {0, 0, ROUTINE_FORMATION_A},      {4, 0, ROUTINE_FORMATION_A},
        {6, 0, ROUTINE_FORMATION_A},      {3, 0, ROUTINE_FORMATION_B},
        {5, 0, ROUTINE_FORMATION_KIND5},  {10, 0, ROUTINE_FORMATION2_A},
        {13, 0, ROUTINE_FORMATION2_A},    {11, 0, ROUTINE_FORMATION2_B},
        {14, 0, ROUTINE_FORMATION2_C},    {15, 0, ROUTINE_FORMATION2_C},
        {16, 0, ROUTINE_FORMATION2_D},    {17, 0, ROUTINE_NONE},
        {19, 0, ROUTINE_NONE},            {33, 0, ROUTINE_NONE},
        {35, 0, ROUTINE_NONE},            {20, 0, ROUTINE_SINGLE_ON_WATER},
        {26, 0, ROUTINE_SINGLE_ON_WATER}, {21, 0, ROUTINE_SINGLE_VARIANT},
        {29, 0, ROUTINE_SINGLE_VARIANT},  {30, 0, ROUTINE_SINGLE_FIXED},
        {32, 0, ROUTINE_SINGLE_FIXED},    {31, 0, ROUTINE_RUNNING_A},
        {31, kEffectNoExchange, ROUTINE_RUNNING_B},
        {1, 0, ROUTINE_SINGLE_GENERAL},   {2, 0, ROUTINE_SINGLE_GENERAL},
        {9, 0, ROUTINE_SINGLE_GENERAL},   {37, 0, ROUTINE_SINGLE_GENERAL},
        {38, 0, ROUTINE_NONE},            {60, 0, ROUTINE_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleRoutineOf(c.kind, c.otherEffect), c.routine) << c.kind;
    }
}

} // namespace
