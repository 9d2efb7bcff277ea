/*
 * Gathers JSON parts in one static ordered object that Set fills, Line prints and Clear empties.
 */
#include "app/RunSummary.h"

namespace game {
namespace {

nlohmann::ordered_json& Parts() {
    static nlohmann::ordered_json parts = nlohmann::ordered_json::object();
    return parts;
}

}  // namespace

void RunSummary::Set(const std::string& key, nlohmann::json value) { Parts()[key] = nlohmann::ordered_json(value); }

// An indent of -1 keeps the output on one line.
std::string RunSummary::Line() { return Parts().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

void RunSummary::Clear() { Parts() = nlohmann::ordered_json::object(); }

}  // namespace game
