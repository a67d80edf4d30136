// The campaign builder.
#include "tools/scenario/campaign_builder.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "campaign/campaign_format.h"
#include "tools/scenario/container_writer.h"

namespace scenario {

namespace {

/// What a follow-up field says: "終" the campaign ends, "再" the map again, a map number that
/// map, empty no next map.
void ReadFollowUp(const SourceRow& row, const std::string& column, int mapCount,
                  KVWCCampaignMapRecord& record, int outcome)
{
    const std::string& text = row.Get(column);
    // Leaves action and nextMap for this outcome at the zeros of the caller's info{}.
    if (text.empty()) {
        return;
    }
    if (text == "終") {
        record.action[outcome] = 1;
    } else if (text == "再") {
        record.action[outcome] = 2;
    } else {
        record.action[outcome] = 3;
        // Sources count maps from 1, the record from 0, so "3" is stored as 2. Map 1 gives 0, the
        // same as an untouched entry; action 3 tells the two apart.
        record.nextMap[outcome] = static_cast<uint8_t>(Number(row.where, text, 1, mapCount) - 1);
    }
}

} // namespace

std::string BuildCampaign(const MapSource& source, const MasterData& master)
{
    const auto values = source.Values(source.Require("キャンペーン"),
                                      {"名前", "経験除数", "一覧色", "一覧背景"});
    KVWCCampaignInfo info{};
    const auto name = values.find("名前");
    if (name == values.end() || name->second.text.empty()) {
        FailAt(source.Path(), "[キャンペーン] needs 名前");
    }
    // A name as long as the field is refused too: the copy below writes no terminator and relies
    // on a zero byte of info{} being left after the text.
    if (name->second.text.size() >= sizeof info.name) {
        FailAt(name->second.where, "the name is longer than its field of 33 bytes");
    }
    std::memcpy(info.name, name->second.text.data(), name->second.text.size());
    // A missing key takes the fallback; a written one goes through Number with its range.
    auto number = [&](const char* key, long low, long high, long fallback) {
        const auto found = values.find(key);
        return found == values.end() ? fallback
                                     : Number(found->second.where, found->second.text, low, high);
    };
    info.experienceDivisor = static_cast<int8_t>(number("経験除数", 1, 100, 1));
    info.listColour = static_cast<uint8_t>(number("一覧色", 0, 4, 0));
    info.listShade = static_cast<uint8_t>(number("一覧背景", 0, 4, 0));

    const std::vector<SourceRow> rows = source.Rows(source.Require("マップ"),
                                                    {"番号", "ファイル", "勝利", "その他", "敗北"},
                                                    {"番号", "ファイル", "勝利", "その他", "敗北"});
    // Has to come before the count is narrowed to int8_t and before info.maps is indexed by row.
    if (rows.empty() || rows.size() > kCampaignMapCount) {
        FailAt(source.Path(), "a campaign has 1 to 50 maps");
    }
    const int count = static_cast<int>(rows.size());
    info.mapCount = static_cast<int8_t>(count);
    const std::filesystem::path folder = std::filesystem::path(source.Path()).parent_path();
    std::vector<std::string> maps;
    for (int i = 0; i < count; ++i) {
        const SourceRow& row = rows[i];
        // Maps are stored by row position, so the written number has to agree with it; otherwise a
        // follow-up number would lead to a different map than the one it names.
        if (Number(row.where, row.Get("番号"), 1, count) != i + 1) {
            FailAt(row.where, "maps are numbered 1, 2, ... in order");
        }
        KVWCCampaignMapRecord& record = info.maps[i];
        ReadFollowUp(row, "勝利", count, record, 0);
        ReadFollowUp(row, "その他", count, record, 1);
        ReadFollowUp(row, "敗北", count, record, 2);
        // File names are taken relative to the campaign source's folder, not to the working
        // directory.
        const MapSource map((folder / row.Get("ファイル")).string());
        maps.push_back(BuildContainer(map, master));
    }
    return BuildCampaignFile(info, maps);
}

} // namespace scenario
