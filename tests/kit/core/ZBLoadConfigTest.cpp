/*
 * Exercises the loading of two encrypted configuration files, one for the app and one for the kit,
 * from writing them to the fields and debug menu they fill. File names and cipher keys derive from
 * the bundle id, so a test encrypts a body, writes it under the derived name and then loads it.
 * Key=value text and property lists are both covered, as are damaged, unreadable and oversized
 * files. ZBStaticParams and ZBDebugMenu are shared by all loads, so tests reset what they are
 * about to check.
 */
#include "kit/core/ZBLoadConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "kit/KitFixture.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBLoadPlistConfig.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBXXTEA.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/plist/PropertyList.h"

using platform::LogCapture;

namespace kit {
namespace {

constexpr const char* kBundle = "com.example.kitgame";

// Gives each test its own assets folder under the temporary path and puts the static parameters
// back to their defaults on both sides of the test, because loaded values would otherwise carry
// over into the next one.
class ZBLoadConfigTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ZBStaticParams::ResetToDefaults();
        assets = (tmp.path / "assets").string();
        // The configuration folder must exist before the writers below run: an ofstream creates a
        // file but not its parent folders.
        kittest::fs::create_directories(ZBLoadConfig::ConfigDirectory(assets));
    }
    void TearDown() override {
        ZBStaticParams::ResetToDefaults();
        KitTest::TearDown();
    }
    std::string PathOf(bool kit, const char* bundle = kBundle) const {
        return ZBLoadConfig::ConfigDirectory(assets) + "/" + ZBLoadConfig::ConfigFileName(kit, bundle);
    }
    // Stores the body as given, without encryption, for files that are meant to be broken. Binary
    // mode keeps the bytes from being translated.
    void WriteRaw(bool kit, const std::string& body) const {
        std::ofstream(PathOf(kit), std::ios::binary | std::ios::trunc) << body;
    }
    // Here bundle picks the cipher key alone; the file name comes from kBundle through PathOf's
    // default. Another bundle id would give a file that is found but encrypted under a different
    // key.
    void WritePlain(bool kit, const std::string& text, const char* bundle = kBundle) const {
        std::ofstream(PathOf(kit), std::ios::binary | std::ios::trunc) << ZBLoadConfig::EncryptFileBody(text, kit, bundle);
    }
    std::string assets;
};

TEST_F(ZBLoadConfigTest, NamesAndKeysComeFromTheBundleIdAndTheFileKind) {
    const std::string names[] = {ZBLoadConfig::ConfigFileName(false, kBundle), ZBLoadConfig::ConfigFileName(true, kBundle),
                                 ZBLoadConfig::ConfigFileName(false, "com.other"), ZBLoadConfig::CipherKey(false, kBundle),
                                 ZBLoadConfig::CipherKey(true, kBundle)};
    // Comparing each entry with the ones before it covers all ten pairs, so file names and cipher
    // keys differ from each other as well as by bundle and by kind.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(names[i].size(), 32u);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
    }
    EXPECT_EQ(ZBLoadConfig::ConfigFileName(false, kBundle),
              platform::Crypto::Md5Hex(std::string(ZBLoadConfig::AppFileNamePrefix) + kBundle));
    // The body is Base64 of XXTEA under the MD5 hex text of key prefix + bundle id.
    const std::string body = ZBLoadConfig::EncryptFileBody("a=1", true, kBundle);
    EXPECT_EQ(ZBXXTEA::DecryptBase64StringToString(
                  body, platform::Crypto::Md5Hex(std::string(ZBLoadConfig::KitKeyPrefix) + kBundle)),
              "a=1");
}

