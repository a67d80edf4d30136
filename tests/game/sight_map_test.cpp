// The sight and coverage layers: camp bits per layer with and without layered sight, the
// alliance rules of the tests, the coverage relation values, and the saved sight block written,
// read back equal and refused when cut short.
#include "game/sight_map.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/error.h"
#include "framework/file.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"

using wgtest::GameTest;

namespace {

// Gives each test three camps: 0 and 2 allied, 1 on its own. The tests mark sight or coverage for
// them and look at the resulting bits, where camp n is bit n (camp 8, the civilians, is 0x100).
// The two helpers pass the sight block through real files, so its bytes can be compared, cut and
// read back.
class SightMapTest : public GameTest {
protected:
    void SetUp() override
    {
        // Must come first: the camps below are set in the game that the base fixture prepares.
        GameTest::SetUp();
        // The alliance is entered on both sides, bit 2 for camp 0 here and bit 0 for camp 2 below.
        SetCamp(0, PARTICIPATION_PERSON, 0b0100); // allied with 2
        SetCamp(1, PARTICIPATION_COMPUTER);
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001);
    }

    /// Writes the game's sight block and returns its bytes.
    std::string SightBlock()
    {
        const std::string path = m_dir.File("sight.bin");
        {
            // The file object lives only in this inner block, so it is gone before the same path
            // is read back.
            zkCFile file(path.c_str(), FILE_MODE_CREATE);
            Game().WriteSightLayers(file);
        }
        return wgtest::ReadFileBytes(path);
    }

    /// Reads @p bytes as the sight block; false when refused.
    bool ReadSightBlock(const std::string& bytes)
    {
        const std::string path = m_dir.File("read.bin");
        wgtest::WriteFileBytes(path, bytes);
        zkCFile file(path.c_str(), FILE_MODE_READ);
        try {
            Game().ReadSightLayers(file);
            return true;
        } catch (zkCFileError* error) {
            // The error is thrown as a pointer, so the catcher owns it and must delete it. Any
            // other exception type is not counted as a refusal and fails the test.
            delete error;
            return false;
        }
    }

    wgtest::TempDir m_dir;
};

} // namespace

TEST_F(SightMapTest, WithoutLayeredSightEveryLayerIsLayerZero)
{
    SetRule(RULE_RECON_LAYERED, 0);
    KVWCSightMap sight(Game());
    sight.SetSeen(1, 2, 3, 5);
    // Camp 1 is bit 1, hence 0x0002.
    EXPECT_EQ(sight.GetValue(2, 3, 0), 0x0002) << "layer 5 marked layer 0";
    EXPECT_TRUE(sight.IsSeenBy(1, 2, 3, 3)) << "layer 3 reads layer 0";
    EXPECT_TRUE(sight.HasCampBit(1, 2, 3, 0));
    EXPECT_FALSE(sight.HasCampBit(1, 2, 3, 5)) << "the own-bit test takes the layer as given";
    // The last argument is a mask of layers, not a layer number: 0x20 is bit 5, so layer 5.
    EXPECT_TRUE(sight.IsSeenInLayers(1, 2, 3, 0x20));

    SetRule(RULE_RECON_LAYERED, 1);
    // A fresh map, so the marks made without layers cannot answer for the layered case.
    KVWCSightMap layered(Game());
    layered.SetSeen(1, 2, 3, 5);
    EXPECT_EQ(layered.GetValue(2, 3, 0), 0);
    EXPECT_EQ(layered.GetValue(2, 3, 5), 0x0002);
    EXPECT_FALSE(layered.IsSeenBy(1, 2, 3, 3));
    // 0x28 names layers 3 and 5, and one seen layer is enough; 0x08 names layer 3 alone, where
    // nothing was marked.
    EXPECT_TRUE(layered.IsSeenInLayers(1, 2, 3, 0x28));
    EXPECT_FALSE(layered.IsSeenInLayers(1, 2, 3, 0x08));
}

TEST_F(SightMapTest, SeeingCountsTheAlliance)
{
    KVWCSightMap sight(Game());
    sight.SetSeen(2, 4, 4, 0);
    EXPECT_TRUE(sight.IsSeenBy(0, 4, 4, 0)) << "an ally's sight";
    EXPECT_TRUE(sight.IsSeenBy(2, 4, 4, 0));
    EXPECT_FALSE(sight.IsSeenBy(1, 4, 4, 0));
    // Bit n stands for camp n here too, so 0b0010 makes only camp 1 a friend of the civilians.
    // Camp 0 therefore does not gain their sight below.
    Game().GetCampFlags()[0] = 0b0010; // RED is friendly with the civilians
    sight.SetSeen(8, 5, 5, 0);
    EXPECT_TRUE(sight.IsSeenBy(1, 5, 5, 0)) << "the civilians' sight for their friends";
    EXPECT_FALSE(sight.IsSeenBy(0, 5, 5, 0));
    // The map is 8 columns wide, so column 8 is the first one outside.
    EXPECT_FALSE(sight.IsSeenBy(0, 8, 0, 0)) << "off the map nothing is seen";
    sight.SetSeen(0, -1, 0, 0); // ignored
}

