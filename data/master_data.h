/// @file
/// The game's master data: the catalogue, production types with their set and exchange files,
/// rule presets and the current rule block, production-ratio presets, strategies and the anthem
/// list. The game-state object is one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/fight_data.h"
#include "data/product_type.h"
#include "data/ratio_preset.h"
#include "data/rule_block.h"

class KVWCMasterData : public KVWCCatalogue {
public:
    KVWCMasterData();

    // Production types: numbers 0-149 are system records, 150-249 user records 0-99.

    /// Reads the system set ("producttype.dat", in simple mode "sproducttype.dat"); a missing
    /// file leaves it empty.
    void LoadProductTypes();
    /// Reads the user set "productutype.dat" (normal mode only) and fills it up to 100 records.
    void LoadUserProductTypes();
    /// Writes the system set to the file it was read from.
    void SaveProductionTypes() const;
    /// Writes "productutype.dat": the record size and exactly 100 records.
    void SaveUserProductTypes() const;
    /// The production type of @p number, or null when there is none.
    const KVWCProductType* GetProductionType(int number) const;
    const std::vector<KVWCProductType>& GetSystemProductTypes() const { return m_systemTypes; }
    const std::vector<KVWCProductType>& GetUserProductTypes() const { return m_userTypes; }
    /// Stores system record @p index (0-149), growing the set with empty records up to it.
    void SetProductType(int index, const KVWCProductType& record);
    /// Stores user record @p index (0-99).
    void SetUserProductType(int index, const KVWCProductType& record);
    /// Clears the record of @p number and writes its set file.
    void DeleteProductType(int number);
    /// Copies the record of @p source over that of @p destination and writes the destination's
    /// set file; nothing when either is out of range.
    void CopyProductType(int destination, int source);
    /// Writes the record of @p number to the exchange file @p path. A file error is reported;
    /// then false.
    bool ExportProductType(const char* path, int number);
    /// Reads the exchange file @p path into the record of @p number: 1 stored, 0 not read (no
    /// file, no known magic, truncated), -1 refused with a message.
    int ImportProductType(const char* path, int number);

    // Rules.

    /// Option @p n (0-50) of the current game's rule block; 0 for any other n.
    uint8_t GetRuleOption(int n) const;
    /// Reads the 23 presets "class%d.rul" (in simple mode only preset 0, from "simple.rul").
    void LoadRulePresets();
    /// Writes preset @p index (0-22) to "class%d.rul" with its class number. False when the file
    /// cannot be written (nothing is reported).
    bool SaveRulePreset(int index) const;

    // Production ratios and strategies.

    /// Clears the 24 ratio presets and reads their files, bringing every preset's shares to 100.
    void LoadRatioPresets();
    /// The preset whose number is @p number, or null.
    KVWCRatioPreset* FindRatioPreset(int number);
    /// Writes the preset of @p number to its file. False when there is none or the file cannot
    /// be written (nothing is reported).
    bool SaveRatioPreset(int number);
    static int GetStrategyCount() { return kStrategyCount; }
    static const char* GetStrategyName(int index) { return StrategyName(index); }

    // Anthems.

    /// Reads "anthem.lst": lines of exactly two fields, a camp key and a wave file.
    void LoadAnthemList();
    /// The wave file of entry @p index (the last entry at or beyond the end), or "Japan1.wav"
    /// when the list is empty.
    void GetAnthemFile(int index, std::string& file) const;
    const std::vector<std::string>& GetAnthemKeys() const { return m_anthemKeys; }

    /// The current game's rule set.
    KVWCRuleBlock ruleBlock = {};
    /// The 23 rule presets; the rule dialogs and game set-up read and write them.
    KVWCRulePreset rulePresets[kRulePresetCount];
    /// Defaults 0-3, then user presets 0-19.
    KVWCRatioPreset ratioPresets[kRatioPresetCount];
    /// The battle-display records by weapon; empty until the start-up loads them.
    KVWCFightDataTable fightData;

private:
    const char* SystemSetFileName() const;
    std::vector<KVWCProductType>* SetOf(int number, int& index);
    void WriteSetFile(const char* fileName, const std::vector<KVWCProductType>& records,
                      size_t count) const;

    std::vector<KVWCProductType> m_systemTypes;
    std::vector<KVWCProductType> m_userTypes;
    std::vector<std::string> m_anthemKeys;
    std::vector<std::string> m_anthemFiles; ///< lowered file names
};
