/*
 * Spawns a program, drains its stdout, then gathers the exit status and the stderr file into one
 * ProcessResult. RunGame fixes the executable path, and LastLine parses the JSON summary out of
 * the captured text. Runs that share a scratch folder must not overlap, since each truncates the
 * same stderr.txt.
 */
#pragma once
// Runs the built game executable as a user would and reads what it prints.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace apptest {

struct ProcessResult {
    // Stays -1 when the pipe or the spawn fails; a child ended by a signal also gives -1.
    int exitCode = -1;
    std::string out, err;
};

// Starts the executable with `args` (no shell), stdout through a pipe, stderr to a file.
inline ProcessResult RunProgram(const std::string& exe, const std::vector<std::string>& args,
                                const std::filesystem::path& scratch) {
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers reach into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProcessResult r;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return r;
    std::string errPath = (scratch / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, the read loop below would never see end of file.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return r;
    }
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting before the drain could hang, with the child blocked on a full pipe.
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

inline ProcessResult RunGame(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
    return RunProgram(std::string(TL_BINARY_DIR) + "/app/trick-levels", args, scratch);
}

// Empty or malformed output gives a discarded value instead of throwing, so callers can test
// is_object().
inline nlohmann::json LastLine(const std::string& out) {
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    auto nl = s.rfind('\n');
    return nlohmann::json::parse(nl == std::string::npos ? s : s.substr(nl + 1), nullptr, false);
}

}  // namespace apptest
