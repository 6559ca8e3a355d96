// PlayTestSupport.h -- shared set-up for the play scene tests: hand-made tile maps in a temp
// folder first on the search path, level-information strings, and hand-built chains.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/LevelTables.h"
#include "play/PlayScene.h"
#include "play/PlaySetUp.h"
#include "support/GameFixture.h"

namespace play_test {

// "number#score#time#jewels#kind#bunches#rollin#total"
inline std::string levelInfo(int number, int score, int time, int jewels, int kind, int bunches, int rollin,
                             int total) {
    return std::to_string(number) + "#" + std::to_string(score) + "#" + std::to_string(time) + "#" +
           std::to_string(jewels) + "#" + std::to_string(kind) + "#" + std::to_string(bunches) + "#" +
           std::to_string(rollin) + "#" + std::to_string(total);
}

// A Tiled map with the groups "pathway" and "shooter"; points in design units (y up).
inline std::string tileMap(const std::vector<engine::Vec2>& path, const std::vector<engine::Vec2>& shooters) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" width=\"25\" height=\"40\" tilewidth=\"32\" "
        "tileheight=\"32\">\n";
    auto group = [&xml](const std::string& name, const std::string& prefix, const std::vector<engine::Vec2>& pts) {
        xml += " <objectgroup name=\"" + name + "\">\n";
        for (size_t i = 0; i < pts.size(); ++i)
            xml += "  <object name=\"" + prefix + std::to_string(i + 1) + "\" x=\"" + std::to_string(pts[i].x) +
                   "\" y=\"" + std::to_string(1280.0f - pts[i].y) + "\"><point/></object>\n";
        xml += " </objectgroup>\n";
    };
    group("pathway", "", path);
    group("shooter", "shooter", shooters);
    xml += "</map>\n";
    return xml;
}

// A straight path along y = 100 from x = 10 to x = 790 (1560 dense points, 0.5 units apart),
// shooters at (400, 700) and (200, 700).
inline std::vector<engine::Vec2> straightPath() { return {{10, 100}, {790, 100}}; }
inline std::vector<engine::Vec2> twoShooters() { return {{400, 700}, {200, 700}}; }

class PlayFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::FileUtils::instance().addSearchPath(maps_.path(), true);
    }
    // The sheets of the balls, the display and the revive offer, for tests that reach them.
    static void loadPlaySheets() {
        for (const char* sheet : {"ball.plist", "play.plist", "fuhuo.plist", "pic.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    // Writes "Map/mapN.tmx" of the level index into the temp folder.
    void writeMap(int levelIndex, const std::vector<engine::Vec2>& path,
                  const std::vector<engine::Vec2>& shooters = twoShooters()) {
        engine::FileUtils::makeDirectories(maps_.path() + "/Map");
        maps_.write(LevelTables::mapFile(levelIndex), tileMap(path, shooters));
    }
    // Builds the level, runs its scene, and returns its layer (null when it cannot be built).
    PlayScene* startLevel(int levelIndex, const std::string& info) {
        engine::Scene* scene = PlayScene::createScene(levelIndex, info);
        if (!scene) return nullptr;
        engine::Director::instance().runWithScene(scene);
        return dynamic_cast<PlayScene*>(scene->getChildren().front());
    }
    // Steps until the target banner has gone and the intro runs (3.07 s; capped).
    bool passBanner(PlayScene* play) {
        return stepUntil([play] { return play->isScheduled(PlayScene::kBeginAnima); }, kBannerFrames);
    }
    static constexpr int kBannerFrames = 200;
    // A level on the straight path with the banner and the intro already over, but no chain yet.
    PlayScene* startStraightLevel(int levelIndex, const std::string& info) {
        writeMap(levelIndex, straightPath());
        PlayScene* play = startLevel(levelIndex, info);
        if (play) {
            EXPECT_TRUE(passBanner(play));
            play->startPlay();
        }
        return play;
    }
    // Replaces the chain by hand-made balls (head first) at the given positions and stops the
    // scene's own spawning, so a test sees only what it set up.
    void setChain(PlayScene* play, const std::vector<int>& colors, const std::vector<int>& positions) {
        play->unschedule(PlayScene::kBallRollIn);
        play->unschedule(PlayScene::kUpdateBall);
        PlaySetUp(*play).layChain(colors, positions);
    }
    // A touch on the line from the shooter to a board point, halfway: the same aim, clear of the
    // display's power-up buttons, which take touches along the bottom of the screen where the
    // straight test path runs.
    static engine::Vec2 aimTowards(const PlayScene* play, const engine::Vec2& target) {
        const engine::Vec2 at = play->getFlog()->getPosition();
        return at + (target - at) * 0.5f;
    }
    // Touching positions, head first, starting at head.
    static std::vector<int> touching(int head, int count, int spacing) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(head - i * spacing);
        return out;
    }
    static std::vector<int> colorsOf(const PlayScene* play) {
        std::vector<int> out;
        for (const auto& b : play->getBalls()) out.push_back(b->getBallColor());
        return out;
    }
    testing_support::TempDir maps_;
};

}  // namespace play_test
