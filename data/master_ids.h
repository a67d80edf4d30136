/// @file
/// The record indices and kinds of the master data that code and data agree on: the terrain
/// records that rules and drawing name by index, the terrain, weapon and armament kinds, the
/// height layers, move types, unit, target and cargo classes, and the id ranges of the catalogue.
/// The sample data in content/ is written against this table, and the authoring tool checks it.
///
/// Plain C++ without Windows headers: the host tools include it too.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Terrain kinds: byte 15 of a terrain record, by name in the kind table.

enum KVWCTerrainKind : uint8_t {
    TERRAIN_KIND_BASIC = 0,         ///< 基本地形: any ground without a kind of its own
    TERRAIN_KIND_RIVER = 1,         ///< 河川
    TERRAIN_KIND_DEEP_RIVER = 2,    ///< 深い河
    TERRAIN_KIND_FROZEN_RIVER = 3,  ///< 凍結河川
    TERRAIN_KIND_SNOWFIELD = 4,     ///< 雪原
    TERRAIN_KIND_SHALLOWS = 5,      ///< 浅瀬
    TERRAIN_KIND_SEA = 6,           ///< 海
    TERRAIN_KIND_PILLBOX = 7,       ///< トーチカ
    TERRAIN_KIND_WASTELAND = 8,     ///< 荒地
    TERRAIN_KIND_ROAD = 9,          ///< 道路
    TERRAIN_KIND_TEMP_BRIDGE = 10,  ///< 仮設橋
    TERRAIN_KIND_STRUCTURE = 11,    ///< 建物: built-up ground that holds no building record
    TERRAIN_KIND_CAPITAL = 12,      ///< 首都
    TERRAIN_KIND_BIG_CITY = 13,     ///< 大都市
    TERRAIN_KIND_MID_CITY = 14,     ///< 中都市
    TERRAIN_KIND_SMALL_CITY = 15,   ///< 小都市
    TERRAIN_KIND_AIRPORT = 16,      ///< 空港
    TERRAIN_KIND_PORT = 17,         ///< 港
    TERRAIN_KIND_FACTORY = 18,      ///< 工場
    TERRAIN_KIND_BASE = 19,         ///< 基地
    TERRAIN_KIND_BRIDGE = 20,       ///< 橋
    TERRAIN_KIND_OIL_FIELD = 21,    ///< 油田
    TERRAIN_KIND_POWER_PLANT = 22,  ///< 原発
    TERRAIN_KIND_MISSILE_SITE = 23, ///< ミサイル基地
    TERRAIN_KIND_ARMS_FACTORY = 24, ///< 兵器工場
    TERRAIN_KIND_DAM = 25,          ///< ダム
    TERRAIN_KIND_TUNNEL = 26,       ///< トンネル
    TERRAIN_KIND_FORTRESS = 27,     ///< 要塞
    TERRAIN_KIND_COUNT = 28,
};

/// Kinds up to this one are open ground, on which a road lowers the move cost.
inline constexpr int kLastOpenTerrainKind = TERRAIN_KIND_TEMP_BRIDGE;
/// Hexes of kinds from this one hold a building record; their pictures come from the building
/// strips.
inline constexpr int kFirstBuildingKind = TERRAIN_KIND_CAPITAL;

// ---------------------------------------------------------------------------------------------
// Terrain records: the order of "land.dat". A hex names its terrain by this index, and a building's
// kind is the index of its terrain record.

