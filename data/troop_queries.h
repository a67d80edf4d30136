/// @file
/// Troop record queries: members, cargo slots, move state and orders, and the experience ranks
/// with their thresholds, bonuses and letters.
#pragma once

#include "game/troop.h"

// Experience ranks: thresholds 200, 500, 1000, 1700, 2500; the rank is how many are reached.

/// Rank 0-5 of @p points.
int ExperienceRank(int points);
/// Points at which @p rank starts: 0 for rank 0, else threshold rank - 1.
int ExperienceRankThreshold(int rank);
/// Progress within the rank in percent; 100 at rank 5.
int ExperienceProgressPercent(int points);
/// Progress within the rank in tens of points: @p part done of @p span; 100 and 100 at rank 5.
void ExperienceProgressParts(int points, int& part, int& span);
/// Price and strength bonus of @p rank in percent: 100 ... 150.
int ExperienceBonusPercent(int rank);
/// Letter of @p rank: "Ｅ" "Ｄ" "Ｃ" "Ｂ" "Ａ" "★" (code page 932).
const char* ExperienceRankLetter(int rank);

/// Rank of troop @p index of owner @p camp.
int GetTroopExperienceRank(int camp, int index);
