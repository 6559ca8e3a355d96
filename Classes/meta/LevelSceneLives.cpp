// The lives display of the level map and its one-second countdown. The stored pair already
// implies every regenerated life; the countdown writes it only when the lives become full.
#include "engine/base/Saturating.h"
#include "engine/ui/LayoutHelper.h"
#include "meta/LevelScene.h"
#include "meta/LivesUtil.h"
#include "play/CandyUtil.h"
#include "state/StoredState.h"

using namespace engine;

void LevelScene::initData() {
    const long elapsed = LivesUtil::elapsedSinceLifeTime(lives);
    // Wide: a stored count far below 0 (a damaged store) must not wrap the countdown.
    const long long toFull =
        (static_cast<long long>(LivesUtil::kMaxLives) - lives) * LivesUtil::kRegenSeconds - elapsed - 1;
    secondsToNextLife = engine::saturatingCast<int>(toFull);
    if (secondsToNextLife < 0) {
        secondsToNextLife = 0;
        lives = LivesUtil::kMaxLives;
        if (livesLabel) livesLabel->setString(CandyUtil::int2str(lives));
        LivesUtil::storeFull();
    }
    if (lives == LivesUtil::kMaxLives) {
        showLivesFull();
        return;
    }
    schedule([this](float dt) { updateLifeTime(dt); }, 1.0f, kLifeTimerKey);
    lives = LivesUtil::livesFrom(lives, elapsed);
    if (livesLabel) livesLabel->setString(CandyUtil::int2str(lives));
    secondsToNextLife %= LivesUtil::kRegenSeconds;
    if (timerLabel) timerLabel->setString(LivesUtil::formatCountdown(secondsToNextLife));
}

void LevelScene::updateLifeTime(float dt) {
    (void)dt;
    --secondsToNextLife;
    if (timerLabel) timerLabel->setString(LivesUtil::formatCountdown(secondsToNextLife));
    if (secondsToNextLife > 0) return;
    ++lives;
    if (lives < LivesUtil::kMaxLives) {
        secondsToNextLife = LivesUtil::kRegenSeconds;
        if (livesLabel) livesLabel->setString(CandyUtil::int2str(lives));
        return;
    }
    unschedule(kLifeTimerKey);
    lives = LivesUtil::kMaxLives;
    showLivesFull();
    LivesUtil::storeFull();
}

// Changes only the map; LivesLayer::buy stores the full pair before it calls this. The countdown
// is stopped so that it cannot run out later and store a new moment.
void LevelScene::setLivesFull() {
    lives = LivesUtil::kMaxLives;
    showLivesFull();
    unschedule(kLifeTimerKey);
}

void LevelScene::showLivesFull() {
    if (Node* full = topBar ? ui::LayoutHelper::findByPath(topBar, "lv_full") : nullptr) full->setVisible(true);
    if (timerLabel) timerLabel->setVisible(false);
    if (livesLabel) livesLabel->setString(CandyUtil::int2str(LivesUtil::kMaxLives));
}
