/// @file
/// The route search and its hex queue.
#include "rules/route_search.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <mutex>

#include "ai/ai_maps.h"
#include "ai/hex_ring_scanner.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/weapon_ranges.h"

// ---- Hex queue ----------------------------------------------------------------------------------

KVWCHexQueue::KVWCHexQueue() : m_entries(kInitialSize, KVWCHexPos{0, 0})
{
}

void KVWCHexQueue::Grow()
{
    // Unroll into a ring twice the size so that no waiting entry is overwritten.
    const int size = m_mask + 1;
    std::vector<KVWCHexPos> grown;
    grown.reserve(static_cast<size_t>(size) * 2);
    for (int i = m_read; i != m_write; i = (i + 1) & m_mask) {
        grown.push_back(m_entries[i]);
    }
    m_read = 0;
    m_write = static_cast<int>(grown.size());
    grown.resize(static_cast<size_t>(size) * 2, KVWCHexPos{0, 0});
    m_entries.swap(grown);
    m_mask = size * 2 - 1;
}

// ---- Maps shared over time ---------------------------------------------------------------------

struct KVWCRouteSearch::Maps {
    std::vector<Hex> hexes;
    uint16_t generation = 0;      ///< the stamp of the last computation that used the maps
    std::vector<int32_t> touched; ///< indices of the hexes the computation touched
    KVWCHexQueue queue;
    std::vector<int32_t> buckets[kCostBuckets]; ///< hexes waiting by cost modulo kCostBuckets
    // The marks of every troop, kept while what they were made from stays the same: searches
    // one after the other mostly see the same troops.
    std::vector<uint32_t> troopMarks;  ///< by hex
    std::vector<uint32_t> markBits;    ///< a bit by hex, set for the marked hexes
    std::vector<int32_t> markedHexes;  ///< the hexes whose troop marks are not 0
    std::vector<uint8_t> markedSurvey; ///< what the marks were made from, empty for none
    std::vector<uint8_t> survey;       ///< the same for the current computation

    /// Forgets every troop mark; the marks are sized for @p hexes.
    void ClearTroopMarks(size_t hexes)
    {
        if (troopMarks.size() != hexes) {
            troopMarks.assign(hexes, 0);
            markBits.assign((hexes + 31) / 32, 0);
            markedHexes.clear();
            return;
        }
        for (const int32_t i : markedHexes) {
            troopMarks[i] = 0;
            markBits[i >> 5] = 0;
        }
        markedHexes.clear();
    }
    void AddTroopMark(int i, uint32_t bits)
    {
        if (troopMarks[i] == 0) {
            markedHexes.push_back(i);
            markBits[i >> 5] |= 1u << (i & 31);
        }
        troopMarks[i] |= bits;
    }
};

/// Maps of ended searches, ready for the next ones. Searches run on the game thread and on the
/// window thread, so the pool is locked; a few maps are kept, the rest are freed. A computer
/// troop's row holds three searches and its actions a few more: fewer kept maps made the think
/// allocate and clear whole maps again and again.
class KVWCRouteMapPool {
public:
    static constexpr size_t kKept = 8;

    /// Maps for @p hexes hexes; for a search that marks troops, @p key is the start of its survey
    /// (KVWCRouteSearch::AppendMarkKey): the maps last marked for the same key are taken first, most
    /// often their marks are still the troops' as they stand.
    std::unique_ptr<KVWCRouteSearch::Maps> Take(size_t hexes, const std::vector<uint8_t>* key)
    {
        using Maps = KVWCRouteSearch::Maps;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The maps given back last first: what their computation touched may still be cached,
        // and searches one after the other touch much the same hexes.
        const auto take = [this](auto fits) -> std::unique_ptr<Maps> {
            for (auto it = m_idle.rbegin(); it != m_idle.rend(); ++it) {
                if (fits(**it)) {
                    std::unique_ptr<Maps> maps = std::move(*it);
                    m_idle.erase(std::next(it).base());
                    return maps;
                }
            }
            return nullptr;
        };
        std::unique_ptr<Maps> maps;
        if (key != nullptr) {
            maps = take([hexes, key](const Maps& idle) {
                return idle.hexes.size() == hexes && idle.markedSurvey.size() >= key->size() &&
                       std::equal(key->begin(), key->end(), idle.markedSurvey.begin());
            });
        }
        if (maps == nullptr) {
            maps = take([hexes](const Maps& idle) { return idle.hexes.size() == hexes; });
        }
        if (maps == nullptr) {
            maps = take([](const Maps&) { return true; });
        }
        return maps != nullptr ? std::move(maps) : std::make_unique<Maps>();
    }

    void Give(std::unique_ptr<KVWCRouteSearch::Maps> maps)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_idle.size() < kKept) {
            m_idle.push_back(std::move(maps));
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<KVWCRouteSearch::Maps>> m_idle;
};

namespace {

KVWCRouteMapPool& RouteMapPool()
{
    static KVWCRouteMapPool pool;
    return pool;
}

/// The side a move in direction @p d enters its neighbour by.
constexpr int kEntrySide[kHexSides] = {3, 4, 5, 0, 1, 2};

/// Marks the hexes of an interception range as threatened.
class KVWCThreatRingMarker : public KVWCHexRingScanner {
public:
    explicit KVWCThreatRingMarker(std::vector<int32_t>& hexes) : m_hexes(hexes) { }

protected:
    void Visit(int column, int row) override
    {
        m_hexes.push_back(column + row * g_game->GetMapWidth());
    }

private:
    std::vector<int32_t>& m_hexes;
};

} // namespace

// ---- Construction -------------------------------------------------------------------------------

KVWCRouteSearch::KVWCRouteSearch(int owner, int index)
    : m_owner(owner), m_camp(OwnerCamp(owner)), m_troop(index)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    m_originColumn = troop.column;
    m_originRow = troop.row;
    if (const KVWCWeapon* weapon = troop.GetWeapon()) {
        m_moveType = weapon->moveType;
        m_layer = weapon->GetDomain();
        m_targetClass = weapon->GetTargetClass();
        m_reconCap = g_game->GetRuleOption(RULE_RECON) != 0 ? weapon->GetMaxTargetRating() : 0;
    }
}

KVWCRouteSearch::KVWCRouteSearch(int owner, int column, int row, int moveType, int layer)
    : m_owner(owner),
      m_camp(OwnerCamp(owner)),
      m_moveType(moveType),
      m_layer(layer),
      m_targetClass(layer),
      m_originColumn(column),
      m_originRow(row)
{
}

KVWCRouteSearch::KVWCRouteSearch(KVWCRouteSearch&& other) noexcept = default;
KVWCRouteSearch& KVWCRouteSearch::operator=(KVWCRouteSearch&& other) noexcept = default;

KVWCRouteSearch::~KVWCRouteSearch()
{
    AbandonStoppedPass();
    StopWaiting();
    if (m_maps != nullptr) {
        RouteMapPool().Give(std::move(m_maps));
    }
}

int KVWCRouteSearch::PresenceShift() const
{
    return g_game->GetRuleOption(RULE_STACK) != 0 ? m_layer : 0;
}

uint32_t KVWCRouteSearch::GetFlags(int column, int row) const
{
    Settle();
    if (!IsInside(column, row) || m_hexes == nullptr) {
        return 0;
    }
    const Hex* hex = Touched(column, row);
    return hex != nullptr ? hex->flags : FreshHex(Index(column, row)).flags;
}

