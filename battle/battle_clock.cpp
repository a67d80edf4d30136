/// @file
/// The battle scene's frame clock.
#include "battle/battle_clock.h"

#include <algorithm>

#include "battle/battle_scene_state.h"

// Up to the mark the frames count at 30 a second; after it the divisor 250 instead of 1000 gives
// four times as many. With start 1000, fastMark 2000 and now 2250 that is 30 + 30 = frame 60.
int BattleFrameAt(int64_t start, int64_t fastMark, int64_t now)
{
    if (fastMark == 0) {
        return static_cast<int>((now - start) * kBattleFramesPerSecond / 1000);
    }
    // A mark before the start counts from the start, and a time before the mark counts as the
    // mark, so neither part of the sum is negative.
    const int64_t mark = std::max(fastMark, start);
    now = std::max(now, mark);
    return static_cast<int>((mark - start) * kBattleFramesPerSecond / 1000 +
                            (now - mark) * kBattleFramesPerSecond / 250);
}

// A total of 0 gives -1, which StepBattleClock raises to 0.
int BattleDrawnFrame(int frame, int total)
{
    return std::min(frame, total - 1);
}

bool IsBattleNameRed(int frame, int blinkStart)
{
    if (blinkStart <= 0) {
        return false;
    }
    // The start is the hit frame + 1 and the hit frame's names are drawn after the hit: a
    // truncates to 0 there, so the blink shows from the hit itself.
    const int a = (frame - blinkStart) / 2;
    // With blinkStart 11 the names are red at frames 11-12, white at 13-14 and so on; the blink is
    // over from frame 43, where a reaches 16.
    return a < 16 && a % 2 == 0;
}

KVWCBattleRoutine BattleRoutineOf(int fightKind, int otherEffectKind)
{
    switch (fightKind) {
    case 0:
    case 4:
    case 6:
        return ROUTINE_FORMATION_A;
    case 3:
        return ROUTINE_FORMATION_B;
    case 5:
        return ROUTINE_FORMATION_KIND5;
    case 10:
    case 12:
    case 13:
        return ROUTINE_FORMATION2_A;
    case 11:
        return ROUTINE_FORMATION2_B;
    case 14:
    case 15:
        return ROUTINE_FORMATION2_C;
    case 16:
        return ROUTINE_FORMATION2_D;
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return ROUTINE_SINGLE_ON_WATER;
    case 21:
    case 27:
    case 28:
    case 29:
        return ROUTINE_SINGLE_VARIANT;
    case 30:
    case 32:
        return ROUTINE_SINGLE_FIXED;
    case 31:
        // The one kind whose routine also depends on the opponent.
        return otherEffectKind == kEffectNoExchange ? ROUTINE_RUNNING_B : ROUTINE_RUNNING_A;
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 36:
    case 37:
        return ROUTINE_SINGLE_GENERAL;
    default:
        return ROUTINE_NONE; // 17-19, 33-35 and above 37
    }
}
