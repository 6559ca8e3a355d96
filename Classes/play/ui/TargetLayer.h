// TargetLayer.h -- the dialog shown on the level map before a level: its number, goal, time limit
// and earned stars, a play button that spends a life and starts the level, and a close button.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "level/LevelInfo.h"
#include "social/QuorvelUtil.h"

class TargetLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr int kLayoutTag = 20;
    static constexpr int kFirstStarTag = 37;  // 37, 38, 39
    static constexpr int kHeartZOrder = 10;
    static constexpr int kLivesDialogZOrder = 10;
    static constexpr float kUntimedDrop = 45.0f;
    static constexpr float kUntimedScale = 1.2f;

    // Null when the layer cannot be initialised.
    static TargetLayer* create(const std::string& info);

    void show();
    void play(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool canPlay() const { return mayPlay; }
    int getLevelNumber() const { return goals.levelNumber; }

private:
    TargetLayer() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);
    bool initWithInfo(const std::string& info);
    // The end of the heart's flight: the level replaces the map and the life is spent. False
    // (logged, nothing spent) when the level cannot be built.
    bool startLevel(int livesNow, int storedCount);

    std::string levelInfo;
    LevelInfo goals;  // parsed from levelInfo
    bool mayPlay = true;
};
