/*
 * Works out the lives from a stored count and a stored moment, with no running timer: the seconds
 * from elapsedSinceLifeTime() go into livesFrom().
 */
#include "meta/LivesUtil.h"

#include <algorithm>

#include "engine/base/Saturating.h"
#include "engine/io/StoreTransaction.h"
#include "play/CandyUtil.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"

long LivesUtil::elapsedSinceLifeTime(int& count) {
    engine::StoreTransaction restart;
    const std::string moment = StoredState::get(StoreKeys::lifeTime);
    const long elapsed = DataUtil::diffTimeSince(moment);
    // The moment is read again because diffTimeSince() may have rewritten it; a difference means
    // the interval was restarted.
    if (StoredState::get(StoreKeys::lifeTime) != moment && count < 0) {
        count = 0;
        StoredState::set(StoreKeys::lifeCount, count);
    }
    restart.commit();
    return elapsed;
}

long LivesUtil::elapsedSinceLifeTime() {
    int count = StoredState::get(StoreKeys::lifeCountElsewhere);
    return elapsedSinceLifeTime(count);
}

// Only whole intervals count: a stored 2 with 1250 seconds elapsed gives 2 + 2 = 4.
int LivesUtil::livesFrom(int storedCount, long elapsedSeconds) {
    const int regenerated = engine::saturatingCast<int>(elapsedSeconds / kRegenSeconds);
    return std::max(0, std::min(engine::saturatingAdd(storedCount, regenerated), StoreKeys::kCounterMax));
}

void LivesUtil::storeFull() {
    StoredState::set(StoreKeys::lifeCount, kMaxLives);
    DataUtil::recordLifeTime();
}

// Meant for 0 to 599 seconds, where the minutes are a single digit after the fixed "0".
std::string LivesUtil::formatCountdown(int seconds) {
    const int m = seconds / 60;
    const int s = seconds % 60;
    return "0" + CandyUtil::int2str(m) + (s > 9 ? ":" : ":0") + CandyUtil::int2str(s);
}
