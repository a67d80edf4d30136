// Building the container records from a map source.
#include "tools/scenario/map_builder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "data/hex.h"
#include "data/master_ids.h"
#include "data/rule_block.h"
#include "data/scenario_format.h"
#include "data/text_file.h"
#include "game/camp.h"
#include "game/cells.h"
#include "game/map_info.h"
#include "game/picture_tables.h"
#include "game/troop.h"
#include "tools/masterdata/table.h"
#include "tools/scenario/container_writer.h"

namespace scenario {

namespace {

// ---- Master data ------------------------------------------------------------------------------

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps the bytes as stored; text mode would turn CR LF into LF on Windows before
    // the game's own line reader sees them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        masterdata::Fail(path, "cannot be read (the master data tool writes it first)");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Calls @p record with the fields of every line of a master text file, as the game reads it.
template <typename Record> void ForEachLine(const std::string& path, Record record)
{
    KVWCTextFile file;
    file.Assign(ReadBytes(path));
    ForEachMasterLineIn(file, record);
}

// ---- Small helpers ----------------------------------------------------------------------------

/// Copies @p text into a fixed field of @p width bytes, which must hold it with its zero byte.
void CopyText(char* field, size_t width, const std::string& text, const std::string& where)
{
    // A text of exactly width bytes is refused because no zero byte would fit after it: a 33-byte
    // field takes up to 32 bytes.
    if (text.size() >= width) {
        FailAt(where,
               "text longer than its field of " + std::to_string(width - 1) + " bytes: " + text);
    }
    // Clears the whole field, not just one byte after the text, so the same source gives the same
    // file bytes whatever the field held before.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size());
}

/// "\n" in a source text stands for a line break (CR LF in the game's texts).
std::string LineBreaks(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A two-byte character is copied as a pair because its second byte can have the value of a
        // backslash, as in Shift JIS. Looked at alone, that byte followed by an n would be taken
        // for a line break and the character destroyed.
        if (IsLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// A camp bit mask from a blank-separated list of camp numbers.
uint8_t CampMask(const std::string& where, const std::string& list)
{
    uint8_t mask = 0;
    std::istringstream words(list);
    std::string word;
    while (words >> word) {
        // Each number sets its own bit, so "0 3" gives 1 | 8 = 9, a repeated number changes
        // nothing and an empty list gives 0.
        mask = static_cast<uint8_t>(mask | (1u << Number(where, word, 0, kCampCount - 1)));
    }
    return mask;
}

long NumberOr(const SourceValue* value, long fallback, long low, long high)
{
    // The fallback is returned as it is, without the range check, so a default may lie outside low
    // to high.
    return value != nullptr ? Number(value->where, value->text, low, high) : fallback;
}

long FieldOr(const SourceRow& row, const std::string& column, long fallback, long low, long high)
{
    const std::string& text = row.Get(column);
    // As in NumberOr the fallback skips the range check. Callers use this to tell a blank field
    // from any written value: ReadBuildings passes -1 for a building without an owner, ReadTroops
    // 0 for a troop without a carrier.
    return text.empty() ? fallback : Number(row.where, text, low, high);
}

const SourceValue* Lookup(const std::map<std::string, SourceValue>& values, const char* key)
{
    const auto it = values.find(key);
    // Points into the caller's map, so it is good only while that map lives; a null result means
    // the key was not written, which NumberOr accepts.
    return it != values.end() ? &it->second : nullptr;
}

/// The side-mask table entry (0-8) of a two-sided piece "a-b".
int BridgeShape(const std::string& where, const std::string& text)
{
    static const uint8_t kShapes[kBridgeShapeCount] = {18, 36, 9, 34, 17, 40, 20, 10, 5};
    // The length test comes first, so the character tests never read past a short text. An empty
    // field fails here as well, which makes the shape compulsory for bridges.
    if (text.size() != 3 || text[1] != '-' || text[0] < '0' || text[0] > '5' || text[2] < '0' ||
        text[2] > '5') {
        FailAt(where, "a bridge names its two sides as \"a-b\" (0-5): " + text);
    }
    // The order of the sides does not matter: "0-3" and "3-0" both give 1 | 8 = 9, found at index
    // 2. Pairs without an entry end in the failure below, for instance "0-1" (mask 3) or the same
    // side twice.
    const int mask = (1 << (text[0] - '0')) | (1 << (text[2] - '0'));
    for (int shape = 0; shape < kBridgeShapeCount; ++shape) {
        if (kShapes[shape] == mask) {
            return shape;
        }
    }
    FailAt(where, "no bridge piece joins sides " + text);
}

// ---- The map ------------------------------------------------------------------------------

struct Map {
    // Working state of one build, filled step by step by the Read functions and written out at the
    // end by BuildContainer. It keeps references to the source and the master data, so both must
    // outlive it.
    Map(const MapSource& s, const MasterData& m) : source(s), master(m) { }

    const MapSource& source;
    const MasterData& master;
    KVWCMapHeader header{};
    KVWCRuleBlock rules{};
    // Stored as a single ten-byte record; ReadHeader fills the first byte and the rest stay zero.
    uint8_t campFlags[10] = {};
    KVWCStoredCamp camps[kCampCount] = {};
    int width = 0;
    int height = 0;
    std::vector<KVWCStoredHex> hexes;
    // One array per camp, indexed by camp number, and one for the civilians at OWNER_CIVILIAN,
    // which has no entry in camps.
    std::vector<KVWCTroop> troops[kFirstTroopArrays];
    std::vector<KVWCMapLabel> labels;
    std::vector<KVWCBriefingPicture> briefing;
    std::vector<KVWCBlobDirectoryEntry> briefingDirectory;
    std::string briefingBlobs;
    KVWCScenarioInfoBlock info{};
    bool hasInfo = false;

    // Hexes are stored row by row: on a map 20 wide, column 3 of row 2 is index 43. There is no
    // range check here, so callers pass positions that Number or a loop has already bounded.
    KVWCStoredHex& Hex(int column, int row) { return hexes[column + row * width]; }
    bool OnMap(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    // A terrain number is the record's position in land.dat, which is why the order in
    // master.terrains must stay that of the file.
    const KVWCTerrain& TerrainOf(int index) const { return master.terrains[index]; }
};

void ReadHeader(Map& map)
{
    const auto values = map.source.Values(map.source.Require("地図"),
                                          {"名前", "説明", "幅", "高さ", "ターン制限", "昼夜周期",
                                           "夜で開始", "建物収入", "難易度", "民間人友好",
                                           "一覧色", "一覧背景"});
    const SourceValue* name = Lookup(values, "名前");
    const SourceValue* width = Lookup(values, "幅");
    const SourceValue* height = Lookup(values, "高さ");
    if (name == nullptr || width == nullptr || height == nullptr) {
        FailAt(map.source.Path(), "[地図] needs 名前, 幅 and 高さ");
    }
    KVWCMapHeader& header = map.header;
    CopyText(header.name, sizeof header.name, name->text, name->where);
    // Optional: without it the comment stays all zeros, as the header starts zeroed.
    if (const SourceValue* comment = Lookup(values, "説明")) {
        CopyText(header.comment, sizeof header.comment, LineBreaks(comment->text), comment->where);
    }
    map.width = static_cast<int>(Number(width->where, width->text, 1, kMaxMapSide));
    map.height = static_cast<int>(Number(height->where, height->text, 1, kMaxMapSide));
    header.width = static_cast<uint16_t>(map.width);
    header.height = static_cast<uint16_t>(map.height);
    header.turnLimit = static_cast<uint16_t>(NumberOr(Lookup(values, "ターン制限"), 30, 1, 9999));
    // Without the key the period is kNoDayNightCycle, so a map has a day and night cycle only when
    // its source asks for one.
    header.SetDayNightPeriod(
        static_cast<int>(NumberOr(Lookup(values, "昼夜周期"), kNoDayNightCycle, 0, 65535)));
    header.startAtNight = static_cast<uint8_t>(NumberOr(Lookup(values, "夜で開始"), 0, 0, 1));
    header.buildingIncome = static_cast<uint8_t>(NumberOr(Lookup(values, "建物収入"), 1, 0, 1));
    header.difficulty = static_cast<uint8_t>(NumberOr(Lookup(values, "難易度"), 0, 0, 5));
    // The look of the map's row in the file lists: light text on a dark grey unless told.
    header.listColour = static_cast<uint8_t>(NumberOr(Lookup(values, "一覧色"), 2, 0, 4));
    header.listShade = static_cast<uint8_t>(NumberOr(Lookup(values, "一覧背景"), 3, 0, 4));
    if (const SourceValue* friends = Lookup(values, "民間人友好")) {
        map.campFlags[0] = CampMask(friends->where, friends->text);
    }
    // Sizes the grid with zeroed hexes: no road, river, territory or owner. The later readers
    // index into it without growing it, so ReadHeader must run before them.
    map.hexes.assign(static_cast<size_t>(map.width) * map.height, KVWCStoredHex{});
}

void ReadRules(Map& map)
{
    // Set before the section is looked up, so a source without [規則] still gets class 23, with
    // every option 0.
    map.rules.ruleClass = 23;
    const SourceSection* section = map.source.Find("規則");
    if (section == nullptr) {
        return;
    }
    // The accepted keys are built from RuleOptionKey, and the loop below looks values up through
    // the same function, so option n has one spelling in both places.
    std::vector<std::string> keys = {"クラス"};
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        keys.push_back(RuleOptionKey(n));
    }
    const auto values = map.source.Values(*section, keys);
    map.rules.ruleClass = static_cast<uint8_t>(NumberOr(Lookup(values, "クラス"), 23, 0, 255));
    for (int n = 0; n < RULE_OPTION_COUNT; ++n) {
        map.rules.options[n] =
            static_cast<uint8_t>(NumberOr(Lookup(values, RuleOptionKey(n)), 0, 0, 255));
    }
}

void ReadCamps(Map& map)
{
    const auto rows =
        map.source.Rows(map.source.Require("陣営"),
                        {"陣営", "名前", "参加", "同盟", "不戦", "生産タイプ", "操作", "資金",
                         "資金上限", "部隊上限", "生産上限", "空", "陸", "海"},
                        {"陣営", "名前", "参加"});
    std::set<long> seen;
    for (const SourceRow& row : rows) {
        const long camp = Number(row.where, row.Get("陣営"), 0, kCampCount - 1);
        // insert reports false when the number is already in the set; without this test a second
        // row would overwrite the first camp's record. Camps with no row keep participation 0 and
        // so count as not taking part.
        if (!seen.insert(camp).second) {
            FailAt(row.where, "camp listed twice");
        }
        KVWCStoredCamp& record = map.camps[camp];
        CopyText(record.name, sizeof record.name, row.Get("名前"), row.where);
        const std::string& participation = row.Get("参加");
        if (participation == "人") {
            record.participation = 1;
        } else if (participation == "コンピュータ") {
            record.participation = 2;
        } else if (participation != "なし") {
            FailAt(row.where, "参加 is なし, 人 or コンピュータ: " + participation);
        }
        record.allianceMask = CampMask(row.where, row.Get("同盟"));
        record.pactMask = CampMask(row.where, row.Get("不戦"));
        record.productType = static_cast<uint8_t>(FieldOr(row, "生産タイプ", 0, 0, 249));
        const long controller = FieldOr(row, "操作", 0, 0, 255);
        // The range given to FieldOr only keeps the value within a byte; the accepted values are
        // these four, 0 being the default.
        if (controller != 0 && controller != 1 && controller != 10 && controller != 23) {
            FailAt(row.where, "操作 is 0, 1, 10 or 23");
        }
        record.controller = static_cast<uint8_t>(controller);
        record.funds = static_cast<int32_t>(FieldOr(row, "資金", 0, 0, 2000000000));
        // A blank ceiling equals the starting funds, so funds of 5000 alone give a ceiling of
        // 5000. This is why funds are read first.
        record.fundsCeiling =
            static_cast<int32_t>(FieldOr(row, "資金上限", record.funds, 0, 2000000000));
        record.troopLimit =
            static_cast<uint16_t>(FieldOr(row, "部隊上限", 100, 1, kTroopArraySize));
        record.productionLimit = static_cast<uint16_t>(FieldOr(row, "生産上限", 0, 0, 65535));
        // The entries for air, land and sea start at 1; shares[0] is not written and stays 0. A
        // blank share counts as 100.
        record.shares[1] = static_cast<uint8_t>(FieldOr(row, "空", 100, 0, 100));
        record.shares[2] = static_cast<uint8_t>(FieldOr(row, "陸", 100, 0, 100));
        record.shares[3] = static_cast<uint8_t>(FieldOr(row, "海", 100, 0, 100));
    }
}

void ReadTerrain(Map& map)
{
    std::map<char, int> legend;
    for (const SourceRow& row :
         map.source.Rows(map.source.Require("地形記号"), {"記号", "地形"}, {"記号", "地形"})) {
        const std::string& symbol = row.Get("記号");
        // The grid holds one byte per hex, so a two-byte character could not stand for a column
        // and is refused.
        if (symbol.size() != 1 || static_cast<uint8_t>(symbol[0]) >= 0x80) {
            FailAt(row.where, "a symbol is one ASCII character: " + symbol);
        }
        const int terrain = map.master.FindTerrain(row.Get("地形"));
        if (terrain < 0) {
            FailAt(row.where, "unknown terrain: " + row.Get("地形"));
        }
        // A building also needs data that a grid symbol cannot carry, such as its owner, destroyed
        // state or bridge shape, so it comes from a row of its own in ReadBuildings.
        if (map.TerrainOf(terrain).kind >= kFirstBuildingKind) {
            FailAt(row.where, "buildings are placed in [建物]: " + row.Get("地形"));
        }
        // A symbol listed twice takes the terrain of its last row.
        legend[symbol[0]] = terrain;
    }
    const auto grid = map.source.Grid(map.source.Require("地形"), map.width, map.height);
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const auto it = legend.find(grid[row].text[column]);
            if (it == legend.end()) {
                FailAt(grid[row].where,
                       std::string("symbol not in [地形記号]: ") + grid[row].text[column]);
            }
            KVWCStoredHex& hex = map.Hex(column, row);
            hex.terrain = static_cast<uint8_t>(it->second);
            // Starts at the value of the terrain's master record; ReadBuildings replaces it where
            // a building goes.
            hex.durability = map.TerrainOf(it->second).durability;
        }
    }
}

/// Reads an optional grid of one-character marks: @p read (hex, mark, where) for every mark
/// other than '.'.
template <typename Read> void ReadMarks(Map& map, const char* name, Read read)
{
    const SourceSection* section = map.source.Find(name);
    // A missing section is the same as a grid full of '.': the callback is never called and the
    // hexes keep their zeros.
    if (section == nullptr) {
        return;
    }
    const auto grid = map.source.Grid(*section, map.width, map.height);
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const char mark = grid[row].text[column];
            if (mark != '.') {
                read(column, row, mark, grid[row].where);
            }
        }
    }
}

