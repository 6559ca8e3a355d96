/*
 * Asks for the surface format, sets up the director, opens the loading scene, and stops and
 * restarts frames and music together as the app leaves and returns.
 */
#include "app/AppDelegate.h"

#include "app/LoadingScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

using namespace engine;

void AppDelegate::initContextAttributes() {
    ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    Application::setContextAttributes(attributes);
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    // An activity restart finds the view already there: keep it.
    if (!director.getView()) director.setView(View::create("My Game"));
    director.setDisplayStats(false);
    // Set before the scene is built, because LoadingScene::init reads the director's window size
    // while createScene runs.
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::Cover);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(LoadingScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
    AudioEngine::pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    AudioEngine::resumeBackgroundMusic();
}
