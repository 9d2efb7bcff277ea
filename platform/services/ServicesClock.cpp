/*
 * Sets the recorder's time before advancing the client tasks, so calls recorded by those tasks
 * carry the new frame's time.
 */
#include "platform/services/ServicesClock.h"

#include "platform/engine/Time.h"
#include "platform/services/ClientThread.h"
#include "platform/services/Services.h"

namespace platform {

void ServicesClock::OnFrameBegin() {
    Services::Recorder().SetTime(Time::time());
    if (ClientThread::drivenClock()) ClientThread::AdvanceTo(Time::unscaledTime());
}
void ServicesClock::OnReset() { Services::Recorder().SetTime(0); }

}  // namespace platform
