/*
 * Turns the program's argument strings into an Options value, driven by one table of flags that
 * both the parser and the help text walk. Parse looks up the entry for each argument, settles
 * whether it takes a value, and hands that to the entry's apply function, which checks and stores
 * it. The first failure ends parsing with a message. Arguments are handled from left to right, so
 * a repeated flag overwrites what the earlier one stored.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>

namespace game {
namespace {

// Accepts the text only if the number uses up all of it: "3x" stops early, while "", " 3" and "+3"
// do not parse at all. On failure `out` keeps its old value, so callers can pass an Options field
// directly and its default survives.
bool WholeNumber(const std::string& v, int lo, int hi, int& out) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi) return false;
    out = n;
    return true;
}

// An empty value can arrive as "--data=" or as an empty argument of its own.
bool NonEmpty(const std::string& flag, const std::string& value, std::string& error) {
    if (!value.empty()) return true;
    error = flag + " needs a folder";
    return false;
}

}  // namespace

const std::vector<Flag>& CommandLine::Flags() {
    // Built once, on the first call, and never changed, so Parse can hold a pointer to an entry
    // while it works.
    static const std::vector<Flag> flags = {
        {"--headless", "", "run without a window, with a fixed frame delta of 1/60 s (also without a display)",
         [](Options& o, const std::string&, std::string&) {
             o.headless = true;
             return true;
         }},
        {"--frames", "N", "run N frames, then stop (default: until the game quits)",
         [](Options& o, const std::string& v, std::string& error) {
             // Parsed here rather than with WholeNumber because the count is 64-bit. Zero is
             // refused since Options uses 0 to mean "until the game quits".
             std::int64_t n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
                 error = "--frames needs a whole number of frames of at least 1, not '" + v + "'";
                 return false;
             }
             o.frames = n;
             return true;
         }},
        {"--data", "DIR", "the game's data folder (default: data)",
         [](Options& o, const std::string& v, std::string& error) {
             if (!NonEmpty("--data", v, error)) return false;
             // With an error code the check does not throw on a file system error; it yields
             // false, and the path is reported as not a folder.
             std::error_code ec;
             if (!std::filesystem::is_directory(v, ec)) {
                 error = "--data: '" + v + "' is not a folder";
                 return false;
             }
             o.dataDir = v;
             return true;
         }},
        {"--save-dir", "DIR", "where preferences and saves are kept (default: $XDG_DATA_HOME/trick-levels; with --replay a fresh temporary folder)",
         [](Options& o, const std::string& v, std::string& error) {
             if (!NonEmpty("--save-dir", v, error)) return false;
             std::error_code ec;
             // A path that does not exist yet is accepted; only something present that is not a
             // folder is refused.
             if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec)) {
                 error = "--save-dir: '" + v + "' exists and is not a folder";
                 return false;
             }
             o.saveDir = v;
             return true;
         }},
        {"--play-mode", "0|1|2|3", "resource package mode: 0 loose data files, 1 offline (built in), 2 host, 3 web",
         [](Options& o, const std::string& v, std::string& error) {
             if (WholeNumber(v, 0, 3, o.playMode)) return true;
             error = "--play-mode needs 0, 1, 2 or 3, not '" + v + "'";
             return false;
         }},
        {"--server", "URL", "resource server root for play modes 2 and 3 (http:// or https://; default: the data "
         "folder's builtin/PackageSettings.json, AndroidNetPath for mode 2 and WebNetPath for mode 3, "
         "http://127.0.0.1:8080/package as shipped)",
         [](Options& o, const std::string& v, std::string& error) {
             // rfind with position 0 can match only at the start, so this is a prefix test; it is
             // case-sensitive.
             if (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) {
                 o.server = v;
                 return true;
             }
             error = "--server needs an http:// or https:// address, not '" + v + "'";
             return false;
         }},
        {"--replay", "FILE", "play this input replay in the game scene, then stop",
         [](Options& o, const std::string& v, std::string& error) {
             std::error_code ec;
             if (!std::filesystem::is_regular_file(v, ec)) {
                 error = "--replay: '" + v + "' is not a file";
                 return false;
             }
             o.replay = v;
             return true;
         }},
        {"--level", "N", "start at level N, from 1 to the game's level count (default: the replay's level, or the player's)",
         [](Options& o, const std::string& v, std::string& error) {
             // The real level count is not known while parsing; GameLaunch::LevelFlagError
             // compares the number with the configuration.
             if (WholeNumber(v, 1, 9999, o.level)) return true;
             error = "--level needs a level number of at least 1, not '" + v + "'";
             return false;
         }},
        {"--from-launch", "", "start at the start-up scene, as a launch on a phone does",
         [](Options& o, const std::string&, std::string&) {
             o.fromLaunch = true;
             return true;
         }},
        {"--screenshot", "FILE", "write a PNG of the last frame drawn (with --frames N, of frame N) before exiting",
         [](Options& o, const std::string& v, std::string& error) {
             if (v.empty()) {
                 error = "--screenshot needs a file name";
                 return false;
             }
             o.screenshot = v;
             return true;
         }},
        {"--help", "", "show this help and exit",
         [](Options& o, const std::string&, std::string&) {
             o.help = true;
             return true;
         }},
    };
    return flags;
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    // The returned copy still carries the options stored by earlier flags, so `ok` has to be
    // checked before they are used.
    auto fail = [&](std::string error) {
        r.ok = false;
        r.error = std::move(error);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        bool inlineValue = false;
        // Splits at the first '=' only, so a value may contain more of them: "--data=a=b" gives
        // the name "--data" and the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (f.name == name) flag = &f;
        if (!flag) {
            if (arg.rfind("-", 0) == 0) return fail("unknown flag '" + name + "'");
            return fail("unexpected argument '" + arg + "'");
        }
        if (flag->argument.empty()) {
            // Tests whether '=' was present, not whether a value followed, so "--headless=" is
            // refused too.
            if (inlineValue) return fail(flag->name + " takes no value");
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) return fail(flag->name + " needs a value " + flag->argument);
            // The next argument is taken whatever it looks like, so "--level -3" reaches the
            // flag's own range check instead of failing as an unknown flag.
            value = args[++i];
        }
        std::string error;
        if (!flag->apply(r.options, value, error)) return fail(error);
    }
    return r;
}

std::string CommandLine::Usage(std::string_view program) {
    std::string out = "Usage: " + std::string(program) + " [flags]\n\nFlags:\n";
    std::size_t width = 0;
    // The widest left column, counting one space between name and argument: "--play-mode 0|1|2|3"
    // gives 11 + 1 + 7 = 19.
    for (const Flag& f : Flags()) width = std::max(width, f.name.size() + 1 + f.argument.size());
    for (const Flag& f : Flags()) {
        std::string left = f.name + (f.argument.empty() ? "" : " " + f.argument);
        // `left` is never longer than `width`, so the unsigned subtraction cannot wrap. With a
        // width of 19, "--help" is followed by 19 - 6 + 2 = 15 spaces.
        out += "  " + left + std::string(width - left.size() + 2, ' ') + f.help + "\n";
    }
    out += "\nA run ends its output with one line of JSON summing it up.\n"
           "Exit codes: 0 done, 1 the game could not start or save, 2 bad flags.\n";
    return out;
}

}  // namespace game
