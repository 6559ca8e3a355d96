// The lessons of levels 2 to 5 and 7: the gift, the frame, and the touch that goes through.
#include "../PlayTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/ui/GuideLayer.h"
#include "state/StoredState.h"

using namespace engine;
using play_test::levelInfo;

// Starts the lesson levels and checks the guide layer laid over play: where its box sits, that
// play is held while it is up, and which touches get through. A level is started and run for just
// over three seconds before the layer is looked up by name. Box and target live in different
// parents, so both are turned into world coordinates before they are compared.
class GuideLayerTest : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (const char* sheet : {"ball.plist", "play.plist", "pic.plist"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    PlayScene* lessonLevel(int index) {
        PlayScene* play = startStraightLevel(index, levelInfo(index + 1, 1000, 0, 0, -1, 0, 4, 30));
        // A null scene is handed back without advancing, so the caller can assert on it.
        if (play) advanceSeconds(3.05f);
        return play;
    }
    // Null when no guide is up, which is how the tests see that a lesson has closed.
    GuideLayer* guide(PlayScene* play) { return dynamic_cast<GuideLayer*>(play->getChildByName("GuideLayer")); }
    Vec2 boxOnScreen(GuideLayer* g) { return g->convertToWorldSpace(g->getBox()->getPosition()); }
    // A position is relative to the parent, so the parent converts it. The box is converted by the
    // guide itself for the same reason.
    Vec2 onScreen(Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
};

TEST_F(GuideLayerTest, PowerUpLessonsGiveTheGiftEachTimeAndFrameTheButton) {
    struct Case {
        int index;
        const IntKey* stock;
        int kind;
    };
    // Indices count from zero, so index 1 is level 2 and gets stock kind 1.
    for (const Case& c : {Case{1, &StoreKeys::effChangeColor, 1}, Case{2, &StoreKeys::effLightning, 2},
                          Case{3, &StoreKeys::effFireball, 3}}) {
        for (int replay = 1; replay <= 2; ++replay) {
            PlayScene* play = lessonLevel(c.index);
            ASSERT_NE(play, nullptr);
            GuideLayer* g = guide(play);
            ASSERT_NE(g, nullptr) << c.index;
            EXPECT_EQ(g->getLocalZOrder(), 200);
            EXPECT_FALSE(play->view().holds.playing);
            // Stored stock outlives the director reset, so the first run gives 1 and the replay
            // gives 2.
            EXPECT_EQ(StoredState::get(*c.stock), replay) << c.index;
            EXPECT_EQ(play->getPlayLayer()->getStock(c.kind), replay);
            PlayLayer* hud = play->getPlayLayer();
            Node* button = c.kind == 1 ? hud->getEffCcBtn() : c.kind == 2 ? hud->getEffLnBtn() : hud->getEffFbBtn();
            // The offset of 5 is in the play scene's own units, so it is scaled before being added
            // to a world position.
            EXPECT_LT(boxOnScreen(g).distance(onScreen(button) + Vec2(0, 5) * play->getScale()), 1.0f);
            Director::instance().reset();
        }
    }
}

TEST_F(GuideLayerTest, ShooterLessonsFrameTheLastStandAndATouchInsideMovesTheShooterThere) {
    for (int index : {4, 6}) {
        PlayScene* play = lessonLevel(index);
        GuideLayer* g = guide(play);
        ASSERT_NE(g, nullptr) << index;
        Sprite* last = play->view().board.shooterBases.back().get();
        EXPECT_LT(boxOnScreen(g).distance(onScreen(last) + Vec2(0, 5) * play->getScale()), 1.0f);
        tap(onScreen(last));
        EXPECT_EQ(guide(play), nullptr);
        EXPECT_TRUE(play->view().holds.playing);
        stepFrames(30);
        EXPECT_EQ(play->getFlog()->getPosition(), last->getPosition());  // the same touch reached the stand
        Director::instance().reset();
    }
}

TEST_F(GuideLayerTest, TouchesOutsideTheFrameDoNothing) {
    PlayScene* play = lessonLevel(4);
    const Vec2 shooterAt = play->getFlog()->getPosition();
    // Taken before the tap, so a ball shot by the touch would change the count.
    const size_t flying = play->getFlyingBalls().size();
    tap(play->convertToWorldSpace(Vec2(700, 1000)));
    stepFrames(10);
    EXPECT_NE(guide(play), nullptr);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_EQ(play->getFlyingBalls().size(), flying);
    EXPECT_EQ(play->getFlog()->getPosition(), shooterAt);
}

TEST_F(GuideLayerTest, OtherLevelsHaveNoLesson) {
    // Index 5 lies between the two shooter lessons at 4 and 6, while 0 and 7 sit just outside the
    // range of lessons.
    for (int index : {0, 5, 7, 20}) EXPECT_FALSE(GuideLayer::lessonFor(index).shown) << index;
}
