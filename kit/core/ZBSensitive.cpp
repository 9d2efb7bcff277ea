#include "kit/core/ZBSensitive.h"

namespace kit {

namespace {
ZBSensitive::BackendCheck& Check() {
    static ZBSensitive::BackendCheck check;
    return check;
}
}  // namespace

void ZBSensitive::SetBackendCheck(BackendCheck check) { Check() = std::move(check); }

void ZBSensitive::CheckSensitiveWords(const std::string& text, SensitiveType type,
                                      const std::function<void(bool, const std::string&)>& action,
                                      SensitiveAppType appType) {
    if (Check()) return Check()(text, static_cast<int>(type), static_cast<int>(appType), action);
    // A caller waits on this answer; never leave it waiting, and never claim a text is clean unchecked.
    if (action) action(false, text);
}

}  // namespace kit
