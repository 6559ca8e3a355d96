/*
 * Reads armature files into shared, immutable records that are looked up by name. Loading a file
 * reads its text, parses it into a temporary ArmatureFileData, then sends its sheets to the
 * sprite-frame cache and moves its armatures into the map. Nothing is registered until the whole
 * file has parsed, so a bad entry rejects the file rather than leaving half of it behind. Two sets
 * remember which files loaded and which failed, so neither kind is read again before removeAll.
 */
#include "engine/scene/ArmatureDataManager.h"

#include <cmath>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

// Fills out from one JSON animation. Only frames is required; a missing name, fps or loop keeps
// the struct's default, but one of the wrong type is an error.
bool readAnimation(const rapidjson::Value& v, ArmatureAnimationData& out, std::string& error) {
    if (!v.IsObject()) {
        error = "an animation is not an object";
        return false;
    }
    auto name = v.FindMember("name");
    if (name != v.MemberEnd()) {
        if (!name->value.IsString()) {
            error = "an animation's name is not a string";
            return false;
        }
        out.name = name->value.GetString();
    }
    auto frames = v.FindMember("frames");
    // An empty list is refused because ArmatureAnimation::step takes the picture number modulo the
    // frame count and playWithIndex shows frame 0 at once.
    if (frames == v.MemberEnd() || !frames->value.IsArray() || frames->value.Empty()) {
        error = "animation \"" + out.name + "\" has no frames";
        return false;
    }
    for (const auto& f : frames->value.GetArray()) {
        if (!f.IsString()) {
            error = "animation \"" + out.name + "\" has a frame that is not a name";
            return false;
        }
        out.frames.emplace_back(f.GetString());
    }
    auto fps = v.FindMember("fps");
    if (fps != v.MemberEnd()) {
        // The type is tested first because GetDouble needs a number. The upper limit is inclusive:
        // 240 passes and 241 does not. At 240 fps each step of 1/60 s moves on 4 pictures.
        if (!fps->value.IsNumber() || !std::isfinite(fps->value.GetDouble()) || fps->value.GetDouble() <= 0 ||
            fps->value.GetDouble() > ArmatureDataManager::kMaxFps) {
            error = "animation \"" + out.name + "\" has a bad fps";
            return false;
        }
        out.fps = static_cast<float>(fps->value.GetDouble());
    }
    auto loop = v.FindMember("loop");
    if (loop != v.MemberEnd()) {
        if (!loop->value.IsBool()) {
            error = "animation \"" + out.name + "\" has a loop that is not true or false";
            return false;
        }
        out.loop = loop->value.GetBool();
    }
    return true;
}

}  // namespace

bool ArmatureDataManager::parse(const std::string& json, ArmatureFileData& out, std::string& error) {
    // Clears what an earlier call left. After a failure out may still hold the entries read before
    // the bad one, so use it only when the result is true.
    out = ArmatureFileData();
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the top level is not an object";
        return false;
    }
    auto sheets = doc.FindMember("sheets");
    if (sheets != doc.MemberEnd()) {
        if (!sheets->value.IsArray()) {
            error = "\"sheets\" is not a list";
            return false;
        }
        for (const auto& s : sheets->value.GetArray()) {
            if (!s.IsString()) {
                error = "a sheet name is not a string";
                return false;
            }
            out.sheets.emplace_back(s.GetString());
        }
    }
    auto armatures = doc.FindMember("armatures");
    // The list must be present but may be empty, as may an armature's animations list; sheets may
    // be left out altogether.
    if (armatures == doc.MemberEnd() || !armatures->value.IsArray()) {
        error = "no \"armatures\" list";
        return false;
    }
    for (const auto& a : armatures->value.GetArray()) {
        ArmatureData data;
        if (!a.IsObject()) {
            error = "an armature is not an object";
            return false;
        }
        auto name = a.FindMember("name");
        if (name == a.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) {
            error = "an armature has no name";
            return false;
        }
        data.name = name->value.GetString();
        auto anims = a.FindMember("animations");
        if (anims == a.MemberEnd() || !anims->value.IsArray()) {
            error = "armature \"" + data.name + "\" has no animations list";
            return false;
        }
        for (const auto& anim : anims->value.GetArray()) {
            ArmatureAnimationData ad;
            if (!readAnimation(anim, ad, error)) {
                // Puts the armature in front of the inner reason, giving for example: armature
                // "hero": animation "walk" has no frames.
                error = "armature \"" + data.name + "\": " + error;
                return false;
            }
            data.animations.push_back(std::move(ad));
        }
        out.armatures.push_back(std::move(data));
    }
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (loadedFiles_.count(file)) return true;
    if (failedFiles_.count(file)) return false;
    std::string text, error;
    ArmatureFileData data;
    if (!FileUtils::instance().readBytes(file, text)) {
        error = "file not found";
    } else {
        // The result can be ignored because each failing path in parse sets error, which the check
        // below reads for both kinds of failure.
        parse(text, data, error);
    }
    if (!error.empty()) {
        failedFiles_.insert(file);
        log("Armature: cannot use %s: %s", file.c_str(), error.c_str());
        return false;
    }
    // A sheet that fails is logged by the cache; the armatures still load and show what exists.
    for (const std::string& sheet : data.sheets) SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    for (ArmatureData& a : data.armatures) {
        const std::string name = a.name;  // read before the move below
        // A later file with the same armature name replaces the entry. Armatures already created
        // hold their own shared pointer and keep the old data.
        armatures_[name] = std::make_shared<const ArmatureData>(std::move(a));
    }
    loadedFiles_.insert(file);
    return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

// Forgetting the file names as well lets a file be loaded again, including one that failed before.
// The sprite frames already handed to the cache are not touched here.
void ArmatureDataManager::removeAll() {
    armatures_.clear();
    loadedFiles_.clear();
    failedFiles_.clear();
}

}  // namespace engine
