/// @file
/// Production type exchange-file magics.
#include "data/product_type.h"

#include <cstring>

// Recognises an exchange file by comparing its first 16 bytes with a table of known magics. The
// comparison has a fixed length, so the caller must supply 16 readable bytes, but they need no
// terminator.
int GetUpdKind(const char* magic)
{
    static const struct {
        const char* magic;
        int kind;
    } kMagics[] = {
        {"KVWLUMINAUPD0000", UPD_KIND_LUMINA},    {"QZX2003UPD000000", UPD_KIND_QZX2003},
        {"KVWMORTIVEPD0000", UPD_KIND_MORTIVE},   {"KVWLUMIN2UPD0001", UPD_KIND_LUMIN2_1},
        {"KVWLUMIN2UPD0002", UPD_KIND_LUMIN2_2},  {"QZ2004UPD0000001", UPD_KIND_QZ2004},
        {"KVWLUMIN2DXUPD01", UPD_KIND_LUMIN2_DX}, {kUpdMagic, UPD_KIND_CURRENT},
    };
    for (const auto& entry : kMagics) {
        if (std::memcmp(magic, entry.magic, kUpdMagicSize) == 0) {
            return entry.kind;
        }
    }
    return UPD_KIND_NONE;
}
