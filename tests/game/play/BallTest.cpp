/*
 * Puts single balls through rolling, bursting, recolouring and the electric hit, and reads the
 * outcome from their children, picture names and colour. Rolling and the tail are checked on loose
 * balls, as they need no time to pass. The timed tests hang the ball on a node of the running
 * scene and then step frames, 60 to the second, so each wait is a frame count placed between two
 * moments of an animation. A ball that is read after leaving its parent is held by a RefPtr for
 * that long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "play/Ball.h"
#include "support/GameFixture.h"
#include "support/WorldRect.h"

using namespace engine;

namespace {
// Compares the frame objects themselves, so the sheet with the name must be loaded in the shared
// cache. A null sprite or one without a frame counts as not showing it.
bool shows(const Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame() == SpriteFrameCache::instance().getSpriteFrameByName(frame);
}
}  // namespace

class BallTest : public testing_support::GameFixture {
protected:
    // A parent on the running scene, so the ball's actions run.
    RefPtr<Node> stageParent() {
        // A scene is started only if none is running. Later calls in the same test add their node
        // to that scene.
        if (!runningScene()) Director::instance().runWithScene(Scene::create());
        Node* parent = Node::create();
        runningScene()->addChild(parent);
        return parent;
    }
};

TEST_F(BallTest, RollingFrameFollowsThePathPosition) {
    struct Case {
        int pos;
        int frame;
    };
    // Each picture lasts 12 points and the numbers run down from 21 to 1: position 240 is step 20,
    // so 21 - 20 = 1, and 252 is step 21, which wraps round to picture 21.
    const Case cases[] = {{0, 21}, {11, 21}, {12, 20}, {240, 1}, {252, 21}};
    for (const Case& c : cases) {
        Ball* ball = Ball::createBall(2);
        ball->setPos(c.pos);
        EXPECT_EQ(ball->getRollFrame(), c.frame) << "pos " << c.pos;
        EXPECT_EQ(ball->getBallSprite()->getPictureName(), Ball::frameName(2, c.frame)) << "pos " << c.pos;
    }
}

TEST_F(BallTest, TailKeepsItsPictureAndOnlyStoresThePosition) {
    Ball* tail = Ball::createTail();
    tail->setPos(40);
    EXPECT_EQ(tail->getPos(), 40);
    EXPECT_EQ(tail->getBallColor(), Ball::kTailColor);
    // An ordinary ball would be on picture 18 at position 40. The tail has no rolling pictures and
    // stays at 0.
    EXPECT_EQ(tail->getRollFrame(), 0);
    EXPECT_EQ(tail->getBallSprite()->getPictureName(), "balltail.png");
}

TEST_F(BallTest, ExplodeShowsTheScoreLabelAndThenLeaves) {
    RefPtr<Node> parent = stageParent();
    Ball* ball = Ball::createBall(3);
    RefPtr<Ball> keep(ball);  // still readable after it leaves its parent
    parent->addChild(ball);
    ball->explode(3);
    auto* label = dynamic_cast<Label*>(ball->getChildByName("scoreLabel"));
    ASSERT_NE(label, nullptr);
    // The label shows ten points for each unit passed to explode.
    EXPECT_EQ(label->getString(), "+30");
    // The ball's picture goes at once, while the node stays on to carry the label.
    EXPECT_EQ(ball->getBallSprite(), nullptr);
    ball->setBallColor(4);  // exploded: the colour stays
    EXPECT_EQ(ball->getBallColor(), 3);
    stepFrames(120);  // 0.4 + 0.1 + 0.4 + 0.3 s of label run
    EXPECT_EQ(ball->getParent(), nullptr);
}

// Touching balls of a run burst side by side: on a level, an upright and a slanting stretch of
// path the labels of neighbours keep apart once grown; a newer burst fades the older labels.
TEST_F(BallTest, TheScoreLabelsOfARunKeepApartAndMakeWayForTheNextBurst) {
    RefPtr<Node> parent = stageParent();
    constexpr float kSpacing = 51.0f;  // touching balls at 540 x 960 (s = 0.9)
    for (float rotation : {90.0f, 0.0f, 45.0f, 135.0f, 270.0f}) {
        SCOPED_TRACE("path turned " + std::to_string(rotation));
        const double r = rotation * M_PI / 180.0;
        // The rotation is measured clockwise from straight up, hence sine for x and cosine for y:
        // 90 gives (1, 0), to the right, and 0 gives (0, 1), upwards.
        const Vec2 along(static_cast<float>(std::sin(r)), static_cast<float>(std::cos(r)));
        std::vector<RefPtr<Ball>> run;
        for (int k = 0; k < 3; ++k) {
            Ball* ball = Ball::createBall(2);
            ball->setPosition(Vec2(400, 600) + Vec2(along.x * kSpacing * k, along.y * kSpacing * k));
            ball->setBallRotation(rotation);
            parent->addChild(ball);
            // The balls leave their parent at the end of the label's run, and the last loop still
            // reads them.
            run.emplace_back(ball);
        }
        for (int k = 0; k < 3; ++k) run[k]->explode(k + 1);
        stepFrames(24);  // grown to their largest (0.7)
        for (int k = 0; k + 1 < 3; ++k) {
            const Node* a = run[k]->getChildByName("scoreLabel");
            const Node* b = run[k + 1]->getChildByName("scoreLabel");
            ASSERT_TRUE(a && b);
            EXPECT_FALSE(testing_support::worldRect(a).intersects(testing_support::worldRect(b)))
                << "labels " << k + 1 << " and " << k + 2 << " run together";
        }
        run[0]->fadeScoreLabel();
        // This is 36 frames, or 0.6 s, into the run. The neighbour's label is still opaque then,
        // so the fading of the first comes from fadeScoreLabel and not from the run itself.
        stepFrames(12);
        EXPECT_EQ(run[0]->getChildByName("scoreLabel")->getOpacity(), 0);
        EXPECT_EQ(run[1]->getChildByName("scoreLabel")->getOpacity(), 255);
        stepFrames(120);
        for (const auto& ball : run) EXPECT_EQ(ball->getParent(), nullptr) << "the label's run still ends it";
    }
}

TEST_F(BallTest, ExplodeWithoutScoreLeavesAtOnce) {
    RefPtr<Node> parent = stageParent();
    Ball* ball = Ball::createBall(1);
    RefPtr<Ball> keep(ball);
    parent->addChild(ball);
    // With no score there is no label to wait for, so the ball is gone before a single frame has
    // run.
    ball->explode(0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(BallTest, ChangeColorOnTheTailDoesNothing) {
    Ball* tail = Ball::createTail();
    tail->changeColor(0, 2);
    // Two is the count without an overlay. The next test finds three while a change is under way.
    EXPECT_EQ(tail->getChildrenCount(), 2u);  // nothing added to the tail
}

TEST_F(BallTest, ChangeColorPlaysTheFourChangeFramesThenTakesTheColour) {
    for (const char* sheet : {"ball.plist", "changecolor.plist"})
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    RefPtr<Node> parent = stageParent();
    Ball* ball = Ball::createBall(1);
    parent->addChild(ball);
    ball->changeColor(2, 4);  // its turn after 2 * 0.05 s, then four frames of 0.1 s
    ASSERT_EQ(ball->getChildrenCount(), 3u);
    auto* overlay = dynamic_cast<Sprite*>(ball->getChildren().back());
    ASSERT_NE(overlay, nullptr);
    // Eight frames are 0.13 s: the wait of 0.1 s is over and the first picture stands until 0.2 s.
    stepFrames(8);
    EXPECT_TRUE(shows(overlay, "change_4_1.png"));
    stepFrames(14);  // 0.37 s: the third picture
    EXPECT_TRUE(shows(overlay, "change_4_3.png"));
    // The old colour holds until the last picture has played, at 0.1 + 0.4 = 0.5 s.
    EXPECT_EQ(ball->getBallColor(), 1);
    stepFrames(10);  // 0.53 s
    EXPECT_EQ(ball->getBallColor(), 4);
    EXPECT_EQ(ball->getBallSprite()->getPictureName(), "ball4_1.png");
    EXPECT_EQ(ball->getChildrenCount(), 2u);  // the overlay is gone
}

TEST_F(BallTest, ElectricExplodeFlashesAndExplodesWithItsTurnAsScore) {
    for (const char* sheet : {"ball.plist", "electric.plist"})
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    RefPtr<Node> parent = stageParent();
    Ball* ball = Ball::createBall(2);
    RefPtr<Ball> keep(ball);
    parent->addChild(ball);
    ball->electricExplode(2);
    stepFrames(4);  // 0.067 s: not yet
    EXPECT_NE(ball->getBallSprite(), nullptr);
    stepFrames(2);  // past 0.08 s
    EXPECT_EQ(ball->getBallSprite(), nullptr);
    auto* label = dynamic_cast<Label*>(ball->getChildByName("scoreLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+20");
    bool flashed = false;
    // The overlay shares the ball with other children, among them the label, so all of them are
    // searched. The cast gives null for those that are not sprites, and shows() takes that as no
    // match.
    for (Node* n : ball->getChildren()) flashed = flashed || shows(dynamic_cast<Sprite*>(n), "electric1.png");
    EXPECT_TRUE(flashed) << "the electric frames play on the overlay";
}