void ReadRoadsAndTerritory(Map& map)
{
    ReadMarks(map, "道路", [&](int column, int row, char mark, const std::string& where) {
        if (mark != '#') {
            FailAt(where, "roads are '#'");
        }
        map.Hex(column, row).road = 1;
    });
    ReadMarks(map, "領土", [&](int column, int row, char mark, const std::string& where) {
        if (mark < '0' || mark > '7') {
            FailAt(where, "territory marks are camps 0-7");
        }
        // Stored as camp + 1, so '0' becomes 1 and '7' becomes 8, and 0 remains the value of a hex
        // that belongs to nobody.
        map.Hex(column, row).territory = static_cast<uint8_t>(mark - '0' + 1);
    });
}

void ReadBuildings(Map& map)
{
    const SourceSection* section = map.source.Find("建物");
    if (section == nullptr) {
        return;
    }
    for (const SourceRow& row :
         map.source.Rows(*section, {"列", "行", "地形", "所有", "破壊", "橋", "内蔵兵器"},
                         {"列", "行", "地形"})) {
        const int column = static_cast<int>(Number(row.where, row.Get("列"), 0, map.width - 1));
        const int r = static_cast<int>(Number(row.where, row.Get("行"), 0, map.height - 1));
        const int terrain = map.master.FindTerrain(row.Get("地形"));
        // Also catches the -1 that FindTerrain returns for an unknown name, before terrain is used
        // as an index.
        if (terrain < kFirstBuildingRecord || terrain > kLastBuildingRecord) {
            FailAt(row.where, "not a building: " + row.Get("地形"));
        }
        KVWCStoredHex& hex = map.Hex(column, r);
        // Relies on ReadTerrain refusing buildings in the grid: a building record found here then
        // comes from an earlier row.
        if (hex.terrain >= kFirstBuildingRecord && hex.terrain <= kLastBuildingRecord) {
            FailAt(row.where, "two buildings on one hex");
        }
        hex.terrain = static_cast<uint8_t>(terrain);
        hex.durability = map.TerrainOf(terrain).durability;
        const long owner = FieldOr(row, "所有", -1, 0, kCampCount - 1);
        // The default -1 becomes 0, no owner, and camp 2 becomes 3. The tests below work on the
        // camp number before this shift.
        hex.owner = static_cast<uint8_t>(owner + 1);
        if (terrain == TERRAIN_CAPITAL && owner < 0) {
            FailAt(row.where, "a capital needs its camp");
        }
        // Needs the camps already read. Testing owner >= 0 first keeps -1 from being used as an
        // index into camps.
        if (owner >= 0 && map.camps[owner].participation == 0) {
            FailAt(row.where, "owner camp does not take part");
        }
        const std::string& destroyed = row.Get("破壊");
        if (!destroyed.empty() && destroyed != "○") {
            FailAt(row.where, "破壊 is empty or ○");
        }
        hex.destroyedFlag = destroyed.empty() ? 0 : 1;
        const std::string& bridge = row.Get("橋");
        if (terrain == TERRAIN_BRIDGE) {
            // For a bridge this field holds a picture number instead of a durability: the bridge's
            // first picture plus the shape, so "0-3" adds 2. It replaces the master value set
            // above.
            hex.durability = static_cast<uint16_t>(TerrainPictureIndex(TERRAIN_BRIDGE) +
                                                   BridgeShape(row.where, bridge));
        } else if (!bridge.empty()) {
            FailAt(row.where, "only bridges have a 橋 shape");
        }
        const std::string& weapon = row.Get("内蔵兵器");
        if (!weapon.empty()) {
            const KVWCWeapon* record = map.master.FindWeapon(weapon);
            // Built-in weapons are told by their id, which starts at kBuiltInWeaponFirst; the null
            // test has to come before the id is read.
            if (record == nullptr || record->id < kBuiltInWeaponFirst) {
                FailAt(row.where, "not a built-in weapon: " + weapon);
            }
            hex.buildingWord = record->id;
        }
    }
}

