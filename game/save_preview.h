/// @file
/// What the file dialogs show of a save game without loading it: its campaign block, map header
/// and progress record, a thumbnail of its map and its camp counts.
#pragma once

#include <cstdint>
#include <vector>

#include "game/map_info.h"
#include "game/progress.h"

#pragma pack(push, 1)

/// One hex of the preview's thumbnail, 10 bytes, laid out as the first bytes of a map file's
/// hex record so that the thumbnail control reads both alike.
struct KVWCPreviewCell {
    uint8_t terrain;     ///< 0: terrain id
    uint8_t owner;       ///< 1: owner camp + 1 of a building on the hex, 0 none
    uint16_t roadShape;  ///< 2: the cell's road or shape word
    uint8_t road;        ///< 4: the cell's road byte
    uint8_t river;       ///< 5: low byte of the cell's river word
    uint16_t reserved_6; ///< 6: 0
    uint8_t reserved_8;  ///< 8: 0
    uint8_t reserved_9;  ///< 9: 0
};

#pragma pack(pop)

static_assert(sizeof(KVWCPreviewCell) == 10, "preview cell is 10 bytes");

/// The preview record; the caller owns it and says which parts it wants.
struct KVWCSavePreview {
    /// The campaign block (KVWCGame::kCampaignBlockSize bytes), or null when not wanted.
    uint8_t* campaignBlock = nullptr;
    /// The map header, or null: then neither it nor the thumbnail is read.
    KVWCMapHeader* mapHeader = nullptr;
    /// The progress record, or null when not wanted.
    KVWCGameProgress* progress = nullptr;
    /// Width × height thumbnail cells, filled when the map header is wanted.
    std::vector<KVWCPreviewCell> cells;
    /// Camps that take part, and those of them still in play.
    int campsTakingPart = 0;
    int campsInPlay = 0;
};
