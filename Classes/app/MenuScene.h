// MenuScene.h -- the title screen: start, leaderboard, rating, more games, and the sound and music
// switches; the back key asks the Java side for its exit prompt.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "social/QuorvelUtil.h"

class MenuScene : public engine::Layer, public QuorvelUtil {
public:
    static engine::Scene* createScene();
    static MenuScene* create();
    bool init() override;

    void startCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void rankCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void rateCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void moreCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void soundCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type, engine::ui::Button* button);
    void musicCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type, engine::ui::Button* button);
    void onKeyReleased(engine::KeyCode key);

private:
    MenuScene() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);
};