int KVWCRouteSearch::GetCost(int column, int row) const
{
    Settle();
    if (!IsInside(column, row) || m_hexes == nullptr) {
        return 0;
    }
    const Hex* touched = Touched(column, row);
    const Hex hex = touched != nullptr ? *touched : FreshHex(Index(column, row));
    return IsMineBlocked(hex.flags) ? 0 : hex.cost;
}

// ---- Compute ------------------------------------------------------------------------------------

namespace {

/// The searches of this thread that wait for their first query, oldest first; null while none
/// waits. A plain pointer, not a thread_local vector: MinGW frees a thread_local object's storage
/// before its destructor runs, so a vector's destructor frees a stale pointer when the thread
/// ends (the heap then breaks some time later, on any thread). The list is freed with its last
/// search.
thread_local std::vector<KVWCRouteSearch*>* t_waitingSearches = nullptr;

} // namespace

void KVWCRouteSearch::ComputeOnFirstUse(bool markStoppable)
{
    AbandonStoppedPass();
    m_siblings.Unlink(); // computed again, it no longer stands as its siblings do
    if (!m_waiting) {
        if (t_waitingSearches == nullptr) {
            t_waitingSearches = new std::vector<KVWCRouteSearch*>;
        }
        t_waitingSearches->push_back(this);
    }
    m_waiting = true;
    m_waitStoppable = markStoppable;
}

void KVWCRouteSearch::StopWaiting()
{
    if (!m_waiting) {
        return;
    }
    m_waiting = false;
    std::vector<KVWCRouteSearch*>& waiting = *t_waitingSearches;
    waiting.erase(std::find(waiting.begin(), waiting.end(), this));
    if (waiting.empty()) {
        delete t_waitingSearches;
        t_waitingSearches = nullptr;
    }
}

void KVWCRouteSearch::ComputeWaiting()
{
    const bool stoppable = m_waitStoppable;
    StopWaiting();
    if (m_stopped) {
        m_stopped = false;
        ContinuePass(0, nullptr);
        if (stoppable) {
            MarkStoppable(false);
        }
        return;
    }
    // A sibling whose pass was stopped goes on first, so that this one may take its answers as
    // it would have once that one was computed.
    for (KVWCRouteSearch* s = m_siblings.next; s != nullptr && s != this; s = s->m_siblings.next) {
        if (s->m_stopped) {
            s->Settle();
        }
    }
    for (KVWCRouteSearch* s = m_siblings.next; s != nullptr && s != this; s = s->m_siblings.next) {
        if (!s->m_waiting && s->AnswersAsTwinOf(*this)) {
            if (!TakeTwinAnswers(*s, stoppable) && stoppable) {
                MarkStoppable(false);
            }
            return;
        }
    }
    ComputeNow();
    if (stoppable) {
        MarkStoppable(false);
    }
}

void KVWCRouteSearch::ShareWork(KVWCRouteSearch& member, KVWCRouteSearch& other)
{
    other.m_siblings.Unlink();
    if (&member == &other || !member.m_waiting || !other.m_waiting) {
        return;
    }
    SiblingLink& first = member.m_siblings;
    if (first.next == nullptr) {
        first.next = first.prev = &other;
        other.m_siblings.next = other.m_siblings.prev = &member;
        return;
    }
    other.m_siblings.next = first.next;
    other.m_siblings.prev = &member;
    first.next->m_siblings.prev = &other;
    first.next = &other;
}

void KVWCRouteSearch::SiblingLink::Unlink()
{
    if (next == nullptr) {
        return;
    }
    if (next == prev) {
        next->m_siblings.next = next->m_siblings.prev = nullptr; // it was the last other one
    } else {
        prev->m_siblings.next = next;
        next->m_siblings.prev = prev;
    }
    next = prev = nullptr;
}

bool KVWCRouteSearch::TakePlainFirstPass()
{
    // A computed sibling that refused no hex and stopped at none found the cheapest costs over
    // the costs and sides alone. Where this search fills each of the hexes that one touched with
    // the same cost and sides and refuses or stops at none of them, its first pass reaches the
    // same hexes at the same costs: only the flags differ, and they are filled here.
    if (!IsInside(m_originColumn, m_originRow) || IsInside(targetColumn, targetRow)) {
        return false;
    }
    const KVWCRouteSearch* plain = nullptr;
    for (const KVWCRouteSearch* s = m_siblings.next; s != nullptr && s != this;
         s = s->m_siblings.next) {
        if (!s->m_waiting && s->m_maps != nullptr && s->m_passRun[0] &&
            s->m_originColumn == m_originColumn && s->m_originRow == m_originRow &&
            s->movementPoints == movementPoints && !s->IsInside(s->targetColumn, s->targetRow) &&
            s->m_width == m_width && s->m_height == m_height &&
            (s->m_touchedFlags & (s->RefusedBits(0) | ROUTE_ZOC_STOP)) == 0) {
            plain = s;
            break;
        }
    }
    if (plain == nullptr) {
        return false;
    }
    const uint32_t stops = RefusedBits(0) | ROUTE_ZOC_STOP;
    const std::vector<int32_t>& touched = plain->m_maps->touched;
    for (size_t k = 0; k < touched.size(); ++k) {
        const int32_t i = touched[k];
        Hex& hex = Touch(i);
        const Hex& other = plain->m_hexes[i];
        if ((hex.flags & stops) != 0 || hex.cost != other.cost || hex.sides != other.sides) {
            // The hexes filled so far stay filled for the pass, unreached as yet.
            for (size_t taken = 0; taken < k; ++taken) {
                m_hexes[touched[taken]].distance[0] = -1;
            }
            return false;
        }
        hex.distance[0] = other.distance[0];
    }
    m_passRun[0] = true;
    return true;
}

bool KVWCRouteSearch::IsFilteredOut(int i) const
{
    return mode == 0 && computerFilter == 1 &&
           (m_aiMaps == nullptr || !m_aiMaps->IsInMovementSet(i % m_width, i / m_width));
}



bool KVWCRouteSearch::AnswersAsTwinOf(const KVWCRouteSearch& other) const
{
    if (m_maps == nullptr || m_owner != other.m_owner || m_troop != other.m_troop ||
        m_moveType != other.m_moveType || m_originColumn != other.m_originColumn ||
        m_originRow != other.m_originRow || movementPoints != other.movementPoints ||
        mode != other.mode || markTroops != other.markTroops ||
        spareTarget != other.spareTarget || secondPass != other.secondPass ||
        minesBlock != other.minesBlock || targetColumn != other.targetColumn ||
        targetRow != other.targetRow || m_width != g_game->GetMapWidth() ||
        m_height != g_game->GetMapHeight()) {
        return false;
    }
    // Twins differ only by the filter: its closed hexes are the only hexes whose fill differs,
    // so a computation in which neither closes a hex it touched is the same for both.
    if (computerFilter == 1 && m_filterClosed) {
        return false;
    }
    if (other.mode == 0 && other.computerFilter == 1 && computerFilter == 0) {
        for (const int32_t i : m_maps->touched) {
            if (m_aiMaps == nullptr || !m_aiMaps->IsInMovementSet(i % m_width, i / m_width)) {
                return false;
            }
        }
    }
    return true;
}

