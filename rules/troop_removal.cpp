/// @file
/// Troops leaving the game, and the camp relations that attacks, captures and border crossings
/// break.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/history.h"
#include "game/map_bit_grid.h"
#include "rules/effect_steps.h"
#include "rules/window_requests.h"

namespace {

/// Bits of a troop's special byte whose loss matters to the victory conditions, and the
/// civilians' bit.
constexpr uint8_t kMarkedTroopBits = 0x05;
constexpr uint8_t kCivilianBit = 0x02;
/// Scenario event trigger: a given troop is destroyed.
constexpr uint8_t kTroopDestroyedTrigger = 1;
/// Where the scenario information keeps the camp mask word and the surrender mask.
constexpr int kCampMaskOffset = 16060;
constexpr int kSurrenderMaskOffset = 16062;
/// The picture of the end-of-game dialog of a surrender.
constexpr int kSurrenderPicture = 3;

} // namespace

uint16_t KVWCGame::GetCampMaskWord() const
{
    return static_cast<uint16_t>(m_scenarioInfo[kCampMaskOffset] |
                                 m_scenarioInfo[kCampMaskOffset + 1] << 8);
}

void KVWCGame::ClearCampMaskBit(int camp)
{
    if (camp < 0 || camp >= 16) {
        return;
    }
    const uint16_t word = static_cast<uint16_t>(GetCampMaskWord() & ~(1u << camp));
    m_scenarioInfo[kCampMaskOffset] = static_cast<uint8_t>(word & 0xFF);
    m_scenarioInfo[kCampMaskOffset + 1] = static_cast<uint8_t>(word >> 8);
}

void KVWCGame::RemoveTroop(int owner, int troop, bool keepRecord)
{
    if (!IsValidOwnerCode(owner) || troop < 0 || troop >= kTroopArraySize ||
        !GetTroop(owner, troop).IsUsed()) {
        return;
    }
    // The cargo first, each troop once even in a damaged cyclic tree; then the troop itself.
    std::vector<std::pair<int, int>> removed;
    if (owner <= OWNER_CIVILIAN) {
        VisitCargoTree(owner, troop, [&](int o, int i, int) {
            removed.emplace_back(o, i);
            return true;
        });
    }
    removed.emplace_back(owner, troop);
    for (const auto& [o, i] : removed) {
        KVWCTroop& record = GetTroop(o, i);
        if (!record.IsUsed()) {
            continue;
        }
        const bool kept = keepRecord && o == owner && i == troop;
        const KVWCWeapon* weapon = record.GetWeapon();
        if (weapon != nullptr && weapon->kind == WEAPON_KIND_HEADQUARTERS) {
            SetMapChanged();
        }
        if (o <= OWNER_CIVILIAN) {
            if ((record.civilianBits & kMarkedTroopBits) != 0) {
                SetVictoryFlags(VICTORY_MARKED_LOST);
            }
            if ((record.civilianBits & kCivilianBit) != 0) {
                m_progress.sideCounters90[o] =
                    static_cast<uint16_t>(m_progress.sideCounters90[o] + record.CountMembers());
            }
            if (IsCamp(o)) {
                if (record.listedWreck != 1) {
                    AddDestroyedTroop(o, i);
                }
                m_camps[o].membersLost += record.CountMembers();
                SetVictoryFlags(VICTORY_TROOP_DESTROYED);
            }
        }
        // A stored troop leaves its building's stationed list, which would otherwise name a
        // record that is gone (and, once the record is reused, a troop stored elsewhere).
        if (IsCamp(OwnerCamp(o)) && record.HasFlag(TROOP_FLAG_STORED) &&
            IsOnMap(record.column, record.row)) {
            const int building = GetOccupancyCell(record.column, record.row).building - 1;
            if (building >= 0 && building < GetBuildingCount()) {
                m_buildings[building].RemoveStationed(OwnerCamp(o), i);
            }
        }
        const int event = m_events.FindByTroop(OwnerCamp(o), i);
        if (kept) {
            std::memset(record.members, 0, sizeof record.members);
            std::memset(&record.weaponId, 0, 16);
            record.listedWreck = 1;
        } else {
            std::memset(&record, 0, sizeof record);
        }
        if (event >= 0 && m_events.Get(event).trigger == kTroopDestroyedTrigger) {
            GetWindowRequests().ShowScenarioEvent(event);
        }
    }
    for (const auto& [o, i] : removed) {
        (void)i;
        TrimTroopCount(o);
    }
}

