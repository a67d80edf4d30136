// The records that files carry: every field at its offset with its width, owner codes and the
// stored owner encoding, troop state and bits, experience ranks and the small record methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/building.h"
#include "game/camp.h"
#include "game/cells.h"
#include "game/my_troop.h"
#include "game/picture_tables.h"
#include "game/progress.h"
#include "game/supply_calc.h"
#include "game/troop.h"
#include "game/map_info.h"

namespace {

/// One field: where it lies, how wide it is, and a setter that writes all ones into it.
template <class Record> struct FieldCase {
    // Printed when a byte differs, together with the byte's number.
    const char* name;
    // Counted in bytes from the start of the record.
    size_t offset;
    // In bytes as well. For an array it is the width of the whole array, or of one element where
    // the row names an element.
    size_t width;
    // A plain function pointer suffices because the lambdas in the tables capture nothing.
    void (*fill)(Record&);
};

/// Fills each field of a zeroed record and checks that exactly its bytes changed, so that a
/// wrong offset, a wrong width or a padding byte all show.
template <class Record> void ExpectLayout(const std::vector<FieldCase<Record>>& cases)
{
    for (const FieldCase<Record>& field : cases) {
        Record record;
        // Clears the padding along with the fields, so that a byte outside the field can only
        // become non-zero through the setter. Each field starts again from a cleared record.
        std::memset(&record, 0, sizeof record);
        field.fill(record);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        for (size_t i = 0; i < sizeof record; ++i) {
            // The range excludes its end: a field at offset 36 with width 2 covers bytes 36 and
            // 37. If the field lay one byte further on, byte 36 would fail as still zero and byte
            // 38 as unexpectedly set.
            const bool inside = i >= field.offset && i < field.offset + field.width;
            EXPECT_EQ(bytes[i], inside ? 0xFF : 0x00) << field.name << " byte " << i;
        }
    }
}

} // namespace

// The state is split over two bytes far apart, at 0 and at 94. The 8-byte ids at 154 and 162 are
// not on multiples of 4 or 8, so the record depends on its packing; default alignment would move
// them.
TEST(RecordLayout, Troop)
{
    using T = KVWCTroop;
    // Bytes that no row names, such as 47 between the ammunition and the fuel, must stay zero
    // under each setter. Signed fields are set to -1, which has the same all-ones bits as 0xFFFF
    // in an unsigned one.
    ExpectLayout<T>({
        {"state low", 0, 1, [](T& t) { t.stateLow = 0xFF; }},
        {"name", 1, 35, [](T& t) { std::memset(t.name, 0xFF, 35); }},
        {"weapon", 36, 2, [](T& t) { t.weaponId = 0xFFFF; }},
        {"production turns", 38, 1, [](T& t) { t.productionTurns = 0xFF; }},
        {"column", 39, 1, [](T& t) { t.column = 0xFF; }},
        {"row", 40, 1, [](T& t) { t.row = 0xFF; }},
        {"pack", 41, 1, [](T& t) { t.pack = 0xFF; }},
        {"ammo", 42, 5, [](T& t) { std::memset(t.ammo, 0xFF, 5); }},
        {"fuel", 48, 2, [](T& t) { t.fuel = 0xFFFF; }},
        {"flags", 50, 2, [](T& t) { t.flags = 0xFFFF; }},
        {"experience", 52, 2, [](T& t) { t.experience = 0xFFFF; }},
        {"fatigue", 54, 2, [](T& t) { t.fatigue = 0xFFFF; }},
        {"cargo", 56, 16,
         [](T& t) {
             // The entries are 16 bits wide, so the 16 bytes hold eight of them.
             for (auto& c : t.cargo)
                 c = 0xFFFF;
         }},
        {"carrier index", 72, 2, [](T& t) { t.carrierIndex = 0xFFFF; }},
        {"pending key", 76, 2, [](T& t) { t.pendingMoveKey = 0xFFFF; }},
        {"carrier seen", 78, 2, [](T& t) { t.carrierStrengthSeen = 0xFFFF; }},
        {"order target", 84, 2, [](T& t) { t.orderTarget = 0xFFFF; }},
        {"order kind", 86, 2, [](T& t) { t.orderKind = -1; }},
        {"friendly fire", 88, 1, [](T& t) { t.friendlyFireCooldown = 0xFF; }},
        {"suppression", 89, 1, [](T& t) { t.sightSuppression = 0xFF; }},
        {"civilian bits", 90, 1, [](T& t) { t.civilianBits = 0xFF; }},
        {"civilian column", 91, 1, [](T& t) { t.civilianColumn = 0xFF; }},
        {"civilian row", 92, 1, [](T& t) { t.civilianRow = 0xFF; }},
        {"carrier camp", 93, 1, [](T& t) { t.carrierCamp = 0xFF; }},
        {"state high", 94, 1, [](T& t) { t.stateHigh = 0xFF; }},
        {"members", 95, 10, [](T& t) { std::memset(t.members, 0xFF, 10); }},
        {"move kind", 106, 1, [](T& t) { t.moveState.kind = 0xFF; }},
        {"move key value", 112, 2, [](T& t) { t.moveState.values[2] = 0xFFFF; }},
        {"standing order", 118, 1, [](T& t) { t.standingOrder = 0xFF; }},
        {"order data", 120, 24, [](T& t) { std::memset(t.orderData, 0xFF, 24); }},
        {"max members", 144, 1, [](T& t) { t.maxMembers = 0xFF; }},
        {"slot wait", 145, 5, [](T& t) { std::memset(t.slotWait, 0xFF, 5); }},
        {"number", 152, 2, [](T& t) { t.number = 0xFFFF; }},
        {"unique id", 154, 8, [](T& t) { t.uniqueId = ~0ull; }},
        {"roster id", 162, 8, [](T& t) { t.rosterId = ~0ull; }},
    });
}