bool KVWCRouteSearch::TakeTwinAnswers(const KVWCRouteSearch& twin, bool markStoppable)
{
    BeginComputation();
    PrepareCellRules();
    Maps& maps = *m_maps;
    const Maps& from = *twin.m_maps;
    if (twin.m_troopMarks != nullptr) {
        // The twin's troop marks, made from what it surveyed: they become these maps' marks,
        // unless these were made from the same survey (the pool hands out such maps first).
        if (maps.troopMarks.size() != maps.hexes.size() || maps.markedSurvey != from.markedSurvey) {
            maps.ClearTroopMarks(maps.hexes.size());
            for (const int32_t i : from.markedHexes) {
                maps.AddTroopMark(i, from.troopMarks[i]);
            }
            maps.markedSurvey = from.markedSurvey;
        }
        m_troopMarks = maps.troopMarks.data();
        m_troopMarkBits = maps.markBits.data();
        m_searcherHex = twin.m_searcherHex;
        m_searcherHexMarks = twin.m_searcherHexMarks;
        m_formerHex = twin.m_formerHex;
        m_formerHexMarks = twin.m_formerHexMarks;
    }
    // Stoppable bits come along only when they were marked as this search wants them.
    const bool keepStoppable = markStoppable && twin.m_stoppable == STOPPABLE_MARKED;
    const uint32_t kept = keepStoppable ? ~0u : ~static_cast<uint32_t>(ROUTE_STOPPABLE);
    maps.touched = from.touched;
    for (const int32_t i : maps.touched) {
        Hex& hex = m_hexes[i];
        hex = twin.m_hexes[i];
        hex.flags &= kept;
        hex.stamp = m_generation;
    }
    m_touchedFlags = twin.m_touchedFlags;
    m_limit = twin.m_limit;
    m_passRun[0] = twin.m_passRun[0];
    m_passRun[1] = twin.m_passRun[1];
    m_stoppable = keepStoppable ? STOPPABLE_MARKED : STOPPABLE_NONE;
    return keepStoppable;
}

void KVWCRouteSearch::SettleWaiting()
{
    while (t_waitingSearches != nullptr) {
        t_waitingSearches->front()->Settle();
    }
}

void KVWCRouteSearch::Compute()
{
    StopWaiting();
    m_siblings.Unlink();
    ComputeNow();
}

void KVWCRouteSearch::BeginComputation()
{
    AbandonStoppedPass();
    const KVWCGame& game = *g_game;
    m_width = game.GetMapWidth();
    m_height = game.GetMapHeight();
    const size_t hexes = static_cast<size_t>(m_width) * m_height;
    if (m_maps == nullptr) {
        std::vector<uint8_t> key;
        if (markTroops == 1) {
            AppendMarkKey(key);
        }
        m_maps = RouteMapPool().Take(hexes, markTroops == 1 ? &key : nullptr);
    }
    Maps& maps = *m_maps;
    if (maps.hexes.size() != hexes) {
        maps.hexes.assign(hexes, Hex{});
        maps.generation = 0;
    }
    if (++maps.generation == 0) {
        // The stamps wrapped: forget every one of them.
        for (Hex& hex : maps.hexes) {
            hex.stamp = 0;
        }
        maps.generation = 1;
    }
    m_hexes = maps.hexes.data();
    m_generation = maps.generation;
    maps.touched.clear();
    m_touchedFlags = 0;
    m_filterClosed = false;
    m_stoppable = STOPPABLE_NONE;
    m_passRun[0] = m_passRun[1] = false;
    m_troopMarks = nullptr;
    m_troopMarkBits = nullptr;
    m_searcherHex = -1;
    m_formerHex = -1;
}

void KVWCRouteSearch::PrepareComputation()
{
    BeginComputation();
    if (markTroops == 1) {
        PrepareTroopMarks(); // before any hex is filled: the fill takes the marks in
    }
    PrepareCellRules();
    if (IsInside(m_originColumn, m_originRow)) {
        Touch(Index(m_originColumn, m_originRow)).flags |= ROUTE_ORIGIN;
    }
    ApplyBuildings();
    m_limit = movementPoints; // once: a target reached in the first pass bounds the second
}

void KVWCRouteSearch::ComputeNow()
{
    PrepareComputation();
    if (!TakePlainFirstPass()) {
        RunPass(0);
    }
    if (secondPass == 1) {
        RunSecondPass();
    }
}

void KVWCRouteSearch::PrepareCellRules()
{
    const KVWCGame& game = *g_game;
    m_cells = &game.GetTerrainCell(0, 0);
    m_occupancy = &game.GetOccupancyCell(0, 0);
    m_aiMaps = game.GetAiMaps();
    // Entering costs by road and effective terrain id, asked of the terrain data when needed.
    std::fill(&m_costOf[0][0], &m_costOf[0][0] + 2 * 256, static_cast<int16_t>(-1));
    // Hexes marked for the layer in the cells' deployment marks count as threatened.
    m_deployThreatBit =
        markTroops == 1 && m_layer >= 0 && m_layer < 8 ? static_cast<uint8_t>(1 << m_layer) : 0;
    m_mineKind = 0;
    if ((secondPass == 1 || minesBlock == 1) && IsCamp(m_camp)) {
        m_mineKind = m_layer == LAYER_GROUND ? 1 : m_layer == LAYER_SEA ? 2 : 0;
    }
}

uint8_t KVWCRouteSearch::LookUpEnteringCost(int road, int terrain) const
{
    int16_t& cost = m_costOf[road][terrain];
    if (cost < 0) {
        int value = 0;
        if (mode == 1) {
            switch (terrain) {
            case TERRAIN_SEA:
            case TERRAIN_OPEN_SEA:
            case TERRAIN_PORT:
            case TERRAIN_NAVAL_PORT:
            case TERRAIN_BRIDGE:
                value = 1;
                break;
            default:
                break;
            }
        } else {
            value = g_game->GetMoveCostOf(terrain, static_cast<uint8_t>(road), 0, m_moveType);
        }
        cost = static_cast<int16_t>(std::clamp(value, 0, 255));
    }
    return static_cast<uint8_t>(cost);
}

uint8_t KVWCRouteSearch::ClosedSides(int i) const
{
    const KVWCTerrainCell& cell = m_cells[i];
    if ((cell.sides[0] | cell.sides[1] | cell.sides[2]) == 0) {
        return 0; // no side that can be closed
    }
    const uint8_t closed = m_occupancy[i].closedSides;
    if (closed == 0) {
        return 0;
    }
    uint8_t sides = 0;
    for (int side = 0; side < kHexSides; ++side) {
        if ((closed >> side & 1) != 0 && cell.GetDirectionNibble(side) == SIDE_FIELD_CLOSABLE) {
            sides = static_cast<uint8_t>(sides | 1 << side);
        }
    }
    return sides;
}

