/// @file
/// The campaign's course from map to map.
#include "campaign/campaign_flow.h"

#include "campaign/briefing_pages.h"
#include "game/campaign_block.h"
#include "game/game.h"

// Bad input gives the default step: action 0, next index -1. Example: map number 3 won, with
// action 3, next map 3 and a map count of 5, gives next index 3, which is map number 4.
KVWCCampaignStep NextCampaignStep(const KVWCCampaignInfo& info, int mapNumber, int outcome)
{
    KVWCCampaignStep step;
    const int current = mapNumber - 1;
    if (current < 0 || current >= kCampaignMapCount || outcome < 0 || outcome > 2) {
        return step;
    }
    const KVWCCampaignMapRecord& record = info.maps[current];
    step.action = record.action[outcome];
    int next = -1;
    if (step.action == CAMPAIGN_ACTION_NEXT) {
        next = record.nextMap[outcome];
    } else if (step.action == CAMPAIGN_ACTION_REPLAY) {
        next = current;
    }
    // The file comes from outside: a map it does not hold ends the campaign.
    const int count = info.mapCount > 0 ? info.mapCount : 0;
    // The map count is a signed file byte that may exceed 50, so the array bound and the count are
    // both tested.
    if (next >= 0 && next < kCampaignMapCount && next < count) {
        step.nextIndex = next;
    }
    return step;
}

int CampaignOutcome(const KVWCGame& game)
{
    // A win is tested first and prevails should both queries be true.
    if (game.CampaignPersonWon()) {
        return CAMPAIGN_OUTCOME_WON;
    }
    return game.CampaignPersonLost() ? CAMPAIGN_OUTCOME_LOST : CAMPAIGN_OUTCOME_OTHER;
}

KVWCCampaignStep CurrentCampaignStep(const KVWCGame& game)
{
    const auto& block = *reinterpret_cast<const KVWCCampaignBlock*>(game.GetCampaignBlock());
    const auto& info = *reinterpret_cast<const KVWCCampaignInfo*>(block.info);
    return NextCampaignStep(info, block.mapNumber, CampaignOutcome(game));
}

bool IsClosingTextDue(const KVWCGame& game)
{
    std::vector<uint8_t> info(kBriefingInfoSize, 0);
    game.CopyScenarioInfo(info.data());
    if (info[BRIEFING_CLOSING_FLAG] != 1) {
        return false;
    }
    if (game.IsCampaignGame()) {
        // This tests the action, not the next index: a campaign cut short because its next map is
        // out of range keeps action 3 and shows no closing text.
        return CurrentCampaignStep(game).action == CAMPAIGN_ACTION_END;
    }
    return game.PersonCampWon();
}
