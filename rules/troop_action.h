/// @file
/// The base of the troop command objects that work on the map itself (destroy, jamming, repair,
/// reinforce, bridge, civilians): one troop carrying out one command, with the hex tests the
/// commands share.
#pragma once

class KVWCTroopAction {
public:
    /// The action of troop (@p owner, @p index); the camp is the owner less 100 for a second array.
    KVWCTroopAction(int owner, int index);
    virtual ~KVWCTroopAction() = default;

    /// Whether the command can act at the hex; the base answers false.
    virtual bool Test(int column, int row, bool afterMove);
    /// Test reached through the base.
    bool TestAt(int column, int row, bool afterMove) { return Test(column, row, afterMove); }
    /// Applies the effect; the base does nothing.
    virtual void Execute(int target, int param);

    /// Whether the hex is a target of a destroy command by this troop: a building with damage
    /// above 0 that is not the camp's own nor friendly to it (unless allies may be attacked), a
    /// capital only with capital destruction on; without a building a pillbox or temporary bridge
    /// with durability left, or else a road.
    bool IsDestroyTarget(int column, int row) const;

    int GetOwner() const { return m_owner; }
    int GetIndex() const { return m_index; }
    int GetCamp() const { return m_camp; }

protected:
    int m_owner;
    int m_index;
    int m_camp;
};
