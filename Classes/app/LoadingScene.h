// LoadingScene.h -- the first screen: a still picture while the sounds are preloaded and the
// twelve sprite sheets load in the background; the main menu opens once the last one is in.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "social/QuorvelUtil.h"

class LoadingScene : public engine::Layer, public QuorvelUtil {
public:
    static constexpr int kSheetCount = 12;
    static constexpr const char* kLoadingDoneKey = "loadingDone";

    // Base name of sheet 0..kSheetCount-1: an image "<name>.png" and a frame list "<name>.plist".
    static const char* sheetName(int index);

    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    // One sheet's image has finished loading (texture null when it could not be read: the sheet
    // still counts, so the menu opens, and its frames are missing).
    void loadingCallBack(engine::Texture* texture, const std::string& frameListName);
    void loadingDone(float dt);

    int getLoadedCount() const { return loaded; }

private:
    LoadingScene() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

    int loaded = 0;
};
