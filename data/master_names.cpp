/// @file
/// The name tables of the master text files.
#include "data/master_names.h"

#include <cstring>

#include "data/master_ids.h"

// Maps between the numeric codes stored in master records and the Japanese names used in text.
// Each table is indexed by its enum value, so the order of entries is part of the data format and
// must change together with the enums. Number-to-name lookups check the range first, while the
// parsers scan a name table for an exact strcmp match and take the value at the same position in a
// parallel array.
const char* const kTerrainKindNames[TERRAIN_KIND_COUNT] = {
    "基本地形", "河川",   "深い河",       "凍結河川", "雪原", "浅瀬",     "海",
    "トーチカ", "荒地",   "道路",         "仮設橋",   "建物", "首都",     "大都市",
    "中都市",   "小都市", "空港",         "港",       "工場", "基地",     "橋",
    "油田",     "原発",   "ミサイル基地", "兵器工場", "ダム", "トンネル", "要塞",
};

const char* const kDomainNames[kDomainCount] = {"超高空", "高空", "低空", "地上", "海上", "海中"};

const char* const kMoveTypeNames[MOVE_TYPE_COUNT] = {
    "超高空",      "高空",        "低空",        "キャタピラA", "キャタピラB",    "キャタピラC",
    "キャタピラD", "キャタピラE", "キャタピラF", "車両A",       "車両B",          "車両C",
    "車両D",       "車両E",       "歩兵A",       "歩兵B",       "歩兵C",          "海上A",
    "海上B",       "海上C",       "海中A",       "海中B",       "ホバークラフト", "ホバークラフトB",
};

namespace {

const char* const kMoveTypeShortNames[MOVE_TYPE_COUNT] = {
    "超高空",  "高空",  "低空",  "ｷｬﾀﾋﾟﾗA", "ｷｬﾀﾋﾟﾗB", "ｷｬﾀﾋﾟﾗC", "ｷｬﾀﾋﾟﾗD", "ｷｬﾀﾋﾟﾗE",
    "ｷｬﾀﾋﾟﾗF", "車両A", "車両B", "車両C",   "車両D",   "車両E",   "歩兵A",   "歩兵B",
    "歩兵C",   "海上A", "海上B", "海上C",   "海中A",   "海中B",   "ホバーA", "ホバーB",
};

} // namespace

const char* const kWeaponKindNames[WEAPON_KIND_COUNT] = {
    "要撃機",       "戦闘機",       "戦闘攻撃機",   "攻撃機",       "VTOL",     "爆撃機",
    "電子戦機",     "早期警戒機",   "偵察機",       "対潜哨戒機",   "輸送機",   "給油機",
    "弾道弾迎撃機", "攻撃ﾍﾘ",       "兵員輸送ﾍﾘ",   "大型輸送ﾍﾘ",   "偵察ﾍﾘ",   "対潜哨戒ﾍﾘ",
    "対潜哨戒ﾍﾘ",   "主力戦車",     "歩兵戦闘車",   "兵員輸送車",   "偵察車",   "戦車駆逐車",
    "自走砲",       "牽引野砲",     "自走ﾛｹｯﾄ砲",   "対地ﾐｻｲﾙ車両", "対空車両", "牽引対空砲",
    "自走対空ﾐｻｲﾙ", "対空ﾐｻｲﾙ車両", "対艦ﾐｻｲﾙ車両", "弾道ﾐｻｲﾙ車両", "弾頭",     "ﾚｰﾀﾞｰ車両",
    "補給車",       "歩兵",         "工作部隊",     "司令部",       "戦艦",     "ｲｰｼﾞｽ巡洋艦",
    "巡洋艦",       "ｲｰｼﾞｽ駆逐艦",  "駆逐艦",       "ﾌﾘｹﾞｰﾄ",       "ｺﾙﾍﾞｯﾄ",   "高速ﾐｻｲﾙ艇",
    "空母",         "ﾍﾘ空母",       "揚陸艦",       "ﾎﾊﾞｰｸﾗﾌﾄ",     "輸送艦",   "補給艦",
    "潜水艦",       "戦略型潜水艦", "特殊潜航艇",
};

