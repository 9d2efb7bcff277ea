/*
 * Runs the configuration tool in-process and checks its exit code, output and error text, along
 * with the files it writes. The main path enciphers key=value sources into the assets folder,
 * loads them with the kit's own loader, and then lists and deciphers them with the tool. Other
 * tests feed lines, sizes, keys and arguments that have to be refused. Exit code 1 stands for
 * input that cannot be processed and 2 for a wrong command line. The loader fills static
 * parameters, so the fixture puts the defaults back around each test.
 */
#include "tools/kitconfig/KitConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>

#include "kit/KitFixture.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBLoadConfig.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/engine/Application.h"
#include "platform/storage/AtomicFile.h"

namespace tools {
namespace {

using kit::ZBLoadConfig;
namespace fs = std::filesystem;

constexpr const char* kBundle = "com.example.kitgame";

struct ToolRun {
    int code;
    std::string out, err;
};

class KitConfigTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::ZBStaticParams::ResetToDefaults();
    }
    void TearDown() override {
        kit::ZBStaticParams::ResetToDefaults();
        KitTest::TearDown();
    }
    ToolRun Tool(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int code = RunKitConfig(args, in, out, err);
        return {code, out.str(), err.str()};
    }
    // Binary mode keeps line ends and odd bytes as given. The temporary stream closes at the end
    // of the statement, so the file is complete before its path is handed out.
    std::string Source(const std::string& name, const std::string& text) {
        const auto p = tmp.path / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Where the kit's loader looks below the assets root. It is not created here: encipher makes
    // it when it has something to write.
    std::string Dir() const { return (tmp.path / "assets" / ZBLoadConfig::ConfigSubPath).string(); }
};

TEST_F(KitConfigTest, FilesItWritesAreReadByTheKitAndListedByVerify) {
    // `shared` is in both files with different values, and `note` has an empty one; verify has to
    // report both facts.
    const auto app = Source("app.properties", "jva_url_privacy = https://example.com/privacy\nshared=app\nnote=\n");
    const auto kitFile = Source("kit.properties", "Admob_RV_ID=rv\nshared=kit\n");
    auto r = Tool({"encipher", "--bundle-id", kBundle, "--kind", "app", app, "--out", Dir()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(ZBLoadConfig::ConfigFileName(false, kBundle)), std::string::npos) << r.out;
    r = Tool({"encipher", "--bundle-id", kBundle, "--kind", "kit", kitFile, "--out", Dir()});
    ASSERT_EQ(r.code, 0) << r.err;

    kit::ZBLoadConfig::LoadSDKConfig(kBundle, (tmp.path / "assets").string());
    EXPECT_EQ(kit::ZBStaticParams::PrivacyUrl, "https://example.com/privacy");
    EXPECT_EQ(kit::ZBStaticParams::AdmobRewardedId, "rv");
    // The loader keeps the two files in separate dictionaries, so both values of the shared key
    // survive.
    EXPECT_EQ(kit::ZBDebugMenu::Instance()->SdkDic["shared"], "app");
    EXPECT_EQ(kit::ZBDebugMenu::Instance()->SdkConfigDic["shared"], "kit");

    r = Tool({"verify", "--bundle-id", kBundle, Dir()});
    EXPECT_EQ(r.code, 0) << r.err;
    for (const char* want : {"3 pairs", "jva_url_privacy = https://example.com/privacy  -> PrivacyUrl", "note = \n",
                             "Admob_RV_ID = rv  -> AdmobRewardedId", "in both files: shared (the kit file's value wins)"})
        EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;

    r = Tool({"decipher", "--bundle-id", kBundle, "--kind", "kit", Dir() + "/" + ZBLoadConfig::ConfigFileName(true, kBundle)});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Admob_RV_ID=rv\nshared=kit\n");
    // The wrong kind or bundle id does not decipher.
    r = Tool({"decipher", "--bundle-id", "com.other", "--kind", "kit", Dir() + "/" + ZBLoadConfig::ConfigFileName(true, kBundle)});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("does not decipher"), std::string::npos) << r.err;
    // The file names depend on the bundle id, so another id finds no file at all instead of one it
    // cannot read.
    r = Tool({"verify", "--bundle-id", "com.other", Dir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("missing"), std::string::npos);
}

TEST_F(KitConfigTest, LinesTheKitWouldDropOrMisreadAreRefused) {
    struct Case { const char* text; const char* problem; };
    // The url case has a second '=' inside its value. The third case shows that keys naming a
    // parameter are matched without regard to case, so two spellings of one key collide.
    const Case cases[] = {
        {"a=1\nurl=https://x.example/?a=b\n", "line 2: key 'url': the value holds '='"},
        {"a=1\nb=2\na=3\n", "line 3: key 'a' is also on line 1"},
        {"Admob_RV_ID=1\nADMOB_RV_ID=2\n", "fills AdmobRewardedId like line 1"},
        {"# a comment\n", "no comments"},
        {"=value\n", "no key"},
        {"k=\xff\xfe\n", "not UTF-8"},
    };
    for (const auto& c : cases) {
        const auto src = Source("bad.properties", c.text);
        const auto r = Tool({"encipher", "--bundle-id", kBundle, "--kind", "app", src, "--out", Dir()});
        EXPECT_EQ(r.code, 1) << c.text;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.text << "\n" << r.err;
        EXPECT_FALSE(fs::exists(Dir() + "/" + ZBLoadConfig::ConfigFileName(false, kBundle))) << c.text;
    }
    // Verify reports a file made elsewhere that drops a line.
    fs::create_directories(Dir());
    // Enciphering the body directly goes past encipher's checks, so the line with two '=' reaches
    // verify.
    std::ofstream(Dir() + "/" + ZBLoadConfig::ConfigFileName(false, kBundle))
        << ZBLoadConfig::EncryptFileBody("a=1\nb=x=y\n", false, kBundle);
    std::ofstream(Dir() + "/" + ZBLoadConfig::ConfigFileName(true, kBundle)) << "not a cipher text";
    const auto r = Tool({"verify", "--bundle-id", kBundle, Dir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("dropped: line 2 (key 'b')"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("skipped: not valid Base64"), std::string::npos) << r.out;
}

TEST_F(KitConfigTest, RawCipherFromStandardInput) {
    auto enc = Tool({"xxtea", "encrypt", "--key", "secret", "--hex"}, "backend payload");
    ASSERT_EQ(enc.code, 0);
    // The 15 bytes are padded to four 4-byte words and a fifth word is added, 20 in all; in hex
    // that is 40 characters, and the newline makes 41.
    EXPECT_EQ(enc.out.size(), 2 * 20 + 1u);  // 15 bytes -> 20 cipher bytes, hex and a newline
    auto dec = Tool({"xxtea", "decrypt", "--key", "secret", "--hex"}, enc.out);
    EXPECT_EQ(dec.code, 0);
    EXPECT_EQ(dec.out, "backend payload");
    // An explicit length of 8 keeps the leading zero byte; without --hex the cipher text passes
    // through the streams as raw bytes.
    const auto raw = Tool({"xxtea", "encrypt", "--key", "secret"}, std::string("\0\x01binary", 8));
    EXPECT_EQ(Tool({"xxtea", "decrypt", "--key", "secret"}, raw.out).out, std::string("\0\x01binary", 8));

    auto wrong = Tool({"xxtea", "decrypt", "--key", "other", "--hex"}, enc.out);
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.out.empty());
    EXPECT_EQ(Tool({"xxtea", "decrypt", "--key", "k", "--hex"}, "zz").code, 1);
}

// Standard input that never ends, as `yes | kitconfig ...` gives.
struct EndlessInput : std::streambuf {
    char chunk[4096];
    // Hands out the same full buffer again whenever it is used up and never reports the end, so a
    // reader without a limit of its own would not stop.
    int_type underflow() override {
        std::fill(std::begin(chunk), std::end(chunk), 'y');
        setg(chunk, chunk, chunk + sizeof chunk);
        return traits_type::to_int_type(chunk[0]);
    }
};

// Each input is held whole, so it is capped at what the kit itself reads: a
// file past the cap, a device that never ends, endless standard input. Exit
// 1 with a message naming the cap; nothing written.
TEST_F(KitConfigTest, InputsPastWhatTheKitReadsAreRefused) {
    const std::string cap = std::to_string(ZBLoadConfig::kMaxFileBytes);
    // Two bytes too long: the key and '=' come on top of kMaxFileBytes value characters.
    const std::string big = Source("big.properties", "k=" + std::string(ZBLoadConfig::kMaxFileBytes, 'v'));
    for (const std::string& input : {big, std::string("/dev/zero")}) {
        for (const char* command : {"encipher", "decipher"}) {
            std::vector<std::string> args = {command, "--bundle-id", kBundle, "--kind", "app", input};
            if (std::string(command) == "encipher") args.insert(args.end(), {"--out", Dir()});
            const auto r = Tool(args);
            EXPECT_EQ(r.code, 1) << command << " " << input;
            EXPECT_NE(r.err.find("more than " + cap + " bytes"), std::string::npos) << r.err;
        }
    }
    // Not even the output folder may appear when the input is refused.
    EXPECT_FALSE(fs::exists(Dir()));
    EndlessInput endless;
    std::istream in(&endless);
    std::ostringstream out, err;
    // Called directly, because Tool can pass only a finite string as input.
    EXPECT_EQ(RunKitConfig({"xxtea", "encrypt", "--key", "k"}, in, out, err), 1);
    EXPECT_NE(err.str().find("more than " + cap + " bytes"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(KitConfigTest, TheBuildShipsTheGamesConfigurationInTheAppsAssets) {
    // Read from the build tree, so the build must have produced the assets before this test runs.
    const std::string assets = std::string(TL_BINARY_DIR) + "/app/StreamingAssets";
    kit::ZBLoadConfig::LoadSDKConfig(platform::Application::identifier(), assets);
    EXPECT_EQ(kit::ZBStaticParams::PrivacyUrl, "https://tricklevels.example.com/privacy");
    EXPECT_FALSE(kit::ZBStaticParams::AdmobRewardedId.empty());
    EXPECT_FALSE(kit::ZBStaticParams::TopOnAppKey.empty());
    EXPECT_EQ(Tool({"verify", "--bundle-id", platform::Application::identifier(), assets + "/" + ZBLoadConfig::ConfigSubPath}).code, 0);
}

TEST_F(KitConfigTest, UsageErrorsAndHelp) {
    const std::vector<std::string> bad[] = {
        {},
        {"frobnicate"},
        {"encipher", "--bundle-id", kBundle, "--kind", "both", "f", "--out", "d"},
        {"encipher", "--bundle-id", kBundle, "--kind", "app", "f"},
        {"verify", "--bundle-id"},
        {"xxtea", "encrypt"},
        {"xxtea", "sign", "--key", "k"},
        {"decipher", "--bundle-id", kBundle, "--kind", "app", "--colour", "f"},
    };
    for (const auto& args : bad) {
        const auto r = Tool(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    const auto help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("kitconfig verify"), std::string::npos);
    // The command line is right but the file does not exist, which is a failure (1) and not a
    // usage error (2).
    EXPECT_EQ(Tool({"decipher", "--bundle-id", kBundle, "--kind", "app", (tmp.path / "none").string()}).code, 1);
}

}  // namespace
}  // namespace tools
