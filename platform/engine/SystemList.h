#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/EngineSystem.h"

namespace platform {

/// The frame's system slots, in the order the world calls them within every
/// phase (the full frame is written out beside World::Step). A slot holds one
/// system or nothing; an empty slot is its null form and is skipped.
enum class SystemSlot : std::size_t {
    Pointer,    ///< frame begin: this frame's pointer events become pointer calls
    Assets,     ///< frame begin: package downloads, queries and loads call back
    Services,   ///< frame begin: the outside services' stand-ins deliver their work
    Dispatch,   ///< frame begin: the main-thread dispatcher drains its queue (a FrameCallback)
    Animation,  ///< update, after components' Update: animators advance
    Tweens,     ///< update, after the animators: tweens advance
    Physics,    ///< each fixed step, after FixedUpdate: simulate, then contact calls
    Scenes,     ///< late update, after LateUpdate: asynchronous scene loads advance and activate
    Save,       ///< frame end: the player record is saved when it changed
    Draw,       ///< frame end, last: the window draws (empty headless)
};
inline constexpr std::size_t kSystemSlotCount = static_cast<std::size_t>(SystemSlot::Draw) + 1;

/// The slot's name as the order test and the logs spell it ("pointer", "main-thread dispatch", ...).
const char* SystemSlotName(SystemSlot slot);

/// Which system fills each slot: built by app/ at start-up (and by each test
/// that needs frames), then handed to World::Install, which owns it.
class SystemList {
public:
    SystemList() = default;
    SystemList(SystemList&&) = default;
    SystemList& operator=(SystemList&&) = default;

    /// Fills `slot` (replacing what was there); null empties it.
    SystemList& Set(SystemSlot slot, std::unique_ptr<EngineSystem> system);
    EngineSystem* Get(SystemSlot slot) const { return slots_[static_cast<std::size_t>(slot)].get(); }

private:
    friend class World;
    std::array<std::unique_ptr<EngineSystem>, kSystemSlotCount> slots_;
};

/// A slot's system that is one call at frame begin, for parts above the
/// platform (the kit's main-thread dispatcher) that the platform may not name.
class FrameCallback : public EngineSystem {
public:
    explicit FrameCallback(std::function<void()> onFrameBegin) : onFrameBegin_(std::move(onFrameBegin)) {}
    void OnFrameBegin() override {
        if (onFrameBegin_) onFrameBegin_();
    }

private:
    std::function<void()> onFrameBegin_;
};

}  // namespace platform