// The 4-byte funds at 50 are not on a multiple of 4, so this record too needs its packing. A new
// field may only go into bytes that are free, as each later offset is fixed by the files.
TEST(RecordLayout, Camp)
{
    using C = KVWCCamp;
    // The 8-byte total at 132 ends where the count of units produced begins, at 140, and three
    // more 4-byte fields follow without a gap up to 152.
    ExpectLayout<C>({
        {"name", 0, 42, [](C& c) { std::memset(c.name, 0xFF, 42); }},
        {"kind", 42, 1, [](C& c) { c.kind = 0xFF; }},
        {"participation", 43, 1, [](C& c) { c.participation = 0xFF; }},
        {"alliance", 44, 1, [](C& c) { c.allianceMask = 0xFF; }},
        {"music", 46, 1, [](C& c) { c.music = 0xFF; }},
        {"troop limit", 48, 2, [](C& c) { c.troopLimit = 0xFFFF; }},
        {"funds", 50, 4, [](C& c) { c.funds = 0xFFFFFFFF; }},
        {"in play", 54, 2, [](C& c) { c.inPlay = 0xFFFF; }},
        {"status", 56, 2, [](C& c) { c.status = 0xFFFF; }},
        {"market", 58, 1, [](C& c) { c.marketLevel = 0xFF; }},
        {"enemy", 76, 2, [](C& c) { c.enemy = 0xFFFF; }},
        {"capital column", 78, 2, [](C& c) { c.capitalColumn = 0xFFFF; }},
        {"capital row", 80, 2, [](C& c) { c.capitalRow = 0xFFFF; }},
        {"units beside map", 86, 4, [](C& c) { c.unitsBesideMap = -1; }},
        {"production spent", 90, 4, [](C& c) { c.productionSpent = -1; }},
        {"troops produced", 110, 2, [](C& c) { c.troopsProduced = 0xFFFF; }},
        {"production limit", 112, 2, [](C& c) { c.productionLimit = 0xFFFF; }},
        {"auto value", 118, 4, [](C& c) { c.autoPlayValue = -1; }},
        {"auto byte", 122, 1, [](C& c) { c.autoPlayByte = 0xFF; }},
        {"statistics", 124, 8, [](C& c) { std::memset(c.statistics, 0xFF, 8); }},
        {"total spent", 132, 8, [](C& c) { c.totalSpent = ~0ull; }},
        {"units produced", 140, 4, [](C& c) { c.unitsProduced = -1; }},
        {"members lost", 144, 4, [](C& c) { c.membersLost = -1; }},
        {"start funds", 148, 4, [](C& c) { c.startFunds = -1; }},
        {"pact", 152, 1, [](C& c) { c.pactMask = 0xFF; }},
        {"ceiling", 154, 4, [](C& c) { c.fundsCeiling = 0xFFFFFFFF; }},
        {"air", 159, 1, [](C& c) { c.airShare = 0xFF; }},
        {"ground", 160, 1, [](C& c) { c.groundShare = 0xFF; }},
        {"sea", 161, 1, [](C& c) { c.seaShare = 0xFF; }},
    });
}

