#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameLaunch.h"
#include "game/play/DebugOptions.h"
#include "game/play/GameManager.h"
#include "game/play/Map.h"
#include "game/play/Player.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/console/ConsolePanel.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/OptionsRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"
#include "platform/net/TempDir.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PngTestReader.h"
#include "platform/render/SdlTestEvents.h"
#include "platform/render/Screen.h"
#include "platform/render/TestDisplay.h"
#include "platform/render/WindowRunner.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageFolder.h"
#include "platform/ui/RectTransform.h"
#include "game/screens/UI.h"
#include "platform/ui/Text.h"

// The desktop bus library keeps a connection buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

using namespace platform;

namespace {

// Wider than the phone screen's shape, so the frame sits between bars on the left and right.
constexpr int kWinW = 700, kWinH = 960;
constexpr float kFrameW = 1080, kFrameH = 1920;

/// The game brought up as the executable brings it up (configuration, window,
/// package straight from a data folder, game scene), stepped at the fixed
/// frame delta with the window's events read before each frame.
class WindowPlayTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        const std::string why = rendertest::EnsureDisplay();
        if (!why.empty()) GTEST_SKIP() << "game window tests skipped: " << why;
        EngineTest::SetUp();
        savedData = Application::dataPath();
        savedPersistent = Application::persistentDataPath();
        Screen::Reset();
        Input::Reset();
        game::GameSet::DestroyInstance();
        DebugConsole::Reset();
    }
    void TearDown() override {
        WindowRunner::Close();
        DebugConsole::Reset();
        OptionsRegistry::Reset();
        EngineTest::TearDown();
        game::GameSet::DestroyInstance();
        game::ResourceManager::ClearOverrides();
        StorageFolder::SetRoot("");
        Application::set_dataPath(savedData);
        Application::set_persistentDataPath(savedPersistent);
        Input::Reset();
        Screen::Reset();
    }

    /// Opens the first level in the window from `dataDir`; the manager of the running level.
    game::GameManager* OpenGame(const std::string& dataDir) {
        game::Options options;
        options.dataDir = dataDir;
        options.saveDir = saves / "save";
        options.playMode = 0;  // content straight from the data folder
        options.level = 1;
        Application::set_headless(true);
        Application::set_dataPath(options.dataDir);
        StorageFolder::SetRoot(options.saveDir);
        Application::set_persistentDataPath(StorageFolder::Root());
        AudioOutput::UseRecording();
        // Component registration runs once per process; the console's hook for
        // the game's options is forgotten by each test's console reset.
        game::DebugOptions::RegisterWithConsole();
        if (!game::GameLaunch::Prepare(options, options.level)) return nullptr;

        WindowOptions window;
        window.width = kWinW;
        window.height = kWinH;
        window.vsync = false;
        window.renderDriver = "software";
        // The software renderer shows through X's own framebuffer, not a GL texture.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        window.audioDriver = "dummy";
        if (!WindowRunner::Open(window)) return nullptr;
        World::Get().Install(game::GameLaunch::GameSystems(true));

        if (!game::GameLaunch::Open(options) || !game::GameLaunch::StepUntilGameOpens(60)) return nullptr;
        Frame(2);
        return game::GameSet::instance().gameManager.get();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            WindowRunner::PumpEvents();
            World::Get().Step(game::GameLaunch::kHeadlessDelta, game::GameLaunch::kHeadlessDelta);
        }
    }

    /// The window point showing a frame pixel (origin bottom-left), through the window's letterbox.
    static SDL_Point ToWindow(Vector2 screen) {
        const Letterbox box = Letterbox::Fit(kFrameW, kFrameH, kWinW, kWinH);
        return {static_cast<int>(box.x + screen.x * box.width / kFrameW),
                static_cast<int>(box.y + (kFrameH - screen.y) * box.height / kFrameH)};
    }
    static Vector2 Centre(const char* object) {
        GameObject* go = GameObject::Find(object);
        EXPECT_NE(go, nullptr) << object;
        return go ? RectTransform::WorldRectOf(go).center() : Vector2{0, 0};
    }

    rendertest::PngImage Shot() {
        const std::string path = saves / "shot.png";
        EXPECT_TRUE(WindowRunner::Screenshot(path));
        auto bytes = AtomicFile::ReadFile(path);
        if (!bytes) return {};
        return rendertest::PngImage::Decode(*bytes);
    }

    testing_support::TempDir saves;
    std::string savedData, savedPersistent;
};

