/// @file
/// The text line of a history entry, as the history window and the text export show it.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "data/camp_queries.h"
#include "game/game.h"
#include "game/history.h"

namespace {

std::string Format(const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, not what was written, so it is
    // capped: a text of 200 bytes yields the first 127. A formatting error gives an empty string.
    return n < 0 ? std::string() : std::string(buffer, std::min<size_t>(n, sizeof buffer - 1));
}

/// The labels the lines begin with, by code; the second is the other branch where one exists.
struct Label {
    const char* first;
    // Null when the event has one label; LabelOf then falls back to the first.
    const char* second;
};

// Indexed by event code, so the rows must follow the order of the HIST_ codes, and a new code
// needs a row at its place. Each label carries its own trailing comma, which separates it from the
// party. The first branch isn't always success: for exchange, merge and split it is the failure.
const Label kLabels[HIST_CODE_COUNT] = {
    {"生産完了,", nullptr},     {"修復完了,", "修復実行,"}, {"変形完了,", nullptr},
    {"占領実行,", "占領完了,"}, {"補給完了,", "補給不可,"}, {"補充完了,", "補充実行,"},
    {"交換不可,", "交換完了,"}, {"合流失敗,", "合流完了,"}, {"分散失敗,", "分散完了,"},
    {"設営完了,", nullptr},     {"架橋完了,", nullptr},     {"自爆　　,", nullptr},
    {"破壊実行,", "破壊完了,"}, {"妨害開始,", nullptr},     {"戦闘発生,", nullptr},
    {"誤射発生,", nullptr},     {"機雷掃海,", nullptr},     {"部隊解散,", nullptr},
    {"機雷作動,", nullptr},     {"ﾐｻｲﾙ発射,", nullptr},     {"地雷作動,", nullptr},
    {"燃料切れ,", nullptr},     {"燃料切れ,", nullptr},     {"生産開始,", nullptr},
    {"増援登場,", nullptr},     {"修理完了,", "修理実行,"}, {"道路施設,", nullptr},
    {"補強完了,", "補強実行,"}, {"地上攻撃,", nullptr},     {"地雷除去,", nullptr},
    {"誤射発生,", nullptr},     {"輸送完了,", nullptr},
};

/// The label of @p code: the first branch when @p first holds, else the second.
std::string LabelOf(int code, bool first = true)
{
    // The code isn't range-checked here. FormatHistoryLine calls this only from its known cases,
    // so an unknown code doesn't reach the table.
    const Label& label = kLabels[code];
    return first || label.second == nullptr ? label.first : label.second;
}

/// A name of at most 34 bytes, up to its terminating zero.
std::string NameText(const char* name)
{
    size_t n = 0;
    // The length limit matters because a name that fills its field has no terminating zero.
    while (n < kHistoryNameSize && name[n] != '\0') {
        ++n;
    }
    return std::string(name, n);
}

/// The displayed camp of the progress record, 8 when none.
int DisplayedCamp()
{
    const int camp = g_game->GetProgress().displayedCamp;
    return IsCamp(camp) ? camp : OWNER_CIVILIAN;
}

/// "%2d → %2d" of a side's before and after, with the strengths when its half of offset 92 is set:
/// side 0 reads bytes 1 and 0, side 1 bytes 3 and 2.
std::string CountText(const KVWCHistoryEntry& entry, int side)
{
    const int before = entry.ValueByte(2 * side + 1);
    const int after = entry.ValueByte(2 * side);
    std::string text = Format("%2d → %2d", before, after);
    // A half of 0 means the side isn't a single-unit troop or had nothing to record, so the
    // brackets are dropped. 0x5A2D prints as "(90 → 45)".
    const unsigned half = side == 0 ? entry.strengths & 0xFFFF : entry.strengths >> 16;
    if (half != 0) {
        text += Format(" (%2d → %2d)", static_cast<int>(half >> 8), static_cast<int>(half & 0xFF));
    }
    return text;
}

/// The target hex text: the side-1 name "%3d,%3d" with its fourth character made ".".
std::string TargetText(const KVWCHistoryEntry& entry)
{
    std::string text = NameText(entry.name1);
    // An entry whose side-1 name is too short to hold a hex is returned unchanged.
    if (text.size() >= 4) {
        // A comma would read as a field break in the comma-separated line.
        text[3] = '.';
    }
    return text;
}

// Splits weapon1 as the recorders packed it: kind low, owner high. For plain terrain the high byte
// is normally 0.
std::string BuildingText(const KVWCHistoryEntry& entry)
{
    return FormatHistoryPlace(entry.weapon1 & 0xFF, entry.weapon1 >> 8);
}

// The old value is in the high half and the new one in the low half. Repairs store troop strength
// in the same order and share this text.
std::string DurabilityText(const KVWCHistoryEntry& entry)
{
    return Format("耐久度 %d → %d", entry.High(), entry.Low());
}

} // namespace