void KVWCGame::BreakPact(int campA, int campB)
{
    if (!IsCamp(campA) || !IsCamp(campB)) {
        return;
    }
    m_camps[campA].pactMask = static_cast<uint8_t>(m_camps[campA].pactMask & ~(1u << campB));
    m_camps[campB].pactMask = static_cast<uint8_t>(m_camps[campB].pactMask & ~(1u << campA));
}

void KVWCGame::DissolveAlliance(int camp)
{
    if (!IsCamp(camp)) {
        return;
    }
    m_camps[camp].allianceMask = static_cast<uint8_t>(1u << camp);
    for (int other = 0; other < kCampCount; ++other) {
        if (other != camp) {
            m_camps[other].allianceMask =
                static_cast<uint8_t>(m_camps[other].allianceMask & ~(1u << camp));
        }
    }
    // Guests of the camp in its buildings, and the camp's troops in other camps' buildings.
    for (KVWCBuilding& building : m_buildings) {
        if (building.owner == 0) {
            continue;
        }
        const bool own = building.owner == camp + 1;
        for (KVWCStationedSlot& slot : building.stationed) {
            if (slot.camp == 0) {
                continue;
            }
            const int guest = slot.camp - 1;
            if ((own && guest != camp) || (!own && guest == camp)) {
                const int index = slot.index;
                slot.camp = slot.index = 0;
                if (guest >= 0 && guest <= OWNER_CIVILIAN) {
                    RemoveTroop(guest, index, false);
                }
            }
        }
    }
}

void KVWCGame::Surrender(int camp)
{
    if (!IsCamp(camp)) {
        return;
    }
    KVWCWindowRequests& requests = GetWindowRequests();
    if (requests.IsMainWindowShown()) {
        requests.ShowGameEndDialog(camp, kSurrenderPicture);
    }
    uint8_t& surrendered = m_scenarioInfo[kSurrenderMaskOffset];
    if ((surrendered >> camp & 1) != 0) {
        // The second surrender: the capital loses its rank and its troops.
        const KVWCHexPos hq = GetCampHQPosition(camp);
        const int b =
            IsOnMap(hq.column, hq.row) ? GetOccupancyCell(hq.column, hq.row).building - 1 : -1;
        if (b >= 0 && b < GetBuildingCount()) {
            KVWCBuilding& building = m_buildings[b];
            StatsMoveBuilding(0, building.kind, building.owner, building.IsIntact(), -1);
            DemoteCapital(*this, building);
            building.owner = 0;
            ClearOutBuilding(*this, building, -1);
            SetMapChanged();
        }
    } else {
        surrendered = static_cast<uint8_t>(surrendered | 1u << camp);
    }
    SetVictoryFlags(VICTORY_CAPITAL_CAPTURED);
    EvaluateCampResults(1);
    UpdateAttackCoverage();
    if (IsMapChanged()) {
        UpdateSupplyConnections(m_progress.displayedCamp);
    }
    GetRepaintGrid().SetAll();
    requests.PostMapUpdate(nullptr);
    for (KVWCRefresh refresh :
         {REFRESH_INFO_PANEL, REFRESH_TROOP_LIST, REFRESH_COUNTRY_INFO, REFRESH_SENKA_INFO}) {
        requests.PostRefresh(refresh);
    }
}
