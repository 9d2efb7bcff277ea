/*
 * Runs the kit from command-line options to one JSON summary line. Parse fills the options from
 * the flag table that Usage also prints, and Run sets up services, storage, window and world
 * before it first touches the kit. In the frame loop StepPlayer plays the script steps that are
 * due, gathering return values in its results, while the kit's callbacks go to KitCallbacks. After
 * the loop the summary is read while the world still stands; only then is the world reset, the
 * preferences saved and the line printed.
 */
#include "app/kit-lab/KitLab.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/RunSummary.h"
#include "app/kit-lab/KitAdsScreen.h"
#include "app/kit-lab/KitAnswers.h"
#include "app/kit-lab/KitLabPanel.h"
#include "app/kit-lab/KitOperations.h"
#include "app/kit-lab/KitToasts.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/core/KitSystems.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBDebugView.h"
#include "kit/core/ZBLoginDemoView.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/sdk/ZBSDKManager.h"
#include "kit/server/ZBServer.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/WindowRunner.h"
#include "platform/services/ClientThread.h"
#include "platform/ui/Button.h"
#include "platform/services/RemoteConfigStandIn.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageFolder.h"

namespace kitlab {

namespace {

// Sixty headless frames make one second of game time, however fast they run.
constexpr float kHeadlessDelta = 1.0f / 60.0f;
/// A window run paces its frames as a phone game does.
constexpr int kWindowFrameRate = 60;
/// The demo scene a window run opens.
constexpr const char* kDemoScene = "KitDemo";
constexpr const char* kWindowTitle = "Kit Lab";

// The result is read from error, so it must come in empty. Without mustExist a missing folder
// passes, but a file of that name does not. The error_code overloads keep a failed lookup from
// throwing.
bool Folder(const std::string& flag, const std::string& v, std::string& error, bool mustExist) {
    std::error_code ec;
    if (v.empty()) error = flag + " needs a folder";
    else if (mustExist && !std::filesystem::is_directory(v, ec)) error = flag + ": '" + v + "' is not a folder";
    else if (!mustExist && std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec))
        error = flag + ": '" + v + "' exists and is not a folder";
    return error.empty();
}

// Needs an empty error on entry, as Folder does; a folder given as v is refused.
bool File(const std::string& flag, const std::string& v, std::string& error) {
    std::error_code ec;
    if (v.empty() || !std::filesystem::is_regular_file(v, ec)) error = flag + ": '" + v + "' is not a readable file";
    return error.empty();
}

/// Plays the script's steps as their time comes; a tap's release follows a frame later.
class StepPlayer {
public:
    // Keeps references, so the script and the callbacks must outlive the player.
    StepPlayer(const KitScript& script, KitCallbacks& callbacks) : script_(script), callbacks_(callbacks) {}

    // Run calls this ahead of each frame. The order matters: release the last tap, stamp the
    // recorder, play what is due, then see whether the run is over.
    void BeforeFrame() {
        // Done before new steps are played, so a tap pressed in this call is held for a whole
        // frame.
        if (releaseTap_) {
            Press(false);
            releaseTap_ = false;
        }
        // Frame times are sums of small deltas, so the 1e-9 in the loop below lets a step set for
        // 0.5 play at 0.4999999999 instead of a frame late.
        const double now = platform::Time::time();
        // Set before the steps play, so the client calls they cause are recorded at this frame's
        // time.
        platform::Services::Recorder().SetTime(now);
        while (next_ < script_.steps.size() && script_.steps[next_].at <= now + 1e-9) Play(script_.steps[next_++]);
        // A backend answer still on its way keeps the run going (a stalled one ends at its time-out).
        if (next_ == script_.steps.size() && !script_.steps.empty() && endAfterLast_ && !releaseTap_ &&
            !KitOperations::BackendBusy()) {
            // The count is 1 in the call that plays the last step, so that frame still runs, and 2
            // ahead of the next one, which quits. A pending tap release or a busy backend holds
            // the count still. An empty script never gets here.
            if (++framesAfterLast_ > 1) platform::Application::Quit(0);
        }
    }
    bool done() const { return next_ == script_.steps.size(); }
    void set_endAfterLast(bool end) { endAfterLast_ = end; }
    /// In a window a tap goes through the window's events, as a click does, so it presses the lab's buttons too.
    void set_windowed(bool windowed) { windowed_ = windowed; }
    const nlohmann::json& results() const { return results_; }

private:
    void Press(bool down) {
        // When the window does not accept the event, the pointer goes straight to the input below.
        if (windowed_ && platform::WindowRunner::PushPointer(lastTap_, down)) return;
        platform::Input::PushPointer({down ? platform::PointerEvent::Kind::Down : platform::PointerEvent::Kind::Up, 0,
                                      lastTap_});
    }

