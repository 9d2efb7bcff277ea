#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "game/play/GameManager.h"
#include "game/play/Map.h"
#include "game/screens/UI.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "game/state/UserData.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "game/screens/UI_anim_Bt.h"
#include "platform/anim/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Every control of the game scene's screens, by its path under the canvas.
const std::vector<std::pair<std::string, std::string>> kControls = {
    {"left", "GameUI/Content/AllKeyTrans/LeftButton"},
    {"right", "GameUI/Content/AllKeyTrans/RightButton"},
    {"jump", "GameUI/Content/AllKeyTrans/JumpButton"},
    {"menu", "GameUI/Content/MenuButton"},
    {"music", "GameUI/Content/MusicButton"},
    {"restart", "GameUI/Content/RestartButton"},
    {"skip", "GameUI/Content/SkipButton"},
    {"hint", "GameUI/Content/HintButton"},
    {"play", "MainPageUI/Content/StartButton"},
    {"settings", "MainPageUI/Content/SettingButton"},
    {"store", "MainPageUI/Content/StoreButton"},
    {"sound", "SettingUI/Content/AudioButton"},
    {"vibration", "SettingUI/Content/ShakeButton"},
    {"privacy", "SettingUI/Content/InfoButton"},
    {"settings close", "SettingUI/Content/CloseButton"},
    {"settings x", "SettingUI/Content/CloseX"},
    {"store close", "StoreUI/Content/CloseButton"},
    {"store x", "StoreUI/Content/CloseX"},
    {"result restart", "GameOverUI/Content/RestartButton"},
    {"result skip", "GameOverUI/Content/SkipButton"},
};

/// The game scene as it is shipped, played headless through pointer presses
/// at the controls' centres; a level whose map has hints.
class ScreenStackTest : public playtest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (HasFatalFailure()) return;
        auto matter = std::make_shared<game::Matter>(*game::GameSet::instance().matter);
        matter->AllMapName[0] = "Level09";  // a level with hints
        matter->AllMapName[1] = "Level10";
        game::GameSet::instance().matter = matter;
        StartLevel(0);
        Frames(30);
    }
    game::GameManager* Gm() { return game::GameSet::instance().gameManager.get(); }
    GameObject* Control(const std::string& name) {
        for (const auto& [n, id] : kControls)
            if (n == name) return SceneObject(id);
        return nullptr;
    }
    static GameObject* SceneObject(const std::string& path) {
        GameObject* canvas = GameObject::Find("Canvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Centre(GameObject* go, Vector2* at) {
        Rect r;
        if (!go || !go->activeInHierarchy() || !RectTransform::TryWorldRectOf(go, &r)) return false;
        *at = {r.x + r.width / 2, r.y + r.height / 2};
        return true;
    }
    /// Whether a press at the control's centre reaches it.
    bool Pressable(const std::string& name) {
        GameObject* go = Control(name);
        Vector2 at;
        return Centre(go, &at) && EventSystem::Get().HandlerAt(at) == go;
    }
    /// Presses and releases at the control's centre, then lets the screens settle.
    void Press(const std::string& name) {
        Vector2 at;
        ASSERT_TRUE(Centre(Control(name), &at)) << name;
        Input::PushPointer({PointerEvent::Kind::Down, 0, at});
        Frames(1);
        Input::PushPointer({PointerEvent::Kind::Up, 0, at});
        Frames(40);
    }
    /// The character meets a trap, as the character does it.
    void Die() {
        Gm()->IsVictor = false;
        Gm()->gameOverUI->ShowUI();
        Frames(40);
    }
    /// The open screens, bottom first, and whether the control buttons show.
    std::string State() {
        game::GameManager* gm = Gm();
        std::string s;
        for (auto [ui, name] : {std::pair<game::UI*, const char*>{gm->gameUI, "in-game"}, {gm->mainPageUI, "main page"},
                                {gm->settingUI, "settings"}, {gm->storeUI, "store"}, {gm->gameOverUI, "result"}})
            if (ui->gameObject()->activeSelf()) s += (s.empty() ? "" : " + ") + std::string(name);
        return s;
    }
    std::set<std::string> PressableControls() {
        std::set<std::string> out;
        for (const auto& [name, id] : kControls)
            if (Pressable(name)) out.insert(name);
        return out;
    }
};

