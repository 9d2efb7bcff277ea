#pragma once
// The outside clients' stand-ins, and how to write the next one.
//
// Every outside client (the host app's native side, analytics, remote
// configuration, attribution, the ad networks, ...) is reached through a narrow
// interface in this folder, with a stand-in that behaves as the Parts of the
// kit expect. A stand-in follows one form, so tests, the kit lab and a
// developer can script and watch any of them the same way:
//
// 1. Settings. One JSON file for the whole run, read once (ServiceSettings);
//    each client owns one top-level section named after it ("host",
//    "remoteconfig", ...). The stand-in reads its section into an options
//    struct with member defaults (HostOptions is the model) through an
//    OptionReader, which checks every type and refuses unknown members, so a
//    typo is an error at start rather than a silent default. Paths in a
//    section are relative to the settings file's folder.
// 2. Recording. Every call the stand-in gets is recorded, before it answers,
//    in the shared CallRecorder: client name, call name, arguments (a JSON
//    array, in order), game time. Thread-safe; the kit lab prints it.
// 3. Failures. The section's "fail" member (FailurePlan) makes any call fail,
//    always or a number of times; a failed call is still recorded, and
//    answers through the interface's failure path (ServiceResult/ServiceStatus).
// 4. Threads. Where the real client calls back from its own thread, the
//    stand-in does too, through its ClientThread; the kit hands such callbacks
//    to the main thread itself (its dispatcher).
// 5. Installing. Services::Install builds every stand-in from the settings,
//    from one table of clients; a new client is one row there and one getter.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/FailurePlan.h"

namespace platform {

/// The services settings of a run: a JSON object of client sections.
class ServiceSettings {
public:
    /// No sections: every client keeps its defaults.
    ServiceSettings() = default;
    /// Reads the file at `path`. nullopt, with the reason in *error, when it
    /// cannot be read or is not a JSON object.
    static std::optional<ServiceSettings> Load(const std::string& path, std::string* error);
    /// The same from text; `baseDir` is the folder relative paths start from.
    static std::optional<ServiceSettings> Parse(std::string_view text, std::string baseDir, std::string* error);

    /// A client's section; null when the file has none.
    const nlohmann::json& Section(std::string_view client) const;
    /// Top-level names that no client in `known` reads, in file order.
    std::vector<std::string> UnknownSections(const std::vector<std::string>& known) const;
    /// `path` as written in a section, resolved against the settings file's folder.
    std::string Resolve(const std::string& path) const;

private:
    nlohmann::json root_ = nlohmann::json::object();
    std::string baseDir_;
};

/// Checked reads of one client section into an options struct. Each read
/// leaves the member's default when the key is absent and notes an error when
/// the value has the wrong type; Finish() also refuses members nobody read.
///
///   OptionReader r("host", settings.Section("host"));
///   r.Text("bundleId", options.bundleId);
///   r.Integer("apiLevel", options.apiLevel, 1, 100);
///   r.Failures(options.failures);
///   if (!r.Finish(error)) return std::nullopt;
class OptionReader {
public:
    OptionReader(std::string client, const nlohmann::json& section);

    void Text(const std::string& key, std::string& out);
    void Integer(const std::string& key, int& out, int min, int max);
    void Number(const std::string& key, double& out);
    /// A span of seconds, >= 0 (latencies).
    void Seconds(const std::string& key, double& out);
    void Flag(const std::string& key, bool& out);
    void Failures(FailurePlan& out);
    /// A member of any shape, for the caller to check (null when absent);
    /// report a problem with Error.
    const nlohmann::json& Raw(const std::string& key);
    void Error(const std::string& key, const std::string& message);

    /// True when every read succeeded and no unknown member is left; else the
    /// first problem in *error, as "client.key: message".
    bool Finish(std::string* error);

private:
    const nlohmann::json* Find(const std::string& key);
    std::string client_;
    const nlohmann::json& section_;
    std::vector<std::string> read_;
    std::string firstError_;
};

}  // namespace platform
