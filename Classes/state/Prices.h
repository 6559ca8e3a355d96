// Prices.h -- for every screen that charges gold: each price in one place. The tags and buttons
// that show a price draw these numbers as text over a blank picture (PriceLabel), so changing a
// number here changes what the player is shown and what the player pays.
#pragma once

namespace Prices {

inline constexpr int kColourChange = 1500;  // a power-up bought during play, by kind
inline constexpr int kLightning = 2000;
inline constexpr int kFireball = 3000;
inline constexpr int kRevive = 1500;       // the revive offer after a lost level, every time
inline constexpr int kWheelSpin = 2000;    // a spin of the lucky wheel after the day's free one
inline constexpr int kLivesRefill = 3000;  // the buy-lives dialog: five lives at once

}  // namespace Prices
