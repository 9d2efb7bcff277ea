/*
 * Builds a level when the game scene loads and keeps its display, clock and camera in step while
 * it runs. Awake registers the level with the game state; Start then connects the screens, shows
 * the in-game one, places map and character and starts the timer. Update refreshes what follows
 * the record, the screen size and the open menus. The level index lives in the player record, so
 * skipping or restarting a level is a change of the record, or none, followed by a scene reload.
 * Most scene references may be unset and are checked where they are used.
 */
#include "game/play/GameManager.h"

#include <cmath>
#include <string>

#include "game/play/CoinCounter.h"
#include "game/play/LevelProgress.h"
#include "game/play/LevelServices.h"
#include "game/play/Map.h"
#include "game/play/PlayTexts.h"
#include "game/play/Player.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/MainPageUI.h"
#include "game/screens/SettingUI.h"
#include "game/screens/ToastUI.h"
#include "game/screens/UI.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "game/state/UserData.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// Where every map copy is placed.
const platform::Vector3 kMapPosition{0, 0, 3.75f};
}  // namespace

void GameManager::Awake() {
    GameSet& state = GameSet::instance();
    // GoalCelebration finds the level through this pointer, so it is set in Awake, ahead of Start.
    state.gameManager = this;
    state.SetGameConfig();
}

void GameManager::ConnectScreens() {
    // The screens sit below level play: they get what they call from here.
    platform::Handle<GameManager> self(this);
    // The fields are plain UI pointers, so the cast yields null for an unset field or another kind
    // of screen, and that connection is skipped. The callbacks hold a handle and do nothing once
    // the level is gone.
    if (auto* page = dynamic_cast<MainPageUI*>(mainPageUI))
        page->Connect([self] { if (GameManager* gm = self.get()) gm->StartGame(); }, settingUI, storeUI);
    // SetBGMState takes no value but rereads the record, so the settings screen has to store the
    // new switch before it calls this.
    if (auto* settings = dynamic_cast<SettingUI*>(settingUI))
        settings->onSoundSwitched = [self] { if (GameManager* gm = self.get()) gm->SetBGMState(); };
    if (auto* result = dynamic_cast<GameOverUI*>(gameOverUI)) result->controls = AllKeyTrans;
}

void GameManager::Start() {
    ConnectScreens();
    // The display starts from the record's total, so coins of earlier levels count as already
    // shown.
    shownCoins = LevelServices::Record()->coinCount;
    // HideAllUI hides the in-game screen as well, so showing it has to come second.
    HideAllUI();
    if (gameUI) gameUI->ShowUI();
    SetBGMState();
    PlaceLevel();
    // Read after PlaceLevel, which may have wrapped the index in the record. The label counts from
    // 1: index 0 shows as 1.
    const int levelIndex = LevelServices::Record()->levelIndex;
    if (LevelText) LevelText->text = std::to_string(levelIndex + 1);
    levelStartTime = static_cast<float>(platform::Time::time());
}

void GameManager::PlaceLevel() {
    const Matter* matter = LevelServices::Config();
    UserData& record = *LevelServices::Record();
    const int count = matter ? static_cast<int>(matter->AllMapName.size()) : 0;
    // Has to come before the wrap and the subscript, since an empty list has no valid index. The
    // map then stays null, which Tips and GoalCelebration check for.
    if (count == 0) {
        platform::Log::Error("GameManager: the configuration lists no level maps; no level to start");
        return;
    }
    if (record.levelIndex < 0 || record.levelIndex >= count) {
        const int wrapped = LevelProgress::Wrap(record.levelIndex, count);
        platform::Log::Warningf("GameManager: level index {} is outside the {} levels; playing index {}",
                                record.levelIndex, count, wrapped);
        // Written back to the record, so the level label, the celebration text and the next skip
        // all start from the index really played.
        record.levelIndex = wrapped;
    }
    const std::string& name = matter->AllMapName[static_cast<std::size_t>(record.levelIndex)];
    Map* tpl = ResourceManager::Instance()->LoadPrefabSync<Map>(name);
    if (!tpl) {
        platform::Log::Errorf("GameManager: no level map '{}' (a template with a Map) in the resource package", name);
        return;
    }
    map = platform::Instantiate(tpl);
    map->transform()->set_position(kMapPosition);
    // A map without a start position leaves the character where the scene put it.
    if (player && map->PlayerPos) player->transform()->set_position(map->PlayerPos->position());
}

