#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace kit {

class ZBRewardAd;

/// The answer of one rewarded show of a unit whose caller hears the reward
/// flag a moment after the close (MAX, TopOn): the request is taken from the
/// rewarded front when the show starts, so a request made while the answer
/// waits keeps its own callbacks, and the flag is that show's alone (a reward
/// event trailing the close still counts for it). Main thread only.
class RewardAnswer {
public:
    /// The show is handed to the network: it answers the front's current request.
    void OnShow(const ZBRewardAd& front);
    /// The network reports the reward: for the show on screen, else for the
    /// closed one whose answer waits.
    void OnRewardEarned();
    /// The show closed: its answer waits for Answer (an earlier one still
    /// waiting is given first).
    void OnClosed(ZBRewardAd& front);
    /// The show failed: it has nothing to answer here (the failure callback does).
    void OnShowFailed() { onScreen_.reset(); }
    /// The closed show's request hears its flag, once; the front's stored
    /// callbacks are cleared when they are that request's.
    void Answer(ZBRewardAd& front);

private:
    struct Show {
        std::function<void(bool)> reward;
        std::uint64_t request = 0;
        bool earned = false;
    };
    std::optional<Show> onScreen_;
    std::optional<Show> closed_;
};

}  // namespace kit
