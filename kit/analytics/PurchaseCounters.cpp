/*
 * Parses price texts and moves the purchase counters, keeping the count from overflowing and the
 * total finite.
 */
#include "kit/analytics/PurchaseCounters.h"

#include "kit/analytics/RemoteText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace kit {


float PurchaseCounters::ParsePrice(const std::string& text) {
    std::string t = RemoteText::Trim(text);
    const char* begin = t.data();
    // from_chars takes no plus sign, so it is skipped here; "+-5" has to be refused first, or it
    // would read as -5.
    if (!t.empty() && t[0] == '+') {
        if (t.size() > 1 && t[1] == '-') return 0;
        ++begin;
    }
    float value = 0;
    auto res = std::from_chars(begin, t.data() + t.size(), value);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(value)) return 0;
    return value;
}

bool PurchaseCounters::Succeed(float price, bool alreadyKnown) {
    if (alreadyKnown) return false;
    if (count < std::numeric_limits<int>::max()) ++count;
    float next = total + price;
    // A sum that overflows to infinity leaves the total as it was, while the purchase is still
    // marked.
    if (std::isfinite(next)) total = next;
    purchasedBefore = true;
    return true;
}

}  // namespace kit
