/*
 * Checks Files::WriteFileAtomic against real files in a temporary directory. One test has two
 * child processes save to the same path while the parent keeps reading it; the other plants
 * leftover and locked temporaries and saves once. Both start from the empty directory SetUp makes
 * and judge what is left over by the names in it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesSave : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("drivesim-save-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "Config.txt").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::string path_;
};

// Saves `content` in a loop in a child process; the child's exit status is its failed saves.
pid_t StartSaver(const std::string& path, const std::string& content, int saves) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Capped at 100 below because an exit status keeps eight bits: 256 failures would
        // otherwise read as 0.
        int failed = 0;
        for (int i = 0; i < saves; ++i)
            failed += !Files::WriteFileAtomic(path, content);
        ::_exit(failed > 100 ? 100 : failed);
    }
    return pid;
}

}  // namespace

TEST_F(FilesSave, TwoProgramsSavingAtOnceLeaveOneWholeSaveForEveryReader) {
    // Different lengths, so that an empty, cut or mixed file cannot pass for either.
    const std::string a(3000, 'a'), b(5000, 'b');
    // Saved once before the children start, so that a read finding no file counts as broken.
    ASSERT_TRUE(Files::WriteFileAtomic(path_, a));
    constexpr int kSaves = 300;
    const pid_t writers[] = {StartSaver(path_, a, kSaves), StartSaver(path_, b, kSaves)};
    ASSERT_GT(writers[0], 0);
    ASSERT_GT(writers[1], 0);

    int reads = 0, broken = 0, running = 2;
    int status[2] = {-1, -1};
    while (running > 0) {
        std::string out;
        ++reads;
        if (Files::ReadWholeFile(path_, out) != Files::ReadResult::Ok || (out != a && out != b))
            ++broken;
        // With WNOHANG, waitpid returns 0 while the child runs, and its status stays -1. A
        // finished child leaves a status of 0 or more and is not waited for again.
        for (int w = 0; w < 2; ++w)
            if (status[w] < 0 && ::waitpid(writers[w], &status[w], WNOHANG) == 0) status[w] = -1;
        running = (status[0] < 0) + (status[1] < 0);
    }
    for (int s : status) {
        ASSERT_TRUE(WIFEXITED(s));
        EXPECT_EQ(WEXITSTATUS(s), 0) << "saves that failed";
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(Names(), std::set<std::string>{"Config.txt"});
}

TEST_F(FilesSave, KilledSavesTemporariesGoAndRunningOnesStay) {
    for (const char* stale : {"Config.txt.tmp", "Config.txt.tmp-Ab12Cd", "Other.txt.tmp-Ab12Cd"})
        std::ofstream(dir_ / stale) << "half a save";
    // A save in progress holds the lock on its temporary.
    const std::string live = (dir_ / "Config.txt.tmp-Live01").string();
    const int fd = ::open(live.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so it holds against another open of the
    // same file even within this process.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_TRUE(Files::WriteFileAtomic(path_, "whole\n"));
    // Both unlocked temporaries of Config.txt go; the one of Other.txt belongs to a different
    // target and stays.
    EXPECT_EQ(Names(), (std::set<std::string>{"Config.txt", "Config.txt.tmp-Live01",
                                              "Other.txt.tmp-Ab12Cd"}));
    ::close(fd);
    std::string out;
    ASSERT_EQ(Files::ReadWholeFile(path_, out), Files::ReadResult::Ok);
    EXPECT_EQ(out, "whole\n");
}
