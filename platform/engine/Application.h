#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

/// How Application::Run drives the frame loop.
struct RunOptions {
    bool headless = true;
    /// Headless: the fixed frame delta (a run is reproducible step for step).
    float headlessDelta = 1.0f / 60.0f;
    /// Stop after this many frames (0: until Quit).
    std::int64_t maxFrames = 0;
    /// Called once per frame before the frame runs (scripted input, window events).
    std::function<void(std::int64_t frame)> beforeFrame;
};

/// The running app as the game sees it.
class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    /// -1 or 0: as fast as the display allows (windowed) / no limit (headless).
    static void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Records the address; in windowed runs also hands it to the desktop's
    /// opener (no shell involved). Only http(s) and mailto addresses are opened.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs() { return opened_; }

    static bool isHeadless() { return headless_; }
    static void set_headless(bool h) { headless_ = h; }

    /// Folder of the app's data (scenes, templates, built-in resources).
    static const std::string& dataPath() { return dataPath_; }
    static void set_dataPath(std::string p) { dataPath_ = std::move(p); }
    /// Folder the app may write (save file, preferences, caches).
    static const std::string& persistentDataPath() { return persistentDataPath_; }
    static void set_persistentDataPath(std::string p) { persistentDataPath_ = std::move(p); }
    /// Folder of the resource package built into the app (the package build's
    /// output); default "package" beside the executable.
    static const std::string& builtinPackagePath();
    static void set_builtinPackagePath(std::string p) { builtinPackagePath_ = std::move(p); }
    /// The app's read-only assets folder (the kit's configuration files);
    /// default "StreamingAssets" beside the executable, where the build puts them.
    static const std::string& streamingAssetsPath();
    static void set_streamingAssetsPath(std::string p) { streamingAssetsPath_ = std::move(p); }
    static const std::string& identifier() { return identifier_; }
    static void set_identifier(std::string id) { identifier_ = std::move(id); }
    static const std::string& version() { return version_; }
    /// The app's name as its users see it.
    static const std::string& productName() { return productName_; }
    static void set_productName(std::string name) { productName_ = std::move(name); }

    /// Whether the app has the user's focus (on a phone: it is in front).
    static bool isFocused() { return focused_; }
    /// Sets the focus; listeners hear each change, in the order they were added.
    static void SetFocus(bool focused);
    /// A focus listener; its id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> listener);
    static void RemoveFocusListener(int id);

    /// Asks the loop to end after the current frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested() { return quit_; }
    static int exitCode() { return exitCode_; }

    /// A listener that hears the app quit: once per Run, when its loop ends
    /// (a Quit request, the frame limit), before Run returns and while every
    /// object still lives. Its id for RemoveQuitListener.
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int id);

    /// Runs frames until Quit or `maxFrames`; returns the number of frames run.
    static std::int64_t Run(const RunOptions& options);
    /// Forgets quit requests and opened addresses (tests).
    static void Reset();

private:
    static inline int targetFrameRate_ = -1;
    static inline std::vector<std::string> opened_;
    static inline bool headless_ = true;
    static inline std::string dataPath_ = "data";
    static inline std::string persistentDataPath_;
    static inline std::string builtinPackagePath_;
    static inline std::string streamingAssetsPath_;
    static inline std::string identifier_ = "com.tricklevels.game";
    static inline std::string version_ = "1.0.0";
    static inline std::string productName_ = "Trick Levels";
    static inline bool quit_ = false;
    static inline bool focused_ = true;
    static inline std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
    static inline int nextFocusListener_ = 1;
    static inline std::vector<std::pair<int, std::function<void()>>> quitListeners_;
    static inline int nextQuitListener_ = 1;
    static inline int exitCode_ = 0;
};

}  // namespace platform
