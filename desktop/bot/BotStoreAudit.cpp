#include "BotStoreAudit.h"

#include "desktop/replay/ReplaySetup.h"
#include "level/LevelTables.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

namespace {
void check(std::vector<std::string>& out, const std::string& name, int value, int lo, int hi) {
    if (value < lo || value > hi) out.push_back(name + "=" + std::to_string(value));
}
}  // namespace

std::vector<std::string> BotStoreAudit::problems() {
    constexpr int kNoLimit = 2147483647;
    std::vector<std::string> out;
    for (const IntKey& key :
         {StoreKeys::goldNum, StoreKeys::effChangeColor, StoreKeys::effLightning, StoreKeys::effFireball})
        check(out, key.name, StoredState::get(key), 0, kNoLimit);
    check(out, StoreKeys::lockNum.name, StoredState::get(StoreKeys::lockNum), 0, LevelTables::kLevelCount - 1);
    for (int i = 0; i < LevelTables::kLevelCount; ++i) {
        const LevelIntKey star = StoreKeys::levelStar(i);
        check(out, star.name, StoredState::get(star), 0, 3);
        const LevelIntKey best = StoreKeys::levelBestScore(i);
        check(out, best.name, StoredState::get(best), 0, kNoLimit);
    }
    // A failure made on purpose, to try how failures are reported; it names the gold, so that a
    // replay that ends elsewhere does not fail the same way.
    if (ReplaySetup::failureForced())
        out.push_back("forced:" + std::string(StoreKeys::goldNum.name) + "=" +
                      std::to_string(StoredState::get(StoreKeys::goldNum)));
    return out;
}
