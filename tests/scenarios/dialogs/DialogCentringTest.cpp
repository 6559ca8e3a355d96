// The dialogs the game opens by itself sit in the middle of the visible area on a screen narrower
// than the design shape, as the target dialog a tap on the map opens does: the pause, revive,
// fail, success and rate dialogs, and the target dialog after Retry.
#include <gtest/gtest.h>

#include <utility>

#include "dialogs/GameFailLayer.h"
#include "dialogs/GamePauseLayer.h"
#include "dialogs/GameSuccessLayer.h"
#include "meta/GameRateLayer.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;
using play_test::levelInfo;

namespace {

class DialogCentring : public flow_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        loadSheets();
        calendarDoneToday();
        setFrameSize(540, 960);  // 720 x 1280 of the design visible, from x = 40
    }
    static Vec2 visibleCentre() {
        const Director& d = Director::instance();
        return d.getVisibleOrigin() + Vec2(d.getVisibleSize().width / 2, d.getVisibleSize().height / 2);
    }
    enum class Dialog { Pause, Revive, Fail, Success, Rate, TargetAfterRetry };
    // Opens the dialog and returns the node whose content is the dialog's full-screen frame.
    Node* open(Dialog which) {
        switch (which) {
            case Dialog::Pause:
                level(7)->showPauseLayer();
                return onScreen<GamePauseLayer>();
            case Dialog::Revive: {
                PlayScene* play = level(7);
                play->gameOver(0);  // as after the fifth ball in the hole
                Node* cover = play->getChildByName("FuhuoLayer");
                return cover && !cover->getChildren().empty() ? cover->getChildren().front() : nullptr;
            }
            case Dialog::Fail: {
                PlayScene* play = level(7);
                PlaySetUp(*play).setFailMarks(1);
                play->gameOver(0);
                return waitForNode<GameFailLayer>(flow_test::kEndingCap);
            }
            case Dialog::Success:
                level(7)->gameWin(0);
                return waitForNode<GameSuccessLayer>(flow_test::kEndingCap);
            case Dialog::Rate:
                level(9)->gameWin(0);
                return waitForNode<GameRateLayer>(flow_test::kEndingCap);
            case Dialog::TargetAfterRetry:
                return openTargetDialogOnMap(7);
        }
        return nullptr;
    }
    // Index 9 asks for a rating after a three-star win; the score makes it three stars.
    PlayScene* level(int index = 9) {
        PlayScene* play = startStraightLevel(index, levelInfo(index + 1, 1000, 0, 0, -1, 0, 4, 30));
        if (play) play->getPlayLayer()->setScore(2000);
        return play;
    }
};

TEST_F(DialogCentring, EveryDialogTheGameOpensIsCentredOnTheVisibleArea) {
    ASSERT_GT(Director::instance().getVisibleOrigin().x, 30.0f) << "a screen narrower than the design";
    const std::pair<const char*, Dialog> cases[] = {
        {"the pause dialog", Dialog::Pause}, {"the revive offer", Dialog::Revive},
        {"the fail dialog", Dialog::Fail},   {"the success dialog", Dialog::Success},
        {"the rate prompt", Dialog::Rate},   {"the target dialog after Retry", Dialog::TargetAfterRetry},
    };
    for (const auto& [what, which] : cases) {
        SCOPED_TRACE(what);
        Director::instance().reset();
        setFrameSize(540, 960);
        Node* dialog = open(which);
        ASSERT_NE(dialog, nullptr);
        stepFrames(30);  // the fail dialog grows from half size
        const Vec2 centre = centreOf(dialog);
        EXPECT_NEAR(centre.x, visibleCentre().x, 0.5f);
        EXPECT_NEAR(centre.y, visibleCentre().y, 0.5f);
    }
}

}  // namespace
