/*
 * Turns the stored count and moment into lives by whole intervals, so 1250 elapsed seconds add
 * two, and resets both when full.
 */
#include "meta/LivesUtil.h"

#include "play/CandyUtil.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"

long LivesUtil::elapsedSinceLifeTime() { return DataUtil::diffTimeSince(StoredState::get(StoreKeys::lifeTime)); }

int LivesUtil::livesFrom(int storedCount, long elapsedSeconds) {
    return storedCount + static_cast<int>(elapsedSeconds / kRegenSeconds);
}

void LivesUtil::storeFull() {
    StoredState::set(StoreKeys::lifeCount, kMaxLives);
    DataUtil::recordLifeTime();
}

// The fixed leading "0" suits values below 600 only; 600 would read 010:00.
std::string LivesUtil::formatCountdown(int seconds) {
    const int m = seconds / 60;
    const int s = seconds % 60;
    return "0" + CandyUtil::int2str(m) + (s > 9 ? ":" : ":0") + CandyUtil::int2str(s);
}