/// River kinds of the river grid's marks.
int RiverKind(const std::string& where, char mark)
{
    switch (mark) {
    case 'r':
        return RIVER_PLAIN;
    case 'd':
        return RIVER_DEEP;
    case 'i':
        return RIVER_FROZEN;
    default:
        FailAt(where, std::string("river marks are r, d and i: ") + mark);
    }
}

/// Every river hex flows toward its neighbouring river hexes, the bridges over it and the
/// water it runs into; a river hex that reaches none of them is a mistake.
void ReadRivers(Map& map)
{
    // -1 marks a hex without a river, since 0 could itself be a river kind. The whole grid is
    // collected before the sides are worked out, because a hex also looks at neighbours in the row
    // below it, whose marks come later.
    std::vector<int> kinds(map.hexes.size(), -1);
    std::vector<std::string> wheres(map.hexes.size());
    ReadMarks(map, "川", [&](int column, int row, char mark, const std::string& where) {
        kinds[column + row * map.width] = RiverKind(where, mark);
        wheres[column + row * map.width] = where;
    });
    for (int row = 0; row < map.height; ++row) {
        for (int column = 0; column < map.width; ++column) {
            const int i = column + row * map.width;
            if (kinds[i] < 0) {
                continue;
            }
            KVWCStoredHex& hex = map.hexes[i];
            if (map.TerrainOf(hex.terrain).kind >= kFirstBuildingKind) {
                FailAt(wheres[i], "a river runs under a bridge, not through a building");
            }
            int sides = 0;
            for (int side = 0; side < kHexSides; ++side) {
                KVWCHexPos n{};
                HexNeighbour(n, column, row, side, map.width, map.height);
                // A negative column is how HexNeighbour's result shows a side beyond the map's
                // edge; skipping it keeps j within the arrays.
                if (n.column < 0) {
                    continue;
                }
                const int j = n.column + n.row * map.width;
                const int kind = map.TerrainOf(map.hexes[j].terrain).kind;
                // Looks at the terrain as it stands after ReadBuildings, so bridges placed there
                // count as outlets. If rivers were read earlier, a hex whose only neighbour is a
                // bridge would be refused.
                if (kinds[j] >= 0 || map.hexes[j].terrain == TERRAIN_BRIDGE ||
                    kind == TERRAIN_KIND_SHALLOWS || kind == TERRAIN_KIND_SEA) {
                    sides |= 1 << side;
                }
            }
            // A river with no sides must not be stored, because EffectiveTerrain takes six zero
            // side bits to mean that the hex has no river.
            if (sides == 0) {
                FailAt(wheres[i], "the river hex joins no river, bridge or water");
            }
            // The low six bits hold one bit per joined side, the top two the kind. A kind of value
            // 1 joining sides 0 and 3 gives 9 | 64 = 73.
            hex.river = static_cast<uint8_t>(sides | (kinds[i] << 6));
        }
    }
}

