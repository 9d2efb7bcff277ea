#include <iostream>

#include "platform/core/Log.h"
#include "tools/kitconfig/KitConfig.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Problems go to stderr as the tool words them; the engine log only adds noise.
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    return tools::RunKitConfig(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
