// The production-type editor: its counting, listing, sorting and text export over the sample
// weapons, and the edit dialog and list window as a person uses them.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/master_ids.h"
#include "data/product_editor.h"
#include "tests/data/master_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/own_windows.h"

namespace {

// A catalogue loaded with armament and weapon data, plus a builder for types over it. Each test
// constructs its own, so one that alters a weapon in the catalogue leaves the other tests
// untouched.
struct SampleWeapons {
    SampleWeapons()
    {
        catalogue.LoadArmamentData(0);
        catalogue.LoadWeaponData(0);
    }
    // The struct is zeroed first, so every bit that is not listed stays clear. Weapons are held as
    // bits, so the order of the ids and any duplicates are lost: {302, 301} and {301, 302} make
    // the same type.
    KVWCProductType Type(std::initializer_list<int> ids) const
    {
        KVWCProductType type = {};
        std::strcpy(type.name, "試験");
        for (int id : ids) {
            type.SetWeapon(id, true);
        }
        return type;
    }
    KVWCCatalogue catalogue;
};

} // namespace

TEST(ProductEditorLogic, SummariesCountAVariantOnlyAboveItsBase)
{
    SampleWeapons w;
    const KVWCWeapon* base = w.catalogue.GetWeapon(301);
    const KVWCWeapon* variant = w.catalogue.GetWeapon(302);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(variant, nullptr);
    // baseWeapon holds the id of the base plus one. The value 302 on weapon 302 therefore points
    // at 301, not at itself.
    ASSERT_EQ(variant->baseWeapon, 301 + 1);
    // The same type with the variant's level below, equal to and above its base.
    KVWCCatalogue& c = w.catalogue;
    // Weapon 14999 adds nothing in any case, so a count of 2 is 101 and 301, and a count of 3 adds
    // the variant 302. An equal level is not enough to count it. The base grade must be at least 1
    // here, because grade - 1 is stored in a uint8_t and 0 - 1 would wrap to 255.
    const struct {
        int level;
        int counted;
    } cases[] = {
        {base->packs[0].grade - 1, 2}, {base->packs[0].grade, 2}, {base->packs[0].grade + 1, 3}};
    for (const auto& k : cases) {
        // GetWeapon hands out const pointers, so the cast is needed to change the level. The write
        // goes into the catalogue itself, and each pass overwrites the level left by the one
        // before.
        const_cast<KVWCWeapon*>(c.GetWeapon(302))->packs[0].grade = static_cast<uint8_t>(k.level);
        const KVWCProductRowSummary summary =
            SummariseProductType(w.Type({101, 301, 302, 14999}), c);
        EXPECT_EQ(summary.weaponCount, k.counted) << "level " << k.level;
        EXPECT_STREQ(summary.name, "試験");
        // Of the counted weapons only 101 lies outside domain 3, so the domain holds one fewer
        // than the total: 1 when 302 is left out, 2 when it counts.
        EXPECT_EQ(summary.domainCounts[3], k.counted - 1);
        EXPECT_EQ(summary.domainCounts[c.GetWeapon(101)->domain], 1);
        int32_t cost = ProductWeaponCost(*c.GetWeapon(101)) + ProductWeaponCost(*base);
        // The cost follows the count: a variant that is not counted must not add its price either.
        if (k.counted == 3) {
            cost += ProductWeaponCost(*variant);
        }
        EXPECT_EQ(summary.totalCost, cost);
    }
    // The totals strip has no variant rule.
    const KVWCProductTotals totals = ProductTotals(w.Type({101, 301, 302}), c);
    // Index 0 is the total over all domains and domain d sits at index 1 + d, so domain 3 is read
    // from counts[4].
    EXPECT_EQ(totals.counts[0], 3);
    EXPECT_EQ(totals.counts[1 + 3], 2);
}

TEST(ProductEditorLogic, TheWeaponListTextLeavesOutVariantsOfLowerIds)
{
    SampleWeapons w;
    const std::string text = ProductWeaponListText(w.Type({302, 301, 401}), w.catalogue);
    // Each remaining weapon gives one row of two comma-separated fields ended by CR LF, in id
    // order. 302 gets no row because its base 301 has the lower id and is in the type.
    EXPECT_EQ(text, "主力戦車,主力戦車 剛\r\n戦艦,戦艦 剣岳\r\n");
}

