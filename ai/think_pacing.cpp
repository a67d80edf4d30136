/// @file
/// The pauses of a computer turn.
#include "ai/think_pacing.h"

#include <windows.h>

// Tallies requests above 0 at their full length, then sleeps the calling thread for the scaled
// part: 50 ms at 50 percent sleeps 25.
void KVWCThinkPacing::Pause(int32_t ms) const
{
    if (ms > 0) {
        ++pauses;
        askedMs += ms;
    }
    const int64_t scaled = static_cast<int64_t>(ms) * scalePercent / 100;
    if (scaled > 0) {
        Sleep(static_cast<DWORD>(scaled));
    }
}

KVWCThinkPacing& ThinkPacing()
{
    static KVWCThinkPacing pacing;
    return pacing;
}
