/*
 * Shows the won level's results, stores the reward and animates the gold counter. Two amounts
 * drive the counter: goldTarget, which jumps as each coin lands, and goldShown, which updateGold
 * moves towards it one unit per tick. initStar sets both to the star gold, so it has to run before
 * fly starts the timer and the coins. The stored reward does not depend on the animation: bookWin
 * works out the whole sum at once, unless the play scene says the win is already booked.
 */
#include "dialogs/GameSuccessLayer.h"

#include <array>
#include <string>

#include "app/LogTexts.h"
#include "app/SoundEffect.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/LevelMapRoute.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "level/MapUtils.h"
#include "play/CandyUtil.h"
#include "play/PlayScene.h"
#include "social/UserAction.h"
#include "state/StoredState.h"

using engine::Node;
using engine::ui::LayoutHelper;

namespace {
// Combo sizes run from 1 to 5 while the count arrays start at 0, so size i is found at index i -
// 1.
constexpr int kComboSizes = 5;
constexpr int kGoldPerComboUnit = 5;  // a coin of combo size i is worth i * 5
// Coin n waits 1.3 + 0.3 * n seconds, fades in for 0.1, flies for 0.4 and fades out for 0.1 before
// it counts. The first coin therefore counts at about 1.9 seconds and the third at about 2.5.
constexpr float kCoinFirstDelay = 1.3f;
constexpr float kCoinInterval = 0.3f;
constexpr float kCoinFadeSeconds = 0.1f;
constexpr float kCoinFlightSeconds = 0.4f;
constexpr const char* kCoinSound = "sound/coin.wav";
}  // namespace

GameSuccessLayer* GameSuccessLayer::create(int levelIndex, PlayScene* playScene) {
    return engine::createNodeWith<GameSuccessLayer>(
        [&](GameSuccessLayer& layer) { return layer.initWith(levelIndex, playScene); });
}

GameSuccessLayer::~GameSuccessLayer() = default;

void GameSuccessLayer::onExit() {
    Layer::onExit();
    playScene.reset();
}

bool GameSuccessLayer::initWith(int index, PlayScene* scene) {
    if (!Layer::init()) return false;
    // Scaled to the screen as the pause dialog is: unscaled, its panel is wider than the
    // tallest phones show.
    setScale(MapUtils::getScale());
    if (!scene) {
        engine::log("GameSuccessLayer: no play scene to report on (level %d)", index);
        return false;
    }
    playScene = scene;
    levelIndex = index;

    Node* root = DialogWidgets::addLayout(this, kLayoutFile);
    // Looked up before initStar, which writes the starting amount into it. It may be null, so each
    // use tests it.
    goldLabel = dynamic_cast<engine::Label*>(LayoutHelper::findByPath(root, "Panel_1/goldfont"));
    initStar(root);
    DialogWidgets::setText(root, "Panel_1/levelfont", CandyUtil::int2str(levelIndex + 1));
    DialogWidgets::setText(root, "Panel_1/bestfont",
                           CandyUtil::int2str(StoredState::get(StoreKeys::levelBestScore(levelIndex))));
    DialogWidgets::setText(root, "Panel_1/scorefont", CandyUtil::int2str(scene->getScore()));

    DialogWidgets::onTouchEnded(this, root, "Panel_1/Button_7_Copy_0", [this] { back(); });
    DialogWidgets::onTouchEnded(this, root, "Panel_1/Button_7_Copy", [this] { restart(); });
    DialogWidgets::onTouchEnded(this, root, "Panel_1/Button_7", [this] { next(); });
    DialogWidgets::onTouchEnded(this, root, "Panel_1/share", [this] { share(); });

    fly(root);
    // The reward is stored before any of it is shown: leaving the dialog early loses nothing. A
    // level won in play has stored it with its stars already, all in one group.
    if (!scene->isWinBooked()) {
        // Zero stars and score leave the stored records as they are, so this adds just the gold
        // and the life. Marking the scene afterwards keeps a second dialog on the same scene from
        // paying again.
        bookWin(levelIndex, 0, 0, scene->getCollJellyNums());
        scene->markWinBooked();
    }

    DialogWidgets::swallowAllTouches(this);
    addAdEvent(UA_SHOW_ADMOB_I_WIN, "");
    addAdEvent(UA_UM_FINISH_LEVEL, CandyUtil::int2str(levelIndex + 1));
    engine::log(LogTexts::kDialogLevel, levelIndex);
    engine::log(LogTexts::kFinishLevel);
    return true;
}

int GameSuccessLayer::initStar(Node* root) {
    const int stars = StoredState::get(StoreKeys::levelStar(levelIndex));
    // Three stars give 3 * 20 + 80 = 140 and no stars give 80. Target and shown amount start
    // equal, so the counter stands still until the first coin lands.
    goldTarget = stars * 20 + 80;
    goldShown = goldTarget;
    if (goldLabel) goldLabel->setString(CandyUtil::int2str(goldTarget));
    // Stars are only switched on here; those above the earned number keep the visibility the
    // layout gave them.
    for (int i = 1; i <= 3; ++i)
        if (stars >= i)
            if (Node* star = LayoutHelper::findByPath(root, "Panel_1/star" + CandyUtil::int2str(i)))
                star->setVisible(true);
    return goldTarget;
}

