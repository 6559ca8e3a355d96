// web/app/PageAutoplay.h -- for the browser page: the bot plays the level on screen, one frame
// at a time inside the page's frame loop (the page's `autoplay` and `skill` parameters).
#pragma once

#include <memory>

#include "BotPlayer.h"
#include "BotSkill.h"
#include "engine/base/RefPtr.h"

class PlayScene;

class PageAutoplay {
public:
    PageAutoplay(const BotSkill& skill, long seed);
    ~PageAutoplay();

    // Before each frame: acts for the player when a level is in play; declines the revive
    // offer (a new player has no gold for it).
    void beforeFrame();
    // Levels the bot has been given so far.
    int levelsSeen() const { return levelsSeen_; }

private:
    BotSkill skill_;
    long seed_;
    engine::RefPtr<PlayScene> scene_;  // the level the bot plays, held while it does
    std::unique_ptr<BotPlayer> bot_;
    int levelsSeen_ = 0;
};
