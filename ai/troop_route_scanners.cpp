/// @file
/// The troop route searches of the think actions.
#include "ai/troop_route_scanners.h"

#include <algorithm>

#include "ai/marking_scanners.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/route_search.h"

namespace {

/// The move type of the camp distances: the weapon's, with the sea and hover types (above 16)
/// measured as wheels.
int DistanceKindOf(const KVWCWeapon* weapon)
{
    // A troop without a weapon record still gets a usable distance kind here, so SetUp can call
    // this before any null check on m_weapon.
    if (weapon == nullptr) {
        return MOVE_WHEELS_A;
    }
    return weapon->moveType > MOVE_INFANTRY_C ? static_cast<int>(MOVE_WHEELS_A) : weapon->moveType;
}

/// Terrain kind of a building's record, -1 without one.
int BuildingTerrainKind(const KVWCBuilding& building)
{
    const KVWCTerrain* terrain = g_game->GetTerrain(building.kind);
    return terrain != nullptr ? terrain->kind : -1;
}

/// Index of the building on the hex, -1 when none.
int BuildingIndexAt(int column, int row)
{
    // The occupancy cell numbers buildings from 1 and uses 0 for none, so subtracting 1 yields -1
    // on an empty hex. The finders that store a building in a result add the 1 back, which leaves
    // 0 free to mean no building.
    return static_cast<int>(g_game->GetOccupancyCell(column, row).building) - 1;
}

bool IsBridgeLikeKind(int kind)
{
    return kind == TERRAIN_KIND_BRIDGE || kind == TERRAIN_KIND_DAM || kind == TERRAIN_KIND_TUNNEL;
}

} // namespace

// ---- The base -----------------------------------------------------------------------------------

KVWCTroopRouteScanner::KVWCTroopRouteScanner(int owner, int troop, KVWCRouteSearch* search)
    : m_owner(owner),
      m_troopIndex(troop),
      m_troop(&g_game->GetTroop(owner, troop)),
      m_weapon(m_troop->GetWeapon())
{
    SetUp(m_troop->GetMovePoints(), search, false, 0, 0);
}

// The initialiser of m_weapon reads through m_troop, which works because m_troop is declared
// before m_weapon in the class. Swapping the two declarations would dereference an unset pointer.
// Here the limit is taken as given: -1 is not translated into move points as it is in the
// constructor below.
KVWCTroopRouteScanner::KVWCTroopRouteScanner(int owner, int troop, int startColumn, int startRow,
                                             int limit)
    : m_owner(owner),
      m_troopIndex(troop),
      m_troop(&g_game->GetTroop(owner, troop)),
      m_weapon(m_troop->GetWeapon())
{
    SetUp(limit, nullptr, true, startColumn, startRow);
}

KVWCTroopRouteScanner::KVWCTroopRouteScanner(int owner, int troop, int limit,
                                             KVWCRouteSearch* search)
    : m_owner(owner),
      m_troopIndex(troop),
      m_troop(&g_game->GetTroop(owner, troop)),
      m_weapon(m_troop->GetWeapon())
{
    SetUp(limit == -1 ? m_troop->GetMovePoints() : limit, search, false, 0, 0);
}

KVWCTroopRouteScanner::~KVWCTroopRouteScanner()
{
    // Only a search made by SetUp is deleted. One passed in stays the caller's and must outlive
    // this scanner, which keeps just the pointer.
    if (m_ownsSearch == 1) {
        delete m_search;
    }
}

void KVWCTroopRouteScanner::SetUp(int limit, KVWCRouteSearch* search, bool start, int startColumn,
                                  int startRow)
{
    const KVWCGame& game = *g_game;
    m_limit = limit;
    const int camp = OwnerCamp();
    // OwnerCamp may give a value that is no camp, so it is tested before the camp record is read.
    // In that case the target stays -1.
    m_targetCamp = IsCamp(camp) ? static_cast<int16_t>(game.GetCamp(camp).enemy) : -1;
    m_distanceKind = DistanceKindOf(m_weapon);
    m_search = search;
    // A search that was passed in is used exactly as it stands: no origin, limit or Compute call
    // is applied to it, and m_limit then serves only as a scan radius. The caller must therefore
    // have computed it, and marked its stoppable hexes where a finder asks IsStoppable.
    if (m_search == nullptr) {
        m_search = new KVWCRouteSearch(m_owner, m_troopIndex);
        m_ownsSearch = 1;
        if (start) {
            m_search->SetOrigin(startColumn, startRow);
        }
        // The limit and the troop marking are inputs of the search, so they are set before
        // Compute, as is the origin above. MarkStoppable comes last because it works on the
        // computed result.
        m_search->movementPoints = m_limit;
        m_search->markTroops = 1;
        m_search->Compute();
        m_search->MarkStoppable(false);
    }
}

