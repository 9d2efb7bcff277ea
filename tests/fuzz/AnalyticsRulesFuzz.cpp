// The rule documents the analytics side reads from remote values: revenue
// splits, key-event rules and their pending list, the attribution event and
// user-group tables and a Facebook install referrer. Each reader gets the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/analytics/AttributionPolicy.h"
#include "kit/analytics/KeyEventRules.h"
#include "kit/analytics/RemoteText.h"
#include "kit/analytics/RevenueSplit.h"

using namespace kit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto split = RevenueSplit::Parse(text);
    for (int draw : {0, 50, 99}) {
        const std::string choice = RevenueSplit::Choose(split, "p", "a", draw);
        if (choice != "p" && choice != "a") std::abort();
    }
    if (auto rules = KeyEventRules::Parse(text))
        for (const AdData& r : *rules) KeyEventRules::Counts(r, 1, 0.005);
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_discarded()) {
        auto pending = KeyEventRules::ReadPending(stored);
        nlohmann::json appended = KeyEventRules::AppendPending(pending, {{1, 0.5}});
        if (!KeyEventRules::ReadPending(appended)) std::abort();  // what it writes it reads back
    }
    AttributionPolicy::TokenFor(text, ZBAdjustEvent::X_RV);
    AttributionPolicy::UserGroupToken("A", text);
    AttributionNames names{"c", "g", "cr"};
    names.ApplyFacebookReferrer(text);
    int i = 0;
    bool b = false;
    RemoteText::ParseInt(text, i);
    RemoteText::ParseBool(text, b);
    AttributionPolicy::ConsentOn(text, 50);
    return 0;
}