// The column and row are 4 bytes wide here, at 2 and 6, while a troop record keeps each of them in
// a single byte.
TEST(RecordLayout, Building)
{
    using B = KVWCBuilding;
    // Two rows pin down the whole array of stationed troops: a slot is 4 bytes, the camp word
    // before the index word, so the index of slot 5 lies at 12 + 5 * 4 + 2 = 34. The array ends at
    // 36, where the destroyed byte follows.
    ExpectLayout<B>({
        {"kind", 0, 1, [](B& b) { b.kind = 0xFF; }},
        {"owner", 1, 1, [](B& b) { b.owner = 0xFF; }},
        {"column", 2, 4, [](B& b) { b.column = -1; }},
        {"row", 6, 4, [](B& b) { b.row = -1; }},
        {"damage", 10, 1, [](B& b) { b.damage = 0xFF; }},
        {"slot 0 camp", 12, 2, [](B& b) { b.stationed[0].camp = 0xFFFF; }},
        {"slot 5 index", 34, 2, [](B& b) { b.stationed[5].index = 0xFFFF; }},
        {"destroyed", 36, 1, [](B& b) { b.destroyed = 0xFF; }},
        {"built-in weapon", 38, 2, [](B& b) { b.builtInWeapon = 0xFFFF; }},
        {"road shape", 41, 1, [](B& b) { b.roadShape = 0xFF; }},
        {"replenish layers", 44, 1, [](B& b) { b.replenishLayers = 0xFF; }},
        {"connection", 46, 2, [](B& b) { b.connection = 0xFFFF; }},
    });
}

TEST(RecordLayout, DestroyedTroopAndMyTroop)
{
    using D = KVWCDestroyedTroop;
    // The name is 34 bytes here, one fewer than in the troop record, so a name cannot be copied
    // across by the size of its source.
    ExpectLayout<D>({
        {"turn", 0, 1, [](D& d) { d.turn = 0xFF; }},
        {"number", 1, 1, [](D& d) { d.number = 0xFF; }},
        {"name", 2, 34, [](D& d) { std::memset(d.name, 0xFF, 34); }},
        {"weapon", 36, 2, [](D& d) { d.weaponId = 0xFFFF; }},
        {"column", 38, 1, [](D& d) { d.column = 0xFF; }},
        {"row", 39, 1, [](D& d) { d.row = 0xFF; }},
        {"seen by", 40, 1, [](D& d) { d.seenBy = 0xFF; }},
    });
    using M = KVWCMyTroop;
    // The widths of name, ammunition and members are those of the troop record, 35, 5 and 10
    // bytes, but they lie at other offsets, so the two records cannot be copied over one another
    // as a block.
    ExpectLayout<M>({
        {"id", 0, 8, [](M& m) { m.uniqueId = ~0ull; }},
        {"in use", 8, 1, [](M& m) { m.inUse = 0xFF; }},
        {"name", 9, 35, [](M& m) { std::memset(m.name, 0xFF, 35); }},
        {"weapon", 44, 2, [](M& m) { m.weaponId = 0xFFFF; }},
        {"pack", 47, 1, [](M& m) { m.pack = 0xFF; }},
        {"ammo", 48, 5, [](M& m) { std::memset(m.ammo, 0xFF, 5); }},
        {"fuel", 54, 2, [](M& m) { m.fuel = 0xFFFF; }},
        {"experience", 58, 2, [](M& m) { m.experience = 0xFFFF; }},
        {"members", 80, 10, [](M& m) { std::memset(m.members, 0xFF, 10); }},
        {"max members", 90, 1, [](M& m) { m.maxMembers = 0xFF; }},
        {"trailing word", 92, 2, [](M& m) { m.trailingWord = -1; }},
    });
}

