/// @file
/// The kinds of the timed event popup (KVWCWindowRequests::ShowEventPopup) that the rules show.
#pragma once

enum KVWCEventPopup : int {
    POPUP_CRASH = 0,        ///< an aircraft crashed without fuel
    POPUP_DELIVERED = 3,    ///< civilians delivered
    POPUP_MISFIRE = 5,      ///< a shot went astray
    POPUP_AMBUSH = 6,       ///< a troop was ambushed
    POPUP_INTERCEPTION = 7, ///< a troop was intercepted
    POPUP_LAND_MINES_CLEARED = 11,
    POPUP_SEA_MINES_CLEARED = 12,
    POPUP_TERRITORY_PACT = 13, ///< a pact broken by entering a territory
    POPUP_PACT_BROKEN = 14,    ///< a pact broken by a strike in a territory
    POPUP_LAND_MINE = 15,      ///< a troop ran onto a land mine
    POPUP_SEA_MINE = 16,       ///< a troop ran onto a sea mine
};
