#pragma once
#include <functional>

namespace kit {

/// Hands the app's focus changes and its quit to one manager's engine calls
/// (OnApplicationFocus, OnApplicationPause, OnApplicationQuit) for as long as
/// it lives; a manager holds one, so a running app reaches it from its
/// creation on, without wiring of its own. Main thread.
///
/// On a phone, leaving the app takes its focus and pauses it, and coming back
/// resumes it and gives focus back; the platform has one focus signal for both:
///   focus lost:   focus(false), then pause(true)
///   focus gained: pause(false), then focus(true)
class AppLifecycleCalls {
public:
    struct Calls {
        std::function<void(bool focus)> focus;
        std::function<void(bool paused)> pause;
        std::function<void()> quit;
    };
    explicit AppLifecycleCalls(Calls calls);
    /// The three engine calls of `owner`, which must outlive the listener.
    template <typename T>
    static Calls Of(T* owner) {
        return {[owner](bool f) { owner->OnApplicationFocus(f); }, [owner](bool p) { owner->OnApplicationPause(p); },
                [owner] { owner->OnApplicationQuit(); }};
    }
    ~AppLifecycleCalls();
    AppLifecycleCalls(const AppLifecycleCalls&) = delete;
    AppLifecycleCalls& operator=(const AppLifecycleCalls&) = delete;

private:
    Calls calls_;
    int focusListener_ = 0;
    int quitListener_ = 0;
};

}  // namespace kit
