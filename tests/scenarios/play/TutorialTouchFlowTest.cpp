// The power-up lessons of levels 2 to 4 on their real maps, entered through the map: a touch
// inside the lesson's frame closes it and, in that same touch, fires the framed power-up from the
// gift just given; on every screen shape the board is scaled for.
#include <gtest/gtest.h>

#include "play/ui/GuideLayer.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;

namespace {

constexpr int kLessonDelayCap = 4 * 60;  // the lesson opens 3 s after play starts

class TutorialTouchFlow : public flow_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        loadSheets();
    }
};

TEST_F(TutorialTouchFlow, ATouchInsideTheFrameClosesTheLessonAndFiresThePowerUpInTheSameTouch) {
    struct Lesson {
        int levelIndex;
        const IntKey* gift;
        const char* useReport;  // the text "useitem" is reported with
        const char* sound;      // null: the fireball, seen by its ring instead
    };
    const Lesson lessons[] = {
        {1, &StoreKeys::effChangeColor, "eff_cc", "sound/changecolor.mp3"},
        {2, &StoreKeys::effLightning, "eff_ln", "sound/electric.mp3"},
        {3, &StoreKeys::effFireball, "eff_fb", nullptr},
    };
    struct Shape {
        float width, height;
    };
    const Shape shapes[] = {{800, 1280}, {720, 1280}, {960, 1280}};

    for (const Shape& shape : shapes) {
        for (const Lesson& lesson : lessons) {
            SCOPED_TRACE("level " + std::to_string(lesson.levelIndex + 1) + " on " +
                         std::to_string(static_cast<int>(shape.width)) + "x" +
                         std::to_string(static_cast<int>(shape.height)));
            Director::instance().reset();
            setFrameSize(shape.width, shape.height);
            calendarDoneToday();
            StoredState::set(StoreKeys::lifeCount, 5);  // every entry spends one
            StoredState::set(*lesson.gift, 0);
            StoredState::set(StoreKeys::goldNum, 0);  // no gold: only the gift can pay
            PlayScene* play = enterLevel(lesson.levelIndex);
            ASSERT_NE(play, nullptr);
            ASSERT_TRUE(stepUntil([play] { return play->getChildByName("GuideLayer") != nullptr; }, kLessonDelayCap));
            auto* guide = dynamic_cast<GuideLayer*>(play->getChildByName("GuideLayer"));
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(StoredState::get(*lesson.gift), 1) << "the gift is stored as the lesson opens";
            java.clear();
            const int soundsBefore = lesson.sound ? audio().count("effect", lesson.sound) : 0;

            tap(guide->convertToWorldSpace(guide->getBox()->getPosition()));

            EXPECT_EQ(play->getChildByName("GuideLayer"), nullptr) << "the lesson closed";
            EXPECT_EQ(StoredState::get(*lesson.gift), 0) << "the gift was spent by that touch";
            EXPECT_EQ(infosOf("useitem"), (std::vector<std::string>{lesson.useReport}));
            if (lesson.sound)
                EXPECT_EQ(audio().count("effect", lesson.sound), soundsBefore + 1);
            else
                EXPECT_TRUE(play->isScheduled(PlayScene::kUpdateFireBall));
            EXPECT_TRUE(play->getFlyingBalls().empty()) << "the touch was the power-up's, not a shot";
        }
    }
}

}  // namespace
