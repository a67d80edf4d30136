/// @file
/// The production planner. For now the computer buys nothing.
#include "ai/production_planner.h"

KVWCProductionPlanner::KVWCProductionPlanner(int camp) : m_camp(camp)
{
}

int KVWCProductionPlanner::Run()
{
    return 0;
}
