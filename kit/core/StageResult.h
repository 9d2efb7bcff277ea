#pragma once

namespace kit {

/// How a level ended.
enum class StageResult { Success = 0, Fail = 1, Retry = 2, Back = 3 };

/// "Success", "Fail", "Retry", "Back"; empty for another value.
inline const char* StageResultName(StageResult r) {
    switch (r) {
        case StageResult::Success: return "Success";
        case StageResult::Fail: return "Fail";
        case StageResult::Retry: return "Retry";
        case StageResult::Back: return "Back";
    }
    return "";
}

}  // namespace kit
