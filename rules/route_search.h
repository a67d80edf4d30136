/// @file
/// The route search: for one troop (or a move type) on one hex, which hexes it reaches within a
/// movement budget, at what cost, where it may stop and by which path. A breadth-first relaxation
/// over the hex grid with entry costs, side masks, zones of control and a danger-avoiding second
/// pass, fed by the hex queue.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/hex.h"
#include "game/cells.h"

struct KVWCTroop;

class KVWCAiMaps;

/// Ring queue of hex positions: 16384 entries at first. A frontier that would overwrite entries
/// not yet taken grows the ring instead, keeping their order. The size stays a power of two.
class KVWCHexQueue {
public:
    static constexpr int kInitialSize = 16384;

    KVWCHexQueue();
    void Push(int column, int row)
    {
        if (((m_write + 1) & m_mask) == m_read) {
            Grow();
        }
        m_entries[m_write] = KVWCHexPos{column, row};
        m_write = (m_write + 1) & m_mask;
    }
    const KVWCHexPos& Front() const { return m_entries[m_read]; }
    void Pop()
    {
        if (!IsEmpty()) {
            m_read = (m_read + 1) & m_mask;
        }
    }
    bool IsEmpty() const { return m_read == m_write; }
    void Clear() { m_read = m_write = 0; }

private:
    void Grow();

    std::vector<KVWCHexPos> m_entries;
    int m_mask = kInitialSize - 1;
    int m_read = 0;
    int m_write = 0;
};

/// Bits of the flag map; L is the searching layer under stacking (RULE_STACK), else 0.
enum KVWCRouteFlag : uint32_t {
    ROUTE_ENEMY_LAYER = 0x1,       ///< << L: an enemy troop in layer L
    ROUTE_OWN_LAYER = 0x40,        ///< << L: an own troop
    ROUTE_ALLY_LAYER = 0x1000,     ///< << L: an allied troop
    ROUTE_KNOWN_MINES = 0x800000,  ///< a mine field the camp knows, in the searching layer
    ROUTE_ORIGIN = 0x1000000,      ///< the origin
    ROUTE_ENEMY = 0x2000000,       ///< an enemy troop, any layer
    ROUTE_OWN = 0x4000000,         ///< an own troop, any layer
    ROUTE_ALLY = 0x8000000,        ///< an allied troop, any layer
    ROUTE_ZOC_STOP = 0x10000000,   ///< entered but not left
    ROUTE_NEAR_ENEMY = 0x20000000, ///< next to an enemy without zone of control
    ROUTE_THREAT = 0x40000000,     ///< inside an interception range or a marked deploy hex
    ROUTE_STOPPABLE = 0x80000000,  ///< the troop may end its move here
};

class KVWCRouteSearch {
public:
    /// A search for troop (@p owner, @p index): its hex, move type, layer and target class.
    KVWCRouteSearch(int owner, int index);
    /// A search by move type alone from (@p column, @p row); the target class is the layer.
    KVWCRouteSearch(int owner, int column, int row, int moveType, int layer);
    KVWCRouteSearch(KVWCRouteSearch&& other) noexcept;
    KVWCRouteSearch& operator=(KVWCRouteSearch&& other) noexcept;
    KVWCRouteSearch(const KVWCRouteSearch&) = delete;
    KVWCRouteSearch& operator=(const KVWCRouteSearch&) = delete;
    ~KVWCRouteSearch();

