#include "engine/base/Log.h"
#include "engine/store/SqliteStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace Loom;
namespace fs = std::filesystem;

namespace {

struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child Spawn(const fs::path& file, const char* mode) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string path = file.string();
    char* argv[] = {const_cast<char*>(STORE_CRASH_WRITER), const_cast<char*>(path.c_str()), const_cast<char*>(mode),
                    nullptr};
    Child child;
    const int failed = posix_spawn(&child.pid, STORE_CRASH_WRITER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0)
        throw std::runtime_error("cannot start " + std::string(STORE_CRASH_WRITER));
    child.output = pipeEnds[0];
    return child;
}

// Everything the child printed, read up to the end of its output.
std::string Drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The last number on a complete line: the child prints n only after n is committed.
int LastReported(const std::string& text) {
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos)
        return 0;
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return std::stoi(text.substr(start == std::string::npos || start >= end ? 0 : start + 1));
}

class SqliteStoreCrash : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("loom-crash-" + std::to_string(::getpid()));
    fs::path file = folder / "prefs.sqlite3";
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SqliteStoreCrash, ValuesSetByAnotherProcessAreReadBack) {
    Child child = Spawn(file, "once");
    Drain(child.output);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("int", 0), 42);
    EXPECT_EQ(store.GetFloat("float", 0), 2.5f);
    EXPECT_EQ(store.GetString("string", ""), "written by another process");
}

// A writer is killed at arbitrary moments; every value it had committed must be there, the
// store must open cleanly each time, and the next writer carries on from the stored counter.
TEST_F(SqliteStoreCrash, KillingTheWriterLosesNothingCommitted) {
    int reportedTotal = 0;
    int stored = 0; // n as the previous round left it
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child = Spawn(file, "loop");
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + (round * 37) % 90));
        ::kill(child.pid, SIGKILL);
        const std::string printed = Drain(child.output);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // A writer killed before its first print (a slow start on a loaded machine) reported
        // nothing: n is then still what the previous round left, or one more.
        const int reported = printed.empty() ? stored : LastReported(printed);
        Log::Capture log;
        SqliteStore store(file);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(store.MovedAside().has_value());
        const int n = store.GetInt("n", 0);
        // n may be one ahead of what was printed: the kill can land between commit and print.
        EXPECT_GE(n, reported);
        EXPECT_LE(n, reported + 1);
        reportedTotal = std::max(reportedTotal, reported);
        stored = n;
        for (int j = 1; j <= n; ++j)
            ASSERT_EQ(store.GetString("s." + std::to_string(j), "lost"), "value " + std::to_string(j)) << j;
    }
    EXPECT_GT(reportedTotal, 12) << "the writer hardly wrote anything before being killed";
}

} // namespace
