/// @file
/// The merge and split dialogs: the person shifts members one at a time between the selected
/// troop (left) and its partner or the new troop (right) and sees what each becomes: members,
/// fuel, fatigue and experience. Only copies of the troops are edited; the order that follows
/// carries the right troop's member count.
#pragma once

#include "game/troop.h"
#include "ui/picture_dialog.h"

class KVWCMapWindow;

class KVWCMergeSplitDialog : public KVWCPictureDialog {
public:
    KVWCMergeSplitDialog(zkCWindow* map, int camp);
    ~KVWCMergeSplitDialog() override;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    /// Dialog operation 1: one member back to the left troop; true when one moved.
    virtual bool MoveLeft() = 0;
    /// Dialog operation 2: one member to the right troop; true when one moved.
    virtual bool MoveRight() = 0;

    const KVWCTroop& GetLeft() const { return m_left; }
    const KVWCTroop& GetRight() const { return m_right; }

protected:
    /// The caption and the starting states of the arrow and OK buttons.
    virtual void SetUpButtons() = 0;
    /// Composes the picture from the face: icons, names, members and the status band.
    void Compose();
    void DrawStatus(const KVWCTroop& troop, int x);
    void Enable(int id, bool enabled);
    /// Sets the members of the troops: the right takes @p rightFirst then the first @p moved of
    /// the saved strengths, the left keeps the rest.
    void Distribute(const uint8_t* rightFirst, int rightCount, int moved);
    static int CountOf(const uint8_t* strengths);

    int m_camp;
    uint8_t m_savedMapInput = 1;
    KVWCTroop m_left = {};
    KVWCTroop m_right = {};
    int m_startCount[2] = {};
    int m_startFuel[2] = {};
    int m_startExperience[2] = {};
    int m_startFatigue[2] = {};
    uint8_t m_strengths[10] = {};      ///< the source troop's members, in list order
    uint8_t m_rightStrengths[10] = {}; ///< the partner's own members (merge)
};

/// Merging the selected troop into a partner of the same weapon.
class KVWCMergeDialog : public KVWCMergeSplitDialog {
public:
    /// @p destination: where the selected troop ends its move; @p partnerHex: the partner's hex.
    KVWCMergeDialog(zkCWindow* map, int camp, int selected, int partnerOwner, int partner,
                    const POINT& destination, const POINT& partnerHex);

    bool MoveLeft() override;
    bool MoveRight() override;
    int GetExtraCost() const { return m_extraCost; }

protected:
    void SetUpButtons() override;

private:
    void Recompute();
    int Maximum() const;

    int m_extraCost = 0;
    int m_moved = 0; ///< members moved into the partner
};

/// Splitting a new troop off the selected one onto a neighbouring hex.
class KVWCSplitDialog : public KVWCMergeSplitDialog {
public:
    KVWCSplitDialog(zkCWindow* map, int camp, int index, const POINT& destination,
                    const POINT& splitHex);

    bool MoveLeft() override;
    bool MoveRight() override;

protected:
    void SetUpButtons() override;

private:
    void UpdateButtons();
};

/// The move cost of the selected troop to (@p column, @p row), doubled under the fast-move rule
/// when it exceeds the move value of the troop's arms set.
int MergeMoveCost(const KVWCTroop& troop, int column, int row);
