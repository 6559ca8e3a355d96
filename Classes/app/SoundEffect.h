// SoundEffect.h -- for every screen that makes a sound: the one way the game plays an effect, so
// each effect obeys the player's sound switch ("soundable"). A level reads the switch once
// (`PlayScene::playEffect`); a coin that lands later plays by the switch as it was at the throw.
#pragma once

class SoundEffect {
public:
    // The player's sound switch as stored now.
    static bool enabled();
    // Plays the effect file while the switch is on.
    static void play(const char* path);
    // Plays it when `switchOn` (a switch read earlier) is true.
    static void playIf(bool switchOn, const char* path);

    SoundEffect() = delete;
};
