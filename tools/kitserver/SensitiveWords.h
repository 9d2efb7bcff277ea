#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kitserver {

/// The sensitive-word list: one word per line (surrounding blanks and blank
/// lines ignored). A text holds a word when the word occurs anywhere in it,
/// ASCII letters compared without case. Read once at start, then const.
class SensitiveWords {
public:
    SensitiveWords() = default;
    explicit SensitiveWords(std::vector<std::string> words);

    static std::optional<SensitiveWords> FromFile(const std::string& path, std::string* error);

    bool Holds(std::string_view text) const;
    std::size_t Size() const { return words_.size(); }

private:
    std::vector<std::string> words_;  // lower-cased
};

}  // namespace kitserver
