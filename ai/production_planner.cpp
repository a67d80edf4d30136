/// @file
/// The production planner of the computer player.
#include "ai/production_planner.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "ai/ai_maps.h"
#include "ai/area_map.h"
#include "ai/troop_probes.h"
#include "data/hex.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/shared_queries.h"

namespace {

// How far around the camp's capital Plan looks for enemies. One found there sets m_threat, which
// stops the ship rules and turns the choice of sites towards the own capital.
constexpr int kThreatRadius = 8;
// Stands in as the target distance when the camp has no valid enemy. Sites then compare equal by
// target distance, and the stable sort in TryProduce leaves their order as it was.
constexpr int kFarAway = 10000;

bool IsAirDomain(int domain)
{
    return domain <= LAYER_LOW;
}

bool IsSeaDomain(int domain)
{
    return domain >= LAYER_SEA;
}

/// Rounded-up percentage of the limit.
int PercentOf(int percent, int limit)
{
    // Adding 99 before the division rounds up: 3 percent of 50 is (150 + 99) / 100 = 2. Any share
    // above 0 of a limit above 0 thus gives at least 1.
    return (percent * limit + 99) / 100;
}

int TerrainClassOf(const KVWCBuilding& building)
{
    const KVWCTerrain* terrain = g_game->GetTerrain(building.kind);
    // The -1 for an unknown terrain matches no building class, so such a building is passed over
    // by the class tests.
    return terrain != nullptr ? terrain->kind : -1;
}

/// Whether an aircraft made at the hex is refuelled there: its building, or for a hex beside the
/// capital that capital, takes in the weapon's unit class. A building makes aircraft by its
/// layers, so a capital's low-air layer also makes fixed-wing drones that it never refuels; one
/// with too little fuel to reach an airfield and back could never leave it.
bool RefuelsAircraftAt(int camp, const KVWCWeapon& weapon, int column, int row)
{
    const KVWCGame& game = *g_game;
    const int unitClass = weapon.GetUnitClass();
    // A building on the hex decides alone. The neighbours count only for a hex without one.
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        return building->CanProduce(camp, unitClass);
    }
    for (int side = 0; side < kHexDirectionCount; ++side) {
        const KVWCHexPos next = game.GetNeighbour(column, row, side);
        // A negative column marks a neighbour off the map, which must not be looked up.
        const KVWCBuilding* building =
            next.column >= 0 ? game.GetCellBuilding(next.column, next.row) : nullptr;
        if (building != nullptr && building->CanProduce(camp, unitClass)) {
            return true;
        }
    }
    return false;
}

} // namespace

// Splits the troop limit into one quota for each domain. With a limit of 50 and shares 30, 50 and
// 20 the quotas are 15 air, 25 land and 10 sea. Without sea production the 10 are shared by 30 to
// 50: air gains 10 * 30 / 80 = 3 and becomes 18, and the land takes the other 32.
KVWCProductionQuotas ComputeProductionQuotas(int limit, int airShare, int groundShare, int seaShare,
                                             bool canProduceAir, bool canProduceSea)
{
    // Shares that add up to more than 100 (a map may give every domain 100) cap each domain on
    // its own, as the rules count them: taken as parts of one whole, air and sea would leave the
    // land a negative quota, and the camp would never buy a ground troop.
    if (airShare + groundShare + seaShare > 100) {
        // The second bound matters for a share above 100, which would otherwise exceed the troop
        // limit. With a limit of 50 and three shares of 100, each domain that can be produced may
        // fill all 50.
        const auto cap = [limit](int share) { return std::min(PercentOf(share, limit), limit); };
        return {canProduceAir ? cap(airShare) : 0, cap(groundShare),
                canProduceSea ? cap(seaShare) : 0};
    }
    KVWCProductionQuotas q{PercentOf(airShare, limit), 0, PercentOf(seaShare, limit)};
    if (!canProduceAir && !canProduceSea) {
        // With neither air nor sea possible the whole limit falls to the land below.
        q.air = q.sea = 0;
    } else if (canProduceAir && !canProduceSea) {
        // Shares of 0 and 0 (possible in maps and presets) move nothing.
        if (airShare + groundShare > 0) {
            q.air += q.sea * airShare / (airShare + groundShare);
        }
        q.sea = 0;
    } else if (!canProduceAir && canProduceSea) {
        if (groundShare + seaShare > 0) {
            q.sea += q.air * seaShare / (groundShare + seaShare);
        }
        q.air = 0;
    }
    // The land takes the remainder, so the three quotas add up to the limit and the rounding of
    // the other two is paid by the land.
    q.land = limit - q.air - q.sea;
    return q;
}

KVWCProductionPlanner::KVWCProductionPlanner(int camp) : m_camp(camp)
{
}

// A weapon that passes here has a kind and a domain within the counter arrays. PrepareCounters
// indexes by the domain without a check of its own and relies on this.
bool KVWCProductionPlanner::IsProducible(int weaponId) const
{
    KVWCGame& game = *g_game;
    // The range is tested before the lookups that take the id.
    if (weaponId < 0 || weaponId >= kUserWeaponFirst ||
        !game.GetCampProductionType(m_camp).HasWeapon(weaponId)) {
        return false;
    }
    const KVWCWeapon* weapon = game.GetWeapon(weaponId);
    return weapon != nullptr && weapon->present == 1 &&
           (weapon->flags & WEAPON_FLAG_PRODUCIBLE) != 0 && weapon->kind < WEAPON_KIND_COUNT &&
           weapon->domain < LAYER_COUNT;
}

int KVWCProductionPlanner::PriceOf(int weaponId) const
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    // An unknown weapon is priced at INT_MAX so that it does not pass for a cheap one.
    return weapon != nullptr
               ? GetProductionPrice(*weapon, g_game->GetCamp(m_camp), 10, weapon->members)
               : INT_MAX;
}

// With the production limit rule off the count of produced troops does not matter. RunLevel asks
// again before every purchase, as the count may have moved since Plan.
bool KVWCProductionPlanner::ProductionLimitAllows() const
{
    const KVWCCamp& camp = g_game->GetCamp(m_camp);
    return g_game->GetRuleOption(RULE_PRODUCTION_LIMIT) == 0 ||
           camp.troopsProduced < camp.productionLimit;
}

int KVWCProductionPlanner::Run()
{
    // Buying needs the lists, quotas and sites that a completed Plan leaves behind. When Plan
    // stops early nothing is bought, and the result is 0 all the same.
    if (Plan()) {
        Buy();
    }
    return 0;
}

