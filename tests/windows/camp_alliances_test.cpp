// The relation rules of the map settings' camp pages: alliance merges and splits, pacts between
// camps that are not allied, the grand-alliance split, and the civilians on exactly one side.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "windows/camp_alliances.h"

namespace {

/// Camps @p taking take part (as persons), all shown, each allied with itself only.
KVWCCampRelations Camps(std::initializer_list<int> taking)
{
    KVWCCampRelations r;
    for (int camp : taking) {
        r.participation[camp] = 1;
        r.alliance[camp] = static_cast<uint8_t>(1u << camp);
        r.shown = static_cast<uint8_t>(r.shown | (1u << camp));
    }
    r.listCount = static_cast<int>(taking.size());
    return r;
}

/// Allies the camps of @p mask with each other.
void Ally(KVWCCampRelations& r, uint8_t mask)
{
    for (int camp = 0; camp < 8; ++camp) {
        if ((mask >> camp) & 1) {
            r.alliance[camp] = mask;
        }
    }
}

std::vector<int> Masks(const KVWCCampRelations& r, int count)
{
    return std::vector<int>(r.alliance, r.alliance + count);
}

TEST(CampAlliances, AllianceClicksMergeAndSplitAlliancesSymmetrically)
{
    struct Case {
        const char* what;
        std::vector<int> taking;
        uint8_t allied; ///< allied before the click
        int o, p;
        bool checked;
        std::vector<int> expected; ///< masks of camps 0 ..
    };
    const std::vector<Case> cases = {
        {"a new pair", {0, 1, 2, 3}, 0, 0, 1, true, {0b0011, 0b0011, 0b0100, 0b1000}},
        {"a camp joins an alliance", {0, 1, 2, 3}, 0b0011, 2, 0, true,
         {0b0111, 0b0111, 0b0111, 0b1000}},
        // Every taking-part camp in one alliance would leave no enemy: the first other member
        // of the merged group stays out.
        {"no alliance of every camp", {0, 1, 2}, 0b011, 0, 2, true, {0b101, 0b010, 0b101}},
        {"leaving an alliance", {0, 1, 2, 3}, 0b0111, 0, 1, false,
         {0b0101, 0b0010, 0b0101, 0b1000}},
    };
    for (const Case& c : cases) {
        KVWCCampRelations r = Camps({});
        for (int camp : c.taking) {
            r.participation[camp] = 1;
            r.alliance[camp] = static_cast<uint8_t>(1u << camp);
            r.shown = static_cast<uint8_t>(r.shown | (1u << camp));
        }
        r.listCount = static_cast<int>(c.taking.size());
        Ally(r, c.allied);
        // The clicked box already shows its new state.
        r.alliance[c.o] = static_cast<uint8_t>(c.checked ? r.alliance[c.o] | (1u << c.p)
                                                         : r.alliance[c.o] & ~(1u << c.p));
        bool allowed[8][8] = {};
        ClickAlliance(r, c.o, c.p, c.checked, allowed);
        EXPECT_EQ(Masks(r, static_cast<int>(c.expected.size())), c.expected) << c.what;
    }
}

TEST(CampAlliances, AlliedCampsLoseTheirPactAndOnlyTakingPartCampsMayHaveOne)
{
    KVWCCampRelations r = Camps({0, 1, 2});
    r.participation[3] = 0;
    r.pacts[0] = 0b0110;
    r.pacts[1] = 0b0001;
    r.pacts[2] = 0b0001;
    r.alliance[0] |= 0b0010; // 0 allies with 1
    bool allowed[8][8] = {};
    ClickAlliance(r, 0, 1, true, allowed);
    EXPECT_EQ(r.pacts[0], 0b0100);
    EXPECT_EQ(r.pacts[1], 0);
    EXPECT_EQ(r.pacts[2], 0b0001);
    EXPECT_FALSE(allowed[0][1]);
    EXPECT_FALSE(allowed[1][0]);
    EXPECT_TRUE(allowed[0][2]);
    EXPECT_TRUE(allowed[2][1]);
    EXPECT_FALSE(allowed[0][0]);
    EXPECT_FALSE(allowed[0][3]); // camp 3 takes no part

    // Camps whose columns are not shown keep the pact their records hold.
    KVWCCampRelations hidden = Camps({0, 1, 2});
    hidden.shown = 0b001;
    hidden.pacts[1] = 0b100;
    EXPECT_TRUE(CanHavePact(hidden, 1, 2));
    EXPECT_FALSE(CanHavePact(hidden, 2, 1));
    // A shown camp decides by its alliance box.
    EXPECT_TRUE(CanHavePact(hidden, 0, 1));
    hidden.alliance[0] |= 0b010;
    EXPECT_FALSE(CanHavePact(hidden, 0, 1));
    EXPECT_FALSE(CanHavePact(hidden, 1, 0));
}

TEST(CampAlliances, WithTwoCampsNoAllianceBoxCanChange)
{
    const KVWCCampRelations two = Camps({0, 3});
    const KVWCCampRelations three = Camps({0, 3, 5});
    EXPECT_FALSE(IsAllianceBoxEnabled(two, 0, 3));
    EXPECT_TRUE(IsAllianceBoxEnabled(three, 0, 3));
    EXPECT_FALSE(IsAllianceBoxEnabled(three, 0, 0));
    EXPECT_FALSE(IsAllianceBoxEnabled(three, 0, 1)); // camp 1 takes no part
}

TEST(CampAlliances, OnlyACampWithoutAlliesMayLeaveAndTheRestThenSplit)
{
    KVWCCampRelations r = Camps({0, 1, 2});
    Ally(r, 0b110);
    EXPECT_FALSE(MayLeave(r, 1));
    EXPECT_TRUE(MayLeave(r, 0));
    // Camp 0 leaves: 1 and 2, the rest, form one alliance; its first member leaves it.
    r.participation[0] = 0;
    SplitGrandAlliance(r);
    EXPECT_EQ(r.alliance[1], 0b010);
    EXPECT_EQ(r.alliance[2], 0b100);

    // No split while an enemy remains.
    KVWCCampRelations s = Camps({0, 1, 2, 3});
    Ally(s, 0b0110);
    s.participation[0] = 0;
    SplitGrandAlliance(s);
    EXPECT_EQ(s.alliance[1], 0b0110);
    EXPECT_EQ(s.alliance[3], 0b1000);
}

TEST(CampAlliances, TheCiviliansSideWithExactlyOneAlliance)
{
    struct Case {
        const char* what;
        std::vector<int> taking;
        uint8_t allied;
        uint8_t civilians;
        int camp;
        bool checked;
        uint8_t expected;
    };
    const std::vector<Case> cases = {
        {"checked: the camp's alliance", {0, 1, 2}, 0b011, 0b100, 0, true, 0b011},
        {"unchecked: the first camp not allied", {0, 1, 2}, 0b011, 0b011, 1, false, 0b100},
        {"unchecked with every camp allied: stays", {0, 1}, 0b011, 0b011, 0, false, 0b011},
    };
    for (const Case& c : cases) {
        KVWCCampRelations r = Camps({});
        for (int camp : c.taking) {
            r.participation[camp] = 1;
            r.alliance[camp] = static_cast<uint8_t>(1u << camp);
        }
        r.listCount = static_cast<int>(c.taking.size());
        Ally(r, c.allied);
        r.civilians = c.civilians;
        r.civilianTroops = true;
        ClickCivilians(r, c.camp, c.checked);
        EXPECT_EQ(r.civilians, c.expected) << c.what;
    }
}

TEST(CampAlliances, TheCiviliansFollowTheirAllianceWhenItChanges)
{
    KVWCCampRelations r = Camps({0, 1, 2});
    r.civilianTroops = true;
    r.civilians = 0b100;
    r.alliance[0] |= 0b100;
    bool allowed[8][8] = {};
    ClickAlliance(r, 0, 2, true, allowed);
    EXPECT_EQ(r.civilians, 0b101);

    // Without civilian troops their mask is left alone.
    KVWCCampRelations none = Camps({0, 1, 2});
    none.civilians = 0b010;
    none.alliance[0] |= 0b100;
    ClickAlliance(none, 0, 2, true, allowed);
    EXPECT_EQ(none.civilians, 0b010);
    ClickCivilians(none, 0, true);
    EXPECT_EQ(none.civilians, 0b010);

    // Nobody allied with them: they join the first taking-part camp's alliance.
    KVWCCampRelations lost = Camps({1, 2, 3});
    lost.civilianTroops = true;
    Ally(lost, 0b0110);
    SyncCivilians(lost);
    EXPECT_EQ(lost.civilians, 0b0110);
}

} // namespace
