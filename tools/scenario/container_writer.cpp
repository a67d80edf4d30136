// The container writer.
#include "tools/scenario/container_writer.h"

#include <cstring>

namespace scenario {

// Packs game data into flat file images: a fixed header whose directory gives the offset and size
// of each part, then the parts end to end. For a scenario, SetBlock and SetRecords copy raw bytes
// into m_sections, a later call for the same section replacing the earlier one, and Build lays
// them out unchanged. BuildCampaignFile does the same for finished scenario images behind one
// information block.
void ContainerWriter::SetBlock(int section, const void* data, uint32_t size)
{
    Section& s = m_sections[section];
    s.bytes.assign(static_cast<const char*>(data), size);
    s.size = size;
    s.count = 0;
}

void ContainerWriter::SetRecords(int section, const void* data, uint32_t recordSize, uint32_t count)
{
    Section& s = m_sections[section];
    s.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(recordSize) * count);
    s.size = recordSize;
    s.count = count;
}

std::string ContainerWriter::Build() const
{
    KVWCScenarioHeader header{};
    std::memcpy(header.magic, kScenarioMagic, kScenarioMagicSize);
    header.headerSize = sizeof header;
    std::string body;
    for (int k = 0; k < kScenarioSectionCount; ++k) {
        const Section& s = m_sections[k];
        // A section set with zero records still gets an entry, since its record size is not 0; its
        // count is then 0.
        if (s.size == 0 && s.bytes.empty()) {
            continue;
        }
        header.sections[k].offset = static_cast<uint32_t>(sizeof header + body.size());
        header.sections[k].size = s.size;
        header.sections[k].count = s.count;
        body += s.bytes;
    }
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

std::string BuildCampaignFile(const KVWCCampaignInfo& info, const std::vector<std::string>& maps)
{
    KVWCCampaignHeader header{};
    std::memcpy(header.magic, kCampaignMagic, kCampaignMagicSize);
    header.headerSize = sizeof header;
    header.infoOffset = sizeof header;
    header.infoSize = sizeof info;
    std::string body(reinterpret_cast<const char*>(&info), sizeof info);
    for (size_t i = 0; i < maps.size() && i < kCampaignMapCount; ++i) {
        // Counted from the start of the campaign file, so the information block is included.
        header.maps[i].offset = static_cast<int32_t>(sizeof header + body.size());
        header.maps[i].size = static_cast<int32_t>(maps[i].size());
        body += maps[i];
    }
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

} // namespace scenario