TEST(ProductEditorLogic, CandidatesAndFilters)
{
    SampleWeapons w;
    const KVWCProductType type = w.Type({301});
    const std::vector<int> all =
        ProductCandidates(type, w.catalogue, kProductAllDomains, kProductAnyKind);
    auto has = [&](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    EXPECT_FALSE(has(all, 301)) << "already in the type";
    EXPECT_TRUE(has(all, 303));
    for (int id : all) {
        const KVWCWeapon* weapon = w.catalogue.GetWeapon(id);
        EXPECT_NE(weapon->kind, WEAPON_KIND_WARHEAD) << id;
        EXPECT_NE(weapon->kind, WEAPON_KIND_HEADQUARTERS) << id;
        // Only the first four bytes are compared, so longer names that merely begin this way are
        // caught too.
        EXPECT_NE(std::strncmp(weapon->name, "民間", 4), 0) << id;
    }
    // The domain filter is a bit mask with bit d for domain d, so 1u << 3 asks for domain 3 alone.
    // The check for an empty list matters because the loop after it would pass without testing
    // anything.
    const std::vector<int> ground = ProductCandidates(type, w.catalogue, 1u << 3, kProductAnyKind);
    ASSERT_FALSE(ground.empty());
    for (int id : ground) {
        EXPECT_EQ(w.catalogue.GetWeapon(id)->domain, 3) << id;
    }
    const int tankKind = w.catalogue.GetWeapon(301)->kind;
    // This lists the weapons inside the type, where ProductCandidates lists those outside it. The
    // kind filter drops 304 and 401, while the variant 302 stays beside its base.
    const std::vector<int> tanks =
        ProductTypeWeapons(w.Type({301, 302, 304, 401}), w.catalogue, kProductAllDomains, tankKind);
    EXPECT_EQ(tanks, (std::vector<int>{301, 302}));
}

TEST(ProductEditorLogic, SortsByKindNameAndCost)
{
    SampleWeapons w;
    std::vector<int> ids = {401, 301, 101, 320};
    SortProductWeapons(ids, PRODUCT_SORT_COST, false, w.catalogue);
    for (size_t i = 1; i < ids.size(); ++i) {
        EXPECT_LE(ProductWeaponCost(*w.catalogue.GetWeapon(ids[i - 1])),
                  ProductWeaponCost(*w.catalogue.GetWeapon(ids[i])));
    }
    // The descending sort, read backwards, must equal the ascending one exactly. That needs four
    // different costs, or equal ones placed in mirrored order.
    std::vector<int> reversed = ids;
    SortProductWeapons(reversed, PRODUCT_SORT_COST, true, w.catalogue);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, ids);
    // The order is that of the raw bytes as strcmp sees them, not a language-aware one. The strict
    // comparison also requires the four names to differ.
    SortProductWeapons(ids, PRODUCT_SORT_NAME, false, w.catalogue);
    for (size_t i = 1; i < ids.size(); ++i) {
        EXPECT_LT(std::strcmp(w.catalogue.GetWeapon(ids[i - 1])->name,
                              w.catalogue.GetWeapon(ids[i])->name),
                  0);
    }
    // Weapons may share a kind, so equal neighbours are accepted.
    SortProductWeapons(ids, PRODUCT_SORT_KIND, false, w.catalogue);
    for (size_t i = 1; i < ids.size(); ++i) {
        EXPECT_LE(w.catalogue.GetWeapon(ids[i - 1])->kind, w.catalogue.GetWeapon(ids[i])->kind);
    }
}

