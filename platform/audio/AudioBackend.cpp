/*
 * Hands out voice ids from one shared counter, starting at 1 because 0 means none.
 */
#include "platform/audio/AudioBackend.h"

#include <atomic>

namespace platform {

VoiceId AudioBackend::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1);
}

}  // namespace platform
