#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/ServiceSettings.h"

namespace platform {

/// How one ad unit of an ad-network stand-in behaves. In a network's section:
///
///   "units": {
///     "inter-main": {
///       "fill": "always",          // "never", {"every": 3} (the 3rd, 6th, ... load),
///                                  // {"probability": 0.5, "seed": 7} (reproducible)
///       "loadLatency": 0.2,        // seconds from a load to its answer
///       "ecpm": 12.5,              // revenue per thousand impressions, currency units
///       "reward": true,            // the viewer earns the reward (rewarded units)
///       "rewardAfterClose": false, // the reward event comes after the close
///       "revenueAfterClose": false,// the revenue event comes after the close
///       "closeDelay": 1.0,         // seconds on screen before the close
///       "showFailures": 0,         // the next n shows fail to display; -1: every show
///       "network": "StandInNetwork", "networkPlacement": "placement-1",
///       "networkFirmId": 6         // the serving network's number (TopOn-like client)
///     }
///   },
///   "defaultUnit": { ... }         // any unit the section does not name
struct AdUnitScript {
    enum class Fill { Always, Never, EveryNth, Probability };
    Fill fill = Fill::Always;
    int every = 1;
    double probability = 1;
    std::uint64_t seed = 1;
    double loadLatency = 0.05;
    double ecpm = 10;
    bool reward = true;
    bool rewardAfterClose = false;
    bool revenueAfterClose = false;
    double closeDelay = 0.5;
    int showFailures = 0;
    std::string network = "StandInNetwork";
    std::string networkPlacement = "standin-placement";
    int networkFirmId = 0;

    /// Revenue of one impression, currency units.
    double revenue() const { return ecpm / 1000.0; }

    /// Reads one unit entry; `where` names it in errors ("max.units.inter-main").
    static std::optional<AdUnitScript> FromJson(const std::string& where, const nlohmann::json& entry,
                                                std::string* error);
};

/// A network section's unit scripts: "units" and "defaultUnit", read through
/// the section's OptionReader.
struct AdUnitScripts {
    std::map<std::string, AdUnitScript, std::less<>> units;
    AdUnitScript defaultUnit;

    /// The script of `unitId`.
    const AdUnitScript& Of(const std::string& unitId) const;
    /// Reads "units" and "defaultUnit" of `client`'s section; errors go to `reader`.
    static AdUnitScripts Read(const std::string& client, OptionReader& reader);
};

/// A full-screen ad a network stand-in has on screen, as its viewer sees it
/// (the kit lab draws it).
struct AdOnScreen {
    /// The client's own format name ("INTER", "REWARDED", ...).
    std::string format;
    std::string unit;
    std::string network;
    /// This impression's revenue, currency units.
    double revenue = 0;
    /// The viewer earns a reward when the ad runs its time.
    bool earnsReward = false;
    /// Until the ad closes by itself.
    double secondsLeft = 0;
};

/// Seconds from now to `at`, 0 once past.
double SecondsUntil(std::chrono::steady_clock::time_point at);
/// Now plus `seconds`.
std::chrono::steady_clock::time_point AfterSeconds(double seconds);

/// The running state of one scripted unit: which of its loads fill and which
/// of its shows fail. Not thread-safe: the stand-in guards it.
class ScriptedUnit {
public:
    explicit ScriptedUnit(AdUnitScript script);

    /// Counts a load; whether it fills.
    bool NextLoadFills();
    /// Counts a show; whether it fails to display.
    bool NextShowFails();

    const AdUnitScript& script() const { return script_; }
    int loads() const { return loads_; }

    bool loading = false;
    bool ready = false;
    bool showing = false;
    /// Counts the unit's shows, so a scheduled close knows whether the viewer closed it first.
    std::uint64_t showSerial = 0;
    /// While showing: when it closes by itself.
    std::chrono::steady_clock::time_point closesAt{};
    /// A client that reloads by itself does not before this moment.
    std::chrono::steady_clock::time_point retryAt{};

private:
    AdUnitScript script_;
    int loads_ = 0;
    int failuresLeft_;
    std::mt19937_64 random_;
};

}  // namespace platform
