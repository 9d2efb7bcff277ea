/*
 * Queues scene loads and carries each from a list entry or ready-made JSON to the active scene.
 * LoadSceneAsync puts an operation on the shared pending list. Advance, run after LateUpdate or
 * directly by LoadScene outside a frame, reads its data and hands the switch to
 * World::AtEndOfFrame. Activate then builds the objects in a staging scene, lets the World replace
 * the loaded scenes and calls the listeners. A load by name or index needs the scene list to be
 * set first.
 */
#include "platform/engine/SceneManager.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"

namespace platform {
namespace {

using nlohmann::json;

// Moves one way: ready once its data is held, activating once the switch is queued, then done. A
// buildIndex of -1 means the scene is not in the list.
class SceneLoadOperation : public AsyncOperation {
public:
    std::string name;
    std::string file;
    int buildIndex = -1;
    /// Shared with the parse cache: a scene loaded again is not parsed again.
    std::shared_ptr<const json> data;
    bool ready = false;
    bool activating = false;
    void Progress(float p) { SetProgress(p); }
    void Finish(bool ok, std::string err = {}) { Complete(ok, std::move(err)); }
};

// Both listener maps draw ids from nextId, so an id names one listener in one map. Ordered by id,
// they call listeners in the order they were added.
struct State {
    std::vector<SceneInfo> scenes;
    std::string folder;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending;
    std::map<int, std::function<void(Scene&)>> loaded, unloaded;
    int nextId = 1;

    void Advance();
    bool Activate(SceneLoadOperation& op, std::string* error);
};

State& S() {
    static State* s = new State();  // lives for the process, like the World
    return *s;
}

/// The scene slot: the scene list and callbacks stay with the scene manager,
/// so a fresh system list keeps them.
class SceneLoads : public EngineSystem {
public:
    void OnLateUpdate() override { S().Advance(); }
    void OnSceneUnloaded(Scene& s) override {
        // Iterates a copy, so a listener may add or remove listeners; one removed during the round
        // is still called in it.
        auto ls = S().unloaded;
        for (auto& [id, f] : ls) f(s);
    }
    void OnReset() override { S().pending.clear(); }
};

// Data supplied by the caller skips the disk. Otherwise folder "scenes" and file "a.json" give
// "scenes/a.json", which replaces op.file only after a successful read.
bool ReadData(SceneLoadOperation& op, const std::string& folder, std::string* error) {
    if (op.data) return true;
    std::string path = folder.empty() ? op.file : folder + "/" + op.file;
    op.data = SceneData::ReadJsonFileShared(path, error);
    if (!op.data) return false;
    op.file = path;
    return true;
}

bool State::Activate(SceneLoadOperation& op, std::string* error) {
    // Build off-line first, so bad data leaves the current scene untouched.
    Scene staging(op.name, op.file, op.buildIndex, false);
    if (!SceneData::Build(*op.data, op.file, staging, nullptr, error)) return false;
    World& w = World::Get();
    Scene* scene = w.CreateScene(op.name, op.file, op.buildIndex, false);
    w.SetActiveScene(scene);
    SceneData::Transfer(staging, *scene);
    auto ls = loaded;
    for (auto& [id, f] : ls) f(*scene);
    return true;
}

void State::Advance() {
    if (pending.empty()) return;
    // Works on a copy because failures, and switches that run at once outside a frame, erase from
    // pending inside the loop.
    auto ops = pending;
    for (auto& op : ops) {
        if (op->activating || op->IsDone()) continue;
        if (!op->ready) {
            std::string err;
            if (!ReadData(*op, folder, &err)) {
                Log::Errorf("scene '{}' cannot be loaded: {}", op->name, err);
                std::erase(pending, op);
                op->Finish(false, err);
                continue;
            }
            op->ready = true;
            op->Progress(AsyncOperation::kReadyProgress);
        }
        // Tested in the same pass as the read, so with activation allowed one Advance both reads
        // the file and queues the switch. Otherwise the operation keeps its data and is looked at
        // again in later passes.
        if (op->ready && op->allowSceneActivation) {
            op->activating = true;
            // Capturing op by value keeps the operation alive until the switch, even if its
            // requester lets go of it.
            World::Get().AtEndOfFrame([this, op] {
                // Off the list before Activate, whose listeners may request another load and so
                // enter Advance again.
                std::erase(pending, op);
                std::string err;
                if (!Activate(*op, &err)) {
                    Log::Errorf("scene '{}' cannot be loaded: {}", op->name, err);
                    op->Finish(false, err);
                    return;
                }
                op->Finish(true);
            });
        }
    }
}

// The index must be valid; LoadSceneAsync checks it. Name and path are copied, so a later
// SetSceneList does not change them in a queued load, but the folder is looked up only when the
// file is read.
std::shared_ptr<SceneLoadOperation> MakeOp(int index) {
    State& s = S();
    auto op = std::make_shared<SceneLoadOperation>();
    op->buildIndex = index;
    op->name = s.scenes[index].name;
    op->file = s.scenes[index].path;
    return op;
}

// Gives the caller an operation that is already done and failed instead of null. It does not enter
// pending.
std::shared_ptr<AsyncOperation> Failed(std::string err) {
    auto op = std::make_shared<SceneLoadOperation>();
    Log::Error(err);
    op->Finish(false, std::move(err));
    return op;
}

}  // namespace

std::unique_ptr<EngineSystem> SceneManager::MakeLoadSystem() { return std::make_unique<SceneLoads>(); }

void SceneManager::SetSceneList(std::vector<SceneInfo> scenes, std::string folder) {
    State& s = S();
    s.scenes = std::move(scenes);
    s.folder = std::move(folder);
}

bool SceneManager::LoadSceneList(const std::string& folder, std::string* error) {
    json doc;
    std::string path = folder + "/scenes.json";
    if (!SceneData::ReadJsonFile(path, &doc, error)) return false;
    // Entries gather in a local list, so one bad entry leaves the current scene list as it was.
    std::vector<SceneInfo> list;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        if (error) *error = path + ": expected {\"scenes\": [...]}";
        return false;
    }
    for (auto& e : doc["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("path") || !e["path"].is_string()) {
            if (error) *error = path + ": each scene needs a \"name\" and a \"path\"";
            return false;
        }
        list.push_back({e["name"].get<std::string>(), e["path"].get<std::string>()});
    }
    SetSceneList(std::move(list), folder);
    return true;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().scenes.size()); }

