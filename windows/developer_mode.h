/// @file
/// The developer mode for testing maps: with MOONS_RISEN=TRUE in section "Environment", Shift and
/// a right click on the map open a popup that places a troop of any camp on the hex, sets the
/// unit count or the fuel of the troops there, or destroys the building there.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/control.h"
#include "framework/dialog.h"

class KVWCGame;
class KVWCMapWindow;

/// The popup's command ids.
enum KVWCDeveloperCommand : int {
    DEV_PLACE_FIRST = 40100,  ///< + camp 0-7
    DEV_DESTROY = 40110,
    DEV_UNITS_FIRST = 40111,  ///< + n - 1, n = 1-10
    DEV_FUEL_FIRST = 40121,   ///< + n, n = 0-10 tenths
    DEV_LAST = 40131,
};

/// The developer popup: "部隊配置", "部隊機数", "部隊燃料" and "建物破壊".
class KVWCDeveloperMenu {
public:
    KVWCDeveloperMenu();
    ~KVWCDeveloperMenu();
    KVWCDeveloperMenu(const KVWCDeveloperMenu&) = delete;
    KVWCDeveloperMenu& operator=(const KVWCDeveloperMenu&) = delete;

    HMENU GetHandle() const { return m_menu; }
    /// Destroys the popup and its three sub-menus.
    void Destroy();

private:
    HMENU m_menu = nullptr;
};

/// A new troop of @p weaponId for @p camp on the hex: every member at full strength, the
/// weapon's default pack, experience 0. False (nothing changed) when the camp is at its troop
/// limit or its records are full, the terrain cannot be entered by the weapon, no troop number
/// is free or the weapon's stack slot on the hex is taken.
bool PlaceDeveloperTroop(KVWCGame& game, int column, int row, int camp, int weaponId);
/// Every troop on the hex gets @p n units (one-member troops n tenths of their strength) and
/// experience 600.
void SetDeveloperUnits(KVWCGame& game, int column, int row, int n);
/// Every troop on the hex gets @p tenths tenths of its pack's fuel.
void SetDeveloperFuel(KVWCGame& game, int column, int row, int tenths);
/// The hex's building loses its durability (a capital keeps 1) and the troops stationed in it;
/// with the rule, its owner too. False when the hex has no building.
bool DestroyDeveloperBuilding(KVWCGame& game, int column, int row);

/// "配置": every weapon of the edition; OK places the chosen one for the camp at the hex.
class KVWCDeployDialog : public zkCModalDialog {
public:
    KVWCDeployDialog(zkCWindow* parent, int column, int row, int camp);
    ~KVWCDeployDialog() override;

    /// Runs the dialog: 1 when a troop was placed.
    int Run();
    const std::vector<int>& GetWeapons() const { return m_weapons; }

    int OnInitDialog() override;
    int OnMessage(zkCMessage* msg) override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;

private:
    void Place();

    int m_column;
    int m_row;
    int m_camp;
    std::vector<int> m_weapons;
    std::vector<std::unique_ptr<zkCWindow>> m_controls;
};

/// The map window's side: opens the popup at client point (@p x, @p y) of @p map.
void OpenDeveloperPopup(KVWCMapWindow& map, int x, int y);
/// Carries out popup command @p id on the hex of the point the popup opened at; false for an id
/// that is not the popup's.
bool RunDeveloperCommand(KVWCMapWindow& map, int id);
