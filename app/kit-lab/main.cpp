// The kit lab: the publisher kit running as a game would drive it (see KitLab.h).
#include <iostream>
#include <string>
#include <vector>

#include "app/kit-lab/KitLab.h"
#include "app/kit-lab/KitLabComponents.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = argc > 0 ? argv[0] : "kit-lab";
    kitlab::KitLabOptions options;
    std::string error;
    if (!kitlab::KitLab::Parse(args, options, &error)) {
        std::cerr << program << ": " << error << "\nTry '" << program << " --help'.\n";
        return 2;
    }
    if (options.help) {
        std::cout << kitlab::KitLab::Usage(program);
        return 0;
    }
    kitlab::RegisterKitLabComponents();
    return kitlab::KitLab::Run(options);
}
