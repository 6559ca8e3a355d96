// The level map at every screen shape the game uses whole (9:19.5 to 3:4): its view and its
// backdrop pictures cover the whole screen at both ends of the scroll, and the scroll keeps the
// board's range, so the stored "LevelPos" means the same on every phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "meta/LevelScene.h"
#include "scenarios/meta_map/MapFixture.h"
#include "support/WorldRect.h"

using namespace engine;
using testing_support::visibleRect;
using testing_support::worldRect;

namespace {

class LevelMapShapesTest : public meta_test::MapFixture {};

// The lowest bottom, highest top and narrowest sides of the backdrop pictures in world space.
Rect backdropCover(ui::ScrollView* view) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (Node* child : view->getChildren()) {
        if (child->getName().rfind("map_", 0) != 0) continue;
        const Rect r = worldRect(child);
        left = std::min(left, r.minX());
        right = std::max(right, r.maxX());
        bottom = std::min(bottom, r.minY());
        top = std::max(top, r.maxY());
    }
    return Rect(left, bottom, right - left, top - bottom);
}

TEST_F(LevelMapShapesTest, TheMapCoversTheScreenAtBothEndsOfItsScroll) {
    struct Shape {
        float width, height;
    } shapes[] = {{720, 1560}, {450, 975}, {480, 1000}, {540, 960}, {800, 1280}, {768, 1024}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                     std::to_string(static_cast<int>(shape.height)));
        setFrameSize(shape.width, shape.height);
        skipDailyCalendar();
        LevelScene* map = runMap();
        ui::ScrollView* view = map->getScrollView();
        ASSERT_NE(view, nullptr);
        const Rect screen = visibleRect();
        EXPECT_TRUE(testing_support::inside(screen, worldRect(view), 1.0f))
            << "the view leaves part of the screen bare";
        EXPECT_NEAR(view->getInnerContainerSize().height - view->getContentSize().height, LevelScene::kScrollRange,
                    0.5f);
        for (bool top : {false, true}) {
            if (top)
                view->jumpToTop();
            else
                view->jumpToBottom();
            EXPECT_TRUE(testing_support::inside(screen, backdropCover(view), 1.0f))
                << (top ? "scrolled to the top" : "scrolled to the bottom");
        }
        // The places keep to the road: level 1 stands where the board puts it, whatever the shape.
        view->jumpToBottom();
        const LevelSprite* first = map->getLevelButton(0);
        const Vec2 shown = first->getParent()->convertToWorldSpace(first->getPosition());
        const float roadX = 400 + 180 * std::sin(4 * 3.14159265f * 220 / 1920);
        const Vec2 onBoard = view->getParent()->convertToWorldSpace(Vec2(roadX, 220));
        EXPECT_NEAR(shown.x, onBoard.x, 1.0f);
        EXPECT_NEAR(shown.y, onBoard.y, 1.0f);
        Director::instance().reset();
    }
}

}  // namespace
