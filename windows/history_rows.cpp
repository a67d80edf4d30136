/// @file
/// The history window's rows.
#include "windows/history_rows.h"

#include <cstdio>
#include <cstring>

namespace {

/// The name of side @p side, bounded by its field.
size_t NameLength(const KVWCHistoryEntry& entry, int side)
{
    // Any side other than 0 reads the second name. A name that fills its whole field needs no
    // terminator, since the count stops at the field size.
    const char* name = side == 0 ? entry.name0 : entry.name1;
    return strnlen(name, kHistoryNameSize);
}

/// The width of a side drawn with icon and name.
int SideWidth(const KVWCHistoryEntry& entry, int side, int viewingCamp)
{
    // An unseen side has a fixed width, so the column does not betray the length of the hidden
    // name.
    if (!IsHistorySideSeen(entry, side, viewingCamp)) {
        return 59;
    }
    // Six pixels for each byte of the name: eight bytes give 48 + 17 = 65.
    return 6 * static_cast<int>(NameLength(entry, side)) + 17;
}

/// The width of a side's count pair in a fight's result: with the strengths when it has them.
int PairWidth(const KVWCHistoryEntry& entry, int side, int viewingCamp)
{
    // Side 0 lies in the lower 16 bits and side 1 in the upper 16; the cast drops the other side.
    const uint16_t strength = static_cast<uint16_t>(entry.strengths >> (16 * side));
    return strength != 0 && IsHistorySideSeen(entry, side, viewingCamp) ? 131 : 65;
}

// The format must take exactly two ints; longer output is cut at 63 bytes.
std::string Format(const char* format, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

uint8_t HistoryViewingMask(int viewingCamp)
{
    // One bit for each camp from 0 to 7, so camp 3 gives 0x08. A camp outside that range gets
    // every bit and matches an entry of any camp.
    return viewingCamp >= 8 || viewingCamp < 0 ? 0xFF : static_cast<uint8_t>(1u << viewingCamp);
}

void HistoryTurnRange(int range, int currentTurn, int& first, int& last)
{
    // Range 0 starts at turn 1 and so has nine turns; the others have ten. At turn 24, range 2
    // runs from 20 to 24 because its end is capped.
    first = range == 0 ? 1 : 10 * range;
    last = 10 * range + 9;
    if (last > currentTurn) {
        last = currentTurn;
    }
}

std::vector<std::string> HistoryRangeLabels(int currentTurn)
{
    std::vector<std::string> labels;
    // A label's index is its range number for HistoryTurnRange. Turn 24 gives three labels:
    // 001-009, 010-019 and 020-024.
    for (int range = 0; range <= currentTurn / 10; ++range) {
        int first = 0;
        int last = 0;
        HistoryTurnRange(range, currentTurn, first, last);
        char text[32];
        std::snprintf(text, sizeof text, "%03d-%03dターン", first, last);
        labels.push_back(text);
    }
    return labels;
}

bool IsHistoryEntryListed(const KVWCHistoryEntry& entry, uint8_t viewingMask, uint32_t options)
{
    // The code is tested first, so the options are shifted only by a known code. Each code has its
    // own bit in the options.
    return entry.code < HIST_CODE_COUNT && (entry.camps & viewingMask) != 0 &&
           (options >> entry.code & 1u) != 0;
}

bool IsHistorySideSeen(const KVWCHistoryEntry& entry, int side, int viewingCamp)
{
    const uint8_t seen = side == 0 ? entry.seen0 : entry.seen1;
    // The top bit of the camp byte is masked off before the comparison.
    const int camp = (side == 0 ? entry.camp0 : entry.camp1) & 0x7F;
    // The range test keeps the shift within the eight bits of the mask. A camp sees its own side
    // even when its bit is not set; a viewer outside 0 to 7 has only this second way.
    return (viewingCamp >= 0 && viewingCamp < 8 && (seen >> viewingCamp & 1) != 0) ||
           camp == viewingCamp;
}

const char* HistoryEventWord(const KVWCHistoryEntry& entry)
{
    // The meaning of the fields depends on the code. For restoring and reinforcing, low is the
    // durability reached and camp1 the value that counts as complete; for capturing and
    // destroying, completion is low at 0.
    const uint16_t low = entry.Low();
    switch (entry.code) {
    case HIST_PRODUCED:
        return "生産完了";
    case HIST_RESTORE:
        return low == entry.camp1 ? "修復完了" : "修復実行";
    case HIST_TRANSFORM:
        return "変形完了";
    case HIST_CAPTURE:
        return low != 0 ? "占領実行" : "占領完了";
    case HIST_SUPPLY:
        return entry.value == 1 ? "補給完了" : "補給不可";
    case HIST_FILL:
        return entry.weapon1 == 1 ? "補充完了" : "補充実行";
    case HIST_EXCHANGE:
        return entry.Low() == entry.High() ? "交換不可" : "交換完了";
    case HIST_MERGE:
        // All bits set marks a failed merge or split; HistoryResultText tests the same value and
        // then leaves the result empty.
        return entry.value == 0xFFFFFFFFu ? "合流失敗" : "合流完了";
    case HIST_SPLIT:
        return entry.value == 0xFFFFFFFFu ? "分散失敗" : "分散完了";
    case HIST_ENCAMP:
        return "設営完了";
    case HIST_BRIDGE:
        return "架橋完了";
    case HIST_SELF_DESTRUCT:
        // The two full-width blanks pad the word to the width of four full-width characters, which
        // the other words also fill.
        return "自爆　　";
    case HIST_DESTROY:
        return low != 0 ? "破壊実行" : "破壊完了";
    case HIST_JAMMING:
        return "妨害開始";
    case HIST_BATTLE:
        return "戦闘発生";
    case HIST_FRIENDLY_FIRE:
    case HIST_GROUND_FRIENDLY_FIRE:
        return "誤射発生";
    case HIST_SEA_MINE_CLEAR:
        return "機雷掃海";
    case HIST_DISBAND:
        return "部隊解散";
    case HIST_SEA_MINE_HIT:
        return "機雷作動";
    case HIST_MISSILE:
        return "ﾐｻｲﾙ発射";
    case HIST_LAND_MINE_HIT:
        return "地雷作動";
    case HIST_CRASH:
    case HIST_FUEL_EMPTY:
        return "燃料切れ";
    case HIST_PRODUCTION_START:
        return "生産開始";
    case HIST_REINFORCEMENT:
        return "増援登場";
    case HIST_REPAIR:
        return entry.weapon1 == 1 ? "修理完了" : "修理実行";
    case HIST_ROAD:
        return "道路施設";
    case HIST_REINFORCE:
        return low == entry.camp1 ? "補強完了" : "補強実行";
    case HIST_GROUND_ATTACK:
        return "地上攻撃";
    case HIST_LAND_MINE_CLEAR:
        return "地雷除去";
    case HIST_TRANSPORT:
        return "輸送完了";
    default:
        return "";
    }
}

std::string HistoryCountPair(const KVWCHistoryEntry& entry, int side, bool seen)
{
    if (!seen) {
        return " ? →  ?";
    }
    // The high byte is the count before and the low byte the count after: 0x0A07 reads as 10 → 7.
    // The strengths are packed the same way.
    const uint16_t units = static_cast<uint16_t>(entry.value >> (16 * side));
    const uint16_t strength = static_cast<uint16_t>(entry.strengths >> (16 * side));
    std::string text = Format("%2d → %2d", units >> 8, units & 0xFF);
    // Strength 0 means that none was recorded, and the bracketed part is left out; PairWidth
    // chooses the narrow width by the same test.
    if (strength != 0) {
        text += Format(" (%2d → %2d)", strength >> 8, strength & 0xFF);
    }
    return text;
}

std::string HistoryResultText(const KVWCHistoryEntry& entry, int viewingCamp)
{
    const int high = entry.High();
    const int low = entry.Low();
    // Starts empty, so a case that prints nothing returns an empty string.
    char text[96] = {};
    switch (entry.code) {
    case HIST_RESTORE:
    case HIST_DESTROY:
    case HIST_REINFORCE:
    case HIST_REPAIR:
        std::snprintf(text, sizeof text, "耐久度 %d → %d", high, low);
        break;
    case HIST_CAPTURE:
        if (low != 0) {
            std::snprintf(text, sizeof text, " %d → %d", high, low);
        }
        break;
    case HIST_SUPPLY:
        if (entry.value == 0) {
            std::snprintf(text, sizeof text, "軍資金不足");
        }
        break;
    case HIST_FILL:
        std::snprintf(text, sizeof text, "機数 %d → %d", high, low);
        break;
    case HIST_EXCHANGE:
        if (high != low) {
            // Packs are stored from 0 and shown from 1: high 0 and low 2 read as PACK1 → PACK3.
            std::snprintf(text, sizeof text, "PACK%d → PACK%d", high + 1, low + 1);
        }
        break;
    case HIST_MERGE:
        if (entry.value != 0xFFFFFFFFu) {
            std::snprintf(text, sizeof text, "合流後機数 %d  合流元残機数 %d", low, high);
        }
        break;
    case HIST_SPLIT:
        if (entry.value != 0xFFFFFFFFu) {
            std::snprintf(text, sizeof text, "分散後機数 %d  分散元残機数 %d", low, high);
        }
        break;
    case HIST_SEA_MINE_CLEAR:
    case HIST_LAND_MINE_CLEAR:
        std::snprintf(text, sizeof text, "%s",
                      entry.camp1 != 0
                          ? (entry.code == HIST_LAND_MINE_CLEAR ? "除去完了" : "掃海完了")
                          : "未確認");
        break;
    case HIST_SEA_MINE_HIT:
    case HIST_LAND_MINE_HIT: {
        // The units are kept the other way round here: low before, high after.
        if (!IsHistorySideSeen(entry, 0, viewingCamp)) {
            return " ? →  ?";
        }
        const uint16_t strength = static_cast<uint16_t>(entry.strengths);
        if (strength != 0) {
            std::snprintf(text, sizeof text, "%2d → %2d (%2d → %2d)", low, high, strength >> 8,
                          strength & 0xFF);
        } else {
            std::snprintf(text, sizeof text, "%2d → %2d", low, high);
        }
        break;
    }
    case HIST_MISSILE:
        std::snprintf(text, sizeof text, "残ミサイル数 %u", entry.value);
        break;
    case HIST_CRASH:
        return "墜落";
    case HIST_FUEL_EMPTY:
        return "燃料残 0";
    case HIST_ROAD:
        // Low and high, in this order, form the first pair of coordinates; column and row form the
        // second.
        std::snprintf(text, sizeof text, "%3d,%3d → %3d,%3d", low, high, entry.column, entry.row);
        break;
    case HIST_TRANSPORT:
        if (IsHistorySideSeen(entry, 1, viewingCamp)) {
            std::snprintf(text, sizeof text, "%2u", entry.value);
        } else {
            std::snprintf(text, sizeof text, " ?");
        }
        break;
    default:
        break;
    }
    return text;
}

int HistoryEventWidth(const KVWCHistoryEntry& entry, int viewingCamp)
{
    const int side0 = SideWidth(entry, 0, viewingCamp);
    const int side1 = SideWidth(entry, 1, viewingCamp);
    switch (entry.code) {
    case HIST_TRANSFORM:
        return side1 + side0 + 73;
    case HIST_SELF_DESTRUCT:
    case HIST_BATTLE:
    case HIST_FRIENDLY_FIRE:
        return side0 + side1 + 73;
    case HIST_MISSILE:
        // With camp0 at 8 the width is fixed and the side's name is not counted.
        return entry.camp0 == 8 ? 149 : side0 + 132;
    case HIST_GROUND_ATTACK:
    case HIST_GROUND_FRIENDLY_FIRE:
        // The second name is counted by its length alone, without SideWidth, so whether that side
        // is seen makes no difference.
        return side0 + 6 * static_cast<int>(NameLength(entry, 1)) + 90;
    default:
        return entry.code >= HIST_CODE_COUNT ? 0 : side0 + 49;
    }
}

int HistoryResultWidth(const KVWCHistoryEntry& entry, int viewingCamp)
{
    // The size is in bytes, so a two-byte character of code page 932 takes 12 pixels.
    const int text = 6 * static_cast<int>(HistoryResultText(entry, viewingCamp).size());
    switch (entry.code) {
    case HIST_RESTORE:
    case HIST_DESTROY:
    case HIST_REINFORCE:
        return text + 17;
    case HIST_CAPTURE:
        return entry.Low() != 0 ? text + 17 : 57;
    case HIST_SUPPLY:
        // The message for lacking funds has five two-byte characters: 10 bytes at 6 pixels make
        // 60.
        return entry.value == 0 ? 60 : 0;
    case HIST_SEA_MINE_CLEAR:
    case HIST_LAND_MINE_CLEAR:
        return entry.camp1 != 0 ? 48 : 36;
    case HIST_SEA_MINE_HIT:
    case HIST_LAND_MINE_HIT:
        return static_cast<uint16_t>(entry.strengths) != 0 && IsHistorySideSeen(entry, 0, viewingCamp)
                   ? 131
                   : 65;
    case HIST_SELF_DESTRUCT:
    case HIST_BATTLE:
    case HIST_FRIENDLY_FIRE: {
        // A one-sided fight has no pair for side 0, except in a self-destruction, which keeps
        // both. Two seen sides, one of them with strengths, need 65 + 131 = 196.
        const int first = entry.oneSided != 0 && entry.code != HIST_SELF_DESTRUCT
                              ? 0
                              : PairWidth(entry, 0, viewingCamp);
        return first + PairWidth(entry, 1, viewingCamp);
    }
    case HIST_CRASH:
        return 24;
    case HIST_FUEL_EMPTY:
        return 114;
    case HIST_ROAD:
        return 108;
    case HIST_GROUND_ATTACK:
    case HIST_GROUND_FRIENDLY_FIRE:
        return 142;
    case HIST_TRANSPORT:
        // The transported unit's side is followed by a count of two characters, hence the 12.
        return SideWidth(entry, 1, viewingCamp) + 12;
    case HIST_FILL:
    case HIST_EXCHANGE:
    case HIST_MERGE:
    case HIST_SPLIT:
    case HIST_MISSILE:
    case HIST_REPAIR:
        return text;
    default:
        return 0;
    }
}

std::string HistoryPlaceholder(int width)
{
    // Rounds up so that the blanks cover the whole width: 65 gives 70 / 6 = 11. The result is then
    // held between 0 and 127.
    int blanks = (width + 5) / 6;
    blanks = blanks < 0 ? 0 : blanks > 127 ? 127 : blanks;
    return std::string(static_cast<size_t>(blanks), ' ');
}

std::string HistoryExportText(const std::vector<KVWCHistoryEntry>& entries, uint8_t viewingMask,
                              uint32_t options)
{
    std::string out;
    std::string line;
    for (const KVWCHistoryEntry& entry : entries) {
        // The same filter decides what is listed, so the export keeps the order of the entries and
        // leaves out those the viewer may not see.
        if (!IsHistoryEntryListed(entry, viewingMask, options)) {
            continue;
        }
        line.clear();
        KVWCHistory::EntryText(entry, line);
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string HistoryExportFileName(const char* mapName, int turn)
{
    std::string name = mapName != nullptr ? mapName : "";
    // A lead byte of code page 932 keeps its trail byte, which may look like a separator.
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, because a signed char from 0x80 upwards would be negative and pass for a
        // control character below.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // For example 表 is 0x95 0x5C, and its second byte equals a backslash. Half-width katakana,
        // 0xA1 to 0xDF, are single bytes and fall outside both lead ranges.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        if (std::strchr("\\/:*?\"<>|", c) != nullptr || c < 0x20) {
            name[i] = '_';
        }
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "_%d.txt", turn);
    // The save dialog's buffer holds 260 characters with its terminator.
    const size_t room = 259 - std::strlen(suffix);
    // Only the map name is shortened, so the turn and the extension survive: "_12.txt" takes 7 and
    // leaves 252 bytes.
    if (name.size() > room) {
        name.resize(room);
    }
    return name + suffix;
}
