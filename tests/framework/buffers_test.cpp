/*
 * Pins down the edge behaviour of a bit array and a text buffer: bit order, empty blocks and
 * copies. The bit array ignores indices outside its count and starts cleared after a resize, so
 * old bits do not return. The buffer holds no block for empty or null text, yet GetText still
 * gives an empty string.
 */
#include "framework/buffers.h"

#include <gtest/gtest.h>

TEST(BitArray, StoresBitsLeastSignificantFirst)
{
    zkCBitArray bits(9);
    ASSERT_TRUE(bits.IsValid());
    EXPECT_EQ(bits.GetCount(), 9);
    bits.Set(8);
    bits.Set(1);
    EXPECT_EQ(bits.GetBytes()[0], 0x02);
    EXPECT_EQ(bits.GetBytes()[1], 0x01) << "bit 8 is the lowest bit of the second byte";
    EXPECT_TRUE(bits.Test(8));
    EXPECT_FALSE(bits.Test(7));
    bits.Clear();
    EXPECT_FALSE(bits.Test(8));
}

TEST(BitArray, ResizeToZeroIsValidAndEmpty)
{
    zkCBitArray bits(16);
    bits.Set(3);
    bits.Resize(0);
    EXPECT_TRUE(bits.IsValid());
    EXPECT_EQ(bits.GetCount(), 0);
    EXPECT_EQ(bits.GetBytes(), nullptr);
    bits.Resize(4);
    EXPECT_FALSE(bits.Test(3)) << "a resized array starts cleared";
}

TEST(BitArray, IndicesOutsideTheSetAreIgnored)
{
    zkCBitArray bits(10);
    // Bit 10 still lies in the second byte, which holds bits 8 to 15, so only a check against the
    // count of bits can refuse it.
    for (int index : {-1, 10, 15000, 19999}) {
        bits.Set(index);
        EXPECT_FALSE(bits.Test(index)) << index;
    }
    EXPECT_EQ(bits.GetBytes()[1], 0) << "no write beyond the last bit";
}

TEST(CharBuffer, EmptyTextHasNoBlock)
{
    zkCCharBuffer empty("");
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetBuffer(), nullptr);
    EXPECT_STREQ(empty.GetText(), "");
    zkCCharBuffer none(static_cast<const char*>(nullptr));
    EXPECT_STREQ(none.GetText(), "");
}

TEST(CharBuffer, CopiesTextAndSizesBlocks)
{
    zkCCharBuffer text("land.dat");
    EXPECT_EQ(text.GetLength(), 8);
    EXPECT_STREQ(text.GetText(), "land.dat");
    zkCCharBuffer copy = text;
    text.Resize(3);
    EXPECT_STREQ(copy.GetText(), "land.dat") << "a copy owns its own block";
    ASSERT_NE(text.GetBuffer(), nullptr);
    EXPECT_EQ(text.GetBuffer()[3], '\0');
}