enum KVWCTerrainRecord : uint8_t {
    TERRAIN_HIGH_MOUNTAINS = 0,  ///< 高山: no ground unit but mountain infantry
    TERRAIN_PLAIN = 1,           ///< 平地
    TERRAIN_GRASSLAND = 2,       ///< 草原
    TERRAIN_FOREST = 3,          ///< 森林
    TERRAIN_JUNGLE = 4,          ///< 密林
    TERRAIN_LAKE = 5,            ///< 湖 (inland water, not open sea)
    TERRAIN_HILLS = 6,           ///< 丘陵
    TERRAIN_MOUNTAINS = 7,       ///< 山地
    TERRAIN_WASTELAND = 8,       ///< 荒地: what a destroyed pillbox leaves
    TERRAIN_ROAD = 9,            ///< 道路: the road costs of every hex with a road
    TERRAIN_DESERT = 10,         ///< 砂漠
    TERRAIN_MARSH = 11,          ///< 湿地
    TERRAIN_GLACIER = 12,        ///< 氷河
    TERRAIN_URBAN = 13,          ///< 市街地 (built-up, no building record)
    TERRAIN_RIVER = 14,          ///< 河川: the costs of a hex with river sides
    TERRAIN_DEEP_RIVER = 15,     ///< 深い河
    TERRAIN_VOLCANO = 16,        ///< 火山
    TERRAIN_SNOWFIELD = 17,      ///< 雪原
    TERRAIN_SNOW_MOUNTAINS = 18, ///< 雪山
    TERRAIN_FARMLAND = 19,       ///< 農地
    TERRAIN_ROCKS = 20,          ///< 岩場
    TERRAIN_TUNDRA = 21,         ///< ツンドラ
    TERRAIN_DUNES = 22,          ///< 砂丘
    TERRAIN_CLIFFS = 23,         ///< 断崖
    TERRAIN_LAVA = 24,           ///< 溶岩地帯
    TERRAIN_CLEARED_LAND = 25,   ///< 造成地
    TERRAIN_FROZEN_RIVER = 26,   ///< 凍結河川
    TERRAIN_DRIFT_ICE = 27,      ///< 流氷
    TERRAIN_SHALLOWS = 28,       ///< 浅瀬: both land and sea
    TERRAIN_SEA = 29,            ///< 海: coastal sea
    TERRAIN_OPEN_SEA = 30,       ///< 外洋: no point attack, no bombing
    TERRAIN_CAPITAL = 31,        ///< 首都: the camps' capitals
    TERRAIN_BIG_CITY = 32,       ///< 大都市: also what an ownerless or destroyed capital becomes
    TERRAIN_MID_CITY = 33,       ///< 中都市
    TERRAIN_SMALL_CITY = 34,     ///< 小都市
    TERRAIN_AIRPORT = 35,        ///< 空港: production restricted by air bits 0x07
    TERRAIN_HELIPORT = 36,       ///< ヘリポート
    TERRAIN_FACTORY = 37,        ///< 工場
    TERRAIN_ARMS_FACTORY = 38,   ///< 兵器工場
    TERRAIN_PORT = 39,           ///< 港: production restricted by sea bits 0x30
    TERRAIN_NAVAL_PORT = 40,     ///< 軍港
    TERRAIN_ARMY_BASE = 41,      ///< 陸軍基地
    TERRAIN_OIL_FIELD = 42,      ///< 油田
    TERRAIN_POWER_PLANT = 43,    ///< 原発
    TERRAIN_MISSILE_SITE = 44,   ///< ミサイル基地: its hex can hold a built-in missile weapon
    TERRAIN_RADAR_SITE = 45,     ///< レーダー基地
    TERRAIN_DAM = 46,            ///< ダム
    TERRAIN_TUNNEL = 47,         ///< トンネル
    TERRAIN_FORTRESS = 48,       ///< 要塞
    TERRAIN_BRIDGE = 49,         ///< 橋: a building with a road mask that ships pass under
    TERRAIN_PILLBOX = 50,        ///< トーチカ: built by engineers
    TERRAIN_TRENCHES = 51,       ///< 塹壕
    TERRAIN_RUINS = 52,          ///< 廃墟
    TERRAIN_TEMP_BRIDGE = 53,    ///< 仮設橋: built by engineers over water
    TERRAIN_REEF = 54,           ///< 岩礁
    TERRAIN_ICEBERG = 55,        ///< 氷山
    TERRAIN_RECORD_COUNT = 56,
};

/// The building records are the contiguous run 31-49, one for every building kind.
inline constexpr int kFirstBuildingRecord = TERRAIN_CAPITAL;
inline constexpr int kLastBuildingRecord = TERRAIN_BRIDGE;

/// Bridge shapes: the nine two-sided road pieces a bridge can carry, in the order of the
/// side-mask table (sides 1-4, 2-5, 0-3, 1-5, 0-4, 3-5, 2-4, 1-3, 0-2).
inline constexpr int kBridgeShapeCount = 9;

/// Columns of the 16-pixel building strip: the 19 buildings, then the further eight bridge shapes.
inline constexpr int kBuildingStripColumns = 27;

/// The picture index of terrain record @p record (terrain word 90, the column of its pictures):
/// open ground uses column = record in the terrain strips (land16_base, land32_base, ...), whose
/// 56 columns cover every record; buildings use column = record - 31 in the building strips
/// (land16_build, land32_build, ...). The bridge is building column 18; a bridge hex's shape word
/// is 18 + its shape 0-8, which fills the building strip's columns 18-26.
constexpr int TerrainPictureIndex(int record)
{
    return record >= kFirstBuildingRecord && record <= kLastBuildingRecord
               ? record - kFirstBuildingRecord
               : record;
}

