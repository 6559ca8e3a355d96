// GuideLayer.h -- the lesson overlay of the early levels: the screen darkens except for a frame
// around one control, a hand points at it, and a touch inside the frame closes the lesson and
// reaches the control; touches elsewhere are swallowed.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "state/StoreKeys.h"

class PlayScene;

class GuideLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 200;

    // What a level teaches: the stock key of the power-up given (empty for none) and which
    // control to frame (power-up kind 1..3, or 0 for the last shooter stand).
    struct Lesson {
        bool shown = false;
        const IntKey* gift = nullptr;  // the power-up's stock key; null for none
        int powerUpKind = 0;
    };
    static Lesson lessonFor(int levelIndex);

    static GuideLayer* create();

    // The scene resumed when the lesson ends. Not owned: the overlay is the scene's child.
    void setPlayScene(PlayScene* scene) { playScene = scene; }
    // Moves the frame and the hand to a point in this layer's space.
    void setBoxPosition(const engine::Vec2& point);

    engine::Sprite* getBox() const { return box.get(); }

    bool init() override;

protected:
    GuideLayer() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    bool onTouchBegan(engine::Touch* touch);

    // The stencil of the cover is not in the node tree: held here.
    engine::RefPtr<engine::Sprite> box;
    engine::RefPtr<engine::Sprite> hand;  // child
    PlayScene* playScene = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
