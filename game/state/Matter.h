#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace game {

class Map;

/// The game's configuration asset: names of the level maps, sounds, effect and
/// toast templates in the resource package, and the debug switch. Read-only
/// once loaded.
class Matter : public platform::Object {
public:
    /// Name of the asset in the built-in resources.
    static constexpr const char* kResourceName = "Matter";

    bool isDebug = false;
    std::string CloseBtnName;
    std::string BtnAudioName;
    std::string ToastAudioName;
    std::string addCashAudioName;
    std::string JumpAudioName;
    std::string HitAudioName;
    std::string EnterAudioName;
    std::string DeathEffName;
    std::string toastUIName;
    std::string FlyCashName;
    /// Not filled from data; nothing reads it.
    std::vector<const Map*> AllMaps;
    /// Level map template names, indexed by UserData::levelIndex.
    std::vector<std::string> AllMapName;

    Matter();
    void SetURL() {}

    /// Fields present in `doc` replace the defaults; unknown fields are logged
    /// and ignored. A field of the wrong kind gives nullopt with the reason.
    static std::optional<Matter> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    /// Loads kResourceName from the built-in resources; null, logged, when it
    /// is missing or malformed.
    static std::shared_ptr<Matter> LoadBuiltin();
};

}  // namespace game
