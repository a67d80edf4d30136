// Travel estimates of a capture troop without a carrier: the ways found only to the buildings the
// estimate names must cost what the troop's whole search gives, and a building it did not name
// is still answered, by the whole search.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_maps.h"
#include "ai/home_building_planner.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kInfantry = 320;

class TravelEstimateTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(16, 5);
        FillTerrain(TERRAIN_PLAIN);
        for (int camp = 0; camp < 2; ++camp) {
            SetCamp(camp, PARTICIPATION_COMPUTER).inPlay = 1;
        }
    }

    struct Result {
        bool reached;
        int turns;
        int distance;
        bool operator==(const Result& other) const
        {
            return reached == other.reached &&
                   (!reached || (turns == other.turns && distance == other.distance));
        }
    };

    static Result Estimate(KVWCTroopTravelEstimate& estimate, int building)
    {
        Result result{false, 0, 0};
        result.reached = estimate.Estimate(building, result.turns, result.distance);
        return result;
    }
};

} // namespace

TEST_F(TravelEstimateTest, NamedAndUnnamedBuildingsAreEstimatedAlike)
{
    KVWCTroop& infantry = PlaceTroop(0, 0, kInfantry, 1, 2);
    for (const KVWCHexPos h : {KVWCHexPos{3, 1}, {3, 2}, {3, 3}, {4, 1}}) {
        Game().GetTerrainCell(h.column, h.row).terrain = TERRAIN_FOREST;
    }
    const std::vector<int> buildings = {
        AddBuilding(TERRAIN_FACTORY, 0, 5, 2),  // behind the forest
        AddBuilding(TERRAIN_FACTORY, 0, 12, 2), // far east
        AddBuilding(TERRAIN_SMALL_CITY, 0, 1, 2), // where it stands
        AddBuilding(TERRAIN_SMALL_CITY, 0, 1, 0), // near
    };
    Game().GetAiMaps()->Update(0); // the movement set its searches keep to
    for (const int fuel : {400, 8, 0}) {
        infantry.fuel = static_cast<uint16_t>(fuel);
        KVWCTroopTravelEstimate named(0, 0, buildings);
        KVWCTroopTravelEstimate unnamed(0, 0, {});
        for (const int b : buildings) {
            const Result aimed = Estimate(named, b);
            const Result whole = Estimate(unnamed, b);
            EXPECT_TRUE(aimed == whole) << "fuel " << fuel << ", building " << b;
            EXPECT_FALSE(named.IsByCarrier());
        }
        EXPECT_EQ(Estimate(named, buildings[1]).reached, fuel == 400) << "fuel " << fuel;
        EXPECT_TRUE(Estimate(named, buildings[2]).reached) << "its own hex, fuel " << fuel;
        EXPECT_FALSE(Estimate(named, 99).reached) << "no such building";
    }
}
