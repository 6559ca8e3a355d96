// Creation and set-up of a level, the board pictures, the target banner, the intro, and the
// hand-offs to the level rules, the power-ups, the tutorial and the dialogs.
#include "play/PlayScene.h"

#include <cmath>

#include "app/AppDelegate.h"
#include "app/SoundEffect.h"
#include "dialogs/DialogWidgets.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "level/DensePath.h"
#include "level/LevelInfo.h"
#include "level/LevelRules.h"
#include "level/LevelTables.h"
#include "level/MapUtils.h"
#include "play/CandyUtil.h"
#include "play/ui/DetaillLayer.h"
#include "play/ui/GuideLayer.h"
#include "play/ui/TargetShow.h"
#include "state/StoreKeys.h"

using namespace engine;

// ==== creation ===================================================================================

Scene* PlayScene::createScene(int levelIndex, const std::string& levelInfo) {
    PlayScene* layer = createLevel(levelIndex, levelInfo);
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    // The board scale sits on the whole layer, so children are placed in unscaled board units, and
    // those that must not follow it divide by it. A layer taken straight from createLevel has no
    // such scale.
    layer->setScale(MapUtils::getScale());
    scene->addChild(layer);
    return scene;
}

PlayScene* PlayScene::createLevel(int levelIndex, const std::string& levelInfo) {
    return engine::createNodeWith<PlayScene>([&](PlayScene& layer) { return layer.setUp(levelIndex, levelInfo); });
}

PlayScene::~PlayScene() {
    leavePlay();
    // The lists hold references to nodes that are children of this layer; let them go first.
    balls.clear();
    flyingBalls.clear();
    insertingBalls.clear();
    attractedBalls.clear();
    attractedBalls2.clear();
    fireBalls.clear();
}

// The order matters: the level's numbers and table entries come first, then the path, then the
// pictures and the shooter that stand on it. Any false return gives up the level, and createLevel
// then yields null.
bool PlayScene::setUp(int index, const std::string& info) {
    if (!Layer::init()) return false;
    Director& director = Director::instance();
    visibleSize = director.getVisibleSize();
    visibleOrigin = director.getVisibleOrigin();
    levelInfo = info;
    // Parses levelInfo, so the text must be stored by now.
    initData();
    ballSpacing = static_cast<int>(MapUtils::getScale() * kBallSpacing);
    // Seeded ahead of the shooter, whose first two balls are drawn from this generator while it is
    // being built.
    Random::seed(static_cast<long>(Clock::now()));

    levelIndex = index;
    mapFile = LevelTables::mapFile(index);
    pathBreakSegment = LevelTables::pathBreakSegment(index);
    rule = LevelRules::of(index);
    pushStep = rule.rollInFirstStep;
    SettingsStore& store = SettingsStore::instance();
    soundOn = store.getBoolForKey(StoreKeys::soundable.name, StoreKeys::soundable.defaultValue);
    musicOn = store.getBoolForKey(StoreKeys::musicable.name, StoreKeys::musicable.defaultValue);
    attractSteps2.clear();
    collectedJelly.fill(0);

    playLayer = PlayLayer::create(levelInfo);
    if (!playLayer) return false;
    playLayer->setName("PlayLayer");
    addChild(playLayer, 10);
    initPauseButton();
    drawColourSequence();
    if (!initMap()) return false;
    initLayerDetail();
    if (!initShooter()) return false;

    goSprite = Sprite::create("gogogo.png");
    // Index 0 is there to read because initMap has refused an empty path.
    goSprite->setPosition(pathPoints[0]);
    addChild(goSprite);
    initTargetLayer();
    return true;
}