/// The terrain that rules the hex for movement: its river's record when a river runs there.
int EffectiveTerrain(const KVWCStoredHex& hex)
{
    // Tests the side bits rather than the whole byte, because the kind bits alone do not say that
    // a river is there.
    if ((hex.river & 0x3F) == 0) {
        return hex.terrain;
    }
    switch (hex.river >> 6) {
    case RIVER_DEEP:
        return TERRAIN_DEEP_RIVER;
    case RIVER_FROZEN:
        return TERRAIN_FROZEN_RIVER;
    default:
        return TERRAIN_RIVER;
    }
}

bool CanStand(const Map& map, const KVWCStoredHex& hex, const KVWCWeapon& weapon)
{
    // A cost above 0 means that this move type can enter. The river's record takes the place of
    // the ground's, so a weapon that could stand on the plain ground may be refused where a river
    // runs.
    const KVWCTerrain& terrain = map.TerrainOf(EffectiveTerrain(hex));
    if (terrain.moveCost[weapon.moveType] > 0) {
        return true;
    }
    // A road opens terrain that the weapon could not enter by itself, but only where the terrain
    // is of an open kind and the weapon's move type can use roads.
    return hex.road != 0 && terrain.kind <= kLastOpenTerrainKind &&
           map.TerrainOf(TERRAIN_ROAD).moveCost[weapon.moveType] > 0;
}

