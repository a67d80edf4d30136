/// @file
/// Marking visitors and probes.
#include "ai/marking_scanners.h"

#include <vector>

#include "data/hex.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/sight_map.h"
#include "rules/route_search.h"

namespace {

// Outline cells of the coverage drawing, by the side of the ring walk.
constexpr int kEdgeCellsE1[6] = {27, 22, 23, 24, 25, 26};
constexpr int kEdgeCellsE2[6] = {21, 19, 20, 21, 19, 20};
constexpr int kEdgeCellsE3[6] = {6, 1, 2, 3, 4, 5};
constexpr int kEdgeCellsE4[6] = {7, 8, 9, 10, 11, 12};
constexpr int kEdgeCellsE5[6] = {3, 4, 5, 6, 1, 2};

// A side outside 0 to 5 is read as side 0, so the six-entry tables above are not indexed out of
// range.
int SideIndex(int side)
{
    return side >= 0 && side < 6 ? side : 0;
}

} // namespace

void KVWCHexByteMarker::Visit(int column, int row)
{
    m_grid[column + row * g_game->GetMapWidth()] = 1;
}

void KVWCHexMaskMarker::Visit(int column, int row)
{
    m_grid[column + row * g_game->GetMapWidth()] |= m_mask;
}

void KVWCRegionBitMarker::Visit(int column, int row)
{
    // Column 3 of row 1 gives bit 259, which is bit 3 of byte 32. Rows are 256 bits apart whatever
    // the map width, unlike the byte and mask grids above.
    const int bit = column + row * 256;
    m_bits[bit / 8] = static_cast<uint8_t>(m_bits[bit / 8] | (1u << (bit % 8)));
}

void KVWCReachMarker::Visit(int column, int row)
{
    // A negative distance means the search did not reach the hex. The OR below keeps the other
    // bits of the deploy mark.
    if (m_search.GetDistance(column, row) >= 0) {
        KVWCTerrainCell& cell = g_game->GetTerrainCell(column, row);
        cell.deployMark = static_cast<uint8_t>(cell.deployMark | 1);
    }
}

void KVWCCellMarkPainter::Visit(int column, int row)
{
    if (m_set) {
        g_game->SetCellMark(column, row, m_mark);
    } else {
        g_game->ClearCellMark(column, row, m_mark);
    }
}

void KVWCSightMarker::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    // Without layered sight every layer is folded into layer 0, so readers of the sight map have
    // to look there under that rule.
    const int layer = game.GetRuleOption(RULE_RECON_LAYERED) != 0 ? m_layer : 0;
    game.GetSightMap().SetSeen(m_camp, column, row, layer);
    if (m_repaint) {
        game.GetRepaintGrid().Set(column, row);
    }
}

uint32_t CoverageEdgeBits(int ring, int radius, int side, int step, bool edge)
{
    if (!edge) {
        return 0;
    }
    // Inside the outline only bit 0 is set. On the outermost ring side 1 gives cell 1: the last
    // step of that side sets bit 13 (1 + 12), its other steps bit 1.
    if (ring != radius) {
        return 1;
    }
    const int cell = kEdgeCellsE3[SideIndex(side)];
    return step == ring - 1 ? 1u << (cell + 12) : 1u << cell;
}

uint32_t AttackCoverageEdgeBits(int ring, int radius, int side, int step, bool edge, bool inner)
{
    if (!edge) {
        return 0;
    }
    const int s = SideIndex(side);
    // With radius 2 and no adjacent fire, ring 2 is the inner and the outer outline at once, so it
    // has cells of its own: side 0 gives bit 27 at step 1 and bit 21 at step 0. This test has to
    // come before the outermost-ring test, which would also match.
    if (!inner && ring == 2 && radius == 2) {
        return step == 1 ? 1u << kEdgeCellsE1[s] : 1u << kEdgeCellsE2[s];
    }
    if (ring == radius) {
        return CoverageEdgeBits(ring, radius, side, step, edge);
    }
    // Ring 2 of a larger reach is the inner outline alone: side 0 gives bit 7 at step 1, the last
    // step on that ring, and bit 3 at step 0.
    if (!inner && ring == 2) {
        return step == 1 ? 1u << kEdgeCellsE4[s] : 1u << kEdgeCellsE5[s];
    }
    return 1;
}

void KVWCCoverageMarker::Prepare()
{
    // Visit uses this pointer without a check, so the map must be fetched before the first hex is
    // visited.
    m_map = &g_game->GetAreaCoverageMap();
}

