// The availability of every command code over one fixture scene: each code offered where the
// rules allow it and refused for the rules' own reasons; the masks of the troop command window;
// the action objects' TestAt against their Test; and that asking changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rules/command_codes.h"
#include "rules/route_search.h"
#include "rules/troop_action.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scripted_pool.h"

using wgtest::GameTest;

namespace {

// Weapons of the sample data.
constexpr int kTank = 301;
constexpr int kTankVariant = 302; // transforms into the tank
constexpr int kInfantry = 320;
constexpr int kAirborneInfantry = 321;
constexpr int kEngineers = 323; // construction stock 6, mine removal, demolition
constexpr int kHeadquarters = 324;
constexpr int kApc = 305;
constexpr int kSupplyTruck = 319;
constexpr int kMissileLauncher = 311; // a cruise missile
constexpr int kAttackPlane = 103;     // two packs
constexpr int kJammer = 106;
constexpr int kTransportPlane = 110;
constexpr int kDrone = 114; // self-destruct charge
constexpr int kMinesweeper = 405;
constexpr int kCivilians = 326;

// Troops of camp 0 (BLUE) in the scene.
enum SceneTroop : int {
    // The values are the troop indexes within camp 0, passed unchanged to PlaceTroop,
    // AddWeaponTroop and GetTroop. They run from 0 to 16, so the scene gives BLUE 17 troops, and
    // the split row that sets troopLimit to 17 depends on exactly that count. A troop added after
    // HEADQUARTERS would also fall outside the loop of the move mask test, which ends there.
    TANK,
    INFANTRY,
    PARTNER, // half an infantry troop beside INFANTRY
    ENGINEERS,
    JAMMER,
    SUPPLY_TRUCK,
    APC,
    TRANSPORT,
    PARATROOPERS, // aboard TRANSPORT
    PLANE,        // on the airport
    DRONE,
    MINESWEEPER,
    CIVILIAN_CARRIER, // next to the civilians
    RESCUERS,         // an APC with civilians aboard
    VARIANT,
    LAUNCHER,
    HEADQUARTERS,
};

// Column comes first, then row. Both are plain ints, so a swapped pair in a braced initializer
// compiles and silently names another hex.
struct Hex {
    int column;
    int row;
};

// Where things stand.
constexpr Hex kAirport{1, 1};
constexpr Hex kTankHex{3, 3};
// One enemy serves two troops: {4, 3} lies between the tank at {3, 3} and the drone at {5, 3}, so
// the attack row and the self-destruct row both depend on it.
constexpr Hex kEnemyHex{4, 3}; // enemy infantry east of the tank
constexpr Hex kInfantryHex{3, 5};
constexpr Hex kFreeCity{6, 5};
constexpr Hex kBase{8, 5};
constexpr Hex kApcHex{10, 5};
constexpr Hex kEngineersHex{5, 7};
// The engineers' neighbours each feed a different command: the river the bridge rows, the road to
// the west the mine removal rows, the enemy bridge the demolition rows. Moving the engineers
// upsets all of them together.
constexpr Hex kRiver{6, 7};    // east of the engineers
constexpr Hex kRoadNear{4, 7}; // west of the engineers
constexpr Hex kRoadFar{3, 7};
constexpr Hex kEnemyBridge{5, 8}; // south-west of the engineers
constexpr Hex kOwnCity{8, 7};
// BuildScene fills columns 10 and 11 of rows 6 to 9 with sea, so {10, 8} has land to its west at
// {9, 8}. That makes it the coastal sea the minesweeping row asks for.
constexpr Hex kSeaHex{10, 8};
constexpr Hex kCiviliansHex{9, 9};
constexpr Hex kCarrierHex{8, 9};
constexpr Hex kRescuersHex{1, 9};

// Each test starts from the scene built in SetUp. The table test builds it again for each row, so
// BuildScene has to work on a game that has already held the scene, once the map buffers, rules
// and selection are cleared.
class CommandAvailabilityTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because BuildScene already works on Game().
        GameTest::SetUp();
        BuildScene();
    }

    // Places a troop of camp 0 and hands back a reference, so that the caller can adjust single
    // fields such as ammo or members in place.
    KVWCTroop& Blue(int troop, int weapon, Hex at)
    {
        return PlaceTroop(0, troop, weapon, at.column, at.row);
    }

    // Order matters here: the map gets its size before its terrain, the plain fill comes before
    // the cells that differ from it, and a carrier is placed before its passenger is held by it.
    void BuildScene()
    {
        SetMapSize(12, 10);
        FillTerrain(TERRAIN_PLAIN);
        for (int row = 6; row < 10; ++row) {
            for (int column = 10; column < 12; ++column) {
                Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
            }
        }
        // These cells are written over the plain fill, so they would be lost if FillTerrain ran
        // after them.
        Game().GetTerrainCell(kRiver.column, kRiver.row).terrain = TERRAIN_RIVER;
        Game().GetTerrainCell(kRoadNear.column, kRoadNear.row).terrain = TERRAIN_ROAD;
        Game().GetTerrainCell(kRoadFar.column, kRoadFar.row).terrain = TERRAIN_ROAD;
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        // Far above the 17 troops of the scene, so the limit does not interfere unless a row
        // lowers it.
        Game().GetCamp(0).troopLimit = 100;
        Game().GetCampFlags()[0] = 0b1; // the civilians are friends of BLUE
        Game().GetProgress().phase = 5;
        Game().GetProgress().actingCamp = 0;

        // The second argument is the owner, stored as camp number plus one: 0 is nobody, 1 is camp
        // 0, 2 is camp 1. The order of these calls fixes the building indexes: airport 0, free
        // city 1, base 2, bridge 3, own city 4. Tests use the literals 1 and 4, so a building
        // inserted earlier would shift them onto the wrong one.
        AddBuilding(TERRAIN_AIRPORT, 1, kAirport.column, kAirport.row);
        AddBuilding(TERRAIN_SMALL_CITY, 0, kFreeCity.column, kFreeCity.row);
        AddBuilding(TERRAIN_ARMY_BASE, 1, kBase.column, kBase.row);
        const int bridge = AddBuilding(TERRAIN_BRIDGE, 2, kEnemyBridge.column, kEnemyBridge.row);
        Game().GetBuilding(bridge).damage = 50;
        const int city = AddBuilding(TERRAIN_SMALL_CITY, 1, kOwnCity.column, kOwnCity.row);
        // Despite its name, the field counts the strength that is left: at 20 repair is offered,
        // at 50 it is refused as full, and at 60 the city counts as reinforced beyond its normal
        // strength.
        Game().GetBuilding(city).damage = 20;            // of 50
        // Below the full 40, so that under the durability rule even the owner's infantry has
        // something to capture here.
        Game().GetBuilding(city).captureDurability = 30; // of 40

        Blue(TANK, kTank, kTankHex).ammo[0] = 10;
        PlaceTroop(1, 0, kInfantry, kEnemyHex.column, kEnemyHex.row);
        // Troops without a named hex are placed by literal, and the table repeats the same
        // literal, for example {7, 3} for VARIANT and {1, 5} for LAUNCHER. Change both places
        // together.
        Blue(SUPPLY_TRUCK, kSupplyTruck, {2, 3});
        Blue(DRONE, kDrone, {5, 3});
        Blue(VARIANT, kTankVariant, {7, 3});
        Blue(INFANTRY, kInfantry, kInfantryHex);
        KVWCTroop& partner = Blue(PARTNER, kInfantry, {4, 5});
        // Clears members 5 to 9 of ten, leaving five, so that this troop is the half troop the
        // merge row needs.
        for (int m = 5; m < 10; ++m) {
            partner.members[m] = 0;
        }
        Blue(LAUNCHER, kMissileLauncher, {1, 5});
        Blue(APC, kApc, kApcHex);
        Blue(HEADQUARTERS, kHeadquarters, {9, 5});
        Blue(ENGINEERS, kEngineers, kEngineersHex);
        Blue(JAMMER, kJammer, {4, 1});
        Blue(TRANSPORT, kTransportPlane, {7, 1});
        // The passenger is added with the coordinates of its carrier, {7, 1}, and Hold then ties
        // it to TRANSPORT. The rows on jumping and ending the action ask about this same hex.
        AddWeaponTroop(0, PARATROOPERS, kAirborneInfantry, 7, 1);
        Hold(0, TRANSPORT, 0, PARATROOPERS);
        Blue(PLANE, kAttackPlane, kAirport);
        Blue(MINESWEEPER, kMinesweeper, kSeaHex);
        Blue(CIVILIAN_CARRIER, kApc, kCarrierHex);
        PlaceTroop(8, 0, kCivilians, kCiviliansHex.column, kCiviliansHex.row);
        Blue(RESCUERS, kApc, kRescuersHex);
        // Civilians are troops of owner 8. Index 0 stands on the map beside CIVILIAN_CARRIER and
        // index 1 rides in RESCUERS, which gives one carrier for taking civilians in and another
        // for letting them out.
        AddWeaponTroop(8, 1, kCivilians, kRescuersHex.column, kRescuersHex.row).civilianBits = 2;
        Hold(0, RESCUERS, 8, 1);

        // The selection's move range: merging and splitting reach the neighbours.
        auto search = std::make_unique<KVWCRouteSearch>(0, INFANTRY);
        // Enough to reach the neighbouring hexes. The row "beyond the move points" sets this to 0
        // and expects merging to be refused.
        search->movementPoints = 3;
        // The raw pointer is taken before the move, since search is null afterwards. Moving a
        // unique_ptr leaves the object where it is, so routeSearch and ownSearch refer to the same
        // search, and a change through one is seen through the other.
        Game().GetSelection().routeSearch = search.get();
        Game().GetSelection().ownSearch = std::move(search);
        Game().GetSelection().owner = 0;
        Game().GetSelection().index = INFANTRY;
    }

    /// A digest of everything the tests may not change: the troop arrays, both grids, the
    /// buildings, the markers and the random pool's position.
    std::string Snapshot()
    {
        // The result is the raw bytes themselves, not a hash, so any changed byte shows up as a
        // difference. It is meant for comparing two moments of one game, not two separately built
        // games.
        std::string bytes;
        auto add = [&](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
        // Owners 0, 1 and 8 are the ones that have troops in the scene: BLUE, the enemy and the
        // civilians. A scene with another owner needs it added here.
        for (int owner : {0, 1, 8}) {
            add(&Game().GetTroop(owner, 0), sizeof(KVWCTroop) * Game().GetTroopCount(owner));
        }
        const int hexes = Game().GetMapWidth() * Game().GetMapHeight();
        // The address of the first cell plus a count covers the whole grid, 12 times 10 or 120
        // cells, which relies on the cells lying in one contiguous block.
        add(&Game().GetTerrainCell(0, 0), sizeof(KVWCTerrainCell) * hexes);
        add(&Game().GetOccupancyCell(0, 0), sizeof(KVWCOccupancyCell) * hexes);
        add(Game().GetBuildings().data(), sizeof(KVWCBuilding) * Game().GetBuildingCount());
        // A query that drew a random number would leave the arrays alone but shift this position,
        // so it would still be noticed.
        const int position = Game().GetRandomPool().GetPosition(0);
        add(&position, sizeof position);
        return bytes;
    }
};

