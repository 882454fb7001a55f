#pragma once
// Starting the player or the minimal window as child processes and reading their scheduler
// statistics from /proc, for the start-up and idle benchmarks.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// Starts a program with extra environment entries; the pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    // The given entries replace inherited ones of the same name.
    std::vector<std::string> envStrings = env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : env)
            replaced = replaced || given.rfind(name, 0) == 0;
        if (!replaced) envStrings.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : envStrings)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs a program to its end; the wall time in milliseconds, or -1 when it failed.
inline double RunTimed(const std::vector<std::string>& args,
                       const std::vector<std::string>& env = {}) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(args, env);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

inline void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Context switches of the main thread so far: each voluntary one is a sleep ended by a wake-up.
inline long VoluntarySwitches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
    return -1;
}

// CPU time of the whole process so far, in seconds.
inline double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::vector<std::string> fields;
    std::string field;
    for (char c : stat.substr(close + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // Fields from "state": utime and stime are the 12th and 13th.
    if (fields.size() < 13) return -1;
    return (std::stod(fields[11]) + std::stod(fields[12])) / sysconf(_SC_CLK_TCK);
}

// The demo title: SIBRENA_BENCH_TITLE names its folder, else it lies beside the player.
inline std::string DemoTitleDir() {
    if (const char* dir = std::getenv("SIBRENA_BENCH_TITLE")) return dir;
    const std::string program = SIBRENA_PROGRAM;
    return program.substr(0, program.rfind('/'));
}

inline const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace bench
