/// @file
/// The registration of a running game's troops, without its window: which camps and troops are
/// candidates, registering them as my-troop entries (or, in a change-field game, as troops of
/// the world roster), finding the entry a troop was made from so that it is overwritten rather
/// than copied twice, removing entries again and the questions that asks, and saving.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct KVWCMyTroop;
struct KVWCTroop;

/// A row of the candidate or the entry list.
struct KVWCRegistrationRow {
    bool marked = false; ///< registered or overwritten during this run
    int entry = -1;      ///< my-troop slot or roster index; -1 for a candidate not linked
    int camp = -1;       ///< the candidate's camp; -1 for an entry not linked
    int troop = -1;      ///< the candidate's troop index
};

/// One question of a removal: the names asked about and the text.
struct KVWCRemovalQuestion {
    bool marked; ///< the group of rows registered in this run
    std::vector<int> rows;
    std::string text;
};

class KVWCGame;

/// Whether the end of this game offers to register its surviving troops as my troops: a game
/// outside the change-field mode that the person's camp won, with no campaign map to follow
/// (a campaign carries its troops on by itself) and a troop to register.
bool IsMyTroopRegistrationOffered(const KVWCGame& game);

class KVWCRosterRegistration {
public:
    /// The transfer-troop variant while a change-field game runs, else the my-troop variant.
    KVWCRosterRegistration();

    bool IsTransfer() const { return m_transfer; }
    /// The camps whose troops may be registered: the people's camps still in the game, or in
    /// the transfer variant the person's camp and its allies still in the game.
    uint8_t CandidateCampMask() const;
    /// Takes the candidates of every camp of the mask and the entries.
    void Collect();
    bool HasNoCandidates() const;
    int FirstCamp() const;

    const std::vector<KVWCRegistrationRow>& Candidates(int camp) const { return m_candidates[camp]; }
    const std::vector<KVWCRegistrationRow>& Entries() const { return m_entries; }
    bool IsCandidateValid(const KVWCRegistrationRow& row) const;

    /// The troop as it would be registered: units filled, damage mended, fatigue 0, ammunition
    /// and fuel reloaded, a superseded weapon replaced by its base. The game's troop is left as
    /// it is.
    KVWCTroop PreparedTroop(int camp, int index) const;
    /// The entry already made from @p troop (same 64-bit id and the same or the base weapon), or
    /// -1.
    int FindExistingEntry(const KVWCTroop& troop) const;
    bool IsEntryIdUsed(uint64_t id) const;
    /// @p stamp (YYYYMMDDhhmmss), raised by 1 while an entry has it.
    uint64_t NewEntryIdFrom(uint64_t stamp) const;
    /// The my-troop record of @p troop: every byte 0 but the troop's own fields.
    void CopyTroopToEntry(KVWCMyTroop& entry, const KVWCTroop& troop, uint64_t stamp) const;

    /// Asked before an existing entry is overwritten by candidate (camp, troop): true overwrites.
    using OverwriteQuestion = std::function<bool(int camp, int troop, int entry)>;
    /// Registers candidates @p rows of @p camp (indexes into Candidates(camp)), in order; marked
    /// ones and those past the limit are skipped. Returns how many were registered.
    int Register(int camp, const std::vector<int>& rows, const OverwriteQuestion& overwrite,
                 uint64_t stamp);
    /// The questions for removing entries @p rows (indexes into Entries()): the rows not
    /// registered in this run first, then those that were.
    std::vector<KVWCRemovalQuestion> RemovalQuestions(const std::vector<int>& rows) const;
    /// Removes entry rows @p rows; the candidates they came from are unmarked.
    void Remove(const std::vector<int>& rows);

    bool IsModified() const { return m_modified; }
    /// Writes the my-troop file, or the roster's file in the transfer variant.
    bool Save();
    /// The most entries: the my-troop capacity or the roster's.
    int Limit() const;
    const char* EntryName(const KVWCRegistrationRow& row) const;

private:
    int CountEntries() const;
    void MarkCandidate(int camp, int troop, bool marked);

    bool m_transfer;
    std::vector<KVWCRegistrationRow> m_candidates[8];
    std::vector<KVWCRegistrationRow> m_entries;
    bool m_modified = false;
};