TEST_F(ZBLoadConfigTest, UnpaddedBodiesArePaddedBeforeDecoding) {
    // Plain lengths 1, 5 and 9 give 8, 12 and 16 cipher bytes: Base64 with 1, 2 and no '='.
    for (const std::string plain : {"x", "abcde", "123456789"}) {
        std::string body = ZBLoadConfig::EncryptFileBody(plain, false, kBundle);
        while (!body.empty() && body.back() == '=') body.pop_back();
        // "x" gives 8 cipher bytes, which are 12 Base64 characters with one '='. Without it 11
        // remain, and decoding has to restore the missing one. The next check adds a line end, as
        // a text editor might.
        EXPECT_EQ(ZBLoadConfig::DecryptFileBody(body, false, kBundle), plain) << body;
        EXPECT_EQ(ZBLoadConfig::DecryptFileBody(body + "\n", false, kBundle), plain) << body;
    }
    std::string error;
    EXPECT_FALSE(ZBLoadConfig::DecryptFileBody("QUJDR", false, kBundle, &error));  // remainder 1: never Base64
    EXPECT_NE(error.find("Base64"), std::string::npos);
    // An empty body succeeds with empty text, unlike the call above, which yields no value and
    // fills in the error.
    EXPECT_EQ(ZBLoadConfig::DecryptFileBody("", false, kBundle), "");
}

TEST_F(ZBLoadConfigTest, BothFilesFillTheFieldsAndTheDebugMenuAndTheKitFileWins) {
    WritePlain(false,
               "jva_url_privacy = https://example.com/privacy\n"
               "ADMOB_RV_ID=rv-app\n"        // upper case still fills its field
               "ad_appid=topon-id|topon-key\n"
               "shared=from-app\n"
               "adjust_init_mode=2\n"
               "custom=kept for the menu\n");
    WritePlain(true,
               "Admob_RV_ID=rv-kit\n"
               "shared=from-kit\n"
               "ad_appkey=max-key\n"
               "td_app_id=td\n");
    // Both files set the rewarded id under different spellings, ADMOB_RV_ID and Admob_RV_ID.
    // Fields are matched without regard to case, so both reach AdmobRewardedId and the kit's value
    // is the one that stays.
    ZBLoadConfig::LoadSDKConfig(kBundle, assets);

    EXPECT_EQ(ZBStaticParams::PrivacyUrl, "https://example.com/privacy");
    EXPECT_EQ(ZBStaticParams::AdmobRewardedId, "rv-kit");
    // One ad_appid value fills two fields, split at '|'. The similar-looking ad_appkey has nothing
    // to do with this pair: it fills MaxSdkKey.
    EXPECT_EQ(ZBStaticParams::TopOnAppId, "topon-id");
    EXPECT_EQ(ZBStaticParams::TopOnAppKey, "topon-key");
    EXPECT_EQ(ZBStaticParams::AdjustInitMode, "2");
    EXPECT_EQ(ZBStaticParams::MaxSdkKey, "max-key");
    EXPECT_EQ(ZBStaticParams::ThinkingDataAppId, "td");
    // No file mentions this field or the next one, so both keep their defaults.
    EXPECT_EQ(ZBStaticParams::ThinkingDataServerUrl, ZBStaticParams::DefaultThinkingDataServerUrl);
    EXPECT_EQ(ZBStaticParams::AdmobBannerId, "");

    ZBDebugMenu* menu = ZBDebugMenu::Instance();
    // The menu keeps the app's six pairs and the kit's four in separate dictionaries. A key found
    // in both files, such as shared, therefore shows both values, although just one wins for a
    // field.
    EXPECT_EQ(menu->SdkDic.size(), 6u);
    EXPECT_EQ(menu->SdkDic["ADMOB_RV_ID"], "rv-app");  // shown as written
    EXPECT_EQ(menu->SdkDic["custom"], "kept for the menu");
    EXPECT_EQ(menu->SdkDic["shared"], "from-app");
    EXPECT_EQ(menu->SdkConfigDic.size(), 4u);
    EXPECT_EQ(menu->SdkConfigDic["shared"], "from-kit");

    // A pure lookup: reading again changes no applied value.
    ZBStaticParams::AdmobRewardedId = "changed";
    // The kit file holds this setting as Admob_RV_ID, but the lookup compares exact spelling and
    // so finds the app's entry. A key that is not found answers empty text.
    EXPECT_EQ(ZBLoadConfig::GetConfigByKey("ADMOB_RV_ID", kBundle, assets), "rv-app");
    EXPECT_EQ(ZBLoadConfig::GetConfigByKey("admob_rv_id", kBundle, assets), "");  // exact case
    EXPECT_EQ(ZBStaticParams::AdmobRewardedId, "changed");
}

