// The backend's own reading of the wire format, checked on fixed vectors so
// that it cannot drift along with the kit's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/kitserver/CannedAnswers.h"
#include "tools/kitserver/JsonFile.h"
#include "tools/kitserver/KitServer.h"
#include "tools/kitserver/KitServerSettings.h"
#include "tools/kitserver/RequestCheck.h"
#include "tools/kitserver/WireCipher.h"

using kitserver::CannedAnswer;
using kitserver::CannedAnswers;
using kitserver::KitServerSettings;
using kitserver::RequestCheck;
using kitserver::WireCipher;
using Json = nlohmann::ordered_json;

TEST(WireCipher, MatchesReferenceVectors) {
    // The published XXTEA vector: two zero words under the zero key.
    const std::string zeroKey(16, '\0');
    EXPECT_EQ(WireCipher::ToHex(WireCipher::EncryptWithLengthWord(std::string(4, '\0'), 0, zeroKey)),
              "ab043705808c5d57");
    // The kit's byte form: "hello" under the default cipher key (two data words and the length word).
    EXPECT_EQ(WireCipher::ToHex(WireCipher::Encrypt("hello", KitServerSettings{}.cipherKey)),
              "8387ddc64210f99de46e8575");
}

TEST(WireCipher, KeyIsFittedToSixteenBytesAndWrongKeysAreRefused) {
    const std::string plain = "{\"a\":1}";
    EXPECT_EQ(WireCipher::Encrypt(plain, "0123456789"), WireCipher::Encrypt(plain, std::string("0123456789") + std::string(6, '\0')));
    EXPECT_EQ(WireCipher::Encrypt(plain, "0123456789abcdefXYZW"), WireCipher::Encrypt(plain, "0123456789abcdef"));
    const std::string c = WireCipher::Encrypt(plain, "key one");
    EXPECT_EQ(c.size(), 12u);
    EXPECT_EQ(WireCipher::Decrypt(c, "key one"), plain);
    EXPECT_FALSE(WireCipher::Decrypt(c, "key two").has_value());
    EXPECT_FALSE(WireCipher::Decrypt(c.substr(0, 8), "key one").has_value());
    EXPECT_EQ(WireCipher::Encrypt("", "k"), "");
}

TEST(WireCipher, HexOfEitherCaseAndEvenLengthOnly) {
    EXPECT_EQ(WireCipher::FromHex("0aff"), std::string("\x0a\xff", 2));
    EXPECT_EQ(WireCipher::FromHex("0AFF"), std::string("\x0a\xff", 2));
    EXPECT_EQ(WireCipher::ToHex(std::string("\x0a\xff", 2)), "0aff");
    EXPECT_EQ(WireCipher::ToHex(std::string("\x0a\xff", 2), true), "0AFF");
    for (const char* bad : {"0af", "0g", "0a f", "zz"}) EXPECT_FALSE(WireCipher::FromHex(bad).has_value()) << bad;
}

TEST(RequestCheck, SigningTextIsAsciiWithOneQuestionMarkPerCharacter) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"abc 123", "abc 123"}, {"caf\xc3\xa9", "caf?"}, {"\xe6\x97\xa5\xe6\x9c\xac", "??"},
                 {"\xf0\x9f\x98\x80x", "?x"}, {"\xff", "?"}};
    for (const auto& c : cases) EXPECT_EQ(RequestCheck::AsciiOf(c.in), c.out) << c.in;
    std::array<std::string, 8> v = {"a", "b", "c", "d", "e", "f", "", "9"};
    EXPECT_EQ(RequestCheck::SigningText("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", "K", v), "K|a|b|c|d|e|f||9");
    EXPECT_EQ(RequestCheck::SigningText("{8}{0}{9}", "K", v), "9K{9}");
}

TEST(RequestCheck, SignatureIsTheMd5OfTheNinePlaceText) {
    KitServerSettings s;
    Json fields = Json::object();
    for (const auto& k : s.signedFields) fields[k] = "";
    fields["ts"] = "1700000000";
    // MD5("zb-sign-key-2024-01&&&&&&&&1700000000"), worked out by hand with md5sum.
    EXPECT_EQ(RequestCheck::ExpectedSignature(fields, s), "2e8cbea1b925fc163726290971f848ef");
    fields["version_code"] = 12;  // a non-text value signs as its JSON
    EXPECT_EQ(RequestCheck::TextForm(fields["version_code"]), "12");
    EXPECT_EQ(RequestCheck::TextForm(nullptr), "");
    fields.erase("ts");
    EXPECT_FALSE(RequestCheck::ExpectedSignature(fields, s).has_value());
}