// What the later passes need to know about a troop beyond its stored record: its weapon, the
// carrier it names and the source position for messages. camp and index together find the record
// in map.troops.
struct PlacedTroop {
    int camp;
    int index;
    const KVWCWeapon* weapon;
    int members;
    int carrier; ///< index + 1 in the camp, 0 none
    std::string where;
};

/// Whether carrier @p carrier has a bay left for @p cargo: a bay whose class mask takes the
/// cargo's class and whose capacity holds its members, each bay holding one troop.
bool TakeBay(const KVWCWeapon& carrier, std::vector<bool>& used, const KVWCWeapon& cargo,
             int members)
{
    for (int bay = 0; bay < kWeaponBayCount; ++bay) {
        // Takes the first bay that fits, not the tightest, and fills it whatever room is left
        // over. With matching bays of 10 and 4, a cargo of 4 listed first takes the bay of 10, and
        // a cargo of 10 then finds none, so the order of the rows matters.
        if (!used[bay] && (carrier.bayMasks[bay] & cargo.cargoClass) != 0 &&
            carrier.bayCapacities[bay] >= members) {
            used[bay] = true;
            return true;
        }
    }
    return false;
}

void ReadTroops(Map& map)
{
    const SourceSection* section = map.source.Find("部隊");
    if (section == nullptr) {
        return;
    }
    const auto rows = map.source.Rows(
        *section, {"陣営", "列", "行", "兵器", "人数", "登場", "搭載先", "経験", "名前"},
        {"陣営", "兵器"});
    std::vector<PlacedTroop> placed;
    for (const SourceRow& row : rows) {
        const std::string& side = row.Get("陣営");
        const int camp = side == "民"
                             ? OWNER_CIVILIAN
                             : static_cast<int>(Number(row.where, side, 0, kCampCount - 1));
        // The first test keeps the civilians' number from being used as an index into camps;
        // civilians need no participation.
        if (camp < kCampCount && map.camps[camp].participation == 0) {
            FailAt(row.where, "the camp does not take part");
        }
        const KVWCWeapon* weapon = map.master.FindWeapon(row.Get("兵器"));
        if (weapon == nullptr || weapon->present != 1) {
            FailAt(row.where, "no weapon of this edition is named " + row.Get("兵器"));
        }
        std::vector<KVWCTroop>& array = map.troops[camp];
        // Checked before the troop is added, so each index stays below kTroopArraySize and every
        // troop can be named in 搭載先, which allows the same maximum.
        if (static_cast<int>(array.size()) == kTroopArraySize) {
            FailAt(row.where, "more than 1000 troops");
        }
        KVWCTroop troop{};
        troop.SetState(static_cast<int>(FieldOr(row, "登場", 1, 1, 999)));
        const std::string name =
            row.Get("名前").empty() ? std::string(weapon->name) : row.Get("名前");
        CopyText(troop.name, sizeof troop.name, name, row.where);
        troop.weaponId = weapon->id;
        // Blank means full strength in numbers; the weapon's own member count is also the upper
        // limit.
        const int members =
            static_cast<int>(FieldOr(row, "人数", weapon->members, 1, weapon->members));
        // Only the members present get the weapon's strength. With 6 of 10 members, entries 0 to 5
        // are filled, the rest stay 0 and maxMembers is still 10.
        for (int m = 0; m < members; ++m) {
            troop.members[m] = weapon->strength;
        }
        troop.maxMembers = weapon->members;
        // A default outside the weapon's packs falls back to pack 0. This has to be settled before
        // ammunition and fuel are copied, since both come from the chosen pack.
        troop.pack = weapon->defaultPack < kWeaponPackCount ? weapon->defaultPack : 0;
        std::memcpy(troop.ammo, weapon->packs[troop.pack].ammo, sizeof troop.ammo);
        troop.fuel = weapon->packs[troop.pack].fuel;
        troop.experience = static_cast<uint16_t>(FieldOr(row, "経験", 0, 0, kMaxExperience));
        // Carriers are named by their place among the rows of the same camp, counted from 1, so 0
        // is free to mean that the troop is not carried.
        const int carrier = static_cast<int>(FieldOr(row, "搭載先", 0, 1, kTroopArraySize));
        if (carrier == 0) {
            troop.column = static_cast<uint8_t>(Number(row.where, row.Get("列"), 0, map.width - 1));
            troop.row = static_cast<uint8_t>(Number(row.where, row.Get("行"), 0, map.height - 1));
        } else if (!row.Get("列").empty() || !row.Get("行").empty()) {
            FailAt(row.where, "a carried troop stands where its carrier stands");
        }
        // Records the size before the troop is added, which is the index it is about to get.
        placed.push_back(
            {camp, static_cast<int>(array.size()), weapon, members, carrier, row.where});
        array.push_back(troop);
    }

    // Cargo: the carrier's slots and bays, the carried troop's flags and position.
    std::vector<std::vector<bool>> bays[kFirstTroopArrays];
    // Finds a troop's notes by camp and index, since placed holds all camps mixed in source order.
    // The pointers stay good because placed no longer grows from here on.
    std::vector<const PlacedTroop*> byIndex[kFirstTroopArrays];
    for (int camp = 0; camp < kFirstTroopArrays; ++camp) {
        bays[camp].assign(map.troops[camp].size(), std::vector<bool>(kWeaponBayCount, false));
        byIndex[camp].resize(map.troops[camp].size());
    }
    for (const PlacedTroop& p : placed) {
        byIndex[p.camp][p.index] = &p;
    }
    // Cargo is linked in a second pass because a troop may name a carrier listed further down: the
    // first row of a camp can ask for its troop 3, which does not exist while that row is read.
    for (const PlacedTroop& p : placed) {
        if (p.carrier == 0) {
            continue;
        }
        std::vector<KVWCTroop>& array = map.troops[p.camp];
        // The upper bound has to be tested before the number is used as an index below; the second
        // test stops a troop from carrying itself.
        if (p.carrier > static_cast<int>(array.size()) || p.carrier - 1 == p.index) {
            FailAt(p.where, "搭載先 names no other troop of the camp");
        }
        KVWCTroop& carrier = array[p.carrier - 1];
        KVWCTroop& troop = array[p.index];
        const PlacedTroop& c = *byIndex[p.camp][p.carrier - 1];
        // Carrying goes one level deep. A carrier therefore has its own position from its row, and
        // the copy below is right whatever order the cargo is handled in.
        if (c.carrier != 0) {
            FailAt(p.where, "the carrier is itself carried");
        }
        if (!TakeBay(*c.weapon, bays[p.camp][p.carrier - 1], *p.weapon, p.members)) {
            FailAt(p.where, "the carrier has no bay left for this troop");
        }
        int slot = 0;
        // A stored 0 marks a free slot. Bays and slots are separate limits: a fitting bay does not
        // help when all slots are taken.
        while (slot < kCargoSlots && carrier.cargo[slot] != 0) {
            ++slot;
        }
        if (slot == kCargoSlots) {
            FailAt(p.where, "the carrier's cargo slots are full");
        }
        carrier.SetCargo(slot, p.index);
        carrier.flags |= TROOP_FLAG_CARRYING;
        troop.flags |= TROOP_FLAG_CARRIED;
        // Both links are stored plus one: troop index 4 of camp 2 as carrier gives 5 and 3,
        // leaving 0 for a troop that is not carried.
        troop.carrierIndex = static_cast<uint16_t>(p.carrier);
        troop.carrierCamp = static_cast<uint8_t>(p.camp + 1);
        troop.column = carrier.column;
        troop.row = carrier.row;
        // The cargo appears together with its carrier; a 登場 written in the cargo's own row is
        // overridden here.
        troop.SetState(carrier.GetState());
    }

    // Standing troops: on terrain they can enter, one per height layer (one per hex without
    // stacking).
    const bool stacking = map.rules.options[RULE_STACK] != 0;
    // Shared by all camps and the civilians, so troops of different sides cannot start in the same
    // place either.
    std::set<std::pair<int, int>> taken;
    for (const PlacedTroop& p : placed) {
        const KVWCTroop& troop = map.troops[p.camp][p.index];
        // Carried troops are left out because they share their carrier's hex. Troops in another
        // state than TROOP_STATE_ON_MAP are not on the map at the start, so their hex is not
        // tested.
        if (p.carrier != 0 || troop.GetState() != TROOP_STATE_ON_MAP) {
            continue;
        }
        const KVWCStoredHex& hex = map.Hex(troop.column, troop.row);
        if (!CanStand(map, hex, *p.weapon)) {
            FailAt(p.where, "the weapon cannot stand on this hex");
        }
        const int hexIndex = troop.column + troop.row * map.width;
        // With stacking the key includes the weapon's domain, so two troops may share hex 43 if
        // their domains differ. Without it the second part is 0 for everyone and the hex takes one
        // troop.
        if (!taken.insert({hexIndex, stacking ? p.weapon->domain : 0}).second) {
            FailAt(p.where, stacking ? "another troop holds this height layer of the hex"
                                     : "another troop stands on this hex (no stacking)");
        }
    }
}

