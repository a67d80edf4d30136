/// @file
/// The game progress record and the grade tables of the evaluation.
#include "game/progress.h"

#include <cstring>

#include "framework/file.h"
#include "framework/record_io.h"

// Resets, saves and loads the progress record as one block of bytes, and turns evaluation
// percentages into grades and grades into scores. The record holds only plain integers and
// character arrays, which is what allows the bytewise zeroing and copying.
void KVWCGameProgress::Clear()
{
    std::memset(this, 0, sizeof *this);
}

void KVWCGameProgress::Init()
{
    Clear();
    phase = 1;
    displayedCamp = 8;
    resultByte = 0;
}

void KVWCGameProgress::RequestClearResult(int scenarioId, int mapNumber)
{
    clearRequested = 1;
    clearScenarioId = static_cast<uint16_t>(scenarioId);
    clearMapNumber = static_cast<uint16_t>(mapNumber);
}

void KVWCGameProgress::Save(zkCFile& file) const
{
    WriteInt32(file, sizeof *this);
    file.WriteExact(this, sizeof *this);
}

void KVWCGameProgress::Load(zkCFile& file)
{
    // A shorter stored record leaves the fields at the end zero.
    Clear();
    ReadStoredRecord(file, ReadInt32(file), this, sizeof *this);
}

int EvaluationGrade(int64_t percent)
{
    static const int kGradeTable[11] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5};
    // 75 percent gives index 7, grade 4 and so a score of 80; 100 percent gives index 10, the last
    // entry.
    int64_t i = percent / 10;
    if (i < 0) {
        i = 0;
    } else if (i > 10) {
        i = 10;
    }
    return kGradeTable[i];
}

int EvaluationScore(int grade)
{
    static const int kScoreTable[6] = {0, 20, 40, 60, 80, 100};
    if (grade < 0) {
        grade = 0;
    } else if (grade > 5) {
        grade = 5;
    }
    return kScoreTable[grade];
}
