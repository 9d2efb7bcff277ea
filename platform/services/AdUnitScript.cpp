/*
 * Turns the JSON description of an ad unit into a checked script, then plays that script back one
 * load and one show at a time. AdUnitScripts::Read sends each unit entry through FromJson and
 * collects the results by unit id, with one script for ids the section does not name. ScriptedUnit
 * copies such a script and adds the running state: a load counter, the failures still owed and a
 * seeded random engine. The two clock helpers turn scripted delays into steady-clock moments and
 * back.
 */
#include "platform/services/AdUnitScript.h"

namespace platform {

std::optional<AdUnitScript> AdUnitScript::FromJson(const std::string& where, const nlohmann::json& entry,
                                                   std::string* error) {
    AdUnitScript s;
    OptionReader r(where, entry);
    const nlohmann::json& fill = r.Raw("fill");
    // An absent "fill" reads as null, passes through the whole chain and leaves the default,
    // Always.
    if (fill.is_string() && fill == "always") s.fill = Fill::Always;
    else if (fill.is_string() && fill == "never") s.fill = Fill::Never;
    else if (fill.is_object() && fill.size() == 1 && fill.contains("every") && fill["every"].is_number_integer() &&
             fill["every"].get<long long>() >= 1 && fill["every"].get<long long>() <= 1000000) {
        // The lower bound of 1 matters later: NextLoadFills divides by this number. The upper
        // bound keeps the conversion to int exact.
        s.fill = Fill::EveryNth;
        s.every = fill["every"].get<int>();
    } else if (fill.is_object() && fill.contains("probability") && fill["probability"].is_number() &&
               fill["probability"].get<double>() >= 0 && fill["probability"].get<double>() <= 1 &&
               fill.size() <= 2 && (fill.size() == 1 || (fill.contains("seed") && fill["seed"].is_number_unsigned()))) {
        s.fill = Fill::Probability;
        s.probability = fill["probability"].get<double>();
        // Without a seed the default of 1 stays, so the sequence of fills still repeats from run
        // to run.
        if (fill.contains("seed")) s.seed = fill["seed"].get<std::uint64_t>();
    } else if (!fill.is_null()) {
        r.Error("fill", R"(expected "always", "never", {"every": n >= 1} or {"probability": 0..1, "seed": n})");
    }
    r.Number("loadLatency", s.loadLatency);
    r.Number("ecpm", s.ecpm);
    r.Flag("reward", s.reward);
    r.Flag("rewardAfterClose", s.rewardAfterClose);
    r.Flag("revenueAfterClose", s.revenueAfterClose);
    r.Number("closeDelay", s.closeDelay);
    r.Integer("showFailures", s.showFailures, -1, 1000000);
    r.Text("network", s.network);
    r.Text("networkPlacement", s.networkPlacement);
    r.Integer("networkFirmId", s.networkFirmId, 0, 1000000);
    // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
    if (!(s.loadLatency >= 0 && s.loadLatency <= 3600)) r.Error("loadLatency", "expected 0 to 3600 seconds");
    if (!(s.closeDelay >= 0 && s.closeDelay <= 3600)) r.Error("closeDelay", "expected 0 to 3600 seconds");
    if (!(s.ecpm >= 0 && s.ecpm <= 1e6)) r.Error("ecpm", "expected 0 to 1000000");
    if (!r.Finish(error)) return std::nullopt;
    return s;
}

// The reference points into this object, so it lasts only while the map entry or defaultUnit does.
const AdUnitScript& AdUnitScripts::Of(const std::string& unitId) const {
    auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

// One bad entry does not stop the reading: its error goes to the reader and the remaining units
// are still parsed. A bad "defaultUnit" leaves the built-in defaults in place. Client "max" and
// unit "inter-main" give the error path "max.units.inter-main".
AdUnitScripts AdUnitScripts::Read(const std::string& client, OptionReader& reader) {
    AdUnitScripts scripts;
    std::string error;
    const nlohmann::json& def = reader.Raw("defaultUnit");
    if (!def.is_null()) {
        if (auto s = AdUnitScript::FromJson(client + ".defaultUnit", def, &error)) scripts.defaultUnit = *s;
        else reader.Error("defaultUnit", error);
    }
    const nlohmann::json& units = reader.Raw("units");
    if (!units.is_null() && !units.is_object()) reader.Error("units", "expected an object of unit scripts by unit id");
    if (units.is_object()) {
        for (const auto& [unitId, entry] : units.items()) {
            if (auto s = AdUnitScript::FromJson(client + ".units." + unitId, entry, &error)) scripts.units.emplace(unitId, *s);
            else reader.Error("units", error);
        }
    }
    return scripts;
}

// The initialisers read script_, not the parameter, which has been moved from; this relies on
// script_ being declared before the other two.
ScriptedUnit::ScriptedUnit(AdUnitScript script)
    : script_(std::move(script)), failuresLeft_(script_.showFailures), random_(script_.seed) {}

// The load is counted before the decision, so with every = 3 loads 1 and 2 stay empty and load 3
// fills.
bool ScriptedUnit::NextLoadFills() {
    ++loads_;
    switch (script_.fill) {
        case AdUnitScript::Fill::Always: return true;
        case AdUnitScript::Fill::Never: return false;
        case AdUnitScript::Fill::EveryNth: return loads_ % script_.every == 0;
        case AdUnitScript::Fill::Probability:
            // The draw lies in [0, 1), so with the strict comparison probability 0 fills no load
            // and 1 fills each one.
            return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < script_.probability;
    }
    return true;
}

// A negative count fails every show and is not used up. With showFailures = 2 the calls return
// true, true, then false from there on.
bool ScriptedUnit::NextShowFails() {
    if (failuresLeft_ < 0) return true;
    if (failuresLeft_ == 0) return false;
    --failuresLeft_;
    return true;
}

double SecondsUntil(std::chrono::steady_clock::time_point at) {
    const double left = std::chrono::duration<double>(at - std::chrono::steady_clock::now()).count();
    return left > 0 ? left : 0;
}

std::chrono::steady_clock::time_point AfterSeconds(double seconds) {
    // Fractional seconds do not convert implicitly to the clock's own ticks; the cast drops what
    // is finer than one tick.
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace platform
