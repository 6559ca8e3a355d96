/*
 * Reads the price list out of a JSON answer and keeps one display text per pack. A bad entry is
 * logged and skipped without spoiling the others, and a pack that gets no valid entry keeps the
 * text it had.
 */
#include "meta/ShopPrices.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "social/AnswerJson.h"

namespace {
bool printable(const std::string& text) {
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}
}  // namespace

bool ShopPrices::read(const std::string& answerText) {
    rapidjson::Document document;
    if (!AnswerJson::parse(answerText, document)) return false;
    const rapidjson::Value* params =
        document.IsObject() ? AnswerJson::objectMember(document, "calling_method_params") : nullptr;
    const auto list = params ? params->FindMember("priceCallBack") : rapidjson::Value::ConstMemberIterator();
    // The null test comes first, so MemberEnd() is not reached without an object.
    if (!params || list == params->MemberEnd() || !list->value.IsArray()) {
        engine::log("ShopPrices: the price answer has no \"priceCallBack\" list");
        return false;
    }
    int taken = 0;
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        int sku = 0;
        std::string price;
        if (!entry.IsObject() || !AnswerJson::readInt(entry, "sku", sku) ||
            !AnswerJson::readString(entry, "price", price) || sku < 1 || sku > kPackCount) {
            engine::log("ShopPrices: a price entry without a pack number 1..%d and a price text is left out",
                        kPackCount);
            continue;
        }
        if (price.empty() || price.size() > kLongestPrice || !printable(price)) {
            engine::log("ShopPrices: the price of pack %d is not a short printable text; it is left out", sku);
            continue;
        }
        // If a pack is listed twice, the later valid entry wins.
        prices_[sku - 1] = price;
        ++taken;
    }
    // One accepted entry is enough for success; false means that no stored price was changed.
    return taken > 0;
}

const std::string& ShopPrices::priceOf(int pack) const {
    // A static string, because the function returns a reference that must stay valid after the
    // call.
    static const std::string none;
    return pack >= 1 && pack <= kPackCount ? prices_[pack - 1] : none;
}
