/*
 * Builds the goal banner from one or two copies of the same row layout. initWith() parses the
 * information string, has addRow() make the goal row and, on a timed level, a second row for the
 * seconds, then installs a listener that claims touches. The rows are told apart only by the
 * goalRow and timeRow pointers, as their children have the same names.
 */
#include "play/ui/TargetShow.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "level/LevelInfo.h"
#include "level/MapUtils.h"
#include "play/CandyUtil.h"

using namespace engine;

TargetShow* TargetShow::create(const std::string& info) {
    return engine::createNodeWith<TargetShow>([&](TargetShow& banner) { return banner.initWith(info); });
}

bool TargetShow::initWith(const std::string& info) {
    if (!Layer::init()) return false;
    setScale(MapUtils::getScale());

    levelInfo = info;
    goals = LevelInfo::parse(info);

    if (goals.jewelKind == -1)
        goalRow = addRow(CandyUtil::int2str(goals.scoreTarget), "score_tg.png", "ts_get.png");
    else
        goalRow = addRow(CandyUtil::int2str(goals.jewelTarget), "jewel" + CandyUtil::int2str(goals.jewelKind) + ".png",
                         "ts_collect.png");

    // The time row is raised by 70 and gives up its own background; the goal row's background is
    // moved to stand behind both.
    if (goals.timeLimit > 0) {
        timeRow = addRow(CandyUtil::int2str(goals.timeLimit), "time.png", "ts_survive.png");
        timeRow->setPosition(0, 70);
        if (Node* bg = ui::LayoutHelper::childByName(timeRow, "ts_bg")) bg->setVisible(false);
        if (Node* bg = ui::LayoutHelper::childByName(goalRow, "ts_bg")) bg->setPositionY(kTwoRowBackgroundY);
    }

    EventListenerTouchOneByOne* wall = EventListenerTouchOneByOne::create();
    wall->setSwallowTouches(true);
    wall->onTouchBegan = [](Touch*) { return true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(wall, this);
    return true;
}

// A child that is missing or of another type is skipped and the row is still returned. Collecting
// 30 jewels of kind 2 passes "30", "jewel2.png" and "ts_collect.png".
Node* TargetShow::addRow(const std::string& number, const std::string& icon, const std::string& words) {
    Node* row = ui::LayoutReader::createNode(kRowFile);
    addChild(row, 2);
    if (auto* label = dynamic_cast<Label*>(ui::LayoutHelper::childByName(row, "BitmapFontLabel_2")))
        label->setString(number);
    if (auto* sprite = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(row, "jewel1")))
        sprite->setSpriteFrame(icon);
    // "ts_collect" is the child's name in the layout, whichever words frame it is given.
    if (auto* sprite = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(row, "ts_collect")))
        sprite->setSpriteFrame(words);
    return row;
}