TEST(KitServerSettings, RefusesWhatWouldSilentlyKeepADefault) {
    std::string error;
    for (const char* bad : {R"([])", R"({"signingKey":"x"})", R"({"cipherKey":5})", R"({"cipherKey":""})",
                            R"({"signedFields":["a"]})", R"({"payloadHeader":"X-A\r\nX-B"})",
                            R"({"sensitivePath":"check"})", R"({"signatureUpperCase":"yes"})"}) {
        EXPECT_FALSE(KitServerSettings::FromJson(Json::parse(bad), &error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
    auto s = KitServerSettings::FromJson(
        Json::parse(R"({"baseUrl":"http://127.0.0.1:1","signKey":"S","sensitivePath":"/w"})"), &error);
    ASSERT_TRUE(s.has_value()) << error;
    EXPECT_EQ(s->signingKey, "S");
    EXPECT_EQ(s->cipherKey, KitServerSettings{}.cipherKey);
}

TEST(CannedAnswers, RefusesBadEntriesWithThePath) {
    std::string error;
    for (const char* bad : {R"([])", R"({"nopath":{}})", R"({"/a":5})", R"({"/a":{"cod":0}})",
                            R"({"/a":{"code":"0"}})", R"({"/a":{"status":99}})", R"({"/a":{"delay":-1}})",
                            R"({"/a":{"delay":1e9}})", R"({"/a":{"bad":"odd"}})", R"({"/a":{"text":"x","body":"y"}})",
                            R"({"/a":{"code":4294967296}})", R"({"/sensitive/check":{}})"}) {
        EXPECT_FALSE(CannedAnswers::FromJson(Json::parse(bad), "/sensitive/check", &error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
    auto a = CannedAnswers::FromJson(Json::parse(R"({"/a":{"code":7,"msg":"m","data":[1],"delay":0.5,"status":503}})"),
                                     "/sensitive/check", &error);
    ASSERT_TRUE(a.has_value()) << error;
    EXPECT_EQ(a->For("/a").code, 7);
    EXPECT_EQ(a->For("/a").status, 503);
    EXPECT_EQ(a->For("/other").code, 0);
    EXPECT_EQ(a->For("/other").data, Json::object());
}

TEST(CannedAnswers, BadBodiesAreBadInTheirOwnWay) {
    const std::string key = "the cipher key";
    CannedAnswer odd;
    odd.kind = CannedAnswer::Kind::OddLength;
    odd.code = 3;
    std::string body = CannedAnswers::Body(odd, key, 1700000000);
    ASSERT_EQ(body.size() % 2, 1u);
    // The reader's fill character makes it whole again.
    auto plain = WireCipher::Decrypt(*WireCipher::FromHex("0" + body), key);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(Json::parse(*plain)["code"], 3);

    CannedAnswer badLength;
    badLength.kind = CannedAnswer::Kind::BadLength;
    auto bytes = WireCipher::FromHex(CannedAnswers::Body(badLength, key, 1700000000));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(WireCipher::Decrypt(*bytes, key).has_value());

    CannedAnswer upper;
    upper.upperCase = true;
    body = CannedAnswers::Body(upper, key, 1700000000);
    EXPECT_EQ(body.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(*WireCipher::Decrypt(*WireCipher::FromHex(body), key), R"({"code":0,"msg":"","data":{},"ts":1700000000})");
}

namespace {

std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

}  // namespace

TEST(RequestCheck, NestingPastTheLimitIsRefusedBeforeAnythingWalksIt) {
    const KitServerSettings s;
    const kitserver::KitServer backend(s, CannedAnswers{}, kitserver::SensitiveWords{});
    // The fields' object is one level, so 127 arrays inside it is the most that passes.
    struct Case {
        const char* what;
        int arrays;
        bool accepted;
    } cases[] = {{"at the limit", 127, true}, {"one past it", 128, false}, {"50,000 deep", 50000, false}};
    for (const auto& c : cases) {
        Json fields = Json::object();
        for (const auto& k : s.signedFields) fields[k] = "";
        // Spliced in as text: building it as a value would recurse in the test itself.
        std::string text = fields.dump();
        text.insert(text.size() - 1, ",\"deep\":" + Nested(c.arrays));
        if (c.accepted) {
            auto parsed = Json::parse(text);
            parsed[s.signatureField] = *RequestCheck::ExpectedSignature(parsed, s);
            text = parsed.dump();
        } else {
            text.insert(text.size() - 1, ",\"sign\":\"x\"");
        }
        const auto reply = backend.Handle(
            "/p", {{s.payloadHeader, WireCipher::ToHex(WireCipher::Encrypt(text, s.cipherKey))}, {s.encryptedHeader, "true"}},
            1700000000);
        const std::string line = reply.log.dump();  // the log line that used to overflow the stack
        EXPECT_EQ(reply.log["accepted"], c.accepted) << c.what << ": " << line.substr(0, 300);
        const Json record = Json::parse(*WireCipher::Decrypt(*WireCipher::FromHex(reply.body), s.cipherKey));
        if (c.accepted) {
            EXPECT_EQ(record["code"], 0) << c.what;
        } else {
            EXPECT_EQ(record["code"], RequestCheck::BadPayload) << c.what;
            EXPECT_NE(record["msg"].get<std::string>().find("deeper than 128"), std::string::npos) << record["msg"];
        }
    }
}

TEST(CannedAnswers, FilesNestedPastTheLimitAreRefusedWithTheirName) {
    const auto dir = std::filesystem::temp_directory_path() / ("kitserver-unit-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto answers = (dir / "answers.json").string();
    const auto settings = (dir / "settings.json").string();
    std::ofstream(answers) << R"({"/a": {"data": )" << Nested(50000) << "}}";
    std::ofstream(settings) << R"({"signKey": )" << Nested(50000) << "}";
    std::string error;
    EXPECT_FALSE(CannedAnswers::FromFile(answers, "/sensitive/check", &error).has_value());
    EXPECT_NE(error.find(answers), std::string::npos) << error;
    EXPECT_NE(error.find("deeper than 128"), std::string::npos) << error;
    EXPECT_FALSE(KitServerSettings::FromFile(settings, &error).has_value());
    EXPECT_NE(error.find("deeper than 128"), std::string::npos) << error;
    // At the limit the answer is served whole.
    std::ofstream(answers) << R"({"/a": {"data": )" << Nested(126) << "}}";
    auto a = CannedAnswers::FromFile(answers, "/sensitive/check", &error);
    ASSERT_TRUE(a.has_value()) << error;
    const Json record =
        Json::parse(*WireCipher::Decrypt(*WireCipher::FromHex(CannedAnswers::Body(a->For("/a"), "k", 1)), "k"));
    EXPECT_EQ(record["data"].dump(), Nested(126));
    std::filesystem::remove_all(dir);
}

TEST(ParseJsonText, ReadsAsTheLibraryDoesKeepingMemberOrder) {
    struct Case {
        const char* text;
        bool json;
    } cases[] = {
        {R"({"b": 1, "a": [true, null, -2, 18446744073709551615, 1.5e3, "caf\u00e9"], "c": {"z": {}, "y": []}})", true},
        {R"({"a": 1, "b": 2, "a": {"x": 3}})", true},  // a repeated member: the later value, in the first place
        {R"([{"k": 1, "k": 2}, {"k": 3}])", true},
        {R"("just a text")", true},
        {"  7 ", true},
        {"", false},
        {R"({"a": 1,})", false},
        {R"({"a": 1} trailing)", false},
        {"{\"a\": \"\xff\"}", false},  // not UTF-8
        {R"({"a" 1})", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto doc = kitserver::ParseJsonText(c.text, &error);
        const Json expected = Json::parse(c.text, nullptr, false);
        ASSERT_EQ(doc.has_value(), c.json) << c.text << ": " << error;
        ASSERT_EQ(expected.is_discarded(), !c.json) << c.text;
        if (!c.json) {
            EXPECT_EQ(error, "not JSON") << c.text;
            continue;
        }
        EXPECT_EQ(doc->dump(), expected.dump()) << c.text;  // same values, same member order
    }
}

TEST(RequestCheck, APayloadOfManyMembersIsReadAndLoggedWholeInItsOrder) {
    // About the most members a 320 KiB head can carry.
    const KitServerSettings s;
    const kitserver::KitServer backend(s, CannedAnswers{}, kitserver::SensitiveWords{});
    Json fields = Json::object();
    for (const auto& k : s.signedFields) fields[k] = "";
    std::string text = fields.dump();
    text.pop_back();
    constexpr int kMembers = 17000;
    for (int i = kMembers - 1; i >= 0; --i) text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    auto parsed = Json::parse(text);
    parsed[s.signatureField] = *RequestCheck::ExpectedSignature(parsed, s);
    const auto reply = backend.Handle(
        "/p", {{s.payloadHeader, WireCipher::ToHex(WireCipher::Encrypt(parsed.dump(), s.cipherKey))}, {s.encryptedHeader, "true"}},
        1700000000);
    ASSERT_EQ(reply.log["accepted"], true) << reply.log["reason"];
    const Json& logged = reply.log["fields"];
    ASSERT_EQ(logged.size(), s.signedFields.size() + kMembers + 1);
    auto it = logged.begin();
    std::advance(it, s.signedFields.size());
    EXPECT_EQ(it.key(), "m" + std::to_string(kMembers - 1));
    EXPECT_EQ(logged["m5"], 5);
    EXPECT_EQ(std::prev(logged.end()).key(), s.signatureField);
    EXPECT_EQ(std::prev(logged.end(), 6).key(), "m4");
}
