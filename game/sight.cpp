/// @file
/// Sight, attack coverage, supply connections and the hex marks of the running game.
#include <algorithm>
#include <utility>
#include <vector>

#include "ai/marking_scanners.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "game/sight_map.h"
#include "rules/supply_network.h"
#include "rules/weapon_ranges.h"

namespace {

/// Whether a layer value of the game's sight map is kept per layer (RULE_RECON_LAYERED).
bool IsLayered(const KVWCGame& game)
{
    return game.GetRuleOption(RULE_RECON_LAYERED) != 0;
}

// When this option is 0, the sight methods treat the whole map as seen, and neither
// WriteSightLayers nor ReadSightLayers touches the file.
bool IsFogOn(const KVWCGame& game)
{
    return game.GetRuleOption(RULE_RECON) != 0;
}

/// The camp acting now (progress record), 8 for the civilians and any other value.
int CurrentCamp(const KVWCGame& game)
{
    // The acting camp decides whose sight marks survive UpdateSight and UpdateEnemySight. It is
    // read separately from the displayed camp, because the two can differ.
    const int camp = game.GetProgress().actingCamp;
    return IsCamp(camp) ? camp : OWNER_CIVILIAN;
}

/// The camp whose view is shown, -1 when none.
int ViewingCamp(const KVWCGame& game)
{
    const int camp = game.GetProgress().displayedCamp;
    return IsCamp(camp) ? camp : -1;
}

/// How a coverage source of @p camp is drawn for @p viewing: 0 own, 1 friendly, 2 enemy (or no
/// camp views).
int8_t CoverageRelation(const KVWCGame& game, int viewing, int camp)
{
    // The missing viewer is tested first, so -1 never reaches IsFriendlyCamp. The result also
    // picks the relation plane in which the coverage maps collect their values.
    return static_cast<int8_t>(viewing < 0                          ? 2
                               : camp == viewing                    ? 0
                               : game.IsFriendlyCamp(viewing, camp) ? 1
                                                                    : 2);
}

} // namespace

// ---- The maps -----------------------------------------------------------------------------------

namespace {

/// @p map, made anew by @p make when there is none or it is not of the map's current size.
template <class Map, class Make>
Map& MapOfCurrentSize(const KVWCGame& game, std::unique_ptr<Map>& map, Make make)
{
    // A size mismatch throws the old map away with its contents instead of resizing it, because
    // the planes are laid out by width and height. The new map starts without the old marks, so
    // callers have to mark it again. References returned earlier dangle once the map is replaced;
    // fetch the map again after a change of map size.
    if (map == nullptr || map->GetWidth() != game.GetMapWidth() ||
        map->GetHeight() != game.GetMapHeight()) {
        map = make();
    }
    return *map;
}

} // namespace

KVWCSightMap& KVWCGame::GetSightMap()
{
    return MapOfCurrentSize(*this, m_sightMap,
                            [this] { return std::make_unique<KVWCSightMap>(*this); });
}

KVWCCoverageMap& KVWCGame::GetCoverageMap()
{
    return MapOfCurrentSize(*this, m_coverageMap,
                            [this] { return std::make_unique<KVWCCoverageMap>(*this); });
}

KVWCAreaCoverageMap& KVWCGame::GetAreaCoverageMap()
{
    return MapOfCurrentSize(*this, m_areaCoverageMap,
                            [this] { return std::make_unique<KVWCAreaCoverageMap>(*this); });
}

// Unlike the three other maps, this grid is given plain dimensions and keeps no link to the game.
// The mark setters add hexes to it as they change mark words.
KVWCMapBitGrid& KVWCGame::GetRepaintGrid()
{
    return MapOfCurrentSize(*this, m_repaintGrid, [this] {
        return std::make_unique<KVWCMapBitGrid>(GetMapWidth(), GetMapHeight());
    });
}

// Replaces the four maps even when their size still fits, which the getters would not do. Use it
// when the old contents must not survive, for instance for another map of the same size.
void KVWCGame::ResetSightMaps()
{
    m_sightMap = std::make_unique<KVWCSightMap>(*this);
    m_coverageMap = std::make_unique<KVWCCoverageMap>(*this);
    m_areaCoverageMap = std::make_unique<KVWCAreaCoverageMap>(*this);
    m_repaintGrid = std::make_unique<KVWCMapBitGrid>(GetMapWidth(), GetMapHeight());
}

// The getters make the maps again on the next use. Const methods cannot do that, so
// CanCampSeeTroopAt and WriteSightLayers test m_sightMap for null themselves.
void KVWCGame::ReleaseSightMaps()
{
    m_sightMap.reset();
    m_coverageMap.reset();
    m_areaCoverageMap.reset();
    m_repaintGrid.reset();
}

unsigned KVWCGame::GetSightLayerSides() const
{
    return SightLayerSides(m_camps);
}

// The data carries no header: the fog rule, the sides and the layer count are not stored with it.
// ReadSightLayers works them out from the game again, so rules and camps must be loaded before it
// runs and must match those at writing, or the rest of the file is read from the wrong position.
void KVWCGame::WriteSightLayers(zkCFile& file) const
{
    if (!IsFogOn(*this)) {
        return;
    }
    const int layers = SightLayerCount(ruleBlock);
    if (m_sightMap != nullptr && m_sightMap->GetWidth() == GetMapWidth() &&
        m_sightMap->GetHeight() == GetMapHeight()) {
        m_sightMap->WriteLayers(file, GetSightLayerSides(), layers);
    } else {
        // With no map of the current size, a blank temporary one is written. The file then still
        // holds the number of bytes that the reader expects, with no hex seen.
        KVWCSightMap(*this).WriteLayers(file, GetSightLayerSides(), layers);
    }
}

