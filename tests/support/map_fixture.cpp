/// @file
/// Small map and scenario containers for tests.
#include "tests/support/map_fixture.h"

#include <cstring>

#include "data/master_ids.h"
#include "game/game.h"
#include "tools/scenario/container_writer.h"

namespace wgtest {

// Holds a small map as plain fields and turns them into container bytes. The constructor lays the
// ground and sets up two camps; a test then changes fields directly or through SetBuilding,
// AddTroop and Load, and Build writes what they hold at that moment. Load takes positions in a
// camp's troop list, so both troops must be added first. Owners and carriers are stored one higher
// than their index, which leaves 0 for none.
MapFixture::MapFixture(int width, int height)
{
    std::strcpy(header.name, "試験地図");
    header.width = static_cast<uint16_t>(width);
    header.height = static_cast<uint16_t>(height);
    header.turnLimit = 30;
    header.SetDayNightPeriod(kNoDayNightCycle);
    header.buildingIncome = 1;
    rules.ruleClass = 23;
    hexes.assign(static_cast<size_t>(width) * height, KVWCStoredHex{});
    for (KVWCStoredHex& hex : hexes) {
        hex.terrain = TERRAIN_PLAIN;
        // The durability field carries the picture index of the terrain, here and in SetBuilding,
        // so a test that changes terrain by hand has to set both.
        hex.durability = TerrainPictureIndex(TERRAIN_PLAIN);
    }
    const char* names[2] = {"青", "赤"};
    for (int camp = 0; camp < 2; ++camp) {
        KVWCStoredCamp& c = camps[camp];
        std::strcpy(c.name, names[camp]);
        // Camp 0 gets 1 (person) and camp 1 gets 2 (computer); the other six camps stay zeroed.
        c.participation = static_cast<uint8_t>(camp + 1);
        c.troopLimit = 100;
        c.funds = 5000;
        c.fundsCeiling = 99999;
        c.shares[1] = c.shares[2] = c.shares[3] = 100;
    }
    // Hex indexes the vector by header.width, so both must be set before this. On the default 8 by
    // 6 map the second capital lands on (6, 4).
    SetBuilding(1, 1, TERRAIN_CAPITAL, 0);
    SetBuilding(width - 2, height - 2, TERRAIN_CAPITAL, 1);
}

void MapFixture::SetBuilding(int column, int row, int terrain, int owner)
{
    KVWCStoredHex& hex = Hex(column, row);
    hex.terrain = static_cast<uint8_t>(terrain);
    hex.durability = static_cast<uint16_t>(TerrainPictureIndex(terrain));
    // An owner of -1 becomes 0, camp 0 becomes 1.
    hex.owner = static_cast<uint8_t>(owner + 1);
}

// The returned reference points into the camp's vector and lasts only until the next troop is
// added to that camp. An unknown weapon id still gives a troop, with 10 in its first member and no
// name, ammunition or fuel.
KVWCTroop& MapFixture::AddTroop(int camp, int weaponId, int column, int row)
{
    KVWCTroop troop{};
    troop.SetState(TROOP_STATE_ON_MAP);
    troop.weaponId = static_cast<uint16_t>(weaponId);
    troop.column = static_cast<uint8_t>(column);
    troop.row = static_cast<uint8_t>(row);
    if (const KVWCWeapon* weapon = g_game->GetWeapon(weaponId)) {
        std::memcpy(troop.name, weapon->name, sizeof weapon->name);
        for (int m = 0; m < weapon->members && m < 10; ++m) {
            troop.members[m] = weapon->strength;
        }
        troop.maxMembers = weapon->members;
        troop.pack = weapon->defaultPack;
        // The remainder keeps the pack index within 0 to 3, while troop.pack keeps the weapon's
        // own value.
        std::memcpy(troop.ammo, weapon->packs[troop.pack % 4].ammo, sizeof troop.ammo);
        troop.fuel = weapon->packs[troop.pack % 4].fuel;
    } else {
        troop.members[0] = 10;
    }
    troops[camp].push_back(troop);
    return troops[camp].back();
}

void MapFixture::Load(int camp, int carrier, int cargo)
{
    KVWCTroop& c = troops[camp][carrier];
    for (int slot = 0; slot < kCargoSlots; ++slot) {
        // A slot holding 0 is free; the break keeps the cargo from filling the remaining slots as
        // well.
        if (c.cargo[slot] == 0) {
            c.SetCargo(slot, cargo);
            break;
        }
    }
    c.flags |= TROOP_FLAG_CARRYING;
    KVWCTroop& held = troops[camp][cargo];
    held.flags |= TROOP_FLAG_CARRIED;
    held.carrierIndex = static_cast<uint16_t>(carrier + 1);
    held.carrierCamp = static_cast<uint8_t>(camp + 1);
    // The position is copied once, so a carrier moved after this leaves its cargo's coordinates
    // behind.
    held.column = c.column;
    held.row = c.row;
}

std::string MapFixture::Build() const
{
    scenario::ContainerWriter writer;
    if (withInfo) {
        writer.SetBlock(SECTION_INFO, info);
    }
    writer.SetBlock(SECTION_MAP_HEADER, header);
    writer.SetRecords(SECTION_CAMPS, camps, sizeof(KVWCStoredCamp), 8);
    writer.SetBlock(SECTION_RULES, rules);
    writer.SetRecords(SECTION_HEXES, hexes);
    if (!labels.empty()) {
        writer.SetRecords(SECTION_LABELS, labels);
    }
    // The blobs are written only along with their directory; filling labelBlobs alone has no
    // effect.
    if (!labelDirectory.empty()) {
        writer.SetRecords(SECTION_LABEL_DIRECTORY, labelDirectory);
        writer.SetBlock(SECTION_LABEL_BLOBS, labelBlobs.data(),
                        static_cast<uint32_t>(labelBlobs.size()));
    }
    // Eight camps and the civilians at index 8 each have a section of their own, numbered upwards
    // from the first; an empty list gets none.
    for (int camp = 0; camp < 9; ++camp) {
        if (!troops[camp].empty()) {
            writer.SetRecords(SECTION_TROOPS_FIRST + camp, troops[camp]);
        }
    }
    // All ten flag bytes go in as a single record.
    writer.SetRecords(SECTION_CAMP_FLAGS, campFlags, sizeof campFlags, 1);
    if (!events.empty()) {
        writer.SetRecords(SECTION_EVENTS, events);
    }
    for (int i = 0; i < 2; ++i) {
        if (!workPictures[i].empty()) {
            writer.SetBlock(SECTION_WORK_PICTURE_A + i, workPictures[i].data(),
                            static_cast<uint32_t>(workPictures[i].size()));
        }
    }
    if (!mapPicture.empty()) {
        writer.SetBlock(SECTION_MAP_PICTURE, mapPicture.data(),
                        static_cast<uint32_t>(mapPicture.size()));
    }
    return writer.Build();
}

std::string BuildCampaign(const KVWCCampaignInfo& info, const std::vector<std::string>& maps)
{
    return scenario::BuildCampaignFile(info, maps);
}

} // namespace wgtest
