// PurchaseOrders.h -- the gold-pack orders sent to the Java side and not answered yet, kept in
// the store ("buy_orders"), so that every purchase the Java side approves is paid exactly once,
// wherever the player is when the answer comes: in the shop that asked, or after it closed.
//
// An order is the screen group that asked, the pack and the coins it pays; the answer names the
// group and the pack (its "to_group" and "sku"). The oldest open order that an answer matches is closed by it, in the
// same store group as the coins it pays, so a repeated answer finds no order and pays nothing. Orders left open by an
// earlier run of the program (the answer never came) are dropped, with a line each, when this run sends its first
// order: their groups' names are reused by this run.
#pragma once

#include <string>
#include <vector>

class PurchaseOrders {
public:
    // What an answer did.
    enum class Outcome { Paid, Declined, NoOrder };
    // Open orders kept at most; an older one beyond this is dropped with a line.
    static constexpr int kMaxOpenOrders = 64;

    // An order of `pack`, worth `coins`, sent by the screen group `group`.
    static void open(const std::string& group, int pack, int coins);
    // The answer to `group` for pack `sku`: result 1 pays the order's coins (saturating at
    // StoreKeys::kCounterMax), anything else closes the order unpaid. Logs what it did.
    static Outcome settle(const std::string& group, int sku, int result);
    // Whether `group` has orders waiting for an answer.
    static bool hasOpen(const std::string& group);
    // Called when the screen of `group` goes: while the group has open orders, its answers are
    // taken here (paid, reported to the Java side, and shown by every GoldDisplay on screen).
    static void listenForLateAnswers(const std::string& group);

    PurchaseOrders() = delete;

private:
    struct Order {
        std::string group;
        int pack = 0;
        int coins = 0;
    };
    static std::vector<Order> load();
    static void store(const std::vector<Order>& orders);
    static void settleLate(const std::string& group, const std::string& answerText);
};
