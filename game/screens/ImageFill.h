#pragma once
#include <optional>

#include "platform/ui/Image.h"

namespace game {

/// The fill amount of a progress bar image. Written against the image's
/// `fillAmount`; while the UI library's image has none, setting does nothing
/// and reading gives nullopt, so the bars only lose their fill.
class ImageFill {
public:
    ImageFill() = delete;

    template <typename I = platform::Image> static void Set(I* image, float amount) {
        if (!image) return;
        if constexpr (requires { image->fillAmount = amount; }) image->fillAmount = amount;
    }
    template <typename I = platform::Image> static std::optional<float> Get(const I* image) {
        if constexpr (requires { static_cast<float>(image->fillAmount); }) {
            if (image) return static_cast<float>(image->fillAmount);
        }
        return std::nullopt;
    }
};

}  // namespace game
