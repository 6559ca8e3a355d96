// desktop/SceneLauncher.h -- the desktop program's way into a level or a named screen
// (--level, --scene) for play, demos and screenshots. It rides on the game's own start: the
// loading scene loads the sprite sheets as usual, and instead of the main menu the chosen screen
// is faded in, built with the game's own create functions. Screens that sit over a level wait
// for the level's intro to end and then reach the dialog the way the level's rules would.
#pragma once

#include <string>

class PlayScene;

class SceneLauncher {
public:
    struct Options {
        std::string scene;  // "" = none; else one of sceneNames()
        int level = 0;      // 1..LevelTables::kLevelCount; 0 = none given
    };

    // The names --scene takes, comma separated, for the usage text and the error message.
    static const char* sceneNames();
    // False (error filled) for an unknown name or a level the screen cannot take.
    static bool validate(const Options& options, std::string& error);
    // True when the options ask for anything other than the ordinary start.
    static bool wanted(const Options& options);

    explicit SceneLauncher(const Options& options) : options_(options) {}
    SceneLauncher(const SceneLauncher&) = delete;
    SceneLauncher& operator=(const SceneLauncher&) = delete;
    ~SceneLauncher();

    // Hooks the launcher into the start of every frame; call after the game has launched.
    void install();

private:
    enum class Stage { WaitingForSheets, WaitingForTargetDialog, WaitingForIntro, Done };

    void onFrameStart();
    // Builds the first screen once the sheets are in; returns the stage to go on with.
    Stage openFirstScreen();
    void pressTargetPlay();
    void openOverLevel(PlayScene* level);
    // Level scenes need a level number: the one given, else `fallback`.
    int levelNumber(int fallback) const;

    Options options_;
    Stage stage_ = Stage::WaitingForSheets;
    long framesWaited_ = 0;
    bool installed_ = false;
};
