/*
 * Keeps a ledger of unanswered gold-pack orders in one stored text and pays each from its own
 * entry. open() appends an order, settle() removes the matching one and adds its coins, and
 * listenForLateAnswers() routes answers to settleLate() once the asking screen is gone. Each
 * operation reads the list afresh through load(), so the store is the only copy. An order must be
 * opened before its answer arrives, or settle() finds nothing to pay.
 */
#include "social/PurchaseOrders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "bridge/NDKHelper.h"
#include "bridge/NDKOutgoing.h"
#include "engine/Context.h"
#include "engine/base/Log.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "social/GoldDisplay.h"
#include "social/QuorvelUtil.h"
#include "social/UserAction.h"
#include "state/StoredState.h"

namespace {

// Whether this run has sent an order yet: before it, the stored orders are an earlier run's.
struct RunOrders {
    // Set by the first order that open() accepts. Until then hasOpen() and settle() act as if the
    // stored list were empty.
    bool started = false;
};

// The whole text as a number above 0 (a stored pack or coin amount).
int positiveNumber(const std::string& text) {
    // 0 stands for unreadable, as no valid amount is 0. "250" gives 250, while "250x", "-3" and
    // numbers above kCounterMax give 0.
    if (text.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value <= 0 || value > StoreKeys::kCounterMax) return 0;
    return static_cast<int>(value);
}

// Visits the node and then its whole subtree. GoldDisplay is not a Node, so the cast goes across
// to a second base class and gives null for nodes that do not have it.
void refreshGoldDisplays(engine::Node* node) {
    if (auto* display = dynamic_cast<GoldDisplay*>(node)) display->refreshGold();
    for (engine::Node* child : node->getChildren()) refreshGoldDisplays(child);
}

}  // namespace

std::vector<PurchaseOrders::Order> PurchaseOrders::load() {
    std::vector<Order> orders;
    const std::string text = StoredState::get(StoreKeys::buyOrders);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(';', from);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(from, end - from);
        from = end + 1;
        // "group:pack:coins"
        const std::size_t second = entry.rfind(':');
        // The colons are searched from the right, so a group name may contain some: "shop:1:3:500"
        // gives group "shop:1", pack 3 and 500 coins. A colon at position 0 is ruled out first,
        // because second - 1 would wrap around and the search would find the same colon again.
        const std::size_t first =
            second == std::string::npos || second == 0 ? std::string::npos : entry.rfind(':', second - 1);
        Order order;
        if (first != std::string::npos && first > 0) {
            order.group = entry.substr(0, first);
            order.pack = positiveNumber(entry.substr(first + 1, second - first - 1));
            order.coins = positiveNumber(entry.substr(second + 1));
        }
        // An entry without two usable colons still has its default fields and ends here too; the
        // entries after it are read as usual.
        if (order.group.empty() || order.pack == 0 || order.coins == 0) {
            engine::log("PurchaseOrders: stored order \"%s\" in \"%s\" cannot be read; dropped", entry.c_str(),
                        StoreKeys::buyOrders.name);
            continue;
        }
        orders.push_back(order);
    }
    return orders;
}

void PurchaseOrders::store(const std::vector<Order>& orders) {
    std::string text;
    for (const Order& order : orders) {
        // The separator stands only between entries, so an empty list is stored as an empty text,
        // which load() reads as no orders.
        if (!text.empty()) text += ";";
        text += order.group + ":" + std::to_string(order.pack) + ":" + std::to_string(order.coins);
    }
    StoredState::set(StoreKeys::buyOrders, text);
}

