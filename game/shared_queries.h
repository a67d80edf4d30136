/// @file
/// Queries of the game state that several subsystems share.
#pragma once

#include <string>

struct KVWCCamp;
struct KVWCGameProgress;
class KVWCWeapon;

/// The stars of a rating: "☆☆☆☆☆" for anything below 1, then one "★" more per point up to 5.
const char* GetRatingStars(int rating);

/// Whether a unit of @p unitClass may rest on hex (@p column, @p row) for @p camp: fixed-wing on
/// an airfield, VTOL and helicopters where they land, ground units anywhere, ships in ports,
/// hovercraft in ports, shallows or where infantry can go; then the building's owner decides.
bool CanUnitClassRestAt(int unitClass, int column, int row, int camp);

/// The price of @p members members of @p weapon for @p camp, whose troops hold @p size members:
/// the unit price under the camp's market level, at least 1.
int GetProductionPrice(const KVWCWeapon& weapon, const KVWCCamp& camp, int members, int size);

/// The camp at turn-order position @p i (0-7) of the progress record.
int GetProgressByte(const KVWCGameProgress& progress, int i);
/// The first turn-order position 0-7 that holds @p camp; 8 when none does.
int FindTurnOrderSlot(const KVWCGameProgress& progress, int camp);
/// Position @p i of the order prepared for the next turn (used when the order is shuffled).
int GetSavedTurnOrderByte(const KVWCGameProgress& progress, int i);

/// The music of @p slot: slots 1-8 are the camps 0-7 (their anthem, or from 50 on an entry of the
/// user music list), 9-14 the fixed pieces of the wave folder, every other slot the title music.
void GetMusicFilePath(int slot, std::string& path);

/// @p source (code page 932, NUL-terminated) with every LF that is not preceded by CR written as
/// CR LF; double-byte characters are copied whole, so a trail byte 0x0A stays. @p destination
/// must hold twice the source length plus one.
void ConvertLfToCrLf(char* destination, const char* source);
/// The same as a string.
std::string ConvertLfToCrLf(const char* source);

/// The sound-effect volume setting.
int GetSeVolume();
/// Brings the main window to the foreground from any thread: false when the input of the
/// calling thread cannot be attached to the main window's.
bool BringMainWindowToFront();
