/// @file
/// Evaluators and troop tests that several think actions, the planners and the rules engine's
/// automatic attack share: how much a troop's position is worth for capturing, what one attack
/// would cost and gain, the carriers and partners that name a troop, and the building where a
/// troop can be produced for or supplied.
#pragma once

/// 0 for a troop that cannot capture; 200 on an unowned or enemy capital, 100 on another such
/// building; else 50 when an enemy building lies within its move points, 0 otherwise.
int RateCaptureValue(int owner, int troop);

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
