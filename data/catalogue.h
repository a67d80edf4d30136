/// @file
/// The catalogue: terrain, armament and weapon records with their loaders and lookups by id. The
/// game-state object is one (through KVWCMasterData); the weapon book viewer can own another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/armament.h"
#include "data/master_ids.h"
#include "data/terrain.h"
#include "data/weapon.h"

/// The terrain records that the game finds by kind after loading: the last record of each kind,
/// 0 when there is none (-1 for the big city).
struct KVWCTerrainCache {
    int32_t road = 0;
    int32_t bigCity = -1;
    int32_t pillbox = 0;
    int32_t wasteland = 0;
    int32_t bridge = 0;
    int32_t snowfield = 0;
    int32_t river = 0;
    int32_t deepRiver = 0;
    int32_t frozenRiver = 0;
    int32_t sea = 0;
    int32_t shallows = 0;          ///< not reset before a scan
    int32_t missileSite = 0;       ///< not reset before a scan
    uint16_t bridgeDurability = 0; ///< the bridge record's durability (its picture index)
};

class KVWCCatalogue {
public:
    KVWCCatalogue();
    ~KVWCCatalogue();
    KVWCCatalogue(const KVWCCatalogue&) = delete;
    KVWCCatalogue& operator=(const KVWCCatalogue&) = delete;

    /// The catalogue that the weapon queries ask for armaments and base weapons: the one made
    /// last and still alive.
    static const KVWCCatalogue* Current();

    /// The folder the files are read from; empty (the default) is the program folder.
    void SetDataFolder(const std::string& folder) { m_dataFolder = folder; }
    const std::string& GetDataFolder() const { return m_dataFolder; }
    /// A folder of its own for the files of DATA_PATH_BASE ("warm.dat"); empty (the default)
    /// keeps them in the data folder. The viewer reads its armaments from its data root.
    void SetBaseFolder(const std::string& folder) { m_baseFolder = folder; }
    /// The path of @p fileName in the folder of @p kind (DATA_PATH_*) under the data folder.
    std::string DataPath(const char* fileName, int kind) const;
    /// The weapon book viewer's forms of the weapon queries: icon kinds without the civilian
    /// substitutes, "t%05d.bmp" pictures of the weapons 5000-9999, "gdc%05d.txt" texts of every
    /// weapon.
    void SetViewerForms(bool viewer) { m_viewerForms = viewer; }
    bool HasViewerForms() const { return m_viewerForms; }
    /// Simple mode reads "sweapon.dat" and lists fewer weapon kinds.
    void SetSimpleCatalogue(bool simple) { m_simple = simple; }
    bool IsSimpleCatalogue() const { return m_simple; }

    // Terrain.

    /// Reads "land.dat" into the terrain records and finds the special records. A missing file
    /// shows its warning and throws zkCError 0.
    void LoadTerrainData();
    int GetTerrainCount() const { return static_cast<int>(m_terrains.size()); }
    /// Terrain record @p index, or null outside the records.
    const KVWCTerrain* GetTerrain(int index) const;
    const KVWCTerrainCache& GetTerrainCache() const { return m_terrainCache; }
    /// The terrain that rules a hex of terrain @p terrain with river word @p river: a hex with
    /// river sides takes the river record of the river kind (bits 6-7: 1 deep, 2 frozen, else
    /// plain).
    int GetEffectiveTerrainIndex(int terrain, uint16_t river) const;
    /// The cost of entering a hex (terrain index, road byte, river word) for @p moveType: the
    /// terrain's cost, or the road's where it is lower and the ground is open; 0 = impassable.
    int GetMoveCostOf(int terrain, uint8_t road, uint16_t river, int moveType) const;
    /// Whether a hex (terrain index, road byte, river word) counts as having road access: it has
    /// a road, or its own terrain counts as road and it has no river.
    bool HasRoadAccessOf(int terrain, uint8_t road, uint16_t river) const;
    /// Whether a hex is plain open ground: its terrain says so, and it has neither road nor river.
    bool IsPlainFlaggedTerrainOf(int terrain, uint8_t road, uint16_t river) const;

    // Armaments and weapons.

    /// Set 0 reads "warm.dat" (a missing file shows its warning and throws zkCError 0), set 1 the
    /// optional "uwarm.dat".
    void LoadArmamentData(int userFlag);
    /// Set 0 reads "weapon.dat" ("sweapon.dat" in simple mode; missing: warning and zkCError 0),
    /// set 1 the optional "uweapon.dat". The armaments must be loaded first.
    void LoadWeaponData(int userFlag);
    /// The armament of @p id, or null when it has no record.
    const KVWCArmament* GetArmament(int id) const;
    /// The weapon of @p id, or null ("none") when it has no record; ids at or beyond the
    /// 15000-entry index never have one.
    const KVWCWeapon* GetWeapon(int id) const;
    /// The index entry of armament @p id (its 1-based position), 0 when none.
    uint16_t GetArmamentIndexEntry(int id) const;
    /// The index entry of weapon @p id (its 1-based position), 0 when none.
    uint16_t GetWeaponIndexEntry(int id) const;
    /// The id of the first armament named @p name and @p subName (system records, the second
    /// range, then user records when @p includeUser), other than @p skipId; 0 when none.
    int FindArmament(const char* name, const char* subName, bool includeUser, int skipId) const;
    /// Whether weapons of @p kind are offered for choice in this catalogue's mode.
    bool IsWeaponKindListed(int kind) const;
    /// The weapon vectors by id range: 0 below 5000, 1 from 5000 (nothing fills it), 2 from 10000.
    const std::vector<KVWCWeapon>& GetWeaponVector(int range) const { return m_weapons[range]; }
    /// Empties the ranges that a game fills (armaments 20000-39999, weapons 5000-9999), with their
    /// index entries.
    void ClearGameRanges();

private:
    static int ArmamentRange(int id);
    static int WeaponRange(int id);
    void ResolveSlots(KVWCWeapon& weapon, bool userFile) const;
    void FindSpecialTerrains();

    std::string m_dataFolder;
    std::string m_baseFolder;
    bool m_simple = false;
    bool m_viewerForms = false;

    std::vector<KVWCTerrain> m_terrains;
    KVWCTerrainCache m_terrainCache;

    std::vector<KVWCArmament> m_armaments[3]; ///< ids below 20000, below 40000, from 40000
    std::vector<uint16_t> m_armamentIndex;    ///< 60000 entries: 1-based position, 0 none
    std::vector<KVWCWeapon> m_weapons[3];     ///< ids below 5000, below 10000, from 10000
    std::vector<uint16_t> m_weaponIndex;      ///< 15000 entries: 1-based position, 0 none
};
