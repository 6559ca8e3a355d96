#include "MonkeyRunner.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "desktop/bot/BotFinger.h"
#include "desktop/bot/BotStoreAudit.h"
#include "desktop/commandline/PrintableText.h"
#include "desktop/replay/ReplayRecorder.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"

using namespace engine;

std::string MonkeyRunner::Summary::json() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"monkey\":%ld,\"taps\":%ld,\"drags\":%ld,\"backs\":%ld,\"scene_changes\":%ld,\"listeners\":%ld,"
                  "\"store\":\"%s\",",
                  frames, taps, drags, backs, sceneChanges, listeners, problems.empty() ? "ok" : "bad");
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
    // A fraction in [0, 1) from one draw. Written out rather than taken from the standard
    // library's distribution, whose formula differs between libraries (the browser build's is
    // not the desktop's); this is the desktop library's.
    auto unit = [](std::mt19937& g) {
        const float f = static_cast<float>(g()) / 4294967296.0f;
        return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
    };
    Director& director = Director::instance();
    Summary summary;
    const Scene* lastScene = director.getRunningScene();
    bool dragging = false;
    Vec2 finger;
    for (long f = 0; f < options.frames; ++f) {
        const Size size = director.getVisibleSize();
        const Vec2 origin = director.getVisibleOrigin();
        // One draw a statement: the order of a call's arguments differs between compilers (y
        // first is the order the desktop build has always drawn).
        auto anywhere = [&] {
            const float y = origin.y + unit(rng) * size.height;
            const float x = origin.x + unit(rng) * size.width;
            return Vec2(x, y);
        };
        const float roll = unit(rng);
        if (dragging) {
            const float dy = (unit(rng) - 0.5f) * 80.0f;
            const float dx = (unit(rng) - 0.5f) * 80.0f;
            finger = finger + Vec2(dx, dy);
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
        if (director.getRunningScene() != lastScene) {
            lastScene = director.getRunningScene();
            ++summary.sceneChanges;
        }
    }
    if (dragging) BotFinger::up(finger);
    summary.listeners = static_cast<long>(director.getEventDispatcher().listenerCount());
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
        summary.replay = recorder->finish(summary.problems.empty() ? std::string() : "store: " + summary.problems);
        if (!summary.replay.empty())
            std::fprintf(stderr, "quorvel: the replay of this run is in %s\n", printablePath(summary.replay).c_str());
    }
    std::printf("%s\n", summary.json().c_str());
    director.setRenderer(nullptr);
    director.reset();
    return summary.problems.empty() ? 0 : 1;
}
