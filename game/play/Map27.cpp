/*
 * Registers the shared press record by name, with its counter, clearance object and shrink list.
 */
#include "game/play/Map27.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void Map27::Register() {
    platform::ComponentRegistry::Get()
        .Register<Map27>("Map27")
        .Field("Nm", &Map27::Nm)
        .Field("Clearance", &Map27::Clearance)
        .Field("AllTrans", &Map27::AllTrans);
}

}  // namespace game
