#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace platform {

class GameObject;

/// What a tween is tied to: the liveness token of an engine object.
struct TweenTarget {
    const void* key = nullptr;
    const GameObject* owner = nullptr;
    std::weak_ptr<char> watch;
    bool Alive() const { return key == nullptr || !watch.expired(); }
};

/// One tween or sequence as the engine keeps it (shared by the engine's list,
/// its sequence, and the handles' weak references).
struct TweenCore {
    // Settings.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    bool paused = false;
    TweenTarget target;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Progress.
    double position = 0;  // seconds since it was made, delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    int completedLoops = 0;
    bool inSequence = false;
    std::weak_ptr<TweenCore> parent;

    // Sequences.
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    bool sealed = false;  // started playing: no more items
    std::vector<Item> items;
    double lastInsert = 0;
    double lastSeqPos = -1;
    int lastSeqLoop = -1;
};

}  // namespace platform
