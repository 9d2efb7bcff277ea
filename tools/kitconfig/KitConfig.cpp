#include "tools/kitconfig/KitConfig.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBLoadConfig.h"
#include "kit/core/ZBProperties.h"
#include "kit/core/ZBXXTEA.h"
#include "platform/storage/AtomicFile.h"

namespace fs = std::filesystem;
using kit::ZBLoadConfig;
using kit::ZBProperties;

namespace tools {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kitconfig encipher --bundle-id ID --kind app|kit FILE.properties --out DIR\n"
    "      writes FILE enciphered for ID under the kit's file name in DIR\n"
    "  kitconfig decipher --bundle-id ID --kind app|kit FILE\n"
    "      prints the plain text of an enciphered file\n"
    "  kitconfig verify --bundle-id ID DIR\n"
    "      reads both files in DIR as the kit does: every pair, the field each\n"
    "      recognised key fills, every line the kit would drop\n"
    "  kitconfig xxtea encrypt|decrypt --key TEXT [--hex]\n"
    "      the raw cipher from standard input to standard output; with --hex the\n"
    "      ciphertext side is lower-case hex text\n"
    "exit codes: 0 done, 1 failed, 2 bad usage\n";

struct Args {
    std::string command, subcommand, bundleId, kind, out, key;
    bool hasBundleId = false, hasKind = false, hasOut = false, hasKey = false, hex = false, help = false;
    std::vector<std::string> positional;
};

int Usage(std::ostream& err, const std::string& problem) {
    err << "kitconfig: " << problem << "\n" << kUsage;
    return 2;
}

// Fills `a`; an empty result means the arguments parsed.
std::string Parse(const std::vector<std::string>& args, Args& a) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "--help" || s == "-h") {
            a.help = true;
            continue;
        }
        if (s == "--hex") {
            a.hex = true;
            continue;
        }
        struct Opt { const char* name; std::string* value; bool* seen; };
        const Opt opts[] = {{"--bundle-id", &a.bundleId, &a.hasBundleId}, {"--kind", &a.kind, &a.hasKind},
                            {"--out", &a.out, &a.hasOut}, {"--key", &a.key, &a.hasKey}};
        bool matched = false;
        for (const auto& o : opts) {
            if (s != o.name) continue;
            if (i + 1 >= args.size()) return std::string(o.name) + " needs a value";
            *o.value = args[++i];
            *o.seen = true;
            matched = true;
        }
        if (matched) continue;
        if (s.rfind("--", 0) == 0) return "unknown option '" + s + "'";
        if (a.command.empty()) a.command = s;
        else if (a.command == "xxtea" && a.subcommand.empty()) a.subcommand = s;
        else a.positional.push_back(s);
    }
    return "";
}

std::optional<bool> KindFlag(const std::string& kind) {
    if (kind == "app") return false;
    if (kind == "kit") return true;
    return std::nullopt;
}

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every line the kit would drop or read otherwise than it is written.
std::vector<std::string> Problems(std::string_view text) {
    std::vector<std::string> problems;
    std::map<std::string, std::size_t> seen, seenField;
    std::size_t lineNo = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = ZBProperties::Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        if (line.empty()) continue;
        if (!ValidUtf8(line)) {
            problems.push_back(at + "not UTF-8 text");
            continue;
        }
        if (line[0] == '#' || line[0] == '!') {
            problems.push_back(at + "the kit has no comments: it would read this line as a key");
            continue;
        }
        const std::size_t eq = line.find('=');
        const std::string key(ZBProperties::Trim(line.substr(0, eq)));
        if (eq != std::string_view::npos && line.find('=', eq + 1) != std::string_view::npos) {
            problems.push_back(at + "key '" + key + "': the value holds '=', and the kit drops such a line");
            continue;
        }
        if (key.empty()) {
            problems.push_back(at + "no key before '='");
            continue;
        }
        if (auto [it, added] = seen.emplace(key, lineNo); !added) {
            problems.push_back(at + "key '" + key + "' is also on line " + std::to_string(it->second) +
                               "; the kit keeps only the later value");
            continue;
        }
        if (auto field = ZBLoadConfig::FieldFor(key)) {
            if (auto [it, added] = seenField.emplace(Lower(key), lineNo); !added)
                problems.push_back(at + "key '" + key + "' fills " + *field + " like line " +
                                   std::to_string(it->second) + " (keys match ignoring case)");
        }
    }
    return problems;
}

