// The game's state that lasts a whole run (the Facebook state, the bridge's registry) ends with
// the engine context, so the next run in the same process (the next test) starts without it.
#include <gtest/gtest.h>

#include "bridge/NDKHelper.h"
#include "engine/Context.h"
#include "social/FaceBookUtil.h"

namespace {

TEST(GameStateContextTest, TheFacebookStateAndTheBridgeRegistryEndWithTheContext) {
    {
        engine::Context first;
        FaceBookUtil::getInstance()->setIsFbLogin(true);
        FaceBookUtil::getInstance()->setFaceBookState(1);
        NDKHelper::AddSelector("group_left_over", "BuyCallBack", [](std::string) {});
        ASSERT_EQ(NDKHelper::selectorList.size(), 1u);
    }
    EXPECT_TRUE(NDKHelper::selectorList.empty());
    engine::Context second;
    EXPECT_FALSE(FaceBookUtil::getInstance()->getIsFbLogin());
    EXPECT_EQ(FaceBookUtil::getInstance()->getFaceBookState(), 0);
}

}  // namespace
