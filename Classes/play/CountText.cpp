/*
 * Turns a count into label text, either in full or cut to a short form that ends in a unit letter.
 * The full text goes into the label first, and the fit scale the label then reports decides
 * whether the short form replaces it.
 */
#include "play/CountText.h"

#include "engine/scene/Label.h"

std::string CountText::shortForm(long long value) {
    if (value < 0) return "-" + shortForm(-value);
    struct Unit {
        long long size;
        char mark;
    };
    static constexpr Unit kUnits[] = {{1000000000LL, 'b'}, {1000000LL, 'm'}, {1000LL, 'k'}};
    for (const Unit& unit : kUnits) {
        if (value < unit.size) continue;
        const long long whole = value / unit.size;
        std::string text = std::to_string(whole);
        // 1050 has 05 hundredths and reads "1.05k"; 11050 also has 05, but from 10 up just the
        // first digit is kept, a 0, which is dropped: "11k".
        if (whole < 100) {
            // Hundredths of the unit, cut: two decimals below 10, one below 100, trailing zeros dropped.
            const long long hundredths = value / (unit.size / 100) % 100;
            std::string decimals = whole < 10 ? std::string{char('0' + hundredths / 10), char('0' + hundredths % 10)}
                                              : std::string{char('0' + hundredths / 10)};
            while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
            if (!decimals.empty()) text += "." + decimals;
        }
        return text + unit.mark;
    }
    return std::to_string(value);
}

void CountText::show(engine::Label* label, long long value, const std::string& prefix) {
    if (!label) return;
    label->setString(prefix + std::to_string(value));
    if (label->getFitScale() < kSmallestFitScale) label->setString(prefix + shortForm(value));
}