const char* const kArmamentKindNames[ARMAMENT_KIND_COUNT] = {
    "通常", "ﾐｻｲﾙ", "巡航ﾐｻｲﾙ", "弾道ﾐｻｲﾙ", "対空", "魚雷", "補給",
    "大砲", "爆弾", "弾頭",     "ECM",      "工作", "自爆",
};

const char* const kCargoClassNames[kCargoClassCount] = {
    "なし", "艦載機", "VTOL", "ヘリ", "重車両", "車両", "軽車両", "歩兵", "ホバークラフト",
};
// Parallel to kCargoClassNames. After the leading zero for なし, entry i holds 0x80 >> (i - 1), so
// 車両 at index 5 gives 0x08.
const uint8_t kCargoClassBits[kCargoClassCount] = {0,    0x80, 0x40, 0x20, 0x10,
                                                   0x08, 0x04, 0x02, 0x01};

const char* const kBayClassNames[kBayClassCount] = {
    "艦載", "VTOL", "ヘリ", "重車両", "車両", "軽車両", "歩兵", "ホバー",
};
// Each mask is the union of the cargo class bits a bay takes, so larger bays include smaller
// loads: 重車両 is 0x1E, which is 0x10, 0x08, 0x04 and 0x02 together. No entry is 0, which leaves 0
// free to mean no match.
const uint8_t kBayClassMasks[kBayClassCount] = {0xE0, 0x60, 0x20, 0x1E, 0x0E, 0x06, 0x02, 0x01};

const char* WeaponKindName(int kind)
{
    return kind >= 0 && kind < WEAPON_KIND_COUNT ? kWeaponKindNames[kind] : "";
}

const char* MoveTypeName(int type)
{
    return type >= 0 && type < MOVE_TYPE_COUNT ? kMoveTypeNames[type] : "";
}

const char* MoveTypeShortName(int type)
{
    return type >= 0 && type < MOVE_TYPE_COUNT ? kMoveTypeShortNames[type] : "";
}

uint8_t BayClassMask(const char* name)
{
    for (int i = 0; i < kBayClassCount; ++i) {
        if (std::strcmp(name, kBayClassNames[i]) == 0) {
            return kBayClassMasks[i];
        }
    }
    return 0;
}

uint8_t ParseBayMask(const char* field)
{
    // Names are tried before the digit form; a zero result means the field is not a bay class
    // name.
    const uint8_t named = BayClassMask(field);
    if (named != 0 || std::strcmp(field, "なし") == 0) {
        return named;
    }
    if (std::strlen(field) != 8) {
        return 0;
    }
    uint8_t mask = 0;
    for (int i = 0; i < 8; ++i) {
        if (field[i] == '1') {
            // The leftmost character is bit 7, so "00010100" gives 0x10 | 0x04 = 0x14. Characters
            // other than '1' leave their bit clear.
            mask |= static_cast<uint8_t>(0x80 >> i);
        }
    }
    return mask;
}

// An unknown name and なし both give 0, so the result cannot tell them apart.
uint8_t ParseCargoClass(const char* field)
{
    for (int i = 0; i < kCargoClassCount; ++i) {
        if (std::strcmp(field, kCargoClassNames[i]) == 0) {
            return kCargoClassBits[i];
        }
    }
    return 0;
}

// Works by exclusion: kind 20 is listed in normal mode but hidden in simple mode, and kind 0 is
// hidden in both. Numbers outside the kind table are not filtered here.
bool IsWeaponKindListed(int kind, bool simpleMode)
{
    static const int kNeverListed[] = {0, 15, 18, 41, 43, 56};
    static const int kNotInSimpleMode[] = {2,  7,  12, 20, 25, 27, 29, 30,
                                           33, 34, 39, 44, 46, 49, 55};
    for (int never : kNeverListed) {
        if (kind == never) {
            return false;
        }
    }
    if (simpleMode) {
        for (int hidden : kNotInSimpleMode) {
            if (kind == hidden) {
                return false;
            }
        }
    }
    return true;
}