TEST(RecordLayout, Cells)
{
    using T = KVWCTerrainCell;
    // The three bytes at 7 hold six side values of 4 bits each, which GetDirectionNibble takes
    // apart.
    ExpectLayout<T>({
        {"terrain", 0, 1, [](T& c) { c.terrain = 0xFF; }},
        {"road", 1, 1, [](T& c) { c.road = 0xFF; }},
        {"road shape", 2, 2, [](T& c) { c.roadShape = 0xFFFF; }},
        {"river", 4, 2, [](T& c) { c.river = 0xFFFF; }},
        {"territory", 6, 1, [](T& c) { c.territory = 0xFF; }},
        {"sides", 7, 3, [](T& c) { std::memset(c.sides, 0xFF, 3); }},
        {"mine kind", 10, 1, [](T& c) { c.mineKind = 0xFF; }},
        {"mine count", 11, 1, [](T& c) { c.mineCount = 0xFF; }},
        {"mines known", 12, 1, [](T& c) { c.minesKnown = 0xFF; }},
        {"deploy mark", 13, 1, [](T& c) { c.deployMark = 0xFF; }},
        {"deploy mark 2", 15, 1, [](T& c) { c.deployMark2 = 0xFF; }},
    });
    using O = KVWCOccupancyCell;
    // Four arrays of six 16-bit words follow the building: stack owners from 2, stack indexes from
    // 14, waiting owners from 26 and waiting indexes from 38. Checking element 5 fixes the length
    // as well, as in 38 + 5 * 2 = 48, with the label right behind at 50.
    ExpectLayout<O>({
        {"building", 0, 2, [](O& c) { c.building = 0xFFFF; }},
        {"stack owner 0", 2, 2, [](O& c) { c.stackOwner[0] = 0xFFFF; }},
        {"stack owner 5", 12, 2, [](O& c) { c.stackOwner[5] = 0xFFFF; }},
        {"stack index 0", 14, 2, [](O& c) { c.stackIndex[0] = 0xFFFF; }},
        {"waiting owner 0", 26, 2, [](O& c) { c.waitingOwner[0] = 0xFFFF; }},
        {"waiting index 5", 48, 2, [](O& c) { c.waitingIndex[5] = 0xFFFF; }},
        {"label", 50, 2, [](O& c) { c.labelNumber = 0xFFFF; }},
        {"shore", 52, 1, [](O& c) { c.shoreSides = 0xFF; }},
        {"supply sides", 53, 1, [](O& c) { c.supplySides = 0xFF; }},
        {"unpruned", 59, 1, [](O& c) { c.unprunedSupplySides = 0xFF; }},
        {"civilian destination", 60, 2, [](O& c) { c.civilianDestination = 0xFFFF; }},
        {"closed sides", 62, 1, [](O& c) { c.closedSides = 0xFF; }},
    });
    using S = KVWCStackSlot;
    // Three signed words without a gap; -1 sets both bytes of each.
    ExpectLayout<S>({
        {"owner", 0, 2, [](S& s) { s.owner = -1; }},
        {"index", 2, 2, [](S& s) { s.index = -1; }},
        {"camp", 4, 2, [](S& s) { s.camp = -1; }},
    });
    using M10 = KVWCMarker10;
    // Column and row come first as 4-byte values, with the durability in the single byte at 8. The
    // fields listed for KVWCMarker12 lie at the same offsets.
    ExpectLayout<M10>({
        {"column", 0, 4, [](M10& m) { m.column = -1; }},
        {"row", 4, 4, [](M10& m) { m.row = -1; }},
        {"durability", 8, 1, [](M10& m) { m.durability = 0xFF; }},
    });
    using M12 = KVWCMarker12;
    ExpectLayout<M12>({
        {"column", 0, 4, [](M12& m) { m.column = -1; }},
        {"row", 4, 4, [](M12& m) { m.row = -1; }},
        {"durability", 8, 1, [](M12& m) { m.durability = 0xFF; }},
    });
}

