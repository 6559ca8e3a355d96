/*
 * Builds the level map and saves its scroll position when it is destroyed. init() loads the
 * layouts, stretches the scroll view to the screen, places the level buttons and the panda on the
 * named places of the map picture, then fills the top bar and starts the lives display, the
 * controls and a delayed daily check. The factories differ in what follows the build: nothing, or
 * a second init() that opens a given level. Level indices count from 0, while the numbers in place
 * names and goals count from 1.
 */
#include "meta/LevelScene.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "level/MapUtils.h"
#include "level/XmlUtil.h"
#include "play/CandyUtil.h"
#include "play/CountText.h"
#include "state/StoredState.h"

using namespace engine;

namespace {
constexpr const char* kPandaFile = "anima/PandaAnima.ExportJson";
constexpr const char* kPandaArmature = "PandaAnima";
constexpr int kPandaAnimation = 3;
constexpr const char* kMapMusic = "sound/mainmusic.mp3";
}  // namespace

Scene* LevelScene::createScene() {
    Scene* scene = Scene::create();
    if (LevelScene* map = create()) scene->addChild(map);
    return scene;
}

Scene* LevelScene::createSceneAndPlay(int level, bool showTarget) {
    Scene* scene = Scene::create();
    LevelScene* map = createNode<LevelScene>();
    if (map) {
        // The plain init() has built the map by now, so a level outside the range still leaves the
        // map on show.
        map->init(level, showTarget);
        scene->addChild(map);
    }
    return scene;
}

Scene* LevelScene::createSceneAfterWin(int level, bool showTarget) {
    Scene* scene = Scene::create();
    LevelScene* map = createNodeWith<LevelScene>([level, showTarget](LevelScene& layer) {
        // Set before init(), which reads it to keep the new level locked; the second init() then
        // finds that level above highestOpenLevel and starts the walk.
        layer.arrivingLevel = level;
        return layer.init() && layer.init(level, showTarget);
    });
    if (map) scene->addChild(map);
    return scene;
}

LevelScene* LevelScene::create() { return createNode<LevelScene>(); }

LevelSprite* LevelScene::getLevelButton(int index) const {
    if (index < 0 || index >= kLevelCount) return nullptr;
    return levelButtons[index].get();
}

// The layout's places are looked up for one block of 20 levels, and higher blocks reuse them 3840
// units further up each time. Index 25 takes "level_6" (25 % 20 + 1) raised by one block. Without
// the scroll view or the place the result is (0, 0).
Vec2 LevelScene::levelPosition(int index) const {
    Node* place =
        scrollView ? scrollView->getChildByName("level_" + CandyUtil::int2str(index % kLevelsPerBlock + 1)) : nullptr;
    if (!place) return Vec2();
    return Vec2(place->getPositionX(), place->getPositionY() + (index / kLevelsPerBlock) * kBlockHeight);
}