TEST_F(ZBLoadConfigTest, ATopOnValueThatDoesNotSplitInTwoIsIgnored) {
    // These values split into three parts, one part and nothing usable. Both fields must keep
    // their old values, so a bad entry cannot change half of the pair.
    for (const std::string value : {"a|b|c", "onlyone", ""}) {
        ZBStaticParams::TopOnAppId = "old-id";
        ZBStaticParams::TopOnAppKey = "old-key";
        ZBLoadConfig::ParseConfigsInner({{"ad_appid", value}}, false);
        EXPECT_EQ(ZBStaticParams::TopOnAppId, "old-id") << value;
        EXPECT_EQ(ZBStaticParams::TopOnAppKey, "old-key") << value;
    }
    // "|k" does have two parts, the first one empty, so it is applied and clears the old id. The
    // upper-case key shows that case is ignored here too.
    ZBLoadConfig::ParseConfigsInner({{"AD_APPID", "|k"}}, false);
    EXPECT_EQ(ZBStaticParams::TopOnAppId, "");
    EXPECT_EQ(ZBStaticParams::TopOnAppKey, "k");
}

TEST_F(ZBLoadConfigTest, ABadAppFileGivesNoPairsAndALogLineAndTheKitFileStillApplies) {
    const std::string good = ZBLoadConfig::EncryptFileBody("jva_url_privacy=https://example.com/p\nAdmob_IV_ID=iv", false, kBundle);
    // The fixed seed gives the same 3000 bytes on each run, so a failure can be repeated.
    std::mt19937 rng(3);
    std::string random(3000, '\0');
    for (auto& c : random) c = static_cast<char>(rng());
    // The logs flag tells whether the log must name the app file. A missing or empty file passes
    // quietly, while a file with unusable content is reported.
    struct Case { const char* what; std::string body; bool logs; };
    // The damaged body swaps one Base64 letter for another, so it still decodes and the fault has
    // to be noticed later. The huge body is one byte over the limit.
    const Case cases[] = {
        {"missing", "", false},
        {"empty", "", false},
        {"truncated", good.substr(0, good.size() - 8), true},
        {"damaged", std::string(good).replace(10, 1, good[10] == 'A' ? "B" : "A"), true},
        {"random bytes", random, true},
        {"not Base64", "this is not base64 at all!", true},
        {"another bundle's file", ZBLoadConfig::EncryptFileBody("jva_url_privacy=x", false, "com.other"), true},
        {"the kit file's key", ZBLoadConfig::EncryptFileBody("jva_url_privacy=x", true, kBundle), true},
        {"huge", std::string(ZBLoadConfig::kMaxFileBytes + 1, 'A'), true},
    };
    for (const auto& c : cases) {
        // Fields, menu entries and the file are cleared for each case, so an empty result cannot
        // be hidden by, or left over from, the case before.
        ZBStaticParams::ResetToDefaults();
        ZBDebugMenu::Instance()->SdkDic = ZBDebugMenu::Dictionary::object();
        kittest::fs::remove(PathOf(false));
        if (std::string(c.what) != "missing") WriteRaw(false, c.body);
        WritePlain(true, "Admob_IV_ID=from-kit");
        LogCapture log;
        ZBLoadConfig::LoadSDKConfig(kBundle, assets);
        EXPECT_EQ(ZBStaticParams::PrivacyUrl, "") << c.what;
        EXPECT_EQ(ZBStaticParams::AdmobInterstitialId, "from-kit") << c.what;
        EXPECT_TRUE(ZBDebugMenu::Instance()->SdkDic.empty()) << c.what;
        EXPECT_EQ(log.Contains(PathOf(false)), c.logs) << c.what << "\n" << log.All();
    }
}

