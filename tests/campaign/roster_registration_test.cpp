// Registering the troops of a running game: the candidate camps and troops, new entries and
// their ids, overwriting the entry a troop came from, the limit, the removal questions, and the
// game's own troops left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/roster_registration.h"
#include "data/weapon.h"
#include "game/game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"

namespace {

constexpr int kTank = 301, kInfantry = 320, kHeadquarters = 324;
// A fixed stamp is handed to Register in place of the current time, which makes the expected ids
// predictable.
constexpr uint64_t kStamp = 20270301093005ull;

class RegistrationTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        // The base class has to set up the game first. The data folder then points to a temporary
        // one, so that Save and LoadMyTroops work on files of this test, and the roster is emptied
        // so that new entries start at slot 0.
        GameTest::SetUp();
        Game().SetDataFolder(m_dir.Path());
        for (int i = 0; i < kMyTroopStorage; ++i) {
            Game().ClearMyTroop(i);
        }
        Play(0, PARTICIPATION_PERSON);
    }
    // The camp is returned by reference so that a test can go on to change it, for instance to
    // mark it as defeated.
    KVWCCamp& Play(int camp, uint8_t participation)
    {
        KVWCCamp& c = SetCamp(camp, participation);
        c.inPlay = 1;
        c.status = 0;
        return c;
    }
    KVWCTroop& Troop(int index, int weaponId, const char* name)
    {
        KVWCTroop& troop = AddWeaponTroop(0, index, weaponId);
        std::strcpy(troop.name, name);
        return troop;
    }
    // The numbers are rows of the candidate list, not troop indices. The two differ as soon as a
    // troop is left out: in the first test row 1 is troop 3.
    static std::vector<int> All(const KVWCRosterRegistration& r, int camp)
    {
        std::vector<int> rows;
        for (size_t i = 0; i < r.Candidates(camp).size(); ++i) {
            rows.push_back(static_cast<int>(i));
        }
        return rows;
    }

    wgtest::TempDir m_dir;
};

TEST_F(RegistrationTest, CandidateCampsAndTroops)
{
    Play(1, PARTICIPATION_COMPUTER);
    Play(2, PARTICIPATION_PERSON).status = 111; // defeated
    Play(3, PARTICIPATION_PERSON);
    KVWCRosterRegistration registration;
    ASSERT_FALSE(registration.IsTransfer());
    // Camp 1 drops out because a computer plays it and camp 2 because of its status, which leaves
    // bits 0 and 3, a mask of 9.
    EXPECT_EQ(registration.CandidateCampMask(), (1u << 0) | (1u << 3))
        << "the people's camps still in the game";

    // Five troops, of which two qualify. The one with flag 0x40, the headquarters and the one with
    // state 0 are each left out for a different reason.
    Troop(0, kTank, "戦車");
    Troop(1, kInfantry, "生産中").flags |= 0x40;
    Troop(2, kHeadquarters, "司令部");
    Troop(3, kInfantry, "歩兵");
    Troop(4, kInfantry, "消えた").SetState(0);
    registration.Collect();
    ASSERT_EQ(registration.Candidates(0).size(), 2u);
    EXPECT_EQ(registration.Candidates(0)[0].troop, 0);
    EXPECT_EQ(registration.Candidates(0)[1].troop, 3);
    EXPECT_TRUE(registration.Candidates(1).empty());
    EXPECT_FALSE(registration.HasNoCandidates());
    EXPECT_EQ(registration.FirstCamp(), 0);

    // The row is a copy, so altering it leaves the candidate list alone. A row kept by a caller
    // can go stale in the same way, which is what the validity check catches.
    KVWCRegistrationRow row = registration.Candidates(0)[0];
    EXPECT_TRUE(registration.IsCandidateValid(row));
    row.troop = 900;
    EXPECT_FALSE(registration.IsCandidateValid(row)) << "beyond the camp's troops";
    row.camp = 8;
    EXPECT_FALSE(registration.IsCandidateValid(row));
}