// One question to CanDoCommand with its expected answer. The hex is where the troop is asked
// about, which need not be where it stands: TANK is queried at {3, 8} with afterMove set while it
// stays at {3, 3}. The set-up function runs on the fresh scene and may be null.
struct Row {
    const char* why;
    int troop;
    Hex at;
    bool afterMove;
    int code;
    bool expected;
    std::function<void(KVWCGame&)> setUp;
};

} // namespace

TEST_F(CommandAvailabilityTest, EveryCommandCodeOfferedAndRefused)
{
    // Yields a set-up step that switches one rule option. The captures are by value because the
    // step runs long after this call has returned.
    auto rule = [](int option, int value) {
        return [option, value](KVWCGame& game) {
            game.ruleBlock.options[option] = static_cast<uint8_t>(value);
        };
    };
    // Chains two set-up steps, the first argument first. It copies both functions, since the
    // returned lambda outlives the parameters.
    auto both = [](std::function<void(KVWCGame&)> a, std::function<void(KVWCGame&)> b) {
        return [a, b](KVWCGame& game) {
            a(game);
            b(game);
        };
    };
    // Yields a set-up step that edits one troop of camp 0. The troop is looked up when the step
    // runs, after the scene has been rebuilt, so no reference to an older troop is kept.
    auto troopField = [](int troop, std::function<void(KVWCTroop&)> change) {
        return [troop, change](KVWCGame& game) { change(game.GetTroop(0, troop)); };
    };
    // Rows mostly come in pairs that differ in one condition, so a refusal can be put down to that
    // condition. Merging, for instance, is offered with RULE_MERGE on, then refused with the rule
    // off, with no move points, and with a uniqueId of 7. Rules are all off at the start of a row,
    // so a row that needs one must switch it on, even when it expects a refusal for another
    // reason.
    const Row
        rows
            [] =
                {
                    {"an enemy next to it", TANK, kTankHex, false, CMD_ATTACK, true, nullptr},
                    {"exhausted", TANK, kTankHex, false, CMD_ATTACK, false,
                     both(rule(RULE_FATIGUE, 1),
                          troopField(TANK, [](KVWCTroop& t) { t.fatigue = 50; }))},
                    {"no enemy in reach", TANK, {3, 8}, true, CMD_ATTACK, false, nullptr},
                    {"a missile ready", LAUNCHER, {1, 5}, false, CMD_SHOOT, true, nullptr},
                    {"the missile fired this turn",
                     LAUNCHER,
                     {1, 5},
                     false,
                     CMD_SHOOT,
                     false,
                     troopField(LAUNCHER, [](KVWCTroop& t) { t.slotWait[0] = 2; })},
                    {"an unowned city", INFANTRY, kFreeCity, true, CMD_CAPTURE, true, nullptr},
                    {"no capture flag", TANK, kFreeCity, true, CMD_CAPTURE, false, nullptr},
                    {"its own damaged city without the durability rule", INFANTRY, kOwnCity, true,
                     CMD_CAPTURE, false, nullptr},
                    {"its own damaged city under the durability rule", INFANTRY, kOwnCity, true,
                     CMD_CAPTURE, true, rule(RULE_CAPTURE_DURABILITY, 1)},
                    {"a variant of the tank", VARIANT, {7, 3}, false, CMD_TRANSFORM, true, nullptr},
                    {"not after a move", VARIANT, {7, 3}, true, CMD_TRANSFORM, false, nullptr},
                    {"no transformation target", TANK, kTankHex, false, CMD_TRANSFORM, false,
                     nullptr},
                    {"an enemy bridge beside it", ENGINEERS, kEngineersHex, false, CMD_DESTROY,
                     true, rule(RULE_BOMBING, 1)},
                    {"a bridge only from beside it", ENGINEERS, kEnemyBridge, true, CMD_DESTROY,
                     false, rule(RULE_BOMBING, 1)},
                    {"without the bombing rule", ENGINEERS, kEngineersHex, false, CMD_DESTROY,
                     false, nullptr},
                    {"an ECM under reconnaissance",
                     JAMMER,
                     {4, 1},
                     false,
                     CMD_JAMMING,
                     true,
                     rule(RULE_RECON, 1)},
                    {"without reconnaissance", JAMMER, {4, 1}, false, CMD_JAMMING, false, nullptr},
                    {"its own damaged city", ENGINEERS, kOwnCity, true, CMD_REPAIR, true, nullptr},
                    {"a city at full strength", ENGINEERS, kOwnCity, true, CMD_REPAIR, false,
                     [](KVWCGame& game) { game.GetBuilding(4).damage = 50; }},
                    {"a city above its strength", ENGINEERS, kOwnCity, true, CMD_REINFORCE, true,
                     both(rule(RULE_REINFORCE, 1),
                          [](KVWCGame& game) { game.GetBuilding(4).damage = 60; })},
                    {"without the reinforcing rule", ENGINEERS, kOwnCity, true, CMD_REINFORCE,
                     false, [](KVWCGame& game) { game.GetBuilding(4).damage = 60; }},
                    {"a half troop beside it", INFANTRY, kInfantryHex, false, CMD_MERGE, true,
                     rule(RULE_MERGE, 1)},
                    {"without the merging rule", INFANTRY, kInfantryHex, false, CMD_MERGE, false,
                     nullptr},
                    {"beyond the move points", INFANTRY, kInfantryHex, false, CMD_MERGE, false,
                     both(rule(RULE_MERGE, 1),
                          [](KVWCGame& game) {
                              // The edit goes through ownSearch, and routeSearch sees it too
                              // because both point to the same object.
                              game.GetSelection().ownSearch->movementPoints = 0;
                          })},
                    {"a roster troop", INFANTRY, kInfantryHex, false, CMD_MERGE, false,
                     both(rule(RULE_MERGE, 1),
                          troopField(INFANTRY, [](KVWCTroop& t) { t.uniqueId = 7; }))},
                    {"ten members and a free neighbour", INFANTRY, kInfantryHex, false, CMD_SPLIT,
                     true, rule(RULE_SPLIT, 1)},
                    {"a roster troop", INFANTRY, kInfantryHex, false, CMD_SPLIT, false,
                     both(rule(RULE_SPLIT, 1),
                          troopField(INFANTRY, [](KVWCTroop& t) { t.uniqueId = 7; }))},
                    {"the camp's troops at its limit", INFANTRY, kInfantryHex, false, CMD_SPLIT,
                     false,
                     both(rule(RULE_SPLIT, 1),
                          [](KVWCGame& game) { game.GetCamp(0).troopLimit = 17; })},
                    {"its own base", INFANTRY, kBase, true, CMD_STOW, true, rule(RULE_STOWAGE, 1)},
                    {"a headquarters", HEADQUARTERS, kBase, true, CMD_STOW, false,
                     rule(RULE_STOWAGE, 1)},
                    {"without stowage", INFANTRY, kBase, true, CMD_STOW, false, nullptr},
                    {"an APC there", INFANTRY, kApcHex, true, CMD_LOAD, true, nullptr},
                    {"too big for the APC", TANK, kApcHex, true, CMD_LOAD, false, nullptr},
                    {"aboard an aircraft",
                     PARATROOPERS,
                     {7, 1},
                     false,
                     CMD_AIRBORNE,
                     true,
                     nullptr},
                    {"out of fuel",
                     PARATROOPERS,
                     {7, 1},
                     false,
                     CMD_AIRBORNE,
                     false,
                     troopField(PARATROOPERS, [](KVWCTroop& t) { t.fuel = 0; })},
                    {"a second pack and an airport", PLANE, kAirport, false, CMD_WEAPON_EXCHANGE,
                     true, nullptr},
                    {"a single pack", TANK, kAirport, true, CMD_WEAPON_EXCHANGE, false, nullptr},
                    {"a river beside it", ENGINEERS, kEngineersHex, false, CMD_BRIDGE, true,
                     nullptr},
                    {"a stock of only 2", ENGINEERS, kEngineersHex, false, CMD_BRIDGE, false,
                     troopField(ENGINEERS, [](KVWCTroop& t) { t.ammo[0] = 2; })},
                    {"plain ground", ENGINEERS, kEngineersHex, false, CMD_PILLBOX, true,
                     troopField(ENGINEERS, [](KVWCTroop& t) { t.ammo[0] = 2; })},
                    {"a stock of only 1", ENGINEERS, kEngineersHex, false, CMD_PILLBOX, false,
                     troopField(ENGINEERS, [](KVWCTroop& t) { t.ammo[0] = 1; })},
                    {"a road to extend", ENGINEERS, kRoadFar, true, CMD_ROAD, true,
                     [](KVWCGame& game) {
                         // The path runs in the order of the march, from the hex beside the
                         // engineers to the one they are asked about, and leaves out their
                         // starting hex {5, 7}.
                         game.GetSelection().path = {{kRoadNear.column, kRoadNear.row},
                                                     {kRoadFar.column, kRoadFar.row}};
                     }},
                    {"only after a move", ENGINEERS, kEngineersHex, false, CMD_ROAD, false,
                     nullptr},
                    {"the road laid already", ENGINEERS, kRoadFar, true, CMD_ROAD, false,
                     [](KVWCGame& game) {
                         game.GetSelection().path = {{kRoadNear.column, kRoadNear.row},
                                                     {kRoadFar.column, kRoadFar.row}};
                         // The path is the same as in the offered row; only the road values of its
                         // two cells differ, so they alone account for the refusal.
                         game.GetTerrainCell(kRoadNear.column, kRoadNear.row).road = 0x3F;
                         game.GetTerrainCell(kRoadFar.column, kRoadFar.row).road = 0x3F;
                     }},
                    {"a supply truck beside it", TANK, kTankHex, false, CMD_SUPPLY, true, nullptr},
                    {"never after a move", TANK, kTankHex, true, CMD_SUPPLY, false, nullptr},
                    {"the supply phase's rule", TANK, kTankHex, false, CMD_SUPPLY, false,
                     rule(RULE_SUPPLY_PHASE, 1)},
                    {"in the action phase", TANK, kTankHex, false, CMD_DISBAND, true, nullptr},
                    {"moved already", TANK, kTankHex, false, CMD_DISBAND, false,
                     troopField(TANK, [](KVWCTroop& t) { t.flags |= TROOP_FLAG_MOVED; })},
                    {"civilians beside it", CIVILIAN_CARRIER, kCarrierHex, false, CMD_CIVILIANS_IN,
                     true, nullptr},
                    {"no friend of the civilians", CIVILIAN_CARRIER, kCarrierHex, false,
                     CMD_CIVILIANS_IN, false, [](KVWCGame& game) { game.GetCampFlags()[0] = 0; }},
                    {"civilians aboard", RESCUERS, kRescuersHex, false, CMD_CIVILIANS_OUT, true,
                     nullptr},
                    {"nobody aboard", CIVILIAN_CARRIER, kCarrierHex, false, CMD_CIVILIANS_OUT,
                     false, nullptr},
                    {"an enemy beside it", DRONE, {5, 3}, false, CMD_SELF_DESTRUCT, true, nullptr},
                    {"nobody beside it", DRONE, {9, 1}, true, CMD_SELF_DESTRUCT, false, nullptr},
                    {"a road beside it", ENGINEERS, kEngineersHex, false, CMD_MINE_REMOVAL, true,
                     nullptr},
                    {"too tired", ENGINEERS, kEngineersHex, false, CMD_MINE_REMOVAL, false,
                     troopField(ENGINEERS, [](KVWCTroop& t) { t.fatigue = 46; })},
                    {"no mine-removal flag", TANK, {3, 6}, true, CMD_MINE_REMOVAL, false, nullptr},
                    {"coastal sea", MINESWEEPER, kSeaHex, false, CMD_MINESWEEP, true, nullptr},
                    {"too tired", MINESWEEPER, kSeaHex, false, CMD_MINESWEEP, false,
                     troopField(MINESWEEPER, [](KVWCTroop& t) { t.fatigue = 46; })},
                    {"a free hex", TANK, kTankHex, false, CMD_END_ACTION, true, nullptr},
                    {"waiting to jump",
                     PARATROOPERS,
                     {7, 1},
                     false,
                     CMD_END_ACTION,
                     false,
                     nullptr},
                    {"another troop there", TANK, kInfantryHex, true, CMD_END_ACTION, false,
                     nullptr},
                    {"never", TANK, kTankHex, false, CMD_NONE, false, nullptr},
                    {"never", TANK, kTankHex, false, CMD_SELECT_MOVE, false, nullptr},
                };
    // Indexed by command code, then by expected answer: 0 for refused, 1 for offered.
    bool covered[kCommandCount][2] = {};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(CommandLabel(row.code)) + ": " + row.why);
        // The same scene again for every row.
        Game().ClearMapBuffers();
        // Without this, a rule switched on by one row would stay on for the next, and the rows
        // that expect a refusal for lack of a rule would fail.
        std::memset(Game().ruleBlock.options, 0, sizeof Game().ruleBlock.options);
        // This has to come before BuildScene, which fills in the selection's search, owner and
        // index. It also drops the path left by a road row, which BuildScene does not touch.
        Game().GetSelection() = KVWCSelection{};
        BuildScene();
        // A nullptr in the table becomes an empty std::function, and calling an empty one would
        // throw.
        if (row.setUp) {
            row.setUp(Game());
        }
        // Taken after the row's own set-up, so that only changes made by the query itself count.
        const std::string before = Snapshot();
        EXPECT_EQ(
            Game().CanDoCommand(0, row.troop, row.at.column, row.at.row, row.code, row.afterMove),
            row.expected);
        EXPECT_EQ(Snapshot(), before) << "a test changed the game";
        // The bounds check keeps CMD_NONE and anything outside the table's range from being used
        // as an index.
        if (row.code > CMD_NONE && row.code < kCommandCount) {
            covered[row.code][row.expected ? 1 : 0] = true;
        }
    }
    // Every code from CMD_ATTACK up to kCommandCount needs at least one offered and one refused
    // row, so a new command code fails here until both exist. CMD_SELECT_MOVE has only a refused
    // row and therefore must stay outside this range.
    for (int code = CMD_ATTACK; code < kCommandCount; ++code) {
        EXPECT_TRUE(covered[code][0] && covered[code][1]) << "code " << code;
    }
}