    /// (Re)builds every map for the current settings and map size. The maps are filled for the
    /// hexes the search touches; every other hex answers as an untouched one of a full fill would.
    void Compute();
    /// Computes on the first query instead of now, and then marks the stoppable hexes (as
    /// MarkStoppable(false)) when @p markStoppable: a search that nothing asks costs nothing. It
    /// answers as a search computed now would, so the game must not change before the first
    /// query: every command of the game first computes the waiting searches of its thread
    /// (SettleWaiting). A waiting search is not moved.
    void ComputeOnFirstUse(bool markStoppable);
    /// The first pass's costs of @p goals into @p distances (-1 unreached), as Compute and then
    /// GetDistance give them. Without a target and the second pass, passes aimed at the goals
    /// find them (goals a few hexes apart share one): each looks only at the hexes near the
    /// cheapest ways there and stops once its goals are settled. GetDistance then answers the
    /// goals' costs and every other hex as unreached, and the search holds no stoppable marks:
    /// it is for these costs, not for paths or stops. Any other search is computed whole.
    void ComputeDistancesTo(const std::vector<KVWCHexPos>& goals, std::vector<int>& distances);
    /// Which of @p goals the search reaches cheapest (the first listed among equals), -1 for
    /// none. A waiting search without a target and the second pass computes only as far as
    /// the answer needs, cheapest hexes first, and goes on from there when it is asked anything
    /// else or settled (SettleWaiting): it still answers as the game stood when it was made.
    int FindNearestReached(const std::vector<KVWCHexPos>& goals) const;
    /// Computes the search now if it waits for its first query.
    void Settle() const
    {
        if (m_waiting) {
            const_cast<KVWCRouteSearch*>(this)->ComputeWaiting();
        }
    }
    /// Computes every search of the calling thread that waits for its first query: called before
    /// anything changes what the searches are made from.
    static void SettleWaiting();
    /// Puts waiting search @p other into the group of waiting search @p member: searches made at
    /// the same moment for the same troop, which share work. A member computed after another
    /// takes that one's answers where it would compute the same (the careful searches with and
    /// without the computer filter, where the filter closes none of the hexes that computation
    /// touched), and the first pass of a member that refused no hex where it would find the
    /// same. Computing a member anew, moving or destroying it takes it out of its group.
    static void ShareWork(KVWCRouteSearch& member, KVWCRouteSearch& other);

    // Settings, read by Compute.
    int32_t movementPoints = 0; ///< the budget
    uint8_t mode = 0;           ///< 1: cost 1 over the sea and the bridges, 0 elsewhere
    uint8_t markTroops = 0;     ///< 1: mark troops and zones of control
    uint8_t spareTarget = 1;    ///< 1: troops on the target hex are not marked
    uint8_t secondPass = 0;     ///< 1: run the danger-avoiding second pass
    uint8_t minesBlock = 0;     ///< 1: known mine fields are impassable
    uint8_t computerFilter = 0; ///< 1: hexes the analysis maps close are impassable
    int32_t targetColumn = -1;  ///< -1 for none
    int32_t targetRow = -1;

    int GetOwner() const { return m_owner; }
    int GetCamp() const { return m_camp; }
    int GetTroopIndex() const { return m_troop; }
    int GetMoveType() const { return m_moveType; }
    int GetLayer() const { return m_layer; }
    int GetTargetClass() const { return m_targetClass; }
    int GetOriginColumn() const { return m_originColumn; }
    int GetOriginRow() const { return m_originRow; }
    /// Starts the next Compute from (@p column, @p row) instead of the troop's own hex.
    void SetOrigin(int column, int row)
    {
        m_originColumn = column;
        m_originRow = row;
    }

    /// The cost to reach the hex, -1 unreached: the second pass's cost when it reached the hex
    /// and @p limit is -1 or not below it, else the first pass's.
    int GetDistance(int column, int row, int limit = -1) const
    {
        Settle();
        const Hex* hex = Touched(column, row);
        if (hex == nullptr || !m_passRun[0]) {
            return -1;
        }
        const int safe = hex->distance[1];
        if (m_passRun[1] && safe >= 0 && (limit == -1 || limit >= safe)) {
            return safe;
        }
        return hex->distance[0];
    }
    int GetDistanceAt(int column, int row, int limit = -1) const
    {
        return GetDistance(column, row, limit);
    }
    /// The second pass's cost, -1 unreached or without that pass.
    int GetSafeDistance(int column, int row) const;
    /// Copies the first pass's map (width × height values).
    void CopyDistances(int32_t* buffer) const;
    /// The path from the first step after the origin to the hex; false and an empty path when
    /// the hex is unreached or no path can be traced. It follows the second pass's costs when
    /// that pass reached the hex (within @p limit), else the first pass's; @p costs, when given,
    /// receives the cost of each path hex in the pass the path follows. GetDistance of a path
    /// hex can differ from it: the hex may be reached by the other pass at another cost.
    bool BuildPath(int column, int row, std::vector<KVWCHexPos>& path, int limit = -1,
                   std::vector<int>* costs = nullptr) const;
    bool GetPathTo(int column, int row, std::vector<KVWCHexPos>& path, int limit = -1) const
    {
        return BuildPath(column, row, path, limit);
    }

