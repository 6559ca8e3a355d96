// BotFixture.h -- the harness with the sprite sheets a level in play needs, for the bot's tests.
#pragma once

#include "engine/render/SpriteFrameCache.h"
#include "support/GameFixture.h"

class BotFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* sheet : {"ball.plist", "play.plist", "resourse.plist", "pic.plist", "fuhuo.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
};
