#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/kitserver/CannedAnswers.h"
#include "tools/kitserver/KitServerSettings.h"
#include "tools/kitserver/SensitiveWords.h"

namespace kitserver {

/// The backend's answer to one request, before it is sent.
struct KitReply {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    /// What the request carried and what it got, for the request log; holds
    /// neither key.
    nlohmann::ordered_json log;
};

/// The local backend's behaviour, apart from HTTP: checks a request's payload
/// and signature and answers it from the word list or the canned answers.
/// Pure (no I/O, the time given), so one instance serves any thread.
class KitServer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    KitServer(KitServerSettings settings, CannedAnswers answers, SensitiveWords words);

    /// `headers`: the request's headers in order (names in any case);
    /// `now`: Unix seconds, the answer record's time stamp.
    KitReply Handle(const std::string& path, const Headers& headers, std::int64_t now) const;

    const KitServerSettings& Settings() const { return settings_; }

private:
    KitServerSettings settings_;
    CannedAnswers answers_;
    SensitiveWords words_;
};

}  // namespace kitserver
