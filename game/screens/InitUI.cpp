/*
 * Drives a check attempt as a chain of callbacks: CheckAB asks for the version, OnVersion starts
 * the download, OnDownload opens the game scene. A failed version or download step goes to
 * AttemptFailed, which either waits and starts again at CheckAB or plays the local package.
 * failedAttempts_ carries the count from one attempt to the next. Callbacks hold a handle to the
 * screen, not a bare pointer, because the screen can end while a request is pending. LoadAllAsset
 * stands apart from this chain.
 */
#include "game/screens/InitUI.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "game/screens/ImageFill.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/ResourceManager.h"
#include "platform/assets/AssetTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

using platform::Log;

namespace {

/// One preload call: its list, its done action and how many assets are handled.
struct PreloadJob {
    // The screen may be gone before the last asset is handled; the count and the done action go on
    // without it.
    platform::Handle<InitUI> owner;
    std::vector<platform::AssetInfo> assets;
    std::function<void()> loadDoneCall;
    std::int32_t handled = 0;

    // Has to run exactly once per asset, loaded or not, or the done action is missed. With 4
    // assets the calls show 0.25, 0.5, 0.75 and 1, and the fourth runs the action. An empty list
    // never gets here, so there is no division by zero.
    void Handle() {
        ++handled;
        const auto total = static_cast<std::int32_t>(assets.size());
        if (InitUI* screen = owner.get())
            screen->SetDownloadState(static_cast<float>(handled) / static_cast<float>(total));
        if (handled == total && loadDoneCall) loadDoneCall();
    }
};

// The package's own words for a failed check, so the log names the real cause.
std::string CauseOf(const char* why) {
    // Compares addresses, not text: it works because callers pass on these same constants. Other
    // reasons, such as a failed download, get no cause.
    if (why != ScreenTexts::kVersionCheckFailed && why != ScreenTexts::kManifestFailed) return {};
    const std::string& error = ResourceManager::Instance()->lastCheckError();
    return error.empty() ? std::string() : " (" + error + ")";
}

// The callback's shared pointer keeps the job alive until the last load has reported. The loaded
// asset itself is not kept here.
template <typename T> void LoadAs(const std::string& address, const std::shared_ptr<PreloadJob>& job) {
    ResourceManager::Instance()->LoadResAsync<T>(address, [job](std::shared_ptr<T>) { job->Handle(); });
}

}  // namespace

void InitUI::Awake() {
    ResourceManager* rm = ResourceManager::Instance();
    platform::Handle<InitUI> self(this);
    auto check = [self, rm] {
        // A package that cannot start has nothing to check; the screen says why.
        if (InitUI* screen = self.get(); screen && rm->startError().empty()) screen->CheckAB();
    };
    // Init runs once per process; a later copy of this screen goes straight on.
    if (rm->initDone()) check();
    else rm->Init(check);
    // Also reached when Init is skipped, so a later copy of this screen shows an error that is
    // already recorded.
    if (!rm->startError().empty()) ShowState(fmt::format(fmt::runtime(ScreenTexts::kCannotStartFormat), rm->startError()));
}

float InitUI::RetryDelaySeconds(std::int32_t failures) {
    // The clamp holds the result between 2 and 64, even for a count of 0 or less: 3 failures give
    // 1 << 3 = 8 s, 9 are held at 6 and give 64 s.
    const std::int32_t exponent = std::clamp(failures, 1, 6);
    return static_cast<float>(1 << exponent);
}

std::string InitUI::KindText(std::string_view assetPath) {
    std::string ext = platform::AssetTypes::ExtensionOf(assetPath);
    // The empty case has to return first, since substr(1) on an empty string throws.
    return ext.empty() ? ext : ext.substr(1);
}

InitUI::AssetKind InitUI::KindOf(std::string_view kindText) {
    // Matches are exact, so a kind text in another letter case falls through to Other.
    if (kindText == ScreenTexts::kSoundKind1 || kindText == ScreenTexts::kSoundKind2) return AssetKind::Sound;
    if (kindText == ScreenTexts::kTemplateKind) return AssetKind::Template;
    if (kindText == ScreenTexts::kPictureKind) return AssetKind::Picture;
    if (kindText == ScreenTexts::kMaterialKind) return AssetKind::Material;
    return AssetKind::Other;
}

void InitUI::CheckAB() {
    // After a failure the line already says it is checking again.
    if (failedAttempts_ == 0 && StateLab) StateLab->text = ScreenTexts::kChecking;
    platform::Handle<InitUI> self(this);
    StartCoroutine(ResourceManager::Instance()->UpdatePackageVersion([self](bool ok) {
        if (InitUI* screen = self.get()) screen->OnVersion(ok);
    }));
}

void InitUI::OnVersion(bool ok) {
    if (!ok)
        return AttemptFailed(ResourceManager::Instance()->lastCheckFailedAtManifest() ? ScreenTexts::kManifestFailed
                                                                                      : ScreenTexts::kVersionCheckFailed);
    // Removes the retry line once the version is known. On a first attempt the checking line stays
    // until byte counts replace it.
    if (failedAttempts_ > 0 && StateLab) StateLab->text.clear();
    platform::Handle<InitUI> self(this);
    StartCoroutine(ResourceManager::Instance()->Download(
        [self](bool done) {
            if (InitUI* screen = self.get()) screen->OnDownload(done);
        },
        [self](float p) {
            if (InitUI* screen = self.get()) {
                screen->SetDownloadState(p);
                screen->ShowDownloaded();
            }
        }));
}

void InitUI::OnDownload(bool ok) {
    if (!ok) return AttemptFailed(ScreenTexts::kDownloadFailed);
    OpenGameScene();
}

