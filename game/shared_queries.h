/// @file
/// Queries of the game state that several subsystems share.
#pragma once

/// Whether a unit of @p unitClass may rest on hex (@p column, @p row) for @p camp: fixed-wing on
/// an airfield, VTOL and helicopters where they land, ground units anywhere, ships in ports,
/// hovercraft in ports, shallows or where infantry can go; then the building's owner decides.
bool CanUnitClassRestAt(int unitClass, int column, int row, int camp);
