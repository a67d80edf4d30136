/// @file
/// What the rule windows show of a rule set: the option rows of the four pages with their labels
/// and choice texts, and the rules that tie options to each other. Plain C++ without Windows
/// headers, so that the logic is tested on its own.
#pragma once

#include <cstdint>

#include "data/rule_block.h"

/// Pages of the rule windows, in tab order.
enum KVWCRulePage : int {
    RULE_PAGE_CAMP = 0,     ///< "陣営"
    RULE_PAGE_TROOP = 1,    ///< "部隊"
    RULE_PAGE_ATTACK = 2,   ///< "攻撃"
    RULE_PAGE_ALLIANCE = 3, ///< "同盟"
    RULE_PAGE_COUNT = 4,
};
extern const char* const kRulePageNames[RULE_PAGE_COUNT];

/// One option's row on a page.
struct KVWCRuleRow {
    int8_t page;
    int16_t x, y;  ///< on the page
    int8_t option; ///< RULE_*
    const char* label;
    const char* worldLabel; ///< the label in change-field mode, null when the same
    const char* text0;      ///< the choice of value 0
    const char* text1;      ///< the choice of value 1
};

/// The rows of the full rule page set (49 options: 35 and 36 have no row).
extern const KVWCRuleRow kRuleRows[];
extern const int kRuleRowCount;
/// The rows of the simple page (options 3, 12, 31, 22, 20), all on page 0.
extern const KVWCRuleRow kSimpleRuleRows[];
extern const int kSimpleRuleRowCount;

/// Control ids of option @p n's row: label, the radios of value 0 and 1, their texts.
inline int RuleLabelId(int n)
{
    return 1002 + 3 * n;
}
inline int RuleRadioId(int n, int value)
{
    return 1003 + 3 * n + value;
}
inline int RuleTextId(int n, int value)
{
    return 1203 + 3 * n + value;
}
/// The option whose radio has control id @p id, or -1; @p value gets the radio's value.
int RuleOptionOfRadio(int id, int& value);

/// Widths of a row's controls (6 pixels per byte for the labels and the choice of value 1).
int RuleLabelWidth(const char* label);
int RuleRadio1Width(const char* text1);

/// Modes of the rule dialog.
enum KVWCRuleDialogMode : int {
    RULE_MODE_SET = 0,     ///< choose the rules of a new game: "ルール設定"
    RULE_MODE_EDIT = 1,    ///< edit a preset: "ルール編集"
    RULE_MODE_CONFIRM = 2, ///< show the rules in force: "ルール確認"
};
const char* RuleDialogCaption(int mode);

/// Whether the options of a block of @p ruleClass may be changed in @p mode: always when editing
/// a preset, never when confirming, otherwise unless the block is one of presets 0-2.
bool IsRuleBlockEditable(int mode, int ruleClass);

/// Change-field mode fixes some options: 33, 13 and 39 on, 45, 37, 50 and 14 off.
void ApplyWorldModeRules(uint8_t options[RULE_OPTION_COUNT]);

/// The ties between options: an option that depends on another which is off is set to 0 and
/// may not be changed (its entry of @p enabled is cleared). All ties are worked out from the
/// values at once, so the result never depends on which option changed last; option 37 follows
/// option 45 after 45 has followed option 33.
void ApplyRuleDependencies(uint8_t options[RULE_OPTION_COUNT], bool enabled[RULE_OPTION_COUNT]);

/// What troops on the map forbid outside edit mode: with a stowed troop stowing (6) and its
/// dependants (14, 26) cannot change; with any placed troop stacking (17) cannot.
void ApplyTroopPlacementRules(bool anyStowed, bool anyPlaced, bool enabled[RULE_OPTION_COUNT]);

/// Why preset @p preset may not replace @p block while troops are on the map: the message to
/// show, or null when it may.
const char* RulePresetRefusal(const uint8_t presetOptions[RULE_OPTION_COUNT],
                              const KVWCRuleBlock& block, bool anyStowed, bool anyPlaced);
