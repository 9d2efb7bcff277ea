/*
 * Reads key=value text in one pass, trimming each line and collecting pairs in a vector, while a
 * hash map remembers where each key sits.
 */
#include "kit/core/ZBProperties.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/LogText.h"

namespace kit {

std::string_view ZBProperties::Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(ws);
    // Blank text must leave here, since substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

ZBProperties::Pairs ZBProperties::Load(std::string_view file, std::vector<DroppedLine>* dropped) {
    Pairs pairs;
    std::unordered_map<std::string, std::size_t> index;
    std::size_t lineNo = 0;
    // A last line without a line feed sets start to size + 1, which ends the loop; "a=1\n" gives
    // one more, empty line that is skipped.
    for (std::size_t start = 0; start <= file.size();) {
        std::size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        const std::string_view raw = file.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        std::string key, value;
        if (eq == std::string_view::npos) {
            key = line;
        } else if (line.find('=', eq + 1) != std::string_view::npos) {
            const std::string named(Trim(line.substr(0, eq)));
            platform::Log::Warningf("kit configuration: line {} (key '{}') holds more than one '=' and is dropped", lineNo,
                                    platform::LogText(named));
            if (dropped) dropped->push_back({lineNo, named});
            continue;
        } else {
            // Either side may be empty: "=v" is stored under an empty key.
            key = Trim(line.substr(0, eq));
            value = Trim(line.substr(eq + 1));
        }
        // The index keeps its own copy of the key, so the key can be moved afterwards. Lines a=1,
        // b=2, a=3 give a=3, b=2.
        auto [it, added] = index.emplace(key, pairs.size());
        if (added) pairs.emplace_back(std::move(key), std::move(value));
        else pairs[it->second].second = std::move(value);
    }
    return pairs;
}

}  // namespace kit
