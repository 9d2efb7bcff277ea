/*
 * Keeps a queue of events with distinct names and hands them out on a schedule set by Start; the
 * caller supplies the clock and does the sending.
 */
#include "kit/analytics/HeldFirebaseEvents.h"

#include <algorithm>
#include <utility>

namespace kit {

bool HeldFirebaseEvents::Hold(std::string name, ParamMap params) {
    if (std::any_of(held_.begin(), held_.end(), [&](const Event& e) { return e.name == name; })) return false;
    held_.push_back({std::move(name), std::move(params)});
    return true;
}

void HeldFirebaseEvents::Start(double now) {
    if (!nextTick_) nextTick_ = now + kFirstTickDelay;
}

std::vector<HeldFirebaseEvents::Event> HeldFirebaseEvents::TakeDue(double now) {
    std::vector<Event> due;
    // Catches up after a long gap: started at 0 with three events held, TakeDue(8) passes ticks 2
    // and 7, returns two events and leaves the next tick at 12.
    while (nextTick_ && *nextTick_ <= now) {
        if (held_.empty()) {
            nextTick_.reset();
            break;
        }
        due.push_back(std::move(held_.front()));
        held_.erase(held_.begin());
        *nextTick_ += kTickInterval;
    }
    return due;
}

std::vector<HeldFirebaseEvents::Event> HeldFirebaseEvents::TakeAll() {
    nextTick_.reset();
    return std::exchange(held_, {});
}

}  // namespace kit
