/// @file
/// Camp queries of the game object: relations between camps, troop counts and the scenario
/// information block; the camp colour names and colours; the six-byte entry sort.
#include "data/camp_queries.h"

#include <cstring>

#include "game/game.h"
#include "windows/list_sort.h"

namespace {

/// Texts of the scenario information: first and last byte of each.
struct TextField {
    int first;
    int last;
};
const TextField kScenarioTexts[9] = {
    {0, 23},       {24, 65},       {66, 4867},     {4868, 4929},   {4930, 9731},
    {9732, 10293}, {10294, 11195}, {11196, 11257}, {11258, 16059},
};

} // namespace

bool KVWCGame::IsFriendlyCamp(int a, int b) const
{
    if (a == b) {
        return true;
    }
    if (a >= 0 && a < kCampCount && b >= 0 && b < kCampCount) {
        return (m_camps[a].allianceMask >> b) & 1;
    }
    const int camp = (a >= 0 && a < kCampCount) ? a : b;
    if (camp < 0 || camp >= kCampCount) {
        return false; // neither is a camp
    }
    return (GetCivilianRelations() >> camp) & 1;
}

bool KVWCGame::IsCampNeutralTo(int a, int b) const
{
    if (a < 0 || a >= kCampCount || b < 0 || b >= kCampCount) {
        return false;
    }
    return (m_camps[a].pactMask >> b) & 1;
}

bool KVWCGame::IsHumanCamp(int camp) const
{
    return camp >= 0 && camp < kCampCount && m_camps[camp].participation == PARTICIPATION_PERSON;
}

int KVWCGame::GetCampAllianceBits(int camp) const
{
    if (camp < 0 || camp >= kCampCount) {
        return GetCivilianRelations() | 0x100;
    }
    return m_camps[camp].allianceMask | (IsFriendlyCamp(camp, OWNER_CIVILIAN) ? 0x100 : 0);
}

int KVWCGame::GetCampTroopSlotCount(int camp) const
{
    return camp >= 0 && camp < kCampCount ? m_camps[camp].troopLimit : 200;
}

namespace {

/// Sum of @p value over the counted records of camp @p camp's array (camps 0-8; 0 otherwise).
template <class Value> int SumOverCampTroops(const KVWCGame& game, int camp, Value value)
{
    if (camp < 0 || camp > OWNER_CIVILIAN) {
        return 0;
    }
    int sum = 0;
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        sum += value(game.GetTroop(camp, i));
    }
    return sum;
}

} // namespace

int KVWCGame::CountCampTroops(int camp) const
{
    return SumOverCampTroops(*this, camp, [](const KVWCTroop& t) { return t.IsUsed() ? 1 : 0; });
}

int KVWCGame::CountCampTroopsOnMap(int camp) const
{
    return SumOverCampTroops(*this, camp, [](const KVWCTroop& t) { return t.IsOnMap() ? 1 : 0; });
}

int KVWCGame::SumCampTroopMembers(int camp) const
{
    return SumOverCampTroops(*this, camp,
                             [](const KVWCTroop& t) { return t.IsOnMap() ? t.CountMembers() : 0; });
}

void KVWCGame::CopyScenarioInfo(uint8_t* destination) const
{
    std::memcpy(destination, m_scenarioInfo, kScenarioInfoSize);
    for (const TextField& text : kScenarioTexts) {
        destination[text.last] = 0;
    }
}

bool KVWCGame::HasScenarioInfo() const
{
    for (const TextField& text : kScenarioTexts) {
        if (m_scenarioInfo[text.first] != 0) {
            return true;
        }
    }
    return false;
}

namespace {

const char* const kCampColourNames[9] = {"BLUE", "RED",    "GREEN",   "YELLOW", "PURPLE",
                                         "CYAN", "ORANGE", "MAGENTA", "民間人"};

const uint32_t kCampColours[16] = {
    0x02C6C6C6, 0x02F05000, 0x020000E0, 0x0250A000, 0x0200A0C8, 0x02C800A0, 0x02F0C800, 0x020090F0,
    0x02A030F0, 0x02C6C6C6, 0x020000FF, 0x02009FEF, 0x0200FFFF, 0x0200FF00, 0x02FFFF00, 0x02FF0000,
};

} // namespace

const char* CampColourName(int camp)
{
    return camp >= 0 && camp < 9 ? kCampColourNames[camp] : nullptr;
}

const uint32_t* CampColour(int index)
{
    return index >= 0 && index < 16 ? &kCampColours[index] : nullptr;
}

void SortSixByteEntries(std::vector<KVWCSixByteEntry>& entries, KVWCSixByteComesBefore comesBefore)
{
    SelectionSortVector(entries, comesBefore);
}

bool SortByCompare6(const KVWCSixByteEntry* a, const KVWCSixByteEntry* b)
{
    return a->key > b->key;
}