/// A pixel of the screenshot at a frame point (origin bottom-left).
struct Pixel {
    int r = 0, g = 0, b = 0;
    static Pixel At(const rendertest::PngImage& img, Vector2 screen) {
        const int x = static_cast<int>(screen.x), y = img.height - 1 - static_cast<int>(screen.y);
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {-1000, -1000, -1000};
        const std::uint8_t* p = img.At(x, y);
        return {p[0], p[1], p[2]};
    }
    int Distance(const Pixel& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << p.r << "," << p.g << "," << p.b; }

std::string GameData() { return std::string(TL_SOURCE_DIR) + "/data"; }

TEST_F(WindowPlayTest, TheFirstLevelIsDrawnWithItsButtonsAndTheInGameScreen) {
    game::GameManager* gm = OpenGame(GameData());
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->map, nullptr);
    ASSERT_NE(gm->player, nullptr);
    Frame(30);  // past the in-game screen's open animation
    EXPECT_GT(WindowRunner::framesDrawn(), 30);

    const auto img = Shot();
    ASSERT_TRUE(img.error.empty()) << img.error;
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);

    // Where the camera puts the level: the open space between the walls, the
    // floor under the character, and the character itself.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto onScreen = [&](Vector3 world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    };
    const Vector3 mapAt = gm->map->transform()->position();
    const Vector3 playerAt = gm->player->transform()->position();
    const Pixel sky = Pixel::At(img, onScreen(mapAt + Vector3{0, 1.5f, 0}));
    const Pixel floor = Pixel::At(img, onScreen(mapAt + Vector3{-1.2f, -2.75f, 0}));
    const Pixel character = Pixel::At(img, onScreen(playerAt + Vector3{0, 0.3f, 0}));
    const Pixel besideCharacter = Pixel::At(img, onScreen(playerAt + Vector3{0.6f, 0.3f, 0}));
    EXPECT_GT(floor.Distance(sky), 60) << "floor " << floor << " against the background " << sky;
    EXPECT_GT(character.Distance(sky), 60) << "character " << character << " against the background " << sky;
    // The sky is a vertical gradient: open space compares with open space at the same height.
    const Pixel fartherBeside = Pixel::At(img, onScreen(playerAt + Vector3{0.9f, 0.3f, 0}));
    EXPECT_LT(besideCharacter.Distance(fartherBeside), 8) << "open space beside the character " << besideCharacter;

    // The three control buttons, drawn half-transparent over the level.
    for (const char* button : {"LeftButton", "RightButton", "JumpButton"}) {
        const Pixel p = Pixel::At(img, Centre(button));
        EXPECT_GT(p.Distance(sky), 60) << button << " " << p << " against " << sky;
    }

    // The in-game screen: its level label shows the level's number.
    ASSERT_NE(gm->LevelText, nullptr);
    EXPECT_EQ(gm->LevelText->text, "1");
    const Rect label = RectTransform::WorldRectOf(gm->LevelText->gameObject());
    const Pixel labelBack = Pixel::At(img, {label.x + 4, label.y + 4});
    int glyph = 0;
    for (float y = label.y; y < label.y + label.height; y += 2)
        for (float x = label.x; x < label.x + label.width; x += 2) glyph += Pixel::At(img, {x, y}).Distance(labelBack) > 120;
    EXPECT_GT(glyph, 40) << "the level number's glyph in the label";
}

TEST_F(WindowPlayTest, HoldingTheRightButtonWalksTheCharacterRightAndReleasingStopsIt) {
    game::GameManager* gm = OpenGame(GameData());
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->player, nullptr);
    const Handle<game::GameManager> level(gm);  // reads null once the level's scene is unloaded
    Frame(30);  // settled on the floor
    Transform* body = gm->player->transform();
    const float startX = body->position().x;

    const SDL_Point right = ToWindow(Centre("RightButton"));
    rendertest::PushMouse(SDL_MOUSEMOTION, right);
    rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, right);
    Frame();
    EXPECT_TRUE(gm->D);
    EXPECT_FALSE(gm->A);
    Frame(30);
    ASSERT_TRUE(level) << "the walk ended the level";
    const float heldX = body->position().x;
    EXPECT_GT(heldX - startX, 0.3f) << "walked right while the button was held";

    rendertest::PushMouse(SDL_MOUSEBUTTONUP, right);
    Frame(5);
    ASSERT_TRUE(level);
    EXPECT_FALSE(gm->D);
    const float releasedX = body->position().x;
    Frame(30);
    ASSERT_TRUE(level) << "the level is still running";
    EXPECT_NEAR(body->position().x, releasedX, 0.02f) << "stopped once released";
}

