/*
 * Builds scenes from JSON and checks what comes out: field values, references between objects, the
 * parent and child tree, and the error text for bad data. Set-up registers Probe, the component
 * whose fields the JSON fills, and each test gets a folder for its files. Scenes are loaded
 * through SceneManager, either from inline JSON or through a scenes.json list that maps names to
 * files. Failures are read from the captured log and from the operation's error, and the scene
 * loaded before must survive them.
 */
#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"

using namespace platform;
using enginetest::EngineTest;
using enginetest::Near;
using enginetest::Probe;
using enginetest::TempFolder;

namespace {

class SceneDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::Register();
    }
    TempFolder folder;
};

TEST_F(SceneDataTest, DataSetsEveryKindOfField) {
    // Door refers to the id "knob" before the object with that id appears in the text, so
    // references can only be resolved once the tree has been read. Vectors come both as arrays and
    // as objects with some axes left out.
    auto op = SceneManager::LoadSceneAsync("Inline", nlohmann::json::parse(R"({"objects": [
      {"name": "Door", "id": "door", "tag": "Finish", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": {"y": 2},
       "components": [{"type": "Probe", "count": 4, "speed": 2.5, "label": "open", "offset": {"x": 1, "z": 3},
                       "tint": "#FF000080", "steps": [3, 2, 1], "target": {"ref": "knob"},
                       "anchor": {"ref": "knob", "component": "Transform"}, "buddy": {"ref": "knob"}}],
       "children": [{"name": "Knob", "id": "knob", "active": false, "position": [0, 1, 0],
                     "components": [{"type": "Probe", "enabled": false, "target": null}]}]}]})"));
    Frames(1);
    ASSERT_TRUE(op->isDone() && !op->failed()) << op->error();
    GameObject* door = GameObject::Find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag(), "Finish");
    EXPECT_EQ(door->layer(), 5);
    EXPECT_TRUE(Near(door->transform()->position(), {1, 2, 3}));
    EXPECT_TRUE(Near(door->transform()->localEulerAngles(), {0, 90, 0}));
    // The data gives only y, so x and z keep the default scale of 1; the offset below has no y,
    // and that axis reads 0.
    EXPECT_TRUE(Near(door->transform()->localScale(), {1, 2, 1}));

    auto* p = door->GetComponent<Probe>();
    GameObject* knob = door->transform()->Find("Knob")->gameObject();
    EXPECT_EQ(p->count, 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "open");
    EXPECT_TRUE(Near(p->offset, {1, 0, 3}));
    EXPECT_NEAR(p->tint.r, 1.0f, 1e-6);
    // The last two hex digits of the tint are alpha: 80 hex is 128, so 128 / 255.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->steps, (std::vector<int>{3, 2, 1}));
    // The same id gives three results: the object itself, the component named in the reference,
    // and, with no name given, the component that matches the field's type.
    EXPECT_EQ(p->target, knob);
    EXPECT_EQ(p->anchor, knob->transform());
    EXPECT_EQ(p->buddy.get(), knob->GetComponent<Probe>());

    EXPECT_FALSE(knob->activeSelf());
    EXPECT_FALSE(knob->GetComponent<Probe>()->enabled());
    // Knob is inactive from the start, so its Probe exists and has its fields set but has not been
    // woken.
    EXPECT_EQ(knob->GetComponent<Probe>()->awakes, 0);
    // Knob's local (0, 1, 0) is doubled by Door's y scale to (0, 2, 0), left as it is by the turn
    // about y, and moved by (1, 2, 3) to (1, 4, 3).
    EXPECT_TRUE(Near(knob->transform()->position(), {1, 4, 3}));
}

// One broken Bad.json. The expected fragments are searched for one by one, so the wording between
// them is free to change.
struct BadCase {
    const char* name;
    const char* text;  // nullptr: the file is missing
    std::vector<std::string> expected;  // in the logged error and the operation's error
};

