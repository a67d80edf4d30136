// The writers of the master files, one per content table, in the order main runs them (later
// ones check their references against what earlier ones wrote).
#pragma once

#include <string>
#include <vector>

#include "data/armament.h"
#include "data/terrain.h"
#include "data/weapon.h"

namespace masterdata {

struct Context {
    std::string content; ///< the content folder, ending with '/'
    std::string output;  ///< the program folder, ending with '/'
    std::vector<KVWCTerrain> terrains;
    std::vector<KVWCArmament> armaments;   ///< "warm.dat", id = position + 1
    std::vector<KVWCWeapon> weapons;       ///< "weapon.dat"
    std::vector<KVWCWeapon> simpleWeapons; ///< "sweapon.dat"
};

void WriteTerrain(Context& context);
void WriteArmaments(Context& context);
void WriteWeapons(Context& context);
void WriteWeaponTexts(Context& context);
void WriteProductTypes(Context& context);
void WriteRulePresets(Context& context);
void WriteRatioPresets(Context& context);
void WriteAnthems(Context& context);
void WriteCustomColours(Context& context);
void WriteScenarioCatalogue(Context& context);
void WriteBattleDisplay(Context& context);
void WriteCountries(Context& context);
void WriteChangeFieldTexts(Context& context);

/// A master text line as the game reads it: split at its commas by the game's own splitter.
std::vector<char*> SplitLine(std::string& line);
/// The weapon of @p weapons with id @p id, or null.
const KVWCWeapon* FindWeapon(const std::vector<KVWCWeapon>& weapons, int id);

} // namespace masterdata
