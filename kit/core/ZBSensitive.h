#pragma once
#include <functional>
#include <string>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The front of the sensitive-word check. The kit has no check to run here,
/// so every request is answered at once as not checked. Main thread only.
class ZBSensitive : public ZBSingleton<ZBSensitive> {
public:
    enum class SensitiveType { NickName = 1, Chat = 2, Global = 3 };
    enum class SensitiveAppType { app = 0, wx_app = 1 };

    /// Calls `action` exactly once, before returning, with (false, `text`):
    /// the check did not succeed, and the text comes back as given.
    void CheckSensitiveWords(const std::string& text, SensitiveType type,
                             const std::function<void(bool, const std::string&)>& action, SensitiveAppType appType);
};

}  // namespace kit
