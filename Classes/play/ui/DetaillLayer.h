// DetaillLayer.h -- scenery laid over the board of the forest and garden levels: leaves, stones
// and grass from the level's decoration entry, over a cloud picture (forest) or the animated
// leaves layout (garden). The play scene adds it between the path picture and the shooter.
#pragma once

#include "engine/scene/Layer.h"

class DetaillLayer : public engine::Layer {
public:
    static constexpr const char* kCloudPicture = "Map/yun.png";
    static constexpr const char* kLeafFile = "Leaf.csb";

    // The layer for a decorated level index; never null.
    static DetaillLayer* createLayer(int levelIndex);

protected:
    DetaillLayer() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);

private:
    bool initWith(int levelIndex);
};
