/*
 * Builds a timeline by adding items to a core that the engine already lists. The tween methods
 * differ only in the time they hand to Place, which adopts the child, links it and stretches the
 * duration. Items can be added until the core is sealed or killed; after that the calls change
 * nothing.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

Sequence Sequence::Create() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    // The returned handle holds only a weak reference, so the engine's list is what keeps the core
    // alive.
    TweenSystem::Get().Add(core);
    return Sequence(Tween(core));
}

namespace {

bool Open(const std::shared_ptr<TweenCore>& seq) { return seq && !seq->killed && !seq->sealed; }

void Place(const std::shared_ptr<TweenCore>& seq, double at, const Tween& t) {
    auto child = t.core();
    if (!TweenSystem::Get().Adopt(*seq, child)) return;
    child->parent = seq;
    seq->items.push_back({at, child, {}, false});
    seq->lastInsert = at;
    // Measured after Adopt, which turns endless loops into one; before that the length would be
    // infinite. Placed at 2 with delay 0.5 and two loops of 1 second, the end is 4.5.
    seq->duration = std::max(seq->duration, static_cast<float>(at + TweenSystem::TotalLength(*child)));
}

}  // namespace

Sequence& Sequence::Append(Tween t) {
    if (auto seq = core(); Open(seq)) Place(seq, seq->duration, t);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    // lastInsert moves only in Place, so intervals and callbacks in between do not shift it.
    if (auto seq = core(); Open(seq)) Place(seq, seq->lastInsert, t);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween t) {
    if (auto seq = core(); Open(seq)) Place(seq, std::max(0.0f, time), t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = core(); Open(seq)) seq->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    if (auto seq = core(); Open(seq)) seq->items.push_back({seq->duration, nullptr, std::move(f), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> f) {
    if (auto seq = core(); Open(seq)) {
        double at = std::max(0.0f, time);
        seq->items.push_back({at, nullptr, std::move(f), false});
        seq->duration = std::max(seq->duration, static_cast<float>(at));
    }
    return *this;
}

}  // namespace platform