void PlayScene::initData() {
    const LevelInfo level = LevelInfo::parse(levelInfo);
    targetScore = level.scoreTarget;
    timeLeft = timeLimit = level.timeLimit;
    targetJewels = level.jewelTarget;
    jewelKind = level.jewelKind;
    bunchesLeft = level.bunchNum;
    rollinLeft = rollinNum = level.rollinNum;
    totalLeft = totalNum = level.totalNum;
    // bunchNum counts the bunches after the first, hence the one added. With 2 more bunches of 30
    // balls and 10 rolled in for each, the level holds 3 * 40 = 120.
    totalBalls = static_cast<float>((bunchesLeft + 1) * (totalNum + rollinNum));
    spawnedCount = 0;
}

void PlayScene::initPauseButton() {
    const float s = MapUtils::getScale();
    MenuItemSprite* item =
        MenuItemSprite::createWithSpriteFrameNames("play_pause.png", "", [this](Ref*) { showPauseLayer(); });
    // Without the item the set-up still goes on, just with no pause button.
    if (!item) return;
    item->setName("pauseButton");
    const Size size = item->getContentSize();
    item->setScale(s);
    // The top-right corner: the right edge of the design area and the top of the visible area
    // (the menu stands at the design area's middle).
    const float designHalfHeight = Director::instance().getWinSize().height / 2;
    item->setPosition(visibleOrigin.x + visibleSize.width / 2 - size.width / 2 - 20,
                      designHalfHeight - size.height / 2 + MapUtils::getTopEdgeShift());
    Menu* menu = Menu::create({item});
    addChild(menu, 10);
}

// Only indexes up to 19 draw a sequence, which must agree with isLevelWithSequence; from 20 up the
// entry is emptied and new chain balls follow the shooter's rule.
void PlayScene::drawColourSequence() {
    if (levelIndex <= 9)
        colourSequence = CandyUtil::randNum(4);
    else if (levelIndex <= 19)
        colourSequence = CandyUtil::randNum(2);
    else
        colourSequence.reset();
}

bool PlayScene::initMap() {
    mapPoints.clear();
    if (!MapUtils::loadPointWithMap(mapPoints, mapFile)) {
        log("PlayScene: level %d cannot be built: the path of \"%s\" cannot be read", levelIndex, mapFile.c_str());
        return false;
    }
    DensePath path = DensePath::build(mapPoints, pathBreakSegment);
    // Later code takes the first and last path points without a check, so a map that loads but
    // gives no path must end the set-up here. The test also has to come before the lists are moved
    // out below.
    if (path.empty()) {
        log("PlayScene: level %d cannot be built: the path of \"%s\" is empty", levelIndex, mapFile.c_str());
        return false;
    }
    pathPoints = std::move(path.points);
    pathRotations = std::move(path.rotations);
    pathBreakIndex = path.breakIndex;
    return true;
}

