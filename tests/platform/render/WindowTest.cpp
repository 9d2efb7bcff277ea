#include <gtest/gtest.h>

#include <optional>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "FrameSlots.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/console/ConsolePanel.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/OptionsContainer.h"
#include "platform/console/OptionsRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WindowRunner.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIComponents.h"
#include "platform/net/TempDir.h"
#include "platform/render/PngTestReader.h"
#include "platform/render/SdlTestEvents.h"
#include "platform/render/TestDisplay.h"

// The desktop bus library keeps a connection buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }

using namespace platform;

namespace {

// The window is 540x1000: the 1080x1920 screen shows at half size with 20-pixel bars above and below.
constexpr int kWinW = 540, kWinH = 1000;
SDL_Point ToWindow(float screenX, float screenY) {  // screen pixels, origin bottom-left
    return {static_cast<int>(screenX * 0.5f), static_cast<int>(20 + (1920 - screenY) * 0.5f)};
}

class Options : public OptionsContainer {
public:
    bool flag = false;
    std::int32_t level = 0;
    std::vector<OptionProperty> Properties() override {
        return {OptionProperty::Make<bool>("Flag", [this] { return flag; }, [this](bool v) { flag = v; }),
                OptionProperty::Make<std::int32_t>(
                    "Level", [this] { return level; }, [this](std::int32_t v) { level = v; }, "Numbers")};
    }
};

class WindowTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        const std::string why = rendertest::EnsureDisplay();
        if (!why.empty()) GTEST_SKIP() << "window tests skipped: " << why;
        EngineTest::SetUp();
        Screen::Reset();
        Input::Reset();
        RegisterUIComponents();
        WindowOptions options;
        options.width = kWinW;
        options.height = kWinH;
        options.vsync = false;
        options.renderDriver = "software";
        // The software renderer shows through X's own framebuffer, not a GL texture.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        options.audioDriver = "dummy";
        ASSERT_TRUE(WindowRunner::Open(options));
        testsupport::InstallWith(SystemSlot::Draw, WindowRunner::MakeDrawSystem());
    }
    void TearDown() override {
        WindowRunner::Close();
        DebugConsole::Reset();
        OptionsRegistry::Reset();
        EngineTest::TearDown();
        Input::Reset();
        Screen::Reset();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            WindowRunner::PumpEvents();
            World::Get().Step(1.0f / 60.0f);
        }
    }

    Options options;  // outlives TearDown, which unregisters it

    GameObject* Canvas() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<platform::Canvas>();
        return go;
    }
    /// An element with centred anchors: its centre `pos` from the screen's centre.
    template <typename G> G* Element(GameObject* parent, Vector2 pos, Vector2 size, Color color) {
        GameObject* go = GameObject::Create("Element");
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        G* g = go->AddComponent<G>();
        g->color = color;
        return g;
    }
    BoxCollider* Box(Vector3 pos, Vector3 size, const Color* color) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->set_position(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        if (color) go->AddComponent<ShapeRenderer>()->color = *color;
        return box;
    }
};

testing::AssertionResult Near(const rendertest::PngImage& img, int x, int y, int r, int g, int b, int tol = 3) {
    const std::uint8_t* p = img.At(x, y);
    if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1])
                                       << "," << int(p[2]) << ", expected " << r << "," << g << "," << b;
}

