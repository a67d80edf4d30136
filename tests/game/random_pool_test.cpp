// The saved random pool: byte orders, ranges, the fallback to the C generator, and that a saved
// and read pool continues its sequence.
#include "game/random_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/error.h"
#include "framework/file.h"
#include "tests/support/test_files.h"
#include "tests/support/thrown_by.h"

namespace {

/// A pool filled from the C generator seeded with @p seed.
std::unique_ptr<KVWCRandomPool> FilledPool(unsigned seed)
{
    auto pool = std::make_unique<KVWCRandomPool>();
    // Seeding must come directly before Fill, which takes its bytes from the C generator; a call
    // to rand in between would shift the whole pool.
    std::srand(seed);
    pool->Fill();
    return pool;
}

/// The four bytes of group @p g in byte order @p order as one value.
uint32_t GroupValue(const KVWCRandomPool& pool, int g, int order)
{
    const uint8_t* b = pool.GetBytes() + 4 * g;
    const uint8_t* t = KVWCRandomPool::ByteOrder(order);
    // The first index of the order names the most significant byte. With order 1, which is 0, 1,
    // 3, 2, the value is b[0], b[1], b[3], b[2] from high to low. The casts keep a byte of 128 or
    // more from being shifted into the sign bit of an int.
    return (uint32_t(b[t[0]]) << 24) | (uint32_t(b[t[1]]) << 16) | (uint32_t(b[t[2]]) << 8) |
           b[t[3]];
}

std::string SavedForm(const KVWCRandomPool& pool, const wgtest::TempDir& dir)
{
    const std::string path = dir.File("pool.bin");
    {
        // The inner block closes the file before it is read back, so that the bytes written are
        // complete on disk.
        zkCFile file(path.c_str(), FILE_MODE_CREATE);
        pool.Write(file);
    }
    return wgtest::ReadFileBytes(path);
}

/// Reads @p bytes as a saved pool into @p pool; false when the read was refused.
bool ReadSaved(KVWCRandomPool& pool, const std::string& bytes, const wgtest::TempDir& dir)
{
    const std::string path = dir.File("saved.bin");
    wgtest::WriteFileBytes(path, bytes);
    zkCFile file(path.c_str(), FILE_MODE_READ);
    try {
        pool.Read(file);
        return true;
    } catch (zkCError* error) {
        // The error is thrown as a pointer, so whoever catches it has to delete it.
        delete error;
        return false;
    }
}

} // namespace

TEST(RandomPool, ByteOrderTableHoldsEveryPermutationOnce)
{
    std::vector<std::string> seen;
    // Four bytes can be ordered in 4 * 3 * 2 * 1 = 24 ways. A row that occurred twice would make
    // two passes over the pool give the same values.
    for (int o = 0; o < KVWCRandomPool::kOrders; ++o) {
        const uint8_t* t = KVWCRandomPool::ByteOrder(o);
        std::string row = {char('0' + t[0]), char('0' + t[1]), char('0' + t[2]), char('0' + t[3])};
        EXPECT_EQ(std::count(seen.begin(), seen.end(), row), 0) << row;
        seen.push_back(row);
    }
    // Spot rows of the table.
    EXPECT_EQ(seen[0], "0123");
    EXPECT_EQ(seen[1], "0132");
    EXPECT_EQ(seen[12], "2103");
    EXPECT_EQ(seen[19], "3102");
    EXPECT_EQ(seen[23], "3021");
}

TEST(RandomPool, AnEmptyPoolDrawsFromTheCGenerator)
{
    KVWCRandomPool pool;
    EXPECT_FALSE(pool.IsFilled());
    std::srand(77);
    const int expected = std::rand() % 100;
    // Seeding again rewinds the generator, so the draw has to use the same first value as the line
    // above: low 0 plus rand() modulo the span of 100.
    std::srand(77);
    EXPECT_EQ(pool.Draw(0, 0, 99), expected);
}

TEST(RandomPool, FillTakesTheLowBytesOfTheGeneratorInOrder)
{
    // The expected bytes are collected first; FilledPool then seeds with the same 3 and takes the
    // generator through the same values again.
    std::srand(3);
    std::vector<uint8_t> expected;
    for (int i = 0; i < KVWCRandomPool::kBytes; ++i) {
        expected.push_back(static_cast<uint8_t>(std::rand() & 0xFF));
    }
    auto pool = FilledPool(3);
    EXPECT_TRUE(pool->IsFilled());
    EXPECT_EQ(std::vector<uint8_t>(pool->GetBytes(), pool->GetBytes() + KVWCRandomPool::kBytes),
              expected);
    // The pool keeps two streams, each with its own position and byte order, over the same bytes.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(pool->GetPosition(k), 0);
        EXPECT_EQ(pool->GetOrder(k), 0);
    }
}

