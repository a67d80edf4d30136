/// @file
/// The production phase's dialogs: buying troops at a hex where the camp may produce (with the
/// storage rule, queued into the building and created on OK), the question whether a carried-over
/// troop goes on the map or into the building, and the choice between producing and deploying
/// in the world mode.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/picture_dialog.h"

class KVWCWeapon;

/// "生 産": the weapons the camp's production type allows at the hex, with their prices.
class KVWCProductionDialog : public KVWCPictureDialog {
public:
    KVWCProductionDialog(zkCWindow* map, int column, int row);
    ~KVWCProductionDialog() override;

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    /// Height layers that the hex can take (bit per layer), -1 for every one.
    int GetDomainMask() const { return m_domainMask; }
    /// The weapons for sale, in list order.
    const std::vector<int>& GetWeapons() const { return m_weapons; }
    /// The storage list's entries: stationed troops (negative), then queued productions
    /// ((count << 16) | (weapon id + 1)).
    const std::vector<int32_t>& GetStorage() const { return m_storage; }
    int GetFunds() const { return m_funds; }
    int GetTroopCount() const { return m_troops; }
    /// Sorts the list by header @p header (0 kind, 1 name, 2 price); the same header again
    /// reverses it.
    void SortBy(int header);
    /// Members a production of @p weapon gets: the combo's choice (10 without one), at most the
    /// weapon's members.
    int ChosenCount(const KVWCWeapon& weapon) const;
    /// Produces the weapon of list row @p row; false when refused (after its message).
    bool Produce(int row);
    /// Cancels storage row @p row; false when refused.
    bool CancelProduction(int row);

private:
    void BuildWeaponList();
    void FillWeaponList();
    void FillStorageList();
    void UpdateTexts();
    void DrawWeaponRow(const DRAWITEMSTRUCT& item);
    void DrawStorageRow(const DRAWITEMSTRUCT& item);
    void DrawUnitIcon(const DRAWITEMSTRUCT& item);
    int Price(const KVWCWeapon& weapon, int count) const;
    bool IsStorageRule() const;
    int StorageCapacity() const;
    void Warn(const char* text);
    void Finish();

    int m_column;
    int m_row;
    int m_camp;
    int m_troops = 0;      ///< the camp's troops, with the queued ones
    int m_productions = 0; ///< the camp's productions, with the queued ones
    int m_funds = 0;
    int m_domainMask = -1;
    int m_sortHeader = -1;
    bool m_sortReversed = false;
    uint8_t m_savedMapInput = 1;
    std::vector<int> m_weapons;
    std::vector<int32_t> m_storage;
    std::vector<int> m_packs; ///< the pack of each queued production, by storage row
};

/// "確認": on the map (1) or into the building (0).
class KVWCDeployQuestionDialog : public KVWCPictureDialog {
public:
    explicit KVWCDeployQuestionDialog(zkCWindow* map);

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;
};

/// A column of "生産" and "配置" (world mode: "配置" only) at a screen point; any right button
/// closes it with 0.
class KVWCProduceOrDeployDialog : public KVWCPictureDialog {
public:
    KVWCProduceOrDeployDialog(zkCWindow* map, int x, int y);

    int OnInitDialog() override;
    int OnCommand(zkCMessage* msg, uint16_t id, uint16_t code) override;
    int OnMessage(zkCMessage* msg) override;

    /// Whether "配置" was chosen.
    bool IsDeployChosen() const { return m_deploy; }

private:
    int m_x;
    int m_y;
    bool m_deploy = false;
};