void KVWCGame::ReadSightLayers(zkCFile& file)
{
    // The layers go into a new map that replaces the old one after reading. An exception during
    // the read therefore leaves the game's present maps in place, and no old bits mix with the
    // loaded ones, since loading adds bits without clearing.
    auto sight = std::make_unique<KVWCSightMap>(*this);
    if (IsFogOn(*this)) {
        sight->ReadLayers(file, GetSightLayerSides(), SightLayerCount(ruleBlock));
    }
    m_sightMap = std::move(sight);
    // Coverage depends on sight, because a source records whether the viewing camp sees its troop.
    // The old coverage is therefore dropped together with the old sight map.
    m_coverageMap = std::make_unique<KVWCCoverageMap>(*this);
    m_areaCoverageMap = std::make_unique<KVWCAreaCoverageMap>(*this);
}

// ---- Sight --------------------------------------------------------------------------------------

namespace {

/// Without fog of war every layer of the sight map is seen by everybody.
void SetEverythingSeen(KVWCSightMap& sight)
{
    // Without layered sight the sight map folds the layers into one plane, so this loop then fills
    // the same plane repeatedly, with the same result.
    for (int layer = 0; layer < KVWCSightMap::kLayers; ++layer) {
        sight.SetAllSeen(layer);
    }
}

} // namespace

// Works out sight from nothing: hexes that a camp saw earlier but that nothing of its own sees now
// are lost. Clearing has to come first because the markers only add bits. UpdateSight and
// UpdateEnemySight are the variants that keep some of the earlier marks.
void KVWCGame::RebuildSight()
{
    KVWCSightMap& sight = GetSightMap();
    if (!IsFogOn(*this)) {
        SetEverythingSeen(sight);
        return;
    }
    for (int layer = 0; layer < KVWCSightMap::kLayers; ++layer) {
        sight.ClearLayer(layer);
    }
    MarkBuildingsSight();
    // Owners 0 to 8 are the first troop array of each camp and the civilians. The second arrays,
    // which start at OWNER_SECOND, add no sight here.
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        MarkCampTroopsSight(owner);
    }
}

// Keeps what the acting camp has seen so far, including hexes its troops have since left, and
// works out the other sides' sight afresh. With camp 2 acting, every value is masked with 1 << 2 =
// 4, so only its own bit survives.
void KVWCGame::UpdateSight()
{
    KVWCSightMap& sight = GetSightMap();
    if (!IsFogOn(*this)) {
        SetEverythingSeen(sight);
        return;
    }
    const int current = CurrentCamp(*this);
    sight.KeepOnlyCamp(current);
    // The buildings of all camps are marked, the acting camp's included. Setting a bit that is
    // already there changes nothing, so the kept marks need no special case.
    MarkBuildingsSight();
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        // The acting camp's troops are left out because their marks were kept above; new ones are
        // added where MarkTroopSight is called for a troop.
        if (owner != current) {
            MarkCampTroopsSight(owner);
        }
    }
}

// Refreshes the sight of the sides hostile to the acting camp, while the marks of the acting camp
// and its friends keep accumulating. Without fog it leaves the map as it is, unlike the two
// methods above, which fill it.
void KVWCGame::UpdateEnemySight()
{
    if (!IsFogOn(*this)) {
        return;
    }
    const int current = CurrentCamp(*this);
    GetSightMap().ClearNonFriendly(current);
    MarkBuildingsSight();
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        if (!IsFriendlyCamp(current, owner)) {
            MarkCampTroopsSight(owner);
        }
    }
}

void KVWCGame::MarkBuildingsSight()
{
    for (int b = 0; b < GetBuildingCount(); ++b) {
        MarkBuildingSight(b);
    }
}

// The terrain kind holds one range per layer. With layered sight, ranges of 2, 3 and 1 in the
// first three layers give 3 for layer 1. Without it, or for a layer outside the map's, the largest
// range counts. A building of an unknown kind gets range 0.
int KVWCGame::GetBuildingSightRange(const KVWCBuilding& building, int layer) const
{
    const KVWCTerrain* kind = GetTerrain(building.kind);
    if (kind == nullptr) {
        return 0;
    }
    if (IsLayered(*this) && layer >= 0 && layer < KVWCSightMap::kLayers) {
        return kind->small[layer];
    }
    return *std::max_element(std::begin(kind->small), std::end(kind->small));
}

void KVWCGame::MarkBuildingSight(int b)
{
    const KVWCBuilding& building = GetBuilding(b);
    // Building owners are stored as camp plus one, with 0 for nobody, so owner 3 is camp 2. The
    // test for 0 must come before the subtraction, which would otherwise give camp -1.
    if (building.owner == 0 || !building.IsIntact()) {
        return;
    }
    const int camp = building.owner - 1;
    // Without layered sight every layer marks layer 0, so the widest of the six scans covers
    // exactly what the six would.
    const int layers = SightLayerCount(ruleBlock);
    for (int layer = 0; layer < layers; ++layer) {
        KVWCSightMarker marker(camp, layer, false);
        marker.Scan(building.column, building.row, GetBuildingSightRange(building, layer));
    }
}

