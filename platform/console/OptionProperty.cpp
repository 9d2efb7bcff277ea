/*
 * Names option types and derives them from values.
 */
#include "platform/console/OptionProperty.h"

namespace platform {

std::string_view OptionTypeName(OptionType type) {
    switch (type) {
        case OptionType::Bool: return "bool";
        case OptionType::Int: return "int";
        case OptionType::Float: return "float";
        case OptionType::String: return "string";
    }
    return "?";
}

// Relies on OptionType listing its types in the variant's order: a float has index 2, which is
// Float.
OptionType OptionTypeOf(const OptionValue& value) { return static_cast<OptionType>(value.index()); }

}  // namespace platform