TEST_F(WindowPlayTest, TheDebugConsoleOpensWhenConfiguredAndItsLevelOptionSwitchesTheLevel) {
    // The game's data with the configuration's debug switch on.
    testing_support::TempDir data;
    std::filesystem::copy(GameData(), data.Path(), std::filesystem::copy_options::recursive);
    const std::string matterPath = data / "builtin/Matter.json";
    nlohmann::json matter = nlohmann::json::parse(std::ifstream(matterPath));
    matter["isDebug"] = true;
    std::ofstream(matterPath) << matter.dump(2);

    game::GameManager* gm = OpenGame(data.Path().string());
    ASSERT_NE(gm, nullptr);
    const Handle<game::GameManager> first(gm);  // reads null once the level's scene is unloaded
    ASSERT_TRUE(game::GameSet::instance().matter && game::GameSet::instance().matter->isDebug);
    EXPECT_TRUE(DebugConsole::isRunning());
    ASSERT_NE(WindowRunner::consolePanel(), nullptr);
    WindowRunner::consolePanel()->SetCollapsed(false);
    Frame(2);

    float x0, y0, x1, y1;
    ASSERT_TRUE(WindowRunner::consolePanel()->WidgetRect("Level", &x0, &y0, &x1, &y1)) << "the console lists Level";
    // The panel's coordinates are the frame's, origin top-left.
    const SDL_Point field = ToWindow({(x0 + x1) * 0.5f, kFrameH - (y0 + y1) * 0.5f});
    rendertest::PushMouse(SDL_MOUSEMOTION, field);
    Frame();
    rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, field);
    Frame();
    rendertest::PushMouse(SDL_MOUSEBUTTONUP, field);
    Frame();
    rendertest::PushText("2");
    Frame();
    EXPECT_TRUE(first) << "nothing changes before Enter";
    // The debug UI reads key states once a frame: the press and the release in frames of their own.
    rendertest::PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frame();
    rendertest::PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frame(3);

    game::GameManager* next = game::GameSet::instance().gameManager.get();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(first) << "the game scene was loaded again";
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 2);
    ASSERT_NE(next->map, nullptr);
    EXPECT_NE(next->map->gameObject()->name().find("Level03"), std::string::npos) << next->map->gameObject()->name();
    ASSERT_NE(next->LevelText, nullptr);
    EXPECT_EQ(next->LevelText->text, "3");
}

