/*
 * Holds one replaceable reader behind a mutex and answers remote reads through it, or with the
 * default when there is none.
 */
#include "kit/core/ZBOtherConfigs.h"

#include <memory>
#include <mutex>

#include "kit/core/ZBInnerStaticSting.h"

namespace kit {
namespace {

std::mutex readerMutex;
std::shared_ptr<const ZBOtherConfigs::RemoteConfigReader> reader;
thread_local bool reading = false;

}  // namespace

void ZBOtherConfigs::SetRemoteConfigReader(RemoteConfigReader r) {
    auto next = r ? std::make_shared<const RemoteConfigReader>(std::move(r)) : nullptr;
    std::lock_guard lock(readerMutex);
    reader = std::move(next);
}

std::string ZBOtherConfigs::GetRemoteConfigStr(const std::string& key, const std::string& defaultValue) {
    std::shared_ptr<const RemoteConfigReader> r;
    {
        std::lock_guard lock(readerMutex);
        // Copying the pointer keeps this reader alive if another thread replaces it, and lets it
        // run outside the lock.
        r = reader;
    }
    if (!r || !*r) return defaultValue;
    return (*r)(key, defaultValue);
}

bool ZBOtherConfigs::IsDebugLog() {
    if (reading) return false;
    reading = true;
    struct Done {
        // The destructor clears the flag on every exit, including an exception from the reader.
        ~Done() { reading = false; }
    } done;
    return GetRemoteConfigStr(DebugLogKey, DebugLogDefault) == ZBInnerStaticSting::SwitchOn;
}

}  // namespace kit
