/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks,
 * for code and for JSON data. Lookups and edits go through the same table, where an empty string
 * marks a layer without a name. A name belongs to at most one layer, which SetLayerName upholds.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kLayers = 32;
constexpr int kBuiltin[] = {0, 2};

std::array<std::string, kLayers>& Names() {
    static std::array<std::string, kLayers> names = [] {
        std::array<std::string, kLayers> n;
        n[0] = "Default";
        n[2] = "Ignore Raycast";
        return n;
    }();
    return names;
}

bool IsBuiltin(int layer) {
    for (int b : kBuiltin)
        if (b == layer) return true;
    return false;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayers; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayers) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that shifting 1 up to bit 31 is well defined; "Default" and "Ignore Raycast"
    // give 1 | 4 = 5.
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) Log::Warningf("LayerMask: no layer is named '{}'", n);
        else mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayers) return Log::Errorf("LayerMask: layer {} is out of 0..31", layer), false;
    if (IsBuiltin(layer)) return Log::Errorf("LayerMask: layer {} is built in and keeps its name", layer), false;
    // An empty name finds -1 here, so several layers can be cleared; giving a layer the name it
    // already has also passes.
    int other = NameToLayer(name);
    if (other >= 0 && other != layer)
        return Log::Errorf("LayerMask: the name '{}' belongs to layer {} already", name, other), false;
    Names()[layer] = std::move(name);
    return true;
}

void LayerMask::ResetLayerNames() {
    auto& names = Names();
    for (int i = 0; i < kLayers; ++i)
        if (!IsBuiltin(i)) names[i].clear();
}

bool FieldTraits<LayerMask>::Read(LayerMask& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        // Both signed and unsigned spellings of 32 bits pass: -1 and 4294967295 each end up as -1,
        // with every bit set.
        if (n < -2147483648LL || n > 4294967295LL) return ctx.Error("layer mask: out of 32 bits"), false;
        v.value = static_cast<int>(static_cast<unsigned>(n & 0xffffffffLL));
        return true;
    }
    if (!j.is_array()) return ctx.Error("layer mask: expected a whole number or a list of layer names"), false;
    // Collected apart from v, so an unknown name leaves v as it was; an empty list gives 0.
    unsigned mask = 0;
    for (const auto& item : j) {
        if (!item.is_string()) return ctx.Error("layer mask: expected layer names"), false;
        int layer = LayerMask::NameToLayer(item.get<std::string>());
        if (layer < 0) return ctx.Error("layer mask: no layer is named '" + item.get<std::string>() + "'"), false;
        mask |= 1u << layer;
    }
    v.value = static_cast<int>(mask);
    return true;
}

}  // namespace platform
