/// @file
/// A game object set up as the program sets it up (with the sample master data of the program
/// folder) and held by the application as g_game, with a small map of plain ground; the records'
/// operations reach the game through g_game.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "ai/think_pacing.h"
#include "framework/app.h"
#include "game/game.h"
#include "rules/command_codes.h"
#include "rules/route_search.h"

namespace wgtest {

class GameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Computer turns run without the pauses that let a person watch them.
        ThinkPacing().scalePercent = 0;
        g_app.SetMainObject(new KVWCGame);
        g_game->Initialize();
        SetMapSize(8, 6);
        FillTerrain(TERRAIN_PLAIN);
    }
    void TearDown() override { g_app.DeleteMainObject(); }

    KVWCGame& Game() { return *g_game; }

    void SetMapSize(int width, int height)
    {
        Game().GetMapInfo().width = static_cast<uint16_t>(width);
        Game().GetMapInfo().height = static_cast<uint16_t>(height);
    }

    /// Gives every hex of the map terrain @p terrain.
    void FillTerrain(int terrain)
    {
        for (int row = 0; row < Game().GetMapHeight(); ++row) {
            for (int column = 0; column < Game().GetMapWidth(); ++column) {
                Game().GetTerrainCell(column, row).terrain = static_cast<uint8_t>(terrain);
            }
        }
    }

    void SetRule(int option, int value)
    {
        Game().ruleBlock.options[option] = static_cast<uint8_t>(value);
    }

    /// Makes camp @p camp take part with @p participation and the given masks.
    KVWCCamp& SetCamp(int camp, uint8_t participation, uint8_t alliance = 0, uint8_t pacts = 0)
    {
        KVWCCamp& c = Game().GetCamp(camp);
        c.participation = participation;
        c.allianceMask = static_cast<uint8_t>(alliance | (participation != 0 ? 1u << camp : 0u));
        c.pactMask = pacts;
        return c;
    }

    /// Moves troop (@p owner, @p index) to (@p column, @p row) as a plain move command does.
    void MoveTroopTo(int owner, int index, int column, int row)
    {
        KVWCRouteSearch search(owner, index);
        search.movementPoints = 100;
        search.Compute();
        Game().BeginMoveState(owner, index, search);
        Game().MoveAlongRoute(column, row, CMD_NONE, 0, 0, false);
    }

    /// Makes camp @p camp a computer camp in play whose production planner has funds, a troop
    /// limit of 40 and every weapon to choose from, with shares of 20 % air, 60 % ground, 20 % sea.
    KVWCCamp& SetPlanningCamp(int camp)
    {
        KVWCCamp& c = SetCamp(camp, PARTICIPATION_COMPUTER);
        c.inPlay = 1;
        c.troopLimit = 40;
        c.funds = 100000;
        c.marketLevel = 100;
        c.airShare = 20;
        c.groundShare = 60;
        c.seaShare = 20;
        LetCampBuyAnything(camp);
        return c;
    }

    /// Lets camp @p camp's production planner buy any weapon of the data.
    void LetCampBuyAnything(int camp)
    {
        KVWCProductType everything{};
        for (int id = 0; id < 1000; ++id) {
            everything.SetWeapon(id, true);
        }
        Game().SetCampProductionType(camp, everything);
    }

    /// Puts a used troop (state 1) at index @p index of @p owner and counts it.
    KVWCTroop& AddTroop(int owner, int index, int column = 0, int row = 0)
    {
        KVWCTroop& troop = Game().GetTroop(owner, index);
        std::memset(&troop, 0, sizeof troop);
        troop.SetState(TROOP_STATE_ON_MAP);
        troop.column = static_cast<uint8_t>(column);
        troop.row = static_cast<uint8_t>(row);
        troop.number = static_cast<uint16_t>(index + 1);
        if (Game().GetTroopCount(owner) <= index) {
            Game().SetTroopCount(owner, index + 1);
        }
        return troop;
    }

    /// Puts a full troop of weapon @p weaponId (every member at full strength, the weapon's
    /// default pack, the maximum-members byte 0 as production leaves it) at index @p index of
    /// @p owner, not yet in a stack slot.
    KVWCTroop& AddWeaponTroop(int owner, int index, int weaponId, int column = 0, int row = 0)
    {
        KVWCTroop& troop = AddTroop(owner, index, column, row);
        troop.weaponId = static_cast<uint16_t>(weaponId);
        const KVWCWeapon* weapon = Game().GetWeapon(weaponId);
        if (weapon == nullptr) {
            ADD_FAILURE() << "the sample data has no weapon " << weaponId;
            return troop;
        }
        for (int m = 0; m < weapon->members && m < 10; ++m) {
            troop.members[m] = weapon->strength;
        }
        troop.SelectPack(weapon->defaultPack);
        return troop;
    }

    /// Puts troop (@p owner, @p index) into the first free cargo slot of carrier (@p camp,
    /// @p carrier), with the carried and carrying bits and the carrier's address.
    void Hold(int camp, int carrier, int owner, int index)
    {
        KVWCTroop& c = Game().GetTroop(camp, carrier);
        for (int slot = 0; slot < kCargoSlots; ++slot) {
            if (c.cargo[slot] == 0) {
                if (owner == OWNER_CIVILIAN && camp != OWNER_CIVILIAN) {
                    c.SetCargoCivilian(slot, index);
                } else {
                    c.SetCargo(slot, index);
                }
                break;
            }
        }
        c.flags |= TROOP_FLAG_CARRYING;
        KVWCTroop& held = Game().GetTroop(owner, index);
        held.flags |= TROOP_FLAG_CARRIED;
        held.carrierCamp = static_cast<uint8_t>(camp + 1);
        held.carrierIndex = static_cast<uint16_t>(carrier + 1);
    }

    /// AddWeaponTroop, then Stack: a troop of @p weaponId standing on its hex.
    KVWCTroop& PlaceTroop(int owner, int index, int weaponId, int column, int row)
    {
        KVWCTroop& troop = AddWeaponTroop(owner, index, weaponId, column, row);
        Stack(owner, index);
        return troop;
    }

    /// Enters troop (@p owner, @p index) into the stack slot of its weapon's layer at its hex.
    void Stack(int owner, int index)
    {
        const KVWCTroop& troop = Game().GetTroop(owner, index);
        Game().SetStackSlot(troop.column, troop.row, Game().GetTroopLayer(owner, index),
                            EncodeStoredOwner(owner), index);
    }

    /// Adds a building of terrain record @p kind owned by @p owner (camp + 1, 0 none) at the hex,
    /// connected to its owner's network, and makes the hex that terrain. Returns its index.
    int AddBuilding(int kind, int owner, int column, int row)
    {
        KVWCBuilding building{};
        building.kind = static_cast<uint8_t>(kind);
        building.owner = static_cast<uint8_t>(owner);
        building.column = column;
        building.row = row;
        building.connection = BUILDING_CONNECTED_OWN;
        Game().GetBuildings().push_back(building);
        Game().GetTerrainCell(column, row).terrain = static_cast<uint8_t>(kind);
        Game().GetOccupancyCell(column, row).building =
            static_cast<uint16_t>(Game().GetBuildingCount());
        return Game().GetBuildingCount() - 1;
    }

    /// Adds camp @p camp's capital at the hex and makes it the camp's capital.
    void AddCapital(int camp, int column, int row)
    {
        AddBuilding(TERRAIN_CAPITAL, camp + 1, column, row);
        Game().GetCamp(camp).capitalColumn = static_cast<uint16_t>(column);
        Game().GetCamp(camp).capitalRow = static_cast<uint16_t>(row);
    }
};

} // namespace wgtest
