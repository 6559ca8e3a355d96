#include "AutoplayRunner.h"

#include <cstdio>

#include "BotLevelRun.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"

using namespace engine;

int AutoplayRunner::run(const Options& options) {
    Director& director = Director::instance();
    // Nobody looks at the bot's frames: unless asked, the scene is not walked for drawing at all,
    // which leaves the game's own work (the draw walk was a seventh of a frame).
    HeadlessRenderer headless;
    director.setRenderer(options.draw ? &headless : nullptr);
    BotLevelRun::finishLoading();
    int rc = 0;
    int won = 0, played = 0, stars = 0;
    long frames = 0, score = 0;
    const int first = options.all ? 1 : options.level;
    const int last = options.all ? 60 : options.level;
    for (int level = first; level <= last; ++level) {
        const BotLevelResult r = BotLevelRun::play(level, options.seed, BotLevelRun::kFrameCap, options.skill);
        std::printf("%s\n", r.json().c_str());
        std::fflush(stdout);
        ++played;
        won += r.result == "win";
        stars += r.stars;
        frames += r.frames;
        score += r.score;
        if (r.result == "cap") rc = 1;
    }
    if (options.all)
        std::printf("{\"summary\":true,\"seed\":%ld,\"played\":%d,\"won\":%d,\"stars\":%d,\"score\":%ld,\"frames\":%ld}\n",
                    options.seed, played, won, stars, score, frames);
    director.setRenderer(nullptr);
    director.reset();
    return rc;
}