// Each state a player can reach, how to reach it, and exactly which controls
// a press can reach there (the table beside the scene).
TEST_F(ScreenStackTest, EachScreenLetsThroughExactlyItsOwnControls) {
    struct Case {
        const char* state;
        std::vector<std::string> steps;  // presses; "die" meets a trap
        std::set<std::string> pressable;
    };
    const std::set<std::string> inGame = {"left", "right", "jump", "menu", "music", "restart", "skip", "hint"};
    const std::set<std::string> mainPage = {"play", "settings", "store"};
    const std::set<std::string> settings = {"sound", "vibration", "privacy", "settings close", "settings x"};
    const std::set<std::string> store = {"store close", "store x"};
    const std::set<std::string> result = {"result restart", "result skip"};
    const Case cases[] = {
        {"in-game", {}, inGame},
        {"main page", {"menu"}, mainPage},
        {"main page + settings", {"menu", "settings"}, settings},
        {"main page + store", {"menu", "store"}, store},
        {"in-game", {"menu", "play"}, inGame},
        {"main page", {"menu", "settings", "settings close"}, mainPage},
        {"main page", {"menu", "store", "store x"}, mainPage},
        {"in-game + result", {"die"}, result},
        {"main page + result", {"menu", "die"}, result},
        {"main page + settings + result", {"menu", "settings", "die"}, result},
    };
    for (const Case& c : cases) {
        std::string path;
        for (const auto& s : c.steps) path += s + " > ";
        SCOPED_TRACE(path + c.state);
        StartLevel(0);
        Frames(30);
        for (const auto& step : c.steps) {
            if (step == "die") Die();
            else Press(step);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(PressableControls(), c.pressable);
        // The control buttons are live exactly while the level is played.
        EXPECT_EQ(SceneObject("GameUI/Content/AllKeyTrans")->activeInHierarchy(), std::string(c.state) == "in-game");
    }
}

// From the level start, every sequence of presses (and a trap at any moment)
// reaches only states that offer a control leading elsewhere, and from each of
// them the player can get back to playing.
TEST_F(ScreenStackTest, NoSequenceOfPressesLeavesThePlayerStuck) {
    std::map<std::string, std::set<std::string>> leadsTo;  // state -> states one press away
    std::set<std::string> seen;
    std::vector<std::vector<std::string>> frontier = {{}};
    while (!frontier.empty()) {
        std::vector<std::vector<std::string>> next;
        for (const auto& path : frontier) {
            auto replay = [&](const std::vector<std::string>& steps) {
                StartLevel(0);
                Frames(30);
                for (const auto& s : steps) {
                    if (s == "die") Die();
                    else Press(s);
                }
            };
            replay(path);
            const std::string from = State();
            if (!seen.insert(from).second) continue;
            std::set<std::string> actions = PressableControls();
            // Walking and jumping do not change the screens; a trap can come at any time.
            for (const char* k : {"left", "right", "jump", "music", "hint", "sound", "vibration", "privacy"}) actions.erase(k);
            if (from.find("result") == std::string::npos) actions.insert("die");
            EXPECT_FALSE(actions.empty()) << "no way on from " << from;
            for (const auto& a : actions) {
                auto steps = path;
                steps.push_back(a);
                replay(steps);
                leadsTo[from].insert(State());
                next.push_back(steps);
            }
        }
        frontier = std::move(next);
    }
    EXPECT_GE(seen.size(), 6u);
    for (const auto& from : seen) {
        std::set<std::string> reach = {from}, todo = {from};
        while (!todo.empty()) {
            const std::string s = *todo.begin();
            todo.erase(todo.begin());
            for (const auto& t : leadsTo[s])
                if (reach.insert(t).second) todo.insert(t);
        }
        EXPECT_TRUE(reach.count("in-game")) << "playing cannot be reached again from " << from;
    }
}

TEST_F(ScreenStackTest, TheLevelControlsDoWhatTheySay) {
    game::UserData& record = game::GameSet::instance().userData;
    Press("restart");
    EXPECT_EQ(record.levelIndex, 0);
    EXPECT_EQ(State(), "in-game");
    Press("hint");
    for (platform::Transform* tip : Gm()->map->Tips) EXPECT_TRUE(tip->gameObject()->activeSelf());
    const bool soundWas = record.setData.soundOn;
    Press("music");
    EXPECT_NE(record.setData.soundOn, soundWas);
    EXPECT_EQ(Gm()->AudioIma->sprite, record.setData.soundOn ? Gm()->OpenAudioSpr : Gm()->CloseAudioSpr);
    // The privacy control reaches the kit's privacy page.
    const std::string savedUrl = kit::ZBStaticParams::PrivacyUrl;
    kit::ZBStaticParams::PrivacyUrl = "https://example.test/privacy";
    const std::size_t opened = Application::openedURLs().size();
    Press("menu");
    Press("settings");
    Press("privacy");
    kit::ZBStaticParams::PrivacyUrl = savedUrl;
    ASSERT_EQ(Application::openedURLs().size(), opened + 1);
    EXPECT_EQ(Application::openedURLs().back(), "https://example.test/privacy");
    Press("settings x");
    Press("play");
    Press("skip");
    EXPECT_EQ(record.levelIndex, 1);
    EXPECT_EQ(State(), "in-game");
    Die();
    Press("result restart");
    EXPECT_EQ(record.levelIndex, 1);
    Die();
    Press("result skip");
    EXPECT_EQ(record.levelIndex, 2);
}

// Every button of the scene has the press animation and makes its click (or close) sound.
TEST_F(ScreenStackTest, EveryButtonAnimatesItsPressAndSounds) {
    const std::set<std::string> sounding = {"Play", "StartGameClick", "OpenSettingClick", "OpenStoreClick", "ChangeAudioClick",
                                            "ChangeShakeClick", "InFoClick", "CloseMe"};
    int buttons = 0;
    for (Button* b : GameObject::FindObjectsOfType<Button>(true)) {
        SCOPED_TRACE(b->gameObject()->name());
        ++buttons;
        EXPECT_NE(b->GetComponent<game::UI_anim_Bt>(), nullptr);
        EXPECT_NE(b->GetComponent<Animator>(), nullptr);
        bool sound = false;
        for (const PersistentCall& c : b->onClick.persistentCalls) sound = sound || sounding.count(c.method);
        EXPECT_TRUE(sound) << "no call that plays a sound";
    }
    EXPECT_GE(buttons, 17);
}

// The main page, settings and store hold the level's time: the timer, the
// character's fall, a running tween; the screens themselves still animate.
TEST_F(ScreenStackTest, TheMenuScreensHoldTheLevelsTimeAndClosingResumesIt) {
    game::GameManager* gm = Gm();
    Transform* hero = gm->player->transform();
    Transform* map = GameObject::Create("Tweened")->transform();  // not the map: the character is under it
    hero->set_position(hero->position() + Vector3(0, 6, 0));  // falling, still in the air when the menu is up
    Tweens::Scale(map, 2.0f, 2.0f);
    Press("menu");
    const float t0 = gm->TimeSinceStart();
    const Vector3 at = hero->position(), scale = map->localScale();
    const std::string timer = gm->TimeText ? gm->TimeText->text : "";
    for (const char* step : {"settings", "settings x", "store", "store x"}) {
        SCOPED_TRACE(step);
        Press(step);
        Frames(60);
        EXPECT_FLOAT_EQ(gm->TimeSinceStart(), t0);
        EXPECT_EQ(hero->position(), at);
        EXPECT_EQ(map->localScale(), scale);
        if (gm->TimeText) {
            EXPECT_EQ(gm->TimeText->text, timer);
        }
    }
    EXPECT_EQ(gm->mainPageUI->allUI.get()->localScale(), Vector3::one()) << "the main page opened in full";
    EXPECT_FALSE(gm->storeUI->gameObject()->activeSelf()) << "the store's close animation ran to its end";
    Press("play");
    Frames(120);
    // About 160 frames ran since the press on play.
    EXPECT_GT(gm->TimeSinceStart(), t0 + 2.4f) << "the clock goes on from where it stood";
    EXPECT_LT(gm->TimeSinceStart(), t0 + 2.8f);
    EXPECT_LT(hero->position().y, at.y) << "the fall goes on";
    EXPECT_EQ(map->localScale(), Vector3(2, 2, 2)) << "the tween finished";
}

TEST_F(ScreenStackTest, TheHintControlShowsOnlyOnLevelsWithHints) {
    EXPECT_TRUE(Pressable("hint"));
    // Every level has a hint: the first one's is taken off its template here.
    game::Map* first = game::ResourceManager::Instance()->LoadPrefabSync<game::Map>(
        game::GameSet::instance().matter->AllMapName[0]);
    ASSERT_TRUE(first);
    const std::vector<platform::Transform*> tips = std::exchange(first->Tips, {});
    StartLevel(0);
    Frames(5);
    first->Tips = tips;
    EXPECT_FALSE(Control("hint")->activeSelf());
}

TEST_F(ScreenStackTest, TheCoinLabelShowsTheRecordsCoinsFromTheLevelStart) {
    game::GameSet::instance().userData.coinCount = 37;
    StartLevel(0);
    Frames(3);
    ASSERT_NE(Gm()->CashLab, nullptr);
    EXPECT_EQ(Gm()->CashLab->text, "37");
}

}  // namespace
