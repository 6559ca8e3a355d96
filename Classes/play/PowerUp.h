// PowerUp.h -- for the play scene, its display, the lesson and the bot: the three power-ups, by
// the kind numbers that the display's buttons, the bonus icon and the lessons use.
#pragma once

namespace PowerUp {

// An unscoped enum on purpose: the kinds are the numbers the level's rules pass around
// (`effect(kind)`, `showEffect(kind)`), so they convert to int as they stand.
enum Kind : int {
    kNone = 0,
    kColourChange = 1,  // recolours the first thirty balls in runs of six
    kLightning = 2,     // bursts the first twenty-five balls
    kFireball = 3,      // twenty fireballs that burn what they touch
};

}  // namespace PowerUp
