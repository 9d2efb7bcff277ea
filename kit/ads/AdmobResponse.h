#pragma once
#include <optional>
#include <string>

#include "platform/services/AdmobClient.h"

namespace kit {

/// Reading an AdMob response's text form (a JSON object).
class AdmobResponse {
public:
    AdmobResponse() = delete;

    /// The placement: the text at loadedAdapter.credentials.placementId. Empty
    /// when the text is not a JSON object or has no loadedAdapter; nullopt when
    /// the credentials or the placement below it are missing (a caller may tell
    /// "no placement given" from "nothing readable").
    static std::optional<std::string> ParsePlacement(const std::string& responseText);
    /// The same, with nullopt read as the empty text (an analytics parameter).
    static std::string Placement(const platform::AdmobResponseInfo& response);
};

}  // namespace kit
