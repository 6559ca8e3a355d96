// desktop/javaside/PhoneOnlyNotice.h -- for the Java side's desktop stand-in: a small notice over the game
// for what only the phone's app can do (its leaderboard, its store page, more games), so a
// button that only sends a text to the Java side does something a player can see here.
#pragma once

#include <string>

class PhoneOnlyNotice {
public:
    static constexpr float kShownSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kZOrder = 10000;  // over every dialog
    static constexpr const char* kName = "phoneOnlyNotice";

    // The notice for a "userActions" event, or "" when the event needs none.
    static std::string textFor(const std::string& eventCode);
    // Shows text near the bottom of the running scene for a moment (a second one replaces the
    // first). Nothing without a running scene.
    static void show(const std::string& text);
};
