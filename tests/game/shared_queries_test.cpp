// The shared queries: rating stars, line ends for the multi-line controls, the buildings'
// built-in weapons, the turn order of the progress record and the music of each slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/progress.h"
#include "game/shared_queries.h"
#include "tests/support/game_fixture.h"

namespace {

TEST(SharedQueries, RatingStars)
{
    // Ratings outside 0 to 5 are clamped: -2 shows no filled star, 9 shows five. The string always
    // has five signs.
    const std::pair<int, const char*> cases[] = {
        {-2, "☆☆☆☆☆"}, {0, "☆☆☆☆☆"}, {1, "★☆☆☆☆"}, {3, "★★★☆☆"}, {5, "★★★★★"}, {9, "★★★★★"},
    };
    for (const auto& [rating, stars] : cases) {
        EXPECT_STREQ(GetRatingStars(rating), stars) << rating;
    }
}

TEST(SharedQueries, LineFeedsBecomeCarriageReturnLineFeeds)
{
    // Only a line feed without a carriage return before it gains one. In the first case the feed
    // after "a" is extended and the one after "b" stays; a lone carriage return is left as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\r\nc", "a\r\nb\r\nc"},
        {"\n\n", "\r\n\r\n"},
        {"x\ry", "x\ry"},
        // 0x81 0x0A: a double-byte character whose trail byte is a line feed stays whole.
        {std::string("\x81\x0A") + "z", std::string("\x81\x0A") + "z"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(ConvertLfToCrLf(in.c_str()), out);
        // This overload is given no buffer size, so the caller must leave room for growth: each
        // bare line feed adds a byte. The longest result here takes 7 bytes and the terminator.
        char buffer[32];
        ConvertLfToCrLf(buffer, in.c_str());
        EXPECT_STREQ(buffer, out.c_str());
    }
}

TEST(SharedQueries, BuiltInWeaponsOfBuildings)
{
    // Pairs of stored and resulting number. From 4000 on the number passes unchanged, 738 to 746
    // are translated, and the neighbours 737, 747 and 3999 give 0. No single offset fits: 738
    // gains 4016, but 742 gains 4019.
    const std::pair<int, int> cases[] = {
        {0, 0},      {3999, 0},   {4000, 4000}, {4754, 4754}, {738, 4754},
        {742, 4761}, {746, 4765}, {737, 0},     {747, 0},
    };
    for (const auto& [stored, fielded] : cases) {
        KVWCBuilding building{};
        building.builtInWeapon = static_cast<uint16_t>(stored);
        EXPECT_EQ(building.GetBuiltInWeapon(), fielded) << stored;
    }
}

TEST(SharedQueries, TurnOrderOfTheProgressRecord)
{
    KVWCGameProgress progress{};
    // Slot by slot, the camp whose turn it is. Camp 0 stands in slot 2 and camp 2 in slot 3; a
    // camp that is not found, such as 6, gives 8, the number of slots.
    const uint8_t order[8] = {3, 1, 0, 2, 9, 9, 9, 9};
    std::memcpy(progress.turnOrder, order, sizeof order);
    // Differs from the 0 in turnOrder[2], so the last check shows which of the two arrays is read.
    progress.nextTurnOrder[2] = 5;
    EXPECT_EQ(GetProgressByte(progress, 0), 3);
    EXPECT_EQ(FindTurnOrderSlot(progress, 0), 2);
    EXPECT_EQ(FindTurnOrderSlot(progress, 2), 3);
    EXPECT_EQ(FindTurnOrderSlot(progress, 6), 8);
    EXPECT_EQ(GetSavedTurnOrderByte(progress, 2), 5);
}

class MusicTest : public wgtest::GameTest { };

TEST_F(MusicTest, EachSlotHasItsFile)
{
    std::string path;
    const std::pair<int, const char*> fixed[] = {
        {9, "qvwave\\minkan.wav"},   {10, "qvwave\\VICTORY.wav"}, {11, "qvwave\\DEFEAT.wav"},
        {12, "qvwave\\OPENING.wav"}, {13, "qvwave\\ENDING.wav"},  {14, "qvwave\\STARTb.wav"},
        {0, "qvwave\\STARTa.wav"},   {15, "qvwave\\STARTa.wav"},
    };
    for (const auto& [slot, end] : fixed) {
        GetMusicFilePath(slot, path);
        // Compares only the end of the path, as the folder before it depends on where the program
        // lies. Slots 0 and 15 both give the STARTa file.
        EXPECT_EQ(path.substr(path.size() - std::strlen(end)), end) << slot;
    }
    // A camp's slot plays its anthem, found in the program folder.
    Game().GetCamp(2).music = 1;
    std::string anthem;
    // Slot 3 belongs to camp 2, one less than the slot number. That camp's music number, 1,
    // selects the anthem, so the same number is asked for here.
    Game().GetAnthemFile(1, anthem);
    GetMusicFilePath(3, path);
    EXPECT_EQ(path.substr(path.size() - anthem.size()), anthem);
}

} // namespace