// Needs initMap's results: the hole goes on the last path point and the smaller holes are set out
// from the break index.
void PlayScene::initLayerDetail() {
    const int theme = LevelTables::theme(levelIndex);
    const std::string t = std::to_string(theme);
    const float s = MapUtils::getScale();
    // The path points are design units about the design area's middle; the pictures must share it.
    const Vec2 centre = MapUtils::getVisibleCentre();

    Sprite* bg = Sprite::create("Map/bg" + t + ".jpg");
    bg->setName("background");
    bg->setPosition(centre);
    // The layer's own scale s multiplies this, so the background ends up at 2 whatever the board
    // scale: with s = 0.8 it is 2.5 * 0.8.
    bg->setScale(2 / s);
    // The board's picture, its path and holes never move: drawn once and kept (see Node::setStill).
    bg->setStill(true);
    addChild(bg);
    Sprite* way = Sprite::create(LevelTables::pathPicture(levelIndex));
    way->setName("pathPicture");
    way->setPosition(centre);
    // A plain 2, unlike the background, so that the picture grows and shrinks with the path points
    // it shows.
    way->setScale(2.0f);
    way->setStill(true);
    addChild(way);
    Sprite* frame = Sprite::create("Map/layer" + t + ".png");
    frame->setName("frame");
    frame->setPosition(centre);
    // Across, the frame follows the board scale; down, that scale is divided out and it stays at
    // 2.
    frame->setScale(2.0f, 2 / s);
    addChild(frame, 5);
    Sprite* hole = Sprite::create("Map/hole" + t + ".png");
    hole->setName("hole");
    hole->setPosition(pathPoints.back());
    hole->setStill(true);
    addChild(hole);
    // A break index of 0 or less draws no break holes. Otherwise one goes 30 points before the
    // break and one 30 after, and a place off the path is left out: a break at 20 gives only the
    // hole at 50.
    if (pathBreakIndex > 0) {
        for (int offset : {-30, 30}) {
            const int at = pathBreakIndex + offset;
            if (at < 0 || at >= pathCount()) continue;
            Sprite* breakHole = Sprite::create("Map/hole" + t + ".png");
            breakHole->setName("breakHole");
            breakHole->setPosition(pathPoints[at]);
            breakHole->setScale(0.65f);
            breakHole->setStill(true);
            addChild(breakHole);
        }
    }
    if (LevelTables::hasDecoration(levelIndex)) {
        if (DetaillLayer* details = DetaillLayer::createLayer(levelIndex)) {
            details->setName("DetaillLayer");
            addChild(details, 5);
        }
    }
    // The track is chosen and kept even with the music off; only the playing depends on the
    // setting.
    musicFile = (theme == 1 || theme == 3) ? "sound/playmusic1.mp3" : "sound/playmusic2.mp3";
    if (musicOn) AudioEngine::playBackgroundMusic(musicFile, true);
}

bool PlayScene::initShooter() {
    shooterPositions.clear();
    // An empty list fails as well, because the shooter is put on the first base.
    if (!MapUtils::getShooterPosition(shooterPositions, mapFile) || shooterPositions.empty()) {
        log("PlayScene: level %d cannot be built: the shooter bases of \"%s\" cannot be read", levelIndex,
            mapFile.c_str());
        return false;
    }
    for (const Vec2& p : shooterPositions) {
        Sprite* base = Sprite::create("Map/battery.png");
        base->setName("shooterBase");
        base->setPosition(p);
        base->setScale(1.3f);
        addChild(base, 5);
        shooterBases.emplace_back(base);
    }
    flog = Flog::create();
    flog->setName("flog");
    flog->setPosition(shooterPositions[0]);
    flog->setRotation(180);
    // Order 6 draws the shooter over the bases and the frame, which are at 5.
    addChild(flog, 6);
    return true;
}

// A layer can be entered more than once, so the listener is made only when there is none and the
// shot step is added only when it is not scheduled. That step is in place from the first entry,
// before the intro has run.
void PlayScene::onEnter() {
    Layer::onEnter();
    enterPlay();
    if (!touchListener) {
        touchListener = EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(true);
        touchListener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
        touchListener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
        touchListener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener, this);
    }
    if (!isScheduled(kShootBall)) schedule([this](float dt) { shootBall(dt); }, kShootBall);
}

// ==== intro ======================================================================================

void PlayScene::initTargetLayer() {
    const float s = MapUtils::getScale();
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, DialogWidgets::kDimAlpha), AppDelegate::kDesignWidth,
                                           AppDelegate::kDesignHeight);
    cover->setName("targetCover");
    cover->setScale(10.0f);
    addChild(cover, 10);

    TargetShow* banner = TargetShow::create(levelInfo);
    if (!banner) {
        // With no banner to wait for, the cover goes and the intro is scheduled at once.
        endTargetLayer(cover, nullptr);
        return;
    }
    banner->setName("TargetShow");
    addChild(banner, 10);
    // Dividing by s undoes the board scale across the banner; its height still follows the board.
    banner->setScale(1 / s, 1.0f);
    banner->setPosition(0, visibleSize.height);
    // The callback holds the cover and the banner so that it never reaches a freed node.
    RefPtr<Node> coverRef(cover);
    RefPtr<Node> bannerRef(banner);
    // The banner drops in from above, rests, hops up by 80 and falls out at the bottom. The steps
    // add up to 0.15 + 0.7 + 1.5 + 0.12 + 0.6 = 3.07 seconds before the intro is scheduled.
    banner->runAction(Sequence::create({
        DelayTime::create(0.15f),
        MoveTo::create(0.7f, Vec2(0, 0)),
        DelayTime::create(1.5f),
        MoveTo::create(0.12f, Vec2(0, 80)),
        MoveTo::create(0.6f, Vec2(0, -visibleSize.height)),
        CallFunc::create([this, coverRef, bannerRef] { endTargetLayer(coverRef.get(), bannerRef.get()); }),
    }));
}