TEST_F(CommandAvailabilityTest, ATroopToBeDroppedMayOnlyStowJumpOrSupply)
{
    // PARATROOPERS is still aboard TRANSPORT at {7, 1}. The checks require the jump, rule out any
    // bit beyond kAirborneCommandMask, and separately rule out ending the action, so a passenger
    // cannot finish its turn in the hold.
    const uint32_t mask = Game().GetCommandMask(0, PARATROOPERS, 7, 1, false);
    EXPECT_NE(mask & CommandBit(CMD_AIRBORNE), 0u);
    EXPECT_EQ(mask & ~kAirborneCommandMask, 0u);
    EXPECT_EQ(mask & CommandBit(CMD_END_ACTION), 0u);
}

TEST_F(CommandAvailabilityTest, TheMaskAfterAMoveNeverLoadsOrJumpsAndAlwaysEnds)
{
    // Tries 17 troops at three hexes each: their own, the APC's and the infantry's, the last two
    // being occupied. The end bit is expected even there, whereas CanDoCommand refuses it to TANK
    // on the infantry's hex, so the two functions cannot stand in for each other.
    for (int troop = TANK; troop <= HEADQUARTERS; ++troop) {
        const KVWCTroop& t = Game().GetTroop(0, troop);
        for (const Hex at : {Hex{t.column, t.row}, kApcHex, kInfantryHex}) {
            const uint32_t mask = Game().GetMoveCommandMask(0, troop, at.column, at.row);
            EXPECT_EQ(mask & (CommandBit(CMD_LOAD) | CommandBit(CMD_AIRBORNE)), 0u) << troop;
            EXPECT_NE(mask & CommandBit(CMD_END_ACTION), 0u) << troop;
        }
    }
    // The same troop and hex give different answers: GetMoveCommandMask leaves loading out, while
    // GetCommandMask with afterMove set includes it.
    EXPECT_NE(Game().GetCommandMask(0, INFANTRY, kApcHex.column, kApcHex.row, true) &
                  CommandBit(CMD_LOAD),
              0u)
        << "the command window's own mask offers it";
}

