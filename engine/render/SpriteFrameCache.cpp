/*
 * Fills a map of sprite frames from sheet frame lists and answers lookups by name from it. The
 * overload without a texture works out which picture a list belongs to, loads it through
 * TextureCache and passes on to the other overload, which reads the list again and makes one
 * SpriteFrame per readable entry. Lookups load nothing, so a sheet has to be added before its
 * frames are asked for.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    Value root;
    if (!PlistReader::readFile(plist, root)) return false;
    std::string image = root.asDictionary().count("metadata")
                            ? root.asDictionary().at("metadata").asDictionary().count("textureFileName")
                                  ? root.asDictionary().at("metadata").asDictionary().at("textureFileName").asString()
                                  : ""
                            : "";
    std::string folder = plist.find('/') == std::string::npos ? "" : plist.substr(0, plist.rfind('/') + 1);
    // With no name in the metadata, "ui/hud.plist" leads to "ui/hud.png". A bare name is looked
    // for beside the list, while one that has a slash is used as it stands.
    if (image.empty())
        image = plist.substr(0, plist.rfind('.')) + ".png";
    else if (image.find('/') == std::string::npos)
        image = folder + image;
    Texture* texture = TextureCache::instance().addImage(image);
    if (!texture) {
        log("SpriteFrameCache: %s: its picture %s cannot be loaded", plist.c_str(), image.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    Value root;
    if (!texture) {
        log("SpriteFrameCache: %s: no picture to cut the frames from", plist.c_str());
        return false;
    }
    if (!PlistReader::readFile(plist, root)) return false;
    const ValueMap& top = root.asDictionary();
    auto framesIt = top.find("frames");
    if (framesIt == top.end() || !framesIt->second.isDictionary()) {
        log("SpriteFrameCache: %s: no \"frames\" dictionary", plist.c_str());
        return false;
    }
    int added = 0;
    for (const auto& [name, entry] : framesIt->second.asDictionary()) {
        const ValueMap& f = entry.asDictionary();
        // Looks under two spellings of a key, the first one winning, and gives empty text when the
        // entry has neither.
        auto text = [&f](const char* a, const char* b) -> std::string {
            auto it = f.find(a);
            if (it == f.end()) it = f.find(b);
            return it == f.end() ? std::string() : it->second.asString();
        };
        float x, y, w, h, ox = 0, oy = 0, sw, sh;
        if (!PlistReader::parseRect(text("frame", "textureRect"), x, y, w, h)) {
            log("SpriteFrameCache: %s: frame %s has no readable rectangle", plist.c_str(), name.c_str());
            continue;
        }
        PlistReader::parsePoint(text("offset", "spriteOffset"), ox, oy);
        // Without a readable source size the frame counts as untrimmed: a 40 by 30 rectangle gets
        // 40 by 30 as its original size.
        if (!PlistReader::parsePoint(text("sourceSize", "spriteSourceSize"), sw, sh)) {
            sw = w;
            sh = h;
        }
        bool rotated = false;
        auto rot = f.find("rotated");
        if (rot == f.end()) rot = f.find("textureRotated");
        if (rot != f.end()) rotated = rot->second.asBool();
        addSpriteFrame(SpriteFrame::create(texture, Rect(x, y, w, h), rotated, Vec2(ox, oy), Size(sw, sh)), name);
        ++added;
    }
    // An empty dictionary counts as success, but a list whose entries were all skipped does not.
    return added > 0 || framesIt->second.asDictionary().empty();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name added twice keeps the later frame, so a sheet can replace frames of an earlier one.
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    // insert reports true only for a name not yet in the set, which keeps a lookup repeated every
    // frame from flooding the log. removeAll empties the set, so the name can be logged again.
    if (reportedMissing_.insert(name).second) log("SpriteFrameCache: no sprite frame named %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
