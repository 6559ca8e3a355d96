// CountText.h -- how the screens write a count into a label that has a width to keep to (the
// layouts give such labels a fit width): in full while the label can show it at a readable size,
// else shortened ("161k"), so a large count never loses a digit off the edge of its box.
#pragma once

#include <string>

#include "state/StoreKeys.h"

namespace engine {
class Label;
}

class CountText {
public:
    // The largest count a counter reaches (gold, scores, stocks): they saturate there.
    static constexpr int kLargestCount = StoreKeys::kCounterMax;
    // Below this share of its laid-out size a label shows the short form instead. The boxes are
    // laid out so that six digits still show in full.
    static constexpr float kSmallestFitScale = 0.55f;

    // 161000 -> "161k", 11500 -> "11.5k", 1234567 -> "1.23m", 2147483647 -> "2.14b"; below 1000
    // the number itself. Three digits at most, cut rather than rounded, so it never reads more
    // than is held.
    static std::string shortForm(long long value);
    // Writes prefix + value into label, shortened when the full text would shrink too far.
    static void show(engine::Label* label, long long value, const std::string& prefix = "");
};
