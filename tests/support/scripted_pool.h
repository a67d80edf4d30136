/// @file
/// A random pool whose draws the test writes down: the pool of the running game (g_game) is
/// loaded with groups that give exactly the listed offsets above each draw's low bound, in
/// order, so a test states every number the rules draw and can check how many they drew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/file.h"
#include "game/game.h"
#include "tests/support/test_files.h"

namespace wgtest {

/// Loads the game's pool so that draw i answers low + @p offsets[i] (each offset below the
/// draw's range); draws beyond the list answer low.
inline void ScriptRandomDraws(const std::vector<uint32_t>& offsets)
{
    std::string bytes(1, '\x01');
    std::string pool(KVWCRandomPool::kBytes, '\0');
    for (size_t i = 0; i < offsets.size() && i < KVWCRandomPool::kGroups; ++i) {
        // Byte order 0 takes a group's bytes as a big-endian value.
        for (int b = 0; b < 4; ++b) {
            pool[4 * i + b] = static_cast<char>((offsets[i] >> (24 - 8 * b)) & 0xFF);
        }
    }
    bytes += pool;
    bytes += std::string(16, '\0'); // both streams at group 0, order 0
    TempDir dir;
    const std::string path = dir.File("pool.bin");
    WriteFileBytes(path, bytes);
    zkCFile file(path.c_str(), FILE_MODE_READ);
    g_game->GetRandomPool().Read(file);
}

/// How many values the game has drawn since ScriptRandomDraws.
inline int CountRandomDraws()
{
    return g_game->GetRandomPool().GetPosition(0);
}

} // namespace wgtest
