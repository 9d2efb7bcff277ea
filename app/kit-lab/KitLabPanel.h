#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/kit-lab/KitCallbacks.h"
#include "app/kit-lab/KitOperations.h"

namespace platform {
class DebugGui;
}

namespace kitlab {

/// The lab window's column of buttons, one per facade operation of the
/// operation table, each calling its operation with sample arguments; the
/// answer shows in the kit toast. Drawn over the demo scene while it lives.
class KitLabPanel {
public:
    explicit KitLabPanel(KitCallbacks& callbacks);
    ~KitLabPanel();
    KitLabPanel(const KitLabPanel&) = delete;
    KitLabPanel& operator=(const KitLabPanel&) = delete;

    /// Sample arguments for a button press: a text, 1, 1.0, true, the first member, {}, 1 (any).
    static nlohmann::json SampleArgs(const KitOperation& op);
    void Draw(platform::DebugGui& gui);

private:
    KitCallbacks& callbacks_;
    int drawer_ = 0;
};

}  // namespace kitlab