    void Play(const KitStep& step) {
        switch (step.kind) {
            case KitStep::Kind::Call: {
                nlohmann::json value = KitOperations::Run(step.call, step.args, step.index, callbacks_);
                // The index ties the value to its script step, since one operation may be called
                // many times.
                results_.push_back({{"step", step.index}, {"call", step.call}, {"value", value}});
                break;
            }
            case KitStep::Kind::Tap:
                lastTap_ = step.tap;
                Press(true);
                // The next BeforeFrame sees this and releases at lastTap_.
                releaseTap_ = true;
                break;
            case KitStep::Kind::Focus:
                platform::Application::SetFocus(step.focus);
                break;
            case KitStep::Kind::Quit:
                platform::Application::Quit(0);
                break;
        }
    }

    const KitScript& script_;
    KitCallbacks& callbacks_;
    std::size_t next_ = 0;
    // An array from the start, so a run without calls reports [] and not null.
    nlohmann::json results_ = nlohmann::json::array();
    platform::Vector2 lastTap_;
    bool releaseTap_ = false;
    bool endAfterLast_ = true;
    bool windowed_ = false;
    int framesAfterLast_ = 0;
};

/// The pairs each configuration file gave, as the debug menu holds them.
nlohmann::json ConfigPairs() {
    auto pairs = [](const kit::ZBDebugMenu::Dictionary& dic) {
        nlohmann::json out = nlohmann::json::array();
        // Each pair becomes a two-item array: a plain json object would sort the keys and lose the
        // dictionary's order.
        for (const auto& [key, value] : dic.items()) out.push_back({key, kit::ZBDebugMenu::ValueText(value)});
        return out;
    };
    const kit::ZBDebugMenu* menu = kit::ZBDebugMenu::Instance();
    return {{"app", pairs(menu->SdkDic)}, {"kit", pairs(menu->SdkConfigDic)}};
}

/// Whether the debug panel was open at the end, and its sections' names.
nlohmann::json DebugPanelState() {
    // A missing panel and a closed one report the same: not visible, with no sections.
    nlohmann::json state = {{"visible", false}, {"sections", nlohmann::json::array()}};
    const kit::ZBDebugView* view = platform::GameObject::FindObjectOfType<kit::ZBDebugView>();
    if (!view || !view->visible) return state;
    state["visible"] = true;
    for (const auto& [name, section] : view->sections.items()) state["sections"].push_back(name);
    return state;
}

/// Every callback the facade holds, set to record under its own name.
void HoldRecordingCallbacks(kit::ZBSDKManager& kit, KitCallbacks& c) {
    // Each recorder keeps the address of c, so c must live as long as the kit may call back. Run
    // sees to this by resetting the world before its KitCallbacks goes.
    kit.OnNotificationTokenReceived = c.Recorder<const std::string&>("OnNotificationTokenReceived");
    kit.OnNotificationOnMessageReceived =
        c.Recorder<const kit::MessageData&>("OnNotificationOnMessageReceived");
    kit.SetGameFocusListener = c.Recorder<bool>("SetGameFocusListener");
    kit.SetFirebaseFetchDataAsyncSuccess = c.Recorder<bool>("SetFirebaseFetchDataAsyncSuccess");
    // The overload is chosen by the function's type: this one takes two arguments, the next call
    // three. Each records under its own name.
    kit.SetUserSourceListenerCallback(c.Recorder<bool, const std::string&>("OnUserSourceListenerCallback"));
    kit.SetUserSourceListenerCallback(
        c.Recorder<bool, const std::string&, const std::string&>("OnUserSourceWithClickLabelListenerCallback"));
    kit.SetBannerCustomCloseBtnDisplayChanged(
        c.Recorder<bool, platform::Vector2>("OnBannerCustomCloseBtnDisplayChanged"));
}

/// The login demo's buttons only write log lines: each press shows among the answers too.
void AnswerLoginDemoPresses() {
    for (kit::ZBLoginDemoView* view : platform::GameObject::FindObjectsOfType<kit::ZBLoginDemoView>(true)) {
        for (platform::Button* button : view->gameObject()->GetComponentsInChildren<platform::Button>(true)) {
            // The text is put together once, here, as in "Login demo: Name (Method)", and copied
            // into the listener, which outlives this loop. Buttons created later are not covered.
            std::string what = "Login demo: " + button->gameObject()->name();
            for (const platform::PersistentCall& call : button->onClick.persistentCalls) what += " (" + call.method + ")";
            button->onClick.AddListener([what] { KitAnswers::Add(what, ""); });
        }
    }
}

}  // namespace

