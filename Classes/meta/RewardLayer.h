// RewardLayer.h -- the 27-day check-in calendar. The level map's daily check opens it and
// collects the next day (the panda walks to that day's cell and the prize pops up); the map's
// reward button opens it just to look, and a touch on a cell previews its prize.
#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "social/QuorvelUtil.h"

namespace engine {
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class LevelScene;

class RewardLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr int kDays = 27;
    static constexpr float kPandaLift = 55.0f;  // the panda stands this far above its cell
    static constexpr float kWalkSeconds = 1.0f;
    static constexpr const char* kCollectedFrame = "rw_star2.png";

    // Days 6, 11, 19, 23 and 27 keep their own picture when collected.
    static bool isSpecialDay(int index);

    static RewardLayer* create();

    // Collects the next day for the map's daily check: books the prize and advances "record_id"
    // at once, then shows it. map is not owned: the calendar is always opened on the map.
    void getReward(LevelScene* map);
    // Books day index's prize and advances "record_id" to index + 1, in one store group.
    static void bookDay(int index);
    // The preview box shows the prize picture of cell index (0..26).
    void seeReward(int index);
    // Click handler of "Button_2".
    void close(engine::Ref* sender);

    int getCollected() const { return collected_; }
    engine::Sprite* getCell(int index) const;
    engine::Node* getPanda() const { return panda_.get(); }
    engine::Node* getPreviewBox() const { return previewBox_.get(); }
    // Where the panda stands over cell index.
    engine::Vec2 pandaSpotOver(int index) const;

    bool init() override;

protected:
    RewardLayer() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    bool onPreviewDown(engine::Touch* touch);
    void onPreviewUp(engine::Touch* touch);
    void markCollected(int index);
    void showPrize(int index, LevelScene* map);

    std::array<engine::RefPtr<engine::Sprite>, kDays> cells_;
    engine::RefPtr<engine::Node> previewBox_;
    int collected_ = 0;
    engine::RefPtr<engine::Node> panda_;
    engine::RefPtr<engine::Node> board_;  // "bg_qiandao", the cells' parent
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
