/// @file
/// The option rows of the rule windows and the ties between options.
#include "data/rule_options.h"

#include <cstring>

// The page field of each row in kRuleRows indexes this array, so the texts must keep the order of
// KVWCRulePage. The bound comes from RULE_PAGE_COUNT: a page added to the enum without a text here
// would get a null pointer.
const char* const kRulePageNames[RULE_PAGE_COUNT] = {"陣営", "部隊", "攻撃", "同盟"};

namespace {

// Stands as text0 in the rows and so belongs to value 0, while kYes as text1 belongs to value 1.
// Rows whose two values mean something else spell out their own texts.
constexpr const char* kNo = "なし";
constexpr const char* kYes = "あり";

} // namespace

// clang-format off
const KVWCRuleRow kRuleRows[] = {
    {0, 0, 0, RULE_CAMP_INFO_OPEN, "●陣営情報", nullptr, "非公開", "公開"},
    {0, 0, 30, RULE_PRODUCTION, "●生産", "●転戦部隊の配置", kNo, kYes},
    {0, 0, 60, RULE_PRODUCE_NEAR_CAPITAL, "・生産可能建物は首都/司令部から",
     "・配置可能建物は首都/司令部から", "８HEX以内", "無制限"},
    {0, 0, 90, RULE_MARKET_PRICE, "・相場", nullptr, kNo, kYes},
    {0, 0, 120, RULE_PRODUCTION_COUNT, "・生産カウント", "・配置カウント", kNo, kYes},
    {0, 0, 150, RULE_INITIAL_PRODUCTION, "・初期生産", "・初期配置", kNo, kYes},
    {0, 0, 180, RULE_PRODUCTION_LIMIT, "・生産数制限", "・配置数制限", kNo, kYes},
    {0, 0, 210, RULE_STOWAGE, "●収納", nullptr, kNo, kYes},
    {0, 0, 240, RULE_PRODUCE_ADJ_CAPITAL, "・首都/司令部隣接ﾍｯｸｽでの生産",
     "・首都/司令部隣接ﾍｯｸｽでの配置", kNo, kYes},
    {0, 0, 270, RULE_LOADING_BUILDING_OWNER, "・搭載及び発進可能な建物", nullptr, "味方建物",
     "全建物"},
    {0, 0, 300, RULE_MISSILE_PHASE, "●ミサイルフェイズ", nullptr, kNo, kYes},
    {0, 192, 0, RULE_SUPPLY_COSTS_FUNDS, "●補給で軍資金を消費", nullptr, "しない", "する"},
    {0, 192, 30, RULE_SUPPLY_LINE, "●補給線", nullptr, kNo, kYes},
    {0, 192, 60, RULE_CAPTURE_DURABILITY, "●占領耐久度", nullptr, kNo, kYes},
    {0, 192, 90, RULE_BOMBING, "●建物の破壊", nullptr, kNo, kYes},
    {0, 192, 120, RULE_CAPITAL_DESTRUCTION, "・首都の破壊", nullptr, kNo, kYes},
    {0, 192, 150, RULE_DESTROYED_BUILDING_OWNER, "・破壊された建物の所有国", nullptr, "そのまま",
     "中立国"},
    {0, 192, 180, RULE_REINFORCE, "・建物の補強", nullptr, kNo, kYes},
    {0, 192, 210, RULE_CAPITAL_FALL_OWNER, "●勝利条件達成時の敗北陣営建物", nullptr, "達成国",
     "中立国"},
    {0, 192, 240, RULE_RANDOM_CAMP_ORDER, "●陣営フェイズランダム", nullptr, kNo, kYes},
    {0, 192, 270, RULE_SAME_CAMP_CONSECUTIVE, "・同一陣営フェイズの連続", nullptr, kNo, kYes},
    {0, 192, 300, RULE_SUPPLY_PHASE, "●補給フェイズ", nullptr, kNo, kYes},
    {1, 0, 0, RULE_STACK, "●スタック", nullptr, kNo, kYes},
    {1, 0, 30, RULE_ZOC, "●ZOC(支配地域)", nullptr, kNo, kYes},
    {1, 0, 60, RULE_ZOC_NEEDS_WEAPON, "・ZOC発生に攻撃可能武器が", nullptr, "不要", "必要"},
    {1, 0, 90, RULE_RECON, "●索敵", nullptr, kNo, kYes},
    {1, 0, 120, RULE_RECON_LAYERED, "・索敵の階層化", nullptr, kNo, kYes},
    {1, 0, 150, RULE_CONCEALMENT, "・隠蔽", nullptr, kNo, kYes},
    {1, 0, 180, RULE_LOAD_LIMIT, "●搭載機数制限", nullptr, kNo, kYes},
    {1, 192, 0, RULE_REPLENISH, "●補充", nullptr, kNo, kYes},
    {1, 192, 30, RULE_REPAIR, "●修理", nullptr, kNo, kYes},
    {1, 192, 60, RULE_FATIGUE, "●疲労度", nullptr, kNo, kYes},
    {1, 192, 90, RULE_EXPERIENCE, "●経験値", nullptr, kNo, kYes},
    {1, 192, 120, RULE_MIN_FUEL, "●最低燃料消費", nullptr, "1/2", "1/4"},
    {1, 192, 150, RULE_MERGE, "●合流", nullptr, kNo, kYes},
    {1, 192, 180, RULE_SPLIT, "●分散", nullptr, kNo, kYes},
    {1, 192, 210, RULE_FAST_MOVE, "●高速移動", nullptr, kNo, kYes},
    {2, 0, 0, RULE_INTERCEPT, "●迎撃", nullptr, kNo, kYes},
    {2, 0, 30, RULE_CRITICAL_HIT, "●クリティカルヒット", nullptr, kNo, kYes},
    {2, 0, 60, RULE_FRIENDLY_FIRE, "●誤射", nullptr, kNo, kYes},
    {2, 0, 90, RULE_FRIENDLY_FIRE_DAMAGE, "●味方命中時の損害", nullptr, kNo, kYes},
    {2, 192, 0, RULE_ENCIRCLEMENT, "●包囲効果", nullptr, kNo, kYes},
    {2, 192, 30, RULE_FIRST_STRIKE, "●先制間接攻撃", nullptr, kNo, kYes},
    {2, 192, 60, RULE_GROUND_TARGET_ATTACK, "●地上指定攻撃", nullptr, kNo, kYes},
    {3, 0, 0, RULE_ALLY_PRODUCTION, "●同盟陣営での生産", "●同盟陣営への配置", kNo, kYes},
    {3, 0, 30, RULE_ALLY_REPLENISH, "●同盟陣営での補充", nullptr, kNo, kYes},
    {3, 0, 60, RULE_ALLY_REPAIR, "●同盟陣営での修理", nullptr, kNo, kYes},
    {3, 192, 0, RULE_ALLY_AMMO, "●同盟陣営での弾薬補給", nullptr, kNo, kYes},
    {3, 192, 30, RULE_ATTACK_ALLY, "●同盟陣営への占領／攻撃", nullptr, kNo, kYes},
};
// Has to be computed in this file: the header declares the array without a bound, so sizeof works
// only where the initialiser is visible.
const int kRuleRowCount = sizeof kRuleRows / sizeof kRuleRows[0];