// Fills the four priority lists that Buy works through. The sites and most counters are added to
// without being cleared first, so a planner object is meant for one plan: a second one would count
// buildings and troops twice.
bool KVWCProductionPlanner::Plan()
{
    KVWCGame& game = *g_game;
    if (!IsCamp(m_camp)) {
        return false;
    }
    const KVWCCamp& camp = game.GetCamp(m_camp);
    m_limit = camp.troopLimit;
    // A camp at its troop limit, or one that has used up its production limit, has nothing to
    // plan, so the map and troop counts below are skipped.
    if (game.CountCampTroops(m_camp) >= m_limit || !ProductionLimitAllows()) {
        return false;
    }
    CollectSites();
    if (m_slotCount <= 0) {
        return false;
    }
    KVWCEnemyTroopCollector threat(m_camp, 0x3F);
    threat.enemiesOnlyFlag = 1;
    threat.Scan(camp.capitalColumn, camp.capitalRow, kThreatRadius);
    m_threat = threat.IsFound();

    // The order matters from here on. The quotas need the producible domains and the building
    // counts, and both passes need the quotas and the troop counts.
    PrepareCounters();
    CountBuildings();
    int ruleShare = 0;
    if (game.GetProgress().turn > 1) {
        // After the first turn about 60 percent of the slots go to the rules and the rest to the
        // distribution: 10 slots split into 6 and 4. A single slot goes to the rules, as 1 * 6 /
        // 10 is 0 and is raised to 1. On the first turn the distribution gets them all.
        ruleShare = std::max(1, m_slotCount * 6 / 10);
    }
    ComputeQuotas();
    CountOwnTroops();
    CountTargetTroops();
    const int slots = m_slotCount;
    if (slots - ruleShare > 0) {
        // Both passes read m_slotCount as their own size, so it is narrowed to the share of the
        // pass about to run. The full number stays in m_slotCap. The distribution goes first, and
        // the rules then count its proposals as requested.
        m_slotCount = slots - ruleShare;
        DistributionPass();
    }
    if (ruleShare > 0) {
        m_slotCount = ruleShare;
        RulePass();
    }
    m_budget = camp.funds;
    return true;
}

void KVWCProductionPlanner::Buy()
{
    KVWCGame& game = *g_game;
    m_budget = game.GetCamp(m_camp).funds;
    static const char* const kLevelTexts[4] = {"優先順位０\n", "優先順位１\n", "優先順位２\n",
                                               "優先順位３\n"};
    // Level 0 is bought first. The money spent and the places used carry over from one level to
    // the next, so a later level gets what the earlier ones left.
    for (int level = 0; level < 4; ++level) {
        // When levels 0 or 1 ran into a lack of funds, the last two levels are held to half the
        // building income. What is already spent still counts against it: with an income of 1000
        // and 300 spent, 200 remain. A shortage first met at level 2 no longer changes the budget.
        if (level == 2 && m_fundsShort != 0) {
            m_budget = game.GetBuildingIncome(m_camp) / 2;
        }
        OutputDebugStringA(kLevelTexts[level]);
        RunLevel(level, 100);
    }
}

void KVWCProductionPlanner::CollectSites()
{
    KVWCGame& game = *g_game;
    const KVWCCamp& camp = game.GetCamp(m_camp);
    m_limit = camp.troopLimit;
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    const int target = camp.enemy;
    const bool hasTarget = IsCamp(target);
    const KVWCHexPos own{camp.capitalColumn, camp.capitalRow};
    const KVWCHexPos enemy =
        hasTarget ? KVWCHexPos{game.GetCamp(target).capitalColumn, game.GetCamp(target).capitalRow}
                  : KVWCHexPos{-1, -1};
    // Records a place of production with its distances to the own and the enemy capital.
    // TryProduce sorts by one or the other, and reads the mask as one bit for each domain.
    auto addSite = [&](int column, int row, int ownDistance, int places, int mask) {
        const int targetDistance =
            hasTarget ? HexDistance(enemy, KVWCHexPos{column, row}) : kFarAway;
        m_sites.push_back(KVWCProductionSite{column, row, ownDistance, targetDistance, places,
                                             static_cast<uint16_t>(mask)});
    };
    int places = 0;
    for (const KVWCBuilding& building : game.GetBuildings()) {
        // A mask of 0 means the camp can make nothing here, and the building does not become a
        // site.
        const int mask = game.CanProduceAt(building.column, building.row, m_camp, true, false);
        if (mask == 0) {
            continue;
        }
        // With stowage the free places are those inside the building. An own one offers all that
        // is left, one of a human camp nothing, and another at most half its capacity: with a
        // capacity of 8, 3 stationed troops leave min(4, 5) = 4 places and 6 leave min(4, 2) = 2.
        int free = 0;
        if (stowage) {
            const int capacity = building.GetCapacity();
            const int stationed = building.CountStationed();
            if (building.owner == m_camp + 1) {
                free = capacity - stationed;
            } else if (building.IsOwned() && game.IsHumanCamp(building.owner - 1)) {
                free = 0;
            } else {
                free = std::min(capacity / 2, capacity - stationed);
            }
            // More troops stationed than the capacity holds would give a negative number and lower
            // the sum of places.
            free = std::max(free, 0);
        } else {
            // Without stowage a new troop stands on the hex, so an own building offers one place
            // and a foreign one none.
            free = building.owner == m_camp + 1 ? 1 : 0;
        }
        addSite(building.column, building.row,
                HexDistance(own, KVWCHexPos{building.column, building.row}), free, mask);
        places += free;
    }
    if (!stowage && game.GetRuleOption(RULE_PRODUCE_ADJ_CAPITAL) != 0) {
        // Two capitals close together share neighbours. The list keeps such a hex from becoming
        // two sites and being counted twice.
        std::vector<KVWCHexPos> visited;
        for (const KVWCBuilding& building : game.GetBuildings()) {
            if (building.owner != m_camp + 1 || TerrainClassOf(building) != TERRAIN_KIND_CAPITAL) {
                continue;
            }
            for (int side = 0; side < kHexDirectionCount; ++side) {
                const KVWCHexPos n = game.GetNeighbour(building.column, building.row, side);
                // A neighbour with a building has been handled by the loop above, and a negative
                // column is off the map.
                if (n.column < 0 || game.GetCellBuilding(n.column, n.row) != nullptr ||
                    std::find(visited.begin(), visited.end(), n) != visited.end()) {
                    continue;
                }
                visited.push_back(n);
                const int mask = game.CanProduceAt(n.column, n.row, m_camp, true, false);
                if (mask != 0) {
                    // The hex lies beside a capital, so its own distance is entered as 1 without
                    // measuring, and it holds one troop.
                    addSite(n.column, n.row, 1, 1, mask);
                    ++places;
                }
            }
        }
    }
    // The slots are the smallest of the free places, the room under the troop limit and, under the
    // production limit rule, what that limit still allows. Plan gives up when this is 0 or less.
    m_slotCount = std::min(places, m_limit - game.CountCampTroops(m_camp));
    if (game.GetRuleOption(RULE_PRODUCTION_LIMIT) != 0) {
        m_slotCount = std::min(m_slotCount, camp.productionLimit - camp.troopsProduced);
    }
    // Plan changes m_slotCount for its passes. This copy keeps the total for the budget in
    // ChooseWeapon and the limit in IsUnderKindLimit.
    m_slotCap = m_slotCount;
}

