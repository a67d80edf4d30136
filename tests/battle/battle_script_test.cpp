// The phase scripts of each kind of fight, the target order and the hits it spreads, the
// background of each layer and terrain and the choice of the wide window.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "battle/battle_scene_state.h"
#include "battle/battle_side.h"
#include "data/fight_data.h"

namespace {

using Script = std::array<int32_t, kBattlePhases>;

/// A side with @p units units before and after, firing slot 0 when its fight data has an effect.
KVWCBattleSide Side(int units, int after, int hits = 0)
{
    // Value-initialised, so fields a test leaves alone, such as firstStrike and critical, hold
    // defaults instead of garbage.
    KVWCBattleSide side{};
    side.camp = 1;
    side.domain = 3;
    side.terrain = 1;
    // Slot 0 goes with groups[0], the one group Data() fills; a test sets the slot to -1 for a
    // side that does not fire.
    side.slot = 0;
    side.unitsBefore = units;
    side.unitsAfter = after;
    // Hits are counted on the side that scores them and include the fatal ones: 3 hits against a
    // side going from 4 units to 3 leave 2 non-fatal hits.
    side.hits = hits;
    return side;
}

KVWCFightData Data(int kind, int effect)
{
    KVWCFightData data{};
    data.kind = static_cast<uint8_t>(kind);
    data.groups[0].effectKind = static_cast<int16_t>(effect);
    data.groups[0].muzzleX = 40;
    data.groups[0].muzzleY = 12;
    return data;
}

// An aggregate filled in member order: the two records, then the two fight data, attacker first. A
// braced list that stops there leaves weaponKind at -1, which gives no lead-in.
struct Fight {
    KVWCBattleSide records[2];
    KVWCFightData fight[2];
    int weaponKind[2] = {-1, -1};