bool LevelScene::init() {
    if (!Layer::init()) return false;
    if (StoredState::get(StoreKeys::musicable)) AudioEngine::playBackgroundMusic(kMapMusic, true);

    mapRoot = ui::LayoutReader::createNode("LevelScene.csb");
    addChild(mapRoot, 0);
    ui::LayoutHelper::doLayout(mapRoot);
    mapRoot->setPosition(MapUtils::getScaledScreenOrigin());
    mapRoot->setScale(MapUtils::getScale());
    mapRoot->setTag(kMapRootTag);

    scrollView = dynamic_cast<ui::ScrollView*>(ui::LayoutHelper::findByPath(mapRoot, "ScrollView_1"));
    highestOpenLevel = StoredState::get(StoreKeys::lockNum);
    // With arrivingLevel 7 and 7 stored this gives 6, so the loop below leaves button 8 (index 7)
    // locked and the panda starts on index 6.
    if (arrivingLevel > 0 && highestOpenLevel == arrivingLevel) highestOpenLevel = arrivingLevel - 1;
    if (scrollView) {
        // Comes before the buttons and the panda, which are then placed on positions it has
        // already shifted.
        fitViewToScreen();
        for (int n = 1; n <= kLevelCount; ++n) {
            LevelSprite* button = LevelSprite::createLevel(n - 1);
            if (!button) continue;
            levelButtons[n - 1] = button;
            button->setPosition(levelPosition(n - 1));
            scrollView->addChild(button, kButtonZOrder);
            // highestOpenLevel is an index and n a number, so a stored 0 opens level 1.
            if (n <= highestOpenLevel + 1) {
                std::string info;
                XmlUtil::LevelInfoStr(n, info);
                button->setLevelOpen(info);
            }
        }

        const float levelPos = StoredState::get(StoreKeys::levelPos);
        if (levelPos == -1.0f) {
            scrollView->jumpToBottom();
        } else {
            // The stored value is the distance from the top: 2560 of 10240 is 25 percent.
            scrollView->jumpToPercentVertical(levelPos / kScrollRange * 100.0f);
        }

        ArmatureDataManager::instance().addArmatureFileInfo(kPandaFile);
        panda = Armature::create(kPandaArmature);
        panda->getAnimation()->playWithIndex(kPandaAnimation);
        panda->setScale(0.5f);
        scrollView->addChild(panda, kPandaZOrder);
        panda->setPosition(levelPosition(highestOpenLevel) + Vec2(0, kPandaLift));
    }

    secondsToNextLife = 0;
    lives = StoredState::get(StoreKeys::lifeCount);
    if (lives == 5) StoredState::set(StoreKeys::lifeCount, 5);

    topBar = ui::LayoutReader::createNode("LevelTop.csb");
    addChild(topBar, kTopBarZOrder);
    // Laid out against the design area's top; lowered to the visible top edge where that is
    // lower (screens wider than 5:8).
    if (topBar) {
        const Director& d = Director::instance();
        topBar->setPositionY(d.getVisibleOrigin().y + d.getVisibleSize().height - d.getWinSize().height);
    }
    livesLabel = dynamic_cast<Label*>(ui::LayoutHelper::findByPath(topBar, "BitmapFontLabel_2"));
    timerLabel = dynamic_cast<Label*>(ui::LayoutHelper::findByPath(topBar, "BitmapFontLabel_3"));
    if (livesLabel) livesLabel->setString(CandyUtil::int2str(lives));
    updateGold();

    // Needs lives and both labels set above, since it may correct the count and writes the
    // countdown.
    initData();
    connectControls();
    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this]() { dailyCheck(); })}));
    return true;
}

void LevelScene::fitViewToScreen() {
    const float scale = MapUtils::getScale();
    const Size visible = Director::instance().getVisibleSize();
    const Size board = Director::instance().getWinSize();
    // In the map root's units: what the screen shows beyond the board above it (tall phones) and
    // at each side (screens wider than 5:8).
    const float extraHeight = std::max(0.0f, visible.height / scale - board.height);
    // On an 800 x 1280 board, a visible area of 800 x 1067 has the scale 0.833, which shows 960
    // units across and gives 80 a side. One of 720 x 1280 has the scale 0.9 and gives 142 units of
    // extra height instead.
    const float side = std::max(0.0f, (visible.width / scale - board.width) / 2);
    if (extraHeight <= 0.0f && side <= 0.0f) return;

    // The content grows at its top by what the view grows, so the scroll range, the stored
    // "LevelPos" and the percentages of the map's geometry stay those of the board.
    const Size content = scrollView->getInnerContainerSize();
    scrollView->setPosition(scrollView->getPosition() - Vec2(side, 0));
    scrollView->setContentSize(Size(board.width + 2 * side, board.height + extraHeight));
    scrollView->setInnerContainerSize(Size(content.width + 2 * side, content.height + extraHeight));
    // The view moved left by `side`; the content moves back so the places stay where they were.
    for (Node* child : scrollView->getChildren()) child->setPositionX(child->getPositionX() + side);
}

void LevelScene::updateGold() {
    if (!topBar) return;
    if (auto* gold = dynamic_cast<Label*>(ui::LayoutHelper::findByPath(topBar, "BitmapFontLabel_1")))
        CountText::show(gold, StoredState::get(StoreKeys::goldNum));
}

LevelScene::~LevelScene() {
    // The scroll position is kept for the next visit: 0 with the top in view, 10240 the bottom.
    Node* root = getChildByTag(kMapRootTag);
    auto* view = root ? dynamic_cast<ui::ScrollView*>(ui::LayoutHelper::findByPath(root, "ScrollView_1")) : nullptr;
    // The content's y runs from -10240 at the top to 0 at the bottom. What fitViewToScreen() adds
    // cancels out, because the view and its content grow by the same height.
    if (view) StoredState::set(StoreKeys::levelPos, view->getInnerContainerPosition().y + kScrollRange);
}
