#pragma once
#include <string>
#include <vector>

namespace tools {

/// packtool --data DIR --out DIR [--version TEXT] [--plain]
/// Builds the resource package from DIR/res into the output folder (bundles
/// stored through the game's encryption hook, manifest, version file and the
/// built-in file list); the package name comes from DIR/builtin/PackageSettings.json.
/// --plain stores the bundles untransformed: the package for web mode (3),
/// which loads without the decryption hook. A bundle the hook cannot transform
/// fails the build, naming it.
/// Returns the process exit code: 0 built, 1 build failed, 2 bad command line.
int RunPackTool(const std::vector<std::string>& args);

}  // namespace tools
