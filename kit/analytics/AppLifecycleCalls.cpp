/*
 * Turns the platform's single focus signal into ordered focus and pause calls and passes the quit
 * on, skipping callbacks that are empty.
 */
#include "kit/analytics/AppLifecycleCalls.h"

#include "platform/engine/Application.h"

namespace kit {

AppLifecycleCalls::AppLifecycleCalls(Calls calls) : calls_(std::move(calls)) {
    focusListener_ = platform::Application::AddFocusListener([this](bool focused) {
        if (focused) {
            if (calls_.pause) calls_.pause(false);
            if (calls_.focus) calls_.focus(true);
        } else {
            if (calls_.focus) calls_.focus(false);
            if (calls_.pause) calls_.pause(true);
        }
    });
    quitListener_ = platform::Application::AddQuitListener([this] {
        if (calls_.quit) calls_.quit();
    });
}

// Both listeners capture this, so they have to be removed before calls_ is destroyed.
AppLifecycleCalls::~AppLifecycleCalls() {
    platform::Application::RemoveFocusListener(focusListener_);
    platform::Application::RemoveQuitListener(quitListener_);
}

}  // namespace kit