int KVWCTroopRouteScanner::ScanFromTroop()
{
    return Scan(m_troop->column, m_troop->row, m_limit);
}

int KVWCTroopRouteScanner::OwnerCamp() const
{
    return ::OwnerCamp(m_owner);
}

int KVWCTroopRouteScanner::CampDistance(int column, int row) const
{
    return g_game->GetCampDistance(m_targetCamp, m_distanceKind, column, row);
}

int KVWCTroopRouteScanner::RouteDistance(int column, int row) const
{
    // The -1 is passed as the last argument of the lookup, and the Visit methods read any negative
    // distance as a hex the troop does not reach.
    return m_search->GetDistance(column, row, -1);
}

void KVWCTroopRouteScanner::BuildThreatGrid()
{
    KVWCGame& game = *g_game;
    // The grid is sized and zeroed before any marking. The markers below write through the raw
    // data pointer, so the vector must not be resized while the loops run.
    m_threat.assign(static_cast<size_t>(game.GetMapWidth() * game.GetMapHeight()), 0);
    const int own = OwnerCamp();
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (camp == own || !game.GetCamp(camp).IsInPlay() || game.IsFriendlyCamp(own, camp)) {
            continue;
        }
        for (int i = 0; i < game.GetTroopCount(camp); ++i) {
            const KVWCTroop& enemy = game.GetTroop(camp, i);
            const KVWCWeapon* weapon = enemy.GetWeapon();
            // Only enemies that can still act and that the own camp can see count. A hidden troop
            // adds no threat, so the computer's choice does not give away knowledge it should not
            // have.
            if (weapon == nullptr || !enemy.StandsOnMap() || enemy.HasFlag(TROOP_FLAG_ACTED) ||
                !enemy.IsNotExhausted() || !game.CanCampSeeTroop(own, camp, i)) {
                continue;
            }
            int reach = 0;
            bool armed = false;
            for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
                // A slot counts only if it exists, is loaded and has a positive attack value
                // against high or low targets. An enemy armed purely against other targets leaves
                // the grid untouched.
                if (!weapon->HasSlot(slot) || !enemy.IsSlotLoaded(*weapon, slot) ||
                    (weapon->GetSlotAttack(slot, TARGET_HIGH) <= 0 &&
                     weapon->GetSlotAttack(slot, TARGET_LOW) <= 0)) {
                    continue;
                }
                armed = true;
                reach = std::max(reach, weapon->GetSlotRange(slot));
            }
            if (!armed) {
                continue;
            }
            // A best range of 1 means the enemy must come adjacent to fire, so its move points
            // stand in for the reach. An enemy with range 1 and 6 move points marks radius 6,
            // while one with range 3 marks radius 3 and its movement is ignored.
            if (reach == 1) {
                reach = enemy.GetMovePoints();
            }
            KVWCHexByteMarker marker(m_threat.data());
            marker.Scan(enemy.column, enemy.row, reach);
        }
    }
}

bool KVWCTroopRouteScanner::IsThreatened(int column, int row) const
{
    // An empty grid means that BuildThreatGrid was not called, and then no hex is threatened. The
    // index has no bounds check, so the coordinates must lie on the map.
    return !m_threat.empty() && m_threat[column + row * g_game->GetMapWidth()] != 0;
}

// ---- Fallback -----------------------------------------------------------------------------------

