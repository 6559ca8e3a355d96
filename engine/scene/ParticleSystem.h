// engine/scene/ParticleSystem.h -- point emitters read from particle plists (gravity mode).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// What a particle file describes. Angles in degrees counter-clockwise from +x; speeds, gravity
// and sizes in design units (per second where it is a rate); colours as 0..1 floats.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;  // seconds of emission; -1 = forever
    float lifespan = 1.0f, lifespanVariance = 0.0f;
    float emissionRate = 0.0f;  // particles per second
    float angle = 90.0f, angleVariance = 0.0f;
    float speed = 0.0f, speedVariance = 0.0f;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float finishSize = -1.0f, finishSizeVariance = 0.0f;  // -1 = keep the start size
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    std::string textureFileName;  // relative to the particle file's folder
};

class ParticleSystem : public Node {
public:
    // A system from a particle file on the search path; never null. A missing or bad file gives one log line
    // naming the file and the reason and a system that emits nothing (and, with auto-remove on,
    // removes itself on the next frame).
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    // Reads a particle description from a parsed plist. False, with error set, when a required
    // key is missing or a number is out of range.
    static bool parseConfig(const Value& plist, ParticleConfig& out, std::string& error);
    // Cap on maxParticles so a damaged file cannot ask for millions.
    static constexpr int kParticleLimit = 10000;

    // Remove this node from its parent once emission has ended and the last particle is gone.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting; the particles in the air live out their lives.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const ParticleConfig& getConfig() const { return config_; }
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* t) { texture_ = t; }

    // Positions of the living particles in this node's space (tests and debugging).
    std::vector<Vec2> particlePositions() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;
    bool init() override;

protected:
    ParticleSystem() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    struct Particle {
        Vec2 pos, velocity;
        float life = 0;  // seconds left
        float size = 0, sizeDelta = 0;
        Color4F color, colorDelta;
    };
    void applyConfig(const ParticleConfig& config);
    void emitOne();

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0.0f;
    int elapsedFrames_ = 0;  // emission time in whole frames, so a duration ends on an exact frame
    bool active_ = true;
    bool autoRemove_ = false;
    bool removing_ = false;
};

}  // namespace engine