TEST_F(WindowTest, DrawsTheSceneAndTheScreenshotHasItsColours) {
    testing_support::TempDir dir;
    {
        LogCapture log;
        EXPECT_FALSE(WindowRunner::Screenshot(dir / "early.png"));
        EXPECT_TRUE(log.Contains("no frame has been drawn"));
    }
    EXPECT_NE(dynamic_cast<SdlMixerAudioBackend*>(&AudioOutput::Get()), nullptr) << "the window plays through the mixer";
    EXPECT_FALSE(Application::isHeadless());

    // Camera at z -10, size 5: 192 pixels per unit, the origin at the screen's centre.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag(Camera::kMainCameraTag);
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    const Color red = Color::red(), green = Color::green();
    Box({0, 0, 0}, {2, 2, 1}, &red);
    Box({0, 0, 5}, {3, 3, 1}, &green);  // farther: shows only around the red one
    Box({-2, -3.5f, 0}, {1, 1, 1}, nullptr);  // no ShapeRenderer: the default colour

    GameObject* canvas = Canvas();
    Element<Image>(canvas, {-300, 700}, {200, 200}, Color::blue());
    auto* group = GameObject::Create("Group");
    group->transform()->SetParent(canvas->transform(), false);
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Element<Image>(group, {300, 700}, {200, 200}, Color::white());
    Element<Image>(canvas, {0, -500}, {600, 120}, Color::black());
    auto* text = Element<Text>(canvas, {0, -500}, {600, 120}, Color::white());
    text->text = "HELLO";
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;

    Frame(2);
    ASSERT_TRUE(WindowRunner::Screenshot(dir / "shot.png"));
    auto bytes = AtomicFile::ReadFile(dir / "shot.png");
    ASSERT_TRUE(bytes);
    const auto img = rendertest::PngImage::Decode(*bytes);
    ASSERT_TRUE(img.error.empty()) << img.error;
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 1920);

    // Picture rows run top to bottom.
    EXPECT_TRUE(Near(img, 5, 5, 48, 77, 120));          // background
    EXPECT_TRUE(Near(img, 540, 960, 255, 0, 0));        // the near box on top
    EXPECT_TRUE(Near(img, 540 + 240, 960, 0, 255, 0));  // the far box around it
    EXPECT_TRUE(Near(img, 540 + 310, 960, 48, 77, 120));
    EXPECT_TRUE(Near(img, 540 - 384, 1920 - 288, 199, 199, 199));  // default colour
    EXPECT_TRUE(Near(img, 240, 260, 0, 0, 255));                   // image
    EXPECT_TRUE(Near(img, 840, 260, 152, 166, 188));               // white at half alpha over the background

    int lit = 0, dark = 0;
    for (int y = 1400; y < 1520; ++y)
        for (int x = 240; x < 840; ++x) (img.At(x, y)[0] > 200 ? lit : dark)++;
    EXPECT_GT(lit, 1500) << "the text's glyphs";
    EXPECT_GT(dark, lit) << "and the black behind them";
    int litOutside = 0;  // centred: nothing lit near the rect's left end
    for (int y = 1400; y < 1520; ++y)
        for (int x = 240; x < 300; ++x) litOutside += img.At(x, y)[0] > 200;
    EXPECT_EQ(litOutside, 0);
}

rendertest::PngImage Shot(const std::string& path) {
    rendertest::PngImage none;
    none.error = "no screenshot";
    if (!WindowRunner::Screenshot(path)) return none;
    auto bytes = AtomicFile::ReadFile(path);
    return bytes ? rendertest::PngImage::Decode(*bytes) : none;
}

/// A 16x16 picture from its pixels; `slice` gives it nine-slice borders.
std::shared_ptr<Sprite> SpriteFromPixels(const std::vector<std::uint8_t>& rgba, const std::string& name,
                                         const std::string& slice) {
    std::string png = PngWriter::Encode(rgba, 16, 16);
    if (!slice.empty()) {
        // A text chunk before the last (IEND) chunk; the reader does not check its checksum.
        std::string data = std::string("slice") + '\0' + slice, chunk;
        for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>((data.size() >> shift) & 0xFF);
        chunk += "tEXt" + data + std::string(4, '\0');
        png.insert(png.size() - 12, chunk);
    }
    std::string error;
    auto sprite = Sprite::FromPng(png, name, name + ".png", &error);
    EXPECT_TRUE(sprite) << error;
    return sprite;
}

// A 16x16 picture: left half red, right half blue, its top quarter see-through.
std::shared_ptr<Sprite> TwoColourSprite(const std::string& slice = "") {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &rgba[(y * 16 + x) * 4];
            p[0] = x < 8 ? 255 : 0;
            p[2] = x < 8 ? 0 : 255;
            p[3] = y < 4 ? 0 : 255;
        }
    return SpriteFromPixels(rgba, "TwoColour", slice);
}