TEST(RecordLayout, SupplyCalculation)
{
    using S = KVWCSupplyCalc;
    // After owner and index come four blocks of 8 bytes, starting at 8, 16, 24 and 32. Within a
    // block, needed is at 0, cost at 1, affordable at 6 and chosen at 7; the chosen byte of
    // engineering, for example, is at 24 + 7 = 31. The 4-byte cost starts at an odd offset, so the
    // blocks must be packed to single bytes.
    ExpectLayout<S>({
        {"owner", 0, 4, [](S& s) { s.owner = -1; }},
        {"index", 4, 4, [](S& s) { s.index = -1; }},
        {"fuel needed", 8, 1, [](S& s) { s.fuel.needed = 0xFF; }},
        {"fuel cost", 9, 4, [](S& s) { s.fuel.cost = -1; }},
        {"fuel affordable", 14, 1, [](S& s) { s.fuel.affordable = 0xFF; }},
        {"fuel chosen", 15, 1, [](S& s) { s.fuel.chosen = 0xFF; }},
        {"ammo needed", 16, 1, [](S& s) { s.ammo.needed = 0xFF; }},
        {"ammo cost", 17, 4, [](S& s) { s.ammo.cost = -1; }},
        {"ammo affordable", 22, 1, [](S& s) { s.ammo.affordable = 0xFF; }},
        {"engineering cost", 25, 4, [](S& s) { s.engineering.cost = -1; }},
        {"engineering chosen", 31, 1, [](S& s) { s.engineering.chosen = 0xFF; }},
        {"cargo needed", 32, 1, [](S& s) { s.supplyCargo.needed = 0xFF; }},
        {"cargo cost", 33, 4, [](S& s) { s.supplyCargo.cost = -1; }},
        {"cargo affordable", 38, 1, [](S& s) { s.supplyCargo.affordable = 0xFF; }},
        {"cargo chosen", 39, 1, [](S& s) { s.supplyCargo.chosen = 0xFF; }},
    });
}

