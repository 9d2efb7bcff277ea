#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"

namespace platform {
class AudioSource;
class Camera;
class CanvasGroup;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace game {

class Map;
class Player;
class UI;

/// Runs one level of the game scene: registers with the game state, starts the
/// level of the record's index (map, character, screens, music), and each frame
/// refreshes the interface switch, the timer text and the camera size. It is
/// the hub the other level parts reach: the input flags A, D, J, the character,
/// the map copy and the result screen. One per load of the game scene.
/// While the main page, settings or store is open the level's time stands still.
class GameManager : public platform::Component {
public:
    // Scene settings: the five screens.
    UI* mainPageUI = nullptr;
    UI* gameUI = nullptr;
    UI* settingUI = nullptr;
    UI* storeUI = nullptr;
    UI* gameOverUI = nullptr;
    platform::AudioSource* BGM = nullptr;
    /// The coin display's node; nothing reads it.
    platform::Transform* CashNode = nullptr;
    platform::Text* CashLab = nullptr;
    Player* player = nullptr;
    /// The map copy of the running level; set when the level starts.
    Map* map = nullptr;
    /// The result screen's view: true victory, false failure.
    bool IsVictor = false;
    /// The group of the on-screen control buttons.
    platform::Transform* AllKeyTrans = nullptr;
    platform::Camera* ca = nullptr;
    /// Parent of toast copies.
    platform::Transform* TopUINode = nullptr;
    /// Input flags: left held, right held, jump requested (cleared by the character's jump).
    bool A = false;
    bool D = false;
    bool J = false;
    platform::Text* LevelText = nullptr;
    /// May be unset: then there is no timer text.
    platform::Text* TimeText = nullptr;
    std::vector<platform::CanvasGroup*> AllCa;
    /// Images whose alpha follows the record's interface switch every frame.
    std::vector<platform::Image*> ALlMa;
    std::shared_ptr<platform::Sprite> OpenAudioSpr;
    std::shared_ptr<platform::Sprite> CloseAudioSpr;
    platform::Image* AudioIma = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Hides every screen, then shows the in-game screen.
    void StartGame();
    /// Applies the record's sound switch to the music and the music button.
    void SetBGMState();
    /// Level skip: the next level index, then a reload of the game scene.
    void JumpGame();
    /// Restart: a reload of the game scene with the same level index.
    void ResetGame();
    /// Activates the hint objects of the current map.
    void Tips();
    /// Shows `msg` on a new copy of the toast screen under TopUINode.
    void ShowToast(std::string msg);
    /// Counts the coin label up to the record's coins (see CoinCounter).
    void CanUpDateCoin();
    /// Flies copies of `what` from startPos to endPos under TopUINode (see CoinCounter).
    void FlyObj(platform::Transform* what, std::int32_t value, platform::Vector3 startPos, platform::Vector3 endPos,
                std::function<void()> call);
    /// Opens the privacy page through the kit.
    void Info();
    /// Writes the level's play time to the log.
    void OnGameEnd();
    /// Game seconds since the level started.
    float TimeSinceStart() const;
    void HideAllUI();
    /// Destroys every child of `node` (at the end of the frame).
    void CleanNode(platform::Transform* node);

    /// Orthographic size that keeps 5.0625 world units across a W x H screen:
    /// (1080 / W) * 4.5 * (H / 1920), in single precision in that order.
    /// 1080x1920 and 720x1280: 4.5; 1080x2340: 5.484375.
    static float CameraSizeFor(float width, float height);
    /// Timer text: whole minutes and the whole seconds of the remainder.
    /// 125.7 -> 2, 5; 59.99 -> 0, 59; 0 -> 0, 0.
    static std::string FormatTime(float timeInSeconds);

    static void Register();

private:
    void AdjustCameraSize();
    void PlaceLevel();
    /// Hands the main page, settings and result screens what they call on the level.
    void ConnectScreens();
    /// Stops the level's time (timer, physics, tweens, animations) while the
    /// main page, settings or store is open; the screens run in real time.
    void HoldTimeUnderMenus();

    bool heldByMenu_ = false;

    float levelStartTime = 0;
    std::int32_t shownCoins = 0;
};

}  // namespace game