KVWCFallbackHexFinder::KVWCFallbackHexFinder(int owner, int troop, int limit, int building,
                                             int excludedColumn, int excludedRow,
                                             KVWCRouteSearch* search)
    : KVWCTroopRouteScanner(owner, troop, limit, search),
      m_building(building),
      m_excludedA{excludedColumn, excludedRow},
      m_excludedB{-1, -1}
{
    KVWCGame& game = *g_game;
    // The camp's capital is ruled out only when both rule options are off. Otherwise m_excludedB
    // stays at (-1, -1), which matches no map hex.
    if (game.GetRuleOption(RULE_STOWAGE) == 0 &&
        game.GetRuleOption(RULE_PRODUCE_ADJ_CAPITAL) == 0) {
        m_excludedB = game.GetCampHQPosition(OwnerCamp());
    }
    // Weapons of the other domains skip both the probe and the grid. For them m_enemyBuildingNear
    // stays false and IsThreatened answers false, so neither test in Visit removes a hex.
    if (m_weapon != nullptr && m_weapon->GetDomain() < LAYER_GROUND) {
        KVWCEnemyBuildingProbe probe(OwnerCamp());
        probe.Scan(m_troop->column, m_troop->row, m_limit);
        m_enemyBuildingNear = probe.IsFound();
        BuildThreatGrid();
    }
}

int KVWCFallbackHexFinder::ScanAroundBuilding()
{
    const KVWCGame& game = *g_game;
    if (m_building < 0 || m_building >= game.GetBuildingCount()) {
        return 0;
    }
    const KVWCBuilding& building = game.GetBuilding(m_building);
    // Building owners are stored as camp number plus 1, with 0 for unowned. The same coding is
    // used by every owner test in these finders.
    return Scan(building.column, building.row, building.owner != 0 ? 5 : 3);
}

void KVWCFallbackHexFinder::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    if (m_weapon == nullptr || (column == m_excludedA.column && row == m_excludedA.row) ||
        (column == m_excludedB.column && row == m_excludedB.row)) {
        return;
    }
    const int distance = CampDistance(column, row);
    // A hex has to be reachable, a place where the troop may stop, and connected to the target
    // camp. The score below relies on the distance not being negative.
    if (RouteDistance(column, row) < 0 || !m_search->IsStoppable(column, row) || distance < 0) {
        return;
    }
    const int domain = m_weapon->GetDomain();
    if (game.IsSlotOtherTroop(column, row, domain, m_owner, m_troopIndex) ||
        m_search->IsNextToEnemy(column, row)) {
        return;
    }
    // With an enemy building in range, a hex qualifies only if the own camp sees it in the
    // weapon's domain. Without a sight map nothing can be confirmed, so every hex is refused.
    if (m_enemyBuildingNear) {
        const KVWCSightMap* sight = game.FindSightMap();
        if (sight == nullptr || !sight->IsSeenBy(OwnerCamp(), column, row, domain)) {
            return;
        }
    }
    if (IsThreatened(column, row) || (column == m_centreColumn && row == m_centreRow)) {
        return;
    }
    // Nearer to the target camp scores higher. For ground weapons on a hex nearer than the scan
    // centre, cover is weighted to outrank distance: cover 3 at distance 40 gives 196608 + 9960 =
    // 206568, while cover 2 at distance 0 gives 131072 + 10000 = 141072.
    uint32_t score = static_cast<uint32_t>(10000 - distance);
    if (distance < m_centreDistance && domain == LAYER_GROUND) {
        const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(column, row));
        const int cover = terrain != nullptr && m_weapon->moveType < MOVE_TYPE_COUNT
                              ? terrain->defence[m_weapon->moveType]
                              : 0;
        score += 65536u * static_cast<uint32_t>(cover);
    }
    // With the found flag set, a hex must beat the last accepted score; an equal score is dropped.
    // Without the flag every qualifying hex is added and the sort in Finish decides.
    if (m_found == 1 && static_cast<uint32_t>(m_spareB) >= score) {
        return;
    }
    AddResult(column, row, static_cast<int32_t>(score), 0);
    m_spareB = static_cast<int32_t>(score);
}

void KVWCFallbackHexFinder::Prepare()
{
    // The distance is taken once per scan for Visit to compare against. If the centre has no
    // distance it is negative, and then no hex earns the cover bonus.
    m_centreDistance = CampDistance(m_centreColumn, m_centreRow);
}

int KVWCFallbackHexFinder::Finish()
{
    SortByScoreDescending();
    return 0;
}

// ---- Buildings ----------------------------------------------------------------------------------

KVWCCaptureTargetFinder::KVWCCaptureTargetFinder(int owner, int troop, int limit,
                                                 KVWCRouteSearch* search)
    : KVWCTroopRouteScanner(owner, troop, limit, search),
      m_lookAhead(g_game->CanDisembarkHere(owner, troop) ? 1 : m_troop->GetMovePoints())
{
}