/// The column of terrain record @p record in the map thumbnail strips (terrain word 88).
constexpr int TerrainThumbnailColumn(int record)
{
    return record;
}

/// Class A of the map tests: the sea that ships reach (shallows, the two seas, the ports).
constexpr bool IsTerrainClassA(int record)
{
    return record == TERRAIN_SHALLOWS || record == TERRAIN_SEA || record == TERRAIN_OPEN_SEA ||
           record == TERRAIN_PORT || record == TERRAIN_NAVAL_PORT;
}

/// Class B of the map tests: the land that ground units join into areas (no rivers, no water, no
/// impassable ground).
constexpr bool IsTerrainClassB(int record)
{
    switch (record) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 13:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 25:
    case 28:
        return true;
    default:
        return record >= 31 && record <= 53;
    }
}

// ---------------------------------------------------------------------------------------------
// Height layers (a weapon's domain) and the unit classes of weapons.

enum KVWCHeightLayer : uint8_t {
    LAYER_VERY_HIGH = 0, ///< 超高空
    LAYER_HIGH = 1,      ///< 高空
    LAYER_LOW = 2,       ///< 低空
    LAYER_GROUND = 3,    ///< 地上
    LAYER_SEA = 4,       ///< 海上
    LAYER_UNDERSEA = 5,  ///< 海中
    LAYER_COUNT = 6,
};

enum KVWCUnitClass : uint8_t {
    UNIT_CLASS_FIXED_WING = 0,
    UNIT_CLASS_VTOL = 1,
    UNIT_CLASS_HELICOPTER = 2,
    UNIT_CLASS_GROUND = 3,
    UNIT_CLASS_NAVAL = 4,
    UNIT_CLASS_HOVERCRAFT = 5,
    UNIT_CLASS_COUNT = 6,
};

/// Bits of a terrain capability set and of a production restriction, by unit class.
inline constexpr uint16_t UnitClassBit(int unitClass)
{
    return static_cast<uint16_t>(1u << unitClass);
}

/// Target classes: the index of armament attack values and weapon defence values.
enum KVWCTargetClass : uint8_t {
    TARGET_VERY_HIGH = 0,
    TARGET_HIGH = 1,
    TARGET_LOW = 2,
    TARGET_ARMOURED = 3, ///< armoured ground
    TARGET_SEA = 4,      ///< sea surface
    TARGET_UNDERSEA = 5,
    TARGET_SOFT = 6, ///< other ground
    TARGET_WARHEAD = 7,
    TARGET_LOW_WARHEAD = 8, ///< warhead at low altitude
    TARGET_CLASS_COUNT = 9,
};

// ---------------------------------------------------------------------------------------------
// Move types: byte 40 of a weapon, the index of a terrain's move costs and defence bonuses.

enum KVWCMoveType : uint8_t {
    MOVE_VERY_HIGH = 0,
    MOVE_HIGH = 1,
    MOVE_LOW = 2,
    MOVE_TRACKS_A = 3, ///< キャタピラA-F: 3-8, heaviest first
    MOVE_TRACKS_F = 8,
    MOVE_WHEELS_A = 9, ///< 車両A-E: 9-13, heaviest first
    MOVE_WHEELS_E = 13,
    MOVE_INFANTRY_A = 14, ///< 歩兵A: foot troops and civilians
    MOVE_INFANTRY_B = 15, ///< 歩兵B: light troops
    MOVE_INFANTRY_C = 16, ///< 歩兵C: mountain troops
    MOVE_SEA_A = 17,      ///< 海上A: large ships, open water only
    MOVE_SEA_B = 18,      ///< 海上B
    MOVE_SEA_C = 19,      ///< 海上C: small craft, also rivers
    MOVE_UNDERSEA_A = 20,
    MOVE_UNDERSEA_B = 21,
    MOVE_HOVER_A = 22,
    MOVE_HOVER_B = 23,
    MOVE_TYPE_COUNT = 24,
};

// ---------------------------------------------------------------------------------------------
// Weapon kinds: byte 41 of a weapon, by name in the weapon kind table.