// These options also have rows in kRuleRows. Control ids depend on the option number alone, so a
// row here gets the same ids as its counterpart there, and the two tables cannot share one window.
const KVWCRuleRow kSimpleRuleRows[] = {
    {0, 4, 0, RULE_RECON, "●索敵", nullptr, kNo, kYes},
    {0, 4, 30, RULE_EXPERIENCE, "●経験値", nullptr, kNo, kYes},
    {0, 196, 0, RULE_INTERCEPT, "●迎撃", nullptr, kNo, kYes},
    {0, 196, 30, RULE_CRITICAL_HIT, "●クリティカルヒット", nullptr, kNo, kYes},
    {0, 196, 60, RULE_FRIENDLY_FIRE, "●誤射", nullptr, kNo, kYes},
};
const int kSimpleRuleRowCount = sizeof kSimpleRuleRows / sizeof kSimpleRuleRows[0];
// clang-format on

int RuleOptionOfRadio(int id, int& value)
{
    // Inverse of RuleRadioId: each option takes three consecutive ids from 1003 on. Id 1040 gives
    // offset 37, so option 12 with value 1.
    const int offset = id - 1003;
    // Remainder 2 is the label of the following option: id 1005 is RuleLabelId(1). The negative
    // test must come first in effect, since 1002, the label of option 0, gives offset -1. On a
    // refusal value is left untouched.
    if (offset < 0 || offset >= 3 * RULE_OPTION_COUNT || offset % 3 == 2) {
        return -1;
    }
    value = offset % 3;
    return offset / 3;
}

int RuleLabelWidth(const char* label)
{
    // strlen counts bytes, not characters, so a character stored in two bytes gets 12 pixels. The
    // width therefore depends on the encoding of the label texts.
    return 6 * static_cast<int>(std::strlen(label));
}

int RuleRadio1Width(const char* text1)
{
    // Short texts share the minimum width: 13 bytes give 6 * 13 + 18 = 96, and from 14 bytes (102)
    // on the control grows.
    const int width = 6 * static_cast<int>(std::strlen(text1)) + 18;
    return width < 96 ? 96 : width;
}

