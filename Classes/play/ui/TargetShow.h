// TargetShow.h -- the banner that tells a level's goal once more before play starts: the score to
// reach or the jewels to collect, and on a timed level the seconds to survive. While it exists it
// takes every touch, so the board below cannot be touched.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "level/LevelInfo.h"

class TargetShow : public engine::Layer {
public:
    static constexpr const char* kRowFile = "TargetShow.csb";
    // Height of the goal row's background on a timed level, so that one picture covers both rows.
    static constexpr float kTwoRowBackgroundY = 685.0f;

    // The banner for a level-information string; never null.
    static TargetShow* create(const std::string& info);

    // The goal row and, on timed levels, the time row above it (null on untimed levels).
    engine::Node* getGoalRow() const { return goalRow; }
    engine::Node* getTimeRow() const { return timeRow; }

protected:
    TargetShow() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);

private:
    bool initWith(const std::string& info);
    // A "TargetShow.csb" row showing number beside the icon frame and the words frame.
    engine::Node* addRow(const std::string& number, const std::string& icon, const std::string& words);

    std::string levelInfo;
    LevelInfo goals;  // parsed from levelInfo

    engine::Node* goalRow = nullptr;  // child
    engine::Node* timeRow = nullptr;  // child, timed levels only
};
