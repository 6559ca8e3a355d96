/*
 * Loads armature descriptions from JSON files in a temporary folder and plays their animations in
 * a running scene. The fixture registers the pictures the description names, writes the file and
 * adds the folder to the search path; a test must then load the file through ArmatureDataManager
 * before it creates an armature from it. Playback is checked by stepping whole frames and asking
 * which registered picture the display sprite shows. The remaining tests cover completion
 * callbacks that change the scene or the animation, and input that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;
using testing_support::TempDir;

namespace {

// Animation 0 loops four pictures at 12 per second (5 game frames each); animation 1 plays three
// at 20 per second (3 game frames each) once.
const char* kFile = R"({"sheets": [],
  "armatures": [{"name": "tester", "animations": [
    {"name": "idle", "frames": ["t_idle_1.png", "t_idle_2.png", "t_idle_3.png", "t_idle_4.png"], "fps": 12, "loop": true},
    {"name": "shoot", "frames": ["t_shoot_1.png", "t_shoot_2.png", "t_shoot_3.png"], "fps": 20, "loop": false}]}]})";

class ArmatureTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The manager is one shared instance, so descriptions from another test are dropped before
        // this one loads its own, and again in TearDown.
        ArmatureDataManager::instance().removeAll();
        for (const char* n : {"t_idle_1.png", "t_idle_2.png", "t_idle_3.png", "t_idle_4.png", "t_shoot_1.png",
                              "t_shoot_2.png", "t_shoot_3.png"})
            frames_[n] = scene_test::addFrame(n, 30, 40);
        dir_.write("tester.ExportJson", kFile);
        FileUtils::instance().addSearchPath(dir_.path(), true);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        ArmatureDataManager::instance().removeAll();
        GameFixture::TearDown();
    }
    // Finds the name by comparing frame pointers, so it relies on the armature using the same
    // registered SpriteFrame objects. An empty string means that none of them is shown.
    std::string shownFrame(Armature* a) const {
        for (const auto& f : frames_)
            if (a->getDisplay()->getSpriteFrame() == f.second) return f.first;
        return "";
    }
    std::map<std::string, SpriteFrame*> frames_;
    TempDir dir_;
    Scene* scene_ = nullptr;
};

TEST_F(ArmatureTest, PlaysNumberedAnimationsAtTheirRateAndSwitchesBetweenThem) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo("tester.ExportJson"));
    Armature* a = Armature::create("tester");
    scene_->addChild(a);
    ArmatureAnimation* anim = a->getAnimation();
    // Creating an armature starts nothing: the index is -1 until playWithIndex is called.
    EXPECT_EQ(anim->getCurrentAnimationIndex(), -1);
    EXPECT_EQ(anim->getAnimationCount(), 2);

    anim->playWithIndex(0);
    // The first picture is there as soon as playWithIndex returns, before a frame is stepped, and
    // the armature takes its content size from it, 30 x 40.
    EXPECT_EQ(shownFrame(a), "t_idle_1.png");
    EXPECT_EQ(a->getContentSize(), Size(30, 40));
    // Frames counted from the start of play. At 60 / 12 = 5 frames a picture, frame 4 is still
    // picture 1, frame 15 is 15 / 5 = 3 steps on, picture 4, and frame 20 has gone round to
    // picture 1.
    const std::vector<std::pair<int, const char*>> idle = {
        {4, "t_idle_1.png"}, {5, "t_idle_2.png"}, {15, "t_idle_4.png"}, {20, "t_idle_1.png"}};
    int done = 0;
    for (const auto& step : idle) {
        stepFrames(step.first - done);
        done = step.first;
        EXPECT_EQ(shownFrame(a), step.second) << "after " << step.first << " frames";
    }

    int completions = 0;
    // The callback captures completions by reference and is set after the looping part, so it
    // counts the ends of "shoot" alone.
    anim->setCompletionCallback([&](Armature* who, int index, const std::string& name) {
        EXPECT_EQ(who, a);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(name, "shoot");
        ++completions;
    });
    anim->playWithIndex(1);
    EXPECT_EQ(anim->getCurrentAnimationIndex(), 1);
    EXPECT_EQ(anim->getCurrentAnimationName(), "shoot");
    EXPECT_EQ(shownFrame(a), "t_shoot_1.png");
    // At 60 / 20 = 3 frames a picture, the second picture comes up on frame 3.
    stepFrames(3);
    EXPECT_EQ(shownFrame(a), "t_shoot_2.png");
    // This makes 3 + 5 = 8 frames of the 9 that three pictures need, so the animation must still
    // be playing.
    stepFrames(5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(anim->isPlaying());
    stepFrames(1);  // the third picture has had its three frames
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(anim->isComplete());
    // A finished animation that does not loop holds its last picture and does not report its end
    // again, however long the scene runs on.
    stepFrames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shownFrame(a), "t_shoot_3.png");

    // Back to the loop from its first picture.
    anim->playWithIndex(0);
    EXPECT_EQ(shownFrame(a), "t_idle_1.png");
    EXPECT_TRUE(anim->isPlaying());
}

// Both callbacks change the very thing that is being updated: one takes its armature out of the
// scene during the scene's update, the other starts a new animation while the old one is ending.
TEST_F(ArmatureTest, CompletionCallbackMayRemoveTheArmatureOrPlayAnother) {
    ArmatureDataManager::instance().addArmatureFileInfo("tester.ExportJson");
    Armature* removed = Armature::create("tester");
    Armature* chained = Armature::create("tester");
    scene_->addChild(removed);
    scene_->addChild(chained);
    removed->getAnimation()->setCompletionCallback(
        [](Armature* who, int, const std::string&) { who->removeFromParent(); });
    chained->getAnimation()->setCompletionCallback(
        [](Armature* who, int, const std::string&) { who->getAnimation()->playWithIndex(0); });
    removed->getAnimation()->playWithIndex(1);
    chained->getAnimation()->playWithIndex(1);
    // "shoot" ends on frame 9, so the tenth frame runs the scene once more after the removal and
    // the switch. The removed pointer is not used from here on.
    stepFrames(10);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    EXPECT_EQ(chained->getAnimation()->getCurrentAnimationIndex(), 0);
}

TEST_F(ArmatureTest, UnknownNamesAndIndexesAreLoggedAndShowNothing) {
    ArmatureDataManager::instance().addArmatureFileInfo("tester.ExportJson");
    Armature* ghost = Armature::create("nobody");
    // An unknown name still gives an armature that can be added, played and stepped; its display
    // just has no frame.
    ASSERT_NE(ghost, nullptr);
    scene_->addChild(ghost);
    ghost->getAnimation()->playWithIndex(0);
    stepFrames(2);
    EXPECT_EQ(ghost->getDisplay()->getSpriteFrame(), nullptr);
    EXPECT_TRUE(logContains("nobody"));

    Armature* a = Armature::create("tester");
    a->getAnimation()->playWithIndex(0);
    // The file has animations 0 and 1 only. A refused index is logged and leaves the current
    // animation, 0, as it was.
    a->getAnimation()->playWithIndex(7);
    EXPECT_EQ(a->getAnimation()->getCurrentAnimationIndex(), 0);
    EXPECT_TRUE(logContains("tester has no animation 7"));
}

TEST_F(ArmatureTest, BadFilesAreLoggedOnceWithTheFileAndTheReason) {
    struct Case {
        const char* file;
        const char* json;  // null: missing
        const char* reason;
    } cases[] = {
        {"gone.ExportJson", nullptr, "file not found"},
        {"trunc.ExportJson", R"({"armatures": [)", "JSON error"},
        {"shape.ExportJson", R"([1, 2])", "top level is not an object"},
        {"noarm.ExportJson", R"({"sheets": []})", "no \"armatures\" list"},
        {"noname.ExportJson", R"({"armatures": [{"animations": []}]})", "no name"},
        {"noframes.ExportJson", R"({"armatures": [{"name": "x", "animations": [{"name": "a", "frames": []}]}]})",
         "has no frames"},
        {"badfps.ExportJson",
         R"({"armatures": [{"name": "x", "animations": [{"name": "a", "frames": ["f.png"], "fps": 0}]}]})", "bad fps"},
        {"badloop.ExportJson",
         R"({"armatures": [{"name": "x", "animations": [{"name": "a", "frames": ["f.png"], "loop": 1}]}]})", "loop"},
        {"badsheet.ExportJson", R"({"sheets": [3], "armatures": []})", "sheet name"},
    };
    // Each case has its own file name, so its log lines can be picked out without clearing the log
    // between cases. The file is asked for twice and both calls must return false, yet only one
    // line may name it, and that line must give the reason.
    for (const Case& c : cases) {
        if (c.json) dir_.write(c.file, c.json);
        EXPECT_FALSE(ArmatureDataManager::instance().addArmatureFileInfo(c.file)) << c.file;
        EXPECT_FALSE(ArmatureDataManager::instance().addArmatureFileInfo(c.file)) << c.file;
        int lines = 0;
        for (const std::string& l : logLines())
            if (l.find(c.file) != std::string::npos) {
                ++lines;
                EXPECT_NE(l.find(c.reason), std::string::npos) << l;
            }
        EXPECT_EQ(lines, 1) << c.file;
    }
}

}  // namespace
