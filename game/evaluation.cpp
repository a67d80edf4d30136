/// @file
/// The progress record's counts at game start and the end-of-game evaluation.
#include <cstring>

#include "game/game.h"

// Takes per-side counts and camp masks from the troops and the map, and grades a game.
// CountInitialTroops and RecordInitialCampMasks write into the progress record; Evaluate leaves it
// unchanged and fills the caller's record instead. It rates turns, funds, units and buildings as
// percentages, turns each into a grade, and averages the four grades' scores into the final one.
void KVWCGameProgress::CountInitialTroops()
{
    const KVWCGame* game = g_game;
    for (int side = 0; side <= OWNER_CIVILIAN; ++side) {
        protectedTroops[side] = 0;
        civilianUnits[side] = 0;
        sideCounters72[side] = 0;
        sideCounters90[side] = 0;
        for (int i = 0; i < game->GetTroopCount(side); ++i) {
            const KVWCTroop& troop = game->GetTroop(side, i);
            if (!troop.IsUsed()) {
                continue;
            }
            // The two marks are independent, so a troop with both enters both counts: once as a
            // troop here, and with all its members below.
            if (troop.civilianBits & TROOP_MARK_PROTECTED) {
                ++protectedTroops[side];
            }
            if (troop.civilianBits & TROOP_MARK_CIVILIANS) {
                civilianUnits[side] =
                    static_cast<uint16_t>(civilianUnits[side] + troop.CountMembers());
            }
        }
    }
}

void KVWCGameProgress::Evaluate(KVWCEvaluation& record, int personCamp) const
{
    std::memset(&record, 0, sizeof record);
    const KVWCGame* game = g_game;
    bool personWon = false;
    for (int c = 0; c < kCampCount; ++c) {
        const KVWCCamp& camp = game->GetCamp(c);
        // One person camp that meets this is enough, and it need not be the camp being graded.
        if (camp.participation == PARTICIPATION_PERSON && camp.inPlay == 1 && camp.status >= 1 &&
            camp.status <= 99) {
            personWon = true;
        }
    }
    if (!personWon || !IsCamp(personCamp)) {
        // With every byte 0xFF a signed integer field reads -1, which cannot be mistaken for a
        // real result of 0.
        std::memset(&record, 0xFF, sizeof record);
        return;
    }
    const KVWCCamp& camp = game->GetCamp(personCamp);

    const int limit = game->GetMapInfo().turnLimit;
    record.turnLimit = limit;
    // Capped at the limit so that turnsLeft does not fall below 0 in a game that ran over. Limit
    // 40 and turn 30 leave 10 turns, which is 25 percent.
    record.turnsUsed = turn < limit ? turn : limit;
    record.turnsLeft = limit - record.turnsUsed;
    // A map without a turn limit leaves no turns to spare.
    record.turnsLeftPercent = limit > 0 ? record.turnsLeft * 100 / limit : 0;
    record.turnsGrade = EvaluationGrade(record.turnsLeftPercent);

    int64_t a = 0;
    std::memcpy(&a, camp.statistics, sizeof a);
    const int64_t b = static_cast<int64_t>(camp.totalSpent);
    record.countA = a;
    record.countB = b;
    record.countAB = a - b;
    // The test for 0 keeps the division valid. With a = 2000 and b = 500 the result is 75.
    record.fundsPercent = a == 0 ? 0 : (b == 0 ? 100 : (a - b) * 100 / a);
    record.fundsGrade = EvaluationGrade(record.fundsPercent);

    record.unitsProduced = camp.unitsProduced;
    record.membersLost = camp.membersLost;
    record.unitsKept = game->SumCampTroopMembers(personCamp) + camp.unitsBesideMap;
    if (record.unitsProduced != 0) {
        // Multiplied in 64 bits so that the factor 100 cannot overflow. More units may be kept
        // than were produced, hence the cap: 120 of 100 counts as 100. With none produced the
        // percentage stays 0 from the memset.
        const int64_t percent = static_cast<int64_t>(record.unitsKept) * 100 / record.unitsProduced;
        record.unitsPercent = static_cast<int32_t>(percent > 100 ? 100 : percent);
    }
    record.unitsGrade = EvaluationGrade(record.unitsPercent);

    record.buildings = game->GetBuildingCount();
    for (int i = 0; i < record.buildings; ++i) {
        const KVWCBuilding& building = game->GetBuilding(i);
        // An owner is stored as camp + 1, with 0 for nobody, so 0 is sorted out before the
        // subtraction. Buildings of friendly camps count as held.
        if (building.owner == 0 || !game->IsFriendlyCamp(personCamp, building.owner - 1)) {
            ++record.buildingsOther;
        }
    }
    record.buildingsHeld = record.buildings - record.buildingsOther;
    // A map without buildings leaves none to lose.
    record.buildingsPercent =
        record.buildings > 0 ? record.buildingsHeld * 100 / record.buildings : 100;
    record.buildingsGrade = EvaluationGrade(record.buildingsPercent);

    record.score = (EvaluationScore(record.turnsGrade) + EvaluationScore(record.fundsGrade) +
                    EvaluationScore(record.unitsGrade) + EvaluationScore(record.buildingsGrade)) /
                   4;
    record.finalGrade = EvaluationGrade(record.score);
}

void KVWCGameProgress::RecordInitialCampMasks()
{
    const KVWCGame* game = g_game;
    hqMask = 0;
    capitalMask = 0;
    for (int camp = 0; camp < kCampCount; ++camp) {
        for (int i = 0; i < game->GetTroopCount(camp); ++i) {
            const KVWCTroop& troop = game->GetTroop(camp, i);
            const KVWCWeapon* weapon = troop.GetWeapon();
            if (troop.IsUsed() && weapon != nullptr && weapon->kind == WEAPON_KIND_HEADQUARTERS) {
                hqMask = static_cast<uint8_t>(hqMask | (1u << camp));
                // One headquarters troop settles the camp's bit, so the rest of its array is
                // skipped.
                break;
            }
        }
    }
    for (int row = 0; row < game->GetMapHeight(); ++row) {
        for (int column = 0; column < game->GetMapWidth(); ++column) {
            const KVWCTerrain* terrain =
                game->GetTerrain(game->GetTerrainCell(column, row).terrain);
            const KVWCBuilding* building = game->GetCellBuilding(column, row);
            if (terrain != nullptr && terrain->kind == TERRAIN_KIND_CAPITAL &&
                building != nullptr && building->owner >= 1 && building->owner <= kCampCount) {
                // The owner test above keeps the shift within the mask's eight bits; owner 3 sets
                // bit 2, value 4.
                capitalMask = static_cast<uint8_t>(capitalMask | (1u << (building->owner - 1)));
            }
        }
    }
}