// Troops that carry the acted flag or one of the not-on-map flags add no sight. After a rebuild
// their earlier view is therefore gone, while UpdateSight still keeps it for the acting camp.
void KVWCGame::MarkCampTroopsSight(int owner)
{
    const int count = GetTroopCount(owner);
    for (int i = 0; i < count; ++i) {
        const KVWCTroop& troop = GetTroop(owner, i);
        if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) &&
            (troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
            MarkTroopSight(troop.column, troop.row, owner, i, false);
        }
    }
}

// The hex is passed apart from the troop, so sight can be marked from a hex other than the one the
// troop record names. Ranges come from the troop, while the marks go to the camp behind the owner
// number, so both troop arrays of a camp share one sight bit.
void KVWCGame::MarkTroopSight(int column, int row, int owner, int index, bool repaint)
{
    const KVWCTroop& troop = GetTroop(owner, index);
    const int camp = OwnerCamp(owner);
    // Without layered sight a troop's sight is the same in every layer and marks layer 0.
    const int layers = SightLayerCount(ruleBlock);
    for (int layer = 0; layer < layers; ++layer) {
        KVWCSightMarker marker(camp, layer, repaint);
        marker.Scan(column, row, troop.GetSightRange(layer));
    }
}

// A troop with one of the not-on-map flags is known only to its own and friendly camps. This test
// comes before the fog rule, so such a troop stays hidden from hostile camps even when fog is off.
// Other troops are judged at their own hex.
bool KVWCGame::CanCampSeeTroop(int camp, int owner, int index) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) != 0) {
        const int troopCamp = OwnerCamp(owner);
        return camp == troopCamp || IsFriendlyCamp(camp, troopCamp);
    }
    return CanCampSeeTroopAt(camp, owner, index, troop.column, troop.row);
}

// Asks whether the camp would see the troop if it stood on the given hex. Two things must hold for
// a hostile troop under fog: the hex is seen in the layer of the troop's weapon, and a concealed
// troop also has a spotter close enough. An unused troop entry counts as seen.
bool KVWCGame::CanCampSeeTroopAt(int camp, int owner, int index, int column, int row) const
{
    if (!IsFogOn(*this)) {
        return true;
    }
    const KVWCTroop& troop = GetTroop(owner, index);
    const int troopCamp = OwnerCamp(owner);
    if (!troop.IsUsed() || camp == troopCamp || IsFriendlyCamp(camp, troopCamp)) {
        return true;
    }
    const KVWCWeapon* weapon = troop.GetWeapon();
    // A troop without a weapon has no domain and is looked up in layer 0. It cannot be concealed
    // either, so a seen hex is enough for it.
    const int layer = weapon != nullptr ? weapon->GetDomain() : 0;
    // This const method cannot create the map, so with no map a hostile troop counts as unseen.
    if (m_sightMap == nullptr || !m_sightMap->IsSeenBy(camp, column, row, layer)) {
        return false;
    }
    if (weapon == nullptr) {
        return true;
    }
    // The first nonzero source wins, not the smallest or largest: a concealmentRadius of 1 with a
    // value50 of 3 gives 1. Terrain is considered last, and only with the rule switched on, on a
    // hex of the map and on terrain that carries the concealment flag. A radius still at 0 means
    // no concealment.
    int radius = 0;
    if (weapon->concealmentRadius != 0) {
        radius = weapon->concealmentRadius;
    } else if (weapon->value50 != 0) {
        radius = weapon->value50;
    } else if (GetRuleOption(RULE_CONCEALMENT) != 0 && weapon->terrainConcealmentRadius != 0 &&
               IsOnMap(column, row)) {
        const KVWCTerrain* terrain = GetTerrain(GetEffectiveTerrain(column, row));
        if (terrain != nullptr && (terrain->flags1 & TERRAIN_FLAG_CONCEALMENT) != 0) {
            radius = weapon->terrainConcealmentRadius;
        }
    }
    if (radius == 0) {
        return true;
    }
    // The scan runs around the target's hex, not around the observers, so the radius is how near a
    // spotter has to be. IsFound has its answer only after Scan has run.
    KVWCSpotterProbe spotter(troopCamp, camp, layer);
    spotter.Scan(column, row, radius);
    return spotter.IsFound();
}

// Drops one camp's bit from the suppression byte of troops in both arrays of every camp in play.
// The civilians' troops are not visited, and troops with the acted flag keep their bit.
void KVWCGame::ClearSightSuppression(int camp)
{
    if (!IsCamp(camp)) {
        return;
    }
    // For camp 3 the bit is 8 and the mask 0xF7, so the bits of the other seven camps stay as they
    // are.
    const uint8_t keep = static_cast<uint8_t>(~(1u << camp));
    for (int c = 0; c < kCampCount; ++c) {
        if (!GetCamp(c).IsInPlay()) {
            continue;
        }
        for (int owner : {c, OWNER_SECOND + c}) {
            const int count = GetTroopCount(owner);
            for (int i = 0; i < count; ++i) {
                KVWCTroop& troop = GetTroop(owner, i);
                if (troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED)) {
                    troop.sightSuppression &= keep;
                }
            }
        }
    }
}

// Tells whether slot n holds a troop other than the given one that the given troop's camp can see.
// Owner and index must both match for it to be the same troop, since the index alone repeats in
// other arrays. GetStackSlot is evaluated first because it fills the slot that the later terms
// read.
bool KVWCGame::IsSlotOtherVisibleTroop(int column, int row, int n, int owner, int index) const
{
    KVWCStackSlot slot{};
    return GetStackSlot(column, row, n, slot) && (slot.owner != owner || slot.index != index) &&
           CanCampSeeTroop(OwnerCamp(owner), slot.owner, slot.index);
}

