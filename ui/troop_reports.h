/// @file
/// The fill and supply reports: the person decides how one troop is replenished and sees what
/// it costs. Both edit only the chosen flags of the request record, which the game thread then
/// carries out.
#pragma once

#include "ui/picture_dialog.h"

struct KVWCFillRequest;
struct KVWCSupplyCalc;

/// What the two reports share: the hover panel stays shut while one shows, and the person answers
/// with three choice buttons (the first part, the second, both), OK, or one of the ways out that
/// decline (cancel, the close box, a right click).
class KVWCTroopReportDialog : public KVWCPictureDialog {
public:
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

protected:
    /// @p firstChoice: the id of the first of the three consecutive choice buttons.
    KVWCTroopReportDialog(zkCWindow* owner, int firstChoice);
    ~KVWCTroopReportDialog() override;

    virtual void Choose(bool first, bool second) = 0;
    /// Clears the answer and ends the report.
    virtual void Decline() = 0;

private:
    int m_firstChoice;
    uint8_t m_savedHover = 1;
};

/// "filltroop.bmp": restoring the strength of the troop's members and adding new ones.
class KVWCFillReportDialog : public KVWCTroopReportDialog {
public:
    /// Presets the answer: each part chosen when there is something to do.
    KVWCFillReportDialog(zkCWindow* owner, KVWCFillRequest& request);

    int OnInitDialog() override;

    /// What the current choice costs, and how many new members it buys.
    struct Cost {
        int total = 0;
        int added = 0;
    };
    Cost ComputeCost() const;

private:
    void DrawFixed();
    void DrawAfter();
    void UpdateButtons();
    void Choose(bool restore, bool add) override;
    void Decline() override;

    KVWCFillRequest& m_request;
};

/// "supplytroop.bmp": refuelling and rearming the troop.
class KVWCSupplyReportDialog : public KVWCTroopReportDialog {
public:
    /// Presets the answer from the parts' presets, fuel before ammunition when the funds do not
    /// cover both.
    KVWCSupplyReportDialog(zkCWindow* owner, KVWCSupplyCalc& calc);

    int OnInitDialog() override;

    /// The cost of the current choice.
    int ComputeCost() const;

private:
    void DrawCost();
    void UpdateButtons();
    void Choose(bool fuel, bool ammo) override;
    void Decline() override;
    bool AnyAmmoChosen() const;
    bool AnyAmmoPossible() const;
    int Funds() const;

    KVWCSupplyCalc& m_calc;
};

/// Whether the main window is visible and not minimised.
bool ProgramWindowShown();
/// Runs the fill report for @p request modally, owned by the main window.
void RunFillReport(KVWCFillRequest& request);
/// Runs the supply report for @p calc modally, owned by the main window.
void RunSupplyReport(KVWCSupplyCalc& calc);