void KVWCCaptureTargetFinder::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const int rc = RouteDistance(column, row);
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (rc < 0 || building == nullptr ||
        (building->owner != 0 && !game.IsEnemyCamp(OwnerCamp(), building->owner - 1))) {
        return;
    }
    const KVWCTerrain* terrain = game.GetTerrain(building->kind);
    if (terrain == nullptr) {
        return;
    }
    // The score holds only the building's worth, not its distance. For example, income 50,
    // capacity 2 and small[0] of 1 give 50 + 300 = 350, a non-zero layer set raises that to 750,
    // and the victory bonus below to 1750.
    int score = terrain->income + (terrain->capacity + terrain->small[0]) * 100 +
                (terrain->sets[TERRAIN_SET_LAYERS] != 0 ? 400 : 0);
    // The hex's label is the map's own data: only an existing label counts.
    const int label = game.GetCellLabelNumber(column, row);
    // The bonus reaches five times the look-ahead: with 6 move points, up to route distance 30,
    // but only 5 when the troop can disembark here. Labels count from 1, so the range test must
    // come before the lookup at label - 1.
    if (m_lookAhead * 5 >= rc && label > 0 && label <= KVWCMapLabelTable::kCapacity &&
        game.GetMapLabels().Get(label - 1).victoryTarget != 0) {
        score += 1000;
    }
    AddResult(column, row, score, BuildingIndexAt(column, row) + 1);
}

int KVWCCaptureTargetFinder::Finish()
{
    SortByScoreDescending();
    return 0;
}

void KVWCBuildingByOwnerFinder::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const int distance = CampDistance(column, row);
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (RouteDistance(column, row) < 0 || distance < 0 || building == nullptr) {
        return;
    }
    const int camp = OwnerCamp();
    // The start value covers camps that are neither own nor friendly. Own is tested before
    // friendly, so acceptFriendly never decides for the camp's own buildings. All four flags start
    // at 0, so a scan finds nothing until the caller sets one.
    uint8_t accept = acceptOther;
    if (building->owner == 0) {
        accept = acceptUnowned;
    } else if (building->owner - 1 == camp) {
        accept = acceptOwn;
    } else if (game.IsFriendlyCamp(camp, building->owner - 1)) {
        accept = acceptFriendly;
    }
    if (accept == 1) {
        AddResult(column, row, distance, BuildingIndexAt(column, row) + 1);
    }
}

int KVWCBuildingByOwnerFinder::Finish()
{
    SortByScoreDescending();
    return 0;
}

void KVWCEnemyBuildingHexFinder::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const int route = RouteDistance(column, row);
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    // The camp distance only filters here; the score is the route distance. The extra value stays
    // 0, so a caller gets the hex but no building index.
    if (route < 0 || CampDistance(column, row) < 0 || building == nullptr) {
        return;
    }
    const bool wanted =
        enemyFlag == 1 ? building->owner != 0 && game.IsEnemyCamp(OwnerCamp(), building->owner - 1)
                       : building->owner == 0;
    if (wanted) {
        AddResult(column, row, route, 0);
    }
}

int KVWCEnemyBuildingHexFinder::Finish()
{
    SortAscendingScatter();
    return 0;
}

// ---- Approach -----------------------------------------------------------------------------------

KVWCApproachHexFinder::KVWCApproachHexFinder(int owner, int troop, int limit,
                                             KVWCRouteSearch* search)
    : KVWCTroopRouteScanner(owner, troop, limit, search)
{
    // Read as unsigned, -1 is the largest value, so the first qualifying hex passes the distance
    // test in Visit whatever its distance.
    m_spareB = -1;
    if (m_weapon != nullptr && m_weapon->GetDomain() == LAYER_HIGH &&
        m_weapon->kind >= WEAPON_KIND_EW_PLANE && m_weapon->kind <= WEAPON_KIND_ASW_PLANE) {
        BuildThreatGrid();
    }
}

void KVWCApproachHexFinder::Visit(int column, int row)
{
    if (column == m_centreColumn && row == m_centreRow) {
        return;
    }
    const int distance = CampDistance(column, row);
    // Equal distances are kept and larger ones dropped. Hexes met at distances 12, 14, 12 and 9
    // leave 12, 12 and 9, which Finish sorts with 9 first and the two 12s in random order.
    if (RouteDistance(column, row) < 0 || distance < 0 ||
        static_cast<uint32_t>(distance) > static_cast<uint32_t>(m_spareB) ||
        m_search->IsNextToEnemy(column, row) || !m_search->IsFreeOfZoc(column, row) ||
        IsThreatened(column, row)) {
        return;
    }
    AddResult(column, row, distance, 0);
    m_spareB = distance;
}

