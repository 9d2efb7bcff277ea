#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace platform {

/// The engine log. Thread-safe. Lines go to stderr and, when set, to a log file;
/// listeners (tests, the debug console) see every line.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Listener = std::function<void(Level, std::string_view)>;

    static void Write(Level level, std::string_view message);
    static void Info(std::string_view m) { Write(Level::Info, m); }
    static void Warning(std::string_view m) { Write(Level::Warning, m); }
    static void Error(std::string_view m) { Write(Level::Error, m); }
    static void Debug(std::string_view m) { Write(Level::Debug, m); }

    template <typename... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

    /// Adds a listener; returns its id for RemoveListener.
    static int AddListener(Listener l);
    static void RemoveListener(int id);
    /// Also write every line to this file (empty: stop).
    static void SetFile(const std::string& path);
    /// Lines below this level are not printed to stderr (listeners still see them).
    static void SetConsoleLevel(Level level);
    /// Off: every line is dropped (console, file and listeners) until switched on again.
    static void SetEnabled(bool enabled);
    static bool enabled();
};

/// Collects log lines while alive; for tests that check what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    std::string All() const;

private:
    int id_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
