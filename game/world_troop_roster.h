/// @file
/// The world-troop roster of the change-field mode: a country's starting force, held inside the
/// game object and addressed with owner code 11.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/troop.h"

/// The file "worldtroop.dat": this magic, the roster id (u64), the country (u16), an int32 record
/// size and an int32 count, then the troop records.
inline constexpr char kWorldTroopMagic[] = "QZ2006WDTRP00001";

/// The most troops a roster takes on (a country's start, registrations); a file may hold more
/// records, all of which are read.
inline constexpr int kWorldRosterCapacity = 50;

class KVWCWorldTroopRoster {
public:
    /// An empty roster: id 0, every troop record free.
    KVWCWorldTroopRoster();

    /// Roster id 0 and every troop zeroed; the country stays.
    void Reset();
    void Clear() { Reset(); }

    KVWCTroop& GetTroop(int index) { return m_troops[index]; }
    const KVWCTroop& GetTroop(int index) const { return m_troops[index]; }

    /// Reads the roster file at @p path when it exists. A file whose magic differs or that is
    /// damaged is refused with a message box (no owner) and leaves the roster empty.
    void Load(const std::string& path);
    /// Writes the roster whole to @p path before it replaces the old file; an empty roster
    /// (id 0) removes the file. False, after a message box, when it could not.
    bool Save(const std::string& path) const;
    /// Builds the starting roster of @p country from "cweaponlst.dat": one full troop for every
    /// known weapon id on the country's lines, numbered by position, at most the capacity.
    void BuildFromWeaponList(int country);
    /// Appends (index << 16) + 11 for every used troop, in index order.
    void CollectUsed(std::vector<int32_t>& out) const;
    int CountUsed() const;
    /// The first empty troop among the capacity's slots, or -1.
    int FindFree() const;
    /// A unique id from the local time: YYYYMMDDhhmmss, raised by 1 while a troop has it.
    uint64_t NewUniqueId() const { return NewUniqueIdFrom(TimeStamp()); }
    /// The same from the time stamp @p stamp.
    uint64_t NewUniqueIdFrom(uint64_t stamp) const;
    bool IsIdUsed(uint64_t id) const;
    /// The local time as the number YYYYMMDDhhmmss.
    static uint64_t TimeStamp();

    uint64_t id = 0;      ///< creation time YYYYMMDDhhmmss
    uint16_t country = 0; ///< the country (camp) the roster was built for

private:
    std::unique_ptr<KVWCTroop[]> m_troops; ///< kTroopArraySize records; used when state != 0
};