int KVWCApproachHexFinder::Finish()
{
    SortAscendingShuffleTies();
    return 0;
}

// ---- Assault ------------------------------------------------------------------------------------

KVWCBuildingAssaultHexFinder::KVWCBuildingAssaultHexFinder(int owner, int troop, int limit,
                                                           KVWCRouteSearch* search, int ownerMask,
                                                           int nearRings)
    : KVWCTroopRouteScanner(owner, troop, limit, search),
      m_ownerMask(ownerMask),
      m_nearRings(nearRings)
{
}

bool KVWCBuildingAssaultHexFinder::IsTargetBuilding(const KVWCBuilding* building,
                                                    bool& bridgeLike) const
{
    bridgeLike = false;
    // The mask is indexed by the stored owner: bit 0 accepts unowned buildings and bit c + 1 those
    // of camp c. A mask of 5 thus accepts unowned buildings and camp 1's.
    if (building == nullptr || building->damage == 0 ||
        (m_ownerMask & (1 << building->owner)) == 0) {
        return false;
    }
    const int kind = BuildingTerrainKind(*building);
    if (kind == TERRAIN_KIND_CAPITAL && g_game->GetRuleOption(RULE_CAPITAL_DESTRUCTION) == 0) {
        return false;
    }
    // This is set only for an accepted building; each refusal leaves it false. Visit needs it to
    // tell targets a ground troop attacks from beside them.
    bridgeLike = IsBridgeLikeKind(kind);
    return true;
}

void KVWCBuildingAssaultHexFinder::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    const int route = RouteDistance(column, row);
    // Inside the near rings a hex is kept even when the route search does not reach it, so the
    // route used in the score can be negative there.
    if (m_ring >= m_nearRings && route < 0) {
        return;
    }
    const int camp = OwnerCamp();
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& entry : stack) {
        // One troop that belongs neither to the own camp nor to an enemy rules the whole hex out
        // as a place to attack.
        if (entry.camp != camp && !game.IsEnemyCamp(camp, entry.camp)) {
            return;
        }
    }
    bool bridgeLike = false;
    bool found = IsTargetBuilding(game.GetCellBuilding(column, row), bridgeLike);
    KVWCHexPos target{column, row};
    if (m_weapon != nullptr && m_weapon->GetDomain() == LAYER_GROUND && (!found || bridgeLike)) {
        // A ground troop cannot use a bridge-like building's own hex, so a find there is discarded
        // and the neighbours are searched instead. The loop does not stop at a hit, so the last
        // matching direction becomes the target. A neighbour whose ground layer a friend holds is
        // passed over.
        found = false;
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(column, row, direction);
            bool nextBridge = false;
            if (next.column >= 0 &&
                IsTargetBuilding(game.GetCellBuilding(next.column, next.row), nextBridge) &&
                nextBridge &&
                !game.IsLayerHeldByFriend(next.column, next.row, LAYER_GROUND, camp)) {
                target = next;
                found = true;
            }
        }
    }
    if (!found) {
        return;
    }
    // Near hexes get a small random addition, the others a fixed surcharge. With 4 near rings, a
    // roll of 7 adds 28 / 10 = 2, so route 5 scores 7, while route 3 outside the rings scores 43.
    // The product is formed before the division; dividing the roll first would always give 0.
    const int score = m_ring < m_nearRings ? route + game.Random(1, 9) * m_nearRings / 10
                                           : route + 10 * m_nearRings;
    // The result's position is where the troop goes and the extra value is the hex it attacks. The
    // two differ for a bridge-like target taken from a neighbour.
    AddResult(column, row, score, KVWCScanResult::Pack(target.column, target.row));
}

int KVWCBuildingAssaultHexFinder::Finish()
{
    SortByScoreAscending();
    return 0;
}

// ---- Restoring, repairing and supply ------------------------------------------------------------

KVWCBuildingValueFinder::KVWCBuildingValueFinder(int owner, int troop, int limit,
                                                 KVWCRouteSearch* search)
    : KVWCTroopRouteScanner(owner, troop, limit, search), m_lookAhead(m_troop->GetMovePoints())
{
}

