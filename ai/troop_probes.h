/// @file
/// Probes and collectors over the troops standing around a hex: whether a troop of some kind
/// stands within a distance, and which enemy troops are there. A troop reference in an extra
/// value is (troop index << 16) | owner code.
#pragma once

#include <cstdint>

#include "ai/hex_ring_scanner.h"

/// Packs a troop reference for a result's extra value.
inline int32_t TroopReference(int owner, int index)
{
    return static_cast<int32_t>((static_cast<uint32_t>(index) << 16) |
                                (static_cast<uint32_t>(owner) & 0xFFFF));
}

/// Troops of camps not friendly to the camp whose weapon's domain is in the mask; without the
/// collect flag the first one found ends the walk.
class KVWCEnemyTroopCollector : public KVWCHexRingScanner {
public:
    KVWCEnemyTroopCollector(int camp, uint8_t domainMask) : m_camp(camp), m_domainMask(domainMask)
    {
    }

    uint8_t collectFlag = 0;     ///< 1: list every such troop (hex, 0, troop reference)
    uint8_t seenOnlyFlag = 0;    ///< 1: only troops the camp sees
    uint8_t enemiesOnlyFlag = 0; ///< 1: only troops of enemy camps (not pact partners)

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    uint8_t m_domainMask;
};

/// Found when the ground slot holds a capturing troop of the kinds asked: of the camp, of a
/// friendly camp, or of another camp that the camp sees.
class KVWCGroundTroopProbe : public KVWCHexRingScanner {
public:
    explicit KVWCGroundTroopProbe(int camp) : m_camp(camp) { }

    uint8_t sameCampFlag = 0;
    uint8_t friendlyFlag = 0;
    uint8_t visibleEnemyFlag = 0;

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
};

/// Two goals at once: a friendly troop of the weapon on the ground, and (with the terrain flag)
/// a hex of sea or open sea; the walk ends when both are met. IsFound tells the second goal.
class KVWCTroopOrTerrainProbe : public KVWCHexRingScanner {
public:
    KVWCTroopOrTerrainProbe(int camp, int weaponId, bool terrainFlag)
        : m_camp(camp), m_weaponId(weaponId), m_terrainFlag(terrainFlag)
    {
    }
    bool IsTroopFound() const { return m_troopFound; }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_weaponId;
    bool m_terrainFlag;
    bool m_troopFound = false;
};

/// Found at a troop of the camp of the weapon kind; a radar vehicle (kind 35) whose weapon has a
/// base weapon counts only when the base weapon's sight against high flyers is below its own.
class KVWCSameKindProbe : public KVWCHexRingScanner {
public:
    KVWCSameKindProbe(int camp, int weaponKind) : m_camp(camp), m_kind(weaponKind) { }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_kind;
};

/// The first troop of an enemy camp that has a weapon against the target category: one result
/// (score -1, the troop reference), then the walk ends.
class KVWCFireThreatProbe : public KVWCHexRingScanner {
public:
    KVWCFireThreatProbe(int camp, int targetCategory) : m_camp(camp), m_category(targetCategory) { }

protected:
    void Visit(int column, int row) override;

private:
    int m_camp;
    int m_category;
};

/// The enemy troops (other than the camp's) that can fire at the centre from where they stand
/// against the target category and have not intercepted this phase yet, nearest first.
class KVWCFireThreatCollector : public KVWCHexRingScanner {
public:
    KVWCFireThreatCollector(int camp, int targetCategory, bool afterMove)
        : m_camp(camp), m_category(targetCategory), m_afterMove(afterMove)
    {
    }

protected:
    void Visit(int column, int row) override;
    int Finish() override;

private:
    int m_camp;
    int m_category;
    bool m_afterMove;
};
