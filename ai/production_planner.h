/// @file
/// The computer player's production: what a camp buys in its production phase.
#pragma once

class KVWCProductionPlanner {
public:
    explicit KVWCProductionPlanner(int camp);

    /// Buys the camp's production; 1 and 2 mean that the phase must not be advanced.
    int Run();

private:
    int m_camp;
};
