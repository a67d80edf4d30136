/// @file
/// Walking a carrier's cargo tree, and finding which array a troop record lies in.
#include <vector>

#include "game/game.h"

namespace {

// Membership is decided by address alone, without reading the record. The index is written just
// when the troop lies in the array.
bool InArray(const KVWCTroop* troop, const KVWCTroop* first, int& index)
{
    if (first == nullptr || troop < first || troop >= first + kTroopArraySize) {
        return false;
    }
    index = static_cast<int>(troop - first);
    return true;
}

} // namespace

// Owner codes follow the order of the search: first arrays by their number, second arrays from
// OWNER_SECOND up, then the world roster. When nothing matches, owner and index stay unchanged.
bool KVWCGame::LocateTroop(const KVWCTroop* troop, int& owner, int& index) const
{
    for (int i = 0; i < kFirstTroopArrays; ++i) {
        if (InArray(troop, m_troops[i].get(), index)) {
            owner = i;
            return true;
        }
    }
    for (int i = 0; i < kSecondTroopArrays; ++i) {
        if (InArray(troop, m_secondTroops[i].get(), index)) {
            owner = OWNER_SECOND + i;
            return true;
        }
    }
    if (InArray(troop, &m_worldRoster.GetTroop(0), index)) {
        owner = OWNER_WORLD_ROSTER;
        return true;
    }
    return false;
}

// Walks depth first and reports each carrier before its own cargo. The starting troop is not
// reported, its direct cargo has depth 1, and a false from visit ends the whole walk.
void KVWCGame::VisitCargoTree(int owner, int index,
                              const std::function<bool(int, int, int)>& visit) const
{
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize ||
        !GetTroop(owner, index).HoldsCargo()) {
        return;
    }
    // A tree holds at most two arrays: the carrier's owner and the civilians.
    std::vector<bool> seen(2 * kTroopArraySize, false);
    auto mark = [&](int o, int i) {
        // Civilians under another owner use the second half of the table, so troop 5 of the owner
        // and civilian 5 have separate bits.
        const size_t bit =
            (o == OWNER_CIVILIAN && owner != OWNER_CIVILIAN ? kTroopArraySize : 0) + i;
        const bool first = !seen[bit];
        seen[bit] = true;
        return first;
    };
    // Marking the start keeps a circular cargo link from reporting it as its own cargo.
    mark(owner, index);
    struct Frame {
        int owner;
        int index;
        int slot;
    };
    std::vector<Frame> stack{{owner, index, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.slot >= kCargoSlots) {
            stack.pop_back();
            continue;
        }
        const KVWCTroop& carrier = GetTroop(frame.owner, frame.index);
        int cargoOwner = frame.owner;
        // The slot advances before the push below, which may move the frames in memory and leave
        // the reference dangling. The walk resumes at the next slot.
        const int value = carrier.GetCargo(frame.slot++, cargoOwner);
        const int cargoIndex = value - 1;
        // Slots hold the index plus 1, with 0 for empty. Marking comes last, so only used troops
        // are marked, and one held twice is reported once.
        if (value == 0 || cargoIndex >= kTroopArraySize ||
            !GetTroop(cargoOwner, cargoIndex).IsUsed() || !mark(cargoOwner, cargoIndex)) {
            continue;
        }
        const int depth = static_cast<int>(stack.size());
        if (!visit(cargoOwner, cargoIndex, depth)) {
            return;
        }
        stack.push_back({cargoOwner, cargoIndex, 0});
    }
}
