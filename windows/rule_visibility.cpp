/// @file
/// The rule-dependent visibility of the information windows' figures.
#include "windows/rule_visibility.h"

#include "data/rule_block.h"
#include "game/game.h"

// Answers from g_game, which must be set, whether a figure is shown. Progress is tested first, so
// rule options are read only during a game. Most functions below just bind one rule constant to
// this test.
bool IsRuleFigureShown(int option)
{
    return !g_game->IsGameInProgress() || g_game->GetRuleOption(option) != 0;
}

bool IsSearchInfoShown() { return IsRuleFigureShown(RULE_RECON); }
bool IsLayeredSearchInfoShown() { return IsRuleFigureShown(RULE_RECON_LAYERED); }
bool IsFastMoveInfoShown() { return IsRuleFigureShown(RULE_FAST_MOVE); }
bool IsBombingInfoShown() { return IsRuleFigureShown(RULE_BOMBING); }
bool IsSupplyCostInfoShown() { return IsRuleFigureShown(RULE_SUPPLY_COSTS_FUNDS); }
bool IsInterceptInfoShown() { return IsRuleFigureShown(RULE_INTERCEPT); }
bool IsProductionInfoShown() { return IsRuleFigureShown(RULE_PRODUCTION); }
bool IsProductionCountInfoShown() { return IsRuleFigureShown(RULE_PRODUCTION_COUNT); }
bool IsCaptureDurabilityShown() { return IsRuleFigureShown(RULE_CAPTURE_DURABILITY); }
// Follows the bombing rule, so it always agrees with IsBombingInfoShown.
bool IsDestroyDurabilityShown() { return IsRuleFigureShown(RULE_BOMBING); }
bool IsStowageInfoShown() { return IsRuleFigureShown(RULE_STOWAGE); }
bool IsReplenishInfoShown() { return IsRuleFigureShown(RULE_REPLENISH); }
bool IsRepairInfoShown() { return IsRuleFigureShown(RULE_REPAIR); }
bool IsConcealmentInfoShown() { return IsRuleFigureShown(RULE_CONCEALMENT); }

// Building income is a value of the map and not a rule option, hence the separate test; any
// nonzero value counts.
bool IsBuildingIncomeShown()
{
    return !g_game->IsGameInProgress() || g_game->GetMapInfo().buildingIncome != 0;
}
