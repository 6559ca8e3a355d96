// engine/render/SpriteFrameCache.h -- sprite frames by name, filled from sheet frame lists.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    // The current engine context's (engine/Context.h).
    static SpriteFrameCache& instance();

    // Adds every frame of a sheet's frame list (an XML property list) cut from texture.
    // False, with one log line naming the file and the reason, when the list cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    // Loads the texture named in the list's metadata (or plist with .png) and adds the frames.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown; an unknown name is logged once.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t size() const { return frames_.size(); }
    void removeAll();

private:
    SpriteFrameCache() = default;
    friend class Context;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
