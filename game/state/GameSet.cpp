#include "game/state/GameSet.h"


#include <limits>

#include "game/state/PackageSettings.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/core/TimeStamp.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

namespace game {

using platform::Log;

const char* const GameSet::kSaveKey = PackageSettings::kDefaultPackageName;

namespace {
std::unique_ptr<GameSet>& Holder() {
    platform::World::Get();  // made first so it outlives the GameSet
    static std::unique_ptr<GameSet> holder;
    return holder;
}

std::string TwoDigits(std::int32_t n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace

GameSet& GameSet::instance() {
    auto& h = Holder();
    if (!h) h = std::make_unique<GameSet>();
    return *h;
}

void GameSet::DestroyInstance() { Holder().reset(); }

GameSet::GameSet() = default;

GameSet::~GameSet() {
    if (focusListener_) platform::Application::RemoveFocusListener(focusListener_);
}

bool GameSet::FlushSaves() {
    if (auto& g = Holder()) g->SaveIfChanged();
    return platform::SaveFile::Flush();
}

std::unique_ptr<platform::EngineSystem> GameSet::MakeSaveSystem() {
    struct SaveAtFrameEnd : platform::EngineSystem {
        void OnFrameEnd() override {
            if (auto& g = Holder()) g->SaveIfChanged();
        }
    };
    return std::make_unique<SaveAtFrameEnd>();
}

bool GameSet::SetGameConfig() {
    if (configured) return configOk_;
    configured = true;  // before any step: a failed step is not tried again
    bool ok = true;

    platform::Application::set_targetFrameRate(60);

    matter = Matter::LoadBuiltin();
    if (!matter) {
        Log::Error("Start-up: the configuration asset could not be loaded; running with an empty configuration");
        matter = std::make_shared<Matter>();
        ok = false;
    }
    if (matter->isDebug) platform::DebugConsole::Start();

    if (platform::SaveFile::KeyExists(kSaveKey)) {
        Log::Info(kFoundRecordLog);
        auto stored = platform::SaveFile::Load(kSaveKey);
        std::string why = "it could not be read";
        std::optional<UserData> record = stored ? UserData::FromJson(*stored, &why) : std::nullopt;
        if (record) {
            userData = *record;
        } else {
            Log::Errorf("Start-up: the stored player record is not a record ({}); starting a new one", why);
            if (stored && !KeepAside(*stored)) ok = false;
            userData = UserData{};
        }
    } else {
        Log::Info(kNewRecordLog);
        userData = UserData{};
        userData.setData = SetData{};
    }
    recordLoaded_ = true;
    // A phone may end an app in the background without a word: the record is on disk before.
    if (!focusListener_)
        focusListener_ = platform::Application::AddFocusListener([](bool focused) {
            if (focused) return;
            FlushSaves();
            platform::PlayerPrefs::Flush();
        });

    if (!SaveUserData()) ok = false;
    configOk_ = ok;
    if (!ok) Log::Error("Start-up configuration finished with errors (see above)");
    return ok;
}

bool GameSet::KeepAside(const nlohmann::json& value) {
    std::string key = std::string(kSaveKey) + ".wrong-type-" + platform::LocalTimeStamp();
    for (int n = 2; platform::SaveFile::KeyExists(key); ++n)
        key = std::string(kSaveKey) + ".wrong-type-" + platform::LocalTimeStamp() + "-" + std::to_string(n);
    if (platform::SaveFile::Save(key, value)) {
        Log::Warningf("Start-up: the old value is kept under '{}' in the save file", key);
        return true;
    }
    // Never overwrite what could not be kept: the record stays unsaved this run.
    Log::Error("Start-up: the old value could not be kept aside; the player record will not be saved this run");
    saveBlocked_ = true;
    return false;
}

bool GameSet::SaveUserData() {
    if (!recordLoaded_) {
        Log::Warning("Player record not saved: the stored record has not been read yet");
        return false;
    }
    if (saveBlocked_) return false;
    if (!platform::SaveFile::Save(kSaveKey, userData.ToJson())) {
        retryAt_ = platform::Time::realtimeSinceStartup() + kSaveRetrySeconds;
        return false;
    }
    lastSaved_ = userData;
    return true;
}

void GameSet::SaveIfChanged() {
    if (!recordLoaded_ || saveBlocked_ || (lastSaved_ && *lastSaved_ == userData)) return;
    if (platform::Time::realtimeSinceStartup() < retryAt_) return;
    // The writer thread takes the file, and tries a failed write again itself.
    if (platform::SaveFile::SaveInBackground(kSaveKey, userData.ToJson())) lastSaved_ = userData;
    else retryAt_ = platform::Time::realtimeSinceStartup() + kSaveRetrySeconds;
}

void GameSet::Shake(AllShake kind) {
    Log::Debug(fmt::format("Vibration request of kind {}: no vibration is produced", static_cast<int>(kind)));
}

void GameSet::PlayAudio(std::shared_ptr<platform::AudioClip> clip) {
    if (AudioManager* am = audioManager.get()) {
        am->PlayAudio(std::move(clip));
        return;
    }
    Log::Warningf("Sound '{}' not played: no sound player yet", clip ? clip->name() : "(none)");
}

std::int64_t GameSet::UnixSeconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::int64_t GameSet::GetNowTimeS() const { return UnixSeconds(std::chrono::system_clock::now()); }

std::string GameSet::DealTime(std::int64_t timeNum) const {
    const auto hours = static_cast<std::int32_t>(timeNum / 3600);
    const auto minutes = static_cast<std::int32_t>(timeNum % 3600 / 60);
    const auto seconds = static_cast<std::int32_t>(timeNum % 60);
    if (hours < 1) return TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string GameSet::GetMD5String(const std::string& strText) const {
    // One '?' per character outside ASCII: a whole UTF-8 sequence, or a stray byte.
    std::string ascii;
    ascii.reserve(strText.size());
    const auto* s = reinterpret_cast<const unsigned char*>(strText.data());
    const std::size_t n = strText.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
        bool whole = len > 1 && i + len <= n;
        for (std::size_t k = 1; whole && k < len; ++k) whole = (s[i + k] & 0xC0) == 0x80;
        ascii.push_back('?');
        i += whole ? len : 1;
    }
    return platform::Crypto::Md5Hex(ascii);
}

std::string GameSet::GetMachineID() const { return GetMD5String(platform::SystemInfo::deviceUniqueIdentifier()); }

std::string GameSet::GetID() const { return platform::Crypto::NewGuid(); }

float GameSet::CheckAngle(float value) const {
    float r = value - 180.0f;
    if (r > 0) r -= 180.0f;
    else r += 180.0f;
    return r;
}

void GameSet::DealData(std::span<std::uint8_t> pData) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < pData.size(); i += 500) {
        pData[i] ^= kBundleKey[k];
        k = (k + 1) % kBundleKey.size();
    }
}

}  // namespace game