namespace {

// Lies in the WM_APP range, which Windows leaves to applications, so no system message can start
// the script by accident.
constexpr UINT kScript = WM_APP + 13;

// Runs a test script from inside the dialog's own message loop, since Run does not return while
// the dialog is open. The script therefore has to end the dialog itself, or the test hangs.
class ScriptedEditDialog : public KVWCProductEditDialog {
public:
    ScriptedEditDialog(int slot, std::function<void(HWND)> script)
        : KVWCProductEditDialog(nullptr, slot), m_script(std::move(script))
    {
    }
    int OnInitDialog() override
    {
        KVWCProductEditDialog::OnInitDialog();
        // Posted, not sent, so the script starts only after initialisation has returned and the
        // loop picks the message up. The base class initialises first, so the script finds the
        // controls filled.
        PostMessageA(GetHandle(), kScript, 0, 0);
        return 1;
    }
    int OnMessage(zkCMessage* msg) override
    {
        if (msg->message == kScript) {
            m_script(GetHandle());
            return 1;
        }
        return KVWCProductEditDialog::OnMessage(msg);
    }

private:
    std::function<void(HWND)> m_script;
};

int Rows(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
}

// Sent, so the handler has finished when this returns and the next line can check its effect. It
// goes straight to the dialog and works on a disabled button too, so tests check the enabled state
// separately.
void Press(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// Points the game at a temporary data folder, so that saves land there. The folder is a member, so
// it exists before SetUp and outlives TearDown.
class ProductEditorTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        Game().SetDataFolder(folder.Path());
    }
    wgtest::DataFolder folder;
};

} // namespace

TEST_F(ProductEditorTest, AddingWeaponsAndSavingWritesTheUserSet)
{
    KVWCProductType type = {};
    std::strcpy(type.name, "機甲");
    type.SetWeapon(301, true);
    // Slots count from 0 within the user set: slot 4 is production number kFirstUserProductNumber
    // + 4.
    Game().SetUserProductType(4, type);
    wgtest::MessageBoxRecorder boxes(IDYES);
    ScriptedEditDialog dialog(4, [](HWND d) {
        EXPECT_EQ(Rows(d, PRODUCT_LIST), 1);
        // Taken before anything is added, so the later check can show that each added weapon
        // leaves the candidates.
        const int candidates = Rows(d, PRODUCT_CANDIDATES);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, PRODUCT_SAVE)));
        SendDlgItemMessageA(d, PRODUCT_CANDIDATES, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageA(d, PRODUCT_CANDIDATES, LB_SETSEL, TRUE, 1);
        Press(d, PRODUCT_ADD);
        EXPECT_EQ(Rows(d, PRODUCT_LIST), 3);
        EXPECT_EQ(Rows(d, PRODUCT_CANDIDATES), candidates - 2);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, PRODUCT_SAVE)));
        // A name of blanks alone counts as no name. Save then shows the one box this test expects
        // and the dialog stays open.
        SetDlgItemTextA(d, PRODUCT_NAME, "   ");
        Press(d, PRODUCT_SAVE); // refused: no name
        // The trailing blank is dropped on saving, as the stored name shows.
        SetDlgItemTextA(d, PRODUCT_NAME, "機甲改 ");
        Press(d, PRODUCT_SAVE);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, PRODUCT_SAVE)));
        // With the changes saved, closing asks nothing, which is why only one box is recorded in
        // all.
        Press(d, PRODUCT_EDIT_CLOSE);
    });
    EXPECT_EQ(dialog.Run(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "生産タイプ名を入力してください。");
    const KVWCProductType* saved = Game().GetProductionType(kFirstUserProductNumber + 4);
    ASSERT_NE(saved, nullptr);
    EXPECT_STREQ(saved->name, "機甲改");
    int weapons = 0;
    for (int id = 0; id < kProductTypeWeaponBits; ++id) {
        weapons += saved->HasWeapon(id) ? 1 : 0;
    }
    EXPECT_EQ(weapons, 3);
    const std::string file = wgtest::ReadFileBytes(folder.File("productutype.dat"));
    ASSERT_EQ(file.size(), 4 + 100 * sizeof(KVWCProductType));
    // The file is a 4-byte record size followed by 100 records, so slot 4 starts at 4 + 4 * 2534 =
    // 10140.
    EXPECT_EQ(std::memcmp(file.data() + 4 + 4 * sizeof(KVWCProductType), saved, sizeof *saved), 0);
}

