/*
 * Drives the frame loop and holds the app's process-wide state in static members. Run steps the
 * World until quit_ is set or the frame limit is reached, then calls the quit listeners. Quit only
 * sets the flag and the exit code, so the frame in progress still finishes. Run does not clear the
 * flag, so after a Quit, Reset has to come before the next Run.
 */
#include "platform/engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

extern char** environ;

namespace platform {
namespace {

// Searching backwards from position 0 can match only at the start, which makes each rfind a prefix
// test.
bool OpenableAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
}

}  // namespace

void Application::OpenURL(const std::string& url) {
    // Recorded before the checks below, so openedURLs also lists addresses that are not opened.
    opened_.push_back(url);
    Log::Infof("open URL: {}", url);
    if (headless_) return;
    if (!OpenableAddress(url)) {
        Log::Warningf("not opening '{}': only http, https and mailto addresses are opened", url);
        return;
    }
    // Argument vector, no shell: the address cannot become a command.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("cannot start xdg-open to open the address");
        return;
    }
    // Waiting for the child keeps it from staying behind as a zombie. The wait has its own
    // detached thread so that the frame loop does not stall until xdg-open exits.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

namespace {

std::string BesideExecutable(const char* name) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // For an executable /opt/game/app, "package" gives /opt/game/package. If the link cannot be
    // read, the bare name is returned and resolves against the working directory.
    return ec ? std::string(name) : (exe.parent_path() / name).string();
}

}  // namespace

const std::string& Application::builtinPackagePath() {
    // Empty means not set: the default is worked out on first use and then kept.
    if (builtinPackagePath_.empty()) builtinPackagePath_ = BesideExecutable("package");
    return builtinPackagePath_;
}

const std::string& Application::streamingAssetsPath() {
    if (streamingAssetsPath_.empty()) streamingAssetsPath_ = BesideExecutable("StreamingAssets");
    return streamingAssetsPath_;
}

void Application::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    const auto listeners = focusListeners_;  // a listener may remove itself
    // Going through the copy, a listener removed during this change is still called, and one added
    // now first hears the next change.
    for (const auto& [id, listener] : listeners) listener(focused);
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
    focusListeners_.emplace_back(nextFocusListener_, std::move(listener));
    // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
    return nextFocusListener_++;
}

void Application::RemoveFocusListener(int id) {
    std::erase_if(focusListeners_, [id](const auto& e) { return e.first == id; });
}

int Application::AddQuitListener(std::function<void()> listener) {
    quitListeners_.emplace_back(nextQuitListener_, std::move(listener));
    return nextQuitListener_++;
}

void Application::RemoveQuitListener(int id) {
    std::erase_if(quitListeners_, [id](const auto& e) { return e.first == id; });
}

void Application::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::Reset() {
    quit_ = false;
    exitCode_ = 0;
    opened_.clear();
    targetFrameRate_ = -1;
    focused_ = true;
}

std::int64_t Application::Run(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    World& world = World::Get();
    std::int64_t frames = 0;
    auto last = Clock::now();
    while (!quit_ && (options.maxFrames <= 0 || frames < options.maxFrames)) {
        if (options.beforeFrame) options.beforeFrame(frames);
        if (options.headless) {
            world.Step(options.headlessDelta, options.headlessDelta);
        } else {
            auto now = Clock::now();
            // Measured from frame start to frame start, so the delta includes the previous frame's
            // sleep.
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            world.Step(dt, dt);
            if (targetFrameRate_ > 0) {
                auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
                // At a target of 50 the budget is 0.02 s; a step that took 0.015 s sleeps for the
                // remaining 0.005 s.
                auto spent = Clock::now() - now;
                if (spent < budget) std::this_thread::sleep_for(budget - spent);
            }
        }
        ++frames;
    }
    const auto listeners = quitListeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) listener();
    return frames;
}

}  // namespace platform
