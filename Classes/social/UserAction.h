// UserAction.h -- the user actions a screen can report to the Java side, and their event names.
#pragma once

// Values not listed (0, 13 to 27, 38, 39, 44 and above) map to no event and send nothing.
enum USER_ACTION {
    UA_NONE = 0,
    UA_SHOW_ADMOB_B = 1,         // "showAdmobB"
    UA_SHOW_ADMOB_I = 2,         // "showAdmobI"
    UA_SHOW_FULL = 3,            // "showFull"
    UA_SHOW_EXIT = 4,            // "showExit"
    UA_HIDE_ADMOB_B = 5,         // "hideAdmobB"
    UA_HIDE_ADMOB_I = 6,         // "hideAdmobI"
    UA_MORE = 7,                 // "More"
    UA_RATING = 8,               // "Rating"
    UA_SHOW_STAR = 9,            // "ShowStar"
    UA_GOOGLE_JIA = 10,          // "GoogleJia"
    UA_GOOGLE_SB_LEADER = 11,    // "GoogleSbLeader", info = stored "locknum"
    UA_SHOW_CHARTBOOST_I = 12,   // "showChartboostI"
    UA_UM_START_LEVEL = 28,      // "um_starlvel", info = level number
    UA_UM_FAIL_LEVEL = 29,       // "um_faillevel", info = level number
    UA_UM_FINISH_LEVEL = 30,     // "um_finishlevel", info = level number
    UA_HIDE_ADMOB_BM = 31,       // "hideAdmobBM"
    UA_SHOW_ADMOB_BM = 32,       // "showAdmobBM"
    UA_SHOW_ADMOB_I_WIN = 33,    // "showAdmobIWIN"
    UA_SHOW_ADMOB_I_FAIL = 34,   // "showAdmobIFAIL"
    UA_SHOW_ADMOB_I_PAUSE = 35,  // "showAdmobIPAUSE"
    UA_HIDE_ADMOB_BP = 36,       // "hideAdmobBP"
    UA_SHOW_ADMOB_BP = 37,       // "showAdmobBP"
    UA_UNMAPPED_38 = 38,         // raised by the shop, the target dialog and the loading scene; sends nothing
    UA_UNMAPPED_39 = 39,         // raised by the play display; sends nothing
    UA_BUY_GOODS_WIN = 40,       // "buyGoodsWin", info = gold pack "1".."4"
    UA_USE_ITEM = 41,            // "useitem", info = power-up code
    UA_BUY_ITEM = 42,            // "buyitem", info = power-up code
    UA_BONUS_ITEM = 43,          // "bonusitem", info = goods code
};

struct UserActionEvent {
    const char* eventName;
    // Detail events go to the screen's own group with the info text; the others go to
    // "AdsNormalGroup" and carry no info.
    bool withDetail;
};

// The event an action is reported as, or null when it maps to none.
const UserActionEvent* findUserActionEvent(USER_ACTION action);