// One row for each option serves both parsing and the help text. A row's apply returns true once
// it has stored the value, or fills the error and returns false. An empty argument name marks a
// flag that takes no value.
const std::vector<KitLabFlag>& KitLab::Flags() {
    static const std::vector<KitLabFlag> flags = {
        {"--headless", "",
         "run without a window, with a fixed frame delta of 1/60 s (also without a display); "
         "the stand-ins' latencies count in game time",
         [](KitLabOptions& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--script", "FILE", "play this script of timed steps (see the README's kit section)",
         [](KitLabOptions& o, const std::string& v, std::string& e) { return File("--script", v, e) && (o.script = v, true); }},
        {"--save-dir", "DIR", "where the kit's stored preferences are kept (default: $XDG_DATA_HOME/trick-levels)",
         [](KitLabOptions& o, const std::string& v, std::string& e) {
             // The comma expression stores the value only after the check has passed, then yields
             // true; the rows around it do the same.
             return Folder("--save-dir", v, e, false) && (o.saveDir = v, true);
         }},
        {"--services", "FILE", "the services settings: the stand-ins' answers and failures (default: their defaults)",
         [](KitLabOptions& o, const std::string& v, std::string& e) { return File("--services", v, e) && (o.services = v, true); }},
        {"--remote-config", "FILE|URL",
         "fetch the remote configuration from this JSON document, a file or an http:// address (default: the services settings)",
         [](KitLabOptions& o, const std::string& v, std::string& e) {
             // Tested ahead of File, which would refuse an address as a missing file.
             if (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) return o.remoteConfig = v, true;
             if (!File("--remote-config", v, e)) return false;
             // Made absolute, so the path no longer depends on the working directory.
             o.remoteConfig = std::filesystem::absolute(v).string();
             return true;
         }},
        {"--assets", "DIR", "the app's read-only assets, holding the kit's configuration (default: StreamingAssets beside kit-lab)",
         [](KitLabOptions& o, const std::string& v, std::string& e) { return Folder("--assets", v, e, true) && (o.assets = v, true); }},
        {"--backend", "URL", "send the kit's backend requests to this http(s) address (default: the backend settings')",
         [](KitLabOptions& o, const std::string& v, std::string& e) {
             // A throwaway settings object with only the address changed, so the kit's own check
             // decides and the live settings stay untouched.
             kit::ZBServerSettings settings;
             settings.baseUrl = v;
             if (!settings.Check().empty()) {
                 e = "--backend needs an http:// or https:// address on one line, not '" + v + "'";
                 return false;
             }
             o.backend = v;
             return true;
         }},
        {"--data", "DIR", "the lab's data folder with its demo scenes (default: data)",
         [](KitLabOptions& o, const std::string& v, std::string& e) { return Folder("--data", v, e, true) && (o.dataDir = v, true); }},
        {"--frames", "N", "run N frames, then stop",
         [](KitLabOptions& o, const std::string& v, std::string& e) {
             std::int64_t n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // Parsing must use up the whole text: "12x" stops early and is refused. "0" and "-3"
             // fall below 1, and a number too large for 64 bits sets ec.
             if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
                 e = "--frames needs a whole number of frames of at least 1, not '" + v + "'";
                 return false;
             }
             o.frames = n;
             return true;
         }},
        {"--screenshot", "FILE", "write the last frame drawn as a PNG (window runs)",
         [](KitLabOptions& o, const std::string& v, std::string& e) {
             // Only an empty name is refused here; a file that cannot be written shows up after
             // the run.
             if (v.empty()) e = "--screenshot needs a file name";
             return !v.empty() && (o.screenshot = v, true);
         }},
        {"--help", "", "show this help",
         [](KitLabOptions& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return flags;
}

// Works from left to right and stops at the first bad argument, leaving options set before it in
// place. A flag given twice keeps its last value. The error pointer may be null.
bool KitLab::Parse(const std::vector<std::string>& args, KitLabOptions& options, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--save-dir=a=b" gives the value "a=b". Arguments
        // without the leading dashes are left whole.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // The pointer stays valid, because Flags returns a static table.
        const KitLabFlag* flag = nullptr;
        for (const KitLabFlag& f : Flags()) {
            if (f.name == name) flag = &f;
        }
        if (!flag) {
            if (error) *error = "unknown argument '" + args[i] + "'";
            return false;
        }
        if (flag->argument.empty()) {
            if (inlineValue) {
                if (error) *error = name + " takes no value";
                return false;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                if (error) *error = name + " needs " + flag->argument;
                return false;
            }
            // Takes the next argument whatever it looks like and steps past it: in "--script
            // --headless" the second word is read as the file name.
            value = args[++i];
        }
        // Fresh for each flag, as the checks take an empty text to mean success.
        std::string why;
        if (!flag->apply(options, value, why)) {
            if (error) *error = why;
            return false;
        }
    }
    return true;
}

std::string KitLab::Usage(const std::string& program) {
    std::string out = "Usage: " + program + " [options]\n"
                      "Runs the publisher kit as a game would: in a window over the kit's demo scene,\n"
                      "or headless from a script of timed facade calls, ending with one JSON summary line.\n\n";
    for (const KitLabFlag& f : Flags()) {
        std::string left = "  " + f.name + (f.argument.empty() ? "" : " " + f.argument);
        // The help starts at column 22; a longer left part, such as that of --remote-config, gets
        // two spaces instead.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        out += left + f.help + "\n";
    }
    return out + "\nExit codes: 0 done, 1 a failure (see the log), 2 bad usage.\n";
}

// Returns functions, not values: each part is read when its make is called, so that must happen
// before the world is reset. The results and callbacks are held by reference and must outlive the
// list.
std::vector<KitLab::SummaryPart> KitLab::SummaryParts(const nlohmann::json& results, const KitCallbacks& callbacks) {
    return {
        {"config", [] { return ConfigPairs(); }},
        {"staticParams", [] {
             nlohmann::json params = nlohmann::json::object();
             for (const auto& [name, field] : kit::ZBStaticParams::Fields()) params[name] = *field;
             return params;
         }},
        {"recorded", [] { return platform::Services::Recorder().ToJson(); }},
        {"clients", [] { return platform::Services::Recorder().ToJsonByClient(); }},
        {"callbacks", [&callbacks] { return callbacks.entries(); }},
        {"results", [&results] { return results; }},
        {"opened", [] { return platform::Application::openedURLs(); }},
        {"debugPanel", [] { return DebugPanelState(); }},
        {"ads", [] { return KitOperations::AdsSummary(); }},
        {"backend", [] { return KitOperations::BackendSummary(); }},
    };
}

platform::SystemList KitLab::Systems(bool windowed) {
    using namespace platform;
    // Only the Draw slot depends on the window; the other systems are the same in both kinds of
    // run.
    SystemList list = kit::KitSystems();
    if (windowed) list.Set(SystemSlot::Draw, WindowRunner::MakeDrawSystem());
    return list;
}

// Returns 2 for a script or settings that cannot be used, before any summary is printed. Later
// failures set the exit code to 1 and still go through the clean-up and the summary line.
int KitLab::Run(const KitLabOptions& options) {
    using namespace platform;
    KitScript script;
    if (!options.script.empty()) {
        std::string error;
        auto loaded = KitScript::Load(options.script, &error);
        if (!loaded) {
            Log::Error(error);
            return 2;
        }
        script = std::move(*loaded);
    }
    ServiceSettings settings;
    if (!options.services.empty()) {
        std::string error;
        auto loaded = ServiceSettings::Load(options.services, &error);
        if (!loaded) {
            Log::Error(error);
            return 2;
        }
        settings = std::move(*loaded);
    }
    // Headless, the stand-ins count their latencies in game time: a run plays
    // the same every time, and at the moments its settings give.
    ClientThread::SetDrivenClock(options.headless || !WindowRunner::HasDisplay());
    std::string error;
    // Must come before the first use of Services, which is the remote configuration's source just
    // below.
    if (!Services::Install(settings, &error)) {
        Log::Errorf("the services settings {}: {}", options.services, error);
        return 2;
    }
    if (!options.remoteConfig.empty()) {
        if (auto* remote = dynamic_cast<RemoteConfigStandIn*>(&Services::RemoteConfig())) remote->SetSource(options.remoteConfig);
    }

    Application::set_headless(true);
    Application::set_dataPath(options.dataDir);
    if (!options.assets.empty()) Application::set_streamingAssetsPath(options.assets);
    // The root comes first, since the persistent path is taken from it, and the preferences are
    // loaded again last, once their folder is settled.
    StorageFolder::SetRoot(options.saveDir);
    Application::set_persistentDataPath(StorageFolder::Root());
    PlayerPrefs::Reload();

    int exitCode = 0;
    bool windowed = false;
    if (!options.headless && WindowRunner::HasDisplay()) {
        WindowOptions window;
        window.title = kWindowTitle;
        // When the window does not open, windowed stays false and the run goes on without one.
        windowed = WindowRunner::Open(window);
    }
    // Waits for the window's outcome, because that decides whether a draw system is put in.
    World::Get().Install(Systems(windowed));
    if (windowed) {
        Application::set_targetFrameRate(kWindowFrameRate);
        std::string why;
        const std::string scenes = (std::filesystem::path(options.dataDir) / "kit-lab" / "scenes").string();
        // The scene is tried only when the list has loaded. On failure the kit is never started,
        // but the run still ends with a summary.
        if (!SceneManager::LoadSceneList(scenes, &why) || !SceneManager::LoadScene(kDemoScene)) {
            Log::Errorf("the kit's demo scene could not be opened from {}: {}", scenes, why);
            exitCode = 1;
        }
        World::Get().Step(0);  // the scene's objects come alive before the kit
    }

    // Declared before the panel and the player, which refer to it, so it is destroyed after them.
    KitCallbacks callbacks;
    // The answers are static and would otherwise carry over from an earlier Run in the same
    // process.
    KitAnswers::Clear();
    std::unique_ptr<KitLabPanel> panel;
    std::unique_ptr<KitAnswersPane> answers;
    std::unique_ptr<KitAdsScreen> adsScreen;
    std::unique_ptr<KitToasts> toasts;
    StepPlayer player(script, callbacks);
    if (exitCode == 0) {
        // Set before the kit is first touched, so analytics from its start-up already use the
        // run's clock.
        KitOperations::FollowRunClock(true);
        // The kit comes alive as in a game: on the first access to its facade.
        kit::ZBSDKManager* kit = kit::ZBSDKManager::Instance();
        if (!options.backend.empty()) {
            // The client comes alive (its settings file read, the sensitive-word front on the backend), then the address.
            kit::ZBServer::Instance();
            kit::ZBServer::Settings().baseUrl = options.backend;
        }
        // Done before the loop, so callbacks made during the frames are recorded.
        HoldRecordingCallbacks(*kit, callbacks);
        if (windowed) {
            panel = std::make_unique<KitLabPanel>(callbacks);
            adsScreen = std::make_unique<KitAdsScreen>();  // after the panel: drawn over it
            // Over the ads: a developer sees an ad's callbacks come while it is up.
            answers = std::make_unique<KitAnswersPane>();
            toasts = std::make_unique<KitToasts>();
            AnswerLoginDemoPresses();
        }

        RunOptions run;
        run.headless = !windowed;
        run.headlessDelta = kHeadlessDelta;
        run.maxFrames = options.frames;
        // Headless runs without a quit step end one frame after the last step; a window stays open.
        player.set_endAfterLast(!windowed && options.frames == 0);
        player.set_windowed(windowed);
        // With no steps the player never ends the run, so a headless run with an empty script and
        // no --frames is held to one frame.
        if (!windowed && script.steps.empty() && options.frames == 0) run.maxFrames = 1;
        // Captures locals by reference, which holds because Application::Run returns before they
        // go. Events or due answers are taken in first, so the steps played next meet an
        // up-to-date state.
        run.beforeFrame = [&](std::int64_t) {
            if (windowed) WindowRunner::PumpEvents();
            // Headless frames outrun real time: each waits for the clients'
            // answers already due, so a run is the same on any machine.
            else ClientThread::SettleAll();
            player.BeforeFrame();
        };
        Application::Run(run);
        // A quit carries its own code; a run that ends by its frame count keeps 0.
        if (Application::quitRequested()) exitCode = Application::exitCode();
    }
    // Has to come before the window closes. A failed screenshot turns a 0 into 1 but leaves an
    // earlier failure code as it is.
    if (!options.screenshot.empty()) {
        if (!windowed) {
            Log::Errorf("no screenshot written to {}: nothing was drawn (no window in this run)", options.screenshot);
            if (exitCode == 0) exitCode = 1;
        } else if (!WindowRunner::Screenshot(options.screenshot) && exitCode == 0) {
            exitCode = 1;
        }
    }
    // The drawers are removed while the window is still open, so nothing is left registered that
    // points to a destroyed screen.
    toasts.reset();
    adsScreen.reset();
    answers.reset();
    panel.reset();
    WindowRunner::Close();

    game::RunSummary::Clear();
    // Read before the reset below, since parts such as the debug panel look up live objects in the
    // world.
    for (const SummaryPart& part : SummaryParts(player.results(), callbacks)) game::RunSummary::Set(part.key, part.make());
    // Comes while callbacks is still alive, because the kit's recorders point to it.
    World::Get().Reset();
    World::Get().Install({});
    // Puts the default time sources back, so the run's clock does not stay in use after the run.
    KitOperations::FollowRunClock(false);
    // Saved after the reset, so preferences changed while the objects go are written too, and
    // before "exit" is set, because a failed save changes the code.
    if (!PlayerPrefs::Flush()) {
        Log::Errorf("the preferences could not be saved to {}", PlayerPrefs::Path());
        if (exitCode == 0) exitCode = 1;
    }
    // Set last, once nothing more can change the exit code.
    game::RunSummary::Set("exit", exitCode);
    std::cout << game::RunSummary::Line() << std::endl;
    return exitCode;
}

}  // namespace kitlab
