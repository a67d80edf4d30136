// scenario PROGRAM-FOLDER SOURCE OUTPUT: writes the map or scenario container OUTPUT from the map
// source SOURCE (or the campaign file from a campaign source, "*.cmp"), checked against the
// master data that the master data tool wrote into PROGRAM-FOLDER.
#include <iostream>
#include <string>

#include "tools/masterdata/table.h"
#include "tools/scenario/campaign_builder.h"
#include "tools/scenario/map_builder.h"
#include "tools/scenario/map_source.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: scenario PROGRAM-FOLDER SOURCE OUTPUT" << std::endl;
        return 2;
    }
    const scenario::MasterData master = scenario::MasterData::Read(argv[1]);
    const scenario::MapSource source(argv[2]);
    const std::string path = argv[2];
    const bool campaign = path.size() > 4 && path.compare(path.size() - 4, 4, ".cmp") == 0;
    masterdata::WriteFile(argv[3], campaign ? scenario::BuildCampaign(source, master)
                                            : scenario::BuildContainer(source, master));
    return 0;
}
