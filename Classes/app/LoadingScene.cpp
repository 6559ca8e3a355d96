#include "app/LoadingScene.h"

using namespace engine;

Scene* LoadingScene::createScene() {
    Scene* scene = Scene::create();
    if (LoadingScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() { return createNode<LoadingScene>(); }

bool LoadingScene::init() { return Layer::init(); }
