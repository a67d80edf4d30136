/// @file
/// Briefing dialog.
#include "campaign/briefing_dialog.h"

#include <cstring>

#include "game/game.h"

namespace {

/// Fields of the scenario information.
constexpr int kHeadline = 0;
constexpr int kHeadlineSize = 24;
constexpr int kArticle = 66;
constexpr int kArticleSize = 4802;
constexpr int kMissionTitle = 4868;
constexpr int kMissionTitleSize = 62;
constexpr int kMissionText = 4930;
constexpr int kMissionTextSize = 4802;
constexpr int kConditions = 9732;
constexpr int kConditionsSize = 562;
constexpr int kCampsText = 10294;
constexpr int kCampsTextSize = 902;

} // namespace

std::string ScenarioInfoText(int offset, int size)
{
    KVWCGame* game = g_game;
    std::string text;
    if (game == nullptr || offset < 0 || size <= 0 || offset + size > KVWCGame::kScenarioInfoSize) {
        return text;
    }
    const char* field = reinterpret_cast<const char*>(game->GetScenarioInfo()) + offset;
    const size_t length = strnlen(field, static_cast<size_t>(size));
    for (size_t i = 0; i < length; ++i) {
        if (field[i] == '\n' && (i == 0 || field[i - 1] != '\r')) {
            text += '\r';
        }
        text += field[i];
    }
    return text;
}

KVWCBriefingDialog::KVWCBriefingDialog(zkCWindow* owner, int mode)
    : KVWCTextSheetDialog(owner, "指令書", mode == 0 ? "作戦開始" : "閉じる",
                          mode == 0 ? "戻る" : nullptr),
      m_mode(mode)
{
}

std::string KVWCBriefingDialog::Title() const
{
    std::string title = ScenarioInfoText(kMissionTitle, kMissionTitleSize);
    if (title.empty() && g_game != nullptr) {
        title.assign(g_game->GetMapInfo().name, strnlen(g_game->GetMapInfo().name, 64));
    }
    return title;
}

std::string KVWCBriefingDialog::Body() const
{
    std::string body;
    // The news of the day first (only before a start), then the mission.
    const std::string headline = ScenarioInfoText(kHeadline, kHeadlineSize);
    const std::string article = ScenarioInfoText(kArticle, kArticleSize);
    if (m_mode == 0 && (!headline.empty() || !article.empty())) {
        body += "【" + headline + "】\r\n" + article + "\r\n\r\n";
    }
    const std::string mission = ScenarioInfoText(kMissionText, kMissionTextSize);
    if (!mission.empty()) {
        body += mission + "\r\n\r\n";
    }
    const std::string conditions = ScenarioInfoText(kConditions, kConditionsSize);
    if (!conditions.empty()) {
        body += "【勝利条件】\r\n" + conditions + "\r\n\r\n";
    }
    const std::string camps = ScenarioInfoText(kCampsText, kCampsTextSize);
    if (!camps.empty()) {
        body += "【参加陣営】\r\n" + camps + "\r\n\r\n";
    }
    body += DescribeMapSettings();
    return body;
}
