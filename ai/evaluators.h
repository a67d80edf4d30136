/// @file
/// Evaluators and troop tests that several think actions, the planners and the rules engine's
/// automatic attack share: how much a troop's position is worth for capturing, what one attack
/// would cost and gain, the carriers and partners that name a troop, and the building where a
/// troop can be produced for or supplied.
#pragma once

#include <cstdint>

class KVWCRouteSearch;

/// 0 for a troop that cannot capture; 200 on an unowned or enemy capital, 100 on another such
/// building; else 50 when an enemy building lies within its move points, 0 otherwise.
int RateCaptureValue(int owner, int troop);

/// What one attack would cost and gain, in members and in their price.
struct KVWCExchange {
    int32_t ownLosses;    ///< the attacker's expected losses (the defender's reply)
    int32_t ownLossValue; ///< those times the attacker weapon's unit price
    int32_t kills;        ///< the defender's expected losses
    int32_t killValue;    ///< those times the defender weapon's unit price
};

/// The attack of troop (@p attackerOwner, @p attackerIndex) on (@p defenderOwner,
/// @p defenderIndex) at distance @p value: the attacker's best slot into @p slot (-1 none; mode
/// 136 after a move when @p afterMove, else 8) and the defender's reply (mode 16) fill
/// @p exchange; the answer is kills less own losses, or -10 without a slot.
int RateExchange(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                 int value, bool afterMove, int& slot, KVWCExchange& exchange);

/// The camp's carriers and partners of a troop (think-target kinds 5, 6, 14 and 15).
class KVWCCarrierFinder {
public:
    explicit KVWCCarrierFinder(int camp) : m_camp(camp) { }

    /// Index + 1 of the first troop of the camp that chose @p troop to carry (kind 5) and holds
    /// it already or has a free bay for it; 0 when none.
    int FindCarrier(int troop) const;
    /// Clears the records of the camp's troops that chose @p troop as the infantry they carry or
    /// join (kinds 5 and 6).
    void ClearJoinPartners(int troop) const;
    /// The same for the troops that follow @p troop (kinds 14 and 15).
    void ClearFollowPartners(int troop) const;

private:
    void ClearPartners(int troop, int kindA, int kindB) const;

    int m_camp;
};

/// The building where a troop can be produced for or supplied, by route distance within its
/// fuel; buildings the rules keep out of the troop's way are tried first.
class KVWCServiceBuildingFinder {
public:
    KVWCServiceBuildingFinder(int camp, bool preferOpen)
        : m_camp(camp), m_preferOpen(preferOpen) { }

    /// A building index, -1 when none; supply buildings only with @p wantSupply.
    int Find(int troop, const KVWCRouteSearch& search, bool wantSupply) const;

private:
    int m_camp;
    uint8_t m_preferOpen;
};
