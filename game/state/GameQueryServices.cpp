#include "game/state/GameQueryServices.h"

#include "game/state/BuildinFileHelper.h"

namespace game {

bool GameQueryServices::Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) {
    return BuildinFileHelper::FileExists(packageName, fileName, fileCRC);
}

}  // namespace game