void KVWCProductionPlanner::PrepareCounters()
{
    KVWCGame& game = *g_game;
    // One hex with mine kind 2 settles the flag, and both loops end there. It must be set before
    // the weapons are counted below, because IsWeaponAllowed reads it.
    m_seaMines = 0;
    for (int row = 0; row < game.GetMapHeight() && m_seaMines == 0; ++row) {
        for (int column = 0; column < game.GetMapWidth(); ++column) {
            if (game.GetTerrainCell(column, row).mineKind == 2) {
                m_seaMines = 1;
                break;
            }
        }
    }
    std::fill(std::begin(m_producibleDomain), std::end(m_producibleDomain), 0);
    for (int id = 0; id < kUserWeaponFirst; ++id) {
        if (IsProducible(id) && IsWeaponAllowed(id)) {
            ++m_producibleDomain[game.GetWeapon(id)->domain];
        }
    }
}

void KVWCProductionPlanner::CountBuildings()
{
    KVWCGame& game = *g_game;
    for (const KVWCBuilding& building : game.GetBuildings()) {
        const int terrainClass = TerrainClassOf(building);
        const bool own = building.owner == m_camp + 1;
        // Own buildings count as friendly. Those of nobody fall on the other side together with
        // the enemies', so an unowned airport raises m_otherAirports.
        const bool friendly =
            own || (building.IsOwned() && game.IsFriendlyCamp(m_camp, building.owner - 1));
        if (terrainClass == TERRAIN_KIND_AIRPORT) {
            if (own) {
                ++m_ownAirports;
            } else if (!friendly) {
                ++m_otherAirports;
            }
        }
        if (terrainClass == TERRAIN_KIND_PORT && own) {
            // No check for null is needed: the class was read from this same terrain entry, and a
            // missing one would have given -1 instead of the port class.
            const KVWCTerrain* terrain = game.GetTerrain(building.kind);
            if (terrain->sets[TERRAIN_SET_LAYERS] != 0) {
                ++m_ownPorts;
            }
        }
        if (friendly) {
            ++m_friendlyBuildings;
        } else {
            ++m_otherBuildings;
        }
        // These two counts take in buildings of any owner, as long as the unit class can rest
        // there. RuleAir and RuleSea want more than one such place before they propose transport
        // planes or transport ships.
        if (CanUnitClassRestAt(UNIT_CLASS_FIXED_WING, building.column, building.row, m_camp)) {
            ++m_groundEnterable;
        }
        if (CanUnitClassRestAt(UNIT_CLASS_NAVAL, building.column, building.row, m_camp)) {
            ++m_seaEnterable;
        }
    }
}

void KVWCProductionPlanner::ComputeQuotas()
{
    const KVWCCamp& camp = g_game->GetCamp(m_camp);
    // Air needs both an own airport and a producible weapon in domains 0 to 2. Without an airport
    // the air quota is 0, and TryProduce then refuses helicopters as well, even where a capital
    // could make them.
    const bool air = m_ownAirports > 0 &&
                     m_producibleDomain[0] + m_producibleDomain[1] + m_producibleDomain[2] > 0;
    const bool sea = m_ownPorts > 0 && m_producibleDomain[4] + m_producibleDomain[5] > 0;
    m_quotas =
        ComputeProductionQuotas(m_limit, camp.airShare, camp.groundShare, camp.seaShare, air, sea);
}

void KVWCProductionPlanner::CountOwnTroops()
{
    KVWCGame& game = *g_game;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& troop = game.GetTroop(m_camp, i);
        // Troops that are not on the map do not count towards the quotas. The bounds on domain and
        // kind protect the arrays indexed below.
        const KVWCWeapon* weapon = troop.IsOnMap() ? troop.GetWeapon() : nullptr;
        if (weapon == nullptr || weapon->domain >= LAYER_COUNT ||
            weapon->kind >= WEAPON_KIND_COUNT) {
            continue;
        }
        ++m_ownPerDomain[weapon->domain];
        ++m_ownPerKind[weapon->kind];
        // Both flags have to be set. A plain test of the combined mask would also accept a weapon
        // with one of them.
        if ((weapon->flags & (WEAPON_FLAG_CAPTURE | WEAPON_FLAG_AIRBORNE)) ==
            (WEAPON_FLAG_CAPTURE | WEAPON_FLAG_AIRBORNE)) {
            ++m_ownAirborneCapture;
        }
        // Each comparison adds 0 or 1, so these are numbers of troops that need a supplier.
        // DistributionPass proposes a supplier when the number is above 0 and the camp has none.
        m_landSupplyNeed += (weapon->needs & WEAPON_NEED_SUPPLY_VEHICLE) != 0;
        m_airRefuelNeed += (weapon->needs & WEAPON_NEED_TANKER) != 0;
        m_seaSupplyNeed += (weapon->needs & WEAPON_NEED_SUPPLY_SHIP) != 0;
    }
}

void KVWCProductionPlanner::CountTargetTroops()
{
    KVWCGame& game = *g_game;
    const int target = game.GetCamp(m_camp).enemy;
    if (!IsCamp(target)) {
        return;
    }
    for (int i = 0; i < game.GetTroopCount(target); ++i) {
        const KVWCTroop& troop = game.GetTroop(target, i);
        const KVWCWeapon* weapon = troop.IsOnMap() ? troop.GetWeapon() : nullptr;
        // Target troops that have already acted are left out, so the limits built on these counts
        // can change during the enemy's turn order.
        if (weapon != nullptr && (troop.flags & TROOP_FLAG_ACTED) == 0 &&
            weapon->domain < LAYER_COUNT) {
            ++m_targetPerDomain[weapon->domain];
        }
    }
}

bool KVWCProductionPlanner::IsWeaponAllowed(int weaponId) const
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    if (weapon == nullptr) {
        return false;
    }
    // The kind alone does not tell the minesweeper from other corvettes, so its name is compared.
    // The match is byte for byte, so this literal has to stay in the encoding of the weapon names.
    if (weapon->kind == WEAPON_KIND_CORVETTE && std::strcmp(weapon->name, "掃海艇") == 0 &&
        m_seaMines == 0) {
        return false;
    }
    const bool recon =
        weapon->kind == WEAPON_KIND_AEW_PLANE || weapon->kind == WEAPON_KIND_RECON_PLANE ||
        weapon->kind == WEAPON_KIND_RECON_HELI || weapon->kind == WEAPON_KIND_RECON_CAR;
    // Reconnaissance weapons drop out when the reconnaissance rule is off.
    return !(recon && g_game->GetRuleOption(RULE_RECON) == 0);
}

