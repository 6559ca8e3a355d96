// LevelScene.h -- the level map: a scrolling picture with sixty level buttons, the panda on the
// highest open level, the top bar with lives, the next-life countdown and gold, and the buttons
// to the buy-lives dialog, the shop, the daily calendar, the lucky wheel and the main menu.
//
// Index of the member functions' sources:
//   LevelScene.cpp          creation, the build, the map geometry, updateGold, leaving the map
//   LevelSceneLives.cpp     initData, updateLifeTime, setLivesFull
//   LevelSceneControls.cpp  the buttons and the back key, the daily check, init (unlock and open)
#pragma once

#include <array>
#include <string>

#include "app/AppDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "level/LevelTables.h"
#include "meta/LevelSprite.h"
#include "social/GoldDisplay.h"
#include "social/QuorvelUtil.h"

class LevelScene : public engine::Layer, public QuorvelUtil, public GoldDisplay {
public:
    static constexpr int kLevelCount = LevelTables::kLevelCount;
    static constexpr int kLevelsPerBlock = 20;
    static constexpr float kBlockHeight = 3840.0f;
    static constexpr int kBlockCount = (kLevelCount + kLevelsPerBlock - 1) / kLevelsPerBlock;
    // How far the map scrolls: its content minus the board's height in view.
    static constexpr float kScrollRange = kBlockCount * kBlockHeight - AppDelegate::kDesignHeight;
    static constexpr float kPandaLift = 120.0f;
    static constexpr int kMapRootTag = 1;
    static constexpr int kButtonZOrder = 2;
    static constexpr int kPandaZOrder = 4;
    static constexpr int kTopBarZOrder = 5;
    static constexpr int kDialogZOrder = 10;
    static constexpr const char* kLifeTimerKey = "updateLifeTime";

    // The plain map as stored.
    static engine::Scene* createScene();
    // The map, then level index `level` (0..59) opened with the panda's walk if it is not open
    // yet, then its target dialog when showTarget is set.
    static engine::Scene* createSceneAndPlay(int level, bool showTarget);
    // The same after the win that opened `level` (already stored): the map is built with it
    // still locked, and the panda's walk opens it on screen.
    static engine::Scene* createSceneAfterWin(int level, bool showTarget);
    static LevelScene* create();

    bool init() override;
    bool init(int level, bool showTarget);

    void updateGold();
    void refreshGold() override { updateGold(); }

    // ---- lives (the stored pair is the truth; these are its display) ----------------------
    void initData();
    void updateLifeTime(float dt);
    void setLivesFull();

    // ---- controls -------------------------------------------------------------------------
    void backCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void spinCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void shopCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void rewardCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void livesCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::KeyCode key);
    void dailyCheck();

    // ---- state, read by the tests and the dialogs -------------------------------------------
    int getLives() const { return lives; }
    int getSecondsToNextLife() const { return secondsToNextLife; }
    int getHighestOpenLevel() const { return highestOpenLevel; }
    LevelSprite* getLevelButton(int index) const;
    engine::Armature* getPanda() const { return panda; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    // Where a level's button stands in the scroll content.
    engine::Vec2 levelPosition(int index) const;

protected:
    LevelScene() = default;
    ~LevelScene() override;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);

private:
    void connectControls();
    // Grows the scroll view over the whole screen (beyond the board on tall phones and at the
    // sides of 3:4 screens), keeping the scroll range.
    void fitViewToScreen();
    void openTargetDialog(int level);
    void openLevelWithWalk(int level, bool showTarget);
    void showLivesFull();

    // Children of this layer (the map root, the top bar) or of the scroll view; all die with it.
    engine::Armature* panda = nullptr;
    engine::Node* mapRoot = nullptr;
    engine::Node* topBar = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    int highestOpenLevel = 0;
    int arrivingLevel = -1;  // opened by the win just before; shown locked until the walk
    std::array<engine::RefPtr<LevelSprite>, kLevelCount> levelButtons;
    engine::Label* timerLabel = nullptr;
    engine::Label* livesLabel = nullptr;
    int lives = 0;
    int secondsToNextLife = 0;
};
