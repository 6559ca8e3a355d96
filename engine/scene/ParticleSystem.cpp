/*
 * Simulates and draws a burst or stream of textured squares. create() turns a plist into a cached
 * ParticleConfig and hands it to applyConfig(), which restarts the emitter; update() then emits,
 * ages and moves particles, while draw() only reads them. active_ governs emission alone: once it
 * is off, living particles play out, and the node then removes itself if autoRemove_ is set.
 * Random values come from the engine's seam, so adding, dropping or reordering draws in emitOne()
 * changes what a replay shows.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

namespace {

// Anything beyond this is a damaged file, not a design choice.
constexpr float kMaxMagnitude = 1.0e6f;

// -1..1, from the engine's random seam so a run replays exactly.
float randomMinus1To1() { return static_cast<float>(Random::nextFraction() * 2.0 - 1.0); }

bool readFloat(const ValueMap& m, const std::string& key, float& out, bool required, std::string& error) {
    auto it = m.find(key);
    // A missing optional key counts as success and leaves out untouched, so the default already in
    // the config stands.
    if (it == m.end()) {
        if (required) error = "missing " + key;
        return !required;
    }
    if (!it->second.isNumber() && !it->second.isString()) {
        error = key + " is not a number";
        return false;
    }
    const float v = it->second.asFloat();
    // NaN and infinity are refused along with huge values, because they would spread through every
    // later sum and make the casts to int undefined.
    if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude) {
        error = key + " out of range";
        return false;
    }
    out = v;
    return true;
}

bool readColor(const ValueMap& m, const std::string& prefix, Color4F& out, std::string& error) {
    // The chain stops at the first bad channel, so error names that key. Channels outside 0..1 are
    // accepted here and clamped when a particle is made.
    return readFloat(m, prefix + "Red", out.r, false, error) && readFloat(m, prefix + "Green", out.g, false, error) &&
           readFloat(m, prefix + "Blue", out.b, false, error) && readFloat(m, prefix + "Alpha", out.a, false, error);
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

std::string folderOf(const std::string& path) {
    // The slash is kept so that a file name can be appended: "fx/spark.plist" gives "fx/", and a
    // bare "spark.plist" gives an empty folder.
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

bool ParticleSystem::parseConfig(const Value& plist, ParticleConfig& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier use of out survives. On failure out may
    // be partly filled and should not be used.
    out = ParticleConfig();
    if (!plist.isDictionary()) {
        error = "not a dictionary";
        return false;
    }
    const ValueMap& m = plist.asDictionary();
    float maxParticles = 0;
    // Negative stands for "not given"; a negative rate in the file is therefore treated like a
    // missing one.
    float emissionRate = -1;
    if (!readFloat(m, "maxParticles", maxParticles, true, error) ||
        !readFloat(m, "duration", out.duration, false, error) ||
        !readFloat(m, "particleLifespan", out.lifespan, true, error) ||
        !readFloat(m, "particleLifespanVariance", out.lifespanVariance, false, error) ||
        !readFloat(m, "emissionRate", emissionRate, false, error) || !readFloat(m, "angle", out.angle, false, error) ||
        !readFloat(m, "angleVariance", out.angleVariance, false, error) ||
        !readFloat(m, "speed", out.speed, false, error) ||
        !readFloat(m, "speedVariance", out.speedVariance, false, error) ||
        !readFloat(m, "gravityx", out.gravity.x, false, error) ||
        !readFloat(m, "gravityy", out.gravity.y, false, error) ||
        !readFloat(m, "sourcePositionVariancex", out.sourcePositionVariance.x, false, error) ||
        !readFloat(m, "sourcePositionVariancey", out.sourcePositionVariance.y, false, error) ||
        !readFloat(m, "startParticleSize", out.startSize, false, error) ||
        !readFloat(m, "startParticleSizeVariance", out.startSizeVariance, false, error) ||
        !readFloat(m, "finishParticleSize", out.finishSize, false, error) ||
        !readFloat(m, "finishParticleSizeVariance", out.finishSizeVariance, false, error) ||
        !readColor(m, "startColor", out.startColor, error) ||
        !readColor(m, "startColorVariance", out.startColorVariance, error) ||
        !readColor(m, "finishColor", out.finishColor, error) ||
        !readColor(m, "finishColorVariance", out.finishColorVariance, error))
        return false;
    // Checked before the cast, which drops any fraction: 12.9 becomes 12.
    if (maxParticles < 0 || maxParticles > kParticleLimit) {
        error = "maxParticles out of range";
        return false;
    }
    out.maxParticles = static_cast<int>(maxParticles);
    if (out.lifespan < 0) {
        error = "negative particleLifespan";
        return false;
    }
    if (out.duration < 0 && out.duration != -1.0f) {
        error = "duration must be -1 or at least 0";
        return false;
    }
    // With 100 particles and a lifespan of 2 seconds the derived rate is 50 per second. A lifespan
    // of 0 gives rate 0, which update() takes as no emission.
    if (emissionRate >= 0) {
        out.emissionRate = emissionRate;
    } else {
        // Without a rate the emitter keeps the pool full: one lifespan empties and refills it.
        out.emissionRate = out.lifespan > 0 ? out.maxParticles / out.lifespan : 0.0f;
    }
    auto tex = m.find("textureFileName");
    if (tex != m.end()) out.textureFileName = tex->second.asString();
    return true;
}

bool ParticleSystem::init() {
    // The node is not running yet, so the update is registered paused and starts when the node
    // enters a scene.
    scheduleUpdate();
    return true;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    ParticleSystem* p = createNode<ParticleSystem>();
    p->applyConfig(config);
    return p;
}

namespace {
// Effect files are read once: a burst is made for every cleared ball, and parsing its plist each
// time was most of a busy frame. Keyed by the resolved path, so a changed search path is honoured.
std::unordered_map<std::string, ParticleConfig>& configCache() {
    static std::unordered_map<std::string, ParticleConfig> cache;
    return cache;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    const std::string fullPath = FileUtils::instance().fullPathForFilename(plistFile);
    auto cached = configCache().find(fullPath);
    if (cached == configCache().end()) {
        Value root;
        ParticleConfig config;
        std::string error;
        if (!PlistReader::readFile(plistFile, root)) {
            // The reader has logged the file and the reason; a later try may find it.
            config.maxParticles = 0;
            // With no particles and no duration the caller still gets a real node, which emits
            // nothing, instead of null.
            config.duration = 0;
            return createWithConfig(config);
        }
        if (!parseConfig(root, config, error)) {
            log("ParticleSystem: cannot use %s: %s", plistFile.c_str(), error.c_str());
            ParticleConfig empty;
            empty.maxParticles = 0;
            empty.duration = 0;
            return createWithConfig(empty);
        }
        // Only a config that parsed gets this far. Failures are not stored, so the next create()
        // reads the file again.
        cached = configCache().emplace(fullPath, config).first;
    }
    const ParticleConfig& config = cached->second;
    ParticleSystem* p = createWithConfig(config);
    // The texture is looked up beside the plist, using the folder of the name as the caller gave
    // it and not the resolved path.
    if (!config.textureFileName.empty())
        p->texture_ = TextureCache::instance().addImage(folderOf(plistFile) + config.textureFileName);
    return p;
}

void ParticleSystem::applyConfig(const ParticleConfig& config) {
    config_ = config;
    particles_.clear();
    // A config built in code has not passed parseConfig() and may hold a negative count, which
    // would become an enormous size_t without the max.
    particles_.reserve(static_cast<std::size_t>(std::max(0, config_.maxParticles)));
    resetSystem();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsedFrames_ = 0;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    // Particles already in flight are kept; update() goes on moving them until they die.
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSystem::emitOne() {
    Particle p;
    // Each varied value is its base plus or minus up to the variance. A variance larger than the
    // lifespan could give a negative life, hence the floor at 0.
    p.life = std::max(0.0f, config_.lifespan + config_.lifespanVariance * randomMinus1To1());
    p.pos = Vec2(config_.sourcePositionVariance.x * randomMinus1To1(),
                 config_.sourcePositionVariance.y * randomMinus1To1());
    const float a = (config_.angle + config_.angleVariance * randomMinus1To1()) * kPi / 180.0f;
    // Speed has no floor: if the variance takes it below 0, the particle flies opposite to its
    // angle.
    const float speed = config_.speed + config_.speedVariance * randomMinus1To1();
    p.velocity = Vec2(std::cos(a) * speed, std::sin(a) * speed);
    const float start = std::max(0.0f, config_.startSize + config_.startSizeVariance * randomMinus1To1());
    float finish = start;
    // A negative finishSize means the particle keeps its starting size; finish then equals start
    // and sizeDelta comes out as 0.
    if (config_.finishSize >= 0)
        finish = std::max(0.0f, config_.finishSize + config_.finishSizeVariance * randomMinus1To1());
    p.size = start;
    const Color4F& s = config_.startColor;
    const Color4F& sv = config_.startColorVariance;
    const Color4F& f = config_.finishColor;
    const Color4F& fv = config_.finishColorVariance;
    p.color = Color4F(clamp01(s.r + sv.r * randomMinus1To1()), clamp01(s.g + sv.g * randomMinus1To1()),
                      clamp01(s.b + sv.b * randomMinus1To1()), clamp01(s.a + sv.a * randomMinus1To1()));
    const Color4F end(clamp01(f.r + fv.r * randomMinus1To1()), clamp01(f.g + fv.g * randomMinus1To1()),
                      clamp01(f.b + fv.b * randomMinus1To1()), clamp01(f.a + fv.a * randomMinus1To1()));
    // Deltas are per second and reach the finish values as life runs out: from size 10 to 4 over 2
    // seconds is -3 per second. A life of 0 would divide by zero.
    if (p.life > 0) {
        p.sizeDelta = (finish - start) / p.life;
        p.colorDelta = Color4F((end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life, (end.b - p.color.b) / p.life,
                               (end.a - p.color.a) / p.life);
    } else {
        p.colorDelta = Color4F(0, 0, 0, 0);
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (removing_) return;
    if (active_) {
        if (config_.emissionRate > 0) {
            // Seconds per particle, despite the name. At 50 per second it is 0.02: frames of 1/60
            // second bring the counter to 0.0167 (none emitted), then 0.0333 (one emitted, 0.0133
            // carried over).
            const float rate = 1.0f / config_.emissionRate;
            // Time is not saved up while the pool is full; otherwise a backlog of particles would
            // burst out as soon as places came free.
            if (static_cast<int>(particles_.size()) < config_.maxParticles) emitCounter_ += dt;
            while (static_cast<int>(particles_.size()) < config_.maxParticles && emitCounter_ >= rate) {
                emitOne();
                emitCounter_ -= rate;
            }
        }
        ++elapsedFrames_;
        // The length is measured in update calls, not in summed dt. A duration of -1 runs until
        // stopSystem() is called.
        if (config_.duration != -1.0f && elapsedFrames_ >= Scheduler::secondsToFrames(config_.duration)) stopSystem();
    }

    // Age and move; dead particles are swapped out (order does not matter for additive sparks).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle takes the dead one's place and i stays put, so the moved particle
            // is aged in this same pass.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already affects this frame's step; swapping
        // the two lines would alter the paths.
        p.velocity = p.velocity + config_.gravity * dt;
        p.pos = p.pos + p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.color = Color4F(clamp01(p.color.r + p.colorDelta.r * dt), clamp01(p.color.g + p.colorDelta.g * dt),
                          clamp01(p.color.b + p.colorDelta.b * dt), clamp01(p.color.a + p.colorDelta.a * dt));
        ++i;
    }

    // A node without a parent has nothing to be removed from, so the test is repeated each update
    // until it has one. Once removing_ is set, update() returns at its top and the action is not
    // added twice.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        // Removal waits for the action step of this frame: removing (and maybe freeing) this node
        // from inside its own scheduler callback is what that step exists to avoid.
        removing_ = true;
        runAction(RemoveSelf::create());
    }
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) out.push_back(p.pos);
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& ctx) {
    // Without a texture nothing is drawn, but update() still runs the effect to its end.
    if (!texture_) return;
    for (const Particle& p : particles_) {
        const float half = p.size * 0.5f;
        // Particle channels run 0..1 and the tint 0..255, so their product is already a byte
        // value. Both alpha factors run 0..1 and need the 255: 0.5 at opacity 0.5 gives 63.75,
        // rounded to 64.
        Color4B c(static_cast<uint8_t>(std::lround(p.color.r * ctx.color.r)),
                  static_cast<uint8_t>(std::lround(p.color.g * ctx.color.g)),
                  static_cast<uint8_t>(std::lround(p.color.b * ctx.color.b)),
                  static_cast<uint8_t>(std::lround(p.color.a * ctx.opacity * 255.0f)));
        // The position is the square's centre in the node's own space, so moving the node carries
        // along particles already emitted.
        renderer.drawQuad(texture_.get(), Rect(p.pos.x - half, p.pos.y - half, p.size, p.size), Rect(0, 0, 1, 1), false,
                          ctx.toDesign, c);
    }
}

}  // namespace engine
