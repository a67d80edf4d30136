/// @file
/// The campaign block: the game's state of a running campaign, saved whole with every game.
/// Plain C++ without Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The campaign block, 2762 bytes.
struct KVWCCampaignBlock {
    uint8_t flag;        ///< 0: 1 while a campaign runs
    uint8_t info[2489];  ///< 1: the campaign file's information block (KVWCCampaignInfo)
    uint8_t personCamp;  ///< 2490: the person's camp in the campaign (0-7)
    uint8_t mapNumber;   ///< 2491: number of the current campaign map, from 1
    uint16_t troopLimit; ///< 2492: troop limit of the person's camp carried between maps
    char path[260];      ///< 2494: the campaign file, NUL-terminated
    uint32_t timeLow;    ///< 2754: the campaign file's last-write time (FILETIME)
    uint32_t timeHigh;   ///< 2758
};

#pragma pack(pop)

static_assert(sizeof(KVWCCampaignBlock) == 2762, "campaign block is 2762 bytes");
static_assert(offsetof(KVWCCampaignBlock, info) == 1, "campaign information block");
static_assert(offsetof(KVWCCampaignBlock, personCamp) == 2490, "campaign person camp");
static_assert(offsetof(KVWCCampaignBlock, mapNumber) == 2491, "campaign map number");
static_assert(offsetof(KVWCCampaignBlock, troopLimit) == 2492, "campaign troop limit");
static_assert(offsetof(KVWCCampaignBlock, path) == 2494, "campaign path");
static_assert(offsetof(KVWCCampaignBlock, timeLow) == 2754, "campaign file time");