    /// Sets the stoppable bit on the reached hexes where the troop may end its move.
    void MarkStoppable(bool keepOwnHexes);
    void ClearStoppable(int column, int row);
    bool IsStoppable(int column, int row) const { return HasFlag(column, row, ROUTE_STOPPABLE); }
    /// An enemy, own or allied troop in @p layer (any layer without stacking).
    bool HasTroopInLayer(int column, int row, int layer) const;
    bool IsNextToEnemy(int column, int row) const
    {
        return HasFlag(column, row, ROUTE_ZOC_STOP | ROUTE_NEAR_ENEMY);
    }
    bool IsKnownMineField(int column, int row) const
    {
        return HasFlag(column, row, ROUTE_KNOWN_MINES);
    }
    bool IsUnderThreat(int column, int row) const { return HasFlag(column, row, ROUTE_THREAT); }
    bool IsFreeOfZoc(int column, int row) const { return !HasFlag(column, row, ROUTE_ZOC_STOP); }
    uint32_t GetFlags(int column, int row) const;
    int GetCost(int column, int row) const;

    // Marking for the map display (cell marks of the hex mark words).
    /// Mark 1 on every hex whose first-pass cost lies in [first, last], after clearing it.
    void MarkRange(int first, int last);
    /// The same with mark 8.
    void MarkSecondRange(int first, int last);
    /// Clears marks 1, 2 and 8 where own or allied troops stand that the troop can neither board
    /// nor be stowed with, and where an enemy stands; the origin keeps them.
    void UnmarkOccupied();
    /// Marks 1 and 8 become mark 2 on every hex under threat.
    void MarkThreat();

private:
    /// Every map's entry of one hex, valid while its stamp is the current computation's. Four
    /// to a cache line: the passes are bound by their first touch of each hex.
    struct Hex {
        uint32_t flags;
        int32_t distance[2]; ///< first and second pass, -1 unreached
        uint16_t stamp;
        uint8_t cost;  ///< the cost map: entering costs, 0 impassable (known mines aside)
        uint8_t sides; ///< side map bits that are also not closed (KVWCGame::CanCrossSide)
    };