KVWCRouteSearch::Hex KVWCRouteSearch::FreshHex(int i) const
{
    const KVWCTerrainCell& cell = m_cells[i];
    Hex hex{};
    hex.distance[0] = hex.distance[1] = -1;
    hex.stamp = m_generation;
    const int terrain =
        cell.HasRiver() ? g_game->GetEffectiveTerrainIndex(cell.terrain, cell.river) : cell.terrain;
    if (terrain >= 0 && terrain < 256) {
        hex.cost = EnteringCost(cell.road != 0 ? 1 : 0, terrain);
    }
    if (IsFilteredOut(i)) {
        hex.cost = 0;
    }
    const bool closable = (cell.sides[0] | cell.sides[1] | cell.sides[2]) != 0;
    hex.sides = closable ? static_cast<uint8_t>(0xFF & ~ClosedSides(i)) : uint8_t{0xFF};
    hex.flags |= TroopMarksAt(i);
    if (((cell.deployMark | cell.deployMark2) & m_deployThreatBit) != 0) {
        hex.flags |= ROUTE_THREAT;
    }
    if (m_mineKind != 0 && cell.mineKind == m_mineKind && cell.mineCount > 0 &&
        ((cell.minesKnown >> m_camp) & 1) != 0) {
        hex.flags |= ROUTE_KNOWN_MINES;
    }
    return hex;
}

void KVWCRouteSearch::FillHex(Hex& hex, int i)
{
    hex = FreshHex(i);
    if (hex.cost == 0 && computerFilter == 1) {
        m_filterClosed = m_filterClosed || IsFilteredOut(i); // perhaps closed already
    }
    m_touchedFlags |= hex.flags;
    m_maps->touched.push_back(i);
}

void KVWCRouteSearch::ApplyBuildings()
{
    const KVWCGame& game = *g_game;
    bool ground = false;
    bool sea = false;
    if (m_troop >= 0) {
        if (const KVWCWeapon* weapon = game.GetTroop(m_owner, m_troop).GetWeapon()) {
            ground = weapon->GetDomain() == LAYER_GROUND && weapon->GetMoveGroup() != 3;
            sea = weapon->GetDomain() == LAYER_SEA || weapon->GetDomain() == LAYER_UNDERSEA;
        }
    }
    if (ground || sea) {
        for (int b = 0; b < game.GetBuildingCount(); ++b) {
            const KVWCBuilding& building = game.GetBuilding(b);
            if (!IsInside(building.column, building.row)) {
                continue;
            }
            const KVWCTerrain* kind = game.GetTerrain(building.kind);
            const int category = kind != nullptr ? kind->kind : -1;
            const bool hostile =
                building.owner != 0 && !game.IsFriendlyCamp(m_camp, building.owner - 1);
            const bool closed =
                category == TERRAIN_KIND_BRIDGE
                    ? (ground && (!building.IsIntact() || hostile)) || (sea && hostile)
                    : (category == TERRAIN_KIND_DAM || category == TERRAIN_KIND_TUNNEL) && ground &&
                          !building.IsIntact();
            if (closed) {
                Touch(Index(building.column, building.row)).cost = 0;
            }
        }
    }
    if (m_layer != LAYER_GROUND) {
        return;
    }
    // Bridges and laid roads are entered and left only along their road.
    for (int b = 0; b < game.GetBuildingCount(); ++b) {
        const KVWCBuilding& building = game.GetBuilding(b);
        const KVWCTerrain* kind = game.GetTerrain(building.kind);
        if (kind == nullptr || kind->kind != TERRAIN_KIND_BRIDGE ||
            !IsInside(building.column, building.row)) {
            continue;
        }
        const int i = Index(building.column, building.row);
        Hex& hex = Touch(i);
        if (hex.cost != 0) {
            hex.sides = static_cast<uint8_t>(game.GetBuildingRoadMask(b) & ~ClosedSides(i));
        }
    }
    for (const KVWCMarker12& marker : g_game->GetRoadMarkers()) {
        if (!IsInside(marker.column, marker.row)) {
            continue;
        }
        const int i = Index(marker.column, marker.row);
        Hex& hex = Touch(i);
        if (hex.cost != 0) {
            hex.sides = static_cast<uint8_t>(game.GetCellRoadMask(marker.column, marker.row) &
                                             ~ClosedSides(i));
        }
    }
}

namespace {

/// Calls @p mark (owner) for each owner code whose troops are marked, in marking order.
template <class Mark>
void ForEachMarkedOwner(const KVWCGame& game, Mark mark)
{
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game.GetCamp(camp).IsInPlay()) {
            mark(camp);
            mark(OWNER_SECOND + camp);
        }
    }
    mark(OWNER_CIVILIAN);
}

/// Presence bits of own troops in every layer.
constexpr uint32_t kOwnPresence = ROUTE_OWN | (ROUTE_ALLY_LAYER - ROUTE_OWN_LAYER);

/// What the marks take of one troop: its state word; weapon, place, pack, ammunition, flags
/// and fatigue (the record from the weapon id to the cargo); where it is carried, whose jamming
/// it is under, and under fog the terrain it stands on.
struct TroopFacts {
    uint8_t state[2];
    uint8_t record[offsetof(KVWCTroop, cargo) - offsetof(KVWCTroop, weaponId)];
    uint16_t carrier;
    uint16_t terrain;
    uint8_t jammed;
};

template <class T>
void Append(std::vector<uint8_t>& bytes, const T& value)
{
    const auto* first = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}

} // namespace

void KVWCRouteSearch::AppendMarkKey(std::vector<uint8_t>& survey) const
{
    for (const int32_t value : {m_camp, m_layer, m_targetClass, m_reconCap, m_width, m_height}) {
        Append(survey, value);
    }
}

bool KVWCRouteSearch::IsMarkable(const KVWCTroop& troop) const
{
    return troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) &&
           (troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0 && IsInside(troop.column, troop.row) &&
           !(spareTarget == 1 && troop.column == targetColumn && troop.row == targetRow);
}

void KVWCRouteSearch::PrepareTroopMarks()
{
    Maps& maps = *m_maps;
    const size_t hexes = maps.hexes.size();
    SurveyTroops(maps.survey);
    if (maps.troopMarks.size() != hexes) {
        maps.markedSurvey.clear();
    }
    if (maps.markedSurvey.empty() ||
        (maps.survey != maps.markedSurvey && !TakeMarksOfFormerSelf())) {
        maps.ClearTroopMarks(hexes);
        MarkTroops();
        maps.markedSurvey.swap(maps.survey);
    }
    m_troopMarks = maps.troopMarks.data();
    m_troopMarkBits = maps.markBits.data();
    if (m_searcherHex >= 0) {
        // The marks hold the searching troop too; on its hex only the other own troops count.
        m_searcherHexMarks |= maps.troopMarks[m_searcherHex] & ~kOwnPresence;
    }
}

