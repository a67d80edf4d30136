/*
 * Exercises zkCFile and FileExists on real files in a temporary folder made for each case.
 * Contents are prepared and read back with separate helpers, so zkCFile is not checked against
 * itself. Failures arrive as thrown pointers, which FileErrorCode turns into a code that can be
 * compared. Mode 0 reads, mode 1 starts with an empty file, and modes 2 and 3 keep what is there.
 */
#include "framework/file.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/error.h"
#include "tests/support/test_files.h"

using wgtest::ReadFileBytes;
using wgtest::TempDir;
using wgtest::WriteFileBytes;

namespace {

/// Runs @p action and returns the code of the zkCFileError it throws, or -1 when none.
template <class Action> int FileErrorCode(Action action, std::string* caption = nullptr)
{
    try {
        action();
    } catch (zkCError* error) {
        // Code and caption are taken before the delete below, because the caption belongs to the
        // error object.
        const int code = error->GetCode();
        EXPECT_NE(dynamic_cast<zkCFileError*>(error), nullptr);
        if (caption != nullptr) {
            *caption = error->GetCaption();
        }
        // The error is thrown as a pointer to a heap object, so whoever catches it must delete it.
        delete error;
        return code;
    }
    return -1;
}

} // namespace

TEST(File, MissingFileInReadModeThrowsOpenWithThePathAsCaption)
{
    TempDir dir;
    const std::string path = dir.File("missing.dat");
    // 7 and -1 are not among the write modes tested below; they must act like 0 and fail rather
    // than create the file.
    for (int mode : {0, 7, -1}) {
        std::string caption;
        EXPECT_EQ(FileErrorCode([&] { zkCFile file(path.c_str(), mode); }, &caption),
                  FILE_ERROR_OPEN)
            << "mode " << mode;
        EXPECT_EQ(caption, path);
        EXPECT_FALSE(FileExists(path.c_str()));
    }
}

TEST(File, WriteModesCreateMissingFiles)
{
    for (int mode : {1, 2, 3}) {
        TempDir dir;
        const std::string path = dir.File("new.dat");
        {
            // The inner scope destroys the file object, and so closes the file, before the
            // contents are read back.
            zkCFile file(path.c_str(), mode);
            EXPECT_TRUE(file.IsOpen());
            EXPECT_EQ(file.Write("abc", 3), 3u);
        }
        EXPECT_EQ(ReadFileBytes(path), "abc") << "mode " << mode;
    }
}

TEST(File, ModesKeepOrTruncateExistingContents)
{
    struct Case {
        int mode;
        const char* expected;
    };
    // Writing starts at offset 0 in each mode. Mode 1 drops the old bytes and leaves "XY"; modes 2
    // and 3 replace two of the six and leave "XYcdef".
    for (const Case& c : {Case{1, "XY"}, Case{2, "XYcdef"}, Case{3, "XYcdef"}}) {
        TempDir dir;
        const std::string path = dir.File("old.dat");
        WriteFileBytes(path, "abcdef");
        {
            zkCFile file(path.c_str(), c.mode);
            file.Write("XY", 2);
        }
        EXPECT_EQ(ReadFileBytes(path), c.expected) << "mode " << c.mode;
    }
}

TEST(File, ReadModeCannotWrite)
{
    TempDir dir;
    const std::string path = dir.File("ro.dat");
    WriteFileBytes(path, "abc");
    zkCFile file(path.c_str(), 0);
    EXPECT_EQ(FileErrorCode([&] { file.Write("x", 1); }), FILE_ERROR_WRITE);
    EXPECT_EQ(ReadFileBytes(path), "abc");
}

TEST(File, ReadingPastTheEndGivesShortCounts)
{
    TempDir dir;
    const std::string path = dir.File("short.dat");
    WriteFileBytes(path, "12345");
    zkCFile file(path.c_str(), 0);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    // Three of the five bytes are gone, so a request for 16 gives 2 and the next gives 0; reaching
    // the end is not an error for Read.
    EXPECT_EQ(file.Read(buffer, 16), 2u);
    EXPECT_EQ(file.Read(buffer, 16), 0u);
    EXPECT_EQ(file.GetSize(), 5u);
    // The second argument is the origin: 0 start, 1 current position, 2 end. The result is the new
    // absolute position: 1, then 1 + 2 = 3, then 5 - 1 = 4, which leaves one byte to read.
    EXPECT_EQ(file.Seek(1, 0), 1u);
    EXPECT_EQ(file.Seek(2, 1), 3u);
    EXPECT_EQ(file.Seek(-1, 2), 4u);
    EXPECT_EQ(file.Read(buffer, 16), 1u);
    EXPECT_EQ(buffer[0], '5');
}

TEST(File, ExactReadsRefuseShortData)
{
    TempDir dir;
    const std::string path = dir.File("exact.dat");
    WriteFileBytes(path, "1234");
    zkCFile file(path.c_str(), 0);
    char buffer[8];
    EXPECT_EQ(FileErrorCode([&] { file.ReadExact(buffer, 4); }), -1);
    // The first read stopped at the end, so without this rewind the next one would fail for want
    // of any data, not for being one byte short.
    file.Seek(0, 0);
    EXPECT_EQ(FileErrorCode([&] { file.ReadExact(buffer, 5); }), FILE_ERROR_READ);
}

TEST(File, SeekBeforeTheStartFailsAndStaysOpen)
{
    TempDir dir;
    const std::string path = dir.File("seek.dat");
    WriteFileBytes(path, "abc");
    zkCFile file(path.c_str(), 0);
    EXPECT_EQ(FileErrorCode([&] { file.Seek(-10, 0); }), FILE_ERROR_SEEK);
    EXPECT_TRUE(file.IsOpen());
}

TEST(File, CloseReleasesOnceAndClosedFilesFail)
{
    TempDir dir;
    const std::string path = dir.File("close.dat");
    zkCFile file(path.c_str(), 1);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FileErrorCode([&] { file.Close(); }), -1) << "closing again does nothing";
    char buffer[4];
    // After Close each operation fails with its own code, so callers see which call went wrong.
    EXPECT_EQ(FileErrorCode([&] { file.Read(buffer, 4); }), FILE_ERROR_READ);
    EXPECT_EQ(FileErrorCode([&] { file.GetSize(); }), FILE_ERROR_SIZE);
    // The file is no longer held: it can be opened exclusively again.
    zkCFile again(path.c_str(), 1);
    EXPECT_TRUE(again.IsOpen());
}

TEST(FileExists, TellsFilesFromFoldersAndMissingPaths)
{
    TempDir dir;
    WriteFileBytes(dir.File("a.txt"), "x");
    EXPECT_TRUE(FileExists(dir.File("a.txt").c_str()));
    // A folder exists as a path but does not count as a file.
    EXPECT_FALSE(FileExists(dir.Path().c_str()));
    EXPECT_FALSE(FileExists(dir.File("b.txt").c_str()));
}
