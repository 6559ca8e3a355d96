/*
 * Plays frame animations on a sprite and checks, at chosen frame counts, which picture it shows.
 * The fixture registers four sprite frames and puts a sprite with the last of them in a running
 * scene; shown() turns the sprite's current frame back into an index, so the tests can compare
 * small numbers. Time passes through stepFrames alone, which makes each picture change fall on an
 * exact frame.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;

namespace {

class AnimateTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The order matters: shown() returns positions in this list, so the animation's pictures
        // must stay at 0 to 2 and the sprite's own at 3.
        for (const char* n : {"anim_1.png", "anim_2.png", "anim_3.png", "anim_start.png"})
            frames_.push_back(scene_test::addFrame(n));
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        sprite_ = Sprite::createWithSpriteFrameName("anim_start.png");
        scene_->addChild(sprite_);
    }
    // Which picture the sprite shows: 0..2 for the animation's, 3 for its own, -1 for none.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (sprite_->getSpriteFrame() == frames_[i]) return static_cast<int>(i);
        return -1;
    }
    Animation* threePictures(float delay, unsigned loops) {
        return Animation::createWithFrameNames({"anim_1.png", "anim_2.png", "anim_3.png"}, delay, loops);
    }
    std::vector<SpriteFrame*> frames_;
    Scene* scene_ = nullptr;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, EachPictureShowsForItsDelayInWholeFrames) {
    // 0.1 s = 6 frames a picture; after n frames of running, the picture is (n / 6) % 3.
    struct Case {
        unsigned loops;
        bool restore;
        int totalFrames;
        std::vector<std::pair<int, int>> frameAndPicture;  // after this many frames, this picture
        // Without restore the last picture stays, index 2; with restore the sprite goes back to
        // anim_start.png, index 3.
        int atEnd;
    } cases[] = {
        {1, false, 18, {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}}, 2},
        {1, true, 18, {{6, 1}, {12, 2}}, 3},
        {2, false, 36, {{17, 2}, {18, 0}, {24, 1}, {35, 2}}, 2},
    };
    for (const Case& c : cases) {
        Animation* animation = threePictures(0.1f, c.loops);
        animation->setRestoreOriginalFrame(c.restore);
        Animate* animate = Animate::create(animation);
        EXPECT_EQ(animate->totalFrames(), c.totalFrames);
        // Puts back the starting picture, since the case before may have left the sprite on index
        // 2 and restore needs a known picture to return to.
        sprite_->setSpriteFrame("anim_start.png");
        sprite_->runAction(animate);
        int done = 0;
        for (const auto& fp : c.frameAndPicture) {
            // The table counts frames from the start of the action, so only the difference is
            // stepped: for {17, 2} then {18, 0} that is 17 frames and then 1. Entries must
            // therefore be in rising order.
            stepFrames(fp.first - done);
            done = fp.first;
            EXPECT_EQ(shown(), fp.second) << "loops " << c.loops << " frame " << fp.first;
        }
        stepFrames(c.totalFrames - done);
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shown(), c.atEnd);
    }
}

TEST_F(AnimateTest, MissingFramesKeepTheirTimeAndShowNothing) {
    Animation* animation = Animation::createWithFrameNames({"anim_1.png", "no_such_frame.png", "anim_3.png"}, 0.1f);
    // The unknown name keeps its place in the list, which keeps anim_3.png at its time: frames 6
    // to 11 show nothing and frame 12 shows index 2.
    ASSERT_EQ(animation->getFrames().size(), 3u);
    sprite_->runAction(Animate::create(animation));
    stepFrames(6);
    EXPECT_EQ(sprite_->getSpriteFrame(), nullptr);
    stepFrames(6);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(logContains("no_such_frame.png"));
}

}  // namespace
