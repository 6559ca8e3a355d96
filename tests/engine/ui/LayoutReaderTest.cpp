/*
 * Feeds layout documents to the layout reader and checks the node tree and the timeline that come
 * out, as well as what happens when a document is missing or wrong. One large JSON text serves the
 * tests of correct input, and short broken ones cover the refusals. The tests rely on one rule for
 * failures: the caller still gets a usable but empty object, and the log says which layout failed
 * and why. The last test covers the lookup helpers that game code would use on such a tree.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using namespace engine::ui;

namespace {

// Holds one node for each kind of property the tests look at. The same text carries the tree under
// "root" and the animation under "timeline", and two separate reader calls pick out one or the
// other. The names, sizes and numbers are repeated in the expectations below, so a change here
// needs a matching change there.
const char* kDialog = R"({
  "format": "quorvel-layout", "version": 1,
  "root": { "type": "node", "name": "root", "size": [800, 1280], "children": [
    { "type": "panel", "name": "Panel_1", "position": [400, 640], "anchor": [0.5, 0.5], "size": [800, 1280],
      "children": [
        { "type": "sprite", "name": "star", "tag": 37, "z": 3, "position": [10, 20], "scale": [2, 3],
          "rotation": 45, "opacity": 128, "visible": false, "color": [255, 0, 0], "frame": "none.png" },
        { "type": "button", "name": "Button_1", "position": [400, 300], "size": [200, 80],
          "normal": { "frame": "btn.png" }, "title": "Play" },
        { "type": "bmfont", "name": "BitmapFontLabel_1", "font": "font/white_font.fnt", "text": "12" },
        { "type": "text", "name": "txt", "text": "hello", "fontSize": 20 },
        { "type": "loadingbar", "name": "LoadingBar_1", "percent": 40 },
        { "type": "image", "name": "pct", "percentPosition": [0.25, 0.5], "percentSize": [0.5, 0.1] },
        { "type": "scrollview", "name": "ScrollView_1", "size": [800, 1280], "innerSize": [800, 3840],
          "children": [ { "type": "node", "name": "level_1", "position": [100, 200] } ] },
        { "type": "particle", "name": "smoke" }, { "type": "armature", "name": "panda" }
      ] } ] },
  "timeline": { "duration": 30, "tracks": [
    { "target": "Panel_1", "property": "opacity", "keys": [ { "frame": 0, "value": 0 }, { "frame": 10, "value": 200 } ] } ] }
})";

}  // namespace

class LayoutReaderTest : public UiTest {};

TEST_F(LayoutReaderTest, BuildsTheTreeWithNamesTypesAndProperties) {
    Node* root = LayoutReader::createNodeFromString(kDialog, "dialog.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), engine::Size(800, 1280));
    Node* panel = root->getChildByName("Panel_1");
    ASSERT_NE(panel, nullptr);
    // A "panel" entry becomes a Layout, while the root's plain "node" type gives a node without
    // widget behaviour.
    EXPECT_NE(dynamic_cast<Layout*>(panel), nullptr);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    // The typed lookup doubles as a check of the class built for the entry. The position, scale,
    // tag and order values all differ, so a mix-up between two fields, such as the scales 2 and 3,
    // would show.
    auto* star = panel->getChildByName<engine::Sprite>("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getTag(), 37);
    EXPECT_EQ(star->getLocalZOrder(), 3);
    EXPECT_EQ(star->getPosition(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(star->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(star->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(star->getRotation(), 45.0f);
    EXPECT_EQ(star->getOpacity(), 128);
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(star->getPictureName(), "none.png");
    EXPECT_EQ(panel->getChildByTag(37), star);

    auto* button = panel->getChildByName<Button>("Button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(200, 80));
    EXPECT_EQ(button->getTitleText(), "Play");
    EXPECT_EQ(button->getNormalPicture().name(), "btn.png");
    EXPECT_TRUE(button->isTouchEnabled());

    auto* label = panel->getChildByName<engine::Label>("BitmapFontLabel_1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12");
    auto* text = panel->getChildByName<Text>("txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 20.0f);
    // The document gives this text no size, so a width above zero has to come from the string and
    // its font size.
    EXPECT_GT(text->getContentSize().width, 0.0f);

    auto* bar = panel->getChildByName<LoadingBar>("LoadingBar_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.0f);

    auto* view = panel->getChildByName<ScrollView>("ScrollView_1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(800, 3840));
    ASSERT_NE(view->getChildByName("level_1"), nullptr);
    // A scroll view hands its children to the inner container, so the direct parent is that
    // container and not the view. Lookup by name on the view still finds them, and a path names
    // the view without mentioning the container in between.
    EXPECT_EQ(view->getChildByName("level_1")->getParent(), view->getInnerContainer());
    EXPECT_EQ(LayoutHelper::findByPath(root, "Panel_1/ScrollView_1/level_1"), view->getChildByName("level_1"));
    // Searches the levels below the root by name alone, so it reaches the same node as the full
    // path above.
    EXPECT_EQ(root->findDescendant("level_1"), view->getChildByName("level_1"));

    EXPECT_NE(panel->getChildByName("smoke"), nullptr);
    EXPECT_NE(panel->getChildByName("panda"), nullptr);
}

TEST_F(LayoutReaderTest, PercentLayoutFollowsTheParentWhenLaidOutAgain) {
    Node* root = LayoutReader::createNodeFromString(kDialog, "dialog.csb");
    Node* panel = root->getChildByName("Panel_1");
    Node* pct = panel->getChildByName("pct");
    // The fractions are taken of the parent's size, 800 x 1280: the position is 0.25 x 800 = 200
    // and 0.5 x 1280 = 640, the size 0.5 x 800 = 400 and 0.1 x 1280 = 128.
    EXPECT_EQ(pct->getPosition(), engine::Vec2(200, 640));
    EXPECT_EQ(pct->getContentSize(), engine::Size(400, 128));
    panel->setContentSize(engine::Size(400, 600));
    // Started at the root, the pass goes down to the panel's children and works out the fractions
    // again from the new 400 x 600: position (100, 300), size 200 x 60.
    LayoutHelper::doLayout(root);
    EXPECT_EQ(pct->getPosition(), engine::Vec2(100, 300));
    EXPECT_EQ(pct->getContentSize(), engine::Size(200, 60));
}

TEST_F(LayoutReaderTest, ReadsTheTimelineOfTheSameDocument) {
    // Reads only the animation, with no tree built in this test. The track keeps its target as a
    // path, here the single name "Panel_1", and the duration is a count of frames.
    Timeline* t = LayoutReader::createTimelineFromString(kDialog, "dialog.csb");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 30);
    ASSERT_EQ(t->tracks().size(), 1u);
    EXPECT_EQ(t->tracks()[0].targetPath(), "Panel_1");
    EXPECT_EQ(t->tracks()[0].property(), TimelineProperty::Opacity);
}

TEST_F(LayoutReaderTest, MissingOrMalformedLayoutsLogOneLineAndGiveAnEmptyNode) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The cases go from text that is not JSON, through a wrong overall shape, to single properties
    // of the wrong type, length or range. The reasons are fragments of the message. The one for
    // tag 'x' also includes the node's name, which shows that an error in a child is reported
    // against that child and not the root.
    const Case cases[] = {
        {"", "malformed JSON"},
        {"{ \"root\": { \"type\": \"node\" ", "malformed JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{}", "no \"root\" node"},
        {R"({"root": {"name": "x"}})", "missing node \"type\""},
        {R"({"root": {"type": "wobble"}})", "unknown node type 'wobble'"},
        {R"({"root": {"type": "node", "position": [1]}})", "\"position\" is not a pair of numbers"},
        {R"({"root": {"type": "node", "opacity": 300}})", "\"opacity\" is out of range"},
        {R"({"root": {"type": "node", "children": {}}})", "\"children\" is not an array"},
        {R"({"root": {"type": "node", "children": [{"type": "sprite", "name": "s", "tag": "x"}]}})",
         "node 's': \"tag\" is not an integer"},
        {R"({"root": {"type": "sprite", "percentPosition": [0.5, 0.5]}})", "need a widget type"},
        {R"({"root": {"type": "panel", "background": [1, 2, 3]}})", "\"background\" is not a list of 4 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared for each case so that the count below covers this layout alone.
        engine::Log::clearCaptured();
        Node* n = LayoutReader::createNodeFromString(c.json, "bad.csb");
        ASSERT_NE(n, nullptr);
        // A failure anywhere drops the whole tree, including parts that were valid: the root with
        // a bad child comes back with no children, and the one named "x" comes back unnamed.
        EXPECT_EQ(n->getChildrenCount(), 0u);
        EXPECT_TRUE(n->getName().empty());
        // Exactly one line is expected, so an error deep in the tree must not be reported again by
        // the levels above it. This also guards the reads of the first entry below.
        ASSERT_EQ(engine::Log::captured().size(), 1u);
        EXPECT_NE(engine::Log::captured()[0].find("layout 'bad.csb': "), std::string::npos);
        EXPECT_NE(engine::Log::captured()[0].find(c.reason), std::string::npos) << engine::Log::captured()[0];
    }
}

TEST_F(LayoutReaderTest, DeepNestingIsRefusedWithoutCrashing) {
    std::string json = "{\"root\":";
    const int depth = 5000;
    // Each round opens an object and an array, and the second loop closes them in reverse. The
    // result is valid JSON, so the refusal has to come from the reader's limit on nested nodes and
    // not from a syntax error.
    for (int i = 0; i < depth; ++i) json += "{\"type\":\"node\",\"children\":[";
    json += "{\"type\":\"node\"}";
    for (int i = 0; i < depth; ++i) json += "]}";
    json += "}";
    Node* n = LayoutReader::createNodeFromString(json, "deep.csb");
    EXPECT_EQ(n->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("layout 'deep.csb': nodes nested too deep"));
}

TEST_F(LayoutReaderTest, MissingFileLogsItsNameAndGivesEmptyNodeAndTimeline) {
    Node* n = LayoutReader::createNode("NoSuchLayout.csb");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("layout 'NoSuchLayout.csb': file not found"));
    Timeline* t = LayoutReader::createTimeline("NoSuchLayout.csb");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 0);
    // Asks for a looping play of a timeline with no frames. There is no length to wrap around, and
    // the current frame must stay at 0.
    t->play(0, true);
    n->runAction(t);
    stepFrames(3);
    EXPECT_EQ(t->getCurrentFrame(), 0);
}

TEST_F(LayoutReaderTest, ReadsALayoutFileFromTheSearchPath) {
    testing_support::TempDir dir;
    dir.write("Small.csb",
              R"({"root": {"type": "node", "name": "r", "children": [{"type": "button", "name": "Button_2"}]}})");
    // The layout is then asked for by its bare name, so it can be found only through this search
    // path.
    engine::FileUtils::instance().addSearchPath(dir.path(), true);
    Node* n = LayoutReader::createNode("Small.csb");
    EXPECT_EQ(n->getName(), "r");
    EXPECT_NE(n->getChildByName<Button>("Button_2"), nullptr);
}

// A lookup that finds nothing says so in one line naming the path and where it started; a found
// widget, or a lookup from nothing (the piece above was missing already), says nothing.
TEST_F(LayoutReaderTest, AWidgetTheLayoutLacksIsLoggedWithWhereItWasLookedFor) {
    Node* root = LayoutReader::createNodeFromString(kDialog, "dialog.csb");
    // Attached to the scene because the logged starting point is the chain of names from the top,
    // which gives "Scene/root" here.
    scene_->addChild(root);
    Node* panel = LayoutHelper::findByPath(root, "Panel_1");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(LayoutHelper::childByName(panel, "Button_1"), nullptr);
    EXPECT_FALSE(logContains("no widget"));

    // The message quotes the path as it was asked for, although "Panel_1" itself was found and
    // only the last part is missing.
    EXPECT_EQ(LayoutHelper::findByPath(root, "Panel_1/restart"), nullptr);
    EXPECT_TRUE(logContains("no widget \"Panel_1/restart\" under \"Scene/root\""));
    EXPECT_EQ(LayoutHelper::childByName(panel, "Button_9"), nullptr);
    EXPECT_TRUE(logContains("no widget \"Button_9\" under \"Scene/root/Panel_1\""));

    // Compares line counts because the earlier failures are still in the log, so searching it for
    // the message would match those.
    const std::size_t lines = logLines().size();
    EXPECT_EQ(LayoutHelper::findByPath(nullptr, "Panel_1"), nullptr);
    EXPECT_EQ(LayoutHelper::childByName(nullptr, "Panel_1"), nullptr);
    EXPECT_EQ(logLines().size(), lines);
}
