#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/ComponentRegistry.h"

namespace platform {

/// A set of object layers (bit n: layer n, 0..31) for ray casts. Layer names come
/// from a small table: 0 "Default" and 2 "Ignore Raycast" are built in, the game
/// names the others with SetLayerName.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    /// The mask of the named layers; unknown names add nothing (and are logged).
    static int GetMask(std::initializer_list<std::string_view> names);
    /// The layer of `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    /// Names a layer (0..31); an empty name clears it. Refuses (and logs) the
    /// built-in layers and names already used by another layer.
    static bool SetLayerName(int layer, std::string name);
    /// Back to the built-in names only (tests).
    static void ResetLayerNames();
};

/// Data: a mask is a whole number or a list of layer names.
template <> struct FieldTraits<LayerMask> {
    static bool Read(LayerMask& v, const nlohmann::json& j, LoadContext& ctx);
    static void Copy(LayerMask& d, const LayerMask& s, const CopyContext&) { d = s; }
};

}  // namespace platform
