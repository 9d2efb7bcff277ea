#include "kit/core/ZBSensitive.h"

namespace kit {

void ZBSensitive::CheckSensitiveWords(const std::string& text, SensitiveType,
                                      const std::function<void(bool, const std::string&)>& action, SensitiveAppType) {
    // A caller waits on this answer; never leave it waiting, and never claim a text is clean unchecked.
    if (action) action(false, text);
}

}  // namespace kit
