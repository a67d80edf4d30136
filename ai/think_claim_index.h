/// @file
/// The claim tests' index of one camp's troops by think target, kept while the camp thinks.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct KVWCTroop;

/// The troops of camp by think-target kind and index field, each list in troop order. It is made
/// when the think engine starts a camp's turn and lives until the turn ends; SetThinkTarget and
/// ClearThinkTarget move a troop between lists as its target changes. A list holds every troop
/// whose target had that key when last written, whatever became of the troop since (removed,
/// acted, its slot taken by a new troop): the claim tests check each one as they always did, so
/// the index only spares them the troops that cannot match.
class KVWCThinkClaimIndex {
public:
    /// Indexes @p camp's troops and serves the claim tests of this thread until destroyed.
    explicit KVWCThinkClaimIndex(int camp);
    ~KVWCThinkClaimIndex();
    KVWCThinkClaimIndex(const KVWCThinkClaimIndex&) = delete;
    KVWCThinkClaimIndex& operator=(const KVWCThinkClaimIndex&) = delete;

    /// The index serving camp @p camp on this thread, or null (the claim tests then walk every
    /// troop).
    static const KVWCThinkClaimIndex* Of(int camp);
    /// The troops whose target was last written with @p kind and index field @p index, in troop
    /// order.
    const std::vector<int>& Find(int kind, int index) const;
    /// Before @p troop's target becomes (@p kind, @p index): moves it to that list when the troop
    /// belongs to the indexed camp of this thread.
    static void NoteChange(const KVWCTroop& troop, int kind, int index);

private:
    static uint32_t Key(int kind, int index)
    {
        return static_cast<uint32_t>(kind & 0xFF) << 16 | static_cast<uint16_t>(index);
    }

    int m_camp;
    std::unordered_map<uint32_t, std::vector<int>> m_lists;
    KVWCThinkClaimIndex* m_outer; ///< the index this one replaced on its thread
};
