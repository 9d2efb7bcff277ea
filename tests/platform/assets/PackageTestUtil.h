/*
 * Gives the package tests their common steps: write content files, build them into a package, and
 * run frames until asynchronous work ends. InvertHooks transforms bundles while they are built and
 * restores them on loading, so one object serves both sides. RegisterTextKind has to run before a
 * test loads .txt content as TextAsset.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/assets/AssetTypes.h"
#include "platform/assets/IDecryptionServices.h"
#include "platform/assets/IEncryptionServices.h"
#include "platform/assets/PackageBuilder.h"
#include "platform/core/Object.h"
#include "platform/engine/World.h"

namespace assetstest {

/// A plain asset kind for tests: the file's text.
class TextAsset : public platform::Object {
public:
    std::string text;
};

// HostPackage calls this from SetUp, so the same extension may be registered more than once in a
// process.
inline void RegisterTextKind() {
    platform::AssetTypes::Register<TextAsset>(".txt", [](std::string_view bytes) {
        // Searching from position 0 matches only a prefix: "BADLY" is refused, "a BAD" is not. The
        // typed empty pointer gives both returns the same type, which the lambda's deduced return
        // type requires.
        if (bytes.rfind("BAD", 0) == 0) return std::shared_ptr<TextAsset>();  // a file the loader refuses
        auto t = std::make_shared<TextAsset>();
        // Copies the text, because the view does not own the bytes it points to.
        t->text = std::string(bytes);
        return t;
    });
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream truncates an existing file and closes at the end of the statement, so
    // the full content can be read once this returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

// A missing file reads as an empty string; callers that must tell the two apart check for
// existence first.
inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Content files by relative path.
inline void MakeContent(const std::filesystem::path& dir, const std::map<std::string, std::string>& files) {
    // Files not listed stay as they are, so a second call can change one file of an existing
    // content folder.
    for (const auto& [rel, bytes] : files) WriteFile(dir / rel, bytes);
}

inline platform::PackageManifest Build(const std::filesystem::path& content, const std::filesystem::path& out,
                                       platform::IEncryptionServices* enc = nullptr, std::string version = {}) {
    platform::PackageBuilder::Options o;
    o.dataFolder = content.string();
    o.outFolder = out.string();
    o.version = std::move(version);
    o.encryption = enc;
    auto r = platform::PackageBuilder::Build(o);
    // ASSERT_TRUE cannot be used in a function that returns a value. A failed build is recorded
    // and the caller still gets the manifest.
    EXPECT_TRUE(r.ok) << r.error;
    return r.manifest;
}

/// Steps frames until `done` or a real-time bound runs out.
inline bool PumpUntil(const std::function<bool()>& done, double seconds = 15) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so work that is already done returns true without
    // stepping a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        // Each step advances the world by a fixed 1/60 s however little real time has passed; the
        // short sleep gives other threads time to work.
        platform::World::Get().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace assetstest

namespace assetstest {

/// Test transform of stored bundles: every byte inverted (its own inverse).
class InvertHooks : public platform::IDecryptionServices, public platform::IEncryptionServices {
public:
    static void Invert(platform::BundleBytes& b) {
        // The operator widens to int, so the cast brings the value back to one byte: 0x41 becomes
        // 0xBE, and a second pass gives 0x41 again.
        for (auto& x : b) x = static_cast<std::uint8_t>(~x);
    }
    platform::EncryptResult Encrypt(const platform::EncryptFileInfo& info) override {
        auto bytes = platform::AssetBundle::ReadFileBytes(info.FileLoadPath);
        Invert(*bytes);
        return {true, std::move(*bytes)};
    }
    std::shared_ptr<platform::AssetBundle> LoadBundle(const platform::DecryptFileInfo& info,
                                                      std::shared_ptr<const platform::BundleBytes>& stream) override {
        auto bytes = platform::AssetBundle::ReadFileBytes(info.FileLoadPath);
        // An unreadable file gives null and leaves stream untouched.
        if (!bytes) return nullptr;
        Invert(*bytes);
        // Hands the caller a share of the very buffer the bundle is loaded from, already restored
        // to plain bytes.
        stream = bytes;
        return platform::AssetBundle::LoadFromMemory(bytes);
    }
    std::shared_ptr<platform::AssetBundleCreateRequest> LoadBundleAsync(
        const platform::DecryptFileInfo& info, std::shared_ptr<const platform::BundleBytes>& stream) override {
        auto bytes = platform::AssetBundle::ReadFileBytes(info.FileLoadPath);
        // Reports the failure through a request object, where the synchronous version returns
        // null.
        if (!bytes) return platform::AssetBundleCreateRequest::Failed("unreadable");
        Invert(*bytes);
        stream = bytes;
        return platform::AssetBundle::LoadFromMemoryAsync(bytes);
    }
};

}  // namespace assetstest
