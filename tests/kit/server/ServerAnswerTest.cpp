/*
 * Decodes backend answers without any network. Body plays the backend: it enciphers a JSON text
 * with XXTEA and writes the bytes as hex, and the tests hand that text to ZBServer::DecodeAnswer.
 * Between them they cover hex, cipher, JSON and field types, and pin what the record holds after a
 * success and after a failure.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ServerTexts.h"
#include "kit/server/ZBServer.h"

namespace kit {
namespace {

namespace t = servertexts;
const std::string kKey = ZBServerSettings::DefaultCipherKey;

std::string Body(const std::string& json, const std::string& key = kKey) {
    return ZBConvertUtils::BytesToHexString(ZBXXTEA::Encrypt(json, key), false);
}

TEST(ServerAnswer, RecordIsReadFromHexOfEitherCase) {
    const std::string body = Body(R"({"code":0,"msg":"ok","data":{"has_sensitive":true,"content":"**"},"ts":7})");
    std::string upper = body;
    // The cast matters because std::toupper is undefined for negative values other than EOF;
    // digits pass through unchanged.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& text : {body, upper}) {
        ZBServer::Response<ZBServer::SensitiveDataInfo> r;
        std::string error;
        ASSERT_TRUE(ZBServer::DecodeAnswer(text, kKey, &r, &error)) << error;
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.msg, "ok");
        EXPECT_TRUE(r.data.has_sensitive);
        EXPECT_EQ(r.data.content, "**");
        EXPECT_EQ(r.ts, 7);
    }
}

TEST(ServerAnswer, OddLengthGetsTheFillDigitBack) {
    // Find an answer whose hex starts with '0'; without it the text is odd and must read the same.
    for (int i = 0; i < 4096; ++i) {
        // The counter changes the plain text and so the cipher: i = 12 enciphers
        // {"code":3,"msg":"12"}. About one body in sixteen starts with '0', so 4096 tries are
        // ample.
        const std::string body = Body(R"({"code":3,"msg":")" + std::to_string(i) + R"("})");
        if (body[0] != '0') continue;
        ZBServer::Response<nlohmann::json> r;
        ASSERT_TRUE(ZBServer::DecodeAnswer(body.substr(1), kKey, &r, nullptr));
        EXPECT_EQ(r.code, 3);
        EXPECT_EQ(r.msg, std::to_string(i));
        return;
    }
    FAIL() << "no answer starting with a zero digit";
}

TEST(ServerAnswer, MissingFieldsKeepTheirDefaultsAndTheCodeReadsMinusOne) {
    ZBServer::Response<ZBServer::SensitiveDataInfo> r;
    ASSERT_TRUE(ZBServer::DecodeAnswer(Body(R"({"msg":"no code"})"), kKey, &r, nullptr));
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.msg, "no code");
    EXPECT_FALSE(r.data.has_sensitive);
    EXPECT_EQ(r.ts, 0);
    // A null data counts as absent and the unknown "extra" is ignored.
    ASSERT_TRUE(ZBServer::DecodeAnswer(Body(R"({"code":5,"data":null,"extra":[1]})"), kKey, &r, nullptr));
    EXPECT_EQ(r.code, 5);
}

TEST(ServerAnswer, BadBodiesFailWithTheirReason) {
    struct Case {
        const char* name;
        std::string body;
        std::string reason;
    };
    // 4294967296 is 2^32, which a plain cast to 32 bits would turn into 0, the success code. The
    // empty body passes the hex step and fails only as JSON.
    const std::vector<Case> cases = {
        {"not hex", "zz" + Body(R"({"code":0})"), t::kNotHex},
        {"a blank inside", "ab cd", t::kNotHex},
        {"bad length word (another key)", Body(R"({"code":0})", "another key 12345"), t::kBadLength},
        {"not JSON", Body("<html>oops</html>"), t::kNotJson},
        {"empty", "", t::kNotJson},
        {"not an object", Body("[1,2]"), t::kWrongShape},
        {"code not a number", Body(R"({"code":"0"})"), t::kWrongShape},
        {"code past 32 bits", Body(R"({"code":4294967296})"), t::kWrongShape},
        {"code a fraction", Body(R"({"code":1.5})"), t::kWrongShape},
        {"message not a text", Body(R"({"code":0,"msg":5})"), t::kWrongShape},
        {"data of the wrong shape", Body(R"({"code":0,"data":{"has_sensitive":"yes"}})"), t::kWrongShape},
        {"data not an object", Body(R"({"code":0,"data":7})"), t::kWrongShape},
    };
    for (const auto& c : cases) {
        ZBServer::Response<ZBServer::SensitiveDataInfo> r;
        // 99 is neither the success code nor the -1 of an absent code, so any write to the record
        // shows.
        r.code = 99;
        std::string error;
        EXPECT_FALSE(ZBServer::DecodeAnswer(c.body, kKey, &r, &error)) << c.name;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
        EXPECT_EQ(r.code, 99) << c.name << ": nothing is written on failure";
    }
}

}  // namespace
}  // namespace kit
