/// @file
/// The alliance, pact and civilian rules of the map settings' camp pages as plain code: alliances
/// stay symmetric and transitive and never take in every camp, pacts stay symmetric and only
/// between camps that are not allied, and the civilians side with exactly one alliance. The
/// dialog gathers the camps' masks from its check boxes (the camps shown) and the camp records
/// (the others), lets these rules work on them and writes the result back the same way.
#pragma once

#include <cstdint>

/// What the rules see of the eight camps.
struct KVWCCampRelations {
    uint8_t participation[8] = {}; ///< 0 not taking part, 1 person, 2 computer (as now chosen)
    uint8_t alliance[8] = {};      ///< bit n: allied with camp n
    uint8_t pacts[8] = {};         ///< bit n: pact with camp n
    uint8_t civilians = 0;         ///< bit n: camp n allied with the civilians
    uint8_t shown = 0;             ///< bit n: camp n's column is on the page shown
    int listCount = 0;             ///< camps that took part when the dialog opened
    bool civilianTroops = false;   ///< the civilians have troops

    bool TakesPart(int camp) const { return participation[camp] != 0; }
    /// Camps taking part now.
    int CountTakingPart() const;
};

/// Whether camps @p a and @p b may make a pact: two different taking-part camps; while either is
/// shown, when their alliance box is not checked; else when the pact already stands.
bool CanHavePact(const KVWCCampRelations& r, int a, int b);

/// The alliance box of camp @p o for camp @p p was set to @p checked (its mask already shows
/// it): alliances merged or split, impossible pacts dropped, the civilians following.
/// @p pactAllowed receives, per camp and camp, whether a shown pact box stays enabled.
void ClickAlliance(KVWCCampRelations& r, int o, int p, bool checked, bool pactAllowed[8][8]);

/// After a camp left: when all taking-part camps form one alliance, its first member leaves it.
void SplitGrandAlliance(KVWCCampRelations& r);

/// The civilians side with the alliance of the first camp allied with them (the first
/// taking-part camp when none is); nothing without civilian troops.
void SyncCivilians(KVWCCampRelations& r);

/// The civilians box of camp @p camp was set to @p checked: the civilians side with its alliance,
/// or with the first taking-part camp not allied with it; nothing without civilian troops.
void ClickCivilians(KVWCCampRelations& r, int camp, bool checked);

/// Whether camp @p camp may be set not to take part: fewer than two camps (itself counted) in
/// its alliance.
bool MayLeave(const KVWCCampRelations& r, int camp);

/// Whether alliance box (@p camp, @p other) can be changed by the person.
bool IsAllianceBoxEnabled(const KVWCCampRelations& r, int camp, int other);