TEST_F(RegistrationTest, NewEntriesTakeTheTroopAndAnIdFromTheClock)
{
    KVWCTroop& tank = Troop(0, kTank, "第一戦車隊");
    tank.members[0] = 0; // a lost unit and a damaged one: registered whole
    tank.members[1] = 1;
    tank.fatigue = 30;
    // The whole struct is copied so that the comparison further down covers each byte, not just
    // the members and the fatigue.
    const KVWCTroop before = tank;
    // An entry with the clock's id already: the new one takes the next number.
    KVWCMyTroop& old = Game().GetMyTroop(0);
    old.inUse = 1;
    old.uniqueId = kStamp;
    old.weaponId = kInfantry;
    std::strcpy(old.name, "古参");

    KVWCRosterRegistration registration;
    registration.Collect();
    // The list names candidate rows and the result is the number of troops registered. No callback
    // is needed here, because the troop matches no entry and nothing has to be overwritten.
    EXPECT_EQ(registration.Register(0, {0}, nullptr, kStamp), 1);
    EXPECT_TRUE(registration.IsModified());
    // Slot 0 is taken by the old entry, so the new one goes into the next free slot. The lost unit
    // and the damaged one are both back at full strength in the copy.
    const KVWCMyTroop& entry = Game().GetMyTroop(1);
    EXPECT_EQ(entry.inUse, 1);
    EXPECT_EQ(entry.uniqueId, kStamp + 1) << "YYYYMMDDhhmmss, raised past the one in use";
    EXPECT_STREQ(entry.name, "第一戦車隊");
    EXPECT_EQ(entry.weaponId, kTank);
    EXPECT_EQ(entry.CountUnits(), Game().GetWeapon(kTank)->members);
    EXPECT_EQ(entry.members[1], Game().GetWeapon(kTank)->strength) << "damage mended";
    EXPECT_EQ(entry.trailingWord, 2) << "the entry number is its slot + 1";
    EXPECT_EQ(std::memcmp(&Game().GetTroop(0, 0), &before, sizeof before), 0)
        << "the game's own troop is not repaired by registering it";

    ASSERT_EQ(registration.Entries().size(), 2u);
    EXPECT_TRUE(registration.Entries()[1].marked);
    EXPECT_EQ(registration.Entries()[1].camp, 0);
    EXPECT_TRUE(registration.Candidates(0)[0].marked);
    EXPECT_EQ(registration.Register(0, {0}, nullptr, kStamp), 0) << "a marked candidate is done";
    // The stamp and the stamp + 1 are now in use, so the next proposal is + 2. Asking for an id
    // does not reserve it: it stays free until an entry carries it.
    EXPECT_EQ(registration.NewEntryIdFrom(kStamp), kStamp + 2);
    EXPECT_FALSE(registration.IsEntryIdUsed(kStamp + 2));
}

TEST_F(RegistrationTest, ATroopFromAnEntryOverwritesItOnlyWhenAsked)
{
    KVWCMyTroop& entry = Game().GetMyTroop(4);
    entry.inUse = 1;
    entry.uniqueId = 20260101010101ull;
    entry.weaponId = kTank;
    entry.trailingWord = 77;
    entry.experience = 100;
    std::strcpy(entry.name, "剛");
    // The troop and the entry share the id and the weapon, and both must agree for a match. The
    // different experience values show later which of the two records the slot holds.
    KVWCTroop& troop = Troop(0, kTank, "剛");
    troop.uniqueId = entry.uniqueId; // deployed from the entry
    troop.experience = 900;
    troop.fuel = 12;

    KVWCRosterRegistration registration;
    registration.Collect();
    EXPECT_EQ(registration.FindExistingEntry(troop), 4);
    std::vector<int> asked;
    // The callback gets the camp, an index and the slot of the entry at stake; returning false
    // keeps the entry. The refusal counts as nothing registered and leaves the candidate unmarked,
    // so the same row can be registered again below.
    auto keep = [&](int camp, int index, int e) {
        asked = {camp, index, e};
        return false;
    };
    EXPECT_EQ(registration.Register(0, {0}, keep, kStamp), 0);
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(Game().GetMyTroop(4).experience, 100) << "kept";
    EXPECT_FALSE(registration.Candidates(0)[0].marked);
    EXPECT_FALSE(registration.IsModified());

    EXPECT_EQ(registration.Register(0, {0}, [](int, int, int) { return true; }, kStamp), 1);
    EXPECT_EQ(Game().GetMyTroop(4).experience, 900);
    // Overwriting brings over the troop's values but not the number. A new entry in slot 4 would
    // have got 5.
    EXPECT_EQ(Game().GetMyTroop(4).trailingWord, 77) << "the entry keeps its number";
    EXPECT_EQ(Game().GetMyTroop(4).uniqueId, entry.uniqueId);
    EXPECT_EQ(registration.Entries().size(), 1u) << "overwritten, not added";
    EXPECT_TRUE(registration.Entries()[0].marked);

    // Another weapon under the same id is another troop.
    troop.weaponId = kInfantry;
    EXPECT_EQ(registration.FindExistingEntry(troop), -1);
}