TEST_F(ProductEditorTest, ClosingWithUnsavedChangesAsksFirst)
{
    wgtest::MessageBoxRecorder boxes(IDNO);
    ScriptedEditDialog dialog(7, [](HWND d) {
        SetDlgItemTextA(d, PRODUCT_NAME, "新しい型");
        Press(d, PRODUCT_EDIT_CLOSE); // answered No: stays
        EXPECT_TRUE(IsWindow(d));
        // Ends the dialog without asking again: the box count stays at 1 although the name is
        // still unsaved.
        SendMessageA(d, WM_RBUTTONDOWN, 0, 0); // a right click ends at once
    });
    EXPECT_EQ(dialog.Run(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "保存されていない生産タイプですが、編集を終了してよろしいですか？");
    const KVWCProductType* type = Game().GetProductionType(kFirstUserProductNumber + 7);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->name, "") << "nothing saved";
}

namespace {

// One step of the running list test, true once it has finished. It is global because a timer
// callback has no parameter for user data.
std::function<bool()> g_listStep;

void CALLBACK ListStepTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_listStep && g_listStep()) {
        g_listStep = nullptr;
        KillTimer(nullptr, id);
    }
}

} // namespace

TEST_F(ProductEditorTest, TheListDeletesAndCopiesUserTypesAndWritesTheSet)
{
    KVWCProductType type = {};
    std::strcpy(type.name, "削除する型");
    type.SetWeapon(301, true);
    Game().SetUserProductType(0, type);
    wgtest::MessageBoxRecorder boxes(IDYES);
    KVWCProductListWindow list(nullptr, PRODUCT_MODE_EDIT);
    int step = 0;
    g_listStep = [&] {
        // The handle is null until the window exists, and the window is disabled while the copy
        // dialog is up. Steps on the list itself wait for both to pass.
        HWND l = list.GetHandle();
        if (l == nullptr || !IsWindowEnabled(l)) {
            // The copy dialog is up: take its first entry.
            HWND copy = wgtest::FindOwnWindow(nullptr, "生産タイプの複製");
            if (copy != nullptr && step == 2) {
                SendMessageA(copy, WM_COMMAND, MAKEWPARAM(PRODUCT_COPY_OK, BN_CLICKED), 0);
                step = 3;
            }
            return false;
        }
        switch (step) {
        case 0:
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(l, PRODUCT_DELETE)));
            // Delete and Copy exclude each other: a filled slot can only be deleted, an empty one
            // only copied into.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(l, PRODUCT_COPY)));
            Press(l, PRODUCT_DELETE);
            EXPECT_EQ(list.GetSummary(0).name[0], '\0');
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(l, PRODUCT_COPY)));
            step = 1;
            return false;
        case 1:
            step = 2;
            // Posted, because the copy dialog runs its own loop: this step has to return first so
            // that later ticks can find the dialog and press its button.
            PostMessageA(l, WM_COMMAND, MAKEWPARAM(PRODUCT_COPY, BN_CLICKED), 0);
            return false;
        case 3:
            Press(l, PRODUCT_CLOSE);
            return true;
        default:
            return false;
        }
    };
    // With no window given, Windows picks the timer id and returns it. The ticks arrive through
    // whichever message loop this thread runs, the copy dialog's included.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &ListStepTimer);
    EXPECT_EQ(list.Run(), 1);
    KillTimer(nullptr, timer);
    EXPECT_EQ(step, 3);
    ASSERT_GE(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "生産タイプ[ 削除する型 ]を削除しますか？");
    // The copy took the first type of the list: system type 0.
    const KVWCProductType* copied = Game().GetProductionType(kFirstUserProductNumber);
    const KVWCProductType* source = Game().GetProductionType(0);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(copied->name, source->name);
    const std::string file = wgtest::ReadFileBytes(folder.File("productutype.dat"));
    ASSERT_EQ(file.size(), 4 + 100 * sizeof(KVWCProductType));
    EXPECT_EQ(std::memcmp(file.data() + 4, copied, sizeof *copied), 0);
}
