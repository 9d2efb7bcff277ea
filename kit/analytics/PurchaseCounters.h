#pragma once
#include <string>

namespace kit {

/// The stored purchase counters and how a succeeded order moves them.
struct PurchaseCounters {
    int count = 0;
    float total = 0;
    bool purchasedBefore = false;

    /// A price text read in the invariant form ("4.99"); 0 when it is not a
    /// finite number.
    static float ParsePrice(const std::string& text);

    /// The first-purchase flag of the events: true until a new order succeeded.
    bool FirstPurchase() const { return !purchasedBefore; }

    /// A succeeded order: a new one adds one to the count and its price to
    /// the total and marks a purchase; an already-known one changes nothing.
    /// Returns whether the counters moved.
    bool Succeed(float price, bool alreadyKnown);
};

}  // namespace kit
