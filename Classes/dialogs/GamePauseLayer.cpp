/*
 * Builds the pause dialog over a running level and keeps the sound and music switches in step with
 * StoredState. initWith draws the switches from the stored flags, and the two callbacks later flip
 * flag, picture and audio together. resume removes the dialog and leaves the level in place, while
 * restart and back replace the scene through LevelMapRoute. The reference to the level is dropped
 * in onExit, so handlers test playScene before using it.
 */
#include "dialogs/GamePauseLayer.h"

#include "dialogs/DialogWidgets.h"
#include "dialogs/LevelMapRoute.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "level/MapUtils.h"
#include "play/PlayScene.h"
#include "social/UserAction.h"
#include "state/StoredState.h"

using engine::AudioEngine;
using engine::ui::Button;

namespace {
constexpr const char* kSoundOn = "menu_sound.png";
constexpr const char* kSoundOff = "sound_off.png";
constexpr const char* kMusicOn = "menu_music.png";
constexpr const char* kMusicOff = "music_off.png";
}  // namespace

GamePauseLayer* GamePauseLayer::create(int levelIndex, PlayScene* playScene) {
    return engine::createNodeWith<GamePauseLayer>(
        [&](GamePauseLayer& layer) { return layer.initWith(levelIndex, playScene); });
}

GamePauseLayer::~GamePauseLayer() = default;

void GamePauseLayer::onExit() {
    Layer::onExit();
    playScene.reset();
}

bool GamePauseLayer::initWith(int index, PlayScene* scene) {
    if (!scene) {
        engine::log("GamePauseLayer: no play scene to pause (level %d)", index);
        return false;
    }
    Layer::init();
    setScale(MapUtils::getScale());
    playScene = scene;
    levelIndex = index;

    // Added before the layout so the panel is drawn over it. The factor 2 makes up for the
    // dialog's own scale: at 0.6 the dim layer is drawn at 1.2 times its size, and below 0.5 it
    // would fall short of full size.
    DialogWidgets::addDimLayer(this, 2.0f);
    engine::Node* root = DialogWidgets::addLayout(this, kLayoutFile);

    DialogWidgets::onTouchEnded(this, root, "Panel_1/quit", [this] { back(); });
    DialogWidgets::onTouchEnded(this, root, "Panel_1/retry", [this] { restart(); });
    DialogWidgets::onTouchEnded(this, root, "Panel_1/resume", [this] { resume(); });
    // The switches find themselves again by path: the lambda must not hold a button that the
    // layout owns.
    Button* sound = DialogWidgets::onTouchEnded(this, root, "Panel_1/sound", [this, root] {
        soundCallback(dynamic_cast<Button*>(engine::ui::LayoutHelper::findByPath(root, "Panel_1/sound")));
    });
    Button* music = DialogWidgets::onTouchEnded(this, root, "Panel_1/music", [this, root] {
        musicCallback(dynamic_cast<Button*>(engine::ui::LayoutHelper::findByPath(root, "Panel_1/music")));
    });

    // A switch that is on keeps the picture from the layout; the off state alone needs a change
    // here. With music on, opening the dialog also starts the looping pause track, and with music
    // off no track is started.
    if (!StoredState::get(StoreKeys::soundable)) DialogWidgets::setButtonFrames(sound, kSoundOff);
    if (StoredState::get(StoreKeys::musicable))
        AudioEngine::playBackgroundMusic(kPauseMusic, true);
    else
        DialogWidgets::setButtonFrames(music, kMusicOff);

    DialogWidgets::swallowAllTouches(this);
    addAdEvent(UA_SHOW_ADMOB_I_PAUSE, "");
    return true;
}

void GamePauseLayer::resume() {
    // This comes before removeFromParent because leaving the tree runs onExit, which clears
    // playScene.
    if (playScene) playScene->setIsPause(true);
    removeFromParent();
}

// Goes by way of the map with the target dialog opening, instead of building a new play scene
// here.
void GamePauseLayer::restart() { LevelMapRoute::openMapAndPlay(levelIndex, true); }

void GamePauseLayer::back() { LevelMapRoute::openMap(); }

void GamePauseLayer::soundCallback(Button* button) {
    // The old value is read once, before the store changes, so picture, level and stored flag all
    // get the same new state: from on, the picture becomes sound_off.png and the other two become
    // false.
    const bool wasOn = StoredState::get(StoreKeys::soundable);
    DialogWidgets::setButtonFrames(button, wasOn ? kSoundOff : kSoundOn);
    if (playScene) playScene->setSoundable(!wasOn);
    StoredState::set(StoreKeys::soundable, !wasOn);
}

void GamePauseLayer::musicCallback(Button* button) {
    if (StoredState::get(StoreKeys::musicable)) {
        DialogWidgets::setButtonFrames(button, kMusicOff);
        StoredState::set(StoreKeys::musicable, false);
        // Paused rather than stopped, so that switching back on can continue the track.
        AudioEngine::pauseBackgroundMusic();
        return;
    }
    DialogWidgets::setButtonFrames(button, kMusicOn);
    StoredState::set(StoreKeys::musicable, true);
    // If the engine reports no music playing, there may be nothing to resume, for instance when
    // the dialog was opened with the switch off. The pause track is then started.
    if (AudioEngine::isBackgroundMusicPlaying())
        AudioEngine::resumeBackgroundMusic();
    else
        AudioEngine::playBackgroundMusic(kPauseMusic, true);
}
