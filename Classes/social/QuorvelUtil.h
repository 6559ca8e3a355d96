// QuorvelUtil.h -- the mixin every screen that talks to the Java side carries as its second base.
// It gives the screen its own bridge group with six answer callbacks (registered on creation,
// removed on destruction), user-action reports, the gold-pack purchase request and the handling
// of the Facebook answers.
#pragma once

#include <string>

#include "bridge/NDKCallbackNode.h"
#include "engine/base/Value.h"
#include "social/UserAction.h"

class QuorvelUtil {
public:
    // Takes the next group number ("group_1", "group_2", ...; never reused) and registers
    // "FbStatusCallBack", "FbLoginCallBack", "FbLogoutCallBack", "FbMsgCallBack",
    // "FbUserCallBack" and "BuyCallBack" under it.
    QuorvelUtil();
    // Removes the group's registrations, so late answers for this screen are dropped, except
    // the answers to its purchases still due, which PurchaseOrders takes from then on.
    virtual ~QuorvelUtil();

    // ---- answers from the Java side (each receives the whole incoming JSON text) ----------
    virtual void FbStatusCallBack(const std::string& text);
    virtual void FbLoginCallBack(const std::string& text);
    virtual void FbLogoutCallBack(const std::string& text);
    virtual void FbUserCallBack(const std::string& text);
    virtual void setUserPic();
    // The purchase answer: sku is the gold pack, resultCode 1 means paid; (-1, -1) when the
    // answer could not be read.
    virtual void getBuyResult(int sku, int resultCode);
    virtual void getMsgResult();
    virtual int getDiamonds();
    virtual void getFbState(int state);

    void FbMsgCallBack(const std::string& text);

    // ---- reports to the Java side ---------------------------------------------------------
    void AddSelectorOpt(const std::string& name, NDKCallback callback);
    // A "userActions" message to this screen's group; an empty callback name or info is left out.
    void sendUserActionsOpt(const char* eventName, const std::string& callbackName, const std::string& info);
    // Sends the action's event; does nothing for actions that map to none.
    void addAdEvent(USER_ACTION action, const std::string& info);
    // Asks the Java side to buy a gold pack (an int 1..4); the answer comes back to
    // getBuyResult of this screen (or, once the screen has gone, to PurchaseOrders).
    void addBuyEvent(const engine::Value& value);

    // The "BuyCallBack" answer's pack and result, as the callback reads them (logging as it
    // does); -1 and -1 when the text cannot be read.
    static void readBuyAnswer(const std::string& text, int& sku, int& resultCode);

    const std::string& getGroupName() const { return groupName_; }

private:
    QuorvelUtil(const QuorvelUtil&) = delete;
    QuorvelUtil& operator=(const QuorvelUtil&) = delete;

    void BuyCallBack(const std::string& text);

    std::string groupName_;
};
