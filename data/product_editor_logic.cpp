/// @file
/// The production-type editor's counting, listing and sorting.
#include "data/product_editor_logic.h"

#include <algorithm>
#include <cstring>

#include "data/catalogue.h"
#include "data/master_names.h"
#include "data/weapon.h"

namespace {

/// The present weapon of @p id, or null.
const KVWCWeapon* PresentWeapon(const KVWCCatalogue& catalogue, int id)
{
    const KVWCWeapon* weapon = catalogue.GetWeapon(id);
    return weapon != nullptr && weapon->present == 1 ? weapon : nullptr;
}

// The range check comes before the shift, which would be undefined for a negative domain. With
// domains 0x0005 only domains 0 and 2 pass; a kind of WEAPON_KIND_COUNT or more, such as
// kProductAnyKind, switches the kind test off.
bool PassesFilters(const KVWCWeapon& weapon, uint16_t domains, int kind)
{
    const int domain = weapon.GetDomain();
    if (domain < 0 || domain >= 16 || (domains & (1u << domain)) == 0) {
        return false;
    }
    return kind >= WEAPON_KIND_COUNT || weapon.kind == kind;
}

// Matches only the start of the name, and only in these two kinds. The literal and the weapon
// names must share one byte encoding for the comparison to hit.
bool IsCivilian(const KVWCWeapon& weapon)
{
    return (weapon.kind == WEAPON_KIND_INFANTRY || weapon.kind == 21) &&
           std::strncmp(weapon.name, "民間", std::strlen("民間")) == 0;
}

// Visits ids in ascending order and passes over set bits without a present record, so a type may
// hold ids the catalogue lacks. A return inside a visitor skips just that weapon, not the rest of
// the walk.
template <typename Visit>
void ForEachTypeWeapon(const KVWCProductType& type, const KVWCCatalogue& catalogue, Visit visit)
{
    for (int id = 0; id < kProductTypeWeaponBits; ++id) {
        if (type.HasWeapon(id)) {
            if (const KVWCWeapon* weapon = PresentWeapon(catalogue, id)) {
                visit(id, *weapon);
            }
        }
    }
}

} // namespace

int32_t ProductWeaponCost(const KVWCWeapon& weapon)
{
    return static_cast<int32_t>(weapon.members) * weapon.price;
}

KVWCProductRowSummary SummariseProductType(const KVWCProductType& type,
                                           const KVWCCatalogue& catalogue)
{
    KVWCProductRowSummary summary;
    // A name that fills all 32 bytes has no terminator; the larger, zeroed summary buffer supplies
    // it.
    std::memcpy(summary.name, type.name, sizeof type.name);
    summary.name[sizeof summary.name - 1] = '\0';
    ForEachTypeWeapon(type, catalogue, [&](int id, const KVWCWeapon& weapon) {
        // baseWeapon holds the base's id plus one, 0 meaning no base. With baseWeapon 41 the base
        // is id 40: at equal grades variant 45 is skipped and variant 30 counted, while a higher
        // grade counts under either id. The base is looked up in the catalogue, not in the type,
        // and a missing one has grade 0.
        if (weapon.baseWeapon != 0) {
            const int baseId = weapon.baseWeapon - 1;
            const KVWCWeapon* base = catalogue.GetWeapon(baseId);
            const int level = weapon.packs[0].grade;
            const int baseLevel = base != nullptr ? base->packs[0].grade : 0;
            if (level < baseLevel || (level == baseLevel && id > baseId)) {
                return;
            }
        }
        ++summary.weaponCount;
        const int domain = weapon.GetDomain();
        // A weapon outside the six domains still adds to weaponCount and totalCost, so the domain
        // counts may sum to less than weaponCount.
        if (domain >= 0 && domain < kProductDomainCount) {
            ++summary.domainCounts[domain];
        }
        summary.totalCost += ProductWeaponCost(weapon);
    });
    return summary;
}

std::vector<int> ProductTypeWeapons(const KVWCProductType& type, const KVWCCatalogue& catalogue,
                                    uint16_t domains, int kind)
{
    std::vector<int> ids;
    // The variant rule of SummariseProductType is not applied here, so even unfiltered this list
    // can be longer than the row's weaponCount.
    ForEachTypeWeapon(type, catalogue, [&](int id, const KVWCWeapon& weapon) {
        if (PassesFilters(weapon, domains, kind)) {
            ids.push_back(id);
        }
    });
    return ids;
}

std::vector<int> ProductCandidates(const KVWCProductType& type, const KVWCCatalogue& catalogue,
                                   uint16_t domains, int kind)
{
    std::vector<int> ids;
    for (const KVWCWeapon& weapon : catalogue.GetWeaponVector(0)) {
        if (weapon.present != 1 || type.HasWeapon(weapon.id) ||
            weapon.kind == WEAPON_KIND_WARHEAD || weapon.kind == WEAPON_KIND_HEADQUARTERS ||
            IsCivilian(weapon) || weapon.IsVariantSuperseded() ||
            !PassesFilters(weapon, domains, kind)) {
            continue;
        }
        ids.push_back(weapon.id);
    }
    return ids;
}

void SortProductWeapons(std::vector<int>& ids, int key, bool descending,
                        const KVWCCatalogue& catalogue)
{
    auto weapon = [&](int id) { return catalogue.GetWeapon(id); };
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        const KVWCWeapon* wa = weapon(a);
        const KVWCWeapon* wb = weapon(b);
        // Ids without a record sort behind the others, and two of them compare as equal, which
        // keeps the ordering strict as std::stable_sort requires.
        if (wa == nullptr || wb == nullptr) {
            return wa != nullptr && wb == nullptr;
        }
        switch (key) {
        case PRODUCT_SORT_NAME:
            return std::strcmp(wa->name, wb->name) < 0;
        case PRODUCT_SORT_COST: {
            const int32_t ca = ProductWeaponCost(*wa);
            const int32_t cb = ProductWeaponCost(*wb);
            return ca != cb ? ca < cb : wa->loadNumber < wb->loadNumber;
        }
        default:
            return wa->kind != wb->kind ? wa->kind < wb->kind : wa->loadNumber < wb->loadNumber;
        }
    });
    // Reversing the finished order also flips the ties: load numbers 5 and 7 of one kind come out
    // as 7, 5, and ids without a record move to the front.
    if (descending) {
        std::reverse(ids.begin(), ids.end());
    }
}

KVWCProductTotals ProductTotals(const KVWCProductType& type, const KVWCCatalogue& catalogue)
{
    KVWCProductTotals totals;
    ForEachTypeWeapon(type, catalogue, [&](int, const KVWCWeapon& weapon) {
        const int32_t cost = ProductWeaponCost(weapon);
        ++totals.counts[0];
        totals.costs[0] += cost;
        const int domain = weapon.GetDomain();
        if (domain >= 0 && domain < kProductDomainCount) {
            ++totals.counts[1 + domain];
            totals.costs[1 + domain] += cost;
        }
    });
    return totals;
}

std::string ProductWeaponListText(const KVWCProductType& type, const KVWCCatalogue& catalogue)
{
    std::string text;
    ForEachTypeWeapon(type, catalogue, [&](int id, const KVWCWeapon& weapon) {
        // Only the ids decide here, not the grades as in the row summary: with base id 40, variant
        // 45 is left out even when its grade is higher, and variant 30 is written.
        if (weapon.baseWeapon != 0 && weapon.baseWeapon - 1 < id) {
            return;
        }
        text += WeaponKindName(weapon.kind);
        text += ",";
        text += weapon.name;
        text += "\r\n";
    });
    return text;
}
