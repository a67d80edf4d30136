/// @file
/// The developer's consistency report of a computer turn: troops that the map's stacks, the
/// carriers' cargo slots or the buildings' station slots name wrongly.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "ai/computer_turn.h"
#include "game/game.h"

namespace {

// Formats into a fixed buffer and appends the result. vsnprintf cuts a line at 511 characters plus
// the terminator, so an overlong line loses its end, the line break included. The arguments must
// match the format exactly, as with printf.
void AddLine(std::string& report, const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    report += line;
}

/// The camp's name as the report writes it: "国" after the name unless the name ends with it.
std::string CountryName(const char* name)
{
    const std::string country = "国";
    std::string text = name;
    // The length is compared first because size() is unsigned: for a name shorter than the suffix
    // the subtraction would wrap round and compare would throw.
    if (text.size() < country.size() ||
        text.compare(text.size() - country.size(), country.size(), country) != 0) {
        text += country;
    }
    return text;
}

/// Whether the troop stands on the map by itself and has not acted.
bool StandsReady(const KVWCTroop& troop)
{
    return troop.IsOnMap() && !troop.HasFlag(TROOP_FLAG_ACTED) &&
           (troop.flags & TROOP_FLAGS_NOT_ON_MAP) == 0;
}

/// The stack slot of the troop's layer must name it.
void CheckStack(std::string& report, const KVWCGame& game, const char* campName, int owner,
                int index)
{
    const KVWCTroop& troop = game.GetTroop(owner, index);
    KVWCStackSlot slot{};
    const int layer = game.GetTroopLayer(owner, index);
    // A negative layer is looked up as layer 0. A failed lookup and a slot that names another
    // troop are separate findings; the second line also prints who is there. Indices count from 0
    // in the code and are printed plus one, so index 4 appears as No.5.
    if (!game.GetStackSlot(troop.column, troop.row, layer < 0 ? 0 : layer, slot)) {
        AddLine(report, "%s No.%d %s (%d,%d) 幽霊部隊!!\n", campName, index + 1, troop.name,
                troop.column, troop.row);
    } else if (slot.owner != owner || slot.index != index) {
        AddLine(report, "%s No.%d %s (%d,%d) 幽霊部隊(他の部隊がいる,%d,%d)!!\n", campName,
                index + 1, troop.name, troop.column, troop.row, slot.owner, slot.index + 1);
    }
}

// Checks the links from the troop's side: stack, waiting slot, building, cargo and carrier. The
// tests are independent of one another, so one troop can add several lines.
void CheckCamp(std::string& report, const KVWCGame& game, int camp)
{
    // The string has to stay alive for the whole method, because name points into its buffer.
    const std::string country = CountryName(game.GetCamp(camp).name);
    const char* name = country.c_str();
    for (int i = 0; i < game.GetTroopCount(camp); ++i) {
        const KVWCTroop& troop = game.GetTroop(camp, i);
        if (StandsReady(troop)) {
            CheckStack(report, game, name, camp, i);
        }
        // A troop that has acted is expected in the hex's waiting slot instead of its stack. The
        // lookup is made while the stowage rule is off; with the rule on, such troops are not
        // checked here.
        if (troop.IsOnMap() && troop.HasFlag(TROOP_FLAG_ACTED) &&
            game.GetRuleOption(RULE_STOWAGE) == 0) {
            KVWCStackSlot slot{};
            const int layer = game.GetTroopLayer(camp, i);
            if (!game.GetWaitingSlot(troop.column, troop.row, layer < 0 ? 0 : layer, slot)) {
                AddLine(report, "%s No.%d %s (%d,%d) 生産部隊が消失!!\n", name, i + 1, troop.name,
                        troop.column, troop.row);
            } else if (slot.owner != camp || slot.index != i) {
                AddLine(report, "%s No.%d %s (%d,%d) 生産幽霊部隊(他の生産部隊がいる,%d,%d)!!\n",
                        name, i + 1, troop.name, troop.column, troop.row, slot.owner,
                        slot.index + 1);
            }
        }
        if (troop.IsUsed() && troop.HasFlag(TROOP_FLAG_STORED)) {
            const KVWCBuilding* building = game.GetCellBuilding(troop.column, troop.row);
            // A stored troop on a hex without a building adds no line here. Owner 0 is tested
            // first, so that the friendship test is not asked about camp -1.
            if (building != nullptr &&
                (building->owner == 0 || !game.IsFriendlyCamp(camp, building->owner - 1))) {
                AddLine(report, "%s No.%d %s (%d,%d) 中立敵対建物に収納中!!\n", name, i + 1,
                        troop.name, troop.column, troop.row);
            }
        }
        if (troop.IsUsed() && troop.HasFlag(TROOP_FLAG_CARRYING)) {
            for (int n = 0; n < kCargoSlots; ++n) {
                int cargoCamp = camp;
                // Cargo entries count from 1, so an empty slot's 0 becomes -1 and is skipped
                // together with numbers beyond the troop array.
                const int cargo = troop.GetCargo(n, cargoCamp) - 1;
                if (cargo < 0 || cargo >= kTroopArraySize) {
                    continue;
                }
                const KVWCTroop& held = game.GetTroop(cargoCamp, cargo);
                // The link must hold in both directions. For the carrier at camp 2, index 4, the
                // cargo has to record carrierCamp 3 and carrierIndex 5.
                if (!held.IsUsed() || !held.HasFlag(TROOP_FLAG_CARRIED) ||
                    held.carrierCamp != camp + 1 || held.carrierIndex != i + 1) {
                    AddLine(report, "%s No.%d %s 実際には搭載されていない部隊 (%d %s)\n", name,
                            i + 1, troop.name, cargo + 1, held.name);
                }
            }
        }
        // The same link seen from the cargo. A troop whose carrier entry points elsewhere can
        // therefore be reported twice, once by the carrier that lists it and once here.
        if (troop.IsUsed() && troop.HasFlag(TROOP_FLAG_CARRIED)) {
            const int carrierCamp = troop.carrierCamp - 1;
            const int carrier = troop.carrierIndex - 1;
            bool held = false;
            // The numbers come from the data under test, so they are range-checked before they are
            // used as array indices.
            if (carrierCamp >= 0 && carrierCamp < kFirstTroopArrays && carrier >= 0 &&
                carrier < kTroopArraySize) {
                held = game.GetTroop(carrierCamp, carrier).IsCarrying(camp, i, true);
            }
            if (!held) {
                AddLine(report, "%s No.%d %s 搭乗しているが搭載されていない部隊 (%d %s)\n", name,
                        i + 1, troop.name, carrier + 1,
                        carrier >= 0 && carrierCamp >= 0 && carrierCamp < kFirstTroopArrays
                            ? game.GetTroop(carrierCamp, carrier).name
                            : "");
            }
        }
    }
    // Troops of the camp's second array get the stack test alone; its owner code is what the stack
    // slot must hold for them.
    const int second = OWNER_SECOND + camp;
    for (int i = 0; i < game.GetTroopCount(second); ++i) {
        if (StandsReady(game.GetTroop(second, i))) {
            CheckStack(report, game, name, second, i);
        }
    }
}

// An owner code that belongs to no camp gives an empty name, so a damaged stack entry can still be
// reported.
std::string CampNameOf(const KVWCGame& game, int owner)
{
    const int camp = OwnerCamp(owner);
    return IsCamp(camp) ? CountryName(game.GetCamp(camp).name) : "";
}

} // namespace

