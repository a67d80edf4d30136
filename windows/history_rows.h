/// @file
/// What the history window shows of the log, without drawing it: which entries it lists for a
/// viewing camp, turn range and event-kind set, the turn ranges of its choice box, the words and
/// texts of the event and result columns, the widths of their drawings (which the list view's
/// column fitting reads), and the text export's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/history.h"

/// The camps whose events the viewing camp sees: its own bit, all when it is 8 or more.
uint8_t HistoryViewingMask(int viewingCamp);

/// First and last turn of turn range @p range (turns 10r to 10r + 9, range 0 from turn 1), the
/// last capped at @p currentTurn.
void HistoryTurnRange(int range, int currentTurn, int& first, int& last);
/// The items of the turn-range box at turn @p currentTurn: "%03d-%03dターン" for ranges 0 to
/// currentTurn / 10.
std::vector<std::string> HistoryRangeLabels(int currentTurn);

/// Whether @p entry is listed: a camp of @p viewingMask involved and the bit of its event code
/// in @p options (codes 32 and above never).
bool IsHistoryEntryListed(const KVWCHistoryEntry& entry, uint8_t viewingMask, uint32_t options);

/// Whether side @p side of @p entry was seen by @p viewingCamp (its bit in the side's seen mask,
/// or its own side).
bool IsHistorySideSeen(const KVWCHistoryEntry& entry, int side, int viewingCamp);

/// The event column's word, empty for codes that draw nothing.
const char* HistoryEventWord(const KVWCHistoryEntry& entry);

/// The count pair of side @p side ("%2d → %2d", with the strengths "(%2d → %2d)" when the
/// side's strength half is nonzero), " ? →  ?" when the viewer did not see it.
std::string HistoryCountPair(const KVWCHistoryEntry& entry, int side, bool seen);

/// The result column's text (the part after its icons); empty where only icons are drawn.
std::string HistoryResultText(const KVWCHistoryEntry& entry, int viewingCamp);

/// The drawn widths of the event and result columns, 6 pixels a character.
int HistoryEventWidth(const KVWCHistoryEntry& entry, int viewingCamp);
int HistoryResultWidth(const KVWCHistoryEntry& entry, int viewingCamp);
/// The blank placeholder of a drawing @p width pixels wide: (width + 5) / 6 blanks, at most 127.
std::string HistoryPlaceholder(int width);

/// The export of @p entries: the text line of every listed entry of any turn, each ended by
/// CR LF, in log order.
std::string HistoryExportText(const std::vector<KVWCHistoryEntry>& entries, uint8_t viewingMask,
                              uint32_t options);

/// The export's default file name "%s_%d.txt" of the map name and the turn, with characters
/// that a file name cannot hold replaced by "_".
std::string HistoryExportFileName(const char* mapName, int turn);
