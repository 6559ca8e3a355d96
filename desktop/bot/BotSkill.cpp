#include "BotSkill.h"

BotSkill BotSkill::expert() {
    BotSkill s;
    s.name = "expert";
    return s;
}

BotSkill BotSkill::good() {
    BotSkill s;
    s.name = "good";
    s.aimSpreadDegrees = 1.0f;  // a 1 mm miss at the usual distance
    s.reactionMin = 0.4f;       // choice reaction
    s.reactionMax = 0.6f;
    s.depth = BotPlanDepth::OneChainReaction;
    s.swapChance = 0.6f;
    s.moveChance = 0.3f;
    s.powerUpAt = 0.85f;
    s.revives = 1;
    return s;
}

BotSkill BotSkill::casual() {
    BotSkill s;
    s.name = "casual";
    s.aimSpreadDegrees = 1.5f;  // a 1 to 1.5 mm miss
    s.reactionMin = 0.45f;
    s.reactionMax = 0.65f;
    s.slowLookChance = 0.25f;  // one decision in four takes a longer look
    s.slowLookExtra = 0.8f;
    s.depth = BotPlanDepth::Burst;
    s.swapChance = 0.25f;
    s.moveChance = 0.1f;
    s.powerUpAt = 0.9f;  // reaches for a power-up late, when the hole is close
    s.buysPowerUps = false;
    s.revives = 1;
    return s;
}

bool BotSkill::named(const std::string& name, BotSkill& out) {
    if (name == "expert")
        out = expert();
    else if (name == "good")
        out = good();
    else if (name == "casual")
        out = casual();
    else
        return false;
    return true;
}