    bool IsInside(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < m_width && row < m_height;
    }
    int Index(int column, int row) const { return column + row * m_width; }
    bool HasFlag(int column, int row, uint32_t bits) const
    {
        return (GetFlags(column, row) & bits) != 0;
    }
    /// The entry of hex @p i, filled from the cells when this computation has not touched it yet.
    Hex& Touch(int i)
    {
        Hex& hex = m_hexes[i];
        if (hex.stamp != m_generation) {
            FillHex(hex, i);
        }
        return hex;
    }
    /// The entry of a touched hex, or null.
    const Hex* Touched(int column, int row) const
    {
        if (!IsInside(column, row) || m_hexes == nullptr) {
            return nullptr;
        }
        const Hex& hex = m_hexes[Index(column, row)];
        return hex.stamp == m_generation ? &hex : nullptr;
    }
    /// The entry of a hex that nothing but its own cells has set.
    void FillHex(Hex& hex, int i);
    Hex FreshHex(int i) const;
    /// The cost of entering a hex of effective terrain id @p terrain, with or without a road.
    uint8_t EnteringCost(int road, int terrain) const
    {
        const int16_t cost = m_costOf[road][terrain];
        return cost >= 0 ? static_cast<uint8_t>(cost) : LookUpEnteringCost(road, terrain);
    }
    uint8_t LookUpEnteringCost(int road, int terrain) const;
    /// The sides of hex @p i that its closing edges close.
    uint8_t ClosedSides(int i) const;
    /// Whether the known mines of a hex close it (the mines-block flag).
    bool IsMineBlocked(uint32_t flags) const
    {
        return minesBlock == 1 && (flags & ROUTE_KNOWN_MINES) != 0;
    }
    void PrepareCellRules();
    void ApplyBuildings();
    /// Sets m_troopMarks to the marks of every troop but the searching one, made again only
    /// when something they are made from has changed since the maps' last marking.
    void PrepareTroopMarks();
    /// Writes down everything the troop marks are made from into @p survey, and works out the
    /// marks the other own troops put on the searching troop's hex.
    void SurveyTroops(std::vector<uint8_t>& survey);
    /// Takes the kept marks when the surveys differ only by the searching troop, and works out
    /// the hex it was marked on then; false to mark the troops again.
    bool TakeMarksOfFormerSelf();
    /// The marks of the other own troops standing on hex @p hex.
    uint32_t OwnPresenceAt(int hex) const;
    /// The mark troop (@p owner, @p index) puts on hex @p hex as another own troop, 0 for none.
    uint32_t OwnPresenceOf(int owner, int index, int hex) const;
    /// Appends the start of the survey: whose marks they are and for which map.
    void AppendMarkKey(std::vector<uint8_t>& survey) const;
    /// Whether the troop is marked, what the camp sees of it aside.
    bool IsMarkable(const KVWCTroop& troop) const;
    void MarkTroops();
    void MarkTroopsOf(int owner);
    /// The troop marks of hex @p i.
    uint32_t TroopMarksAt(int i) const
    {
        if (m_troopMarks == nullptr) {
            return 0;
        }
        if (i == m_searcherHex) {
            return m_searcherHexMarks;
        }
        if (i == m_formerHex) {
            return m_formerHexMarks;
        }
        // Most hexes hold no mark: the bit map spares the fill a look at the marks.
        return (m_troopMarkBits[i >> 5] >> (i & 31) & 1) != 0 ? m_troopMarks[i] : 0;
    }
    /// Makes the maps ready for a computation, everything in them forgotten.
    void BeginComputation();
    /// Begins a computation and prepares the hexes every pass starts from: the troop marks, the
    /// origin, the buildings.
    void PrepareComputation();
    void ComputeNow();
    /// Finds the first pass's costs of the goals @p group lists (indices into @p goals) into
    /// @p distances by one pass aimed at them, in the prepared computation; every goal of the
    /// group lies within @p radius hexes of @p centre (ComputeDistancesTo).
    void RunAimedPass(const std::vector<KVWCHexPos>& goals, const std::vector<size_t>& group,
                      const KVWCHexPos& centre, int radius, std::vector<int>& distances);
    /// Whether the computer filter closes hex @p i.
    bool IsFilteredOut(int i) const;
    /// Whether this computed search answers as its waiting twin @p other would when computed.
    bool AnswersAsTwinOf(const KVWCRouteSearch& other) const;
    /// Takes the computed @p twin's answers; whether its stoppable hexes came along, marked as
    /// MarkStoppable(false) marks them (only when @p markStoppable).
    bool TakeTwinAnswers(const KVWCRouteSearch& twin, bool markStoppable);
    /// Takes a plain sibling's first pass where it is this one's (ShareWork); false to run it.
    bool TakePlainFirstPass();
    void RunPass(int pass);
    /// Takes the hexes waiting in the buckets of the pass without a target cheapest first; with
    /// @p stops, only until one of those hexes has its final cost: true when it stopped so,
    /// with the rest left waiting.
    bool ContinuePass(int pass, const std::vector<int32_t>* stops);
    /// Forgets a pass stopped by FindNearestReached: its hexes leave the buckets.
    void AbandonStoppedPass();
    /// The index of the goal of the computed search reached cheapest, -1 none.
    int NearestReached(const std::vector<KVWCHexPos>& goals) const;
    /// Whether the search has a target hex on the game's map.
    bool HasTargetOnMap() const;
    /// The second pass, or the first pass's costs where it would find the same.
    void RunSecondPass();
    /// The flag bits that close a hex to pass @p pass.
    uint32_t RefusedBits(int pass) const;
    void ComputeWaiting();
    /// Takes the search off its thread's list of waiting searches.
    void StopWaiting();
    /// Offers the neighbours of hex (@p column, @p row) a step in pass @p pass; calls
    /// @p expand (column, row, index, cost) for each one whose cost improved and that expands.
    template <class Expand>
    void Relax(int column, int row, int pass, uint32_t refused, Expand expand);
    /// Hex costs are bytes: a cost differs from the one taken by less than 256, and an aimed
    /// pass's key (the cost and the hexes left to the goal) by at most 256.
    static constexpr int kCostBuckets = 512;
    void MarkCellRange(int first, int last, int bits);
    /// The layer whose presence bits count: the searching layer under stacking, else 0.
    int PresenceShift() const;

