// GoldDisplay.h -- for the screens that show the stored gold (the level map's top bar, the play
// display): gold added from elsewhere (a purchase answered after its shop closed) asks every
// one on the running scene to read the store again, so no stale copy is shown or spent.
#pragma once

class GoldDisplay {
public:
    virtual void refreshGold() = 0;

protected:
    ~GoldDisplay() = default;
};
