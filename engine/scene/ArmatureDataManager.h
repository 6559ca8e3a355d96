// engine/scene/ArmatureDataManager.h -- armature descriptions read from "*.ExportJson" files, kept by name.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One numbered animation of an armature: a sequence of sprite-frame names.
struct ArmatureAnimationData {
    std::string name;
    std::vector<std::string> frames;
    float fps = 12.0f;
    bool loop = true;
};

struct ArmatureData {
    std::string name;
    std::vector<ArmatureAnimationData> animations;  // played by index
};

// What one file holds: the sheets its frames come from and its armatures.
struct ArmatureFileData {
    std::vector<std::string> sheets;
    std::vector<ArmatureData> armatures;
};

class ArmatureDataManager {
public:
    // The current engine context's (engine/Context.h).
    static ArmatureDataManager& instance();

    // Parses the JSON text of an armature file. False, with error set to the reason, when it is
    // not valid JSON or does not have the expected shape.
    static bool parse(const std::string& json, ArmatureFileData& out, std::string& error);
    // Caps that keep a damaged file small.
    static constexpr float kMaxFps = 240.0f;

    // Reads a file once: its sheets go into the sprite-frame cache and its armatures are kept by
    // name. False, with one log line naming the file and the reason, when it cannot be read
    // (later calls for the same file return false quietly).
    bool addArmatureFileInfo(const std::string& file);
    // Null when no loaded file has an armature of that name. Shared, so armatures on screen keep
    // their data even if the manager is cleared.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void removeAll();

private:
    ArmatureDataManager() = default;
    friend class Context;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::set<std::string> loadedFiles_;
    std::set<std::string> failedFiles_;
};

}  // namespace engine
