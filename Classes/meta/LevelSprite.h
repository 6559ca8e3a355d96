// LevelSprite.h -- one of the sixty level buttons on the level map: locked (a lock picture and the
// number) or open (a level picture, the number and the earned stars). A tap on an open button
// opens the level's target dialog; a drag that scrolls the map is not a tap.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class LevelSprite : public engine::Node {
public:
    static constexpr int kLockTag = 101;
    static constexpr int kNumberZOrder = 2;
    static constexpr int kTargetDialogZOrder = 100;
    // A vertical move of at least this many units in one move event makes the touch a drag.
    static constexpr float kDragStep = 5.0f;
    static constexpr uint8_t kPressedOpacity = 220;

    // A locked button of level index 0..59; null when the node cannot be initialised.
    static LevelSprite* createLevel(int index);

    // Opens the button with the level's information string. An incomplete string (a damaged
    // level file) keeps the button locked, logs the level, and returns false.
    bool setLevelOpen(const std::string& info);
    void initStar();

    bool isOpen() const { return levelPicture_ != nullptr; }
    int getLevelIndex() const { return levelIndex; }
    // The picture frame an open button of this index shows ("level_1.png" .. "level_4.png").
    static std::string pictureFrameFor(int index);
    engine::Sprite* getLevelPicture() const { return levelPicture_; }

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    bool init() override;

private:
    LevelSprite() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);
    bool initWithIndex(int index);

    std::string levelInfo;
    int levelIndex = 0;
    bool moved = false;

    engine::Sprite* levelPicture_ = nullptr;  // a child; null while locked
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
