/// @file
/// The name tables of the master text files: a name field holds one of these names exactly, and
/// its index is what the record stores. Code page 932, like every text of the game (the host tools
/// compile them the same way, so that their tables are the same bytes).
#pragma once

#include <cstdint>

/// The 28 terrain kind names, by KVWCTerrainKind.
extern const char* const kTerrainKindNames[];
/// The 6 domain names (height layers), by KVWCHeightLayer.
extern const char* const kDomainNames[];
/// The 24 move type names, by KVWCMoveType.
extern const char* const kMoveTypeNames[];
/// The 57 weapon kind names, by KVWCWeaponKind (18 repeats 17).
extern const char* const kWeaponKindNames[];
/// The 13 armament kind names, by KVWCArmamentKind.
extern const char* const kArmamentKindNames[];
/// The 9 cargo class names of a weapon's own class; kCargoClassBits gives the stored bit.
extern const char* const kCargoClassNames[];
extern const uint8_t kCargoClassBits[];
/// The 8 bay class names; kBayClassMasks gives the mask each accepts.
extern const char* const kBayClassNames[];
extern const uint8_t kBayClassMasks[];

inline constexpr int kDomainCount = 6;
inline constexpr int kCargoClassCount = 9;
inline constexpr int kBayClassCount = 8;

/// The name of weapon kind @p kind; "" outside 0-56.
const char* WeaponKindName(int kind);
/// The name of move type @p type; "" outside 0-23.
const char* MoveTypeName(int type);
/// The short name of move type @p type (half-width tracks, ホバーA/B); "" outside 0-23.
const char* MoveTypeShortName(int type);
/// The mask of bay class @p name, or 0 when it names none.
uint8_t BayClassMask(const char* name);
/// A bay column: a bay class name, "なし", or eight characters read as bits 7 to 0 ("1" sets).
uint8_t ParseBayMask(const char* field);
/// A weapon's own cargo class column: the bit of the named class, 0 when it names none.
uint8_t ParseCargoClass(const char* field);
/// Whether weapons of @p kind are offered for choice (lists, production), in normal or simple mode.
bool IsWeaponKindListed(int kind, bool simpleMode);
