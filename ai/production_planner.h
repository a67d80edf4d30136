/// @file
/// The computer player's production: what a camp buys in its production phase. The planner finds
/// where the camp can produce and how many troops it may add, splits the troop limit into air,
/// land and sea quotas, proposes weapons into four priority lists and then buys from the lists
/// in priority order.
#pragma once

#include <cstdint>
#include <vector>

#include "data/master_ids.h"

class KVWCWeapon;

#pragma pack(push, 1)
/// One place where the camp can produce, 22 bytes.
struct KVWCProductionSite {
    int32_t column;
    int32_t row;
    int32_t ownDistance;    ///< hex distance from the camp's capital
    int32_t targetDistance; ///< hex distance from the target camp's capital
    int32_t places;         ///< troops that may still be produced here
    uint16_t domainMask;    ///< bit d: domain d may be produced here
};
#pragma pack(pop)
static_assert(sizeof(KVWCProductionSite) == 22, "a production site is 22 bytes");

/// The troop limit split by domain group.
struct KVWCProductionQuotas {
    int air;
    int land;
    int sea;
};

/// The quotas of troop limit @p limit under the camp's air, ground and sea shares (percent):
/// air and sea rounded up, land the rest; a camp that can produce only in the air or only at sea
/// gives the other share to it and to the land in the ratio of the shares.
KVWCProductionQuotas ComputeProductionQuotas(int limit, int airShare, int groundShare, int seaShare,
                                             bool canProduceAir, bool canProduceSea);

class KVWCProductionPlanner {
public:
    explicit KVWCProductionPlanner(int camp);

    /// Buys the camp's production; always 0 (the phase goes on).
    int Run();
    /// Finds the sites and fills the priority lists; false when the camp may buy nothing.
    bool Plan();
    /// Buys from the priority lists, level 0 first.
    void Buy();

    // The steps of Run, in their order.
    void CollectSites();
    void CountBuildings();
    void CountOwnTroops();
    void CountTargetTroops();
    void DistributionPass();
    void RulePass();
    void RunLevel(int level, int percent);

    /// A producible, allowed weapon of @p domain and @p kind (-1 any): a random one among the
    /// dearest that the funds per slot pay for; -1 when there is none.
    int ChooseWeapon(int domain, int kind);
    /// Appends @p weapon to the list of @p level and counts it as requested; returns its price.
    int Propose(int level, int weapon);
    /// Produces @p weapon at the first site that takes it, nearest the target's capital
    /// (@p sortByTarget) or the own capital first; true when a troop was made.
    bool TryProduce(int weapon, bool sortByTarget);
    bool IsWeaponAllowed(int weapon) const;
    bool IsUnderKindLimit(int weapon) const;
    bool IsProducible(int weapon) const;

    // What the steps found, for the tests.
    const std::vector<KVWCProductionSite>& GetSites() const { return m_sites; }
    const std::vector<int>& GetList(int level) const { return m_lists[level]; }
    /// Empties the priority lists (their requests still count).
    void ClearLists()
    {
        for (std::vector<int>& list : m_lists) {
            list.clear();
        }
    }
    int GetSlotCount() const { return m_slotCount; }
    void SetSlotCount(int slots) { m_slotCount = slots; }
    const KVWCProductionQuotas& GetQuotas() const { return m_quotas; }
    bool IsFundsShort() const { return m_fundsShort != 0; }
    bool IsThreatened() const { return m_threat; }

private:
    /// Own troops of @p kind plus those requested.
    int Has(int kind) const { return m_ownPerKind[kind] + m_requestedPerKind[kind]; }
    int Target(int domain) const { return m_targetPerDomain[domain]; }
    int PriceOf(int weapon) const;
    /// ChooseWeapon(-1, @p kind) proposed at @p level; false when nothing was proposed.
    bool ProposeKind(int level, int kind);
    /// The troops of the current production limit still allowed (INT_MAX without the rule).
    bool ProductionLimitAllows() const;
    void PrepareCounters();
    void ComputeQuotas();
    void ChooseArmsPack(int troop, const KVWCWeapon& weapon);
    void RuleAir();
    void RuleHelicopters();
    void RuleGround();
    void RuleSea();

    int m_camp;
    int m_limit = 0; ///< the camp's troop limit L
    bool m_threat = false;
    std::vector<KVWCProductionSite> m_sites;
    int m_slotCount = 0;
    int m_slotCap = 0;
    int64_t m_requestedTotal = 0;
    int m_targetPerDomain[LAYER_COUNT] = {};
    int m_ownPerDomain[LAYER_COUNT] = {};
    int m_ownPerKind[WEAPON_KIND_COUNT] = {};
    int m_ownAirborneCapture = 0; ///< own troops whose weapon captures and drops from aircraft
    int m_landSupplyNeed = 0;
    int m_airRefuelNeed = 0;
    int m_seaSupplyNeed = 0;
    int m_producedPerKind[WEAPON_KIND_COUNT] = {};
    int m_requestedPerKind[WEAPON_KIND_COUNT] = {};
    int m_producedThisLevel = 0;
    int64_t m_budget = 0;
    int64_t m_spent = 0;
    uint8_t m_fundsShort = 0;
    int m_producibleDomain[LAYER_COUNT] = {};
    KVWCProductionQuotas m_quotas{0, 0, 0};
    int m_ownAirports = 0;
    int m_otherAirports = 0;
    int m_ownPorts = 0;
    int m_friendlyBuildings = 0;
    int m_otherBuildings = 0;
    int m_groundEnterable = 0; ///< buildings whose hex move type 0 may enter
    int m_seaEnterable = 0;    ///< buildings whose hex move type 4 may enter
    uint8_t m_seaMines = 0;
    std::vector<int> m_lists[4];
};