std::string CollectGhostTroopReport()
{
    const KVWCGame& game = *g_game;
    std::string report;
    for (int camp = 0; camp < kCampCount; ++camp) {
        if (game.GetCamp(camp).IsInPlay()) {
            CheckCamp(report, game, camp);
        }
    }
    for (int b = 0; b < game.GetBuildingCount(); ++b) {
        const KVWCBuilding& building = game.GetBuilding(b);
        for (int s = 0; s < kBuildingSlots; ++s) {
            const KVWCStationedSlot& slot = building.stationed[s];
            // The slot's camp counts from 1 with 0 for an empty slot, while its index counts from
            // 0, unlike the cargo entries above.
            const int camp = slot.camp - 1;
            if (slot.camp == 0 || camp >= kFirstTroopArrays || slot.index >= kTroopArraySize) {
                continue;
            }
            const KVWCTroop& troop = game.GetTroop(camp, slot.index);
            const std::string country = CampNameOf(game, camp);
            const char* name = country.c_str();
            // Being stored is not enough: the troop must also record this building's hex as its
            // own.
            if (!troop.IsUsed() || !troop.HasFlag(TROOP_FLAG_STORED) ||
                troop.column != building.column || troop.row != building.row) {
                AddLine(report, "(%d,%d)建物に 幽霊収納部隊 %s No.%d %s 実際の位置(%d,%d)\n",
                        building.column, building.row, name, slot.index + 1, troop.name,
                        troop.column, troop.row);
            }
            // Starting at s + 1 reports each pair once. The same troop in slots 0, 1 and 2 still
            // gives three lines, for 0-1, 0-2 and 1-2.
            for (int t = s + 1; t < kBuildingSlots; ++t) {
                if (building.stationed[t].camp == slot.camp &&
                    building.stationed[t].index == slot.index) {
                    AddLine(report, "(%d,%d)建物において同一部隊の収納情報あり %s No.%d %s\n",
                            building.column, building.row, name, slot.index + 1, troop.name);
                }
            }
        }
    }
    // The last part goes the opposite way to CheckStack, from the map to the troops, and so finds
    // stack entries that no troop claims. The vector is cleared for each hex so that no entry is
    // charged to the next one.
    std::vector<KVWCStackSlot> stack;
    for (int row = 0; row < game.GetMapHeight(); ++row) {
        for (int column = 0; column < game.GetMapWidth(); ++column) {
            stack.clear();
            game.CollectStack(column, row, stack);
            for (const KVWCStackSlot& entry : stack) {
                // The tests run in this order because the troop count may be asked only for a
                // valid owner code.
                const bool exists = IsValidOwnerCode(entry.owner) && entry.index >= 0 &&
                                    entry.index < game.GetTroopCount(entry.owner);
                const KVWCTroop* troop =
                    exists ? &game.GetTroop(entry.owner, entry.index) : nullptr;
                if (troop == nullptr || !troop->IsOnMap() || troop->HasFlag(TROOP_FLAG_ACTED)) {
                    AddLine(report, "(%d,%d)座標の部隊情報に幽霊部隊あり %s No.%d\n", column, row,
                            CampNameOf(game, entry.owner).c_str(), entry.index + 1);
                }
            }
        }
    }
    return report;
}