// A slot number equal to kStackSlots stands for the whole stack, and any other value names one
// slot. The same slots are tried among the stacked troops and then among the waiting ones,
// stopping at the first that the camp can see.
bool KVWCGame::HasVisibleTroopOfCamp(int column, int row, int camp, int n) const
{
    const int first = n == kStackSlots ? 0 : n;
    const int last = n == kStackSlots ? kStackSlots - 1 : n;
    for (bool waiting : {false, true}) {
        for (int slotIndex = first; slotIndex <= last; ++slotIndex) {
            KVWCStackSlot slot{};
            const bool used = waiting ? GetWaitingSlot(column, row, slotIndex, slot)
                                      : GetStackSlot(column, row, slotIndex, slot);
            if (used && CanCampSeeTroop(camp, slot.owner, slot.index)) {
                return true;
            }
        }
    }
    return false;
}

// ---- Attack coverage ------------------------------------------------------------------------

KVWCGame::CoverageSource KVWCGame::CoverageSourceOf(int owner, int index) const
{
    // A source describes all that one troop contributes: rings around its hex, an area disc and
    // perhaps a destination. A troop off the map or with the acted flag returns it at its
    // defaults, which mark nothing and compare equal to an empty entry in UpdateAttackCoverage.
    CoverageSource source;
    const KVWCTroop& troop = GetTroop(owner, index);
    if (!troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_ACTED)) {
        return source;
    }
    const int camp = OwnerCamp(owner);
    source.camp = static_cast<int8_t>(camp);
    const KVWCWeapon* weapon = troop.GetWeapon();
    // This condition covers the rings alone. The destination further down is filled in outside it,
    // so a troop with a not-on-map flag or without a weapon can still mark where it is heading.
    if ((troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0 && weapon != nullptr) {
        const int viewing = ViewingCamp(*this);
        source.marks = true;
        source.weapon = weapon;
        source.column = troop.column;
        source.row = troop.row;
        source.relation = CoverageRelation(*this, viewing, camp);
        // The outline cells are drawn only for troops the viewing camp sees.
        source.seen = viewing >= 0 && CanCampSeeTroop(viewing, owner, index);
        const KVWCClassReach reach = GetReachByClass(owner, index);
        for (int c = 0; c < TARGET_CLASS_COUNT; ++c) {
            source.range[c] = static_cast<int16_t>(reach.range[c]);
            source.adjacentFire[c] = reach.adjacentFire[c];
        }
        // The radius must cover the widest thing the troop marks, since UpdateAttackCoverage
        // clears and redraws hexes by it; too small a value would leave old marks behind. An area
        // radius of 2 with rings of 1 and 4 gives 4. The rings depend on weapon and range, so both
        // have to be set before this point.
        source.radius = weapon->IsFlag52Set() ? weapon->areaRadius : 0;
        ForEachCoverageRing(source, [&](int, int, int radius) {
            source.radius = std::max<int>(source.radius, radius);
        });
    }
    // A destination is taken over only when its bit is set and its hex lies on the map, so
    // MarkCoverage can use the coordinates as a cell index without testing them again.
    if ((troop.civilianBits & 0x02) != 0 && IsOnMap(troop.civilianColumn, troop.civilianRow)) {
        source.destination = true;
        source.destinationColumn = static_cast<int16_t>(troop.civilianColumn);
        source.destinationRow = static_cast<int16_t>(troop.civilianRow);
    }
    return source;
}

// Calls ring once for each target layer the source reaches, and is shared by the radius
// calculation and the marking so that the two cannot disagree. It reads source.weapon without a
// test, so callers must use it only for a source whose marks flag is set.
template <class Ring> void KVWCGame::ForEachCoverageRing(const CoverageSource& source, Ring ring)
{
    auto mark = [&](int targetLayer, int targetClass, int rating) {
        if (source.range[targetClass] > 0) {
            // The shorter of reach and rating limits the ring: a range of 3 with a rating of 5
            // gives radius 3. A class with range 0 gets no ring at all.
            ring(targetLayer, targetClass, std::min<int>(source.range[targetClass], rating));
        }
    };
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const int rating = source.weapon->ratings2[layer];
        if (rating == 0) {
            continue;
        }
        // Layer numbers double as target class numbers here. Two layers feed an extra target layer
        // with the same rating but another class's range: very high also marks 6, and low also
        // marks 7.
        mark(layer, layer, rating);
        if (layer == LAYER_VERY_HIGH) {
            mark(6, TARGET_WARHEAD, rating);
        } else if (layer == LAYER_LOW) {
            mark(7, TARGET_LOW_WARHEAD, rating);
        }
    }
}

// Adds a source's marks without removing earlier ones. The maps combine marks by OR, so sources
// may come in any order and marking one twice is harmless, but a troop that moved needs its old
// hexes cleared first.
void KVWCGame::MarkCoverage(const CoverageSource& source)
{
    if (source.marks) {
        ForEachCoverageRing(source, [&](int targetLayer, int targetClass, int radius) {
            KVWCCoverageEdgeMarker marker(source.camp, targetLayer, source.seen,
                                          source.adjacentFire[targetClass], source.relation);
            marker.Scan(source.column, source.row, radius);
        });
        if (source.weapon->IsFlag52Set()) {
            KVWCCoverageMarker marker(source.camp, source.seen, source.relation);
            marker.Scan(source.column, source.row, source.weapon->areaRadius);
        }
    }
    if (source.destination) {
        KVWCOccupancyCell& cell = GetOccupancyCell(source.destinationColumn, source.destinationRow);
        // The hex is listed only when its word was still 0. Two civilian troops heading for one
        // hex therefore give one entry, and the next update knows exactly which words to reset.
        if (cell.civilianDestination == 0) {
            m_civilianDestinations.push_back({source.destinationColumn, source.destinationRow});
        }
        // One bit per camp is set; bit 8, for the civilians, has the value 256 and is why the word
        // needs more than a byte.
        cell.civilianDestination =
            static_cast<uint16_t>(cell.civilianDestination | (1u << source.camp));
    }
}

