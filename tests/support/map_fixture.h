/// @file
/// Small map and scenario containers for tests, written with the project's container writer: a
/// map of plain ground with two camps and their capitals that a test changes before building it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/campaign_format.h"
#include "data/rule_block.h"
#include "data/scenario_format.h"
#include "game/map_info.h"
#include "game/picture_tables.h"
#include "game/troop.h"

namespace wgtest {

struct MapFixture {
    /// A @p width × @p height map of plain ground; camp 0 (person) with its capital at (1, 1)
    /// and camp 1 (computer) with its capital at (width - 2, height - 2); rule class 23, no
    /// options; 5000 funds each.
    explicit MapFixture(int width = 8, int height = 6);

    KVWCStoredHex& Hex(int column, int row) { return hexes[column + row * header.width]; }
    /// Makes the hex building @p terrain of @p owner (camp, -1 none).
    void SetBuilding(int column, int row, int terrain, int owner);
    /// Appends a troop of weapon @p weaponId to camp @p camp (8 the civilians): state 1, the
    /// weapon's members at full strength, its default pack; returns it.
    KVWCTroop& AddTroop(int camp, int weaponId, int column, int row);
    /// Puts troop @p cargo of camp @p camp into carrier @p carrier's first free slot.
    void Load(int camp, int carrier, int cargo);

    /// The container's bytes.
    std::string Build() const;

    KVWCScenarioInfoBlock info{};
    bool withInfo = false;
    KVWCMapHeader header{};
    KVWCStoredCamp camps[8] = {};
    KVWCRuleBlock rules{};
    std::vector<KVWCStoredHex> hexes;
    std::vector<KVWCTroop> troops[9];
    std::vector<KVWCMapLabel> labels;
    std::vector<KVWCScenarioEvent> events;
    uint8_t campFlags[10] = {};
    std::vector<uint8_t> mapPicture;
    std::vector<uint8_t> workPictures[2]; ///< sections 18 and 19
    std::vector<uint8_t> labelBlobs;
    std::vector<KVWCBlobDirectoryEntry> labelDirectory;
};

/// A campaign file of @p maps (container images, map i in directory entry i) with @p info;
/// the information block first, then the maps in order.
std::string BuildCampaign(const KVWCCampaignInfo& info, const std::vector<std::string>& maps);

} // namespace wgtest