// A configuration file that is there but cannot be used is named in the log
// with why; the other file still applies.
TEST_F(ZBLoadConfigTest, AnUnreadableFileIsNamedInTheLogWithWhy) {
    // Each make function receives the app file's path and puts something there that cannot be read
    // as an ordinary file.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    // The first link points to itself and cannot be resolved. /dev/zero has no end, so code that
    // read until end of file would not return; the entry has to be turned down by its type.
    const Case cases[] = {
        {"a link loop", [](const std::string& p) { kittest::fs::create_symlink(p, p); }, "cannot be read"},
        {"a folder", [](const std::string& p) { kittest::fs::create_directory(p); }, "not a file"},
        {"a device that never ends", [](const std::string& p) { kittest::fs::create_symlink("/dev/zero", p); }, "not a file"},
    };
    for (const Case& c : cases) {
        ZBStaticParams::ResetToDefaults();
        // One case leaves a folder behind, so the path is cleared with remove_all rather than
        // remove.
        kittest::fs::remove_all(PathOf(false));
        c.make(PathOf(false));
        WritePlain(true, "Admob_IV_ID=from-kit");
        LogCapture log;
        ZBLoadConfig::LoadSDKConfig(kBundle, assets);
        EXPECT_EQ(ZBStaticParams::AdmobInterstitialId, "from-kit") << c.what;
        EXPECT_TRUE(log.Contains(PathOf(false))) << c.what << "\n" << log.All();
        EXPECT_TRUE(log.Contains(c.why)) << c.what << "\n" << log.All();
    }
    kittest::fs::remove_all(PathOf(false));
}

// Values and keys are the file's: control bytes in them reach the log escaped,
// never raw (a NUL, a CR that rewrites the line, an ESC that drives the
// terminal); the debug menu still shows the value as read.
TEST_F(ZBLoadConfigTest, ControlBytesOfValuesAreEscapedInTheLog) {
    // The NUL is added as a char because a string built from a literal stops at the first NUL,
    // which would lose it and the Y.
    const std::string value = std::string("red\x1b[31m\rX") + '\0' + "Y";
    // The literal is split after \x07 because a hex escape takes every hex digit that follows, and
    // the e of "ey" is one.
    WritePlain(false, "jva_url_privacy=" + value + "\nk\x07" "ey=v\nbad=a=b\x1b");
    LogCapture log;
    ZBLoadConfig::LoadSDKConfig(kBundle, assets);
    EXPECT_TRUE(log.Contains("jva_url_privacy = red\\x1b[31m\\x0dX\\x00Y")) << log.All();
    EXPECT_TRUE(log.Contains("k\\x07ey = v")) << log.All();
    // Searching for a char works for NUL too, whereas a search for a C string holding just NUL
    // would look for empty text and match at once.
    for (const char raw : {'\x1b', '\r', '\0', '\x07'})
        EXPECT_EQ(log.All().find(raw), std::string::npos) << static_cast<int>(raw);
    // Escaping belongs to the log; the field receives the bytes unchanged.
    EXPECT_EQ(ZBStaticParams::PrivacyUrl, value);
}

