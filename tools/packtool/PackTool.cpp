#include "tools/packtool/PackTool.h"

#include <filesystem>
#include <iostream>

#include "game/state/BuildinFileManifest.h"
#include "game/state/JVResEncryption.h"
#include "game/state/PackageSettings.h"
#include "platform/assets/PackageBuilder.h"
#include "platform/core/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr const char* kUsage =
    "usage: packtool --data DIR --out DIR [--version TEXT] [--plain]\n"
    "  --data DIR      the game's data folder (its res/ is packed, builtin/PackageSettings.json names the package)\n"
    "  --out DIR       where the package goes (what a resource server serves under its root)\n"
    "  --version TEXT  the package version (default: a digest of the content)\n"
    "  --plain         store bundles untransformed (the package a web-mode server serves)\n"
    "  --help          this text\n";

}  // namespace

int RunPackTool(const std::vector<std::string>& args) {
    std::string data, out, version;
    bool plain = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--plain") {
            plain = true;
            continue;
        }
        std::string* target = a == "--data" ? &data : a == "--out" ? &out : a == "--version" ? &version : nullptr;
        if (!target || i + 1 >= args.size()) {
            std::cerr << (target ? "packtool: " + a + " needs a value\n" : "packtool: unknown argument '" + a + "'\n")
                      << kUsage;
            return 2;
        }
        *target = args[++i];
    }
    if (data.empty() || out.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string packageName = game::PackageSettings::kDefaultPackageName;
    fs::path settingsPath = fs::path(data) / "builtin" / "PackageSettings.json";
    if (fs::exists(settingsPath)) {
        std::string error;
        auto text = platform::AtomicFile::ReadFile(settingsPath.string(), &error);
        auto doc = text ? platform::ParseBoundedJson(*text, &error) : std::nullopt;
        auto settings = doc ? game::PackageSettings::FromJson(*doc, &error) : std::nullopt;
        if (!settings) {
            std::cerr << "packtool: " << settingsPath.string() << ": " << error << "\n";
            return 1;
        }
        packageName = settings->PackageName;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "packtool: cannot make " << out << ": " << ec.message() << "\n";
        return 1;
    }
    game::JVResEncryption encryption;
    platform::PackageBuilder::Options o;
    o.dataFolder = (fs::path(data) / "res").string();
    o.outFolder = out;
    o.packageName = packageName;
    o.version = version;
    o.encryption = plain ? nullptr : &encryption;
    o.requireTransform = true;
    auto result = platform::PackageBuilder::Build(o);
    if (!result.ok) {
        std::cerr << "packtool: " << result.error << "\n";
        return 1;
    }
    // Everything the build made ships with the app.
    game::BuildinFileManifest list;
    for (const auto& b : result.manifest.bundles) list.BuildinFiles.push_back({packageName, b.file, b.crc});
    auto w = platform::AtomicFile::WriteAtomic((fs::path(out) / (std::string(game::BuildinFileManifest::kResourceName) + ".json")).string(),
                                               list.ToJson().dump(1));
    if (!w) {
        std::cerr << "packtool: " << w.error << "\n";
        return 1;
    }
    std::cout << "packtool: package '" << packageName << "' version " << result.manifest.version << ": "
              << result.manifest.bundles.size() << " bundles" << (plain ? " (plain)" : "") << ", "
              << result.manifest.assets.size() << " assets\n";
    return 0;
}

}  // namespace tools
