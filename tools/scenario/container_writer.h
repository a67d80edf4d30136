// The container writer: sections in, the bytes of a "QZ2006SCENARI001" file out. The game only
// reads containers; the map tool and the tests' fixtures write them with this. Plain C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/campaign_format.h"
#include "data/scenario_format.h"

namespace scenario {

class ContainerWriter {
public:
    /// Section @p section as one block of @p size bytes.
    void SetBlock(int section, const void* data, uint32_t size);
    /// Section @p section as @p count records of @p recordSize bytes.
    void SetRecords(int section, const void* data, uint32_t recordSize, uint32_t count);
    template <typename Record> void SetBlock(int section, const Record& record)
    {
        SetBlock(section, &record, sizeof record);
    }
    template <typename Record> void SetRecords(int section, const std::vector<Record>& records)
    {
        SetRecords(section, records.data(), sizeof(Record), static_cast<uint32_t>(records.size()));
    }

    /// The whole file: the 500-byte header, then the sections in section order, each directory
    /// entry naming its place. Sections never set have an all-zero entry.
    std::string Build() const;

private:
    struct Section {
        std::string bytes;
        uint32_t size = 0;  ///< block size, or record size
        uint32_t count = 0; ///< records; 0 for blocks
    };
    Section m_sections[kScenarioSectionCount];
};

/// The bytes of a "QZ2006CAMPAIGN01" file: the full header, the information block, then the
/// container images of @p maps (at most 50) as maps 0, 1, ... in that order.
std::string BuildCampaignFile(const KVWCCampaignInfo& info, const std::vector<std::string>& maps);

} // namespace scenario
