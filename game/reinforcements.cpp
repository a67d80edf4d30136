/// @file
/// The arrival of reinforcements on the map.
#include <vector>

#include "ai/target_scanners.h"
#include "framework/thread.h"
#include "game/game.h"
#include "game/history.h"
#include "rules/requests.h"
#include "rules/window_requests.h"

namespace {

/// Radius around the recorded hex in which an arriving troop finds its place.
constexpr int kArrivalRadius = 10;

// Packs a troop into one list entry, with the index in the upper 16 bits and the owner in the
// lower 16. Owner 2 with index 5 gives 5 × 65536 + 2 = 327682. The shift is done unsigned, so a
// large index cannot overflow a signed value.
int32_t ArrivalEntry(int owner, int index)
{
    return static_cast<int32_t>((static_cast<uint32_t>(index) << 16) | (owner & 0xFFFF));
}

// An owner that maps to no camp is skipped, because the total is kept in the camp record. Carriers
// and their cargo are counted by separate calls.
void AddUnitsProduced(KVWCGame& game, int owner, int members)
{
    const int camp = OwnerCamp(owner);
    if (IsCamp(camp)) {
        game.GetCamp(camp).unitsProduced += members;
    }
}

} // namespace

// Returns false before it has changed the troop, so the troop keeps its state and
// ArriveReinforcements can try again on a later call.
bool KVWCGame::PlaceArrival(int owner, int index)
{
    KVWCTroop& troop = GetTroop(owner, index);
    KVWCArrivalHexScanner scanner(owner, index);
    scanner.SetBuildingEntry(troop.HasFlag(TROOP_FLAG_STORED));
    scanner.Scan(troop.column, troop.row, kArrivalRadius);
    int column = 0;
    int row = 0;
    if (!scanner.GetResultAt(0, column, row)) {
        return false;
    }
    // The scanner's extra value is a building number counted from 1. An extra of 3 means building
    // index 2, and 0 gives -1, an open hex.
    const int building = scanner.GetResults()[0].extra - 1;
    troop.SetState(TROOP_STATE_ON_MAP);
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
    AddUnitsProduced(*this, owner, troop.CountMembers());
    if (building < 0) {
        troop.flags = static_cast<uint16_t>(troop.flags & ~TROOP_FLAG_STORED);
        if ((troop.flags & (TROOP_FLAG_LIFTED | TROOP_FLAG_CARRIED)) == 0) {
            SetStackSlot(column, row, GetTroopLayer(owner, index), EncodeStoredOwner(owner), index);
        }
    } else {
        // A slot stores the camp plus one because 0 marks a free slot; camp 0 is therefore kept as
        // 1. RemoveStationed compares against the same form.
        troop.flags = static_cast<uint16_t>(troop.flags | TROOP_FLAG_STORED);
        for (KVWCStationedSlot& slot : m_buildings[building].stationed) {
            if (slot.camp == 0) {
                slot.camp = static_cast<uint16_t>(OwnerCamp(owner) + 1);
                slot.index = static_cast<uint16_t>(index);
                break;
            }
        }
    }
    return true;
}

// Must run after PlaceArrival, since the cargo takes over the hex the carrier has by then. The
// held troops get no stack slot of their own.
void KVWCGame::ArriveCargo(int owner, int index, std::vector<int32_t>& arrivals)
{
    const KVWCTroop& carrier = GetTroop(owner, index);
    const int column = carrier.column;
    const int row = carrier.row;
    // The cargo tree is walked once per troop, so a cyclic cargo from a corrupt file ends.
    VisitCargoTree(owner, index, [&](int o, int i, int) {
        KVWCTroop& held = GetTroop(o, i);
        held.SetState(TROOP_STATE_ON_MAP);
        held.column = static_cast<uint8_t>(column);
        held.row = static_cast<uint8_t>(row);
        AddUnitsProduced(*this, o, held.CountMembers());
        arrivals.push_back(ArrivalEntry(o, i));
        m_history->AddReinforcementArrival(o, i);
        return true;
    });
}

void KVWCGame::ShowArrival(int owner, int index, int arrivalState, std::vector<int32_t>& arrivals,
                           bool& eventShown)
{
    const KVWCTroop& troop = GetTroop(owner, index);
    const int camp = OwnerCamp(owner);
    const int viewing = GetProgress().displayedCamp;
    const bool visible =
        IsHumanCamp(camp) || (IsCamp(viewing) && CanCampSeeTroop(viewing, owner, index));
    if (!visible) {
        return;
    }
    KVWCWindowRequests& windows = GetWindowRequests();
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (troop.StandsOnMap() && weapon != nullptr &&
        (weapon->CanAttackAnyTarget() || weapon->IsFlag52Set())) {
        MarkTroopCoverage(owner, index);
        windows.PostToMainWindow(WMU_UPDATE_CHILD_WINDOWS, 0, 0);
    }
    // Each event is a local whose address goes out with the request, so its wait has to end before
    // the function returns. The scroll is waited for before the redraw is requested.
    zkCEvent scrolled(0, false);
    PostMapScroll(troop.column, troop.row, &scrolled);
    WaitForMapEvent(scrolled);
    zkCEvent redrawn(0, false);
    windows.PostMapUpdate(&redrawn);
    WaitForMapEvent(redrawn);
    if (!eventShown) {
        // Set before the lookup and shared by the whole ArriveReinforcements call, so only the
        // first visible arrival searches for a scenario event, even if it finds none.
        eventShown = true;
        const int event = GetScenarioEvents().FindByArrival(camp, arrivalState + 1);
        if (event >= 0) {
            windows.ShowScenarioEvent(event);
        }
    }
    windows.ShowEventPopup(1, arrivals);
}

// A waiting troop's state is the turn it is due. On turn 5 a troop with state 3 or 5 arrives,
// while one with state 6 stays. Carried troops are passed over here because ArriveCargo brings
// them in with their carrier.
void KVWCGame::ArriveReinforcements(int owner)
{
    const int turn = GetProgress().turn;
    std::vector<int32_t> arrivals;
    bool eventShown = false;
    const int count = GetTroopCount(owner);
    for (int i = 0; i < count; ++i) {
        KVWCTroop& troop = GetTroop(owner, i);
        // Kept in a local because PlaceArrival overwrites the state, while ShowArrival still needs
        // the arrival turn.
        const int state = troop.GetState();
        if (state < 2 || state == TROOP_STATE_CARRY_OVER_WAITING || state > turn ||
            troop.HasFlag(TROOP_FLAG_CARRIED)) {
            continue;
        }
        if (!PlaceArrival(owner, i)) {
            continue; // no place within reach: it waits for the next call
        }
        arrivals.push_back(ArrivalEntry(owner, i));
        m_history->AddReinforcementArrival(owner, i);
        if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
            zkCEvent shown(0, false);
            PostMapEvent(troop.column, troop.row, &shown);
            WaitForMapEvent(shown);
        }
        if (troop.HasFlag(TROOP_FLAG_CARRYING)) {
            ArriveCargo(owner, i, arrivals);
        }
        ShowArrival(owner, i, state, arrivals, eventShown);
    }
    if (!arrivals.empty()) {
        UpdateAttackCoverage();
        GetWindowRequests().PostToMainWindow(WMU_UPDATE_CHILD_WINDOWS, 0, 0);
    }
}