TEST_F(ZBLoadConfigTest, ThePropertyListRouteReadsBinaryAndXmlAndRefusesTheRest) {
    // The ordered type keeps the keys as written here, which the checks by position below rely on.
    const nlohmann::ordered_json doc = {{"jva_url_privacy", "https://example.com/ios"}, {"ratio", 0.1}, {"n", 3},
                                        {"on", true}, {"list", {1, 2}}};
    for (bool binary : {true, false}) {
        const auto plist = binary ? platform::PropertyList::ToBinary(doc) : platform::PropertyList::ToXml(doc);
        ASSERT_TRUE(plist);
        WritePlain(false, *plist);
        ZBStaticParams::ResetToDefaults();
        const auto pairs = ZBLoadConfig::ParseiOSConfig(kBundle, assets);
        ASSERT_EQ(pairs.size(), 5u) << binary;
        EXPECT_EQ(pairs[0].Key, "jva_url_privacy");
        EXPECT_EQ(ZBStaticParams::PrivacyUrl, "https://example.com/ios");
        // 0.1 narrowed to a float and widened again is about 0.100000001490116, so comparing with
        // plain 0.1 would fail.
        EXPECT_EQ(pairs[1].Value.get<double>(), static_cast<double>(0.1f));  // a real is a 32-bit float
        EXPECT_EQ(pairs[2].Value, 3);
        EXPECT_EQ(pairs[3].Value, true);
        // A list has no plain text form, so the menu shows it as compact JSON.
        EXPECT_EQ(ZBDebugMenu::Instance()->SdkDic["list"], "[1,2]");
    }
    struct Case { const char* what; std::string plain; };
    // The first two are valid property lists whose top level is not a dictionary; the others
    // cannot be parsed at all. All of them must give no pairs.
    const Case cases[] = {
        {"top level array", *platform::PropertyList::ToXml(nlohmann::ordered_json::array({"a"}))},
        {"top level string", *platform::PropertyList::ToXml("text")},
        {"damaged binary", platform::PropertyList::ToBinary(doc)->substr(0, 20)},
        {"damaged XML", "<?xml version=\"1.0\"?><plist><dict><key>a</key>"},
        {"not a property list", "a=1\nb=2"},
    };
    for (const auto& c : cases) {
        WritePlain(true, c.plain);
        LogCapture log;
        EXPECT_TRUE(ZBLoadPlistConfig::GetZBConfig(ZBLoadConfig::ConfigFileName(true, kBundle), true, kBundle, assets).empty())
            << c.what;
        EXPECT_TRUE(log.Contains("skipped")) << c.what;
    }
    // A missing file is an error of the kit's log.
    DebugLogOn();
    LogCapture log;
    EXPECT_TRUE(ZBLoadConfig::ParseiOSConfig("com.nothing.here", assets).empty());
    EXPECT_TRUE(log.Contains("no property list"));
}

TEST_F(ZBLoadConfigTest, TheIosBundleIdComesFromTheAppsInfoPlist) {
    const auto data = tmp.path / "data";
    // Nothing exists under data yet, so the caller's fallback comes back.
    EXPECT_EQ(ZBLoadConfig::GetiOSBundleID(data.string(), "fallback"), "fallback");
    kittest::fs::create_directories(data / "Game.app");
    std::ofstream(data / "Game.app" / "Info.plist") << *platform::PropertyList::ToXml({{"CFBundleIdentifier", "com.ios.game"}});
    // This file lies beside the .app folder instead of inside it, and its id must not be picked
    // up. Each temporary stream closes at the end of its statement, so the text is on disk before
    // it is read.
    std::ofstream(data / "Info.plist") << *platform::PropertyList::ToXml({{"CFBundleIdentifier", "not.in.an.app"}});
    EXPECT_EQ(ZBLoadConfig::GetiOSBundleID(data.string(), "fallback"), "com.ios.game");
    // Opening the stream replaces the earlier file. An identifier that is present but empty counts
    // as none.
    std::ofstream(data / "Game.app" / "Info.plist") << *platform::PropertyList::ToXml({{"CFBundleIdentifier", ""}});
    EXPECT_EQ(ZBLoadConfig::GetiOSBundleID(data.string(), "fallback"), "fallback");
}

TEST_F(ZBLoadConfigTest, EveryRecognisedKeyFillsItsField) {
    // Walks the table itself, so a key added later is checked here in both its listed and its
    // upper-case spelling.
    for (const auto& k : ZBLoadConfig::RecognisedKeys()) {
        EXPECT_EQ(ZBLoadConfig::FieldFor(k.key), k.field);
        std::string upper = k.key;
        // The unsigned char cast is needed because toupper is undefined for negative values other
        // than EOF.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(ZBLoadConfig::FieldFor(upper), k.field);
    }
    // Pins the table's size, so adding or removing a key means changing this number as well.
    EXPECT_EQ(ZBLoadConfig::RecognisedKeys().size(), 21u);
    EXPECT_FALSE(ZBLoadConfig::FieldFor("app_name"));
}

}  // namespace
}  // namespace kit