TEST_F(WindowTest, PicturesAreDecodedAndDrawnWithTheirAlphaInTheUIAndTheWorld) {
    testing_support::TempDir dir;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag(Camera::kMainCameraTag);
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;  // 192 pixels per unit
    auto sprite = TwoColourSprite();
    ASSERT_TRUE(sprite);

    // In the world: 2x2 units at the centre, mirrored by its object's scale.
    GameObject* pictured = GameObject::Create("Pictured");
    pictured->transform()->set_localScale({-1, 1, 1});
    auto* sr = pictured->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = {2, 2};
    // Tiled every unit: four copies across 4 units, below the first.
    GameObject* tiled = GameObject::Create("Tiled");
    tiled->transform()->set_position({0, -3, 0});
    auto* tr = tiled->AddComponent<SpriteRenderer>();
    tr->sprite = sprite;
    tr->size = {4, 1};
    tr->tile = 1;
    // In the UI: a 400x400 image with the same picture.
    GameObject* canvas = Canvas();
    Element<Image>(canvas, {0, 600}, {400, 400}, Color::white())->sprite = sprite;

    Frame(2);
    const auto img = Shot(dir / "pictures.png");
    ASSERT_TRUE(img.error.empty()) << img.error;

    // The UI image spans x 340..740, rows 160..560; its top quarter shows the background.
    EXPECT_TRUE(Near(img, 440, 400, 255, 0, 0, 8));
    EXPECT_TRUE(Near(img, 640, 400, 0, 0, 255, 8));
    EXPECT_TRUE(Near(img, 440, 180, 48, 77, 120, 8)) << "see-through pixels show what is behind";
    // The world picture is mirrored: blue on the left, red on the right.
    EXPECT_TRUE(Near(img, 540 - 96, 960 + 96, 0, 0, 255, 8));
    EXPECT_TRUE(Near(img, 540 + 96, 960 + 96, 255, 0, 0, 8));
    // Each unit of the tiled one repeats red then blue.
    const int row = 960 + 3 * 192 + 48;
    for (int unit = 0; unit < 4; ++unit) {
        const int left = 540 - 2 * 192 + unit * 192;
        EXPECT_TRUE(Near(img, left + 48, row, 255, 0, 0, 8)) << "tile " << unit;
        EXPECT_TRUE(Near(img, left + 144, row, 0, 0, 255, 8)) << "tile " << unit;
    }
}

TEST_F(WindowTest, ABorderedPictureKeepsItsBorderWhenStretched) {
    testing_support::TempDir dir;
    // Borders of 8 px left (all red) and 2 px right: the stretched middle is
    // source x 8..14, all blue, where a plain stretch would show red up to the centre.
    auto sprite = TwoColourSprite("8,0,2,0");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->hasBorder());
    GameObject* canvas = Canvas();
    Element<Image>(canvas, {0, 0}, {800, 200}, Color::white())->sprite = sprite;
    Frame(2);
    const auto img = Shot(dir / "border.png");
    ASSERT_TRUE(img.error.empty()) << img.error;
    // x 140..940: red border 140..148, blue middle and right border.
    EXPECT_TRUE(Near(img, 143, 1000, 255, 0, 0, 8));
    EXPECT_TRUE(Near(img, 300, 1000, 0, 0, 255, 8));
    EXPECT_TRUE(Near(img, 938, 1000, 0, 0, 255, 8));
}

std::shared_ptr<Sprite> SolidSprite(const std::string& slice = "") {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 255, rgba[i + 3] = 255;
    return SpriteFromPixels(rgba, "Solid", slice);
}

