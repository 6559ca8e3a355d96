// web/app/PageRunner.h -- for the browser page: the game in the page's canvas at 60 frames per
// second, driven by the browser's animation frames, shown in a phone-shaped area of the page
// (GameViewport), with mouse, touch, Escape and the browser's back gesture as the back key,
// F11 or Alt+Enter for full screen, F3 for the frame statistics, and the app's background and foreground calls when the
// page is hidden and shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "FrameStats.h"
#include "StatsOverlay.h"
#include "engine/scene/GameViewport.h"

class AppLifecycle;
class PageAutoplay;
namespace engine {
class WebGlRenderer;
}

class PageRunner {
public:
    struct Options {
        long frames = -1;  // -1: for as long as the page is open; else stop after that many
        bool stats = false;
        double speed = 1.0;  // game frames per 1/60 s of real time (the tests play fast)
        // Asked after every frame: true ends the run there (the app was asked to close).
        std::function<bool()> quitRequested;
        PageAutoplay* autoplay = nullptr;  // the bot, when it plays (not owned)
    };

    PageRunner(const Options& options, engine::WebGlRenderer& renderer, AppLifecycle& lifecycle,
               const engine::GameViewport& viewport);
    PageRunner(const PageRunner&) = delete;
    PageRunner& operator=(const PageRunner&) = delete;

    // Registers the input and page callbacks and starts the browser's frame loop; returns at once.
    void start();
    // One animation frame of the browser: the game steps the 1/60 s frames that are due.
    void onAnimationFrame();

    // The back key, from the browser's back gesture (page.js) or from Escape.
    void back();
    void pageHidden(bool hidden);
    // A line of JSON for tests: the frame, the screens and the game's layers over them, whether
    // play runs, gold, progress.
    std::string stateJson() const;
    std::string statsJson() const { return stats_.reportJson(); }
    // Where the node at a path ("Panel_1/Button_1": the first node named Panel_1, depth first,
    // with that child; "ShopLayer:Panel_1/Button_3": the same inside the first node of that game
    // type) is drawn on the page, in CSS pixels: {"x":..,"y":..}, or {} when it is not on screen.
    // Tests click there as a player would.
    std::string whereJson(const std::string& within) const;
    // The longest frame (simulation and draw) since the level on screen started, in seconds,
    // and the frames counted for it.
    double longestLevelFrameSeconds() const { return longestLevelFrame_; }
    long levelFramesTimed() const { return levelFramesTimed_; }

    // Input, as the html5 callbacks hand it over (canvas pixels, y down).
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    void pointerCancel();
    void toggleFullScreen();
    // F3: the frame statistics over the game, as in the desktop window.
    void toggleStats() { overlay_.toggle(); }

private:
    // The canvas takes the page's size (times the screen's pixel ratio); the game's area follows.
    void syncCanvasSize();
    // A point of the page (CSS pixels) -> the canvas's pixels.
    engine::Vec2 toCanvas(float cssX, float cssY) const;
    void stepFrame(bool draw);
    void finish(const char* why);
    void timeLevelFrame(double seconds);
    void noteScreen();

    Options options_;
    engine::WebGlRenderer& renderer_;
    AppLifecycle& lifecycle_;
    engine::GameViewport viewport_;
    FrameStats stats_;
    StatsOverlay overlay_;
    double lastTime_ = 0;
    double owedSeconds_ = 0;  // real time not yet stepped
    long frame_ = 0;
    bool finished_ = false;
    bool touchDown_ = false;
    bool hidden_ = false;
    bool menuMarked_ = false;
    const void* timedLevel_ = nullptr;  // the level whose frames are being timed
    double longestLevelFrame_ = 0;
    long levelFramesTimed_ = 0;
};