void InitUI::AttemptFailed(const char* why) {
    ResourceManager* rm = ResourceManager::Instance();
    // The current version is whole by construction (an update only replaces it
    // once complete), so after enough failures it is played as it is.
    const bool local = rm->package && rm->package->playable();
    // This failure is not counted yet, hence the + 1. With the limit 3, the first two failures
    // retry (1 < 3, 2 < 3) and the third goes on to the local copy. Without a playable package the
    // retries go on.
    if (failedAttempts_ + 1 < kOfflineAfterFailures || !local) return RetryAfterFailure(why);
    // RetryAfterFailure counts for itself, so this path has to count here.
    ++failedAttempts_;
    const std::string pending = rm->package->pendingVersion();
    Log::Warningf("resource check: {}{} ({} failed attempts); playing package version {} from this machine{}", why,
                  CauseOf(why), failedAttempts_, rm->package->GetPackageVersion(),
                  pending.empty() ? "" : "; the update to " + pending + " is kept for the next launch");
    // An address comparison again: only a failed version request is shown as playing offline;
    // manifest and download failures get the local copy text.
    ShowState(why == ScreenTexts::kVersionCheckFailed ? ScreenTexts::kPlayingOffline : ScreenTexts::kPlayingLocalCopy);
    rm->NotePlayingLocalCopy();
    OpenGameScene();
}

void InitUI::OpenGameScene() {
    ResourceManager* rm = ResourceManager::Instance();
    auto scene = rm->LoadScene(ScreenTexts::kGameScene);
    const std::string failed = fmt::format(fmt::runtime(ScreenTexts::kSceneLoadFailed), ScreenTexts::kGameScene);
    // No operation at all is handled here; a load that starts and then fails is handled in the
    // callback below. In that case the player sees the plain text, and the cause goes to the
    // resource manager with it.
    if (!scene) {
        rm->FailStart(failed);
        return ShowState(failed);
    }
    platform::Handle<InitUI> self(this);
    // A load that works ends this screen with its scene; one that fails must not leave the player waiting.
    scene->OnCompleted([self, failed](platform::AsyncOperation& op) {
        if (!op.failed()) return;
        ResourceManager::Instance()->FailStart(failed + " (" + op.error() + ")");
        if (InitUI* screen = self.get()) screen->ShowState(failed);
    });
}

void InitUI::RetryAfterFailure(const char* why) {
    // Counted before use: the first failure waits RetryDelaySeconds(1) = 2 s and the line names
    // attempt 2 as the next.
    ++failedAttempts_;
    const float delay = RetryDelaySeconds(failedAttempts_);
    Log::Warningf("resource check: {}{}; trying again in {} s", why, CauseOf(why), delay);
    ShowState(fmt::format(fmt::runtime(ScreenTexts::kRetryFormat), why, delay, failedAttempts_ + 1));
    StartCoroutine(RetryLater(delay));
}

platform::Routine InitUI::RetryLater(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    // CheckAB leaves the line alone after a failure, so the new text is set here.
    ShowState(ScreenTexts::kRetrying);
    CheckAB();
}

std::string InitUI::DownloadedText(std::uint64_t received, std::uint64_t total) {
    // Decimal megabytes: 12300000 bytes read as 12.3.
    constexpr double kMegabyte = 1e6;
    return fmt::format(fmt::runtime(ScreenTexts::kDownloadingFormat), static_cast<double>(received) / kMegabyte,
                       static_cast<double>(total) / kMegabyte);
}

void InitUI::ShowDownloaded() {
    // Only on a line of its own: the percentage label keeps the percentage.
    if (!StateLab) return;
    const auto [received, total] = ResourceManager::Instance()->downloadBytes();
    // With a total of 0 the line keeps its earlier text.
    if (total > 0) StateLab->text = DownloadedText(received, total);
}

void InitUI::ShowState(const std::string& text) {
    // On the fallback label the text lasts only until the next SetDownloadState writes a
    // percentage over it.
    platform::Text* label = StateLab ? StateLab.get() : DownLoadBarLab.get();
    if (label) label->text = text;
}

void InitUI::SetDownloadState(float v) {
    if (platform::Text* label = DownLoadBarLab.get())
        label->text = fmt::format(fmt::runtime(ScreenTexts::kDownloadPercentFormat), v * 100.0f);
    ImageFill::Set(DownLoadBar.get(), v);
}

void InitUI::LoadAllAsset(std::function<void()> loadDoneCall) {
    auto job = std::make_shared<PreloadJob>();
    job->owner = this;
    job->loadDoneCall = std::move(loadDoneCall);
    job->assets = ResourceManager::Instance()->LoadAllAsset();
    if (job->assets.empty()) {
        // Nothing to wait for: report completion rather than never.
        SetDownloadState(1.0f);
        if (job->loadDoneCall) job->loadDoneCall();
        return;
    }
    // The list is complete before the first load starts. Handle compares its count with the list's
    // size, so a load that ends at once cannot finish the job early.
    for (const platform::AssetInfo& asset : job->assets) {
        const std::string kind = KindText(asset.assetPath);
        switch (KindOf(kind)) {
            case AssetKind::Sound: LoadAs<platform::AudioClip>(asset.address, job); break;
            case AssetKind::Template: LoadAs<platform::GameObjectTemplate>(asset.address, job); break;
            case AssetKind::Picture: LoadAs<platform::Sprite>(asset.address, job); break;
            case AssetKind::Material: LoadAs<platform::PhysicMaterial>(asset.address, job); break;
            case AssetKind::Other:
                Log::Info(std::string(ScreenTexts::kUnknownKindLog) + kind);
                // Nothing is loaded, but it still counts; otherwise the count would stay below the
                // total and the done action would not run.
                job->Handle();
                break;
        }
    }
}

}  // namespace game