// Names a side as the displayed camp may know it: its own troops and those whose seen bit it holds
// are shown, the rest are masked. The camps field plays no part here.
std::string FormatHistoryParty(const KVWCHistoryEntry& entry, int side)
{
    const int viewer = DisplayedCamp();
    const uint8_t seen = side == 0 ? entry.seen0 : entry.seen1;
    // The top bit of the camp byte isn't part of the camp number.
    const int camp = (side == 0 ? entry.camp0 : entry.camp1) & 0x7F;
    // The range test keeps the "no camp" value out of the shift. With no camp displayed, only
    // civilian parties match the viewer and are shown.
    const bool shown = (viewer < kCampCount && ((seen >> viewer) & 1) != 0) || camp == viewer;
    if (!shown || camp > OWNER_CIVILIAN) {
        return "Unknwon";
    }
    std::string text =
        camp == OWNER_CIVILIAN ? std::string("[民]") : Format("[%c]", CampColourName(camp)[0]);
    return text + NameText(side == 0 ? entry.name0 : entry.name1);
}

// Names a terrain or building, putting the owner in front only for kinds above
// TERRAIN_KIND_STRUCTURE. Owner 0 is neutral and owner n is camp n - 1. An unknown kind gives an
// empty text.
std::string FormatHistoryPlace(int kind, int owner)
{
    const KVWCTerrain* terrain = g_game->GetTerrain(kind);
    if (terrain == nullptr) {
        return std::string();
    }
    std::string text;
    if (terrain->kind > TERRAIN_KIND_STRUCTURE) {
        if (owner == 0) {
            text = "中立";
        } else if (const char* name = CampColourName(owner - 1)) {
            text = name;
        }
    }
    size_t n = 0;
    // Bounded by the array size, as a full-length name may lack a terminating zero.
    while (n < sizeof terrain->name && terrain->name[n] != '\0') {
        ++n;
    }
    return text.append(terrain->name, n);
}