void KVWCCoverageMarker::Visit(int column, int row)
{
    m_map->Mark(m_camp, column, row, m_edge ? 1 : 0,
                                      CoverageEdgeBits(m_ring, m_radius, m_side, m_step, m_edge),
                                      m_relation);
}

void KVWCCoverageEdgeMarker::Prepare()
{
    m_map = &g_game->GetCoverageMap();
    if (!m_inner) {
        SetMinimumRing(2); // no adjacent fire: the centre and ring 1 are out of reach
    }
}

void KVWCCoverageEdgeMarker::Visit(int column, int row)
{
    m_map->Mark(
        m_camp, column, row, m_targetLayer, m_edge ? 1 : 0,
        AttackCoverageEdgeBits(m_ring, m_radius, m_side, m_step, m_edge, m_inner), m_relation);
}

// Once a probe has found what it looks for its visits change nothing, so it ends the walk.

void KVWCEnemyBuildingProbe::Visit(int column, int row)
{
    const KVWCBuilding* building = g_game->GetCellBuilding(column, row);
    // Building owners are stored as camp + 1 with 0 for nobody. The test for 0 comes first, or an
    // unowned building would ask about camp -1.
    if (building != nullptr && building->owner != 0 &&
        g_game->IsEnemyCamp(m_camp, building->owner - 1)) {
        m_found = 1;
        m_stop = 1;
    }
}

void KVWCCoverageProbe::Visit(int column, int row)
{
    if (g_game->GetCoverageMap().HasOtherCamp(m_camp, column, row, m_layer)) {
        m_found = 1;
        m_stop = 1;
    }
}

void KVWCFriendlyKindProbe::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    KVWCStackSlot slot{};
    // The slot holds a troop only when GetStackSlot succeeds, so its camp is tested second.
    // Friendliness goes by the slot's camp, while the troop itself is looked up by the slot's
    // owner and index.
    if (!game.GetStackSlot(column, row, m_layer, slot) || !game.IsFriendlyCamp(m_camp, slot.camp)) {
        return;
    }
    const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
    if (weapon != nullptr && weapon->kind == m_kind) {
        m_found = 1;
        m_stop = 1;
    }
}

void KVWCOpenHexFinder::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    if (!game.IsOpenTerrainHex(m_camp, column, row, 1, m_value)) {
        return;
    }
    // Painting leaves the found and stop flags alone, so the walk goes on and marks the remaining
    // hexes too.
    if (m_paint) {
        game.SetCellMark(column, row, 4);
    } else {
        m_found = 1;
        m_stop = 1;
    }
}

void KVWCCommandPostProbe::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (building != nullptr && building->owner == m_camp + 1) {
        // The building's kind is an index into the terrain table; the kind of that terrain entry
        // is what says capital.
        const KVWCTerrain* kind = game.GetTerrain(building->kind);
        if (kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL) {
            m_found = 1;
            m_stop = 1;
            return;
        }
    }
    // The stack is collected only when the building did not settle the question.
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& slot : stack) {
        const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
        if (slot.camp == m_camp && weapon != nullptr && weapon->kind == WEAPON_KIND_HEADQUARTERS) {
            m_found = 1;
            m_stop = 1;
            return;
        }
    }
}

void KVWCReachableHexCollector::Visit(int column, int row)
{
    // The limit is measured from the origin given to the constructor, which need not be the centre
    // of the scan.
    if (HexDistance(m_originColumn, m_originRow, column, row) <= m_limit &&
        (m_search == nullptr || m_search->IsStoppable(column, row))) {
        AddResult(column, row, 0, 0);
    }
}

bool KVWCSpotterProbe::IsSpotterCamp(int camp) const
{
    // A camp friendly to both sides is no spotter, because the test for camp A rules it out.
    return !g_game->IsFriendlyCamp(m_campA, camp) && g_game->IsFriendlyCamp(m_campB, camp);
}

void KVWCSpotterProbe::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& slot : stack) {
        if (IsSpotterCamp(slot.camp) &&
            game.GetTroop(slot.owner, slot.index).GetSightRange(m_layer) >= m_ring) {
            m_found = 1;
            m_stop = 1;
            return;
        }
    }
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    // The owner is tested for 0 before 1 is taken off it, and a destroyed building sees nothing.
    if (building != nullptr && building->owner != 0 && building->destroyed == 0 &&
        IsSpotterCamp(building->owner - 1) &&
        game.GetBuildingSightRange(*building, m_layer) >= m_ring) {
        m_found = 1;
        m_stop = 1;
    }
}
