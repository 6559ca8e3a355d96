// StoreKeys.h -- every key the game keeps in the settings store, with the default its readers pass.
// Readers and writers name keys only through here; no key text is spelled anywhere else.
#pragma once

#include <string>

// A stored value's name and the default a read yields when the key was never written.
struct IntKey {
    const char* name;
    int defaultValue;
};
struct BoolKey {
    const char* name;
    bool defaultValue;
};
struct FloatKey {
    const char* name;
    float defaultValue;
};
struct StringKey {
    const char* name;
    const char* defaultValue;
};
// Per-level keys are built at run time, so they own their name.
struct LevelIntKey {
    std::string name;
    int defaultValue;
};

namespace StoreKeys {

// Where every stored counter stops (gold, power-up stocks, lives, and the sums paid into them):
// additions saturate here and never wrap round to a negative amount. The largest value the
// store's 32-bit int holds, so no amount already stored is ever lowered by an addition.
inline constexpr int kCounterMax = 2147483647;

// ---- economy and progress -----------------------------------------------------------------
inline constexpr IntKey goldNum{"gold_num", 0};                // coins; never negative
inline constexpr IntKey effChangeColor{"eff_changecolor", 0};  // colour-change power-ups in stock
inline constexpr IntKey effLightning{"eff_lightning", 0};      // lightning power-ups in stock
inline constexpr IntKey effFireball{"eff_fireball", 0};        // fireball power-ups in stock
inline constexpr IntKey lockNum{"locknum", 0};                 // highest open level index, 0..59

// "lv_star" + level index: best star rating 0..3 of that level.
inline constexpr const char* levelStarPrefix = "lv_star";
// "lv_best_score" + level index: best score of that level.
inline constexpr const char* levelBestScorePrefix = "lv_best_score";
inline constexpr int levelStarDefault = 0;
inline constexpr int levelBestScoreDefault = 0;

// The index is the 0-based level index in decimal without leading zeros.
LevelIntKey levelStar(int levelIndex);
LevelIntKey levelBestScore(int levelIndex);

// ---- lives ----------------------------------------------------------------------------------
// The lives count at the moment in lifeTime. The level map reads it with 5; the target dialog and
// the success dialog read it with -1 (lifeCountElsewhere).
inline constexpr IntKey lifeCount{"LifeCount", 5};
inline constexpr IntKey lifeCountElsewhere{"LifeCount", -1};
// The moment regeneration is counted from, long date format "%d-%d-%d-%d-%d-%d".
inline constexpr StringKey lifeTime{"LifeTime", "1969-12-31-23-59-59"};

// ---- daily features (short date format "%d-%d-%d") ------------------------------------------
inline constexpr StringKey spinTime{"spin_time", "1969-12-31"};    // day of the last free spin
inline constexpr StringKey rewardTime{"reward_time", "1969-1-1"};  // day of the last daily reward
inline constexpr IntKey recordId{"record_id", 0};                  // rewards given this cycle, 0..27
// A lucky-wheel spin paid for (free or in gold) whose prize is not booked yet; the wheel offers
// it again, uncharged, so a spin cut short by the app closing is not lost.
inline constexpr BoolKey spinPending{"spin_pending", false};

// ---- settings and view state ----------------------------------------------------------------
inline constexpr BoolKey musicable{"musicable", true};
inline constexpr BoolKey soundable{"soundable", true};
inline constexpr FloatKey levelPos{"LevelPos", -1.0f};  // level map scroll; -1 = never left

// ---- social ---------------------------------------------------------------------------------
inline constexpr BoolKey faceBookEverLogin{"FaceBookEverLogin", false};
inline constexpr StringKey loadMsg{"loadMsg", ""};  // pending life requests; empty = none
// Gold-pack orders sent to the Java side and not answered yet: "group:pack:coins" entries
// joined by ";", oldest first (PurchaseOrders).
inline constexpr StringKey buyOrders{"buy_orders", ""};

// ---- date formats ---------------------------------------------------------------------------
inline constexpr const char* longDateFormat = "%d-%d-%d-%d-%d-%d";  // year month day hour min sec
inline constexpr const char* shortDateFormat = "%d-%d-%d";          // year month day
inline constexpr int longDateItems = 6;
inline constexpr int shortDateItems = 3;

}  // namespace StoreKeys