TEST_F(CommandAvailabilityTest, MineRemovalIsOfferedWhereverAMineCouldLie)
{
    // There is no mine on the map yet. The answer is the same before and after one is laid, so the
    // offer does not betray a hidden mine to the player.
    EXPECT_TRUE(Game().CanRemoveMines(0, ENGINEERS, kEngineersHex.column, kEngineersHex.row));
    Game().GetTerrainCell(kRoadNear.column, kRoadNear.row).mineKind = 1; // hidden from BLUE
    EXPECT_TRUE(Game().CanRemoveMines(0, ENGINEERS, kEngineersHex.column, kEngineersHex.row));
    std::vector<KVWCHexPos> known;
    // Collecting, unlike the offer, depends on knowledge: the mine is left out until minesKnown is
    // set, then the same call finds exactly one cell.
    EXPECT_EQ(Game().CollectLandMineCells(known, 0, kEngineersHex.column, kEngineersHex.row, 1), 0);
    Game().GetTerrainCell(kRoadNear.column, kRoadNear.row).minesKnown = 1;
    EXPECT_EQ(Game().CollectLandMineCells(known, 0, kEngineersHex.column, kEngineersHex.row, 1), 1);
    // An ASSERT rather than an EXPECT, since the next check would otherwise index an empty vector.
    ASSERT_EQ(known.size(), 1u);
    EXPECT_EQ(known[0].column, kRoadNear.column);
}

