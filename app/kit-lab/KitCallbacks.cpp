/*
 * Files each callback twice, as text for the window's answers and as a JSON entry.
 */
#include "app/kit-lab/KitCallbacks.h"

#include <cmath>

#include "app/kit-lab/KitAnswers.h"
#include "platform/engine/Time.h"

namespace kitlab {

void KitCallbacks::Add(nlohmann::json step, nlohmann::json args, const std::string& label) {
    // Must run before step and args are moved away below; the replace handler keeps invalid UTF-8
    // from throwing.
    KitAnswers::Add(!label.empty() ? label : step.is_string() ? step.get<std::string>() : "callback of step " + step.dump(),
                    args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    const double t = std::round(platform::Time::time() * 1000.0) / 1000.0;
    entries_.push_back({{"step", std::move(step)}, {"args", std::move(args)}, {"t", t}});
}

}  // namespace kitlab