// Gathers what CoverageSourceOf depends on beyond the troop itself. When any of it changes,
// UpdateAttackCoverage forgets the stored inputs and works out all sources again. If a source
// comes to depend on another game-wide value, that value belongs here and in the comparison.
KVWCGame::CoverageSurroundings KVWCGame::CoverageSurroundingsNow() const
{
    CoverageSurroundings surroundings;
    surroundings.viewing = ViewingCamp(*this);
    for (int owner = 0; owner < kFirstTroopArrays; ++owner) {
        surroundings.relation[owner] =
            CoverageRelation(*this, surroundings.viewing, OwnerCamp(owner));
    }
    surroundings.fatigue = GetRuleOption(RULE_FATIGUE) != 0;
    return surroundings;
}

// Copies the troop fields that decide its source, so an unchanged troop can be recognised cheaply.
// A further field that influences reach or rings has to be added here and in operator==, or the
// troop keeps an outdated source.
KVWCGame::CoverageInput KVWCGame::CoverageInputOf(const KVWCTroop& troop)
{
    CoverageInput input;
    // Blank entries lack this flag, so even a troop whose other fields are zero differs from them
    // and is worked out once.
    input.valid = true;
    // Only the side of the threshold is kept: going from 20 to 30 changes nothing, while 49 to 50
    // has the source worked out again.
    input.exhausted = troop.fatigue >= 50; // with the fatigue rule, of the surroundings
    input.state = static_cast<uint16_t>(troop.GetState());
    input.flags = troop.flags;
    input.weaponId = troop.weaponId;
    input.column = troop.column;
    input.row = troop.row;
    std::copy(troop.ammo, troop.ammo + 5, input.ammo);
    input.civilianBits = troop.civilianBits;
    input.civilianColumn = troop.civilianColumn;
    input.civilianRow = troop.civilianRow;
    return input;
}

