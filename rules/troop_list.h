/// @file
/// A list of troop records outside the camps' arrays (the carry-over troops of a campaign), as
/// far as the rules need it: the troop numbers its records hold.
#pragma once

struct KVWCTroop;

class KVWCTroopList {
public:
    /// The first @p count records of @p records (at most 1000).
    KVWCTroopList(const KVWCTroop* records, int count) : m_records(records), m_count(count) { }

    /// The lowest number 1-1000 that no used record of the list has; -1 when all are taken.
    int NextTroopNumber() const;

private:
    const KVWCTroop* m_records;
    int m_count;
};

/// The lowest number 1 ... @p limit that no used record among the first @p count has; -1 when
/// all are taken. Numbers beyond the limit are ignored.
int LowestFreeTroopNumber(const KVWCTroop* records, int count, int limit);