void GameSuccessLayer::fly(Node* root) {
    // Read once, so all coins of this dialog follow the setting as it was when the dialog opened.
    const bool withSound = SoundEffect::enabled();
    const std::array<int, kComboSizes> counts = playScene->getCollJellyNums();
    for (int i = 1; i <= kComboSizes; ++i)
        DialogWidgets::setText(root, "Panel_1/num" + CandyUtil::int2str(i), "*" + CandyUtil::int2str(counts[i - 1]));

    schedule([this](float dt) { updateGold(dt); }, kGoldStepSeconds, kUpdateGold);

    // Numbers the coins across all sizes so that they leave one after another. With two chains of
    // size 1 and one of size 2, the size 2 coin is number 2 and waits 1.9 seconds.
    int coin = 0;
    for (int size = 1; size <= kComboSizes; ++size) {
        const std::string sizeText = CandyUtil::int2str(size);
        Node* start = LayoutHelper::findByPath(root, "Panel_1/jewel" + sizeText);
        const engine::Vec2 from = start ? start->getPosition() : engine::Vec2();
        for (int n = 0; n < counts[size - 1]; ++n, ++coin) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("jewel" + sizeText + ".png");
            // All coins are created at once and stay invisible until their delay is over.
            sprite->setOpacity(0);
            sprite->setPosition(from);
            addChild(sprite, 10);
            // The callback runs before the sprite removes itself: removal stops the sprite's
            // actions, and both happen in the same frame.
            sprite->runAction(engine::Sequence::create({
                engine::DelayTime::create(coin * kCoinInterval + kCoinFirstDelay),
                engine::FadeTo::create(kCoinFadeSeconds, 255),
                engine::MoveTo::create(kCoinFlightSeconds, engine::Vec2(kCoinTargetX, kCoinTargetY)),
                engine::FadeOut::create(kCoinFadeSeconds),
                engine::CallFunc::create([this, size, withSound] { coinLanded(size, withSound); }),
                engine::RemoveSelf::create(),
            }));
        }
    }
}

void GameSuccessLayer::bookWin(int levelIndex, int stars, int score, const std::array<int, kComboSizes>& combos) {
    // Groups the writes below until commit, so that records, gold and life are stored together.
    engine::StoreTransaction win;
    StoredState::raise(StoreKeys::levelBestScore(levelIndex), score);
    StoredState::raise(StoreKeys::levelStar(levelIndex), stars);
    // Reads the stars back after raising them, so a replay with fewer stars is paid for the best
    // result. With 3 stored stars, two chains of size 1 and one of size 2, the gold is 140 + 10 +
    // 10 = 160, the same sum the counter reaches on screen.
    int gold = StoredState::get(StoreKeys::levelStar(levelIndex)) * 20 + 80;
    for (int size = 1; size <= kComboSizes; ++size) gold += combos[size - 1] * size * kGoldPerComboUnit;
    StoredState::set(StoreKeys::goldNum, StoredState::get(StoreKeys::goldNum) + gold);
    // The life spent on starting the level comes back on every win, even above the usual five.
    StoredState::set(StoreKeys::lifeCountElsewhere, StoredState::get(StoreKeys::lifeCountElsewhere) + 1);
    win.commit();
}

// Raises the target alone; the label follows in updateGold. The gold was stored when the dialog
// opened, so nothing is written here.
void GameSuccessLayer::coinLanded(int size, bool withSound) {
    SoundEffect::playIf(withSound, kCoinSound);
    goldTarget += size * kGoldPerComboUnit;
}

void GameSuccessLayer::updateGold(float) {
    // Keeps the shown amount from passing the target. At 0.02 seconds a step, a size 5 coin worth
    // 25 takes about half a second to count, longer than the 0.3 seconds between coins, so the
    // counter can lag and catch up after the last one.
    if (goldShown >= goldTarget) return;
    ++goldShown;
    if (goldLabel) goldLabel->setString(CandyUtil::int2str(goldShown));
}

void GameSuccessLayer::next() {
    // True for the last level, which has no next one to open.
    if (levelIndex > kLastLevelIndex - 1)
        LevelMapRoute::openMap();
    else
        LevelMapRoute::openMapAndPlay(levelIndex + 1, true);
}

void GameSuccessLayer::restart() {
    // The level's information comes from playScene, which is null once the dialog has left the
    // tree. The new play scene is built directly, without passing through the map.
    if (!playScene) return;
    engine::Scene* scene = PlayScene::createScene(levelIndex, playScene->getInfo());
    if (scene) engine::Director::instance().replaceSceneWithFade(scene, LevelMapRoute::kFadeSeconds);
}

void GameSuccessLayer::back() {
    const int highestOpen = StoredState::get(StoreKeys::lockNum);
    // With a stored lockNum of 7, level index 6 returns to the plain map, while index 7 opens the
    // map on level 8 without its target dialog. The last level gets the plain map in either case.
    if (levelIndex < highestOpen || levelIndex > kLastLevelIndex - 1)
        LevelMapRoute::openMap();
    else
        LevelMapRoute::openMapAndPlay(levelIndex + 1, false);
}

void GameSuccessLayer::share() {
    addAdEvent(UA_GOOGLE_SB_LEADER, CandyUtil::int2str(StoredState::get(StoreKeys::lockNum)));
    addAdEvent(UA_GOOGLE_JIA, "");
}
