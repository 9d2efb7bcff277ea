#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kit/analytics/AnalyticsParams.h"

namespace kit {

/// Firebase events held back while the remote configuration is not active,
/// and their drain once it is.
///
/// At most one event per name, in holding order. Start(t) begins the drain:
/// ticks at t + 2, t + 7, t + 12, ... s; each tick sends the oldest held
/// event; the first tick that finds nothing held ends the drain. TakeAll
/// empties it at once (the app leaving or quitting: nothing is stored).
class HeldFirebaseEvents {
public:
    static constexpr double kFirstTickDelay = 2.0;
    static constexpr double kTickInterval = 5.0;

    struct Event {
        std::string name;
        ParamMap params;
    };

    /// Holds the event; false (dropped) when one of that name is held already.
    bool Hold(std::string name, ParamMap params);
    /// Begins the drain at `now`; a running drain keeps its schedule.
    void Start(double now);
    /// The events whose ticks fell by `now`, oldest first, one per tick. The
    /// caller sends them; the drain ends at the first empty tick.
    std::vector<Event> TakeDue(double now);
    /// Every held event, oldest first; the drain ends.
    std::vector<Event> TakeAll();

    bool draining() const { return nextTick_.has_value(); }
    std::optional<double> nextTick() const { return nextTick_; }
    std::size_t size() const { return held_.size(); }
    const std::vector<Event>& held() const { return held_; }

private:
    std::vector<Event> held_;
    std::optional<double> nextTick_;
};

}  // namespace kit
