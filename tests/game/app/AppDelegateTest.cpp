// Start-up and the trips to the background and back, as the platform drives them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LoadingScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
// Notes whether the frame loop was running at each music call, to check the order of the steps.
class LoopWatchingAudio : public RecordingAudio {
public:
    void pauseBackgroundMusic() override {
        // Noted before the base class acts, so the entry shows the loop's state at the moment the
        // call arrived.
        loopRunningAt.push_back("pause:" + std::string(Director::instance().isAnimating() ? "on" : "off"));
        RecordingAudio::pauseBackgroundMusic();
    }
    void resumeBackgroundMusic() override {
        loopRunningAt.push_back("resume:" + std::string(Director::instance().isAnimating() ? "on" : "off"));
        RecordingAudio::resumeBackgroundMusic();
    }
    std::vector<std::string> loopRunningAt;
};

// Searches only the scene's direct children, by their real type; a null scene counts as not
// holding the screen.
bool holdsLoadingScreen(const Scene* scene) {
    if (!scene) return false;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<LoadingScene*>(child)) return true;
    return false;
}
}  // namespace

class AppDelegateTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto a = std::make_unique<LoopWatchingAudio>();
        // The plain pointer must be taken before the move below empties the unique_ptr. The
        // inherited audio_ is then pointed at the new backend too, so both names refer to the one
        // in use.
        watcher = a.get();
        AudioEngine::setBackend(std::move(a));
        audio_ = watcher;
        // Leave the director in a state start-up must change.
        Director& d = Director::instance();
        d.setDisplayStats(true);
        d.setAnimationInterval(1.0 / 30.0);
        d.setDesignResolutionSize(480, 320, ResolutionPolicy::Contain);
    }
    // Each value checked here differs from what SetUp left behind, so a start-up that skipped a
    // step could not pass by luck.
    void expectStartedUp() {
        Director& d = Director::instance();
        EXPECT_FALSE(d.isDisplayStats());
        EXPECT_EQ(d.getDesignResolutionSize(), Size(800, 1280));
        EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
        EXPECT_TRUE(holdsLoadingScreen(d.getRunningScene()));
    }
    AppDelegate app;
    LoopWatchingAudio* watcher = nullptr;  // owned by the audio engine
};

TEST_F(AppDelegateTest, WithNoViewItMakesOneTitledMyGame) {
    // Removes any view that is already set, so that start-up has to take the path that makes one.
    Director::instance().setView(nullptr);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(Director::instance().getView(), nullptr);
    EXPECT_EQ(Director::instance().getView()->getTitle(), "My Game");
    expectStartedUp();
}

TEST_F(AppDelegateTest, WithAViewAlreadyThereItKeepsItAndStillSetsEverythingUp) {
    View* existing = Director::instance().getView();
    ASSERT_NE(existing, nullptr);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(Director::instance().getView(), existing);
    // The title shows that the existing view was not renamed to "My Game" along the way.
    EXPECT_EQ(existing->getTitle(), "test");
    expectStartedUp();
}

TEST_F(AppDelegateTest, TheCoverPolicyIsInForceAfterStartUp) {
    setFrameSize(720, 1600);  // taller than the design shape
    app.applicationDidFinishLaunching();
    // Covering takes the larger of the two scales: 720 / 800 = 0.9 and 1600 / 1280 = 1.25. At 1.25
    // the frame shows 720 / 1.25 = 576 by 1600 / 1.25 = 1280 design units, so the sides are
    // cropped.
    EXPECT_NEAR(Director::instance().getVisibleSize().width, 576.0f, 1e-3);
    EXPECT_NEAR(Director::instance().getVisibleSize().height, 1280.0f, 1e-3);
}

TEST_F(AppDelegateTest, AsksForTheContextAttributes) {
    app.initContextAttributes();
    const ContextAttributes a = Application::contextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopThenPausesMusicAndForegroundReversesIt) {
    app.applicationDidFinishLaunching();
    AudioEngine::playBackgroundMusic("music/theme1.mp3", true);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(Director::instance().isAnimating());
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(Director::instance().isAnimating());
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    // The final states alone would not reveal the order. "pause:off" proves the loop had already
    // stopped when the music was paused, and "resume:on" that it was running again before the
    // music resumed.
    EXPECT_EQ(watcher->loopRunningAt, (std::vector<std::string>{"pause:off", "resume:on"}));
}

TEST_F(AppDelegateTest, ReturningWithNoMusicPlayingStaysSilent) {
    app.applicationDidFinishLaunching();
    // Stopped explicitly, so that there is nothing for the return to the foreground to resume.
    AudioEngine::stopBackgroundMusic();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(watcher->count("playMusic"), 0);
}

TEST_F(AppDelegateTest, NothingScheduledAdvancesWhileInTheBackground) {
    app.applicationDidFinishLaunching();
    // Let the first scene hand over to the menu, so the clock's owner is on a scene that stays.
    stepFrames(150);
    // An unfinished transition could still replace the running scene, and the node added below
    // would go with it.
    ASSERT_FALSE(Director::instance().isInTransition());
    Node* clockOwner = Node::create();
    runningScene()->addChild(clockOwner);
    int secondsTicked = 0, frames = 0;
    clockOwner->schedule([&](float) { ++secondsTicked; }, 1.0f, "levelClock");
    clockOwner->schedule([&](float) { ++frames; }, "perFrame");
    stepFrames(60);
    // Sixty frames make up one second at the 1/60 interval: one tick of the one-second timer and
    // sixty calls of the per-frame one.
    EXPECT_EQ(secondsTicked, 1);
    EXPECT_EQ(frames, 60);

    app.applicationDidEnterBackground();
    const auto framesBefore = Director::instance().getTotalFrames();
    stepFrames(600);  // the platform may still call the loop; it must do nothing
    EXPECT_EQ(secondsTicked, 1);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(Director::instance().getTotalFrames(), framesBefore);

    app.applicationWillEnterForeground();
    stepFrames(60);
    // One more second gives exactly one more tick. Had the 600 background frames been caught up,
    // about ten further ticks would show here.
    EXPECT_EQ(secondsTicked, 2);
    EXPECT_EQ(frames, 120);
}
