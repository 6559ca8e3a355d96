// tests/game/social/BridgeTestScreen.h -- a bare screen carrying the reporting mixin, recording
// which of its slots the Java side's answers reached.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "social/QuorvelUtil.h"

class BridgeTestScreen : public engine::Layer, public QuorvelUtil {
public:
    BridgeTestScreen() = default;
    static BridgeTestScreen* create() { return engine::createNode<BridgeTestScreen>(); }

    void getBuyResult(int sku, int resultCode) override {
        buyResults.emplace_back(sku, resultCode);
        if (onBuyResult) onBuyResult();
    }
    void setUserPic() override {
        ++userPicCalls;
        QuorvelUtil::setUserPic();
    }
    void getFbState(int state) override {
        fbStates.push_back(state);
        QuorvelUtil::getFbState(state);
    }
    void getMsgResult() override {
        ++msgResultCalls;
        QuorvelUtil::getMsgResult();
    }

    std::vector<std::pair<int, int>> buyResults;  // (sku, resultCode) per call
    std::vector<int> fbStates;
    int userPicCalls = 0;
    int msgResultCalls = 0;
    std::function<void()> onBuyResult;  // runs inside the purchase answer
};
