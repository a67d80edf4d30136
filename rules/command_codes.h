/// @file
/// The troop commands: their codes, the captions of their buttons (also used in confirmations)
/// and the availability mask, in which bit N stands for code N.
#pragma once

#include <cstdint>

enum KVWCCommand : int {
    CMD_NONE = 0,
    CMD_ATTACK = 1,
    CMD_SHOOT = 2,
    CMD_CAPTURE = 3,
    CMD_TRANSFORM = 4,
    CMD_DESTROY = 5,
    CMD_JAMMING = 6,
    CMD_REPAIR = 7,
    CMD_REINFORCE = 8,
    CMD_MERGE = 9,
    CMD_SPLIT = 10,
    CMD_STOW = 11,
    CMD_LOAD = 12,
    CMD_AIRBORNE = 13,
    CMD_WEAPON_EXCHANGE = 14,
    CMD_BRIDGE = 15,
    CMD_PILLBOX = 16,
    CMD_ROAD = 17,
    CMD_SUPPLY = 18,
    CMD_DISBAND = 19,
    CMD_CIVILIANS_IN = 20,
    CMD_CIVILIANS_OUT = 21,
    CMD_SELF_DESTRUCT = 22,
    CMD_MINE_REMOVAL = 23,
    CMD_MINESWEEP = 24,
    CMD_END_ACTION = 25,
    /// A troop selected with its move range shown and no command chosen yet.
    CMD_SELECT_MOVE = 26,
};

/// Codes that can be available: CMD_ATTACK to CMD_END_ACTION.
inline constexpr int kCommandCount = 26;

/// The mask bit of @p code.
inline constexpr uint32_t CommandBit(int code)
{
    return 1u << code;
}

/// What is left of a mask once airborne is available: stow, airborne and supply.
inline constexpr uint32_t kAirborneCommandMask =
    CommandBit(CMD_STOW) | CommandBit(CMD_AIRBORNE) | CommandBit(CMD_SUPPLY);

/// The caption of command @p code's button, "" for codes without one.
const char* CommandLabel(int code);
