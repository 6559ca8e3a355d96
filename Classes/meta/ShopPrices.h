// ShopPrices.h -- the prices of the gold packs, as the Java side tells them: the money and its
// spelling are the store's (the module knows only the coins). The shop asks once when it opens
// ("getPrices", answered on its own group by "PriceCallBack"); until an answer comes, and for
// a pack the answer leaves out, the pack's button keeps its plain "Buy".
//
// The answer's "calling_method_params": {"priceCallBack":[{"sku":1,"price":"$0.99"}, ...]}.
#pragma once

#include <array>
#include <string>

class ShopPrices {
public:
    static constexpr int kPackCount = 4;
    static constexpr const char* kRequestEvent = "getPrices";
    static constexpr const char* kAnswerName = "PriceCallBack";
    // A price is shown as the store spells it, within this many characters of printable ASCII
    // (what the button's font draws); a longer or stranger one is dropped with a log line.
    static constexpr std::size_t kLongestPrice = 10;

    // Reads an answer; false (and one log line naming the reason) when it holds no usable price.
    bool read(const std::string& answerText);
    // Pack 1..4's price, or "" when none is known.
    const std::string& priceOf(int pack) const;

private:
    std::array<std::string, kPackCount> prices_;
};