TEST_F(CommandAvailabilityTest, CapturingAnAllyNeedsTheAllyRule)
{
    // The alliance is entered on both sides: bit 2 in camp 0's mask names camp 2, and bit 0 in
    // camp 2's mask names camp 0.
    SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1;
    SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    // Owner 3 is camp 2, as owners are stored one above the camp number.
    Game().GetBuilding(1).owner = 3; // the free city belongs to the ally
    EXPECT_FALSE(Game().CanCapture(0, INFANTRY, kFreeCity.column, kFreeCity.row, false));
    // Nothing but this rule changes between the refusal above and the offer below. With the rule
    // on, the last argument still decides: false allows the capture, true refuses it.
    SetRule(RULE_ATTACK_ALLY, 1);
    EXPECT_TRUE(Game().CanCapture(0, INFANTRY, kFreeCity.column, kFreeCity.row, false));
    EXPECT_FALSE(Game().CanCapture(0, INFANTRY, kFreeCity.column, kFreeCity.row, true));
}

TEST_F(CommandAvailabilityTest, TestAtAnswersAsTest)
{
    // With these rules off, demolition, jamming and reinforcing would be refused everywhere, and
    // the comparison would say little about them.
    SetRule(RULE_BOMBING, 1);
    SetRule(RULE_RECON, 1);
    SetRule(RULE_REINFORCE, 1);
    // Building 4 is BLUE's own city. At 60, above its normal 50, it gives the reinforcing action a
    // case to accept.
    Game().GetBuilding(4).damage = 60;
    std::vector<std::unique_ptr<KVWCTroopAction>> actions;
    // Five troops with seven actions each make 35 actions, most of them pairings the troop is not
    // fit for, so refusals are compared as well as offers.
    for (int troop : {ENGINEERS, JAMMER, CIVILIAN_CARRIER, RESCUERS, TANK}) {
        actions.push_back(std::make_unique<KVWCDestroyAction>(0, troop));
        actions.push_back(std::make_unique<KVWCJammingAction>(0, troop));
        actions.push_back(std::make_unique<KVWCRepairAction>(0, troop));
        actions.push_back(std::make_unique<KVWCReinforceAction>(0, troop));
        actions.push_back(std::make_unique<KVWCBridgeAction>(0, troop));
        actions.push_back(std::make_unique<KVWCCiviliansInAction>(0, troop));
        actions.push_back(std::make_unique<KVWCCiviliansOutAction>(0, troop));
    }
    int offered = 0;
    for (const auto& action : actions) {
        for (int row = 0; row < Game().GetMapHeight(); ++row) {
            for (int column = 0; column < Game().GetMapWidth(); ++column) {
                for (bool afterMove : {false, true}) {
                    const bool test = action->Test(column, row, afterMove);
                    // Over 120 hexes and both afterMove values this makes 8400 comparisons. The
                    // ASSERT stops at the first mismatch instead of flooding the output.
                    ASSERT_EQ(action->TestAt(column, row, afterMove), test);
                    offered += test ? 1 : 0;
                }
            }
        }
    }
    // Guards against an empty success: if both methods refused everything, they would agree each
    // time and the comparison would prove nothing.
    EXPECT_GT(offered, 0);
}