// These records mix text buffers with small numbers, so a buffer of another length would move the
// fields behind it.
TEST(RecordLayout, ProgressMapHeaderAndTableEntries)
{
    using P = KVWCGameProgress;
    // The music names take 2080 bytes from 124, which ends exactly at the next turn order at 2204.
    // In the same way the 260-byte source path from 2340 ends at the campaign map index at 2600.
    ExpectLayout<P>({
        {"turn", 0, 2, [](P& p) { p.turn = 0xFFFF; }},
        {"phase", 2, 2, [](P& p) { p.phase = 0xFFFF; }},
        {"acting camp", 4, 2, [](P& p) { p.actingCamp = 0xFFFF; }},
        {"displayed camp", 8, 1, [](P& p) { p.displayedCamp = -1; }},
        {"result", 9, 1, [](P& p) { p.resultByte = 0xFF; }},
        {"clear requested", 10, 1, [](P& p) { p.clearRequested = 0xFF; }},
        {"clear scenario", 12, 2, [](P& p) { p.clearScenarioId = 0xFFFF; }},
        {"clear map", 14, 2, [](P& p) { p.clearMapNumber = 0xFFFF; }},
        {"turn order", 24, 8, [](P& p) { std::memset(p.turnOrder, 0xFF, 8); }},
        {"capital mask", 34, 1, [](P& p) { p.capitalMask = 0xFF; }},
        {"hq mask", 35, 1, [](P& p) { p.hqMask = 0xFF; }},
        {"protected", 36, 18,
         [](P& p) {
             // Nine 16-bit entries make up the 18 bytes. Four such arrays follow one another at
             // 36, 54, 72 and 90.
             for (auto& v : p.protectedTroops)
                 v = 0xFFFF;
         }},
        {"civilian units", 54, 18,
         [](P& p) {
             for (auto& v : p.civilianUnits)
                 v = 0xFFFF;
         }},
        {"counters 72", 72, 18,
         [](P& p) {
             for (auto& v : p.sideCounters72)
                 v = 0xFFFF;
         }},
        {"counters 90", 90, 18,
         [](P& p) {
             for (auto& v : p.sideCounters90)
                 v = 0xFFFF;
         }},
        {"music", 124, 2080, [](P& p) { std::memset(p.musicNames, 0xFF, 2080); }},
        {"next order", 2204, 8, [](P& p) { std::memset(p.nextTurnOrder, 0xFF, 8); }},
        {"source", 2340, 260, [](P& p) { std::memset(p.sourcePath, 0xFF, 260); }},
        {"campaign map", 2600, 2, [](P& p) { p.campaignMapIndex = 0xFFFF; }},
        {"world player", 2602, 1, [](P& p) { p.worldPlayerCamp = 0xFF; }},
    });
    using H = KVWCMapHeader;
    // The day and night setting is split like the troop state, with its low byte at 533 and its
    // high byte at 584. The picture position at 588 and 592 is a pair of signed 4-byte values.
    ExpectLayout<H>({
        {"day/night low", 533, 1, [](H& h) { h.dayNightLow = 0xFF; }},
        {"start at night", 534, 1, [](H& h) { h.startAtNight = 0xFF; }},
        {"turn limit", 536, 2, [](H& h) { h.turnLimit = 0xFFFF; }},
        {"width", 580, 2, [](H& h) { h.width = 0xFFFF; }},
        {"height", 582, 2, [](H& h) { h.height = 0xFFFF; }},
        {"day/night high", 584, 1, [](H& h) { h.dayNightHigh = 0xFF; }},
        {"picture flag", 585, 1, [](H& h) { h.pictureFlag = 0xFF; }},
        {"picture mode", 586, 1, [](H& h) { h.pictureMode = 0xFF; }},
        {"picture x", 588, 4, [](H& h) { h.pictureX = -1; }},
        {"picture y", 592, 4, [](H& h) { h.pictureY = -1; }},
    });
    using E = KVWCScenarioEvent;
    // The picture id sits at 2 and not at 4, so 4-byte fields are aligned to 2 bytes at most. The
    // text fills the bytes from 40 up to 980.
    ExpectLayout<E>({
        {"trigger", 0, 1, [](E& e) { e.trigger = 0xFF; }},
        {"picture", 2, 4, [](E& e) { e.pictureId = -1; }},
        {"camp", 26, 4, [](E& e) { e.camp = -1; }},
        {"troop", 30, 4, [](E& e) { e.troopIndex = -1; }},
        {"column", 34, 1, [](E& e) { e.column = 0xFF; }},
        {"row", 35, 1, [](E& e) { e.row = 0xFF; }},
        {"arrival", 36, 4, [](E& e) { e.arrivalKey = -1; }},
        {"text", 40, 940, [](E& e) { std::memset(e.text, 0xFF, 940); }},
    });
    using L = KVWCMapLabel;
    // The text takes 34 bytes, and the column follows it directly.
    ExpectLayout<L>({
        {"text", 0, 34, [](L& l) { std::memset(l.text, 0xFF, 34); }},
        {"column", 34, 1, [](L& l) { l.column = 0xFF; }},
        {"row", 35, 1, [](L& l) { l.row = 0xFF; }},
        {"victory target", 36, 1, [](L& l) { l.victoryTarget = 0xFF; }},
        {"picture", 38, 4, [](L& l) { l.pictureId = -1; }},
    });
    using B = KVWCBriefingPicture;
    ExpectLayout<B>({
        {"kind", 0, 1, [](B& b) { b.kind = 0xFF; }},
        {"picture", 2, 4, [](B& b) { b.pictureId = -1; }},
        {"page key", 26, 4, [](B& b) { b.pageKey = -1; }},
    });
}

