#pragma once
#include <functional>
#include <string>

#include <nlohmann/ordered_map.hpp>

#include "platform/core/Vector2.h"

namespace kit {

/// A cloud message's data as the game gets it, in the message's own order.
using MessageData = nlohmann::ordered_map<std::string, std::string>;

/// The game's callbacks that the kit's lower parts call (ads, analytics,
/// attribution), kept here so that none of them needs the facade: the facade
/// shows these same fields to the game under their own names. Each is called
/// only when set; the kit never clears one. Main thread only.
struct GameListeners {
    std::function<void(const std::string&)> OnNotificationTokenReceived;
    std::function<void(const MessageData&)> OnNotificationOnMessageReceived;
    /// false when a full-screen ad takes the screen, true when it gives it back.
    std::function<void(bool)> SetGameFocusListener;
    std::function<void(bool)> SetFirebaseFetchDataAsyncSuccess;
    /// (organic, network)
    std::function<void(bool, const std::string&)> OnUserSourceListenerCallback;
    /// (organic, network, click label)
    std::function<void(bool, const std::string&, const std::string&)> OnUserSourceWithClickLabelListenerCallback;
    /// (shown, banner size)
    std::function<void(bool, platform::Vector2)> OnBannerCustomCloseBtnDisplayChanged;

    /// The one table of the process.
    static GameListeners& Get();
};

}  // namespace kit