    // With the default source of zeros the target shuffle comes out the same on each run, so the
    // expected values can be written down.
    KVWCBattleScript Build(std::function<int()> random = [] { return 0; }) const
    {
        // The side data only points into this Fight, so the Fight has to stay alive while these
        // pointers are in use.
        const KVWCBattleSideData data[2] = {{&fight[0], weaponKind[0]}, {&fight[1], weaponKind[1]}};
        KVWCBattleScript script;
        BuildBattleScript(records, data, random, script);
        return script;
    }
};

// Copied into a std::array because EXPECT_EQ on plain arrays would compare addresses, not the
// phases.
Script ScriptOf(const KVWCBattleSideAnim& side)
{
    Script script;
    std::copy(std::begin(side.script), std::end(side.script), script.begin());
    return script;
}

// The total is in frames, 75 to a phase, and decides how much of a script is played: with 150
// frames only the first two entries are reached, whatever stands after them.
struct ScriptCase {
    const char* name;
    Fight fight;
    int total;
    Script attacker;
    Script defender;
};

// The base the other cases vary: the attacker's one hit destroys a defender (4 to 3), the
// defender's one hit destroys nobody, and neither side has a lead-in.
Fight Normal()
{
    return {{Side(3, 3, 1), Side(4, 3, 1)}, {Data(0, 1), Data(0, 1)}};
}

// The fight is taken by value, so a change stays in its own row and cannot leak into the next one.
Fight With(Fight fight, const std::function<void(Fight&)>& change)
{
    change(fight);
    return fight;
}

TEST(BattleScript, PhaseScriptsAndTotals)
{
    const ScriptCase cases[] = {
        {"both fire at once", Normal(), 150, {1, 2, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}},
        {"hidden defender, attacker fires",
         With(Normal(), [](Fight& f) { f.records[1].camp = kBattleSideHidden; }), 150,
         {1, 2, 0, 0, 0, 0}, {3, 3, 3, 0, 0, 0}},
        {"hidden defender, no weapon fires",
         With(Normal(),
              [](Fight& f) {
                  f.records[1].camp = kBattleSideHidden;
                  // With the defender hidden and the attacker's slot at -1 no shot is left to
                  // show, so the fight shrinks to one phase of 75 frames.
                  f.records[0].slot = -1;
              }),
         75, {2, 0, 0, 0, 0, 0}, {3, 3, 3, 0, 0, 0}},
        {"hidden attacker, defender fires back",
         With(Normal(), [](Fight& f) { f.records[0].camp = kBattleSideHidden; }), 150,
         {3, 3, 3, 3, 0, 0}, {1, 2, 0, 0, 0, 0}},
        {"hidden attacker, defender cannot fire",
         With(Normal(),
              [](Fight& f) {
                  f.records[0].camp = kBattleSideHidden;
                  f.records[1].slot = -1;
              }),
         75, {3, 3, 3, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},
        {"first strike, the defender survives and fires",
         With(Normal(), [](Fight& f) { f.records[1].firstStrike = 1; }), 300,
         {1, 0, 0, 2, 0, 0}, {0, 2, 1, 0, 0, 0}},
        {"first strike, the defender is destroyed",
         With(Normal(),
              [](Fight& f) {
                  // The flag is on the attacker here and on the defender in the row above, yet
                  // both expect the same scripts. Only the total differs: a destroyed defender
                  // cannot answer, so play stops after 2 of the 4 phases.
                  f.records[0].firstStrike = 1;
                  f.records[1].unitsAfter = 0;
              }),
         150, {1, 0, 0, 2, 0, 0}, {0, 2, 1, 0, 0, 0}},
        {"a tank leads in", With(Normal(), [](Fight& f) { f.weaponKind[0] = kWeaponKindMainBattleTank; }),
         225, {5, 1, 2, 0, 0, 0}, {0, 1, 2, 0, 0, 0}},
        {"both tank destroyers lead in",
         With(Normal(),
              [](Fight& f) {
                  f.weaponKind[0] = kWeaponKindTankDestroyer;
                  f.weaponKind[1] = kWeaponKindTankDestroyer;
              }),
         225, {5, 1, 2, 0, 0, 0}, {5, 1, 2, 0, 0, 0}},
        {"a tank against a hidden side keeps that side empty",
         With(Normal(),
              [](Fight& f) {
                  // The lead-in puts one more phase in front, so the hidden side needs four empty
                  // entries here instead of three.
                  f.weaponKind[0] = kWeaponKindMainBattleTank;
                  f.records[1].camp = kBattleSideHidden;
              }),
         225, {5, 1, 2, 0, 0, 0}, {3, 3, 3, 3, 0, 0}},
        {"a tank that does not fire has no lead-in",
         With(Normal(),
              [](Fight& f) {
                  f.weaponKind[0] = kWeaponKindMainBattleTank;
                  f.records[0].slot = -1;
              }),
         150, {1, 2, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}},
        {"effect 33 stops the lead-in",
         With(Normal(),
              [](Fight& f) {
                  f.weaponKind[0] = kWeaponKindMainBattleTank;
                  // The effect sits on the defender while the tank is the attacker: the other
                  // side's effect is enough to cancel a lead-in.
                  f.fight[1] = Data(0, kEffectNoLeadIn);
              }),
         150, {1, 2, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}},
        {"effect 64 adds the extra phase on the other side",
         With(Normal(), [](Fight& f) { f.fight[0] = Data(0, kEffectTwoPhase); }), 225,
         {1, 2, 0, 0, 0, 0}, {1, 2, 4, 0, 0, 0}},
        {"effect 82 against fight kind 31", With(Normal(), [](Fight& f) {
             // The scripts stay those of a normal fight and only the total drops to 75, so the
             // second phase is never reached. The last row shows that the effect alone does not do
             // this; the opponent's kind must match too.
             f.fight[0] = Data(0, kEffectNoExchange);
             f.fight[1] = Data(31, 1);
         }),
         75, {1, 2, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}},
        {"effect 82 of the defender against fight kind 8", With(Normal(), [](Fight& f) {
             f.fight[0] = Data(8, 1);
             f.fight[1] = Data(0, kEffectNoExchange);
         }),
         75, {1, 2, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}},
        {"effect 82 against another kind is a normal fight", With(Normal(), [](Fight& f) {
             f.fight[0] = Data(0, kEffectNoExchange);
         }),
         150, {1, 2, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KVWCBattleScript script = c.fight.Build();
        EXPECT_EQ(script.totalFrames, c.total);
        EXPECT_EQ(ScriptOf(script.sides[0]), c.attacker);
        EXPECT_EQ(ScriptOf(script.sides[1]), c.defender);
    }
}

TEST(BattleScript, TargetsFollowTheShuffleAndHitsAddToPresence)
{
    // Three attackers, four defenders of which one is destroyed, three hits: the first hit is the
    // destruction, the other two land on the targets of units 1 and 2.
    Fight fight{{Side(3, 3, 3), Side(4, 3, 0)}, {Data(0, 1), Data(0, 1)}};
    // The order starts as [0, 1, 2, 3] and goes through [3, 1, 2, 0] and [2, 1, 3, 0] to [1, 2, 3,
    // 0].
    const KVWCBattleScript script = fight.Build([] { return 0; });
    const KVWCBattleSideAnim& a = script.sides[0];
    const KVWCBattleSideAnim& d = script.sides[1];
    // Swaps k=3..1 with entry 0 of 0..3: [1, 2, 3, 0]; units beyond the third do not fire.
    EXPECT_EQ(std::vector<int32_t>(a.target, a.target + 10),
              (std::vector<int32_t>{1, 2, 3, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(std::vector<int32_t>(a.fires, a.fires + 10),
              (std::vector<int32_t>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Each unit present counts 1. Attackers 1 and 2 aim at 2 and 3, which rise to 2; the fatal hit
    // adds nothing to target 1.
    EXPECT_EQ(std::vector<int32_t>(d.presence, d.presence + 10),
              (std::vector<int32_t>{1, 1, 2, 2, 0, 0, 0, 0, 0, 0}));
    // Taken from the units before the fight, so the one about to be destroyed still counts as
    // alive.
    EXPECT_EQ(std::vector<int32_t>(d.aliveAtStart, d.aliveAtStart + 10),
              (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.muzzleX, 40);
    EXPECT_EQ(a.muzzleY, 12);
    for (int i = 0; i < kBattleUnits; ++i) {
        EXPECT_EQ(a.sprite[i], -1);
    }
}

TEST(BattleScript, SingleBodiesCountTheirUnitsInOneAndDrawEveryShotAtIt)
{
    // Fight kind 1 is a single body: the defender shows its units in its first counter.
    Fight fight{{Side(5, 5, 2), Side(4, 4, 0)}, {Data(0, 1), Data(1, 1)}};
    // The source yields 0, 37, 74, 111 and so on, leaving 0..99 from the fourth draw, so the range
    // check below would catch numbers stored unreduced.
    int next = 0;
    const KVWCBattleScript script = fight.Build([&] { return next++ * 37; });
    const KVWCBattleSideAnim& a = script.sides[0];
    const KVWCBattleSideAnim& d = script.sides[1];
    EXPECT_EQ(d.presence[0], 4 + 2); // the units, then the two non-fatal hits
    EXPECT_EQ(d.presence[1], 0);
    // Five attackers face four units, but a single body has only entry 0 to aim at, so the shuffle
    // must not spread the shots.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.target[i], 0) << i;
    }
    for (const auto& numbers : a.random) {
        for (int value : numbers) {
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 100);
        }
    }
}

TEST(BattleScript, CriticalHitStartsTheBlinkWatch)
{
    Fight fight = Normal();
    // The flag belongs to the side that blinks: the defender's watch starts at 0 while the
    // attacker's stays at -1, meaning none.
    fight.records[1].critical = 1;
    const KVWCBattleScript script = fight.Build();
    EXPECT_EQ(script.sides[0].blinkStart, -1);
    EXPECT_EQ(script.sides[1].blinkStart, 0);
}

TEST(BattleScript, LongTextsAreCutAtTheirFields)
{
    Fight fight = Normal();
    // 36 characters are cut to 32 and the 20 of the kind name to 16. The fields need room for a
    // closing zero beyond that, or the string comparisons would run on.
    fight.records[0].weaponName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    fight.records[0].kindName = "0123456789ABCDEFGHIJ";
    // A missing name has to give an empty text and not be read through.
    fight.records[0].troopName = nullptr;
    const KVWCBattleScript script = fight.Build();
    EXPECT_STREQ(script.sides[0].weaponName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_STREQ(script.sides[0].kindName, "0123456789ABCDEF");
    EXPECT_STREQ(script.sides[0].troopName, "");
}

TEST(BattleScript, BackgroundOfEachLayerAndTerrain)
{
    // Layers 0 to 2 give the air picture whatever the terrain, and layer 3 gives the terrain less
    // one (5 to 4, 1 to 0). Layer 5 ignores the terrain too, unless the effect makes it use layer
    // 4's pictures: 14 then gives 53 and 20 gives 55.
    struct Case {
        int terrain, domain, effect, background;
    } const cases[] = {
        {5, 0, 0, kBackgroundAir},  {5, 1, 0, kBackgroundAir}, {5, 2, 0, kBackgroundAir},
        {5, 3, 0, 4},               {1, 3, 0, 0},              {14, 4, 0, 53},
        {15, 4, 0, 62},             {27, 4, 0, 54},            {28, 4, 0, 63},
        {38, 4, 0, 56},             {39, 4, 0, 57},            {20, 4, 0, 55},
        {14, 5, 0, kBackgroundUnderSea}, {14, 5, kEffectUnderwaterAsSea, 53},
        {20, 5, kEffectUnderwaterAsSea, 55},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleBackground(c.terrain, c.domain, c.effect), c.background)
            << c.terrain << " " << c.domain << " " << c.effect;
    }
}

TEST(BattleScript, WideWindowGoesToTheGroundSideAgainstAnotherKind)
{
    // The expected value is the side that gets the wide window, 0 for the attacker, 1 for the
    // defender and -1 for none. Only the attacker's effect varies; the last row shows that effect
    // 82 keeps the window narrow even against kind 10, where the fight itself is not shortened.
    struct Case {
        int kind0, kind1;
        bool hidden;
        int effect0;
        int wide;
    } const cases[] = {
        {0, 10, false, 1, 0},   // ground attacker, air defender
        {10, 3, false, 1, 1},   // the other way round
        {0, 4, false, 1, -1},   // both on the ground
        {10, 12, false, 1, -1}, // neither
        {5, 10, false, 1, -1},  // kinds 5, 8, 31, 38, 39 stay narrow
        {10, 38, false, 1, -1},
        {36, 10, false, 1, 0},
        {0, 10, true, 1, -1},   // a hidden side never gets it
        {0, 10, false, kEffectNoExchange, -1},
    };
    for (const Case& c : cases) {
        Fight fight = Normal();
        fight.fight[0] = Data(c.kind0, c.effect0);
        fight.fight[1] = Data(c.kind1, 1);
        if (c.hidden) {
            // Hiding the defender also costs the attacker the wide window it gets in the first row
            // with the same kinds.
            fight.records[1].camp = kBattleSideHidden;
        }
        // The choice is made from the built script, not from the records, so the script has to be
        // built first.
        EXPECT_EQ(ChooseWideWindow(fight.Build()), c.wide) << c.kind0 << " " << c.kind1;
    }
}

} // namespace
