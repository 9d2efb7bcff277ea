/*
 * Sends log lines to stderr, to an optional file and to registered listeners, all held in one
 * process-wide state behind one mutex. Write prints under that lock, copies the listeners, and
 * calls the copies after releasing it. LogCapture is built on the same path: its constructor
 * registers a listener that appends lines to a buffer with its own mutex, and its destructor
 * removes it.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    // Keyed by increasing id, so listeners are called in the order they were added.
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
};

State& S() {
    static State* s = [] {
        auto* st = new State();  // never destroyed: the log outlives static destructors
        st->console = std::make_shared<spdlog::logger>("engine", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        st->console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        st->console->set_level(spdlog::level::info);
        return st;
    }();
    return *s;
}

spdlog::level::level_enum ToSpd(Log::Level l) {
    switch (l) {
        case Log::Level::Debug: return spdlog::level::debug;
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warning: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

namespace {
// Kept outside State as an atomic, so that a switched-off log costs Write one load and no lock.
std::atomic<bool> enabledFlag{true};
}  // namespace

void Log::SetEnabled(bool enabled) { enabledFlag.store(enabled, std::memory_order_relaxed); }
bool Log::enabled() { return enabledFlag.load(std::memory_order_relaxed); }

void Log::Write(Level level, std::string_view message) {
    if (!enabledFlag.load(std::memory_order_relaxed)) return;
    State& s = S();
    std::vector<Listener> ls;
    {
        std::lock_guard lock(s.mutex);
        s.console->log(ToSpd(level), message);
        if (s.file) s.file->log(ToSpd(level), message);
        ls.reserve(s.listeners.size());
        // The copy keeps a callback alive through the calls below even if RemoveListener erases it
        // meanwhile. A listener can therefore still be called shortly after its removal.
        for (auto& [id, l] : s.listeners) ls.push_back(l);
    }
    // Outside the lock, so a listener may log.
    for (auto& l : ls) l(level, message);
}

int Log::AddListener(Listener l) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::move(l);
    return id;
}

void Log::RemoveListener(int id) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetFile(const std::string& path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The old file is let go before the new one is opened, so a failed open leaves no log file at
    // all rather than the previous one.
    s.file.reset();
    if (path.empty()) return;
    try {
        // The true argument truncates: an existing file at this path starts empty.
        s.file = std::make_shared<spdlog::logger>("engine-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->set_level(spdlog::level::debug);
        // Debug lines may wait in the buffer until a line of info or higher flushes them.
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        s.console->error("cannot open log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(Level level) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.console->set_level(ToSpd(level));
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::string text;
};

LogCapture::LogCapture() : impl_(std::make_shared<Impl>()) {
    // The callback shares ownership of the buffer, so a Write that copied it before the destructor
    // ran can still append to valid memory.
    id_ = Log::AddListener([impl = impl_](Log::Level, std::string_view m) {
        std::lock_guard lock(impl->mutex);
        impl->text.append(m);
        impl->text.push_back('\n');
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->text.find(text) != std::string::npos;
}

std::string LogCapture::All() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->text;
}

}  // namespace platform
