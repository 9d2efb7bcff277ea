/*
 * Pins the request the client builds, field by field, before anything is sent. The path runs from
 * the caller's fields through AddBaseParameters, which fills in the common ones, and
 * EncryptionParameters, which signs them, to Build, which enciphers the JSON into a header. Values
 * supplies fixed inputs, so the expected texts and digests are constants. The last test covers
 * reading the settings that supply the address and keys.
 */
#include "kit/server/ServerRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ServerTexts.h"
#include "platform/storage/StorageTestUtil.h"

namespace kit {
namespace {

namespace t = servertexts;

// Every value is distinct, so a field filled from the wrong member shows up. Two of them feed two
// fields each: deviceId gives device_id and uuid, adjustId gives adid and adjust_adid. The fixed
// time keeps ts, and with it the signature, the same on every run.
CommonValues Values() {
    CommonValues v;
    v.appId = "app-1";
    v.appVersion = "2.1";
    v.productName = "Trick Levels";
    v.deviceId = "dev-9";
    v.adjustId = "adj-7";
    v.network = "net";
    v.campaign = "camp";
    v.adgroup = "group";
    v.creative = "crea";
    v.clickLabel = "label";
    v.tdDistinctId = "td-3";
    v.now = 1700000000;
    return v;
}

TEST(ServerRequest, NoFieldsGetTheFortyCommonFieldsInTheirOrder) {
    ServerRequest::Fields args = ServerRequest::Fields::object();
    ServerRequest::AddBaseParameters(args, Values());
    // The second half of a pair is a JSON value, not a string, because is_test is a number while
    // the others are texts.
    const std::vector<std::pair<std::string, ServerRequest::Fields>> expected = {
        {"sdk_version", "1.0.0"}, {"ss_app_id", "app-1"},   {"os", "android"},      {"platform", "android"},
        {"channel", "google_play"}, {"store", "google"},    {"sdk_type", "cpp"},    {"app_version", "2.1"},
        {"version_code", ""},    {"api_version", "1"},      {"token", ""},          {"device_id", "dev-9"},
        {"adid", "adj-7"},       {"idfa", ""},              {"app_name", "Trick Levels"}, {"idfv", ""},
        {"oaid", ""},            {"imei", ""},              {"android_id", ""},     {"mac", ""},
        {"ua", ""},              {"uuid", "dev-9"},         {"user_id", ""},        {"open_id", ""},
        {"adjust_adid", "adj-7"}, {"gaid", ""},             {"network", "net"},     {"campaign", "camp"},
        {"adgroup", "group"},    {"creative", "crea"},      {"click_label", "label"}, {"country", ""},
        {"language", ""},        {"timezone", ""},          {"model", ""},          {"os_version", ""},
        {"is_test", 0},          {"td_distinct_id", "td-3"}, {"ext", ""},           {"ts", "1700000000"}};
    // This has to stop the test on a mismatch, since the loop indexes the expected list without a
    // bounds check.
    ASSERT_EQ(args.size(), 40u);
    std::size_t i = 0;
    for (const auto& [key, value] : args.items()) {
        EXPECT_EQ(key, expected[i].first) << "field " << i + 1;
        EXPECT_EQ(value, expected[i].second) << key;
        ++i;
    }
    // Comparing with 0 is not enough, as the JSON library also holds 0.0 equal to 0; the type is
    // checked on its own.
    EXPECT_TRUE(args["is_test"].is_number_integer());
    EXPECT_TRUE(args["ts"].is_string());
}

TEST(ServerRequest, CallerFieldsKeepTheirValueAndPlaceAndEnterTheSignature) {
    ServerRequest::Fields args = {{"channel", "amazon"}, {"level", 3}, {"ts", 42}};
    ServerRequest::AddBaseParameters(args, Values());
    // 40 common fields plus "level"; "channel" and "ts" are already there and are not added again.
    ASSERT_EQ(args.size(), 41u);
    EXPECT_EQ(args.begin().key(), "channel");
    EXPECT_EQ(args["channel"], "amazon");
    EXPECT_EQ(args["ts"], 42);
    // Nine parts joined by '&': the key, "android", the app id, the channel, the app version, an
    // empty part, the API version, the empty token and ts. The caller's "amazon" and 42 are used,
    // while "level" is not part of the text.
    EXPECT_EQ(ServerRequest::SigningText(args, "K"), "K&android&app-1&amazon&2.1&&1&&42");
}

TEST(ServerRequest, SignatureIsTheMd5OfTheSigningTextAndReplacesTheCallers) {
    ServerRequest::Fields args = {{"sign", "forged"}};
    ServerRequest::AddBaseParameters(args, Values());
    // Signing comes after the common fields are added, because the signing text is read from them.
    // The old "sign" does not enter the text, so computing it again afterwards gives the same
    // result.
    ServerRequest::EncryptionParameters(args, ZBServerSettings::DefaultSignKey);
    EXPECT_EQ(ServerRequest::SigningText(args, ZBServerSettings::DefaultSignKey),
              "zb-sign-key-2024-01&android&app-1&google_play&2.1&&1&&1700000000");
    EXPECT_EQ(args["sign"], "52258a23a374daa6a1d2d962b7badb0f");
    EXPECT_EQ(args.begin().key(), "sign") << "the caller's key keeps its place";
    // A value that looks like a placeholder is not filled again.
    ServerRequest::Fields tricky = {{"token", "{0}"}};
    // The other fields are missing here and read as empty parts, which leaves the '&' count
    // unchanged.
    EXPECT_EQ(ServerRequest::SigningText(tricky, "K"), "K&&&&&&&{0}&");
}

TEST(ServerRequest, Md5CountsEachCharacterOutsideAsciiAsOneQuestionMark) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"\xc3\xa9", "d1457b72c3fb323a2671125aef3eab5d"},          // é
        {"\xe6\x97\xa5\xe6\x9c\xac", "ea03fcb8c47822bce772cf6c07d0ebbb"},  // two CJK characters
        {"\xf0\x9f\x98\x80", "d1457b72c3fb323a2671125aef3eab5d"},  // one emoji
        {"\xff", "d1457b72c3fb323a2671125aef3eab5d"},              // a stray byte
        {"\xe6\x97", "ea03fcb8c47822bce772cf6c07d0ebbb"},          // a cut sequence: each byte alone
    };
    for (const auto& [input, md5] : cases) EXPECT_EQ(ServerRequest::GetMD5Hash(input), md5) << input;
}

