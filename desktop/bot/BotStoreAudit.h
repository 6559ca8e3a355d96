// desktop/BotStoreAudit.h -- for the monkey and its tests: every stored counter checked against
// its range after a run (gold and stocks never negative, "locknum" 0 to 59, stars 0 to 3), and a
// failure on purpose when QUORVEL_FORCE_CHECK_FAILURE=1 (ReplaySetup::failureForced).
#pragma once

#include <string>
#include <vector>

class BotStoreAudit {
public:
    // One text per value out of range, naming the key and the value; empty when all are sound.
    static std::vector<std::string> problems();
};
