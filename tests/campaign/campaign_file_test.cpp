// The campaign file reader: the information block and the maps a caller asks for, bounded by the
// caller's buffers and by the file, and damaged files refused without a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaign/campaign_file.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_files.h"

namespace {

// The braces zero the whole block before the fields are set, so the bytes after the name and the
// unset fields have known values when the file image is compared.
KVWCCampaignInfo Info()
{
    KVWCCampaignInfo info{};
    std::strcpy(info.name, "演習作戦");
    info.experienceDivisor = 3;
    info.mapCount = 2;
    info.listShade = 4;
    return info;
}

// Each test gets its own folder and a freshly built image. Tests write that image, or a damaged
// copy, to the same path and read it back.
class CampaignFileTest : public testing::Test {
protected:
    void Write(const std::string& bytes) { wgtest::WriteFileBytes(Path(), bytes); }
    std::string Path() const { return m_dir.File("campaign.n7c"); }

    /// Header field at @p offset set to @p value.
    static std::string With(std::string bytes, size_t offset, int32_t value)
    {
        wgtest::PutInt32(bytes, offset, value);
        return bytes;
    }

    // The maps must be declared before the image, because members are initialised in order of
    // declaration and the image is built from them.
    const std::vector<std::string> m_maps = {std::string(100, 'a'), std::string(60, 'b')};
    const std::string m_good = wgtest::BuildCampaign(Info(), m_maps);
    wgtest::TempDir m_dir;
};

TEST_F(CampaignFileTest, ReadsTheInformationAndTheMapsAskedFor)
{
    Write(m_good);
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 0), 100u);
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 1), 60u);
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 2), 0u) << "an unused entry";
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 50), 0u);
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), -1), 0u);

    // Both buffers are one byte longer than what should be read and filled with 0xEE, so a write
    // past the end shows up in the last byte.
    std::vector<uint8_t> info(kCampaignInfoSize + 1, 0xEE);
    std::vector<uint8_t> map(60 + 1, 0xEE);
    KVWCCampaignMapSet set;
    set.info = info.data();
    // Map 0 is given no buffer. The read must skip it and still succeed, placing the second map's
    // 60 bytes correctly.
    set.maps[1] = map.data();
    set.mapSizes[1] = 60;
    KVWCCampaignFile reader(&set);
    EXPECT_EQ(reader.Read(Path().c_str()), 1);
    KVWCCampaignInfo read{};
    std::memcpy(&read, info.data(), sizeof read);
    EXPECT_STREQ(read.name, "演習作戦");
    EXPECT_EQ(read.experienceDivisor, 3);
    EXPECT_EQ(read.listShade, 4);
    EXPECT_EQ(info[kCampaignInfoSize], 0xEE) << "no byte beyond the block";
    EXPECT_EQ(std::string(map.begin(), map.begin() + 60), m_maps[1]);
    EXPECT_EQ(map[60], 0xEE);

    // This call sizes the vector itself: it goes in empty and comes back with the map's 100 bytes.
    // An unused entry gives false.
    std::vector<uint8_t> image;
    EXPECT_TRUE(ReadCampaignMapImage(Path().c_str(), 0, image));
    EXPECT_EQ(std::string(image.begin(), image.end()), m_maps[0]);
    EXPECT_FALSE(ReadCampaignMapImage(Path().c_str(), 7, image));

    KVWCCampaignMapSet none;
    EXPECT_EQ(KVWCCampaignFile(&none).Read(Path().c_str()), 1) << "the header alone";
}

