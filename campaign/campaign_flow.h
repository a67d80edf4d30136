/// @file
/// What follows a campaign map: the outcome of the map for the person's camp, the campaign file's
/// action for it, the next map, and whether the closing text is due.
#pragma once

#include "campaign/campaign_format.h"

class KVWCGame;

/// Outcomes of a campaign map, the index of the file's action bytes.
enum KVWCCampaignOutcome : int {
    CAMPAIGN_OUTCOME_WON = 0,
    CAMPAIGN_OUTCOME_OTHER = 1,
    CAMPAIGN_OUTCOME_LOST = 2, ///< the person's camp is out of the game or eliminated
};

/// Actions of the campaign file.
enum KVWCCampaignAction : int {
    CAMPAIGN_ACTION_END = 1,
    CAMPAIGN_ACTION_REPLAY = 2,
    CAMPAIGN_ACTION_NEXT = 3,
};

struct KVWCCampaignStep {
    int action = 0;     ///< the file's byte; anything but 2 and 3 ends the campaign
    int nextIndex = -1; ///< index of the map that follows, -1 when the campaign ends
};

/// What follows map number @p mapNumber (from 1) of a campaign with the information block
/// @p info for @p outcome. A map number outside the campaign, a next map outside 0-49 or beyond
/// the campaign's map count ends the campaign.
KVWCCampaignStep NextCampaignStep(const KVWCCampaignInfo& info, int mapNumber, int outcome);

/// The outcome of the running campaign map.
int CampaignOutcome(const KVWCGame& game);
/// What follows the running campaign map.
KVWCCampaignStep CurrentCampaignStep(const KVWCGame& game);
/// Whether the closing text is shown at the end of the game: the scenario enables it and, in a
/// campaign, the campaign ends with this map's outcome (action 1), or outside a campaign the
/// person's camp has won.
bool IsClosingTextDue(const KVWCGame& game);
