// Every data file the game ships, read by the engine's own readers: sheets, particles, layouts
// with their timelines, fonts and armatures load with no complaint in the log, and labels in the
// real fonts are as wide as the font's glyphs say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/BitmapFont.h"
#include "engine/io/PlistReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureAnimation.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The order counts: readShipped takes the first root that has the file, so the build's resources
// win over the committed ones when both hold the same path.
std::vector<std::string> resourceRoots() {
    return {QUORVEL_RESOURCES_DIR, std::string(QUORVEL_SOURCE_DIR) + "/Resources"};
}

// Relative paths of the shipped files with this extension, from the build's resources and the
// committed ones (layouts live in the source tree), without duplicates.
std::vector<std::string> shippedFiles(const std::string& extension) {
    // A set, so a path present under both roots is listed once, and the result comes out sorted,
    // which makes the tests visit files in the same order on every run.
    std::set<std::string> found;
    for (const std::string& root : resourceRoots()) {
        // The directory iterator throws on a missing directory, so a root that does not exist is
        // passed over instead.
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // The extension is compared with its dot and its exact case: ".plist" matches, "plist"
            // or ".PLIST" does not.
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                // Paths are kept relative to their root and with forward slashes, the form in
                // which the tests hand them to the engine's readers and to readShipped.
                found.insert(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    return {found.begin(), found.end()};
}

// Reads the raw bytes of a file without the engine, for tests that call a parser directly. A file
// found under neither root gives an empty string and no failure here, so callers have to check
// what the parser makes of it.
std::string readShipped(const std::string& relative) {
    for (const std::string& root : resourceRoots()) {
        std::ifstream in(root + "/" + relative, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return {};
}

// Puts each log line on its own indented line, so the complaints stand below the file name in a
// failure message. No lines give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    return all;
}

// The frame, armature and font caches are shared by the whole process, so they are emptied both
// before and after each test. Otherwise a file could seem to load only because an earlier test had
// left its frames behind.
class ShippedContent : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SpriteFrameCache::instance().removeAll();
        ArmatureDataManager::instance().removeAll();
        BitmapFont::purgeCache();
        scene_ = Scene::create();
        // The scene is made current and stepped once before the test body, so nodes are added to a
        // scene that has already been through a frame.
        Director::instance().runWithScene(scene_);
        stepFrames(1);
    }
    void TearDown() override {
        SpriteFrameCache::instance().removeAll();
        ArmatureDataManager::instance().removeAll();
        BitmapFont::purgeCache();
        GameFixture::TearDown();
    }

    // Sheets are the plists with a "frames" dictionary; the others describe particles.
    void loadEverySheet() {
        // The ASSERT leaves only this helper: an unreadable plist is recorded as a failure, the
        // remaining sheets are not loaded, and the calling test goes on.
        for (const std::string& plist : shippedFiles(".plist")) {
            Value root;
            ASSERT_TRUE(PlistReader::readFile(plist, root)) << plist;
            if (root.isDictionary() && root.asDictionary().count("frames")) {
                EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist)) << plist;
            }
        }
    }

    // Created afresh in SetUp and handed to the Director; the fixture never deletes it. Tests hang
    // the nodes they want stepped below it.
    Scene* scene_ = nullptr;
};

// The other tests loop over shippedFiles and would pass without checking anything if the list were
// empty. These minimums catch that. They are lower bounds, so adding files needs no change here,
// while removing some may.
TEST_F(ShippedContent, EveryFileIsFound) {
    struct Case {
        const char* extension;
        std::size_t atLeast;
    } cases[] = {{".csb", 21}, {".plist", 20}, {".fnt", 4}, {".ExportJson", 2}};
    for (const Case& c : cases) EXPECT_GE(shippedFiles(c.extension).size(), c.atLeast) << c.extension;
}