TEST(ServerRequest, PayloadIsLowerCaseHexOfTheCipherAndTheBodyIsEmpty) {
    ZBServerSettings settings;
    settings.baseUrl = "http://127.0.0.1:1";
    // Null stands for no caller fields; the result then holds only the common fields and the
    // signature.
    const auto prepared = ServerRequest::Build("/p", nullptr, {}, settings, Values(), "Android");
    ASSERT_EQ(prepared.error, "");
    EXPECT_EQ(prepared.url, "http://127.0.0.1:1/p");
    EXPECT_EQ(prepared.body, "");
    ASSERT_EQ(prepared.headers.size(), 4u);
    // With no caller headers the payload header comes first; a caller's own headers would push it
    // back.
    const std::string& payload = prepared.headers[0].second;
    EXPECT_EQ(prepared.headers[0].first, t::kPayloadHeader);
    EXPECT_EQ(payload.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Deciphering must return exactly the JSON kept in the result, byte for byte, so the field
    // order survives too.
    EXPECT_EQ(ZBXXTEA::Decrypt(ZBConvertUtils::HexStringToBytes(payload), settings.cipherKey), prepared.json);
    const auto fields = nlohmann::ordered_json::parse(prepared.json);
    // 40 common fields plus "sign", whose 32 characters are an MD5 digest in hex.
    EXPECT_EQ(fields.size(), 41u);
    EXPECT_EQ(fields["sign"].get<std::string>().size(), 32u);
    EXPECT_EQ(prepared.headers[1], (std::pair<std::string, std::string>{t::kEncryptedHeader, "true"}));
    EXPECT_EQ(prepared.headers[2], (std::pair<std::string, std::string>{t::kClientHeader, t::kClientValue}));
    EXPECT_EQ(prepared.headers[3], (std::pair<std::string, std::string>{t::kPlatformHeader, "Android"}));
}

TEST(ServerRequest, CallersHeadersComeFirstInOrderAndKeepTheFixedAndPlatformValues) {
    ServerRequest::Headers headers = {{"B", "2"}, {t::kPlatformHeader, "Mine"}, {"A", "1"}, {t::kClientHeader, "me"}};
    const auto prepared = ServerRequest::Build("/p", nullptr, headers, ZBServerSettings{}, Values(), "Android");
    ASSERT_EQ(prepared.error, "");
    std::vector<std::string> names;
    for (const auto& [name, value] : prepared.headers) names.push_back(name);
    // The platform and client names given by the caller are not added a second time, so only the
    // payload and encrypted headers follow: four plus two.
    EXPECT_EQ(names, (std::vector<std::string>{"B", t::kPlatformHeader, "A", t::kClientHeader, t::kPayloadHeader,
                                               t::kEncryptedHeader}));
    EXPECT_EQ(prepared.headers[1].second, "Mine");
    EXPECT_EQ(prepared.headers[3].second, "me");
    // No platform name: no platform header.
    const auto bare = ServerRequest::Build("/p", nullptr, {}, ZBServerSettings{}, Values(), "");
    // Payload, encrypted and client remain.
    EXPECT_EQ(bare.headers.size(), 3u);
}

// A line break in a header or address would let one value start further header lines, so Build
// returns an error instead of a request.
TEST(ServerRequest, LineBreaksInHeadersOrSettingsAreRefused) {
    struct Case {
        const char* name;
        ServerRequest::Headers headers;
        ZBServerSettings settings;
    };
    ZBServerSettings badUrl;
    badUrl.baseUrl = "http://a\r\nHost: evil";
    ZBServerSettings notHttp;
    notHttp.baseUrl = "file:///etc/passwd";
    ZBServerSettings badKey;
    badKey.signKey = "k\n";
    const std::vector<Case> cases = {
        {"value with CR LF", {{"X", "1\r\nEvil: 2"}}, {}},
        {"name with LF", {{"X\nY", "1"}}, {}},
        {"empty name", {{"", "1"}}, {}},
        {"name with a colon", {{"X: Y", "1"}}, {}},
        {"base address with a break", {}, badUrl},
        {"base address not http", {}, notHttp},
        {"key with a break", {}, badKey},
    };
    for (const auto& c : cases) {
        const auto prepared = ServerRequest::Build("/p", nullptr, c.headers, c.settings, Values(), "Android");
        EXPECT_NE(prepared.error, "") << c.name;
        // The error text must itself stay on one line, even when the refused value holds a break.
        EXPECT_EQ(prepared.error.find_first_of("\r\n"), std::string::npos) << c.name;
    }
    EXPECT_NE(ServerRequest::Build("/p\r\n", nullptr, {}, {}, Values(), "Android").error, "");
    // The caller's fields must be an object or null; an array has no keys to merge with the common
    // fields.
    EXPECT_NE(ServerRequest::Build("/p", nlohmann::ordered_json::array(), {}, {}, Values(), "Android").error, "");
}

TEST(ServerRequest, PayloadHeaderPastTheLimitIsRefusedUnenciphered) {
    // A blob that makes the JSON exactly as long as the largest payload header allows.
    auto build = [](std::size_t blob) {
        ServerRequest::Fields args = {{"blob", std::string(blob, 'x')}};
        return ServerRequest::Build("/p", std::move(args), {}, ZBServerSettings{}, Values(), "Android");
    };
    // The length with an empty blob. Each 'x' then adds exactly one byte, as it needs no JSON
    // escape and the signature has a fixed length.
    const std::size_t base = build(0).json.size();
    // The cipher works on 4-byte words and adds one for the length, and hex doubles the bytes, so
    // each word takes 8 header characters. With 256 KiB, 262144 / 8 = 32768 words, less the length
    // word, leaves 32767 * 4 = 131068 bytes of JSON.
    const std::size_t most = ServerRequest::kMaxPayloadHeaderBytes / 8 * 4 - 4;  // JSON bytes of a full header
    const auto atLimit = build(most - base);
    ASSERT_EQ(atLimit.error, "");
    ASSERT_EQ(atLimit.headers[0].first, t::kPayloadHeader);
    EXPECT_EQ(atLimit.headers[0].second.size(), ServerRequest::kMaxPayloadHeaderBytes);
    EXPECT_EQ(ServerRequest::PayloadHeaderBytes(atLimit.json.size()), ServerRequest::kMaxPayloadHeaderBytes);
    // One byte more needs a further word and so 8 more header characters; the second size, 8 MiB,
    // is far past the limit.
    for (std::size_t blob : {most - base + 1, std::size_t{8} << 20}) {
        const auto over = build(blob);
        EXPECT_EQ(over.error.rfind(t::kPayloadTooLarge, 0), 0u) << over.error;
        EXPECT_NE(over.error.find("256 KiB"), std::string::npos) << over.error;
        EXPECT_TRUE(over.headers.empty()) << "nothing to send";
    }
}

TEST(ServerSettings, FileSetsTheKeysItHasAndRefusesWhatCannotBeUsed) {
    storage_test::TempDir tmp;
    auto write = [&](const std::string& text) {
        const auto path = tmp.path / "s.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Read opens the file. Each call overwrites the one before.
        std::ofstream(path) << text;
        return path.string();
    };
    auto partial = ZBServerSettings::Read(write(R"({"baseUrl": "http://127.0.0.1:9"})"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->baseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(partial->signKey, ZBServerSettings::DefaultSignKey);
    EXPECT_EQ(partial->cipherKey, ZBServerSettings::DefaultCipherKey);
    // The key "signkey" differs from signKey only in case and is refused rather than ignored, so a
    // misspelt key cannot silently leave the default in use. In the last text \n is a JSON escape,
    // which becomes a real line break once parsed.
    for (const char* bad : {R"({"baseUrl": 5})", R"({"signkey": "x"})", R"([1])", "not json",
                            R"({"baseUrl": "ftp://x"})", R"({"cipherKey": "a\nb"})"}) {
        std::string error;
        EXPECT_FALSE(ZBServerSettings::Read(write(bad), &error)) << bad;
        EXPECT_NE(error, "") << bad;
    }
    EXPECT_FALSE(ZBServerSettings::Read((tmp.path / "missing.json").string()));
}

}  // namespace
}  // namespace kit
