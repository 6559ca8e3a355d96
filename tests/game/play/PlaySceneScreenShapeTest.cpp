// Level 1 on screens of several shapes: the chain rolls on the drawn track (the path, the board's
// pictures and the shooter share one transform), and the display's edge nodes stay inside the
// visible area.
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "level/XmlUtil.h"
#include "play/PlayScene.h"
#include "support/GameFixture.h"
#include "support/WorldRect.h"

using namespace engine;

namespace {

using testing_support::inside;
using testing_support::visibleRect;
using testing_support::worldRect;

class PlaySceneScreenShapeTest : public testing_support::GameFixture {
protected:
    PlayScene* startLevel(int number) {
        for (const char* sheet : {"ball", "level", "pic", "play"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
        std::string info;
        XmlUtil::LevelInfoStr(number, info);
        Scene* scene = PlayScene::createScene(number - 1, info);
        if (!scene) return nullptr;
        Director::instance().runWithScene(scene);
        return dynamic_cast<PlayScene*>(scene->getChildren().front());
    }
};

struct Shape {
    float width, height;
};
// A 9:16 phone, a 3:4 tablet held upright, 600 x 800 (also 3:4), a 9:19.5 phone, and the design
// shape itself.
constexpr Shape kShapes[] = {{540, 960}, {768, 1024}, {600, 800}, {720, 1560}, {800, 1280}};

TEST_F(PlaySceneScreenShapeTest, TheChainRollsOnTheDrawnTrack) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        setFrameSize(shape.width, shape.height);
        PlayScene* play = startLevel(1);
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(stepUntil([play] { return play->getBalls().size() >= 6; }, 1200));
        const Node* track = findNode("pathPicture");
        ASSERT_NE(track, nullptr);
        // The track picture is drawn at half the board's size and shown at twice its own: a path
        // point p of the board is the picture's pixel p / 2. Each ball, wherever the screen puts
        // it, must land on the pixel of its own path point.
        for (const auto& ball : play->getBalls()) {
            const Vec2 onScreen = play->convertToWorldSpace(ball->getPosition());
            const Vec2 onPicture = track->convertToNodeSpace(onScreen) * 2.0f;
            const Vec2 pathPoint = play->getPathPoints()[static_cast<std::size_t>(ball->getPos())];
            EXPECT_NEAR(onPicture.x, pathPoint.x, 0.5f);
            EXPECT_NEAR(onPicture.y, pathPoint.y, 0.5f);
        }
        // The shooter stands on its base, on the same transform.
        const Vec2 shooter =
            track->convertToNodeSpace(play->convertToWorldSpace(play->getFlog()->getPosition())) * 2.0f;
        EXPECT_NEAR(shooter.x, play->view().board.shooterPositions[0].x, 0.5f);
        EXPECT_NEAR(shooter.y, play->view().board.shooterPositions[0].y, 0.5f);
        Director::instance().reset();
    }
}

TEST_F(PlaySceneScreenShapeTest, TheDisplayStaysInsideTheVisibleArea) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        setFrameSize(shape.width, shape.height);
        ASSERT_NE(startLevel(1), nullptr);
        const Rect visible = visibleRect();
        // The bars' pictures carry a few units of shadow past their edge.
        const float shadow = 6.0f;
        for (const char* name : {"pauseButton", "PlayLayer/top_bg", "PlayLayer/down_bg"}) {
            const Node* node = findNode(name);
            ASSERT_NE(node, nullptr) << name;
            EXPECT_TRUE(inside(worldRect(node), visible, shadow)) << name;
        }
        // The top bar reaches up near the top edge, and the pause button stands on it.
        const Rect top = worldRect(findNode("PlayLayer/top_bg"));
        EXPECT_GT(top.maxY(), visible.maxY() - top.size.height * 0.4f);
        const Rect pause = worldRect(findNode("pauseButton"));
        EXPECT_GT(pause.maxY(), top.midY());
        EXPECT_LT(pause.minY(), top.maxY());
        Director::instance().reset();
    }
}

TEST_F(PlaySceneScreenShapeTest, TheLevelClockStandsBesideThePauseButton) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        setFrameSize(shape.width, shape.height);
        ASSERT_NE(startLevel(9), nullptr);  // a timed level
        const Node* clock = findNode("PlayLayer/bg_target");
        const Node* time = findNode("PlayLayer/bg_target/BitmapFontLabel_4");
        const Node* pause = findNode("pauseButton");
        ASSERT_TRUE(clock && time && pause);
        ASSERT_TRUE(clock->isVisible());
        EXPECT_FALSE(worldRect(clock).intersects(worldRect(pause))) << "the pause button covers the clock";
        EXPECT_TRUE(inside(worldRect(time), worldRect(clock)));
        EXPECT_TRUE(inside(worldRect(time), visibleRect()));
        // Its row neighbour, the goal, keeps clear of it too.
        EXPECT_FALSE(worldRect(findNode("PlayLayer/BitmapFontLabel_3")).intersects(worldRect(clock)));
        Director::instance().reset();
    }
}

}  // namespace