TEST_F(SightMapTest, KeepingAndClearingCamps)
{
    KVWCSightMap sight(Game());
    // Sets the bits of all nine camps, 0x1FF, so the next call has something to remove for every
    // camp that is not a friend.
    for (int camp = 0; camp <= 8; ++camp) {
        sight.SetSeen(camp, 1, 1, 0);
    }
    sight.ClearNonFriendly(0);
    EXPECT_EQ(sight.GetValue(1, 1, 0), 0b000000101) << "BLUE and its ally GREEN stay";
    sight.SetAllSeen(0);
    // All 16 bits are set, more than the nine camps need, so the value is not a list of existing
    // camps.
    EXPECT_EQ(sight.GetValue(7, 5, 0), 0xFFFF);
    sight.KeepOnlyCamp(2);
    EXPECT_EQ(sight.GetValue(7, 5, 0), 0b100);
    sight.KeepOnlyCamp(8);
    EXPECT_EQ(sight.GetValue(7, 5, 0), 0) << "the civilians keep nothing";
    sight.SetAllSeen(0);
    sight.ClearLayer(3);
    EXPECT_EQ(sight.GetValue(0, 0, 0), 0) << "layer 3 is layer 0 without layered sight";
}

TEST_F(SightMapTest, CoverageKeepsCampsFlagsAndRelationValues)
{
    KVWCCoverageMap coverage(Game());
    // The arguments are camp, column, row, layer, flag, value and the relation slot for the value.
    // Camps are kept per layer, but the values per cell: GetValue takes no layer.
    coverage.Mark(1, 3, 3, 4, 0, 0x10, 2);
    coverage.Mark(2, 3, 3, 6, 1, 0x03, 1);
    // Bit 8 is lost from the camp bytes, so layer 4 still shows only camp 1 and no flagged camp,
    // while the value 0x100 does arrive in slot 0.
    coverage.Mark(8, 3, 3, 4, 1, 0x100, 0); // the civilians' bit does not fit a byte
    EXPECT_EQ(coverage.GetCamps(3, 3, 4), 0b010);
    EXPECT_EQ(coverage.GetFlaggedCamps(3, 3, 4), 0);
    EXPECT_EQ(coverage.GetFlaggedCamps(3, 3, 6), 0b100);
    // Joins the layers of the cell: 0b010 from layer 4 and 0b100 from layer 6.
    EXPECT_EQ(coverage.GetAnyCamps(3, 3), 0b110);
    EXPECT_EQ(coverage.GetValue(3, 3, 2), 0x10u);
    EXPECT_EQ(coverage.GetValue(3, 3, 1), 0x03u);
    EXPECT_EQ(coverage.GetValue(3, 3, 0), 0x100u);
    EXPECT_TRUE(coverage.HasOtherCamp(0, 3, 3, 4)) << "RED is no friend of BLUE";
    EXPECT_FALSE(coverage.HasOtherCamp(0, 3, 3, 6)) << "GREEN is BLUE's ally";
    EXPECT_FALSE(coverage.HasOtherCamp(1, 3, 3, 4)) << "its own reach";
    coverage.Mark(1, 3, 3, 8, 1, 1, 0); // no ninth layer
    coverage.Clear();
    EXPECT_EQ(coverage.GetAnyCamps(3, 3), 0);
    EXPECT_EQ(coverage.GetValue(3, 3, 0), 0u);

    KVWCAreaCoverageMap area(Game());
    // The area map has no layers, so the argument after the row is already the flag.
    area.Mark(2, 0, 5, 1, 0x40, 2);
    EXPECT_TRUE(area.HasCamp(2, 0, 5));
    EXPECT_FALSE(area.HasCamp(1, 0, 5));
    EXPECT_EQ(area.GetFlaggedCamps(0, 5), 0b100);
    EXPECT_EQ(area.GetValue(0, 5, 2), 0x40u);
    EXPECT_EQ(area.GetCamps(8, 5), 0) << "off the map";
}