// Tiles, and the cells of a nine-slice, whose edges fall between pixels share
// their edge pixel: no column of the background shows between them.
TEST_F(WindowTest, TilesAndSlicesMeetingBetweenPixelsLeaveNoSeam) {
    testing_support::TempDir dir;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag(Camera::kMainCameraTag);
    cam->transform()->set_position({0.013f, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 4.7f;  // 204.26 pixels per unit
    auto sprite = SolidSprite();
    ASSERT_TRUE(sprite);
    GameObject* tiled = GameObject::Create("Tiled");
    tiled->transform()->set_position({0.037f, -2, 0});
    auto* tr = tiled->AddComponent<SpriteRenderer>();
    tr->sprite = sprite;
    tr->size = {4.3f, 0.5f};
    tr->tile = 0.37f;
    auto bordered = SolidSprite("5,5,5,5");
    ASSERT_TRUE(bordered);
    GameObject* canvas = Canvas();
    Element<Image>(canvas, {0.37f, 300.3f}, {333.3f, 101.7f}, Color::white())->sprite = bordered;
    Frame(2);
    const auto img = Shot(dir / "seams.png");
    ASSERT_TRUE(img.error.empty()) << img.error;
    // The tiled row spans x 540 +- 439 around row 960 + 2 * 204; the panel x 374..707 around row 660.
    for (const auto& [row, from, to] : {std::tuple{960 + 408, 540 - 430, 540 + 430}, std::tuple{660, 380, 700}})
        for (int x = from; x <= to; ++x) ASSERT_TRUE(Near(img, x, row, 255, 0, 0, 8)) << "a seam at column " << x;
}

// A text scaled with its panel (an opening panel) keeps the lines it has at
// full size and is drawn that much smaller: "Try again" does not break in two
// at half size.
TEST_F(WindowTest, AScaledTextKeepsItsFullSizeLinesAndShrinksAsAWhole) {
    testing_support::TempDir dir;
    GameObject* canvas = Canvas();
    auto text = [&](float y, float scale) {
        auto* t = Element<Text>(canvas, {0, y}, {420, 200}, Color::white());
        t->text = "Try again";
        t->fontSize = 80;
        t->alignment = TextAnchor::MiddleCenter;
        t->transform()->set_localScale({scale, scale, 1});
    };
    text(500, 1.0f);
    text(-500, 0.5f);
    Frame(2);
    const auto img = Shot(dir / "scaled-text.png");
    ASSERT_TRUE(img.error.empty()) << img.error;
    // The lit box of the glyphs around each text's centre row.
    auto litBox = [&](int centreRow) {
        int x0 = 1080, x1 = -1, y0 = 1920, y1 = -1;
        for (int y = centreRow - 150; y < centreRow + 150; ++y)
            for (int x = 0; x < 1080; ++x)
                if (img.At(x, y)[0] > 200 && img.At(x, y)[1] > 200)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        return std::tuple{x1 - x0, y1 - y0};
    };
    const auto [fullW, fullH] = litBox(960 - 500);
    const auto [halfW, halfH] = litBox(960 + 500);
    ASSERT_GT(fullW, 200) << "the full-size text is drawn";
    EXPECT_LT(fullH, 100) << "one line at full size";
    EXPECT_NEAR(halfW, fullW / 2, 6) << "the same line, half as wide";
    EXPECT_NEAR(halfH, fullH / 2, 6) << "and half as high: not two lines";
}

TEST_F(WindowTest, AMousePressReachesTheUIButtonAndKeysReachTheAxes) {
    GameObject* canvas = Canvas();
    auto* image = Element<Image>(canvas, {200, -400}, {300, 200}, Color::white());
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();

    const SDL_Point centre = ToWindow(540 + 200, 960 - 400);
    rendertest::PushMouse(SDL_MOUSEMOTION, centre);
    rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, centre);
    Frame();
    rendertest::PushMouse(SDL_MOUSEBUTTONUP, centre);
    Frame();
    EXPECT_EQ(clicks, 1);

    rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, {centre.x, 5});  // on the bar above the screen: no touch
    Frame();
    rendertest::PushMouse(SDL_MOUSEBUTTONUP, centre);
    Frame();
    EXPECT_EQ(clicks, 1);

    rendertest::PushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    rendertest::PushKey(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

// Fingers come normalised, and SDL's renderer rewrites them into its frame:
// each must still land where it touches, and a touch on a bar is no touch.
TEST_F(WindowTest, FingersLandWhereTheyTouchInTheLetterboxedWindow) {
    auto finger = [](Uint32 type, SDL_FingerID id, float wx, float wy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = wx / kWinW;
        e.tfinger.y = wy / kWinH;
        rendertest::PushEvent(e);
    };
    // The X server may move the mouse into the window meanwhile: only the fingers count here.
    auto fingers = [] {
        std::vector<PointerEvent> out;
        for (const PointerEvent& e : Input::pointerEvents())
            if (e.pointerId != 0) out.push_back(e);
        return out;
    };
    struct Case {
        float screenX, screenY;
    } cases[] = {{540, 960}, {270, 1460}, {1000, 100}, {40, 1900}};
    for (const Case& c : cases) {
        const SDL_Point at = ToWindow(c.screenX, c.screenY);
        finger(SDL_FINGERDOWN, 7, static_cast<float>(at.x), static_cast<float>(at.y));
        Frame();
        ASSERT_EQ(fingers().size(), 1u) << c.screenX << "," << c.screenY;
        const PointerEvent down = fingers().front();
        EXPECT_EQ(down.kind, PointerEvent::Kind::Down);
        EXPECT_NEAR(down.position.x, c.screenX, 2.5f);
        EXPECT_NEAR(down.position.y, c.screenY, 2.5f);
        finger(SDL_FINGERUP, 7, static_cast<float>(at.x), static_cast<float>(at.y));
        Frame();
    }
    // On the bar above the screen: not a touch, and neither is its release.
    finger(SDL_FINGERDOWN, 8, 270, 8);
    finger(SDL_FINGERUP, 8, 270, 8);
    Frame();
    EXPECT_TRUE(fingers().empty());
    // A press and release of one finger within a frame: down this frame, up the next.
    const SDL_Point mid = ToWindow(540, 960);
    finger(SDL_FINGERDOWN, 9, static_cast<float>(mid.x), static_cast<float>(mid.y));
    finger(SDL_FINGERUP, 9, static_cast<float>(mid.x), static_cast<float>(mid.y));
    Frame();
    ASSERT_EQ(fingers().size(), 1u);
    EXPECT_EQ(fingers().front().kind, PointerEvent::Kind::Down);
    Frame();
    ASSERT_EQ(fingers().size(), 1u);
    EXPECT_EQ(fingers().front().kind, PointerEvent::Kind::Up);
    // The mouse, as SDL hands over a real click (in the renderer's frame pixels): a quick click too.
    for (const Case& c : cases) {
        ASSERT_TRUE(WindowRunner::PushPointer({c.screenX, c.screenY}, true));
        ASSERT_TRUE(WindowRunner::PushPointer({c.screenX, c.screenY}, false));
        Frame();
        auto find = [](PointerEvent::Kind kind) {
            for (const PointerEvent& e : Input::pointerEvents())
                if (e.kind == kind) return std::optional<PointerEvent>(e);
            return std::optional<PointerEvent>();
        };
        const auto down = find(PointerEvent::Kind::Down);
        ASSERT_TRUE(down);
        EXPECT_FALSE(find(PointerEvent::Kind::Up)) << "released the next frame";
        EXPECT_NEAR(down->position.x, c.screenX, 2.5f);
        EXPECT_NEAR(down->position.y, c.screenY, 2.5f);
        Frame();
        EXPECT_TRUE(find(PointerEvent::Kind::Up));
    }
}

// What a desktop player does to the window is what a phone does to the app:
// switching away or minimising loses the focus, coming back regains it.
TEST_F(WindowTest, TheWindowsFocusAndMinimisingAreTheApplicationsFocus) {
    std::vector<bool> seen;
    const int listener = Application::AddFocusListener([&](bool focused) { seen.push_back(focused); });
    auto push = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = WindowRunner::windowId();
        rendertest::PushEvent(e);
    };
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                        SDL_WINDOWEVENT_RESTORED}) {
        push(event);
        Frame();
    }
    Application::RemoveFocusListener(listener);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(WindowTest, TheConsoleShowsTheOptionsAndMouseAndKeysChangeThem) {
    OptionsRegistry::Register(&options);
    std::vector<std::string> changed;
    OptionsRegistry::AddChangeListener([&](std::string_view p) { changed.emplace_back(p); });
    Frame();
    ASSERT_NE(WindowRunner::consolePanel(), nullptr);
    float x0, y0, x1, y1;
    EXPECT_FALSE(WindowRunner::consolePanel()->WidgetRect("Flag", &x0, &y0, &x1, &y1)) << "not drawn before it starts";

    DebugConsole::Start();
    WindowRunner::consolePanel()->SetCollapsed(false);
    Frame();
    // The panel's coordinates are the frame's, origin top-left.
    auto click = [&](const char* name) {
        ASSERT_TRUE(WindowRunner::consolePanel()->WidgetRect(name, &x0, &y0, &x1, &y1)) << name;
        const SDL_Point at = ToWindow((x0 + x1) * 0.5f, 1920 - (y0 + y1) * 0.5f);
        rendertest::PushMouse(SDL_MOUSEMOTION, at);
        Frame();
        rendertest::PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        rendertest::PushMouse(SDL_MOUSEBUTTONUP, at);
        Frame();
    };
    click("Flag");
    EXPECT_TRUE(options.flag);
    EXPECT_EQ(changed, std::vector<std::string>{"Flag"});

    click("Level");
    rendertest::PushText("3");
    Frame();
    EXPECT_EQ(options.level, 0) << "written only when Enter confirms it";
    rendertest::PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frame();
    rendertest::PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Frame();
    EXPECT_EQ(options.level, 3);
    EXPECT_FALSE(Input::GetKey("return")) << "the console's keys stay out of the game";
    EXPECT_EQ(changed.back(), "Level");
}

}  // namespace
