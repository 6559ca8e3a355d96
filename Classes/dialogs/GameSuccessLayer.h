// GameSuccessLayer.h -- the level-complete dialog: stars, score and best score, the combo
// counts, the gold reward (stored at once, then counted up on screen while coins fly in), one
// life given back, and next, restart, back to the map and share.
#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "level/LevelTables.h"
#include "social/QuorvelUtil.h"

class PlayScene;

namespace engine {
class Label;
}

class GameSuccessLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr const char* kLayoutFile = "Success.csb";
    static constexpr const char* kUpdateGold = "updateGold";
    static constexpr float kGoldStepSeconds = 0.02f;
    static constexpr int kLastLevelIndex = LevelTables::kLevelCount - 1;
    // Where the flying coins end, in the dialog's space: the gold counter.
    static constexpr float kCoinTargetX = 280.0f;
    static constexpr float kCoinTargetY = 680.0f;

    // The dialog for the level index just won on playScene; null when playScene is null.
    static GameSuccessLayer* create(int levelIndex, PlayScene* playScene);

    // A win's stored changes, as one store group: the level's best score and stars (each only
    // when higher; 0 leaves them), the gold (the star gold of the stored stars, stars * 20 + 80,
    // plus 5 * size per finished chain reaction of combos), the spent life given back, and the
    // next level opened ("locknum" raised to levelIndex + 1, never lowered, at most 59), so a
    // win that is left by Restart, by quitting or by closing the game keeps its unlock.
    // Returns whether it opened the next level (the map then walks the panda there).
    static bool bookWin(int levelIndex, int stars, int score, const std::array<int, 5>& combos);
    // The gold a win pays: stars * 20 + 80, plus 5 * size per finished chain reaction of
    // combos; held to StoreKeys::kCounterMax.
    static int payOut(int stars, const std::array<int, 5>& combos);

    void next();
    void restart();
    void back();
    void share();
    void updateGold(float dt);

    int getGoldTarget() const { return goldTarget; }
    int getGoldShown() const { return goldShown; }
    int getLevelIndex() const { return levelIndex; }

protected:
    GameSuccessLayer() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);
    ~GameSuccessLayer() override;
    bool initWith(int levelIndex, PlayScene* playScene);
    void onExit() override;

private:
    // Stars shown, and the star gold (stars * 20 + 80) set as both target and shown amount.
    int initStar(engine::Node* root);
    // The combo counts and one coin per finished chain reaction.
    void fly(engine::Node* root);
    void coinLanded(int size, bool withSound);

    int levelIndex = 0;
    bool opensNextLevel = false;  // this win opened level index + 1: next and back walk to it
    int goldTarget = 0;
    int goldShown = 0;
    engine::Label* goldLabel = nullptr;  // "goldfont", a descendant: lives as long as the dialog
    // Held while the dialog is on screen; let go when it leaves the tree (the dialog sits under
    // the level, which would otherwise be kept alive by its own child).
    engine::RefPtr<PlayScene> playScene;
};
