/// @file
/// Whether the information windows show a figure whose meaning comes from a rule: outside a
/// game every figure is shown; in a game, those whose rule option is off are hidden.
#pragma once

/// The figures that rule option @p option (0-50) gives meaning to are shown.
bool IsRuleFigureShown(int option);

bool IsSearchInfoShown();
bool IsLayeredSearchInfoShown();
bool IsFastMoveInfoShown();
bool IsBombingInfoShown();
bool IsSupplyCostInfoShown();
bool IsInterceptInfoShown();
bool IsProductionInfoShown();
bool IsProductionCountInfoShown();
bool IsCaptureDurabilityShown();
bool IsDestroyDurabilityShown();
bool IsStowageInfoShown();
bool IsReplenishInfoShown();
bool IsRepairInfoShown();
bool IsConcealmentInfoShown();
/// Outside a game, or when the map's buildings yield income.
bool IsBuildingIncomeShown();
