/*
 * Fills the failed-level dialog once, from the play scene's results and the level's parsed goals.
 * initWith stores playScene and goals before calling showGoalRow and showTimeRow, which read both.
 * The two rows share the panel: when a level has no time limit, showTimeRow also moves the goal
 * row that showGoalRow has just filled in. Both buttons leave through LevelMapRoute.
 */
#include "dialogs/GameFailLayer.h"

#include "app/LogTexts.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/LevelMapRoute.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutHelper.h"
#include "level/LevelInfo.h"
#include "play/CandyUtil.h"
#include "play/PlayScene.h"
#include "social/UserAction.h"
#include "state/StoredState.h"

using engine::ui::LayoutHelper;

GameFailLayer* GameFailLayer::create(int levelIndex, PlayScene* playScene) {
    return engine::createNodeWith<GameFailLayer>(
        [&](GameFailLayer& layer) { return layer.initWith(levelIndex, playScene); });
}

// The header only forward-declares PlayScene; here the type is complete when the RefPtr member is
// destroyed.
GameFailLayer::~GameFailLayer() = default;

void GameFailLayer::onExit() {
    Layer::onExit();
    playScene.reset();
}

bool GameFailLayer::initWith(int index, PlayScene* scene) {
    if (!Layer::init()) return false;
    // Tested before any member is set, since the rest of the setup reads the score and goals from
    // scene.
    if (!scene) {
        engine::log("GameFailLayer: no play scene to report on (level %d)", index);
        return false;
    }
    playScene = scene;
    levelIndex = index;
    goals = LevelInfo::parse(scene->getInfo());

    engine::Node* root = DialogWidgets::addLayout(this, kLayoutFile);
    // Level indices start at 0 and the player sees them from 1, so index 6 is shown as 7. The
    // stored best score is still looked up by the index.
    DialogWidgets::setText(root, "Panel_1/levelfont", CandyUtil::int2str(levelIndex + 1));
    DialogWidgets::setText(root, "Panel_1/bestfont",
                           CandyUtil::int2str(StoredState::get(StoreKeys::levelBestScore(levelIndex))));
    DialogWidgets::setText(root, "Panel_1/scorefont", CandyUtil::int2str(scene->getScore()));
    DialogWidgets::onTouchEnded(this, root, "Panel_1/retry", [this] { retry(); });
    DialogWidgets::onTouchEnded(this, root, "Panel_1/close", [this] { close(); });
    showGoalRow(root);
    showTimeRow(root);

    DialogWidgets::swallowAllTouches(this);
    addAdEvent(UA_SHOW_ADMOB_I_FAIL, "");
    addAdEvent(UA_UM_FAIL_LEVEL, CandyUtil::int2str(levelIndex + 1));
    engine::log(LogTexts::kDialogLevel, levelIndex);
    engine::log(LogTexts::kFailLevel);
    return true;
}

void GameFailLayer::showGoalRow(engine::Node* root) {
    // A row is marked only when the result is above its goal; reaching it exactly is not enough.
    if (goals.jewelKind == -1) {
        // A jewelKind of -1 means the level is judged by score, shown as reached/target, for
        // example 4200/5000. Other values take the jewel path below.
        const int score = playScene->getScore();
        DialogWidgets::setText(root, "Panel_1/targetfont",
                               CandyUtil::int2str(score) + "/" + CandyUtil::int2str(goals.scoreTarget));
        if (goals.scoreTarget < score) DialogWidgets::setFrame(root, "Panel_1/fh_4", kMetFrame);
        return;
    }
    const int jewels = playScene->getJewelNum();
    DialogWidgets::setText(root, "Panel_1/targetfont",
                           CandyUtil::int2str(jewels) + "/" + CandyUtil::int2str(goals.jewelTarget));
    if (engine::Node* progress = LayoutHelper::findByPath(root, "Panel_1/targetfont")) {
        progress->setScale(1.05f);
        // The shift is relative to the current position, so running this twice on one layout would
        // move the label 40 instead of 20.
        progress->setPositionX(progress->getPositionX() + 20.0f);
    }
    // The kind picks the picture by name: kind 3 gives jewel3.png.
    DialogWidgets::setFrame(root, "Panel_1/fh_xj", "jewel" + CandyUtil::int2str(goals.jewelKind) + ".png");
    if (goals.jewelTarget < jewels) DialogWidgets::setFrame(root, "Panel_1/fh_4", kMetFrame);
}

void GameFailLayer::showTimeRow(engine::Node* root) {
    // A limit below 1 means the level is not timed: the time row is hidden and the goal row
    // lowered by kRowDropWithoutTime. This shift is relative too, so it must run once per layout.
    if (goals.timeLimit < 1) {
        for (const char* name : {"timefont", "fh_xj_Copy", "fh_4_Copy", "fh_6_Copy"})
            if (engine::Node* n = LayoutHelper::findByPath(root, std::string("Panel_1/") + name)) n->setVisible(false);
        for (const char* name : {"fh_4", "fh_xj", "fh_6", "targetfont"})
            if (engine::Node* n = LayoutHelper::findByPath(root, std::string("Panel_1/") + name))
                n->setPositionY(n->getPositionY() - kRowDropWithoutTime);
        return;
    }
    const int timeLeft = playScene->getTimes();
    // The row shows time used, not time left: a limit of 60 with 12 left reads 48/60.
    DialogWidgets::setText(root, "Panel_1/timefont",
                           CandyUtil::int2str(goals.timeLimit - timeLeft) + "/" + CandyUtil::int2str(goals.timeLimit));
    if (timeLeft == 0) DialogWidgets::setFrame(root, "Panel_1/fh_4_Copy", kMetFrame);
}

// Passes the index, not the displayed number, and asks for the target dialog to open on the map.
void GameFailLayer::retry() { LevelMapRoute::openMapAndPlay(levelIndex, true); }

void GameFailLayer::close() { LevelMapRoute::openMap(); }