bool KVWCProductionPlanner::IsUnderKindLimit(int weaponId) const
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    if (weapon == nullptr || weapon->kind >= WEAPON_KIND_COUNT) {
        return false;
    }
    const int kind = weapon->kind;
    switch (kind) {
    case WEAPON_KIND_EW_PLANE:
    case WEAPON_KIND_AEW_PLANE:
    case WEAPON_KIND_RECON_PLANE:
    case WEAPON_KIND_RECON_HELI:
    case WEAPON_KIND_RECON_CAR:
        // These special kinds stay within 3 percent of the troop limit, rounded up: 2 troops for a
        // limit of 50. This holds however rich the camp is.
        if (m_ownPerKind[kind] >= PercentOf(3, m_limit)) {
            return false;
        }
        break;
    default:
        break;
    }
    // When the funds cover everything proposed, no kind has to be rationed further.
    if (static_cast<int64_t>(g_game->GetCamp(m_camp).funds) >= m_requestedTotal) {
        return true;
    }
    // With too little money each kind gets one troop for every 30 slots, and at least one: up to
    // 59 slots allow 1 and 60 allow 2. The cheap or early kinds thus cannot use up the funds
    // alone.
    return m_producedPerKind[kind] < std::max(1, m_slotCap / 30);
}

// Picks a weapon at random from those that fit. A negative domain or kind accepts any, and -1
// comes back when nothing fits, which ends the loops of the rules.
int KVWCProductionPlanner::ChooseWeapon(int domain, int kind)
{
    KVWCGame& game = *g_game;
    std::vector<int> candidates;
    for (int id = 0; id < kUserWeaponFirst; ++id) {
        if (!IsProducible(id)) {
            continue;
        }
        const KVWCWeapon* weapon = game.GetWeapon(id);
        if ((domain < 0 || weapon->domain == domain) && (kind < 0 || weapon->kind == kind) &&
            IsWeaponAllowed(id)) {
            candidates.push_back(id);
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    // The guide price is a fifth of the funds for each slot: 10000 with 10 slots gives 200.
    // Without slots it is 0, which also avoids the division by zero.
    const int64_t budget = m_slotCap > 0 ? game.GetCamp(m_camp).funds / (m_slotCap * 5) : 0;
    int64_t best = -1;
    for (int id : candidates) {
        const int price = PriceOf(id);
        if (price <= budget && price > best) {
            best = price;
        }
    }
    // Infantry is drawn from all candidates whatever the price, and so is a kind of which no
    // weapon is within the guide price.
    if (kind == WEAPON_KIND_INFANTRY || best < 0) {
        return candidates[game.Random(0, static_cast<int>(candidates.size()) - 1)];
    }
    std::vector<int> dear;
    for (int id : candidates) {
        // The lower bound is the dearest price within the guide price, and dearer candidates stay
        // in the draw. With prices 100, 150 and 300 and a guide price of 200, the draw is between
        // 150 and 300.
        if (PriceOf(id) >= best) {
            dear.push_back(id);
        }
    }
    return dear[game.Random(0, static_cast<int>(dear.size()) - 1)];
}

int KVWCProductionPlanner::Propose(int level, int weaponId)
{
    const KVWCWeapon* weapon = g_game->GetWeapon(weaponId);
    if (weapon == nullptr || weapon->kind >= WEAPON_KIND_COUNT) {
        return 0;
    }
    // A proposal only queues the weapon; nothing is paid yet. The kind count lets later rules see
    // it, and the total is what IsUnderKindLimit compares with the funds.
    m_lists[level].push_back(weaponId);
    ++m_requestedPerKind[weapon->kind];
    const int price = PriceOf(weaponId);
    m_requestedTotal += price;
    return price;
}

bool KVWCProductionPlanner::ProposeKind(int level, int kind)
{
    const int weapon = ChooseWeapon(-1, kind);
    // The false result matters to the callers' loops: without a weapon no count rises, and they
    // would go on forever.
    if (weapon < 0) {
        return false;
    }
    Propose(level, weapon);
    return true;
}

void KVWCProductionPlanner::DistributionPass()
{
    KVWCGame& game = *g_game;
    const bool port = m_ownPorts > 0;
    // The air and sea quotas are split between their two classes, the odd one going to the first.
    // The index is a class of this pass, not a domain; class 0 gets nothing.
    const int weights[6] = {0,
                            (m_quotas.air + 1) / 2,
                            m_quotas.air / 2,
                            m_quotas.land,
                            port ? (m_quotas.sea + 1) / 2 : 0,
                            port ? m_quotas.sea / 2 : 0};
    int sum = 0;
    for (int w : weights) {
        sum += w;
    }
    // A negative land quota (air and sea rounded up past the limit) could leave nothing to deal.
    if (sum <= 0) {
        return;
    }
    int slots[6] = {};
    int accumulators[6] = {};
    // Deals the slots in proportion to the weights. Each round adds the weights, and a class that
    // reaches the sum pays it back for one slot. With weights 5, 5, 30, 5 and 5 and 10 slots, the
    // land gets 6 and the other four get 1 each. A negative weight moves away from the sum and
    // gets no slot.
    for (int left = m_slotCount; left > 0;) {
        for (int c = 0; c < 6 && left > 0; ++c) {
            accumulators[c] += weights[c];
            if (accumulators[c] >= sum) {
                accumulators[c] -= sum;
                ++slots[c];
                --left;
            }
        }
    }

    // The weapon kinds each class draws from, in the order of the weights above. The numbers are
    // the same weapon kinds that Has takes.
    static const std::vector<int> kClassKinds[6] = {
        {},
        {0, 1, 2, 3, 4, 5, 6, 7, 8},
        {13, 16},
        {19, 22, 24, 26, 28, 30, 37},
        {40, 41, 42, 43, 44, 45, 46},
        {54, 55},
    };
    static const int kClassDomain[6] = {-1,           LAYER_HIGH, LAYER_LOW,
                                        LAYER_GROUND, LAYER_SEA,  LAYER_UNDERSEA};
    // A camp that can make just one troop on the first turn skips the suppliers and asks for
    // infantry first.
    const bool firstTurnSingle = game.GetProgress().turn == 1 && m_slotCount == 1;
    for (int c = 1; c < 6; ++c) {
        int left = slots[c];
        if (left == 0) {
            continue;
        }
        if (!firstTurnSingle) {
            struct Need {
                int kind;
                int count;
            };
            const Need need = c == 1   ? Need{WEAPON_KIND_TANKER, m_airRefuelNeed}
                              : c == 3 ? Need{WEAPON_KIND_SUPPLY_TRUCK, m_landSupplyNeed}
                              : c == 4 ? Need{WEAPON_KIND_SUPPLY_SHIP, m_seaSupplyNeed}
                                       : Need{-1, 0};
            // A missing supplier goes to level 0 and takes one slot of its class. It is proposed
            // once, however many troops need it, and not at all when one is owned or requested.
            if (need.count > 0 && Has(need.kind) == 0 && ProposeKind(0, need.kind)) {
                --left;
            }
        } else if (c == 3 && m_ownPerKind[WEAPON_KIND_INFANTRY] == 0 &&
                   ProposeKind(0, WEAPON_KIND_INFANTRY)) {
            --left;
        }
        std::vector<int> kinds;
        for (int kind : kClassKinds[c]) {
            for (int id = 0; id < kUserWeaponFirst; ++id) {
                if (IsProducible(id) && game.GetWeapon(id)->kind == kind && IsWeaponAllowed(id)) {
                    // A kind enters once, no matter how many of its weapons can be made, so the
                    // draw below is even between kinds and not between weapons.
                    kinds.push_back(kind);
                    break;
                }
            }
        }
        if (!kinds.empty()) {
            // The count goes down even when no weapon is found, so the loop ends in any case.
            for (; left > 0; --left) {
                const int kind = kinds[game.Random(0, static_cast<int>(kinds.size()) - 1)];
                const int weapon = ChooseWeapon(-1, kind);
                if (weapon >= 0) {
                    Propose(1, weapon);
                }
            }
        } else if (c <= 4 && m_ownPerDomain[kClassDomain[c]] == 0 && left > 0) {
            std::vector<int> any;
            for (int id = 0; id < kUserWeaponFirst; ++id) {
                if (IsProducible(id) && game.GetWeapon(id)->domain == kClassDomain[c] &&
                    IsWeaponAllowed(id)) {
                    any.push_back(id);
                }
            }
            if (!any.empty()) {
                Propose(1, any[game.Random(0, static_cast<int>(any.size()) - 1)]);
            }
        }
    }
}

void KVWCProductionPlanner::RulePass()
{
    // Every rule counts what earlier rules and the distribution have requested, so changing this
    // order changes how much the later ones propose.
    RuleAir();
    RuleHelicopters();
    RuleGround();
    RuleSea();
}

void KVWCProductionPlanner::RuleAir()
{
    KVWCGame& game = *g_game;
    const int ownHigh = m_ownPerDomain[LAYER_HIGH];
    // Six aircraft for each airport and carrier: 2 airports and 1 carrier give 18. From here on
    // cap - ownHigh is at least 1, which the cut at the end relies on.
    const int cap = 6 * (m_ownAirports + m_ownPerKind[WEAPON_KIND_CARRIER]);
    if (ownHigh >= cap) {
        return;
    }
    const int l3 = PercentOf(3, m_limit);
    const int l6 = PercentOf(6, m_limit);
    // The air proposals gather in a list of their own, counted as requested at once, so that
    // the limits below see them; the list is cut to the cap at the end.
    std::vector<int> list;
    auto add = [&](int kind) {
        const int weapon = ChooseWeapon(-1, kind);
        if (weapon < 0) {
            return false;
        }
        list.push_back(weapon);
        ++m_requestedPerKind[kind];
        m_requestedTotal += PriceOf(weapon);
        return true;
    };
    // Takes back what add has counted, for the proposals that are cut at the end.
    auto unrequest = [&](int weapon) {
        --m_requestedPerKind[game.GetWeapon(weapon)->kind];
        m_requestedTotal -= PriceOf(weapon);
    };

    if (Has(0) + Has(1) < (Target(2) + Target(1) + 1) / 2) {
        // Both bounds of the draw are included, so 0 and 1 give a fighter and 2 an interceptor:
        // two in three.
        add(game.Random(0, 2) < 2 ? WEAPON_KIND_FIGHTER : WEAPON_KIND_INTERCEPTOR);
    }
    if (Has(2) + Has(3) + Has(4) < (Target(3) + 3) / 4) {
        // The fighter-attack plane comes first while the camp has fewer high-air troops than
        // Target(1). If it is not wanted or cannot be made, one draw in five tries the VTOL, and
        // the attacker takes what remains.
        if (!(ownHigh < Target(1) && add(WEAPON_KIND_FIGHTER_ATTACK))) {
            const bool vtol = game.Random(0, 4) == 0;
            if (!(vtol && add(WEAPON_KIND_VTOL))) {
                add(WEAPON_KIND_ATTACKER);
            }
        }
    }
    // With the bombing rule one bomber answers 15 full buildings that are not friendly, so 14 give
    // none. Otherwise the added 14 rounds up, and a single ground target is enough.
    const int bombTargets =
        game.GetRuleOption(RULE_BOMBING) != 0 ? m_otherBuildings : Target(3) + 14;
    if (Has(5) < bombTargets / 15) {
        add(WEAPON_KIND_BOMBER);
    }
    // One plane for every six own troops of domains 0 and 1, rounded up, within 3 percent of the
    // limit.
    if (Has(6) < std::min((m_ownPerDomain[0] + m_ownPerDomain[1] + 5) / 6, l3)) {
        add(WEAPON_KIND_EW_PLANE);
    }
    if (game.GetRuleOption(RULE_RECON) != 0) {
        int others = 0;
        for (int c = 0; c < kCampCount; ++c) {
            others += game.GetCamp(c).participation != 0 && !game.IsFriendlyCamp(m_camp, c);
        }
        if (Has(7) + Has(8) < std::min(others, l6)) {
            add(game.Random(0, 1) == 0 ? WEAPON_KIND_RECON_PLANE : WEAPON_KIND_AEW_PLANE);
        }
    }
    if (Has(9) < std::min((Target(5) + 3) / 4, l3)) {
        add(WEAPON_KIND_ASW_PLANE);
    }
    if (m_groundEnterable > 1) {
        const KVWCCamp& camp = game.GetCamp(m_camp);
        // Whether infantry can get from the enemy's side to this capital over land; a negative
        // distance means no way. Without a valid enemy it counts as unreachable.
        const bool reachable =
            IsCamp(camp.enemy) && game.GetCampDistance(camp.enemy, MOVE_INFANTRY_A,
                                                       camp.capitalColumn, camp.capitalRow) >= 0;
        // One transport plane for every four airborne infantry troops.
        const int planeNeed = (m_ownAirborneCapture + 3) / 4;
        // With a way for infantry the planes follow the airborne troops, up to 2 percent of the
        // troop limit, rounded up. Without one they have to move the army, and one is wanted for
        // every 12 ground troops.
        if (reachable) {
            while (Has(10) < std::min(planeNeed, (m_limit + 49) / 50) &&
                   add(WEAPON_KIND_TRANSPORT_PLANE)) { }
        } else {
            while (Has(10) < (m_ownPerDomain[LAYER_GROUND] + 11) / 12 &&
                   add(WEAPON_KIND_TRANSPORT_PLANE)) { }
        }
    }
    const int count = static_cast<int>(list.size());
    // Tankers fill up only when the proposals have left room under the cap, one for every 20 own
    // high-air troops.
    if (count + ownHigh < cap) {
        while (Has(11) < ownHigh / 20 && add(WEAPON_KIND_TANKER)) { }
    } else if (count + ownHigh > cap) {
        // Mixing first makes the cut fall on random proposals and not on the kinds added last.
        // With a cap of 12, 10 owned and 4 proposed, the first 2 stay and the other 2 are taken
        // back, so that the kind counts and the requested total match the list again.
        for (int i = 0; i < count; ++i) {
            std::swap(list[i], list[game.Random(0, count - 1)]);
        }
        for (int i = cap - ownHigh; i < count; ++i) {
            unrequest(list[i]);
        }
        list.resize(cap - ownHigh);
    }
    m_lists[1].insert(m_lists[1].end(), list.begin(), list.end());
}

void KVWCProductionPlanner::RuleHelicopters()
{
    KVWCGame& game = *g_game;
    const int l3 = PercentOf(3, m_limit);
    // The counts include the requests, so each proposal brings the loop closer to its end. One
    // that fails because no weapon fits ends it at once.
    while (Has(13) < (Target(3) + 3) / 4 && ProposeKind(1, WEAPON_KIND_ATTACK_HELI)) { }
    // One heavy or troop helicopter for every ten infantry, rounded up. The kind is drawn anew for
    // each proposal.
    while (Has(14) + Has(15) < (m_ownPerKind[WEAPON_KIND_INFANTRY] + 9) / 10 &&
           ProposeKind(1, game.Random(0, 1) == 0 ? WEAPON_KIND_HEAVY_HELI
                                                 : WEAPON_KIND_TROOP_HELI)) { }
    if (game.GetRuleOption(RULE_RECON) != 0) {
        while (Has(16) < std::min(m_ownPerDomain[LAYER_GROUND] / 10, l3) &&
               ProposeKind(1, WEAPON_KIND_RECON_HELI)) { }
    }
    while (Has(17) < std::min((Target(5) + 3) / 4, l3) && ProposeKind(1, WEAPON_KIND_ASW_HELI)) { }
    while (Has(18) < std::min((Target(5) + 5) / 6, l3) && ProposeKind(1, WEAPON_KIND_ASW_HELI_2)) {
    }
}

void KVWCProductionPlanner::RuleGround()
{
    KVWCGame& game = *g_game;
    const int l3 = PercentOf(3, m_limit);
    // Engineers: one for each destroyed building.
    int destroyed = 0;
    for (const KVWCBuilding& building : game.GetBuildings()) {
        destroyed += building.destroyed == 1;
    }
    // One engineer troop is wanted even when nothing is destroyed.
    if (Has(38) == 0 || Has(38) < destroyed) {
        const int weapon = ChooseWeapon(LAYER_GROUND, WEAPON_KIND_ENGINEERS);
        if (weapon >= 0) {
            // Beyond half the need the proposal is less urgent: with 4 buildings destroyed, up to
            // 2 engineer troops lead to level 1 and 3 to level 2.
            Propose(Has(38) > destroyed / 2 ? 2 : 1, weapon);
        }
    }
    // Tanks.
    const int tankRounds = std::min(Target(3) - (Has(19) + Has(23)) + 5, m_slotCount / 2);
    // The rounds may be negative when the camp has more than enough tanks, and the loop is then
    // skipped.
    for (int i = 0; i < tankRounds && Has(19) + Has(23) < Target(3) + 5; ++i) {
        const bool destroyer = game.Random(0, 3) == 0;
        // One draw in four tries the tank destroyer, and the battle tank steps in when it cannot
        // be made. The loop breaks when neither can.
        if (!(destroyer && ProposeKind(1, WEAPON_KIND_TANK_DESTROYER)) &&
            !ProposeKind(1, WEAPON_KIND_MBT)) {
            break;
        }
    }
    // Infantry.
    const int infantryRounds =
        std::min((m_slotCount + 1) / 2, (m_limit + 9) / 10 - Has(WEAPON_KIND_INFANTRY));
    for (int i = 0; i < infantryRounds; ++i) {
        const int has = Has(WEAPON_KIND_INFANTRY);
        // The urgency falls as infantry grows. With a limit of 50 the wanted number is 5 and the
        // last level starts at 59 / 20 = 2: a camp without infantry proposes at levels 0, 2, 3, 3
        // and 3, while one that has a single troop starts at level 1.
        const int level = has == 0 ? 0 : has >= (m_limit + 9) / 20 ? 3 : i == 0 ? 1 : 2;
        if (!ProposeKind(level, WEAPON_KIND_INFANTRY)) {
            break;
        }
    }
    // Artillery beside the tanks.
    for (int i = 0;
         i < m_slotCount / 3 && Has(24) + Has(25) + Has(26) < m_ownPerKind[19] + m_ownPerKind[23];
         ++i) {
        // Of seven equal draws one gives a towed gun, three a self-propelled gun and three a
        // rocket launcher. A draw without a weapon just uses up its round.
        const int draw = game.Random(0, 6);
        const int kind = draw == 0   ? WEAPON_KIND_TOWED_GUN
                         : draw <= 3 ? WEAPON_KIND_SP_GUN
                                     : WEAPON_KIND_ROCKET_LAUNCHER;
        ProposeKind(1, kind);
    }
    // Air defence.
    const int airDefenceRounds = (m_slotCount + 3) / 4;
    for (int i = 0;
         i < airDefenceRounds && Has(28) + Has(29) + Has(30) < (Target(2) + Target(1) + 2) / 3;
         ++i) {
        static const int kKinds[3] = {WEAPON_KIND_AA_VEHICLE, WEAPON_KIND_TOWED_AA,
                                      WEAPON_KIND_SP_SAM};
        const int has = Has(28) + Has(29) + Has(30);
        // The first half is more urgent: 12 slots give 3 rounds, so with fewer than 2 such troops
        // the level is 1, and from 2 on it is 2. Troops already owned count too.
        ProposeKind(has < (airDefenceRounds + 1) / 2 ? 1 : 2, kKinds[game.Random(0, 2)]);
    }
    int campsTakingPart = 0;
    int otherCamps = 0;
    for (int c = 0; c < kCampCount; ++c) {
        // The first count includes this camp when it takes part, the second leaves it out.
        campsTakingPart += game.GetCamp(c).participation != 0;
        otherCamps += game.GetCamp(c).participation != 0 && c != m_camp;
    }
    if (game.GetRuleOption(RULE_RECON) != 0) {
        const int limit =
            std::max(std::min((m_ownPerKind[19] + m_ownPerKind[23]) / 4, l3), campsTakingPart);
        // The limit is at least the number of camps taking part, even above a quarter of the tanks
        // or 3 percent. Those up to that number go to level 1, the rest to level 2.
        while (Has(22) < limit &&
               ProposeKind(Has(22) < campsTakingPart ? 1 : 2, WEAPON_KIND_RECON_CAR)) { }
        if (m_otherAirports > 0) {
            while (Has(35) < std::min(otherCamps, l3) &&
                   ProposeKind(2, WEAPON_KIND_RADAR_VEHICLE)) { }
        }
    }
    // The trucks are taken off before the eighth is worked out, so they do not call for more
    // trucks. With 20 other ground troops it stops at 3, as (20 - 3 + 7) / 8 = 3.
    while (Has(36) < (m_ownPerDomain[LAYER_GROUND] - Has(36) + 7) / 8 &&
           ProposeKind(1, WEAPON_KIND_SUPPLY_TRUCK)) { }
    while (Has(20) + Has(21) < m_ownPerKind[WEAPON_KIND_INFANTRY] / 4) {
        // The first carrier for the infantry is more urgent than the ones after it. Two draws in
        // three try the IFV, and the APC follows when that fails.
        const int level = Has(20) + Has(21) > 0 ? 2 : 1;
        const bool ifv = game.Random(0, 2) < 2;
        if (!(ifv && ProposeKind(level, WEAPON_KIND_IFV)) && !ProposeKind(level, WEAPON_KIND_APC)) {
            break;
        }
    }
    // Missile vehicles.
    static const int kMissiles[4] = {WEAPON_KIND_SSM_VEHICLE, WEAPON_KIND_SAM_VEHICLE,
                                     WEAPON_KIND_ASHM_VEHICLE, WEAPON_KIND_BM_VEHICLE};
    // One missile kind is drawn for each run. An anti-air or anti-ship vehicle without a matching
    // target is dropped and not drawn again.
    const int missile = kMissiles[game.Random(0, 3)];
    if ((missile != WEAPON_KIND_SAM_VEHICLE || Target(1) > 0 || Target(2) > 0) &&
        (missile != WEAPON_KIND_ASHM_VEHICLE || Target(4) > 0)) {
        ProposeKind(m_ownPerKind[missile] > 0 ? 3 : 2, missile);
    }
}

void KVWCProductionPlanner::RuleSea()
{
    KVWCGame& game = *g_game;
    // Ships wait while an enemy stands near the capital, and they need a port of the camp.
    if (m_threat || m_ownPorts == 0) {
        return;
    }
    // Carriers for the camp's shipborne aircraft.
    int carried = 0;
    int rotary = 0;
    for (int i = 0; i < game.GetTroopCount(m_camp); ++i) {
        const KVWCTroop& troop = game.GetTroop(m_camp, i);
        const KVWCWeapon* weapon = troop.IsOnMap() ? troop.GetWeapon() : nullptr;
        if (weapon == nullptr) {
            continue;
        }
        const int cargo = weapon->cargoClass;
        // Helicopters and VTOL aircraft are in both counts, shipborne planes in the first alone.
        carried += cargo == CARGO_HELI || cargo == CARGO_VTOL || cargo == CARGO_SHIPBORNE_PLANE;
        rotary += cargo == CARGO_HELI || cargo == CARGO_VTOL;
    }
    // The first ship of a type goes to level 1 and further ones to level 3.
    const auto levelFor = [&](int has) { return has > 0 ? 3 : 1; };
    // One carrier for five full shipborne aircraft: 12 ask for 2. The helicopter carrier is
    // considered only when there are enough carriers.
    if (Has(48) < carried / 5) {
        ProposeKind(levelFor(Has(48)), WEAPON_KIND_CARRIER);
    } else if (Has(49) < rotary / 5) {
        ProposeKind(levelFor(Has(49)), WEAPON_KIND_HELI_CARRIER);
    }
    // Landing and transport ships for the areas with buildings to take. A ship carries its
    // riders only to buildings of nobody or of friends (its object choice): an area whose other
    // buildings are all enemies' gives it nothing to do, and a ship bought for it lies in port.
    const KVWCAiAreaMap* areas =
        game.GetAiMaps() != nullptr ? &game.GetAiMaps()->GetAreaMap() : nullptr;
    int targetAreas = 0;
    bool landing = false;
    bool transport = false;
    // Without area maps the loop does not run. No ship kind is then gathered, and no landing or
    // transport ship is proposed.
    for (int i = 0; areas != nullptr && i < areas->GetAreaCount(); ++i) {
        const KVWCAiAreaRecord& area = areas->GetAreaRecord(i);
        if (area.friendlyBuildings == 0 && area.unownedBuildings == 0) {
            continue;
        }
        ++targetAreas;
        landing = landing || (area.flags & 0x04) != 0;
        transport = transport || ((area.flags & 0x08) != 0 && m_seaEnterable > 1);
    }
    std::vector<int> ships;
    if (landing) {
        ships.push_back(WEAPON_KIND_LANDING_SHIP);
    }
    if (transport) {
        ships.push_back(WEAPON_KIND_TRANSPORT_SHIP);
    }
    // At most 5 percent of the troop limit, rounded up, and two ships for each target area: a
    // limit of 50 allows 3, a single area 2.
    while (!ships.empty() && Has(50) + Has(52) < std::min((m_limit + 19) / 20, 2 * targetAreas) &&
           ProposeKind(1, ships[game.Random(0, static_cast<int>(ships.size()) - 1)])) { }
    // Warships against the target's fleet.
    // Counted with the requested ones, or the loop would never end.
    while (Has(40) + Has(41) + Has(42) < (Target(2) + Target(1)) / 4 + 4 &&
           ProposeKind(levelFor(m_ownPerKind[40] + m_ownPerKind[41] + m_ownPerKind[42]),
                       40 + game.Random(0, 2))) { }
    // From here the level follows the troops owned before this plan, so all ships one loop
    // proposes get the same level.
    while (Has(46) + Has(47) < Target(4) / 2 &&
           ProposeKind(levelFor(m_ownPerKind[46] + m_ownPerKind[47]), 46 + game.Random(0, 1))) { }
    while (Has(43) + Has(44) + Has(45) < Target(5) &&
           ProposeKind(levelFor(m_ownPerKind[43] + m_ownPerKind[44] + m_ownPerKind[45]),
                       43 + game.Random(0, 2))) { }
    while (Has(53) < m_ownPerDomain[LAYER_SEA] / 12 &&
           ProposeKind(levelFor(m_ownPerKind[53]), WEAPON_KIND_SUPPLY_SHIP)) { }
    while (Has(54) + Has(55) < Target(4) / 4 &&
           ProposeKind(levelFor(m_ownPerKind[54] + m_ownPerKind[55]),
                       game.Random(0, 3) == 0 ? WEAPON_KIND_SSBN : WEAPON_KIND_SUBMARINE)) { }
}

void KVWCProductionPlanner::RunLevel(int level, int percent)
{
    KVWCGame& game = *g_game;
    std::vector<int>& list = m_lists[level];
    const int n = static_cast<int>(list.size());
    // The lists are filled class by class. Mixing keeps the first classes from taking the funds
    // and places each time. An empty list does not reach the draw.
    for (int i = 0; i < n; ++i) {
        std::swap(list[i], list[game.Random(0, n - 1)]);
    }
    m_producedThisLevel = 0;
    const int limit = m_threat ? m_limit : percent * m_limit / 100;
    for (int weapon : list) {
        // A weapon that cannot be bought is passed over, and the next one is tried, as it may be
        // cheaper or belong to another domain.
        if (m_producedThisLevel < limit && ProductionLimitAllows() &&
            TryProduce(weapon, !m_threat)) {
            ++m_producedThisLevel;
        }
    }
}

bool KVWCProductionPlanner::TryProduce(int weaponId, bool sortByTarget)
{
    KVWCGame& game = *g_game;
    const KVWCWeapon* weapon = game.GetWeapon(weaponId);
    if (weapon == nullptr || weapon->domain >= LAYER_COUNT || weapon->kind >= WEAPON_KIND_COUNT) {
        return false;
    }
    const int domain = weapon->domain;
    const int ownAir = m_ownPerDomain[0] + m_ownPerDomain[1] + m_ownPerDomain[2];
    const int ownSea = m_ownPerDomain[4] + m_ownPerDomain[5];
    // The quota is shared by the three air domains and by the two sea domains. The counts grow
    // with each purchase below, so a quota also holds within one run.
    if ((IsAirDomain(domain) && ownAir >= m_quotas.air) ||
        (domain == LAYER_GROUND && m_ownPerDomain[LAYER_GROUND] >= m_quotas.land) ||
        (IsSeaDomain(domain) && ownSea >= m_quotas.sea)) {
        return false;
    }
    if (!IsUnderKindLimit(weaponId)) {
        return false;
    }
    // Without a threat the sites nearest to the enemy's capital come first, so new troops have a
    // shorter way. Under threat those nearest to the own capital do.
    std::stable_sort(m_sites.begin(), m_sites.end(),
                     [sortByTarget](const KVWCProductionSite& a, const KVWCProductionSite& b) {
                         return sortByTarget ? a.targetDistance < b.targetDistance
                                             : a.ownDistance < b.ownDistance;
                     });
    KVWCCamp& camp = game.GetCamp(m_camp);
    const int price = PriceOf(weaponId);
    // The price must fit both the funds and the budget of the run. The flag stays set once raised,
    // and Buy reads it before level 2.
    if (price > static_cast<int64_t>(camp.funds) || m_spent + price > m_budget) {
        m_fundsShort = 1;
        return false;
    }
    const bool stowage = game.GetRuleOption(RULE_STOWAGE) != 0;
    for (KVWCProductionSite& site : m_sites) {
        // The shift is done before the AND: mask 8 and domain 3 give 1, so the site makes that
        // domain.
        if ((site.domainMask >> domain & 1) == 0 || site.places <= 0) {
            continue;
        }
        if (IsAirDomain(domain) && !RefuelsAircraftAt(m_camp, *weapon, site.column, site.row)) {
            continue;
        }
        // Without stowage the new troop needs the stack slot of its domain on the hex itself.
        if (!stowage && game.IsStackSlotUsed(site.column, site.row, domain)) {
            continue;
        }
        const int troop =
            game.CreateTroop(site.column, site.row, m_camp, weaponId, weapon->members, stowage, -1);
        // A failed creation costs nothing here, and the next site is tried.
        if (troop < 0) {
            continue;
        }
        // These counts feed the quota and kind limits for the weapons still to come, so they are
        // raised only after the troop exists.
        ++m_ownPerKind[weapon->kind];
        ++m_producedPerKind[weapon->kind];
        ++m_ownPerDomain[domain];
        if (weapon->GetKindGroup() < 6) {
            ChooseArmsPack(troop, *weapon);
        }
        --site.places;
        m_spent += price;
        return true;
    }
    return false;
}

void KVWCProductionPlanner::ChooseArmsPack(int troopIndex, const KVWCWeapon& weapon)
{
    KVWCGame& game = *g_game;
    KVWCTroop& troop = game.GetTroop(m_camp, troopIndex);
    std::vector<int> packs;
    // Nine bombers in ten take the pack of the highest grade, the first one when grades are equal.
    // The tenth is treated like any other weapon.
    if (weapon.kind == WEAPON_KIND_BOMBER && game.Random(0, 9) < 9) {
        // The pack of the highest grade.
        int best = -1;
        for (int p = 0; p < kWeaponPackCount; ++p) {
            if (weapon.HasPack(p) &&
                (best < 0 || weapon.packs[p].grade > weapon.packs[best].grade)) {
                best = p;
            }
        }
        if (best >= 0) {
            packs.push_back(best);
        }
    } else {
        const int group = weapon.GetKindGroup();
        for (int p = 0; p < kWeaponPackCount; ++p) {
            // First choice are the packs whose best target class is the weapon's own group, which
            // suits a fight against its like.
            if (weapon.HasPack(p) && weapon.GetBestTargetClassForPack(p) == group) {
                packs.push_back(p);
            }
        }
        // When no pack is at its best there, any pack that can attack the group at all will do.
        if (packs.empty()) {
            for (int p = 0; p < kWeaponPackCount; ++p) {
                if (weapon.HasPack(p) && weapon.PackCanAttack(p, group)) {
                    packs.push_back(p);
                }
            }
        }
    }
    // Without a suitable pack the troop keeps the one it was created with.
    if (packs.empty()) {
        return;
    }
    const int pack = packs[game.Random(0, static_cast<int>(packs.size()) - 1)];
    if (pack != troop.pack) {
        troop.SelectPack(pack);
    }
}
