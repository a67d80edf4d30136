/// @file
/// Queries of the game state that several subsystems share.
#pragma once

struct KVWCCamp;
class KVWCWeapon;

/// Whether a unit of @p unitClass may rest on hex (@p column, @p row) for @p camp: fixed-wing on
/// an airfield, VTOL and helicopters where they land, ground units anywhere, ships in ports,
/// hovercraft in ports, shallows or where infantry can go; then the building's owner decides.
bool CanUnitClassRestAt(int unitClass, int column, int row, int camp);

/// The price of @p members members of @p weapon for @p camp, whose troops hold @p size members:
/// the unit price under the camp's market level, at least 1.
int GetProductionPrice(const KVWCWeapon& weapon, const KVWCCamp& camp, int members, int size);