const char* RuleDialogCaption(int mode)
{
    switch (mode) {
    case RULE_MODE_SET:
        return "ルール設定";
    case RULE_MODE_CONFIRM:
        return "ルール確認";
    default:
        return "ルール編集";
    }
}

bool IsRuleBlockEditable(int mode, int ruleClass)
{
    // Edit mode is decided before the class is looked at, which is what lets presets 0-2 be
    // changed there and nowhere else. With RULE_MODE_SET, class 2 gives false and class 3 gives
    // true.
    if (mode == RULE_MODE_EDIT) {
        return true;
    }
    return mode != RULE_MODE_CONFIRM && ruleClass > 2;
}

// Only values are written, no enabled flags. The seven values already agree with the ties, so a
// later ApplyRuleDependencies leaves them as they are: production is on, and the initial
// production is off like the production count it follows.
void ApplyWorldModeRules(uint8_t options[RULE_OPTION_COUNT])
{
    for (int n : {RULE_PRODUCTION, RULE_PRODUCE_NEAR_CAPITAL, RULE_ALLY_PRODUCTION}) {
        options[n] = 1;
    }
    for (int n : {RULE_PRODUCTION_COUNT, RULE_INITIAL_PRODUCTION, RULE_PRODUCTION_LIMIT,
                  RULE_PRODUCE_ADJ_CAPITAL}) {
        options[n] = 0;
    }
}

void ApplyRuleDependencies(uint8_t options[RULE_OPTION_COUNT], bool enabled[RULE_OPTION_COUNT])
{
    // A tie only ever switches off. When the condition holds, value and flag stay as they came, so
    // the caller has to pass enabled with its entries already set, and an option zeroed here does
    // not regain its old value when its parent is switched on again.
    auto tie = [&](int dependent, bool on) {
        if (!on) {
            options[dependent] = 0;
            enabled[dependent] = false;
        }
    };
    const bool recon = options[RULE_RECON] == 1;
    tie(RULE_RECON_LAYERED, recon);
    tie(RULE_CONCEALMENT, recon);
    tie(RULE_ZOC_NEEDS_WEAPON, options[RULE_ZOC] == 1);
    const bool bombing = options[RULE_BOMBING] == 1;
    tie(RULE_DESTROYED_BUILDING_OWNER, bombing);
    tie(RULE_CAPITAL_DESTRUCTION, bombing);
    tie(RULE_REINFORCE, bombing);
    tie(RULE_SAME_CAMP_CONSECUTIVE, options[RULE_RANDOM_CAMP_ORDER] == 1);
    const bool production = options[RULE_PRODUCTION] == 1;
    tie(RULE_PRODUCE_NEAR_CAPITAL, production);
    tie(RULE_MARKET_PRICE, production);
    tie(RULE_PRODUCTION_COUNT, production);
    tie(RULE_PRODUCTION_LIMIT, production);
    const bool stowage = options[RULE_STOWAGE] == 1;
    // Stowage works in reverse: switching it on removes its dependants. With production 1 and
    // stowage 1 this option is cleared although production is on.
    tie(RULE_PRODUCE_ADJ_CAPITAL, production && !stowage);
    tie(RULE_LOADING_BUILDING_OWNER, !stowage);
    // After 45 has followed 33.
    tie(RULE_INITIAL_PRODUCTION, options[RULE_PRODUCTION_COUNT] == 1);
}

void ApplyTroopPlacementRules(bool anyStowed, bool anyPlaced, bool enabled[RULE_OPTION_COUNT])
{
    // Only the flags are cleared; the option values stay in force. ApplyRuleDependencies reads
    // values and not flags, so the two functions may run in either order.
    if (anyStowed) {
        enabled[RULE_STOWAGE] = false;
        enabled[RULE_PRODUCE_ADJ_CAPITAL] = false;
        enabled[RULE_LOADING_BUILDING_OWNER] = false;
    }
    if (anyPlaced) {
        enabled[RULE_STACK] = false;
    }
}

const char* RulePresetRefusal(const uint8_t presetOptions[RULE_OPTION_COUNT],
                              const KVWCRuleBlock& block, bool anyStowed, bool anyPlaced)
{
    // Only the step from on to off is refused. A preset that switches stowage on passes even with
    // stowed troops.
    if (presetOptions[RULE_STOWAGE] != block.options[RULE_STOWAGE] &&
        presetOptions[RULE_STOWAGE] == 0 && anyStowed) {
        return "収納部隊が配置されているために、収納なしに設定できません。";
    }
    // Stacking is refused in both directions once a troop is placed. If both refusals apply, the
    // stowage message is the one returned.
    if (presetOptions[RULE_STACK] != block.options[RULE_STACK] && anyPlaced) {
        return "部隊が配置されているために、スタックありなしの変更はできません。";
    }
    return nullptr;
}
