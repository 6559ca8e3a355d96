// TurntableUtil.h -- the lucky wheel, a scene of its own: one free spin per calendar day, any
// further spin for Prices::kWheelSpin gold. The wheel is the layout's timeline (one turn over frames 0 to 40)
// played in a loop while its speed drops every frame; the frame it stops on picks the prize.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "state/Prices.h"

namespace engine {
class Scene;
class Touch;
namespace ui {
class Text;
class Timeline;
}  // namespace ui
}  // namespace engine

class TurntableUtil : public engine::Layer {
public:
    static constexpr float kRestSpeed = 5.0f;
    static constexpr float kSlowdownPerFrame = 0.02f;
    static constexpr float kMaxExtraSlowdown = 3.0f;
    static constexpr int kSpinFirstFrame = 0;
    static constexpr int kSpinLastFrame = 40;
    static constexpr int kFramesPerPrize = 5;
    static constexpr int kSpinPrice = Prices::kWheelSpin;
    static constexpr const char* kSpinStep = "spinStep";
    static constexpr const char* kFreeText = "Free to spin";
    // "<kSpinPrice> coins to spin".
    static std::string paidText();

    // The frame the wheel comes to rest on when it stops on `frame` and the extra draw is
    // `draw` (1..999): frame 9 is moved on to 10 except when the draw is exactly 1.
    static int restFrame(int frame, int draw);
    // The prize index 1..8 of a rest frame 0..39.
    static int prizeForFrame(int frame) { return frame / kFramesPerPrize + 1; }
    // lrand48() / 2^31, a fraction in [0, 1).
    static double randomFraction();

    static engine::Scene* createScene();
    static TurntableUtil* create();

    // What a press on the spin button was charged.
    enum class SpinCharge { AlreadyPaid, Free, Paid, NotEnoughGold };
    // Charges a spin, each charge in one store group with the pending-spin mark: a free spin
    // stores today in "spin_time", a paid one takes 2000 gold; a spin paid earlier and never
    // booked is given again uncharged.
    static SpinCharge chargeSpin();
    // Books prize 1..8 and clears the pending-spin mark, in one store group.
    static void bookPrize(int prize);

    // Reads "spin_time" into the last-free-spin fields.
    void initData();

    bool onPress(engine::Touch* touch);
    void onRelease(engine::Touch* touch);
    // The per-frame step while the wheel turns.
    void spinStep(float dt);
    // The wheel has come to a halt on the timeline's current frame: picks and shows the prize.
    void stopWheel();
    // Shows and books the prize (1..8) and ends the pending spin.
    void showGoods(int prize);

    bool isTouchable() const { return touchable_; }
    bool isSpinning() const { return isScheduled(kSpinStep); }
    float getSpeed() const { return speed_; }
    engine::ui::Timeline* getTimeline() const { return timeline_.get(); }
    engine::ui::Text* getPrompt() const { return prompt_.get(); }
    engine::Node* getSpinButton() const { return spinButton_.get(); }
    engine::Node* getCloseButton() const { return closeButton_.get(); }

    bool init() override;

protected:
    TurntableUtil() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    bool freeSpinDue() const;
    void refreshPrompt();
    // Pays for a spin at the press (today's free spin, 2000 gold, or nothing for a spin that was
    // paid but never booked) and starts it; opens the shop when gold is short.
    void pressSpin();
    void startSpin();
    bool hits(engine::Node* button, const engine::Vec2& point) const;
    engine::Vec2 toButtonSpace(engine::Touch* touch) const;

    float speed_ = kRestSpeed;
    engine::RefPtr<engine::ui::Timeline> timeline_;
    engine::RefPtr<engine::ui::Text> prompt_;
    engine::RefPtr<engine::Node> spinButton_;
    engine::RefPtr<engine::Node> closeButton_;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    int gold_ = 0;
    int lastSpinYear_ = 0;
    int lastSpinMonth_ = 0;
    int lastSpinDay_ = 0;
    bool touchable_ = true;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
