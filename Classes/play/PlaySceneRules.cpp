// The level's rules: the clock, the end-of-level test, the revive offer after a loss, the
// roll-out into the fail dialog, and the win with its stars, best score and result dialog.
#include <functional>

#include "dialogs/DialogWidgets.h"
#include "dialogs/GameFailLayer.h"
#include "dialogs/GamePauseLayer.h"
#include "dialogs/GameSuccessLayer.h"
#include "dialogs/PriceLabel.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Armature.h"
#include "engine/scene/ArmatureAnimation.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "level/MapUtils.h"
#include "meta/GameRateLayer.h"
#include "meta/ShopLayer.h"
#include "play/PlayScene.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

constexpr const char* kFuhuoLayer = "FuhuoLayer";
constexpr const char* kFuhuoFile = "Fuhuo.csb";
constexpr const char* kMetFrame = "fh_.png";
constexpr const char* kTimeOutReviveFrame = "fh_7.png";
// The revive buttons' pictures leave room for the price right of their coin.
const Vec2 kPriceOnButton{0.55f, 0.36f};
constexpr float kPriceOnButtonScale = 0.7f;
constexpr const char* kPandaFile = "anima/PandaAnima.ExportJson";
constexpr const char* kPanda = "PandaAnima";
constexpr int kReviveSeconds = 30;
constexpr int kRollOutStep = 35;  // path points a frame
constexpr float kNoRowShift = 40.0f;

Node* fuhuoChild(Node* root, const char* name) {
    return ui::LayoutHelper::findByPath(root, std::string("Panel_1/") + name);
}

void setFrame(Node* node, const std::string& frame) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setSpriteFrame(frame);
}

void setText(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node))
        label->setString(text);
    else if (auto* plain = dynamic_cast<ui::Text*>(node))
        plain->setString(text);
}

void moveBy(Node* node, const Vec2& delta) {
    if (node) node->setPosition(node->getPosition() + delta);
}

}  // namespace

// ==== clock ======================================================================================

void PlayScene::updateTime(float) {
    if (!playing) return;
    timeLeft -= 1;
    if (timeLeft < 0) {
        unschedule(kUpdateTime);
        checkWin();
        return;
    }
    playLayer->setTime(timeLeft);
    if (timeLimit > 0) playLayer->setProgess(static_cast<float>(timeLimit - timeLeft) * 100.0f / timeLimit);
    if (timeLeft == 5 || timeLeft == 3 || timeLeft == 1) playEffect("sound/time.mp3");
}

// ==== end of level ===============================================================================

void PlayScene::checkWin() {
    if (balls.empty() && totalLeft == 1) totalLeft = 0;
    if (balls.empty() && bunchesLeft >= 1 && totalLeft == 0 && !bunchPending) {
        unschedule(kUpdateBall);
        bunchesLeft -= 1;
        balls.clear();
        rollinLeft = rollinNum;
        totalLeft = totalNum;
        initBall();
    }
    const bool timedOut = timeLimit > 0 && timeLeft < 0;
    const bool boardDone = balls.empty() && rollinLeft == 0 && totalLeft == 0 && bunchesLeft == 0;
    if (!timedOut && !boardDone) return;
    // A level ends once: a power-up's end step or a late clear must not judge it again while
    // its result is on its way.
    if (isScheduled(kGameOver) || isScheduled(kGameWin) || levelResult != LevelResult::None) return;
    if (timeLeft < 0) {
        timeLeft = 0;
        failMarks += 1;
    }
    shootEnabled = false;
    unschedule(kBallRollIn);
    unschedule(kUpdateBall);
    const bool met = jewelKind == -1 ? getScore() >= targetScore : getJewelNum() >= targetJewels;
    levelResult = met ? LevelResult::Win : LevelResult::Lose;
    log("PlayScene: level %d over, goal %s (score %d, jewels %d)", levelIndex, met ? "met" : "missed", getScore(),
        getJewelNum());
    if (met) {
        holdPlay(Hold::Decided);
        scheduleOnce([this](float dt) { gameWin(dt); }, 1.0f, kGameWin);
    } else {
        failMarks += 1;
        // A missed goal at the time-out comes with the revive offer; on an empty board it is final.
        holdPlay(failMarks == kLostOnTheBoard ? Hold::Decided : Hold::Revive);
        scheduleOnce([this](float dt) { gameOver(dt); }, 1.0f, kGameOver);
    }
    unschedule(kUpdateTime);
}

