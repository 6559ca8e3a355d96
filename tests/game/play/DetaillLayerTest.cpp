// The scenery layer of the forest and garden levels.
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "play/ui/DetaillLayer.h"
#include "support/GameFixture.h"

using namespace engine;

class DetaillLayerTest : public testing_support::GameFixture {};

// The order of the pieces in each case matters, because the children are compared with them one by
// one in the order in which the layer holds them.
TEST_F(DetaillLayerTest, PiecesComeFromTheLevelsEntryOverCloudsOrLeaves) {
    struct Piece {
        std::string picture;
        Vec2 at;
    };
    struct Case {
        int index;
        bool clouds;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {3,
         true,
         {{"Map/shuangye.png", {598, 1032}},
          {"Map/xiaoye.png", {102, 927}},
          {"Map/da.png", {138, 135}},
          {"Map/xiaoshitou.png", {129, 532}}}},
        {8, false, {{"Map/xiaoshitou.png", {632, 890}}, {"Map/cao.png", {620, 314}}}},
        // Entry 5 holds five positions: the fifth takes the grass.
        {17,
         true,
         {{"Map/shuangye.png", {569, 1004}},
          {"Map/xiaoye.png", {240, 1149}},
          {"Map/da.png", {171, 213}},
          {"Map/xiaoshitou.png", {539, 200}},
          {"Map/cao.png", {175, 864}}}},
        {53, true, {{"Map/shuangye.png", {563, 1057}}, {"Map/xiaoye.png", {167, 519}}, {"Map/da.png", {181, 189}}}},
    };
    const Size visible = Director::instance().getVisibleSize();
    for (const Case& c : cases) {
        DetaillLayer* layer = DetaillLayer::createLayer(c.index);
        ASSERT_NE(layer, nullptr) << c.index;
        const auto& kids = layer->getChildren();
        // The extra child is the clouds or the leaves, of which each layer has one.
        ASSERT_EQ(kids.size(), c.pieces.size() + 1) << c.index;
        // The clouds or the leaves lie at z-order 2, the pieces at 0.
        Node* under = nullptr;
        // It is found by its z-order, so the test does not depend on where it stands among the
        // children.
        for (Node* n : kids)
            if (n->getLocalZOrder() == 2) under = n;
        ASSERT_NE(under, nullptr) << c.index;
        // The cast tells the two kinds apart: the clouds are a sprite, while the root of the
        // leaves layout is not and gives null.
        auto* cloud = dynamic_cast<Sprite*>(under);
        if (c.clouds) {
            ASSERT_NE(cloud, nullptr) << c.index;
            EXPECT_EQ(cloud->getPictureName(), DetaillLayer::kCloudPicture);
            EXPECT_EQ(cloud->getPosition(), Vec2(visible.width / 2, visible.height / 2));
        } else {
            EXPECT_EQ(cloud, nullptr) << c.index;
            EXPECT_NE(under->findDescendant("leaf_1"), nullptr) << "the leaves layout, level " << c.index;
        }
        // Counts the pieces alone. The clouds or leaves are skipped without moving it on, which
        // keeps it in step with the table wherever they stand in the list.
        size_t k = 0;
        for (Node* n : kids) {
            if (n == under) continue;
            auto* piece = dynamic_cast<Sprite*>(n);
            ASSERT_NE(piece, nullptr);
            // Stops the test before k can index past the end of the expected pieces.
            ASSERT_LT(k, c.pieces.size());
            EXPECT_EQ(piece->getPictureName(), c.pieces[k].picture) << c.index << " piece " << k;
            EXPECT_EQ(piece->getPosition(), c.pieces[k].at) << c.index << " piece " << k;
            ++k;
        }
    }
}