enum KVWCWeaponKind : uint8_t {
    WEAPON_KIND_INTERCEPTOR = 0,      ///< 要撃機
    WEAPON_KIND_FIGHTER = 1,          ///< 戦闘機
    WEAPON_KIND_FIGHTER_ATTACK = 2,   ///< 戦闘攻撃機
    WEAPON_KIND_ATTACKER = 3,         ///< 攻撃機
    WEAPON_KIND_VTOL = 4,             ///< VTOL
    WEAPON_KIND_BOMBER = 5,           ///< 爆撃機
    WEAPON_KIND_EW_PLANE = 6,         ///< 電子戦機
    WEAPON_KIND_AEW_PLANE = 7,        ///< 早期警戒機
    WEAPON_KIND_RECON_PLANE = 8,      ///< 偵察機
    WEAPON_KIND_ASW_PLANE = 9,        ///< 対潜哨戒機
    WEAPON_KIND_TRANSPORT_PLANE = 10, ///< 輸送機
    WEAPON_KIND_TANKER = 11,          ///< 給油機
    WEAPON_KIND_ABM_PLANE = 12,       ///< 弾道弾迎撃機
    WEAPON_KIND_ATTACK_HELI = 13,     ///< 攻撃ﾍﾘ
    WEAPON_KIND_TROOP_HELI = 14,      ///< 兵員輸送ﾍﾘ
    WEAPON_KIND_HEAVY_HELI = 15,      ///< 大型輸送ﾍﾘ
    WEAPON_KIND_RECON_HELI = 16,      ///< 偵察ﾍﾘ
    WEAPON_KIND_ASW_HELI = 17,        ///< 対潜哨戒ﾍﾘ
    WEAPON_KIND_ASW_HELI_2 = 18,      ///< 対潜哨戒ﾍﾘ (same name; a file always gives 17)
    WEAPON_KIND_MBT = 19,             ///< 主力戦車
    WEAPON_KIND_IFV = 20,             ///< 歩兵戦闘車
    WEAPON_KIND_APC = 21,             ///< 兵員輸送車
    WEAPON_KIND_RECON_CAR = 22,       ///< 偵察車
    WEAPON_KIND_TANK_DESTROYER = 23,  ///< 戦車駆逐車
    WEAPON_KIND_SP_GUN = 24,          ///< 自走砲
    WEAPON_KIND_TOWED_GUN = 25,       ///< 牽引野砲
    WEAPON_KIND_ROCKET_LAUNCHER = 26, ///< 自走ﾛｹｯﾄ砲
    WEAPON_KIND_SSM_VEHICLE = 27,     ///< 対地ﾐｻｲﾙ車両
    WEAPON_KIND_AA_VEHICLE = 28,      ///< 対空車両
    WEAPON_KIND_TOWED_AA = 29,        ///< 牽引対空砲
    WEAPON_KIND_SP_SAM = 30,          ///< 自走対空ﾐｻｲﾙ
    WEAPON_KIND_SAM_VEHICLE = 31,     ///< 対空ﾐｻｲﾙ車両
    WEAPON_KIND_ASHM_VEHICLE = 32,    ///< 対艦ﾐｻｲﾙ車両
    WEAPON_KIND_BM_VEHICLE = 33,      ///< 弾道ﾐｻｲﾙ車両
    WEAPON_KIND_WARHEAD = 34,         ///< 弾頭: a missile in flight
    WEAPON_KIND_RADAR_VEHICLE = 35,   ///< ﾚｰﾀﾞｰ車両
    WEAPON_KIND_SUPPLY_TRUCK = 36,    ///< 補給車
    WEAPON_KIND_INFANTRY = 37,        ///< 歩兵
    WEAPON_KIND_ENGINEERS = 38,       ///< 工作部隊
    WEAPON_KIND_HEADQUARTERS = 39,    ///< 司令部
    WEAPON_KIND_BATTLESHIP = 40,      ///< 戦艦
    WEAPON_KIND_AEGIS_CRUISER = 41,   ///< ｲｰｼﾞｽ巡洋艦
    WEAPON_KIND_CRUISER = 42,         ///< 巡洋艦
    WEAPON_KIND_AEGIS_DESTROYER = 43, ///< ｲｰｼﾞｽ駆逐艦
    WEAPON_KIND_DESTROYER = 44,       ///< 駆逐艦
    WEAPON_KIND_FRIGATE = 45,         ///< ﾌﾘｹﾞｰﾄ
    WEAPON_KIND_CORVETTE = 46, ///< ｺﾙﾍﾞｯﾄ (the minesweeper rule asks for one named 掃海艇)
    WEAPON_KIND_MISSILE_BOAT = 47,   ///< 高速ﾐｻｲﾙ艇
    WEAPON_KIND_CARRIER = 48,        ///< 空母
    WEAPON_KIND_HELI_CARRIER = 49,   ///< ﾍﾘ空母
    WEAPON_KIND_LANDING_SHIP = 50,   ///< 揚陸艦
    WEAPON_KIND_HOVERCRAFT = 51,     ///< ﾎﾊﾞｰｸﾗﾌﾄ
    WEAPON_KIND_TRANSPORT_SHIP = 52, ///< 輸送艦
    WEAPON_KIND_SUPPLY_SHIP = 53,    ///< 補給艦
    WEAPON_KIND_SUBMARINE = 54,      ///< 潜水艦
    WEAPON_KIND_SSBN = 55,           ///< 戦略型潜水艦
    WEAPON_KIND_MIDGET_SUB = 56,     ///< 特殊潜航艇
    WEAPON_KIND_COUNT = 57,
};

