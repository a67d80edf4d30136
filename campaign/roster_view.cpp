/// @file
/// The roster dialogs' lists without their windows.
#include "campaign/roster_view.h"

#include <windows.h>

#include <algorithm>

#include "data/master_names.h"
#include "data/troop_queries.h"
#include "data/weapon.h"
#include "game/game.h"
#include "windows/list_sort.h"

namespace {

// Low half of an encoded roster id; Row refuses an element whose low 16 bits differ. Troop 3 is (3
// << 16) + 11 = 196619.
constexpr int kRosterOwner = OWNER_WORLD_ROSTER;

} // namespace

// A my-troop element is its slot already; a roster element drops its owner half, so 196619 gives
// 3.
int KVWCRosterView::IndexOf(int32_t element, KVWCRosterSource source)
{
    return source == KVWCRosterSource::MyTroops ? element : element >> 16;
}

// Neither the filters nor the sort are applied here: the view becomes every entry in collection
// order while m_active stays as it was. Refill afterwards brings both back.
void KVWCRosterView::Collect()
{
    m_entries.clear();
    KVWCGame* game = g_game;
    if (m_source == KVWCRosterSource::MyTroops) {
        for (int slot = 0; slot < game->GetMyTroopCapacity(); ++slot) {
            if (game->GetMyTroop(slot).inUse == 1) {
                m_entries.push_back(slot);
            }
        }
    } else {
        game->GetWorldTroopRoster().CollectUsed(m_entries);
    }
    m_view = m_entries;
}

// Each early return hands back a row with valid false, though weapon may already be set. The name
// and weapon pointers are borrowed from the game's data, so a row should not outlive a change to
// it.
KVWCRosterRow KVWCRosterView::Row(int32_t element) const
{
    KVWCRosterRow row;
    KVWCGame* game = g_game;
    if (m_source == KVWCRosterSource::MyTroops) {
        if (element < 0 || element >= game->GetMyTroopCapacity()) {
            return row;
        }
        const KVWCMyTroop& entry = game->GetMyTroop(element);
        row.weapon = game->GetWeapon(entry.weaponId);
        if (entry.inUse != 1 || row.weapon == nullptr) {
            return row;
        }
        row.valid = true;
        row.name = entry.name;
        row.rank = ExperienceRank(entry.experience);
        row.value = entry.GetPrice();
        row.sortValue = row.value;
        // Going through uint16_t keeps the number within 0-65535, so a set top bit cannot make it
        // negative in the sorts.
        row.number = static_cast<uint16_t>(entry.trailingWord);
        return row;
    }
    const int index = element >> 16;
    // The shift keeps the sign, so a negative element fails the index test rather than reaching
    // GetTroop.
    if ((element & 0xFFFF) != kRosterOwner || index < 0 || index >= kTroopArraySize) {
        return row;
    }
    const KVWCTroop& troop = game->GetWorldTroopRoster().GetTroop(index);
    row.weapon = game->GetWeapon(troop.weaponId);
    if (!troop.IsUsed() || row.weapon == nullptr) {
        return row;
    }
    row.valid = true;
    row.name = row.weapon->name;
    row.number = troop.number;
    const int64_t base = static_cast<int64_t>(troop.CountMembers()) * row.weapon->price;
    // The sort value is taken before the bonus, so Transfer rows may not stand in the order of the
    // values shown: with a base of 3000 and a bonus percent of 120 the row shows 3600 but sorts by
    // 3000.
    row.sortValue = base;
    if (m_source == KVWCRosterSource::Initial) {
        row.rank = 0;
        row.value = base;
    } else {
        row.rank = ExperienceRank(troop.experience);
        row.value = ExperienceBonusPercent(row.rank) * base / 100;
    }
    return row;
}