// Inputs are held whole: at most what the kit itself reads.
std::optional<std::string> ReadInput(const std::string& path, std::ostream& err) {
    std::string error;
    int errnum = 0;
    auto text = platform::AtomicFile::ReadFile(path, &error, &errnum, ZBLoadConfig::kMaxFileBytes);
    if (!text) err << "kitconfig: " << error << (errnum == EFBIG ? ", more than the kit reads" : "") << "\n";
    return text;
}

std::optional<std::string> ReadStandardInput(std::istream& in, std::ostream& err) {
    std::string input;
    char buf[64 * 1024];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        input.append(buf, static_cast<std::size_t>(in.gcount()));
        if (input.size() > ZBLoadConfig::kMaxFileBytes) {
            err << "kitconfig: standard input holds more than " << ZBLoadConfig::kMaxFileBytes
                << " bytes, more than the kit reads\n";
            return std::nullopt;
        }
    }
    return input;
}

int Encipher(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.hasBundleId || !a.hasKind || !a.hasOut || a.positional.size() != 1)
        return Usage(err, "encipher needs --bundle-id, --kind, --out and one FILE");
    const auto kind = KindFlag(a.kind);
    if (!kind) return Usage(err, "--kind is app or kit, not '" + a.kind + "'");
    if (a.bundleId.empty()) return Usage(err, "--bundle-id is empty");
    auto text = ReadInput(a.positional[0], err);
    if (!text) return 1;
    const auto problems = Problems(*text);
    if (!problems.empty()) {
        for (const auto& p : problems) err << "kitconfig: " << a.positional[0] << ": " << p << "\n";
        err << "kitconfig: nothing written\n";
        return 1;
    }
    const std::string body = ZBLoadConfig::EncryptFileBody(*text, *kind, a.bundleId);
    if (body.size() > ZBLoadConfig::kMaxFileBytes) {
        err << "kitconfig: the enciphered file would be larger than the kit reads (" << ZBLoadConfig::kMaxFileBytes
            << " bytes); nothing written\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(a.out, ec);
    if (ec) {
        err << "kitconfig: cannot make " << a.out << ": " << ec.message() << "\n";
        return 1;
    }
    const std::string path = (fs::path(a.out) / ZBLoadConfig::ConfigFileName(*kind, a.bundleId)).string();
    auto w = platform::AtomicFile::WriteAtomic(path, body);
    if (!w) {
        err << "kitconfig: " << w.error << "\n";
        return 1;
    }
    out << "kitconfig: wrote the " << a.kind << " configuration for " << a.bundleId << " to " << path << " ("
        << ZBProperties::Load(*text).size() << " pairs)\n";
    return 0;
}

int Decipher(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.hasBundleId || !a.hasKind || a.positional.size() != 1)
        return Usage(err, "decipher needs --bundle-id, --kind and one FILE");
    const auto kind = KindFlag(a.kind);
    if (!kind) return Usage(err, "--kind is app or kit, not '" + a.kind + "'");
    auto body = ReadInput(a.positional[0], err);
    if (!body) return 1;
    std::string error;
    auto plain = ZBLoadConfig::DecryptFileBody(*body, *kind, a.bundleId, &error);
    if (!plain) {
        err << "kitconfig: " << a.positional[0] << ": " << error << "\n";
        return 1;
    }
    out << *plain;
    return 0;
}