TEST_F(RegistrationTest, TheLimitSkipsTheRest)
{
    // One slot stays free. The entries get ids of their own, so the three troops count as new and
    // each would need a slot.
    for (int i = 0; i < kMyTroopStorage - 1; ++i) {
        KVWCMyTroop& entry = Game().GetMyTroop(i);
        entry.inUse = 1;
        entry.uniqueId = 1000 + i;
        entry.weaponId = kInfantry;
    }
    for (int i = 0; i < 3; ++i) {
        Troop(i, kInfantry, "歩兵");
    }
    KVWCRosterRegistration registration;
    registration.Collect();
    // Rows are taken in order until the roster is full. The rest are skipped without an error, and
    // their missing mark is how a caller can tell which ones did not get in.
    EXPECT_EQ(registration.Register(0, All(registration, 0), nullptr, kStamp), 1)
        << "49 entries of 50: one more";
    EXPECT_TRUE(registration.Candidates(0)[0].marked);
    EXPECT_FALSE(registration.Candidates(0)[1].marked);
}

TEST_F(RegistrationTest, RemovalQuestionsAndUnmarking)
{
    for (int i = 0; i < 12; ++i) {
        Troop(i, kInfantry, ("歩兵" + std::to_string(i)).c_str());
    }
    // The old entry sits in slot 20, behind the slots 0 to 11 that the new ones will take. Rows
    // follow the order in which entries joined the list and not their slots, so it is still row 0.
    KVWCMyTroop& old = Game().GetMyTroop(20);
    old.inUse = 1;
    old.weaponId = kTank;
    std::strcpy(old.name, "古参");
    KVWCRosterRegistration registration;
    registration.Collect();
    ASSERT_EQ(registration.Register(0, All(registration, 0), nullptr, kStamp), 12);
    ASSERT_EQ(registration.Entries().size(), 13u);
    EXPECT_EQ(registration.Entries()[0].entry, 20) << "the entry collected first";

    std::vector<int> fresh;
    for (int r = 1; r <= 12; ++r) {
        fresh.push_back(r);
    }
    // A question lists at most ten names and sums up the rest as a number: 12 - 10 = 2.
    std::vector<KVWCRemovalQuestion> questions = registration.RemovalQuestions(fresh);
    ASSERT_EQ(questions.size(), 1u);
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        expected += "歩兵" + std::to_string(i) + "\n";
    }
    expected += "他2部隊を帰還部隊へ戻します。\nよろしいですか？";
    EXPECT_EQ(questions[0].text, expected);

    // The two kinds have different consequences and so different texts: the old entry is deleted
    // from the roster, while one registered just now goes back to the returning troops.
    questions = registration.RemovalQuestions({0, 1});
    ASSERT_EQ(questions.size(), 2u) << "the old entry and the new one are asked apart";
    EXPECT_FALSE(questions[0].marked);
    EXPECT_EQ(questions[0].text, "古参\n上記の部隊をマイ部隊から削除します。\nよろしいですか？");
    EXPECT_EQ(questions[1].text, "歩兵0\n上記の部隊を帰還部隊へ戻します。\nよろしいですか？");

    // Removing rows clears their slots and also takes the mark off the candidates they came from,
    // which can then be registered again. The old entry was not in the list and keeps its slot.
    registration.Remove(fresh);
    EXPECT_EQ(registration.Entries().size(), 1u);
    for (const KVWCRegistrationRow& row : registration.Candidates(0)) {
        EXPECT_FALSE(row.marked) << row.troop;
    }
    EXPECT_EQ(Game().GetMyTroop(0).inUse, 0);
    EXPECT_EQ(Game().GetMyTroop(20).inUse, 1);
}

TEST_F(RegistrationTest, SavedEntriesComeBackAfterARestart)
{
    Troop(0, kTank, "第一戦車隊");
    Troop(1, kInfantry, "第二歩兵隊");
    KVWCRosterRegistration registration;
    registration.Collect();
    ASSERT_EQ(registration.Register(0, {0, 1}, nullptr, kStamp), 2);
    ASSERT_TRUE(registration.Save());
    EXPECT_FALSE(registration.IsModified());
    // Slot 0 is emptied in memory first, so its name can only come back from the saved file.
    Game().ClearMyTroop(0);
    Game().LoadMyTroops();
    EXPECT_STREQ(Game().GetMyTroop(0).name, "第一戦車隊");
    EXPECT_STREQ(Game().GetMyTroop(1).name, "第二歩兵隊");
}

} // namespace
