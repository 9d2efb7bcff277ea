#pragma once
#include <string_view>

namespace game {

class GameManager;

/// The screens' way to the running level's flow. Its operations are reached by
/// their registered names, so the screens library does not link level play
/// (which links the screens).
class LevelFlowLink {
public:
    LevelFlowLink() = delete;
    /// The flow of the running game scene (null outside one).
    static GameManager* Current();
    /// Calls the flow's operation `method`; false (logged) without a flow or
    /// without such an operation.
    static bool Call(std::string_view method);
};

}  // namespace game