TEST(RandomPool, FirstDrawsReadGroupsInOrderZero)
{
    auto pool = FilledPool(11);
    const uint8_t* b = pool->GetBytes();
    // A span of 256 keeps only the lowest byte of the group value, which in order 0 is the group's
    // last byte. A span of 65536 in the next draw keeps the lowest two.
    EXPECT_EQ(pool->Draw(0, 0, 255), b[3]) << "the last byte of group 0";
    EXPECT_EQ(pool->Draw(0, 0, 65535), b[6] * 256 + b[7]) << "bytes 2 and 3 of group 1";
    EXPECT_EQ(pool->Draw(0, 10, 10), 10) << "a range of one value";
    // The draw with only one possible result also used up a group, so three draws leave the
    // position at 3.
    EXPECT_EQ(pool->GetPosition(0), 3);
    EXPECT_EQ(pool->GetPosition(1), 0) << "stream 1 is left alone";
}

TEST(RandomPool, AfterAllGroupsTheNextByteOrderIsUsed)
{
    auto pool = FilledPool(5);
    const uint8_t* b = pool->GetBytes();
    // Each draw moves on by one group whatever its range, so this loop walks through order 0
    // exactly once.
    for (int i = 0; i < KVWCRandomPool::kGroups; ++i) {
        pool->Draw(0, 0, 1);
    }
    EXPECT_EQ(pool->GetPosition(0), 0);
    EXPECT_EQ(pool->GetOrder(0), 1);
    EXPECT_EQ(pool->Draw(0, 0, 65535), b[3] * 256 + b[2]) << "order 1 takes bytes 0, 1, 3, 2";
    // After 24 orders (98304 draws in all) the pool starts over.
    auto replay = FilledPool(5);
    // The loop above and the check after it have already made 4096 + 1 draws; the loop below makes
    // up the rest to 98304.
    const int drawn = KVWCRandomPool::kGroups + 1;
    for (int i = drawn; i < KVWCRandomPool::kGroups * KVWCRandomPool::kOrders; ++i) {
        pool->Draw(0, 0, 1);
    }
    EXPECT_EQ(pool->GetOrder(0), 0);
    EXPECT_EQ(pool->GetPosition(0), 0);
    // The replay pool has not been drawn from, so equal values show that the used pool is back at
    // group 0 in order 0.
    EXPECT_EQ(pool->Draw(0, INT_MIN, INT_MAX), replay->Draw(0, INT_MIN, INT_MAX));
}

TEST(RandomPool, RangeArithmeticIsUnsigned)
{
    struct Case {
        const char* what;
        int32_t low;
        int32_t high;
        // The span is high - low + 1 in 32-bit unsigned arithmetic. For 10 and 5 that is -4, or
        // 0xFFFFFFFC. The full range and the pair 0 and -1 both wrap to 0, which cannot be a
        // divisor, so 65535 takes its place.
        uint32_t span; // n of the draw; 0 means 65535
    };
    const Case cases[] = {
        {"dice", 1, 6, 6},
        {"negative range", -5, 5, 11},
        {"full 32-bit range", INT_MIN, INT_MAX, 65535},
        {"high below low", 10, 5, 0xFFFFFFFCu},
        {"zero span", 0, -1, 65535},
    };
    for (const Case& c : cases) {
        // A fresh pool for each case keeps draw g on group g in byte order 0.
        auto pool = FilledPool(9);
        for (int g = 0; g < 50; ++g) {
            const uint32_t v = GroupValue(*pool, g, 0);
            // The sum is also unsigned and may wrap, which brings it back into a negative range:
            // for low -5 and a remainder of 3 the result is -2. Reversed bounds are not swapped,
            // so a result may lie above high.
            const int32_t expected =
                static_cast<int32_t>(static_cast<uint32_t>(c.low) + v % c.span);
            ASSERT_EQ(pool->Draw(0, c.low, c.high), expected) << c.what << " draw " << g;
        }
    }
}

TEST(RandomPool, TheSameSeedGivesTheSameSequence)
{
    auto a = FilledPool(1234);
    auto b = FilledPool(1234);
    auto other = FilledPool(4321);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const int32_t va = a->Draw(0, 0, 999);
        ASSERT_EQ(va, b->Draw(0, 0, 999)) << i;
        // Unrelated sequences over 1000 values should agree about once in 1000 draws, so the limit
        // of 900 leaves a wide margin.
        differences += va != other->Draw(0, 0, 999) ? 1 : 0;
    }
    EXPECT_GT(differences, 900) << "another seed gives another sequence";
}

