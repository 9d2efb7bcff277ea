/*
 * Checks how scenes replace one another: by name or build index, in the background with activation
 * held back, from inside Update, with objects that outlive the switch, and after a file has
 * changed on disk. Scene One holds object "a" and scene Two object "b", so looking up either name
 * tells which scene is live. Frames are stepped by hand, so the tests can say in which frame a
 * switch happens.
 */
#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using namespace platform;
using enginetest::EngineTest;
using enginetest::Probe;
using enginetest::TempFolder;

namespace {

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::Register();
        folder.Write("One.json", R"({"objects": [{"name": "a", "id": "a", "components": [{"type": "Probe"}]}]})");
        folder.Write("Two.json", R"({"objects": [{"name": "b", "components": [{"type": "Probe", "count": 2}]}]})");
        // The order in this list gives the build index: One is 0, Two is 1.
        folder.Write("scenes.json", R"({"scenes": [{"name": "One", "path": "One.json"}, {"name": "Two", "path": "Two.json"}]})");
        std::string error;
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
        // scene list.
        ASSERT_TRUE(SceneManager::LoadSceneList(folder.path(), &error)) << error;
    }
    void TearDown() override {
        // The listeners capture locals of the test body by reference, and those are gone by now.
        // They are removed before the base tear-down so that nothing in it can call them.
        for (int id : listeners) SceneManager::RemoveListener(id);
        EngineTest::TearDown();
    }
    TempFolder folder;
    std::vector<int> listeners;
};

/// Keeps counting frames in a routine; the survivor of scene switches.
class Keeper : public Component {
public:
    int ticks = 0;
    std::string sceneAfterLoad;
    Routine Tick() {
        for (;;) {
            // Counts before it waits, so the first tick falls in the StartCoroutine call itself
            // and not a frame later.
            ++ticks;
            co_await NextFrame();
        }
    }
    // The operation is taken by value, so the coroutine's frame shares ownership of it for as long
    // as it waits.
    Routine AwaitLoad(std::shared_ptr<AsyncOperation> op) {
        co_await WaitForOperation(op);
        sceneAfterLoad = SceneManager::GetActiveScene()->name();
    }
};