// Builds the line as turn, hex, label, party and detail, separated by commas. What value, camp1,
// weapon1 and strengths mean depends on the code, so each case must match the recorder that wrote
// the entry.
void FormatHistoryLine(const KVWCHistoryEntry& e, std::string& text)
{
    const std::string p0 = FormatHistoryParty(e, 0);
    std::string head;
    std::string detail;
    switch (e.code) {
    case HIST_PRODUCED:
    case HIST_ENCAMP:
    case HIST_BRIDGE:
    case HIST_JAMMING:
    case HIST_DISBAND:
    case HIST_PRODUCTION_START:
    case HIST_REINFORCEMENT:
        head = LabelOf(e.code) + p0;
        break;
    case HIST_RESTORE:
    case HIST_REINFORCE:
        // Here camp1 is the maximum durability; reaching it selects the completed label.
        head = LabelOf(e.code, e.camp1 == e.Low()) + p0;
        detail = BuildingText(e) + DurabilityText(e);
        break;
    case HIST_TRANSFORM:
        head = LabelOf(e.code) + FormatHistoryParty(e, 1) + " → " + p0;
        break;
    case HIST_CAPTURE:
        // Durability left over means the capture is still going on; at 0 the building changes
        // hands.
        head = LabelOf(e.code, e.Low() != 0) + p0;
        detail = BuildingText(e);
        if (e.Low() != 0) {
            detail += Format(" %d → %d", e.High(), e.Low());
        } else {
            // Camps count from 0 but building owners from 1, hence the + 1.
            detail += " → " + FormatHistoryPlace(e.weapon1 & 0xFF, (e.camp0 & 0x7F) + 1);
        }
        break;
    case HIST_SUPPLY:
        head = LabelOf(e.code, e.value == 1) + p0;
        if (e.value == 0) {
            detail = "軍資金不足";
        }
        break;
    case HIST_FILL:
        head = LabelOf(e.code, e.weapon1 == 1) + p0;
        detail = Format("機数 %d → %d", e.High(), e.Low());
        break;
    case HIST_EXCHANGE:
        head = LabelOf(e.code, e.High() == e.Low()) + p0;
        if (e.High() != e.Low()) {
            detail = Format("PACK%d → PACK%d", e.High() + 1, e.Low() + 1);
        }
        break;
    case HIST_MERGE:
    case HIST_SPLIT:
        // All ones is AddCountChange's mark for failure, which has no counts to show.
        head = LabelOf(e.code, e.value == 0xFFFFFFFFu) + p0;
        if (e.value != 0xFFFFFFFFu) {
            detail = Format(e.code == HIST_MERGE ? "合流後機数 %d  合流元残機数 %d"
                                                 : "分散後機数 %d  分散元残機数 %d",
                            e.Low(), e.High());
        }
        break;
    case HIST_SELF_DESTRUCT:
        head = LabelOf(e.code) + p0 + " -> " + FormatHistoryParty(e, 1);
        detail = p0 + CountText(e, 0) + "  " + FormatHistoryParty(e, 1) + CountText(e, 1);
        break;
    case HIST_DESTROY:
        head = LabelOf(e.code, e.Low() != 0) + p0;
        detail = BuildingText(e) + DurabilityText(e);
        break;
    case HIST_BATTLE:
    case HIST_FRIENDLY_FIRE:
        head = LabelOf(e.code) + p0 + (e.oneSided == 1 ? " → " : " vs ") + FormatHistoryParty(e, 1);
        // A one-sided battle shows the defender's counts only.
        if (e.oneSided == 0) {
            detail = p0 + CountText(e, 0) + "  ";
        }
        detail += FormatHistoryParty(e, 1) + CountText(e, 1);
        break;
    case HIST_SEA_MINE_CLEAR:
    case HIST_LAND_MINE_CLEAR:
        head = LabelOf(e.code) + p0;
        detail = e.camp1 == 0 ? "未確認" : e.code == HIST_SEA_MINE_CLEAR ? "掃海完了" : "除去完了";
        break;
    case HIST_SEA_MINE_HIT:
    case HIST_LAND_MINE_HIT:
        head = LabelOf(e.code) + p0;
        // Mine hits store before in the low half, so the halves are printed low to high, unlike
        // elsewhere.
        detail = Format("%2d → %2d", e.Low(), e.High());
        if ((e.strengths & 0xFFFF) != 0) {
            detail += Format(" (%2d → %2d)", static_cast<int>((e.strengths >> 8) & 0xFF),
                             static_cast<int>(e.strengths & 0xFF));
        }
        break;
    case HIST_MISSILE:
        // A building launcher has no stored name, so its place is printed in place of the party.
        head = LabelOf(e.code) +
               (e.camp0 == OWNER_CIVILIAN ? FormatHistoryPlace(e.weapon0 & 0xFF, e.weapon0 >> 8)
                                          : p0) +
               " → " + BuildingText(e) + TargetText(e);
        detail = Format("残ミサイル数 %u", e.value);
        break;
    case HIST_CRASH:
        head = LabelOf(e.code) + p0;
        detail = "墜落";
        break;
    case HIST_FUEL_EMPTY:
        head = LabelOf(e.code) + p0;
        detail = "燃料残 0";
        break;
    case HIST_REPAIR:
        head = LabelOf(e.code, e.weapon1 == 1) + p0;
        detail = DurabilityText(e);
        break;
    case HIST_ROAD:
        head = LabelOf(e.code) + p0;
        // Value is the starting hex; the entry's own position is the end of the road.
        detail = Format("%3d.%3d → %3d.%3d", e.Low(), e.High(), e.column, e.row);
        break;
    case HIST_GROUND_ATTACK:
    case HIST_GROUND_FRIENDLY_FIRE:
        head = LabelOf(e.code) + p0 + " → " + BuildingText(e) + TargetText(e);
        detail =
            p0 + Format(" %2d → %2d", e.ValueByte(1), e.ValueByte(0)) + "  " + "Unknwon" + "? → ?";
        break;
    case HIST_TRANSPORT:
        head = LabelOf(e.code) + p0;
        detail = FormatHistoryParty(e, 1) + Format("%2u", e.value);
        break;
    default:
        // An unknown code still yields a line, with the party but no label.
        head = p0;
        break;
    }
    // Turn 5 at column 7, row 12 begins "005,007.012,". The comma before the detail is written
    // even when the detail is empty.
    text = Format("%03d,", e.turn) + Format("%03d.%03d,", e.column, e.row) + head + "," + detail;
}

void KVWCHistory::EntryText(const KVWCHistoryEntry& entry, std::string& text)
{
    FormatHistoryLine(entry, text);
}