TEST_F(ShippedContent, SheetsAndParticlesLoadWithoutComplaint) {
    for (const std::string& plist : shippedFiles(".plist")) {
        // Cleared for each file, so that a complaint found at the end of the turn belongs to this
        // plist and not to an earlier one.
        Log::clearCaptured();
        Value root;
        ASSERT_TRUE(PlistReader::readFile(plist, root)) << plist;
        ASSERT_TRUE(root.isDictionary()) << plist;
        if (root.asDictionary().count("frames")) {
            EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist)) << plist;
        } else {
            ParticleConfig config;
            std::string error;
            // Parsing the configuration separately gives an error text to show. The create call
            // below then takes the same file by its path, as a caller with only a name would.
            EXPECT_TRUE(ParticleSystem::parseConfig(root, config, error)) << plist << ": " << error;
            ParticleSystem* system = ParticleSystem::create(plist);
            ASSERT_NE(system, nullptr) << plist;
            scene_->addChild(system);
            // Particles appear over time, so the system gets ten frames in the scene before its
            // count is read, and it is counted before it is removed.
            stepFrames(10);
            EXPECT_GT(system->getParticleCount(), 0u) << plist << " emits nothing";
            system->removeFromParent();
        }
        // Checked after the frames have run, so complaints made while a system is emitting count
        // as well as those made while loading.
        EXPECT_TRUE(logLines().empty()) << plist << ":" << joined(logLines());
    }
}

TEST_F(ShippedContent, LayoutsAndTheirTimelinesLoadWithoutComplaint) {
    // Layouts can name pictures that live in sheets, so the sheets have to be in the frame cache
    // before the first layout is built.
    loadEverySheet();
    for (const std::string& file : shippedFiles(".csb")) {
        Log::clearCaptured();
        Node* root = ui::LayoutReader::createNode(file);
        ASSERT_NE(root, nullptr) << file;
        EXPECT_FALSE(root->getChildren().empty()) << file << " has an empty tree";
        ui::Timeline* timeline = ui::LayoutReader::createTimeline(file);
        ASSERT_NE(timeline, nullptr) << file;
        // Shown for a moment, so that every picture and frame it names is asked for.
        scene_->addChild(root);
        // The timeline is attached to the root, already in the scene, and then started at frame 0,
        // so the three steps below run the layout together with its animation.
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        stepFrames(3);
        // Taken out again so that the next layout is stepped alone and its log holds only its own
        // complaints.
        root->removeFromParent();
        EXPECT_TRUE(logLines().empty()) << file << ":" << joined(logLines());
    }
}

TEST_F(ShippedContent, FontsLoadWithEveryPageAndPrintableCharacter) {
    for (const std::string& fnt : shippedFiles(".fnt")) {
        Log::clearCaptured();
        BitmapFont* font = BitmapFont::load(fnt);
        ASSERT_NE(font, nullptr) << fnt << ":" << joined(logLines());
        // Each page named in the font's data must have a texture, since glyphs on a missing page
        // could not be drawn.
        for (std::size_t page = 0; page < font->data().pageFiles.size(); ++page) {
            EXPECT_NE(font->pageTexture(static_cast<int>(page)), nullptr) << fnt << " page " << page;
        }
        // The ten digits are the only characters required of each font. A font without letters
        // passes, and widthFromFontData skips characters that have no glyph.
        for (uint32_t c = '0'; c <= '9'; ++c) EXPECT_NE(font->glyph(c), nullptr) << fnt << " digit " << char(c);
        EXPECT_TRUE(logLines().empty()) << fnt << ":" << joined(logLines());
    }
}

// The width the font's own numbers give a one-line text: the advances with their kerning.
float widthFromFontData(const BitmapFontData& font, const std::string& text) {
    float width = 0;
    // Zero means that no glyph has been placed yet, so the first one gets no kerning. With
    // advances 10 and 12 and a kerning of -1 for the pair, the width is 10 - 1 + 12 = 21.
    uint32_t previous = 0;
    // Read as unsigned, because a byte above 127 in a signed char would turn into a huge number
    // when used as a glyph key.
    for (unsigned char ch : text) {
        auto glyph = font.glyphs.find(ch);
        // A character without a glyph adds no width and leaves the previous one in place, so the
        // glyphs on either side of the gap are kerned as neighbours.
        if (glyph == font.glyphs.end()) continue;
        auto kern = font.kernings.find({previous, ch});
        if (previous && kern != font.kernings.end()) width += kern->second;
        width += glyph->second.xAdvance;
        previous = ch;
    }
    return width;
}

