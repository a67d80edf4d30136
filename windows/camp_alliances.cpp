/// @file
/// The camp pages' relation rules.
#include "windows/camp_alliances.h"

namespace {

// Camp relations are kept as one bit mask per camp, and these rules rewrite the masks after a
// click or a camp's departure. ClickAlliance merges or splits alliances first, then drops the
// pacts that CanHavePact or the new alliances rule out, and last lets SyncCivilians follow, since
// both later steps read the finished alliance masks. An alliance mask includes the camp's own bit.
int CountBits(unsigned mask)
{
    int n = 0;
    for (; mask != 0; mask &= mask - 1) {
        ++n;
    }
    return n;
}

bool Has(unsigned mask, int bit)
{
    return ((mask >> bit) & 1u) != 0;
}

uint8_t Bit(int n)
{
    return static_cast<uint8_t>(1u << n);
}

} // namespace

int KVWCCampRelations::CountTakingPart() const
{
    int n = 0;
    for (int c = 0; c < 8; ++c) {
        n += TakesPart(c) ? 1 : 0;
    }
    return n;
}

bool CanHavePact(const KVWCCampRelations& r, int a, int b)
{
    if (a == b || !r.TakesPart(a) || !r.TakesPart(b)) {
        return false;
    }
    // Camp a's mask decides when both are shown.
    if (Has(r.shown, a)) {
        return !Has(r.alliance[a], b);
    }
    if (Has(r.shown, b)) {
        return !Has(r.alliance[b], a);
    }
    return Has(r.pacts[a], b);
}

void ClickAlliance(KVWCCampRelations& r, int o, int p, bool checked, bool pactAllowed[8][8])
{
    uint8_t* m = r.alliance;
    if (checked) {
        uint8_t merged = static_cast<uint8_t>(m[o] | m[p]);
        // With four camps, joining {0,1} and {2,3} by o = 0, p = 2 gives all four, so camp 1 is
        // put out and {0,2,3} remains.
        if (CountBits(merged) == r.listCount) {
            // One alliance of every camp would leave no enemy: its first other member stays out.
            for (int j = 0; j < 8; ++j) {
                if (Has(merged, j) && j != o && j != p) {
                    m[j] = Bit(j);
                    merged = static_cast<uint8_t>(merged & ~Bit(j));
                    break;
                }
            }
        }
        for (int i = 0; i < 8; ++i) {
            if (Has(merged, i)) {
                m[i] = merged;
            }
        }
    } else {
        // The mask of o has already lost p; copying it to the other members makes them lose p as
        // well.
        m[p] = Bit(p);
        for (int i = 0; i < 8; ++i) {
            if (i != o && Has(m[o], i)) {
                m[i] = m[o];
            }
        }
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const bool allowed = CanHavePact(r, i, j) && !Has(m[i], j);
            pactAllowed[i][j] = allowed;
            if (!allowed) {
                r.pacts[i] = static_cast<uint8_t>(r.pacts[i] & ~Bit(j));
            }
        }
    }
    SyncCivilians(r);
}

void SplitGrandAlliance(KVWCCampRelations& r)
{
    const int n = r.CountTakingPart();
    int first = -1;
    for (int c = 0; c < 8 && first < 0; ++c) {
        first = r.TakesPart(c) ? c : -1;
    }
    if (n < 2 || first < 0 || CountBits(r.alliance[first]) != n) {
        return;
    }
    r.alliance[first] = Bit(first);
    for (int c = 0; c < 8; ++c) {
        if (c != first) {
            r.alliance[c] = static_cast<uint8_t>(r.alliance[c] & ~Bit(first));
        }
    }
}

void SyncCivilians(KVWCCampRelations& r)
{
    if (!r.civilianTroops) {
        return;
    }
    int side = -1;
    // The lowest camp in the old mask decides: if camps 0 and 2 split, the civilians stay with 0.
    for (int c = 0; c < 8 && side < 0; ++c) {
        side = Has(r.civilians, c) ? c : -1;
    }
    for (int c = 0; c < 8 && side < 0; ++c) {
        side = r.TakesPart(c) ? c : -1;
    }
    if (side >= 0) {
        r.civilians = r.alliance[side];
    }
}

void ClickCivilians(KVWCCampRelations& r, int camp, bool checked)
{
    if (!r.civilianTroops) {
        return;
    }
    int target = camp;
    if (!checked) {
        // If every taking-part camp is allied with this one, target stays unchanged and the
        // civilians remain on its side.
        for (int c = 0; c < 8; ++c) {
            if (r.TakesPart(c) && !Has(r.alliance[camp], c)) {
                target = c;
                break;
            }
        }
    }
    r.civilians = r.alliance[target];
}

bool MayLeave(const KVWCCampRelations& r, int camp)
{
    // The own bit is added so that an empty mask also counts as one camp.
    return CountBits(static_cast<uint8_t>(r.alliance[camp] | Bit(camp))) < 2;
}

bool IsAllianceBoxEnabled(const KVWCCampRelations& r, int camp, int other)
{
    // With only two camps, an alliance would leave no enemy.
    return camp != other && r.TakesPart(camp) && r.TakesPart(other) && r.CountTakingPart() > 2;
}
