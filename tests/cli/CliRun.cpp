/*
 * Runs the command-line program for tests inside a given home folder, with HOME and
 * XDG_CONFIG_HOME pointed into it and standard output and error written to its files out and err.
 * runCli goes through the shell and waits for the end; CliProcess forks and execs the program
 * directly, so a test can signal it, poll its error output and then wait for it. Both use the same
 * two files, so a home holds one run's output at a time.
 */
#include "CliRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

CliRun runCli(const TempDir& home, const std::string& args, const std::string& env) {
    // env goes in as shell words before the program, such as LC_ALL=en_US.UTF-8; args are not
    // quoted here, so callers quote paths themselves.
    const std::string cmd = "HOME='" + home.path() + "' XDG_CONFIG_HOME='" + home.path() + "/.config' " + env + " '" QV_CLI_PATH "' " +
                            args + " >'" + home.file("out") + "' 2>'" + home.file("err") + "'";
    const int rc = std::system(cmd.c_str());
    // A run ended by a signal reports status -1.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile(home.file("out")), readFile(home.file("err"))};
}

CliProcess::CliProcess(const TempDir& home, const std::vector<std::string>& args) : home_(home) {
    // The parent returns with the child's pid; only the child runs the rest.
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home.path() + "/.config").c_str(), 1);
    // O_TRUNC clears what an earlier run left in out and err.
    const int out = ::open(home.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(home.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // argv[0] is the program path; execv takes non-const pointers but does not change the strings.
    std::vector<char*> argv{const_cast<char*>(QV_CLI_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(QV_CLI_PATH, argv.data());
    ::_exit(127);
}

CliProcess::~CliProcess() {
    // A child still running when the object dies is killed and reaped; after wait, pid_ is -1 and
    // this is skipped.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void CliProcess::signal(int sig) const { ::kill(pid_, sig); }

CliRun CliProcess::wait() {
    int rc = 0;
    ::waitpid(pid_, &rc, 0);
    pid_ = -1;
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile(home_.file("out")), readFile(home_.file("err"))};
}

std::string CliProcess::errSoFar() const { return readFile(home_.file("err")); }

bool CliProcess::waitForErr(const std::string& text) const {
    // 6000 polls 10 ms apart: up to about a minute before giving up.
    for (int i = 0; i < 6000; ++i) {
        if (errSoFar().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace testing_support