// The pointer aims into the scene list and goes stale when SetSceneList replaces it.
const SceneInfo* SceneManager::GetSceneInfo(int buildIndex) {
    State& s = S();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.scenes.size())) return nullptr;
    return &s.scenes[buildIndex];
}

int SceneManager::GetBuildIndex(std::string_view name) {
    State& s = S();
    for (std::size_t i = 0; i < s.scenes.size(); ++i)
        if (s.scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    int i = GetBuildIndex(name);
    if (i < 0) {
        Log::Errorf("scene '{}' is not in the scene list", name);
        return false;
    }
    return LoadScene(i);
}

// During a frame, true means only that the load was queued; a bad file shows up later in the log.
// Outside a frame the load is advanced here, along with any others pending, so the result can also
// report a failed read or build.
bool SceneManager::LoadScene(int buildIndex) {
    auto op = LoadSceneAsync(buildIndex);
    if (op->IsDone() && op->failed()) return false;
    if (!World::Get().inFrame()) {
        // Outside a frame (start-up, tools, tests): load now.
        State& s = S();
        s.Advance();
        if (!op->IsDone()) s.Advance();
    }
    return !(op->IsDone() && op->failed());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = GetBuildIndex(name);
    if (i < 0) return Failed("scene '" + std::string(name) + "' is not in the scene list");
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!GetSceneInfo(buildIndex)) return Failed("no scene with build index " + std::to_string(buildIndex));
    auto op = MakeOp(buildIndex);
    S().pending.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name, json data) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name = name;
    op->file = name;
    op->buildIndex = GetBuildIndex(name);
    op->data = std::make_shared<const json>(std::move(data));
    S().pending.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
int SceneManager::sceneCount() { return static_cast<int>(World::Get().loadedScenes().size()); }

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> f) {
    State& s = S();
    int id = s.nextId++;
    s.loaded[id] = std::move(f);
    return id;
}

int SceneManager::AddSceneUnloaded(std::function<void(Scene&)> f) {
    State& s = S();
    int id = s.nextId++;
    s.unloaded[id] = std::move(f);
    return id;
}

void SceneManager::RemoveListener(int id) {
    State& s = S();
    s.loaded.erase(id);
    s.unloaded.erase(id);
}

}  // namespace platform
