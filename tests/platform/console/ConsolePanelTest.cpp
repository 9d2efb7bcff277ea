/*
 * Checks the debug console panel by reading its rows as data and by working its widgets with
 * simulated input. Each Frame() draws the panel once, which also sets the rectangles that Click()
 * aims at, so a frame must come before the first click. Edits pass from a widget through
 * OptionsRegistry to the setter in Options, and change listeners hear of them on the way.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/console/ConsolePanel.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/OptionsContainer.h"
#include "platform/console/OptionsRegistry.h"

using namespace platform;

namespace {

// The getters and setters capture this, so the object must outlive its registration. The fixture
// resets the registry in TearDown, before its members are destroyed.
class Options : public OptionsContainer {
public:
    bool on = true;
    std::int32_t level = 4;
    float speed = 0.5f;
    std::string name = "abc";
    std::vector<OptionProperty> Properties() override {
        return {
            OptionProperty::Make<std::int32_t>("Level", [this] { return level; }, [this](std::int32_t v) { level = v; },
                                               "Numbers"),
            OptionProperty::Make<bool>("On", [this] { return on; }, [this](bool v) { on = v; }),
            OptionProperty::Make<float>("Speed", [this] { return speed; }, {}, "Numbers"),  // read-only
            OptionProperty::Make<std::string>("Name", [this] { return name; }, [this](std::string v) { name = v; },
                                              "Text"),
        };
    }
};

// A debug UI with no window: the panel's widgets driven by mouse and key state set directly.
class ConsolePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves window layout, so runs don't affect
        // each other.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1080, 1920);
        // Ties ImGui's Enter to index 13 of KeysDown, the slot Type() presses.
        io.KeyMap[ImGuiKey_Enter] = 13;
        unsigned char* px;
        int w, h;
        // Called for its side effect: it builds the font atlas, which NewFrame requires and a
        // renderer would normally trigger. The pixels go unused.
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
        OptionsRegistry::Register(&options);
        DebugConsole::Start();
        panel.SetCollapsed(false);
    }
    void TearDown() override {
        ImGui::DestroyContext();
        OptionsRegistry::Reset();
        DebugConsole::Reset();
    }
    void Frame() {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        panel.Draw();
        ImGui::Render();
    }
    // Hover, press, release on the option's widget.
    void Click(const std::string& option) {
        // ImGui compares input between frames, so hover, press and release each need one of their
        // own. If the option has no rectangle, the ASSERT leaves this helper but not the calling
        // test.
        float x0, y0, x1, y1;
        ASSERT_TRUE(panel.WidgetRect(option, &x0, &y0, &x1, &y1)) << option;
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2((x0 + x1) / 2, (y0 + y1) / 2);
        Frame();
        io.MouseDown[0] = true;
        Frame();
        io.MouseDown[0] = false;
        Frame();
    }
    // The text goes to whichever field has the focus, so click one first. Enter comes a frame
    // later, when the characters are already in the field, and is let go so that the next call
    // sees a new press.
    void Type(const char* text) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddInputCharactersUTF8(text);
        Frame();
        io.KeysDown[13] = true;
        Frame();
        io.KeysDown[13] = false;
        Frame();
    }
    Options options;
    ConsolePanel panel;
};

TEST_F(ConsolePanelTest, ListsTheDefaultCategoryFirstThenTheOthersInOrder) {
    // Options lists Level before On, yet On comes first here because it has no category.
    const auto rows = ConsolePanel::Rows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expect {
        const char* name;
        const char* category;
        const char* value;
        bool readOnly;
    } expect[] = {{"On", "", "true", false},
                  {"Level", "Numbers", "4", false},
                  {"Speed", "Numbers", "0.5", true},
                  {"Name", "Text", "abc", false}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expect[i].name);
        EXPECT_EQ(rows[i].category, expect[i].category) << rows[i].name;
        EXPECT_EQ(rows[i].value, expect[i].value) << rows[i].name;
        EXPECT_EQ(rows[i].readOnly, expect[i].readOnly) << rows[i].name;
    }
    // With no container registered there are no rows, rather than an error.
    OptionsRegistry::Register(nullptr);
    EXPECT_TRUE(ConsolePanel::Rows().empty());
}

TEST_F(ConsolePanelTest, WidgetsWriteThroughTheRegistryAndReadOnlyOnesDoNot) {
    std::vector<std::string> changed;
    // The listener holds a reference to a local, so it must not be called after this test returns.
    OptionsRegistry::AddChangeListener([&](std::string_view p) { changed.emplace_back(p); });
    Frame();
    Click("On");
    EXPECT_FALSE(options.on);
    Click("Name");
    Type("d");  // the field keeps its text and the cursor goes to the end
    EXPECT_EQ(options.name, "abcd");
    Click("Speed");
    Type("9");
    EXPECT_FLOAT_EQ(options.speed, 0.5f);
    // One entry for each accepted edit; the typing aimed at Speed left neither a value nor a
    // notice.
    EXPECT_EQ(changed, (std::vector<std::string>{"On", "Name"}));

    DebugConsole::Reset();  // a stopped console draws nothing
    // WidgetRect answers from the latest drawing, so a frame has to pass before the old rectangle
    // is gone.
    Frame();
    float x0, y0, x1, y1;
    EXPECT_FALSE(panel.WidgetRect("On", &x0, &y0, &x1, &y1));
}

}  // namespace