// Brings both coverage maps up to date in three steps: reset the destinations, find the sources
// that changed, then either mark everything again or repair the hexes around the changes. Sight
// must be current beforehand, because the seen flag of each source is read from the sight map.
void KVWCGame::UpdateAttackCoverage()
{
    KVWCCoverageMap& coverage = GetCoverageMap();
    KVWCAreaCoverageMap& area = GetAreaCoverageMap();
    constexpr size_t kSources = static_cast<size_t>(kFirstTroopArrays) * kTroopArraySize;
    std::vector<CoverageSource>& sources = m_coverageSources;
    // A source list of the wrong size also forces a full build. MarkTroopCoverage relies on this
    // when it empties the list.
    const bool whole = !coverage.IsBuilt() || !area.IsBuilt() || sources.size() != kSources;
    // The civilians' destinations are marked again from nothing: on every hex when the coverage
    // is built afresh (the word may hold anything then), else where they were marked.
    if (whole) {
        for (int row = 0; row < GetMapHeight(); ++row) {
            for (int column = 0; column < GetMapWidth(); ++column) {
                GetOccupancyCell(column, row).civilianDestination = 0;
            }
        }
    } else {
        for (const KVWCHexPos& hex : m_civilianDestinations) {
            GetOccupancyCell(hex.column, hex.row).civilianDestination = 0;
        }
    }
    m_civilianDestinations.clear();
    // What every troop of the civilians and the camps in play marks now. Only the entries up to
    // each owner's troop count are worked out: the rest of its thousand are empty and, up to
    // what the last build used, are emptied. A troop whose inputs are those of the last update
    // (in the same surroundings) keeps its source; only whether the viewing camp sees it, which
    // other troops' moves change, is asked again.
    std::vector<CoverageInput>& inputs = m_coverageInputs;
    int32_t* const used = m_coverageSourcesUsed;
    // The used counts go back to 0 together with the list, since they tell how many of its entries
    // per owner may be filled.
    if (sources.size() != kSources) {
        sources.assign(kSources, CoverageSource{});
        std::fill_n(used, kFirstTroopArrays, 0);
    }
    const CoverageSurroundings surroundings = CoverageSurroundingsNow();
    // New surroundings make every input blank, which has the sources worked out again, but this
    // alone does not force a full marking. If the new sources equal the old ones, the maps stay
    // untouched.
    if (whole || inputs.size() != kSources || !(surroundings == m_coverageSurroundings)) {
        inputs.assign(kSources, CoverageInput{});
        m_coverageSurroundings = surroundings;
    }
    // The changed entries in troop order, with what they were; past kCoverageChangesAtMost only
    // their number matters.
    std::vector<std::pair<size_t, CoverageSource>>& changed = m_coverageChanged;
    changed.clear();
    size_t changes = 0;
    // Stores the old source before overwriting it, because the hexes it marked must be cleared
    // too. During a full build nothing is counted or recorded, since everything is marked anyway.
    auto change = [&](size_t k, const CoverageSource& now) {
        if (!whole && ++changes <= kCoverageChangesAtMost + 1) {
            changed.emplace_back(k, sources[k]);
        }
        sources[k] = now;
    };
    const int viewing = surroundings.viewing;
    for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
        const bool marks = owner == OWNER_CIVILIAN || GetCamp(owner).IsInPlay();
        // A camp out of play counts as having no troops, so the loop below empties whatever
        // entries it had.
        const int count = marks ? std::min<int>(GetTroopCount(owner), kTroopArraySize) : 0;
        const size_t first = static_cast<size_t>(owner) * kTroopArraySize;
        for (int i = 0; i < count; ++i) {
            const size_t k = first + static_cast<size_t>(i);
            const CoverageInput input = CoverageInputOf(GetTroop(owner, i));
            if (input == inputs[k]) {
                const CoverageSource& source = sources[k];
                // Sources without rings do not use the seen flag, and with no viewing camp it
                // stays false, so neither case needs the sight query.
                if (source.marks && viewing >= 0 &&
                    CanCampSeeTroop(viewing, owner, i) != source.seen) {
                    // The change is made on a copy, because the stored entry has to keep its old
                    // value until change has recorded it.
                    CoverageSource now = source;
                    now.seen = !source.seen;
                    change(k, now);
                }
                continue;
            }
            inputs[k] = input;
            const CoverageSource now = CoverageSourceOf(owner, i);
            // Different inputs can lead to the same source, for instance when spent ammunition
            // leaves the ranges as they were. Such a troop causes no marking, but its new input
            // was stored above, so it is not worked out again next time.
            if (!(now == sources[k])) {
                change(k, now);
            }
        }
        const CoverageSource empty{};
        // When an owner drops from 12 troops to 10, entries 10 and 11 are emptied here and their
        // old rings count as changes. The inputs are blanked as well, so a troop that later takes
        // the entry is worked out afresh.
        for (int i = count; i < used[owner]; ++i) {
            const size_t k = first + static_cast<size_t>(i);
            inputs[k] = CoverageInput{};
            if (!(sources[k] == empty)) {
                change(k, empty);
            }
        }
        used[owner] = count;
    }
    // Only the entries up to each owner's count can mark anything.
    auto forEachSource = [&](auto visit) {
        for (int owner = 0; owner <= OWNER_CIVILIAN; ++owner) {
            const size_t first = static_cast<size_t>(owner) * kTroopArraySize;
            for (size_t k = first; k < first + static_cast<size_t>(used[owner]); ++k) {
                visit(sources[k]);
            }
        }
    };
    // Most commands change what a few troops mark: only the hexes those troops marked before
    // and mark now are made again, from every troop whose rings reach them. The civilians'
    // destinations are cheap and are always marked again.
    if (whole || changes > kCoverageChangesAtMost) {
        coverage.Clear();
        area.Clear();
        forEachSource([&](const CoverageSource& source) { MarkCoverage(source); });
    } else {
        struct Disc {
            int column;
            int row;
            int radius;
        };
        // A changed troop gives up to two discs, where it marked before and where it marks now.
        // One that moved two hexes with radius 3 gives two overlapping discs. Sources that carry
        // only a destination give none.
        std::vector<Disc> discs;
        for (const auto& [k, before] : changed) {
            for (const CoverageSource* source : {&before, &std::as_const(sources[k])}) {
                if (source->marks) {
                    discs.push_back({source->column, source->row, source->radius});
                }
            }
        }
        const int width = GetMapWidth();
        std::vector<uint8_t>& dirty = m_coverageDirty;
        dirty.assign(static_cast<size_t>(width) * GetMapHeight(), 0);
        for (const Disc& disc : discs) {
            // The rows and columns form a box, cut to the map, that contains the disc; HexDistance
            // then decides which hexes belong to it. The spare column on either side costs little
            // and keeps the box from being too narrow.
            for (int row = std::max(0, disc.row - disc.radius);
                 row <= std::min(GetMapHeight() - 1, disc.row + disc.radius); ++row) {
                for (int column = std::max(0, disc.column - disc.radius - 1);
                     column <= std::min(width - 1, disc.column + disc.radius + 1); ++column) {
                    // The dirty byte keeps a hex shared by several discs from being cleared more
                    // than once. It uses the same row by row index as the maps, which read this
                    // vector as their clip.
                    if (HexDistance(disc.column, disc.row, column, row) <= disc.radius &&
                        dirty[column + row * width] == 0) {
                        dirty[column + row * width] = 1;
                        coverage.ClearHex(column, row);
                        area.ClearHex(column, row);
                    }
                }
            }
        }
        // While the clip is set, the maps ignore marks on hexes whose dirty byte is 0. A ring that
        // crosses the edge of the repaired region thus fills in just the part that was cleared.
        coverage.SetClip(&dirty);
        area.SetClip(&dirty);
        // Unchanged troops are marked again too, because clearing a hex removed their bits along
        // with those of the changed troop.
        forEachSource([&](const CoverageSource& source) {
            bool reaches = false;
            for (size_t d = 0; source.marks && !reaches && d < discs.size(); ++d) {
                // Two discs can share a hex only if their centres are no farther apart than the
                // sum of the radii. With radii 3 and 2, a distance of 5 still counts and 6 does
                // not.
                reaches = HexDistance(source.column, source.row, discs[d].column, discs[d].row) <=
                          source.radius + discs[d].radius;
            }
            if (reaches) {
                CoverageSource rings = source;
                rings.destination = false; // marked below, once
                MarkCoverage(rings);
            }
        });
        // The clip must come off before returning. Otherwise a later MarkTroopCoverage would lose
        // its marks on hexes outside this region.
        coverage.SetClip(nullptr);
        area.SetClip(nullptr);
        // The words for all destinations were set to 0 at the start, so they are marked again for
        // unchanged troops as well. The temporary source has no rings, and MarkCoverage then does
        // nothing but the destination part.
        forEachSource([&](const CoverageSource& source) {
            if (source.destination) {
                CoverageSource destination{};
                destination.camp = source.camp;
                destination.destination = true;
                destination.destinationColumn = source.destinationColumn;
                destination.destinationRow = source.destinationRow;
                MarkCoverage(destination);
            }
        });
    }
    // The flags are set on both maps once both are complete, since the next call repairs in place
    // only if both are built.
    coverage.SetBuilt(true);
    area.SetBuilt(true);
}

