#pragma once
#include <string>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The fronts' way to the TopOn client, which keeps its automatically loaded
/// units loaded by itself. TopOn serves only with bidding on. Main thread only.
class ZBAnythinkManager : public ZBSingleton<ZBAnythinkManager> {
public:
    /// The client has been started (once per process).
    bool m_isInitTopOn = false;

    /// Starts the client once, when bidding is on and the app id and key are
    /// set, then starts automatic loading of the rewarded and interstitial units.
    void InitSdk();
    static void LoadInter();
    static void LoadReward();
    static bool IsReadyInter();
    static bool IsReadyReward();
    static void ShowInter();
    static void ShowReward();
    /// The client started, `unit` set and bidding on (read afresh).
    static bool UnitGate(const std::string& unit);
};

}  // namespace kit
