// LogTexts.h -- for every screen and the tests: the log lines the game prints word for word.
// The app's Java side and the people who read the phone's log match on these texts, so they are
// part of the game's contract, odd spellings, rows of signs and Chinese included: change none of
// them. The game's own diagnostics ("ShopLayer: ...", "PlayScene: ...") are not listed here and
// may change freely.
#pragma once

namespace LogTexts {

// ---- the bridge's registry of named callbacks ------------------------------------------------
inline constexpr char kAddSelector[] = "NDKHelper::AddSelector>>> groupName: %s,FunName: %s";
inline constexpr char kRemoveGroupBegin[] = "NDKHelper::RemoveSelectorsInGroup begin";
inline constexpr char kRemoveGroupName[] = "NDKHelper::RemoveSelectorsInGroup groupName is %s";
inline constexpr char kRemoveGroupSize[] = "NDKHelper::RemoveSelectorsInGroup----selectorList Size %i";
inline constexpr char kRemoveGroupLeft[] = "NDKHelper::RemoveSelectorsInGroup----selectorList Left Size %i";
inline constexpr char kRemoveGroupEnd[] = "NDKHelper::RemoveSelectorsInGroup end";
inline constexpr char kHandleMessage[] = "NDKHelper>>>>> HandleMessageNew,methodParams: %s ";
inline constexpr char kHandleGroup[] = "NDKHelper>>>>> groupNameStr %s";
inline constexpr char kHandleMethod[] = "NDKHelper>>>>> methodNameStr %s";
inline constexpr char kHandleBegin[] = "NDKHelper>>>>> begin %s";
// The native entry's line on the platform log, under the tag "NDKHelper".
inline constexpr char kNativeEntryTag[] = "NDKHelper";
inline constexpr char kNativeEntryData[] = "data";

// ---- a screen talking to the Java side -------------------------------------------------------
inline constexpr char kRemoveSelector[] = "QuorvelUtil::RemoveSelector,Group Name is %s";
inline constexpr char kSendUserAction[] = "QuorvelUtil::sendUserActionsOpt-----EventStr:%s,FunName:%s,info:%s";
inline constexpr char kBuyCallBack[] = "QuorvelUtil :: BuyCallBack";
inline constexpr char kBuySucceeded[] = "购买成功";  // "purchase succeeded"
inline constexpr char kBuyFailed[] = "购买失败";     // "purchase failed"
inline constexpr char kFbStatus[] = "QuorvelUtil::FbStatusCallBack";
inline constexpr char kFbStatusEmpty[] = "QuorvelUtil::FbStatusCallBack------data size is 0=======";
inline constexpr char kFbStatusData[] = "QuorvelUtil::FbStatusCallBack------ data is:%s";
inline constexpr char kFbStatusState[] = "QuorvelUtil::FbStatusCallBack-------State : %d";
inline constexpr char kFbLogin[] = "QuorvelUtil :: FbLoginCallBack";
inline constexpr char kFbLogout[] = "QuorvelUtil :: FbLogoutCallBack";
inline constexpr char kFbUser[] = "QuorvelUtil::FbUserCallBack";
inline constexpr char kFbUserEmpty[] = "QuorvelUtil::FbUserCallBack------data size is 0=======";
inline constexpr char kFbUserData[] = "QuorvelUtil::FbUserCallBack------ data is:%s";
inline constexpr char kFbUserId[] = "QuorvelUtil::FbUserCallBack-------UserId : %s";
inline constexpr char kFbUserName[] = "QuorvelUtil::FbUserCallBack-------mUser : %s";
inline constexpr char kFbUserPath[] = "QuorvelUtil::FbUserCallBack-------path : %s";
inline constexpr char kFbMsg[] = "QuorvelUtil :: FbMsgCallBack";
inline constexpr char kFbMsgData[] = "FbMsgCallBack-- %s";
inline constexpr char kSetUserPic[] = "UserPic :: setUserPic";
inline constexpr char kMsgResult[] = "FbMsgCallBack getMsgResult";
inline constexpr char kGetDiamonds[] = "QuorvelUtil :: getDiamonds";
inline constexpr char kFbState[] = "QuorvelUtil::getFbState,state is %d";
inline constexpr char kParseError[] = "GetParseError %s\n";

// ---- what the Java side reported about Facebook ----------------------------------------------
inline constexpr char kParseMsgEmpty[] = "FaceBookUtil::parseMsg 0";
inline constexpr char kParseMsg[] = "FaceBookUtil::parseMsg-- %s";
inline constexpr char kSaveMsg[] = "FaceBookUtil::saveStringMsg-----strMsg is %s";

// ---- the shop's purchase answer --------------------------------------------------------------
inline constexpr char kShopAnswer[] = "sku : %d , result : %d";
inline constexpr char kShopRule[] = "$$$$$$$$$$$$$$$$$$$$$$$$$$$";
inline constexpr char kShopSku[] = "suk info: %d";
inline constexpr char kShopResult[] = "resultCode: %d";

// ---- the lucky wheel -------------------------------------------------------------------------
inline constexpr char kWheelChild[] = "%s";  // the name of each of the wheel's children, one a line
inline constexpr char kWheelDays[] = "-- day -- %ld";
inline constexpr char kWheelClose[] = "close";
inline constexpr char kWheelPaid[] = "this spin is already paid!!";
inline constexpr char kWheelFree[] = "this is free!!";
inline constexpr char kWheelCharge[] = "reduse gold!!";
inline constexpr char kWheelRandom[] = "........random:%fd.........";
inline constexpr char kWheelStop[] = "currentFrame:%d,randomFrame:%d";

// ---- the end-of-level dialogs and the prize pop-up -------------------------------------------
inline constexpr char kDialogLevel[] = "level : %d";
inline constexpr char kFailLevel[] = "UM_FAILLEVEL&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";
inline constexpr char kFinishLevel[] = "成功UM_FINISHLEVEL&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";  // 成功: "success"
inline constexpr char kGoodsType[] = "type:%d";

// ---- calendar days ---------------------------------------------------------------------------
inline constexpr char kTimeWrong[] = "time is wrong!\n";
inline constexpr char kDaysBetween[] = "在%d.%d.%d - %d.%d.%d之间有%ld天\n";  // "from ... to ... there are N days"

}  // namespace LogTexts
