/*
 * Builds a layer of still pictures from one "#"-separated table entry, pairing each piece with the
 * next image number. The level index picks both the entry and the backdrop, which is added at
 * z-order 2 to lie over the pictures.
 */
#include "play/ui/DetaillLayer.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "level/LevelTables.h"
#include "play/CandyUtil.h"

using namespace engine;

DetaillLayer* DetaillLayer::createLayer(int levelIndex) {
    return engine::createNodeWith<DetaillLayer>([&](DetaillLayer& layer) { return layer.initWith(levelIndex); });
}

bool DetaillLayer::initWith(int levelIndex) {
    if (!Layer::init()) return false;
    const Size visible = Director::instance().getVisibleSize();
    // The backdrop repeats every twelve levels: index 14 leaves 2 and gets the cloud, index 20
    // leaves 8 and gets the leaves, whose images start at number 3.
    const int r = levelIndex % 12;

    std::vector<std::string> pieces;
    CandyUtil::split(LevelTables::decorationPositions(LevelTables::decorationEntry(levelIndex)), "#", pieces);

    int picture = 0;
    if (r <= 5) {
        Sprite* cloud = Sprite::create(kCloudPicture);
        cloud->setPosition(visible.width / 2, visible.height / 2);
        addChild(cloud, 2);
    } else {
        addChild(ui::LayoutReader::createNode(kLeafFile), 2);
        picture = 3;
    }

    for (const std::string& piece : pieces) {
        // The number advances even when the piece is skipped below, so later pieces keep their own
        // images.
        const std::string file = LevelTables::decorationImage(picture++);
        const std::size_t comma = piece.find(',');
        // A table entry is "x,y" with y measured from the top of the 1280-high design area.
        if (file.empty() || comma == std::string::npos) continue;
        // strtod stops at the comma, so "120,300" gives x 120 and y 300, placed at height 1280 -
        // 300 = 980.
        const float x = static_cast<float>(std::strtod(piece.c_str(), nullptr));
        const float y = static_cast<float>(std::strtod(piece.c_str() + comma + 1, nullptr));
        Sprite* detail = Sprite::create(file);
        detail->setPosition(x, AppDelegate::kDesignHeight - y);
        addChild(detail);
    }
    return true;
}
