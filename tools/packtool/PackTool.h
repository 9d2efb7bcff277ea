#pragma once
#include <string>
#include <vector>

namespace tools {

/// packtool --data DIR --out DIR [--version TEXT]
/// Builds the resource package from DIR/res into the output folder (bundles
/// stored through the game's encryption hook, manifest, version file and the
/// built-in file list); the package name comes from DIR/builtin/PackageSettings.json.
/// Returns the process exit code: 0 built, 1 build failed, 2 bad command line.
int RunPackTool(const std::vector<std::string>& args);

}  // namespace tools
