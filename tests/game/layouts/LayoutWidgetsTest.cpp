/*
 * Reads the game's layout files and checks that they hold what the screens rely on. A table of
 * file, path and kind drives the broad test, which builds each layout, follows the path and checks
 * the node's class. The other tests look closer at single layouts: tags, the level map's
 * measurements, and the timelines of the shop and the wheel. Nodes and timelines come from
 * LayoutReader and are not kept alive by themselves across a step, so a test either uses them
 * before stepping, attaches them to a scene or retains them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "meta/LevelScene.h"
#include "support/GameFixture.h"

using engine::Node;
using namespace engine::ui;

namespace {

// The class a path must lead to. Any asks only that the node exists.
enum class Kind { Any, Button, Label, Sprite, Image, Bar, Scroll, Text };

// Both pointers are borrowed: they refer to literals or to the strings widgetTable keeps, so an
// entry must not outlive those.
struct WidgetPath {
    const char* file;
    const char* path;  // direct children from the layout's root, '/' between names
    Kind kind;
};

// Uses dynamic_cast, so a subclass of the wanted class passes too. Any returns true even for null,
// which is why the caller has to check for null first.
bool hasKind(Node* n, Kind k) {
    switch (k) {
        case Kind::Any:
            return true;
        case Kind::Button:
            return dynamic_cast<Button*>(n) != nullptr;
        case Kind::Label:
            return dynamic_cast<engine::Label*>(n) != nullptr;
        case Kind::Sprite:
            return dynamic_cast<engine::Sprite*>(n) != nullptr;
        case Kind::Image:
            return dynamic_cast<ImageView*>(n) != nullptr;
        case Kind::Bar:
            return dynamic_cast<LoadingBar*>(n) != nullptr;
        case Kind::Scroll:
            return dynamic_cast<ScrollView*>(n) != nullptr;
        case Kind::Text:
            return dynamic_cast<Text*>(n) != nullptr;
    }
    // Reached only by a value outside the enum; each named kind returns inside the switch.
    return false;
}

// Every widget the game's screens look up, by file.
std::vector<WidgetPath> widgetTable() {
    // The same name can be a different kind in another file: jewel1 is a Sprite in TargetShow.csb
    // but an Image in Success.csb below. The kind therefore belongs to the file and path together.
    std::vector<WidgetPath> t = {
        {"MenuScene.csb", "Button_2", Kind::Button},
        {"MenuScene.csb", "Button_2_Copy_0", Kind::Button},
        {"MenuScene.csb", "Button_6", Kind::Button},
        {"MenuScene.csb", "Button_2_Copy_1", Kind::Button},
        {"MenuScene.csb", "Button_2_Copy", Kind::Button},
        {"PandaBtn.csb", "Panel_1/Button_1", Kind::Button},
        {"LevelScene.csb", "ScrollView_1", Kind::Scroll},
        {"LevelScene.csb", "Button_1", Kind::Button},
        {"LevelScene.csb", "Button_2", Kind::Button},
        {"LevelScene.csb", "Button_3", Kind::Button},
        {"LevelScene.csb", "Button_4", Kind::Button},
        {"LevelTop.csb", "BitmapFontLabel_1", Kind::Label},
        {"LevelTop.csb", "BitmapFontLabel_2", Kind::Label},
        {"LevelTop.csb", "BitmapFontLabel_3", Kind::Label},
        {"LevelTop.csb", "lv_full", Kind::Any},
        {"LevelTop.csb", "Button_1", Kind::Button},
        {"LevelTop.csb", "Button_2", Kind::Button},
        {"Target.csb", "Panel_1/BitmapFontLabel_1", Kind::Label},
        {"Target.csb", "Panel_1/BitmapFontLabel_2", Kind::Label},
        {"Target.csb", "Panel_1/BitmapFontLabel_3", Kind::Label},
        {"Target.csb", "Panel_1/star_s", Kind::Sprite},
        {"Target.csb", "Panel_1/time", Kind::Any},
        {"Target.csb", "Panel_1/Button_1", Kind::Button},
        {"Target.csb", "Panel_1/Button_2", Kind::Button},
        {"TargetShow.csb", "ts_bg", Kind::Any},
        {"TargetShow.csb", "BitmapFontLabel_2", Kind::Label},
        {"TargetShow.csb", "jewel1", Kind::Sprite},
        {"TargetShow.csb", "ts_collect", Kind::Sprite},
        {"PlayTop.csb", "bg_target", Kind::Any},
        {"PlayTop.csb", "bg_target/BitmapFontLabel_4", Kind::Label},
        {"PlayTop.csb", "BitmapFontLabel_1", Kind::Label},
        {"PlayTop.csb", "BitmapFontLabel_2", Kind::Label},
        {"PlayTop.csb", "BitmapFontLabel_3", Kind::Label},
        {"PlayTop.csb", "star_s", Kind::Sprite},
        {"PlayTop.csb", "LoadingBar_1", Kind::Bar},
        {"PlayTop.csb", "BitmapFontLabel_18", Kind::Label},
        {"PlayTop.csb", "bg_gold", Kind::Any},
        {"PlayDown.csb", "LoadingBar_2", Kind::Bar},
        {"PlayDown.csb", "BitmapFontLabel_22", Kind::Label},
        {"PlayDown.csb", "eff_changecolor2", Kind::Any},
        {"PlayDown.csb", "eff_lightning2", Kind::Any},
        {"PlayDown.csb", "eff_fireball2", Kind::Any},
        {"PlayDown.csb", "colorfont", Kind::Label},
        {"PlayDown.csb", "lightfont", Kind::Label},
        {"PlayDown.csb", "firefont", Kind::Label},
        {"PlayDown.csb", "bg_gold_1", Kind::Any},
        {"PlayDown.csb", "bg_gold_2", Kind::Any},
        {"PlayDown.csb", "bg_gold_3", Kind::Any},
        {"Fuhuo.csb", "Panel_1/fh_", Kind::Sprite},
        {"Fuhuo.csb", "Panel_1/point", Kind::Sprite},
        {"Fuhuo.csb", "Panel_1/BitmapFontLabel_1", Kind::Label},
        {"Fuhuo.csb", "Panel_1/fh_6", Kind::Any},
        {"Fuhuo.csb", "Panel_1/time", Kind::Any},
        {"Fuhuo.csb", "Panel_1/BitmapFontLabel_2", Kind::Label},
        {"Fuhuo.csb", "Panel_1/fh__Copy", Kind::Sprite},
        {"Fuhuo.csb", "Panel_1/fh_6_Copy", Kind::Any},
        {"Fuhuo.csb", "Panel_1/Button_8", Kind::Button},
        {"Fuhuo.csb", "Panel_1/Button_7", Kind::Button},
        {"Lives.csb", "Panel_1/lives_guang", Kind::Any},
        {"Lives.csb", "Panel_1/Button_1", Kind::Button},
        {"Lives.csb", "Panel_1/Button_2", Kind::Button},
        {"Shop.csb", "Panel_1/Button_2", Kind::Button},
        {"Shop.csb", "Panel_1/Button_3", Kind::Button},
        {"Shop.csb", "Panel_1/Button_3_Copy", Kind::Button},
        {"Shop.csb", "Panel_1/Button_3_Copy_0", Kind::Button},
        {"Shop.csb", "Panel_1/Button_3_Copy_1", Kind::Button},
        {"pan.csb", "btn_spin", Kind::Any},
        {"pan.csb", "btn_close", Kind::Any},
        {"pan.csb", "txt_prompt", Kind::Text},
        {"Reward.csb", "bg_qiandao", Kind::Any},
        {"Reward.csb", "bg_qiandao/rw_panda", Kind::Any},
        {"Reward.csb", "bg_qiandao/Button_2", Kind::Button},
        {"BoxShow.csb", "goods", Kind::Sprite},
        {"Rate.csb", "Button_1", Kind::Button},
        {"Rate.csb", "Button_2", Kind::Button},
        {"Pause.csb", "Panel_1/quit", Kind::Button},
        {"Pause.csb", "Panel_1/retry", Kind::Button},
        {"Pause.csb", "Panel_1/resume", Kind::Button},
        {"Pause.csb", "Panel_1/sound", Kind::Button},
        {"Pause.csb", "Panel_1/music", Kind::Button},
        {"showgoods.csb", "goods", Kind::Sprite},
        {"Leaf.csb", "", Kind::Any},
        {"Shan.csb", "", Kind::Any},
    };
    // Paths built in loops are kept here so the table can point at them.
    static std::vector<std::string> owned;
    // Starts afresh on each call, which also ends the life of the paths in a table returned
    // earlier. Only the latest table may be used.
    owned.clear();
    // The entries point into these strings, and growing the vector would move them and leave the
    // pointers dangling. The loops below add 81 paths, well within 200; raise the number before
    // adding more than it holds.
    owned.reserve(200);
    // Stores the path first and then points the entry at the stored copy, because the string
    // passed in is usually a temporary that is gone after the call.
    auto add = [&](const char* file, const std::string& path, Kind k) {
        owned.push_back(path);
        t.push_back({file, owned.back().c_str(), k});
    };
    // Both end dialogs share these three labels, so the nested loops add six entries.
    for (const char* file : {"Failed.csb", "Success.csb"})
        for (const char* name : {"levelfont", "bestfont", "scorefont"})
            add(file, std::string("Panel_1/") + name, Kind::Label);
    for (const char* name : {"targetfont", "timefont"}) add("Failed.csb", std::string("Panel_1/") + name, Kind::Label);
    for (const char* name : {"retry", "close"}) add("Failed.csb", std::string("Panel_1/") + name, Kind::Button);
    for (const char* name : {"fh_4", "fh_xj", "fh_6", "fh_4_Copy", "fh_xj_Copy", "fh_6_Copy"})
        add("Failed.csb", std::string("Panel_1/") + name, Kind::Sprite);
    for (const char* name : {"goldfont", "num1", "num2", "num3", "num4", "num5"})
        add("Success.csb", std::string("Panel_1/") + name, Kind::Label);
    for (const char* name : {"star1", "star2", "star3", "jewel1", "jewel2", "jewel3", "jewel4", "jewel5"})
        add("Success.csb", std::string("Panel_1/") + name, Kind::Image);
    for (const char* name : {"Button_7", "Button_7_Copy", "Button_7_Copy_0", "share"})
        add("Success.csb", std::string("Panel_1/") + name, Kind::Button);
    // Covers rw1 to rw27, both ends included.
    for (int d = 1; d <= 27; ++d) add("Reward.csb", "bg_qiandao/rw" + std::to_string(d), Kind::Sprite);
    // One place for each of the twenty levels in a map block, level_1 to level_20. The map test
    // below checks where they stand.
    for (int k = 1; k <= 20; ++k) add("LevelScene.csb", "ScrollView_1/level_" + std::to_string(k), Kind::Any);
    return t;
}

}  // namespace

// Adds nothing to the fixture; it only gives these tests their own suite name.
class LayoutWidgetsTest : public testing_support::GameFixture {};

// A missing layout or widget ends the test at that row, since nothing after it could be checked,
// while a wrong kind is noted and the remaining rows still run.
TEST_F(LayoutWidgetsTest, EveryWidgetTheScreensLookUpIsThere) {
    for (const WidgetPath& w : widgetTable()) {
        SCOPED_TRACE(std::string(w.file) + " " + w.path);
        // The layout is read anew for each row, so no row depends on what an earlier one did to
        // the tree.
        Node* root = LayoutReader::createNode(w.file);
        ASSERT_GT(root->getChildrenCount(), 0u) << "layout did not load";
        Node* n = LayoutHelper::findByPath(root, w.path);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(hasKind(n, w.kind));
    }
    // Checked once after the loop, so it covers the messages logged while reading every file in
    // the table.
    EXPECT_FALSE(logContains("layout '"));
}

// The table above knows names only, so the tags are checked here. Just their presence counts, not
// the kind of node.
TEST_F(LayoutWidgetsTest, TargetStarsCarryTheirTags) {
    Node* panel = LayoutReader::createNode("Target.csb")->getChildByName("Panel_1");
    for (int tag : {37, 38, 39}) EXPECT_NE(panel->getChildByTag(tag), nullptr) << tag;
}

TEST_F(LayoutWidgetsTest, LevelMapContentIsABlockPerTwentyLevelsAndPlacesFitOneBlock) {
    Node* root = LayoutReader::createNode("LevelScene.csb");
    auto* view = dynamic_cast<ScrollView*>(root->getChildByName("ScrollView_1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize().height, 1280.0f);
    // The view shows 1280 units at a time, while the scrolled content has to be as tall as all the
    // blocks stacked.
    EXPECT_EQ(view->getInnerContainerSize().height, LevelScene::kBlockCount * LevelScene::kBlockHeight);
    for (int k = 1; k <= LevelScene::kLevelsPerBlock; ++k) {
        Node* place = view->getChildByName("level_" + std::to_string(k));
        ASSERT_NE(place, nullptr);
        EXPECT_GE(place->getPositionY(), 0.0f);
        // A place must begin at or above the block's lower edge and leave more than 120 units
        // below the upper one, or it would run into the next block when the blocks are stacked.
        EXPECT_LT(place->getPositionY() + 120.0f, LevelScene::kBlockHeight);
    }
}

TEST_F(LayoutWidgetsTest, ShopTimelineHoldsTheIntroAndTheLoopRange) {
    auto* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    stepFrames(1);
    Timeline* t = LayoutReader::createTimeline("Shop.csb");  // after the step: the pool drains then
    // The loop range set below ends at frame 150, so a shorter timeline could not play it.
    EXPECT_GE(t->getDuration(), 150);
    Node* root = LayoutReader::createNode("Shop.csb");
    // From here the scene holds the root, and the root its timeline, so both survive the steps
    // that follow.
    scene->addChild(root);
    root->runAction(t);
    // Plays frames 0 to 20 once, without looping.
    t->gotoFrameAndPlay(0, 20, false);
    bool looped = false;
    // The callback stays installed after the switch, so the flag makes sure that only the first
    // range's end starts the loop.
    t->setLastFrameCallFunc([&] {
        if (!looped) t->gotoFrameAndPlay(30, 150, true);
        looped = true;
    });
    // One timeline frame per step: the twentieth reaches the end of the first range, and the
    // callback jumps to 30 within that same step. That is why the current frame is exactly 30 and
    // not 20 or 31.
    stepFrames(20);
    EXPECT_TRUE(looped);
    EXPECT_EQ(t->getCurrentFrame(), 30);
    // At the loop's first frame the panel must already stand at full size, so the loop does not
    // start from a half-grown panel.
    EXPECT_FLOAT_EQ(root->getChildByName("Panel_1")->getScale(), 1.0f);
}

TEST_F(LayoutWidgetsTest, WheelTurnsOnceOverFortyFramesFivePerPrize) {
    Node* root = LayoutReader::createNode("pan.csb");
    // No scene holds this root, so the test keeps it alive itself; the release at the end pairs
    // with this.
    root->retain();
    Timeline* t = LayoutReader::createTimeline("pan.csb");
    EXPECT_EQ(t->getDuration(), 40);
    root->runAction(t);
    Node* wheel = root->getChildByName("wheel");
    ASSERT_NE(wheel, nullptr);
    for (int f = 0; f < 40; ++f) {
        // Sets the pose of a frame directly, so the wheel can be checked without stepping time.
        t->gotoFrameAndPause(f);
        // The prize under the top pointer: the wheel's art puts prize k at (k - 1) * 45 degrees.
        const int prize = static_cast<int>(wheel->getRotation() / 45.0f) + 1;
        EXPECT_EQ(prize, f / 5 + 1) << "frame " << f;
    }
    // Kept out of the loop because the formula would give a ninth prize here. The last frame is
    // the completed turn, which looks the same as frame 0.
    t->gotoFrameAndPause(40);
    EXPECT_FLOAT_EQ(wheel->getRotation(), 360.0f);
    // The timeline is taken off before the root is given up. The wheel belongs to that tree and
    // must not be used after the release.
    root->stopAllActions();
    root->release();
}
