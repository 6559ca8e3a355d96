/*
 * Picks a line of text for an event code and shows it on a dark band in the running scene. An
 * empty string joins the two steps: textFor returns it for a code without a notice, and show then
 * does nothing. The scene holds the notice, whose own action removes it.
 */
#include "PhoneOnlyNotice.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
constexpr float kTextScale = 0.55f;
constexpr float kPadding = 14.0f;
constexpr float kRaise = 250.0f;  // above the bottom row of buttons
}  // namespace

std::string PhoneOnlyNotice::textFor(const std::string& eventCode) {
    // The leaderboard sends "GoogleSbLeader" then "GoogleJia": one notice, on the second.
    if (eventCode == "GoogleJia") return "The leaderboard opens on the phone";
    if (eventCode == "Rating") return "Rating opens the phone's store";
    if (eventCode == "More") return "More games open on the phone";
    return "";
}

void PhoneOnlyNotice::show(const std::string& text) {
    Director& director = Director::instance();
    Scene* scene = director.getRunningScene();
    if (!scene || text.empty()) return;
    // Looked up by name before the new one is added, so two texts never overlap in one scene.
    if (Node* old = scene->getChildByName(kName)) old->removeFromParent();

    Node* notice = Node::create();
    notice->setName(kName);
    Label* label = Label::createWithBMFont("font/white_font.fnt", text);
    label->setScale(kTextScale);
    const Size textSize(label->getContentSize().width * kTextScale, label->getContentSize().height * kTextScale);
    LayerColor* band =
        LayerColor::create(Color4B(20, 16, 40, 200), textSize.width + 2 * kPadding, textSize.height + 2 * kPadding);
    // Centres the band on the notice's own origin: a text 200 wide gives a band 228 wide, starting
    // at x = -114.
    band->setPosition(-textSize.width / 2 - kPadding, -textSize.height / 2 - kPadding);
    notice->addChild(band);
    notice->addChild(label, 1);
    const Vec2 origin = director.getVisibleOrigin();
    const Size visible = director.getVisibleSize();
    notice->setPosition(origin.x + visible.width / 2, origin.y + kRaise);
    scene->addChild(notice, kZOrder);
    notice->runAction(
        Sequence::create({DelayTime::create(kShownSeconds), FadeOut::create(kFadeSeconds), RemoveSelf::create()}));
}
