/// @file
/// Production types: which weapons a camp may produce. The record is stored unchanged in the set
/// files, the exchange file, the scenario container and save files. Plain C++ without Windows
/// headers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/master_ids.h"

#pragma pack(push, 1)
/// One production type, 2534 bytes.
struct KVWCProductType {
    char name[32];        ///< 0: name; empty marks an empty slot
    uint8_t carried[2];   ///< 32: carried unchanged
    uint8_t bitmap[2500]; ///< 34: weapon id i producible when bit (i & 7) of byte i / 8 is set

    bool HasWeapon(int id) const
    {
        return id >= 0 && id < kProductTypeWeaponBits && (bitmap[id / 8] & (1u << (id & 7))) != 0;
    }
    void SetWeapon(int id, bool on)
    {
        if (id < 0 || id >= kProductTypeWeaponBits) {
            return;
        }
        const auto bit = static_cast<uint8_t>(1u << (id & 7));
        bitmap[id / 8] = static_cast<uint8_t>(on ? bitmap[id / 8] | bit : bitmap[id / 8] & ~bit);
    }
};
#pragma pack(pop)
static_assert(sizeof(KVWCProductType) == 2534, "production type");
static_assert(offsetof(KVWCProductType, carried) == 32, "carried bytes");
static_assert(offsetof(KVWCProductType, bitmap) == 34, "bitmap");
static_assert(kProductTypeWeaponBits == 8 * 2500, "bitmap size");

/// The exchange file ("upd"): a 16-byte magic, a u32 record size, one record.
inline constexpr int kUpdMagicSize = 16;
inline constexpr char kUpdMagic[] = "QZ2006UPD0000001";
inline constexpr int kUpdHeaderSize = kUpdMagicSize + 4;

/// Kinds of exchange file, by magic.
enum KVWCUpdKind : int {
    UPD_KIND_NONE = -1,
    UPD_KIND_LUMINA = 1,    ///< "KVWLUMINAUPD0000": ids below 1000, renumbered
    UPD_KIND_QZX2003 = 2,   ///< "QZX2003UPD000000": ids below 2000, renumbered
    UPD_KIND_MORTIVE = 3,   ///< "KVWMORTIVEPD0000": ids below 2000, renumbered
    UPD_KIND_LUMIN2_1 = 4,  ///< "KVWLUMIN2UPD0001": ids below 5000 kept
    UPD_KIND_LUMIN2_2 = 5,  ///< "KVWLUMIN2UPD0002"
    UPD_KIND_QZ2004 = 6,    ///< "QZ2004UPD0000001"
    UPD_KIND_LUMIN2_DX = 7, ///< "KVWLUMIN2DXUPD01"
    UPD_KIND_CURRENT = 11,  ///< "QZ2006UPD0000001": all ids as stored
};

/// The kind of the 16 bytes at @p magic, UPD_KIND_NONE when no kind has them.
int GetUpdKind(const char* magic);
