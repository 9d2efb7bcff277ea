#pragma once
// What the backend client's tests share: a recording callback and frames run
// until every request is answered.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "kit/server/ZBServer.h"
#include "platform/engine/EngineFixture.h"

namespace kittest {

/// What one request's callback got, and how often it ran.
struct Answer {
    int calls = 0;
    std::int32_t code = 0;
    std::string msg;
    nlohmann::json data;
};

inline kit::ZBServer::Callback<nlohmann::json> Record(Answer& a) {
    return [&a](std::int32_t code, const std::string& msg, const nlohmann::json& data) {
        ++a.calls;
        a.code = code;
        a.msg = msg;
        a.data = data;
    };
}

/// Frames until `done`, or a generous real-time guard (the test then fails on its checks).
template <typename Done>
void FramesUntil(enginetest::EngineTest& test, Done done) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < guard) {
        test.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// Every request answered, then a few frames more: nothing is answered twice.
inline void Settle(enginetest::EngineTest& test) {
    FramesUntil(test, [] { return kit::ZBRequestHandler::Pending() == 0; });
    test.Frames(3);
}

}  // namespace kittest
