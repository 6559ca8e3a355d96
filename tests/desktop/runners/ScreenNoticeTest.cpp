// The notice of a run that saves nothing: drawn over the game from the first frame for a few
// seconds, then the overlay is given back.
#include <gtest/gtest.h>

#include <string>

#include "desktop/runners/ScreenNotice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "support/GameFixture.h"

namespace {

class ScreenNoticeTest : public testing_support::GameFixture {};

const engine::Label* labelIn(const engine::Node* node) {
    if (!node) return nullptr;
    if (auto* label = dynamic_cast<const engine::Label*>(node)) return label;
    for (const engine::Node* child : node->getChildren())
        if (const engine::Label* found = labelIn(child)) return found;
    return nullptr;
}

TEST_F(ScreenNoticeTest, ShowsItsTextOverTheGameForItsTimeThenGivesTheOverlayBack) {
    engine::Director& director = engine::Director::instance();
    {
        ScreenNotice notice("Progress is not saved:\nanother copy of the game has this save open");
        stepFrames(1);
        ASSERT_TRUE(notice.shown());
        const engine::Label* label = labelIn(director.getOverlay());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Progress is not saved:\nanother copy of the game has this save open");
        // Inside what the screen shows.
        const engine::Rect box = label->getBoundingBox();
        const engine::Size visible = director.getVisibleSize();
        const engine::Vec2 origin = director.getVisibleOrigin();
        EXPECT_GE(box.minX(), origin.x);
        EXPECT_LE(box.maxX(), origin.x + visible.width);
        stepFrames(static_cast<int>(ScreenNotice::kShownFrames) - 1);
        EXPECT_TRUE(notice.shown());
        stepFrames(1);
        EXPECT_FALSE(notice.shown());
        EXPECT_EQ(director.getOverlay(), nullptr);
    }
}

}  // namespace
