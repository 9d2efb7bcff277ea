#include "tools/kitserver/SensitiveWords.h"

#include <sstream>

#include "platform/storage/AtomicFile.h"
#include "tools/kitserver/JsonFile.h"

namespace kitserver {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n\f\v";
    auto b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

}  // namespace

SensitiveWords::SensitiveWords(std::vector<std::string> words) {
    for (const auto& w : words) {
        auto t = Trim(w);
        if (!t.empty()) words_.push_back(Lower(t));
    }
}

std::optional<SensitiveWords> SensitiveWords::FromFile(const std::string& path, std::string* error) {
    std::string reason;
    auto text = platform::AtomicFile::ReadFile(path, &reason, nullptr, kMaxFileBytes);
    if (!text) {
        if (error) *error = reason;  // names the file
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return SensitiveWords(std::move(lines));
}

bool SensitiveWords::Holds(std::string_view text) const {
    const std::string lower = Lower(text);
    for (const auto& w : words_)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace kitserver
