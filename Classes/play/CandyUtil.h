// CandyUtil.h -- helpers shared by every screen: string pieces, colour runs, star total, and
// (below) the standard button feedback and play effects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

class CandyUtil {
public:
    // ==== [SECTION] text, colour runs, stars (pure; no nodes) ====================================

    // n in decimal ("%d").
    static std::string int2str(int n);
    // The leading decimal number of text (sign and digits, like the C library's conversion), 0
    // when there is none, held to the int range. Every field and date item is read with it.
    static int str2int(const std::string& text);

    // Appends the pieces of text to out. separator is a set of characters: a run of them counts
    // as one cut, a leading one gives an empty first piece, trailing ones give nothing, and an
    // empty text gives one empty piece.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& out);

    // Slots in a colour-run array made by randNum.
    static constexpr int kColourSlots = 80;

    // A new array of kColourSlots colour ids (1..5) made of runs of length 1..maxRun, drawn from
    // engine::Random (colour first, then run length). The run that would reach the last slot is
    // dropped, so 80 - maxRun to 79 slots are filled; the slots after them hold 0.
    static std::unique_ptr<int[]> randNum(int maxRun);

    // The sum of the stored stars "lv_star" + i for i = 0..79.
    static int allStarNum();

    // ==== [SECTION] button feedback and play effects ==============================================

    // Press feedback of an editor button, called from its touch-event callback before the
    // button's own handling: click sound (while "soundable") and a lighter, larger look while
    // pressed. widget is the sender of the event (a node); anything else is ignored.
    static void touchCallback(engine::Ref* widget, engine::ui::Widget::TouchEventType event);
    // A springier press: a pale tint and a squeeze while pressed, a bounce on release.
    static void touchCallback2(engine::Ref* widget, engine::ui::Widget::TouchEventType event);

    // The combo banner for a chain reaction of n: "combo.png" at the centre with "*" + n * 100,
    // swelling and fading for a second, then gone.
    static void showComboEffect(int n, engine::Node* parent);
    // A jewel of kind 1..5 that appears at point, flies to the jewel counter at the top left and
    // fades (2.1 s in all).
    static void showDiamond(int kind, engine::Node* parent, const engine::Vec2& point);
    // A jewel that appears at point, swells five-fold and fades where it is (1.9 s in all).
    static void showDiamond2(int kind, engine::Node* parent, const engine::Vec2& point);

    CandyUtil() = delete;
};
