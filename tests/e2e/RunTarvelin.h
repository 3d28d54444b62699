// Runs the real program in a given working directory and collects what it
// printed and its exit code, with a time limit.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

struct RunResult {
    int exitCode = -1;      // -1 when killed by a signal or the time limit
    int signal = 0;         // the signal that ended it, if any
    bool timedOut = false;
    std::string out;        // standard output
    std::string err;        // standard error
};

inline std::string DrainFd(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// The program the end-to-end tests run: the one built beside them, or the
// one TARVELIN_PROGRAM names (such as a script that runs the Windows build
// under Wine).
inline std::string ProgramUnderTest() {
    const char* program = std::getenv("TARVELIN_PROGRAM");
    return program && *program ? program : TARVELIN_BINARY;
}

inline RunResult RunTarvelin(const std::string& cwd, const std::vector<std::string>& args, int timeoutSeconds = 120,
                             const std::string& binary = ProgramUnderTest()) {
    char outName[] = "/tmp/tarvelin-out-XXXXXX";
    char errName[] = "/tmp/tarvelin-err-XXXXXX";
    int outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
    ::unlink(outName);
    ::unlink(errName);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult result;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    result.out = DrainFd(outFd);
    result.err = DrainFd(errFd);
    ::close(outFd);
    ::close(errFd);
    return result;
}

// What every run on any input must end with: Lua output, "Done!" and exit
// code 0, or an "Error: " line, exit code 1 and no output - never a crash, a
// hang, or "Done!" after a failure. what names the input in the messages.
inline void ExpectCleanOutcome(const RunResult& run, bool wroteOutput, const std::string& what) {
    EXPECT_FALSE(run.timedOut) << what;
    EXPECT_EQ(run.signal, 0) << what << ": killed by signal " << run.signal << "\n" << run.err;
    if (run.exitCode == 0) {
        EXPECT_TRUE(wroteOutput) << what;
        EXPECT_NE(run.out.find("Done!\n"), std::string::npos) << what << "\n" << run.out;
    } else {
        EXPECT_EQ(run.exitCode, 1) << what << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find("\nError: "), std::string::npos) << what << "\n" << run.out;
        EXPECT_EQ(run.out.find("Done!"), std::string::npos) << what;
        EXPECT_FALSE(wroteOutput) << what;
    }
}