// Adds one troop's coverage at once, on top of what the maps hold; marks from its former hex stay
// until the next update. Emptying the source list makes that update a full build.
void KVWCGame::MarkTroopCoverage(int owner, int index)
{
    MarkCoverage(CoverageSourceOf(owner, index));
    m_coverageSources.clear(); // the maps no longer hold a build of the sources alone
}

// Must cover every field that CoverageInputOf fills in: a field left out would let a troop with a
// real change pass as unchanged.
bool KVWCGame::CoverageInput::operator==(const CoverageInput& other) const
{
    return valid == other.valid && exhausted == other.exhausted && state == other.state &&
           flags == other.flags && weaponId == other.weaponId && column == other.column &&
           row == other.row && std::equal(ammo, ammo + 5, other.ammo) &&
           civilianBits == other.civilianBits && civilianColumn == other.civilianColumn &&
           civilianRow == other.civilianRow;
}

bool KVWCGame::CoverageSurroundings::operator==(const CoverageSurroundings& other) const
{
    return viewing == other.viewing && fatigue == other.fatigue &&
           std::equal(relation, relation + kFirstTroopArrays, other.relation);
}

// Equal sources are not marked again, so each field that MarkCoverage uses has to be compared. The
// radius counts as well, because it sets the size of the repaired disc.
bool KVWCGame::CoverageSource::operator==(const CoverageSource& other) const
{
    return marks == other.marks && camp == other.camp && relation == other.relation &&
           seen == other.seen && column == other.column && row == other.row &&
           weapon == other.weapon && radius == other.radius &&
           std::equal(range, range + TARGET_CLASS_COUNT, other.range) &&
           std::equal(adjacentFire, adjacentFire + TARGET_CLASS_COUNT, other.adjacentFire) &&
           destination == other.destination && destinationColumn == other.destinationColumn &&
           destinationRow == other.destinationRow;
}

// ---- Supply connections -------------------------------------------------------------------------

void KVWCGame::ClearSupplyLineBytes()
{
    // These two bytes are filled in for the viewing camp alone. Without this pass, the lines of a
    // camp viewed before would stay on the map after the view changes or when the viewed camp is
    // out of play.
    for (int row = 0; row < GetMapHeight(); ++row) {
        for (int column = 0; column < GetMapWidth(); ++column) {
            KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
            cell.supplySides = 0;
            cell.unprunedSupplySides = 0;
        }
    }
}

// Works out the supply connections of all camps in play; the viewing camp also gets its lines
// written into the map cells. A value that matches no camp updates the own-camp bits of the
// buildings and leaves the lines empty.
void KVWCGame::UpdateSupplyConnections(int viewing)
{
    ClearSupplyLineBytes();
    if (GetRuleOption(RULE_SUPPLY_LINE) != 0) {
        for (int camp = 0; camp < kCampCount; ++camp) {
            if (GetCamp(camp).IsInPlay()) {
                UpdateCampSupplyNetwork(viewing, camp);
            }
        }
    } else {
        // Without the supply line rule every building counts as connected to its owner. The bit
        // for friendly connections is not changed here.
        for (KVWCBuilding& building : m_buildings) {
            building.connection =
                static_cast<uint16_t>(building.connection | BUILDING_CONNECTED_OWN);
        }
    }
    m_supplyDisplayPending = 0;
}

// Appends the camp's supply sources to out without clearing it and returns how many it added.
// Capitals come first, then the active headquarters from the camp's first troop array.
int KVWCGame::CollectCampTargets(int camp, std::vector<KVWCHexPos>& out) const
{
    int count = 0;
    for (const KVWCBuilding& building : m_buildings) {
        const KVWCTerrain* kind = GetTerrain(building.kind);
        if (building.owner == camp + 1 && kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL) {
            out.push_back(KVWCHexPos{building.column, building.row});
            ++count;
        }
    }
    const int troops = GetTroopCount(camp);
    for (int i = 0; i < troops; ++i) {
        const KVWCTroop& troop = GetTroop(camp, i);
        if (troop.IsActiveHeadquarters()) {
            out.push_back(KVWCHexPos{troop.column, troop.row});
            ++count;
        }
    }
    return count;
}

// Expects a fresh network, as the floods add to what it already holds. Capitals and headquarters
// are flooded first; an intact big city of the camp is a source of its own only where that supply
// does not reach.
void KVWCGame::BuildSupplyNetwork(KVWCSupplyNetwork& network) const
{
    const int camp = network.GetCamp();
    std::vector<KVWCHexPos> sources;
    CollectCampTargets(camp, sources);
    for (const KVWCHexPos& source : sources) {
        network.Flood(source.column, source.row);
    }
    const int bigCity = GetTerrainCache().bigCity;
    for (const KVWCBuilding& building : m_buildings) {
        // The connection is tested again for each city, so of two big cities joined to each other
        // but cut off from the capital, the first floods both and the second is skipped.
        if (building.owner == camp + 1 && building.IsIntact() && building.kind == bigCity &&
            !network.IsConnected(building.column, building.row)) {
            network.Flood(building.column, building.row);
        }
    }
}