bool KVWCRouteSearch::TakeMarksOfFormerSelf()
{
    // Marks made while only the searching troop stood otherwise hold it where it stood: they
    // serve with that hex's own troops worked out again, as on the troop's own hex. Without fog
    // and a target only: the troop's place then changes nothing else of the marks.
    const Maps& maps = *m_maps;
    const std::vector<uint8_t>& now = maps.survey;
    const std::vector<uint8_t>& then = maps.markedSurvey;
    const size_t at = m_searcherFacts;
    const size_t end = at + sizeof(TroopFacts);
    if (at == kNoFacts || g_game->GetRuleOption(RULE_RECON) != 0 ||
        IsInside(targetColumn, targetRow) || now.size() != then.size() ||
        !std::equal(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(at), then.begin()) ||
        !std::equal(now.begin() + static_cast<std::ptrdiff_t>(end), now.end(),
                    then.begin() + static_cast<std::ptrdiff_t>(end))) {
        return false;
    }
    const KVWCGame& game = *g_game;
    TroopFacts facts{};
    std::memcpy(&facts, then.data() + at, sizeof facts);
    KVWCTroop former = game.GetTroop(m_owner, m_troop);
    former.stateLow = facts.state[0];
    former.stateHigh = facts.state[1];
    std::memcpy(&former.weaponId, facts.record, sizeof facts.record);
    former.carrierIndex = facts.carrier;
    former.sightSuppression = facts.jammed;
    if (!IsMarkable(former) || Index(former.column, former.row) == m_searcherHex) {
        return true; // unmarked then, or on the hex set apart already
    }
    m_formerHex = Index(former.column, former.row);
    m_formerHexMarks = OwnPresenceAt(m_formerHex) | (maps.troopMarks[m_formerHex] & ~kOwnPresence);
    return true;
}

uint32_t KVWCRouteSearch::OwnPresenceAt(int hex) const
{
    const KVWCGame& game = *g_game;
    uint32_t marks = 0;
    ForEachMarkedOwner(game, [&](int owner) {
        for (int i = 0; i < game.GetTroopCount(owner); ++i) {
            marks |= OwnPresenceOf(owner, i, hex);
        }
    });
    return marks;
}

uint32_t KVWCRouteSearch::OwnPresenceOf(int owner, int index, int hex) const
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    if (OwnerCamp(owner) != m_camp || (owner == m_owner && index == m_troop) ||
        !IsMarkable(troop) || Index(troop.column, troop.row) != hex) {
        return 0;
    }
    const KVWCWeapon* weapon = troop.GetWeapon();
    const int domain =
        weapon != nullptr && g_game->GetRuleOption(RULE_STACK) != 0 ? weapon->GetDomain() : 0;
    return ROUTE_OWN | ROUTE_OWN_LAYER << domain;
}

void KVWCRouteSearch::SurveyTroops(std::vector<uint8_t>& survey)
{
    const KVWCGame& game = *g_game;
    survey.clear();
    AppendMarkKey(survey);
    Append(survey, game.ruleBlock.options);
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        Append(survey, record.participation);
        Append(survey, record.inPlay);
        Append(survey, record.allianceMask);
    }
    Append(survey, game.GetCivilianRelations());
    // Under fog what a camp sees comes from the sight map, and hidden troops show near
    // spotters: the troops' and the buildings' places then count, the searching troop's too.
    const bool fog = game.GetRuleOption(RULE_RECON) != 0;
    const KVWCSightMap* sight = game.FindSightMap();
    Append(survey, fog && sight != nullptr ? sight->GetRevision() : uint64_t{0});
    if (fog) {
        for (int b = 0; b < game.GetBuildingCount(); ++b) {
            Append(survey, game.GetBuilding(b));
        }
    }
    const KVWCTroop* searcher = m_troop >= 0 ? &game.GetTroop(m_owner, m_troop) : nullptr;
    m_searcherHex = searcher != nullptr && IsMarkable(*searcher)
                        ? Index(searcher->column, searcher->row)
                        : -1;
    m_searcherHexMarks = 0;
    m_searcherFacts = kNoFacts;
    bool targetTaken = false;
    ForEachMarkedOwner(game, [&](int owner) {
        const int count = game.GetTroopCount(owner);
        Append(survey, owner);
        Append(survey, count);
        const bool own = OwnerCamp(owner) == m_camp;
        size_t at = survey.size();
        survey.resize(at + sizeof(TroopFacts) * static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const KVWCTroop& troop = game.GetTroop(owner, i);
            const bool searching = &troop == searcher;
            // The searching troop counts too: the marks hold it where it stood when they were
            // made, and it is set apart only on the hex it stands on now.
            TroopFacts facts{};
            facts.state[0] = troop.stateLow;
            facts.state[1] = troop.stateHigh;
            std::memcpy(facts.record, &troop.weaponId, sizeof facts.record);
            facts.carrier = troop.carrierIndex;
            facts.jammed = troop.sightSuppression;
            if (fog && IsInside(troop.column, troop.row)) {
                facts.terrain =
                    static_cast<uint16_t>(game.GetEffectiveTerrain(troop.column, troop.row));
            }
            std::memcpy(survey.data() + at, &facts, sizeof facts);
            if (searching) {
                m_searcherFacts = at;
            }
            at += sizeof facts;
            targetTaken = targetTaken || (troop.column == targetColumn && troop.row == targetRow);
            if (own && m_searcherHex >= 0) {
                m_searcherHexMarks |= OwnPresenceOf(owner, i, m_searcherHex);
            }
        }
    });
    // Troops on the target are spared: the target counts where a troop stands on it.
    const bool spared = spareTarget == 1 && targetTaken;
    Append(survey, spared ? targetColumn : -1);
    Append(survey, spared ? targetRow : -1);
}

void KVWCRouteSearch::MarkTroops()
{
    ForEachMarkedOwner(*g_game, [this](int owner) { MarkTroopsOf(owner); });
}

void KVWCRouteSearch::MarkTroopsOf(int owner)
{
    KVWCGame& game = *g_game;
    const int camp = OwnerCamp(owner);
    const bool stacking = game.GetRuleOption(RULE_STACK) != 0;
    uint32_t relation = ROUTE_ENEMY;
    uint32_t layerBit = ROUTE_ENEMY_LAYER;
    if (camp == m_camp) {
        relation = ROUTE_OWN;
        layerBit = ROUTE_OWN_LAYER;
    } else if (game.IsFriendlyCamp(m_camp, camp)) {
        relation = ROUTE_ALLY;
        layerBit = ROUTE_ALLY_LAYER;
    }
    const bool enemy = relation == ROUTE_ENEMY;
    const bool zocRule = game.GetRuleOption(RULE_ZOC) != 0;
    const bool zocNeedsWeapon = game.GetRuleOption(RULE_ZOC_NEEDS_WEAPON) != 0;
    const bool intercept = game.GetRuleOption(RULE_INTERCEPT) != 0;
    std::vector<int32_t> ring;
    Maps& maps = *m_maps;
    auto mark = [&maps](int i, uint32_t bits) { maps.AddTroopMark(i, bits); };
    const int count = game.GetTroopCount(owner);
    for (int i = 0; i < count; ++i) {
        const KVWCTroop& troop = game.GetTroop(owner, i);
        if (!IsMarkable(troop)) {
            continue;
        }
        if (enemy && !game.CanCampSeeTroop(m_camp, owner, i)) {
            continue;
        }
        const KVWCWeapon* weapon = troop.GetWeapon();
        const int domain = weapon != nullptr ? weapon->GetDomain() : 0;
        mark(Index(troop.column, troop.row), relation | (layerBit << (stacking ? domain : 0)));
        if (!enemy || owner >= OWNER_SECOND) {
            continue;
        }
        const bool zoc = zocRule && (!zocNeedsWeapon || troop.CanAttackClass(m_targetClass));
        for (int side = 0; side < kHexSides; ++side) {
            const int column = troop.column + kHexColumnStep[troop.row & 1][side];
            const int row = troop.row + kHexRowStep[side];
            if (IsInside(column, row)) {
                mark(Index(column, row), zoc ? ROUTE_ZOC_STOP : ROUTE_NEAR_ENEMY);
            }
        }
        if (zoc && stacking) {
            mark(Index(troop.column, troop.row), ROUTE_ZOC_STOP);
        }
        if (intercept && weapon != nullptr && m_layer >= 0 && m_layer < LAYER_COUNT &&
            weapon->ratings2[m_layer] > 0) {
            bool adjacent = false;
            int reach = GetMaxWeaponRange(owner, i, m_layer, &adjacent);
            reach = std::min<int>(reach, weapon->ratings2[m_layer]);
            if (m_reconCap > 0 && m_reconCap < reach) {
                reach = m_reconCap;
            }
            if (reach > 0) {
                ring.clear();
                KVWCThreatRingMarker marker(ring);
                marker.SetMinimumRing(adjacent ? 0 : 2);
                marker.Scan(troop.column, troop.row, reach);
                for (int32_t h : ring) {
                    mark(h, ROUTE_THREAT);
                }
            }
        }
    }
}

