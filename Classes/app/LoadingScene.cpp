/*
 * Shows a still picture while init preloads the sounds and starts one asynchronous image load per
 * sheet. Each completion enters loadingCallBack, which registers the sheet's frames and raises the
 * shared counter. The completion that brings the counter to kSheetCount schedules loadingDone,
 * which fades to the menu.
 */
#include "app/LoadingScene.h"

#include "app/MenuScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Base names of the sheets, each an image "<name>.png" and a frame list "<name>.plist".
constexpr const char* kSheets[LoadingScene::kSheetCount] = {
    "menu", "ball", "level", "pic", "electric", "changecolor", "fuhuo", "spin", "shop", "lives", "resourse", "play",
};

}  // namespace

// An index out of range gives an empty string instead of reading past the table: 11 gives "play",
// while 12 and -1 give "".
const char* LoadingScene::sheetName(int index) { return index >= 0 && index < kSheetCount ? kSheets[index] : ""; }

namespace {

struct Preload {
    const char* file;
    bool music;
};
constexpr Preload kSounds[] = {
    {"sound/shoot.mp3", false},       {"sound/laser.mp3", false},        {"sound/collision.mp3", false},
    {"sound/changecolor.mp3", false}, {"sound/explode.mp3", false},      {"sound/mainmusic.mp3", true},
    {"sound/playmusic1.mp3", true},   {"sound/playmusic2.mp3", true},    {"sound/smogmusic.mp3", true},
    {"sound/electric.wav", false},    {"sound/succes.wav", false},       {"sound/failed.mp3", false},
    {"sound/effect.mp3", false},      {"sound/mange.mp3", false},        {"sound/click.mp3", false},
    {"sound/dead.mp3", false},        {"sound/dengdengdeng.mp3", false},
};
}  // namespace

Scene* LoadingScene::createScene() {
    Scene* scene = Scene::create();
    // If create() returns null, the scene is still returned, just without a layer.
    if (LoadingScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() { return createNode<LoadingScene>(); }

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    const Size win = Director::instance().getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    Sprite* background = Sprite::create("menu.jpg");
    background->setPosition(centre);
    background->setScale(2.0f);
    addChild(background);
    Sprite* text = Sprite::create("loading_text.png");
    text->setPosition(centre);
    addChild(text);
    Sprite* panda = Sprite::create("lv_panda.png");
    panda->setPosition(centre + Vec2(0, 180));
    addChild(panda);

    for (const Preload& sound : kSounds) {
        if (sound.music) {
            AudioEngine::preloadBackgroundMusic(sound.file);
        } else {
            AudioEngine::preloadEffect(sound.file);
        }
    }

    // "ball" becomes "ball.png" for the image load and "ball.plist" for the frame list. The lambda
    // copies the second string, as the local one is gone by the time a later completion needs it.
    for (const char* sheet : kSheets) {
        const std::string image = std::string(sheet) + ".png";
        const std::string frames = std::string(sheet) + ".plist";
        // Held until the completion: the loads outlive nothing but this layer.
        RefPtr<LoadingScene> self(this);
        TextureCache::instance().addImageAsync(
            image, [self, frames](Texture* texture) { self->loadingCallBack(texture, frames); });
    }

    for (USER_ACTION a : {UA_HIDE_ADMOB_BM, UA_HIDE_ADMOB_BP, UA_UNMAPPED_38, UA_SHOW_ADMOB_B}) addAdEvent(a, "");
    return true;
}

void LoadingScene::loadingCallBack(Texture* texture, const std::string& frameListName) {
    // Counted before the texture is checked, so a failed image still moves the count towards the
    // end.
    ++loaded;
    if (texture) {
        SpriteFrameCache::instance().addSpriteFramesWithFile(frameListName, texture);
    } else {
        engine::log("loading: the sheet image of \"%s\" could not be loaded; its frames will be missing",
                    frameListName.c_str());
    }
    // Sheets may finish in any order; whichever callback raises the count from 11 to 12 schedules
    // the change. Testing for equality makes that happen at one value of the count only, and the
    // scheduler, not the texture callback, then runs loadingDone.
    if (loaded == kSheetCount) scheduleOnce([this](float dt) { loadingDone(dt); }, 0.0f, kLoadingDoneKey);
}

void LoadingScene::loadingDone(float dt) {
    (void)dt;
    Director::instance().replaceSceneWithFade(MenuScene::createScene(), 1.0f);
}
