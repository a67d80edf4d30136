// masterdata CONTENT OUTPUT: writes the master files of the program folder OUTPUT from the
// tables in CONTENT.
#include <iostream>

#include "tools/masterdata/tables.h"

// An error reported through Fail ends the process with status 1, so 0 is returned only when every
// writer has come back. The order of the calls counts: WriteProductTypes and WriteCountries look
// weapon ids up in the shared context, which starts out empty, so they must follow the weapon
// tables.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: masterdata CONTENT-FOLDER PROGRAM-FOLDER" << std::endl;
        return 2;
    }
    masterdata::Context context;
    context.content = std::string(argv[1]) + "/";
    context.output = std::string(argv[2]) + "/";
    masterdata::WriteTerrain(context);
    masterdata::WriteArmaments(context);
    masterdata::WriteWeapons(context);
    masterdata::WriteWeaponTexts(context);
    masterdata::WriteProductTypes(context);
    masterdata::WriteRulePresets(context);
    masterdata::WriteRatioPresets(context);
    masterdata::WriteAnthems(context);
    masterdata::WriteCustomColours(context);
    masterdata::WriteScenarioCatalogue(context);
    masterdata::WriteBattleDisplay(context);
    masterdata::WriteCountries(context);
    masterdata::WriteChangeFieldTexts(context);
    return 0;
}
