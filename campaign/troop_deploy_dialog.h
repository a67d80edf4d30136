/// @file
/// The deployment of registered troops in a person's production phase: the transfer troops of the
/// change-field mode ("転戦部隊配置") or the player's my troops ("マイ部隊配置"), listed with their
/// prices and placed on the chosen hex (or into its building) for their price, as often as the
/// hex, the camp's troop limit and the funds allow.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"

/// Price of a transfer troop of @p members members, @p experience points, a weapon of
/// @p unitPrice at the market rate @p rate percent: the experience rank's bonus applied, then the
/// rate, both divisions truncating.
uint32_t TransferTroopPrice(int members, int experience, int unitPrice, int rate);
/// Price of a my troop whose own price is @p price at the market rate @p rate percent.
int64_t MyTroopPrice(int64_t price, int rate);

/// One row's values, taken from the roster troop or the my-troop entry.
struct KVWCDeployEntry {
    int index = -1; ///< roster or my-troop index, -1 for an empty row
    int number = 0;
    std::string name;
    int weaponId = 0;
    int weaponKind = 0;
    std::string weaponName;
    int members = 0;
    int experience = 0;
    int fuel = 0;
    int64_t price = 0;      ///< charged, at the market rate
    int64_t sortPrice = 0;  ///< compared: without the market rate for transfer troops
    bool placeable = false; ///< may go onto the hex now
    bool placed = false;    ///< placed in this dialog
    int placedIndex = -1;   ///< then the troop's index in the camp's array
};

/// Row order of sort column @p column (1001-1008): entries still registered first, then by the
/// column's key with its tie-break.
bool DeployRowLess(int column, const KVWCDeployEntry& a, const KVWCDeployEntry& b);

class zkCControl;

class KVWCTroopDeployDialog : public zkCModalDialog {
public:
    enum ControlId : int {
        ID_LIST = 1000,
        ID_FIRST_HEADER = 1001,
        ID_DEPLOY = 1009,
        ID_CLOSE = 1010,
        ID_DETAILS = 1011,
        ID_COUNT = 1012,
        ID_FUNDS = 1013,
    };
    KVWCTroopDeployDialog(zkCWindow* parent, int column, int row);
    ~KVWCTroopDeployDialog() override;

    /// Runs the dialog modally: 1 when at least one troop was placed.
    int Run();
    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    const std::vector<KVWCDeployEntry>& GetRows() const { return m_rows; }
    void SortBy(int column);
    /// Deploys the entry of row @p row; whether a troop was placed.
    bool Deploy(int row);
    /// The troop detail window on @p row's entry.
    void ShowDetails(int row);

private:
    void Fill();
    void Retest();
    void UpdateTexts();
    void UpdateButtons();
    void Close();

public:
    /// Draws one row of the list (the list control's owner drawing).
    void DrawRow(const DRAWITEMSTRUCT* item);

private:
    int m_column;
    int m_row;
    int m_camp = 0;
    bool m_world = false;
    int m_layerMask = 0;
    int m_capitalMask = 0;
    std::vector<KVWCDeployEntry> m_rows;
    int m_sortColumn = 0;
    bool m_placed = false;
    HWND m_list = nullptr;
    std::unique_ptr<zkCControl> m_listControl;
};
