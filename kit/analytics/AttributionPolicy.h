#pragma once
#include <optional>
#include <string>

namespace kit {

/// The kit's attribution event kinds.
enum class ZBAdjustEvent {
    None = -1,
    Level_Enter = 0,
    Level_End = 1,
    IV_Show = 2,
    RV_Show = 3,
    NA_Show = 4,
    SP_Show = 5,
    Game_Time = 6,
    X_Second = 7,
    RV_Show_Time = 8,
    X_RV = 9,
    Banner_Show = 10,
};

/// The member name ("Banner_Show"); empty for None and unknown values.
std::string AdjustEventName(ZBAdjustEvent e);

/// When the attribution client may start, by the remote start mode.
enum class AdjustStartMode { AtOnce, AfterLevelStarts, AfterLevelEnd, AfterRewarded, AfterRewardedOrInterstitial,
                             AfterGameTime, Never };

/// The counts the start conditions look at.
struct AdjustStartCounts {
    int levelStarts = 0;
    int levelEnds = 0;
    int rewardedShows = 0;
    int interstitialShows = 0;
};

/// What one InitAdjust does now.
enum class AdjustStartDecision { StartNow, Wait, StartGameTimer, Never };

/// The pure rules of attribution.
class AttributionPolicy {
public:
    static constexpr const char* kFlagOn = "1";
    static constexpr const char* kFlagOff = "0";
    /// Polls of a first organic attribution, one a second, before the last report.
    static constexpr int kMaxPolls = 58;
    static constexpr double kPollInterval = 1.0;
    /// The game-time checks, of the start and of the game-time event.
    static constexpr double kGameTimeInterval = 3.0;
    static constexpr int kDefaultGameTimeThreshold = 60;
    static constexpr int kDefaultXSecond = 60;
    static constexpr int kDefaultLevelStartThreshold = 1;
    /// The remote consent percentage when it is absent or not a whole number.
    static constexpr const char* kDefaultConsentPercent = "100";

    /// Mode texts "0".."6"; "0" (the flag-off text) starts at once, "6" and
    /// any other text never start.
    static AdjustStartMode ParseMode(const std::string& text);
    /// The mode's text, as ParseMode reads it.
    static const char* ModeText(AdjustStartMode mode);

    ///   at once: start | level starts >= threshold | level ends > 0 |
    ///   rewarded > 0 | rewarded or interstitial > 0 | game time: timer | never
    static AdjustStartDecision Decide(AdjustStartMode mode, const AdjustStartCounts& counts, int levelStartThreshold);

    /// True for the empty network and the two organic network names.
    static bool IsOrganic(const std::string& network);

    /// A consent option from a remote percentage and a draw 0..99: off when the
    /// percentage is below the draw, else on. A percentage that is not a whole
    /// number counts as kDefaultConsentPercent.
    static bool ConsentOn(const std::string& percentText, int draw);

    /// The token of `event` in the online event table text: nullopt when the
    /// table is unreadable (not a JSON object or a field not a text); empty for
    /// None, a missing field, or an empty table.
    static std::optional<std::string> TokenFor(const std::string& tableText, ZBAdjustEvent event);

    /// The token of the user group in the group table (a JSON object of texts);
    /// empty when the group or the table is empty, unreadable or has no entry.
    static std::string UserGroupToken(const std::string& group, const std::string& tableText);
    static constexpr const char* kUserGroupPrefix = "group_";
};

/// Campaign, ad group and creative of an attribution, possibly replaced by
/// what a Facebook install referrer carries.
struct AttributionNames {
    std::string campaign, adgroup, creative;

    /// Replaces the three from the referrer's JSON record (FacebookData, whose
    /// fb_install_referrer is itself a JSON text of FBInstallReferr): campaign
    /// by campaign_group_name else campaign_group_id, ad group by
    /// campaign_name else campaign_id, creative by adgroup_name else
    /// adgroup_id, each cleaned. An unreadable referrer changes nothing;
    /// returns whether it was read.
    bool ApplyFacebookReferrer(const std::string& facebookDataJson);
    /// Removes kCleanRemoved, then turns kCleanFrom into kCleanTo.
    static std::string Clean(std::string text);
    static constexpr const char* kCleanRemoved = "\"";
    static constexpr const char* kCleanFrom = "+";
    static constexpr const char* kCleanTo = " ";
};

/// Polling of a first organic attribution: one poll a second, until the
/// network changes or the 58th poll.
class AttributionPolling {
public:
    enum class Outcome { Continue, Changed, LastPoll };

    /// Starts polling against the first attribution's network.
    void Start(std::string firstNetwork);
    /// One poll with the client's current network. Changed when it differs
    /// from the first (also on the 58th poll: one report, not two); LastPoll on
    /// the 58th without a change. Either ends the polling.
    Outcome Poll(const std::string& currentNetwork);

    bool polling() const { return polling_; }
    int count() const { return count_; }
    const std::string& firstNetwork() const { return first_; }

private:
    std::string first_;
    int count_ = 0;
    bool polling_ = false;
};

}  // namespace kit
