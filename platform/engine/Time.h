#pragma once
#include <cstdint>

namespace platform {

/// The engine clock as components see it. Set by the frame loop; read anywhere
/// on the main thread. Headless runs advance it by a fixed frame delta, so a run
/// is reproducible step for step; real time is then simulated the same way.
class Time {
public:
    /// Game seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void set_fixedDeltaTime(float s) { if (s > 0) fixedDeltaTime_ = s; }
    static float timeScale() { return timeScale_; }
    /// Negative scales are refused (kept at 0).
    static void set_timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// Game seconds since start (scaled).
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static std::int64_t frameCount() { return frameCount_; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class World;
    static void Reset() {
        deltaTime_ = unscaledDeltaTime_ = 0;
        fixedDeltaTime_ = 0.02f;
        timeScale_ = 1;
        time_ = unscaledTime_ = fixedTime_ = realtime_ = 0;
        frameCount_ = 0;
        inFixedStep_ = false;
    }
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f, timeScale_ = 1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, realtime_ = 0;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace platform