template <class Expand>
void KVWCRouteSearch::Relax(int column, int row, int pass, uint32_t refused, Expand expand)
{
    static const int kOrder[kHexSides] = {0, 3, 5, 1, 4, 2};
    const Hex& from = m_hexes[Index(column, row)];
    const int d = from.distance[pass];
    const uint8_t exits = from.sides;
    const int8_t* columnStep = kHexColumnStep[row & 1];
    for (int dir : kOrder) {
        if (((exits >> dir) & 1) == 0) {
            continue;
        }
        const int c = column + columnStep[dir];
        const int r = row + kHexRowStep[dir];
        if (!IsInside(c, r)) {
            continue;
        }
        const int i = Index(c, r);
        Hex& n = Touch(i);
        if ((n.flags & refused) != 0 || ((n.sides >> kEntrySide[dir]) & 1) == 0 || n.cost == 0) {
            continue;
        }
        const int a = d + n.cost;
        if (a > m_limit || (n.distance[pass] >= 0 && a >= n.distance[pass])) {
            continue;
        }
        n.distance[pass] = a;
        if (c == targetColumn && r == targetRow) {
            m_limit = a;
        }
        if (a < m_limit && (n.flags & ROUTE_ZOC_STOP) == 0) {
            expand(c, r, i, a);
        }
    }
}

uint32_t KVWCRouteSearch::RefusedBits(int pass) const
{
    // An enemy that blocks, and in the second pass threats and known mines; known mines also
    // when they block.
    uint32_t refused =
        g_game->GetRuleOption(RULE_STACK) != 0 ? ROUTE_ENEMY_LAYER << m_layer : ROUTE_ENEMY;
    if (pass == 1) {
        refused |= ROUTE_THREAT | ROUTE_KNOWN_MINES;
    }
    if (minesBlock == 1) {
        refused |= ROUTE_KNOWN_MINES;
    }
    return refused;
}

void KVWCRouteSearch::RunSecondPass()
{
    // Without a target both passes have the budget as their limit. Where no hex the first pass
    // touched holds a bit that only the second refuses, the second reaches the same hexes at the
    // same costs: most searches meet no threat and no known mine.
    const uint32_t added = RefusedBits(1) & ~RefusedBits(0);
    if (IsInside(targetColumn, targetRow) || (m_touchedFlags & added) != 0) {
        RunPass(1);
        return;
    }
    m_passRun[1] = true;
    for (const int32_t i : m_maps->touched) {
        m_hexes[i].distance[1] = m_hexes[i].distance[0];
    }
}

void KVWCRouteSearch::RunPass(int pass)
{
    m_passRun[pass] = true;
    if (!IsInside(m_originColumn, m_originRow)) {
        return;
    }
    // A neighbour is refused for any of these bits.
    const uint32_t refused = RefusedBits(pass);
    const int origin = Index(m_originColumn, m_originRow);
    Touch(origin).distance[pass] = 0;

    if (IsInside(targetColumn, targetRow)) {
        // The target lowers the limit when it is reached, so what else is reached depends on
        // the order of the queue: follow it literally.
        KVWCHexQueue& queue = m_maps->queue;
        queue.Clear();
        queue.Push(m_originColumn, m_originRow);
        while (!queue.IsEmpty()) {
            const KVWCHexPos h = queue.Front();
            queue.Pop();
            Relax(h.column, h.row, pass, refused,
                  [&queue](int column, int row, int, int) { queue.Push(column, row); });
        }
        return;
    }
    // Without a target the limit stays, and every order of relaxing gives the cheapest costs:
    // take the hexes cheapest first from buckets by cost, so that each is expanded once. Costs
    // are below 256, so the buckets taken round hold every waiting cost.
    m_maps->buckets[0].push_back(origin);
    m_passCost = 0;
    m_passWaiting = 1;
    ContinuePass(pass, nullptr);
}

bool KVWCRouteSearch::ContinuePass(int pass, const std::vector<int32_t>* stops)
{
    const uint32_t refused = RefusedBits(pass);
    std::vector<int32_t>* buckets = m_maps->buckets;
    long waiting = m_passWaiting;
    int d = m_passCost;
    // Every step costs at least 1: once the bucket of cost d is next, no hex that costs d or
    // less gets cheaper.
    const auto settled = [this, pass, &d](int32_t i) {
        const Hex& hex = m_hexes[i];
        return hex.stamp == m_generation && hex.distance[pass] >= 0 && hex.distance[pass] <= d;
    };
    for (; waiting > 0; ++d) {
        if (stops != nullptr && std::any_of(stops->begin(), stops->end(), settled)) {
            m_passWaiting = waiting;
            m_passCost = d;
            return true;
        }
        std::vector<int32_t>& bucket = buckets[d & (kCostBuckets - 1)];
        for (size_t k = 0; k < bucket.size(); ++k) {
            const int i = bucket[k];
            --waiting;
            if (m_hexes[i].distance[pass] != d) {
                continue; // improved since
            }
            Relax(i % m_width, i / m_width, pass, refused,
                  [buckets, &waiting](int, int, int n, int a) {
                      buckets[a & (kCostBuckets - 1)].push_back(n);
                      ++waiting;
                  });
        }
        bucket.clear();
    }
    m_passWaiting = 0;
    m_passCost = d;
    return false;
}

void KVWCRouteSearch::AbandonStoppedPass()
{
    if (!m_stopped) {
        return;
    }
    m_stopped = false;
    for (std::vector<int32_t>& bucket : m_maps->buckets) {
        bucket.clear();
    }
}

bool KVWCRouteSearch::HasTargetOnMap() const
{
    // The game's map, since the search's own size is set only when it is computed.
    const KVWCGame& game = *g_game;
    return targetColumn >= 0 && targetRow >= 0 && targetColumn < game.GetMapWidth() &&
           targetRow < game.GetMapHeight();
}

