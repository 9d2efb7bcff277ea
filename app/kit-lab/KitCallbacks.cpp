#include "app/kit-lab/KitCallbacks.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace kitlab {

void KitCallbacks::Add(nlohmann::json step, nlohmann::json args) {
    const double t = std::round(platform::Time::time() * 1000.0) / 1000.0;
    entries_.push_back({{"step", std::move(step)}, {"args", std::move(args)}, {"t", t}});
}

}  // namespace kitlab
