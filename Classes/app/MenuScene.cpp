/*
 * Builds the title screen from two layout files and connects its buttons to the callbacks below.
 * init scales and places the pieces, then makes the sound and music buttons agree with the stored
 * switches and starts the music if its switch is on. From then on the two switch callbacks change
 * picture and stored value together, so both must be kept in step. Start leads to the level scene,
 * while rank, rate, more and the back key only post events through addAdEvent.
 */
#include "app/MenuScene.h"

#include <string>

#include "app/SoundEffect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "level/MapUtils.h"
#include "meta/LevelScene.h"
#include "play/CandyUtil.h"
#include "state/StoredState.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::TextureResType;
using engine::ui::Widget;

namespace {
constexpr const char* kMenuMusic = "sound/mainmusic.mp3";

// Normal and pressed states get the same frame, so the picture shows the switch setting even while
// the button is held. The frame names are looked up among the loaded sprite sheets, not as
// separate image files.
void setPictures(Button* button, const char* frame) {
    button->loadTextureNormal(frame, TextureResType::Plist);
    button->loadTexturePressed(frame, TextureResType::Plist);
}

// The timeline is first attached to the root as an action, then played from frame 0 with looping
// on.
void playLoopingTimeline(Node* root, const std::string& file) {
    ui::Timeline* timeline = ui::LayoutReader::createTimeline(file);
    root->runAction(timeline);
    timeline->play(0, true);
}
}  // namespace

Scene* MenuScene::createScene() {
    Scene* scene = Scene::create();
    if (MenuScene* menu = create()) scene->addChild(menu);
    return scene;
}

MenuScene* MenuScene::create() { return createNode<MenuScene>(); }

bool MenuScene::init() {
    if (!Layer::init()) return false;
    const float scale = MapUtils::getScale();

    Node* root = ui::LayoutReader::createNode("MenuScene.csb");
    addChild(root);
    playLoopingTimeline(root, "MenuScene.csb");
    // The backdrop never moves (the cloud and the logo over it do): drawn once and kept.
    if (Node* backdrop = ui::LayoutHelper::findByPath(root, "bg")) backdrop->setStill(true);

    Node* panda = ui::LayoutReader::createNode("PandaBtn.csb");
    addChild(panda);
    panda->setPosition(MapUtils::getScaledScreenOrigin());
    panda->setScale(scale);
    playLoopingTimeline(panda, "PandaBtn.csb");

    // The cast gives null both for a path that isn't found and for a node of another type; the
    // button then simply gets no listener.
    if (auto* start = dynamic_cast<Widget*>(ui::LayoutHelper::findByPath(panda, "Panel_1/Button_1")))
        start->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { startCallback(s, t); });

    // The row of buttons stands on the visible bottom edge (raised on screens wider than 5:8,
    // whose visible area starts above the design area's bottom).
    const float raise = Director::instance().getVisibleOrigin().y;
    // Scales a named button and lifts it by the visible origin: with a raise of 100, a button laid
    // out at y 90 ends at 190. It returns null if the name is not a Button, so each caller checks
    // before adding a listener.
    auto button = [root, scale, raise](const char* name) {
        auto* b = dynamic_cast<Button*>(ui::LayoutHelper::findByPath(root, name));
        if (b) {
            b->setScale(scale);
            b->setPositionY(b->getPositionY() + raise);
        }
        return b;
    };
    if (Button* b = button("Button_2"))
        b->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { rankCallback(s, t); });
    if (Button* b = button("Button_2_Copy_0"))
        b->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { rateCallback(s, t); });
    if (Button* b = button("Button_6"))
        b->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { moreCallback(s, t); });
    Button* sound = button("Button_2_Copy_1");
    // The listener captures the Button itself, because setPictures needs that type and the sender
    // arrives as a plain Ref.
    if (sound)
        sound->addTouchEventListener([this, sound](Ref* s, Widget::TouchEventType t) { soundCallback(s, t, sound); });
    Button* music = button("Button_2_Copy");
    if (music)
        music->addTouchEventListener([this, music](Ref* s, Widget::TouchEventType t) { musicCallback(s, t, music); });

    // Only the off state needs a picture change here; with the switch on, the button keeps the
    // picture from the layout.
    if (!StoredState::get(StoreKeys::soundable) && sound) setPictures(sound, "sound_off.png");
    if (StoredState::get(StoreKeys::musicable)) {
        AudioEngine::playBackgroundMusic(kMenuMusic, true);
    } else if (music) {
        setPictures(music, "music_off.png");
    }

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    // The listener is registered against this layer, whose onKeyReleased it calls through the
    // captured pointer.
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // Sent on each opening of the menu for as long as the stored lockNum is 0.
    if (StoredState::get(StoreKeys::lockNum) == 0) addAdEvent(UA_UM_START_LEVEL, "0");
    return true;
}

void MenuScene::startCallback(Ref* sender, Widget::TouchEventType type) {
    SoundEffect::play("sound/click.mp3");
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // Began dims the button to opacity 200. Ended and Canceled both restore 255, so a touch that
    // is called off doesn't leave it dimmed, but only Ended changes the scene.
    switch (type) {
        case Widget::TouchEventType::Began:
            button->setOpacity(200);
            break;
        case Widget::TouchEventType::Ended:
            button->setOpacity(255);
            Director::instance().replaceSceneWithFade(LevelScene::createScene(), 1.0f);
            break;
        case Widget::TouchEventType::Canceled:
            button->setOpacity(255);
            break;
        case Widget::TouchEventType::Moved:
            break;
    }
}

void MenuScene::rankCallback(Ref* sender, Widget::TouchEventType type) {
    // The shared helper is given every touch phase, so it must run before the return below; the
    // events go out only on Ended.
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    // The stored lockNum is turned into text because the event's info is a string.
    addAdEvent(UA_GOOGLE_SB_LEADER, CandyUtil::int2str(StoredState::get(StoreKeys::lockNum)));
    addAdEvent(UA_GOOGLE_JIA, "");
}

void MenuScene::rateCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type == Widget::TouchEventType::Ended) addAdEvent(UA_RATING, "");
}

void MenuScene::moreCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type == Widget::TouchEventType::Ended) addAdEvent(UA_MORE, "");
}

void MenuScene::soundCallback(Ref* sender, Widget::TouchEventType type, Button* button) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    // The old value is read once and drives both changes: if it was true, the button shows
    // "sound_off.png" and false is stored.
    const bool on = StoredState::get(StoreKeys::soundable);
    setPictures(button, on ? "sound_off.png" : "menu_sound.png");
    StoredState::set(StoreKeys::soundable, !on);
}

void MenuScene::musicCallback(Ref* sender, Widget::TouchEventType type, Button* button) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    if (StoredState::get(StoreKeys::musicable)) {
        setPictures(button, "music_off.png");
        StoredState::set(StoreKeys::musicable, false);
        // Paused and not stopped, which is what the resume call further down relies on.
        AudioEngine::pauseBackgroundMusic();
        return;
    }
    setPictures(button, "menu_music.png");
    StoredState::set(StoreKeys::musicable, true);
    // init starts no music when the switch is off, so there may be nothing to resume; in that case
    // the menu track is started from its file, looping.
    if (AudioEngine::isBackgroundMusicPlaying()) {
        AudioEngine::resumeBackgroundMusic();
    } else {
        AudioEngine::playBackgroundMusic(kMenuMusic, true);
    }
}

// The back key does not close anything here; it only posts the request for the exit prompt.
void MenuScene::onKeyReleased(KeyCode key) {
    if (key == KeyCode::Back) addAdEvent(UA_SHOW_EXIT, "");
}
