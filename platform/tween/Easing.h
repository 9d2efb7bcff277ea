#pragma once
#include <optional>
#include <string_view>

namespace platform {

/// Easing curves: progress 0..1 in, eased progress out (Back overshoots, Bounce stays in 0..1).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// The easing functions. Every curve gives 0 at 0 and 1 at 1.
class Easing {
public:
    /// `t` is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);
    /// Ease by its enumerator name ("OutQuad"); nullopt for an unknown name.
    static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace platform
