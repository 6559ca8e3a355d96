/*
 * Presses at random on the running game and reports the outcome as one JSON line. run installs a
 * headless renderer, lets monkey play, closes an active replay recording, then prints the summary.
 * monkey makes at most one finger or back action before each step of the main loop, and asks the
 * store audit for problems after the last one. Those problems decide the exit code and are also
 * handed to the recorder.
 */
#include "MonkeyRunner.h"

#include <cstdio>
#include <random>

#include "BotFinger.h"
#include "BotStoreAudit.h"
#include "PrintableText.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "replay/ReplayRecorder.h"

using namespace engine;

std::string MonkeyRunner::Summary::json() const {
    char buf[256];
    // The fixed text and five longs of at most 20 characters each stay under 256; texts of
    // unbounded length are appended to the string instead.
    std::snprintf(buf, sizeof buf,
                  "{\"monkey\":%ld,\"taps\":%ld,\"drags\":%ld,\"backs\":%ld,\"scene_changes\":%ld,\"store\":\"%s\",",
                  frames, taps, drags, backs, sceneChanges, problems.empty() ? "ok" : "bad");
    // The problem texts are key names and numbers: nothing in them needs escaping.
    std::string out = std::string(buf) + "\"problems\":\"" + problems + "\"";
    if (!replay.empty()) {
        out += ",\"replay\":\"";
        for (unsigned char c : replay) {
            if (c < 0x20 || c == 0x7f) {  // a JSON string holds no raw control byte
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
                continue;
            }
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
        out += "\"";
    }
    return out + "}";
}

MonkeyRunner::Summary MonkeyRunner::monkey(const Options& options) {
    // A generator of its own, so the monkey's choices do not use up the game's random numbers.
    std::mt19937 rng(static_cast<unsigned>(options.seed));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Director& director = Director::instance();
    Summary summary;
    const Scene* lastScene = director.getRunningScene();
    bool dragging = false;
    Vec2 finger;
    for (long f = 0; f < options.frames; ++f) {
        const Size size = director.getVisibleSize();
        const Vec2 origin = director.getVisibleOrigin();
        auto anywhere = [&] { return Vec2(origin.x + unit(rng) * size.width, origin.y + unit(rng) * size.height); };
        // One roll picks the action. With no drag open, 25% tap, 3% start a drag, 1% go back and
        // 71% do nothing. During a drag 20% lift the finger, so a drag gets about five frames on
        // average.
        const float roll = unit(rng);
        if (dragging) {
            // Each axis moves by -40 to 40 units: a draw of 0.75 gives 20.
            finger = finger + Vec2((unit(rng) - 0.5f) * 80.0f, (unit(rng) - 0.5f) * 80.0f);
            if (roll < 0.2f) {
                BotFinger::up(finger);
                dragging = false;
            } else {
                BotFinger::move(finger);
            }
        } else if (roll < 0.25f) {
            BotFinger::tap(anywhere());
            ++summary.taps;
        } else if (roll < 0.28f) {
            finger = anywhere();
            BotFinger::down(finger);
            dragging = true;
            ++summary.drags;
        } else if (roll < 0.29f) {
            BotFinger::back();
            ++summary.backs;
        }
        director.mainLoop();
        ++summary.frames;
        // The old pointer is only compared, never followed, so that scene may already be gone.
        if (director.getRunningScene() != lastScene) {
            lastScene = director.getRunningScene();
            ++summary.sceneChanges;
        }
    }
    // A drag cut off by the last frame is released here, so the finger does not stay down.
    if (dragging) BotFinger::up(finger);
    for (const std::string& p : BotStoreAudit::problems())
        summary.problems += (summary.problems.empty() ? "" : " ") + p;
    return summary;
}

int MonkeyRunner::run(const Options& options) {
    Director& director = Director::instance();
    HeadlessRenderer headless;
    director.setRenderer(&headless);
    Summary summary = monkey(options);
    if (ReplayRecorder* recorder = ReplayRecorder::active()) {
        // finish has to come before json, which prints the path it returns.
        summary.replay = recorder->finish(summary.problems.empty() ? std::string() : "store: " + summary.problems);
        if (!summary.replay.empty())
            std::fprintf(stderr, "quorvel: the replay of this run is in %s\n", printablePath(summary.replay).c_str());
    }
    std::printf("%s\n", summary.json().c_str());
    director.setRenderer(nullptr);
    director.reset();
    return summary.problems.empty() ? 0 : 1;
}
