/// @file
/// The world-troop roster's storage.
#include "game/world_troop_roster.h"

#include <cstring>

KVWCWorldTroopRoster::KVWCWorldTroopRoster() : m_troops(new KVWCTroop[kTroopArraySize])
{
    Reset();
}

void KVWCWorldTroopRoster::Reset()
{
    id = 0;
    std::memset(m_troops.get(), 0, sizeof(KVWCTroop) * kTroopArraySize);
}
