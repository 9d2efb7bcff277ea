#include "platform/services/ServicesClock.h"

#include "platform/engine/Time.h"
#include "platform/services/Services.h"

namespace platform {

void ServicesClock::OnFrameBegin() { Services::Recorder().SetTime(Time::time()); }
void ServicesClock::OnReset() { Services::Recorder().SetTime(0); }

}  // namespace platform
