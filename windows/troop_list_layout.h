/// @file
/// The arithmetic of the troop list: which columns show and where, the state text of a troop,
/// the numbers the number editor offers, and the bounded copy of a new troop name. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTroopListColumns = 10;
/// Widths of the ten columns; all of them make the 724-pixel row.
inline constexpr int kTroopListColumnWidths[kTroopListColumns] = {24, 24,  48, 48, 228,
                                                                  228, 32, 28, 32, 32};
/// The narrowest list part of the window, and the scroll bar beside it.
inline constexpr int kTroopListMinimumWidth = 294;
inline constexpr int kTroopListScrollWidth = 18;

/// The columns that show: @p option's bits, the level column only with experience and the
/// fatigue column only with fatigue.
int EffectiveTroopListColumns(int option, bool experience, bool fatigue);
/// The left edge of every column as the shown ones stand side by side (-1 for a hidden one).
std::vector<int> TroopListColumnLefts(int columns);
/// The width of the shown columns together.
int TroopListRowWidth(int columns);
/// The client width of the window: the shown columns, at least 294, and the scroll bar.
int TroopListClientWidth(int columns);

/// The state column of a troop by its flag word: the text and whether it is red. @p autoMove:
/// it is set to move automatically.
const char* TroopStateText(uint16_t flags, bool autoMove, bool& red);

/// The number editor's choices: the free numbers with @p own in ascending place.
std::vector<int> TroopNumberChoices(const std::vector<int>& free, int own);

/// @p text without its trailing blanks, copied into @p size bytes (terminator included) and cut
/// before a double-byte character that would not fit whole.
void CopyTroopName(char* out, size_t size, const char* text);
