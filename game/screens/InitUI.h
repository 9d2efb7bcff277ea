#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

/// The resource check screen: starts the resource manager when created, then
/// checks the package version, downloads what the local package lacks (progress
/// on the bar and its label) and loads the game scene from the package. A
/// failed check or download is tried again from the version request after a
/// growing pause, and the player is told why and when. Once kOfflineAfterFailures
/// attempts have failed (version, manifest or download, in any mix), the check
/// goes on with a complete package already on this machine (downloaded before,
/// or built in), if there is one, tells the player, and leaves the unfinished
/// update for the next launch. A package that cannot start at all (a play mode
/// outside 0..3) is reported on the screen at once.
class InitUI : public platform::Component {
public:
    /// Progress as a percentage.
    platform::Handle<platform::Text> DownLoadBarLab;
    /// Progress as a fill from 0 to 1.
    platform::Handle<platform::Image> DownLoadBar;
    /// Where the retry notice goes; the percentage label when unset.
    platform::Handle<platform::Text> StateLab;

    /// Failed attempts after which the package on this machine is played.
    static constexpr std::int32_t kOfflineAfterFailures = 3;

    /// What LoadAllAsset does with an asset, by its kind text.
    enum class AssetKind { Sound, Template, Picture, Material, Other };

    void Awake() override;

    /// Starts one check attempt on this object and returns at once.
    void CheckAB();
    /// Label: v * 100 in the percentage format; bar fill: v. Neither clamped.
    void SetDownloadState(float v);
    /// Loads every asset of the preload tag (each counted as handled when its
    /// load ends, loaded or not) and then runs `loadDoneCall` once, if given;
    /// an empty list finishes at once.
    void LoadAllAsset(std::function<void()> loadDoneCall);

    /// Seconds before the next attempt after `failures` failed attempts (1 for
    /// the first failure): 2 ^ min(6, failures).
    /// 2, 4, 8, 16, 32, 64, 64 s
    static float RetryDelaySeconds(std::int32_t failures);
    /// The kind text of an asset path: its file name's extension as the package
    /// reads it (first dot of the file name to the next dot), without the dot;
    /// "" for a name without one. "sounds.v2/Jump.wav" -> "wav".
    static std::string KindText(std::string_view assetPath);
    static AssetKind KindOf(std::string_view kindText);

    /// "Downloading 12.3 of 50.0 MB" for bytes received and to receive.
    static std::string DownloadedText(std::uint64_t received, std::uint64_t total);

    /// Failed attempts since the screen was made (shown to the player).
    std::int32_t failedAttempts() const { return failedAttempts_; }

private:
    void OnVersion(bool ok);
    void OnDownload(bool ok);
    void AttemptFailed(const char* why);
    void RetryAfterFailure(const char* why);
    void OpenGameScene();
    platform::Routine RetryLater(float seconds);
    void ShowState(const std::string& text);
    void ShowDownloaded();

    std::int32_t failedAttempts_ = 0;
};

}  // namespace game
