#pragma once
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "platform/console/OptionProperty.h"

namespace platform {

/// An options object the console can list: it names its public properties and
/// may announce changes it makes itself (property-changed notification).
class OptionsContainer {
public:
    using ChangedHandler = std::function<void(OptionsContainer& sender, std::string_view property)>;

    virtual ~OptionsContainer() = default;
    /// The public properties, in the order the console lists them.
    virtual std::vector<OptionProperty> Properties() = 0;

    /// Returns an id for RemovePropertyChanged.
    int AddPropertyChanged(ChangedHandler handler);
    void RemovePropertyChanged(int id);

protected:
    /// Tells every handler that `property` changed.
    void OnPropertyChanged(std::string_view property);

private:
    std::map<int, ChangedHandler> handlers_;
    int nextId_ = 1;
};

}  // namespace platform