void PurchaseOrders::open(const std::string& group, int pack, int coins) {
    // load() takes an empty group or a 0 as unreadable, so such an order would be lost at the next
    // read.
    if (group.empty() || pack <= 0 || coins <= 0) {
        engine::log("PurchaseOrders: an order of pack %d (%d coins) by \"%s\" cannot be kept; not sent", pack, coins,
                    group.c_str());
        return;
    }
    engine::StoreTransaction write;
    std::vector<Order> orders = load();
    RunOrders& run = engine::Context::current().state<RunOrders>();
    if (!run.started) {
        run.started = true;
        for (const Order& old : orders)
            engine::log("PurchaseOrders: pack %d asked for by %s in an earlier run was never answered; dropped",
                        old.pack, old.group.c_str());
        orders.clear();
    }
    orders.push_back(Order{group, pack, coins});
    // New orders go to the back, so the front is the oldest. With 64 kept, the next one makes 65
    // and the front one goes.
    while (static_cast<int>(orders.size()) > kMaxOpenOrders) {
        engine::log("PurchaseOrders: more than %d orders unanswered; the oldest, pack %d by %s, is dropped",
                    kMaxOpenOrders, orders.front().pack, orders.front().group.c_str());
        orders.erase(orders.begin());
    }
    store(orders);
    write.commit();
    engine::log("PurchaseOrders: pack %d ordered by %s", pack, group.c_str());
}

bool PurchaseOrders::hasOpen(const std::string& group) {
    // Group names are reused between runs, so an earlier run's order could otherwise pass for one
    // of this screen's.
    if (!engine::Context::current().state<RunOrders>().started) return false;
    for (const Order& order : load())
        if (order.group == group) return true;
    return false;
}

PurchaseOrders::Outcome PurchaseOrders::settle(const std::string& group, int sku, int result) {
    std::vector<Order> orders = engine::Context::current().state<RunOrders>().started ? load() : std::vector<Order>();
    // The search starts at the oldest order. If a group has pack 3 open at 500 and then at 650
    // coins, the first paid answer adds 500 and the second 650.
    auto order =
        std::find_if(orders.begin(), orders.end(), [&](const Order& o) { return o.group == group && o.pack == sku; });
    if (order == orders.end()) {
        engine::log(
            "PurchaseOrders: an answer for pack %d to %s matches no open order (answered already, or never "
            "asked for); nothing added",
            sku, group.c_str());
        return Outcome::NoOrder;
    }
    // Copied now because the erase below invalidates the iterator.
    const int coins = order->coins;
    engine::StoreTransaction answer;
    orders.erase(order);
    store(orders);
    // Any result but 1 still commits the removal, so a declined order is closed and a later answer
    // cannot pay it.
    if (result != 1) {
        answer.commit();
        engine::log("PurchaseOrders: pack %d for %s not paid (result %d); nothing added", sku, group.c_str(), result);
        return Outcome::Declined;
    }
    // The amount comes from the stored order, not from the answer, and is added in the same
    // transaction that removes the order.
    const int gold = StoredState::add(StoreKeys::goldNum, coins);
    answer.commit();
    engine::log("PurchaseOrders: pack %d for %s paid: %d gold added, %d now", sku, group.c_str(), coins, gold);
    return Outcome::Paid;
}

void PurchaseOrders::listenForLateAnswers(const std::string& group) {
    if (!hasOpen(group)) return;
    // The group is captured by value, since the screen that owned the name is going away.
    AddSelector(group, "BuyCallBack", [group](std::string text) { settleLate(group, text); });
}

void PurchaseOrders::settleLate(const std::string& group, const std::string& answerText) {
    // These start values can pay nothing: open() refuses packs below 1, and settle() pays only on
    // result 1.
    int sku = -1;
    int result = -1;
    QuorvelUtil::readBuyAnswer(answerText, sku, result);
    engine::log("PurchaseOrders: the answer for pack %d to %s came after its screen closed", sku, group.c_str());
    if (settle(group, sku, result) == Outcome::Paid) {
        const UserActionEvent* event = findUserActionEvent(UA_BUY_GOODS_WIN);
        sendUserActions(engine::Value(group), engine::Value(event->eventName), engine::Value(),
                        engine::Value(std::to_string(sku)));
        // Done after settle() has committed, so the displays read the new total.
        if (engine::Scene* running = engine::Director::instance().getRunningScene()) refreshGoldDisplays(running);
    }
    // The last answer due: nothing is left to listen for under the gone screen's name.
    if (!hasOpen(group)) RemoveSelector(group);
}
