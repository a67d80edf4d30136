/// @file
/// The reader of campaign files: the information block and the map images a caller asks for.
/// No part of the game writes campaign files.
#pragma once

#include <cstdint>
#include <vector>

#include "campaign/campaign_format.h"

/// What a campaign read fills, owned by the caller and zeroed by it: the information block
/// (kCampaignInfoSize bytes) and any of the 50 maps whose buffer is set, each with its capacity.
struct KVWCCampaignMapSet {
    uint8_t* info = nullptr;
    uint8_t* maps[kCampaignMapCount] = {};
    uint32_t mapSizes[kCampaignMapCount] = {};
};

class KVWCCampaignFile {
public:
    /// Binds the reader to the caller's record; the reader owns nothing.
    explicit KVWCCampaignFile(KVWCCampaignMapSet* destination) : m_destination(destination) { }

    /// Reads the header, checks the magic, then fills the information block when its buffer is
    /// set and every map whose buffer is set: min(entry size, buffer capacity) bytes, none when
    /// the capacity is 0. 1 when the magic matched and every read and seek worked; 0 on a wrong
    /// magic (nothing written) or a file error (what was read before it stays). Errors are not
    /// reported.
    int Read(const char* path);

    /// The size of map entry @p index (0-49), at most what the file holds behind the entry's
    /// offset; 0 when the entry is empty, the index is outside 0-49 or the file cannot be read.
    /// The magic is not checked.
    static uint32_t GetMapSize(const char* path, int index);

    /// 1 when the first 16 bytes of @p header are the magic, else -1.
    static int CheckMagic(const uint8_t* header);

private:
    KVWCCampaignMapSet* m_destination;
};

/// Map @p index of the campaign file at @p path as a new image: GetMapSize, a buffer of that
/// size, Read. False when the entry is empty or the file is no campaign.
bool ReadCampaignMapImage(const char* path, int index, std::vector<uint8_t>& image);
