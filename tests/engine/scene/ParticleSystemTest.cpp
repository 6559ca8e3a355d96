/*
 * Runs particle systems built from small plist files and checks their emission, movement, removal
 * and error reporting. A list of key/value pairs is turned into plist text, which the fixture
 * writes to a temporary directory on the search path, so that creating a system by file name goes
 * through the real loading code. Tests then step whole frames of a sixtieth of a second and watch
 * the particle count and the parent pointer. The parsing test needs no scene and feeds the same
 * kind of text straight to the plist reader and the config parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;
using testing_support::TempDir;

namespace {

// A plist dictionary from key/value pairs (values written as <real>, or as given when they start
// with '<').
std::string particlePlist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& e : entries) {
        s += "<key>" + e.first + "</key>";
        // The '<' test lets a caller supply a whole element, such as a <string> for a file name or
        // an <array/> where a number is expected. Values go in unescaped, so they must already be
        // valid XML.
        s += e.second[0] == '<' ? e.second : "<real>" + e.second + "</real>";
        s += "\n";
    }
    return s + "</dict></plist>\n";
}

// Half a second of sparks that live a quarter of a second each.
std::vector<std::pair<std::string, std::string>> burstEntries() {
    // At 40 a second for half a second this emits about 20 particles, well under the limit of 50,
    // so the rate and the lifespan set how many are alive, not maxParticles.
    return {{"maxParticles", "50"},       {"duration", "0.5"},
            {"particleLifespan", "0.25"}, {"particleLifespanVariance", "0"},
            {"emissionRate", "40"},       {"angle", "90"},
            {"angleVariance", "30"},      {"speed", "100"},
            {"speedVariance", "20"},      {"gravityx", "0"},
            {"gravityy", "-200"},         {"startParticleSize", "8"},
            {"finishParticleSize", "2"},  {"startColorRed", "1"},
            {"startColorAlpha", "1"},     {"finishColorAlpha", "0"},
            {"blendFuncSource", "770"},   {"textureFileName", "<string>spark.png</string>"}};
}

class ParticleSystemTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The plist names spark.png as its texture, so both files have to be on the search path
        // before a test creates the system. The PNG holds a size and no pixels.
        dir_.write("burst.plist", particlePlist(burstEntries()));
        dir_.write("spark.png", scene_test::pngHeader(8, 8));
        FileUtils::instance().addSearchPath(dir_.path(), true);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
    }
    TempDir dir_;
    Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, RemovesItselfOnceEmissionHasEndedAndTheLastParticleIsGone) {
    ParticleSystem* ps = ParticleSystem::create("burst.plist");
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(ps->getTexture(), nullptr);
    ps->setAutoRemoveOnFinish(true);
    // Holds a reference so that the parent, the count and the active flag can still be read after
    // the scene has let the system go.
    RefPtr<ParticleSystem> watch(ps);
    scene_->addChild(ps);

    std::size_t most = 0;
    int framesUntilEmissionEnds = 0, framesUntilRemoved = 0;
    // Stops at the first frame after which the system has no parent. The limit of 120 frames keeps
    // a system that stays from looping forever, and the parent check below then fails.
    for (int f = 1; f <= 120 && ps->getParent(); ++f) {
        stepFrames(1);
        most = std::max(most, ps->getParticleCount());
        // Records the frame after the last one seen active: still active after frame 29 and
        // stopped after frame 30 gives 30, which is 0.5 s at 60 frames a second.
        if (ps->isActive()) framesUntilEmissionEnds = f + 1;
        framesUntilRemoved = f;
    }
    EXPECT_EQ(ps->getParent(), nullptr);
    // 40 a second for a quarter-second life keeps about ten in the air.
    EXPECT_GE(most, 8u);
    EXPECT_LE(most, 11u);
    EXPECT_EQ(framesUntilEmissionEnds, 30);
    // The last spark, born just before emission stopped, dies a quarter second later.
    EXPECT_GE(framesUntilRemoved, 30 + 13);
    EXPECT_LE(framesUntilRemoved, 30 + 16);
}

TEST_F(ParticleSystemTest, StaysWhileEmittingForeverOrWithoutAutoRemove) {
    ParticleConfig forever;
    forever.maxParticles = 5;
    // A duration of -1 means emission does not end. At 50 a second and 0.1 s of life about five
    // particles are alive at once, which is also the limit set above.
    forever.duration = -1;
    forever.lifespan = 0.1f;
    forever.emissionRate = 50;
    ParticleSystem* endless = ParticleSystem::createWithConfig(forever);
    endless->setAutoRemoveOnFinish(true);
    scene_->addChild(endless);
    ParticleSystem* kept = ParticleSystem::create("burst.plist");
    scene_->addChild(kept);
    // Three seconds is far beyond the 0.75 s the burst needs to emit and die out, so the second
    // system is empty by now and remains only because nobody asked for its removal.
    stepFrames(180);
    EXPECT_EQ(endless->getParent(), scene_);
    EXPECT_TRUE(endless->isActive());
    EXPECT_LE(endless->getParticleCount(), 5u);
    EXPECT_EQ(kept->getParent(), scene_);
    EXPECT_EQ(kept->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesMoveUnderGravityAndReplayWithTheSameSeed) {
    auto run = [this] {
        // The previous run left the seed locked, so it is unlocked before reseeding. Locking it
        // again keeps the sequence starting from 7 while the system is created and stepped.
        Random::lockSeed(false);
        Random::seed(7);
        Random::lockSeed(true);
        ParticleSystem* ps = ParticleSystem::create("burst.plist");
        scene_->addChild(ps);
        stepFrames(10);
        // Copied out before the removal below, because no reference here keeps the system alive
        // past it.
        std::vector<Vec2> out = ps->particlePositions();
        ps->removeFromParent();
        return out;
    };
    const std::vector<Vec2> first = run();
    const std::vector<Vec2> second = run();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, second[i].x);
        EXPECT_FLOAT_EQ(first[i].y, second[i].y);
        // The flattest, slowest launch is 80 a second at 60 degrees, about 69 upwards. Ten frames
        // of gravity take off about 33, so even that particle is still rising.
        EXPECT_GT(first[i].y, 0.0f);  // thrown upwards at 80..120 per second
    }
}

TEST(ParticleConfigParse, ReadsKeysDerivesTheRateAndRejectsBadValues) {
    auto parse = [](const std::vector<std::pair<std::string, std::string>>& entries, ParticleConfig& out,
                    std::string& error) {
        Value v;
        // Both stages report through the same error string, so a caller cannot tell a broken plist
        // from a bad config except by its text.
        if (!PlistReader::parse(particlePlist(entries), v, error)) return false;
        return ParticleSystem::parseConfig(v, out, error);
    };
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(parse(burstEntries(), c, error)) << error;
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.gravity.y, -200);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0);
    EXPECT_EQ(c.textureFileName, "spark.png");

    // Parses into the config already filled by the burst, so the defaults expected below also show
    // that the earlier duration of 0.5 and finish size of 2 do not linger.
    ASSERT_TRUE(parse({{"maxParticles", "30"}, {"particleLifespan", "1.5"}}, c, error)) << error;
    EXPECT_FLOAT_EQ(c.emissionRate, 20);  // 30 particles over a 1.5 s life
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.finishSize, -1);

    // The reasons are fragments looked up inside the message, so the wording around them may
    // change. A duration of -3 is refused although -1 is the value for endless emission.
    struct Bad {
        std::vector<std::pair<std::string, std::string>> entries;
        const char* reason;
    } bad[] = {
        {{{"particleLifespan", "1"}}, "missing maxParticles"},
        {{{"maxParticles", "10"}}, "missing particleLifespan"},
        {{{"maxParticles", "99999999"}, {"particleLifespan", "1"}}, "maxParticles out of range"},
        {{{"maxParticles", "-1"}, {"particleLifespan", "1"}}, "maxParticles out of range"},
        {{{"maxParticles", "10"}, {"particleLifespan", "-2"}}, "negative particleLifespan"},
        {{{"maxParticles", "10"}, {"particleLifespan", "1"}, {"duration", "-3"}}, "duration"},
        {{{"maxParticles", "10"}, {"particleLifespan", "1"}, {"speed", "<array/>"}}, "speed is not a number"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(parse(b.entries, c, error)) << b.reason;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

TEST_F(ParticleSystemTest, BadFileIsLoggedAndTheEmptySystemRemovesItself) {
    dir_.write("broken.plist", particlePlist({{"particleLifespan", "1"}}));
    // One file exists but lacks a required key, the other does not exist. Either way the caller
    // gets a usable, empty system instead of null, and the log names the file.
    for (const char* file : {"broken.plist", "nowhere.plist"}) {
        ParticleSystem* ps = ParticleSystem::create(file);
        ASSERT_NE(ps, nullptr);
        RefPtr<ParticleSystem> keep(ps);  // still readable after it removes itself
        ps->setAutoRemoveOnFinish(true);
        scene_->addChild(ps);
        stepFrames(2);
        EXPECT_EQ(ps->getParent(), nullptr) << file;
        EXPECT_TRUE(logContains(file)) << file;
    }
    EXPECT_TRUE(logContains("missing maxParticles"));
}

}  // namespace
