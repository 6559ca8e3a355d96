// PlayLayer.h -- the display over the board while a level is played: level number, score, target,
// time, progress, gold, the laser meter and the three power-up buttons with their stock or price.
// It also keeps the level's score, jewels and gold balance, and decides whether a power-up may be
// used now (from stock, or bought with gold).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LoadingBar.h"
#include "play/PowerUp.h"
#include "social/QuorvelUtil.h"

class PlayLayer : public engine::Layer, public QuorvelUtil {
public:
    // Power-up kinds; every kind other than colour change and lightning counts as the fireball.
    static constexpr int kColorChange = PowerUp::kColourChange;
    static constexpr int kLightning = PowerUp::kLightning;
    static constexpr int kFireball = PowerUp::kFireball;

    static constexpr const char* kTopFile = "PlayTop.csb";
    static constexpr const char* kDownFile = "PlayDown.csb";
    // Where a price tag's number sits (fractions of the tag, right of its coin) and its size.
    static inline const engine::Vec2 kPriceOnTag{0.6f, 0.5f};
    static constexpr float kPriceScale = 0.55f;

    // The display for a level-information string; never null.
    static PlayLayer* create(const std::string& info);

    // Gold price of a power-up kind (Prices) and the text its use and purchase are reported with.
    static int priceOf(int kind);
    static const char* reportTextOf(int kind);
    // "0" + minutes + ":" + two-digit seconds: 90 -> "01:30", 600 -> "010:00".
    static std::string timeText(int seconds);

    int getScore() const { return score; }
    int getJewel() const { return jewelsCollected; }
    // Adds to the score; the label catches up through the per-frame tick.
    void setScore(int delta);
    void setJewel(int delta);
    void setProgess(float percent);
    // The laser meter: the bar shows percent, the label how many of its eight steps are full.
    void setPercentage(float percent);
    void setTime(int seconds);

    engine::Node* getEffCcBtn() const { return colorChangeButton; }
    engine::Node* getEffLnBtn() const { return lightningButton; }
    engine::Node* getEffFbBtn() const { return fireballButton; }

    // 1 when the power-up may be used now (taken from stock, or paid for with gold), 0 when it
    // may not (no stock and too little gold; nothing changes then).
    int effect(int kind);
    // Plays the top panel's timeline from its first frame, looping (the clock of a timed level).
    void playAnima();
    // 0 when the balance would go negative (nothing changes); else subtracts, stores, 1.
    int reduseGold(int amount);
    // Re-reads the stored balance (the shop may have added to it) and returns it.
    int setGoldNum();
    // Re-reads the three stocks and redraws their counts and price tags.
    void reSet();

    void updateScore(float dt);
    void updateGold(float dt);

    // ---- read by the play scene's tests and the end dialogs -----------------------------------
    int getShownScore() const { return shownScore; }
    int getGold() const { return gold; }
    int getShownGold() const { return shownGold; }
    float getPercentage() const { return meterValue; }
    float getProgress() const { return progressBar ? progressBar->getPercent() : 0.0f; }
    int getStock(int kind) const;
    engine::Node* getTopPanel() const { return topPanel; }
    engine::Node* getDownPanel() const { return downPanel; }

protected:
    PlayLayer() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);

private:
    // One power-up's row: its stock, the count label under its button and its price tag.
    struct Row {
        int* stock;
        engine::Label* count;
        engine::Node* priceTag;
    };

    bool initWith(const std::string& info);
    void initEffect();
    Row rowOf(int kind);
    void showStock(const Row& row);
    void storeStock(int kind, int value);
    void showGold(int value);

    // Fields in the order of the display's data model; the node pointers are children of the
    // two panels, which are children of this layer, so they live as long as it does.
    int levelNumber = 0;
    engine::Node* topPanel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::ui::LoadingBar* progressBar = nullptr;
    engine::ui::LoadingBar* meterBar = nullptr;
    engine::Label* timeLabel = nullptr;   // timed levels only
    engine::Label* jewelLabel = nullptr;  // jewel levels only
    engine::Label* goldLabel = nullptr;
    float meterValue = 0.0f;
    int score = 0;
    int shownScore = 0;
    engine::Size visibleSize;
    engine::Node* colorChangeButton = nullptr;
    engine::Node* lightningButton = nullptr;
    engine::Node* fireballButton = nullptr;
    std::string scoreTarget;
    int jewelKind = -1;
    int timeLimit = 0;
    std::string jewelTarget;
    int jewelsCollected = 0;
    int gold = 0;
    int shownGold = 0;
    int lightningStock = 0;
    int colorChangeStock = 0;
    int fireballStock = 0;
    engine::Label* colorChangeCount = nullptr;
    engine::Label* lightningCount = nullptr;
    engine::Label* fireballCount = nullptr;
    engine::Label* meterLabel = nullptr;
    engine::Node* colorChangePrice = nullptr;
    engine::Node* lightningPrice = nullptr;
    engine::Node* fireballPrice = nullptr;

    engine::Node* downPanel = nullptr;
};