// Compares two routes to the same size: the label's own layout, and a sum made here from the font
// file parsed separately. A change to how labels advance, kern or skip glyphs must be matched in
// widthFromFontData.
TEST_F(ShippedContent, LabelsInTheRealFontsAreSizedByTheirGlyphs) {
    const char* texts[] = {"1", "*300", "Level 12", "0123456789"};
    for (const std::string& fnt : shippedFiles(".fnt")) {
        BitmapFontData data;
        std::string error;
        ASSERT_TRUE(BitmapFont::parse(readShipped(fnt), data, error)) << fnt << ": " << error;
        ASSERT_GT(data.lineHeight, 0) << fnt;
        float previousWidth = 0;
        for (const char* text : texts) {
            Label* label = Label::createWithBMFont(fnt, text);
            ASSERT_TRUE(label->hasFont()) << fnt;
            const Size size = label->getContentSize();
            EXPECT_NEAR(size.width, widthFromFontData(data, text), 0.5f) << fnt << " \"" << text << '"';
            EXPECT_FLOAT_EQ(size.height, data.lineHeight) << fnt << " \"" << text << '"';
            EXPECT_GT(size.width, 0) << fnt << " \"" << text << '"';
            // Despite its name this holds the widest of the texts so far. It includes "1" itself,
            // so the strict comparison after the loop passes only if some longer text came out
            // wider.
            previousWidth = std::max(previousWidth, size.width);
        }
        // Two lines must be exactly two line heights tall, with no extra spacing: a line height of
        // 40 gives 80.
        Label* twoLines = Label::createWithBMFont(fnt, "12\n3");
        EXPECT_FLOAT_EQ(twoLines->getContentSize().height, 2 * data.lineHeight) << fnt;
        EXPECT_GT(previousWidth, Label::createWithBMFont(fnt, "1")->getContentSize().width) << fnt;
    }
}

TEST_F(ShippedContent, ArmaturesPlayEveryAnimationOnTheirOwnFrames) {
    for (const std::string& file : shippedFiles(".ExportJson")) {
        Log::clearCaptured();
        // The file is parsed here to learn which armatures and animations to expect, then loaded
        // again through the manager, which is what Armature::create looks names up in.
        ArmatureFileData parsed;
        std::string error;
        ASSERT_TRUE(ArmatureDataManager::parse(readShipped(file), parsed, error)) << file << ": " << error;
        ASSERT_FALSE(parsed.armatures.empty()) << file;
        ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo(file)) << file << ":" << joined(logLines());
        for (const ArmatureData& data : parsed.armatures) {
            Armature* armature = Armature::create(data.name);
            ASSERT_NE(armature, nullptr) << data.name;
            // The counts must agree before the loop, because its index runs over the parsed list
            // and is passed to playWithIndex.
            ASSERT_EQ(armature->getAnimation()->getAnimationCount(), static_cast<int>(data.animations.size()))
                << data.name;
            scene_->addChild(armature);
            for (std::size_t i = 0; i < data.animations.size(); ++i) {
                // This test does not call loadEverySheet and SetUp emptied the frame cache, so the
                // frames can be present only if loading the armature brought them in.
                for (const std::string& frame : data.animations[i].frames) {
                    EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame(frame))
                        << data.name << " #" << i << ": " << frame;
                }
                armature->getAnimation()->playWithIndex(static_cast<int>(i));
                // Each animation gets thirty frames in the scene before the next one replaces it,
                // so complaints made during play reach the log check below.
                stepFrames(30);
            }
            armature->removeFromParent();
        }
        EXPECT_TRUE(logLines().empty()) << file << ":" << joined(logLines());
    }
}

}  // namespace