void CheckCapitals(const Map& map)
{
    for (int camp = 0; camp < kCampCount; ++camp) {
        // Camps that do not take part need no capital.
        if (map.camps[camp].participation == 0) {
            continue;
        }
        bool found = false;
        for (const KVWCStoredHex& hex : map.hexes) {
            // owner holds the camp number plus one. One capital is enough and further ones are
            // accepted.
            found = found || (hex.terrain == TERRAIN_CAPITAL && hex.owner == camp + 1);
        }
        if (!found) {
            FailAt(map.source.Path(), "camp " + std::to_string(camp) + " has no capital");
        }
    }
}

void ReadLabels(Map& map)
{
    const SourceSection* section = map.source.Find("ラベル");
    if (section == nullptr) {
        return;
    }
    for (const SourceRow& row :
         map.source.Rows(*section, {"列", "行", "名前", "勝利目標"}, {"列", "行", "名前"})) {
        KVWCMapLabel label{};
        CopyText(label.text, sizeof label.text, row.Get("名前"), row.where);
        // Labels are not compared with each other, so several may stand on one hex; they keep the
        // order of their rows.
        label.column = static_cast<uint8_t>(Number(row.where, row.Get("列"), 0, map.width - 1));
        label.row = static_cast<uint8_t>(Number(row.where, row.Get("行"), 0, map.height - 1));
        const std::string& target = row.Get("勝利目標");
        if (!target.empty() && target != "○") {
            FailAt(row.where, "勝利目標 is empty or ○");
        }
        label.victoryTarget = target.empty() ? 0 : 1;
        map.labels.push_back(label);
    }
}