TEST_F(SightMapTest, TheSightBlockHoldsABitmapPerSideAndLayer)
{
    SetRule(RULE_RECON, 1);
    SetRule(RULE_RECON_LAYERED, 0);
    KVWCSightMap& sight = Game().GetSightMap();
    sight.SetSeen(1, 0, 0, 0);
    // The last cell of the map. Each row starts a new byte and column 0 is its lowest bit, so
    // column 7 of row 5 becomes 0x80 in the sixth byte; column 2 of row 1 below becomes 0x04 in
    // the second.
    sight.SetSeen(1, 7, 5, 0);
    sight.SetSeen(8, 2, 1, 0);
    // Sides BLUE, RED, GREEN and the civilians; one layer; an 8 × 6 map gives 1 × 6 bytes each.
    EXPECT_EQ(Game().GetSightLayerSides(), 0x107u);
    const std::string block = SightBlock();
    // Stops here on a wrong size, since the substr calls below would throw if the block were too
    // short.
    ASSERT_EQ(block.size(), 4u * 6u);
    EXPECT_EQ(block.substr(0, 6), std::string(6, '\0')) << "BLUE sees nothing";
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    EXPECT_EQ(block.substr(6, 6), std::string("\x01\0\0\0\0\x80", 6)) << "RED";
    EXPECT_EQ(block.substr(12, 6), std::string(6, '\0')) << "GREEN";
    EXPECT_EQ(block.substr(18, 6), std::string("\0\x04\0\0\0\0", 6)) << "the civilians";

    SetRule(RULE_RECON, 0);
    EXPECT_EQ(SightBlock(), "") << "no block without fog of war";
}

TEST_F(SightMapTest, TheSightBlockIsReadBackEqual)
{
    SetRule(RULE_RECON, 1);
    SetRule(RULE_RECON_LAYERED, 1);
    // 11 columns need two bytes and leave five bits of the second unused. Column 10 lies in that
    // second byte, so the marks test the partly filled byte as well.
    SetMapSize(11, 3); // rows of two bytes with a spare tail
    KVWCSightMap& sight = Game().GetSightMap();
    sight.SetSeen(0, 10, 2, 5);
    sight.SetSeen(2, 0, 1, 3);
    sight.SetSeen(8, 9, 0, 0);
    sight.SetSeen(4, 5, 1, 1); // camp 4 takes no part: not saved
    const std::string block = SightBlock();
    // Four sides, six layers, two bytes a row and three rows: 144 bytes.
    ASSERT_EQ(block.size(), 4u * 6u * 2u * 3u);

    // Empties the maps first, so that whatever is found afterwards can only come from the block.
    Game().ResetSightMaps();
    ASSERT_TRUE(ReadSightBlock(block));
    const KVWCSightMap& read = Game().GetSightMap();
    for (int layer = 0; layer < 6; ++layer) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 11; ++column) {
                // Zero unless one of the three saved marks is at this place. That covers camp 4's
                // mark at column 5, row 1, layer 1, which must not come back.
                uint16_t expected = 0;
                if (layer == 5 && column == 10 && row == 2) {
                    expected = 0x001;
                } else if (layer == 3 && column == 0 && row == 1) {
                    expected = 0x004;
                } else if (layer == 0 && column == 9 && row == 0) {
                    expected = 0x100;
                }
                EXPECT_EQ(read.GetValue(column, row, layer), expected)
                    << column << "," << row << " layer " << layer;
            }
        }
    }
    EXPECT_EQ(SightBlock(), block) << "written again the same";
}

TEST_F(SightMapTest, ACutSightBlockIsRefusedAndKeepsTheMaps)
{
    SetRule(RULE_RECON, 1);
    Game().GetSightMap().SetSeen(1, 3, 3, 0);
    const std::string block = SightBlock();
    // Nothing at all, a single byte, and all but the last byte. The last cut fails only at the
    // very end, so the old sight can stay only if the maps are not replaced before the whole block
    // has been read.
    for (size_t cut : {size_t{0}, size_t{1}, block.size() - 1}) {
        EXPECT_FALSE(ReadSightBlock(block.substr(0, cut))) << cut << " bytes";
        EXPECT_TRUE(Game().GetSightMap().HasCampBit(1, 3, 3, 0)) << "the old sight stays";
    }
    // Without fog the block is empty: reading takes nothing and leaves fresh, empty maps.
    SetRule(RULE_RECON, 0);
    // Puts something into the coverage map too, because a successful read must empty it along with
    // the sight.
    Game().GetCoverageMap().Mark(1, 1, 1, 0, 0, 0, 0);
    EXPECT_TRUE(ReadSightBlock(""));
    EXPECT_FALSE(Game().GetSightMap().HasCampBit(1, 3, 3, 0));
    EXPECT_EQ(Game().GetCoverageMap().GetAnyCamps(1, 1), 0);
}