void KVWCBuildingValueFinder::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    int route = RouteDistance(column, row);
    if (route < 0 && m_weapon != nullptr && m_weapon->kind == WEAPON_KIND_ENGINEERS) {
        // Engineers may work on a hex they cannot enter from a reached neighbour.
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(column, row, direction);
            const int d = next.column >= 0 ? RouteDistance(next.column, next.row) : -1;
            // The engineers take the shortest route among the reached neighbours. If none is
            // reached, the route stays negative and the building is dropped below.
            if (d >= 0 && (route < 0 || d < route)) {
                route = d;
            }
        }
    }
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (route < 0 || building == nullptr || !building->IsUnderDamageLimit()) {
        return;
    }
    const int camp = OwnerCamp();
    const bool own = building->owner == camp + 1;
    const bool unownedOrFriendly =
        building->owner == 0 || game.IsFriendlyCamp(camp, building->owner - 1);
    // The territory flag restricts only unowned and friendly buildings; an own building qualifies
    // wherever it stands.
    const bool wanted = ownTerritoryFlag == 1 ? own || (unownedOrFriendly &&
                                                        game.IsTerritoryFriendly(camp, column, row))
                                              : own || unownedOrFriendly;
    if (!wanted) {
        return;
    }
    int extra = 0;
    // A bridge-like building needs a neighbouring hex to work from. The nearest usable one is
    // chosen, and on equal distance the first direction wins. An unusable hex does not update
    // best, so it cannot hide a farther usable one.
    if (IsBridgeLikeKind(BuildingTerrainKind(*building))) {
        int best = -1;
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(column, row, direction);
            if (next.column < 0) {
                continue;
            }
            const int d = RouteDistance(next.column, next.row);
            if (d < 0 || (best >= 0 && d >= best)) {
                continue;
            }
            KVWCStackSlot slot{};
            bool usable = !game.GetStackSlot(next.column, next.row, LAYER_GROUND, slot);
            if (!usable) {
                const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
                // An occupied hex is unusable only if the occupant is another troop of the same
                // owner that has no weapon record or has one of these flag bits set. This troop
                // itself never blocks its own hex.
                usable = (weapon != nullptr && (weapon->flags & 0x11) == 0) ||
                         slot.owner != m_owner ||
                         (slot.owner == m_owner && slot.index == m_troopIndex);
            }
            if (usable) {
                best = d;
                // Column and row take 8 bits each and 1 is added so that hex (0, 0) differs from
                // no hex found. Column 5, row 7 gives 1280 + 7 + 1 = 1288, and a reader must
                // subtract the 1 before unpacking.
                extra = ((next.column & 0xFF) << 8 | (next.row & 0xFF)) + 1;
            }
        }
        if (extra == 0) {
            return;
        }
    }
    int score = route;
    // Buildings within one turn's move points keep their plain route; farther ones are scattered
    // and pushed back. With 6 move points, route 20 and a roll of 80 give 16 + 6 + 300 = 322. The
    // ownership surcharges below then rank own before friendly before unowned at equal distance.
    if (score > m_lookAhead) {
        score = score * game.Random(70, 100) / 100 + m_lookAhead + 300;
    }
    if (building->owner == 0) {
        score += 200;
    } else if (!own) {
        score += 100;
    }
    AddResult(column, row, score, extra);
}

int KVWCBuildingValueFinder::Finish()
{
    SortByScoreAscending();
    return 0;
}

KVWCRepairBuildingFinder::KVWCRepairBuildingFinder(int owner, int troop, int limit,
                                                   KVWCRouteSearch* search)
    : KVWCTroopRouteScanner(owner, troop, limit, search),
      m_unitClass(m_weapon != nullptr ? m_weapon->GetUnitClass() : 0)
{
    m_spareB = -1;
}