int Verify(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.hasBundleId || a.positional.size() != 1) return Usage(err, "verify needs --bundle-id and one DIR");
    bool ok = true;
    std::map<std::string, std::vector<std::string>> filesOfKey;
    for (const bool kind : {false, true}) {
        const char* name = kind ? "kit" : "app";
        const std::string path = (fs::path(a.positional[0]) / ZBLoadConfig::ConfigFileName(kind, a.bundleId)).string();
        out << name << " configuration: " << path << "\n";
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            out << "  missing: the kit reads no values from it\n";
            err << "kitconfig: the " << name << " configuration for " << a.bundleId << " is missing: " << path << "\n";
            ok = false;
            continue;
        }
        auto body = ZBLoadConfig::ReadConfigFile(path);
        if (!body) {
            out << "  skipped: it cannot be read or is too large\n";
            err << "kitconfig: " << path << " cannot be read or is too large\n";
            ok = false;
            continue;
        }
        std::string error;
        auto plain = body->empty() ? std::optional<std::string>("") : ZBLoadConfig::DecryptFileBody(*body, kind, a.bundleId, &error);
        if (!plain) {
            out << "  skipped: " << error << "\n";
            err << "kitconfig: " << path << ": " << error << "\n";
            ok = false;
            continue;
        }
        std::vector<ZBProperties::DroppedLine> dropped;
        const auto pairs = ZBProperties::Load(*plain, &dropped);
        out << "  " << pairs.size() << " pairs\n";
        for (const auto& [key, value] : pairs) {
            out << "  " << key << " = " << value;
            if (auto field = ZBLoadConfig::FieldFor(key)) out << "  -> " << *field;
            out << "\n";
            filesOfKey[key].push_back(name);
        }
        for (const auto& d : dropped) {
            out << "  dropped: line " << d.line << " (key '" << d.key << "'): more than one '='\n";
            err << "kitconfig: " << path << ": line " << d.line << " (key '" << d.key << "') is dropped by the kit\n";
            ok = false;
        }
    }
    for (const auto& [key, files] : filesOfKey)
        if (files.size() == 2) out << "in both files: " << key << " (the kit file's value wins)\n";
    return ok ? 0 : 1;
}

int Xxtea(const Args& a, std::istream& in, std::ostream& out, std::ostream& err) {
    if (a.subcommand != "encrypt" && a.subcommand != "decrypt")
        return Usage(err, "xxtea needs encrypt or decrypt");
    if (!a.hasKey) return Usage(err, "xxtea needs --key TEXT");
    if (!a.positional.empty()) return Usage(err, "xxtea reads standard input; unexpected '" + a.positional[0] + "'");
    const auto read = ReadStandardInput(in, err);
    if (!read) return 1;
    const std::string& input = *read;
    if (a.subcommand == "encrypt") {
        const std::string cipher = kit::ZBXXTEA::Encrypt(input, a.key);
        if (a.hex) out << kit::ZBConvertUtils::BytesToHexString(cipher, false) << "\n";
        else out << cipher;
        return 0;
    }
    std::string cipher = input;
    if (a.hex) {
        const std::string_view text = ZBProperties::Trim(input);
        try {
            cipher = kit::ZBConvertUtils::HexStringToBytes(text);
        } catch (const std::invalid_argument&) {
            err << "kitconfig: the input is not hex text\n";
            return 1;
        }
    }
    auto plain = kit::ZBXXTEA::Decrypt(cipher, a.key);
    if (!plain) {
        err << "kitconfig: the input does not decipher with this key (wrong key, damaged or truncated data)\n";
        return 1;
    }
    out << *plain;
    return 0;
}

}  // namespace

int RunKitConfig(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    Args a;
    if (const std::string problem = Parse(args, a); !problem.empty()) return Usage(err, problem);
    if (a.help) {
        out << kUsage;
        return 0;
    }
    if (a.command == "encipher") return Encipher(a, out, err);
    if (a.command == "decipher") return Decipher(a, out, err);
    if (a.command == "verify") return Verify(a, out, err);
    if (a.command == "xxtea") return Xxtea(a, in, out, err);
    return Usage(err, a.command.empty() ? "no command" : "unknown command '" + a.command + "'");
}

}  // namespace tools
