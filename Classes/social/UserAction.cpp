/*
 * Finds the event name and detail flag an action is reported under, by a linear search through one
 * constant table. The pointer handed back leads into that table, which lives as long as the
 * program, so callers neither copy nor free it. An action without a row gives null, and callers
 * must test for that before reading the event.
 */
#include "social/UserAction.h"

namespace {
struct Entry {
    USER_ACTION action;
    UserActionEvent event;
};

// Rows are matched by their action value, not by position, so their order is free and gaps such as
// 13 to 27 need no filler rows.
const Entry kEvents[] = {
    {UA_SHOW_ADMOB_B, {"showAdmobB", false}},
    {UA_SHOW_ADMOB_I, {"showAdmobI", false}},
    {UA_SHOW_FULL, {"showFull", false}},
    {UA_SHOW_EXIT, {"showExit", false}},
    {UA_HIDE_ADMOB_B, {"hideAdmobB", false}},
    {UA_HIDE_ADMOB_I, {"hideAdmobI", false}},
    {UA_MORE, {"More", false}},
    {UA_RATING, {"Rating", false}},
    {UA_SHOW_STAR, {"ShowStar", false}},
    {UA_GOOGLE_JIA, {"GoogleJia", false}},
    {UA_GOOGLE_SB_LEADER, {"GoogleSbLeader", true}},
    {UA_SHOW_CHARTBOOST_I, {"showChartboostI", false}},
    {UA_UM_START_LEVEL, {"um_starlvel", true}},
    {UA_UM_FAIL_LEVEL, {"um_faillevel", true}},
    {UA_UM_FINISH_LEVEL, {"um_finishlevel", true}},
    {UA_HIDE_ADMOB_BM, {"hideAdmobBM", false}},
    {UA_SHOW_ADMOB_BM, {"showAdmobBM", false}},
    {UA_SHOW_ADMOB_I_WIN, {"showAdmobIWIN", false}},
    {UA_SHOW_ADMOB_I_FAIL, {"showAdmobIFAIL", false}},
    {UA_SHOW_ADMOB_I_PAUSE, {"showAdmobIPAUSE", false}},
    {UA_HIDE_ADMOB_BP, {"hideAdmobBP", false}},
    {UA_SHOW_ADMOB_BP, {"showAdmobBP", false}},
    {UA_BUY_GOODS_WIN, {"buyGoodsWin", true}},
    {UA_USE_ITEM, {"useitem", true}},
    {UA_BUY_ITEM, {"buyitem", true}},
    {UA_BONUS_ITEM, {"bonusitem", true}},
};
}  // namespace

const UserActionEvent* findUserActionEvent(USER_ACTION action) {
    for (const Entry& entry : kEvents)
        if (entry.action == action) return &entry.event;
    return nullptr;
}
