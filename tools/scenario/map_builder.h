// Turning a map source into the records of a container: the map header, rules, camps, hexes,
// troops, labels and the scenario information, checked against the game's terrain and weapon
// data so that the game can set the map up as written.
#pragma once

#include <string>
#include <vector>

#include "data/terrain.h"
#include "data/weapon.h"
#include "tools/scenario/map_source.h"

namespace scenario {

/// The master data a map is checked against, read from the program folder with the game's own
/// parsers.
struct MasterData {
    std::vector<KVWCTerrain> terrains; ///< "land.dat" in record order
    std::vector<KVWCWeapon> weapons;   ///< "weapon.dat"
    std::string programFolder;         ///< where the pictures of [絵] are read (its qvbmp)

    /// Reads "land.dat" and "weapon.dat" of @p programFolder.
    static MasterData Read(const std::string& programFolder);
    /// The record index of the terrain named @p name, -1 when none.
    int FindTerrain(const std::string& name) const;
    /// The weapon named @p name, null when none.
    const KVWCWeapon* FindWeapon(const std::string& name) const;
};

/// The container bytes of the map described by @p source.
std::string BuildContainer(const MapSource& source, const MasterData& master);

} // namespace scenario
