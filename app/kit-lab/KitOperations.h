#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/kit-lab/KitCallbacks.h"

namespace kitlab {

/// One argument of a facade operation as a script writes it.
struct KitArg {
    /// Any: any JSON value but null, passed on as written (the kit checks it).
    enum class Kind { Text, Int, Float, Bool, Enum, Object, Any };
    std::string name;
    Kind kind = Kind::Text;
    /// Enum: the member names, written in the script, and their values.
    std::vector<std::pair<std::string, int>> members;
    /// What the window's button passes (null: a plain value of the kind).
    nlohmann::json sample;
};

/// What an operation gets when its step runs.
struct KitCall {
    int step = 0;
    /// The script's arguments, checked; enumerations already turned into their
    /// values. Objects keep the order the script wrote (the backend signs it).
    nlohmann::ordered_json args;
    KitCallbacks& callbacks;
    /// The operation's name, for the window's answers.
    std::string call;
    /// A recording callback for one callback parameter of the operation; `which` names it among several.
    template <typename... A> std::function<void(A...)> Callback(const std::string& which = "callback") {
        return callbacks.Recorder<A...>(step, call + " " + which);
    }
};

/// A facade operation the lab can call: its name, the arguments a script
/// gives (callback parameters are not among them: the lab passes a recording
/// callback for each), and how to call it. The result is the operation's
/// return value as JSON (null for none).
struct KitOperation {
    std::string name;
    std::vector<KitArg> args;
    std::function<nlohmann::json(KitCall&)> run;
};

/// The operations scripts and the lab's window can call. One table, grown by
/// area: each area of the kit lists its rows in its own function, and All()
/// joins them; operations of one name differ by their argument count.
class KitOperations {
public:
    static const std::vector<KitOperation>& All();
    /// The operation `name` taking `argc` arguments, or null.
    static const KitOperation* Find(const std::string& name, std::size_t argc);
    /// Whether `args` suit some operation `name`; else the reason in *error.
    static bool Check(const std::string& name, const nlohmann::ordered_json& args, std::string* error);
    /// Calls the operation for a checked step; its result (also among the window's answers).
    static nlohmann::json Run(const std::string& name, const nlohmann::ordered_json& args, int step, KitCallbacks& callbacks);

    /// Rows of the core kit (privacy, fingerprint, native bridge, sensitive words).
    static std::vector<KitOperation> CoreOperations();
    /// Rows of the ads mediation (the kit's start, interstitials, rewarded ads, banners, native ads).
    static std::vector<KitOperation> AdsOperations();
    /// Per show request of the run: its step, the routes taken, the focus
    /// changes, its callbacks with their values and the revenue reported.
    static nlohmann::json AdsSummary();
    /// Rows of analytics (start, events, levels, user properties, remote reads).
    static std::vector<KitOperation> AnalyticsOperations();
    /// On: the analytics side's clock is the run's (a headless run's game
    /// seconds pass faster than the machine's); off: the machine's again.
    static void FollowRunClock(bool on);
    /// Rows of the backend client (a request to any path, the sensitive-word request).
    static std::vector<KitOperation> ServerOperations();
    /// Per backend request of the run: its step, call and path, and every
    /// answer its callback got (code, message, data, game time).
    static nlohmann::json BackendSummary();
    /// Whether a backend request still waits for its answer.
    static bool BackendBusy();
};

}  // namespace kitlab