TEST(OwnerCodes, StoredFormDecodesToOwnerAndCamp)
{
    struct Case {
        int stored;
        bool used;
        int owner;
        int camp;
    };
    // Stored 0 means no owner. Values from 1 to 12 hold the owner code plus one, so 8 stands for
    // owner 7. Values from 100 are stored unchanged, and their camp is the code less 100: 107
    // gives owner 107 and camp 7.
    const Case cases[] = {
        {0, false, 0, 0},   {1, true, 0, 0},     {8, true, 7, 7},     {9, true, 8, 8},
        {12, true, 11, 11}, {100, true, 100, 0}, {107, true, 107, 7},
    };
    for (const Case& c : cases) {
        // No case expects -5, so an output that the decoder failed to write would show up.
        int owner = -5;
        int camp = -5;
        EXPECT_EQ(DecodeStoredOwner(c.stored, owner, camp), c.used) << c.stored;
        // For an unused entry the two outputs are left unchecked; callers have to look at the
        // return value first.
        if (c.used) {
            EXPECT_EQ(owner, c.owner) << c.stored;
            EXPECT_EQ(camp, c.camp) << c.stored;
            // Encoding has to undo both forms: owner 7 goes back to 8, while owner 107 stays 107.
            EXPECT_EQ(EncodeStoredOwner(owner), c.stored) << "round trip of " << c.stored;
        }
    }
}

TEST(OwnerCodes, ValidCodesAreTheArraysOfTheGame)
{
    // The loop runs past both ends and through the gaps, so that 9, 10, 12 to 99 and 108 upwards
    // are seen to be refused, as well as -1.
    for (int code = -1; code <= 110; ++code) {
        const bool expected =
            (code >= 0 && code <= 8) || code == 11 || (code >= 100 && code <= 107);
        EXPECT_EQ(IsValidOwnerCode(code), expected) << code;
    }
    // Codes from 100 lose the 100 to give the camp; a small code is itself the camp.
    EXPECT_EQ(OwnerCamp(103), 3);
    EXPECT_EQ(OwnerCamp(5), 5);
}

TEST(TroopRecord, StateWordJoinsItsTwoBytes)
{
    KVWCTroop troop{};
    EXPECT_FALSE(troop.IsUsed());
    troop.SetState(TROOP_STATE_CARRY_OVER_WAITING);
    // 1000 is 3 * 256 + 232, so the low byte holds 232 and the high byte 3.
    EXPECT_EQ(troop.stateLow, 1000 & 0xFF);
    EXPECT_EQ(troop.stateHigh, 1000 >> 8);
    EXPECT_TRUE(troop.IsUsed());
    // Being used is not the same as being on the map: a waiting troop has a record but no place.
    EXPECT_FALSE(troop.IsOnMap());
    // A high byte alone is a used record: a reinforcement of turn 768 + low.
    troop.SetState(0);
    troop.stateHigh = 3;
    // IsUsed has to look at both bytes, since the low one is 0 here and the state is 3 * 256 =
    // 768.
    EXPECT_TRUE(troop.IsUsed());
    EXPECT_EQ(troop.GetState(), 768);
    // SetState must also clear the high byte left from above; otherwise the state would read 768 +
    // 3 = 771.
    troop.SetState(3);
    EXPECT_EQ(troop.GetState(), 3) << "a reinforcement of turn 3";
    EXPECT_FALSE(troop.IsOnMap());
}

TEST(TroopRecord, StandingOnTheMapNeedsNoneOfTheCarriedStoredLiftedBits)
{
    struct Case {
        int state;
        uint16_t flags;
        bool stands;
    };
    // Only state 1 can stand on the map, and only without the carried, stored and lifted bits.
    // Having moved or acted, or carrying others, changes nothing. The two cases with other states
    // show that clear flags alone are not enough.
    const Case cases[] = {
        {1, 0, true},
        {1, TROOP_FLAG_MOVED | TROOP_FLAG_ACTED | TROOP_FLAG_CARRYING, true},
        {1, TROOP_FLAG_CARRIED, false},
        {1, TROOP_FLAG_STORED, false},
        {1, TROOP_FLAG_LIFTED, false},
        {2, 0, false},
        {0, 0, false},
    };
    for (const Case& c : cases) {
        KVWCTroop troop{};
        troop.SetState(c.state);
        troop.flags = c.flags;
        EXPECT_EQ(troop.StandsOnMap(), c.stands) << c.state << " " << c.flags;
    }
    // Ties the combined mask to exactly these three bits, so a bit added to it has to be
    // considered here too.
    EXPECT_EQ(TROOP_FLAGS_NOT_ON_MAP, TROOP_FLAG_CARRIED | TROOP_FLAG_STORED | TROOP_FLAG_LIFTED);
}