// ==== loss and the revive offer ==================================================================

void PlayScene::gameOver(float) {
    playEffect("sound/dead.mp3");
    if (musicOn) AudioEngine::pauseBackgroundMusic();
    holdPlay(failMarks == kLostOnTheBoard ? Hold::Decided : Hold::Revive);
    shootEnabled = false;
    levelResult = LevelResult::Lose;  // until a revive takes it back
    log("PlayScene: level %d lost (%d balls in the hole)", levelIndex, ballsLost);
    if (failMarks == kLostOnTheBoard) {
        schedule([this](float dt) { ballRollOut(dt); }, kBallRollOut);
        return;
    }
    if (getChildByName(kFuhuoLayer)) return;  // already offered

    const float s = MapUtils::getScale();
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    cover->setScale(1 / s);
    cover->setName(kFuhuoLayer);
    addChild(cover, 10);

    Node* root = ui::LayoutReader::createNode(kFuhuoFile);
    if (!root) return;  // the layout is a precondition; without it there is nothing to offer
    root->setScale(s);
    cover->addChild(root, 10);
    DialogWidgets::centreOnVisibleArea(root);
    if (ui::Timeline* timeline = ui::LayoutReader::createTimeline(kFuhuoFile)) {
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }

    Node* goalLabel = fuhuoChild(root, "BitmapFontLabel_1");
    if (jewelKind == -1) {
        setText(goalLabel, std::to_string(getScore()) + "/" + std::to_string(targetScore));
        if (getScore() > targetScore) setFrame(fuhuoChild(root, "fh_"), kMetFrame);
    } else {
        setText(goalLabel, std::to_string(getJewelNum()) + "/" + std::to_string(targetJewels));
        if (goalLabel) goalLabel->setScale(1.05f);
        moveBy(goalLabel, Vec2(20, 0));
        setFrame(fuhuoChild(root, "point"), "jewel" + std::to_string(jewelKind) + ".png");
        if (getJewelNum() > targetJewels) setFrame(fuhuoChild(root, "fh_"), kMetFrame);
    }
    if (timeLimit < 1) {
        for (const char* name : {"BitmapFontLabel_2", "time", "fh__Copy", "fh_6_Copy"})
            if (Node* n = fuhuoChild(root, name)) n->setVisible(false);
        for (const char* name : {"fh_", "point", "fh_6", "BitmapFontLabel_1"})
            moveBy(fuhuoChild(root, name), Vec2(0, -kNoRowShift));
    } else {
        setText(fuhuoChild(root, "BitmapFontLabel_2"),
                std::to_string(timeLimit - timeLeft) + "/" + std::to_string(timeLimit));
        if (timeLeft == 0) setFrame(fuhuoChild(root, "fh__Copy"), kMetFrame);
    }

    if (auto* revive = dynamic_cast<ui::Button*>(fuhuoChild(root, "Button_8"))) {
        revive->addClickEventListener([this](Ref* sender) { fuhuoPlayCallback(sender); });
        if (failMarks == kLostOnTime) {
            revive->loadTextureNormal(kTimeOutReviveFrame, ui::TextureResType::Plist);
            revive->loadTexturePressed(kTimeOutReviveFrame, ui::TextureResType::Plist);
        }
        PriceLabel::show(revive, kRevivePrice, kPriceOnButton, kPriceOnButtonScale);
    }
    if (auto* giveUp = dynamic_cast<ui::Button*>(fuhuoChild(root, "Button_7")))
        giveUp->addClickEventListener([this](Ref* sender) { fuhuoCloseCallback(sender); });
}

