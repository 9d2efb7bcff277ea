/*
 * Registers the map component by name with its start point and hint list.
 */
#include "game/play/Map.h"

#include "platform/engine/ComponentRegistry.h"

namespace game {

void Map::Register() {
    platform::ComponentRegistry::Get()
        .Register<Map>("Map")
        .Field("PlayerPos", &Map::PlayerPos)
        .Field("Tips", &Map::Tips);
}

}  // namespace game