void ReadScenarioInfo(Map& map)
{
    const SourceSection* section = map.source.Find("シナリオ");
    if (section == nullptr) {
        return;
    }
    const auto values =
        map.source.Values(*section, {"見出し", "記事", "作戦名", "作戦", "勝利条件", "参加陣営",
                                     "終幕題", "終幕", "終幕表示", "ニュース形式", "作戦形式"});
    KVWCScenarioInfoBlock& info = map.info;
    auto text = [&](const char* key, char* field, size_t width) {
        // A key that is not written leaves its field all zeros. The width passed in is the size of
        // the real array, since sizeof on the pointer would give only the pointer's size.
        if (const SourceValue* value = Lookup(values, key)) {
            CopyText(field, width, LineBreaks(value->text), value->where);
        }
    };
    text("見出し", info.headline, sizeof info.headline);
    text("記事", info.article, sizeof info.article);
    text("作戦名", info.missionTitle, sizeof info.missionTitle);
    text("作戦", info.mission, sizeof info.mission);
    text("勝利条件", info.conditions, sizeof info.conditions);
    text("参加陣営", info.camps, sizeof info.camps);
    text("終幕題", info.closingTitle, sizeof info.closingTitle);
    text("終幕", info.closingText, sizeof info.closingText);
    info.closingEnabled = static_cast<uint8_t>(NumberOr(Lookup(values, "終幕表示"), 0, 0, 1));
    info.newsStyle = static_cast<uint8_t>(NumberOr(Lookup(values, "ニュース形式"), 0, 0, 2));
    info.missionStyle = static_cast<uint8_t>(NumberOr(Lookup(values, "作戦形式"), 0, 0, 2));
    // Set even when the section has no keys: its presence alone decides whether BuildContainer
    // writes the information block.
    map.hasInfo = true;
}

} // namespace

MasterData MasterData::Read(const std::string& programFolder)
{
    MasterData master;
    // Kept because ReadBriefingPictures looks for its pictures below the same folder.
    master.programFolder = programFolder;
    ForEachLine(programFolder + "/land.dat", [&](const std::vector<char*>& fields) {
        KVWCTerrain record;
        ParseTerrainLine(fields, record);
        master.terrains.push_back(record);
    });
    // Terrain numbers and the TERRAIN_ constants are used as indexes into this list, so a file
    // with a different number of records is refused before anything relies on it.
    if (master.terrains.size() != TERRAIN_RECORD_COUNT) {
        masterdata::Fail(programFolder + "/land.dat", "does not hold the 56 terrain records");
    }
    uint16_t line = 0;
    ForEachLine(programFolder + "/weapon.dat", [&](const std::vector<char*>& fields) {
        KVWCWeapon record;
        // Passes each weapon its line number, counted from 0 in file order.
        ParseWeaponLine(fields, false, line++, record);
        master.weapons.push_back(record);
    });
    return master;
}

