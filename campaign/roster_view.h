/// @file
/// What the roster dialogs list, without their windows: the my-troop entries or the world-troop
/// roster's troops, the part of them the weapon-type and height-layer filters let through, in
/// the order of the active sort column, and the header's counts and values per height layer.
#pragma once

#include <cstdint>
#include <vector>

struct KVWCWeapon;

/// Whose entries a view lists and how its rows are valued.
enum class KVWCRosterSource {
    MyTroops, ///< my-troop slots; value and value sort with the experience bonus
    Transfer, ///< the world roster; value with the bonus, sorted by units × unit price
    Initial,  ///< the world roster at its start; value units × unit price, shown at rank 0
};

/// The sort columns, left to right over the list: weapon kind, experience rank, name, value.
inline constexpr int kRosterSortColumns = 4;

/// The fields a row shows and the sorts read, taken from a my-troop entry or a roster troop.
struct KVWCRosterRow {
    bool valid = false;
    const KVWCWeapon* weapon = nullptr;
    const char* name = nullptr; ///< the entry's name, or the weapon's for the roster rows
    int rank = 0;               ///< experience rank shown
    int64_t value = 0;          ///< the value column
    int64_t sortValue = 0;      ///< what the value sort orders by
    int number = 0;             ///< entry or troop number, the tie of the sorts
};

/// The counts and values of the header: column 0 all entries, column d + 1 height layer d.
struct KVWCRosterHeader {
    int count[7] = {};
    int64_t value[7] = {};
};

class KVWCRosterView {
public:
    explicit KVWCRosterView(KVWCRosterSource source) : m_source(source) {}

    /// Takes the entries: the my-troop slots in use among the capacity, in slot order, or the
    /// encoded ids (index << 16) + 11 of the roster's troops in use, in roster order.
    void Collect();
    /// The row of element @p element (a slot or an encoded id); invalid when it is gone.
    KVWCRosterRow Row(int32_t element) const;

    /// Rebuilds the view: the entries whose weapon lies in a height layer of @p domainMask and
    /// whose kind + 1 is @p kindData (0: every kind), in the active sort order.
    void Refill(int kindData, uint8_t domainMask);
    /// Sorts by @p column (0-3); clicking the active column again reverses the view, unless
    /// @p forced.
    void Sort(int column, bool forced);
    int GetActiveColumn() const { return m_active; }

    /// Counts and values over every entry, not only the view.
    KVWCRosterHeader Header() const;

    const std::vector<int32_t>& Entries() const { return m_entries; }
    const std::vector<int32_t>& View() const { return m_view; }
    KVWCRosterSource Source() const { return m_source; }
    /// The roster index (or my-troop slot) of element @p element.
    static int IndexOf(int32_t element, KVWCRosterSource source);

private:
    void SortView(int column);

    KVWCRosterSource m_source;
    std::vector<int32_t> m_entries;
    std::vector<int32_t> m_view;
    int m_active = -1;
};

/// The weapon-type filter's choices: 0 for every type, then kind + 1 for the kinds the lists
/// offer (the combo's item data), with their names.
struct KVWCWeaponKindChoice {
    int data;
    const char* name;
};
std::vector<KVWCWeaponKindChoice> WeaponKindChoices();
