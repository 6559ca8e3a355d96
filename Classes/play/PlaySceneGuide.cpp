// The lesson of the early levels: the overlay over the stopped chain, and the gift.
#include "play/PlayScene.h"
#include "play/ui/GuideLayer.h"
#include "state/StoredState.h"

using namespace engine;

void PlayScene::guideShow(float) {
    touchEnabled = true;
    const GuideLayer::Lesson lesson = GuideLayer::lessonFor(levelIndex);
    if (!lesson.shown) return;
    GuideLayer* guide = GuideLayer::create();
    if (!guide) return;
    holdPlay(Hold::Lesson);
    guide->setName("GuideLayer");
    guide->setPlayScene(this);
    addChild(guide, GuideLayer::kZOrder);

    Node* control = nullptr;
    if (lesson.powerUpKind > 0 && lesson.gift) {
        StoredState::add(*lesson.gift, 1);
        control = lesson.powerUpKind == PowerUp::kColourChange ? playLayer->getEffCcBtn()
                  : lesson.powerUpKind == PowerUp::kLightning  ? playLayer->getEffLnBtn()
                                                               : playLayer->getEffFbBtn();
    } else if (!shooterBases.empty()) {
        control = shooterBases.back().get();
    }
    // The buttons sit in the display's panels: bring their place into the overlay's space.
    if (control && control->getParent())
        guide->setBoxPosition(
            guide->convertToNodeSpace(control->getParent()->convertToWorldSpace(control->getPosition())));
    playLayer->reSet();
}