TEST(RandomPool, ASavedAndReadPoolContinuesItsSequence)
{
    wgtest::TempDir dir;
    auto pool = FilledPool(42);
    for (int i = 0; i < 5000; ++i) { // past the end of order 0
        pool->Draw(0, 0, 99);
    }
    pool->Draw(1, 0, 99);
    const std::string saved = SavedForm(*pool, dir);
    // One flag byte, 4096 groups of 4 bytes, and four 32-bit counters: position and order for each
    // of the two streams.
    ASSERT_EQ(saved.size(), 1u + 16384u + 16u);

    // These draws come after the save, so the saved form still holds the state from before them.
    std::vector<int32_t> continued;
    for (int i = 0; i < 20; ++i) {
        continued.push_back(pool->Draw(0, -1000, 1000));
    }
    KVWCRandomPool loaded;
    ASSERT_TRUE(ReadSaved(loaded, saved, dir));
    EXPECT_EQ(loaded.GetPosition(0), 5000 - 4096);
    EXPECT_EQ(loaded.GetOrder(0), 1);
    EXPECT_EQ(loaded.GetPosition(1), 1);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(loaded.Draw(0, -1000, 1000), continued[i]) << i;
    }
    // Only the pool bytes are compared. They do not change with drawing, while the counters of the
    // loaded pool have moved on by 20.
    EXPECT_EQ(SavedForm(loaded, dir).substr(1, 16384), saved.substr(1, 16384));
}

TEST(RandomPool, AnEmptyPoolSavesOnlyItsFlag)
{
    wgtest::TempDir dir;
    KVWCRandomPool pool;
    // The count form of the constructor is needed, since a string made from the literal alone
    // would end at its zero byte and be empty.
    EXPECT_EQ(SavedForm(pool, dir), std::string(1, '\0'));
    // Reading a flag of 0 empties a filled pool.
    auto filled = FilledPool(2);
    ASSERT_TRUE(ReadSaved(*filled, std::string(1, '\0'), dir));
    EXPECT_FALSE(filled->IsFilled());
    EXPECT_EQ(filled->GetBytes()[0], 0);
    EXPECT_EQ(filled->GetPosition(0), 0);
}

TEST(RandomPool, SkipReadsPastTheSavedForm)
{
    wgtest::TempDir dir;
    auto pool = FilledPool(8);
    const std::string path = dir.File("two.bin");
    // The letters after each pool show where Skip stopped: one byte too many or too few would
    // change what is read next.
    wgtest::WriteFileBytes(path, SavedForm(*pool, dir) + "AB" + std::string(1, '\0') + "C");
    zkCFile file(path.c_str(), FILE_MODE_READ);
    KVWCRandomPool::Skip(file);
    char next[2] = {};
    file.ReadExact(next, 2);
    EXPECT_EQ(std::string(next, 2), "AB");
    KVWCRandomPool::Skip(file); // the empty pool's single flag byte
    char last = 0;
    file.ReadExact(&last, 1);
    EXPECT_EQ(last, 'C');

    const std::string cut = dir.File("cut.bin");
    // The flag announces a filled pool, but only 99 of its 16384 bytes follow.
    wgtest::WriteFileBytes(cut, SavedForm(*pool, dir).substr(0, 100));
    zkCFile cutFile(cut.c_str(), FILE_MODE_READ);
    EXPECT_EQ(wgtest::ThrownBy([&] { KVWCRandomPool::Skip(cutFile); }),
              "file " + std::to_string(FILE_ERROR_READ))
        << "a filled pool cut short";
}

TEST(RandomPool, CorruptSavedFormsAreRefused)
{
    wgtest::TempDir dir;
    auto pool = FilledPool(6);
    const std::string good = SavedForm(*pool, dir);
    auto withCounter = [&](int which, int32_t value) {
        std::string bytes = good;
        // The counters follow the flag and the pool bytes: 0 is the position and 1 the order of
        // stream 0, and 2 and 3 are the same for stream 1.
        std::memcpy(&bytes[1 + 16384 + 4 * which], &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Positions run from 0 to 4095 and orders from 0 to 23, so 4096 and 24 are the first values
    // past the end. The cut forms stop within the pool bytes, within the counters, and before the
    // flag.
    const Case cases[] = {
        {"position past the pool", withCounter(0, 4096)},
        {"negative position", withCounter(0, -1)},
        {"order past the table", withCounter(1, 24)},
        {"stream 1 order", withCounter(3, 100)},
        {"stream 1 position", withCounter(2, 0x7FFFFFFF)},
        {"truncated pool", good.substr(0, 5000)},
        {"truncated counters", good.substr(0, 1 + 16384 + 7)},
        {"no flag", std::string()},
    };
    for (const Case& c : cases) {
        // The target starts out filled, so the check below shows that a refused read empties the
        // pool and does not keep the old one.
        auto target = FilledPool(1);
        EXPECT_FALSE(ReadSaved(*target, c.bytes, dir)) << c.what;
        EXPECT_FALSE(target->IsFilled()) << c.what;
        // A refused pool draws from the C generator, never from the broken counters.
        target->Draw(0, 0, 9);
    }
}