int MasterData::FindTerrain(const std::string& name) const
{
    for (size_t i = 0; i < terrains.size(); ++i) {
        // The first record of that name wins. An unknown name gives -1, which callers must test
        // before using the result as an index.
        if (name == terrains[i].name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const KVWCWeapon* MasterData::FindWeapon(const std::string& name) const
{
    for (const KVWCWeapon& weapon : weapons) {
        if (name == weapon.name) {
            // Points into the weapons list, so the result is good only while that list is
            // unchanged; troops keep such pointers during a build. The weapon may be one that is
            // not present, which ReadTroops tests for itself.
            return &weapon;
        }
    }
    return nullptr;
}

/// [絵]: the pictures of the briefing's news pages (種類 記事) and of the closing text's pages
/// (種類 終幕), BMP files of the program's picture folder.
void ReadBriefingPictures(Map& map)
{
    const SourceSection* section = map.source.Find("絵");
    if (section == nullptr) {
        return;
    }
    for (const SourceRow& row :
         map.source.Rows(*section, {"ページ", "種類", "ファイル"}, {"ページ", "種類", "ファイル"})) {
        if (static_cast<int>(map.briefing.size()) >= KVWCBriefingPictureTable::kCapacity) {
            FailAt(row.where, "at most 16 pictures");
        }
        const std::string& kind = row.Get("種類");
        if (kind != "記事" && kind != "終幕") {
            FailAt(row.where, "種類 is 記事 or 終幕: " + kind);
        }
        const std::string path = map.master.programFolder + "/qvbmp/" + row.Get("ファイル");
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A file that could not be opened leaves the stream failed without reaching its end, so it
        // gets this message rather than the one about the format.
        if (!file.good() && !file.eof()) {
            FailAt(row.where, "cannot read " + path);
        }
        // 54 bytes are the BMP file header of 14 and the usual information header of 40; a shorter
        // file cannot hold a picture.
        if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) {
            FailAt(row.where, "not a BMP file: " + path);
        }
        // Ids count from 1 in row order, and the same id goes into the picture record and its
        // directory entry, which ties the two together.
        const int32_t id = static_cast<int32_t>(map.briefing.size()) + 1;
        KVWCBriefingPicture picture{};
        picture.kind = kind == "記事" ? 0 : 1;
        picture.pictureId = id;
        // Pages are written from 1 and stored from 0, so page 1 gives key 0.
        picture.pageKey = static_cast<int32_t>(Number(row.where, row.Get("ページ"), 1, 600) - 1);
        map.briefing.push_back(picture);
        map.briefingDirectory.push_back({id, static_cast<int32_t>(bytes.size()), 0});
        // The files are joined without padding, in directory order, so a picture's place follows
        // from the sizes before it: after one of 1000 bytes the next starts at 1000.
        map.briefingBlobs += bytes;
    }
}

std::string BuildContainer(const MapSource& source, const MasterData& master)
{
    Map map(source, master);
    // The order of the calls matters. The header gives the grid its size; camps must be known
    // before buildings and troops can check their owners; terrain comes before buildings, and
    // buildings before rivers; troops need the rules for stacking and the rivers for where they
    // can stand.
    ReadHeader(map);
    ReadRules(map);
    ReadCamps(map);
    ReadTerrain(map);
    ReadRoadsAndTerritory(map);
    ReadBuildings(map);
    ReadRivers(map);
    ReadTroops(map);
    CheckCapitals(map);
    ReadLabels(map);
    ReadScenarioInfo(map);

    ReadBriefingPictures(map);

    ContainerWriter writer;
    // Without [シナリオ] the section is not set at all, so its directory entry stays zero.
    if (map.hasInfo) {
        writer.SetBlock(SECTION_INFO, map.info);
    }
    writer.SetBlock(SECTION_MAP_HEADER, map.header);
    // Writes a record for every camp, including those that do not take part, so a camp's number is
    // its place in the section.
    writer.SetRecords(SECTION_CAMPS, map.camps, sizeof(KVWCStoredCamp), kCampCount);
    writer.SetBlock(SECTION_RULES, map.rules);
    writer.SetRecords(SECTION_HEXES, map.hexes);
    if (!map.labels.empty()) {
        writer.SetRecords(SECTION_LABELS, map.labels);
    }
    for (int camp = 0; camp < kFirstTroopArrays; ++camp) {
        // Each camp's troops have their own section, numbered from SECTION_TROOPS_FIRST in camp
        // order; a camp without troops leaves its entry zero.
        if (!map.troops[camp].empty()) {
            writer.SetRecords(SECTION_TROOPS_FIRST + camp, map.troops[camp]);
        }
    }
    writer.SetRecords(SECTION_CAMP_FLAGS, map.campFlags, sizeof map.campFlags, 1);
    // The three briefing sections go together: the records refer to directory ids and the
    // directory gives the sizes within the joined picture bytes.
    if (!map.briefing.empty()) {
        writer.SetRecords(SECTION_BRIEFING, map.briefing);
        writer.SetRecords(SECTION_BRIEFING_DIRECTORY, map.briefingDirectory);
        writer.SetBlock(SECTION_BRIEFING_BLOBS, map.briefingBlobs.data(),
                        static_cast<uint32_t>(map.briefingBlobs.size()));
    }
    return writer.Build();
}

} // namespace scenario
