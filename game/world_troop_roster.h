/// @file
/// The world-troop roster of the change-field mode: a country's starting force, held inside the
/// game object and addressed with owner code 11.
#pragma once

#include <cstdint>
#include <memory>

#include "game/troop.h"

class KVWCWorldTroopRoster {
public:
    /// An empty roster: id 0, every troop record free.
    KVWCWorldTroopRoster();

    /// Roster id 0 and every troop zeroed.
    void Reset();

    KVWCTroop& GetTroop(int index) { return m_troops[index]; }
    const KVWCTroop& GetTroop(int index) const { return m_troops[index]; }

    uint64_t id = 0;      ///< creation time YYYYMMDDhhmmss
    uint16_t country = 0; ///< the country (camp) the roster was built for

private:
    std::unique_ptr<KVWCTroop[]> m_troops; ///< kTroopArraySize records; used when state != 0
};
