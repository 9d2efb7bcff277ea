/*
 * Stores change handlers under rising ids and calls them in that order.
 */
#include "platform/console/OptionsContainer.h"

namespace platform {

int OptionsContainer::AddPropertyChanged(ChangedHandler handler) {
    int id = nextId_++;
    handlers_[id] = std::move(handler);
    return id;
}

void OptionsContainer::RemovePropertyChanged(int id) { handlers_.erase(id); }

void OptionsContainer::OnPropertyChanged(std::string_view property) {
    // With the copy, a handler removed during the round is still called in it.
    auto handlers = handlers_;  // a handler may remove itself
    for (auto& [id, h] : handlers)
        if (h) h(*this, property);
}

}  // namespace platform