void KVWCGame::UpdateCampSupplyNetwork(int viewing, int camp)
{
    KVWCSupplyNetwork network(camp);
    BuildSupplyNetwork(network);
    if (camp == viewing) {
        for (int row = 0; row < GetMapHeight(); ++row) {
            for (int column = 0; column < GetMapWidth(); ++column) {
                KVWCOccupancyCell& cell = GetOccupancyCell(column, row);
                // The sides are stored only for connected hexes, while the unpruned ones are taken
                // over for every hex, connected or not.
                cell.supplySides =
                    network.IsConnected(column, row) ? network.GetSides(column, row) : 0;
                cell.unprunedSupplySides = network.GetLines(column, row);
            }
        }
    }
    // Each camp in play makes this pass over all buildings. No two camps write the same bit of a
    // building, since its owner's pass decides the own bit and the viewing camp's pass the ally
    // bit, so the order of the camps does not matter.
    for (KVWCBuilding& building : m_buildings) {
        const bool connected = network.IsConnected(building.column, building.row);
        // Zero means that this camp has no say over the building. Either branch at the end then
        // leaves its connection as it was.
        uint16_t bits = 0;
        bool joins = connected;
        if (building.owner == camp + 1) {
            // The viewing camp's own buildings get both bits together, so a test of the ally bit
            // finds them along with friendly ones.
            bits = camp == viewing ? BUILDING_CONNECTED_OWN | BUILDING_CONNECTED_ALLY
                                   : BUILDING_CONNECTED_OWN;
        } else if (camp == viewing) {
            // Another camp's building joins the viewing camp's network only while it is friendly;
            // a hostile or ownerless one loses the bit even on a connected hex.
            bits = BUILDING_CONNECTED_ALLY;
            joins = connected && building.owner != 0 && IsFriendlyCamp(camp, building.owner - 1);
        }
        if (joins) {
            building.connection = static_cast<uint16_t>(building.connection | bits);
        } else {
            building.connection = static_cast<uint16_t>(building.connection & ~bits);
        }
    }
}

// ---- Marks --------------------------------------------------------------------------------------

void KVWCGame::ClearDeployMarks()
{
    for (int row = 0; row < GetMapHeight(); ++row) {
        for (int column = 0; column < GetMapWidth(); ++column) {
            KVWCTerrainCell& cell = GetTerrainCell(column, row);
            cell.deployMark = 0;
            cell.deployMark2 = 0;
        }
    }
}

uint16_t KVWCGame::GetMarkWord(int column, int row) const
{
    return IsOnMap(column, row) ? m_markGrid[column + row * GetMapWidth()] : 0;
}

void KVWCGame::SetCellMark(int column, int row, int bits)
{
    if (!IsOnMap(column, row)) {
        return;
    }
    uint16_t& word = m_markGrid[column + row * GetMapWidth()];
    // Writes and repaints only if at least one of the bits is missing. A word of 5 given bits 6
    // becomes 7 and is repainted; given bits 4 it stays as it is and causes no drawing.
    if ((word & bits) != bits) {
        GetRepaintGrid().Set(column, row);
        word = static_cast<uint16_t>(word | bits);
    }
}

void KVWCGame::ClearCellMark(int column, int row, int bits)
{
    if (!IsOnMap(column, row)) {
        return;
    }
    uint16_t& word = m_markGrid[column + row * GetMapWidth()];
    // Here one present bit is enough: a word of 5 cleared of bits 6 loses the 4 and becomes 1. A
    // word without any of them is not repainted.
    if ((word & bits) != 0) {
        GetRepaintGrid().Set(column, row);
        word = static_cast<uint16_t>(word & ~bits);
    }
}

void KVWCGame::ClearMarksEverywhere(int bits)
{
    // After every command: the words are read in place, and only a hex that held one of the
    // bits is written and repainted, as ClearCellMark does.
    const int width = GetMapWidth();
    const int hexes = width * GetMapHeight();
    uint16_t* const marks = m_markGrid.get();
    for (int i = 0; i < hexes; ++i) {
        if ((marks[i] & bits) != 0) {
            // The grid is stored row by row, so the index gives the hex back: with a width of 10,
            // index 23 is column 3, row 2.
            GetRepaintGrid().Set(i % width, i / width);
            marks[i] = static_cast<uint16_t>(marks[i] & ~bits);
        }
    }
}

// The two values are kept once for the game and not per hex, so the latest call replaces them.
// They are stored even for a hex off the map, where no mark is set, and the mark of an earlier hex
// is not removed here.
void KVWCGame::SetPointerMark(int column, int row, int32_t value1, int32_t value2)
{
    SetCellMark(column, row, 256);
    m_pointerMark[0] = value1;
    m_pointerMark[1] = value2;
}

void KVWCGame::ResetCampOrders(int camp)
{
    if (!IsCamp(camp)) {
        return;
    }
    // The value 8 lies just past the camp numbers, so no playing camp is named as the enemy any
    // more.
    m_camps[camp].enemy = 8;
    const int count = GetTroopCount(camp);
    // Orders are cleared in the camp's first troop array, for every used entry, whether its troop
    // is on the map or not.
    for (int i = 0; i < count; ++i) {
        KVWCTroop& troop = GetTroop(camp, i);
        if (troop.IsUsed()) {
            troop.ClearOrders();
        }
    }
}
