#pragma once
#include <functional>
#include <string>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The front of the sensitive-word check. Once the backend client exists it
/// installs its check here, and every request goes to the backend; before
/// that a request is answered at once as not checked. Main thread only.
class ZBSensitive : public ZBSingleton<ZBSensitive> {
public:
    enum class SensitiveType { NickName = 1, Chat = 2, Global = 3 };
    enum class SensitiveAppType { app = 0, wx_app = 1 };

    /// The text's check: `action(true, text)` when it holds no sensitive word,
    /// `(false, text)` when it does or the check failed. The answer may come later.
    using BackendCheck = std::function<void(const std::string& text, int type, int appType,
                                            std::function<void(bool, const std::string&)> action)>;
    /// Installed by the backend client (kit/server); null: no backend.
    static void SetBackendCheck(BackendCheck check);

    /// Calls `action` exactly once with whether `text` passed the check and the
    /// text as the check gives it back (as given when unchecked). Without a
    /// backend it answers (false, `text`) before returning.
    void CheckSensitiveWords(const std::string& text, SensitiveType type,
                             const std::function<void(bool, const std::string&)>& action, SensitiveAppType appType);
};

}  // namespace kit