void PlayScene::fuhuoPlayCallback(Ref*) {
    if (!playLayer->reduseGold(kRevivePrice)) {
        ShopLayer* shop = ShopLayer::create();
        if (shop) {
            shop->setName("ShopLayer");
            addChild(shop, 10);
            shop->setPlayScene(this);
        }
        // Play stays held by the offer, which stays open.
        return;
    }
    shootEnabled = true;
    removeChildByName(kFuhuoLayer);
    levelResult = LevelResult::None;
    if (failMarks == kLostOnTime) {
        timeLeft = kReviveSeconds;
        playLayer->setTime(timeLeft);
        failMarks = kLostByTheHole;
        schedule([this](float dt) { updateTime(dt); }, 1.0f, kUpdateTime);
        schedule([this](float dt) { updateBall(dt); }, kUpdateBall);
        if (rollinLeft >= 1) schedule([this](float dt) { ballRollIn(dt); }, kBallRollIn);
        releasePlay(Hold::Revive);
    } else {
        // After the fifth ball in the hole: the chain backs away for 361 frames, then play
        // resumes (updateBallBack gives playing and the shooter back).
        shootEnabled = false;
        backUpFrames = 0;
        schedule([this](float dt) { updateBallBack(dt); }, kUpdateBallBack);
    }
}

void PlayScene::fuhuoCloseCallback(Ref*) {
    // Given up: the level is lost for good; play stays held through the roll-out.
    holdPlay(Hold::Decided);
    releasePlay(Hold::Revive);
    removeChildByName(kFuhuoLayer);
    schedule([this](float dt) { ballRollOut(dt); }, kBallRollOut);
}

// Runs the panda over a dimmed board, then `then` once it has sat for a moment.
static void runPanda(PlayScene* scene, int animation, std::function<void()> then) {
    const float s = MapUtils::getScale();
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    cover->setScale(1 / s);
    scene->addChild(cover, 10);
    ArmatureDataManager::instance().addArmatureFileInfo(kPandaFile);
    Armature* panda = Armature::create(kPanda);  // never null: unknown data shows nothing
    panda->setName(kPanda);
    panda->getAnimation()->playWithIndex(animation);
    const PlayBoard& board = scene->view().board;
    const float x = board.visibleOrigin.x / 2 + board.visibleSize.width / 2;
    panda->setPosition(x, 1.5f * board.visibleSize.height);
    scene->addChild(panda, 10);
    panda->runAction(Sequence::create({
        MoveTo::create(0.3f, Vec2(x, board.visibleSize.height / 2)),
        DelayTime::create(1.2f),
        CallFunc::create([panda, then = std::move(then)] {
            // The armature is the action's target and alive until this returns.
            panda->removeFromParent();
            then();
        }),
    }));
}

void PlayScene::ballRollOut(float) {
    // A copy: dropping the head changes the chain while we walk it.
    const BallList chain = balls;
    for (const auto& ball : chain) {
        const int p = ball->getPos() + kRollOutStep;
        if (p < pathCount()) {
            placeOnPath(ball.get(), p);
        } else if (!balls.empty()) {
            RefPtr<Ball> head = balls.front();
            balls.erase(balls.begin());
            head->removeFromParent();
        }
    }
    if (!balls.empty()) return;
    unschedule(kBallRollOut);
    playEffect("sound/failed.mp3");
    runPanda(this, 2, [this] {
        GameFailLayer* fail = GameFailLayer::create(levelIndex, this);
        if (!fail) return;
        fail->setName("GameFailLayer");
        // It stands on the scene, not on this scaled layer: it takes the board's scale itself,
        // so it fits the visible area as the pause dialog does.
        const float s = MapUtils::getScale();
        fail->setScale(0.5f * s);
        getParent()->addChild(fail, 100);
        DialogWidgets::centreOnVisibleArea(fail);
        fail->runAction(ScaleTo::create(0.4f, s));
    });
}

// ==== a staged end, for the desktop's scene launcher and the tests ==============================

const char* PlayScene::resultName(LevelResult result) {
    switch (result) {
        case LevelResult::Win:
            return "win";
        case LevelResult::Lose:
            return "lose";
        case LevelResult::None:
            break;
    }
    return "";
}