// ---------------------------------------------------------------------------------------------
// Armament kinds: byte 40 of an armament, by name in the armament kind table.

enum KVWCArmamentKind : uint8_t {
    ARMAMENT_KIND_NORMAL = 0,  ///< 通常
    ARMAMENT_KIND_MISSILE = 1, ///< ﾐｻｲﾙ
    ARMAMENT_KIND_CRUISE = 2, ///< 巡航ﾐｻｲﾙ: fires the missile weapon named at armament word 46
    ARMAMENT_KIND_BALLISTIC = 3,      ///< 弾道ﾐｻｲﾙ: likewise
    ARMAMENT_KIND_ANTI_AIR = 4,       ///< 対空
    ARMAMENT_KIND_TORPEDO = 5,        ///< 魚雷
    ARMAMENT_KIND_SUPPLY = 6,         ///< 補給
    ARMAMENT_KIND_GUN = 7,            ///< 大砲
    ARMAMENT_KIND_BOMB = 8,           ///< 爆弾
    ARMAMENT_KIND_WARHEAD = 9,        ///< 弾頭
    ARMAMENT_KIND_ECM = 10,           ///< ECM
    ARMAMENT_KIND_ENGINEERING = 11,   ///< 工作: pillboxes, bridges, repairs
    ARMAMENT_KIND_SELF_DESTRUCT = 12, ///< 自爆
    ARMAMENT_KIND_COUNT = 13,
    ARMAMENT_KIND_NONE = 13, ///< what the queries answer for a slot without armament
};

// ---------------------------------------------------------------------------------------------
// Cargo classes: byte 86 of a weapon (what it is as cargo) and the bits of its bay masks.

enum KVWCCargoClass : uint8_t {
    CARGO_SHIPBORNE_PLANE = 0x80, ///< 艦載機
    CARGO_VTOL = 0x40,
    CARGO_HELI = 0x20,
    CARGO_HEAVY_VEHICLE = 0x10,
    CARGO_VEHICLE = 0x08,
    CARGO_LIGHT_VEHICLE = 0x04,
    CARGO_INFANTRY = 0x02,
    CARGO_HOVERCRAFT = 0x01,
};

// ---------------------------------------------------------------------------------------------
// Id ranges of the catalogue.

/// Armament ids: 1 up to 20000 from "warm.dat", 20000-39999 a range nothing fills, 40000 up to
/// 60000 from "uwarm.dat".
inline constexpr int kArmamentIndexSize = 60000;
inline constexpr int kSecondArmamentFirst = 20000;
inline constexpr int kUserArmamentFirst = 40000;

/// Weapon ids: below 5000 from "weapon.dat", 5000-9999 a range nothing fills, 10000 up to 15000
/// from "uweapon.dat". The index has 15000 entries; no id at or beyond it has a record.
inline constexpr int kWeaponIndexSize = 15000;
inline constexpr int kSecondWeaponFirst = 5000;
inline constexpr int kUserWeaponFirst = 10000;
/// Built-in weapons of buildings (missile sites) have ids from here.
inline constexpr int kBuiltInWeaponFirst = 4000;

/// Production types: bitmaps of 20000 weapon ids; numbers 0-149 the system set, 150-249 the
/// user set of 100.
inline constexpr int kProductTypeWeaponBits = 20000;
inline constexpr int kSystemProductTypeCount = 150;
inline constexpr int kUserProductTypeCount = 100;
