// engine/scene/Scene.h -- the root of what is on screen.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);
};

}  // namespace engine
