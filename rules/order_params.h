/// @file
/// The packed parameters of orders: a hex as (row << 16) | column, a troop as (index << 16) |
/// owner, both halves signed 16-bit.
#pragma once

#include <cstdint>

#include "data/hex.h"
#include "game/troop.h"

inline int32_t PackTroop(int owner, int index)
{
    return static_cast<int32_t>((static_cast<uint32_t>(index) << 16) |
                                (static_cast<uint32_t>(owner) & 0xFFFF));
}

/// The low half: a troop's owner code, a hex's column, a slot.
inline int UnpackLow(int32_t packed)
{
    return static_cast<int16_t>(packed & 0xFFFF);
}

/// The high half: a troop's index, a hex's row, a weapon id.
inline int UnpackHigh(int32_t packed)
{
    return static_cast<int16_t>(static_cast<uint32_t>(packed) >> 16);
}

inline KVWCHexPos UnpackHex(int32_t packed)
{
    return KVWCHexPos{UnpackLow(packed), UnpackHigh(packed)};
}

/// A troop that has left the fight of a move: its record freed or out of action, or without
/// members.
inline bool IsTroopGone(const KVWCTroop& troop)
{
    return !troop.IsUsed() || troop.HasFlag(TROOP_FLAG_ACTED) || troop.CountMembers() == 0;
}