    int m_owner;      ///< owner code of the searching troop or camp
    int m_camp;       ///< its camp 0-8
    int m_troop = -1; ///< troop index, -1 for a search by move type
    int m_moveType = 0;
    int m_layer = 0;
    int m_targetClass = 0;
    /// Under fog of war the threat around an enemy reaches no farther than the searching troop
    /// can see: its weapon's search range; 0 none.
    int m_reconCap = 0;
    int m_originColumn = 0;
    int m_originRow = 0;
    int m_limit = 0; ///< the working budget of the current pass

    int m_width = 0;
    int m_height = 0;
    /// The maps and the queue; taken from the searches that ended before, so that a search pays
    /// for the hexes it touches and not for the map. Null before the first computation.
    struct Maps;
    friend class KVWCRouteMapPool;
    std::unique_ptr<Maps> m_maps;
    Hex* m_hexes = nullptr;    ///< m_maps's entries
    uint16_t m_generation = 0; ///< stamp of the current computation, 0 before the first
    uint32_t m_touchedFlags = 0; ///< the flags of every hex the computation touched, or-ed
    bool m_passRun[2] = {false, false};

    // What the cells give a hex under the current settings, prepared once per computation.
    const KVWCTerrainCell* m_cells = nullptr;
    const KVWCOccupancyCell* m_occupancy = nullptr;
    const KVWCAiMaps* m_aiMaps = nullptr;  ///< with the computer filter; null closes every hex
    mutable int16_t m_costOf[2][256] = {}; ///< by road (0, 1) and effective terrain id, -1 unknown
    uint8_t m_deployThreatBit = 0;         ///< deployment-mark bit that threatens, 0 for none
    uint8_t m_mineKind = 0;                ///< mine kind that is marked, 0 for none
    const uint32_t* m_troopMarks = nullptr; ///< by hex, null when troops are not marked
    const uint32_t* m_troopMarkBits = nullptr; ///< a bit by hex: its marks may not be 0
    int m_searcherHex = -1;                 ///< the searching troop's hex, -1 when not marked
    uint32_t m_searcherHexMarks = 0;        ///< the marks there without the searching troop
    int m_formerHex = -1;          ///< where the kept marks hold the searching troop, -1 none
    uint32_t m_formerHexMarks = 0; ///< the marks there without it
    static constexpr size_t kNoFacts = ~size_t{0};
    size_t m_searcherFacts = kNoFacts; ///< where the survey holds the searching troop

    bool m_waiting = false;       ///< computed on the first query (ComputeOnFirstUse)
    bool m_waitStoppable = false; ///< and then the stoppable hexes marked
    /// Waiting, with its first pass begun and stopped (FindNearestReached): the bucket of
    /// m_passCost is the next taken, m_passWaiting hexes wait in all of them.
    bool m_stopped = false;
    int m_passCost = 0;
    long m_passWaiting = 0;
    bool m_filterClosed = false;  ///< the computer filter closed a hex the computation touched

    /// How the stoppable bits stand: none, as MarkStoppable(false) marks them, or otherwise.
    enum StoppableMarks : uint8_t { STOPPABLE_NONE, STOPPABLE_MARKED, STOPPABLE_CHANGED };
    StoppableMarks m_stoppable = STOPPABLE_NONE;

    /// The group of searches that share work (ShareWork): a ring, empty when alone.
    struct SiblingLink {
        KVWCRouteSearch* prev = nullptr;
        KVWCRouteSearch* next = nullptr;
        SiblingLink() = default;
        SiblingLink(SiblingLink&& other) noexcept { other.Unlink(); }
        SiblingLink& operator=(SiblingLink&& other) noexcept
        {
            Unlink();
            other.Unlink();
            return *this;
        }
        ~SiblingLink() { Unlink(); }
        void Unlink();
    };
    SiblingLink m_siblings;
};
