// GamePauseLayer.h -- the pause dialog of a level: resume, restart, quit to the map, and the
// sound and music switches. While it is open the level is stopped and gets no touches.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "social/QuorvelUtil.h"

class PlayScene;

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

class GamePauseLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr const char* kLayoutFile = "Pause.csb";
    static constexpr const char* kPauseMusic = "sound/mainmusic.mp3";

    // The dialog for the level index on playScene; null when playScene is null.
    static GamePauseLayer* create(int levelIndex, PlayScene* playScene);

    void resume();
    void restart();
    void back();
    void soundCallback(engine::ui::Button* button);
    void musicCallback(engine::ui::Button* button);

    int getLevelIndex() const { return levelIndex; }

protected:
    GamePauseLayer() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);
    ~GamePauseLayer() override;
    bool initWith(int levelIndex, PlayScene* playScene);
    void onExit() override;

private:
    int levelIndex = 0;
    // Held while the dialog is on screen, so a handler never meets a dead level; let go when the
    // dialog leaves the tree, since a dialog added under the level would otherwise keep it alive.
    engine::RefPtr<PlayScene> playScene;
};