int KVWCRouteSearch::FindNearestReached(const std::vector<KVWCHexPos>& goals) const
{
    const bool target = HasTargetOnMap();
    if (!m_waiting || m_stopped || secondPass == 1 || target) {
        Settle();
        return NearestReached(goals);
    }
    auto& self = const_cast<KVWCRouteSearch&>(*this);
    self.PrepareComputation();
    self.m_passRun[0] = true;
    if (!IsInside(m_originColumn, m_originRow)) {
        self.m_passWaiting = 0;
        self.m_stopped = true; // with nothing waiting: it ends when it goes on
        return -1;
    }
    std::vector<int32_t> stops;
    for (const KVWCHexPos& goal : goals) {
        if (IsInside(goal.column, goal.row)) {
            stops.push_back(Index(goal.column, goal.row));
        }
    }
    const int origin = Index(m_originColumn, m_originRow);
    self.Touch(origin).distance[0] = 0;
    self.m_maps->buckets[0].push_back(origin);
    self.m_passCost = 0;
    self.m_passWaiting = 1;
    // Stopped or not, it goes on from here when asked anything else (with nothing waiting when
    // the pass ran to its end). The goals settled first cost the same, and every other one more.
    self.ContinuePass(0, &stops);
    self.m_stopped = true;
    return NearestReached(goals);
}

int KVWCRouteSearch::NearestReached(const std::vector<KVWCHexPos>& goals) const
{
    int nearest = -1;
    int cost = -1;
    for (size_t k = 0; k < goals.size(); ++k) {
        const Hex* hex = Touched(goals[k].column, goals[k].row);
        if (hex == nullptr || !m_passRun[0]) {
            continue;
        }
        const int safe = m_passRun[1] ? hex->distance[1] : -1;
        const int d = safe >= 0 ? safe : hex->distance[0];
        if (d >= 0 && (cost < 0 || d < cost)) {
            nearest = static_cast<int>(k);
            cost = d;
        }
    }
    return nearest;
}

namespace {

/// A goal of ComputeDistancesTo whose cost no pass has found yet.
constexpr int kUnsettledGoal = -2;

} // namespace

void KVWCRouteSearch::ComputeDistancesTo(const std::vector<KVWCHexPos>& goals,
                                         std::vector<int>& distances)
{
    StopWaiting();
    m_siblings.Unlink();
    const bool target = HasTargetOnMap();
    if (secondPass == 1 || target) {
        // A target bounds the pass in the order of its queue, and the second pass's costs come
        // first where it reached a hex: an aimed pass follows neither.
        ComputeNow();
        distances.clear();
        for (const KVWCHexPos& goal : goals) {
            distances.push_back(GetDistance(goal.column, goal.row));
        }
        return;
    }
    PrepareComputation();
    // Goals near the first one still unsettled share its pass: the hexes toward them are much
    // the same, and a bound shared by several is weaker by no more than their spread.
    constexpr int kGroupRadius = 3;
    distances.assign(goals.size(), kUnsettledGoal);
    std::vector<size_t> group;
    for (size_t first = 0; first < goals.size(); ++first) {
        if (distances[first] != kUnsettledGoal) {
            continue;
        }
        group.clear();
        int radius = 0;
        for (size_t k = first; k < goals.size(); ++k) {
            const int apart = HexDistance(goals[first], goals[k]);
            if (distances[k] == kUnsettledGoal && apart <= kGroupRadius) {
                group.push_back(k);
                radius = std::max(radius, apart);
            }
        }
        RunAimedPass(goals, group, goals[first], radius, distances);
    }
    // What stays: the goals' costs, on hexes otherwise unreached.
    for (const int32_t i : m_maps->touched) {
        m_hexes[i].distance[0] = -1;
    }
    for (size_t k = 0; k < goals.size(); ++k) {
        if (IsInside(goals[k].column, goals[k].row)) {
            Touch(Index(goals[k].column, goals[k].row)).distance[0] = distances[k];
        }
    }
    m_passRun[0] = true;
}

void KVWCRouteSearch::RunAimedPass(const std::vector<KVWCHexPos>& goals,
                                   const std::vector<size_t>& group, const KVWCHexPos& centre,
                                   int radius, std::vector<int>& distances)
{
    // Every step costs at least 1, so the hexes still to go less the group's spread are a lower
    // bound of the cost still to pay to any goal of the group, and it falls by at most a step's
    // cost from hex to hex. Taken by cost plus that bound (A*), a hex's cost is final when it is
    // taken, and so is a goal's once no waiting key is below it; a hex whose key passes the
    // budget leads to no goal within it, and a goal farther in hexes than the budget is out of
    // reach at once.
    const bool inside = IsInside(m_originColumn, m_originRow);
    const KVWCHexPos origin{m_originColumn, m_originRow};
    std::vector<int> pending;
    for (const size_t k : group) {
        const KVWCHexPos& goal = goals[k];
        if (!inside || !IsInside(goal.column, goal.row) || HexDistance(origin, goal) > m_limit) {
            distances[k] = -1;
        } else if (goal.column == origin.column && goal.row == origin.row) {
            distances[k] = 0;
        } else {
            pending.push_back(Index(goal.column, goal.row));
        }
    }
    if (pending.empty()) {
        return;
    }
    const auto bound = [&centre, radius](int column, int row) {
        return std::max(0, HexDistance(column, row, centre.column, centre.row) - radius);
    };
    for (const int32_t i : m_maps->touched) {
        m_hexes[i].distance[0] = -1; // the costs an earlier pass found
    }
    const int start = Index(origin.column, origin.row);
    Touch(start).distance[0] = 0;
    const uint32_t refused = RefusedBits(0);
    std::vector<int32_t>* buckets = m_maps->buckets;
    long waiting = 1;
    const int first = bound(origin.column, origin.row);
    buckets[first & (kCostBuckets - 1)].push_back(start);
    const auto settled = [this](int i, int key) {
        const Hex& hex = m_hexes[i];
        return hex.stamp == m_generation && hex.distance[0] >= 0 && hex.distance[0] <= key;
    };
    for (int key = first; waiting > 0; ++key) {
        if (std::all_of(pending.begin(), pending.end(), [&](int i) { return settled(i, key); })) {
            break;
        }
        std::vector<int32_t>& bucket = buckets[key & (kCostBuckets - 1)];
        for (size_t k = 0; k < bucket.size(); ++k) {
            const int i = bucket[k];
            --waiting;
            const int column = i % m_width;
            const int row = i / m_width;
            if (m_hexes[i].distance[0] + bound(column, row) != key) {
                continue; // improved since
            }
            Relax(column, row, 0, refused, [&](int c, int r, int n, int a) {
                const int next = a + bound(c, r);
                if (next <= m_limit) {
                    buckets[next & (kCostBuckets - 1)].push_back(n);
                    ++waiting;
                }
            });
        }
        bucket.clear();
    }
    if (waiting > 0) {
        for (int b = 0; b < kCostBuckets; ++b) {
            buckets[b].clear();
        }
    }
    for (const size_t k : group) {
        if (distances[k] == kUnsettledGoal) {
            const Hex& hex = m_hexes[Index(goals[k].column, goals[k].row)];
            distances[k] = hex.stamp == m_generation ? hex.distance[0] : -1;
        }
    }
}

// ---- Queries ------------------------------------------------------------------------------------

int KVWCRouteSearch::GetSafeDistance(int column, int row) const
{
    Settle();
    const Hex* hex = Touched(column, row);
    return hex != nullptr && m_passRun[1] ? hex->distance[1] : -1;
}

void KVWCRouteSearch::CopyDistances(int32_t* buffer) const
{
    Settle();
    if (!m_passRun[0]) {
        return;
    }
    const int hexes = m_width * m_height;
    for (int i = 0; i < hexes; ++i) {
        buffer[i] = m_hexes[i].stamp == m_generation ? m_hexes[i].distance[0] : -1;
    }
}

