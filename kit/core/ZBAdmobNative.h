#pragma once
#include "platform/engine/Component.h"

namespace kit {

/// A placeholder of the demo scenes: does nothing.
class ZBAdmobNative : public platform::Component {};

}  // namespace kit