void GameManager::Update() {
    const bool showUI = LevelServices::Record()->switchUI;
    // The alpha is overwritten each frame, so a fade of these images by other code would not last.
    for (platform::Image* image : ALlMa) {
        if (image) image->color.a = showUI ? 1.0f : 0.0f;
    }
    if (TimeText) TimeText->text = FormatTime(TimeSinceStart());
    AdjustCameraSize();
    HoldTimeUnderMenus();
}

void GameManager::HoldTimeUnderMenus() {
    // A screen counts as open only while its whole parent chain is active; unset screens count as
    // closed.
    bool menuOpen = false;
    for (UI* screen : {mainPageUI, settingUI, storeUI})
        menuOpen = menuOpen || (screen && screen->gameObject()->activeInHierarchy());
    // Acts only when a menu opens or closes. Moving straight from the main page to the settings
    // within a frame changes nothing, and a time scale set elsewhere is not overwritten every
    // frame.
    if (menuOpen == heldByMenu_) return;
    heldByMenu_ = menuOpen;
    // From the next frame on: this frame's time was dealt out already.
    platform::Time::set_timeScale(menuOpen ? 0.0f : 1.0f);
}

void GameManager::OnDestroy() {
    // A level left with a menu open (the debug option's level switch) hands on a running clock.
    if (heldByMenu_) platform::Time::set_timeScale(1.0f);
}

// For 720x1280: 1080 / 720 = 1.5, times 4.5 = 6.75, times 1280 / 1920 = 4.5. The width is a
// divisor and must be above 0, which AdjustCameraSize checks first.
float GameManager::CameraSizeFor(float width, float height) {
    float size = 1080.0f / width;
    size = size * 4.5f;
    return size * (height / 1920.0f);
}

void GameManager::AdjustCameraSize() {
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    // A minimised window reports 0: keep the last size rather than divide by it.
    if (!ca || w <= 0 || h <= 0) return;
    ca->orthographicSize = CameraSizeFor(static_cast<float>(w), static_cast<float>(h));
}

std::string GameManager::FormatTime(float timeInSeconds) {
    // Both parts are rounded down: 125.7 / 60 = 2.095 gives 2, and the remainder 5.7 gives 5.
    // Minutes do not roll over into hours, so 3725 gives 62 and 5.
    const auto minutes = static_cast<std::int32_t>(std::floor(timeInSeconds / 60.0f));
    const auto seconds = static_cast<std::int32_t>(std::floor(std::fmod(timeInSeconds, 60.0f)));
    return fmt::format(fmt::runtime(PlayTexts::kTimerFormat), minutes, seconds);
}

float GameManager::TimeSinceStart() const { return static_cast<float>(platform::Time::time()) - levelStartTime; }

void GameManager::StartGame() {
    HideAllUI();
    if (gameUI) gameUI->ShowUI();
}

void GameManager::SetBGMState() {
    // Used both at level start and after each switch in the settings. Icon and music are checked
    // separately, so a scene may have one without the other.
    if (LevelServices::Record()->setData.soundOn) {
        if (AudioIma) AudioIma->sprite = OpenAudioSpr;
        if (BGM) BGM->Play();
    } else {
        if (AudioIma) AudioIma->sprite = CloseAudioSpr;
        if (BGM) BGM->Stop();
    }
}

void GameManager::JumpGame() { LevelProgress::AdvanceAndReload(); }

void GameManager::ResetGame() { platform::SceneManager::LoadScene(ScreenTexts::kGameSceneIndex); }

void GameManager::Tips() {
    // The map is null when PlaceLevel found no level list or no template; there are no hints to
    // show then.
    if (!map) return;
    for (platform::Transform* tip : map->Tips) {
        if (tip) tip->gameObject()->SetActive(true);
    }
}

