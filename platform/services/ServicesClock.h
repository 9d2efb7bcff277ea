#pragma once
#include "platform/engine/EngineSystem.h"

namespace platform {

/// Stamps the services' recorded calls with the frame's game time; a system of
/// the frame, at its beginning, so calls from client threads carry the time of
/// the frame they happened in. With the clients' driven clock it also runs,
/// before the frame, every client task that has come due by the frame's time.
class ServicesClock : public EngineSystem {
public:
    void OnFrameBegin() override;
    void OnReset() override;
};

}  // namespace platform
