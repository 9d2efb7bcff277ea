/*
 * Helpers shared by the engine tests: a component that data can fill and that notes what the
 * engine calls on it, a tolerant vector comparison, and a temp folder that cleans up after itself.
 * Tests call Probe::Register before they use Probe by its type, field or method names.
 */
#pragma once
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace enginetest {

/// A registered component with one field of each kind data can set, a method
/// for Invoke, and notes of what the engine called.
class Probe : public platform::Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    platform::Vector3 offset;
    platform::Color tint;
    std::vector<int> steps;
    platform::GameObject* target = nullptr;
    platform::Transform* anchor = nullptr;
    platform::Handle<Probe> buddy;

    // These notes are left out of Register, so an instantiated copy starts them afresh instead of
    // inheriting the original's.
    int awakes = 0, destroys = 0, pings = 0;
    platform::Vector3 positionAtAwake;
    std::string parentAtAwake;
    // Counts over all probes and can be read after they are gone. Nothing in this class sets it
    // back, so compare it with a value taken earlier.
    static inline int destroyedTotal = 0;

    void Awake() override {
        ++awakes;
        positionAtAwake = transform()->position();
        // An empty string stands for a root object without a parent.
        parentAtAwake = transform()->parent() ? transform()->parent()->gameObject()->name() : "";
    }
    void OnDestroy() override {
        ++destroys;
        ++destroyedTotal;
    }
    void Ping() { ++pings; }

    // The strings are the names used in JSON and by Invoke. A new field that should be set from
    // data needs a line here too.
    static void Register() {
        platform::ComponentRegistry::Get()
            .Register<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("steps", &Probe::steps)
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("buddy", &Probe::buddy)
            .Method("Ping", &Probe::Ping);
    }
};

/// Vectors equal within float rounding.
inline ::testing::AssertionResult Near(const platform::Vector3& a, const platform::Vector3& b, float eps = 1e-4f) {
    // Compares axis by axis, with a difference of exactly eps still passing. A NaN on any axis
    // fails, since comparisons with NaN are false.
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

/// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart, and the counter keeps folders within
        // one process apart.
        path_ = std::filesystem::temp_directory_path() /
                ("tl-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code, a failed removal is ignored instead of throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would share one path, and the first to go would delete the other's folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    /// Writes `text` to `name` in the folder; returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the path is returned. Binary mode keeps line ends as given.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace enginetest
