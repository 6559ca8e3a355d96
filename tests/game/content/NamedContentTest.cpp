// Every sound, picture, sprite frame, particle file, layout, map, font and armature the game
// names is in its data. Two ways, each catching what the other cannot: every file name the game's
// code spells out (so a typo in a sound's name fails here even if no test plays that sound), and
// a recording run over the start-up, played levels and every screen, with random touches, in
// which nothing the game plays or shows may be missing (names built at run time included).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/BotLevelRun.h"
#include "desktop/MonkeyRunner.h"
#include "desktop/SceneLauncher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The code without its comments, so names in comments are not taken for names the code uses.
std::string withoutComments(const std::string& source) {
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(source, comments, " ");
}

struct NamedFile {
    std::string name;
    std::string where;  // the source file that names it
};

// The game's sources (.cpp and .h under Classes/), each without its comments, by relative path.
std::vector<std::pair<std::string, std::string>> gameSources() {
    std::vector<std::pair<std::string, std::string>> sources;
    const fs::path classes = fs::path(QUORVEL_SOURCE_DIR) / "Classes";
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources.emplace_back(fs::relative(entry.path(), classes).generic_string(), withoutComments(text.str()));
    }
    return sources;
}

// Every whole file name in a string literal of the game's code. Pieces of names put together at
// run time ("jewel" + n + ".png", "%d.png") are left to the recording run.
std::vector<NamedFile> fileNamesInTheCode() {
    static const std::regex literal(R"re("([^"\\\n]*)")re");
    static const std::regex fileName(
        R"(^[A-Za-z0-9_][A-Za-z0-9_/.\-]*\.(mp3|wav|png|jpg|plist|csb|ExportJson|tmx|fnt|xml)$)");
    std::vector<NamedFile> named;
    for (const auto& [where, code] : gameSources()) {
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            if (std::regex_match(name, fileName)) named.push_back({name, where});
        }
    }
    return named;
}

// Fills the sprite-frame cache from every sheet in the data (a frame list beside a picture of the
// same name).
void loadEverySheet() {
    std::set<std::string> sheets;
    for (const std::string& root : testing_support::HeadlessContext::resourceFolders()) {
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& p = entry.path();
            if (p.extension() == ".plist" && fs::exists(fs::path(p).replace_extension(".png")))
                sheets.insert(fs::relative(p, root).generic_string());
        }
    }
    for (const std::string& sheet : sheets) SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

bool isSound(const std::string& name) {
    return name.size() > 4 &&
           (name.compare(name.size() - 4, 4, ".mp3") == 0 || name.compare(name.size() - 4, 4, ".wav") == 0);
}
bool isPicture(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0; }

// Log lines by which the engine's readers and the game's screens say that something named is not
// there: a file, a frame, a widget a layout lacks ("no widget", the dialogs' "no button"), a map's
// object group, a level's goals, an animation.
const char* const kMissingMarks[] = {
    "no sprite frame named", "cannot load picture", "file not found", "no armature named",   "cannot use",
    "background load of",    "no widget",           "no button",      "has no object group", "but none named",
    "has no element",        "missing or empty",    "not valid XML",  "has no animation",    "cannot be built",
    "could not be built",    "lacks fields",        "no play scene",  "could not be loaded", "cannot be read",
};

class NamedContentTest : public testing_support::GameFixture {};

TEST_F(NamedContentTest, EveryFileTheCodeNamesIsInTheData) {
    loadEverySheet();
    const std::vector<NamedFile> named = fileNamesInTheCode();
    ASSERT_GT(named.size(), 100u) << "the scan of the code found almost nothing";
    int sounds = 0;
    for (const NamedFile& n : named) {
        const bool file = FileUtils::instance().isFileExist(n.name);
        // A picture name is a file or a frame of a sheet (the code loads both kinds by name).
        const bool frame = isPicture(n.name) && SpriteFrameCache::instance().hasSpriteFrame(n.name);
        EXPECT_TRUE(file || frame) << n.where << " names \"" << n.name << "\", which is not in the data";
        sounds += isSound(n.name) ? 1 : 0;
    }
    EXPECT_GE(sounds, 20) << "the scan missed the sound names";
}

// An effect played straight through the engine would ignore the player's sound switch; the game
// plays every effect through SoundEffect (a level through its own playEffect, which uses it).
TEST_F(NamedContentTest, EveryEffectGoesThroughTheSoundSwitch) {
    const std::vector<std::pair<std::string, std::string>> sources = gameSources();
    ASSERT_GT(sources.size(), 50u) << "the scan of the code found almost nothing";
    for (const auto& [where, code] : sources) {
        if (where == "app/SoundEffect.cpp") continue;
        EXPECT_EQ(code.find("AudioEngine::playEffect"), std::string::npos)
            << where << " plays an effect past the sound switch: use SoundEffect::play";
    }
}

// The start-up, three levels played by the bot (won and lost), then every screen the program can
// open directly, each with a few seconds of random touches and back keys.
TEST_F(NamedContentTest, NothingPlayedOrShownOverARunOfEveryScreenIsMissing) {
    {
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        BotLevelRun::finishLoading();
        for (int level : {1, 4, 31}) BotLevelRun::play(level, 1, 60L * 60L * 3L);
    }
    std::stringstream names(SceneLauncher::sceneNames());
    std::string scene;
    while (std::getline(names, scene, ',')) {
        while (!scene.empty() && scene.front() == ' ') scene.erase(scene.begin());
        Director::instance().reset();
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching()) << scene;
        SceneLauncher::Options options;
        options.scene = scene;
        SceneLauncher launcher(options);
        launcher.install();
        BotLevelRun::finishLoading();
        MonkeyRunner::Options monkey;
        monkey.frames = 600;
        monkey.seed = 7;
        MonkeyRunner::monkey(monkey);
    }

    std::set<std::string> played;
    for (const auto& call : audio().calls)
        if (!call.path.empty()) played.insert(call.path);
    EXPECT_GE(played.size(), 15u) << "the run played too little to tell";
    for (const std::string& sound : played)
        EXPECT_TRUE(FileUtils::instance().isFileExist(sound))
            << "the game played \"" << sound << "\", which is not in the data";
    for (const std::string& line : logLines())
        for (const char* mark : kMissingMarks) EXPECT_EQ(line.find(mark), std::string::npos) << line;
}

}  // namespace
