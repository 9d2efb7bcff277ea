// Mediation documents from remote configuration: the mediation settings, the
// interstitial slot rules and the TopOn unit state, each read from the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/ads/InterSlotRules.h"
#include "kit/ads/ZBAdsManager.h"

using namespace kit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    auto config = ZBAdsManager::AdConfig::FromJson(text, &error);
    if (!config && error.empty()) std::abort();
    // A new manager for each input, so the check below sees its starting values and not those of
    // an earlier document.
    ZBAdsManager manager;
    const bool applied = manager.ApplyAdsData(text);
    // Both readers must agree on whether the text is acceptable, and a refused document must leave
    // the manager as it was: -1 and an empty list.
    if (applied != config.has_value()) std::abort();
    if (!applied && (manager.admob_reshow_in_sec != -1 || !manager.interstitialPrior.empty())) std::abort();

    if (auto state = ZBAdsManager::TopOnCallback::FromJson(text)) {
        const double revenue = state->adInfo.publisher_revenue;
        // The finite test is needed as well, because NaN compares false with < 0.
        if (!std::isfinite(revenue) || revenue < 0) std::abort();
    }

    const auto rules = InterSlotRules::Table::Parse(text, "[]");
    // Starts at -1 to include an index below the first slot; the results are dropped, as only a
    // crash counts here.
    for (std::int32_t index = -1; index <= 8; ++index)
        for (const char* key : {"skip", "group", "group_skip", "interval"}) (void)rules.GetInterRules(index, key);
    return 0;
}
