#pragma once

namespace kit {

/// Where an analytics event goes.
enum class TrackEventPlatform { All = 0, Firebase = 1, TD = 2 };

}  // namespace kit
