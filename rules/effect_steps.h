/// @file
/// Steps the command effects share: a troop entering or leaving its layer's stack slot, its
/// building or its carrier, a mine going off under it, and the pact a border crossing breaks.
#pragma once

#include <cstdint>

class KVWCGame;
struct KVWCBuilding;
struct KVWCTroop;

/// Members a mine hits at most.
inline constexpr int kMineHits = 10;

/// (index << 16) | owner, the troop entry of event popups.
inline int32_t PackTroopRef(int owner, int index)
{
    return static_cast<int32_t>((static_cast<uint32_t>(index) << 16) |
                                (static_cast<uint32_t>(owner) & 0xFFFF));
}

/// The troop of the selection: its address and record (null when the selection names none).
struct KVWCSelectedTroop {
    int owner;
    int index;
    KVWCTroop* troop;
};
KVWCSelectedTroop SelectedTroop(KVWCGame& game);
/// Enters the troop into the stack slot of its layer at its hex when that slot is free.
void EnterLayerSlot(KVWCGame& game, int owner, int index);
/// Frees the stack slot of its layer at its hex when it holds the troop.
void LeaveLayerSlot(KVWCGame& game, int owner, int index);
/// A stored troop leaves its building.
void LeaveBuilding(KVWCGame& game, int owner, int index);
/// A carried troop leaves its carrier.
void LeaveCarrier(KVWCGame& game, int owner, int index);
/// The mine under troop (@p owner, @p index) at the hex goes off: the hex is repainted, a
/// person's camp is told, and up to @p hits members are hit.
void SetOffMine(KVWCGame& game, int column, int row, int owner, int index, int hits);
/// Moving from the first hex into the second enters the territory of a camp with which @p camp
/// has a pact: the pact ends and the camp is told.
void CrossBorder(KVWCGame& game, int camp, int fromColumn, int fromRow, int column, int row);
/// Every troop stationed in the building, and every troop of a camp not friendly to @p camp (-1:
/// of any camp) in the waiting slots of its hex, leaves the game.
void ClearOutBuilding(KVWCGame& game, KVWCBuilding& building, int camp);
/// A capital losing its rank: it becomes a big city within the big city's maxima.
void DemoteCapital(KVWCGame& game, KVWCBuilding& building);
