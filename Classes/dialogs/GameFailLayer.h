// GameFailLayer.h -- the level-failed dialog: level number, score and best score, each goal row
// with the progress reached and a mark when it was met, retry and close. It changes nothing in
// the store: the life was spent when the level started.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "level/LevelInfo.h"
#include "social/QuorvelUtil.h"

class PlayScene;

class GameFailLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr const char* kLayoutFile = "Failed.csb";
    static constexpr const char* kMetFrame = "fh_.png";
    // How far the goal row moves down when the time row is hidden.
    static constexpr float kRowDropWithoutTime = 40.0f;

    // The dialog for the level index, reading the results off playScene; null when playScene is
    // null.
    static GameFailLayer* create(int levelIndex, PlayScene* playScene);

    void retry();
    void close();

protected:
    GameFailLayer() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);
    ~GameFailLayer() override;
    bool initWith(int levelIndex, PlayScene* playScene);
    void onExit() override;

private:
    void showGoalRow(engine::Node* root);
    void showTimeRow(engine::Node* root);

    int levelIndex = 0;
    LevelInfo goals;  // the level's, parsed from the play scene's level information
    // Held while the dialog is on screen; let go when it leaves the tree (the dialog sits under
    // the level, which would otherwise be kept alive by its own child).
    engine::RefPtr<PlayScene> playScene;
};