/// The game's screens played through with clicks in the window, each step
/// checked in the scene and in its screenshot. With TL_SCREENSHOT_DIR set the
/// step pictures are kept there, to look at.
class WindowScreensTest : public WindowPlayTest {
protected:
    static GameObject* Under(const std::string& path) {
        GameObject* canvas = GameObject::Find("Canvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    /// A point of an element's rect: (0, 0) its bottom-left corner, (1, 1) its top-right.
    static Vector2 In(const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        GameObject* go = Under(path);
        if (!go) return {0, 0};
        const Rect r = RectTransform::WorldRectOf(go);
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    void Click(const std::string& path) {
        const SDL_Point at = ToWindow(In(path));
        rendertest::PushMouse(SDL_MOUSEMOTION, at);
        rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frame(2);
        rendertest::PushMouse(SDL_MOUSEBUTTONUP, at);
        Frame(40);  // open and close animations have settled
    }
    rendertest::PngImage Step(const std::string& name) {
        auto img = Shot();
        if (const char* keep = std::getenv("TL_SCREENSHOT_DIR"); keep && *keep)
            std::filesystem::copy_file(saves / "shot.png", std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return img;
    }
    static bool Open(const game::UI* ui) { return ui && ui->gameObject()->activeSelf(); }
    game::GameManager* Gm() { return game::GameSet::instance().gameManager.get(); }
};

TEST_F(WindowScreensTest, EveryScreenOpensOverWhatItCoversAndLeadsOn) {
    // Every level has a hint: a copy of the game's data whose second level has none.
    testing_support::TempDir data;
    std::filesystem::copy(GameData(), data.Path(), std::filesystem::copy_options::recursive);
    const std::string second = data / "res/levels/Level02.json";
    nlohmann::json map = nlohmann::json::parse(std::ifstream(second));
    map["objects"][0]["components"][0]["Tips"] = nlohmann::json::array();
    std::ofstream(second) << map.dump();
    game::GameManager* gm = OpenGame(data.Path().string());
    ASSERT_NE(gm, nullptr);
    Frame(20);
    // Panels are cream, the in-game screen shows the level under the sky.
    const Pixel panel{255, 242, 220};
    auto img = Step("1-in-game");
    EXPECT_LT(Pixel::At(img, In("GameUI/Content/LevelPanel", 0.1f, 0.5f)).Distance(panel), 40) << "the level panel";
    const Pixel skyHigh = Pixel::At(img, {540, 1200});

    Click("GameUI/Content/MenuButton");
    ASSERT_TRUE(Open(gm->mainPageUI));
    EXPECT_FALSE(Open(gm->gameUI)) << "the in-game screen, and its control buttons, hide under the main page";
    EXPECT_FALSE(Under("GameUI/Content/AllKeyTrans")->activeInHierarchy());
    img = Step("2-main-page");
    EXPECT_LT(Pixel::At(img, In("MainPageUI/Content/TitlePanel", 0.05f, 0.5f)).Distance(panel), 40) << "the title panel";
    const Pixel green = Pixel::At(img, In("MainPageUI/Content/StartButton", 0.1f, 0.5f));
    EXPECT_GT(green.g, green.r + 40) << "the play button is green: " << green;

    Click("MainPageUI/Content/SettingButton");
    ASSERT_TRUE(Open(gm->settingUI));
    EXPECT_TRUE(Open(gm->mainPageUI)) << "settings open over the main page";
    img = Step("3-settings");
    EXPECT_LT(Pixel::At(img, In("SettingUI/Content/Panel", 0.1f, 0.5f)).Distance(panel), 40) << "the settings panel";
    const Pixel dimmed = Pixel::At(img, {20, 1900});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 300) << "the sky beside the panel is dimmed: " << dimmed;
    // The title is dark on the light panel: readable.
    int dark = 0;
    const Vector2 title = In("SettingUI/Content/Title", 0, 0);
    const Rect tr = RectTransform::WorldRectOf(Under("SettingUI/Content/Title"));
    for (float y = title.y; y < title.y + tr.height; y += 3)
        for (float x = title.x; x < title.x + tr.width; x += 3) dark += Pixel::At(img, {x, y}).Distance({0, 0, 0}) < 200;
    EXPECT_GT(dark, 100) << "the title's dark glyphs";

    Click("SettingUI/Content/CloseButton");
    EXPECT_FALSE(Open(gm->settingUI));
    EXPECT_TRUE(Open(gm->mainPageUI));
    Click("MainPageUI/Content/StoreButton");
    ASSERT_TRUE(Open(gm->storeUI));
    Step("4-store");
    Click("StoreUI/Content/CloseX");
    EXPECT_FALSE(Open(gm->storeUI));
    Click("MainPageUI/Content/StartButton");
    EXPECT_FALSE(Open(gm->mainPageUI));
    ASSERT_TRUE(Open(gm->gameUI));
    EXPECT_TRUE(Under("GameUI/Content/AllKeyTrans")->activeInHierarchy()) << "the control buttons are back";
    img = Step("5-playing-again");
    EXPECT_LT(Pixel::At(img, {540, 1200}).Distance(skyHigh), 12) << "the level shows again";

    // Walk back into the first level's spike pit, behind the start.
    const Handle<game::GameManager> level(gm);
    const SDL_Point left = ToWindow(In("GameUI/Content/AllKeyTrans/LeftButton"));
    rendertest::PushMouse(SDL_MOUSEMOTION, left);
    rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, left);
    for (int i = 0; i < 300 && level && !Open(gm->gameOverUI); ++i) Frame();
    rendertest::PushMouse(SDL_MOUSEBUTTONUP, left);
    ASSERT_TRUE(level);
    ASSERT_TRUE(Open(gm->gameOverUI)) << "the character died";
    Frame(40);
    img = Step("6-result");
    EXPECT_LT(Pixel::At(img, In("GameOverUI/Content/Panel", 0.1f, 0.5f)).Distance(panel), 40) << "the result panel";
    // The result screen takes the pointer: the menu under it does nothing.
    Click("GameUI/Content/MenuButton");
    EXPECT_FALSE(Open(gm->mainPageUI));
    Click("GameOverUI/Content/RestartButton");
    EXPECT_FALSE(level) << "restarted: the scene was loaded again";
    gm = Gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 0);
    EXPECT_TRUE(Open(gm->gameUI));
    EXPECT_FALSE(Open(gm->gameOverUI));

    // Skip to the next level (its hint taken off in this copy of the data),
    // then to one with its hint and show it.
    Click("GameUI/Content/SkipButton");
    gm = Gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(game::GameSet::instance().userData.levelIndex, 1);
    EXPECT_EQ(gm->LevelText->text, "2");
    EXPECT_FALSE(Under("GameUI/Content/HintButton")->activeSelf()) << "no hint control on a level without hints";
    game::GameSet::instance().userData.levelIndex = 8;
    Click("GameUI/Content/RestartButton");
    gm = Gm();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->map, nullptr);
    ASSERT_FALSE(gm->map->Tips.empty());
    ASSERT_TRUE(Under("GameUI/Content/HintButton")->activeSelf());
    for (Transform* tip : gm->map->Tips) EXPECT_FALSE(tip->gameObject()->activeSelf());
    Click("GameUI/Content/HintButton");
    for (Transform* tip : gm->map->Tips) EXPECT_TRUE(tip->gameObject()->activeSelf()) << "the hint shows";
    Step("7-hint");
}

}  // namespace