// Filtering restarts from m_entries, so a wider filter brings back what a narrower one removed. A
// reversed order is not kept, as SortView sorts ascending.
void KVWCRosterView::Refill(int kindData, uint8_t domainMask)
{
    m_view.clear();
    for (const int32_t element : m_entries) {
        const KVWCRosterRow row = Row(element);
        if (row.weapon == nullptr) {
            continue;
        }
        const int domain = row.weapon->GetDomain();
        // The range test comes before the shift because the mask has eight bits. A mask of 5 lets
        // layers 0 and 2 through.
        if (domain < 0 || domain > 7 || (domainMask & (1u << domain)) == 0) {
            continue;
        }
        if (kindData != 0 && kindData != row.weapon->kind + 1) {
            continue;
        }
        m_view.push_back(element);
    }
    if (m_active >= 0) {
        SortView(m_active);
    }
}

void KVWCRosterView::Sort(int column, bool forced)
{
    if (column < 0 || column >= kRosterSortColumns) {
        return;
    }
    // The whole view is turned round, ties and invalid rows included, so invalid rows then come
    // first.
    if (column == m_active && !forced) {
        std::reverse(m_view.begin(), m_view.end());
        return;
    }
    m_active = column;
    SortView(column);
}

void KVWCRosterView::SortView(int column)
{
    // Rows are read once; the sort compares the copies.
    struct Keyed {
        int32_t element;
        KVWCRosterRow row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_view.size());
    for (const int32_t element : m_view) {
        keyed.push_back({element, Row(element)});
    }
    // My troops with equal names get no tie by number; for them the comparison is false both ways.
    const bool tieByNumber = column != 2 || m_source != KVWCRosterSource::MyTroops;
    // Two invalid rows compare true both ways, which is not the strict weak ordering std::sort
    // demands. Keep this comparison with SelectionSortVector.
    const auto comesBefore = [column, tieByNumber](const Keyed* a, const Keyed* b) {
        if (!a->row.valid || !b->row.valid) {
            return a->row.valid || !b->row.valid; // valid first; two invalid keep their order
        }
        int64_t left = 0;
        int64_t right = 0;
        switch (column) {
        case 0:
            left = a->row.weapon->kind;
            right = b->row.weapon->kind;
            break;
        case 1:
            left = a->row.rank;
            right = b->row.rank;
            break;
        case 2:
            // The right side stays 0, so a negative lstrcmpA result puts a first.
            left = lstrcmpA(a->row.name, b->row.name);
            break;
        default:
            left = a->row.sortValue;
            right = b->row.sortValue;
            break;
        }
        if (left != right) {
            return left < right;
        }
        return tieByNumber ? a->row.number < b->row.number : false;
    };
    SelectionSortVector(keyed, comesBefore);
    for (size_t i = 0; i < keyed.size(); ++i) {
        m_view[i] = keyed[i].element;
    }
}

KVWCRosterHeader KVWCRosterView::Header() const
{
    KVWCRosterHeader header;
    for (const int32_t element : m_entries) {
        KVWCRosterRow row = Row(element);
        if (!row.valid) {
            continue;
        }
        if (m_source == KVWCRosterSource::Initial) {
            // The header values each troop at its own experience.
            const KVWCTroop& troop =
                g_game->GetWorldTroopRoster().GetTroop(IndexOf(element, m_source));
            // Only Initial rows come without the bonus; applying it to the other sources would
            // count it twice. Row has already checked the index.
            row.value = ExperienceBonusPercent(ExperienceRank(troop.experience)) * row.value / 100;
        }
        header.count[0] += 1;
        header.value[0] += row.value;
        const int domain = row.weapon->GetDomain();
        // An entry outside the listed layers still counts in column 0, so the layer columns can
        // add up to less than the total.
        if (domain >= 0 && domain < kDomainCount) {
            header.count[domain + 1] += 1;
            header.value[domain + 1] += row.value;
        }
    }
    return header;
}

std::vector<KVWCWeaponKindChoice> WeaponKindChoices()
{
    std::vector<KVWCWeaponKindChoice> choices = {{0, "全兵器タイプ"}};
    const bool simple = g_game != nullptr && g_game->IsSimpleMode();
    for (int kind = 0; kind <= 56; ++kind) {
        // Data is kind + 1 so that 0 stays free for every type: kind 0 is offered as 1, which
        // Refill compares with kind + 1.
        if (kind == 34 || kind == 39 || !IsWeaponKindListed(kind, simple)) {
            continue;
        }
        choices.push_back({kind + 1, WeaponKindName(kind)});
    }
    return choices;
}
