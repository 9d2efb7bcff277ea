#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "game/state/AllShake.h"
#include "game/state/AudioManager.h"
#include "game/state/Matter.h"
#include "game/state/UserData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Handle.h"

namespace platform {
class EngineSystem;
}

namespace game {

class GameManager;

/// The game's process-wide state: the player record, the configuration asset,
/// the running level and sound player, and small utilities. Made on the first
/// read of `instance()`, it lives until the process ends. Main thread only.
///
/// The record is saved under kSaveKey by SetGameConfig and, from then on,
/// whenever it changes (level, coins, settings): GameSet compares it with what
/// was last saved at the end of every frame.
class GameSet {
public:
    /// Key of the stored-bundle transform. Bundles stored with one key restore
    /// only with the same key, so the build and the game share this table.
    static constexpr std::array<std::uint8_t, 6> kBundleKey{0x5a, 0x3c, 0xa7, 0x19, 0xe4, 0x6b};

    /// Key of the player record in the save file (the package settings' default package name).
    static const char* const kSaveKey;
    static constexpr const char* kFoundRecordLog = "Player record found in the save file";
    static constexpr const char* kNewRecordLog = "No player record in the save file: starting a new one";
    /// Seconds before a failed automatic save is tried again.
    static constexpr double kSaveRetrySeconds = 5.0;

    static GameSet& instance();
    /// Ends the instance so the next read makes a fresh one (tests).
    static void DestroyInstance();

    GameSet();
    ~GameSet();
    GameSet(const GameSet&) = delete;
    GameSet& operator=(const GameSet&) = delete;

    bool configured = false;
    /// The sound player; set by the AudioManager when it is created.
    platform::Handle<AudioManager> audioManager;
    /// The configuration asset; set by SetGameConfig (an empty one when the
    /// built-in asset could not be read).
    std::shared_ptr<Matter> matter;
    /// The running level's flow; set by the GameManager when it is created.
    platform::Handle<GameManager> gameManager;
    UserData userData;

    /// Start-up configuration, once per process: frame rate 60, the
    /// configuration asset, the debug console when asked for, the player record
    /// (loaded, or new), saved. Returns whether every step succeeded; a later
    /// call does nothing and returns the first call's result. A damaged save
    /// file or a stored value that is not a record gives a new record; the old
    /// file or value is kept aside (the value under kSaveKey + ".wrong-type-<time>").
    bool SetGameConfig();
    /// SetGameConfig ran and a step of it failed (read-only; it runs nothing).
    bool configFailed() const { return configured && !configOk_; }
    /// Saves `userData` under kSaveKey now. Refused (false, logged) before
    /// SetGameConfig has read the stored record, so a default record never
    /// replaces it.
    bool SaveUserData();
    void CheckUserData() {}
    /// Vibration request; produces no vibration.
    void Shake(AllShake kind);
    /// Plays `clip` through the registered sound player; without one, logs and
    /// does nothing.
    void PlayAudio(std::shared_ptr<platform::AudioClip> clip);

    /// Whole seconds since 1970-01-01 00:00:00 UTC.
    std::int64_t GetNowTimeS() const;
    /// GetNowTimeS for a given instant, truncated toward zero.
    static std::int64_t UnixSeconds(std::chrono::system_clock::time_point t);
    /// "mm:ss", or "hh:mm:ss" from one hour; each part below 10 gets a leading "0".
    std::string DealTime(std::int64_t timeNum) const;
    /// Lower-case hex MD5 of `strText` as ASCII (each non-ASCII character as '?').
    std::string GetMD5String(const std::string& strText) const;
    std::string GetMachineID() const;
    /// A new random GUID, 36 lower-case characters.
    std::string GetID() const;
    /// An angle above 180 comes out 360 lower; one fold only.
    float CheckAngle(float value) const;
    /// A shuffled copy; `list` is left as it is.
    template <typename T> std::vector<T> RandomSortList(const std::vector<T>& list) const;

    /// Stored-bundle transform, in place and its own inverse: the first byte of
    /// every block of 500 is combined with a key byte chosen by block number.
    /// Thread-safe (touches only `pData`).
    static void DealData(std::span<std::uint8_t> pData);

    /// The system of the frame's Save slot: saves the record at the end of each
    /// frame in which it changed (never makes an instance). The file is written
    /// on the storage writer thread, so no frame waits on the disk.
    static std::unique_ptr<platform::EngineSystem> MakeSaveSystem();
    /// Saves a changed record and waits until every save is on disk: for
    /// quitting, and done by itself when the app goes to the background. True
    /// when all is on disk (also with no GameSet, which it never makes).
    static bool FlushSaves();

private:
    void SaveIfChanged();
    bool KeepAside(const nlohmann::json& value);

    bool configOk_ = false;
    bool recordLoaded_ = false;  // the stored record was read (or found missing)
    bool saveBlocked_ = false;   // a value could not be kept aside: never overwrite it
    std::optional<UserData> lastSaved_;
    double retryAt_ = 0;
    int focusListener_ = 0;
};

template <typename T> std::vector<T> GameSet::RandomSortList(const std::vector<T>& list) const {
    std::mt19937_64 rng(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::vector<T> out;
    out.reserve(list.size());
    for (const T& item : list) {
        std::uniform_int_distribution<std::size_t> at(0, out.size());
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at(rng)), item);
    }
    return out;
}

}  // namespace game
