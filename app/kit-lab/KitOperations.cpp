/*
 * Looks up, checks and runs the operations a script may call. Check resolves a name and argument
 * count to a row of the table and tests the arguments with ArgFits. Run finds the row again, swaps
 * enumeration names for their values through Converted, calls the row and records the outcome
 * among the answers. Run does not test argument kinds itself, so Check must have passed on the
 * same name and arguments first.
 */
#include "app/kit-lab/KitOperations.h"

#include <cmath>
#include <limits>

#include "app/kit-lab/KitAnswers.h"

namespace kitlab {

namespace {

// On a mismatch *why gets the words that end Check's sentence "must be ...", so it must not be
// null; on a fit it is left untouched.
bool ArgFits(const KitArg& spec, const nlohmann::ordered_json& v, std::string* why) {
    switch (spec.kind) {
        case KitArg::Kind::Text:
            if (v.is_string()) return true;
            *why = "a text";
            return false;
        case KitArg::Kind::Int:
            // A script's 3.0 is refused here, since the JSON library parses it as floating point.
            if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
                v.get<long long>() <= std::numeric_limits<int>::max()) {
                return true;
            }
            *why = "a whole number";
            return false;
        case KitArg::Kind::Float:
            // Whole numbers fit too: 2 is as good as 2.0.
            if (v.is_number() && std::isfinite(v.get<double>())) return true;
            *why = "a number";
            return false;
        case KitArg::Kind::Bool:
            if (v.is_boolean()) return true;
            *why = "true or false";
            return false;
        case KitArg::Kind::Object:
            if (v.is_object()) return true;
            *why = "an object";
            return false;
        case KitArg::Kind::Any:
            if (!v.is_null()) return true;
            *why = "a value";
            return false;
        case KitArg::Kind::Enum: {
            if (v.is_string()) {
                for (const auto& [member, value] : spec.members) {
                    if (member == v.get<std::string>()) return true;
                }
            }
            std::string names;
            // Members A and B give "A", "B", quoted as a script has to write them.
            for (const auto& [member, value] : spec.members) names += (names.empty() ? "\"" : ", \"") + member + "\"";
            *why = "one of " + names;
            return false;
        }
    }
    return false;
}

// Relies on checked arguments: args needs an entry for each of the row's, and an enumeration name
// that matched no member would add nothing, shifting the later arguments one place down.
nlohmann::ordered_json Converted(const KitOperation& op, const nlohmann::ordered_json& args) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < op.args.size(); ++i) {
        const KitArg& spec = op.args[i];
        if (spec.kind == KitArg::Kind::Enum) {
            for (const auto& [member, value] : spec.members) {
                if (member == args[i].get<std::string>()) out.push_back(value);
            }
        } else {
            out.push_back(args[i]);
        }
    }
    return out;
}

}  // namespace

const std::vector<KitOperation>& KitOperations::All() {
    // Built on the first call and never changed after, so the row pointers Find gives out stay
    // valid.
    static const std::vector<KitOperation> all = [] {
        std::vector<KitOperation> rows;
        for (auto area : {&CoreOperations, &AdsOperations, &AnalyticsOperations, &ServerOperations}) {
            auto more = area();
            rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
        return rows;
    }();
    return all;
}

const KitOperation* KitOperations::Find(const std::string& name, std::size_t argc) {
    for (const KitOperation& op : All()) {
        // If two rows shared both name and count, the first in table order would win.
        if (op.name == name && op.args.size() == argc) return &op;
    }
    return nullptr;
}

bool KitOperations::Check(const std::string& name, const nlohmann::ordered_json& args, std::string* error) {
    // Kept apart from Find so that an unknown name and a wrong argument count get different
    // messages.
    std::vector<std::size_t> counts;
    for (const KitOperation& op : All()) {
        if (op.name == name) counts.push_back(op.args.size());
    }
    if (counts.empty()) {
        if (error) *error = "no facade operation \"" + name + "\"";
        return false;
    }
    const KitOperation* op = args.is_array() ? Find(name, args.size()) : nullptr;
    if (!op) {
        std::string list;
        // Counts 1 and 2 read "1 or 2".
        for (std::size_t c : counts) list += (list.empty() ? "" : " or ") + std::to_string(c);
        if (error) *error = name + " takes " + list + " argument(s), not " + std::to_string(args.size());
        return false;
    }
    for (std::size_t i = 0; i < op->args.size(); ++i) {
        std::string why;
        if (!ArgFits(op->args[i], args[i], &why)) {
            if (error) *error = name + ": argument " + std::to_string(i + 1) + " (" + op->args[i].name + ") must be " + why;
            return false;
        }
    }
    return true;
}

nlohmann::json KitOperations::Run(const std::string& name, const nlohmann::ordered_json& args, int step,
                                  KitCallbacks& callbacks) {
    const KitOperation* op = Find(name, args.size());
    if (!op) return nullptr;  // scripts are checked before they run
    KitCall call{step, Converted(*op, args), callbacks, name};
    nlohmann::json value = op->run(call);
    // With the replace handler, invalid UTF-8 in a text is substituted; the default handler would
    // throw.
    const auto text = [](const auto& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    // Shows the arguments as the script wrote them, enumeration names included, and leaves out the
    // arrow when there is no result.
    KitAnswers::Add(name, text(args) + (value.is_null() ? "" : "  ->  " + text(value)));
    return value;
}

}  // namespace kitlab