TEST(CampRecord, LayerQuotaRoundsTheShareUp)
{
    KVWCCamp camp{};
    camp.troopLimit = 30;
    camp.airShare = 10;
    camp.groundShare = 100;
    camp.seaShare = 33;
    // Layers 0 to 2 take the air share, layer 3 the ground share, layers 4 and 5 the sea share,
    // and layer 6 gets nothing. The quota is limit times share over 100, rounded up: 30 * 10 / 100
    // = 3.
    const int expected[7] = {3, 3, 3, 30, 10, 10, 0}; // 33 × 30 = 990 → 9.9 → 10
    for (int layer = 0; layer < 7; ++layer) {
        EXPECT_EQ(camp.GetLayerTroopQuota(layer), expected[layer]) << layer;
    }
    camp.troopLimit = 7;
    camp.airShare = 1;
    // 7 * 1 / 100 is 0.07, which rounding down would turn into no troop at all; a share above zero
    // is thus worth at least one troop under this limit.
    EXPECT_EQ(camp.GetLayerTroopQuota(0), 1) << "7 % of one troop is one troop";
}

TEST(BuildingRecord, StationedSlotsCountAndRemoveExactlyOneTroop)
{
    KVWCBuilding building{};
    // A slot stores the camp plus one, so that a zeroed slot is an empty one. The used slots are
    // spread out on purpose, because counting must not stop at the first empty slot.
    building.stationed[1] = {3, 7}; // camp 2, troop 7
    building.stationed[4] = {3, 8};
    building.stationed[5] = {2, 7}; // camp 1, troop 7
    EXPECT_EQ(building.CountStationed(), 3);
    // The camp is passed as it is, without the plus one. Camp and index must both match, as troop
    // numbers are only unique within a camp.
    building.RemoveStationed(2, 7);
    EXPECT_EQ(building.stationed[1].camp, 0);
    EXPECT_EQ(building.stationed[5].camp, 2) << "another camp's troop 7 stays";
    EXPECT_EQ(building.CountStationed(), 2);
    EXPECT_TRUE(building.IsIntact());
    building.destroyed = 1;
    EXPECT_FALSE(building.IsIntact());
}

TEST(CellTables, SideMasksJoinTwoSides)
{
    // Each bit is one of six sides. The first three masks join opposite sides, such as 18 with
    // bits 1 and 4, for a straight piece. The next six join sides two apart, such as 34 with bits
    // 1 and 5, for a bend. Entries 9 to 11 join nothing.
    const int masks[12] = {18, 36, 9, 34, 17, 40, 20, 10, 5, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(SideMaskOf(i), masks[i]) << i;
        // Every road piece joins exactly two sides.
        if (i < 9) {
            EXPECT_EQ(__builtin_popcount(masks[i]), 2) << i;
        }
    }
    // Indexes just outside the 12 entries give an empty mask, so no range check is needed before
    // the call.
    EXPECT_EQ(SideMaskOf(12), 0);
    EXPECT_EQ(SideMaskOf(-1), 0);
}

TEST(CellTables, TerrainCellRiverAndSideFields)
{
    KVWCTerrainCell cell{};
    // The sides start at bit 6, with the kind in the bits below: 0x41 is 0x40 for side 0 plus kind
    // 1.
    cell.river = 0x41; // side 0, kind 1
    EXPECT_TRUE(cell.HasRiver());
    EXPECT_EQ(cell.GetRiverKind(), RIVER_DEEP);
    cell.river = 0x40; // a kind without sides is no river
    // HasRiver has to test the side bits and not the whole word, which is non-zero in both cases.
    EXPECT_FALSE(cell.HasRiver());
    cell.sides[0] = 0x32; // side 0 = 2, side 1 = 3
    cell.sides[2] = 0x30; // side 4 = 0, side 5 = 3
    // Each byte holds two sides, the even one in the low four bits and the odd one in the high
    // four. Sides 2 and 3 read 0 because the middle byte was never set.
    const int fields[6] = {2, 3, 0, 0, 0, 3};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(cell.GetDirectionNibble(s), fields[s]) << s;
    }
}