TEST_F(SceneManagerTest, LoadsByNameAndBuildIndex) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::GetBuildIndex("Two"), 1);
    EXPECT_EQ(SceneManager::GetBuildIndex("Three"), -1);

    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Scene* one = SceneManager::GetActiveScene();
    EXPECT_EQ(one->name(), "One");
    EXPECT_EQ(one->buildIndex(), 0);
    ASSERT_NE(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Probe>()->awakes, 1);

    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b")->GetComponent<Probe>()->count, 2);

    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Three"));
    // Index 7 lies past the two listed scenes; like the unknown name, it fails and leaves Two
    // active.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_TRUE(log.Contains("'Three' is not in the scene list"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    std::vector<std::string> loaded;
    listeners.push_back(SceneManager::AddSceneLoaded([&](Scene& s) {
        GameObject* b = GameObject::Find("b");
        // Records whether b's Probe had been woken when the listener ran, which pins the order:
        // new objects awake first, then the loaded event.
        loaded.push_back(s.name() + (b && b->GetComponent<Probe>()->awakes == 1 ? " awake" : " asleep"));
    }));
    auto op = SceneManager::LoadSceneAsync("Two");
    // Cleared before a frame runs, because an operation left alone could activate in the very next
    // one.
    op->allowSceneActivation = false;
    int completions = 0;
    // A failure adds 100, so a final total of 1 means exactly one call, and a successful one.
    op->OnCompleted([&](AsyncOperation& o) { completions += o.failed() ? 100 : 1; });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);

    Frames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // Waiting longer must not let the load through: progress stays at 0.9 and One stays fully in
    // place.
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    EXPECT_NE(GameObject::Find("a"), nullptr);
    EXPECT_TRUE(loaded.empty());

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Two awake"}));
    // Extra frames give a second completion call the chance to show up in the count.
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, SceneSwitchKeepsDontDestroyOnLoadSurvivors) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Probe* a = GameObject::Find("a")->GetComponent<Probe>();
    Handle<Probe> aHandle(a);

    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(keeper->transform());
    auto* keptProbe = child->AddComponent<Probe>();
    keptProbe->buddy = a;  // into the scene that goes away
    auto* k = keeper->AddComponent<Keeper>();
    // The routine runs on the keeper, so it can only go on after the switch if its owner survives.
    k->StartCoroutine(k->Tick());
    {
        LogCapture log;
        DontDestroyOnLoad(child);  // only roots are kept: keeps the whole tree
        EXPECT_TRUE(log.Contains("only works on root objects"));
    }
    std::vector<std::string> unloaded;
    listeners.push_back(SceneManager::AddSceneUnloaded([&](Scene& s) { unloaded.push_back(s.name()); }));

    Frames(2);
    auto op = SceneManager::LoadSceneAsync("Two");
    // Also started on the survivor; a routine owned by an object of scene One would go away with
    // it before the wait ended.
    k->StartCoroutine(k->AwaitLoad(op));
    Frames(3);

    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"One"}));
    EXPECT_FALSE(aHandle) << "objects of the old scene are destroyed";
    EXPECT_FALSE(keptProbe->buddy) << "a survivor's reference into the old scene reads null";
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(keeper->scene(), World::Get().dontDestroyScene());
    EXPECT_EQ(child->transform()->parent(), keeper->transform());
    EXPECT_EQ(keptProbe->awakes, 1);
    EXPECT_EQ(keptProbe->destroys, 0);
    // One tick at StartCoroutine, two from Frames(2) and three from Frames(3) make 6, so no frame
    // was lost during the switch.
    EXPECT_EQ(k->ticks, 6) << "the survivor's routine goes on through the switch";
    EXPECT_EQ(k->sceneAfterLoad, "Two");

    // Being kept is not used up by one switch: the keeper has to live through a second one too.
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
}

TEST_F(SceneManagerTest, LoadAskedForDuringUpdateHappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    struct Loader : Component {
        std::vector<std::string>* notes = nullptr;
        void Update() override {
            // Called in the middle of a frame, the load is only noted. The active scene is still
            // One on the next line and in LateUpdate, and the switch comes after that.
            SceneManager::LoadScene("Two");
            notes->push_back("update in " + SceneManager::GetActiveScene()->name());
        }
        void LateUpdate() override { notes->push_back("late in " + SceneManager::GetActiveScene()->name()); }
        void OnDestroy() override { notes->push_back("destroyed"); }
    };
    std::vector<std::string> notes;
    // The loader is created while One is active and goes away with it, which is why "destroyed" is
    // the last note and Update does not run a second time.
    GameObject::Create("loader")->AddComponent<Loader>()->notes = &notes;
    Frames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"update in One", "late in One", "destroyed"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(SceneManagerTest, SceneLoadedAgainIsReadAgainSoAChangedFileIsSeen) {
    // Each load reads the file; only an unchanged file reuses the last parse.
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    ASSERT_NE(GameObject::Find("a"), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    ASSERT_NE(GameObject::Find("a"), nullptr);
    // A count of 1 shows a newly built object; the earlier one woken again would read 2.
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Probe>()->awakes, 1);

    folder.Write("One.json", R"({"objects": [{"name": "c", "components": [{"type": "Probe"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("c"), nullptr);

    // Cut off in the middle of the array. The load must fail and leave object c from the load
    // before in place.
    folder.Write("One.json", R"({"objects": [)");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("One"));  // a broken file is an error, never the last good parse
    EXPECT_NE(GameObject::Find("c"), nullptr);
    EXPECT_TRUE(log.Contains("One.json"));
}

}  // namespace