TEST_F(CampaignFileTest, BuffersAndFilesBoundWhatIsRead)
{
    Write(m_good);
    std::vector<uint8_t> map(100, 0xEE);
    KVWCCampaignMapSet set;
    // The buffer holds 100 bytes but is declared as 40, so a reader that went by the map's size in
    // the file would overwrite byte 40 without leaving the vector.
    set.maps[0] = map.data();
    set.mapSizes[0] = 40;
    EXPECT_EQ(KVWCCampaignFile(&set).Read(Path().c_str()), 1);
    EXPECT_EQ(map[39], 'a');
    EXPECT_EQ(map[40], 0xEE) << "never past the buffer's capacity";
    std::fill(map.begin(), map.end(), 0xEE);
    set.mapSizes[0] = 0;
    EXPECT_EQ(KVWCCampaignFile(&set).Read(Path().c_str()), 1);
    EXPECT_EQ(map[0], 0xEE) << "a capacity of 0 reads nothing";

    // A size beyond the end of the file: the size reported is what the file holds.
    Write(With(m_good, 32 + 12 * 1 + 4, 100000));
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 1), 60u);
    Write(With(m_good, 32 + 12 * 1 + 0, -5));
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 1), 0u);
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(m_dir.File("missing.n7c").c_str(), 0), 0u);
}

TEST_F(CampaignFileTest, HeaderAndInformationSizes)
{
    struct Case {
        const char* name;
        std::string bytes;
        int result;
        size_t infoBytes; ///< bytes of the information block read
        bool mapRead;
    };
    // The header size is at byte 16, the information block's offset at 20 and its size at 24. The
    // reader has to limit the 5000 to the caller's block.
    std::string longInfo = With(m_good, 24, 5000);
    const Case cases[] = {
        {"as written", m_good, 1, kCampaignInfoSize, true},
        {"header size above 872", With(m_good, 16, 5000), 1, kCampaignInfoSize, true},
        {"header size below the directory", With(m_good, 16, 31), 1, kCampaignInfoSize, false},
        // Only the first 20 bytes then: the magic, but no information block and no directory.
        {"header size 0", With(m_good, 16, 0), 1, 0, false},
        {"header size negative", With(m_good, 16, -1), 1, 0, false},
        {"information larger than the block", longInfo, 1, kCampaignInfoSize, true},
        {"information of 10 bytes", With(m_good, 24, 10), 1, 10, true},
        {"information of size 0", With(m_good, 24, 0), 1, 0, true},
        {"information offset negative", With(m_good, 20, -1), 0, 0, false},
        {"wrong magic", std::string("X") + m_good.substr(1), 0, 0, false},
        {"shorter than a header", m_good.substr(0, 10), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        std::vector<uint8_t> info(kCampaignInfoSize, 0xEE);
        std::vector<uint8_t> map(100, 0xEE);
        KVWCCampaignMapSet set;
        set.info = info.data();
        set.maps[0] = map.data();
        set.mapSizes[0] = 100;
        EXPECT_EQ(KVWCCampaignFile(&set).Read(c.bytes.empty() ? "" : Path().c_str()), c.result);
        // The name is wrapped in a string because comparing two char pointers would compare
        // addresses. In the exempted case the magic is good and the failure comes from the
        // information offset, so no claim is made about the block.
        if (c.result == 0 && std::string(c.name) != "information offset negative") {
            EXPECT_EQ(info[0], 0xEE) << "nothing written";
        }
        if (c.result == 1) {
            // The information block of the good image starts at byte 632. Whatever a short block
            // does not supply must read as 0 and not as the 0xEE filled in before, so the reader
            // has to clear the rest: with 10 bytes given, index 10 onwards is 0.
            const auto* expected = reinterpret_cast<const uint8_t*>(m_good.data()) + 632;
            for (size_t i = 0; i < info.size(); ++i) {
                ASSERT_EQ(info[i], i < c.infoBytes ? expected[i] : 0) << i;
            }
        }
        // A map is read when the header size reaches its directory entry; otherwise, and after a
        // failure, the buffer keeps its 0xEE.
        EXPECT_EQ(map[0], c.mapRead ? 'a' : 0xEE);
    }
    Write(std::string("X") + m_good.substr(1));
    EXPECT_EQ(KVWCCampaignFile::GetMapSize(Path().c_str(), 0), 100u)
        << "the size is reported without the magic";
}

} // namespace