// Every failure names the file, and the object (path from its root) where there is one.
TEST_F(SceneDataTest, BadDataGivesAClearErrorAndTheCurrentSceneStays) {
    // A child is named by a slash path, 'Door/Knob'; a reference that cannot be resolved is named
    // by object and field with a dot, 'Door.target'.
    const std::vector<BadCase> cases = {
        {"malformed JSON", R"({"objects": [{"name": "Door",, }]})", {"Bad.json: not valid JSON", "line 1"}},
        {"not a scene", R"({"objects": 3})", {"Bad.json", "expected { \"objects\""}},
        {"unknown component", R"({"objects": [{"name": "Door", "components": [{"type": "Nope"}]}]})",
         {"Bad.json: object 'Door'", "unknown component type 'Nope'"}},
        {"component without type", R"({"objects": [{"name": "Door", "components": [{"count": 1}]}]})",
         {"object 'Door'", "needs a \"type\""}},
        {"unknown field", R"({"objects": [{"name": "Door", "components": [{"type": "Probe", "speeed": 1}]}]})",
         {"object 'Door'", "unknown field 'speeed' of Probe"}},
        {"wrong field type in a child",
         R"({"objects": [{"name": "Door", "children": [{"name": "Knob", "components": [{"type": "Probe", "count": "three"}]}]}]})",
         {"Bad.json: object 'Door/Knob', field 'count'", "expected a whole number"}},
        {"wrong vector type", R"({"objects": [{"name": "Door", "position": [1, "x", 3]}]})",
         {"object 'Door', field 'position'", "expected numbers"}},
        {"dangling reference",
         R"({"objects": [{"name": "Door", "components": [{"type": "Probe", "target": {"ref": "nobody"}}]}]})",
         {"Bad.json: object 'Door.target'", "unknown id 'nobody'"}},
        {"reference to a missing component",
         R"({"objects": [{"name": "Door", "id": "d", "components": [{"type": "Probe", "buddy": {"ref": "e"}}]},
                          {"name": "Empty", "id": "e"}]})",
         {"object 'Door.buddy'", "no component of the field's type"}},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         {"object 'B'", "duplicate id 'x'"}},
        {"unknown object key", R"({"objects": [{"name": "Door", "postion": [0, 0, 0]}]})", {"object 'Door'", "unknown key 'postion'"}},
        {"missing file", nullptr, {"Bad.json: cannot open"}},
    };
    folder.Write("Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe", "count": 1}]}]})");
    folder.Write("scenes.json", R"({"scenes": [{"name": "Good", "path": "Good.json"}, {"name": "Bad", "path": "Bad.json"}]})");
    // Bad.json does not exist yet, so the list has to load without its scene files being there.
    ASSERT_TRUE(SceneManager::LoadSceneList(folder.path()));

    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        // Clears what the previous case wrote. When text is null nothing is written afterwards, so
        // the load finds no file; removing a file that is not there is no error.
        std::filesystem::remove(folder.path() + "/Bad.json");
        if (c.text) folder.Write("Bad.json", c.text);
        ASSERT_TRUE(SceneManager::LoadScene("Good"));
        // A handle reads as null once its object is destroyed, so a scene unloaded by mistake
        // shows up as a failed check and not as a dangling pointer.
        Handle<Probe> kept(GameObject::Find("Keep")->GetComponent<Probe>());
        // Taken after the reset and the good load, so that what those destroy does not count
        // against the failing loads.
        int destroyedBefore = Probe::destroyedTotal;

        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadScene("Bad"));
        // The blocking call has just failed; the same file now goes through the async path, whose
        // operation carries the error text.
        auto op = SceneManager::LoadSceneAsync("Bad");
        Frames(2);
        EXPECT_TRUE(op->isDone() && op->failed());
        for (const std::string& text : c.expected) {
            EXPECT_TRUE(log.Contains(text)) << "log lacks \"" << text << "\":\n" << log.All();
            EXPECT_NE(op->error().find(text), std::string::npos) << op->error();
        }
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Good");
        // Has to stop the test here, as the next line dereferences the handle.
        ASSERT_TRUE(kept) << "the current scene's objects stay";
        EXPECT_EQ(kept->destroys, 0);
        EXPECT_EQ(Probe::destroyedTotal, destroyedBefore) << "the half-built scene woke nothing";
        EXPECT_EQ(World::Get().loadedScenes().size(), 1u);
    }
}

TEST_F(SceneDataTest, BadSceneListIsRefusedNamingTheFile) {
    const std::vector<std::pair<const char*, const char*>> lists = {
        {"{\"scenes\": 1}", "expected {\"scenes\""},
        {"{\"scenes\": [{\"name\": \"A\"}]}", "needs a \"name\" and a \"path\""},
        {"[", "not valid JSON"},
    };
    for (auto& [text, expected] : lists) {
        SCOPED_TRACE(text);
        folder.Write("scenes.json", text);
        std::string error;
        // The reason comes back through the error argument, which has to name the file as well as
        // the fault in it.
        EXPECT_FALSE(SceneManager::LoadSceneList(folder.path(), &error));
        EXPECT_NE(error.find("scenes.json"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
