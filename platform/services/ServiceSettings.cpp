/*
 * Loads the services settings file and gives each client checked access to its own section. Load
 * reads the file and hands the text to Parse, which keeps the root object and the folder used by
 * Resolve. A client's options code then wraps its Section in an OptionReader, reads each key over
 * a preset default, and calls Finish last. The reader does not stop at a bad value: it keeps the
 * first error and leaves that default in place, so callers need to check only Finish.
 */
#include "platform/services/ServiceSettings.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {
const nlohmann::json kNull;
constexpr std::uintmax_t kMaxSettingsBytes = 4u << 20;  // a settings file is a few lines
}  // namespace

std::optional<ServiceSettings> ServiceSettings::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // ec must be tested before size is used, since file_size returns the largest possible value
    // when it fails.
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "cannot read the services settings " + path + ": not a readable file";
        return std::nullopt;
    }
    if (size > kMaxSettingsBytes) {
        if (error) *error = "the services settings " + path + " are too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    // The cap holds on what is read too: the file may grow after the size above.
    std::string why;
    auto text = AtomicFile::ReadFile(path, &why, nullptr, kMaxSettingsBytes);
    if (!text) {
        if (error) *error = "the services settings: " + why;
        return std::nullopt;
    }
    // Made absolute so that a later change of working directory does not move the files named in
    // the settings. Loading "conf/services.json" from /work gives /work/conf, and
    // Resolve("remote.json") then gives /work/conf/remote.json.
    const std::string base = std::filesystem::absolute(path, ec).parent_path().string();
    auto settings = Parse(*text, base, &why);
    if (!settings && error) *error = "the services settings " + path + ": " + why;
    return settings;
}

std::optional<ServiceSettings> ServiceSettings::Parse(std::string_view text, std::string baseDir, std::string* error) {
    // Bounded: the sections are copied and read recursively.
    std::string why;
    auto parsed = ParseBoundedJson(text, &why);
    if (!parsed) {
        if (error) *error = why;
        return std::nullopt;
    }
    nlohmann::json root = std::move(*parsed);
    if (!root.is_object()) {
        if (error) *error = "the top level must be an object of client sections";
        return std::nullopt;
    }
    ServiceSettings settings;
    settings.root_ = std::move(root);
    settings.baseDir_ = std::move(baseDir);
    return settings;
}

// The reference points into this object's root_, or to the shared null for an absent section, so a
// found section must not outlive the settings.
const nlohmann::json& ServiceSettings::Section(std::string_view client) const {
    auto it = root_.find(client);
    return it == root_.end() ? kNull : *it;
}

std::vector<std::string> ServiceSettings::UnknownSections(const std::vector<std::string>& known) const {
    std::vector<std::string> unknown;
    for (const auto& [name, value] : root_.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) unknown.push_back(name);
    }
    return unknown;
}

// With no base folder, as when Parse is given an empty one, a relative path comes back unchanged.
std::string ServiceSettings::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute() || baseDir_.empty()) return path;
    return (std::filesystem::path(baseDir_) / p).string();
}

// Null is accepted, because Section returns it for an absent client: the defaults then stand and
// Finish succeeds.
OptionReader::OptionReader(std::string client, const nlohmann::json& section)
    : client_(std::move(client)), section_(section) {
    if (!section_.is_null() && !section_.is_object()) firstError_ = client_ + ": the section must be an object";
}

// The key is noted even when absent, since read_ is the list of known settings that Finish
// compares with the section.
const nlohmann::json* OptionReader::Find(const std::string& key) {
    read_.push_back(key);
    if (!section_.is_object()) return nullptr;
    auto it = section_.find(key);
    return it == section_.end() ? nullptr : &*it;
}

// Later errors are dropped, so the message depends on the order in which the client reads its
// keys.
void OptionReader::Error(const std::string& key, const std::string& message) {
    if (firstError_.empty()) firstError_ = client_ + "." + key + ": " + message;
}

void OptionReader::Text(const std::string& key, std::string& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string()) out = v->get<std::string>();
    else Error(key, "expected a text");
}

void OptionReader::Integer(const std::string& key, int& out, int min, int max) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    // The type test comes first because get would throw on a text. 5.0 is refused too, being
    // stored as a floating-point number. Comparing as long long keeps 4294967296 from wrapping to
    // 0 in a 32-bit int before the range check.
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
        Error(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return;
    }
    out = v->get<int>();
}

void OptionReader::Number(const std::string& key, double& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_number()) out = v->get<double>();
    else Error(key, "expected a number");
}

void OptionReader::Seconds(const std::string& key, double& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_number() && v->get<double>() >= 0) out = v->get<double>();
    else Error(key, "expected seconds >= 0");
}

void OptionReader::Flag(const std::string& key, bool& out) {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) out = v->get<bool>();
    else Error(key, "expected true or false");
}

// The plan is replaced only when the whole "fail" value parses; otherwise out keeps what it had.
void OptionReader::Failures(FailurePlan& out) {
    const nlohmann::json* v = Find("fail");
    if (!v) return;
    std::string why;
    auto plan = FailurePlan::FromJson(*v, &why);
    if (plan) out = *plan;
    else Error("fail", why);
}

const nlohmann::json& OptionReader::Raw(const std::string& key) {
    const nlohmann::json* v = Find(key);
    return v ? *v : kNull;
}

// Call it after every read: a key not yet asked for is reported as unknown. A misspelt "latncy"
// under remoteconfig gives "remoteconfig.latncy: not a setting of this client". The search is
// skipped when an error is already held, and *error is written only on failure.
bool OptionReader::Finish(std::string* error) {
    if (firstError_.empty() && section_.is_object()) {
        for (const auto& [key, value] : section_.items()) {
            if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
                firstError_ = client_ + "." + key + ": not a setting of this client";
                break;
            }
        }
    }
    if (!firstError_.empty() && error) *error = firstError_;
    return firstError_.empty();
}

}  // namespace platform