void PlayScene::stageEnd(StagedEnd end, int stars) {
    // The chain and the clock stop as they do at the end of the board.
    shootEnabled = false;
    unschedule(kBallRollIn);
    unschedule(kUpdateBall);
    unschedule(kUpdateTime);
    switch (end) {
        case StagedEnd::Fail:
            levelResult = LevelResult::Lose;
            failMarks = kLostOnTheBoard;
            gameOver(0);
            return;
        case StagedEnd::Revive:
            levelResult = LevelResult::Lose;  // gameOver holds play for the offer
            if (timeLimit > 0) {
                timeLeft = 0;
                failMarks = kLostOnTime;
            }
            gameOver(0);
            return;
        case StagedEnd::Win: {
            // A score (or jewel count) that earns the wanted stars, added to what the level has.
            if (jewelKind == -1) {
                const int wanted = stars == 3 ? targetScore * 3 / 2 + 10 : targetScore * 14 / 10 + 10;
                if (playLayer->getScore() < wanted) playLayer->setScore(wanted - playLayer->getScore());
            } else {
                const int wanted = stars == 3 ? targetJewels * 3 / 2 + 1 : targetJewels;
                if (playLayer->getJewel() < wanted) playLayer->setJewel(wanted - playLayer->getJewel());
            }
            levelResult = LevelResult::Win;
            gameWin(0);
            return;
        }
    }
}

// ==== win ========================================================================================

int PlayScene::starsFor(int kind, int score, int scoreTarget, int jewels, int jewelTarget) {
    if (kind == -1) {
        if (score > scoreTarget * 1.5) return 3;
        if (score > scoreTarget * 1.3) return 2;
        return 1;
    }
    if (jewels > jewelTarget * 1.5) return 3;
    // The jewels collected do not enter the two-star test: a small target earns two stars.
    if (jewelTarget * 1.3 < 6.0) return 2;
    return 1;
}

void PlayScene::gameWin(float) {
    playEffect("sound/succes.wav");
    if (musicOn) AudioEngine::pauseBackgroundMusic();
    holdPlay(Hold::Decided);
    const int stars = starsFor(jewelKind, getScore(), targetScore, getJewelNum(), targetJewels);
    // Best score, stars, the success dialog's gold and the life back: one group in the store.
    GameSuccessLayer::bookWin(levelIndex, stars, getScore(), collectedJelly);
    winBooked = true;
    log("PlayScene: level %d won with %d stars (score %d)", levelIndex, stars, getScore());
    runPanda(this, 1, [this, stars] {
        Node* parent = getParent();
        if (GameRateLayer::asksAfter(levelIndex, stars)) {
            GameRateLayer* rate = GameRateLayer::create();
            if (!rate) return;
            rate->setName("GameRateLayer");
            parent->addChild(rate, 100);
            DialogWidgets::centreOnVisibleArea(rate);
            rate->setLevelIndex(levelIndex);
            return;
        }
        GameSuccessLayer* success = GameSuccessLayer::create(levelIndex, this);
        if (!success) return;
        success->setName("GameSuccessLayer");
        parent->addChild(success, 100);
        DialogWidgets::centreOnVisibleArea(success);
    });
}

// ==== pause ======================================================================================

void PlayScene::showPauseLayer() {
    // Refused from the fifth ball (or the missed goal at the time-out) until the revive offer is
    // answered and its back-up is over, and once the level is decided: the pause has nothing to
    // stop then, and it must not look as if play could be resumed.
    if (isHeld(Hold::Revive) || isHeld(Hold::Decided) || levelResult != LevelResult::None) return;
    GamePauseLayer* pause = GamePauseLayer::create(levelIndex, this);
    if (!pause || !getParent()) return;
    holdPlay(Hold::Dialog);
    playEffect("sound/click.mp3");
    pause->setName("GamePauseLayer");
    getParent()->addChild(pause, 100);
    DialogWidgets::centreOnVisibleArea(pause);
}