void PlayScene::endTargetLayer(Node* cover, Node* banner) {
    // Play may already run (the tests start it by hand); the intro then has nothing to do.
    if (introRunning && !isScheduled(kBeginAnima)) schedule([this](float dt) { beginAnima(dt); }, kBeginAnima);
    if (cover) cover->removeFromParent();
    // Last: this may be the banner's own action, which removing the banner stops.
    if (banner) banner->removeFromParent();
}

void PlayScene::beginAnima(float) {
    // While something holds play the sign waits where it is and the intro goes on from there
    // later.
    if (!playing) return;
    // The intro borrows spawnDistance as the sign's index on the path; startPlay sets it back to 0
    // for the chain.
    spawnDistance += kIntroStep;
    // On a path of 1000 points the last step shown is at 920; at 960 the test fails and play
    // starts, so the index never runs past the end.
    if (spawnDistance < pathCount() - kIntroStep) {
        // Only every third step counts, for instance 120 and 240. The sign itself moves on those
        // steps too, so it jumps 120 points at a time and leaves a shrinking copy at each stop.
        if ((spawnDistance / kIntroStep) % 3 == 0) {
            const Vec2 at = pathPoints[spawnDistance];
            goSprite->setPosition(at);
            Sprite* trail = Sprite::create("gogogo.png");
            trail->setPosition(at);
            addChild(trail);
            trail->runAction(Sequence::create({ScaleTo::create(1.0f, 0.4f), RemoveSelf::create()}));
        }
        return;
    }
    startPlay();
}

void PlayScene::startPlay() {
    // Cleared first, so that a banner still on its way out does not schedule the intro again once
    // play has been started directly.
    introRunning = false;
    unschedule(kBeginAnima);
    if (goSprite) {
        goSprite->removeFromParent();
        // Drops the layer's own reference too; beginAnima uses the sign without a null check, so
        // its step is unscheduled above before the sign goes.
        goSprite.reset();
    }
    // A level whose time is 0 has no clock: neither the one-second countdown nor the display's
    // animation starts.
    if (timeLeft > 0) {
        schedule([this](float dt) { updateTime(dt); }, 1.0f, kUpdateTime);
        playLayer->playAnima();
    }
    // On a level with a lesson, touches are off from the first moment of play, and the lesson's
    // step runs once, three seconds later.
    if (GuideLayer::lessonFor(levelIndex).shown) {
        touchEnabled = false;
        scheduleOnce([this](float dt) { guideShow(dt); }, 3.0f, kGuideShow);
    }
    // Still holds the intro's last path index here, so it must be cleared before initBall starts
    // the chain.
    spawnDistance = 0;
    initBall();
    // Comes after initBall because this step runs the end test when the board is empty and nothing
    // is left to roll in.
    if (!isScheduled(kWatchBoard)) schedule([this](float dt) { watchBoard(dt); }, kWatchBoard);
}

// ==== helpers ===================================================================================

void PlayScene::playEffect(const char* file) const { SoundEffect::playIf(soundOn, file); }

// Compares nodes, not colours, and gives -1 for a ball that is not in the chain. An index is good
// only until the chain next changes, so look it up again after balls go in or out.
int PlayScene::indexOfBall(const Ball* ball) const {
    for (size_t i = 0; i < balls.size(); ++i)
        if (balls[i].get() == ball) return static_cast<int>(i);
    return -1;
}
