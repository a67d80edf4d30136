/// @file
/// Troop list arithmetic.
#include "windows/troop_list_layout.h"

#include <algorithm>
#include <cstring>

#include "data/text_file.h"
#include "framework/line_break.h"
#include "game/troop.h"

// Turns the option's column bits into shown columns, positions and widths, and supplies the state
// text, number choices and trimmed name used by the troop list. The mask goes through this
// function first, because the position and width functions take it as given and know nothing of
// the experience and fatigue rules. Nothing here keeps state between calls.
int EffectiveTroopListColumns(int option, bool experience, bool fatigue)
{
    int columns = option & ((1 << kTroopListColumns) - 1);
    if (!experience) {
        columns &= ~(1 << 7);
    }
    if (!fatigue) {
        columns &= ~(1 << 8);
    }
    return columns;
}

// Bits 0, 1 and 3 set give lefts 0, 24, -1, 48: a hidden column takes no room.
std::vector<int> TroopListColumnLefts(int columns)
{
    std::vector<int> lefts(kTroopListColumns, -1);
    int x = 0;
    for (int c = 0; c < kTroopListColumns; ++c) {
        if ((columns & (1 << c)) != 0) {
            lefts[c] = x;
            x += kTroopListColumnWidths[c];
        }
    }
    return lefts;
}

int TroopListRowWidth(int columns)
{
    int width = 0;
    for (int c = 0; c < kTroopListColumns; ++c) {
        if ((columns & (1 << c)) != 0) {
            width += kTroopListColumnWidths[c];
        }
    }
    return width;
}

int TroopListClientWidth(int columns)
{
    return std::max(TroopListRowWidth(columns), kTroopListMinimumWidth) + kTroopListScrollWidth;
}

const char* TroopStateText(uint16_t flags, bool autoMove, bool& red)
{
    const bool acted = (flags & TROOP_FLAG_MOVED) != 0;
    red = false;
    // This flag outranks the others and leaves red false, even when the moved flag is set too.
    if ((flags & TROOP_FLAG_ACTED) != 0) {
        return "生産中";
    }
    const char* held = (flags & TROOP_FLAG_CARRIED) != 0    ? "搭乗中"
                       : (flags & TROOP_FLAG_STORED) != 0   ? "収納中"
                       : (flags & TROOP_FLAG_CARRYING) != 0 ? "搭載中"
                                                            : nullptr;
    if (held != nullptr) {
        red = acted;
        return held;
    }
    if (!acted && autoMove) {
        return "オート";
    }
    if (acted) {
        red = true;
        return "行動済";
    }
    return "";
}

std::vector<int> TroopNumberChoices(const std::vector<int>& free, int own)
{
    std::vector<int> choices = free;
    // The insertion needs free in ascending order: {1, 2, 5} with own 3 becomes {1, 2, 3, 5}.
    choices.insert(std::upper_bound(choices.begin(), choices.end(), own), own);
    return choices;
}

void CopyTroopName(char* out, size_t size, const char* text)
{
    if (size == 0) {
        return;
    }
    std::string trimmed;
    TrimTrailingSpaces(trimmed, text);
    size_t used = 0;
    while (used < trimmed.size()) {
        const size_t bytes = zkCharBytes(trimmed.c_str() + used) == 2 ? 2 : 1;
        // With size 8 there is room for 7 bytes, so a double-byte character starting at byte 6 is
        // dropped whole.
        if (used + bytes > size - 1 || used + bytes > trimmed.size()) {
            break;
        }
        used += bytes;
    }
    std::memcpy(out, trimmed.data(), used);
    out[used] = '\0';
}