bool KVWCRouteSearch::BuildPath(int column, int row, std::vector<KVWCHexPos>& path, int limit,
                                std::vector<int>* costs) const
{
    Settle();
    path.clear();
    if (costs != nullptr) {
        costs->clear();
    }
    const Hex* target = Touched(column, row);
    if (target == nullptr || !m_passRun[0]) {
        return false;
    }
    const int pass =
        m_passRun[1] && target->distance[1] >= 0 && (limit == -1 || limit >= target->distance[1])
            ? 1
            : 0;
    if (target->distance[pass] < 0) {
        return false;
    }
    KVWCHexPos h{column, row};
    int e = target->distance[pass];
    for (int k = 0;; ++k) {
        if (e == 0) {
            std::reverse(path.begin(), path.end());
            if (costs != nullptr) {
                std::reverse(costs->begin(), costs->end());
            }
            return true;
        }
        path.push_back(h);
        if (costs != nullptr) {
            costs->push_back(e);
        }
        const uint8_t exits = m_hexes[Index(h.column, h.row)].sides;
        int bestDistance = -1;
        KVWCHexPos best{-1, -1};
        for (int n = 0; n < kHexSides; ++n) {
            const int dir = k % 2 == 0 ? n : kHexSides - 1 - n;
            const KVWCHexPos p{h.column + kHexColumnStep[h.row & 1][dir], h.row + kHexRowStep[dir]};
            const Hex* step = Touched(p.column, p.row);
            if (step == nullptr) {
                continue;
            }
            const int distance = step->distance[pass];
            const bool origin = (step->flags & ROUTE_ORIGIN) != 0;
            if (distance < 0 || ((exits >> dir) & 1) == 0 ||
                ((step->sides >> kEntrySide[dir]) & 1) == 0 ||
                (!origin && (step->flags & ROUTE_ZOC_STOP) != 0) || distance >= e) {
                continue;
            }
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = p;
            }
        }
        if (bestDistance < 0) {
            path.clear();
            if (costs != nullptr) {
                costs->clear();
            }
            return false;
        }
        h = best;
        e = bestDistance;
    }
}

bool KVWCRouteSearch::HasTroopInLayer(int column, int row, int layer) const
{
    Settle();
    const int shift = g_game->GetRuleOption(RULE_STACK) != 0 ? layer : 0;
    if (shift < 0 || shift >= LAYER_COUNT) {
        return false;
    }
    return HasFlag(column, row, (ROUTE_ENEMY_LAYER | ROUTE_OWN_LAYER | ROUTE_ALLY_LAYER) << shift);
}

void KVWCRouteSearch::MarkStoppable(bool keepOwnHexes)
{
    Settle();
    KVWCGame& game = *g_game;
    if (!m_passRun[0]) {
        return;
    }
    const int shift = PresenceShift();
    // Own and allied hexes take the troop only where a carrier or a building does: most troops
    // have no carrier in their camp, and most games stow nothing, so their hexes ask nobody.
    // Asked once, at the first own hex: it looks at every record of the camp's arrays.
    const bool asks = !keepOwnHexes && m_troop >= 0;
    int load = asks ? -1 : 0;
    const bool stow = asks && game.MayStowAnywhere(m_owner, m_troop);
    for (const int32_t i : m_maps->touched) {
        Hex& hex = m_hexes[i];
        if (hex.distance[0] < 0) {
            continue;
        }
        const int column = i % m_width;
        const int row = i / m_width;
        const uint32_t flags = hex.flags;
        bool stoppable = false;
        if ((flags & ROUTE_ORIGIN) != 0) {
            stoppable = true;
        } else if ((flags & (ROUTE_OWN_LAYER << shift)) != 0) {
            if (load < 0) {
                load = game.MayAnyCarrierTake(m_owner, m_troop) ? 1 : 0;
            }
            stoppable = keepOwnHexes ||
                        (load == 1 && game.CanLoad(m_owner, m_troop, column, row)) ||
                        (stow && game.CanStow(m_owner, m_troop, column, row));
        } else if ((flags & (ROUTE_ALLY_LAYER << shift)) != 0) {
            stoppable = stow && game.CanStow(m_owner, m_troop, column, row);
        } else {
            stoppable = (flags & (ROUTE_ENEMY_LAYER << shift)) == 0;
        }
        if (stoppable) {
            hex.flags |= ROUTE_STOPPABLE;
        }
    }
    m_stoppable = !keepOwnHexes && m_stoppable != STOPPABLE_CHANGED ? STOPPABLE_MARKED
                                                                    : STOPPABLE_CHANGED;
}

void KVWCRouteSearch::ClearStoppable(int column, int row)
{
    Settle();
    if (const Hex* hex = Touched(column, row)) {
        m_hexes[Index(column, row)].flags = hex->flags & ~static_cast<uint32_t>(ROUTE_STOPPABLE);
        m_stoppable = STOPPABLE_CHANGED;
    }
}

// ---- Display marks ------------------------------------------------------------------------------

void KVWCRouteSearch::MarkCellRange(int first, int last, int bits)
{
    Settle();
    KVWCGame& game = *g_game;
    game.ClearMarksEverywhere(bits);
    if (!m_passRun[0]) {
        return;
    }
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const Hex* hex = Touched(column, row);
            const int d = hex != nullptr ? hex->distance[0] : -1;
            if (d >= first && d <= last) {
                game.SetCellMark(column, row, bits);
            }
        }
    }
}

void KVWCRouteSearch::MarkRange(int first, int last)
{
    MarkCellRange(first, last, 1);
}

void KVWCRouteSearch::MarkSecondRange(int first, int last)
{
    MarkCellRange(first, last, 8);
}

void KVWCRouteSearch::UnmarkOccupied()
{
    Settle();
    KVWCGame& game = *g_game;
    if (m_hexes == nullptr) {
        return;
    }
    // Troops stand on hexes with troop marks; the marks of the others come from their cells.
    std::vector<int32_t> hexes = m_maps->touched;
    if (m_troopMarks != nullptr) {
        hexes.insert(hexes.end(), m_maps->markedHexes.begin(), m_maps->markedHexes.end());
    }
    for (const int32_t i : hexes) {
        const uint32_t flags = GetFlags(i % m_width, i / m_width);
        if ((flags & ROUTE_ORIGIN) != 0) {
            continue;
        }
        const int column = i % m_width;
        const int row = i / m_width;
        bool unmark = (flags & ROUTE_ENEMY) != 0;
        if (!unmark && (flags & (ROUTE_OWN | ROUTE_ALLY)) != 0) {
            unmark = m_troop < 0 || (!game.CanLoad(m_owner, m_troop, column, row) &&
                                     !game.CanStow(m_owner, m_troop, column, row));
        }
        if (unmark) {
            game.ClearCellMark(column, row, 1 | 2 | 8);
        }
    }
}

void KVWCRouteSearch::MarkThreat()
{
    Settle();
    KVWCGame& game = *g_game;
    if (m_hexes == nullptr) {
        return;
    }
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            if (IsUnderThreat(column, row) && (game.GetMarkWord(column, row) & (1 | 8)) != 0) {
                game.ClearCellMark(column, row, 1 | 8);
                game.SetCellMark(column, row, 2);
            }
        }
    }
}
