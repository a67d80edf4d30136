/// @file
/// What the production-type editor counts, lists and sorts: the summary of a slot, the weapons
/// of a type and the candidates that may be added under the domain and kind filters, the sort
/// orders of both lists, the totals strip and the weapon list as text. Plain C++ without
/// Windows headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/product_type.h"

class KVWCCatalogue;
struct KVWCWeapon;

/// Weapon domains the editor counts (very high altitude ... under the sea).
inline constexpr int kProductDomainCount = 6;
/// The kind filter that lets every kind pass.
inline constexpr int kProductAnyKind = 0xFFFF;
/// The domain filter that shows all six domains.
inline constexpr uint16_t kProductAllDomains = 0x00FF;

/// The summary a slot row shows.
struct KVWCProductRowSummary {
    char name[34] = {};
    int32_t weaponCount = 0;
    int32_t domainCounts[kProductDomainCount] = {};
    int32_t totalCost = 0;
};

/// A weapon's cost to produce: members × unit price.
int32_t ProductWeaponCost(const KVWCWeapon& weapon);

/// The summary of @p type: weapons of the type that have a record and are present, a variant
/// counted only when its level is above its base weapon's, or equal with a lower id.
KVWCProductRowSummary SummariseProductType(const KVWCProductType& type,
                                           const KVWCCatalogue& catalogue);

/// The weapons of @p type that the type list shows: ids in ascending order that have a present
/// record whose domain passes @p domains and whose kind is @p kind (any kind from 57 on).
std::vector<int> ProductTypeWeapons(const KVWCProductType& type, const KVWCCatalogue& catalogue,
                                    uint16_t domains, int kind);
/// The weapons that may be added: the catalogue's first range in its order, present, not in the
/// type, not warheads or headquarters, not civilian, not a superseded variant, through both
/// filters.
std::vector<int> ProductCandidates(const KVWCProductType& type, const KVWCCatalogue& catalogue,
                                   uint16_t domains, int kind);

/// Sort keys of the lists.
enum KVWCProductSortKey : int {
    PRODUCT_SORT_KIND = 0,
    PRODUCT_SORT_NAME = 1,
    PRODUCT_SORT_COST = 2,
};
/// Sorts weapon ids by @p key (kind, then load number; name byte-wise; cost, then load number),
/// reversed when @p descending.
void SortProductWeapons(std::vector<int>& ids, int key, bool descending,
                        const KVWCCatalogue& catalogue);

/// The totals strip: counts and cost sums of all weapons (column 0) and per domain (1-6), over
/// every present weapon of the type (no variant rule).
struct KVWCProductTotals {
    int32_t counts[1 + kProductDomainCount] = {};
    int32_t costs[1 + kProductDomainCount] = {};
};
KVWCProductTotals ProductTotals(const KVWCProductType& type, const KVWCCatalogue& catalogue);

/// The weapon list of @p type as text: one "kind name,weapon name" line (CR LF) per present
/// weapon in ascending id order, leaving out variants whose base weapon has a lower id.
std::string ProductWeaponListText(const KVWCProductType& type, const KVWCCatalogue& catalogue);
