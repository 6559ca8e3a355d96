// What holds play: the pause dialog and the shop, the lesson, a power-up, the revive offer and a
// decided level each take and give back a hold of their own; play runs when none is taken. And
// the watch on an empty board that makes sure every level comes to an end.
#include "play/PlayScene.h"

using namespace engine;

void PlayScene::holdPlay(Hold hold) {
    int& taken = holds[static_cast<int>(hold)];
    // A power-up holds once per power-up running; the others are taken or not.
    if (hold == Hold::PowerUp)
        taken += 1;
    else
        taken = 1;
    if (!playing) return;
    playing = false;
    freezeLandings(true);
}

void PlayScene::releasePlay(Hold hold) {
    int& taken = holds[static_cast<int>(hold)];
    if (taken > 0) taken -= 1;
    for (int h : holds)
        if (h > 0) return;
    if (playing) return;
    playing = true;
    freezeLandings(false);
    if (bunchPending) {
        bunchPending = false;
        initBall();
    }
}

void PlayScene::freezeLandings(bool frozen) {
    for (const Landing& landing : landings) {
        if (frozen)
            landing.ball->pause();
        else
            landing.ball->resume();
    }
}

PlayScene::Landing* PlayScene::landingOf(const Ball* ball) {
    for (Landing& landing : landings)
        if (landing.ball.get() == ball) return &landing;
    return nullptr;
}

const PlayScene::Landing* PlayScene::landingOf(const Ball* ball) const {
    for (const Landing& landing : landings)
        if (landing.ball.get() == ball) return &landing;
    return nullptr;
}

void PlayScene::endLanding(const Ball* ball) {
    for (auto it = landings.begin(); it != landings.end(); ++it)
        if (it->ball.get() == ball) {
            landings.erase(it);
            return;
        }
}

void PlayScene::watchBoard(float) {
    if (!playing || introRunning || bunchPending) return;
    if (!balls.empty() || !insertingBalls.empty()) return;
    // Balls still to come at the path start (the last one alone would be the tail ball, which
    // the end test drops).
    if (rollinLeft > 0 || totalLeft > 1) return;
    checkWin();
}
