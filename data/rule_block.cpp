/// @file
/// Rule option keys and the preset file lines.
#include "data/rule_block.h"

#include <cstring>

#include "data/text_file.h"

// Translates between the rule options and the key=value lines of a preset file. Entries 0-2 are
// the texts and option n sits at entry 3 + n; RuleOptionKey, Take and Format all rely on that
// offset. A key inserted or moved here therefore shifts the meaning of the options behind it.
const char* const kRuleKeys[kRuleKeyCount] = {
    "Name",
    "Date",
    "Time",
    "最低燃料消費",
    "ZOC",
    "ZOC攻撃武器必要",
    "索敵",
    "索敵階層化",
    "占領耐久度",
    "収納",
    "補給フェイズ",
    "補給軍事費消費",
    "相場",
    "隠蔽",
    "疲労度",
    "経験値",
    "生産可能建物の首都から距離",
    "首都隣接ヘックスでの生産",
    "爆撃",
    "ミサイルフェイズ",
    "スタック",
    "合流",
    "高速移動",
    "誤射",
    "包囲効果",
    "クリティカルヒット",
    "同盟国への攻撃占領",
    "壊滅建物の所属",
    "首都占領時の建物所属",
    "搭載可能となる建物所属",
    "搭載機数制限",
    "分散",
    "補充",
    "誤射による味方ダメージ",
    "迎撃",
    "陣営情報公開",
    "生産",
    "首都破壊",
    "昼夜区別",
    "部隊行動設定時",
    "初期生産",
    "補給線",
    "同盟国での生産",
    "同盟国での補充",
    "同盟国での修理",
    "同盟国での弾薬補給",
    "陣営フェーズランダム",
    "先制攻撃",
    "生産カウント",
    "間接地上攻撃地点目標",
    "補強",
    "修理",
    "同一陣営フェイズの連続",
    "生産数制限",
};

const char* RuleOptionKey(int n)
{
    return n >= 0 && n < RULE_OPTION_COUNT ? kRuleKeys[3 + n] : "";
}

// Take changes only the option its line names, so an option without a line is 0 only if Clear ran
// before reading.
void KVWCRulePreset::Clear()
{
    name.clear();
    date.clear();
    time.clear();
    std::memset(options, 0, sizeof options);
}

void KVWCRulePreset::Take(int key, const char* value)
{
    // The bounds keep key - 3 inside options: key 4, "ZOC", lands in options[1].
    if (!TakeText(key, value) && key > 2 && key < kRuleKeyCount) {
        options[key - 3] = static_cast<uint8_t>(NumberField(value));
    }
}

std::string KVWCRulePreset::Format() const
{
    std::string out = FormatTexts();
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        out += std::string(RuleOptionKey(n)) + "=" + std::to_string(options[n]) + "\r\n";
    }
    return out;
}
