/// @file
/// The scenario catalogue of the start screen ("scenario.dat", "scenariomap.dat") and the clear
/// records of the maps ("scnclear.dat", in change-field mode "wrldscnclear.dat").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class zkCDC;

/// The scenario id of the entries that are not on the board: the tutorial maps.
inline constexpr int kSpecialScenarioId = 9;
inline bool IsSpecialScenarioId(int id)
{
    return id == kSpecialScenarioId;
}

/// One line of "scenario.dat": name, id and two further values.
struct KVWCScenarioEntry {
    std::string name;
    int32_t id = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
};

/// One line of "scenariomap.dat": a map of a scenario with its place on the board.
struct KVWCScenarioMapEntry {
    std::string name;
    std::string playFile; ///< the map or scenario file the start screen starts
    int32_t value = 0;    ///< the number of the map picture "map_%02d.bmp"
    int32_t scenarioId = 0;
    int32_t mapId = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string text;        ///< the description; "\n" (backslash, n) ends a line
    int32_t clearRank = 0;   ///< best rank reached, 0 = not cleared
    int32_t entryNumber = 0; ///< position in the file's entries, from 0

    /// Whether (@p x, @p y) lies in the entry's rectangle (right and bottom exclusive).
    bool Contains(int x, int y) const;
};

/// One clear record, 6 bytes in the file.
#pragma pack(push, 1)
struct KVWCClearEntry {
    int16_t scenarioId;
    int16_t mapId;
    int16_t rank;
};
#pragma pack(pop)
static_assert(sizeof(KVWCClearEntry) == 6, "clear record");

/// The clear records: the best rank reached per map.
class KVWCClearList {
public:
    /// Reads the clear file of the mode (@p worldMode: "wrldscnclear.dat") from @p dataFolder
    /// (empty: the program folder). A missing file gives an empty list; a damaged one is refused
    /// with a message, gives an empty list and is never written over.
    explicit KVWCClearList(bool worldMode = false, const std::string& dataFolder = std::string());

    /// Keeps the better of @p rank and a stored rank of the map, or adds the map.
    void Record(int scenarioId, int mapId, int rank);
    /// The map's rank, 0 when it has none.
    int FindRank(int scenarioId, int mapId) const;
    void Clear() { m_entries.clear(); }
    const std::vector<KVWCClearEntry>& GetEntries() const { return m_entries; }

    /// Writes the list to its file, whole before it replaces the old one. A failure is reported;
    /// then false. A list read from a damaged file writes nothing and answers false.
    bool Save() const;
    const std::string& GetPath() const { return m_path; }
    bool IsRefused() const { return m_refused; }

private:
    std::string m_path;
    bool m_refused = false;
    std::vector<KVWCClearEntry> m_entries;
};

/// Records a clear of (@p scenarioId, @p mapId) with @p rank in the clear file of the mode and
/// writes the file: what the end of a won game asks for. False when nothing could be written.
bool StoreClearRecord(bool worldMode, int scenarioId, int mapId, int rank,
                      const std::string& dataFolder = std::string());

/// The catalogue of the start screen.
class KVWCScenarioCatalogue {
public:
    /// Reads both catalogue files from @p dataFolder (empty: the program folder) and the clear
    /// ranks of the mode. A missing catalogue file shows its warning and throws zkCError 0.
    explicit KVWCScenarioCatalogue(bool worldMode = false,
                                   const std::string& dataFolder = std::string());

    /// Frees all entries.
    void Clear();

    const KVWCScenarioEntry* FindScenario(int id) const;
    const KVWCScenarioMapEntry* FindScenarioMap(int scenarioId, int mapId) const;
    /// The first map entry whose rectangle holds (@p x, @p y); false when none.
    bool FindMapAt(int x, int y, int& scenarioId, int& mapId) const;
    /// Stamps the clear rank of every board entry from "complete.bmp", offset by (@p x, @p y).
    void DrawMarks(zkCDC& dc, int x, int y) const;
    /// Appends copies of the tutorial entries (scenario id 9) that have a play file.
    void CollectScenarioMaps(std::vector<KVWCScenarioMapEntry>& out) const;

    const std::vector<KVWCScenarioEntry>& GetScenarios() const { return m_scenarios; }
    const std::vector<KVWCScenarioMapEntry>& GetMaps() const { return m_maps; }

    /// Where the rank mark of @p entry goes (before the offset), and the column of the stamp in
    /// "complete.bmp"; false when the entry gets no mark.
    static bool MarkPlace(const KVWCScenarioMapEntry& entry, int& x, int& y, int& cell);

private:
    std::vector<KVWCScenarioEntry> m_scenarios;
    std::vector<KVWCScenarioMapEntry> m_maps;
};
