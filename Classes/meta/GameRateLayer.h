// GameRateLayer.h -- the prompt that asks the player to rate the game after some three-star
// wins. Either answer goes on to the level-complete dialog; "rate now" also asks the Java side
// to open the store's rating page.
#pragma once

#include "engine/scene/Layer.h"
#include "social/QuorvelUtil.h"

class GameRateLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr const char* kLayoutFile = "Rate.csb";

    // Whether a win on this level (0-based) with these stars asks for a rating: the three-star
    // wins of levels 5, 10 and 15.
    static bool asksAfter(int levelIndex, int stars);

    static GameRateLayer* create();

    // The level just won (0-based); the win flow sets it right after adding the prompt.
    void setLevelIndex(int index) { levelIndex = index; }
    int getLevelIndex() const { return levelIndex; }

    void yesCallback();
    void noCallback();

protected:
    GameRateLayer() = default;
    ~GameRateLayer() override;
    bool init() override;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    // Opens the level-complete dialog beside the prompt and takes the prompt away.
    void answer(bool rateNow);

    int levelIndex = 0;
};