void KVWCRepairBuildingFinder::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    const int route = RouteDistance(column, row);
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    const int camp = OwnerCamp();
    if (route < 0 || building == nullptr || m_weapon == nullptr ||
        !building->CanReplenish(camp, *m_weapon)) {
        return;
    }
    // Under the stowage rule only stored troops are served: a full building serves no newcomer.
    const KVWCTroop& troop = game.GetTroop(m_owner, m_troopIndex);
    // A troop already stored in this building occupies one of its slots, so it must be exempt from
    // the free slot test or a full building would turn away its own guest.
    const bool storedHere =
        troop.HasFlag(TROOP_FLAG_STORED) && troop.column == column && troop.row == row;
    if (game.GetRuleOption(RULE_STOWAGE) != 0 && !storedHere && !building->HasFreeSlot()) {
        return;
    }
    // With the found flag set, only a strictly shorter route continues, so the first of equally
    // near buildings stays. The start value -1 reads as the largest unsigned number and lets the
    // first one through.
    if (m_found == 1 && static_cast<uint32_t>(route) >= static_cast<uint32_t>(m_spareB)) {
        return;
    }
    if (checkFlag == 1) {
        // The occupancy check depends on the rule: under stowage the building must be able to host
        // the unit class, otherwise the hex's layer must be free of other troops.
        if (game.GetRuleOption(RULE_STOWAGE) != 0) {
            if (!building->CanHost(camp, m_unitClass)) {
                return;
            }
        } else if (game.IsSlotOtherTroop(column, row, m_weapon->GetDomain(), m_owner,
                                         m_troopIndex)) {
            return;
        }
    }
    const int extra = BuildingIndexAt(column, row) + 1;
    if (m_found == 1) {
        m_spareB = route;
        // The single result is overwritten in place to keep the list at one entry. On the first
        // hit the list is still empty, so control falls through to AddResult.
        if (Results().GetCount() > 0) {
            Results()[0] = KVWCScanResult{KVWCScanResult::Pack(column, row), route, extra};
            return;
        }
    }
    AddResult(column, row, route, extra);
}

int KVWCRepairBuildingFinder::Finish()
{
    SortByScoreAscending();
    return 0;
}

KVWCResupplyBuildingFinder::KVWCResupplyBuildingFinder(int owner, int troop, int limit,
                                                       KVWCRouteSearch* search)
    : KVWCTroopRouteScanner(owner, troop, limit, search),
      m_unitClass(m_weapon != nullptr ? m_weapon->GetUnitClass() : 0)
{
}

void KVWCResupplyBuildingFinder::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const int route = RouteDistance(column, row);
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    // An army base is accepted on its kind alone, without asking CanSupply, so neither camp nor
    // unit class is tested for it.
    if (route < 0 || building == nullptr ||
        (building->kind != TERRAIN_ARMY_BASE && !building->CanSupply(OwnerCamp(), m_unitClass))) {
        return;
    }
    AddResult(column, row, route, BuildingIndexAt(column, row) + 1);
}

int KVWCResupplyBuildingFinder::Finish()
{
    SortByScoreAscending();
    return 0;
}

void KVWCEnterableHexFinder::Visit(int column, int row)
{
    const int route = RouteDistance(column, row);
    // The route belongs to the bound troop, but the right to stand on the hex is tested for the
    // weapon handed to the constructor. That weapon is held by reference and must outlive the
    // finder.
    if (route >= 0 && m_enterer.CanRestAt(column, row, OwnerCamp())) {
        AddResult(column, row, route, 0);
    }
}

int KVWCEnterableHexFinder::Finish()
{
    SortByScoreAscending();
    return 0;
}

void KVWCMergePartnerFinder::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    KVWCStackSlot slot{};
    if (m_weapon == nullptr || RouteDistance(column, row) < 0 ||
        !game.GetStackSlot(column, row, m_weapon->GetDomain(), slot)) {
        return;
    }
    const KVWCTroop& partner = game.GetTroop(slot.owner, slot.index);
    // The partner must already have moved and be on the map, and CanMergeInto is asked with this
    // troop first, as the one that joins the partner.
    if (!partner.HasFlag(TROOP_FLAG_MOVED) || (partner.flags & TROOP_FLAGS_NOT_ON_MAP) != 0 ||
        !game.CanMergeInto(m_owner, m_troopIndex, slot.owner, slot.index)) {
        return;
    }
    const int sum = m_troop->CountMembers() + partner.CountMembers();
    // The merged troop may not exceed the weapon's member count. With a maximum of 10, 4 + 5 = 9
    // is accepted and 6 + 5 = 11 is not.
    if (sum >= 1 && sum <= m_weapon->members) {
        // Masking the owner to 16 bits keeps it from spilling into the index half. Index 3 with
        // owner 1 packs to 196608 + 1 = 196609.
        AddResult(column, row, sum,
                  static_cast<int32_t>((static_cast<uint32_t>(slot.index) << 16) |
                                       (static_cast<uint32_t>(slot.owner) & 0xFFFF)));
    }
}

int KVWCMergePartnerFinder::Finish()
{
    SortByScoreDescending();
    return 0;
}
