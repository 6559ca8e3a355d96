// LivesUtil.h -- the life accounting over the stored pair "LifeCount" / "LifeTime": how many lives
// the player has now, spending one, refilling, and the countdown text. Used by the level map, the
// target dialog and the buy-lives dialog.
#pragma once

#include <string>

#include "state/Prices.h"

class LivesUtil {
public:
    static constexpr int kMaxLives = 5;
    static constexpr int kRegenSeconds = 600;                  // one life per whole interval since "LifeTime"
    static constexpr int kRefillPrice = Prices::kLivesRefill;  // gold, the buy-lives dialog

    // Seconds from the stored "LifeTime" to now. A moment that lies ahead of the clock (the clock
    // was set back) restarts at now; a stored count below 0 is then raised to 0 with it, in one
    // group, since the regeneration that balanced it is gone. count is set to what the store
    // then holds as "LifeCount".
    static long elapsedSinceLifeTime(int& count);
    static long elapsedSinceLifeTime();
    // stored + elapsed / kRegenSeconds, never below 0 and not capped at the top: the caller
    // decides what "full" means.
    static int livesFrom(int storedCount, long elapsedSeconds);

    // Full lives bought or regenerated: the pair becomes 5 and now.
    static void storeFull();

    // The countdown text: "0", the minutes, then ":" and the seconds, with a "0" before seconds
    // below 10 (599 reads 09:59, 65 reads 01:05).
    static std::string formatCountdown(int seconds);

    LivesUtil() = delete;
};
