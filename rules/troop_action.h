/// @file
/// The troop commands that work on the map itself (destroy, jamming, repair, reinforce, bridge,
/// taking in and releasing civilians): one object stands for one troop carrying out one
/// command; Test answers whether it can act at a hex (reading only), Execute applies the effect
/// after the order. Objects are made on the stack for one question and hold only the troop.
#pragma once

#include <vector>

#include "data/hex.h"

class KVWCTroopAction {
public:
    /// The action of troop (@p owner, @p index); the camp is the owner less 100 for a second array.
    KVWCTroopAction(int owner, int index);
    virtual ~KVWCTroopAction() = default;

    /// Whether the command can act at the hex; the base answers false.
    virtual bool Test(int column, int row, bool afterMove) const;
    /// Test reached through the base.
    bool TestAt(int column, int row, bool afterMove) const { return Test(column, row, afterMove); }
    /// Applies the effect; @p target is a hex (row << 16) | column, @p param the weapon slot used
    /// (destroy) or a second hex (bridge). The base does nothing.
    virtual void Execute(int target, int param);

    /// Whether the hex is a target of a destroy command by this troop: a building with strength
    /// left that is not the camp's own nor friendly to it (unless allies may be attacked), a
    /// capital only with capital destruction on; without a building a pillbox or temporary bridge
    /// with durability left, or else a road.
    bool IsDestroyTarget(int column, int row) const;
    /// Whether a temporary bridge could be built on the hex: bridgeable terrain, and every troop
    /// on it could stand on the bridge.
    bool IsLandingHexClear(int column, int row) const;
    /// The three hexes around (@p column, @p row) that face away from its neighbour
    /// (@p fromColumn, @p fromRow): the banks the map window offers for a bridge.
    void CollectOppositeHexes(std::vector<KVWCHexPos>& out, int column, int row, int fromColumn,
                              int fromRow) const;
    /// Whether a building notice is shown: the setting is on and the main window visible.
    static bool IsNoticeShown(int camp);

    int GetOwner() const { return m_owner; }
    int GetIndex() const { return m_index; }
    int GetCamp() const { return m_camp; }

protected:
    /// The troop's weapon flags (0 without a weapon).
    int WeaponFlags() const;
    /// The hexes of directions 0-5 around the hex, then the hex itself (on the map only), each
    /// with a flag telling whether it is the hex itself.
    template <class Visit> void ForAround(int column, int row, Visit visit) const;

    int m_owner;
    int m_index;
    int m_camp;
};

/// Destroys buildings, constructions and roads (CMD_DESTROY).
class KVWCDestroyAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    /// Damages the target hex with the troop's value for weapon slot @p param (-1: its own).
    void Execute(int target, int param) override;
    /// The hexes around and on (@p column, @p row) the troop can destroy; returns how many.
    int CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const;
    /// The pillbox on the hex turns into wasteland.
    void DestroyPillbox(int column, int row);

private:
    void DamageBuilding(int building, int damage);
    void DamageConstruction(int column, int row, int damage);
};

/// Jams the sight of every troop within the troop's ECM range (CMD_JAMMING).
class KVWCJammingAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    void Execute(int target, int param) override;
};

/// Repairs buildings and constructions (CMD_REPAIR).
class KVWCRepairAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    void Execute(int target, int param) override;
    int CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const;
};

/// Reinforces buildings and constructions beyond their strength (CMD_REINFORCE).
class KVWCReinforceAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    void Execute(int target, int param) override;
    int CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const;
};

/// Builds a temporary bridge on a neighbouring hex (CMD_BRIDGE).
class KVWCBridgeAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    /// Builds at the site @p target towards the bank @p param (both packed hexes).
    void Execute(int target, int param) override;
    int CollectSites(std::vector<KVWCHexPos>& out, int column, int row) const;
};

/// Takes civilians aboard (CMD_CIVILIANS_IN); the effect is KVWCGame::TakeInCivilians.
class KVWCCiviliansInAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    int CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const;
};

/// Releases carried civilians (CMD_CIVILIANS_OUT); the effect is KVWCGame::ReleaseCivilians.
class KVWCCiviliansOutAction : public KVWCTroopAction {
public:
    using KVWCTroopAction::KVWCTroopAction;
    bool Test(int column, int row, bool afterMove) const override;
    int CollectTargets(std::vector<KVWCHexPos>& out, int column, int row) const;
};

/// The temporary bridge's road shape (an index of the side-mask table) joining the sides towards
/// the troop (@p towardsTroop) and the bank (@p towardsBank); the side opposite the troop when
/// the bank is no neighbour (-1).
int BridgeRoadShape(int towardsTroop, int towardsBank);