void GameManager::ShowToast(std::string msg) {
    const Matter* matter = LevelServices::Config();
    // The toast's template name comes from the configuration; without one the message is dropped
    // silently, while a name that loads nothing is logged.
    if (!matter) return;
    ToastUI* tpl = ResourceManager::Instance()->LoadPrefabSync<ToastUI>(matter->toastUIName);
    if (!tpl) {
        platform::Log::Errorf("GameManager: no toast template '{}' in the resource package", matter->toastUIName);
        return;
    }
    UI* toast = platform::Instantiate(tpl, TopUINode, false);
    toast->ShowUI(std::move(msg));
}

void GameManager::Info() { kit::ZBSDKManager::Instance()->OpenPrivacy(); }

void GameManager::OnGameEnd() {
    platform::Log::Info(std::string(PlayTexts::kPlayTimeLog) + FormatTime(TimeSinceStart()));
}

void GameManager::HideAllUI() {
    for (UI* screen : {mainPageUI, gameUI, settingUI, storeUI, gameOverUI}) {
        if (screen) screen->HideUI();
    }
}

void GameManager::CleanNode(platform::Transform* node) {
    if (!node) return;
    // Between frames Destroy is at once and the child list shrinks: walk a copy.
    std::vector<platform::Handle<platform::GameObject>> children;
    // Holds handles rather than pointers: a child that disappears while the others are being
    // destroyed comes back as null and is skipped.
    for (platform::Transform* child : node->children()) children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (platform::GameObject* go = child.get()) platform::Destroy(go);
}

// The strings are the names that fields and methods are looked up by, so a renamed member must
// keep its string or the data that uses it must change too. Run-time state such as the map copy,
// the input flags and the shown coins is left out.
void GameManager::Register() {
    platform::ComponentRegistry::Get()
        .Register<GameManager>("GameManager")
        .Field("mainPageUI", &GameManager::mainPageUI)
        .Field("gameUI", &GameManager::gameUI)
        .Field("settingUI", &GameManager::settingUI)
        .Field("storeUI", &GameManager::storeUI)
        .Field("gameOverUI", &GameManager::gameOverUI)
        .Field("BGM", &GameManager::BGM)
        .Field("CashNode", &GameManager::CashNode)
        .Field("CashLab", &GameManager::CashLab)
        .Field("player", &GameManager::player)
        .Field("IsVictor", &GameManager::IsVictor)
        .Field("AllKeyTrans", &GameManager::AllKeyTrans)
        .Field("ca", &GameManager::ca)
        .Field("TopUINode", &GameManager::TopUINode)
        .Field("LevelText", &GameManager::LevelText)
        .Field("TimeText", &GameManager::TimeText)
        .Field("AllCa", &GameManager::AllCa)
        .Field("ALlMa", &GameManager::ALlMa)
        .Field("OpenAudioSpr", &GameManager::OpenAudioSpr)
        .Field("CloseAudioSpr", &GameManager::CloseAudioSpr)
        .Field("AudioIma", &GameManager::AudioIma)
        .Method("StartGame", &GameManager::StartGame)
        .Method("SetBGMState", &GameManager::SetBGMState)
        .Method("JumpGame", &GameManager::JumpGame)
        .Method("ResetGame", &GameManager::ResetGame)
        .Method("Tips", &GameManager::Tips)
        .Method("Info", &GameManager::Info)
        .Method("OnGameEnd", &GameManager::OnGameEnd)
        .Method("HideAllUI", &GameManager::HideAllUI)
        .Method("CanUpDateCoin", &GameManager::CanUpDateCoin);
}

void GameManager::CanUpDateCoin() { CoinCounter::CanUpDateCoin(this, shownCoins, CashLab); }

// Takes positions in the units CoinPickup's ScreenToCanvas returns, not in pixels. TopUINode
// becomes the parent of the copies, and CoinPickup makes sure it is set before calling.
void GameManager::FlyObj(platform::Transform* what, std::int32_t value, platform::Vector3 startPos,
                         platform::Vector3 endPos, std::function<void()> call) {
    CoinCounter::FlyObj(this, TopUINode, what, value, startPos, endPos, std::move(call));
}

}  // namespace game
