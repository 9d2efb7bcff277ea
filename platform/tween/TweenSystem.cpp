/*
 * Steps the listed tweens once per update and holds them until they end. OnUpdate sends each
 * through GoTo, which turns a position in seconds into a loop and an eased value; for a sequence,
 * SequenceApply and SequencePass then call GoTo on the items in turn. Callbacks can run in the
 * middle of this and kill tweens or destroy targets, so Halted is checked after them. While
 * updating_ is set, new tweens wait in pending_ and ended ones stay in active_, flagged, until
 * Compact.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace platform {

TweenSystem& TweenSystem::Get() { return World::Get().Require<TweenSystem>(SystemSlot::Tweens); }

void TweenSystem::Add(const std::shared_ptr<TweenCore>& core) {
    // Tweens made while tweens update start on the next update.
    (updating_ ? pending_ : active_).push_back(core);
}

// A delay of 0.5 with three loops of 2 seconds gives 6.5. Endless tweens give infinity, so Adopt
// and Kill set a finite count before the length is used.
double TweenSystem::TotalLength(const TweenCore& c) {
    if (c.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(c.delay) + static_cast<double>(c.duration) * std::max(1, c.loops);
}

bool TweenSystem::TreeAlive(const TweenCore& c) {
    if (!c.target.Alive()) return false;
    for (auto& item : c.items)
        if (item.tween && !TreeAlive(*item.tween)) return false;
    return true;
}

// Looks at the tween's own flag, its direct parent's flag and its own target, but not at the
// targets of its items; OnUpdate checks those with TreeAlive before and after each step.
bool TweenSystem::Halted(const TweenCore& c) {
    if (c.killed) return true;
    auto root = c.parent.lock();
    if (root && root->killed) return true;
    return !c.target.Alive();
}

void TweenSystem::MarkKilled(TweenCore& c) {
    c.killed = true;
    for (auto& item : c.items)
        if (item.tween) MarkKilled(*item.tween);
}

bool TweenSystem::Adopt(TweenCore& parent, const std::shared_ptr<TweenCore>& child) {
    if (!child || child->killed) {
        Log::Warning("Tween: a sequence was given a tween that has ended; ignored");
        return false;
    }
    if (child.get() == &parent || child->inSequence || child->started) {
        Log::Warning("Tween: a tween already playing or in a sequence cannot be added to a sequence; ignored");
        return false;
    }
    if (parent.sealed) {
        Log::Warning("Tween: a sequence that has started cannot take more tweens; ignored");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        child->loops = 1;
    }
    child->inSequence = true;
    auto drop = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
    };
    if (updating_) {
        // The update loop walks active_ by index; it skips adopted tweens and Compact drops them.
        drop(pending_);
    } else {
        // The caller's pointer keeps the child alive from here until it is stored in the items.
        drop(active_);
        drop(pending_);
    }
    return true;
}

// The reverse order matters when two items drive one value: with A moving 0 to 5 and then B 5 to
// 10, B sets 5 and A sets 0 last. started stays set, so start values are not read again.
void TweenSystem::ResetChildren(TweenCore& seq, bool applyStart) {
    for (auto it = seq.items.rbegin(); it != seq.items.rend(); ++it) {
        it->fired = false;
        auto& t = it->tween;
        if (!t) continue;
        if (t->isSequence) ResetChildren(*t, applyStart && t->started);
        else if (applyStart && t->started && t->apply) t->apply(Easing::Evaluate(t->ease, 0));
        t->position = 0;
        t->completed = false;
        t->completedLoops = 0;
        t->lastSeqLoop = -1;
        t->lastSeqPos = -1;
    }
}

// The forward pass relies on GoTo having sorted the items by time. Completed tweens are skipped so
// that they do not write over a later tween on the same value.
void TweenSystem::SequencePass(TweenCore& seq, double s, bool backwards, bool callbacks) {
    if (!backwards) {
        for (std::size_t i = 0; i < seq.items.size(); ++i) {
            auto& item = seq.items[i];
            if (item.at > s) continue;
            if (item.callback) {
                if (!item.fired) {
                    // Set before the call, and even when callbacks are off, so it fires at most
                    // once per loop.
                    item.fired = true;
                    if (callbacks) {
                        auto f = item.callback;
                        f();
                        if (Halted(seq)) return;
                    }
                }
            } else if (item.tween && !item.tween->completed) {
                GoTo(*item.tween, s - item.at, callbacks);
                if (Halted(seq)) return;
            }
        }
    } else {
        // Played backwards: values only, no callbacks.
        for (auto it = seq.items.rbegin(); it != seq.items.rend(); ++it) {
            if (!it->tween || !it->tween->started) continue;
            double span = TotalLength(*it->tween);
            it->tween->completed = false;
            // For a tween placed at 1 with a span of 2, s 2.5 gives 1.5, while s 0.5 lies before
            // its place and gives 0.
            GoTo(*it->tween, std::clamp(s - it->at, 0.0, span), false);
            if (Halted(seq)) return;
        }
    }
    seq.lastSeqPos = s;
}

void TweenSystem::SequenceApply(TweenCore& seq, double s, int loop, bool backwards, bool callbacks) {
    if (loop != seq.lastSeqLoop) {
        if (seq.lastSeqLoop >= 0) {
            // Finish the loop that just ended, so its late parts and callbacks are not skipped.
            bool wasBackwards = seq.loopType == LoopType::Yoyo && (seq.lastSeqLoop % 2) == 1;
            SequencePass(seq, wasBackwards ? 0.0 : static_cast<double>(seq.duration), wasBackwards, callbacks);
            if (Halted(seq)) return;
            // Only Restart puts the start values back; a Yoyo turn goes on from the values it has.
            ResetChildren(seq, seq.loopType == LoopType::Restart);
        }
        seq.lastSeqLoop = loop;
        seq.lastSeqPos = -1;
    }
    SequencePass(seq, s, backwards, callbacks);
}

bool TweenSystem::GoTo(TweenCore& c, double p, bool callbacks) {
    if (Halted(c)) return false;
    c.position = p;
    if (p < c.delay) return true;
    auto call = [&](const std::function<void()>& f) {
        if (!callbacks || !f) return true;
        auto copy = f;  // the callback may replace itself
        copy();
        return !Halted(c);
    };
    if (!c.started) {
        c.started = true;
        if (c.isSequence) {
            c.sealed = true;
            // Inserts may come out of time order; play them by time, ties in the order added.
            std::stable_sort(c.items.begin(), c.items.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
        }
        // begin runs before onStart, so the start value is read after the delay but before onStart
        // can change it.
        if (c.begin) c.begin();
        if (Halted(c)) return false;
        if (!call(c.onStart)) return false;
    }
    double q = p - c.delay;
    double d = c.duration;
    bool finite = c.loops >= 0;
    int loops = std::max(1, c.loops);
    bool done;
    int loop;
    double local;
    // No duration means done at once; an endless tween then counts as one loop.
    if (d <= 0) {
        done = true;
        loop = finite ? loops - 1 : 0;
        local = 0;
    } else if (finite && q >= d * loops) {
        // With three loops of 2 seconds, q 6 would otherwise floor to loop 3 at 0; here it is loop
        // 2 at its end. A q of 5 falls to the next case: loop 2, local 1, t 0.5.
        done = true;
        loop = loops - 1;
        local = d;
    } else {
        done = false;
        loop = static_cast<int>(std::floor(q / d));
        local = q - loop * d;
    }
    bool backwards = c.loopType == LoopType::Yoyo && (loop % 2) == 1;
    float t = d > 0 ? static_cast<float>(local / d) : 1.0f;
    if (backwards) t = 1 - t;
    float eased = Easing::Evaluate(c.ease, t);
    if (c.isSequence) {
        // The ease bends the sequence's whole timeline: an eased 0.25 of 8 seconds plays the items
        // at 2.
        SequenceApply(c, static_cast<double>(eased) * d, loop, backwards, callbacks);
    } else if (c.apply) {
        c.apply(eased);
    }
    if (Halted(c)) return false;
    if (!call(c.onUpdate)) return false;
    int nowCompleted = done ? loops : loop;
    // One long step may end several loops; each gets its own call.
    while (c.completedLoops < nowCompleted) {
        ++c.completedLoops;
        if (!call(c.onStepComplete)) return false;
    }
    if (done && !c.completed) {
        // Set before the call, so completing again inside onComplete does not step the tween
        // twice.
        c.completed = true;
        if (!call(c.onComplete)) return false;
    }
    return true;
}

void TweenSystem::Finish(TweenCore& c) {
    if (c.killed) return;
    MarkKilled(c);
    if (c.onKill) {
        auto f = c.onKill;
        f();
    }
}

void TweenSystem::Kill(TweenCore& c, bool complete) {
    if (c.killed) return;
    // Items are not killed alone; the request climbs to the outermost sequence.
    if (auto root = c.parent.lock()) {
        Kill(*root, complete);
        return;
    }
    if (complete && !c.completed && TreeAlive(c)) {
        if (c.loops < 0) c.loops = c.completedLoops + 1;  // an endless tween completes its current loop
        // A tween still in its delay starts here, so begin and onStart run before the end value is
        // applied.
        GoTo(c, TotalLength(c), true);
    }
    // Callbacks run by GoTo may have destroyed a target, so this is asked again.
    if (!TreeAlive(c)) {
        MarkKilled(c);  // no calls into a destroyed target
        return;
    }
    Finish(c);
}

void TweenSystem::OnUpdate() {
    updating_ = true;
    // n stays valid because Add, Adopt and KillWhere do not resize active_ while updating_ is set.
    std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> c = active_[i];
        if (c->killed || c->inSequence) continue;
        if (!TreeAlive(*c)) {
            MarkKilled(*c);
            continue;
        }
        if (c->paused) continue;
        double dt = c->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        GoTo(*c, c->position + dt, true);
        // Comes before Finish, so a target destroyed during the step also silences onKill.
        if (!c->killed && !TreeAlive(*c)) MarkKilled(*c);
        if (!c->killed && c->completed) Finish(*c);
    }
    updating_ = false;
    Compact();
}

void TweenSystem::Compact() {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const auto& c) { return c->killed || c->inSequence; }),
                  active_.end());
    for (auto& c : pending_)
        if (!c->killed && !c->inSequence) active_.push_back(c);
    pending_.clear();
}

int TweenSystem::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    // Collect first: completing a tween may start or kill others.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list)
            if (!c->killed && !c->inSequence && match(*c)) hits.push_back(c);
    int count = 0;
    for (auto& c : hits) {
        // Callbacks of an earlier hit may have ended this one; it is then not counted.
        if (c->killed) continue;
        Kill(*c, complete);
        ++count;
    }
    if (!updating_) Compact();
    return count;
}

bool TweenSystem::AnyWhere(const std::function<bool(const TweenCore&)>& match) const {
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list)
            if (!c->killed && !c->inSequence && TreeAlive(*c) && match(*c)) return true;
    return false;
}

std::size_t TweenSystem::ActiveCount() const {
    std::size_t n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list)
            if (!c->killed && !c->inSequence && TreeAlive(*c)) ++n;
    return n;
}

void TweenSystem::OnReset() {
    // Flagged before the lists are cleared, so a core still held elsewhere reads as ended.
    // MarkKilled runs no callbacks, so onKill stays silent here.
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list) MarkKilled(*c);
    active_.clear();
    pending_.clear();
    defaultEase = Ease::OutQuad;
}

}  // namespace platform
